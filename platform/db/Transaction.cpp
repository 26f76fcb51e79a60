#include "platform/db/Transaction.h"

namespace morvo::db {

Transaction::Transaction(Connection& cn) : cn_(&cn) {
  nested_ = cn.inTransaction();
  cn.BeginTrans();
  depth_ = cn.transactionDepth();
  open_ = true;
}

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
  open_ = false;
  cn_->CommitTrans();
}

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

}  // namespace morvo::db
