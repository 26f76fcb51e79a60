#pragma once
// The fixture of the stock-engine tests: a test installation with its database,
// the movements of the working year 2024, the dictionary open, and the callers
// of the engine as windows registered under their keys, each with its data
// controls on its own tables.
#include <QString>
#include <QVariantList>
#include <QWidget>
#include <memory>

#include "platform/db/Connection.h"
#include "platform/forms/DataControl.h"
#include "tests/support/MorvoTest.h"

namespace morvo::test {

// A window that calls the engine: its data controls by name, registered in
// CollForm under its key for its life.
class Chiamante : public QWidget {
 public:
  explicit Chiamante(const QString& key);
  ~Chiamante() override;
  // A data control on a statement of a catalog, on its first row.
  DataControl* dati(const QString& name, const QString& sql, const QString& catalog);

 private:
  QString key_;
};

class StockTest : public MorvoDbTest {
 protected:
  void SetUp() override;
  void TearDown() override;

 public:
  void exec(const char* catalog, const QString& sql, const QVariantList& params = {}) {
    eseguiIn(QLatin1String(catalog), sql, params);
  }
  QVariant valore(const char* catalog, const QString& sql, const QVariantList& params = {}) {
    return valoreIn(QLatin1String(catalog), sql, params);
  }
  int conta(const char* catalog, const QString& sql, const QVariantList& params = {}) {
    return valore(catalog, sql, params).toInt();
  }
  // The text of a message as the seed gives it ("&" as line breaks).
  QString msg(int n) const;
  // Every box recorded so far, one text after the other.
  QStringList testiBox() const;

  std::unique_ptr<db::Connection> admin;  // the whole database, as the program's role
};

}  // namespace morvo::test
