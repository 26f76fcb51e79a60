/*
 * Takes, tries and checks PostgreSQL advisory locks that stand for table rows. A lock's key is the
 * bigint morvo.record_key gives for the "schema.table" name and the row's key as text, so
 * functions must build both alike to meet on one lock. On a refusal the key is recorded with
 * SetLockConflict, then the error is built or completed with the holder's name. Batch forms only
 * add a statement: apart from AttendiBlocco, whose failed wait fails the batch, their answer must
 * go to the matching Esito function, or a refusal passes unnoticed.
 */
#include "core/engine/MdLock.h"

#include "platform/sys/Log.h"

using namespace morvo;

// Builds the error and leaves throwing it to the caller. With a connection the holder is looked up
// here, so the conflict must be recorded on it first; with null the error names nobody.
MorvoError RifiutoBlocco(db::Connection* cn) {
  MorvoError e(DB_E_ABORTLIMITREACHED, QStringLiteral("PostgreSQL"), QStringLiteral("Lock request time out period exceeded."),
               NATIVE_LOCK_TIMEOUT);
  // A failed try is only a false in the server's answer, not an error. The SQLSTATE 55P03 (lock
  // not available) is added here so that it reads like a wait that ran out.
  e.withProviderErrors({ProviderError{DB_E_ABORTLIMITREACHED, QStringLiteral("Lock request time out period exceeded."),
                                      QStringLiteral("PostgreSQL"), QStringLiteral("55P03"), NATIVE_LOCK_TIMEOUT, {}, 0}});
  if (cn) NominaDetentore(*cn, e);
  return e;
}

QStringList DetentoreBlocco(db::Connection& cn) {
  // A lookup that fails must not take the place of the refusal being reported, so its error ends
  // here and the list comes back empty.
  try {
    if (const auto h = db::FindLockHolder(cn)) return {h->database, h->login, h->host};
  } catch (const MorvoError&) {
    // The conflict stays one without a name.
  }
  return {};
}

void NominaDetentore(db::Connection& cn, MorvoError& e) {
  // Other errors pass untouched and a name already set is kept, so this can be called again on the
  // same error as it travels up.
  if (e.nativeError() != NATIVE_LOCK_TIMEOUT || !e.lockHolder().isEmpty()) return;
  // Named now, while the holder still holds it: whoever reports it, names it.
  const QStringList h = DetentoreBlocco(cn);
  if (!h.isEmpty()) e.withLockHolder(h);
}

void FuoriOrdine(const QString& tabella, qlonglong tenuta, qlonglong chiesta) {
  const QString testo = QStringLiteral("Lock order: %1 key %2 asked for after key %3 in the same transaction.")
                            .arg(tabella)
                            .arg(chiesta)
                            .arg(tenuta);
  // Logged before the throw, so the log has the text in both modes.
  sys::Log(testo);
  if (OrdineBlocchiRigido) throw MorvoError(ERR_INVALID_CALL, QStringLiteral("FuoriOrdine"), testo);
}

void AttendiBlocco(db::Connection& cn, const QString& tabella, const QString& chiave) {
  // Free most of the time: one round trip takes it and gives the key to name a holder by.
  const db::Result r = cn.execute(
      QStringLiteral("SELECT k, pg_try_advisory_xact_lock(k) FROM (SELECT morvo.record_key($1, $2) AS k) s"), {tabella, chiave});
  // Taken at the first try; the transaction now holds it and no wait is needed.
  if (r.value(0, 1).toBool()) return;
  // The key the server worked out is used again for the wait and for the conflict, so all of them
  // concern the same lock.
  const qlonglong k = r.value(0, 0).toLongLong();
  try {
    // Blocks until the holder lets go or the connection's lock timeout ends the statement with an
    // error.
    cn.execute(QStringLiteral("SELECT pg_advisory_xact_lock($1)"), {k});
  } catch (MorvoError& e) {
    if (e.nativeError() != NATIVE_LOCK_TIMEOUT) throw;
    // Recorded before the lookup, which goes by the refused key. The bare throw then passes on the
    // same error object, now carrying the holder's name.
    cn.SetLockConflict(k);
    NominaDetentore(cn, e);
    throw;
  }
}

// Goes straight to the blocking call: inside a batch nothing could look at a failed try before the
// next statements run.
int AttendiBlocco(db::Batch& b, const QString& tabella, const QString& chiave) {
  return b.add(QStringLiteral("SELECT pg_advisory_xact_lock(morvo.record_key($1, $2))"), {db::CheckedTableName(tabella), chiave});
}

namespace {
// The inner SELECT works the key out once and the outer one gives it back with the outcome: column
// 0 is the key, column 1 whether the lock was taken. EsitoProva reads them by these positions.
const QString kProva = QStringLiteral("SELECT k, pg_try_advisory_xact_lock(k) FROM (SELECT morvo.record_key($1, $2) AS k) s");
}  // namespace

bool ProvaBlocco(db::Connection& cn, const QString& tabella, const QString& chiave) {
  return EsitoProva(cn, cn.execute(kProva, {db::CheckedTableName(tabella), chiave}));
}

int ProvaBlocco(db::Batch& b, const QString& tabella, const QString& chiave) {
  return b.add(kProva, {db::CheckedTableName(tabella), chiave});
}

// Does not throw on a refusal: the key is left on the connection and the caller decides whether to
// raise RifiutoBlocco or go on.
bool EsitoProva(db::Connection& cn, const db::Result& r) {
  if (r.value(0, 1).toBool()) return true;
  cn.SetLockConflict(r.value(0, 0).toLongLong());
  return false;
}

namespace {
// Writes the SQL expression for a row's key as text. One column is just cast; more are joined with
// a bar, so a row whose key columns hold 2024 and 15 gives 2024|15. The order of the columns is
// part of the key: named the other way round they give 15|2024, which is a different lock for the
// same row.
QString keyExpr(const QStringList& cols) {
  QStringList parts;
  for (const QString& c : cols) parts.append(QStringLiteral("(%1)::text").arg(db::SafeColumn(c)));
  return parts.size() == 1 ? parts.first() : QStringLiteral("concat_ws('|', %1)").arg(parts.join(QStringLiteral(", ")));
}
// The table as the record keys name it: "schema.table", checked, unquoted.
QString lockTable(const QString& catalog, const QString& table) {
  // This text goes into record_key as a literal; where the table is read or written, the callers
  // pass it through SafeName instead.
  return db::CheckedTableName(db::CheckedCatalog(catalog) + QLatin1Char('.') + table);
}
}  // namespace

// Runs nothing: it gives a condition for the caller's own WHERE. Table and key are written as the
// locking functions write them, otherwise the test would look at another key than the one held.
QString SaltaBloccati(const QString& catalog, const QString& table, const QStringList& keyColumns) {
  return QStringLiteral("morvo.record_free(%1, %2)").arg(db::QuoteLiteral(lockTable(catalog, table)), keyExpr(keyColumns));
}

// Tries the lock of each matching row in one statement and never waits. An empty `where` takes in
// the whole table; no matching row means no lock and no error.
void BloccaRighe(db::Connection& cn, const QString& catalog, const QString& table, const QStringList& keyColumns,
                 const QString& where, const QVariantList& params) {
  // Outside a transaction each statement is one of its own, and the locks would be gone as soon as
  // the SELECT ended.
  if (!cn.inTransaction())
    throw MorvoError(ERR_INVALID_CALL, QStringLiteral("BloccaRighe"), QStringLiteral("The rows are locked inside a transaction."));
  const QString t = lockTable(catalog, table);
  const QString k = QStringLiteral("morvo.record_key(%1, %2)").arg(db::QuoteLiteral(t), keyExpr(keyColumns));
  // Transaction locks: they go with the operation's commit or rollback.
  // The table by its qualified name: whatever the connection's search path, the
  // rows locked are the rows of that catalog.
  db::Result r = cn.execute(QStringLiteral("SELECT %1, pg_try_advisory_xact_lock(%1) FROM %2 %3")
                                .arg(k, db::SafeName(t), where.isEmpty() ? QString() : QStringLiteral("WHERE ") + where),
                            params);
  // The first refusal ends the loop. The other locks the statement got stay with the transaction
  // until the caller rolls it back.
  for (int i = 0; i < r.rows(); ++i) {
    if (r.value(i, 1).toBool()) continue;
    cn.SetLockConflict(r.value(i, 0).toLongLong());
    throw RifiutoBlocco(&cn);
  }
}

namespace {
// Whether the advisory lock `key` is held by another session outside any
// transaction: a window's edit lock. A transaction's own locks are released
// before its xact_start is cleared, so a holder in the middle of its commit still
// counts as a transaction. The activity snapshot is cleared first: inside the
// caller's transaction it would otherwise stay as it was at the first look.
bool TenutoDaFinestra(db::Connection& cn, qlonglong key) {
  cn.execute(QStringLiteral("SELECT pg_stat_clear_snapshot()"));
  // pg_locks shows a bigint key as two unsigned halves of 32 bits. The cast makes the shift bring
  // in zeros: 4294967298 gives 1 and 2, and -1 gives 4294967295 twice, where a signed shift would
  // give -1, which is no oid.
  const quint64 k = quint64(key);
  // An objsubid of 1 marks a lock taken with one bigint and not with two integers. Advisory keys
  // belong to a database, so the same key in another one is left out, as are this session's own
  // locks. A null xact_start means the holder has no transaction open.
  return cn.execute(QStringLiteral("SELECT EXISTS (SELECT 1 FROM pg_locks l JOIN pg_stat_activity a ON a.pid = l.pid "
                                   "WHERE l.locktype = 'advisory' AND l.granted AND l.objsubid = 1 AND l.pid <> pg_backend_pid() "
                                   "AND l.database = (SELECT oid FROM pg_database WHERE datname = current_database()) "
                                   "AND l.classid = $1::bigint::oid AND l.objid = $2::bigint::oid AND a.xact_start IS NULL)"),
                    {qlonglong(k >> 32), qlonglong(k & 0xFFFFFFFFu)})
      .value(0, 0)
      .toBool();
}
bool Prova(db::Connection& cn, qlonglong key) {
  return cn.execute(QStringLiteral("SELECT pg_try_advisory_xact_lock($1)"), {key}).value(0, 0).toBool();
}
// A lock the first try did not get: waited for while another operation holds it,
// refused at once while a window does.
void attendi(db::Connection& cn, qlonglong key) {
  // The holder is looked at twice, with a try between: a transaction that ends
  // between the look at the locks and the look at its session is not taken for a
  // window.
  if (TenutoDaFinestra(cn, key)) {
    // The holder may have gone since the look; the lock is then ours and there is nothing to wait
    // for.
    if (Prova(cn, key)) return;
    // Still held by a session without a transaction: no commit is coming that would free it, so
    // waiting is given up before it starts.
    if (TenutoDaFinestra(cn, key)) {
      cn.SetLockConflict(key);
      throw RifiutoBlocco(&cn);
    }
  }
  try {
    // Reached when a transaction holds the lock, or when the holder has just gone, in which case
    // this returns at once.
    cn.execute(QStringLiteral("SELECT pg_advisory_xact_lock($1)"), {key});
  } catch (MorvoError& e) {
    if (e.nativeError() != NATIVE_LOCK_TIMEOUT) throw;
    cn.SetLockConflict(key);
    NominaDetentore(cn, e);
    throw;
  }
}
}  // namespace

// Unlike BloccaRighe, a lock missed at the first try is passed to attendi instead of ending the
// operation. The locks already taken stay held during those waits.
void BloccaRigheAttese(db::Connection& cn, const QString& catalog, const QString& table, const QStringList& keyColumns,
                       const QString& where, const QVariantList& params) {
  if (!cn.inTransaction())
    throw MorvoError(ERR_INVALID_CALL, QStringLiteral("BloccaRigheAttese"), QStringLiteral("The rows are locked inside a transaction."));
  const QString t = lockTable(catalog, table);
  const QString k = QStringLiteral("morvo.record_key(%1, %2)").arg(db::QuoteLiteral(t), keyExpr(keyColumns));
  // Free most of the time: one statement takes every lock.
  const db::Result r = cn.execute(QStringLiteral("SELECT %1, pg_try_advisory_xact_lock(%1) FROM %2 %3")
                                      .arg(k, db::SafeName(t), where.isEmpty() ? QString() : QStringLiteral("WHERE ") + where),
                                  params);
  for (int i = 0; i < r.rows(); ++i) {
    if (r.value(i, 1).toBool()) continue;
    // Two rows with the same key do no harm: the first call gets the lock, and for the second
    // TenutoDaFinestra leaves out this session and the server grants again what the session
    // already holds.
    attendi(cn, r.value(i, 0).toLongLong());
  }
}

// Gives back every key not taken, because EsitoBloccoAtteso has to wait for each of them;
// row_number keeps them in the order the rows were read. The waiting starts only when the batch
// has been answered, so changes that rely on these locks belong after that call.
int BloccaRigheAttese(db::Batch& b, const db::Connection& cn, const QString& catalog, const QString& table, const QStringList& keyColumns,
                      const QString& where, const QVariantList& params) {
  if (!cn.inTransaction())
    throw MorvoError(ERR_INVALID_CALL, QStringLiteral("BloccaRigheAttese"), QStringLiteral("The rows are locked inside a transaction."));
  const QString t = lockTable(catalog, table);
  // Every lock asked for; those not taken given, in the order they were met.
  return b.add(QStringLiteral("WITH blocco AS MATERIALIZED (SELECT n, k, pg_try_advisory_xact_lock(k) AS preso FROM "
                              "(SELECT row_number() OVER () AS n, morvo.record_key(%1, %2) AS k FROM %3 %4) r) "
                              "SELECT k FROM blocco WHERE NOT preso ORDER BY n")
                   .arg(db::QuoteLiteral(t), keyExpr(keyColumns), db::SafeName(t),
                        where.isEmpty() ? QString() : QStringLiteral("WHERE ") + where),
               params);
}

// No row means every lock was taken. The keys are dealt with one after the other, and the first
// refusal throws and leaves the rest untried.
void EsitoBloccoAtteso(db::Connection& cn, const db::Result& r) {
  for (int i = 0; i < r.rows(); ++i) attendi(cn, r.value(i, 0).toLongLong());
}

// MATERIALIZED has the tries computed as a step of their own and not merged into the outer query.
// The answer is empty when all locks were taken, otherwise one row with a refused key, which is
// what EsitoBlocco expects.
int BloccaRighe(db::Batch& b, const db::Connection& cn, const QString& catalog, const QString& table, const QStringList& keyColumns,
                const QString& where, const QVariantList& params) {
  if (!cn.inTransaction())
    throw MorvoError(ERR_INVALID_CALL, QStringLiteral("BloccaRighe"), QStringLiteral("The rows are locked inside a transaction."));
  const QString t = lockTable(catalog, table);
  // Every lock asked for, the first refused given.
  return b.add(QStringLiteral("WITH blocco AS MATERIALIZED (SELECT k, pg_try_advisory_xact_lock(k) AS preso FROM "
                              "(SELECT morvo.record_key(%1, %2) AS k FROM %3 %4) r) SELECT k FROM blocco WHERE NOT preso LIMIT 1")
                   .arg(db::QuoteLiteral(t), keyExpr(keyColumns), db::SafeName(t),
                        where.isEmpty() ? QString() : QStringLiteral("WHERE ") + where),
               params);
}

int CancellaBloccate(db::Batch& b, const db::Connection& cn, const QString& catalog, const QString& table, const QStringList& keyColumns,
                     const QString& where, const QVariantList& params) {
  if (!cn.inTransaction())
    throw MorvoError(ERR_INVALID_CALL, QStringLiteral("CancellaBloccate"), QStringLiteral("The rows are locked inside a transaction."));
  const QString t = lockTable(catalog, table);
  // The statement always writes WHERE, so an empty condition becomes true and stands for every
  // row.
  const QString cond = where.isEmpty() ? QStringLiteral("true") : where;
  // The parentheses around the condition matter in the DELETE. With A = 1 OR B = 2 and no
  // parentheses, AND would bind to B = 2 alone, and the rows with A = 1 would go even after a
  // refused lock.
  return b.add(QStringLiteral("WITH blocco AS MATERIALIZED (SELECT k, pg_try_advisory_xact_lock(k) AS preso FROM "
                              "(SELECT morvo.record_key(%1, %2) AS k FROM %3 WHERE %4) r), "
                              "tolte AS (DELETE FROM %3 WHERE (%4) AND NOT EXISTS (SELECT 1 FROM blocco WHERE NOT preso)) "
                              "SELECT k FROM blocco WHERE NOT preso LIMIT 1")
                   .arg(db::QuoteLiteral(t), keyExpr(keyColumns), db::SafeName(t), cond),
               params);
}

namespace {
// Builds the statement both forms of ScriviBloccate run. `blocco` tries the locks and `libere`
// sums them up in one row whose `si` is true when none was refused, also when no row matched. A
// write is held back only if its own condition contains kLibere; nothing here adds it.
QString scriviBloccate(const QString& catalog, const QString& table, const QStringList& keyColumns, const QString& where,
                       const QStringList& scritture, const QString& esito) {
  const QString t = lockTable(catalog, table);
  // Every lock asked for before anything is written; one refused, nothing is.
  QString sql = QStringLiteral("WITH blocco AS MATERIALIZED (SELECT k, pg_try_advisory_xact_lock(k) AS preso FROM "
                               "(SELECT morvo.record_key(%1, %2) AS k FROM %3 WHERE %4) r), "
                               "libere AS (SELECT NOT EXISTS (SELECT 1 FROM blocco WHERE NOT preso) AS si)")
                    .arg(db::QuoteLiteral(t), keyExpr(keyColumns), db::SafeName(t), where.isEmpty() ? QStringLiteral("true") : where);
  // Appended after arg has done its work, so a percent sign and digit inside a write, as in LIKE
  // '%1', are not taken for a placeholder.
  for (const QString& w : scritture) sql += QStringLiteral(", ") + w;
  // Without a FROM this gives exactly one row: NULL in column 0 when every lock was taken,
  // otherwise a refused key. The columns of `esito` follow from column 1.
  sql += QStringLiteral(" SELECT (SELECT k FROM blocco WHERE NOT preso LIMIT 1)");
  if (!esito.isEmpty()) sql += QStringLiteral(", ") + esito;
  return sql;
}
}  // namespace

// `where`, the writes and `esito` share one parameter list, so $1 is the same value in all of
// them.
int ScriviBloccate(db::Batch& b, const db::Connection& cn, const QString& catalog, const QString& table, const QStringList& keyColumns,
                   const QString& where, const QStringList& scritture, const QVariantList& params, const QString& esito) {
  if (!cn.inTransaction())
    throw MorvoError(ERR_INVALID_CALL, QStringLiteral("ScriviBloccate"), QStringLiteral("The rows are locked inside a transaction."));
  return b.add(scriviBloccate(catalog, table, keyColumns, where, scritture, esito), params);
}

db::Result ScriviBloccate(db::Connection& cn, const QString& catalog, const QString& table, const QStringList& keyColumns,
                          const QString& where, const QStringList& scritture, const QVariantList& params, const QString& esito) {
  if (!cn.inTransaction())
    throw MorvoError(ERR_INVALID_CALL, QStringLiteral("ScriviBloccate"), QStringLiteral("The rows are locked inside a transaction."));
  db::Result r = cn.execute(scriviBloccate(catalog, table, keyColumns, where, scritture, esito), params);
  // Throws before the answer is handed over, so a caller that receives it knows that no lock was
  // refused and can read its own columns from 1 on.
  EsitoBlocco(cn, r);
  return r;
}

void EsitoBlocco(db::Connection& cn, const db::Result& r) {
  // Both forms of success are accepted: no row, as BloccaRighe and CancellaBloccate answer, and a
  // NULL first column, as ScriviBloccate answers.
  if (r.rows() == 0 || r.isNull(0, 0)) return;
  cn.SetLockConflict(r.value(0, 0).toLongLong());
  throw RifiutoBlocco(&cn);
}

void CancellaBloccate(db::Connection& cn, const QString& catalog, const QString& table, const QStringList& keyColumns,
                      const QString& where, const QVariantList& params, const QString& alsoTable, const QString& alsoWhere) {
  if (!cn.inTransaction())
    throw MorvoError(ERR_INVALID_CALL, QStringLiteral("CancellaBloccate"), QStringLiteral("The rows are locked inside a transaction."));
  const QString t = lockTable(catalog, table);
  const QString cond = where.isEmpty() ? QStringLiteral("true") : where;
  // Every lock is asked for before anything is deleted; one refused, nothing goes.
  QString sql = QStringLiteral(
                    "WITH blocco AS MATERIALIZED (SELECT k, pg_try_advisory_xact_lock(k) AS preso FROM "
                    "(SELECT morvo.record_key(%1, %2) AS k FROM %3 WHERE %4) r), "
                    "tolte AS (DELETE FROM %3 WHERE (%4) AND NOT EXISTS (SELECT 1 FROM blocco WHERE NOT preso))")
                    .arg(db::QuoteLiteral(t), keyExpr(keyColumns), db::SafeName(t), cond);
  // The second deletion depends on the locks of the first table; none are asked for the rows of
  // `alsoTable`. An empty `alsoWhere` takes in all its rows.
  if (!alsoTable.isEmpty())
    sql += QStringLiteral(", altre AS (DELETE FROM %1 WHERE (%2) AND NOT EXISTS (SELECT 1 FROM blocco WHERE NOT preso))")
               .arg(db::SafeName(alsoTable), alsoWhere.isEmpty() ? QStringLiteral("true") : alsoWhere);
  // Neither deletion is read by this SELECT, yet both run: PostgreSQL carries the data-modifying
  // steps of a WITH through to the end whether or not their output is used.
  sql += QStringLiteral(" SELECT k FROM blocco WHERE NOT preso LIMIT 1");
  const db::Result r = cn.execute(sql, params);
  if (r.rows() == 0) return;
  cn.SetLockConflict(r.value(0, 0).toLongLong());
  throw RifiutoBlocco(&cn);
}

// `source` sees the table as it was before the deletion, since all steps of one statement share a
// snapshot, so it may select from the very rows being replaced. It must give columns with the
// names in `columns`, which serve both the INSERT and the SELECT from it.
db::Result SostituisciBloccate(db::Connection& cn, const QString& catalog, const QString& table, const QStringList& keyColumns,
                               const QString& where, const QVariantList& params, const QString& columns, const QString& source,
                               const QString& returning) {
  if (!cn.inTransaction())
    throw MorvoError(ERR_INVALID_CALL, QStringLiteral("SostituisciBloccate"), QStringLiteral("The rows are locked inside a transaction."));
  const QString t = lockTable(catalog, table);
  const QString cond = where.isEmpty() ? QStringLiteral("true") : where;
  // The new rows are not the old: the deletion and the addition see the same rows.
  const QString sql =
      QStringLiteral(
          "WITH blocco AS MATERIALIZED (SELECT k, pg_try_advisory_xact_lock(k) AS preso FROM "
          "(SELECT morvo.record_key(%1, %2) AS k FROM %3 WHERE %4) r), "
          "tolte AS (DELETE FROM %3 WHERE (%4) AND NOT EXISTS (SELECT 1 FROM blocco WHERE NOT preso)), "
          "nuove AS (INSERT INTO %3 (%5) SELECT %5 FROM (%6) nuove_righe WHERE NOT EXISTS (SELECT 1 FROM blocco WHERE NOT preso) "
          "RETURNING %7) "
          "SELECT (SELECT k FROM blocco WHERE NOT preso LIMIT 1), n.%7 FROM (SELECT 1) uno LEFT JOIN nuove n ON true")
          .arg(db::QuoteLiteral(t), keyExpr(keyColumns), db::SafeName(t), cond, columns, source, db::SafeColumn(returning));
  // The join on the single row of `uno` gives at least one row back. Three rows added give three
  // rows, each NULL and then the `returning` value; none added gives NULL and NULL; a refused lock
  // gives its key and NULL. Callers find the returned values in column 1.
  db::Result r = cn.execute(sql, params);
  if (r.rows() > 0 && !r.isNull(0, 0)) {
    cn.SetLockConflict(r.value(0, 0).toLongLong());
    throw RifiutoBlocco(&cn);
  }
  return r;
}

namespace {
// The record locks of the other sessions of this database, their keys put together
// again from the two halves the server shows them in.
const QString kAltri = QStringLiteral(
    "SELECT (l.classid::bigint << 32) | l.objid::bigint AS k FROM pg_locks l "
    "WHERE l.locktype = 'advisory' AND l.objsubid = 1 AND l.granted AND l.pid <> pg_backend_pid() "
    "AND l.database = (SELECT oid FROM pg_database WHERE datname = current_database())");
}  // namespace

// Looks at the locks of the whole database, whatever table their keys come from, so true does not
// mean that a particular table is concerned.
bool AltreBloccate(db::Connection& cn) {
  return cn.execute(QStringLiteral("SELECT EXISTS (%1)").arg(kAltri)).value(0, 0).toBool();
}

void VerificaBloccate(db::Connection& cn, const QString& catalog, const QString& table, const QStringList& keyColumns,
                      const QString& where, const QVariantList& params) {
  // Nothing is locked here, so the check is worth something only together with the changes that
  // follow it in the same transaction.
  if (!cn.inTransaction())
    throw MorvoError(ERR_INVALID_CALL, QStringLiteral("VerificaBloccate"),
                     QStringLiteral("The rows are checked inside the transaction that changes them."));
  const QString t = lockTable(catalog, table);
  // Without a record lock of another session no row is read.
  const db::Result r = cn.execute(
      QStringLiteral("WITH altri AS (%5) "
                     "SELECT r.k FROM (SELECT morvo.record_key(%1, %2) AS k FROM %3 WHERE (%4) AND EXISTS (SELECT 1 FROM altri)) r "
                     "JOIN altri a ON a.k = r.k LIMIT 1")
          .arg(db::QuoteLiteral(t), keyExpr(keyColumns), db::SafeName(t), where.isEmpty() ? QStringLiteral("true") : where,
               kAltri),
      params);
  // No row in common between the held keys and the keys of the matching rows: the operation can go
  // on. Otherwise one held key is enough to refuse it.
  if (r.rows() == 0) return;
  cn.SetLockConflict(r.value(0, 0).toLongLong());
  throw RifiutoBlocco(&cn);
}

// Locks keys, not rows: the table is never read, so a key with no row behind it is locked like the
// others.
int BloccaInOrdine(db::Connection& cn, const QString& catalog, const QString& table, const QString& keyColumn,
                   const QVector<qlonglong>& keys) {
  if (!cn.inTransaction())
    throw MorvoError(ERR_INVALID_CALL, QStringLiteral("BloccaInOrdine"), QStringLiteral("The rows are locked inside a transaction."));
  // Nothing to lock counts as success, and no statement is sent.
  if (keys.isEmpty()) return -1;
  // Called for its check alone: the column's name does not enter the statement or the lock key.
  db::CheckedColumn(keyColumn);
  // The key as the record locks write it: the column's value as text.
  const db::Result r = cn.execute(QStringLiteral("SELECT o, k, pg_try_advisory_xact_lock(k) FROM (SELECT o, morvo.record_key($1, v::text) AS k "
                                                 "FROM unnest(CAST($2 AS bigint[])) WITH ORDINALITY AS u(v, o)) r ORDER BY o"),
                                  {lockTable(catalog, table), db::ArrayText(keys)});
  // For the keys 12, 15 and 20 with 15 held elsewhere, the second row is the first refused. Its
  // ordinal is 2, counted from one, so the answer is index 1: only the row of key 12 may be
  // changed, though the lock of 20 was taken too.
  for (int i = 0; i < r.rows(); ++i) {
    if (r.value(i, 2).toBool()) continue;
    // Recorded but not thrown, so the caller can still work on the rows before this one and name
    // the holder afterwards.
    cn.SetLockConflict(r.value(i, 1).toLongLong());
    return int(r.value(i, 0).toLongLong()) - 1;
  }
  return -1;
}
