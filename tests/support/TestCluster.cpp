#include "tests/support/TestCluster.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <memory>

#include <libpq-fe.h>
#include <linux/magic.h>
#include <sched.h>
#include <sys/vfs.h>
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

// One connection to the database postgres per test process, for creating and
// dropping the test's databases: a fresh server process for each would cost more
// than the statement.
std::unique_ptr<db::Connection>& adminSlot() {
  static std::unique_ptr<db::Connection> c;
  return c;
}

db::Result adminExecute(const QString& sql, const QVariantList& params = {}) {
  std::unique_ptr<db::Connection>& admin = adminSlot();
  for (int attempt = 0;; ++attempt) {
    if (!admin) {
      admin = std::make_unique<db::Connection>();
      admin->open(AdminInfo());
    }
    try {
      return admin->execute(sql, params);
    } catch (const MorvoError&) {
      // A connection that a test's server restart or forced drop ended is opened
      // again once; any other error is the statement's own.
      if (attempt > 0 || (admin->handle() && PQstatus(admin->handle()) == CONNECTION_OK)) throw;
      admin.reset();
    }
  }
}

int usableCores() {
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
  return std::max(1L, sysconf(_SC_NPROCESSORS_ONLN));
}

QString startOwn() {
  OwnCluster& c = own();
  if (c.cluster) return c.cluster->socketDir();
  RemoveAbandonedClusters();
  QByteArray tmpl = QFile::encodeName(ClusterDataParent() + QStringLiteral("/morvo-t-XXXXXX"));
  if (!mkdtemp(tmpl.data())) throw MorvoError(E_FAIL, QStringLiteral("TestCluster"), QStringLiteral("mkdtemp failed"));
  c.root = QFile::decodeName(tmpl);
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

// A run that was killed leaves its own cluster behind, and one in /dev/shm keeps
// its memory until removed: those whose server is gone are deleted before another
// is made. A folder without a server is left for ten minutes, as another run may
// be initialising it.
void RemoveAbandonedClusters() {
  for (const QString& parent : {QStringLiteral("/dev/shm"), QStringLiteral("/tmp")}) {
    const QFileInfoList dirs =
        QDir(parent).entryInfoList({QStringLiteral("morvo-t-*")}, QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QFileInfo& d : dirs) {
      if (!d.isWritable()) continue;
      QFile pidFile(d.filePath() + QStringLiteral("/data/postmaster.pid"));
      bool gone;
      if (pidFile.open(QIODevice::ReadOnly)) {
        const pid_t pid = pid_t(pidFile.readLine().trimmed().toLong());
        gone = pid > 0 && kill(pid, 0) != 0 && errno == ESRCH;
      } else {
        gone = d.lastModified().secsTo(QDateTime::currentDateTime()) > 600;
      }
      if (gone) QDir(d.filePath()).removeRecursively();
    }
  }
}

void StopOwnCluster() {
  adminSlot().reset();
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

QString ClusterDataParent() {
  // The live databases of a parallel run (the template and one copy per running
  // test), the write-ahead log up to max_wal_size and room to spare.
  const quint64 need = (512ull + 64ull * usableCores()) << 20;
  struct statfs fs;
  if (statfs("/dev/shm", &fs) == 0 && fs.f_type == TMPFS_MAGIC && access("/dev/shm", W_OK | X_OK) == 0 &&
      quint64(fs.f_bavail) * quint64(fs.f_bsize) >= need)
    return QStringLiteral("/dev/shm");
  return QStringLiteral("/tmp");
}

db::ConnectionInfo AdminInfo() {
  db::ConnectionInfo i = ClusterAdminInfo(QStringLiteral("postgres"));
  i.applicationName = QStringLiteral("test-admin-%1").arg(getpid());
  return i;
}

void PrepareCluster(const QString& dataDir) {
  QFile hba(dataDir + QStringLiteral("/pg_hba.conf"));
  if (!hba.open(QIODevice::ReadOnly)) return;
  const QByteArray rest = hba.readAll();
  hba.close();
  if (!hba.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
  hba.write("local all " + kPasswordRole.toUtf8() + " scram-sha-256\n" + rest);
  hba.close();

  // A test cluster lives for one run and is thrown away: nothing in it needs to
  // survive a crash (PgCluster::init(true) already turned off fsync, full-page
  // writes and synchronous commit). These settings come after PgCluster's, so they
  // win; the program's own clusters never get them.
  //  - connections: a parallel run holds up to four per running test, and ctest
  //    runs twice as many tests as there are cores;
  //  - wal_level minimal: no standby or archive ever reads a test cluster's log;
  //  - a small log: it lives in memory with the data (ClusterDataParent);
  //  - no autovacuum: a test database lives for seconds, no test may depend on
  //    when a worker runs, and a worker inside the template would make CREATE
  //    DATABASE wait for it to leave.
  QFile conf(dataDir + QStringLiteral("/postgresql.conf"));
  if (!conf.open(QIODevice::Append | QIODevice::Text))
    throw MorvoError(E_FAIL, QStringLiteral("TestCluster"), QStringLiteral("cannot write postgresql.conf in ") + dataDir);
  conf.write(QStringLiteral("\n# Morvo test cluster\n"
                            "max_connections = %1\n"
                            "wal_level = minimal\n"
                            "max_wal_senders = 0\n"
                            "max_wal_size = 256MB\n"
                            "min_wal_size = 32MB\n"
                            "autovacuum = off\n")
                 .arg(std::max(200, 20 * usableCores()))
                 .toUtf8());
}

namespace {

// The superuser's connection details to the cluster's maintenance database.
db::ConnectionInfo superutente(const QString& socketDir) {
  db::ConnectionInfo i;
  i.host = socketDir;
  i.database = QStringLiteral("postgres");
  i.user = db::PgCluster::superUser();
  return i;
}

}  // namespace

void BuildTemplate(const QString& socketDir) {
  db::ConnectionInfo i = superutente(socketDir);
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

namespace {

// Waits until no session is connected to `database`: one a program has just closed
// lets go of it a moment later, and a database is copied, renamed or dropped only when
// nobody is in it.
void attendiDatabaseLibero(db::Connection& admin, const QString& database) {
  QDeadlineTimer deadline(30000);
  while (admin.execute(QStringLiteral("SELECT 1 FROM pg_stat_activity WHERE datname = $1"), {database}).rows() > 0) {
    if (deadline.hasExpired())
      throw MorvoError(E_FAIL, QStringLiteral("TestCluster"), QStringLiteral("sessions are still connected to %1").arg(database));
    QThread::msleep(10);
  }
}

}  // namespace

void BuildDemoTemplate(const QString& socketDir) {
  db::Connection admin;
  admin.open(superutente(socketDir));
  const QString costruzione = kDemoDb + QStringLiteral("_build");
  admin.execute(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(costruzione));
  admin.execute(QStringLiteral("CREATE DATABASE %1 OWNER %3 TEMPLATE %2 STRATEGY FILE_COPY").arg(costruzione, kTemplateDb, schema::kRuoloProgramma));
  QProcess setup;
  setup.setProcessChannelMode(QProcess::MergedChannels);
  setup.start(QStringLiteral(MORVO_SETUP_PROGRAM), {QStringLiteral("demo-database"), socketDir, costruzione});
  const bool finito = setup.waitForFinished(600000);
  const QString uscita = QString::fromLocal8Bit(setup.readAll());
  if (!finito || setup.exitStatus() != QProcess::NormalExit || setup.exitCode() != 0) {
    if (!finito) setup.kill();
    admin.execute(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(costruzione));
    throw MorvoError(E_FAIL, QStringLiteral("TestCluster"), QStringLiteral("the demo was not made: %1").arg(uscita.right(4000)));
  }
  attendiDatabaseLibero(admin, costruzione);
  if (admin.execute(QStringLiteral("SELECT 1 FROM pg_database WHERE datname = $1"), {kDemoDb}).rows() > 0) {
    admin.execute(QStringLiteral("ALTER DATABASE %1 WITH IS_TEMPLATE false").arg(kDemoDb));
    admin.execute(QStringLiteral("DROP DATABASE %1 WITH (FORCE)").arg(kDemoDb));
  }
  admin.execute(QStringLiteral("ALTER DATABASE %1 RENAME TO %2").arg(costruzione, kDemoDb));
  admin.execute(QStringLiteral("ALTER DATABASE %1 WITH IS_TEMPLATE true").arg(kDemoDb));
}

void EnsureDemoTemplate() {
  const auto presente = [] {
    return adminExecute(QStringLiteral("SELECT 1 FROM pg_database WHERE datname = $1 AND datistemplate"), {kDemoDb}).rows() > 0;
  };
  if (presente()) return;
  // One builder a cluster: the lock is the cluster's, whatever process takes it.
  adminExecute(QStringLiteral("SELECT pg_advisory_lock(hashtext('morvo_demo'))"));
  try {
    if (!presente()) BuildDemoTemplate(ClusterSocket());
  } catch (...) {
    adminExecute(QStringLiteral("SELECT pg_advisory_unlock(hashtext('morvo_demo'))"));
    throw;
  }
  adminExecute(QStringLiteral("SELECT pg_advisory_unlock(hashtext('morvo_demo'))"));
}

QString CreateTestDatabase(const QString& tmpl) {
  static QAtomicInt counter;
  const QString name = QStringLiteral("t_%1_%2").arg(getpid()).arg(counter.fetchAndAddRelaxed(1));
  // Owned by the program's role, as the installation's database is, so that it can
  // create a company's catalogs.
  adminExecute(QStringLiteral("CREATE DATABASE %1 OWNER %3 TEMPLATE %2 STRATEGY FILE_COPY").arg(name, db::CheckedColumn(tmpl), schema::kRuoloProgramma));
  // A database's own rights are not copied from its template: the query role's
  // temporary tables are taken away again, as the installation does.
  adminExecute(QStringLiteral("REVOKE TEMPORARY ON DATABASE %1 FROM PUBLIC, %2").arg(name, schema::kRuoloQuery));
  return name;
}

void DropTestDatabase(const QString& name) {
  adminExecute(QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(db::CheckedColumn(name)));
}

void WaitForBackendEnd(int pid) {
  QDeadlineTimer deadline(30000);
  while (adminExecute(QStringLiteral("SELECT 1 FROM pg_stat_activity WHERE pid = $1"), {pid}).rows() > 0) {
    if (deadline.hasExpired())
      throw MorvoError(E_FAIL, QStringLiteral("TestCluster"), QStringLiteral("server process %1 did not end").arg(pid));
    QThread::msleep(5);
  }
}

}  // namespace morvo::test
