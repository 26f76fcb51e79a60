#pragma once
// Next document numbers and the table utilities of the database layer.
#include <QString>
#include <QVariant>
#include <memory>

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

// The next number of a table's key, from its latest row. `keyField` may be
// "FIELD*n": the shown number's digits start at character n, and the characters
// before it come back in `keyField`. It runs only on `tx`, the connection of the
// open transaction that will insert the row: the number is taken under the table's
// numbering lock, which that transaction holds until it ends, so two workstations
// never get the same number. -1 after a reported failure (no transaction, a lock
// not had in time, a server error); callers stop then.
long RifRec00(const morvo::db::ConnectionInfo& cs, QString& table, QString& keyField, QString& seriesField,
              bool& collpes1, QVariant& date, int& gapMode, int& seriesMode, morvo::db::Connection* tx = nullptr);

// Quotes, orders and requests (their NUMERO is text): numbered by NUMERO_DOC, the
// leading digits of the newest NUMERO, from 1 again in a new year.
bool NumeraPerDocumento(const QString& table);

// The numbering lock of a table of the connection's catalog, held by its open
// transaction until it ends: what numbers or codes new rows takes it first.
void LockNumbering(morvo::db::Connection& cn, const QString& table);
QString NumberingKey(const QString& catalog, const QString& table);

// Keeps the stock-situation rows of an order line in step with it: quantity 0
// deletes them, kind "X1" re-dates them, otherwise the quantity is added to (or
// taken from) the row of that kind and order. The rows are locked first: one that
// another workstation holds stops the change whole, naming the holder. On `cn` the
// change is part of the caller's transaction; with connection settings it is a
// transaction of its own. `rs` receives the rows as they are after. 0, or -1 after
// a reported failure.
// BlockDB0's change alone, for an operation that undoes its whole transaction on a
// failure: no savepoint of its own, the rows not read back; throws MorvoError.
void CambiaDettaglio(const QString& rifMag, long numero, long sqz, QString& kind, long order, const QVariant& deliveryDate,
                     morvo::db::Connection& cn, double quantity);
int BlockDB0(QString& rifMag, long& numero, long& sqz, QString& kind, long& order, const QVariant& deliveryDate,
             morvo::db::Connection& cn, std::shared_ptr<morvo::db::Recordset>& rs, double& quantity);
int BlockDB0(QString& rifMag, long& numero, long& sqz, QString& kind, long& order, const QVariant& deliveryDate,
             const morvo::db::ConnectionInfo& cs, std::shared_ptr<morvo::db::Recordset>& rs, double& quantity);

// Mode 0 drops the table (0 dropped or absent, -1 failed); mode 1 tells whether it
// exists (-1 exists, 0 absent).
int CancTBAdo(morvo::db::Connection& cn, QString& table, int& mode);
// An empty copy of a table, with its column defaults, in another catalog. 0, or -1
// after a reported failure.
int CreaTBAdo(morvo::db::Connection& source, QString& sourceTable, morvo::db::Connection& target, QString& targetTable);
// The user-parameter columns (PARNM, PARTX, PARDT, PARBL) of a company table, added
// to `fields` as ", NAME"; 0, or -1 when the table could not be read.
int CP_SQL(QString& database, QString& table, QString& fields);
// Fills ListAnniTb with the four-digit years of the yearly tables of one family of a
// company catalog, newest first, at most ten. `prefix` names the family ("tbComm").
void ELabAnnTbs(QString& database, const QString& prefix);
