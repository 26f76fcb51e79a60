/*
 * Reaches foreign databases through the ODBC driver manager, whose functions are looked up at run
 * time on first use. open() builds an environment and a connection handle, execute() runs one
 * statement on that connection and copies its entire result into an OdbcRows, and OpenOdbc hands
 * those rows to a Recordset. Column types are turned into PostgreSQL type oids, so foreign values
 * go through the same text conversion by oid. Failed connects, statements and column reads pass
 * through diag(), which stores the driver's records in the connection and builds the error to
 * throw.
 */
#include "platform/db/Odbc.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <sql.h>
#include <sqlext.h>

#include "platform/db/Recordset.h"
#include "platform/sys/Libreria.h"

namespace morvo::db {
namespace {

const QString kSource = QStringLiteral("ODBC");

std::u16string wide(const QString& s) { return std::u16string(reinterpret_cast<const char16_t*>(s.utf16()), size_t(s.size())); }

// The pointer goes straight into the string's own buffer, so the string must outlive the ODBC
// call. Lengths passed beside it count UTF-16 units, not bytes.
SQLWCHAR* w(std::u16string& s) { return reinterpret_cast<SQLWCHAR*>(s.data()); }

// REAL and FLOAT widen to 701, TINYINT to 21. A type not listed, such as a time of day or a
// character type, reads as text, oid 25.
unsigned oidOf(SQLSMALLINT t) {
  switch (t) {
    case SQL_SMALLINT:
    case SQL_TINYINT: return 21;
    case SQL_INTEGER: return 23;
    case SQL_BIGINT: return 20;
    case SQL_REAL:
    case SQL_FLOAT:
    case SQL_DOUBLE: return 701;
    case SQL_NUMERIC:
    case SQL_DECIMAL: return 1700;
    case SQL_TYPE_DATE:
    case SQL_DATE: return 1082;
    case SQL_TYPE_TIMESTAMP:
    case SQL_TIMESTAMP: return 1114;
    case SQL_BIT: return 16;
    default: return 25;
  }
}

// The first two characters of an SQLSTATE are its class: 08001 gives E_FAIL and 28000 gives
// DB_SEC_E_AUTH_FAILED. The two timeouts are matched whole, because other HY states are ordinary
// statement errors.
int32_t numberOf(const QString& state) {
  if (state.startsWith(QLatin1String("08"))) return E_FAIL;
  if (state.startsWith(QLatin1String("28"))) return DB_SEC_E_AUTH_FAILED;
  if (state == QLatin1String("HYT00") || state == QLatin1String("HYT01")) return DB_E_ABORTLIMITREACHED;
  return DB_E_ERRORSINCOMMAND;
}

// Braces only around a value that needs them: some drivers keep braces of plain values.
QString braced(const QString& v) {
  if (!v.contains(QLatin1Char(';')) && !v.contains(QLatin1Char('{')) && !v.contains(QLatin1Char('}')) &&
      !v.contains(QLatin1Char('=')) && v.trimmed() == v)
    return v;
  // A closing brace inside the value is doubled so that it does not end the value early: a;b}c
  // becomes {a;b}}c}.
  QString s = v;
  s.replace(QLatin1Char('}'), QLatin1String("}}"));
  return QLatin1Char('{') + s + QLatin1Char('}');
}

// The driver manager is opened when the first foreign source is, not at the
// program's start.
struct Odbc {
  // Must stay the first member: members are initialised in declaration order, and each pointer
  // below is looked up through it.
  sys::Libreria lib{"libodbc.so.2", "libodbc.so"};
#define MORVO_ODBC(f) decltype(&::f) f = lib.funzione<decltype(::f)>(#f)
  MORVO_ODBC(SQLAllocHandle);
  MORVO_ODBC(SQLDescribeColW);
  MORVO_ODBC(SQLDisconnect);
  MORVO_ODBC(SQLDriverConnectW);
  MORVO_ODBC(SQLExecDirectW);
  MORVO_ODBC(SQLFetch);
  MORVO_ODBC(SQLFreeHandle);
  MORVO_ODBC(SQLGetData);
  MORVO_ODBC(SQLGetDiagRecW);
  MORVO_ODBC(SQLNumResultCols);
  MORVO_ODBC(SQLRowCount);
  MORVO_ODBC(SQLSetConnectAttr);
  MORVO_ODBC(SQLSetEnvAttr);
  MORVO_ODBC(SQLSetStmtAttr);
#undef MORVO_ODBC
};
const Odbc& odbc() {
  static const Odbc o;
  return o;
}

}  // namespace

QString OdbcConnectionString(const QString& driver, const QString& server, const QString& database,
                             const QString& user, const QString& password) {
  // The driver's braces are in the template, so only its closing braces are doubled. A single
  // arg() call fills all five places at once, so a %1 inside a password is not replaced in turn.
  return QStringLiteral("Driver={%1};Server=%2;Database=%3;Uid=%4;Pwd=%5")
      .arg(QString(driver).replace(QLatin1Char('}'), QLatin1String("}}")), braced(server), braced(database), braced(user),
           braced(password));
}

OdbcConnection::OdbcConnection() = default;
OdbcConnection::~OdbcConnection() { close(); }

// Must run while the failed handle still exists, since the records are read from it. Records count
// from 1 and the first one becomes the error's number and text; with none, `what` stands in under
// state HY000.
MorvoError OdbcConnection::diag(short handleType, void* handle, const QString& what) {
  errors_.clear();
  SQLWCHAR state[6];
  SQLINTEGER native = 0;
  SQLWCHAR msg[1024];
  SQLSMALLINT len = 0;
  for (SQLSMALLINT i = 1; odbc().SQLGetDiagRecW(handleType, handle, i, state, &native, msg, 1024, &len) == SQL_SUCCESS; ++i) {
    const QString st = QString::fromUtf16(reinterpret_cast<const char16_t*>(state), 5);
    const QString m = QString::fromUtf16(reinterpret_cast<const char16_t*>(msg), len).trimmed();
    errors_.append(ProviderError{numberOf(st), m, kSource, st, int32_t(native), {}, 0});
  }
  if (errors_.isEmpty()) errors_.append(ProviderError{E_FAIL, what, kSource, QStringLiteral("HY000"), 0, {}, 0});
  const ProviderError& f = errors_.first();
  return MorvoError(f.number, kSource, f.description, f.nativeError).withProviderErrors(errors_);
}

void OdbcConnection::open(const QString& connectionString, int timeoutSeconds) {
  close();
  text_ = connectionString;
  timeout_ = timeoutSeconds;
  odbc().SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env_);
  // The version has to be declared before a connection handle can be allocated from the
  // environment.
  odbc().SQLSetEnvAttr(env_, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
  odbc().SQLAllocHandle(SQL_HANDLE_DBC, env_, &dbc_);
  if (timeoutSeconds > 0)
    odbc().SQLSetConnectAttr(dbc_, SQL_ATTR_LOGIN_TIMEOUT, reinterpret_cast<SQLPOINTER>(intptr_t(timeoutSeconds)), 0);
  std::u16string cs = wide(connectionString);
  SQLWCHAR out[1024];
  SQLSMALLINT outLen = 0;
  const SQLRETURN r = odbc().SQLDriverConnectW(dbc_, nullptr, w(cs), SQLSMALLINT(cs.size()), out, 1024, &outLen, SQL_DRIVER_NOPROMPT);
  if (!SQL_SUCCEEDED(r)) {
    // The error is built before close() frees the handle it reads; close() leaves errors_ alone,
    // so Errors() still answers afterwards.
    MorvoError e = diag(SQL_HANDLE_DBC, dbc_, QStringLiteral("connection failed"));
    close();
    throw e;
  }
}

void OdbcConnection::close() {
  // The connection goes before the environment that owns it. Both pointers end null, so a second
  // call does nothing.
  if (dbc_) {
    odbc().SQLDisconnect(dbc_);
    odbc().SQLFreeHandle(SQL_HANDLE_DBC, dbc_);
  }
  if (env_) odbc().SQLFreeHandle(SQL_HANDLE_ENV, env_);
  dbc_ = env_ = nullptr;
}

// Tells only that a handle is held; the server is not asked.
bool OdbcConnection::isOpen() const { return dbc_ != nullptr; }

QString OdbcConnection::displayText() const {
  QString t = text_;
  // The braced form is tried first, so a password containing a semicolon is masked whole:
  // Pwd={a;b}}c} becomes Pwd=***.
  static const QRegularExpression pwd(QStringLiteral("(Pwd|Password)=(\\{[^}]*(\\}\\}[^}]*)*\\}|[^;]*)"),
                                      QRegularExpression::CaseInsensitiveOption);
  return t.replace(pwd, QStringLiteral("\\1=***"));
}

OdbcRows OdbcConnection::execute(const QString& sql) {
  if (!dbc_) throw MorvoError(ERR_OBJECT_CLOSED, kSource, ErrorText(ERR_OBJECT_CLOSED));
  SQLHSTMT st = nullptr;
  odbc().SQLAllocHandle(SQL_HANDLE_STMT, dbc_, &st);
  // Frees the statement on every way out, including a throw; diag() has read its records by then.
  struct Free {
    SQLHSTMT h;
    ~Free() { odbc().SQLFreeHandle(SQL_HANDLE_STMT, h); }
  } guard{st};
  if (timeout_ > 0) odbc().SQLSetStmtAttr(st, SQL_ATTR_QUERY_TIMEOUT, reinterpret_cast<SQLPOINTER>(intptr_t(timeout_)), 0);
  std::u16string q = wide(sql);
  const SQLRETURN r = odbc().SQLExecDirectW(st, w(q), SQLINTEGER(q.size()));
  // SQL_NO_DATA is no failure: an UPDATE or DELETE that matches no row returns it.
  if (!SQL_SUCCEEDED(r) && r != SQL_NO_DATA) throw diag(SQL_HANDLE_STMT, st, QStringLiteral("statement failed"));
  OdbcRows out;
  SQLSMALLINT cols = 0;
  odbc().SQLNumResultCols(st, &cols);
  // No columns means no result set, so only the affected count is filled in. For a query it stays
  // -1.
  if (cols == 0) {
    SQLLEN n = -1;
    odbc().SQLRowCount(st, &n);
    out.affected = n;
    return out;
  }
  for (SQLSMALLINT c = 1; c <= cols; ++c) {
    SQLWCHAR name[256];
    SQLSMALLINT nameLen = 0, type = 0, digits = 0, nullable = 0;
    SQLULEN size = 0;
    odbc().SQLDescribeColW(st, c, name, 256, &nameLen, &type, &size, &digits, &nullable);
    out.names.append(QString::fromUtf16(reinterpret_cast<const char16_t*>(name), nameLen));
    out.types.append(oidOf(type));
  }
  while (SQL_SUCCEEDED(odbc().SQLFetch(st))) {
    QVector<QVariant> row(cols);
    for (SQLSMALLINT c = 1; c <= cols; ++c) {
      QString text;
      SQLWCHAR buf[2048];
      SQLLEN ind = 0;
      bool isNull = false;
      // A long value arrives in pieces, each ended by a null. With 2-byte units the buffer holds
      // 2047 characters: one of 3000 first reports 6000 bytes and yields 2047, then reports 1906
      // and yields the last 953.
      for (;;) {
        const SQLRETURN g = odbc().SQLGetData(st, c, SQL_C_WCHAR, buf, sizeof(buf), &ind);
        if (g == SQL_NO_DATA) break;
        if (!SQL_SUCCEEDED(g)) throw diag(SQL_HANDLE_STMT, st, QStringLiteral("read failed"));
        if (ind == SQL_NULL_DATA) {
          isNull = true;
          break;
        }
        const qsizetype chars = (ind == SQL_NO_TOTAL || ind >= SQLLEN(sizeof(buf))) ? qsizetype(sizeof(buf) / sizeof(SQLWCHAR) - 1)
                                                                                  : qsizetype(ind / SQLLEN(sizeof(SQLWCHAR)));
        text += QString::fromUtf16(reinterpret_cast<const char16_t*>(buf), chars);
        if (g == SQL_SUCCESS) break;
      }
      // The cell keeps its default invalid QVariant, which sets a NULL apart from an empty string.
      if (isNull) continue;
      const QByteArray b = text.toUtf8();
      const unsigned oid = out.types[c - 1];
      row[c - 1] = oid == 16 ? QVariant(text == QLatin1String("1") || text.startsWith(QLatin1Char('t'), Qt::CaseInsensitive))
                             : ValueFromText(oid, b.constData(), int(b.size()));
    }
    out.rows.append(row);
  }
  return out;
}

void OpenOdbc(Recordset& rs, const QString& sql, OdbcConnection& cn) {
  // The rows are complete and the statement freed before the recordset is touched, so a failing
  // statement leaves rs as it was.
  OdbcRows r = cn.execute(sql);
  rs.OpenRows(r.names, r.types, r.rows, sql);
}

}  // namespace morvo::db
