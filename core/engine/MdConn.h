#pragma once
// The installation's database server: catalog names, connection settings, the
// private cluster of a "local" installation, and the network retry rule.
#include <QString>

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
