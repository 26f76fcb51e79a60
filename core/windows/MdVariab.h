#pragma once
// The company's configuration switches: read once after the log-in and after every
// company switch from ANNI tbConf and tbConf1 and PRODUZ tbConf into the Cnf
// variables (GlbCnf.h), and the status bar of the main window. The statements and
// the reading of the rows are the engine's (core/engine/MdInterruttori.h).
#include <QString>
#include <QWidget>
#include <memory>

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/forms/ActiveBar.h"

// Connection states of the switch loader.
enum { kConnAnniAperta = -1, kConnChiusa = 0, kConnProduzAperta = 1 };

// Loads the switches of the company of PathDitta. `mode` is 3 (the production
// configuration). `mainWindow` takes the back colour (may be null); `bar` is the main
// window's bar, whose band "zStatusBar" shows the reseller, server, user and company,
// time and working date. `step` receives each step's text. On return with `connState`
// 1, `cn` and `rs1` hold the open PRODUZ tbConf row (NOMINATIVO, TECN40, MENUTIL ...
// too) for the caller, who closes it. 0 when every switch was read; -1 after a failed
// opening (reported by the opening routine) or a run-time error (reported here).
int RicavaVariabXX(int& mode, QWidget* mainWindow, morvo::ActiveBar& bar, QString& step, int& connState,
                   std::shared_ptr<morvo::db::Connection>& cn, std::shared_ptr<morvo::db::Recordset>& rs1,
                   std::shared_ptr<morvo::db::Recordset>& rs2);

// The server and the data drive as the user reads them ("[ Server questo computer
// Unità dati C: ]"): the server of this computer by the dictionary's word, never by
// the setting's internal name.
QString ServerEUnita();
