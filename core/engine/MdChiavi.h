#pragma once
// The keys a table's identity column gives, taken ahead of the rows that will carry
// them: an operation that writes a head and its rows in one statement, or rows that
// other rows name, knows their keys before it writes them. Each key is the
// identity's own next value, so a row inserted later with the column's default never
// meets one of them, and two workstations taking keys at once never get the same.
// A key taken is not given back when the operation rolls back (a gap in the keys, no
// harm: a key is never a number a user sees). No business operation moves the
// identity by hand.
#include <QString>
#include <QVariantList>
#include <QVector>

#include "platform/db/Connection.h"

// `quante` keys of the column `colonna` of `tabella` (a table the program knows,
// "schema.table" or found on the search path), ascending, in one round trip.
QVector<qlonglong> ChiaviAvanti(morvo::db::Connection& cn, const QString& tabella, const QString& colonna, qlonglong quante);
// The same in a batch, sent with the statements around it: the statement's index;
// ChiaviDa(answer) gives the keys. With `quanteSql` the count is worked out by the
// server (an expression on `params`, say the rows a condition counts plus $2).
int ChiaviAvanti(morvo::db::Batch& b, const QString& tabella, const QString& colonna, qlonglong quante);
int ChiaviAvanti(morvo::db::Batch& b, const QString& tabella, const QString& colonna, const QString& quanteSql,
                 const QVariantList& params);
QVector<qlonglong> ChiaviDa(const morvo::db::Result& r);
// One key taken inside the statement that writes its row (an INSERT ... SELECT k FROM
// (SELECT <this> AS k) s): the SQL expression, the names checked and written in.
QString ChiaveNuova(const QString& tabella, const QString& colonna);
