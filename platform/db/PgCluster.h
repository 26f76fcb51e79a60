#pragma once
// The private PostgreSQL cluster of an installation whose configuration names the
// server "local": created with initdb on first use, started with pg_ctl on a Unix
// socket inside its folder and no TCP port. PostgreSQL refuses to run as root, so a
// root process creates and starts it as the system user postgres.
#include <QString>
#include <QStringList>

namespace morvo::db {

class PgCluster {
 public:
  explicit PgCluster(QString dataDir);

  const QString& dataDir() const { return dir_; }
  // libpq "host": the socket lies in the data folder.
  const QString& socketDir() const { return dir_; }
  // The cluster's bootstrap superuser, the role the program connects as.
  static QString superUser() { return QStringLiteral("morvo"); }
  // The settings the private cluster runs this program with: memory for the sorts and
  // joins of its lists (the article list of a million rows sorts and joins in memory),
  // the costs of a server whose data stay in memory, no compiling of statements.
  // Those a session may set are also what a database of another cluster can be given
  // (ALTER DATABASE ... SET), as the benchmarks do.
  static QStringList ProgramSettings(bool sessionOnly = false);
  // Folder of initdb and pg_ctl of the newest server installed (see PgCluster.cpp).
  static QString binDir();

  bool initialised() const;
  // Whether the cluster's server runs, from its postmaster.pid: no program started.
  bool running() const;
  // Creates the cluster. `fast` skips the disk syncs (test clusters).
  void init(bool fast = false);
  void start();
  void stop();
  // Stops the cluster when it runs and deletes its folder.
  void destroy();

 private:
  // The server programs of the version that created the cluster, else binDir().
  QString programsDir() const;
  int run(const QString& program, const QStringList& args, QString* output) const;
  QString dir_;
};

// Where the private cluster of the installation rooted at `installRoot` lives: its
// PGDATA folder, or for a root process a folder under /var/lib/morvo that the
// postgres user owns and can reach.
QString PrivateClusterDir(const QString& installRoot);

// True when this process runs as root.
bool RunningAsRoot();

}  // namespace morvo::db
