#include "platform/db/Pool.h"

#include <QHash>
#include <QMutex>
#include <QVector>

namespace morvo::db {
namespace {

constexpr int kIdlePerKey = 4;

QString keyOf(const ConnectionInfo& i) {
  return QStringList{i.host,     i.port, i.database, i.user, i.catalog, i.applicationName,
                     QString::number(i.commandTimeout), QString::number(i.lockTimeoutMs), i.dateOrder}
      .join(QChar(0x1F));
}

struct PoolData {
  QMutex mutex;
  QHash<QString, QVector<Connection*>> idle;
};

PoolData& pool() {
  static PoolData* p = new PoolData;  // outlives every holder, closed by DrainPool
  return *p;
}

// A connection goes back only as a new one would start: settings a statement
// changed are reset, and one whose session still holds an advisory lock (a lock
// somebody forgot) or an open transaction is closed instead.
bool reset(Connection* c) {
  if (!c->isOpen() || c->inTransaction() || !c->heldLocks().isEmpty()) return false;
  try {
    // One round trip: the reset, then whether any advisory lock is left.
    const Result r = c->executeScriptResult(QStringLiteral(
        "RESET ALL; SELECT EXISTS (SELECT 1 FROM pg_locks WHERE pid = pg_backend_pid() AND locktype = 'advisory')"));
    return r.rows() == 1 && !r.value(0, 0).toBool();
  } catch (const MorvoError&) {
    return false;
  }
}

void giveBack(const QString& key, Connection* c) {
  const bool keep = reset(c);
  if (keep) {
    QMutexLocker l(&pool().mutex);
    auto& list = pool().idle[key];
    if (list.size() < kIdlePerKey) {
      c->ClearErrors();
      list.append(c);
      return;
    }
  }
  delete c;
}

}  // namespace

std::shared_ptr<Connection> Acquire(const ConnectionInfo& info) {
  const QString key = keyOf(info);
  Connection* c = nullptr;
  {
    QMutexLocker l(&pool().mutex);
    auto it = pool().idle.find(key);
    while (it != pool().idle.end() && !it->isEmpty() && !c) {
      Connection* candidate = it->takeLast();
      if (candidate->alive()) {
        c = candidate;
      } else {
        // The server closed it (a restart): its idle siblings went with it.
        delete candidate;
        for (Connection* other : *it) delete other;
        it->clear();
      }
    }
  }
  if (!c) {
    auto fresh = std::make_unique<Connection>();
    fresh->open(info);
    c = fresh.release();
  }
  return std::shared_ptr<Connection>(c, [key](Connection* p) { giveBack(key, p); });
}

void DrainPool() {
  QMutexLocker l(&pool().mutex);
  for (auto& list : pool().idle)
    for (Connection* c : list) delete c;
  pool().idle.clear();
}

int PooledCount() {
  QMutexLocker l(&pool().mutex);
  int n = 0;
  for (const auto& list : pool().idle) n += int(list.size());
  return n;
}

}  // namespace morvo::db
