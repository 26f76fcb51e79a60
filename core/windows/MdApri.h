#pragma once
// Opening a database: the caller's connection (built when it is not open) and a
// recordset on a statement, handed to a window's data control.
#include <QString>
#include <QWidget>
#include <memory>

#include "platform/db/Connection.h"
#include "platform/db/Odbc.h"
#include "platform/db/Recordset.h"
#include "platform/forms/DataControl.h"

// 0 when the connection and, for a non-empty SQL, the recordset are open; -1 after
// the failure has been reported (and the window, when given, unloaded where the
// failure calls for it). A path beginning with "SLT" opens silently.
// Values for $1, $2 ... of the SQL go in `params`.
int ApriDBAdo(QWidget* window, morvo::DataControl* dc, QString& path, QString& sql,
              std::shared_ptr<morvo::db::Connection>& cn, std::shared_ptr<morvo::db::Recordset>& rs,
              const QVariantList& params = {});

// A connection to a database outside the installation: another PostgreSQL server
// (authentication "W" or "S") or another maker's database through its ODBC driver ("O").
struct VVConn {
  std::shared_ptr<morvo::db::Connection> pg;
  std::shared_ptr<morvo::db::OdbcConnection> odbc;
  bool isOpen() const { return (pg && pg->isOpen()) || (odbc && odbc->isOpen()); }
};

// Opens such a database with explicit settings (no company code), and a recordset on
// `source` when it is not empty. For "O" the provider names the ODBC driver (the
// setting MORVO_ODBC_DRIVER, or PostgreSQL's own "PostgreSQL Unicode", when it is the
// default provider "Default", which an empty provider becomes).
// `connText` receives the connection as a text without its password.
int ApriDBVVAdo(QString& path, QString& source, QString& provider, QString& server, QString& auth, QString& user,
                QString& password, VVConn& cn, std::shared_ptr<morvo::db::Recordset>& rs, QString& connText);
