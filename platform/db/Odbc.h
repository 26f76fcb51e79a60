#pragma once
// Databases of other makers (the machines' own), reached through unixODBC and the
// maker's ODBC driver: open with a connection string, run a statement, read rows.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <memory>

#include "platform/sys/MorvoError.h"

namespace morvo::db {

class Recordset;

struct OdbcRows {
  QStringList names;
  QVector<unsigned> types;  // the PostgreSQL type oid each column reads as
  QVector<QVector<QVariant>> rows;
  qlonglong affected = -1;
};

class OdbcConnection {
 public:
  OdbcConnection();
  ~OdbcConnection();
  OdbcConnection(const OdbcConnection&) = delete;
  OdbcConnection& operator=(const OdbcConnection&) = delete;

  // Throws MorvoError: E_FAIL when the server cannot be reached, DB_SEC_E_AUTH_FAILED
  // when the log-in is refused, DB_E_ERRORSINCOMMAND otherwise.
  void open(const QString& connectionString, int timeoutSeconds);
  void close();
  bool isOpen() const;
  OdbcRows execute(const QString& sql);
  // The connection string without its password.
  QString displayText() const;
  const QVector<ProviderError>& Errors() const { return errors_; }

 private:
  MorvoError diag(short handleType, void* handle, const QString& what);
  void* env_ = nullptr;
  void* dbc_ = nullptr;
  QString text_;
  int timeout_ = 0;
  QVector<ProviderError> errors_;
};

// An ODBC connection string from its parts, each value braced so that no value can
// add keys of its own.
QString OdbcConnectionString(const QString& driver, const QString& server, const QString& database,
                             const QString& user, const QString& password);

// Opens the rows of a statement on an ODBC connection as a disconnected recordset.
void OpenOdbc(Recordset& rs, const QString& sql, OdbcConnection& cn);

}  // namespace morvo::db
