#pragma once
// The posting of one confirmed document line: the stock of the article in the
// document's warehouse (its counters and layers, the order and commitment detail) as
// the head's warehouse cause says, and the document row or rows, with the line added
// to the caller's totals. One call writes a row per variant cell with a quantity
// and, for an unload in markup mode, per layer the quantity is taken from.
//
// The function works inside the caller's transaction on `cn` (a connection of the
// company's article catalog whose search path reaches the document's catalog, see
// mg::PercorsoOperazione), on the document's head (read; its weights changed and not
// saved) and its rows (open on `cn`; rows added or the empty current row reused). It
// shows nothing: a question it needs answered ends it (-1 with `domanda` set) and the
// caller rolls back, asks, and runs it again with the answer appended to `risposte`;
// the messages to tell the user after the transaction are in `avvisi`.
#include <QString>
#include <QStringList>
#include <QVector>

#include "stock/windows/frmSeekA/RegistraRiga.h"

class Spazz1Finestra;

namespace morvo::db {
class Connection;
class Recordset;
}  // namespace morvo::db

// What the posting reads of the dialog and of its caller.
struct IngressoMg {
  RigaSeekA riga;            // the dialog's controls; riga.articolo stands on the article
  QString tagChiamante;      // the caller's Tag ("Gestione Commesse Analitiche" ...)
  double scontoTestata = 0;  // the caller's head discount percent (MaskEdBox201)
  bool righeTagZero = false; // the caller's rows data control has no current row (Tag 0)
  Spazz1Finestra* finestra = nullptr;  // the caller, for note lines inserted after a reused row
  QVector<int> risposte;     // the answers (vbYes, vbNo) to the questions met, in order
};

// What the posting leaves for its caller.
struct EsitoMg {
  int domanda = 0;           // 246, 248 or 249: ask it (Yes/No), then run again with the answer
  QStringList avvisi;        // information messages to show once the transaction has ended
  bool fuocoListino = false; // after message 247: the list price box takes the focus
  double przzorig = 0;       // the purchase price of the layer used (the row's PREZZ_ORIG)
  QString vrf2;              // the force flag as the posting leaves it
  qlonglong ultimaRiga = 0;  // SQZ of the last row written
  int righeScritte = 0;
  bool riusata = false;      // the first row filled the caller's empty current row
  // What the line adds to the caller's totals (codes 2, 5, 6, 7, 4000, 40000).
  bool totali = false;
  double costo = 0, imponibile = 0, iva = 0;
  // The dialog's boxes as the last pass leaves them (quantity, exchange rate, net
  // price), when a pass prepared a further portion.
  bool caselle = false;
  QString MaskEdBox1, MaskEdBox4, MaskEdBox5;
  bool tracciabilita = false;  // a traceability row of the supplier order was written
};

// 0 posted; -1 nothing is to be kept (a question to ask, a refusal in `avvisi`, or a
// failure already reported): the caller rolls the transaction back.
int EsegueMg(morvo::db::Connection& cn, morvo::db::Recordset& testa, morvo::db::Recordset& righe, IngressoMg& in,
             EsitoMg& out);
