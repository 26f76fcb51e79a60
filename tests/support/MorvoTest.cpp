#include "tests/support/MorvoTest.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include "core/engine/MdConn.h"
#include "core/windows/MdRete.h"
#include "core/engine/MdDiz.h"
#include "core/engine/Globals.h"
#include "platform/sys/Paths.h"
#include "tests/support/TestCluster.h"

namespace morvo::test {

void MorvoTest::SetUp() {
  ResetGlobals();
  dir_ = std::make_unique<QTemporaryDir>(QStringLiteral("/tmp/morvo-i-XXXXXX"));
  ASSERT_TRUE(dir_->isValid());
  // Settings of the user (the main window's position) stay in the test's folder.
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir_->path() + QStringLiteral("/settings"));
  sys::ClearDrives();
  sys::SetDrive(QLatin1Char('C'), dir_->path());
  sys::SetCurrentDrive(QLatin1Char('C'));
  for (const char* d : {"MORVOW/ALTRO", "MORVOW/DITTE/DITTA001", "MORVOW/IMMAGINI", "MORVOW/CONDIVISA/STAMPE",
                        "MORVOW/CONDIVISA/Temp", "MORVOW/DOCUMENTI"})
    QDir().mkpath(dir_->path() + QLatin1Char('/') + QLatin1String(d));
  writeFile(QStringLiteral("C:\\MORVOW\\MorvoERP.Exe"), "");
  writeFile(QStringLiteral("C:\\MORVOW\\Morvo.Exe"), "");

  boxes = std::make_shared<ScriptedBoxes>();
  boxes->onProblem = [](const QString& p) { ADD_FAILURE() << p.toStdString(); };
  SetBoxService(boxes);
  OnMissingMessage = [](int n) { ADD_FAILURE() << "the dictionary seed has no message " << n; };
  // The pauses between network retries and before the exit take no time in tests.
  PausaReteHook = [](int) {};
}

void MorvoTest::TearDown() {
  if (boxes) {
    EXPECT_EQ(boxes->pending(), 0) << "answers queued for boxes that never appeared";
  }
  SetBoxService(nullptr);
  OnMissingMessage = nullptr;
  PausaReteHook = nullptr;
  ResetGlobals();
  sys::LoadDrives();
  dir_.reset();
}

QString MorvoTest::local(const QString& winPath) { return sys::LocalPath(winPath); }

void MorvoTest::writeFile(const QString& winPath, const QByteArray& content) {
  const QString path = sys::LocalPath(winPath);
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
  f.write(content);
}

QStringList MorvoTest::standardIni() {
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

void MorvoTest::writeIni(const QStringList& lines) {
  writeFile(QStringLiteral("C:\\MORVOW\\ALTRO\\Morvo.ini"), lines.join(QStringLiteral("\r\n")).toUtf8() + "\r\n");
}

void InstallazioneStandard() {
  UnitPrg = UnitDati = QStringLiteral("C");
  PathRoot = QStringLiteral("C:\\MORVOW\\");
  PathAltro = QStringLiteral("C:\\MORVOW\\ALTRO\\");
  PathDitta = QStringLiteral("C:\\MORVOW\\DITTE\\DITTA001\\");
  PathImmag = QStringLiteral("C:\\MORVOW\\IMMAGINI\\");
  PathCondiv = QStringLiteral("C:\\MORVOW\\CONDIVISA\\");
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

void MorvoTest::installDefaults() { InstallazioneStandard(); }

void MorvoDbTest::SetUp() {
  MorvoTest::SetUp();
  db_ = CreateTestDatabase();
  installDefaults();
  NomeDatabase = db_;
  ServerLocaleDir = ClusterSocket();
}

void MorvoDbTest::TearDown() {
  qunsetenv("MORVO_WORKSTATION");
  MorvoTest::TearDown();
  if (!db_.isEmpty()) DropTestDatabase(db_);
}

db::ConnectionInfo MorvoDbTest::info(const QString& catalog) const { return ClusterInfo(db_, catalog); }

std::unique_ptr<db::Connection> MorvoDbTest::connect(const QString& catalog) const {
  auto c = std::make_unique<db::Connection>();
  c->open(info(catalog));
  return c;
}

void MorvoDbTest::come(const char* user, const char* host) {
  NomUtente = Fisso(QString::fromUtf8(user), 15);
  qputenv("MORVO_WORKSTATION", host);
}

QVariant MorvoDbTest::valoreIn(const QString& catalog, const QString& sql, const QVariantList& params) const {
  const db::Result r = connect(catalog)->execute(sql, params);
  return r.rows() > 0 ? r.value(0, 0) : QVariant();
}

void MorvoDbTest::eseguiIn(const QString& catalog, const QString& sql, const QVariantList& params) const {
  connect(catalog)->execute(sql, params);
}

}  // namespace morvo::test
