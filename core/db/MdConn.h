#pragma once
// The installation's database server: catalog names, connection settings, the
// private cluster of a "local" installation, and the network retry rule.
#include <QString>
#include <functional>

#include "platform/db/Connection.h"

// Appends the company code to a catalog name when the folder (PathDitta when empty)
// is the folder of a company other than 001: ARTICOLI in DITTA002 -> ARTICOLI002.
void DefCatalogDB(QString& name, const QString& folder);

// The catalog a database file path names: the file name, upper-cased, without its
// extension ("C:\MORVOW\DITTE\DITTA002\ARTICOLI.mdf" -> "ARTICOLI").
QString NomeDbPath(const QString& path);

// Settings of a connection to `catalog` ("ARTICOLI002", "DITTE" ...) on the server
// of Morvo.ini, with the installation's time-outs and the user and workstation as
// application name. An empty TipoAut other than "W" and "S" gives an empty host
// (the open then fails).
morvo::db::ConnectionInfo InfoCatalogo(const QString& catalog);
// The same connection as the role that can only read the business catalogs: what
// a user types or a company stores as SQL text runs as it. The role is
// MORVO_QUERY_ROLE (default morvo_query); on a server with password log-ins its
// password is MORVO_QUERY_PASSWORD, else the program's own.
morvo::db::ConnectionInfo InfoQuery(const morvo::db::ConnectionInfo& program);
// Settings of the catalog of a database file path (with the company code).
morvo::db::ConnectionInfo InfoPath(const QString& path);

// The socket folder of the private cluster of a "local" installation.
QString CartellaServerLocale();
// Starts the private cluster when it is not running; throws MorvoError on failure.
void AvviaServerLocale();

// After the log-in: the program-wide connections take the user and workstation as
// their name, and the idle pooled ones opened before it are closed.
void RinominaConnessioni();

// The name of this workstation.
QString NomeWorkstation();

// The pause between network retries: lets the window system run, waits
// Int(TimeoutCmd / divisor) + extra tenths of a second, lets it run again.
void PausaRete(int divisor, int extra);
// Test hook: called instead of the wait with the number of tenths.
inline std::function<void(int)> PausaReteHook;

// The network retry rule for one call. `attempt` runs the step that may fail with
// E_FAIL; the rule retries, asks the user and reports as the installation's
// switches say. Returns 0 when the step succeeded, -1 when the user or the rule
// gave up (`askedNone` is set when the rule showed its one box instead of asking),
// and rethrows any error that is not a network failure.
struct RetryText {
  QString detail;      // shown after the first line of the box or question
  bool silent = false; // give up without the question
  bool alwaysAsk = false;  // ask even when CnfReteTemp is 0
};
int RetryRete(const std::function<void()>& attempt, const std::function<RetryText(const morvo::MorvoError&)>& text,
              bool* askedNone = nullptr);
