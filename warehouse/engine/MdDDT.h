#pragma once
// The helpers of the goods-received notes that the fulfilment of a warehouse document
// offers:
//   - DDTCComm adds the rows of a goods-received note to an existing sales delivery
//     note or job order, pricing every copied row from the article's stock layers or
//     its sale lists (DDTCComm1);
//   - DDTMAGAZ writes the net prices of a goods-received note back into the cost of
//     its articles and into the layer of the note's supplier that received them.
//
// Each is one transaction on `cn`, any connection to the company's database: every
// table is named with its catalog. They read what they need per table up front and
// write per table, so their round trips do not grow with the rows. A record another
// workstation holds (a window editing it, or another operation that keeps it past the
// lock wait) stops the whole operation, nothing written, and its error names the
// holder. Bad input is refused with the program's message, nothing written. They show
// nothing: the caller shows `avvisi` after they have returned, asks `domanda` and
// runs them again with the answer, and shows `errore` (VisErrore).
#include <QString>
#include <QStringList>
#include <QVector>

#include "articles/engine/MdArticoli.h"
#include "core/engine/ContestoDitta.h"
#include "core/engine/Errore.h"
#include "core/engine/EsitoOperazione.h"

namespace morvo::db {
class Connection;
}

// The article columns a copied row is priced from, by the target header's sale list
// (PREZZ_LIST): list 0 is list 10 of ColonneDelListino (PREZZ_VEN34, SCONTO34,
// SCONTO109, SCONTO119, RICARICO24). False for a list the articles have no columns
// for (below 0 or above 10).
bool ColonneDDTCComm1(int listino, ColonneListino& colonne);

// What DDTCComm adds where: the goods-received note (BOLLE, tbMovvCar of its year)
// and the target, a sales delivery note (mode 100: BOLLE, the rows of its book and
// year) or a job order (mode 101: COMMESSE, tbComm of its year).
struct IngressoDDTCComm {
  int modo = 100;          // 100 a sales delivery note, 101 a job order
  QString annoCarico;      // the goods-received note's year suffix ("24")
  int numeroDocCarico = 0; // its NUMERO_DOC
  QString anno;            // the target's year suffix
  QString libro;           // the delivery-note book of the target; empty for the base book
  int numeroDoc = 0;       // the target header's NUMERO_DOC
};

// `errore`: the failure, when one ended it ("Sect. DDTCComm()")
// `avvisi`: 4 (the note has no rows), 8 (no target), 9923, 9924
struct EsitoDDTCComm : EsitoOperazione {
  // `rifiuto`: bad input, its message number; `avvisi` says why, nothing was written
  int righe = 0;         // target rows written
};

// Every row of the note, in its order, is copied (without its key) under the target
// header: the header's VAT, for a job order the kind "A", the delivery date and the
// ordered quantities; the base price from the article (cascade discounts: its sale
// list; markup: for a delivery note the oldest layer with free quantity, else the
// article's cost; for a job order the note's net price) and the row priced
// (CalcTotMovRR, mode 0). 0, or -1 (a refusal or a failure) with nothing written.
int DDTCComm(morvo::db::Connection& cn, const ContestoDitta& ditta, const IngressoDDTCComm& in, EsitoDDTCComm& out);

// The goods-received note (BOLLE, tbMovCar / tbMovvCar of its year) whose prices
// DDTMAGAZ writes back, and the answers given to its questions.
struct IngressoDDTMAGAZ {
  QString anno;            // the note's year suffix ("24")
  int numeroDoc = 0;       // its header's NUMERO_DOC
  Risposte risposte;       // the answers to 293 and 531
};

// `errore`: the failure, when one ended it ("Sect. DDTMAGAZ()")
// `domanda`: 293 or 531: ask it (Yes/No), then run again with the answer
// `testoDomanda`: its text (293 with the number of rows)
// `avvisi`: 43 with the number of rows written back, or the refusal (9923)
struct EsitoDDTMAGAZ : EsitoOperazione {
  // `rifiuto`: bad input, its message number; `avvisi` says why, nothing was written
  int aggiornate = 0;     // rows whose price was written back
};

// For every row with a net price (PREZZ_SCONT above 0) and an article: the first
// layer, oldest first, of the header's supplier whose quantity covers the row's, with
// the row's variants when it has them, takes the net price and the row's exchange
// rate, and the article's cost (PREZZ_VEN1) the net price. Rows without such a layer,
// or whose article is gone, are passed over. A note without rows does nothing. 0 when
// it has run (or the user said No), -1 for a question, a refusal or a failure.
int DDTMAGAZ(morvo::db::Connection& cn, const ContestoDitta& ditta, const IngressoDDTMAGAZ& in, EsitoDDTMAGAZ& out);
