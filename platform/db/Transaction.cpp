/*
 * Opens a transaction or, on a connection already in one, a nested level, and undoes it in the
 * destructor unless commit() came first. The depth noted at the start ties an object to its own
 * level: commit() refuses while a deeper one is open, and rollback() unwinds the deeper ones as
 * well. The free functions serve the retry template in the header: Stallo() sorts errors by
 * SQLSTATE, AttendiDopoStallo() waits between the two runs, and Ripetuto() logs and marks the
 * second failure.
 */
#include "platform/db/Transaction.h"

#include <QRandomGenerator>
#include <chrono>
#include <thread>

#include "platform/sys/Log.h"

namespace morvo::db {

Transaction::Transaction(Connection& cn) : cn_(&cn) {
  // Asked before BeginTrans(), after which the connection is in a transaction either way.
  nested_ = cn.inTransaction();
  cn.BeginTrans();
  depth_ = cn.transactionDepth();
  open_ = true;
}

// keep_ is declared before cn_, so it is already filled when cn_ takes its pointer; the member
// order must stay.
Transaction::Transaction(std::shared_ptr<Connection> cn) : keep_(std::move(cn)), cn_(keep_.get()) {
  if (!cn_) throw MorvoError(ERR_OBJECT_CLOSED, QStringLiteral("Transaction"), ErrorText(ERR_OBJECT_CLOSED));
  nested_ = cn_->inTransaction();
  cn_->BeginTrans();
  depth_ = cn_->transactionDepth();
  open_ = true;
}

Transaction::~Transaction() { rollback(); }

void Transaction::commit() {
  if (!open_) throw MorvoError(ERR_INVALID_CALL, QStringLiteral("Transaction"), QStringLiteral("The transaction is over."));
  if (cn_->transactionDepth() != depth_)
    throw MorvoError(ERR_INVALID_CALL, QStringLiteral("Transaction"),
                     QStringLiteral("An inner transaction is still open."));
  // Cleared first: if CommitTrans() throws, the destructor's rollback() returns at once and leaves
  // the caller's outer level alone.
  open_ = false;
  cn_->CommitTrans();
}

// With depth_ 2 and a current depth of 3, two levels are rolled back and the caller's level 1
// stays open.
void Transaction::rollback() {
  if (!open_) return;
  open_ = false;
  try {
    // Inner transactions left open unwind with this one.
    while (cn_->transactionDepth() >= depth_ && cn_->transactionDepth() > 0) cn_->RollbackTrans();
  } catch (const MorvoError&) {
    // The connection is gone, and its transaction with it.
    cn_->close();
  }
}

namespace {
QString statoSql(const MorvoError& e) { return e.providerErrors().isEmpty() ? QString() : e.providerErrors().first().sqlState; }
constexpr const char* kRipetuto = "RipetiSeStallo";
}  // namespace

void SenzaLimiteTempo(Connection& cn, const QString& percorso) {
  if (!cn.inTransaction())
    throw MorvoError(ERR_INVALID_CALL, QStringLiteral("SenzaLimiteTempo"), QStringLiteral("No transaction is open: the bound would be lifted for the session."));
  if (percorso.isEmpty())
    cn.execute(QStringLiteral("SELECT set_config('statement_timeout', '0', true)"));
  else
    cn.execute(QStringLiteral("SELECT set_config('statement_timeout', '0', true), set_config('search_path', $1, true)"), {percorso});
}

bool Stallo(const MorvoError& e) {
  const QString st = statoSql(e);
  return st == QLatin1String("40P01") || st == QLatin1String("40001");
}

bool StalloRipetuto(const MorvoError& e) { return Stallo(e) && e.source() == QLatin1String(kRipetuto); }

void AttendiDopoStallo() {
  if (PausaStallo) {
    PausaStallo();
    return;
  }
  // 30 to 150 ms: the other operation has its locks by then, and ends soon after.
  std::this_thread::sleep_for(std::chrono::milliseconds(30 + QRandomGenerator::global()->bounded(120)));
}

MorvoError Ripetuto(const MorvoError& e) {
  sys::Log(QStringLiteral("%1 [%2] %3 (run again, met again)").arg(e.source(), statoSql(e), e.description()));
  // The source becomes the marker that StalloRipetuto() compares; the provider errors go along
  // because Stallo() reads the SQLSTATE from them.
  MorvoError r(e.number(), QString::fromLatin1(kRipetuto), e.description(), e.nativeError());
  r.withProviderErrors(e.providerErrors());
  return r;
}

}  // namespace morvo::db
