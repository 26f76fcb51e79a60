#pragma once
// The record locks of an operation: the locks of every row it will touch taken, or
// checked, inside its transaction, so that a row another workstation holds stops the
// whole operation and names the holder.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <memory>

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

// The lock refusal (native error 1222) a statement meets, naming the holder when
// the connection can still tell who holds the lock.
morvo::MorvoError RifiutoBlocco(morvo::db::Connection* cn = nullptr);
// Who holds the lock the connection was last refused, as the lock reports name it
// (database, user, workstation); empty when the connection cannot tell.
QStringList DetentoreBlocco(morvo::db::Connection& cn);
// Names on a refused lock (native error 1222) the workstation that holds it, when
// the error does not name it yet and the connection can still tell: whoever
// reports the error later, names the holder.
void NominaDetentore(morvo::db::Connection& cn, morvo::MorvoError& e);

// The order every operation takes the row locks it waits for in: all the rows of a
// table it will change locked up front in one statement, by key, ascending. Two
// operations that keep it never wait for each other in a circle. A later statement of
// the same transaction that needs a key below one it already holds could (a deadlock
// with an operation that took them the other way): such a request is a fault of the
// engine, told here by the table, the highest key held and the key asked for. It goes
// to the log; where `OrdineBlocchiRigido` is set (the test programs) it is thrown, so
// that a test finds the engine that does it.
inline bool OrdineBlocchiRigido = false;
void FuoriOrdine(const QString& tabella, qlonglong tenuta, qlonglong chiesta);

// Waits, as long as the connection's lock wait lasts, for the lock of the key `chiave`
// of `tabella` ("schema.table") and holds it until the transaction ends. A wait that
// runs out throws the lock refusal naming the workstation that holds the lock: asked
// by the key, which it still holds, not by who was waiting when.
void AttendiBlocco(morvo::db::Connection& cn, const QString& tabella, const QString& chiave);
// AttendiBlocco in a batch: the lock of the key asked for with the statements around
// it in one round trip, those after it running under it. A wait that runs out fails
// the batch with the lock refusal, which names the holder the wait saw.
int AttendiBlocco(morvo::db::Batch& b, const QString& tabella, const QString& chiave);
// Takes the lock of the key `chiave` of `tabella` ("schema.table") only when it is free:
// true; false with the conflict recorded on the connection (RifiutoBlocco(&cn) then
// names the holder). The batch form gives the statement's index; EsitoProva(cn, answer)
// tells what ProvaBlocco tells.
bool ProvaBlocco(morvo::db::Connection& cn, const QString& tabella, const QString& chiave);
int ProvaBlocco(morvo::db::Batch& b, const QString& tabella, const QString& chiave);
bool EsitoProva(morvo::db::Connection& cn, const morvo::db::Result& r);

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
// BloccaRighe and CancellaBloccate added to a batch of the operation, sent with the
// statements around them in one round trip; once the batch is answered,
// EsitoBlocco(cn, answer of that statement) throws the refusal they would have
// thrown. A refused lock leaves the rest of the batch run: the caller throws before
// anything of it is kept.
int BloccaRighe(morvo::db::Batch& b, const morvo::db::Connection& cn, const QString& catalog, const QString& table,
                const QStringList& keyColumns, const QString& where, const QVariantList& params = {});
int CancellaBloccate(morvo::db::Batch& b, const morvo::db::Connection& cn, const QString& catalog, const QString& table,
                     const QStringList& keyColumns, const QString& where, const QVariantList& params);
void EsitoBlocco(morvo::db::Connection& cn, const morvo::db::Result& r);
// Writes that go only when every record lock of the rows of `table` that meet `where`
// was taken, in one statement: each of `scritture` is a data-modifying step of a WITH
// ("name AS (DELETE ... WHERE ... AND kLibere)", an UPDATE or an INSERT), guarded by
// `kLibere`, all on the same parameters. The answer's first column is the key of the
// first lock refused (NULL when every one was taken), then the columns of `esito`
// (as "(SELECT count(*) FROM fatte)"); EsitoBlocco(cn, answer) throws the refusal.
// The connection form runs it and throws at once.
inline const QString kLibere = QStringLiteral("(SELECT si FROM libere)");
int ScriviBloccate(morvo::db::Batch& b, const morvo::db::Connection& cn, const QString& catalog, const QString& table,
                   const QStringList& keyColumns, const QString& where, const QStringList& scritture,
                   const QVariantList& params, const QString& esito = QString());
morvo::db::Result ScriviBloccate(morvo::db::Connection& cn, const QString& catalog, const QString& table,
                                 const QStringList& keyColumns, const QString& where, const QStringList& scritture,
                                 const QVariantList& params, const QString& esito = QString());
// BloccaRighe inside an operation that other operations run beside: a row another
// operation's transaction holds is waited for, as long as the connection's lock wait
// lasts (it is free once that transaction ends); a row a window holds for an edit
// (a lock held outside any transaction) is refused at once, naming the holder.
void BloccaRigheAttese(morvo::db::Connection& cn, const QString& catalog, const QString& table, const QStringList& keyColumns,
                       const QString& where, const QVariantList& params);
// BloccaRigheAttese in a batch: every lock asked for by a statement added to `b`;
// once the batch is answered, EsitoBloccoAtteso(cn, answer) waits for or refuses
// each lock not taken, as BloccaRigheAttese does.
int BloccaRigheAttese(morvo::db::Batch& b, const morvo::db::Connection& cn, const QString& catalog, const QString& table,
                      const QStringList& keyColumns, const QString& where, const QVariantList& params);
void EsitoBloccoAtteso(morvo::db::Connection& cn, const morvo::db::Result& r);
// BloccaRighe and the deletion of the rows it locks, in one statement: the rows of
// `table` that meet `where` are deleted, with the rows of `alsoTable` that meet
// `alsoWhere` (on the same parameters), only when every record lock was taken;
// otherwise nothing is deleted and the refusal is thrown as BloccaRighe throws it.
void CancellaBloccate(morvo::db::Connection& cn, const QString& catalog, const QString& table, const QStringList& keyColumns,
                      const QString& where, const QVariantList& params, const QString& alsoTable = QString(),
                      const QString& alsoWhere = QString());
// CancellaBloccate and the rows that replace the deleted ones, in one statement: the
// rows of `table` that meet `where` are deleted and the rows of `source` (a SELECT of
// `columns`, on the same parameters) are added, only when every record lock was
// taken; otherwise nothing changes and the refusal is thrown as BloccaRighe throws
// it. Gives the `returning` column of the rows added.
morvo::db::Result SostituisciBloccate(morvo::db::Connection& cn, const QString& catalog, const QString& table,
                                      const QStringList& keyColumns, const QString& where, const QVariantList& params,
                                      const QString& columns, const QString& source, const QString& returning);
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

// Takes the record locks of `keys` (values of the key column `keyColumn` of `table`)
// inside the operation's transaction, looking at them in their order: the index of
// the first one another session holds, with the conflict recorded on the connection
// (RifiutoBlocco names the holder), or -1 when every lock was taken. The locks of the
// keys after a refused one are taken too and go with the transaction: the caller
// changes only the rows before the refused one.
int BloccaInOrdine(morvo::db::Connection& cn, const QString& catalog, const QString& table, const QString& keyColumn,
                   const QVector<qlonglong>& keys);
