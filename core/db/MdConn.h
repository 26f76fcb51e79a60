#pragma once
// The installation's database server: libpq settings of a catalog, and the private
// cluster of an installation whose configuration names the server "local".
#include <QString>

#include "platform/db/Connection.h"

// Settings of a connection to `catalog` ("ARTICOLI002", "DITTE" ...) on the server
// of Morvo.ini, with the installation's time-outs and the user and workstation as
// application name.
morvo::db::ConnectionInfo InfoCatalogo(const QString& catalog);

// The socket folder of the private cluster of a "local" installation.
QString CartellaServerLocale();
// Starts the private cluster when it is not running; throws MorvoError on failure.
void AvviaServerLocale();

// The name of this workstation.
QString NomeWorkstation();
