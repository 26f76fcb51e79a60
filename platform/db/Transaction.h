#pragma once
// The one way a business operation writes: a transaction on one connection.
//
//   db::Transaction tx(cn);   // BEGIN, or a savepoint inside the caller's transaction
//   ... every read and write of the operation on cn ...
//   tx.commit();              // throws when the server did not commit
//
// Leaving the scope without commit() rolls back (to the savepoint when nested), also
// when an exception passes through; the exception goes on. No message box may open
// while a transaction is open on the thread: ask before the operation, or roll back,
// ask and run again with the answer (OpenTransactions() lets the box service check).
#include <functional>
#include <memory>

#include "platform/db/Connection.h"

namespace morvo::db {

class Transaction {
 public:
  explicit Transaction(Connection& cn);
  // Keeps a shared connection alive for the transaction's life.
  explicit Transaction(std::shared_ptr<Connection> cn);
  ~Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;

  // Commits (or releases the savepoint). Throws MorvoError when the server ended
  // the transaction without committing it (a statement of it had failed); the
  // transaction is then over and nothing of it was written.
  void commit();
  // Rolls back now; never throws (a broken connection has lost its work anyway).
  void rollback();
  bool nested() const { return nested_; }
  bool open() const { return open_; }
  Connection& connection() { return *cn_; }

 private:
  std::shared_ptr<Connection> keep_;
  Connection* cn_;
  bool nested_ = false;
  bool open_ = false;
  int depth_ = 0;
};

// A large import's set-based writes take as long as they need: the bound kept for a
// window's statements (DefaultStatementTimeout) is lifted for the rest of the
// transaction open on `cn` (it comes back with its end); a wait for another
// workstation's rows stays bounded by the lock timeout. With `percorso`, the
// transaction's search path is set by the same statement.
void SenzaLimiteTempo(Connection& cn, const QString& percorso = {});

// Transactions open on this thread's connections (any transaction, however begun).
int OpenTransactions();
// Transactions this thread has committed whole (a savepoint released is none).
qint64 CommittedTransactions();

// The server gave the transaction up: it waited in a circle with another (deadlock,
// 40P01) or could not be kept apart from one (serialization failure, 40001).
bool Stallo(const MorvoError& e);
// The same met again by an operation run a second time: nothing of either run was
// written (RipetiSeStallo throws it so marked).
bool StalloRipetuto(const MorvoError& e);
// The short random pause before the second run (tests may set their own).
inline std::function<void()> PausaStallo;

// Runs a business operation whose body opens its own transaction, whole: when the
// server gives that transaction up over a deadlock, with nothing left open on the
// thread (everything of the first run rolled back), the body runs once more after a
// short random pause, so that the two operations that met do not meet again. A
// second deadlock is thrown marked (StalloRipetuto). A body run inside another
// operation's transaction is run once: the outer one is retried whole or not at all;
// so is a body that had already committed a transaction of its own (a run of several
// documents, each in a transaction): what it committed stays, and is not made twice.
void AttendiDopoStallo();
MorvoError Ripetuto(const MorvoError& e);
template <class F>
decltype(auto) RipetiSeStallo(F&& body) {
  if (OpenTransactions() != 0) return body();
  const qint64 concluse = CommittedTransactions();
  try {
    return body();
  } catch (const MorvoError& e) {
    if (!Stallo(e) || OpenTransactions() != 0 || CommittedTransactions() != concluse) throw;
  }
  AttendiDopoStallo();
  try {
    return body();
  } catch (const MorvoError& e) {
    if (!Stallo(e) || OpenTransactions() != 0) throw;
    throw Ripetuto(e);
  }
}
// Runs `fn` at once when no transaction is open on this thread, otherwise as soon as
// the last one ends (an error report met inside an operation waits for its rollback).
void AfterTransactions(std::function<void()> fn);

}  // namespace morvo::db
