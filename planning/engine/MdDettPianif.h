#pragma once
// The planning detail tree: which customer orders a line that came out of planning
// serves, and for how much. One reading for every kind of line: the planned lines
// (tbTracc, with the quantities covered by supplier orders and by launches), the
// purchase proposals (tbTracc1), the work orders (tbTracc2), the launch rows
// (tbTraccLanc) and the rows of orders (tbTraccOrd + the kind's suffix).
#include <QString>
#include <QStringList>

#include "core/engine/ContestoDitta.h"
#include "core/engine/Errore.h"

namespace morvo::db {
class Connection;
}

// The line the tree stands on, as its caller's lines show it.
struct LineaDettPianif {
  qlonglong sqz = 0;
  QString codice;       // CODART of a planned line, CODICE of the others
  QString descrizione;
  QString unita;
  double quantita = 0;
  long parte = 0;       // the line's supplier (not read for a launch row)
  QString nomeParte;    // its name, as the caller's party shows it
};

struct EsitoDettPianif {
  QString titolo;         // the window's caption
  QString radice;         // the line's node
  QStringList nodi;       // one node a trace row, in the rows' order
  int ordineMancante = 0; // the customer order of the row that stopped the list (0 none)
  QString avviso;         // what to tell of it (messages 8 and 1015)
  Errore errore;
};

// True for the five trace tables (the order rows' of any kind).
bool TabellaDettPianif(const QString& tabella);

// The tree of line `linea` over the trace rows of `tabella`, each with its customer
// order (one statement). A row whose customer order no longer exists stops the list
// there: the rows before it stay. 0, or -1 with `errore` (an unknown table too).
int DettaglioPianif(morvo::db::Connection& cn, const ContestoDitta& ditta, const LineaDettPianif& linea, const QString& tabella,
                    EsitoDettPianif& out);

// Right-aligned in `n` characters; a longer text keeps its first `n`.
QString DestraDettPianif(const QString& testo, int n);
