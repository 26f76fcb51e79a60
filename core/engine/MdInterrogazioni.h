#pragma once
// The statements of the query helpers and of the user query dialog: the statement of
// a table with a condition and an order, a statement run at once, the key of a row
// a condition finds, the statement behind a list with more columns, the saved
// queries of a table, the party-name filter of the document lists, and what the
// user types in the query dialog: a read that runs as the role that can only read,
// or a change whose rows are locked first. The windows (core/windows/MdQuery.h,
// core/windows/MdDatCtl.h, core/windows/frmSQL.h) report what these throw.
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <memory>

#include "core/engine/MdRicerca.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

// Every row of `table` with a condition and an order, each given with or without its
// keyword (recognised where it stands, at the start of the fragment: values travel
// as parameters, so nothing inside one can count).
QString IstruzioneTabella(const QString& table, const QString& condition, const QString& order);
// Runs `sql` at once on a connection of its own with these settings.
void EseguiIstruzione(const morvo::db::ConnectionInfo& info, const QString& sql, const QVariantList& params = {});
// The key `keyField` of the rows of `table` (a table or a join the program builds)
// that meet `condition`.
QString IstruzioneChiave(const QString& keyField, const QString& table, const QString& condition);
// The statement `source` with more columns before its FROM (or "*" for every
// column) and, with plain -1, without its row limit and the descending orders of its
// last ORDER BY; `source` itself without columns or without a FROM.
QString IstruzioneConCampi(const QString& source, const QString& fields, int plain);
// The condition of a statement: what follows its first condition keyword; empty
// without one.
QString CondizioneIstruzione(const QString& sql);

// The verbs the user query dialog offers, in its order; the first changes rows, the
// last reads them.
QStringList VerbiQuery();
bool VerboLettura(const QString& verb);
bool VerboModifica(const QString& verb);
// The table of a list's statement, as the query dialog names it: the first "tb..."
// word of a statement, or the source itself when it is a table name.
QString TabellaDiSorgente(const QString& source);
// The body the query dialog offers for `table` to complete: every column, its
// condition still to write.
QString TracciaQuery(const QString& table);
// The queries saved for `table` (XIMPOSTAZ tbQuery).
CondizioneSql QuerySalvate(const QString& table);
// Opens what the user typed in the query dialog as a read (verb and body): it runs
// alone as the role that can only read (MdConn.h InfoQuery), the rows kept as the
// program's recordset of `info`.
std::shared_ptr<morvo::db::Recordset> ApriQueryUtente(const morvo::db::ConnectionInfo& info, const QString& statement);
// The change a user typed in the query dialog (a change of one table's columns, on
// the rows of an optional condition): the rows it changes are locked first (a row
// another workstation holds stops it whole, nothing changed), then it runs, in one
// transaction. False, with nothing run, for a statement of another shape.
bool EseguiModificaUtente(const morvo::db::ConnectionInfo& info, const QString& statement);

// The party-name filter of a document list: `baseSql` with the rows whose NOMIN_CF
// begins with `name` (nothing when it is empty) and the order; the pattern is a
// parameter.
CondizioneSql FiltroNominativo(const QString& baseSql, const QString& name, const QString& order);
