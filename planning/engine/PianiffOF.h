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
#include <functional>

#include "core/engine/ContestoDitta.h"
#include "core/engine/Errore.h"
#include "core/engine/EsitoOperazione.h"

namespace morvo::db {
class Connection;
}

struct IngressoPianiffOF1 {
  int piano = 0;              // the plan (CODPIAN)
  int listino = 0;            // 0 the proposals' own prices, 1 to 4 the article's price lists
  int regolaFornitore = 0;    // 1 each proposal takes its article's supplier
  bool note = false;          // note rows travel with the proposals (and the order is by SQZ)
  QString dataLavoro;         // the working date, "ddmmyy": the base date of an undated proposal
  // Called as the proposals are priced and grouped (`posizione` of `massimo`); missing
  // does nothing.
  std::function<void(int posizione, int massimo)> avanzamento;
};

// One supplier order to make: its supplier and name, the parent code (only when the
// plan keeps parent codes apart) and the group number of its proposals.
struct GruppoOF {
  long fornitore = 0;
  QString nominativo;
  QString codicePadre;
  int sez = 0;
};

// A group whose supplier is not in the master stopped the grouping: the groups
// before it stay listed and numbered, and the notice (193) names the supplier.
struct EsitoPianiffOF1 : EsitoOperazione {
  QVector<GruppoOF> gruppi;
  bool fornitoreMancante = false;
};

// -1 when every proposal was handled and listed, 0 otherwise (a missing supplier or
// a failure, in `out`).
int PianiffOF1(morvo::db::Connection& cn, const ContestoDitta& ditta, const IngressoPianiffOF1& in, EsitoPianiffOF1& out);

// ---- The orders of the groups ----------------------------------------------------------
// The second step: one supplier order ("OF") or request for quotation ("RC") a group
// listed by PianiffOF1, its head from the supplier's master record, its rows written by
// the stock engine from the group's open proposals (which become processed, ELAB 1, and
// hand their traceability to the order's rows; an order posts its quantities as
// ordered, a request posts nothing).
//
// Each order is one transaction: the group's proposals locked and read again (one that
// another run processed meanwhile is left out; a group with none left makes no order),
// the number taken under the table's numbering lock, head, rows and the plan's mark of
// issue written, or none of it. A failure rolls that order back, its number included,
// and stops the run: the orders made before it stay, and the outcome names them and
// the supplier whose order failed.
struct IngressoPianiffOF2 {
  int piano = 0;              // the plan (CODPIAN, the CODICE of its settings)
  QString tipo = QStringLiteral("OF");  // "OF" or "RC"
  bool numera = false;        // NUMORDCPNM: numbered from the last order's shown number
  QString formato;            // NUMORDCPNMF
  int inizio = 0;             // NUMORDCPNMN: where the counting part of the shown number starts
  bool note = false;          // note rows of the proposals become order rows
  bool perSqz = false;        // the proposals in SQZ order (notes follow their articles)
  QString data;               // the emission date, "ddmmyy"
  int deposito = 0;
  QVector<GruppoOF> gruppi;   // as PianiffOF1 listed them
};

struct OrdineOF2 {
  long fornitore = 0;
  int sez = 0;
  int numeroDoc = 0;
  QString numero;
  int righe = 0;
};

// `rifiuto`: 145 no group, 254 no cause 9, 9656 a number too long (its words in
// `testoRifiuto`); `avvisi`: what the stock engine said of a failed order, then
// (9657) the supplier whose order failed and the orders made before it.
struct EsitoPianiffOF2 : EsitoOperazione {
  QVector<OrdineOF2> ordini;   // the orders made, in the order of the groups
  long fornitoreFallito = 0;   // the supplier whose order failed (0 none)
  // The words for the user, in one: the refusal's, then the notices.
  QString testo() const;
};

// -1 when every group got its order, 0 otherwise (`out` says why and what was made).
int PianiffOF2(morvo::db::Connection& cn, const ContestoDitta& ditta, const IngressoPianiffOF2& in, EsitoPianiffOF2& out);
