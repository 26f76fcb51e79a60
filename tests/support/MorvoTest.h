#pragma once
// The test installation: a temporary folder tree mapped as drive C, the
// installation state of a standard Morvo.ini, scripted message boxes that fail
// the test on any box it did not expect, and (MorvoDbTest) a fresh database.
#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

#include "platform/db/Connection.h"
#include "platform/forms/MsgBox.h"

// Texts in test failures as texts.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace morvo::test {

// The installation state that reading the standard Morvo.ini sets (drive C, company
// 001, server "local", Italian defaults).
void InstallazioneStandard();

class MorvoTest : public ::testing::Test {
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

  std::shared_ptr<ScriptedBoxes> boxes;

 private:
  std::unique_ptr<QTemporaryDir> dir_;
};

class MorvoDbTest : public MorvoTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Connection settings of this test's database, in a catalog ("ARTICOLI", ...).
  db::ConnectionInfo info(const QString& catalog = QString()) const;
  std::unique_ptr<db::Connection> connect(const QString& catalog = QString()) const;
  const QString& database() const { return db_; }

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

}  // namespace morvo::test
