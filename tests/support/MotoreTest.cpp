/*
 * Gives each test an installation of its own: SetUp maps drive C to a temporary folder and fills
 * it with the expected folders and program files, and TearDown takes it away. The installation's
 * globals are filled separately, by installDefaults, and a test may write an ini file with
 * writeIni. The free functions create, replace and drop test databases, change the current user
 * and workstation, and run single statements on connections of their own.
 */
#include "tests/support/MotoreTest.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include "core/engine/MdDiz.h"
#include "core/engine/Globals.h"
#include "platform/db/Pool.h"
#include "platform/sys/Paths.h"
#include "tests/support/TestCluster.h"

namespace morvo::test {

void MotoreTest::SetUp() {
  ResetGlobals();
  dir_ = std::make_unique<QTemporaryDir>(QStringLiteral("/tmp/morvo-i-XXXXXX"));
  ASSERT_TRUE(dir_->isValid());
  // Settings of the user (the main window's position) stay in the test's folder.
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir_->path() + QStringLiteral("/settings"));
  // The drives known so far go first, so that only the test's C is mapped. This has to precede the
  // writeFile calls below, which find their place on disk through the mapping.
  sys::ClearDrives();
  sys::SetDrive(QLatin1Char('C'), dir_->path());
  sys::SetCurrentDrive(QLatin1Char('C'));
  for (const char* d : {"MORVOW/ALTRO", "MORVOW/DITTE/DITTA001", "MORVOW/IMMAGINI", "MORVOW/CONDIVISA/STAMPE",
                        "MORVOW/CONDIVISA/Temp", "MORVOW/DOCUMENTI"})
    QDir().mkpath(dir_->path() + QLatin1Char('/') + QLatin1String(d));
  writeFile(QStringLiteral("C:\\MORVOW\\MorvoERP.Exe"), "");
  writeFile(QStringLiteral("C:\\MORVOW\\Morvo.Exe"), "");
  OnMissingMessage = [](int n) { ADD_FAILURE() << "the dictionary seed has no message " << n; };
}

// The folder goes last, once the drives no longer point into it; QTemporaryDir deletes it with its
// contents.
void MotoreTest::TearDown() {
  OnMissingMessage = nullptr;
  ResetGlobals();
  sys::LoadDrives();
  dir_.reset();
}

QString MotoreTest::local(const QString& winPath) { return sys::LocalPath(winPath); }

void MotoreTest::writeFile(const QString& winPath, const QByteArray& content) {
  const QString path = sys::LocalPath(winPath);
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile f(path);
  // A failed assertion leaves only this function: the test is marked failed, but its caller goes
  // on without the file.
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
  f.write(content);
}

// The values have no keys, so a test that changes one does it by position, and an entry added in
// the middle shifts those after it.
QStringList MotoreTest::standardIni() {
  return {QStringLiteral("# Morvo test installation"),
          QStringLiteral("WORKSTATION1"),
          QStringLiteral("local"),
          QStringLiteral("W"),
          QString(),
          QString(),
          QStringLiteral("C"),
          QStringLiteral("C:\\MORVOW\\CONDIVISA"),
          QStringLiteral("IT"),
          QStringLiteral("15"),
          QStringLiteral("30"),
          QStringLiteral("C:\\MORVOW\\DOCUMENTI"),
          QStringLiteral("C:\\MORVOW\\DOCUMENTI"),
          QStringLiteral("C:\\MORVOW\\DOCUMENTI"),
          QString(),
          QString()};
}

void MotoreTest::writeIni(const QStringList& lines) {
  // The last line gets its line end too, so trailing blank entries remain lines of the file: {"a",
  // ""} becomes "a\r\n\r\n".
  writeFile(QStringLiteral("C:\\MORVOW\\ALTRO\\Morvo.ini"), lines.join(QStringLiteral("\r\n")).toUtf8() + "\r\n");
}

void InstallazioneStandard() {
  UnitPrg = UnitDati = QStringLiteral("C");
  PathRoot = QStringLiteral("C:\\MORVOW\\");
  PathAltro = QStringLiteral("C:\\MORVOW\\ALTRO\\");
  PathDitta = QStringLiteral("C:\\MORVOW\\DITTE\\DITTA001\\");
  PathImmag = QStringLiteral("C:\\MORVOW\\IMMAGINI\\");
  PathCondiv = QStringLiteral("C:\\MORVOW\\CONDIVISA\\");
  // Built from PathCondiv, which must be set before it.
  PathStampe = PathCondiv + QStringLiteral("STAMPE\\");
  PathDocGen = PathDocOrd = PathDocPrd = QStringLiteral("C:\\MORVOW\\DOCUMENTI");
  NomeUnit = QStringLiteral("WORKSTATION1");
  ServerSql = QStringLiteral("local");
  TipoAut = QStringLiteral("W");
  TimeoutConn = 15;
  TimeoutCmd = 30;
  CodIso = QStringLiteral("IT");
  NazBase = QStringLiteral("ITALIA");
  FmtData = QStringLiteral("ddmmyy");
  FmtData2 = QStringLiteral("dd/mm/yy");
  DizUtente = QStringLiteral("Default");
  IdxLingua = QStringLiteral("1");
  MultiUt = true;
}

void MotoreTest::installDefaults() { InstallazioneStandard(); }

// Besides creating the database it points the globals at it; the caller keeps the returned name,
// which ChiudiDatabaseTest needs to drop it.
QString ApriDatabaseTest(bool demo) {
  if (demo) EnsureDemoTemplate();
  const QString db = CreateTestDatabase(demo ? kDemoDb : kTemplateDb);
  NomeDatabase = db;
  ServerLocaleDir = ClusterSocket();
  return db;
}

void ChiudiDatabaseTest(const QString& database) { DropTestDatabase(database); }

QString SostituisciConDemo(const QString& database) {
  const bool dizionario = ConnDiz != nullptr;
  // The dictionary's and the pool's connections go before the drop, since a plain DROP DATABASE in
  // PostgreSQL fails while sessions are connected. A connection the test holds itself is for the
  // test to close first. The dictionary is reopened on the new database only if it was open
  // before.
  ConnDiz.reset();
  db::DrainPool();
  if (!database.isEmpty()) ChiudiDatabaseTest(database);
  const QString nuovo = ApriDatabaseTest(true);
  if (dizionario) {
    auto c = std::make_shared<db::Connection>();
    c->open(ClusterInfo(nuovo, QStringLiteral("DIZIONARI")));
    ConnDiz = c;
  }
  return nuovo;
}

db::ConnectionInfo InfoDatabaseTest(const QString& database, const QString& catalog) { return ClusterInfo(database, catalog); }

// Both settings hold for the whole process until changed again, so two workstations in one test
// take turns by calling this before each one's steps.
void ComeUtente(const char* user, const char* host) {
  NomUtente = Fisso(QString::fromUtf8(user), 15);
  qputenv("MORVO_WORKSTATION", host);
}

// On its own connection it sees only committed data, not what a window has pending in a
// transaction. No row gives an invalid QVariant.
QVariant ValoreInTest(const QString& database, const QString& catalog, const QString& sql, const QVariantList& params) {
  db::Connection c;
  c.open(ClusterInfo(database, catalog));
  const db::Result r = c.execute(sql, params);
  return r.rows() > 0 ? r.value(0, 0) : QVariant();
}

void EseguiInTest(const QString& database, const QString& catalog, const QString& sql, const QVariantList& params) {
  db::Connection c;
  c.open(ClusterInfo(database, catalog));
  c.execute(sql, params);
}

}  // namespace morvo::test
