#pragma once
// Record locks across workstations. A lock is a session lock on the record's key,
// taken on the connection of the recordset (or the window's lock connection) and
// held while the user edits; no transaction stays open meanwhile. A second
// workstation that asks for the same record is refused at once and told who holds it.
#include <QString>
#include <QVariant>
#include <memory>

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/forms/DataControl.h"

// Modes: 1 lock the current row (after saving a pending edit), 100 the same and, when
// refused, requery and find the row again by the criterion given as
// "criterion+field"; 2 add a row; 3 delete the current row. An empty lock field
// takes no lock: the call only saves. 0, or -1 when refused or failed.
int BlockDBAdo(int& mode, morvo::db::Recordset& rs, QString& lockField, bool& lockFlag);
// Saves the pending edit, releases the lock, requeries and (unless noRepos is -1)
// goes back to the row.
int SBlockDBAdo(morvo::db::Recordset& rs, int& noRepos, bool& lockFlag);

// Shows only the record of `sqlRecord` in the data control, locked on the window's
// lock connection; `saved` receives the list's statement (a "*" in front asks for
// the read-only variant, which takes no lock).
int BlockRdAdoTB(std::shared_ptr<morvo::db::Connection>& lockConn, morvo::DataControl* dc, QString& saved,
                 QString& sqlRecord, bool& lockFlag, const QVariant& bookmark);
// Saves, releases and puts the list back, positioned on the key ("+criterion" or a
// field of the record) or the bookmark.
int SBlockRdAdoTB(std::shared_ptr<morvo::db::Connection>& lockConn, morvo::DataControl* dc, QString& saved,
                  bool& lockFlag, QString& key, const QVariant& bookmark);

// Locks the rows of a SELECT on the caller's connection while a procedure works on them.
int BlockRdAdoXX(std::shared_ptr<morvo::db::Connection> cn, std::shared_ptr<morvo::db::Recordset>& rs, QString& sql,
                 bool& lockFlag);
// Releases them; modes 1 find the criterion in the main list, 2 reopen the locked
// rows, 3 reopen them and delete the found row; the main list is requeried.
int SBlockRdAdoXX(int& mode, morvo::db::Recordset& main, std::shared_ptr<morvo::db::Recordset>& locked,
                  QString& criterion, bool& lockFlag);

// A condition that passes over the records another workstation holds, for bulk
// updates and deletes where skipping them is harmless: the table of `catalog` and
// the columns of its key, in key order.
QString SaltaBloccati(const QString& catalog, const QString& table, const QStringList& keyColumns);
// Takes the record locks of every row a bulk operation will touch, inside the
// operation's transaction (they go with its commit or rollback); when another
// session holds one of them, records the conflict on the connection and throws the
// lock refusal (native error 1222): the operation then rolls back whole.
void BloccaRighe(morvo::db::Connection& cn, const QString& catalog, const QString& table, const QStringList& keyColumns,
                 const QString& where, const QVariantList& params = {});
// BloccaRighe and the deletion of the rows it locks, in one statement: the rows of
// `table` that meet `where` are deleted, with the rows of `alsoTable` that meet
// `alsoWhere` (on the same parameters), only when every record lock was taken;
// otherwise nothing is deleted and the refusal is thrown as BloccaRighe throws it.
void CancellaBloccate(morvo::db::Connection& cn, const QString& catalog, const QString& table, const QStringList& keyColumns,
                      const QString& where, const QVariantList& params, const QString& alsoTable = QString(),
                      const QString& alsoWhere = QString());
// The same refusal for operations over more rows than the server can keep record
// locks for (its lock table holds some thousands for every session together): one
// statement tells whether another session holds the record lock of one of the rows
// of `table` that meet `where`, without taking any (and reads no row while no other
// session holds a record lock at all). When one does, it records the conflict on the
// connection and throws the lock refusal naming the holder. Run it inside the
// operation's transaction just before its changes: a workstation that takes a
// record lock afterwards finds the row changed or gone when it saves.
void VerificaBloccate(morvo::db::Connection& cn, const QString& catalog, const QString& table, const QStringList& keyColumns,
                      const QString& where, const QVariantList& params = {});
// Whether another session of the database holds a record lock at all (one statement):
// an operation over many rows looks through them only then.
bool AltreBloccate(morvo::db::Connection& cn);
