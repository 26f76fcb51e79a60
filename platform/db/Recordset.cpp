#include "platform/db/Recordset.h"

#include <QDate>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QElapsedTimer>
#include <QSet>
#include <QSocketNotifier>
#include <QTimer>
#include <climits>
#include <cmath>
#include <cstring>
#include <optional>
#include <thread>
#include <libpq-fe.h>
#include <poll.h>

#include "platform/db/Pool.h"
#include "platform/db/Transaction.h"

namespace morvo::db {

namespace {
// A column of an edited or written row that still holds what was read: the row's
// values are not copied when one of its fields is set, only looked up when asked for.
struct ComeLetto {};
}  // namespace
}  // namespace morvo::db
Q_DECLARE_METATYPE(morvo::db::ComeLetto)
namespace morvo::db {
namespace {
bool comeLetto(const QVariant& v) { return v.metaType() == QMetaType::fromType<ComeLetto>(); }
const QVariant& marcaComeLetto() {
  static const QVariant m = QVariant::fromValue(ComeLetto{});
  return m;
}
}  // namespace


namespace {
const QString kSource = QStringLiteral("Recordset");

[[noreturn]] void fail(int32_t n, const QString& text = QString()) {
  throw MorvoError(n, kSource, text.isEmpty() ? ErrorText(n) : text);
}

// What the write-back needs to know of a table.
struct TableMeta {
  bool ok = false;
  QString qualified;           // schema.table
  QHash<int, QString> attname; // attnum -> column name
  QVector<int> pk;             // attnums of the primary key
  QSet<int> identity;
  // column name -> its type as a statement names it (qualified outside the system's
  // own types), for a writer that reads the values as that type
  QHash<QString, QString> types;
};

struct MetaCache {
  QMutex mutex;
  QHash<QString, TableMeta> tables;
};
MetaCache& metaCache() {
  static MetaCache* c = new MetaCache;
  return *c;
}

QString metaKey(const ConnectionInfo& i, unsigned oid) {
  return i.host + QLatin1Char('|') + i.port + QLatin1Char('|') + i.database + QLatin1Char('|') + QString::number(oid);
}

std::optional<TableMeta> cachedMeta(const ConnectionInfo& i, unsigned oid) {
  QMutexLocker l(&metaCache().mutex);
  auto it = metaCache().tables.constFind(metaKey(i, oid));
  if (it == metaCache().tables.constEnd()) return std::nullopt;
  return *it;
}

TableMeta loadMeta(Connection& cn, unsigned oid) {
  if (auto m = cachedMeta(cn.info(), oid)) return *m;
  const QString key = metaKey(cn.info(), oid);
  TableMeta m;
  // One round trip: the table's name, its columns and where each stands in the primary key.
  Result t = cn.execute(QStringLiteral("SELECT n.nspname, c.relname, a.attnum, a.attname, a.attidentity, "
                                       "array_position(i.indkey::int2[], a.attnum), "
                                       "CASE WHEN y.typnamespace = 'pg_catalog'::regnamespace THEN format_type(a.atttypid, a.atttypmod) "
                                       "ELSE quote_ident(yn.nspname) || '.' || quote_ident(y.typname) END FROM pg_class c "
                                       "JOIN pg_namespace n ON n.oid = c.relnamespace "
                                       "LEFT JOIN pg_attribute a ON a.attrelid = c.oid AND a.attnum > 0 AND NOT a.attisdropped "
                                       "LEFT JOIN pg_type y ON y.oid = a.atttypid LEFT JOIN pg_namespace yn ON yn.oid = y.typnamespace "
                                       "LEFT JOIN pg_index i ON i.indrelid = c.oid AND i.indisprimary "
                                       "WHERE c.oid = $1 AND c.relkind IN ('r', 'p')"),
                        {qlonglong(oid)});
  if (t.rows() > 0) {
    m.ok = true;
    m.qualified = t.text(0, 0) + QLatin1Char('.') + t.text(0, 1);
    QMap<int, int> pk;  // position in the key -> attnum
    for (int r = 0; r < t.rows(); ++r) {
      if (t.isNull(r, 2)) continue;  // a table without columns
      const int n = t.value(r, 2).toInt();
      m.attname.insert(n, t.text(r, 3));
      if (!t.isNull(r, 6)) m.types.insert(t.text(r, 3), t.text(r, 6));
      if (!t.text(r, 4).isEmpty()) m.identity.insert(n);
      if (!t.isNull(r, 5)) pk.insert(t.value(r, 5).toInt(), n);
    }
    for (int n : std::as_const(pk)) m.pk.append(n);
  }
  QMutexLocker l(&metaCache().mutex);
  metaCache().tables.insert(key, m);
  return m;
}

int adoType(unsigned oid) {
  switch (oid) {
    case 16: return adBoolean;
    case 20: return adBigInt;
    case 21: return adSmallInt;
    case 23: return adInteger;
    case 700:
    case 701: return adDouble;
    case 1700: return adNumeric;
    case 1082: return adDate;
    case 1114:
    case 1184: return adDBTimeStamp;
    case 17: return adLongVarBinary;
    default: return adVarWChar;
  }
}

// A number as the server writes it ("-1234.5678"): what an amount is given as.
const QRegularExpression& testoDecimale() {
  static const QRegularExpression forma(QStringLiteral("^[+-]?(\\d+)(\\.\\d*)?$"));
  return forma;
}

// The same test by hand, for the values written row after row (the amounts of every
// document line): no expression run for each. `intero` gets the whole digits.
bool formaDecimale(QStringView t, QStringView* intero = nullptr) {
  qsizetype i = 0;
  if (i < t.size() && (t[i] == u'+' || t[i] == u'-')) ++i;
  const qsizetype a = i;
  while (i < t.size() && t[i] >= u'0' && t[i] <= u'9') ++i;
  if (i == a) return false;
  const qsizetype b = i;
  if (i < t.size() && t[i] == u'.') {
    ++i;
    while (i < t.size() && t[i] >= u'0' && t[i] <= u'9') ++i;
  }
  if (i != t.size()) return false;
  if (intero) *intero = t.mid(a, b - a);
  return true;
}

// Whether two decimal texts are the same number ("12.5" and "12.5000").
bool stessoDecimale(const QString& a, const QString& b) {
  const auto forma = [](const QString& t) {
    const QRegularExpressionMatch m = testoDecimale().match(t.trimmed());
    if (!m.hasMatch()) return QString();
    QString intero = m.captured(1), parte = m.captured(2).mid(1);
    while (intero.size() > 1 && intero.startsWith(QLatin1Char('0'))) intero.remove(0, 1);
    while (parte.endsWith(QLatin1Char('0'))) parte.chop(1);
    const bool zero = intero == QLatin1String("0") && parte.isEmpty();
    return (t.trimmed().startsWith(QLatin1Char('-')) && !zero ? QStringLiteral("-") : QString()) + intero + QLatin1Char('.') + parte;
  };
  const QString x = forma(a);
  return !x.isEmpty() && x == forma(b);
}

QVariant coerce(const QVariant& v, unsigned oid) {
  if (v.isNull() || !v.isValid()) return QVariant();
  const QMetaType::Type t = MetaTypeOf(oid);
  if (v.typeId() == int(t)) return v;
  if (t == QMetaType::QString) return QVariant(v.toString());
  if (v.typeId() == QMetaType::QString) {
    QString s = v.toString().trimmed();
    if (s.isEmpty()) return QVariant();
    // A numeric column keeps an amount's decimal text as it is: the server reads it
    // exactly, where its double would lose the digits beyond fifteen or sixteen.
    if (oid == 1700 && formaDecimale(s)) return QVariant(s);
    bool ok = false;
    switch (t) {
      case QMetaType::Int: {
        const double d = s.toDouble(&ok);
        if (ok && std::abs(d) < 2147483647.0) return QVariant(int(d < 0 ? d - 0.5 : d + 0.5));
        ok = false;
        break;
      }
      case QMetaType::LongLong: {
        const qlonglong n = s.toLongLong(&ok);
        if (ok) return QVariant(n);
        break;
      }
      case QMetaType::Double: {
        double d = s.toDouble(&ok);
        if (!ok) d = QString(s).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
        if (ok) return QVariant(d);
        break;
      }
      case QMetaType::Bool:
        if (s == QLatin1String("0") || s.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) return QVariant(false);
        if (s == QLatin1String("1") || s == QLatin1String("-1") || s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
          return QVariant(true);
        break;
      case QMetaType::QDate: {
        const QDate d = QDate::fromString(s, Qt::ISODate);
        if (d.isValid()) return QVariant(d);
        break;
      }
      default: break;
    }
    fail(DB_E_CANTCONVERTVALUE, QStringLiteral("The value '%1' does not fit the field").arg(v.toString()));
  }
  if (t == QMetaType::Int && v.typeId() == QMetaType::Bool) return QVariant(v.toBool() ? 1 : 0);
  if ((t == QMetaType::Int || t == QMetaType::LongLong) &&
      (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)) {
    const double d = v.toDouble();
    const double limit = t == QMetaType::Int ? 2147483647.0 : 9.2e18;
    if (!std::isfinite(d) || std::abs(d) > limit)
      fail(DB_E_CANTCONVERTVALUE, QStringLiteral("The value '%1' does not fit the field").arg(v.toString()));
    return t == QMetaType::Int ? QVariant(int(std::llround(d))) : QVariant(qlonglong(std::llround(d)));
  }
  if (t == QMetaType::Int && v.typeId() == QMetaType::LongLong) {
    const qlonglong n = v.toLongLong();
    if (n > 2147483647LL || n < -2147483648LL)
      fail(DB_E_CANTCONVERTVALUE, QStringLiteral("The value '%1' does not fit the field").arg(v.toString()));
    return QVariant(int(n));
  }
  QVariant c = v;
  if (!c.convert(QMetaType(t))) fail(DB_E_CANTCONVERTVALUE);
  return c;
}

// A value the column cannot hold is refused, never cut: whole numbers beyond the
// column's size, decimals beyond its precision.
QVariant inRange(const QVariant& v, unsigned oid, int mod) {
  if (v.isNull()) return v;
  auto refuse = [&] {
    // As the server would refuse it: a value a user can type.
    const QString text = QStringLiteral("The value '%1' is out of the range of the field").arg(v.toString());
    throw MorvoError(DB_E_CANTCONVERTVALUE, kSource, text)
        .withProviderErrors({ProviderError{DB_E_CANTCONVERTVALUE, text, kSource, QStringLiteral("22003"), 0, {}, 0}});
  };
  switch (oid) {
    case 21: {
      const double d = v.toDouble();
      if (d < -32768 || d > 32767) refuse();
      break;
    }
    case 1700:
      if (mod >= 4) {
        const int precision = ((mod - 4) >> 16) & 0xFFFF, scale = (mod - 4) & 0xFFFF;
        if (v.typeId() == QMetaType::QString) {
          // the whole digits of the text, leading zeros aside
          const QString testo = v.toString().trimmed();
          QStringView intero;
          if (formaDecimale(testo, &intero)) {
            while (intero.size() > 1 && intero.startsWith(u'0')) intero = intero.mid(1);
            if (intero != u"0" && intero.size() > precision - scale) refuse();
            break;
          }
        }
        const double d = std::abs(v.toDouble());
        if (!std::isfinite(d) || d >= std::pow(10.0, precision - scale)) refuse();
      }
      break;
    case 700:
    case 701:
      if (!std::isfinite(v.toDouble())) refuse();
      break;
    default: break;
  }
  return v;
}

// ---------------------------------------------------------------------------
// Filter and Find expressions.

struct Token {
  enum Kind { End, Ident, Str, Num, Date, Op, LParen, RParen, And, Or, Like, Null, Is, Not } kind = End;
  QString text;
};

class Lexer {
 public:
  explicit Lexer(const QString& s) : s_(s) {}
  Token next() {
    while (i_ < s_.size() && s_.at(i_).isSpace()) ++i_;
    Token t;
    if (i_ >= s_.size()) return t;
    const QChar c = s_.at(i_);
    if (c == QLatin1Char('(')) { ++i_; t.kind = Token::LParen; return t; }
    if (c == QLatin1Char(')')) { ++i_; t.kind = Token::RParen; return t; }
    if (c == QLatin1Char('\'')) {
      ++i_;
      QString v;
      for (;;) {
        if (i_ >= s_.size()) bad();
        if (s_.at(i_) == QLatin1Char('\'')) {
          if (i_ + 1 < s_.size() && s_.at(i_ + 1) == QLatin1Char('\'')) { v += QLatin1Char('\''); i_ += 2; continue; }
          ++i_;
          break;
        }
        v += s_.at(i_++);
      }
      t.kind = Token::Str;
      t.text = v;
      return t;
    }
    if (c == QLatin1Char('#')) {
      const qsizetype e = s_.indexOf(QLatin1Char('#'), i_ + 1);
      if (e < 0) bad();
      t.kind = Token::Date;
      t.text = s_.mid(i_ + 1, e - i_ - 1);
      i_ = e + 1;
      return t;
    }
    if (QStringLiteral("<>=!").contains(c)) {
      QString op = c;
      ++i_;
      if (i_ < s_.size() && (s_.at(i_) == QLatin1Char('=') || s_.at(i_) == QLatin1Char('>'))) op += s_.at(i_++);
      if (op == QLatin1String("!")) bad();
      t.kind = Token::Op;
      t.text = op == QLatin1String("!=") ? QStringLiteral("<>") : op;
      return t;
    }
    if (c.isDigit() || ((c == QLatin1Char('-') || c == QLatin1Char('+') || c == QLatin1Char('.')) && i_ + 1 < s_.size() &&
                        (s_.at(i_ + 1).isDigit() || s_.at(i_ + 1) == QLatin1Char('.')))) {
      qsizetype j = i_ + 1;
      while (j < s_.size() && (s_.at(j).isDigit() || s_.at(j) == QLatin1Char('.'))) ++j;
      t.kind = Token::Num;
      t.text = s_.mid(i_, j - i_);
      i_ = j;
      return t;
    }
    if (c == QLatin1Char('[')) {
      const qsizetype e = s_.indexOf(QLatin1Char(']'), i_);
      if (e < 0) bad();
      t.kind = Token::Ident;
      t.text = s_.mid(i_ + 1, e - i_ - 1);
      i_ = e + 1;
      return t;
    }
    if (c.isLetter() || c == QLatin1Char('_')) {
      qsizetype j = i_;
      while (j < s_.size() && (s_.at(j).isLetterOrNumber() || s_.at(j) == QLatin1Char('_') || s_.at(j) == QLatin1Char('.'))) ++j;
      const QString w = s_.mid(i_, j - i_);
      i_ = j;
      const QString u = w.toUpper();
      t.text = w;
      if (u == QLatin1String("AND")) t.kind = Token::And;
      else if (u == QLatin1String("OR")) t.kind = Token::Or;
      else if (u == QLatin1String("LIKE")) t.kind = Token::Like;
      else if (u == QLatin1String("NULL")) t.kind = Token::Null;
      else if (u == QLatin1String("IS")) t.kind = Token::Is;
      else if (u == QLatin1String("NOT")) t.kind = Token::Not;
      else t.kind = Token::Ident;
      return t;
    }
    bad();
  }
  [[noreturn]] static void bad() { fail(ERR_ARGUMENTS); }

 private:
  QString s_;
  qsizetype i_ = 0;
};

using RowValue = std::function<QVariant(int row, int col)>;
using Pred = std::function<bool(int row)>;

// The typographic apostrophes that texts are sometimes saved with match the plain one.
QString plainApostrophes(QString s) {
  return s.replace(QChar(0x2019), QLatin1Char('\'')).replace(QChar(0x2018), QLatin1Char('\''));
}

// How long a reading ahead given up halfway may take to stop before its connection is
// closed instead of reused (ms).
constexpr qint64 kAbbandonoMs = 500;
// How long a slice of reading ahead keeps the event loop (ms).
constexpr int kFetchSliceMs = 12;
// How often the listeners hear of rows that have come (ms).
constexpr int kFetchTellMs = 150;

bool compareValues(const QVariant& field, const QString& op, const Token& lit) {
  if (lit.kind == Token::Null) {
    if (op == QLatin1String("=")) return field.isNull();
    if (op == QLatin1String("<>")) return !field.isNull();
    return false;
  }
  if (field.isNull()) return false;
  int cmp = 0;
  const int ft = field.typeId();
  const bool numericField = ft == QMetaType::Int || ft == QMetaType::LongLong || ft == QMetaType::Double || ft == QMetaType::Bool;
  if (op == QLatin1String("LIKE")) {
    QString pattern = QRegularExpression::escape(plainApostrophes(lit.text));
    pattern.replace(QLatin1String("\\*"), QLatin1String(".*")).replace(QLatin1String("\\%"), QLatin1String(".*")).replace(QLatin1String("%"), QLatin1String(".*"));
    const QRegularExpression re(QLatin1Char('^') + pattern + QLatin1Char('$'),
                                QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    return re.match(plainApostrophes(field.toString())).hasMatch();
  }
  bool numLit = lit.kind == Token::Num;
  double litNum = 0;
  if (lit.kind == Token::Str && numericField) litNum = lit.text.trimmed().toDouble(&numLit);
  else if (numLit) litNum = lit.text.toDouble();
  if (numLit && numericField) {
    const double f = field.toDouble();
    cmp = f < litNum ? -1 : (f > litNum ? 1 : 0);
  } else if (lit.kind == Token::Date || ft == QMetaType::QDate) {
    const QDate fd = field.toDate();
    QDate ld = QDate::fromString(lit.text, Qt::ISODate);
    if (!ld.isValid()) ld = QDate::fromString(lit.text, QStringLiteral("M/d/yyyy"));
    if (!fd.isValid() || !ld.isValid()) return false;
    cmp = fd < ld ? -1 : (fd > ld ? 1 : 0);
  } else {
    cmp = QString::compare(plainApostrophes(field.toString()), plainApostrophes(lit.text), Qt::CaseInsensitive);
    cmp = cmp < 0 ? -1 : (cmp > 0 ? 1 : 0);
  }
  if (op == QLatin1String("=")) return cmp == 0;
  if (op == QLatin1String("<>")) return cmp != 0;
  if (op == QLatin1String("<")) return cmp < 0;
  if (op == QLatin1String(">")) return cmp > 0;
  if (op == QLatin1String("<=")) return cmp <= 0;
  if (op == QLatin1String(">=")) return cmp >= 0;
  return false;
}

class Parser {
 public:
  Parser(const QString& text, std::function<int(const QString&)> column, RowValue value)
      : lex_(text), column_(std::move(column)), value_(std::move(value)) {
    advance();
  }
  Pred parse() {
    Pred p = expr();
    if (tok_.kind != Token::End) Lexer::bad();
    return p;
  }
  // One comparison only, as a search criterion allows.
  Pred parseSingle() {
    Pred p = comparison();
    if (tok_.kind != Token::End) Lexer::bad();
    return p;
  }

 private:
  void advance() { tok_ = lex_.next(); }
  Pred expr() {
    Pred l = term();
    while (tok_.kind == Token::Or) {
      advance();
      Pred r = term();
      l = [l, r](int row) { return l(row) || r(row); };
    }
    return l;
  }
  Pred term() {
    Pred l = factor();
    while (tok_.kind == Token::And) {
      advance();
      Pred r = factor();
      l = [l, r](int row) { return l(row) && r(row); };
    }
    return l;
  }
  Pred factor() {
    if (tok_.kind == Token::LParen) {
      advance();
      Pred p = expr();
      if (tok_.kind != Token::RParen) Lexer::bad();
      advance();
      return p;
    }
    return comparison();
  }
  Pred comparison() {
    if (tok_.kind != Token::Ident) Lexer::bad();
    QString name = tok_.text;
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    int col = column_(name);
    if (col < 0 && dot >= 0) col = column_(name.mid(dot + 1));
    if (col < 0) Lexer::bad();
    advance();
    QString op;
    if (tok_.kind == Token::Op) {
      op = tok_.text;
      advance();
    } else if (tok_.kind == Token::Like) {
      op = QStringLiteral("LIKE");
      advance();
    } else if (tok_.kind == Token::Is) {
      advance();
      op = QStringLiteral("=");
      if (tok_.kind == Token::Not) {
        op = QStringLiteral("<>");
        advance();
      }
      if (tok_.kind != Token::Null) Lexer::bad();
    } else {
      Lexer::bad();
    }
    if (tok_.kind != Token::Str && tok_.kind != Token::Num && tok_.kind != Token::Date && tok_.kind != Token::Null)
      Lexer::bad();
    if (op == QLatin1String("LIKE") && tok_.kind != Token::Str) Lexer::bad();
    const Token lit = tok_;
    advance();
    RowValue value = value_;
    return [value, col, op, lit](int row) { return compareValues(value(row, col), op, lit); };
  }

  Lexer lex_;
  Token tok_;
  std::function<int(const QString&)> column_;
  RowValue value_;
};

}  // namespace

// ---------------------------------------------------------------------------

struct RecordsetData {
  struct Column {
    QString name;
    unsigned type = 0;
    int mod = -1;        // the type's modifier (numeric precision and scale)
    unsigned table = 0;  // oid of the table it comes from, 0 for an expression
    int tableCol = 0;    // its attnum there
  };
  struct Row {
    int src = -1;      // row of the server result, -1 for a row added here
    int overlay = -1;  // values written since, -1 for none
    bool deleted = false;
  };
  ConnectionInfo info;
  // The connection the rows were opened on: shared, or lent by a caller that keeps
  // it (then `lender` tells whether it is still there).
  std::shared_ptr<Connection> given;
  bool lent = false;
  std::weak_ptr<const void> lender;
  // The given connection, refused once a lent one is gone.
  const std::shared_ptr<Connection>& on() const {
    if (gone()) fail(ERR_OBJECT_CLOSED, QStringLiteral("The connection the rows were opened on is gone."));
    return given;
  }
  // Whether a lent connection is gone.
  bool gone() const { return lent && lender.expired(); }
  void lend(Connection& cn) {
    given = std::shared_ptr<Connection>(std::shared_ptr<Connection>(), &cn);
    lent = true;
    lender = cn.Life();
  }
  bool disconnected = false;
  // Rows of a statement a user typed or stored: read as `readInfo` (a role that can
  // only read), written back through `info` by key like any other rows.
  bool userQuery = false;
  ConnectionInfo readInfo;
  QString source;
  QVariantList params;
  int lockType = adLockOptimistic;
  std::shared_ptr<Result> result;
  QVector<Column> columns;
  // lower-case name -> first column of that name; a plain name also in upper case,
  // as the program's code spells the fields, found without folding it
  QHash<QString, int> byName;
  static void indexInto(QHash<QString, int>& byName, const QString& name, int c) {
    const QString key = name.toLower();
    if (byName.contains(key)) return;
    byName.insert(key, c);
    bool plain = true;
    for (const QChar ch : key)
      if (ch.unicode() > 0x7f) plain = false;
    if (plain) {
      const QString upper = key.toUpper();
      if (!byName.contains(upper)) byName.insert(upper, c);
    }
  }
  void indexName(const QString& name, int c) { indexInto(byName, name, c); }
  // Names the code spells out, by where their text lies (a literal's place does not
  // change), with the text itself to check them by: a name asked for line after line
  // is found without hashing it. Emptied when the columns change.
  struct NomeVisto {
    const char* dove = nullptr;
    int indice = -1;
    char testo[24] = {};
  };
  static constexpr int kVisti = 128;
  // made at the first name asked for; shared by the records made of one result (OpenRowOf)
  mutable std::shared_ptr<NomeVisto[]> visti;
  void dimenticaNomi() const {
    if (visti)
      for (int i = 0; i < kVisti; ++i) visti[i].dove = nullptr;
  }
  QVector<Row> rows;
  QVector<QVector<QVariant>> overlays;
  quint64 gen = 0;             // changes whenever rows are added or deleted
  QHash<unsigned, TableMeta> meta;
  // Tables of the columns whose key and columns are not read yet (needMeta).
  QVector<unsigned> metaPending;
  Recordset::WriteSink writeSink;

  // What the write-back needs of the tables of the rows is read when it is first
  // needed (an edit, a delete, a row read again, a lock key), not at the open: rows
  // that are only read cost no round trip for it, and a table read once (by any
  // recordset) none again. Read through `at` when given (the recordset's own
  // connection), else on a pooled one.
  void needMeta(Connection* at) {
    if (metaPending.isEmpty()) return;
    std::shared_ptr<Connection> held;
    for (unsigned t : std::as_const(metaPending)) {
      if (meta.contains(t)) continue;
      if (auto m = cachedMeta(at ? at->info() : info, t)) {
        meta.insert(t, *m);
        continue;
      }
      if (!at) {
        held = Acquire(info);
        at = held.get();
      }
      meta.insert(t, loadMeta(*at, t));
    }
    metaPending.clear();
  }

  // A reading ahead under way (OpenAhead): its connection, in single-row mode, and
  // the count of rows it has given. Gone once its last row has come.
  struct Fetch {
    std::shared_ptr<Connection> cn;
    std::unique_ptr<QSocketNotifier> notifier;
    std::unique_ptr<QObject> context;  // the continuations of the reading go with it
    int seen = 0;
    bool busy = false;
    bool finished = false;
    // The listeners hear of new rows a few times a second, not at every slice: a grid
    // growing by each handful of rows would cost more than the rows.
    QElapsedTimer told;
    int untold = 0;
    ~Fetch() {
      notifier.reset();
      context.reset();
      // Given up halfway (the next search of a list typed into): the statement is
      // stopped, as a long list's sort sends nothing until it is done and the server
      // would work on for a list nobody reads; what it sent is read and dropped, and the
      // connection goes back to the pool for the next reading instead of one opened
      // anew. One that does not settle at once is closed, and the pool drops it.
      if (!finished && cn && !abbandona()) cn->close();
    }
    // Stops the statement on its way and reads its answer to the end, within a bound.
    bool abbandona() {
      PGconn* pc = cn->handle();
      if (!pc || PQstatus(pc) != CONNECTION_OK) return false;
      // The stop is asked from a thread of its own: a server that no longer answers may
      // keep the asking waiting, and the wait below is bounded. Until the statement is
      // seen stopped by it, the stop may still be on its way, and would stop the
      // connection's next statement: one whose statement ended otherwise is not reused.
      bool stopping = false, stopped = false;
      if (PQtransactionStatus(pc) == PQTRANS_ACTIVE) {
        stopping = true;
        PGcancel* c = PQgetCancel(pc);
        if (!c) return false;
        std::thread([c] {
          char buf[256];
          PQcancel(c, buf, sizeof buf);
          PQfreeCancel(c);
        }).detach();
      }
      QElapsedTimer clock;
      clock.start();
      for (;;) {
        if (!PQconsumeInput(pc)) return false;
        while (!PQisBusy(pc)) {
          PGresult* r = PQgetResult(pc);
          if (!r) return PQtransactionStatus(pc) == PQTRANS_IDLE && stopped == stopping;
          if (const char* state = PQresultErrorField(r, PG_DIAG_SQLSTATE); state && std::strcmp(state, "57014") == 0)
            stopped = true;
          PQclear(r);
        }
        const qint64 left = kAbbandonoMs - clock.elapsed();
        if (left <= 0) return false;
        pollfd pfd{PQsocket(pc), POLLIN, 0};
        if (poll(&pfd, 1, int(left)) < 0 && errno != EINTR) return false;
      }
    }
  };
  std::unique_ptr<Fetch> fetch;
  int ahead = 0;  // rows read at once by OpenAhead; 0 for a plain open
  QString aheadFirst;  // the statement of those rows, when not the source with a limit
  std::optional<MorvoError> fetchError;
  // Indexes of whole-number fields kept on the client: value -> first row, and the
  // rows indexed so far.
  QHash<int, QHash<qint64, int>> keys;
  QHash<int, int> keyRows;

  QVariant value(int row, int col) const {
    const Row& r = rows[row];
    if (r.overlay >= 0) {
      const QVariant& v = overlays[r.overlay][col];
      if (!comeLetto(v)) return v;
    }
    if (r.src < 0 || !result) return QVariant();
    return result->value(r.src, col);
  }
  // Whether the column of the row holds a value written since it was read.
  bool scritta(int row, int col) const {
    const Row& r = rows[row];
    return r.overlay >= 0 && !comeLetto(overlays[r.overlay][col]);
  }
  // The value as the server gave it, for finding the row again: a numeric column
  // travels as the server's own decimal text, not through a double.
  QVariant asRead(int row, int col) const {
    const Row& r = rows[row];
    if (!scritta(row, col) && r.src >= 0 && result && columns[col].type == 1700 && !result->isNull(r.src, col))
      return QVariant(result->text(r.src, col));
    return value(row, col);
  }
  // The condition that finds `row` in table `t`, as "col = $n AND ..." with the values
  // appended to `params`: the table's key when all its columns are in the rows
  // (`keyed` true), otherwise every column of the table as it was read.
  QString rowCondition(int row, unsigned t, QVariantList& params, bool* keyed) const {
    const TableMeta& m = meta[t];
    const qsizetype start = params.size();
    QStringList where;
    bool k = !m.pk.isEmpty();
    for (int attnum : m.pk) {
      int keyCol = -1;
      for (int c = 0; c < columns.size(); ++c)
        if (columns[c].table == t && columns[c].tableCol == attnum) keyCol = c;
      if (keyCol < 0) {
        k = false;
        break;
      }
      params.append(asRead(row, keyCol));
      where.append(QStringLiteral("%1 = $%2").arg(m.attname.value(attnum)).arg(params.size()));
    }
    if (!k) {
      while (params.size() > start) params.removeLast();
      where.clear();
      for (int c = 0; c < columns.size(); ++c) {
        if (columns[c].table != t) continue;
        params.append(asRead(row, c));
        where.append(QStringLiteral("%1 IS NOT DISTINCT FROM $%2").arg(m.attname.value(columns[c].tableCol)).arg(params.size()));
      }
    }
    if (keyed) *keyed = k;
    return where.join(QStringLiteral(" AND "));
  }
  QVector<QVariant> rowValues(int row) const {
    QVector<QVariant> v;
    v.reserve(columns.size());
    for (int c = 0; c < columns.size(); ++c) v.append(value(row, c));
    return v;
  }
  // The row's values from now on; a column marked as read keeps what the row holds.
  void setRow(int row, QVector<QVariant> values) {
    Row& r = rows[row];
    if (r.overlay >= 0) {
      const QVector<QVariant>& prima = overlays[r.overlay];
      for (int c = 0; c < values.size() && c < prima.size(); ++c)
        if (comeLetto(values.at(c)) && !comeLetto(prima.at(c))) values[c] = prima.at(c);
    }
    if (r.overlay < 0) {
      r.overlay = int(overlays.size());
      overlays.append(std::move(values));
    } else {
      overlays[r.overlay] = std::move(values);
    }
  }
};

namespace {
// Whether `t` is a table's name alone: a name, or a schema's name, a dot and a name
// (letters, digits and underscores, not beginning with a digit). Looked at by hand:
// every open asks it of its statement.
bool nomeTabella(QStringView t) {
  int parts = 0;
  qsizetype i = 0;
  while (i < t.size()) {
    const auto ascii = [](QChar c) { return c.unicode() < 128; };
    const QChar c0 = t[i];
    if (!ascii(c0) || !(c0.isLetter() || c0 == QLatin1Char('_'))) return false;
    ++i;
    while (i < t.size() && ascii(t[i]) && (t[i].isLetterOrNumber() || t[i] == QLatin1Char('_'))) ++i;
    if (++parts > 2) return false;
    if (i == t.size()) return true;
    if (t[i] != QLatin1Char('.')) return false;
    ++i;
  }
  return false;
}
}  // namespace

QString SourceSql(const QString& source) {
  const QString t = source.trimmed();
  if (nomeTabella(t)) return QStringLiteral("SELECT * FROM ") + t;
  return source;
}

// ---------------------------------------------------------------------------
// Field

QString Field::Name() const { return rs_->FieldName(index_); }
QVariant Field::Value() const { return rs_->Value(index_); }
void Field::SetValue(const QVariant& v) const { rs_->SetValue(index_, v); }
QVariant Field::OriginalValue() const { return rs_->OriginalValue(index_); }
QVariant Field::ExactValue() const { return rs_->ExactValue(index_); }
int Field::Type() const { return rs_->FieldType(index_); }
bool Field::IsIdentity() const { return rs_->FieldIsIdentity(index_); }

// ---------------------------------------------------------------------------
// Recordset

Recordset::Recordset() = default;
Recordset::~Recordset() {
  if (d_) d_->fetch.reset();
  // A recordset that goes while it holds record locks gives them back.
  try {
    if (d_ && d_->given && !d_->gone())
      for (qint64 k : TakeHeldLocks()) d_->given->Unlock(k);
    Unpin();
  } catch (const MorvoError&) {
    // The connection is gone: the server has released its locks with it.
  }
}

namespace {
bool sameServer(const ConnectionInfo& a, const ConnectionInfo& b) {
  return a.host == b.host && a.port == b.port && a.database == b.database && a.user == b.user && a.catalog == b.catalog;
}
}  // namespace

void Recordset::dropPinOtherThan(const ConnectionInfo& info) {
  // A connection kept for other rows (another company, another catalog) must not
  // read these.
  if (pinned_ && !sameServer(pinned_->info(), info)) Unpin();
}

void Recordset::Open(const QString& source, const ConnectionInfo& info, int, int lockType) {
  dropPinOtherThan(info);
  auto d = std::make_shared<RecordsetData>();
  d->info = info;
  d->lockType = lockType;
  reset(d);
  openOn(source, {});
}

void Recordset::OpenVia(const QString& source, const ConnectionInfo& info, Connection& via, const QVariantList& params) {
  dropPinOtherThan(info);
  auto d = std::make_shared<RecordsetData>();
  d->info = info;
  reset(d);
  openOn(source, params, false, &via);
}

void Recordset::Open(const QString& source, std::shared_ptr<Connection> cn, int, int lockType) {
  if (!cn || !cn->isOpen()) fail(ERR_OBJECT_CLOSED);
  auto d = std::make_shared<RecordsetData>();
  d->info = cn->info();
  d->given = std::move(cn);
  d->lockType = lockType;
  reset(d);
  openOn(source, {});
}

void Recordset::OpenParams(const QString& sql, const QVariantList& params, const ConnectionInfo& info) {
  dropPinOtherThan(info);
  auto d = std::make_shared<RecordsetData>();
  d->info = info;
  reset(d);
  openOn(sql, params);
}

void Recordset::OpenParams(const QString& sql, const QVariantList& params, std::shared_ptr<Connection> cn) {
  if (!cn || !cn->isOpen()) fail(ERR_OBJECT_CLOSED);
  auto d = std::make_shared<RecordsetData>();
  d->info = cn->info();
  d->given = std::move(cn);
  reset(d);
  openOn(sql, params);
}

void Recordset::OpenUserQuery(const QString& sql, const ConnectionInfo& readAs, const ConnectionInfo& writeAs) {
  dropPinOtherThan(writeAs);
  auto d = std::make_shared<RecordsetData>();
  d->info = writeAs;
  d->userQuery = true;
  d->readInfo = readAs;
  reset(d);
  openOn(sql, {}, true);
}

void Recordset::OpenAhead(const QString& sql, const QVariantList& params, const ConnectionInfo& info, int firstRows,
                          const QString& firstSql) {
  dropPinOtherThan(info);
  auto d = std::make_shared<RecordsetData>();
  d->info = info;
  reset(d);
  if (firstRows <= 0) {
    openOn(sql, params);
    return;
  }
  d->ahead = firstRows;
  d->aheadFirst = firstSql;
  openOn(firstSql.isEmpty() ? sql + QStringLiteral(" LIMIT %1").arg(firstRows) : firstSql, params);
  d->source = SourceSql(sql);
  // Fewer rows than asked: they are all there is.
  if (d->result->rows() < firstRows) return;
  auto f = std::make_unique<RecordsetData::Fetch>();
  f->cn = Acquire(info);
  f->cn->SendRows(d->source, params);
  f->context = std::make_unique<QObject>();
  f->notifier = std::make_unique<QSocketNotifier>(PQsocket(f->cn->handle()), QSocketNotifier::Read);
  QObject::connect(f->notifier.get(), &QSocketNotifier::activated, f->context.get(), [this] { fetchRows(-1); });
  d->fetch = std::move(f);
}

bool Recordset::Fetching() const { return d_ && d_->fetch; }

int Recordset::FetchedCount() const {
  if (!d_) return -1;
  rebuildView();
  return int(view_.size());
}

void Recordset::WaitFetched(int rows) const {
  if (!Fetching()) return;
  fetchRows(rows < 0 ? INT_MAX : rows);
}

void Recordset::fetchRows(int until) const {
  if (!d_ || !d_->fetch || d_->fetch->busy) return;
  RecordsetData& d = *d_;
  RecordsetData::Fetch& f = *d.fetch;
  f.busy = true;
  rebuildView();
  const int before = int(d.rows.size());
  bool changed = false, done = false, slice = false;
  PGconn* pc = f.cn->handle();
  PGresult* acc = d.result->handle();
  const int nc = int(d.columns.size());
  QElapsedTimer clock;
  clock.start();
  const auto enough = [&] { return until >= 0 && int(view_.size()) >= until; };
  // One row of the second reading: the next of the list, or one the first reading
  // gave already (replaced when it differs).
  const auto take = [&](PGresult* r) {
    const int k = f.seen++;
    if (k < before && d.rows[k].src == k && k < PQntuples(acc)) {
      bool same = true;
      for (int c = 0; c < nc && same; ++c) {
        const bool n1 = PQgetisnull(r, 0, c), n2 = PQgetisnull(acc, k, c);
        const int l1 = PQgetlength(r, 0, c), l2 = PQgetlength(acc, k, c);
        same = n1 == n2 && l1 == l2 && std::memcmp(PQgetvalue(r, 0, c), PQgetvalue(acc, k, c), size_t(l1)) == 0;
      }
      if (same) return;
      changed = true;
      for (int c = 0; c < nc; ++c)
        if (!PQsetvalue(acc, k, c, PQgetisnull(r, 0, c) ? nullptr : PQgetvalue(r, 0, c), PQgetlength(r, 0, c)))
          fail(E_FAIL, QStringLiteral("Out of memory reading the rows"));
      return;
    }
    const int t = PQntuples(acc);
    for (int c = 0; c < nc; ++c)
      if (!PQsetvalue(acc, t, c, PQgetisnull(r, 0, c) ? nullptr : PQgetvalue(r, 0, c), PQgetlength(r, 0, c)))
        fail(E_FAIL, QStringLiteral("Out of memory reading the rows"));
    d.rows.append(RecordsetData::Row{t, -1, false});
    view_.append(int(d.rows.size()) - 1);
  };
  for (;;) {
    if (!PQconsumeInput(pc)) {
      d.fetchError = f.cn->ResultError(nullptr);
      done = true;
      break;
    }
    bool stop = false;
    while (!PQisBusy(pc)) {
      PGresult* r = PQgetResult(pc);
      if (!r) {
        done = true;
        break;
      }
      const auto st = PQresultStatus(r);
      if (st == PGRES_SINGLE_TUPLE)
        take(r);
      else if (st != PGRES_TUPLES_OK)
        d.fetchError = f.cn->ResultError(r);
      PQclear(r);
      if (enough()) {
        stop = true;
        break;
      }
      if (until < 0 && clock.elapsed() >= kFetchSliceMs) {
        stop = slice = true;
        break;
      }
    }
    if (done || stop || until < 0) break;
    pollfd pfd{PQsocket(pc), POLLIN, 0};
    poll(&pfd, 1, 1000);
  }
  f.busy = false;
  f.untold += int(d.rows.size()) - before;
  if (int(d.rows.size()) != before || changed) {
    ++d.gen;
    viewGen_ = d.gen;
    if (changed) d.keys.clear(), d.keyRows.clear();
  }
  if (done) {
    f.finished = true;
    d.fetch.reset();
  } else if (slice) {
    // More rows are waiting in the buffer, where the socket tells nothing more.
    QTimer::singleShot(0, f.context.get(), [this] { fetchRows(-1); });
  }
  bool tell = done;
  if (!done && f.untold > 0 && (!f.told.isValid() || f.told.elapsed() >= kFetchTellMs)) {
    tell = true;
    f.told.start();
    f.untold = 0;
  }
  afterFetch(tell, changed, done);
}

void Recordset::afterFetch(int tell, bool changed, bool done) const {
  auto* self = const_cast<Recordset*>(this);
  if (changed) self->notify(adRsnRequery);
  if (tell && !done) self->notify(adRsnFetchProgress);
  if (done) self->notify(adRsnFetchComplete);
}

void Recordset::reset(std::shared_ptr<RecordsetData> d) {
  if (d_) d_->fetch.reset();
  d_ = std::move(d);
  view_.clear();
  viewGen_ = ~0ull;
  pos_ = -1;
  posRow_ = -1;
  filter_.clear();
  filterFn_ = nullptr;
  editMode_ = adEditNone;
  editRow_ = -1;
  edit_.clear();
  editSet_.clear();
}

std::shared_ptr<Connection> Recordset::writer() {
  if (d_->given) return d_->on();
  if (pinned_) return pinned_;
  return Acquire(d_->info);
}

std::shared_ptr<Connection> Recordset::Pin() {
  if (!d_) fail(ERR_OBJECT_CLOSED);
  if (d_->given) return d_->on();
  if (!pinned_) pinned_ = Acquire(d_->info);
  return pinned_;
}

void Recordset::Unpin() {
  if (pinned_) {
    for (qint64 k : TakeHeldLocks()) pinned_->Unlock(k);
  }
  pinned_.reset();
}

std::shared_ptr<Connection> Recordset::ConnectionInUse() const { return d_ && d_->given ? d_->on() : pinned_; }

std::shared_ptr<Connection> Recordset::GivenConnection() const { return d_ && d_->given ? d_->on() : nullptr; }
int Recordset::LockType() const { return d_ ? d_->lockType : adLockReadOnly; }

void Recordset::openOn(const QString& source, const QVariantList& params, bool readOnlyQuery, Connection* via) {
  RecordsetData& d = *d_;
  d.source = SourceSql(source);
  d.params = params;
  std::shared_ptr<Connection> held;
  Result r;
  if (readOnlyQuery || d.userQuery) {
    // The typed statement runs alone, as a role that can only read, in a read-only
    // transaction that is rolled back (whatever it set goes with it), on a
    // connection nobody else will use.
    Connection reader;
    reader.open(d.readInfo);
    reader.execute(QStringLiteral("BEGIN READ ONLY"));
    try {
      r = reader.execute(d.source, params);
    } catch (const MorvoError&) {
      reader.close();
      throw;
    }
    reader.close();
  } else if (via) {
    r = via->execute(d.source, params);
  } else {
    held = d.given ? d.on() : (pinned_ ? pinned_ : Acquire(d.info));
    r = held->execute(d.source, params);
  }
  adopt(std::move(r));
}

void Recordset::Open(const QString& source, Connection& cn, int, int lockType) {
  if (!cn.isOpen()) fail(ERR_OBJECT_CLOSED);
  auto d = std::make_shared<RecordsetData>();
  d->info = cn.info();
  d->lend(cn);
  d->lockType = lockType;
  reset(d);
  openOn(source, {});
}

void Recordset::OpenParams(const QString& sql, const QVariantList& params, Connection& cn) {
  if (!cn.isOpen()) fail(ERR_OBJECT_CLOSED);
  auto d = std::make_shared<RecordsetData>();
  d->info = cn.info();
  d->lend(cn);
  reset(d);
  openOn(sql, params);
}

void Recordset::OpenResult(const QString& sql, const QVariantList& params, Result&& rows, Connection& cn) {
  if (!cn.isOpen()) fail(ERR_OBJECT_CLOSED);
  auto d = std::make_shared<RecordsetData>();
  d->info = cn.info();
  d->lend(cn);
  reset(d);
  d_->source = SourceSql(sql);
  d_->params = params;
  adopt(std::move(rows));
}

void Recordset::OpenResult(const QString& sql, const QVariantList& params, Result&& rows, std::shared_ptr<Connection> cn) {
  if (!cn || !cn->isOpen()) fail(ERR_OBJECT_CLOSED);
  auto d = std::make_shared<RecordsetData>();
  d->info = cn->info();
  d->given = std::move(cn);
  reset(d);
  d_->source = SourceSql(sql);
  d_->params = params;
  adopt(std::move(rows));
}

namespace {
// The names of a result's columns and their index, made once for every list of names
// met (a table's rows are opened over and over with the same columns) and shared.
struct NomiColonne {
  QVector<QString> nomi;
  QHash<QString, int> byName;
};
std::shared_ptr<const NomiColonne> nomiDi(PGresult* res, int nc) {
  QByteArray chiave;
  for (int c = 0; c < nc; ++c) {
    chiave += PQfname(res, c);
    chiave += '\0';
  }
  static QMutex mutex;
  static QHash<QByteArray, std::shared_ptr<const NomiColonne>> gia;
  {
    QMutexLocker l(&mutex);
    if (const auto it = gia.constFind(chiave); it != gia.constEnd()) return *it;
  }
  auto n = std::make_shared<NomiColonne>();
  n->nomi.reserve(nc);
  for (int c = 0; c < nc; ++c) {
    n->nomi.append(QString::fromUtf8(PQfname(res, c)));
    RecordsetData::indexInto(n->byName, n->nomi.last(), c);
  }
  QMutexLocker l(&mutex);
  // a program that builds statements of ever new columns does not keep them all
  if (gia.size() >= 1024) gia.clear();
  gia.insert(chiave, n);
  return n;
}
}  // namespace

void Recordset::adopt(Result&& r) {
  RecordsetData& d = *d_;
  d.result = std::make_shared<Result>(std::move(r));
  PGresult* res = d.result->handle();
  const int nc = d.result->columns();
  d.columns.resize(nc);
  const std::shared_ptr<const NomiColonne> nomi = nomiDi(res, nc);
  d.byName = nomi->byName;
  d.dimenticaNomi();
  for (int c = 0; c < nc; ++c) {
    RecordsetData::Column& col = d.columns[c];
    col.name = nomi->nomi[c];
    col.type = PQftype(res, c);
    col.table = PQftable(res, c);
    col.tableCol = PQftablecol(res, c);
    col.mod = PQfmod(res, c);
    if (col.table && !d.meta.contains(col.table) && !d.metaPending.contains(col.table)) d.metaPending.append(col.table);
  }
  const int n = d.result->rows();
  d.rows.resize(n);
  for (int i = 0; i < n; ++i) d.rows[i] = RecordsetData::Row{i, -1, false};
  d.overlays.clear();
  ++d.gen;
  rebuildView();
  pos_ = view_.isEmpty() ? 0 : 0;
  posRow_ = view_.isEmpty() ? -1 : view_[0];
  notify(adRsnRequery);
}

void Recordset::Close() {
  if (!d_) return;
  d_->fetch.reset();
  if (d_->given && !d_->gone())
    for (qint64 k : TakeHeldLocks()) d_->given->Unlock(k);
  Unpin();
  d_.reset();
  view_.clear();
  editMode_ = adEditNone;
  notify(adRsnClose);
}

int Recordset::State() const { return d_ ? adStateOpen : adStateClosed; }

const QString& Recordset::Source() const {
  static const QString empty;
  return d_ ? d_->source : empty;
}

const QVariantList& Recordset::Params() const {
  static const QVariantList none;
  return d_ ? d_->params : none;
}

bool Recordset::IsUserQuery() const { return d_ && d_->userQuery; }
const ConnectionInfo& Recordset::UserQueryReader() const {
  static const ConnectionInfo none;
  return d_ ? d_->readInfo : none;
}

const ConnectionInfo& Recordset::Info() const {
  static const ConnectionInfo none;
  return d_ ? d_->info : none;
}

void Recordset::rebuildView() const {
  if (!d_) return;
  if (viewGen_ == d_->gen) return;
  QVector<int> v;
  v.reserve(d_->rows.size());
  for (int i = 0; i < d_->rows.size(); ++i) {
    if (d_->rows[i].deleted) continue;
    if (filterFn_ && !filterFn_(i)) continue;
    v.append(i);
  }
  view_ = std::move(v);
  viewGen_ = d_->gen;
  // Keep the cursor on its row when the row is still shown.
  if (posRow_ >= 0) {
    const auto it = std::lower_bound(view_.begin(), view_.end(), posRow_);
    if (it != view_.end() && *it == posRow_) pos_ = int(it - view_.begin());
  }
}

int Recordset::currentRow() const {
  if (!d_) return -1;
  if (editMode_ != adEditNone) return editRow_;
  if (posRow_ < 0 || pos_ < 0) return -1;
  return posRow_;
}

void Recordset::requireCurrent() const {
  if (!d_) fail(ERR_OBJECT_CLOSED);
  const int r = currentRow();
  if (r < 0 || (editMode_ == adEditNone && d_->rows[r].deleted)) fail(ERR_NO_CURRENT_RECORD);
}

void Recordset::notify(int reason) {
  if (listeners_.isEmpty()) return;
  const auto ls = listeners_;  // a listener may remove itself
  for (const auto& l : ls) l(reason);
}

int Recordset::AddListener(Listener l) {
  const int id = nextListener_++;
  listeners_.insert(id, std::move(l));
  return id;
}
void Recordset::RemoveListener(int id) { listeners_.remove(id); }

bool Recordset::Eof() const {
  if (!d_) return true;
  rebuildView();
  if (view_.isEmpty()) return editMode_ != adEditAdd;
  return posRow_ < 0 && pos_ >= int(view_.size());
}

bool Recordset::Bof() const {
  if (!d_) return true;
  rebuildView();
  if (view_.isEmpty()) return editMode_ != adEditAdd;
  return posRow_ < 0 && pos_ < 0;
}

void Recordset::saveIfEditing() {
  if (editMode_ != adEditNone) Update();
}

void Recordset::moveTo(int p, int reason) {
  rebuildView();
  // A move past the rows that have come waits for the rows it needs.
  if (p >= int(view_.size()) && Fetching()) {
    fetchRows(p + 1);
    rebuildView();
  }
  if (p < 0) {
    pos_ = -1;
    posRow_ = -1;
  } else if (p >= int(view_.size())) {
    pos_ = int(view_.size());
    posRow_ = -1;
  } else {
    pos_ = p;
    posRow_ = view_[p];
  }
  notify(reason);
}

// The view index of the current row after a rebuild; a deleted current row counts
// as standing between its neighbours.
static int viewIndexOf(const QVector<int>& view, int row, bool* exact, int hint = -1) {
  if (hint >= 0 && hint < view.size() && view[hint] == row) {
    *exact = true;
    return hint;
  }
  const auto it = std::lower_bound(view.begin(), view.end(), row);
  *exact = it != view.end() && *it == row;
  return int(it - view.begin());
}

void Recordset::MoveFirst() {
  if (!d_) fail(ERR_OBJECT_CLOSED);
  saveIfEditing();
  moveTo(0, adRsnMoveFirst);
}

void Recordset::MoveLast() {
  if (!d_) fail(ERR_OBJECT_CLOSED);
  saveIfEditing();
  WaitFetched();
  rebuildView();
  moveTo(int(view_.size()) - 1 < 0 ? 0 : int(view_.size()) - 1, adRsnMoveLast);
}

void Recordset::MoveNext() {
  if (!d_) fail(ERR_OBJECT_CLOSED);
  saveIfEditing();
  rebuildView();
  if (Eof()) fail(ERR_NO_CURRENT_RECORD);
  int p = pos_;
  if (posRow_ >= 0) {
    bool exact = false;
    p = viewIndexOf(view_, posRow_, &exact, pos_);
    if (exact) ++p;
  } else {
    p = pos_ + 1;  // from Bof
  }
  moveTo(p, adRsnMoveNext);
}

void Recordset::MovePrevious() {
  if (!d_) fail(ERR_OBJECT_CLOSED);
  saveIfEditing();
  rebuildView();
  if (Bof()) fail(ERR_NO_CURRENT_RECORD);
  int p = pos_;
  if (posRow_ >= 0) {
    bool exact = false;
    p = viewIndexOf(view_, posRow_, &exact) - 1;
  } else {
    p = int(view_.size()) - 1;  // from Eof
  }
  moveTo(p, adRsnMovePrevious);
}

void Recordset::Move(int n) {
  if (!d_) fail(ERR_OBJECT_CLOSED);
  saveIfEditing();
  rebuildView();
  int p = pos_;
  if (posRow_ >= 0) {
    bool exact = false;
    p = viewIndexOf(view_, posRow_, &exact);
    if (!exact && n > 0) --p;
  }
  moveTo(p + n, adRsnMove);
}

int Recordset::RecordCount() const {
  if (!d_) return -1;
  WaitFetched();
  rebuildView();
  return int(view_.size());
}

int Recordset::AbsolutePosition() const {
  if (!d_) return adPosUnknown;
  rebuildView();
  if (editMode_ == adEditAdd) return adPosUnknown;
  if (view_.isEmpty()) return adPosUnknown;
  if (posRow_ < 0) return pos_ < 0 ? adPosBOF : adPosEOF;
  bool exact = false;
  const int i = viewIndexOf(view_, posRow_, &exact);
  return exact ? i + 1 : adPosUnknown;
}

void Recordset::SetAbsolutePosition(int p) {
  if (!d_) fail(ERR_OBJECT_CLOSED);
  saveIfEditing();
  if (p > FetchedCount()) WaitFetched(p);
  rebuildView();
  if (p < 1 || p > int(view_.size())) fail(ERR_ARGUMENTS);
  moveTo(p - 1, adRsnMove);
}

QVariant Recordset::Bookmark() const {
  requireCurrent();
  return QVariant(qlonglong(currentRow()));
}

void Recordset::SetBookmark(const QVariant& b) {
  if (!d_) fail(ERR_OBJECT_CLOSED);
  saveIfEditing();
  bool ok = false;
  const int row = int(b.toLongLong(&ok));
  if (ok && row >= int(d_->rows.size())) WaitFetched();
  rebuildView();
  bool exact = false;
  const int i = ok && row >= 0 && row < d_->rows.size() ? viewIndexOf(view_, row, &exact) : 0;
  if (!exact) fail(DB_E_BADBOOKMARK);
  moveTo(i, adRsnMove);
}

const QVariant* Recordset::editatoA(int position, int field, int& row) const {
  if (!d_) fail(ERR_OBJECT_CLOSED);
  if (position > FetchedCount()) WaitFetched(position);
  rebuildView();
  if (position < 1 || position > view_.size() || field < 0 || field >= d_->columns.size()) fail(ERR_ARGUMENTS);
  row = view_[position - 1];
  if (editMode_ == adEditInProgress && row == editRow_ && !comeLetto(edit_[field])) return &edit_[field];
  return nullptr;
}

QVariant Recordset::ValueAt(int position, int field) const {
  int row = 0;
  if (const QVariant* v = editatoA(position, field, row)) return *v;
  return d_->value(row, field);
}

QVariant Recordset::ExactValueAt(int position, int field) const {
  int row = 0;
  if (const QVariant* v = editatoA(position, field, row)) return *v;
  return d_->asRead(row, field);
}

int Recordset::FieldCount() const { return d_ ? int(d_->columns.size()) : 0; }

QString Recordset::FieldName(int i) const {
  if (!d_ || i < 0 || i >= d_->columns.size()) fail(ERR_ITEM_NOT_FOUND);
  return d_->columns[i].name;
}

int Recordset::FieldIndex(const QString& name) const {
  if (!d_) return -1;
  const auto it = d_->byName.constFind(name);
  if (it != d_->byName.constEnd()) return *it;
  return d_->byName.value(name.toLower(), -1);
}

int Recordset::FieldIndex(const char* name) const {
  if (!d_ || !name) return -1;
  if (!d_->visti) d_->visti = std::shared_ptr<RecordsetData::NomeVisto[]>(new RecordsetData::NomeVisto[RecordsetData::kVisti]);
  RecordsetData::NomeVisto& v = d_->visti[(quint64(quintptr(name)) * 0x9E3779B97F4A7C15ULL) >> 57];
  if (v.dove == name && std::strncmp(v.testo, name, sizeof v.testo) == 0) return v.indice;
  // a plain name looked up through a text over a buffer of its own: nothing allocated
  char16_t b[64];
  int n = 0;
  for (; name[n] != '\0'; ++n) {
    if (n == 64 || uchar(name[n]) > 0x7f) return FieldIndex(QString::fromUtf8(name));
    b[n] = char16_t(uchar(name[n]));
  }
  const QString key = QString::fromRawData(reinterpret_cast<const QChar*>(b), n);
  auto it = d_->byName.constFind(key);
  const int i = it != d_->byName.constEnd() ? *it : d_->byName.value(key.toLower(), -1);
  if (n < int(sizeof v.testo)) {
    v.dove = name;
    v.indice = i;
    std::memcpy(v.testo, name, size_t(n) + 1);
  }
  return i;
}

Field Recordset::Fields(const QString& name) const {
  const int i = FieldIndex(name);
  if (i < 0) throw MorvoError(ERR_ITEM_NOT_FOUND, kSource, ErrorText(ERR_ITEM_NOT_FOUND) + QStringLiteral(" (") + name + QLatin1Char(')'));
  return Field(this, i);
}

Field Recordset::Fields(const char* name) const {
  const int i = FieldIndex(name);
  if (i < 0) return Fields(QString::fromUtf8(name));  // the error, with the name
  return Field(this, i);
}

Field Recordset::Fields(int i) const {
  if (!d_ || i < 0 || i >= d_->columns.size()) fail(ERR_ITEM_NOT_FOUND);
  return Field(this, i);
}

QVariant Recordset::Value(int i) const {
  if (d_ && editMode_ == adEditNone) {
    // The read of a row not being edited, asked for every value shown: the checks of
    // requireCurrent once, the row found once.
    const int row = posRow_ >= 0 && pos_ >= 0 ? posRow_ : -1;
    if (row < 0 || d_->rows[row].deleted) fail(ERR_NO_CURRENT_RECORD);
    if (i < 0 || i >= d_->columns.size()) fail(ERR_ITEM_NOT_FOUND);
    return d_->value(row, i);
  }
  requireCurrent();
  if (i < 0 || i >= d_->columns.size()) fail(ERR_ITEM_NOT_FOUND);
  if (editMode_ != adEditNone) {
    const QVariant& v = edit_[i];
    if (!comeLetto(v)) return v;
    return d_->value(editRow_, i);
  }
  return d_->value(currentRow(), i);
}

QVariant Recordset::ExactValue(int i) const {
  requireCurrent();
  if (i < 0 || i >= d_->columns.size()) fail(ERR_ITEM_NOT_FOUND);
  if (editMode_ != adEditNone) {
    const QVariant& v = edit_[i];
    if (!comeLetto(v)) return v;
    return d_->asRead(editRow_, i);
  }
  return d_->asRead(currentRow(), i);
}

QVariant Recordset::OriginalValue(int i) const {
  requireCurrent();
  if (i < 0 || i >= d_->columns.size()) fail(ERR_ITEM_NOT_FOUND);
  if (editMode_ == adEditAdd) return QVariant();
  return d_->value(currentRow(), i);
}

int Recordset::FieldType(int i) const {
  if (!d_ || i < 0 || i >= d_->columns.size()) fail(ERR_ITEM_NOT_FOUND);
  return adoType(d_->columns[i].type);
}

bool Recordset::FieldIsIdentity(int i) const {
  if (!d_ || i < 0 || i >= d_->columns.size()) fail(ERR_ITEM_NOT_FOUND);
  const auto& c = d_->columns[i];
  if (!c.table) return false;
  d_->needMeta(ConnectionInUse().get());
  return d_->meta.value(c.table).identity.contains(c.tableCol);
}

void Recordset::SetValue(int i, const QVariant& v) {
  requireCurrent();
  if (i < 0 || i >= d_->columns.size()) fail(ERR_ITEM_NOT_FOUND);
  if (d_->lockType == adLockReadOnly) fail(ERR_ARGUMENTS, QStringLiteral("The recordset is read-only."));
  const QVariant value = inRange(coerce(v, d_->columns[i].type), d_->columns[i].type, d_->columns[i].mod);
  if (editMode_ == adEditNone) {
    editRow_ = currentRow();
    // the row's other values stay where they are until they are asked for
    edit_ = QVector<QVariant>(d_->columns.size(), marcaComeLetto());
    editSet_ = QVector<bool>(d_->columns.size(), false);
    editMode_ = adEditInProgress;
    edit_[i] = value;
    editSet_[i] = true;
    notify(adRsnFirstChange);
    return;
  }
  edit_[i] = value;
  editSet_[i] = true;
}

int Recordset::EditMode() const { return editMode_; }

void Recordset::SetWriteSink(WriteSink sink) {
  if (!d_) fail(ERR_OBJECT_CLOSED);
  d_->writeSink = std::move(sink);
}

bool Recordset::AddedRowTable(QString& table, QStringList& columns, QHash<QString, QString>& types) {
  if (!d_) fail(ERR_OBJECT_CLOSED);
  RecordsetData& d = *d_;
  if (d.disconnected) return false;
  d.needMeta(ConnectionInUse().get());
  // the table of the first column that has one, as Update writes an added row
  for (const auto& c : d.columns) {
    const auto mt = d.meta.constFind(c.table);
    if (!c.table || mt == d.meta.constEnd() || !mt->ok) continue;
    table = mt->qualified;
    types = mt->types;
    columns.clear();
    columns.reserve(d.columns.size());
    for (const auto& x : d.columns) columns.append(x.table == c.table ? mt->attname.value(x.tableCol) : QString());
    return true;
  }
  return false;
}

void Recordset::AddWritten(QVector<QVariant>& values, const QVector<bool>& set) {
  if (!d_) fail(ERR_OBJECT_CLOSED);
  WaitFetched();
  if (d_->lockType == adLockReadOnly) fail(ERR_ARGUMENTS, QStringLiteral("The recordset is read-only."));
  saveIfEditing();
  RecordsetData& d = *d_;
  const int n = int(d.columns.size());
  if (values.size() != n || set.size() != n) fail(ERR_ARGUMENTS);
  // converted and checked before anything changes: a value refused leaves no row
  // (read and written in place: a row of many columns, row after row)
  QVariant* v = values.data();
  const bool* dato = set.constData();
  const RecordsetData::Column* cols = d.columns.constData();
  for (int i = 0; i < n; ++i) {
    if (dato[i]) v[i] = inRange(coerce(v[i], cols[i].type), cols[i].type, cols[i].mod);
    else if (v[i].isValid()) v[i] = QVariant();
  }
  const QVector<QVariant>& row = values;
  const bool corrente = viewGen_ == d.gen;
  d.rows.append(RecordsetData::Row{-1, -1, false});
  const int r = int(d.rows.size()) - 1;
  d.rows[r].deleted = true;
  beforeAddRow_ = posRow_;
  d.setRow(r, row);
  ++d.gen;
  if (corrente) viewGen_ = d.gen;
  if (!listeners_.isEmpty()) {
    // a listener told of the new row sees it as AddNew shows it, being edited
    editMode_ = adEditAdd;
    editRow_ = r;
    edit_ = row;
    editSet_ = set;
    notify(adRsnAddNew);
    editMode_ = adEditNone;
    editRow_ = -1;
    edit_.clear();
    editSet_.clear();
  }
  d.rows[r].deleted = false;
  // at the end of a list that was current, as Update puts an added row
  const bool inCoda = viewGen_ == d.gen && (view_.isEmpty() || view_.last() < r);
  ++d.gen;
  if (inCoda) {
    if (!filterFn_ || filterFn_(r)) view_.append(r);
    viewGen_ = d.gen;
  }
  posRow_ = r;
  rebuildView();
  bool exact = false;
  pos_ = viewIndexOf(view_, r, &exact);
  if (!exact) {
    posRow_ = -1;
    pos_ = int(view_.size());
  }
  notify(adRsnUpdate);
}

void Recordset::AddNew() {
  if (!d_) fail(ERR_OBJECT_CLOSED);
  WaitFetched();
  if (d_->lockType == adLockReadOnly) fail(ERR_ARGUMENTS, QStringLiteral("The recordset is read-only."));
  saveIfEditing();
  beforeAddRow_ = posRow_;
  d_->rows.append(RecordsetData::Row{-1, -1, false});
  d_->setRow(int(d_->rows.size()) - 1, QVector<QVariant>(d_->columns.size()));
  editRow_ = int(d_->rows.size()) - 1;
  edit_ = QVector<QVariant>(d_->columns.size());
  editSet_ = QVector<bool>(d_->columns.size(), false);
  editMode_ = adEditAdd;
  // The new row is not a row of the list until it is saved.
  d_->rows[editRow_].deleted = true;
  // a list that was current stays so: the row hidden at its end changes nothing in it
  const bool corrente = viewGen_ == d_->gen;
  ++d_->gen;
  if (corrente) viewGen_ = d_->gen;
  notify(adRsnAddNew);
}

void Recordset::CancelUpdate() {
  if (!d_ || editMode_ == adEditNone) return;
  const int mode = editMode_;
  editMode_ = adEditNone;
  edit_.clear();
  editSet_.clear();
  if (mode == adEditAdd) {
    posRow_ = beforeAddRow_;
    if (posRow_ < 0) pos_ = -1;
    ++d_->gen;
    rebuildView();
    notify(adRsnUndoAddNew);
  } else {
    notify(adRsnUndoUpdate);
  }
  editRow_ = -1;
}

void Recordset::Update() {
  if (!d_) fail(ERR_OBJECT_CLOSED);
  if (editMode_ == adEditNone) return;
  RecordsetData& d = *d_;
  const int row = editRow_;
  QVector<QVariant> values = edit_;
  // read through constant views: a row of many columns is written line after line,
  // and every access of a list that might be changed checks whether to copy it first
  const QVector<RecordsetData::Column>& cols = d.columns;
  const QVector<bool>& set = editSet_;
  const QVector<QVariant>& edited = edit_;

  if (!d.disconnected) {
    d.needMeta(ConnectionInUse().get());
    // Which tables are written: an added row goes to the table of its first column
    // that has one; an edited row to every table one of whose columns changed.
    QVector<unsigned> tables;
    const auto scritta = [&](unsigned t) {
      // found in place: a row of many columns does not copy the table's description for each
      const auto mt = d.meta.constFind(t);
      return t && mt != d.meta.constEnd() && mt->ok && !tables.contains(t);
    };
    for (int c = 0; c < cols.size(); ++c) {
      const unsigned t = cols[c].table;
      if (editMode_ == adEditAdd) {
        if (!scritta(t)) continue;
        tables.append(t);
        break;
      }
      if (!set[c] || !scritta(t)) continue;
      const QVariant letto = d.value(row, c);
      bool uguale = edited[c] == letto && edited[c].isNull() == letto.isNull();
      // an amount given as its text against the text the server sent, not its double
      if (cols[c].type == 1700 && edited[c].typeId() == QMetaType::QString)
        uguale = !letto.isNull() && stessoDecimale(edited[c].toString(), d.asRead(row, c).toString());
      if (!uguale) tables.append(t);
    }
    if (d.writeSink && tables.size() == 1) {
      // Handed to the sink, to be written with others.
      const unsigned t = tables.first();
      const TableMeta& m = d.meta[t];
      Change ch;
      ch.table = m.qualified;
      ch.added = editMode_ == adEditAdd;
      ch.types = m.types;
      // the recordset's column of each column handed over (a row of many columns is
      // written line after line: no name is looked up that need not be)
      QVector<int> colonneDate;
      colonneDate.reserve(cols.size());
      ch.columns.reserve(cols.size());
      ch.values.reserve(cols.size());
      for (int c = 0; c < cols.size(); ++c) {
        if (!set[c] || cols[c].table != t) continue;
        ch.columns.append(m.attname.value(cols[c].tableCol));
        ch.values.append(edited[c]);
        colonneDate.append(c);
      }
      const auto colonnaDi = [&](const QString& n) {
        for (auto a = m.attname.constBegin(); a != m.attname.constEnd(); ++a) {
          if (a.value() != n) continue;
          for (int c = 0; c < cols.size(); ++c)
            if (cols[c].table == t && cols[c].tableCol == a.key()) return c;
        }
        return -1;
      };
      bool keyed = ch.added;
      if (!ch.added) {
        keyed = !m.pk.isEmpty();
        for (int attnum : m.pk) {
          int k = -1;
          for (int c = 0; c < cols.size() && k < 0; ++c)
            if (cols[c].table == t && cols[c].tableCol == attnum) k = c;
          if (k < 0) {
            keyed = false;
            break;
          }
          ch.keyColumns.append(m.attname.value(attnum));
          ch.keyValues.append(d.value(row, k));
        }
      }
      if (keyed && d.writeSink(ch)) {
        // the values the sink kept: the columns it was given, as they were, then its
        // own (a key it gave), which the row takes
        for (int i = int(colonneDate.size()); i < ch.columns.size() && i < ch.values.size(); ++i) {
          const int c = colonnaDi(ch.columns[i]);
          if (c >= 0) values[c] = ch.values[i];
        }
        tables.clear();
      }
    }
    const std::shared_ptr<Connection> cnp = tables.isEmpty() ? nullptr : writer();
    Connection* cnw = cnp.get();
    // A row of a join changes its tables together or not at all.
    std::optional<Transaction> joined;
    if (tables.size() > 1) joined.emplace(*cnw);
    for (unsigned t : tables) {
      Connection& cn = *cnw;
      const TableMeta& m = d.meta[t];
      QVector<int> cols;  // columns of this table in the recordset
      for (int c = 0; c < d.columns.size(); ++c)
        if (d.columns[c].table == t) cols.append(c);
      QStringList returning;
      for (int c : cols) returning.append(m.attname.value(d.columns[c].tableCol));
      QVariantList params;
      QString sql;
      if (editMode_ == adEditAdd) {
        QStringList names, marks;
        for (int c : cols) {
          if (!editSet_[c]) continue;
          names.append(m.attname.value(d.columns[c].tableCol));
          params.append(values[c]);
          marks.append(QStringLiteral("$%1").arg(params.size()));
        }
        sql = names.isEmpty() ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(m.qualified)
                              : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(m.qualified, names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
      } else {
        QStringList sets;
        for (int c : cols) {
          if (!editSet_[c]) continue;
          params.append(values[c]);
          sets.append(QStringLiteral("%1 = $%2").arg(m.attname.value(d.columns[c].tableCol)).arg(params.size()));
        }
        bool keyed = false;
        const QString where = d.rowCondition(row, t, params, &keyed);
        if (later_ && keyed && tables.size() == 1 && !sets.isEmpty()) {
          // by its key, its answer not awaited: the row keeps the values set
          Batch b(cn);
          b.add(QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(m.qualified, sets.join(QStringLiteral(", ")), where), params);
          b.later();
          continue;
        }
        // Without the key among the columns: the first row equal to the one read.
        sql = keyed ? QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(m.qualified, sets.join(QStringLiteral(", ")), where)
                    : QStringLiteral("UPDATE %1 SET %2 WHERE ctid = (SELECT ctid FROM %1 WHERE %3 LIMIT 1)")
                          .arg(m.qualified, sets.join(QStringLiteral(", ")), where);
      }
      sql += QStringLiteral(" RETURNING ") + returning.join(QStringLiteral(", "));
      Result r = cn.execute(sql, params);
      if (r.rows() == 0) fail(DB_E_ROWCHANGED, QStringLiteral("Row cannot be located for updating. Some values may have been changed since it was last read."));
      for (int i = 0; i < cols.size(); ++i) values[cols[i]] = r.value(0, i);
    }
    if (joined) joined->commit();
  }

  d.setRow(row, values);
  const int mode = editMode_;
  editMode_ = adEditNone;
  edit_.clear();
  editSet_.clear();
  editRow_ = -1;
  if (mode == adEditAdd) {
    d.rows[row].deleted = false;
    // A row added at the end of a list that was current goes at its end: the list is not
    // made again from every row (a document's rows are added one after the other).
    const bool inCoda = viewGen_ == d.gen && row == int(d.rows.size()) - 1 && (view_.isEmpty() || view_.last() < row);
    ++d.gen;
    if (inCoda) {
      if (!filterFn_ || filterFn_(row)) view_.append(row);
      viewGen_ = d.gen;
    }
    posRow_ = row;
    rebuildView();
    bool exact = false;
    pos_ = viewIndexOf(view_, row, &exact);
    if (!exact) {  // a filter hides it: stand at the end
      posRow_ = -1;
      pos_ = int(view_.size());
    }
  }
  notify(adRsnUpdate);
}

void Recordset::UpdateLater() {
  later_ = true;
  const auto fine = qScopeGuard([this] { later_ = false; });
  Update();
}

void Recordset::Delete() {
  requireCurrent();
  if (d_->lockType == adLockReadOnly) fail(ERR_ARGUMENTS, QStringLiteral("The recordset is read-only."));
  if (editMode_ == adEditAdd) {
    CancelUpdate();
    return;
  }
  editMode_ = adEditNone;
  const int row = currentRow();
  RecordsetData& d = *d_;
  if (!d.disconnected && d.rows[row].src >= -1) {
    d.needMeta(ConnectionInUse().get());
    unsigned t = 0;
    for (const auto& c : d.columns)
      if (c.table && d.meta.value(c.table).ok) {
        t = c.table;
        break;
      }
    if (t) {
      const TableMeta& m = d.meta[t];
      QVariantList params;
      bool keyed = false;
      const QString where = d.rowCondition(row, t, params, &keyed);
      const QString sql = keyed ? QStringLiteral("DELETE FROM %1 WHERE %2").arg(m.qualified, where)
                                : QStringLiteral("DELETE FROM %1 WHERE ctid = (SELECT ctid FROM %1 WHERE %2 LIMIT 1)").arg(m.qualified, where);
      // Another workstation may have deleted (or changed) the row since it was read.
      if (writer()->execute(sql, params).affected() == 0)
        fail(DB_E_ROWCHANGED, QStringLiteral("Row cannot be located for deletion. It may have been deleted by another user."));
    }
  }
  d.rows[row].deleted = true;
  ++d.gen;
  // The deleted row stays current until the cursor moves.
  notify(adRsnDelete);
}

void Recordset::Requery() {
  if (!d_) fail(ERR_OBJECT_CLOSED);
  if (editMode_ != adEditNone) CancelUpdate();
  if (d_->disconnected) {
    moveTo(0, adRsnRequery);
    return;
  }
  auto d = std::make_shared<RecordsetData>();
  d->info = d_->info;
  d->given = d_->given;
  d->lent = d_->lent;
  d->lender = d_->lender;
  d->lockType = d_->lockType;
  d->userQuery = d_->userQuery;
  d->readInfo = d_->readInfo;
  const QString source = d_->source;
  const QVariantList params = d_->params;
  const QString filter = filter_;
  const int ahead = d_->ahead;
  if (ahead > 0 && !d->userQuery && !d->given) {
    const ConnectionInfo info = d_->info;
    const QString first = d_->aheadFirst;
    OpenAhead(source, params, info, ahead, first);
    if (!filter.isEmpty()) SetFilter(filter);
    return;
  }
  d_->fetch.reset();
  d_ = d;
  view_.clear();
  viewGen_ = ~0ull;
  openOn(source, params);
  if (!filter.isEmpty()) SetFilter(filter);
}

void Recordset::Resync() {
  requireCurrent();
  if (d_->disconnected || editMode_ != adEditNone) return;
  RecordsetData& d = *d_;
  const int row = currentRow();
  QVector<QVariant> values = d.rowValues(row);
  d.needMeta(ConnectionInUse().get());
  bool gone = false;
  QSet<unsigned> done;
  for (const auto& col : d.columns) {
    const unsigned t = col.table;
    if (!t || done.contains(t) || !d.meta.value(t).ok) continue;
    done.insert(t);
    const TableMeta& m = d.meta[t];
    QVector<int> cols;
    for (int c = 0; c < d.columns.size(); ++c)
      if (d.columns[c].table == t) cols.append(c);
    QStringList names;
    QVariantList params;
    for (int c : cols) names.append(m.attname.value(d.columns[c].tableCol));
    bool keyed = false;
    const QString where = d.rowCondition(row, t, params, &keyed);
    if (!keyed) continue;
    Result r = writer()->execute(QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(names.join(QStringLiteral(", ")), m.qualified, where), params);
    if (r.rows() == 0) {
      gone = true;
      continue;
    }
    for (int i = 0; i < cols.size(); ++i) values[cols[i]] = r.value(0, i);
  }
  if (gone) fail(DB_E_ROWCHANGED, QStringLiteral("Row cannot be located for updating. Some values may have been changed since it was last read."));
  d.setRow(row, values);
  notify(adRsnResynch);
}

void Recordset::Find(const QString& criterion, int skip, int direction) {
  if (!d_) fail(ERR_OBJECT_CLOSED);
  saveIfEditing();
  WaitFetched();
  rebuildView();
  const RecordsetData* d = d_.get();
  Parser p(criterion, [this](const QString& n) { return FieldIndex(n); },
           [d](int row, int col) { return d->value(row, col); });
  const Pred pred = p.parseSingle();
  int start = pos_;
  if (posRow_ >= 0) {
    bool exact = false;
    start = viewIndexOf(view_, posRow_, &exact);
  }
  if (start < 0) start = 0;
  if (start > int(view_.size())) start = int(view_.size());
  int i = start + (direction == adSearchBackward ? -skip : skip);
  if (direction == adSearchBackward) {
    for (; i >= 0; --i)
      if (i < view_.size() && pred(view_[i])) return moveTo(i, adRsnMove);
    moveTo(-1, adRsnMove);
  } else {
    for (; i < view_.size(); ++i)
      if (i >= 0 && pred(view_[i])) return moveTo(i, adRsnMove);
    moveTo(int(view_.size()), adRsnMove);
  }
}

void Recordset::FindKey(const QString& field, const QVariant& value) {
  if (!d_) fail(ERR_OBJECT_CLOSED);
  saveIfEditing();
  const int col = FieldIndex(field);
  bool whole = false;
  const qint64 key = value.toLongLong(&whole);
  if (col < 0 || !whole) fail(ERR_ARGUMENTS);
  RecordsetData& d = *d_;
  const auto look = [&]() -> int {
    QHash<qint64, int>& index = d.keys[col];
    int& done = d.keyRows[col];
    const PGresult* r = d.result ? d.result->handle() : nullptr;
    for (; done < d.rows.size(); ++done) {
      const RecordsetData::Row& row = d.rows[done];
      qint64 k = 0;
      if (row.overlay < 0 && row.src >= 0 && r) {
        if (PQgetisnull(r, row.src, col)) continue;
        k = std::strtoll(PQgetvalue(r, row.src, col), nullptr, 10);
      } else {
        const QVariant v = d.value(done, col);
        if (v.isNull()) continue;
        k = v.toLongLong();
      }
      if (!index.contains(k)) index.insert(k, done);
    }
    return index.value(key, -1);
  };
  int row = look();
  if (row < 0 && Fetching()) {
    WaitFetched();
    row = look();
  }
  rebuildView();
  if (row >= 0) {
    bool exact = false;
    const int i = viewIndexOf(view_, row, &exact);
    if (exact && d.value(row, col).toLongLong() == key) return moveTo(i, adRsnMove);
  }
  // Deleted, hidden by the filter or changed since it was indexed: the rows in order.
  WaitFetched();
  for (int i = 0; i < view_.size(); ++i) {
    const QVariant v = d.value(view_[i], col);
    if (!v.isNull() && v.toLongLong() == key) return moveTo(i, adRsnMove);
  }
  moveTo(int(view_.size()), adRsnMove);
}

void Recordset::SetFilter(const QString& expression) {
  if (!d_) fail(ERR_OBJECT_CLOSED);
  saveIfEditing();
  WaitFetched();
  if (expression.trimmed().isEmpty() || expression.trimmed() == QLatin1String("0")) {
    filter_.clear();
    filterFn_ = nullptr;
  } else {
    const RecordsetData* d = d_.get();
    Parser p(expression, [this](const QString& n) { return FieldIndex(n); },
             [d](int row, int col) { return d->value(row, col); });
    filterFn_ = p.parse();
    filter_ = expression;
  }
  viewGen_ = ~0ull;
  posRow_ = -1;
  rebuildView();
  moveTo(0, adRsnMove);
}

const QString& Recordset::Filter() const { return filter_; }

std::shared_ptr<Recordset> Recordset::Clone() const {
  if (!d_) fail(ERR_OBJECT_CLOSED);
  WaitFetched();
  auto c = std::make_shared<Recordset>();
  c->d_ = d_;
  c->rebuildView();
  c->moveTo(0, adRsnMove);
  return c;
}

void Recordset::Save(const QString& path) const {
  if (!d_) fail(ERR_OBJECT_CLOSED);
  WaitFetched();
  QJsonArray cols;
  for (const auto& c : d_->columns) cols.append(QJsonObject{{QStringLiteral("name"), c.name}, {QStringLiteral("type"), qint64(c.type)}});
  QJsonArray rows;
  for (int r = 0; r < d_->rows.size(); ++r) {
    if (d_->rows[r].deleted) continue;
    QJsonArray vals;
    for (int c = 0; c < d_->columns.size(); ++c) {
      const QVariant v = d_->value(r, c);
      if (v.isNull())
        vals.append(QJsonValue());
      else if (v.typeId() == QMetaType::QDate)
        vals.append(v.toDate().toString(Qt::ISODate));
      else if (v.typeId() == QMetaType::QByteArray)
        vals.append(QString::fromLatin1(v.toByteArray().toBase64()));
      else
        vals.append(v.toString());
    }
    rows.append(vals);
  }
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) fail(ERR_PATH_NOT_FOUND, path);
  f.write(QJsonDocument(QJsonObject{{QStringLiteral("columns"), cols}, {QStringLiteral("rows"), rows}}).toJson(QJsonDocument::Compact));
}

void Recordset::OpenFile(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) fail(ERR_FILE_NOT_FOUND, path);
  const QJsonObject o = QJsonDocument::fromJson(f.readAll()).object();
  auto d = std::make_shared<RecordsetData>();
  d->disconnected = true;
  d->lockType = adLockBatchOptimistic;
  for (const QJsonValue& c : o.value(QStringLiteral("columns")).toArray()) {
    RecordsetData::Column col;
    col.name = c.toObject().value(QStringLiteral("name")).toString();
    col.type = unsigned(c.toObject().value(QStringLiteral("type")).toInteger());
    d->indexName(col.name, int(d->columns.size()));
    d->columns.append(col);
  }
  for (const QJsonValue& r : o.value(QStringLiteral("rows")).toArray()) {
    const QJsonArray a = r.toArray();
    QVector<QVariant> vals(d->columns.size());
    for (int c = 0; c < d->columns.size() && c < a.size(); ++c) {
      if (a[c].isNull()) continue;
      const QString s = a[c].toString();
      if (d->columns[c].type == 17)
        vals[c] = QByteArray::fromBase64(s.toLatin1());
      else {
        const QByteArray b = s.toUtf8();
        vals[c] = ValueFromText(d->columns[c].type, b.constData(), int(b.size()));
      }
    }
    d->rows.append(RecordsetData::Row{-1, -1, false});
    d->setRow(int(d->rows.size()) - 1, vals);
  }
  ++d->gen;
  reset(d);
  rebuildView();
  moveTo(0, adRsnRequery);
}

void Recordset::OpenRows(const QStringList& names, const QVector<unsigned>& types, const QVector<QVector<QVariant>>& rows,
                         const QString& source) {
  auto d = std::make_shared<RecordsetData>();
  d->disconnected = true;
  d->lockType = adLockBatchOptimistic;
  d->source = source;
  d->byName.reserve(2 * names.size());
  d->columns.reserve(names.size());
  for (int c = 0; c < names.size(); ++c) {
    RecordsetData::Column col;
    col.name = names[c];
    col.type = c < types.size() ? types[c] : 25;
    d->indexName(col.name, c);
    d->columns.append(col);
  }
  for (const auto& r : rows) {
    d->rows.append(RecordsetData::Row{-1, -1, false});
    d->setRow(int(d->rows.size()) - 1, r);
  }
  ++d->gen;
  reset(d);
  rebuildView();
  moveTo(0, adRsnRequery);
}

void Recordset::OpenRowOf(std::shared_ptr<Result> rows, int row, const Recordset* same) {
  if (!rows || row < 0 || row >= rows->rows()) fail(ERR_ITEM_NOT_FOUND);
  auto d = std::make_shared<RecordsetData>();
  d->disconnected = true;
  d->lockType = adLockBatchOptimistic;
  const RecordsetData* s = same && same->d_ && same->d_->result == rows ? same->d_.get() : nullptr;
  if (s) {
    // the columns, their index and the names already found, as the first record has them
    if (!s->visti) s->visti = std::shared_ptr<RecordsetData::NomeVisto[]>(new RecordsetData::NomeVisto[RecordsetData::kVisti]);
    d->columns = s->columns;
    d->byName = s->byName;
    d->visti = s->visti;
  } else {
    PGresult* res = rows->handle();
    const int nc = rows->columns();
    const std::shared_ptr<const NomiColonne> nomi = nomiDi(res, nc);
    d->byName = nomi->byName;
    d->columns.resize(nc);
    for (int c = 0; c < nc; ++c) {
      RecordsetData::Column& col = d->columns[c];
      col.name = nomi->nomi[c];
      col.type = PQftype(res, c);
      col.mod = PQfmod(res, c);
    }
  }
  d->result = std::move(rows);
  d->rows.append(RecordsetData::Row{row, -1, false});
  ++d->gen;
  reset(d);
  rebuildView();
  moveTo(0, adRsnRequery);
}

bool Recordset::RecordKeyText(int col, QString& table, QString& keyText) const {
  requireCurrent();
  if (col < 0 || col >= d_->columns.size()) fail(ERR_ITEM_NOT_FOUND);
  const unsigned t = d_->columns[col].table;
  if (t) d_->needMeta(ConnectionInUse().get());
  if (!t || !d_->meta.value(t).ok) return false;
  const TableMeta& m = d_->meta[t];
  if (m.pk.isEmpty()) return false;
  QStringList parts;
  const int row = currentRow();
  for (int attnum : m.pk) {
    int keyCol = -1;
    for (int c = 0; c < d_->columns.size(); ++c)
      if (d_->columns[c].table == t && d_->columns[c].tableCol == attnum) keyCol = c;
    if (keyCol < 0) return false;
    parts.append(d_->value(row, keyCol).toString());
  }
  table = m.qualified.toLower();
  keyText = parts.join(QLatin1Char('|'));
  return true;
}

}  // namespace morvo::db
