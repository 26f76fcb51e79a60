#pragma once
// The supplier choice of a plan's open purchase proposals (tbOrdForn), the first step
// from proposals to supplier orders: each proposal is priced from the chosen price
// list and given the notes of its supplier condition (and, on request, the article's
// supplier), then the proposals are split into groups, one supplier order each: the
// group number goes into SEZ and the groups come back as the list of the orders to
// make. The emission window and the planning window's one-step release call it.
//
// Everything runs in one transaction on the connection given: the proposals are
// read and locked at once, the articles, supplier conditions, traceability, customer
// orders and suppliers each in one statement, and the changes written in one.
#include <QString>
#include <QVector>

#include "core/engine/ContestoDitta.h"
#include "core/engine/Errore.h"

namespace morvo::db {
class Connection;
}

struct IngressoPianiffOF1 {
  int piano = 0;              // the plan (CODPIAN)
  int listino = 0;            // 0 the proposals' own prices, 1 to 4 the article's price lists
  int regolaFornitore = 0;    // 1 each proposal takes its article's supplier
  bool note = false;          // note rows travel with the proposals (and the order is by SQZ)
  QString dataLavoro;         // the working date, "ddmmyy": the base date of an undated proposal
};

// One supplier order to make: its supplier and name, the parent code (only when the
// plan keeps parent codes apart) and the group number of its proposals.
struct GruppoOF {
  long fornitore = 0;
  QString nominativo;
  QString codicePadre;
  int sez = 0;
};

struct EsitoPianiffOF1 {
  Errore errore;
  QVector<GruppoOF> gruppi;
  // A group whose supplier is not in the master stopped the grouping: the groups
  // before it stay listed and numbered; `avviso` is the message to show.
  bool fornitoreMancante = false;
  QString avviso;
};

// -1 when every proposal was handled and listed, 0 otherwise (a missing supplier or
// a failure, in `out`).
int PianiffOF1(morvo::db::Connection& cn, const ContestoDitta& ditta, const IngressoPianiffOF1& in, EsitoPianiffOF1& out);
