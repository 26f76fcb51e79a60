#pragma once
// The invoice head's changes of the steps after its rows (totals, protocol number,
// instalments, the registration's rebuild), kept and written as one update before
// the next statement that is not their own, or with the commit: the head is written
// once for the changes in between instead of once a change. Whatever a statement
// names (the head's table, a view, a function, a table of the run), it finds the head
// as changed. The posting's savepoints do not write them: going back to one of them
// fails the whole invoice, and should the transaction go back to a savepoint with
// changes kept, the invoice is refused rather than written without them.
#include <QString>
#include <QStringList>
#include <QVariantList>

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

class TestaDifferita : public morvo::db::Deferred {
 public:
  explicit TestaDifferita(QString tabella) : tabella_(std::move(tabella)) {}

  // A change of the head's one row, true when kept; another row or an added one is
  // written as usual.
  bool aggiungi(morvo::db::Recordset::Change& c);
  Touch touches(const QByteArray& sql) const override;
  bool pending() const override { return !colonne_.isEmpty(); }
  // The commit comes next: what is kept is written with it (throws when a savepoint
  // took changes back).
  void chiudi();
  void flush(morvo::db::Connection& cn) override;
  void forget() override;

 private:
  QString tabella_;
  // The connection the changes were last written on, and at which depth of its
  // savepoints: going back past it takes them back.
  morvo::db::Connection* cn_ = nullptr;
  int scrittaA_ = 0;
  mutable bool chiesto_ = false;  // a statement other than a savepoint comes next
  bool finale_ = false, persi_ = false;
  QStringList colonne_, chiavi_;
  QVariantList valori_, valoriChiave_;
};
