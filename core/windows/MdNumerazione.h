#pragma once
// Next document numbers, the stock-situation detail of order lines and the table
// utilities as the windows call them: each failure reported in a box, the call
// giving -1. The work itself is the engine's (core/engine/MdNumera.h); engines call
// that and hand the error on.
#include "core/windows/Esito.h"
#include <QString>
#include <QVariant>
#include <memory>

#include "core/engine/MdNumera.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

// The next number of a table's key (NumeroSeguente), or -1 after the report: a lock
// not had in time names its holder.
long RifRec00(const morvo::db::ConnectionInfo& cs, QString& table, QString& keyField, QString& seriesField,
              bool& collpes1, QVariant& date, int& gapMode, int& seriesMode, morvo::db::Connection* tx = nullptr);

// The stock-situation rows of an order line kept in step with it (AggiornaDettaglio):
// on `cn` part of the caller's transaction, with connection settings a transaction
// of its own. `rs` receives the rows as they are after. 0, or -1 after the report.
int BlockDB0(QString& rifMag, long& numero, long& sqz, QString& kind, long& order, const QVariant& deliveryDate,
             morvo::db::Connection& cn, std::shared_ptr<morvo::db::Recordset>& rs, double& quantity);
int BlockDB0(QString& rifMag, long& numero, long& sqz, QString& kind, long& order, const QVariant& deliveryDate,
             const morvo::db::ConnectionInfo& cs, std::shared_ptr<morvo::db::Recordset>& rs, double& quantity);

// Mode 0 drops the table (0 dropped or absent, -1 failed); mode 1 tells whether it
// exists (-1 exists, 0 absent).
int CancTBAdo(morvo::db::Connection& cn, QString& table, int& mode);
// CancTBAdo mode 1's core: Si the table exists, No it is absent, Guasto the check
// failed (reported).
Esito EsisteTabellaAdo(morvo::db::Connection& cn, const QString& table);
// An empty copy of a table, with its column defaults, in another catalog. 0, or -1
// after the report.
int CreaTBAdo(morvo::db::Connection& source, QString& sourceTable, morvo::db::Connection& target, QString& targetTable);
// The user-parameter columns (PARNM, PARTX, PARDT, PARBL) of a company table, added
// to `fields` as ", NAME"; 0, or -1 when the table could not be read.
int CP_SQL(QString& database, QString& table, QString& fields);
// Fills ListAnniTb with the four-digit years of the yearly tables of one family of a
// company catalog, newest first, at most ten. `prefix` names the family ("tbComm").
void ELabAnnTbs(QString& database, const QString& prefix);
