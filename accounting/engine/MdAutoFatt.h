#pragma once
// The batch invoicing of job orders: the open job orders of the year, in customer and
// payment order, become sales invoices (deferred or accompanying), one per job order
// or one summary invoice for the consecutive job orders of one customer and payment
// code; each invoice takes its job orders' open rows, marks them invoiced, closes the
// job orders left with nothing open, and gets its totals, its payment schedule and
// its journal registration.
//
// One invoice is one transaction: its head, the rows and marks of every job order it
// gathers, the job orders closed, the totals, the schedule and the registration are
// written together or not at all. A failing invoice leaves its job orders open, each
// logged with the reason, and the run goes on with the next one. A job order another
// workstation holds is left out of its invoice and logged naming the holder. Numbers
// are taken under the invoice table's numbering lock of the inserting transaction.
//
// The run reads what an invoice needs per table (heads, rows) and writes per table:
// its statements do not grow with its job orders or rows.
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

#include "core/engine/ContestoDitta.h"
#include "core/engine/Errore.h"
#include "core/engine/EsitoOperazione.h"
#include "warehouse/engine/MdEvasDoc.h"

namespace morvo::db {
class Connection;
}

// What the window gives the run.
struct RichiestaAutoFatt {
  int modo = 3010;
  QString dal, al;          // the job orders' date range, "ddmmyy" (empty: by number)
  long numeroDal = 0, numeroAl = 0;  // or their number range
  QString dataFatture;      // the new invoices' date, "ddmmyy"
  QString codicePlus;       // the customers' plus code, blank for any
  QStringList clienti;      // the customer codes listed in the window
  bool escludi = false;     // "Not": the listed customers are left out
  bool simulazione = false; // nothing written, the log tells what would be made
  bool monitor = false;     // the log lines of each job order
  bool riepilogative = true;  // "Fatture Riepilogative"
  bool riferimento = true;    // "Inserisce rif. Commessa"
  bool accompagnatorie = false;  // "Accompagn." (else "Differite")
  QString testoEvaso;       // the fulfilled text a closed job order takes in EVASO
  PostaFatturaEvas posta;   // the journal posting (CnfPNota)
  std::function<void(int fatte, int totale)> avanzamento;  // told after each invoice
};

// `errore`: a failure that ended the run
// `rifiuto`: 223 criteria, 145 no job order; 9500 posting missing
// `avvisi`: the posting's notes, to show after the run
struct EsitoAutoFatt : EsitoOperazione {
  QString testo;             // the results text
  int fatture = 0;           // invoices written (or that would be, in simulation)
  int commesse = 0;          // job orders handed over
  int rifiutate = 0;         // job orders left open by a failing invoice or a lock
  // Statements and round trips of each invoice written, for the benchmark.
  QVector<qint64> istruzioni, viaggi;
};

// The criteria checked before anything is asked: 0, or 223.
int ControlloAutoFatt(const RichiestaAutoFatt& in);

// The run on `cn` (a connection of the company's article catalog): 0 done (the
// results in `testo`); -1 with `rifiuto` (223, 145, 9500) or `errore`.
int ElabAutoFatt(morvo::db::Connection& cn, const ContestoDitta& ditta, const RichiestaAutoFatt& in, EsitoAutoFatt& out);
