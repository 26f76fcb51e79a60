#include "tests/support/TestCluster.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdlib>
#include <memory>

#include <unistd.h>

#include "platform/db/PgCluster.h"
#include "schema/Schema.h"

namespace morvo::test {
namespace {

struct OwnCluster {
  QString root;
  std::unique_ptr<db::PgCluster> cluster;
};

OwnCluster& own() {
  static OwnCluster c;
  return c;
}

QString startOwn() {
  OwnCluster& c = own();
  if (c.cluster) return c.cluster->socketDir();
  char tmpl[] = "/tmp/morvo-t-XXXXXX";
  if (!mkdtemp(tmpl)) throw MorvoError(E_FAIL, QStringLiteral("TestCluster"), QStringLiteral("mkdtemp failed"));
  c.root = QString::fromLocal8Bit(tmpl);
  QFile::setPermissions(c.root, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                    QFileDevice::ExeGroup | QFileDevice::ExeOther);
  c.cluster = std::make_unique<db::PgCluster>(c.root + QStringLiteral("/data"));
  c.cluster->init(true);
  PrepareCluster(c.cluster->dataDir());
  c.cluster->start();
  BuildTemplate(c.cluster->socketDir());
  return c.cluster->socketDir();
}

}  // namespace

void StopOwnCluster() {
  OwnCluster& c = own();
  if (c.cluster) c.cluster->destroy();
  c.cluster.reset();
  if (!c.root.isEmpty()) QDir(c.root).removeRecursively();
  c.root.clear();
}

QString ClusterSocket() {
  static const QString socket = [] {
    const QString shared = qEnvironmentVariable("MORVO_TEST_CLUSTER");
    if (!shared.isEmpty()) {
      const QString dir = shared + QStringLiteral("/data");
      if (QFileInfo::exists(dir + QStringLiteral("/.s.PGSQL.5432"))) return dir;
    }
    return startOwn();
  }();
  return socket;
}

db::ConnectionInfo ClusterInfo(const QString& database, const QString& catalog) {
  db::ConnectionInfo i;
  i.host = ClusterSocket();
  i.database = database;
  i.user = schema::kRuoloProgramma;  // as the program signs in
  i.catalog = catalog;
  i.applicationName = QStringLiteral("test@localhost");
  return i;
}

db::ConnectionInfo ClusterAdminInfo(const QString& database) {
  db::ConnectionInfo i = ClusterInfo(database);
  i.user = db::PgCluster::superUser();
  return i;
}

void PrepareCluster(const QString& dataDir) {
  QFile hba(dataDir + QStringLiteral("/pg_hba.conf"));
  if (!hba.open(QIODevice::ReadOnly)) return;
  const QByteArray rest = hba.readAll();
  hba.close();
  if (!hba.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
  hba.write("local all " + kPasswordRole.toUtf8() + " scram-sha-256\n" + rest);
}

void BuildTemplate(const QString& socketDir) {
  db::ConnectionInfo i;
  i.host = socketDir;
  i.database = QStringLiteral("postgres");
  i.user = db::PgCluster::superUser();
  db::Connection admin;
  admin.open(i);
  admin.execute(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(kTemplateDb));
  if (admin.execute(QStringLiteral("SELECT 1 FROM pg_roles WHERE rolname = $1"), {kPasswordRole}).rows() == 0)
    admin.execute(QStringLiteral("CREATE ROLE %1 LOGIN SUPERUSER PASSWORD 'giusta'").arg(kPasswordRole));
  admin.execute(QStringLiteral("CREATE DATABASE %1").arg(kTemplateDb));
  i.database = kTemplateDb;
  db::Connection cn;
  cn.open(i);
  schema::CreateInstallation(cn);
  cn.close();
  admin.execute(QStringLiteral("ALTER DATABASE %1 WITH IS_TEMPLATE true").arg(kTemplateDb));
}

QString CreateTestDatabase() {
  static QAtomicInt counter;
  const QString name = QStringLiteral("t_%1_%2").arg(getpid()).arg(counter.fetchAndAddRelaxed(1));
  db::Connection admin;
  admin.open(ClusterAdminInfo(QStringLiteral("postgres")));
  // Owned by the program's role, as the installation's database is, so that it can
  // create a company's catalogs.
  admin.execute(QStringLiteral("CREATE DATABASE %1 OWNER %3 TEMPLATE %2 STRATEGY FILE_COPY").arg(name, kTemplateDb, schema::kRuoloProgramma));
  return name;
}

void DropTestDatabase(const QString& name) {
  db::Connection admin;
  admin.open(ClusterAdminInfo(QStringLiteral("postgres")));
  admin.execute(QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(db::CheckedColumn(name)));
}

}  // namespace morvo::test
