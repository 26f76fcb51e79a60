#include "platform/db/Connection.h"

#include <QHash>

#include <QLocale>

#include <QDate>
#include <QDateTime>
#include <QElapsedTimer>
#include <QMutex>
#include <QRegularExpression>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <type_traits>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <libpq-fe.h>
#include <memory>
#include <poll.h>
#include <thread>
#include <vector>

#include "platform/db/Transaction.h"

namespace morvo::db {

// A batch sent and not yet answered: what reading its answers needs, and the answers
// once read.
struct Flight {
  Connection* cn = nullptr;  // the connection it is on its way on; null once read (or closed)
  std::vector<Batch::Answer> out;
  QVector<QByteArray> texts, names, made;
  int owed = 0;            // control statements and owed writes sent ahead of it
  QVector<QByteArray> owedTexts, owedMade;  // theirs, and the names of those prepared with it
  bool lockFirst = false;  // its first statement takes a record lock (StartLockRecordThen)
};

namespace {

const QString kSource = QStringLiteral("PostgreSQL");

// Type oids of the server's built-in types.
enum : unsigned {
  kBool = 16, kBytea = 17, kInt8 = 20, kInt2 = 21, kInt4 = 23, kOid = 26,
  kFloat4 = 700, kFloat8 = 701, kNumeric = 1700, kDate = 1082, kTimestamp = 1114, kTimestampTz = 1184,
};

struct Params {
  QVector<QByteArray> data;
  QVector<const char*> values;
  QVector<int> lengths;
  QVector<int> formats;
  QVector<bool> nulls;
};

Params toParams(const QVariantList& list) {
  Params p;
  p.data.reserve(list.size());
  for (const QVariant& v : list) {
    int format = 0;
    QByteArray b;
    bool null = v.isNull() || !v.isValid();
    if (!null) {
      switch (v.typeId()) {
        case QMetaType::Bool: b = v.toBool() ? "1" : "0"; break;
        // The shortest text that reads back as the same double: 2.35 goes as "2.35", so
        // a numeric column stores what the window showed.
        case QMetaType::Double:
        case QMetaType::Float: b = QByteArray::number(v.toDouble(), 'g', QLocale::FloatingPointShortest); break;
        case QMetaType::QDate: b = v.toDate().toString(Qt::ISODate).toLatin1(); break;
        case QMetaType::QDateTime: b = v.toDateTime().toString(Qt::ISODateWithMs).toLatin1(); break;
        case QMetaType::QByteArray: b = v.toByteArray(); format = 1; break;
        default: b = v.toString().toUtf8(); break;
      }
    }
    p.data.append(b);
    p.lengths.append(int(b.size()));
    p.formats.append(format);
    p.nulls.append(null);
  }
  // Pointers into `data` are taken once it no longer grows.
  for (int i = 0; i < p.data.size(); ++i) p.values.append(p.nulls[i] ? nullptr : p.data[i].constData());
  return p;
}

bool authFailure(const QString& msg) {
  return msg.contains(QLatin1String("authentication failed")) || msg.contains(QLatin1String("no pg_hba.conf entry")) ||
         (msg.contains(QLatin1String("role \"")) && msg.contains(QLatin1String("does not exist"))) ||
         msg.contains(QLatin1String("password is required")) ||
         msg.contains(QLatin1String("Peer authentication"));
}

}  // namespace

// ---------------------------------------------------------------------------

QString ConnectionInfo::displayText() const {
  QString s = QStringLiteral("host=%1").arg(host);
  if (!port.isEmpty()) s += QStringLiteral(" port=%1").arg(port);
  s += QStringLiteral(" dbname=%1 user=%2").arg(database, user);
  if (!catalog.isEmpty()) s += QStringLiteral(" catalog=%1").arg(catalog);
  return s;
}

namespace {
constexpr int kLockBackstopMs = 3000;
// A statement the server has not answered this long after its own time-out is
// cancelled; one still unanswered a little later is given up with its connection.
constexpr qint64 kDeadlineSlackMs = 5000;
constexpr qint64 kCancelGraceMs = 2000;
std::atomic<int> probesOpened{0};
}  // namespace

int ProbeConnectionsOpened() { return probesOpened.load(); }

int LockWaitOf(const ConnectionInfo& info) {
  return info.lockTimeoutMs > 0 ? info.lockTimeoutMs : (LockWaitMs > 0 ? LockWaitMs : 2000);
}

QString SearchPathOf(const QString& catalog) {
  return catalog.isEmpty() ? QStringLiteral("morvo,public") : CheckedCatalog(catalog) + QStringLiteral(",morvo,public");
}

LibpqParams ToLibpq(const ConnectionInfo& info) {
  LibpqParams p;
  auto add = [&](const char* k, const QString& v) {
    if (v.isEmpty()) return;
    p.keys.append(QByteArray(k));
    p.values.append(v.toUtf8());
  };
  add("host", info.host);
  add("port", info.port);
  if (!info.host.isEmpty() && !info.host.startsWith(QLatin1Char('/'))) {
    // A shared server over the network: a link that dies is found out, not waited on.
    add("keepalives", QStringLiteral("1"));
    add("keepalives_idle", QStringLiteral("30"));
    add("keepalives_interval", QStringLiteral("10"));
    add("keepalives_count", QStringLiteral("3"));
    add("tcp_user_timeout", QStringLiteral("30000"));
  }
  add("dbname", info.database);
  add("user", info.user);
  add("password", info.password);
  add("application_name", info.applicationName.left(63));
  add("connect_timeout", QString::number(info.connectTimeout > 0 ? info.connectTimeout : 15));
  add("client_encoding", QStringLiteral("UTF8"));
  QString options = QStringLiteral("-c search_path=%1 ").arg(SearchPathOf(info.catalog));
  // Bounded waits on every connection: a statement that meets a row another
  // workstation holds ends with the lock report, never hangs.
  const int seconds = info.commandTimeout > 0 ? info.commandTimeout : DefaultStatementTimeout;
  options += QStringLiteral("-c statement_timeout=%1 ").arg(qlonglong(seconds) * 1000);
  // The wait itself is ended by the connection, which names the holder while the
  // wait still lasts; the server's own bound is only the backstop for a client that
  // cannot ask.
  options += QStringLiteral("-c lock_timeout=%1 ").arg(LockWaitOf(info) + kLockBackstopMs);
  if (info.dateOrder == QLatin1String("mmddyy")) options += QStringLiteral("-c morvo.dateorder=mmddyy ");
  add("options", options.trimmed());
  return p;
}

int32_t ErrorNumberOf(const QString& st) {
  if (st.startsWith(QLatin1String("08")) || st == QLatin1String("57P01") || st == QLatin1String("57P02") ||
      st == QLatin1String("57P03"))
    return E_FAIL;
  if (st == QLatin1String("28P01") || st.startsWith(QLatin1String("28"))) return DB_SEC_E_AUTH_FAILED;
  if (st == QLatin1String("57014") || st == QLatin1String("55P03") || st == QLatin1String("40P01"))
    return DB_E_ABORTLIMITREACHED;
  if (st.startsWith(QLatin1String("23"))) return DB_E_INTEGRITYVIOLATION;
  if (st.startsWith(QLatin1String("22"))) return DB_E_CANTCONVERTVALUE;
  return DB_E_ERRORSINCOMMAND;
}

int32_t NativeErrorOf(const QString& st) {
  if (st == QLatin1String("55P03")) return NATIVE_LOCK_TIMEOUT;
  if (st == QLatin1String("23505")) return 2627;  // duplicate key
  if (st == QLatin1String("23503")) return 547;   // reference
  if (st == QLatin1String("23502")) return 515;   // null into a not-null column
  if (st == QLatin1String("42P01")) return 208;   // no such table
  if (st == QLatin1String("42703")) return 207;   // no such column
  if (st == QLatin1String("42601")) return 102;   // syntax
  if (st == QLatin1String("57014")) return -2;    // time-out
  if (st == QLatin1String("40P01")) return 1205;  // deadlock
  if (st == QLatin1String("3F000")) return 4060;  // no such database file
  return 0;
}

QString QuoteLiteral(const QString& value) {
  QString s = value;
  s.replace(QLatin1Char('\''), QLatin1String("''"));
  if (s.contains(QLatin1Char('\\'))) return QStringLiteral("E'") + s.replace(QLatin1Char('\\'), QLatin1String("\\\\")) + QLatin1Char('\'');
  return QLatin1Char('\'') + s + QLatin1Char('\'');
}

namespace {

// The names the program defines are kept by family in hashes: a check is a few
// lookups, where a list of patterns cost a compiled expression each at first use.
// Patterns stay for the few names registered that way (tests, benchmarks).
struct KnownNames {
  QMutex mutex;
  QHash<QString, int> tables;    // family name -> the suffixes it takes (NameSuffix bits)
  QHash<QString, int> catalogs;  // catalog name -> NameSuffix::None or ::Company
  QVector<QRegularExpression> tablePatterns;
  QVector<QRegularExpression> catalogPatterns;
};
KnownNames& known() {
  static KnownNames* k = new KnownNames;
  return *k;
}

[[noreturn]] void badName(const QString& name) {
  throw MorvoError(DB_E_ERRORSINCOMMAND, kSource, QStringLiteral("Invalid object name '%1'.").arg(name), 208);
}

bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

bool plainIdentifier(QStringView s) {
  if (s.isEmpty() || s.size() > 63) return false;
  const QChar c0 = s.front();
  if (!(c0 == QLatin1Char('_') || (c0 >= QLatin1Char('a') && c0 <= QLatin1Char('z')))) return false;
  for (QChar c : s)
    if (!(c == QLatin1Char('_') || isDigit(c) || (c >= QLatin1Char('a') && c <= QLatin1Char('z')))) return false;
  return true;
}

bool matchesAny(const QVector<QRegularExpression>& list, const QString& s) {
  for (const QRegularExpression& re : list)
    if (re.match(s).hasMatch()) return true;
  return false;
}

// How many digits end `s` (at most `max`).
int trailingDigits(QStringView s, int max) {
  int n = 0;
  while (n < max && n < s.size() && isDigit(s[s.size() - 1 - n])) ++n;
  return n;
}

// A warehouse or book number: 2 to 9, or 10 and above without a leading zero.
bool numberSuffix(QStringView digits) {
  if (digits.isEmpty() || digits.front() == QLatin1Char('0')) return false;
  return digits.size() > 1 || digits.front() >= QLatin1Char('2');
}

bool familyHas(const QHash<QString, int>& h, QStringView base, int suffix) {
  const auto it = h.constFind(base.toString());
  return it != h.constEnd() && (it.value() & suffix) != 0;
}

// `table` is a registered name, or a registered family's name with the suffix it takes.
bool knownTable(const QHash<QString, int>& h, QStringView t) {
  if (familyHas(h, t, NameSuffix::None | NameSuffix::Warehouse)) return true;
  const int digits = trailingDigits(t, 11);
  if (digits >= 2 && familyHas(h, t.chopped(2), NameSuffix::Year)) return true;
  for (int k = 1; k <= std::min(digits, 3); ++k)
    if (numberSuffix(t.right(k)) && familyHas(h, t.chopped(k), NameSuffix::Warehouse)) return true;
  for (int k = 3; k <= digits; ++k)
    if (numberSuffix(t.right(k).chopped(2)) && familyHas(h, t.chopped(k), NameSuffix::BookYear)) return true;
  return false;
}

bool knownCatalog(const QHash<QString, int>& h, QStringView c) {
  if (h.contains(c.toString())) return true;
  return trailingDigits(c, 3) == 3 && familyHas(h, c.chopped(3), NameSuffix::Company);
}

QString quoted(const QString& lower) { return QLatin1Char('"') + lower + QLatin1Char('"'); }

}  // namespace

void RegisterKnownTables(const QStringList& patterns) {
  QMutexLocker l(&known().mutex);
  for (const QString& p : patterns)
    known().tablePatterns.append(QRegularExpression(QStringLiteral("^(?:") + p.toLower() + QStringLiteral(")$")));
}

void RegisterKnownCatalogs(const QStringList& patterns) {
  QMutexLocker l(&known().mutex);
  for (const QString& p : patterns)
    known().catalogPatterns.append(QRegularExpression(QStringLiteral("^(?:") + p.toLower() + QStringLiteral(")$")));
}

void RegisterTableFamilies(const QList<NameFamily>& families) {
  QMutexLocker l(&known().mutex);
  for (const NameFamily& f : families) known().tables[f.name.toLower()] |= f.suffixes;
}

void RegisterCatalogFamilies(const QList<NameFamily>& families) {
  QMutexLocker l(&known().mutex);
  for (const NameFamily& f : families) known().catalogs[f.name.toLower()] |= f.suffixes;
}

bool KnownTablesRegistered() {
  QMutexLocker l(&known().mutex);
  return !known().tables.isEmpty() || !known().tablePatterns.isEmpty();
}

bool KnownTable(const QString& name) {
  try {
    CheckedTableName(name);
    return true;
  } catch (const MorvoError&) {
    return false;
  }
}

QString CheckedCatalog(const QString& name) {
  const QString s = name.trimmed().toLower();
  if (!plainIdentifier(s)) badName(name);
  QMutexLocker l(&known().mutex);
  // Nothing registered passes nothing: a program that forgot to register names no
  // schema it did not mean to.
  if (!knownCatalog(known().catalogs, s) && !matchesAny(known().catalogPatterns, s)) badName(name);
  return s;
}

QString CheckedTableName(const QString& name) {
  const QString s = name.trimmed().toLower();
  const qsizetype dot = s.indexOf(QLatin1Char('.'));
  const QString schema = dot < 0 ? QString() : s.left(dot);
  const QString table = dot < 0 ? s : s.mid(dot + 1);
  if (!plainIdentifier(table) || (dot >= 0 && !plainIdentifier(schema))) badName(name);
  {
    QMutexLocker l(&known().mutex);
    if (!knownTable(known().tables, table) && !matchesAny(known().tablePatterns, table)) badName(name);
  }
  if (dot >= 0) CheckedCatalog(schema);
  return s;
}

QString SafeName(const QString& name) {
  // as SafeColumn: the same tables, statement after statement, each checked once a thread
  thread_local QHash<QString, QString> fatti;
  if (const auto it = fatti.constFind(name); it != fatti.constEnd()) return *it;
  const QString s = CheckedTableName(name);
  const qsizetype dot = s.indexOf(QLatin1Char('.'));
  QString q = dot < 0 ? quoted(s) : quoted(s.left(dot)) + QLatin1Char('.') + quoted(s.mid(dot + 1));
  if (fatti.size() < 4096) fatti.insert(name, q);
  return q;
}

QString CheckedColumn(const QString& name) {
  const QString s = name.trimmed().toLower();
  if (!plainIdentifier(s)) badName(name);
  return s;
}

QString SafeColumn(const QString& name) {
  // The same few hundred names over and over (every column of every head an engine
  // writes): each checked and quoted once a thread.
  thread_local QHash<QString, QString> fatti;
  if (const auto it = fatti.constFind(name); it != fatti.constEnd()) return *it;
  QString q = quoted(CheckedColumn(name));
  if (fatti.size() < 4096) fatti.insert(name, q);
  return q;
}

// ---------------------------------------------------------------------------

QMetaType::Type MetaTypeOf(unsigned oid) {
  switch (oid) {
    case kBool: return QMetaType::Bool;
    case kInt2:
    case kInt4: return QMetaType::Int;
    case kInt8:
    case kOid: return QMetaType::LongLong;
    case kFloat4:
    case kFloat8:
    case kNumeric: return QMetaType::Double;
    case kDate: return QMetaType::QDate;
    case kTimestamp:
    case kTimestampTz: return QMetaType::QDateTime;
    case kBytea: return QMetaType::QByteArray;
    default: return QMetaType::QString;
  }
}

QVariant ValueFromText(unsigned oid, const char* t, int len) {
  switch (oid) {
    case kBool: return QVariant(t[0] == 't');
    case kInt2:
    case kInt4: return QVariant(int(strtol(t, nullptr, 10)));
    case kInt8:
    case kOid: return QVariant(qlonglong(strtoll(t, nullptr, 10)));
    case kFloat4:
    case kFloat8:
    case kNumeric: {
      // the nearest double of the text, as strtod gives it, without its locale's work
      double d = 0;
      std::from_chars(t, t + len, d);
      return QVariant(d);
    }
    case kDate: return QVariant(QDate::fromString(QString::fromLatin1(t, len), Qt::ISODate));
    case kTimestamp:
    case kTimestampTz: return QVariant(QDateTime::fromString(QString::fromLatin1(t, len).replace(QLatin1Char(' '), QLatin1Char('T')), Qt::ISODateWithMs));
    case kBytea: {
      size_t n = 0;
      unsigned char* raw = PQunescapeBytea(reinterpret_cast<const unsigned char*>(t), &n);
      QByteArray b(reinterpret_cast<const char*>(raw), qsizetype(n));
      PQfreemem(raw);
      return QVariant(b);
    }
    default: return QVariant(QString::fromUtf8(t, len));
  }
}

Result::Result(PGresult* r) : r_(r) {}
Result::~Result() {
  if (r_) PQclear(r_);
}
Result::Result(Result&& o) noexcept : r_(o.r_) { o.r_ = nullptr; }
Result& Result::operator=(Result&& o) noexcept {
  if (this != &o) {
    if (r_) PQclear(r_);
    r_ = o.r_;
    o.r_ = nullptr;
  }
  return *this;
}
int Result::rows() const { return r_ ? PQntuples(r_) : 0; }
int Result::columns() const { return r_ ? PQnfields(r_) : 0; }
QString Result::name(int col) const { return QString::fromUtf8(PQfname(r_, col)); }
int Result::column(const QString& n) const {
  // Looked up by name for every field an engine reads: an ASCII name is compared with
  // the server's bytes as they are, without a text made for each column it passes.
  const int k = columns();
  bool ascii = n.size() < 128;
  char want[128];
  for (int i = 0; ascii && i < n.size(); ++i) {
    const char16_t ch = n[i].unicode();
    if (ch >= 0x80 || ch == 0) ascii = false;
    else want[i] = char(ch >= 'A' && ch <= 'Z' ? ch + ('a' - 'A') : ch);
  }
  if (ascii) {
    const int len = int(n.size());
    for (int c = 0; c < k; ++c) {
      const char* f = PQfname(r_, c);
      bool plain = true, same = true;
      int i = 0;
      for (; f[i] != 0; ++i) {
        const uchar b = uchar(f[i]);
        if (b >= 0x80) {
          plain = false;
          break;
        }
        if (i >= len || char(b >= 'A' && b <= 'Z' ? b + ('a' - 'A') : b) != want[i]) same = false;
      }
      if (!plain) {
        if (name(c).compare(n, Qt::CaseInsensitive) == 0) return c;
        continue;
      }
      if (same && i == len) return c;
    }
    return -1;
  }
  for (int c = 0; c < k; ++c)
    if (name(c).compare(n, Qt::CaseInsensitive) == 0) return c;
  return -1;
}
unsigned Result::type(int col) const { return PQftype(r_, col); }
bool Result::isNull(int row, int col) const { return PQgetisnull(r_, row, col); }
QVariant Result::value(int row, int col) const {
  if (PQgetisnull(r_, row, col)) return QVariant();
  return ValueFromText(PQftype(r_, col), PQgetvalue(r_, row, col), PQgetlength(r_, row, col));
}
QVariant Result::exactValue(int row, int col) const {
  if (PQgetisnull(r_, row, col)) return QVariant();
  if (PQftype(r_, col) == kNumeric) return QVariant(text(row, col));
  return value(row, col);
}
QString Result::text(int row, int col) const {
  return QString::fromUtf8(PQgetvalue(r_, row, col), PQgetlength(r_, row, col));
}
QByteArrayView Result::bytes(int row, int col) const { return {PQgetvalue(r_, row, col), qsizetype(PQgetlength(r_, row, col))}; }
qlonglong Result::affected() const { return r_ ? QByteArray(PQcmdTuples(r_)).toLongLong() : 0; }

// ---------------------------------------------------------------------------

// Transactions open on a thread, and what waits for them to end.
struct TxThread {
  std::atomic<int> open{0};
  std::vector<std::function<void()>> after;
};

namespace {
// Transactions this thread committed whole (not savepoints released).
thread_local qint64 commitsOnThread = 0;
TxThread& txThread() {
  thread_local TxThread t;
  return t;
}
constexpr qint64 kProbeAfterMs = 250;
}  // namespace

int OpenTransactions() { return txThread().open.load(); }

qint64 CommittedTransactions() { return commitsOnThread; }

void AfterTransactions(std::function<void()> fn) {
  if (txThread().open.load() == 0) {
    fn();
    return;
  }
  txThread().after.push_back(std::move(fn));
}

Connection::~Connection() { close(); }

void Connection::syncTransaction() {
  if (!conn_ || PQstatus(conn_) != CONNECTION_OK) {
    owed_.clear();
    owedBegin_ = false;
  }
  const bool now = owedBegin_ || (conn_ && PQstatus(conn_) == CONNECTION_OK && PQtransactionStatus(conn_) != PQTRANS_IDLE &&
                                  PQtransactionStatus(conn_) != PQTRANS_UNKNOWN);
  if (now && !txOwner_) {
    txOwner_ = &txThread();
    ++txOwner_->open;
  } else if (!now && txOwner_) {
    TxThread* owner = txOwner_;
    txOwner_ = nullptr;
    depth_ = 0;
    if (--owner->open == 0 && owner == &txThread() && !owner->after.empty()) {
      std::vector<std::function<void()>> pending;
      pending.swap(owner->after);
      for (auto& fn : pending) fn();
    }
  }
  if (!now) depth_ = 0;
  // What was kept back belonged to the transaction that has ended.
  if (!now && deferred_) dropDeferred();
}

void Connection::open(const ConnectionInfo& info) {
  close();
  info_ = info;
  errors_.clear();
  const LibpqParams p = ToLibpq(info);
  QVector<const char*> keys, values;
  for (int i = 0; i < p.keys.size(); ++i) {
    keys.append(p.keys[i].constData());
    values.append(p.values[i].constData());
  }
  keys.append(nullptr);
  values.append(nullptr);
  conn_ = PQconnectdbParams(keys.constData(), values.constData(), 0);
  if (PQstatus(conn_) != CONNECTION_OK) {
    const QString msg = QString::fromUtf8(PQerrorMessage(conn_)).trimmed();
    PQfinish(conn_);
    conn_ = nullptr;
    const bool auth = authFailure(msg);
    ProviderError pe{auth ? DB_SEC_E_AUTH_FAILED : E_FAIL, msg, kSource, auth ? QStringLiteral("28000") : QStringLiteral("08001"),
                     auth ? 18456 : 17, {}, 0};
    errors_ = {pe};
    throw MorvoError(pe.number, kSource, msg, pe.nativeError).withProviderErrors(errors_);
  }
  if (!info.catalog.isEmpty()) {
    // A database file the company does not have is a schema that does not exist.
    Result r = execute(QStringLiteral("SELECT 1 FROM pg_namespace WHERE nspname = $1"), {info.catalog.toLower()});
    if (r.rows() == 0) {
      PQfinish(conn_);
      conn_ = nullptr;
      throw missingCatalog(info.catalog);
    }
  }
}

MorvoError Connection::missingCatalog(const QString& catalog) {
  const QString msg = QStringLiteral("Cannot open database \"%1\" requested by the login.").arg(catalog.toUpper());
  errors_ = {ProviderError{DB_E_ERRORSINCOMMAND, msg, kSource, QStringLiteral("3F000"), 4060, {}, 0}};
  return MorvoError(DB_E_ERRORSINCOMMAND, kSource, msg, 4060).withProviderErrors(errors_);
}

void Connection::UseCatalog(const QString& catalog) {
  if (catalog == info_.catalog) return;
  if (!conn_) throw MorvoError(ERR_OBJECT_CLOSED, kSource, ErrorText(ERR_OBJECT_CLOSED));
  if (inTransaction())
    throw MorvoError(ERR_INVALID_CALL, kSource, QStringLiteral("A connection changes its catalog only outside a transaction."));
  // The same search path the open sets, the name checked as there and sent as a value;
  // the schema's existence is asked in the same statement, so a missing one changes nothing.
  const QString path = SearchPathOf(catalog);
  const Result r = execute(catalog.isEmpty() ? QStringLiteral("SELECT set_config('search_path', $1, false)")
                                             : QStringLiteral("SELECT set_config('search_path', $1, false) "
                                                              "FROM pg_namespace WHERE nspname = $2"),
                           catalog.isEmpty() ? QVariantList{path} : QVariantList{path, CheckedCatalog(catalog)});
  if (r.rows() == 0) throw missingCatalog(catalog);
  info_.catalog = catalog;
}

namespace {
// The lock door's own statements: the keys they take are counted in held_.
const QString kLockKey = QStringLiteral("SELECT pg_try_advisory_lock($1)");
// A key this session already holds is not taken twice (the server would count it
// twice, and one release would then leave it held).
const QString kLockRecord = QStringLiteral(
    "SELECT s.k, CASE WHEN s.k = ANY (CAST($3 AS bigint[])) THEN true ELSE pg_try_advisory_lock(s.k) END "
    "FROM (SELECT morvo.record_key($1, $2) AS k) s");

// Whether a statement may take a session's advisory lock the lock door does not count:
// every function that takes one has "advisory_lock" in its name (the transaction's own,
// "advisory_xact_lock", end with it, and no connection goes back inside one).
bool takesUncountedLock(const QByteArray& text) {
  static const QByteArray door = kLockKey.toUtf8(), record = kLockRecord.toUtf8();
  static constexpr char kWord[] = "advisory_lock";
  constexpr qsizetype n = sizeof kWord - 1;
  for (qsizetype i = text.indexOf('_'); i >= 0 && i + (n - 8) <= text.size(); i = text.indexOf('_', i + 1)) {
    if (i >= 8 && QByteArrayView(text.constData() + i - 8, n).compare(QByteArrayView(kWord, n), Qt::CaseInsensitive) == 0)
      return text != door && text != record;
  }
  return false;
}
}  // namespace

bool Connection::SendReset() {
  settle();
  if (!conn_ || resetSent_ || inTransaction()) return false;
  // No parameters in a text of several statements: the path goes in as a quoted literal.
  const QByteArray path = SearchPathOf(info_.catalog).toUtf8();
  char* literal = PQescapeLiteral(conn_, path.constData(), size_t(path.size()));
  if (!literal) return false;
  // Whether the session still holds an advisory lock is asked only of one that ran a
  // statement that could take one outside the lock door: pg_locks builds the server's
  // whole lock table, every session's, at each call. Every other advisory lock is let go
  // of all the same.
  // The search path and the letting go go in one statement, after the check when there
  // is one: a statement fewer for the server to parse and run at every hand-back.
  const QByteArray check = uncountedLock_ ? QByteArrayLiteral("SELECT EXISTS (SELECT 1 FROM pg_lock_status() l WHERE l.pid = "
                                                              "pg_backend_pid() AND l.locktype = 'advisory'); ")
                                          : QByteArray();
  const QByteArray text = QByteArrayLiteral("RESET ALL; ") + check + QByteArrayLiteral("SELECT set_config('search_path', ") + literal +
                          QByteArrayLiteral(", false), pg_advisory_unlock_all()");
  PQfreemem(literal);
  if (!PQsendQuery(conn_, text.constData())) return false;
  resetAnswers_ = uncountedLock_ ? 3 : 2;
  statements_ += resetAnswers_;
  resetSent_ = true;
  uncountedLock_ = false;
  return true;
}

bool Connection::FinishReset() {
  if (!resetSent_) return isOpen();
  resetSent_ = false;
  if (!conn_) return false;
  blocker_.reset();
  unanswered_ = false;
  // Mostly the answer has come while the connection lay idle: no wait then.
  if (PQconsumeInput(conn_) && PQisBusy(conn_)) {
    ++roundTrips_;
    awaitAnswer();
  }
  bool ok = !unanswered_;
  int n = 0;
  while (ok) {
    PGresult* r = PQgetResult(conn_);
    if (!r) break;
    const auto st = PQresultStatus(r);
    if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK) ok = false;
    // The second answer of three: whether the session still held an advisory lock.
    if (resetAnswers_ == 3 && n == 1 && st == PGRES_TUPLES_OK && PQntuples(r) == 1 && PQgetvalue(r, 0, 0)[0] == 't') ok = false;
    PQclear(r);
    ++n;
  }
  if (unanswered_ || PQstatus(conn_) != CONNECTION_OK || n != resetAnswers_ || inTransaction()) {
    close();
    return false;
  }
  return ok;
}

void Connection::close() {
  if (const std::shared_ptr<Flight> f = std::exchange(flight_, nullptr)) {
    // A batch on its way goes with the connection: none of its answers will come.
    f->cn = nullptr;
    const MorvoError e(ERR_OBJECT_CLOSED, kSource, ErrorText(ERR_OBJECT_CLOSED));
    for (auto& a : f->out)
      if (!a.error && a.result.handle() == nullptr) {
        a.error = e;
        a.run = false;
      }
  }
  resetSent_ = false;
  uncountedLock_ = false;
  owed_.clear();
  owedBegin_ = false;
  if (deferred_) dropDeferred();
  if (conn_) PQfinish(conn_);
  conn_ = nullptr;
  held_.clear();
  prepared_.clear();
  syncTransaction();
}

bool Connection::TryLock(qint64 key) {
  // What a lock on its way gives is known first.
  settle();
  if (held_.contains(key)) return true;
  const bool ok = execute(kLockKey, {key}).value(0, 0).toBool();
  if (ok) held_.append(key);
  return ok;
}


bool Connection::TryLockRecord(const QString& table, const QString& keyText, qint64& key) {
  std::vector<Batch::Answer> none;
  return TryLockRecordThen(table, keyText, key, {}, none);
}

bool Connection::TryLockRecordThen(const QString& table, const QString& keyText, qint64& key,
                                   const QVector<QPair<QString, QVariantList>>& after, std::vector<Batch::Answer>& answers) {
  answers.clear();
  // The locks held are sent with it: a lock on its way is counted first.
  settle();
  if (after.isEmpty()) {
    const Result r = execute(kLockRecord, {table, keyText, ArrayText(QVector<qlonglong>(held_.begin(), held_.end()))});
    key = r.value(0, 0).toLongLong();
    const bool ok = r.value(0, 1).toBool();
    if (ok && !held_.contains(key)) held_.append(key);
    return ok;
  }
  Batch b(*this);
  StartLockRecordThen(b, table, keyText, after);
  return FinishLockRecordThen(b, key, answers);
}

void Connection::StartLockRecordThen(Batch& batch, const QString& table, const QString& keyText,
                                     const QVector<QPair<QString, QVariantList>>& after) {
  settle();
  batch.add(kLockRecord, {table, keyText, ArrayText(QVector<qlonglong>(held_.begin(), held_.end()))});
  for (const auto& [sql, params] : after) batch.add(sql, params);
  batch.start();
  if (batch.flight_) batch.flight_->lockFirst = true;
}

bool Connection::FinishLockRecordThen(Batch& batch, qint64& key, std::vector<Batch::Answer>& answers) {
  answers.clear();
  std::vector<Batch::Answer> all = batch.finish();
  if (all.empty()) throw MorvoError(ERR_INVALID_CALL, kSource, QStringLiteral("No record lock was sent."));
  if (all[0].error) throw *all[0].error;
  const Result& r = all[0].result;
  key = r.value(0, 0).toLongLong();
  const bool ok = r.value(0, 1).toBool();
  if (ok && !held_.contains(key)) held_.append(key);
  for (size_t i = 1; i < all.size(); ++i) answers.push_back(std::move(all[i]));
  return ok;
}

void Connection::Unlock(qint64 key) {
  settle();
  if (!held_.contains(key)) return;
  if (!isOpen()) {
    held_.removeAll(key);  // the server let go of it with the connection
    return;
  }
  try {
    const bool released = execute(QStringLiteral("SELECT pg_advisory_unlock($1)"), {key}).value(0, 0).toBool();
    held_.removeAll(key);
    if (!released)
      throw MorvoError(ERR_INVALID_CALL, kSource, QStringLiteral("The record lock %1 was not held by this connection.").arg(key));
  } catch (const MorvoError&) {
    // A lock that cannot be given back must not outlive the failure: the
    // connection goes, and every lock it held with it.
    close();
    throw;
  }
}

void Connection::UnlockAll() {
  settle();
  if (held_.isEmpty()) return;
  if (!isOpen()) {
    held_.clear();
    return;
  }
  try {
    execute(QStringLiteral("SELECT pg_advisory_unlock_all()"));
    held_.clear();
  } catch (const MorvoError&) {
    close();
    throw;
  }
}

qint64 RecordKey(Connection& cn, const QString& table, const QString& keyText) {
  return cn.execute(QStringLiteral("SELECT morvo.record_key($1, $2)"), {table, keyText}).value(0, 0).toLongLong();
}

bool Connection::isOpen() const { return conn_ && PQstatus(conn_) == CONNECTION_OK; }

bool Connection::alive() {
  if (!isOpen()) return false;
  settle();
  if (!isOpen()) return false;
  pollfd pfd{PQsocket(conn_), POLLIN, 0};
  if (poll(&pfd, 1, 0) > 0) {
    // An idle connection is sent nothing but the server's goodbye when it stops:
    // whatever came, one round trip tells.
    if (!PQconsumeInput(conn_) || PQstatus(conn_) != CONNECTION_OK) {
      close();
      return false;
    }
    try {
      execute(QStringLiteral("SELECT 1"));
    } catch (const MorvoError&) {
      close();
      return false;
    }
  }
  return true;
}

int Connection::backendPid() const { return conn_ ? PQbackendPID(conn_) : 0; }

bool Connection::inTransaction() const {
  if (!conn_) return false;
  // A batch on its way keeps the connection busy: its answers tell where it stands.
  if (flight_) const_cast<Connection*>(this)->settle();
  if (!conn_) return false;
  if (owedBegin_) return true;
  const auto s = PQtransactionStatus(conn_);
  return s == PQTRANS_INTRANS || s == PQTRANS_INERROR || s == PQTRANS_ACTIVE;
}

MorvoError Connection::errorOf(PGresult* r) {
  QString state, msg;
  if (r) {
    state = QString::fromLatin1(PQresultErrorField(r, PG_DIAG_SQLSTATE));
    msg = QString::fromUtf8(PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY));
  }
  if (msg.isEmpty()) msg = QString::fromUtf8(PQerrorMessage(conn_)).trimmed();
  if (state.isEmpty() || PQstatus(conn_) != CONNECTION_OK) state = QStringLiteral("08006");
  if (unanswered_) {
    state = QStringLiteral("08006");
    msg = QStringLiteral("The server did not answer within the statement time-out.");
  }
  if (cancelledForLock_ && state == QLatin1String("57014")) {
    state = QStringLiteral("55P03");
    msg = QStringLiteral("canceling statement due to lock timeout");
  }
  const int32_t number = ErrorNumberOf(state);
  const int32_t native = NativeErrorOf(state);
  errors_ = {ProviderError{number, msg, kSource, state, native, {}, 0}};
  return MorvoError(number, kSource, msg, native).withProviderErrors(errors_);
}

qint64 Connection::probeBlocker() {
  // Asked on a connection of its own while this one waits (pg_blocking_pids only
  // answers while the wait lasts): one per thread and server, kept for the next wait.
  thread_local QHash<QString, std::shared_ptr<Connection>> probes;
  const QString key = info_.host + QLatin1Char('|') + info_.port + QLatin1Char('|') + info_.database + QLatin1Char('|') + info_.user;
  std::shared_ptr<Connection>& slot = probes[key];
  // Held here as well, so a failure that empties the slot never frees the
  // connection mid-statement.
  std::shared_ptr<Connection> probe = slot;
  try {
    if (!probe || !probe->isOpen()) {
      auto c = std::make_shared<Connection>();
      ConnectionInfo i = info_;
      i.catalog.clear();
      i.commandTimeout = 5;
      i.applicationName = QStringLiteral("morvo-probe");
      c->isProbe_ = true;
      c->open(i);
      ++probesOpened;
      probe = c;
      slot = std::move(c);
    }
    Result r = probe->execute(
        QStringLiteral("SELECT w.waiting, w.waited, a.pid, a.application_name, a.xact_start IS NULL FROM "
                       "(SELECT count(*) > 0 AS waiting, "
                       "coalesce(floor(extract(epoch FROM clock_timestamp() - min(l.waitstart)) * 1000), 0)::bigint AS waited "
                       "FROM pg_locks l WHERE l.pid = $1 AND NOT l.granted) w "
                       "LEFT JOIN pg_stat_activity a ON a.pid = (SELECT min(b) FROM unnest(pg_blocking_pids($1)) b)"),
        {backendPid()});
    if (!r.value(0, 0).toBool()) return -1;
    if (!r.value(0, 2).isNull()) {
      LockHolder h;
      h.pid = r.value(0, 2).toInt();
      SplitApplicationName(r.text(0, 3), h.login, h.host);
      h.database = info_.catalog.toUpper();
      blocker_ = h;
      // Seen idle twice, with the blocking asked again between: a transaction's
      // locks go before its start is cleared, so a holder still blocking after it
      // was seen idle holds a lock of its session.
      const bool idle = r.value(0, 4).toBool();
      blockerIsWindow_ = idle && idleBlockerPid_ == h.pid;
      idleBlockerPid_ = idle ? h.pid : 0;
    } else {
      idleBlockerPid_ = 0;
    }
    return r.value(0, 1).toLongLong();
  } catch (const MorvoError&) {
    // Naming the holder is a help to the user, not a condition of the statement:
    // the server's own bound ends the wait.
    slot.reset();
    return -1;
  }
}

void Connection::cancelForLock() {
  if (PGcancel* c = PQgetCancel(conn_)) {
    char buf[256];
    if (PQcancel(c, buf, sizeof buf)) cancelledForLock_ = true;
    PQfreeCancel(c);
  }
}

PGresult* Connection::run(const QByteArray& text, const QByteArray& prepared, int n, const char* const* values,
                          const int* lengths, const int* formats) {
  blocker_.reset();
  cancelledForLock_ = false;
  unanswered_ = false;
  ++roundTrips_;
  const int sent = prepared.isEmpty() ? PQsendQueryParams(conn_, text.constData(), n, nullptr, values, lengths, formats, 0)
                                      : PQsendQueryPrepared(conn_, prepared.constData(), n, values, lengths, formats, 0);
  if (!sent) return PQgetResult(conn_);
  awaitAnswer();
  if (unanswered_) return PQmakeEmptyPGresult(conn_, PGRES_FATAL_ERROR);
  PGresult* kept = nullptr;
  while (PGresult* r = PQgetResult(conn_)) {
    const auto st = PQresultStatus(r);
    const bool failed = st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK && st != PGRES_EMPTY_QUERY;
    if (!kept || failed) {
      if (kept) PQclear(kept);
      kept = r;
    } else {
      PQclear(r);
    }
    if (PQstatus(conn_) != CONNECTION_OK) break;
  }
  return kept;
}

// Waits until the next answer can be read without blocking: meanwhile it looks for
// the holder of a lock the statement waits on, ends the wait at its bound, and gives
// up on a server that lets the statement's time-out pass without a word (false).
bool Connection::awaitAnswer() {
  QElapsedTimer clock;
  clock.start();
  const qint64 lockMs = LockWaitOf(info_);
  qint64 probeAt = std::min(kProbeAfterMs, lockMs);
  idleBlockerPid_ = 0;
  blockerIsWindow_ = false;
  bool probing = !isProbe_;
  const int seconds = info_.commandTimeout > 0 ? info_.commandTimeout : DefaultStatementTimeout;
  const qint64 deadline = qint64(seconds) * 1000 + kDeadlineSlackMs;
  qint64 cancelledAt = -1;
  // What has been read already is looked at first: just after a statement is sent its
  // answer is seldom there, and the socket is read once poll says something came (a
  // read of an empty socket at every statement is a system call for nothing).
  for (bool read = false;; read = true) {
    if ((read && !PQconsumeInput(conn_)) || !PQisBusy(conn_)) break;
    const qint64 now = clock.elapsed();
    if (cancelledAt < 0 && now >= deadline) {
      // The server has let its own time-out pass without a word: asked to stop,
      // from a thread of its own, since a server that does not answer may not
      // answer the cancel either.
      if (PGcancel* c = PQgetCancel(conn_)) {
        std::thread([c] {
          char buf[256];
          PQcancel(c, buf, sizeof buf);
          PQfreeCancel(c);
        }).detach();
      }
      cancelledAt = now;
    }
    if (cancelledAt >= 0 && now - cancelledAt >= kCancelGraceMs) {
      unanswered_ = true;
      break;
    }
    qint64 wait = probing ? std::clamp<qint64>(probeAt - now, 0, 1000) : 1000;
    wait = std::min(wait, std::max<qint64>(0, (cancelledAt >= 0 ? cancelledAt + kCancelGraceMs : deadline) - now));
    pollfd pfd{PQsocket(conn_), POLLIN, 0};
    const int rc = poll(&pfd, 1, int(wait));
    if (rc == 0 && probing && clock.elapsed() >= probeAt) {
      const qint64 waited = probeBlocker();
      if (waited >= lockMs || blockerIsWindow_) {
        // The wait has lasted its bound, or waits on a window that keeps the row
        // until its user lets go: ended here, its holder already known.
        cancelForLock();
        probing = false;
      } else if (idleBlockerPid_) {
        probeAt = clock.elapsed() + 20;
      } else {
        probeAt = clock.elapsed() + (waited >= 0 ? std::clamp<qint64>(lockMs - waited, 20, 1000) : 1000);
      }
    } else if (rc < 0 && errno != EINTR) {
      break;
    }
  }
  return !unanswered_;
}

namespace {

// Numbers written into one buffer: arrays of a document's keys and quantities go with
// every statement.
template <class T>
QString numeriInTesto(const QVector<T>& values, qsizetype cifre) {
  QByteArray b;
  b.reserve(values.size() * cifre + 2);
  b += '{';
  char n[32];
  for (qsizetype i = 0; i < values.size(); ++i) {
    if (i > 0) b += ',';
    if constexpr (std::is_floating_point_v<T>) {
      if (!std::isfinite(values[i])) {
        b += QByteArray::number(values[i], 'g', QLocale::FloatingPointShortest);
        continue;
      }
    }
    const auto r = std::to_chars(n, n + sizeof n, values[i]);
    b.append(n, qsizetype(r.ptr - n));
  }
  b += '}';
  return QString::fromLatin1(b);
}

}  // namespace

QString ArrayText(const QVector<qlonglong>& values) { return numeriInTesto(values, 8); }
QString ArrayText(const QVector<double>& values) { return numeriInTesto(values, 12); }

QString ArrayText(const QStringList& values, const QVector<bool>& nulls) {
  QString o;
  qsizetype size = 2;
  for (const QString& v : values) size += v.size() + 3;
  o.reserve(size);
  o += QLatin1Char('{');
  for (qsizetype i = 0; i < values.size(); ++i) {
    if (i > 0) o += QLatin1Char(',');
    if (i < nulls.size() && nulls[i]) {
      o += QLatin1String("NULL");
      continue;
    }
    o += QLatin1Char('"');
    for (const QChar c : values[i]) {
      if (c == QLatin1Char('\\') || c == QLatin1Char('"')) o += QLatin1Char('\\');
      o += c;
    }
    o += QLatin1Char('"');
  }
  o += QLatin1Char('}');
  return o;
}

QByteArray FirstWord(const QByteArray& sql) {
  int i = 0;
  while (i < sql.size() && (std::isspace(uchar(sql[i])) || sql[i] == '(')) ++i;
  int j = i;
  while (j < sql.size() && std::isalpha(uchar(sql[j]))) ++j;
  return sql.mid(i, j - i).toUpper();
}

namespace {
constexpr int kMaxPrepared = 256;

// Queries and changes: what the server can prepare.
bool preparable(const QByteArray& text) {
  const QByteArray word = FirstWord(text);
  return word == "SELECT" || word == "INSERT" || word == "UPDATE" || word == "DELETE" || word == "WITH" || word == "VALUES";
}
}  // namespace

PGresult* Connection::prepare(const QByteArray& text, int n, QByteArray& name) {
  name.clear();
  if (reuse_ <= 0) return nullptr;
  const auto it = prepared_.constFind(text);
  if (it != prepared_.constEnd()) {
    name = *it;
    return nullptr;
  }
  if (prepared_.size() >= kMaxPrepared || !preparable(text)) return nullptr;
  const QByteArray made = "morvo_p" + QByteArray::number(++preparedSerial_);
  ++roundTrips_;
  PGresult* r = PQprepare(conn_, made.constData(), text.constData(), n, nullptr);
  if (r && PQresultStatus(r) == PGRES_COMMAND_OK) {
    PQclear(r);
    prepared_.insert(text, made);
    name = made;
    return nullptr;
  }
  // The statement's own error (a wrong name, an aborted transaction): it is the answer.
  return r ? r : PQmakeEmptyPGresult(conn_, PGRES_FATAL_ERROR);
}

Result Connection::execute(const QString& sql, const QVariantList& params) {
  settleOpen();
  if (!owed_.isEmpty()) {
    // What is owed goes ahead of the statement in its round trip.
    std::vector<Batch::Answer> a = runBatch({sql.toUtf8()}, {params});
    if (a[0].error) throw *a[0].error;
    return std::move(a[0].result);
  }
  errors_.clear();
  const QByteArray text = sql.toUtf8();
  beforeStatement(text);
  ++statements_;
  const Params p = toParams(params);
  QByteArray name;
  PGresult* r = prepare(text, int(params.size()), name);
  if (!r) r = run(text, name, int(params.size()), p.values.constData(), p.lengths.constData(), p.formats.constData());
  syncTransaction();
  const auto st = r ? PQresultStatus(r) : PGRES_FATAL_ERROR;
  if (st == PGRES_COMMAND_OK || st == PGRES_TUPLES_OK) {
    blocker_.reset();
    return Result(r);
  }
  // A table whose columns changed since the statement was prepared: prepared again
  // at its next run.
  if (!name.isEmpty() && r && QByteArray(PQresultErrorField(r, PG_DIAG_SQLSTATE)) == "0A000") prepared_.remove(text);
  MorvoError e = errorOf(r);
  if (r) PQclear(r);
  // A connection the server stopped answering is given up: the next statement
  // opens another.
  if (unanswered_) close();
  if (e.nativeError() != NATIVE_LOCK_TIMEOUT)
    blocker_.reset();
  else if (blocker_)
    e.withLockHolder({blocker_->database, blocker_->login, blocker_->host});
  throw e;
}

void Connection::SendRows(const QString& sql, const QVariantList& params) {
  settleOpen();
  sendOwed();
  errors_.clear();
  const QByteArray text = sql.toUtf8();
  beforeStatement(text);
  ++statements_;
  ++roundTrips_;
  const Params p = toParams(params);
  if (!PQsendQueryParams(conn_, text.constData(), int(params.size()), nullptr, p.values.constData(), p.lengths.constData(),
                         p.formats.constData(), 0) ||
      !PQsetSingleRowMode(conn_)) {
    PGresult* r = PQgetResult(conn_);
    MorvoError e = errorOf(r);
    if (r) PQclear(r);
    while (PGresult* more = PQgetResult(conn_)) PQclear(more);
    throw e;
  }
}

Result Connection::executeScriptResult(const QString& sql) {
  settleOpen();
  sendOwed();
  errors_.clear();
  const QByteArray text = sql.toUtf8();
  beforeStatement(text, true);
  ++statements_;
  ++roundTrips_;
  PGresult* r = PQexec(conn_, text.constData());
  syncTransaction();
  const auto st = PQresultStatus(r);
  if (st == PGRES_COMMAND_OK || st == PGRES_TUPLES_OK || st == PGRES_EMPTY_QUERY) return Result(r);
  MorvoError e = errorOf(r);
  PQclear(r);
  throw e;
}

void Connection::executeScript(const QString& sql) { executeScriptResult(sql); }

qlonglong Connection::CopyIn(const QString& sql, const QByteArray& data) {
  settleOpen();
  sendOwed();
  errors_.clear();
  const QByteArray text = sql.toUtf8();
  beforeStatement(text);
  ++statements_;
  ++roundTrips_;
  PGresult* r = PQexec(conn_, text.constData());
  if (PQresultStatus(r) != PGRES_COPY_IN) {
    syncTransaction();
    MorvoError e = errorOf(r);
    if (r) PQclear(r);
    throw e;
  }
  PQclear(r);
  bool sent = true;
  constexpr qsizetype kPezzo = 1 << 20;
  for (qsizetype at = 0; sent && at < data.size(); at += kPezzo)
    sent = PQputCopyData(conn_, data.constData() + at, int(qMin(kPezzo, data.size() - at))) == 1;
  PQputCopyEnd(conn_, sent ? nullptr : "the rows could not be sent");
  PGresult* last = nullptr;
  // The end of the copy, then nothing more: every result read before the next statement.
  while (PGresult* x = PQgetResult(conn_)) {
    if (last) PQclear(last);
    last = x;
  }
  syncTransaction();
  if (last && PQresultStatus(last) == PGRES_COMMAND_OK) {
    const qlonglong n = QByteArray(PQcmdTuples(last)).toLongLong();
    PQclear(last);
    return n;
  }
  MorvoError e = errorOf(last);
  if (last) PQclear(last);
  throw e;
}

qlonglong Connection::CopyIn(const QString& sql, const std::function<bool(QByteArray&)>& parte) {
  settleOpen();
  sendOwed();
  errors_.clear();
  const QByteArray text = sql.toUtf8();
  beforeStatement(text);
  ++statements_;
  ++roundTrips_;
  PGresult* r = PQexec(conn_, text.constData());
  if (PQresultStatus(r) != PGRES_COPY_IN) {
    syncTransaction();
    MorvoError e = errorOf(r);
    if (r) PQclear(r);
    throw e;
  }
  PQclear(r);
  bool sent = true;
  QByteArray buffer;
  try {
    for (bool more = true; sent && more;) {
      buffer.resize(0);  // its room kept for the next part
      more = parte(buffer);
      if (!buffer.isEmpty()) sent = PQputCopyData(conn_, buffer.constData(), int(buffer.size())) == 1;
    }
  } catch (...) {
    // The copy is ended as failed, so that the connection is ready for what follows.
    PQputCopyEnd(conn_, "the rows could not be written");
    while (PGresult* x = PQgetResult(conn_)) PQclear(x);
    syncTransaction();
    throw;
  }
  PQputCopyEnd(conn_, sent ? nullptr : "the rows could not be sent");
  PGresult* last = nullptr;
  while (PGresult* x = PQgetResult(conn_)) {
    if (last) PQclear(last);
    last = x;
  }
  syncTransaction();
  if (last && PQresultStatus(last) == PGRES_COMMAND_OK) {
    const qlonglong n = QByteArray(PQcmdTuples(last)).toLongLong();
    PQclear(last);
    return n;
  }
  MorvoError e = errorOf(last);
  if (last) PQclear(last);
  throw e;
}

void Connection::CopyField(QByteArray& out, const QVariant& v) {
  if (v.isNull()) {
    out += "\\N";
    return;
  }
  QByteArray t;
  if (v.typeId() == QMetaType::Double)
    t = QByteArray::number(v.toDouble(), 'g', QLocale::FloatingPointShortest);
  else if (v.typeId() == QMetaType::Bool)
    t = v.toBool() ? "1" : "0";
  else
    t = v.toString().toUtf8();
  out.reserve(out.size() + t.size());
  for (char c : t) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      default: out += c;
    }
  }
}

// ---------------------------------------------------------------------------
// Writes kept back, and batches.


Deferred::Own::Own(Connection& cn) : cn_(cn) { ++cn_.own_; }
Deferred::Own::~Own() { --cn_.own_; }

void Connection::setDeferred(std::shared_ptr<Deferred> d) {
  if (deferred_ && deferred_ != d) dropDeferred();
  deferred_ = std::move(d);
}

void Connection::dropDeferred() {
  const std::shared_ptr<Deferred> d = std::move(deferred_);
  deferred_.reset();
  if (d) d->forget();
}

void Connection::beforeStatement(const QByteArray& text, bool script) {
  // A reset still on its way is answered before anything else is sent.
  if (resetSent_ && !FinishReset() && !isOpen()) throw MorvoError(ERR_OBJECT_CLOSED, kSource, ErrorText(ERR_OBJECT_CLOSED));
  if (!uncountedLock_ && takesUncountedLock(text)) uncountedLock_ = true;
  if (!deferred_ || own_ > 0) return;
  const QByteArray word = FirstWord(text);
  if (word == "ROLLBACK" || word == "ABORT") {
    // Back to a savepoint: what was read or kept since is no longer so.
    deferred_->forget();
    return;
  }
  Deferred::Touch t = Deferred::Touch::Reads;
  // A script is not looked into: it may change anything.
  if (script)
    t = Deferred::Touch::Changes;
  else if (word != "COMMIT" && word != "END" && word != "SAVEPOINT" && word != "PREPARE")
    t = deferred_->touches(text);
  if (t == Deferred::Touch::No) return;
  const std::shared_ptr<Deferred> d = deferred_;
  try {
    Deferred::Own own(*this);
    d->flush(*this);
  } catch (...) {
    // A write that failed leaves the transaction to be rolled back: nothing is kept.
    if (deferred_ == d) dropDeferred();
    throw;
  }
  if (t == Deferred::Touch::Changes) d->forget();
}

int Batch::add(const QString& sql, const QVariantList& params) {
  texts_.append(sql.toUtf8());
  params_.append(params);
  return int(texts_.size()) - 1;
}

std::vector<Batch::Answer> Batch::send() {
  start();
  return finish();
}

std::vector<Batch::Answer> Batch::finish() {
  const std::shared_ptr<Flight> f = std::move(flight_);
  flight_.reset();
  if (!f) return {};
  if (f->cn) f->cn->readBatch(*f);
  std::vector<Answer> a = std::move(f->out);
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].error) {
      failed_ = int(i);
      break;
    }
  return a;
}

void Batch::start() {
  QVector<QByteArray> texts;
  QVector<QVariantList> params;
  texts.swap(texts_);
  params.swap(params_);
  failed_ = -1;
  flight_ = cn_.startBatch(texts, params);
}

Batch::~Batch() {
  // Answers nobody asked for are still read: the connection serves the next statement.
  if (flight_ && flight_->cn) flight_->cn->readBatch(*flight_);
}

std::vector<Result> Batch::run() {
  std::vector<Answer> a = send();
  std::vector<Result> r;
  r.reserve(a.size());
  for (Answer& x : a) {
    if (x.error) throw *x.error;
    r.push_back(std::move(x.result));
  }
  return r;
}

std::vector<Batch::Answer> Connection::runBatch(const QVector<QByteArray>& texts, const QVector<QVariantList>& params) {
  const std::shared_ptr<Flight> f = startBatch(texts, params);
  if (f->cn) readBatch(*f);
  return std::move(f->out);
}

void Connection::settle() {
  if (flight_) readBatch(*flight_);
}

void Connection::settleOpen() {
  if (!conn_) throw MorvoError(ERR_OBJECT_CLOSED, kSource, ErrorText(ERR_OBJECT_CLOSED));
  settle();
  // reading the batch's answers may have found the connection lost
  if (!conn_) throw MorvoError(ERR_OBJECT_CLOSED, kSource, ErrorText(ERR_OBJECT_CLOSED));
}

std::shared_ptr<Flight> Connection::startBatch(const QVector<QByteArray>& texts, const QVector<QVariantList>& params) {
  auto f = std::make_shared<Flight>();
  std::vector<Batch::Answer>& out = f->out;
  out.resize(size_t(texts.size()));
  if (texts.isEmpty()) return f;
  settleOpen();
  errors_.clear();
  for (const QByteArray& t : texts) beforeStatement(t);
  // What is owed goes first, down the same pipeline (writes kept back were written by
  // now, each of them with what was owed before it).
  const QVector<Owed> owed = std::exchange(owed_, {});
  owedBegin_ = false;
  statements_ += texts.size() + owed.size();
  ++roundTrips_;
  blocker_.reset();
  cancelledForLock_ = false;
  unanswered_ = false;
  const auto fail = [&](int from, const MorvoError& e) {
    for (int i = from; i < texts.size(); ++i) {
      out[size_t(i)].error = e;
      out[size_t(i)].run = false;
    }
  };
  if (!PQenterPipelineMode(conn_)) {
    // Nothing was sent: what is owed is still owed.
    owed_ = owed;
    owedBegin_ = !owed.isEmpty() && owed.first().text == "BEGIN";
    fail(0, errorOf(nullptr));
    return f;
  }
  bool owedSent = true;
  // Under ReusedStatements a batch's statements (and the writes owed) are prepared as
  // execute() prepares them: the first run's Parse goes down the same pipeline ahead of
  // its execution, so preparing costs no round trip, and a batch run per document is
  // planned once. False when the Parse could not be sent.
  QHash<QByteArray, QByteArray> pending;
  const auto preparata = [&](const QByteArray& text, int n, QByteArray& name, QByteArray& fatta) {
    if (reuse_ <= 0) return true;
    if (const auto it = prepared_.constFind(text); it != prepared_.constEnd()) {
      name = *it;
    } else if (const auto jt = pending.constFind(text); jt != pending.constEnd()) {
      name = *jt;
    } else if (prepared_.size() + pending.size() < kMaxPrepared && preparable(text)) {
      name = "morvo_p" + QByteArray::number(++preparedSerial_);
      if (!PQsendPrepare(conn_, name.constData(), text.constData(), n, nullptr)) return false;
      fatta = name;
      pending.insert(text, name);
    }
    return true;
  };
  // A statement down the pipeline: by the name it was prepared under, or its text.
  const auto manda = [&](const QByteArray& text, const QByteArray& name, const QVariantList& values) {
    const int n = int(values.size());
    const Params p = toParams(values);
    return name.isEmpty() ? PQsendQueryParams(conn_, text.constData(), n, nullptr, p.values.constData(), p.lengths.constData(),
                                              p.formats.constData(), 0) != 0
                          : PQsendQueryPrepared(conn_, name.constData(), n, p.values.constData(), p.lengths.constData(),
                                                p.formats.constData(), 0) != 0;
  };
  QVector<QByteArray> owedMade(owed.size());
  for (int i = 0; i < owed.size(); ++i) {
    const Owed& o = owed[i];
    QByteArray name;
    if ((o.write && !preparata(o.text, int(o.params.size()), name, owedMade[i])) || !manda(o.text, name, o.params)) {
      owedSent = false;
      break;
    }
  }
  f->texts = texts;
  f->names.resize(texts.size());
  f->made.resize(texts.size());
  int sent = 0;
  for (; owedSent && sent < texts.size(); ++sent) {
    QByteArray& name = f->names[sent];
    if (!preparata(texts[sent], int(params[sent].size()), name, f->made[sent]) || !manda(texts[sent], name, params[sent])) break;
  }
  if (!owedSent || !PQpipelineSync(conn_) || sent < texts.size()) {
    // Nothing can be said of what was sent: the connection is given up.
    const MorvoError e = errorOf(nullptr);
    close();
    fail(0, e);
    return f;
  }
  f->owed = int(owed.size());
  for (const Owed& o : owed) f->owedTexts.append(o.text);
  f->owedMade = owedMade;
  f->cn = this;
  flight_ = f;
  return f;
}

void Connection::readBatch(Flight& f) {
  if (f.cn != this) return;
  // Whatever happens below, the batch is no longer on its way.
  f.cn = nullptr;
  const std::shared_ptr<Flight> self = flight_.get() == &f ? std::exchange(flight_, nullptr) : nullptr;
  std::vector<Batch::Answer>& out = f.out;
  const QVector<QByteArray>& texts = f.texts;
  const int sent = int(texts.size());
  bool aborted = false;
  // One answer of the pipeline (a statement's, or a Parse's), which ends with a null
  // result; null when the server stopped answering.
  bool lost = false;
  const auto answer = [&]() -> PGresult* {
    if (!awaitAnswer()) {
      lost = true;
      return nullptr;
    }
    PGresult* kept = nullptr;
    while (PGresult* r = PQgetResult(conn_)) {
      if (!kept) kept = r;
      else PQclear(r);
      if (!PQisBusy(conn_)) continue;
      if (!awaitAnswer()) break;
    }
    if (unanswered_ && kept) {
      PQclear(kept);
      kept = nullptr;
    }
    return kept;
  };
  // An error that is every statement's answer: none of them ran.
  const auto tutte = [&](const MorvoError& e) {
    for (auto& a : out) {
      a.error = e;
      a.run = false;
    }
  };
  // The answers to what was owed: one that failed is every statement's answer.
  for (int i = 0; i < f.owed && !lost && !unanswered_; ++i) {
    if (i < f.owedMade.size() && !f.owedMade[i].isEmpty()) {
      // the Parse of a write owed: kept for its next run once it is done
      PGresult* parsed = answer();
      if (lost || unanswered_) break;
      const auto ps = parsed ? PQresultStatus(parsed) : PGRES_FATAL_ERROR;
      if (ps == PGRES_COMMAND_OK) {
        prepared_.insert(f.owedTexts[i], f.owedMade[i]);
      } else if (ps != PGRES_PIPELINE_ABORTED && !aborted) {
        // its own error (a wrong name): every statement's answer
        aborted = true;
        tutte(errorOf(parsed));
      }
      if (parsed) PQclear(parsed);
    }
    PGresult* kept = answer();
    if (lost || unanswered_) break;
    const auto st = kept ? PQresultStatus(kept) : PGRES_FATAL_ERROR;
    if (st != PGRES_COMMAND_OK && !aborted) {
      aborted = true;
      tutte(errorOf(kept));
    }
    if (kept) PQclear(kept);
  }
  for (int i = 0; i < sent && !lost && !unanswered_; ++i) {
    Batch::Answer& a = out[size_t(i)];
    if (!f.made[i].isEmpty()) {
      PGresult* parsed = answer();
      if (lost || unanswered_) break;
      const auto ps = parsed ? PQresultStatus(parsed) : PGRES_FATAL_ERROR;
      if (ps == PGRES_COMMAND_OK) {
        prepared_.insert(texts[i], f.made[i]);
      } else if (ps != PGRES_PIPELINE_ABORTED && !aborted) {
        // The statement's own error (a wrong name): it is its answer, its execution
        // is then skipped by the server.
        aborted = true;
        MorvoError e = errorOf(parsed);
        a.error = e;
      }
      if (parsed) PQclear(parsed);
    }
    PGresult* kept = answer();
    if (lost || unanswered_) break;
    if (a.error) {
      if (kept) PQclear(kept);
      continue;
    }
    const auto st = kept ? PQresultStatus(kept) : PGRES_FATAL_ERROR;
    if (st == PGRES_COMMAND_OK || st == PGRES_TUPLES_OK) {
      a.result = Result(kept);
      continue;
    }
    // A table whose columns changed since the statement was prepared: prepared again
    // at its next run.
    if (!f.names[i].isEmpty() && kept && QByteArray(PQresultErrorField(kept, PG_DIAG_SQLSTATE)) == "0A000") prepared_.remove(texts[i]);
    if (st == PGRES_PIPELINE_ABORTED || aborted) {
      a.run = false;
      a.error = MorvoError(DB_E_ERRORSINCOMMAND, kSource, QStringLiteral("Not run: an earlier statement of the batch failed."));
      if (kept) PQclear(kept);
      continue;
    }
    aborted = true;
    MorvoError e = errorOf(kept);
    if (kept) PQclear(kept);
    if (e.nativeError() == NATIVE_LOCK_TIMEOUT && blocker_) e.withLockHolder({blocker_->database, blocker_->login, blocker_->host});
    a.error = e;
  }
  if (unanswered_) {
    const MorvoError e = errorOf(nullptr);
    close();
    for (auto& a : out)
      if (!a.error && a.result.handle() == nullptr) {
        a.error = e;
        a.run = false;
      }
    return;
  }
  // The answer to the sync, then back to one statement at a time.
  if (awaitAnswer()) {
    while (PGresult* r = PQgetResult(conn_)) {
      const bool sync = PQresultStatus(r) == PGRES_PIPELINE_SYNC;
      PQclear(r);
      if (sync) break;
    }
  }
  PQexitPipelineMode(conn_);
  syncTransaction();
  bool lockWait = false;
  for (const auto& a : out)
    if (a.error && a.run && a.error->nativeError() == NATIVE_LOCK_TIMEOUT) lockWait = true;
  if (!lockWait) blocker_.reset();
  // A record lock sent first (StartLockRecordThen) is held from the moment its answer
  // is read.
  if (f.lockFirst && !out.empty() && !out[0].error && out[0].result.rows() == 1 && out[0].result.value(0, 1).toBool()) {
    const qint64 key = out[0].result.value(0, 0).toLongLong();
    if (!held_.contains(key)) held_.append(key);
  }
}

void Connection::SetLockConflict(qint64 key) {
  errors_ = {ProviderError{DB_E_ABORTLIMITREACHED, QStringLiteral("Lock request time out period exceeded."), kSource,
                           QStringLiteral("55P03"), NATIVE_LOCK_TIMEOUT, {}, 0}};
  lockKey_ = key;
}

QString ApplicationName(const QString& user, const QString& host) {
  return (user.trimmed() + QLatin1Char('@') + host.trimmed()).left(63);
}

void SplitApplicationName(const QString& name, QString& user, QString& host) {
  const qsizetype at = name.indexOf(QLatin1Char('@'));
  user = at < 0 ? name : name.left(at);
  host = at < 0 ? QString() : name.mid(at + 1);
}

std::optional<LockHolder> FindLockHolder(Connection& cn) {
  if (const auto key = cn.LockConflictKey()) {
    ConnectionInfo i = cn.info();
    Connection c;
    c.open(i);
    const quint64 k = quint64(*key);
    Result r = c.execute(QStringLiteral("SELECT a.pid, a.application_name FROM pg_locks l "
                                        "JOIN pg_stat_activity a ON a.pid = l.pid "
                                        "WHERE l.locktype = 'advisory' AND l.granted AND l.database = "
                                        "(SELECT oid FROM pg_database WHERE datname = current_database()) "
                                        "AND l.classid = $1::bigint::oid AND l.objid = $2::bigint::oid AND l.objsubid = 1 "
                                        "AND l.pid <> $3 ORDER BY a.pid LIMIT 1"),
                         {qlonglong(k >> 32), qlonglong(k & 0xFFFFFFFFu), cn.backendPid()});
    if (r.rows() == 0) return std::nullopt;
    LockHolder h;
    h.pid = r.value(0, 0).toInt();
    SplitApplicationName(r.text(0, 1), h.login, h.host);
    h.database = cn.info().catalog.toUpper();
    return h;
  }
  return cn.LastBlocker();
}

bool Connection::canOwe(bool savepoint) const {
  if (PQtransactionStatus(conn_) == PQTRANS_INERROR) return false;
  // A release is sent ahead of what is kept back either way (it does not make the kept
  // writes go first); a savepoint must follow them, so it waits only when none wait.
  return !savepoint || !deferred_ || !deferred_->pending();
}

void Connection::sendOwed() {
  if (owed_.isEmpty()) return;
  const QVector<Owed> owed = std::exchange(owed_, {});
  owedBegin_ = false;
  for (const Owed& o : owed) execute(QString::fromUtf8(o.text), o.params);
}

bool Connection::owesWrites() const {
  for (const Owed& o : owed_)
    if (o.write) return true;
  return false;
}

void Connection::holdWrites(QVector<QByteArray>& texts, QVector<QVariantList>& params) {
  if (!conn_) throw MorvoError(ERR_OBJECT_CLOSED, kSource, ErrorText(ERR_OBJECT_CLOSED));
  if (texts.isEmpty()) return;
  // they must follow what is kept back, and fail where a failed transaction would
  if (!inTransaction() || !canOwe(true)) {
    if (texts.size() == 1) {
      execute(QString::fromUtf8(texts[0]), params[0]);
      return;
    }
    for (Batch::Answer& a : runBatch(texts, params))
      if (a.error) throw *a.error;
    return;
  }
  for (qsizetype i = 0; i < texts.size(); ++i) {
    if (!uncountedLock_ && takesUncountedLock(texts[i])) uncountedLock_ = true;
    owed_.append({texts[i], params[i], true});
  }
}

void Batch::later() {
  QVector<QByteArray> texts;
  QVector<QVariantList> params;
  texts.swap(texts_);
  params.swap(params_);
  failed_ = -1;
  cn_.holdWrites(texts, params);
}

void Connection::BeginTrans() {
  settleOpen();
  if (depth_ == 0 && !inTransaction()) {
    // Sent with the transaction's first statement.
    owed_ = {Owed{QByteArrayLiteral("BEGIN"), {}, false}};
    owedBegin_ = true;
    depth_ = 1;
    syncTransaction();
    return;
  }
  // Inside an open transaction a begin is a savepoint: the caller's work stays its own.
  if (depth_ == 0) depth_ = 1;  // begun by a plain statement
  const QByteArray savepoint = "SAVEPOINT morvo_" + QByteArray::number(depth_);
  bool owe = canOwe(true);
  if (!owe && deferred_ && own_ == 0 && PQtransactionStatus(conn_) != PQTRANS_INERROR) {
    // What is kept back is written before the savepoint, as the savepoint's own
    // statement would have it written; the savepoint then waits for the next statement.
    beforeStatement(savepoint);
    owe = true;
  }
  if (owe)
    owed_.append({savepoint, {}, false});
  else
    execute(QString::fromUtf8(savepoint));
  ++depth_;
}

void Connection::CommitTrans() {
  settleOpen();
  if (depth_ > 1) {
    const QByteArray name = "morvo_" + QByteArray::number(depth_ - 1);
    // A savepoint nothing ran under was never made.
    if (!owed_.isEmpty() && owed_.last().text == "SAVEPOINT " + name)
      owed_.removeLast();
    else if (canOwe())
      owed_.append({"RELEASE SAVEPOINT " + name, {}, false});
    else
      execute(QString::fromUtf8("RELEASE SAVEPOINT " + name));
    --depth_;
    return;
  }
  if (!inTransaction()) {
    depth_ = 0;
    throw MorvoError(ERR_INVALID_CALL, kSource, QStringLiteral("No transaction is open."));
  }
  if (owedBegin_ && !deferred_ && !owesWrites()) {
    // Nothing ran in it: nothing to tell the server.
    owed_.clear();
    owedBegin_ = false;
    depth_ = 0;
    syncTransaction();
    return;
  }
  // The commit releases every savepoint; a BEGIN and writes owed go with it.
  owed_.erase(std::remove_if(owed_.begin(), owed_.end(), [](const Owed& o) { return !o.write && o.text != "BEGIN"; }), owed_.end());
  Result r;
  try {
    r = execute(QStringLiteral("COMMIT"));
  } catch (...) {
    // A write that went ahead of it failed, so the COMMIT never ran: the transaction
    // is taken back whole here, not left failed for the next user of the connection.
    depth_ = 0;
    owed_.clear();
    owedBegin_ = false;
    if (conn_ && PQstatus(conn_) == CONNECTION_OK && PQtransactionStatus(conn_) != PQTRANS_IDLE) {
      try {
        execute(QStringLiteral("ROLLBACK"));
      } catch (const MorvoError&) {
        close();
      }
    }
    syncTransaction();
    throw;
  }
  depth_ = 0;
  // The server answers ROLLBACK to the COMMIT of a transaction a statement failed in.
  if (QByteArray(PQcmdStatus(r.handle())) != "COMMIT") {
    const QString msg = QStringLiteral("The transaction was rolled back by the server: nothing of it was saved.");
    errors_ = {ProviderError{E_FAIL, msg, kSource, QStringLiteral("40000"), 3903, {}, 0}};
    throw MorvoError(DB_E_ERRORSINCOMMAND, kSource, msg, 3903).withProviderErrors(errors_);
  }
  ++commitsOnThread;
}

void Connection::RollbackTrans() {
  if (!conn_) return;
  settle();
  if (depth_ > 1) {
    const QByteArray name = "morvo_" + QByteArray::number(depth_ - 1);
    const auto owedSavepoint = std::find_if(owed_.begin(), owed_.end(), [&](const Owed& o) { return o.text == "SAVEPOINT " + name; });
    if (owedSavepoint != owed_.end()) {
      // never sent: it and what was owed after it (done inside it) simply go; writes
      // kept back since were kept inside it and go with it
      owed_.erase(owedSavepoint, owed_.end());
      if (deferred_ && deferred_->pending()) deferred_->forget();
    } else {
      // Sent: everything owed came after it, inside it; going back drops it all.
      owed_.clear();
      execute(QString::fromUtf8("ROLLBACK TO SAVEPOINT " + name));
      if (canOwe())
        owed_.append({"RELEASE SAVEPOINT " + name, {}, false});
      else
        execute(QString::fromUtf8("RELEASE SAVEPOINT " + name));
    }
    --depth_;
    return;
  }
  depth_ = 0;
  const bool begun = !owedBegin_;
  owed_.clear();
  owedBegin_ = false;
  if (begun && PQtransactionStatus(conn_) != PQTRANS_IDLE)
    execute(QStringLiteral("ROLLBACK"));
  else
    syncTransaction();
}

}  // namespace morvo::db
