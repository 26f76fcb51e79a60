#pragma once
// The installation's database server: catalog names, connection settings, the
// private cluster of a "local" installation, and the network retry rule.
#include <QString>
#include <memory>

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
// password is MORVO_QUERY_PASSWORD, its own: without it the query role cannot be
// reached there and this throws MorvoError with message 9976 (the two roles are never
// one secret).
morvo::db::ConnectionInfo InfoQuery(const morvo::db::ConnectionInfo& program);
// False when the installation logs in with passwords and the query role has none of
// its own (the log-in tells the user with message 9976).
bool PasswordQueryPresente();
// Settings of the catalog of a database file path (with the company code).
morvo::db::ConnectionInfo InfoPath(const QString& path);
// A pooled connection with these settings: what a window's opener works on, again
// with the same settings after the connection it had went down.
std::shared_ptr<morvo::db::Connection> ConnessioneCon(const morvo::db::ConnectionInfo& info);

// The socket folder of the private cluster of a "local" installation.
QString CartellaServerLocale();
// Starts the private cluster when it is not running; throws MorvoError on failure.
void AvviaServerLocale();

// At the start, once the server runs: the connections the readings before the log-in
// use (the dictionary's and one for the rest) are opened on threads of their own
// while the start goes on.
void ApriConnessioniAvvio();

// After the log-in: the program-wide connections take the user and workstation as
// their name, and the idle pooled ones opened before it are closed.
void RinominaConnessioni();

// The name of this workstation.
QString NomeWorkstation();

// Where a connection with these settings comes from, as the server sees it (a name
// the client reports about itself proves nothing): the client's address (empty for
// a local socket) and the server's own; false when the server tells neither. On a
// connection of its own; throws MorvoError.
bool IndirizziConnessione(const morvo::db::ConnectionInfo& info, QString& client, QString& server);
