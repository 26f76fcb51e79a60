#pragma once
// Another workstation holding record locks (or any lock it takes), on a thread of its
// own (its transaction is not the test's), from its construction until it goes.
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <latch>
#include <thread>

#include "core/engine/MdLock.h"
#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"

namespace morvo::test {

class TenutaRighe {
 public:
  // The record locks of the rows of `table` that `where` selects, by `keys`.
  TenutaRighe(const db::ConnectionInfo& info, const QString& table, const QString& where, const QVariantList& params,
              const QStringList& keys = {"SQZ"})
      : TenutaRighe(info, [=](db::Connection& c) { BloccaRighe(c, c.DefaultDatabase(), table, keys, where, params); }) {}
  // Whatever `take` locks in the other workstation's transaction.
  TenutaRighe(const db::ConnectionInfo& info, std::function<void(db::Connection&)> take) {
    thread_ = std::thread([=, this] {
      db::Connection c;
      c.open(info);
      db::Transaction tx(c);
      take(c);
      taken_.count_down();
      release_.wait();
    });
    taken_.wait();
  }
  ~TenutaRighe() {
    release_.count_down();
    thread_.join();
  }
  TenutaRighe(const TenutaRighe&) = delete;
  TenutaRighe& operator=(const TenutaRighe&) = delete;

 private:
  std::latch taken_{1}, release_{1};
  std::thread thread_;
};

}  // namespace morvo::test
