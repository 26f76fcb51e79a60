/*
 * Builds and takes apart the SQL text of lookups and runs statements, including those a user
 * types. The builders work on text alone and touch no connection. Typed readings open under the
 * query role, while a typed UPDATE must match a fixed shape and runs in a transaction after its
 * rows are locked.
 */
#include "core/engine/MdInterrogazioni.h"

#include <QRegularExpression>

#include "core/engine/MdConn.h"
#include "core/engine/MdLock.h"
#include "platform/db/Pool.h"
#include "platform/db/Transaction.h"

using namespace morvo;

namespace {
// Matches a whole leading word in either case: " where X = 1" and "WHERE(X = 1)" pass,
// "WHEREABOUTS = 1" does not.
bool startsWithWord(const QString& fragment, const char* word) {
  const QString t = fragment.trimmed();
  const qsizetype n = qsizetype(qstrlen(word));
  return t.size() >= n && t.left(n).compare(QLatin1String(word), Qt::CaseInsensitive) == 0 &&
         (t.size() == n || t.at(n).isSpace() || t.at(n) == QLatin1Char('('));
}

// The order matters: VerboModifica takes the first entry and VerboLettura the last.
const QStringList& verbi() {
  static const QStringList v{QStringLiteral("UPDATE"), QStringLiteral("DELETE"), QStringLiteral("SELECT")};
  return v;
}
}  // namespace

QString IstruzioneTabella(const QString& table, const QString& condition, const QString& order) {
  QString c = condition, o = order;
  if (!c.trimmed().isEmpty() && !startsWithWord(c, "WHERE")) c = QStringLiteral(" WHERE ") + c;
  // A condition that already began with WHERE may lack the space that parts it from the table
  // name.
  if (!c.isEmpty() && !c.startsWith(QLatin1Char(' '))) c.prepend(QLatin1Char(' '));
  if (!o.trimmed().isEmpty() && !startsWithWord(o, "ORDER BY")) o = QStringLiteral(" ORDER BY ") + o;
  if (!o.isEmpty() && !o.startsWith(QLatin1Char(' '))) o.prepend(QLatin1Char(' '));
  return QStringLiteral("SELECT * FROM ") + db::SafeName(table) + c + o;
}

void EseguiIstruzione(const db::ConnectionInfo& info, const QString& sql, const QVariantList& params) {
  db::Acquire(info)->execute(sql, params);
}

QString IstruzioneChiave(const QString& keyField, const QString& table, const QString& condition) {
  return QStringLiteral("SELECT ") + keyField + QStringLiteral(" FROM ") + table + QStringLiteral(" WHERE ") + condition;
}

// Added fields bring their own comma: "SELECT NUMERO FROM tbArt" with ", PREZZO" gives "SELECT
// NUMERO, PREZZO FROM tbArt". "*" replaces everything before the first FROM. With empty fields the
// statement returns untouched, even when plain is -1.
QString IstruzioneConCampi(const QString& source, const QString& fields, int plain) {
  QString sql = source;
  if (fields.isEmpty()) return sql;
  static const QRegularExpression from(QStringLiteral("\\bFROM\\b"), QRegularExpression::CaseInsensitiveOption);
  const auto m = from.match(sql);
  if (!m.hasMatch()) return sql;
  const qsizetype p = m.capturedStart();
  if (fields == QLatin1String("*")) {
    sql = QStringLiteral("SELECT * ") + sql.mid(p);
  } else {
    // Inserting before the space keeps it between the new fields and FROM.
    const qsizetype sp = p > 0 && sql.at(p - 1) == QLatin1Char(' ') ? p - 1 : p;
    sql.insert(sp, fields);
  }
  if (plain == -1) {
    // Only the statement's own tail goes: its outer row limit and the direction of
    // its last order; a column named DESCRIZION, or " DESC" in a text, stays.
    static const QRegularExpression limit(QStringLiteral("\\s+LIMIT\\s+\\d+\\s*$"), QRegularExpression::CaseInsensitiveOption);
    sql.remove(limit);
    // The list must reach the end of the text without parentheses or quotes, so an ORDER BY inside
    // a subquery is not taken. "ORDER BY DATA DESC NULLS LAST, NUMERO" becomes "ORDER BY DATA,
    // NUMERO"; "ORDER BY LOWER(NOME) DESC" stays whole.
    static const QRegularExpression order(QStringLiteral("\\bORDER\\s+BY\\s+([^()']*)$"), QRegularExpression::CaseInsensitiveOption);
    const auto o = order.match(sql);
    if (o.hasMatch()) {
      QString list = o.captured(1);
      static const QRegularExpression desc(QStringLiteral("\\s+DESC\\b(\\s+NULLS\\s+(FIRST|LAST))?"),
                                           QRegularExpression::CaseInsensitiveOption);
      list.replace(desc, QString());
      sql = sql.left(o.capturedStart(1)) + list;
    }
  }
  return sql;
}

// Everything after the first upper-case "WHERE " is returned, a trailing ORDER BY included.
QString CondizioneIstruzione(const QString& sql) {
  const qsizetype w = sql.indexOf(QLatin1String("WHERE "));
  return w >= 0 ? sql.mid(w + 6) : QString();
}

QStringList VerbiQuery() { return verbi(); }
bool VerboLettura(const QString& verb) { return verb == verbi().last(); }
bool VerboModifica(const QString& verb) { return verb == verbi().first(); }

// A source not starting with SELECT counts as a table name already. Otherwise the first "tb"
// starts the name and a space or dot ends it: "SELECT tbArt.NUMERO FROM tbArt" gives "tbArt".
QString TabellaDiSorgente(const QString& source) {
  QString table = source;
  if (source.startsWith(QLatin1String("SELECT"))) {
    const qsizetype t = source.indexOf(QLatin1String("tb"));
    if (t >= 0) {
      qsizetype e = t;
      while (e < source.size() && source.at(e) != QLatin1Char(' ') && source.at(e) != QLatin1Char('.')) ++e;
      table = source.mid(t, e - t);
    }
  }
  return table;
}

QString TracciaQuery(const QString& table) { return QStringLiteral(" * FROM ") + table + QStringLiteral(" WHERE ..."); }

CondizioneSql QuerySalvate(const QString& table) {
  return {QStringLiteral("SELECT * FROM tbQuery WHERE RTrim(Tabella) = $1"), {table}};
}

std::shared_ptr<db::Recordset> ApriQueryUtente(const db::ConnectionInfo& info, const QString& statement) {
  // What the user typed reads and nothing else.
  auto typed = std::make_shared<db::Recordset>();
  // InfoQuery throws when the query role has no password where one is needed, before anything is
  // opened.
  typed->OpenUserQuery(statement, InfoQuery(info), info);
  return typed;
}

// False means the text is not an UPDATE of the expected shape and nothing was run. "UPDATE
// DITTE.tbX SET A = 1 WHERE B = 2" gives catalog DITTE, table tbX and condition "B = 2"; without a
// prefix the catalog is that of info. The query role can only read, so this works with info's own
// settings.
bool EseguiModificaUtente(const db::ConnectionInfo& info, const QString& statement) {
  static const QRegularExpression shape(
      QStringLiteral("^\\s*UPDATE\\s+([A-Za-z_][A-Za-z0-9_]*(?:\\.[A-Za-z_][A-Za-z0-9_]*)?)\\s+SET\\s+(?:.*?)(?:\\s+WHERE\\s+(.*))?$"),
      QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
  const auto m = shape.match(statement);
  if (!m.hasMatch()) return false;
  QString table = m.captured(1), catalog = info.catalog;
  if (table.contains(QLatin1Char('.'))) {
    catalog = table.section(QLatin1Char('.'), 0, 0);
    table = table.section(QLatin1Char('.'), 1);
  }
  auto cn = db::Acquire(info);
  // The rows it changes are locked as an edit locks them: a row another
  // workstation holds stops the whole update, and nothing is changed.
  db::Transaction tx(*cn);
  // Primary key columns come in index order, which can differ from their order in the table.
  const db::Result k = cn->execute(
      QStringLiteral("SELECT a.attname FROM pg_index i JOIN pg_attribute a ON a.attrelid = i.indrelid AND a.attnum = ANY(i.indkey) "
                     "WHERE i.indrelid = $1::regclass AND i.indisprimary ORDER BY array_position(i.indkey::int2[], a.attnum)"),
      {db::CheckedTableName(catalog + QLatin1Char('.') + table)});
  QStringList keys;
  for (int r = 0; r < k.rows(); ++r) keys.append(k.text(r, 0));
  // Locks and update share one connection and transaction; an exception from either leaves before
  // the commit.
  if (!keys.isEmpty()) BloccaRighe(*cn, catalog, table, keys, m.captured(2).trimmed());
  cn->execute(statement);
  tx.commit();
  return true;
}

// The base statement must have no WHERE and no parameters of its own, since the name is bound as
// $1. "ROS" is passed as "ROS%", a search by beginning; an empty name adds no condition.
CondizioneSql FiltroNominativo(const QString& baseSql, const QString& name, const QString& order) {
  CondizioneSql q{baseSql, {}};
  if (!name.isEmpty()) {
    q.sql += QStringLiteral(" WHERE ") + ComeRicerca(QStringLiteral("NOMIN_CF"), QStringLiteral("$1"));
    q.params.append(name + QLatin1Char('%'));
  }
  if (!order.isEmpty()) q.sql += QStringLiteral(" ORDER BY ") + order;
  return q;
}
