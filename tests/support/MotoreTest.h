#pragma once
// The test installation of the engine tests: a temporary folder tree mapped as drive
// C, the installation state of a standard Morvo.ini and (MotoreDbTest) a fresh
// database. No box service, no window: an engine shows nothing, and a test program
// built on this has no Qt Widgets to show anything with.
#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariantList>
#include <memory>

#include "core/engine/GlbConn.h"
#include "core/engine/GlbLogin.h"
#include "platform/db/Connection.h"

// Texts in test failures as texts.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace morvo::test {

// The installation state that reading the standard Morvo.ini sets (drive C, company
// 001, server "local", Italian defaults).
void InstallazioneStandard();

class MotoreTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The local folder behind drive C.
  QString root() const { return dir_->path(); }
  // The local path of a Windows path of the installation.
  static QString local(const QString& winPath);
  // Writes a file of the installation (Windows path), creating its folders.
  static void writeFile(const QString& winPath, const QByteArray& content);
  // The lines of a standard Morvo.ini: server "local", drive C, country IT.
  static QStringList standardIni();
  void writeIni(const QStringList& lines);
  // Sets the installation state as reading the standard Morvo.ini does.
  void installDefaults();

 private:
  std::unique_ptr<QTemporaryDir> dir_;
};

// A fresh database of the test cluster for one test, on top of an installation
// fixture (MotoreTest, or MorvoTest with its boxes).
template <class Base>
class ConDatabaseTest : public Base {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The test's database replaced by a copy of the demo installation's (made once a
  // run by the set-up program, tests/support/TestCluster.h): its master data and the
  // documents the program made. Connections the test opened before it are not moved
  // (but the dictionary's).
  void usaDemo();
  // Connection settings of this test's database, in a catalog ("ARTICOLI", ...).
  db::ConnectionInfo info(const QString& catalog = QString()) const;
  std::unique_ptr<db::Connection> connect(const QString& catalog = QString()) const;
  const QString& database() const { return db_; }
  // The dictionary read from this test's database, as the log-in opens it.
  void apriDizionario() {
    ConnDiz = std::shared_ptr<db::Connection>(connect(QStringLiteral("DIZIONARI")).release());
    DizAperto = true;
  }

  // The user and workstation the program works as from now on (two workstations are
  // two names); the workstation goes back to the machine's own at the end of the test.
  void come(const char* user, const char* host);
  // The first value of a statement's first row on a connection of its own in
  // `catalog` (Null when it has no row).
  QVariant valoreIn(const QString& catalog, const QString& sql, const QVariantList& params = {}) const;
  // The same for a statement that changes rows.
  void eseguiIn(const QString& catalog, const QString& sql, const QVariantList& params = {}) const;

 private:
  QString db_;
};

// What ConDatabaseTest does, whatever the fixture below it; `demo` a copy of the demo
// installation's database.
QString ApriDatabaseTest(bool demo = false);
// The database `database` dropped and a copy of the demo's in its place (its name):
// the pooled connections go, the dictionary's connection, when open, is opened again
// on the new one.
QString SostituisciConDemo(const QString& database);
void ChiudiDatabaseTest(const QString& database);
db::ConnectionInfo InfoDatabaseTest(const QString& database, const QString& catalog);
void ComeUtente(const char* user, const char* host);
QVariant ValoreInTest(const QString& database, const QString& catalog, const QString& sql, const QVariantList& params);
void EseguiInTest(const QString& database, const QString& catalog, const QString& sql, const QVariantList& params);

template <class Base>
void ConDatabaseTest<Base>::SetUp() {
  Base::SetUp();
  db_ = ApriDatabaseTest();
  this->installDefaults();
}

template <class Base>
void ConDatabaseTest<Base>::TearDown() {
  qunsetenv("MORVO_WORKSTATION");
  Base::TearDown();
  if (!db_.isEmpty()) ChiudiDatabaseTest(db_);
}

template <class Base>
void ConDatabaseTest<Base>::usaDemo() {
  db_ = SostituisciConDemo(db_);
}

template <class Base>
db::ConnectionInfo ConDatabaseTest<Base>::info(const QString& catalog) const {
  return InfoDatabaseTest(db_, catalog);
}

template <class Base>
std::unique_ptr<db::Connection> ConDatabaseTest<Base>::connect(const QString& catalog) const {
  auto c = std::make_unique<db::Connection>();
  c->open(info(catalog));
  return c;
}

template <class Base>
void ConDatabaseTest<Base>::come(const char* user, const char* host) {
  ComeUtente(user, host);
}

template <class Base>
QVariant ConDatabaseTest<Base>::valoreIn(const QString& catalog, const QString& sql, const QVariantList& params) const {
  return ValoreInTest(db_, catalog, sql, params);
}

template <class Base>
void ConDatabaseTest<Base>::eseguiIn(const QString& catalog, const QString& sql, const QVariantList& params) const {
  EseguiInTest(db_, catalog, sql, params);
}

// The engine tests' fixture with its database.
class MotoreDbTest : public ConDatabaseTest<MotoreTest> {};

}  // namespace morvo::test
