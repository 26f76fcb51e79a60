#pragma once
// The rows of a job order or production quote as the card's rows grid edits them:
// the rules that run before a typed value goes into a row (the texts cut, the
// defaults of empty cells, the numbers read in the user's form, the quantities that
// follow the ordered one, the line priced from its base price, or the percentage
// computed back from a typed price or total), the margin stored after the edit; and
// the row operations of the rows tool bar that write more than the row being typed
// (the empty row inserted, the row deleted, the fulfilled and excluded flags), each in
// one transaction with the record locks of every row it changes taken first.
#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>
#include <functional>

#include "core/engine/ContestoDitta.h"
#include "core/engine/Errore.h"
#include "core/engine/EsitoOperazione.h"
#include "joborders/engine/MdComm.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

namespace commesse {

// The grid's columns by position, as the rules name them.
enum ColonnaRiga {
  cTipo = 0,
  cCodice = 1,
  cDescrizione = 2,
  cQtaOrdinata = 3,  // QUANTITA2
  cResiduo = 4,      // QUANTITA
  cConsegna = 5,     // QUANTITA1
  cAcquisto = 6,     // PREZZ_ACQU, the base price
  cScontoRicarico = 7,
  cSconto2 = 8,      // SCONTO1
  cSconto3 = 9,      // SCONTO2
  cFattore = 10,     // FATMLT1
  cUnitario = 11,    // PREZZ_SCONT
  cTotale = 12,      // PREZZ_VEND
  cIva = 13,         // CODICE_IVA
  cIvato = 14,       // PREZZ_IVATO
  cAliqCod = 15,
  cPercInd = 16,
  cData = 17,        // DATACONS
  cNumero = 18,      // the article's key
  kColonneRiga = 19
};
// The field of a position; empty outside the grid.
QString CampoRiga(int colonna);
// The longest code and description a row keeps.
constexpr int kLunghezzaCodice = 15;
constexpr int kLunghezzaDescrizione = 50;

// What the rules read of the document's header.
struct TestaRighe {
  QVariant percIva, aliqCod, percInd, data, dataCons;
  bool ricarScon = false;  // discount mode (set) or markup mode
};
TestaRighe TestaRigheDi(const morvo::db::Recordset& testa);

// The defaults of a row made by typing on the grid's new line (the current row of
// `righe`, not saved): a "V" row with the document's defaults, its currency factor 1
// as every document's new line has it (the price chain multiplies the base price by
// it). `codice` the window code (3000 job orders, 3001 production quotes).
int NuovaRigaDigitata(const ContestoDitta& ditta, int codice, const morvo::db::Recordset& testa, morvo::db::Recordset& righe,
                      Errore& errore);

// A row as the grid holds it: the fields the rules read and write, by their names
// in upper case (those of the positions and VALUTA, PREZZ_SCRC, RUN, ESCL).
using ValoriRiga = QHash<QString, QVariant>;
ValoriRiga ValoriDi(const morvo::db::Recordset& riga);
// The fields of `dopo` that differ from `prima`, into the current row (not saved).
void ScriviValori(morvo::db::Recordset& riga, const ValoriRiga& prima, const ValoriRiga& dopo);

struct Digitazione {
  int colonna = -1;
  QString testo;        // as typed (a date as "15-03-26" or "150326")
  Risposte risposte;    // the answers to 76 and 3
};
// The question is 76 or 3 (Yes/No); a No cancels the edit. The refusal 223 (with
// `annullata`): a text that is no number; the notice 222: a date that is none (the row
// took the working date).
struct EsitoDigitazione : EsitoOperazione {
  bool annullata = false;  // the cell shows its stored value again and nothing changes
  bool riprezzata = false; // the line was priced again
};
// The rules of a typed cell of a current row (a row the grid already holds), on the
// row's values: the typed value and what follows from it are written into `riga`
// (a typed quantity rounded at the quantity decimals, CnfNumDecQ);
// a cancelled edit leaves `riga` as it was. Throws MorvoError for a failure of the
// program (never for what a user types).
void DigitaRiga(const ContestoDitta& ditta, const TestaRighe& testa, ValoriRiga& riga, const Digitazione& in,
                EsitoDigitazione& out);

// The margin stored after an edit of the ordered quantity or of the price columns
// (6 to 14), unless the factor is the line's whole price (CnfNoFatMlt 4): the line
// total less the base price times the ordered quantity, at the price decimals.
bool MargineDopo(const ContestoDitta& ditta, int colonna);
double Margine(const ContestoDitta& ditta, const ValoriRiga& riga);

// The automatic article search of a typed code or description: the articles whose
// code (position 1) or description (2) begins with the text as it was typed ("%" and
// "_" are themselves), for the line entry's list.
CondizioneSql RicercaAutomatica(int colonna, const QString& testo);

// ---- Row operations --------------------------------------------------------------

// Takes the record locks of the document's rows from `sqz` on (every row when it is
// 0), inside the caller's transaction: the rows an insertion shifts. One another
// workstation holds stops it, naming the holder.
void BloccaRigheDa(morvo::db::Connection& cn, const Tabelle& t, long numeroDoc, qlonglong sqz);

// Rebuilds the production commitments of an article for a job order whose article row
// is deleted (the quantity negative), on the operation's connection and inside its
// transaction. Given by the production planning.
using ImpegniProduzione =
    std::function<void(morvo::db::Connection& cn, const ContestoDitta& ditta, long numeroDoc, long articolo, double quantita)>;

// Deletes row `sqz` of the document in one transaction: its record lock first, then,
// for an article row, its production commitments (`impegni`), then the row. A row
// another workstation holds stops it whole, naming the holder. An article row and no
// `impegni` is refused (nothing deleted): its commitments would stay behind.
void CancellaRiga(morvo::db::Connection& cn, const ContestoDitta& ditta, const Tabelle& t, long numeroDoc, qlonglong sqz,
                  const ImpegniProduzione& impegni);

// The fulfilled (RUN) or excluded (ESCL) flag of row `sqz` set or cleared, under the
// row's record lock, in one transaction; clearing RUN gives the residual back the
// ordered quantity. A row another workstation holds is refused, naming the holder.
void CambiaFlagRiga(const ContestoDitta& ditta, morvo::db::Connection& cn, const Tabelle& t, qlonglong sqz, const QString& campo, bool valore);

}  // namespace commesse
