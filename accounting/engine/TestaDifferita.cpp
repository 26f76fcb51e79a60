/*
 * Gathers the changed columns of one row in memory and writes them as a single UPDATE. aggiungi()
 * merges each change, touches() notes in chiesto_ that another statement is coming, and flush()
 * writes only after that or after chiudi(). forget() records in persi_ that a savepoint took
 * changes back, and chiudi() then throws instead of letting the commit go on.
 */
#include "accounting/engine/TestaDifferita.h"

#include "platform/sys/MorvoError.h"

using namespace morvo;

bool TestaDifferita::aggiungi(db::Recordset::Change& c) {
  if (c.added || c.table.compare(tabella_, Qt::CaseInsensitive) != 0 || c.keyColumns.isEmpty()) return false;
  // The first change kept fixes the key, which stays after a flush: one UPDATE addresses only that
  // row.
  if (!chiavi_.isEmpty() && (chiavi_ != c.keyColumns || valoriChiave_ != c.keyValues)) return false;
  chiavi_ = c.keyColumns;
  valoriChiave_ = c.keyValues;
  for (int i = 0; i < c.columns.size() && i < c.values.size(); ++i) {
    const qsizetype k = colonne_.indexOf(c.columns[i]);
    if (k < 0) {
      colonne_ << c.columns[i];
      valori_ << c.values[i];
    } else {
      valori_[k] = c.values[i];
    }
  }
  return true;
}

db::Deferred::Touch TestaDifferita::touches(const QByteArray&) const {
  // The connection asks for every statement but a savepoint and the commit: no name
  // is looked for, what is kept goes first.
  if (colonne_.isEmpty()) return Touch::No;
  chiesto_ = true;
  return Touch::Reads;
}

void TestaDifferita::chiudi() {
  if (persi_)
    throw MorvoError(ERR_INVALID_CALL, QStringLiteral("RunDDT"), QStringLiteral("The invoice head's changes were taken back with a savepoint."));
  finale_ = true;
}

void TestaDifferita::flush(db::Connection& cn) {
  if (colonne_.isEmpty()) return;
  // a savepoint: kept until the commit or another statement
  if (!chiesto_ && !finale_) return;
  chiesto_ = false;
  QStringList sets, dove;
  // The key values follow the column values, so two columns and one key give SET $1, $2 and WHERE
  // $3.
  QVariantList par = valori_;
  for (const QString& c : std::as_const(colonne_)) sets << db::SafeColumn(c) + QStringLiteral(" = $%1").arg(sets.size() + 1);
  for (int i = 0; i < chiavi_.size(); ++i) {
    par << valoriChiave_[i];
    dove << db::SafeColumn(chiavi_[i]) + QStringLiteral(" = $%1").arg(par.size());
  }
  const db::Result r = cn.execute(
      QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(db::SafeName(tabella_), sets.join(QStringLiteral(", ")), dove.join(QStringLiteral(" AND "))), par);
  // Emptied before the row count is checked, so a wrong count leaves nothing pending to be written
  // again.
  colonne_.clear();
  valori_.clear();
  cn_ = &cn;
  scrittaA_ = cn.transactionDepth();
  if (r.affected() != 1)
    throw MorvoError(DB_E_ROWCHANGED, QStringLiteral("RunDDT"),
                     QStringLiteral("Row cannot be located for updating. Some values may have been changed since it was last read."));
}

void TestaDifferita::forget() {
  // Changes kept, or written inside the savepoint being gone back to, are lost.
  if (!colonne_.isEmpty() || (cn_ && scrittaA_ > 1 && scrittaA_ >= cn_->transactionDepth())) persi_ = true;
  colonne_.clear();
  valori_.clear();
}
