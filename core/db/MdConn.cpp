/*
 * Turns the installation's global settings into connection settings, and finds and starts the
 * private cluster of a local installation. InfoCatalogo and AvviaServerLocale both take the folder
 * from CartellaServerLocale, so the program connects to the same cluster it starts.
 */
#include "core/db/MdConn.h"

#include <QHostInfo>

#include "core/startup/Globals.h"
#include "platform/db/PgCluster.h"
#include "platform/sys/Paths.h"

using namespace morvo;

QString NomeWorkstation() {
  const QString env = qEnvironmentVariable("MORVO_WORKSTATION");
  return env.isEmpty() ? QHostInfo::localHostName() : env;
}

// An explicit ServerLocaleDir wins; otherwise the first letter of UnitDati, of UnitPrg when that
// is blank, or C when both are empty, gives the drive.
QString CartellaServerLocale() {
  if (!ServerLocaleDir.isEmpty()) return ServerLocaleDir;
  const QString drive = UnitDati.trimmed().isEmpty() ? UnitPrg : UnitDati;
  return db::PrivateClusterDir(sys::DriveFolder(drive.isEmpty() ? QChar('C') : drive.at(0)));
}

void AvviaServerLocale() {
  if (!ServerLocaleDir.isEmpty()) return;  // a cluster that someone else runs
  db::PgCluster cluster(CartellaServerLocale());
  if (!cluster.initialised())
    throw MorvoError(E_FAIL, QStringLiteral("PostgreSQL"),
                     QStringLiteral("The installation has no database cluster: %1").arg(cluster.dataDir()));
  cluster.start();
}

db::ConnectionInfo InfoCatalogo(const QString& catalog) {
  db::ConnectionInfo i;
  i.database = NomeDatabase;
  i.catalog = catalog;
  i.connectTimeout = TimeoutConn;
  i.commandTimeout = TimeoutCmd;
  // Any FmtData other than "mmddyy" counts as day first.
  i.dateOrder = FmtData == QLatin1String("mmddyy") ? QStringLiteral("mmddyy") : QStringLiteral("ddmmyy");
  i.applicationName = db::ApplicationName(NomUtente.trimmed().isEmpty() ? QStringLiteral("-") : NomUtente.trimmed(),
                                          NomeWorkstation());
  // A local installation returns here: its host is the socket folder, its user the cluster's
  // superuser, and neither port nor password is set.
  if (ServerSql.compare(QLatin1String("local"), Qt::CaseInsensitive) == 0) {
    i.host = CartellaServerLocale();
    i.user = db::PgCluster::superUser();
    return i;
  }
  // The last colon splits host from port: "srv:5433" gives "srv" and "5433". Without a colon, or
  // with one only at the start, the whole text is the host and the port keeps its default.
  const qsizetype colon = ServerSql.lastIndexOf(QLatin1Char(':'));
  if (colon > 0) {
    i.host = ServerSql.left(colon);
    i.port = ServerSql.mid(colon + 1);
  } else {
    i.host = ServerSql;
  }
  if (TipoAut == QLatin1String("S")) {
    // DOCTRANSF has a log-in of its own, used only when its password is set; otherwise it shares
    // the general one.
    const bool transfer = catalog.compare(QLatin1String("DOCTRANSF"), Qt::CaseInsensitive) == 0 && !PswSqlTr.isEmpty();
    i.user = transfer ? QStringLiteral("ie7") : UtSql;
    i.password = transfer ? PswSqlTr : PswSql;
  } else {
    i.user = qEnvironmentVariable("USER");  // the operating system's own log-in
  }
  return i;
}
