#include "platform/db/PgCluster.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QDeadlineTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <QTextStream>

#include <algorithm>

#include <cerrno>
#include <grp.h>
#include <signal.h>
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

namespace {

bool hasInitdb(const QString& dir) { return !dir.isEmpty() && QFileInfo::exists(dir + QStringLiteral("/initdb")); }

// The version folders under `parent` named <prefix><major>, highest major first.
QStringList versionFolders(const QString& parent, const QString& prefix, const QString& suffix) {
  QList<std::pair<int, QString>> found;
  const QDir d(parent);
  for (const QString& name : d.entryList({prefix + QLatin1Char('*')}, QDir::Dirs | QDir::NoDotAndDotDot)) {
    bool ok = false;
    const int major = name.mid(prefix.size()).toInt(&ok);
    if (ok) found.append({major, d.filePath(name) + suffix});
  }
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  QStringList out;
  for (const auto& f : found) out << f.second;
  return out;
}

// Where packages install the server programs, newest version first: Debian's
// /usr/lib/postgresql/<major>/bin, the PostgreSQL packages' /usr/pgsql-<major>/bin, a
// source build's /usr/local/pgsql/bin. Read from the folders themselves: asking
// pg_config would start a shell that lists them.
QStringList serverFolders() {
  QStringList dirs = versionFolders(QStringLiteral("/usr/lib/postgresql"), QString(), QStringLiteral("/bin"));
  dirs << versionFolders(QStringLiteral("/usr"), QStringLiteral("pgsql-"), QStringLiteral("/bin"));
  dirs << QStringLiteral("/usr/local/pgsql/bin");
  return dirs;
}

// The server process of a postmaster.pid, as the server writes it: its process id
// on the first line, its state ("starting", "ready", "stopping") on the eighth.
struct FilePid {
  long pid = 0;
  QString stato;
};

bool leggiPid(const QString& dataDir, FilePid& out) {
  QFile f(dataDir + QStringLiteral("/postmaster.pid"));
  if (!f.open(QIODevice::ReadOnly)) return false;
  const QList<QByteArray> lines = f.readAll().split('\n');
  bool ok = false;
  out.pid = lines.value(0).trimmed().toLong(&ok);
  // A negative number is a single-user server, which takes no connection.
  if (!ok || out.pid <= 0) return false;
  out.stato = QString::fromLatin1(lines.value(7).trimmed());
  return true;
}

// True when `pid` is a live PostgreSQL server process: a file left by a server that
// died keeps a number the system may have given to another program since.
bool processoServer(long pid) {
  if (::kill(pid_t(pid), 0) != 0 && errno != EPERM) return false;
  QFile comm(QStringLiteral("/proc/%1/comm").arg(pid));
  if (!comm.open(QIODevice::ReadOnly)) return !QFileInfo::exists(QStringLiteral("/proc/self/comm"));
  const QByteArray name = comm.readAll().trimmed();
  return name == "postgres" || name == "postmaster";
}

}  // namespace

QString PgCluster::binDir() {
  static const QString dir = [] {
    for (const QString& d : serverFolders())
      if (hasInitdb(d)) return d;
    // Elsewhere: the folder of the initdb on the PATH.
    const QString onPath = QStandardPaths::findExecutable(QStringLiteral("initdb"));
    return onPath.isEmpty() ? QString() : QFileInfo(QFileInfo(onPath).canonicalFilePath()).absolutePath();
  }();
  return dir;
}

// A cluster is run by the server of the version that created it (PG_VERSION), when
// that version is installed; a new cluster by the newest.
QString PgCluster::programsDir() const {
  QFile f(dir_ + QStringLiteral("/PG_VERSION"));
  if (f.open(QIODevice::ReadOnly)) {
    const QString major = QString::fromLatin1(f.readAll().trimmed());
    for (const QString& d : {QStringLiteral("/usr/lib/postgresql/%1/bin"), QStringLiteral("/usr/pgsql-%1/bin")})
      if (!major.isEmpty() && hasInitdb(d.arg(major))) return d.arg(major);
  }
  return binDir();
}

int PgCluster::run(const QString& program, const QStringList& args, QString* output) const {
  const QString bin = programsDir();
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

// Read from the server's own lock file, as pg_ctl status reads it, without starting it.
bool PgCluster::running() const {
  if (!initialised()) return false;
  FilePid f;
  return leggiPid(dir_, f) && processoServer(f.pid);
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
  // A server that another workstation's program started a moment ago, or is
  // stopping, is waited for as pg_ctl -w would; one that is up is left alone.
  QDeadlineTimer deadline(60000);
  FilePid f;
  while (initialised() && leggiPid(dir_, f) && processoServer(f.pid)) {
    if (f.stato != QLatin1String("starting") && f.stato != QLatin1String("stopping")) return;
    if (deadline.hasExpired()) break;  // pg_ctl then tells what it found
    QThread::msleep(20);
  }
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
