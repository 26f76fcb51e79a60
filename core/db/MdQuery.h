#pragma once
// Queries and statements: requery a data control, (re)open a private recordset, run
// a statement on a connection of its own, set a field and save, find a row by a
// condition, read back a list's statement, delete and keep the position, count rows.
#include <QString>
#include <QVariant>
#include <memory>

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/forms/DataControl.h"

void QueryDB2(morvo::DataControl* dc, const QString& table, QString& condition, QString& order);
void QueryDB3(const morvo::db::ConnectionInfo& cs, std::shared_ptr<morvo::db::Recordset>& rs, const QString& table,
              QString& condition, QString& order, int mode);
// Runs `sql` at once on a connection of its own; `result`, when given, receives the
// rows the statement returns.
void EsegueExcRst(const morvo::db::ConnectionInfo& cs, const QString& sql,
                  std::shared_ptr<morvo::db::Recordset>* result, QString& caller);
int EsegueExcRst0(const morvo::db::ConnectionInfo& cs, const QString& sql, std::shared_ptr<morvo::db::Recordset>& rs,
                  QString& caller);
// Modes: 2 add a row and set, 10 set and save without reporting, 11 set only, else set and save.
int AggRecAdo(int& mode, morvo::db::Recordset& rs, const QString& field, const QVariant& value);
int EsegueFindMltp(const morvo::db::ConnectionInfo& cs, const QString& table, QString& condition,
                   morvo::db::Recordset& rs, QString& keyField);
// The statement behind a recordset, with more columns and (plain -1) without its
// row limit and descending orders.
QString QueryAttiva(const morvo::db::Recordset& rs, const QString& fields, int plain);
void CancRecMov(int mode, morvo::db::Recordset& rs);
int EsegueVrfRcst(morvo::db::Recordset& rs);
