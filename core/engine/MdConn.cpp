#include "core/engine/MdConn.h"

#include <QSysInfo>

#include "core/engine/MdDiz.h"
#include "core/engine/Globals.h"
#include "platform/db/PgCluster.h"
#include "platform/db/Pool.h"
#include "platform/sys/Paths.h"
#include "schema/Schema.h"

using namespace morvo;

void DefCatalogDB(QString& name, const QString& folder) {
  const QString upper = name.toUpper();
  if (upper == QLatin1String("DITTE") || upper == QLatin1String("DIZIONARI") || upper == QLatin1String("VARIE")) return;
  const QString f = (folder.isEmpty() ? PathDitta : folder).toUpper();
  const qsizetype p = f.lastIndexOf(QLatin1String("DITTA"));
  if (p <= 0) return;  // not found, or at the very start of the text
  const QString code = f.mid(p + 5, 3);
  if (code.size() < 3 || code == QLatin1String("001") || name.endsWith(code)) return;
  name += code;
}

QString NomeDbPath(const QString& path) {
  QString t = path.trimmed();
  t = t.mid(t.lastIndexOf(QLatin1Char('\\')) + 1);
  return t.left(t.size() - 4).toUpper();
}

QString NomeWorkstation() {
  const QString env = qEnvironmentVariable("MORVO_WORKSTATION");
  return env.isEmpty() ? QSysInfo::machineHostName() : env;
}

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
  i.dateOrder = FmtData == QLatin1String("mmddyy") ? QStringLiteral("mmddyy") : QStringLiteral("ddmmyy");
  i.applicationName = db::ApplicationName(NomUtente.trimmed().isEmpty() ? QStringLiteral("-") : NomUtente.trimmed(),
                                          NomeWorkstation());
  const QString aut = TipoAut.trimmed().toUpper();
  if (aut != QLatin1String("W") && aut != QLatin1String("S")) return i;  // no way to log in
  if (ServerSql.compare(QLatin1String("local"), Qt::CaseInsensitive) == 0) {
    i.host = CartellaServerLocale();
    i.user = schema::kRuoloProgramma;  // the program is no superuser of its own cluster
    return i;
  }
  const qsizetype colon = ServerSql.lastIndexOf(QLatin1Char(':'));
  if (colon > 0) {
    i.host = ServerSql.left(colon);
    i.port = ServerSql.mid(colon + 1);
  } else {
    i.host = ServerSql;
  }
  if (aut == QLatin1String("S")) {
    const bool transfer = catalog.compare(QLatin1String("DOCTRANSF"), Qt::CaseInsensitive) == 0 && !PswSqlTr.isEmpty();
    i.user = transfer ? QStringLiteral("ie7") : UtSql;
    i.password = transfer ? PswSqlTr : PswSql;
  } else {
    i.user = qEnvironmentVariable("USER");  // the operating system's own log-in
  }
  return i;
}

db::ConnectionInfo InfoQuery(const db::ConnectionInfo& program) {
  db::ConnectionInfo i = program;
  const QString role = qEnvironmentVariable("MORVO_QUERY_ROLE");
  i.user = role.isEmpty() ? schema::kRuoloQuery : role;
  // A log-in with a password (a shared server) needs the query role's own: the
  // program's would make the role that can only read as strong as the one that owns
  // every table.
  if (!program.password.isEmpty()) {
    if (!PasswordQueryPresente()) throw MorvoError(E_FAIL, QStringLiteral("Morvo"), DizionMsg(9976));
    i.password = qEnvironmentVariable("MORVO_QUERY_PASSWORD");
  }
  return i;
}

bool PasswordQueryPresente() {
  if (TipoAut.trimmed().compare(QLatin1String("S"), Qt::CaseInsensitive) != 0) return true;
  if (ServerSql.compare(QLatin1String("local"), Qt::CaseInsensitive) == 0) return true;
  return !qEnvironmentVariableIsEmpty("MORVO_QUERY_PASSWORD");
}

db::ConnectionInfo InfoPath(const QString& path) {
  QString name = NomeDbPath(path);
  DefCatalogDB(name, path);
  return InfoCatalogo(name);
}

std::shared_ptr<db::Connection> ConnessioneCon(const db::ConnectionInfo& info) { return db::Acquire(info); }

void ApriConnessioniAvvio() {
  // Two connections: the first the dictionary takes and keeps, the second the other
  // readings of the start use. The first goes to the pool as soon as it is open: the
  // dictionary's own reading is the first to name its tables, and waiting for an
  // empty reading of them first would only put that reading before it. The second
  // reads the catalog entries of the tables the start reads next (a new server session
  // reads a table's entries the first time a statement names it) while the
  // dictionary is being read on the first.
  static const char* const kTabelle[] = {"produz.tbConf", "anni.tbConf", "anni.tbAnni", "ditte.tbUtenti",
                                         "ditte.tbDitte"};
  QStringList warmUp;
  for (const char* t : kTabelle) warmUp << QStringLiteral("SELECT * FROM %1 LIMIT 0").arg(QLatin1String(t));
  const db::ConnectionInfo info = InfoCatalogo(QString());
  db::OpenAhead(info, 1);
  db::OpenAhead(info, 1, warmUp);
}

void RinominaConnessioni() {
  // Idle pooled connections were opened under the name before the log-in.
  db::DrainPool();
  const QString name =
      db::ApplicationName(NomUtente.trimmed().isEmpty() ? QStringLiteral("-") : NomUtente.trimmed(), NomeWorkstation());
  for (const auto& cn : {ConnDiz, ConnDitte, ConnMagFisc}) {
    if (!cn || !cn->alive()) continue;
    try {
      cn->execute(QStringLiteral("SELECT set_config('application_name', $1, false)"), {name});
    } catch (const MorvoError&) {
      // A connection that cannot take its name keeps the old one; it still works.
    }
  }
}

bool IndirizziConnessione(const db::ConnectionInfo& info, QString& client, QString& server) {
  const db::Result r = db::Acquire(info)->execute(QStringLiteral("SELECT host(inet_client_addr()), host(inet_server_addr())"));
  if (r.rows() == 0) return false;
  client = r.text(0, 0);
  server = r.text(0, 1);
  return true;
}
