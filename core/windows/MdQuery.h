#pragma once
// Queries and statements: requery a data control, (re)open a private recordset, run
// a statement on a connection of its own, set a field and save, find a row by a
// condition, read back a list's statement, delete and keep the position, count rows.
// The statements themselves are built and run by core/engine/MdInterrogazioni.h.
#include <QString>
#include <QVariant>
#include <memory>

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/forms/DataControl.h"

// Conditions and orders are SQL fragments the program builds; every value in them
// is a parameter ($1, $2 ... with `params`), never text. Each returns 0, or -1
// after reporting the failure.
int QueryDB2(morvo::DataControl* dc, const QString& table, QString& condition, QString& order,
             const QVariantList& params = {});
int QueryDB3(const morvo::db::ConnectionInfo& cs, std::shared_ptr<morvo::db::Recordset>& rs, const QString& table,
             QString& condition, QString& order, int mode, const QVariantList& params = {});
// Runs `sql` at once on a connection of its own; `result`, when given, receives the
// rows the statement returns.
int EsegueExcRst(const morvo::db::ConnectionInfo& cs, const QString& sql, std::shared_ptr<morvo::db::Recordset>* result,
                 QString& caller, const QVariantList& params = {});
int EsegueExcRst0(const morvo::db::ConnectionInfo& cs, const QString& sql, std::shared_ptr<morvo::db::Recordset>& rs,
                  QString& caller, const QVariantList& params = {});
// Modes: 2 add a row and set, 10 set and save without reporting, 11 set only, else set and save.
int AggRecAdo(int& mode, morvo::db::Recordset& rs, const QString& field, const QVariant& value);
// `table` is a table or a join the program builds (never typed text).
int EsegueFindMltp(const morvo::db::ConnectionInfo& cs, const QString& table, QString& condition,
                   morvo::db::Recordset& rs, QString& keyField, const QVariantList& params = {});
// The statement behind a recordset, with more columns and (plain -1) without its
// row limit and descending orders.
QString QueryAttiva(const morvo::db::Recordset& rs, const QString& fields, int plain);
void CancRecMov(int mode, morvo::db::Recordset& rs);
int EsegueVrfRcst(morvo::db::Recordset& rs);
