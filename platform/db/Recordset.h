#pragma once
// Rows of a query held on the client, with a cursor over them, written back to their
// table through its primary key. Opened on a SELECT or a table name, either on a
// connection of its own (from the pool) or on a connection it is given (a lock
// connection, a business operation's transaction).
#include <QHash>
#include <QString>
#include <QVariant>
#include <QVector>
#include <functional>
#include <memory>

#include "platform/db/Connection.h"

namespace morvo::db {

enum CursorTypeEnum { adOpenForwardOnly = 0, adOpenKeyset = 1, adOpenDynamic = 2, adOpenStatic = 3 };
enum LockTypeEnum { adLockReadOnly = 1, adLockPessimistic = 2, adLockOptimistic = 3, adLockBatchOptimistic = 4 };
enum EditModeEnum { adEditNone = 0, adEditInProgress = 1, adEditAdd = 2 };
enum PositionEnum { adPosUnknown = -1, adPosBOF = -2, adPosEOF = -3 };
enum SearchDirectionEnum { adSearchBackward = -1, adSearchForward = 1 };
enum ObjectStateEnum { adStateClosed = 0, adStateOpen = 1 };
// Why a recordset moved or changed, as its listeners are told.
enum EventReasonEnum {
  adRsnAddNew = 1, adRsnDelete = 2, adRsnUpdate = 3, adRsnUndoUpdate = 4, adRsnUndoAddNew = 5,
  adRsnRequery = 7, adRsnResynch = 8, adRsnClose = 9, adRsnMove = 10, adRsnFirstChange = 11,
  adRsnMoveFirst = 12, adRsnMoveNext = 13, adRsnMovePrevious = 14, adRsnMoveLast = 15,
  // Rows of a list read ahead have come (more of them, the last of them).
  adRsnFetchProgress = 30, adRsnFetchComplete = 31,
};
// Field types as the callers test them.
enum DataTypeEnum {
  adSmallInt = 2, adInteger = 3, adDouble = 5, adCurrency = 6, adDate = 7, adBoolean = 11,
  adBigInt = 20, adNumeric = 131, adDBTimeStamp = 135, adVarWChar = 202, adLongVarBinary = 205,
};

class Recordset;
struct RecordsetData;

// One column of a recordset's current row.
class Field {
 public:
  Field(const Recordset* rs, int index) : rs_(const_cast<Recordset*>(rs)), index_(index) {}
  QString Name() const;
  QVariant Value() const;
  void SetValue(const QVariant& v) const;
  QVariant OriginalValue() const;
  // The value with a numeric column as the server's own decimal text ("19.9900"),
  // not through a double: what an amount of money is read from. Other columns, and
  // a value set since the row was read, as Value gives them.
  QVariant ExactValue() const;
  int Type() const;
  bool IsNull() const { return Value().isNull(); }
  // The server fills it (identity column).
  bool IsIdentity() const;
  int index() const { return index_; }

 private:
  Recordset* rs_;
  int index_;
};

class Recordset {
 public:
  Recordset();
  ~Recordset();
  Recordset(const Recordset&) = delete;
  Recordset& operator=(const Recordset&) = delete;

  // Opens a SELECT (or every row of a table named alone) on a pooled connection.
  void Open(const QString& source, const ConnectionInfo& info, int cursorType = adOpenKeyset,
            int lockType = adLockOptimistic);
  // As Open, reading the rows through a connection that is already at hand (a
  // SELECT takes no lock that its lock time-out would change); the recordset then
  // works on pooled connections as usual.
  void OpenVia(const QString& source, const ConnectionInfo& info, Connection& via, const QVariantList& params = {});
  // Opens on a given connection; every read and write goes through it.
  void Open(const QString& source, std::shared_ptr<Connection> cn, int cursorType = adOpenKeyset,
            int lockType = adLockOptimistic);
  // As Open, with values for $1, $2 ... in the source.
  void OpenParams(const QString& sql, const QVariantList& params, const ConnectionInfo& info);
  void OpenParams(const QString& sql, const QVariantList& params, std::shared_ptr<Connection> cn);
  // As OpenParams on `cn`, over the rows that statement already gave (an answer of a
  // Batch sent with other statements): no round trip of its own. Requery reads `sql`.
  void OpenResult(const QString& sql, const QVariantList& params, Result&& rows, std::shared_ptr<Connection> cn);
  // The same three on a connection the caller keeps (an engine's `Connection&`): every
  // read and write goes through it, and the recordset does not keep it alive. Used
  // after that connection is gone, the recordset throws (a closed object) instead of
  // reaching it; GivenConnection, Pin and ConnectionInUse then give it unowned.
  void Open(const QString& source, Connection& cn, int cursorType = adOpenKeyset, int lockType = adLockOptimistic);
  void OpenParams(const QString& sql, const QVariantList& params, Connection& cn);
  void OpenResult(const QString& sql, const QVariantList& params, Result&& rows, Connection& cn);
  // Opens a statement that a user typed or stored: it runs alone, as `readAs` (a
  // role that can only read the business tables), in a read-only transaction that
  // is rolled back; requeries do the same. The rows it gives are written back
  // through `writeAs` by their key, as usual.
  void OpenUserQuery(const QString& sql, const ConnectionInfo& readAs, const ConnectionInfo& writeAs);
  // Opens a SELECT whose rows keep coming after it returns, for a long list: its
  // first `firstRows` rows are read at once (the statement with that row limit: its
  // order should be whole, as "ORDER BY col, key" is), the rest on a pooled
  // connection of their own in libpq's single-row mode while the event loop runs.
  // The rows that have come can be read and moved over; RecordCount, MoveLast,
  // Find, SetFilter, Clone, Save and AddNew first wait for the last one, a move past
  // the rows that have come for the rows it needs. Rows the second reading gives
  // otherwise than the first replace them. Requery reads the same way again.
  // `firstSql`, when given, reads those first rows instead of `sql` with the limit:
  // a statement of the same parameters that gives the same columns and the first
  // `firstRows` rows of `sql` in its order (the limit taken where the plan is cheaper).
  void OpenAhead(const QString& sql, const QVariantList& params, const ConnectionInfo& info, int firstRows,
                 const QString& firstSql = QString());
  // Rows are still coming; how many are there now (without waiting).
  bool Fetching() const;
  int FetchedCount() const;
  // Waits until `rows` rows have come, or the last one (-1: the last one).
  void WaitFetched(int rows = -1) const;
  void Close();
  int State() const;
  bool IsOpen() const { return State() == adStateOpen; }

  // The SELECT the rows came from, and where they came from.
  const QString& Source() const;
  const QVariantList& Params() const;
  bool IsUserQuery() const;
  const ConnectionInfo& UserQueryReader() const;
  const ConnectionInfo& Info() const;
  // The connection the recordset was given, or nullptr when it uses pooled ones.
  std::shared_ptr<Connection> GivenConnection() const;
  // A connection to write through or lock on: the given one, or one it keeps (pinned)
  // from the pool until Unpin.
  std::shared_ptr<Connection> Pin();
  void Unpin();
  int LockType() const;

  // Cursor.
  bool Eof() const;
  bool Bof() const;
  void MoveFirst();
  void MoveLast();
  void MoveNext();
  void MovePrevious();
  void Move(int n);
  int RecordCount() const;
  int AbsolutePosition() const;        // 1-based; adPosBOF, adPosEOF, adPosUnknown
  void SetAbsolutePosition(int p);
  QVariant Bookmark() const;
  void SetBookmark(const QVariant& b);  // DB_E_BADBOOKMARK when the row is gone

  // Fields of the current row, by name (any case) or index.
  int FieldCount() const;
  QString FieldName(int i) const;
  int FieldIndex(const QString& name) const;  // -1 when absent
  // The same for a name the code spells out ("CODICE"), found without making a text
  // of it.
  int FieldIndex(const char* name) const;
  bool HasField(const QString& name) const { return FieldIndex(name) >= 0; }
  bool HasField(const char* name) const { return FieldIndex(name) >= 0; }
  Field Fields(const QString& name) const;    // error 3265 when absent
  Field Fields(const char* name) const;
  Field Fields(int i) const;
  QVariant Value(const QString& name) const { return Fields(name).Value(); }
  QVariant Value(const char* name) const { return Fields(name).Value(); }
  QVariant Value(int i) const;
  QVariant ExactValue(int i) const;
  void SetValue(const QString& name, const QVariant& v) { Fields(name).SetValue(v); }
  void SetValue(const char* name, const QVariant& v) { Fields(name).SetValue(v); }
  void SetValue(int i, const QVariant& v);
  QVariant OriginalValue(int i) const;
  int FieldType(int i) const;
  bool FieldIsIdentity(int i) const;

  // A field of the row at a 1-based position, without moving the cursor (grids);
  // the pending edit when that row is being edited.
  QVariant ValueAt(int position, int field) const;
  // The same as the server sent it: a numeric column as its decimal text.
  QVariant ExactValueAt(int position, int field) const;

  // Changes, written to the server at Update (a disconnected recordset keeps them).
  // While a sink is set, the change Update makes to a row of one table is handed to
  // it instead of being written: the table ("schema.table"), whether the row is
  // added, the columns set and their values (an added row may get columns of the
  // sink's own, a key it gives), and for a changed row its primary key's columns
  // and values. The sink writes them later with others and leaves the values it was
  // given as they are; the row keeps them and the columns the sink added (the
  // server's defaults are not read back). A sink that gives false leaves the change
  // to Update.
  struct Change {
    QString table;
    bool added = false;
    QStringList columns;
    QVariantList values;
    QStringList keyColumns;
    QVariantList keyValues;
    // The table's columns (by their names as above) and their types as a statement
    // names them ("double precision", "public.citext").
    QHash<QString, QString> types;
  };
  using WriteSink = std::function<bool(Change& change)>;
  void SetWriteSink(WriteSink sink);
  // The table an added row is written to and, for each field of the recordset, the
  // column of that table it is (empty for a field of another table or none), as Update
  // hands them to a sink; false when the rows are written to no table. For a writer that
  // builds its rows by field number and writes them itself (AddWritten), once for all
  // its rows.
  bool AddedRowTable(QString& table, QStringList& columns, QHash<QString, QString>& types);
  // A row added with `values` (one a field) in the fields `set` (the rest Null), each
  // checked and converted as SetValue converts it (the converted value left in
  // `values`), kept as a saved row whose writing the caller has taken on, as a sink
  // takes it: the cursor stands on it, and the events are those of AddNew and Update.
  // No field is looked up by name, no value copied.
  void AddWritten(QVector<QVariant>& values, const QVector<bool>& set);
  void AddNew();
  void Update();
  // The same for a changed row of one table found by its key, written with the
  // connection's next statement (Batch::later) instead of at once: for a
  // row this transaction made or holds. The row keeps the values set (nothing is read
  // back); any other change is written as Update writes it.
  void UpdateLater();
  void CancelUpdate();
  void Delete();
  int EditMode() const;

  void Requery();
  // Reads the current row again from the server (another workstation may have changed it).
  void Resync();
  // Moves to the first row whose whole-number field `field` is `value`, found through
  // an index of the rows kept on the client (built once, kept up as rows come);
  // Eof when none is. Other fields are searched by Find.
  void FindKey(const QString& field, const QVariant& value);
  // Moves to the next row (from the current one, after `skip` rows) meeting a criterion
  // "FIELD op value"; Eof (or Bof backwards) when none does.
  void Find(const QString& criterion, int skip = 0, int direction = adSearchForward);
  // Shows only the rows meeting an expression ("A = 'x' AND (B > 3 OR C LIKE 'Z*')");
  // empty for all. Error 3001 for an expression it cannot read.
  void SetFilter(const QString& expression);
  const QString& Filter() const;
  // A second cursor over the same rows.
  std::shared_ptr<Recordset> Clone() const;

  // A disconnected recordset of rows read elsewhere (another maker's database).
  void OpenRows(const QStringList& names, const QVector<unsigned>& types, const QVector<QVector<QVariant>>& rows,
                const QString& source);

  // A disconnected record of row `row` of rows read elsewhere, kept shared (and only
  // read): its values taken from them as they are asked for, none made before. The
  // records made of the same rows with `same` (one made of them before) share its
  // columns and the index of their names, so that a name is looked up once for all.
  // A record written to keeps its changes (as OpenRows does).
  void OpenRowOf(std::shared_ptr<Result> rows, int row, const Recordset* same = nullptr);

  // Saves the rows to a file, and opens a disconnected recordset from one.
  void Save(const QString& path) const;
  void OpenFile(const QString& path);

  // The lock key text of the current row in the table of column `col`:
  // "schema.table" and "|"-joined key values; empty when the table has no key.
  bool RecordKeyText(int col, QString& table, QString& keyText) const;

  // Record locks taken for this recordset's rows (on its pinned or given connection).
  void AddHeldLock(qint64 key) { locks_.append(key); }
  QList<qint64> TakeHeldLocks() {
    QList<qint64> l;
    l.swap(locks_);
    return l;
  }
  bool HoldsLocks() const { return !locks_.isEmpty(); }
  // The connection writes and locks go through when there is one at hand (given or
  // pinned); nullptr when the recordset uses pooled connections.
  std::shared_ptr<Connection> ConnectionInUse() const;

  // Listeners are told every move and change, with its reason.
  using Listener = std::function<void(int reason)>;
  int AddListener(Listener l);
  void RemoveListener(int id);

 private:
  friend class Field;
  void openOn(const QString& source, const QVariantList& params, bool readOnlyQuery = false, Connection* via = nullptr);
  // The rows of the statement just run (or given) become the recordset's.
  void adopt(Result&& r);
  void reset(std::shared_ptr<RecordsetData> d);
  void dropPinOtherThan(const ConnectionInfo& info);
  void rebuildView() const;
  void notify(int reason);
  int currentRow() const;  // index into the rows, -1 when none
  void requireCurrent() const;
  void saveIfEditing();
  void moveTo(int viewPos, int reason);
  std::shared_ptr<Connection> writer();
  // Reads the rows of a reading ahead that have come; with `until` >= 0 waits for
  // that many rows of the view (all for INT_MAX) or the last one.
  void fetchRows(int until) const;
  void afterFetch(int tell, bool changed, bool done) const;

  std::shared_ptr<RecordsetData> d_;
  mutable QVector<int> view_;
  mutable quint64 viewGen_ = ~0ull;
  mutable int pos_ = -1;           // index into view_; -1 Bof, view_.size() Eof
  mutable int posRow_ = -1;        // row index at pos_ (survives a view rebuild)
  QString filter_;
  std::function<bool(int)> filterFn_;
  // Pending edit of the current row.
  int editMode_ = adEditNone;
  bool later_ = false;  // UpdateLater: the change goes with the connection's next statement
  int editRow_ = -1;
  QVector<QVariant> edit_;
  QVector<bool> editSet_;
  // The row at a 1-based position (checked) in `row`; the pending edit of the field
  // when that row is being edited, else null.
  const QVariant* editatoA(int position, int field, int& row) const;
  int beforeAddRow_ = -1;
  std::shared_ptr<Connection> pinned_;
  QList<qint64> locks_;
  QHash<int, Listener> listeners_;
  int nextListener_ = 1;
};

// The SQL text of a table named alone ("tbArticoli" -> "SELECT * FROM tbArticoli").
QString SourceSql(const QString& source);

}  // namespace morvo::db
