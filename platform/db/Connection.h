#pragma once
// A connection to the installation's PostgreSQL database over libpq. A database
// file of the system is a schema; the connection puts its schema first on the
// search path. Values always travel as parameters, never spliced into SQL text.
#include <QByteArrayView>
#include <QHash>
#include <QPair>
#include <QString>
#include <QVariant>
#include <QVector>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/sys/MorvoError.h"

typedef struct pg_conn PGconn;
typedef struct pg_result PGresult;

namespace morvo::db {

struct ConnectionInfo {
  QString host;        // socket folder of a private cluster, or a host name
  QString port;
  QString database;    // the installation's PostgreSQL database
  QString user;
  QString password;    // kept only to open further connections; never shown
  QString catalog;     // schema the connection works in; empty for none
  QString applicationName;  // user and workstation, for the lock-holder report
  int connectTimeout = 15;   // seconds
  int commandTimeout = 30;   // seconds; 0 or less = the default, never unbounded
  int lockTimeoutMs = 0;     // wait for a lock another session holds; 0 or less = LockWaitMs
  QString dateOrder = QStringLiteral("ddmmyy");  // how stored date texts are read in SQL

  // The connection as a text for reports: no password in it.
  QString displayText() const;
};

// The rows of one statement, read whole on the client.
class Result {
 public:
  Result() = default;
  explicit Result(PGresult* r);
  ~Result();
  Result(Result&& o) noexcept;
  Result& operator=(Result&& o) noexcept;
  Result(const Result&) = delete;
  Result& operator=(const Result&) = delete;

  int rows() const;
  int columns() const;
  QString name(int col) const;      // as the server gives it (lower case)
  int column(const QString& name) const;  // -1 when absent; case-insensitive
  unsigned type(int col) const;     // PostgreSQL type oid
  bool isNull(int row, int col) const;
  QVariant value(int row, int col) const;
  // The value with a numeric column as the server's decimal text ("19.9900") instead
  // of a double: what an amount of money is read from. Other columns as value.
  QVariant exactValue(int row, int col) const;
  QString text(int row, int col) const;
  // The value as the server wrote it (UTF-8 text; empty for Null), without a copy:
  // valid while the result lives. For a walk over many rows that needs no value made.
  QByteArrayView bytes(int row, int col) const;
  qlonglong affected() const;       // rows changed by an INSERT, UPDATE or DELETE
  PGresult* handle() const { return r_; }

 private:
  PGresult* r_ = nullptr;
};

// How long a statement waits for a lock another session holds, when its connection
// sets no time of its own (milliseconds); and the statement time-out used when the
// configuration gives none (seconds). Nothing waits without bound.
inline int LockWaitMs = 2000;
inline int DefaultStatementTimeout = 30;

// Who holds a lock: the catalog, the user and the workstation of the session.
struct LockHolder {
  QString database;
  QString login;
  QString host;
  int pid = 0;
};

// Converts a server text value of a given type oid to a QVariant.
QVariant ValueFromText(unsigned oid, const char* text, int len);

class Connection;

// Writes an engine keeps back inside a transaction until the connection needs them
// on the server, so that an operation over many lines sends one statement per table
// at the end instead of one per line. The connection writes them (flush) before a
// statement that reads or changes their tables runs, before a commit and before a
// savepoint; it forgets them when the transaction goes back, whole or to a
// savepoint, and lets go of them when the transaction ends. At most one per
// connection. Its own statements run inside an Own scope and are not looked at.
class Deferred {
 public:
  enum class Touch { No, Reads, Changes };
  virtual ~Deferred() = default;
  // What a statement about to run does to what is kept: nothing, reads it (what is
  // kept back is written first) or may change it (written first, then forgotten:
  // what was read is read again).
  virtual Touch touches(const QByteArray& sql) const = 0;
  virtual void flush(Connection& cn) = 0;
  // Whether anything kept has not been sent to the server yet.
  virtual bool pending() const { return true; }
  // What is kept is no longer true (a rollback, a change from elsewhere).
  virtual void forget() = 0;

  class Own {
   public:
    explicit Own(Connection& cn);
    ~Own();
    Own(const Own&) = delete;
    Own& operator=(const Own&) = delete;

   private:
    Connection& cn_;
  };
};

// Statements sent together and answered together: one round trip to the server
// (libpq's pipeline mode) in place of one each. Each statement keeps its own answer:
// its rows, or its error; after a failed statement the rest of the batch is not run
// (and outside a transaction nothing of it is kept).
//
// A batch can also be sent and answered in two steps, so that the program works while
// the server answers: start() sends it and returns at once, finish() waits for the
// answers and gives what send() gives. Meanwhile the connection runs nothing else: any
// statement (or transaction control, or close) asked of it first reads the answers of
// the batch on its way, which finish() then gives; a batch started and never
// finished has its answers read when it goes. The connection outlives the batch, or
// closes first (the answers are then the error of a closed connection).
struct Flight;
class Batch {
 public:
  explicit Batch(Connection& cn) : cn_(cn) {}
  ~Batch();
  Batch(const Batch&) = delete;
  Batch& operator=(const Batch&) = delete;
  // Moved with what it has on its way.
  Batch(Batch&& o) noexcept
      : cn_(o.cn_), texts_(std::move(o.texts_)), params_(std::move(o.params_)), failed_(o.failed_), flight_(std::move(o.flight_)) {}
  int add(const QString& sql, const QVariantList& params = {});
  int size() const { return int(texts_.size()); }
  bool empty() const { return texts_.isEmpty(); }
  struct Answer {
    Result result;
    std::optional<MorvoError> error;
    bool run = true;  // false: not run, an earlier statement failed
  };
  // Sends them all and waits for every answer; the batch is then empty.
  std::vector<Answer> send();
  // The same, the first failure thrown (its statement's error, with its index in
  // `failed()`), the rows of each statement given otherwise.
  std::vector<Result> run();
  int failed() const { return failed_; }
  // send() in two steps: start() sends (the batch is then empty), finish() waits for
  // the answers of what start() sent and gives them; without a start() before it,
  // finish() gives nothing.
  void start();
  bool started() const { return flight_ != nullptr; }
  std::vector<Answer> finish();
  // Writes whose answers nothing waits for (UPDATEs of rows this transaction made or
  // holds under its lock, by their key): held by the connection and sent ahead of its
  // next statement, in its round trip, as BEGIN and SAVEPOINT are, or with the commit;
  // a failure is then that statement's, or the commit's, and the transaction goes back
  // whole. Nothing checks how many rows they changed. Outside a transaction, in a
  // failed one, or while writes kept back wait (they go first), they run at once, in
  // one round trip. The batch is then empty.
  void later();
  Connection& connection() const { return cn_; }

 private:
  friend class Connection;
  Connection& cn_;
  QVector<QByteArray> texts_;
  QVector<QVariantList> params_;
  int failed_ = -1;
  std::shared_ptr<Flight> flight_;
};
// The QVariant type a column of a given type oid reads as.
QMetaType::Type MetaTypeOf(unsigned oid);

class Connection {
 public:
  Connection() = default;
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  // The connection's life, for whoever uses it without owning it (a recordset opened
  // on a connection its caller keeps): expired once the connection is destroyed.
  std::weak_ptr<const void> Life() const { return life_; }

  // Opens the connection; throws MorvoError (E_FAIL, DB_SEC_E_AUTH_FAILED ...).
  void open(const ConnectionInfo& info);
  void close();
  bool isOpen() const;
  int State() const { return isOpen() ? 1 : 0; }  // 0 closed, 1 open

  // Runs one statement with positional parameters $1, $2 ...; throws MorvoError.
  Result execute(const QString& sql, const QVariantList& params = {});
  // Runs a script of several statements without parameters.
  void executeScript(const QString& sql);
  // COPY ... FROM STDIN: `sql` the COPY statement (names already checked), `data` its
  // rows in the text format (CopyField per value, tabs between, a line end after each
  // row), sent in one round trip. The rows copied; throws MorvoError, nothing copied.
  qlonglong CopyIn(const QString& sql, const QByteArray& data);
  // The same with the rows written a part at a time: `parte` appends the next rows to
  // the buffer it is given (empty) and returns false after the last. Each part is
  // sent as soon as it is written, so that the server reads it while the next is made.
  qlonglong CopyIn(const QString& sql, const std::function<bool(QByteArray&)>& parte);
  // One value in COPY's text format appended to `out`: Null as \N; backslash, tab,
  // carriage return and line feed escaped.
  static void CopyField(QByteArray& out, const QVariant& v);
  // The same, giving the rows of its last statement.
  Result executeScriptResult(const QString& sql);
  // Sends a SELECT whose rows are then read one at a time as they come (libpq's
  // single-row mode: PQgetResult on handle()); the connection does nothing else
  // until its last row has been read. Throws MorvoError when it cannot be sent.
  void SendRows(const QString& sql, const QVariantList& params = {});
  // The error a failed result of SendRows stands for.
  MorvoError ResultError(PGresult* r) { return errorOf(r); }

  // Transactions nest: a begin inside an open one is a savepoint, and its commit
  // releases the savepoint, so an inner operation never commits its caller's work.
  // CommitTrans throws when the server rolled the transaction back instead.
  // BEGIN, SAVEPOINT and RELEASE go to the server with the next statement, in its
  // round trip; a transaction or savepoint nothing ran in costs none.
  // Business operations use db::Transaction (platform/db/Transaction.h).
  void BeginTrans();
  void CommitTrans();
  void RollbackTrans();
  bool inTransaction() const;
  int transactionDepth() const { return depth_; }

  // Errors the server reported on the last failed statement.
  const QVector<ProviderError>& Errors() const { return errors_; }
  void ClearErrors() {
    errors_.clear();
    lockKey_.reset();
  }

  // A record lock that another session holds: recorded as the server's lock
  // refusal (native error 1222), with the lock's key for the holder report.
  void SetLockConflict(qint64 key);
  std::optional<qint64> LockConflictKey() const { return lockKey_; }

  // Record locks: session locks on keyed records, held until released or until the
  // connection ends. TryLock gives false when another session holds the record.
  // Unlock forgets a key only once the server released it; a connection that cannot
  // release it is closed (which frees every lock it held) and the failure thrown.
  bool TryLock(qint64 key);
  // The key of a record (RecordKey) and TryLock on it, in one round trip; `key`
  // receives the key either way.
  bool TryLockRecord(const QString& table, const QString& keyText, qint64& key);
  // The same, and then the statements of `after` (with their values) sent with it:
  // one round trip for the lock and what is read under it. The statements run
  // whatever the lock gives; their answers go to `answers`, one each.
  bool TryLockRecordThen(const QString& table, const QString& keyText, qint64& key,
                         const QVector<QPair<QString, QVariantList>>& after, std::vector<Batch::Answer>& answers);
  // TryLockRecordThen in two steps (Batch::start, Batch::finish): StartLockRecordThen
  // sends the lock and `after` through `batch` (empty, of this connection) and returns
  // at once; FinishLockRecordThen waits for the answers and gives what
  // TryLockRecordThen gives. The lock is counted held as soon as its answer is read,
  // whoever reads it.
  void StartLockRecordThen(Batch& batch, const QString& table, const QString& keyText,
                           const QVector<QPair<QString, QVariantList>>& after);
  bool FinishLockRecordThen(Batch& batch, qint64& key, std::vector<Batch::Answer>& answers);
  void Unlock(qint64 key);
  void UnlockAll();
  // Counting a lock whose answer is still on its way (read first).
  const QList<qint64>& heldLocks() const {
    if (flight_) const_cast<Connection*>(this)->settle();
    return held_;
  }

  const ConnectionInfo& info() const { return info_; }
  // What further recordsets and statements are opened from.
  ConnectionInfo ConnectionString() const { return info_; }
  // The session that kept the last statement waiting for a lock (asked while it
  // waited); empty when none did.
  const std::optional<LockHolder>& LastBlocker() const { return blocker_; }
  // Open and answering: a connection the server closed (a restart) is found out
  // without a round trip, and is then closed.
  bool alive();
  // The catalog (schema) the connection works in.
  QString DefaultDatabase() const { return info_.catalog; }
  // Works in another catalog of the same database from now on, as a connection opened
  // for it would (its schema first on the search path: SearchPathOf), in one round
  // trip; a catalog the company does not have is refused as open refuses it, and the
  // connection stays in its own. Not inside a transaction.
  void UseCatalog(const QString& catalog);
  // The pool's reset of a connection handed back, sent without waiting for the server:
  // the settings statements changed, the search path of the catalog it works in, and
  // advisory locks somebody forgot (let go of at once; whether one was still held is
  // asked only after a statement that could take one outside the lock door). False when it could not be
  // sent (closed, inside a transaction).
  bool SendReset();
  // The answer to that reset, read when the connection is handed out again: false when
  // it failed (the connection is then closed) or a forgotten lock was found. True at
  // once when no reset is on its way; a round trip only when the answer has not come yet.
  bool FinishReset();
  int backendPid() const;
  PGconn* handle() const { return conn_; }
  // How many statements the connection keeps prepared (ReusedStatements).
  int preparedCount() const { return int(prepared_.size()); }
  // How many statements it has run, and how many times it waited for the server
  // (a batch is one wait for all its statements), since it was opened.
  qint64 statementsRun() const { return statements_; }
  qint64 roundTrips() const { return roundTrips_; }

  // The writes kept back on this connection's transaction (Deferred); null none.
  void setDeferred(std::shared_ptr<Deferred> d);
  Deferred* deferred() const { return deferred_.get(); }

 private:
  friend class ReusedStatements;
  friend class Batch;
  friend class Deferred::Own;
  std::shared_ptr<const void> life_ = std::make_shared<char>();
  void beforeStatement(const QByteArray& text, bool script = false);
  void dropDeferred();
  bool awaitAnswer();
  std::vector<Batch::Answer> runBatch(const QVector<QByteArray>& texts, const QVector<QVariantList>& params);
  // A batch sent (its answers then read by readBatch), and the one on its way.
  std::shared_ptr<Flight> startBatch(const QVector<QByteArray>& texts, const QVector<QVariantList>& params);
  void readBatch(Flight& f);
  // Reads the answers of the batch on its way, if any, before the connection does
  // anything else.
  void settle();
  // The same for a statement about to be sent: a connection closed, before or by
  // then, is an error.
  void settleOpen();
  std::shared_ptr<Flight> flight_;
  MorvoError errorOf(PGresult* r);
  MorvoError missingCatalog(const QString& catalog);
  PGresult* run(const QByteArray& text, const QByteArray& prepared, int n, const char* const* values, const int* lengths,
                const int* formats);
  PGresult* prepare(const QByteArray& text, int n, QByteArray& name);
  qint64 probeBlocker();
  // The holder last seen idle outside any transaction, and whether it was seen so
  // twice in a row: a window's edit lock, which no wait will see released.
  int idleBlockerPid_ = 0;
  bool blockerIsWindow_ = false;
  // The side connection that names holders never looks for holders itself: a slow
  // answer of its own would otherwise ask itself again, mid-statement.
  bool isProbe_ = false;
  void cancelForLock();
  void syncTransaction();
  // Sends what is owed on its own, for a statement that cannot carry it.
  void sendOwed();
  // Whether a control statement can wait for the next statement: a savepoint not while
  // writes are kept back (they must reach the server before it), none in a failed
  // transaction (the statement must fail where it is asked for).
  bool canOwe(bool savepoint = false) const;
  PGconn* conn_ = nullptr;
  int depth_ = 0;
  // BEGIN, SAVEPOINT, RELEASE and the writes of a batch sent later owed to the server, in
  // their order.
  struct Owed {
    QByteArray text;
    QVariantList params;
    bool write = false;
  };
  QVector<Owed> owed_;
  bool owesWrites() const;
  // A batch's writes sent with the next statement (Batch::later).
  void holdWrites(QVector<QByteArray>& texts, QVector<QVariantList>& params);
  bool owedBegin_ = false;
  struct TxThread* txOwner_ = nullptr;
  std::optional<LockHolder> blocker_;
  bool cancelledForLock_ = false;
  bool unanswered_ = false;
  bool resetSent_ = false;
  int resetAnswers_ = 0;  // the statements of the reset on its way, each with its answer
  // A statement since the last reset may have taken an advisory lock the lock door
  // does not count (SendReset then asks the server).
  bool uncountedLock_ = false;
  ConnectionInfo info_;
  QVector<ProviderError> errors_;
  std::optional<qint64> lockKey_;
  QList<qint64> held_;
  int reuse_ = 0;
  qint64 preparedSerial_ = 0;
  QHash<QByteArray, QByteArray> prepared_;
  qint64 statements_ = 0, roundTrips_ = 0;
  std::shared_ptr<Deferred> deferred_;
  int own_ = 0;
};

// While one is alive on a connection, the queries and changes it runs are prepared
// on their first run and then reused by their text (values stay parameters): an
// operation that runs the same few statements line after line has each parsed and
// planned once. The statements stay prepared for the connection's life, so a later
// operation of the same kind finds them ready.
class ReusedStatements {
 public:
  explicit ReusedStatements(Connection& cn) : cn_(cn) { ++cn_.reuse_; }
  ~ReusedStatements() { --cn_.reuse_; }
  ReusedStatements(const ReusedStatements&) = delete;
  ReusedStatements& operator=(const ReusedStatements&) = delete;

 private:
  Connection& cn_;
};

// The key of a record lock: the table ("schema.table") and the record's key values
// joined by "|", hashed by the server's own function, so that statements in SQL
// (morvo.record_key) compute the same key.
qint64 RecordKey(Connection& cn, const QString& table, const QString& keyText);

// Who holds what stopped `cn`: the session holding the record lock of its last
// refusal, or the one its last statement waited for. Never a session that has
// nothing to do with it; empty when none is known.
std::optional<LockHolder> FindLockHolder(Connection& cn);
// application_name of a workstation's connections, and its two halves.
QString ApplicationName(const QString& user, const QString& host);
void SplitApplicationName(const QString& name, QString& user, QString& host);

// libpq parameters of a connection (exposed for the benchmarks and the pool).
struct LibpqParams {
  QVector<QByteArray> keys;
  QVector<QByteArray> values;
};
LibpqParams ToLibpq(const ConnectionInfo& info);
// The search path of a connection to `catalog` (its schema, then the program's own),
// names checked (CheckedCatalog); for a connection to no catalog, the program's own.
QString SearchPathOf(const QString& catalog);
// How long a statement of the connection waits for a lock another session holds.
int LockWaitOf(const ConnectionInfo& info);
// How many side connections that name lock holders the program has opened.
int ProbeConnectionsOpened();

// Maps a SQLSTATE to the error number the procedures test and to a native number.
int32_t ErrorNumberOf(const QString& sqlState);
int32_t NativeErrorOf(const QString& sqlState);

// The first word of a statement, upper case ("SELECT", "WITH" ...).
QByteArray FirstWord(const QByteArray& sql);

// A list as one array parameter, in the text form the server reads ("{1,2,3}",
// "{"A","B"}"): the statement casts it (CAST($1 AS integer[])). Texts are quoted and
// escaped; an element marked in `nulls` is NULL.
QString ArrayText(const QVector<qlonglong>& values);
// Each double by the shortest digits that read back as it (infinities and NaN as the
// server reads).
QString ArrayText(const QVector<double>& values);
QString ArrayText(const QStringList& values, const QVector<bool>& nulls = {});

// A text literal for the rare places where a value must be written into SQL text
// (DDL, names built at run time): quoted and escaped.
QString QuoteLiteral(const QString& value);
// Names built at run time. Each accepts only the shapes the program builds and gives
// the name quoted, in the lower case the server folded the created names to;
// anything else throws DB_E_ERRORSINCOMMAND ("Invalid object name").
// A table, optionally "schema.table": only a table the program registered
// (RegisterKnownTables) or a member of a registered family (a two-digit year suffix,
// a warehouse number, a document kind) passes, in a registered catalog; while nothing
// is registered every name is refused.
QString SafeName(const QString& name);
// The same checks, giving the name unquoted in lower case (lock keys, texts).
QString CheckedTableName(const QString& name);
QString CheckedCatalog(const QString& name);
// A column name: letters, digits and "_"; quoted, and unquoted (lower case).
QString SafeColumn(const QString& name);
QString CheckedColumn(const QString& name);
// The program's tables and catalogs by family: a name, and the suffixes its members
// take (bits of NameSuffix; None: the name alone).
namespace NameSuffix {
enum : int {
  None = 1,       // the name alone
  Year = 2,       // a two-digit year: tbmov24
  Warehouse = 4,  // nothing, or a warehouse number 2 to 999: tbart, tbart2, tbart12
  BookYear = 8,   // a book number 2 and above, then a two-digit year: tbbolle224
  Company = 16,   // catalogs: nothing, or a three-digit company: articoli002
};
}
struct NameFamily {
  QString name;
  int suffixes = NameSuffix::None;
};
void RegisterTableFamilies(const QList<NameFamily>& families);
void RegisterCatalogFamilies(const QList<NameFamily>& families);
// Names registered as patterns (regular expressions on the lower-case name,
// "tbmov[0-9]{2}"): for the few names outside the families (tests, benchmarks).
void RegisterKnownTables(const QStringList& patterns);
void RegisterKnownCatalogs(const QStringList& patterns);
bool KnownTablesRegistered();
// True when the program defines the table (registered it).
bool KnownTable(const QString& name);

}  // namespace morvo::db
