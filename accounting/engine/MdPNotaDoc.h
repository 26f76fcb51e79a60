#pragma once
// The journal posting of a document (an invoice, a credit note, an accompanying
// invoice, a receipt, takings, a self-invoice): frmCtFV, a plain object that keeps
// nothing between calls, with its three procedures.
//
//   GestPNota   creates the registration of a document: its head and the model lines
//               of its accounting cause, with the VAT protocol number (the caller's
//               head gets it in NUMEROPROT, unsaved: the caller saves its document);
//               or, in mode 1, removes it with its document;
//   GestPNota1  brings the registration in line with the document as it stands: its
//               VAT register rows, its head, its account lines, the party's open items
//               and, for an EU document, its Intrastat rows;
//   CambNum     carries a change of the document's number or suffix into the document
//               and everything that names it by number.
//
// Each runs on the caller's connection inside the caller's transaction (the one that
// writes the document), in a savepoint of its own, and gives 0, or -1 with `out`
// telling why (MdPNota.h): a question to ask and run the operation again with, a
// refusal with its message, or a failure. On -1 the caller rolls its transaction back:
// the document and its registration are written together or not at all, and no
// protocol number is used. A registration that does not balance is refused before
// the commit (message 9925). The messages in `out.avvisi` are shown after the commit.
//
// Registrations another workstation holds (its head, a line, a VAT row, an open item,
// an Intrastat row) stop the procedure at once, naming the holder.
#include <QString>
#include <QVariant>
#include <QVector>

#include "accounting/engine/MdPNota.h"
#include "core/engine/ContestoDitta.h"
#include "core/engine/EsitoOperazione.h"
#include "core/engine/Denaro.h"

namespace morvo::db {
class Connection;
class Recordset;
}  // namespace morvo::db

// What GestPNota is given; the fields marked "in/out" come back changed.
struct OpzioniGestPNota {
  int modo = 0;            // 0 create; 5 a collection or payment (the cause becomes 3, or 4 on the supplier side);
                           // 1 the deletion of an accompanying invoice: its registration (cause, number, own
                           // series) is removed with its lines, VAT rows and open items
  long numero = 0;         // in/out: the document number (-1, -2 a registration of no document; 0 for a bank cause)
  QString dataDoc;         // the document date, "ddmmyy"
  QString dataReg;         // the registration date
  int causale = 0;         // in/out: the accounting cause
  long codiceCF = 0;       // the party (0 none)
  long codicePag = 0;      // the payment code
  Denaro totale;           // in/out: the amount (0 after a duplicate of takings; 1 for an empty one of causes 9 and 34)
  Denaro abbuono;          // in/out: the allowance (comes back as its absolute value)
  QString contropartita;   // an account that replaces the counterpart line's account; empty for none
  QString nota;            // in/out: the registration's note (an empty one may come back with the cause's)
  bool rettifica = false;  // the registration is a correction
  QString anno;            // the year suffix of the journal tables; empty for AnnoSfx
  LetturePNota* letture = nullptr;  // the run's readings of what it does not change, or none
  bool ricostruzione = false;  // the caller rebuilds the registration (GestPNota1) in the same transaction before
                               // its commit, and the rebuild checks the balance; otherwise the registration must
                               // balance as created (a cause that settles its party within the registration
                               // fills only the party and cash lines, so with an amount it is refused)
};

// What GestPNota1 is given.
struct OpzioniGestPNota1 {
  long numero = 0;          // the document number: NumeroPNota of the head
  QString dataDoc;          // the document date
  int causale = 0;          // the accounting cause; 99 is takings whose counter-account is the document's, 22 a purchase
  long codiceCF = 0;        // the party
  QString nomeCF;           // its name
  long codicePag = 0;       // the payment code
  Denaro totale;            // in/out: the taxable total, recomputed from the lines when there are lines
  Denaro iva;               // in/out: the VAT total, likewise
  int analisi = 0;          // passed by the batch invoicing; not used
  QString anno;             // the year suffix of the journal tables; empty for AnnoSfx
  Risposte risposte;        // the answers to the questions met (the payment schedule's: 209, 210, 211)
  bool intrastat = true;    // an EU document's Intrastat rows are rebuilt with it, replacing the old ones unasked
  LetturePNota* letture = nullptr;  // the run's readings of what it does not change, or none
};

// What CambNum is given: the document's own stored number (NUMERO) and suffix, the new
// ones, the party and the document kind code of the window ("10", "11", "13", "14",
// "16", "33", "38" ...). Each row keeps the number it names: a purchase registration,
// its withholding rows and open items name the supplier's invoice number, which a
// renumbering leaves alone (only its suffix follows); the document, its Intrastat rows
// and its payment items name its own number.
struct OpzioniCambNum {
  long vecchio = 0;
  long nuovo = 0;
  QVariant vecchioBis;  // may be Null
  QVariant nuovoBis;    // may be Null
  long codiceCF = 0;
  QString tipo;
};

// The number a document's registration goes by, what GestPNota and GestPNota1 are
// given as `numero`: a purchase document's supplier invoice number (FATTFORN) when it
// has one that is a whole number, otherwise (and for every other document) its own
// NUMERO. A purchase registration of its own number is told with message 104 at its
// rebuild, and follows a renumbering of the document.
long NumeroPNota(const morvo::db::Recordset& testa, bool acquisto);
// A purchase head's supplier invoice number as a whole number; 0 when it has none.
long NumeroFornitore(const morvo::db::Recordset& testa);

class frmCtFV {
 public:
  // `testa` the document head, positioned on the document, on `cn` or in memory.
  int GestPNota(morvo::db::Connection& cn, const ContestoDitta& ditta, morvo::db::Recordset& testa, OpzioniGestPNota& opz,
                EsitoPNota& out);
  // `testa` the document head and `righe` its lines (PREZZ_VEND, ESCL, ALIQCOD,
  // CODICE_IVA, PERC_IND, PCPART, PREZZ_CONAI; NUMERO, NOMENCL, COLLPES for the
  // Intrastat rows), read in their order without moving them.
  int GestPNota1(morvo::db::Connection& cn, const ContestoDitta& ditta, morvo::db::Recordset& testa, morvo::db::Recordset& righe,
                 OpzioniGestPNota1& opz, EsitoPNota& out);
  // `testa` the document's head as the window holds it (positioned on the document):
  // the document's own row is renumbered too, and the recordset's NUMERO and
  // NUMEROBIS get the new values (pending: the window saves them with the rest).
  // -1 when the change must not stand (the window puts the stored number back).
  int CambNum(morvo::db::Connection& cn, const ContestoDitta& ditta, morvo::db::Recordset& testa, OpzioniCambNum& opz,
              EsitoPNota& out);
};
