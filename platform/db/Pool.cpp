#include "platform/db/Pool.h"

#include <QHash>
#include <QMutex>
#include <QVector>
#include <QWaitCondition>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "platform/db/Libpq.h"

namespace morvo::db {
namespace {

// Idle connections kept per server, database and settings (every catalog of the
// database shares them).
constexpr int kIdlePerKey = 8;

// The catalogs are schemas of one database: a connection serves any of them, its
// search path set when it is handed out (Connection::UseCatalog), so the catalog is
// no part of the key.
QString keyOf(const ConnectionInfo& i) {
  // A thread asks for the same server over and over (a window opening its lists): the
  // key made last is compared, not made again at every take.
  struct Ultima {
    QString host, port, database, user, applicationName, dateOrder;
    int commandTimeout = 0, lockTimeoutMs = 0;
    QString key;
  };
  thread_local Ultima u;
  if (!u.key.isEmpty() && i.commandTimeout == u.commandTimeout && i.lockTimeoutMs == u.lockTimeoutMs && i.host == u.host &&
      i.port == u.port && i.database == u.database && i.user == u.user && i.applicationName == u.applicationName &&
      i.dateOrder == u.dateOrder)
    return u.key;
  u = Ultima{i.host, i.port, i.database, i.user, i.applicationName, i.dateOrder, int(i.commandTimeout), int(i.lockTimeoutMs),
             QStringList{i.host, i.port, i.database, i.user, i.applicationName, QString::number(i.commandTimeout),
                         QString::number(i.lockTimeoutMs), i.dateOrder}
                 .join(QChar(0x1F))};
  return u.key;
}

struct PoolData {
  QMutex mutex;
  QHash<QString, QVector<Connection*>> idle;
  QHash<QString, int> opening;  // connections being opened ahead, per key
  QWaitCondition opened;
};

PoolData& pool() {
  static PoolData* p = new PoolData;  // outlives every holder, closed by DrainPool
  return *p;
}

// A connection goes back only as a new one would start: its reset (the settings a
// statement changed, its catalog's search path, a forgotten advisory lock let go of)
// is sent as it comes back and answered when it is handed out again, so a
// connection's return costs no wait. One inside a transaction or holding a lock
// through the layer is closed instead.
void giveBack(const QString& key, Connection* c) {
  if (c->isOpen() && !c->inTransaction() && c->heldLocks().isEmpty() && c->SendReset()) {
    QMutexLocker l(&pool().mutex);
    auto& list = pool().idle[key];
    if (list.size() < kIdlePerKey) {
      c->ClearErrors();
      list.append(c);
      pool().opened.wakeAll();
      return;
    }
  }
  delete c;
}

}  // namespace

std::shared_ptr<Connection> Acquire(const ConnectionInfo& info) {
  const QString key = keyOf(info);
  Connection* c = nullptr;
  for (;;) {
    Connection* candidate = nullptr;
    {
      QMutexLocker l(&pool().mutex);
      for (;;) {
        auto it = pool().idle.find(key);
        if (it != pool().idle.end() && !it->isEmpty()) {
          // The one that came first: at the start, the first opened goes to the first
          // reading (the dictionary) and the one whose warm-up took longer to the next.
          candidate = it->takeFirst();
          break;
        }
        // One being opened ahead comes sooner than a new one.
        if (pool().opening.value(key) == 0) break;
        pool().opened.wait(&pool().mutex);
      }
    }
    if (!candidate) break;
    // The answer to its reset, outside the pool's lock; then whether the server is
    // still there.
    if (candidate->FinishReset() && candidate->alive()) {
      c = candidate;
      break;
    }
    const bool gone = !candidate->isOpen();
    delete candidate;
    if (gone) {
      // The server closed it (a restart): its idle siblings went with it.
      QMutexLocker l(&pool().mutex);
      auto it = pool().idle.find(key);
      if (it != pool().idle.end()) {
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
  std::shared_ptr<Connection> held(c, [key](Connection* p) { giveBack(key, p); });
  // An idle connection of another catalog of the database; refused, it goes back as it was.
  held->UseCatalog(info.catalog);
  return held;
}

namespace {

// One connection opened ahead: opened, its warm-up run, and put into the pool.
void apriAvanti(const ConnectionInfo& i, const QString& key, const QStringList& warmUp) {
  auto c = std::make_unique<Connection>();
  try {
    c->open(i);
    if (!warmUp.isEmpty()) {
      Batch b(*c);
      for (const QString& sql : warmUp) b.add(sql);
      try {
        b.run();
      } catch (const MorvoError&) {
        // Only a head start: the reading itself reports what is wrong.
      }
    }
  } catch (const MorvoError&) {
    c.reset();  // Acquire opens one itself and reports the failure
  }
  QMutexLocker l(&pool().mutex);
  if (c) pool().idle[key].append(c.release());
  --pool().opening[key];
  pool().opened.wakeAll();
}

struct Apertura {
  ConnectionInfo info;
  QString key;
  QStringList warmUp;
};

// The threads PreparaAperture made, waiting for their connection.
struct Operai {
  std::mutex mutex;
  std::condition_variable arrivata;
  std::deque<Apertura> lavori;
  int liberi = 0;
};
Operai& operai() {
  static Operai* o = new Operai;
  return *o;
}

}  // namespace

void PreparaAperture(int count) {
  for (int n = 0; n < count; ++n) {
    {
      std::lock_guard<std::mutex> l(operai().mutex);
      ++operai().liberi;
    }
    std::thread([] {
      try {
        CaricaLibpq();
      } catch (const MorvoError&) {
        // The connection's opening says it, in the program's words.
      }
      Apertura a;
      {
        std::unique_lock<std::mutex> l(operai().mutex);
        operai().arrivata.wait(l, [] { return !operai().lavori.empty(); });
        a = std::move(operai().lavori.front());
        operai().lavori.pop_front();
      }
      apriAvanti(a.info, a.key, a.warmUp);
    }).detach();
  }
}

void OpenAhead(const ConnectionInfo& info, int count, const QStringList& warmUp) {
  // Opened for no catalog (nothing but the connection is asked of the server here);
  // Acquire sets the catalog, checking it, as it does for any idle connection.
  ConnectionInfo i = info;
  i.catalog.clear();
  const QString key = keyOf(i);
  for (int n = 0; n < count; ++n) {
    {
      QMutexLocker l(&pool().mutex);
      ++pool().opening[key];
    }
    {
      std::lock_guard<std::mutex> l(operai().mutex);
      if (operai().liberi > 0) {
        --operai().liberi;
        operai().lavori.push_back({i, key, warmUp});
        operai().arrivata.notify_one();
        continue;
      }
    }
    std::thread([i, key, warmUp] { apriAvanti(i, key, warmUp); }).detach();
  }
}

void DrainPool() {
  QMutexLocker l(&pool().mutex);
  // Those still being opened ahead are drained too, once they are open.
  const auto opening = [] {
    for (int n : std::as_const(pool().opening))
      if (n > 0) return true;
    return false;
  };
  while (opening()) pool().opened.wait(&pool().mutex);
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
