/*
 * Takes a table lock without waiting and, when refused, turns the server's error into one that
 * names the holder. The attempt runs in a savepoint, so the caller's transaction survives a
 * refusal and can run the holder query.
 */
#include "core/engine/MdBloccoTabella.h"

#include "core/engine/MdLock.h"
#include "platform/db/Transaction.h"

using namespace morvo;

void BloccaTbDBs(db::Connection& cn, const QString& catalog, const QString& table) {
  // PostgreSQL keeps a table lock only until the transaction ends, so outside one it would protect
  // nothing.
  if (!cn.inTransaction())
    throw MorvoError(ERR_INVALID_CALL, QStringLiteral("BloccaTbDBs"), QStringLiteral("The table is locked inside a transaction."));
  const QString qualified = db::CheckedTableName(db::CheckedCatalog(catalog) + QLatin1Char('.') + table);
  try {
    // A savepoint of its own: after a refusal the caller's transaction can still ask
    // who holds the table.
    db::Transaction sp(cn);
    cn.execute(QStringLiteral("LOCK TABLE %1 IN EXCLUSIVE MODE NOWAIT").arg(db::SafeName(qualified)));
    // Releasing the savepoint keeps the lock, which now belongs to the caller's transaction.
    sp.commit();
  } catch (MorvoError& e) {
    // Other failures, such as a missing table, pass through unchanged.
    if (e.nativeError() != NATIVE_LOCK_TIMEOUT) throw;
    MorvoError refusal = RifiutoBlocco(nullptr);
    // Activity data may be cached for the whole transaction; clearing it makes the next query see
    // current sessions.
    cn.execute(QStringLiteral("SELECT pg_stat_clear_snapshot()"));
    const db::Result h = cn.execute(
        QStringLiteral("SELECT a.application_name FROM pg_locks l JOIN pg_stat_activity a ON a.pid = l.pid "
                       "WHERE l.locktype = 'relation' AND l.granted AND l.pid <> pg_backend_pid() "
                       "AND l.relation = to_regclass($1) ORDER BY l.pid LIMIT 1"),
        {qualified});
    QString user, host;
    // The holder may have finished meanwhile; user and host then stay empty and the refusal is
    // still thrown.
    if (h.rows() > 0) db::SplitApplicationName(h.text(0, 0), user, host);
    refusal.withLockHolder({catalog.toUpper() + QLatin1Char('-') + table, user, host});
    throw refusal;
  }
}
