#pragma once
// The company's configuration switches as the switch loader reads them
// (RicavaVariabXX, core/windows/MdVariab.h): the statements of ANNI tbConf and
// tbConf1 and PRODUZ tbConf, opened by the window, and the reading of their rows
// into the Cnf variables (GlbCnf.h); and the other reads of those settings the
// main window makes. A switch that must hold a value and holds Null throws
// MorvoError 94 ("Invalid use of Null").
#include <QString>
#include <QVariant>
#include <functional>

#include "core/engine/MdRicerca.h"
#include "platform/db/Recordset.h"

// The switches of ANNI tbConf, of ANNI tbConf1 and of PRODUZ tbConf (with the
// company's name, TECN40 and MENUTIL and the rest of the row the main window reads).
CondizioneSql InterruttoriAnni();
CondizioneSql InterruttoriAnni1();
CondizioneSql InterruttoriProduz();
// The switches of the two ANNI rows; `step` receives the text of the step reached.
void LeggiInterruttoriAnni(const morvo::db::Recordset& conf, const morvo::db::Recordset& conf1, QString& step);
// The switches of the PRODUZ row; the back colour (BACKCOLOR, as stored) goes to
// `sfondo` when it is read.
void LeggiInterruttoriProduz(const morvo::db::Recordset& produz, const std::function<void(const QVariant&)>& sfondo);

// What the start-up reads of the settings: PRODUZ tbConf (network temporaries,
// terminals, background logo, production menu names, button bar).
CondizioneSql AvvioProduz();
// What the start reads of the company's years catalog, in one statement: the screen
// resolution switch (tbConf RISOLUZ), the code and description sizes and the query
// that completes customers and suppliers (tbConf1 DIMCOD, DIMDES, QRYINTEGRCF), and
// the company's last year (tbAnni ANNO); one row, a value null where its table has none.
CondizioneSql ImpostazioniAnni();
// The three external programs of PRODUZ tbConf (PRODUZ1..3).
CondizioneSql ProgrammiEsterni();
// The button bar's switch of PRODUZ tbConf, with its key, for the window to change.
CondizioneSql BarraPulsanti();
