#include "platform/db/PgCluster.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTextStream>

#include <grp.h>
#include <pwd.h>
#include <unistd.h>

#include "platform/sys/MorvoError.h"

namespace morvo::db {
namespace {

const QString kSource = QStringLiteral("PgCluster");

[[noreturn]] void fail(const QString& what, const QString& detail) {
  throw MorvoError(E_FAIL, kSource, what + QStringLiteral(": ") + detail.trimmed());
}

bool chownTo(const QString& path, const char* user) {
  const passwd* pw = getpwnam(user);
  if (!pw) return false;
  return ::chown(QFile::encodeName(path).constData(), pw->pw_uid, pw->pw_gid) == 0;
}

}  // namespace

bool RunningAsRoot() { return geteuid() == 0; }

QStringList PgCluster::ProgramSettings(bool sessionOnly) {
  QStringList s{QStringLiteral("work_mem = '96MB'"), QStringLiteral("hash_mem_multiplier = 3"),
                QStringLiteral("random_page_cost = 1.1"), QStringLiteral("effective_cache_size = '1GB'"),
                QStringLiteral("jit = off")};
  if (!sessionOnly) s << QStringLiteral("shared_buffers = '256MB'") << QStringLiteral("maintenance_work_mem = '128MB'");
  return s;
}

QString PrivateClusterDir(const QString& installRoot) {
  const QString root = QDir::cleanPath(installRoot);
  if (!RunningAsRoot()) return root + QStringLiteral("/MORVOW/PGDATA");
  const QByteArray h = QCryptographicHash::hash(root.toUtf8(), QCryptographicHash::Sha1).toHex().left(12);
  return QStringLiteral("/var/lib/morvo/pg-") + QString::fromLatin1(h);
}

PgCluster::PgCluster(QString dataDir) : dir_(QDir::cleanPath(dataDir)) {}

QString PgCluster::binDir() {
  static const QString dir = [] {
    QProcess p;
    p.start(QStringLiteral("pg_config"), {QStringLiteral("--bindir")});
    if (p.waitForFinished(5000) && p.exitCode() == 0) {
      const QString d = QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
      if (QFileInfo::exists(d + QStringLiteral("/initdb"))) return d;
    }
    for (const char* v : {"17", "16", "15", "14", "13"}) {
      const QString d = QStringLiteral("/usr/lib/postgresql/%1/bin").arg(QLatin1String(v));
      if (QFileInfo::exists(d + QStringLiteral("/initdb"))) return d;
    }
    return QString();
  }();
  return dir;
}

int PgCluster::run(const QString& program, const QStringList& args, QString* output) const {
  const QString bin = binDir();
  if (bin.isEmpty()) fail(QStringLiteral("PostgreSQL server programs not found"), QStringLiteral("initdb"));
  QProcess p;
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.setWorkingDirectory(QStringLiteral("/"));
  const QString exe = bin + QLatin1Char('/') + program;
  if (RunningAsRoot())
    p.start(QStringLiteral("runuser"), QStringList{QStringLiteral("-u"), QStringLiteral("postgres"), QStringLiteral("--"), exe} + args);
  else
    p.start(exe, args);
  if (!p.waitForStarted(10000)) fail(program, p.errorString());
  p.waitForFinished(120000);
  if (output) *output = QString::fromLocal8Bit(p.readAll());
  return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

bool PgCluster::initialised() const { return QFileInfo::exists(dir_ + QStringLiteral("/PG_VERSION")); }

bool PgCluster::running() const {
  if (!initialised()) return false;
  return run(QStringLiteral("pg_ctl"), {QStringLiteral("-D"), dir_, QStringLiteral("status")}, nullptr) == 0;
}

void PgCluster::init(bool fast) {
  if (initialised()) return;
  if (!QDir().mkpath(dir_)) fail(QStringLiteral("cannot create the database folder"), dir_);
  QFile::setPermissions(dir_, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  if (RunningAsRoot() && !chownTo(dir_, "postgres"))
    fail(QStringLiteral("cannot give the database folder to the user postgres"), dir_);

  QStringList args{QStringLiteral("-D"), dir_, QStringLiteral("-A"), QStringLiteral("trust"),
                   QStringLiteral("-E"), QStringLiteral("UTF8"), QStringLiteral("--locale=C.UTF-8"),
                   QStringLiteral("-U"), superUser()};
  if (fast) args << QStringLiteral("-N");
  QString out;
  if (run(QStringLiteral("initdb"), args, &out) != 0) fail(QStringLiteral("initdb failed"), out);

  // Reachable only through the socket in its own folder, by its owner.
  QFile conf(dir_ + QStringLiteral("/postgresql.conf"));
  QString settings = QStringLiteral(
      "\n# Morvo private cluster\n"
      "listen_addresses = ''\n"
      "unix_socket_directories = '%1'\n"
      "unix_socket_permissions = 0700\n"
      "max_connections = 200\n"
      "logging_collector = off\n").arg(dir_);
  if (fast)
    settings += QStringLiteral("fsync = off\nsynchronous_commit = off\nfull_page_writes = off\nshared_buffers = 32MB\n");
  else
    settings += ProgramSettings().join(QLatin1Char('\n')) + QLatin1Char('\n');
  // The file belongs to postgres; root can still append to it.
  if (!conf.open(QIODevice::Append | QIODevice::Text)) fail(QStringLiteral("cannot write postgresql.conf"), dir_);
  conf.write(settings.toUtf8());
}

void PgCluster::start() {
  if (running()) return;
  QString out;
  const int rc = run(QStringLiteral("pg_ctl"),
                     {QStringLiteral("-D"), dir_, QStringLiteral("-l"), dir_ + QStringLiteral("/server.log"),
                      QStringLiteral("-w"), QStringLiteral("-t"), QStringLiteral("60"), QStringLiteral("start")},
                     &out);
  if (rc != 0) {
    QFile log(dir_ + QStringLiteral("/server.log"));
    if (log.open(QIODevice::ReadOnly)) out += QString::fromLocal8Bit(log.readAll().right(2000));
    fail(QStringLiteral("the database server did not start"), out);
  }
}

void PgCluster::stop() {
  if (!running()) return;
  run(QStringLiteral("pg_ctl"), {QStringLiteral("-D"), dir_, QStringLiteral("-m"), QStringLiteral("fast"),
                                 QStringLiteral("-w"), QStringLiteral("stop")}, nullptr);
}

void PgCluster::destroy() {
  stop();
  if (QFileInfo::exists(dir_)) QDir(dir_).removeRecursively();
}

}  // namespace morvo::db
