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
  // Folder of initdb and pg_ctl: pg_config --bindir, else the Debian path.
  static QString binDir();

  bool initialised() const;
  bool running() const;
  // Creates the cluster. `fast` skips the disk syncs (test clusters).
  void init(bool fast = false);
  void start();
  void stop();
  // Stops the cluster when it runs and deletes its folder.
  void destroy();

 private:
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
