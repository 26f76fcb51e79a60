#pragma once
// The payment schedule of a document: CalcPg turns its payment terms into
// instalments and writes them as open items (ANNI tbSosp for customer documents,
// tbSospA for purchase invoices, tbPartite for a journal registration, or the job
// order's own instalment rows), and the first five into the header's
// SCADTOT1..5 / SCADDAT1..5.
//
// The engine works inside the transaction of the operation it belongs to, on that
// operation's connection (any catalog: the tables are named with their catalog),
// and never commits. Before the old open items go, their record locks are taken:
// one that another workstation holds stops the whole run, names the holder and
// leaves everything as it was. The purge, the new rows and the re-issue of an
// unpaid instalment are written together, or not at all.
//
// A question (209, 210, 211) ends the run with `domanda` set and nothing changed:
// the window rolls back, asks, appends the answer to `risposte` and runs it again.
// The messages to show once the transaction has ended are in `messaggi`.
//
// A window that edits a header (the commercial conditions) runs it with `scrivi`
// false: the header fields are set and the locks checked, and the open items to
// write are handed back in `piano`, which the document's own save writes, in its
// transaction, with ScriviPianoScadenze. A document whose edit is cancelled drops it.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <optional>

#include "core/engine/ContestoDitta.h"
#include "core/engine/Denaro.h"
#include "core/engine/Errore.h"
#include "core/engine/EsitoOperazione.h"

namespace morvo::db {
class Connection;
class Recordset;
}  // namespace morvo::db


// What a run leaves to write: the old open items that go and the new rows.
struct PianoScadenze {
  QString tabella;         // "tbSosp", "tbSospA" or "tbPartite" of the company's ANNI; empty: nothing to write
  bool purga = false;      // the old items of the document go first
  QString condizione;      // which rows are the document's (a WHERE with $n)
  QVariantList parametri;
  QStringList colonne;     // the new rows' columns
  QVector<QVariantList> righe;
  // The re-issue of an unpaid instalment of a journal registration: the new row
  // takes the number of the suspended row it replaces.
  bool reinsoluto = false;
  int soggetto = 0;        // 0 customer, 1 supplier
  long codiceCF = 0;
  QString dataDoc;
  long numDoc = 0;
  QString numeroBis;       // trimmed; empty: none
  bool vuoto() const { return tabella.isEmpty(); }
};

// The eighteen arguments of the schedule, in business words. Document modes are the
// codes "10", "11", "13", "14", "33" and "38"; "3000" is the job order; "1001" the
// journal mode (on return "1000", once the old open items went).
struct IngressoCalcPg {
  QString codice;                   // 1 the kind code
  long numero = 0;                  // 2 document number (journal: NUMREG)
  QString data;                     // 3 document date, "ddmmyy"
  long codiceCF = 0;                // 4 party code (journal: the document number NUMDOC)
  QString nominCF;                  // 5 party name (journal: "D" debit or "A" credit side)
  long codicePag = 0;               // 6 payment code
  long codicePagPrima = 0;          // 7 the header's previous payment (journal: the signed party code)
  QString tipoPrima;                // 8 its payment type (journal: the rows' note)
  Denaro importo;                   // 9 amount to schedule: taxable plus VAT
  Denaro iva;                       // 10 VAT total
  std::optional<Denaro> alternativo;  // 11 the header's TOTIND (journal: an alternative amount); none: Null
  morvo::db::Recordset* rate = nullptr;   // 12 job order: its instalment rows; journal: the registration's open items
  morvo::db::Recordset* testa = nullptr;  // 13 the document header (journal: the registration head)
  double causale = 0;               // 14 accounting cause (0 for documents)
  QVariant protocollo;              // 15 VAT protocol number
  bool senzaDomande = false;        // 16 true skips the questions about existing instalments
  bool insoluto = false;            // 17 the registration re-issues an unpaid instalment
  int acquisti = 0;                 // 18 2 for purchases
  Risposte risposte;                // the answers to the questions met (209, 210, 211)
  bool scrivi = true;               // false: plan only (the header's save writes `piano`)
};

// The question is 209, 210 or 211.
struct EsitoCalcPg : EsitoOperazione {
  QVector<int> messaggi;    // 208, 996, 212, 213: to show once the transaction has ended
  Errore erroreFido;        // the credit exposure could not be read (996 is shown as for an excess)
  bool senzaRate = false;   // argument 16 out: the payment code has no instalments
  QString codice;           // argument 1 out
  long codicePag = 0;       // argument 6 out
  bool interrotto = false;  // a refused question ended it (its effect on the header applied)
  PianoScadenze piano;      // the open items (written, or to be written)
  QVector<Denaro> rate;     // the instalments' home amounts, in order
};

// 0 done (or ended by the user's refusal); -1 a question to ask (`domanda`) or a
// failure (`errore`), and nothing changed.
int CalcPg(morvo::db::Connection& cn, const ContestoDitta& ditta, IngressoCalcPg& in, EsitoCalcPg& out);

// Writes a plan on `cn`, inside the caller's transaction: the record locks of the old
// items first (one another workstation holds throws the lock refusal naming it,
// nothing deleted), then the purge, the new rows in one statement and the unpaid
// re-issue. `messaggi` gets 212 or 213 from the re-issue. 0, or -1 with `errore`.
int ScriviPianoScadenze(morvo::db::Connection& cn, const ContestoDitta& ditta, const PianoScadenze& piano,
                        QVector<int>& messaggi, Errore& errore);

// The kind letter of the instalments of a document kind ("V", "A", "N", "R", "X";
// empty for purchase invoices and the journal).
QString LetteraScadenze(const QString& codice);
// A due date as the open items write it: the day, month and year parts of the
// company's date format joined by `separatore` ("15/05/24"; "150524" with none).
QString TestoScadenza(const QDate& d, const ContestoDitta& ditta, const QString& separatore);
// The open-items table of the company's ANNI, checked and quoted ("anni.tbsosp").
QString TabellaAnni(const ContestoDitta& ditta, const QString& tabella);
