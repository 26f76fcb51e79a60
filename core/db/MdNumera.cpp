/*
 * Works out the next number for a table's records, keeps running quantities in tbSituaz0, and does
 * table chores: test or drop one, copy its structure, list its parameter columns, list the years
 * that have one. Many results come back through reference parameters, so a caller's arguments can
 * change. Each public function catches MorvoError and reports it through VisErrSect instead of
 * passing it on. Return values have no common meaning: -1 is a failure in BlockDB0 but success in
 * CP_SQL.
 */
#include "core/db/MdNumera.h"

#include <QDate>
#include <QRegularExpression>

#include "core/db/MdApri.h"
#include "core/db/MdConn.h"
#include "core/db/MdErr.h"
#include "core/db/MdLock.h"
#include "core/db/MdQuery.h"
#include "core/startup/Globals.h"
#include "platform/db/Pool.h"

using namespace morvo;
using db::Recordset;

namespace {

// Names match with their case: four exact ones, or anything that begins with tbChiam. For these
// RifRec00 counts on from the NUMERO text and starts again with the year, provided the key is
// NUMERO_DOC or SQZ.
bool orderFamily(const QString& table) {
  static const QStringList tables{QStringLiteral("tbMovOC"), QStringLiteral("tbMovOF"), QStringLiteral("tbMovPR"),
                                  QStringLiteral("tbMovRC")};
  return tables.contains(table) || table.startsWith(QLatin1String("tbChiam"));
}

// A stored 6-character date text as a date, in the installation's order.
QDate dateOfText(const QString& t) {
  const QString s = t.trimmed();
  // Under six characters there is no full day, month and year to cut out, so the result is a null
  // date.
  if (s.size() < 6) return QDate();
  const int a = s.mid(0, 2).toInt(), b = s.mid(2, 2).toInt();
  int y = s.mid(4).toInt();
  // A year of one or two digits turns at 50: "49" is 2049, "50" is 1950. A longer year is taken as
  // written.
  if (s.mid(4).size() <= 2) y += y < 50 ? 2000 : 1900;
  // "030424" is 4 March 2024 under mmddyy and 3 April 2024 under any other setting.
  return FmtData == QLatin1String("mmddyy") ? QDate(y, a, b) : QDate(y, b, a);
}

}  // namespace

// Reads the table in descending order and derives the next number from one row, or from the first
// hole when gapMode is -1. The reference parameters carry answers back: collpes1, seriesField and
// date take the values of the row used, and keyField may become a text prefix. An empty table
// gives 1.
long RifRec00(const db::ConnectionInfo& cs, QString& table, QString& keyField, QString& seriesField, bool& collpes1,
              QVariant& date, int& gapMode, int& seriesMode, db::Connection* tx) {
  long result = 1;
  try {
    const bool gap = gapMode == -1, series = seriesMode == -1;
    const bool wantDate = !date.isNull() && !date.toString().isEmpty();
    QString key = keyField;
    int startAt = 0;
    // The key may carry a 1-based position after a star: "NUMERO_DOC*4" selects NUMERO_DOC and
    // says that the digits in NUMERO begin at the fourth character.
    const qsizetype star = key.indexOf(QLatin1Char('*'));
    if (star >= 0) {
      startAt = key.mid(star + 1).toInt();
      key = key.left(star);
    }
    QString sel = QStringLiteral("SELECT ");
    if (collpes1) sel += QStringLiteral("COLLPES1, ");
    if (wantDate && !gap) sel += QStringLiteral("DATA, ");
    const bool family = (key == QLatin1String("NUMERO_DOC") || key == QLatin1String("SQZ")) && orderFamily(table);
    if (family) sel += QStringLiteral("NUMERO, DATA, ");
    QString sql = sel + db::SafeName(key);
    if (!seriesField.isEmpty()) sql += QStringLiteral(", ") + db::SafeName(seriesField);
    sql += QStringLiteral(" FROM ") + db::SafeName(table) + QStringLiteral(" ORDER BY ");
    // These tables are ordered by date before number, so the row on top is the latest by date, not
    // the one with the highest number.
    if (table.startsWith(QLatin1String("tbMovSC")))
      sql += QStringLiteral("morvo.data_iso(DATA, %1) DESC NULLS LAST, NUMERO DESC").arg(StileData);
    else
      sql += key + QStringLiteral(" DESC NULLS LAST") +
             (seriesField.isEmpty() ? QString() : QStringLiteral(", ") + seriesField + QStringLiteral(" DESC"));
    // The top row is enough for a plain next number; the gap and series searches must walk the
    // whole list.
    if (!gap && !series) sql += QStringLiteral(" LIMIT 1");

    std::shared_ptr<db::Connection> own;
    // The caller's connection is used when given, so its own uncommitted rows are counted too;
    // otherwise `own` holds a pooled one until the function returns.
    db::Connection* cn = tx;
    if (!cn) {
      own = db::Acquire(cs);
      cn = own.get();
    }
    // The lock has to come before the SELECT, so that a caller that had to wait reads the numbers
    // afterwards. The key is in lower case, so spellings that differ in case share one lock.
    // Without a transaction no lock is taken.
    if (tx && tx->inTransaction()) {
      // One numbering at a time per table, until the inserting transaction ends.
      cn->execute(QStringLiteral("SELECT pg_advisory_xact_lock(morvo.record_key($1, 'numbering'))"),
                  {(cs.catalog + QLatin1Char('.') + table).toLower()});
    }
    const db::Result r = cn->execute(sql);
    // With no rows there is nothing to copy back: the flag and the series are cleared, while
    // keyField and date stay as passed.
    if (r.rows() == 0) {
      collpes1 = false;
      seriesField.clear();
      return result;
    }
    const int kc = r.column(key);
    int row = 0;
    bool fromGap = false;
    // v is the number expected in the next row. With 7, 6, 6, 3 it goes to 6 (found), to 5 and
    // back to 6 for the duplicate, then to 5, where 3 is lower: 5 is returned, the highest free
    // number below the top.
    if (gap) {
      long v = long(r.value(0, kc).toLongLong());
      for (int i = 1; i < r.rows(); ++i) {
        --v;
        const long k = long(r.value(i, kc).toLongLong());
        if (k < v) {
          fromGap = true;
          break;
        }
        if (k > v) ++v;
      }
      if (fromGap) result = v;
    }
    if (!fromGap) {
      // The rows are in descending order, so the first one in the configured series holds its
      // highest key. If none matches, row 0 stays in use.
      if (series) {
        const int sc = r.column(QStringLiteral("NUMEROBIS"));
        for (int i = 0; i < r.rows() && sc >= 0; ++i)
          if (r.text(i, sc).trimmed() == CnfNumeroBis) {
            row = i;
            break;
          }
      }
      result = long(r.value(row, kc).toLongLong()) + 1;
      if (family) {
        const int nc = r.column(QStringLiteral("NUMERO"));
        const QString numero = nc >= 0 && !r.isNull(row, nc) ? r.text(row, nc) : QString();
        if (!numero.trimmed().isEmpty()) {
          // With position 4 and NUMERO "AB/12", the number is 12 + 1 = 13 and keyField returns
          // "AB/", ready to be put before it.
          if (startAt > 0) {
            result = long(numero.mid(startAt - 1).toLongLong()) + 1;
            keyField = numero.left(startAt - 1);
          } else {
            // Only the leading digits count: "12/A" gives 13, and a text that starts with a letter
            // gives 1. Above the limit, the result stays at key plus one.
            qsizetype i = 0;
            while (i < numero.size() && numero.at(i).isDigit()) ++i;
            const qlonglong lead = numero.left(i).toLongLong();
            if (lead + 1 <= 2147483) result = long(lead + 1);
          }
          int dc = -1;
          for (int c = 0; c < r.columns(); ++c)
            if (r.name(c).compare(QLatin1String("DATA"), Qt::CaseInsensitive) == 0) dc = c;
          const QString data = dc >= 0 && !r.isNull(row, dc) ? r.text(row, dc).trimmed() : QString();
          // This comes after both ways of reading NUMERO, so the change of year overrides either
          // of them.
          if (!data.isEmpty() && data.right(2) != AnnoSfx) result = 1;  // a new year starts again from 1
        }
      }
    }
    if (collpes1) {
      const int c = r.column(QStringLiteral("COLLPES1"));
      collpes1 = c >= 0 && r.value(row, c).toInt() != 0;
    }
    if (!seriesField.isEmpty()) {
      const int c = r.column(seriesField);
      seriesField = c >= 0 && !r.isNull(row, c) ? r.text(row, c).trimmed() : QString();
    }
    if (wantDate && !gap) {
      const int c = r.column(QStringLiteral("DATA"));
      date = c >= 0 && !r.isNull(row, c) ? QVariant(dateOfText(r.text(row, c))) : QVariant();
    }
  } catch (const MorvoError& e) {
    VisErrSect(e, QStringLiteral("Sect. RifRec00()"));
  }
  return result;
}

// Adds a signed quantity to the tbSituaz0 row for this reference, type and order, creating the row
// or removing it at zero. Returns 0 when done, -1 on failure. `kind` may be shortened for the
// caller.
int BlockDB0(QString& rifMag, long& numero, long& sqz, QString& kind, long& order, const QVariant& deliveryDate,
             const db::ConnectionInfo& cs, std::shared_ptr<Recordset>& rs, double& quantity) {
  try {
    QString date = deliveryDate.isNull() || deliveryDate.toString().trimmed().isEmpty() ? DataLav : deliveryDate.toString();
    QString cond = QStringLiteral("RIFMAG = ") + db::QuoteLiteral(rifMag);
    if (sqz > 0) cond += QStringLiteral(" AND SQZ = %1").arg(sqz);
    const QString skip = SaltaBloccati(cs.catalog, QStringLiteral("tbSituaz0"), {QStringLiteral("SQZ1")});
    QString caller = QStringLiteral("BlockDB0()");
    // A zero quantity removes the rows of the reference whatever their type or order, narrowed by
    // SQZ only when that is positive.
    if (quantity == 0) {
      EsegueExcRst(cs, QStringLiteral("DELETE FROM tbSituaz0 WHERE ") + cond + QStringLiteral(" AND ") + skip, nullptr, caller);
      return 0;
    }
    int sub = 0;
    // The first character is the type and the rest a sub-code: "A1" leaves kind "A" and sub 1,
    // which changes the date alone and leaves the quantity as it is.
    if (kind.size() >= 2) {
      sub = kind.mid(1).toInt();
      kind = kind.left(1);
    }
    const QString more = QStringLiteral(" AND TIPO = ") + db::QuoteLiteral(kind) + QStringLiteral(" AND RIFORD = %1").arg(order);
    if (sub == 1) {
      EsegueExcRst(cs,
                   QStringLiteral("UPDATE tbSituaz0 SET DATA = morvo.data_iso(%1, %2) WHERE ")
                           .arg(db::QuoteLiteral(date))
                           .arg(StileData) +
                       cond + more + QStringLiteral(" AND ") + skip,
                   nullptr, caller);
      return 0;
    }
    QString sql = QStringLiteral("SELECT * FROM tbSituaz0 WHERE ") + cond + more, none;
    QueryDB3(cs, rs, QString(), sql, none, -1);
    if (!rs || !rs->IsOpen()) return -1;
    bool noLock = false;
    QString empty;
    if (rs->RecordCount() > 0) {
      const double q = rs->Value(QStringLiteral("QUANTITA")).toDouble();
      // Both branches add the signed value: 10 stored and -4 passed give 6, and -10 gives 0, after
      // which the row is deleted.
      const double now = quantity < 0 ? q - std::abs(quantity) : q + quantity;
      int m = 1;
      if (AggRecAdo(m, *rs, QStringLiteral("QUANTITA"), now) != 0) return -1;
      if (now == 0) {
        int del = 3;
        if (BlockDBAdo(del, *rs, empty, noLock) != 0) return -1;
      }
    } else if (quantity > 0) {
      int add = 2, save = 1;
      // The row must be added before its fields are set, and nothing is stored until the save at
      // the end.
      if (BlockDBAdo(add, *rs, empty, noLock) != 0) return -1;
      rs->SetValue(QStringLiteral("RIFMAG"), rifMag);
      rs->SetValue(QStringLiteral("NUMERO"), qlonglong(numero));
      rs->SetValue(QStringLiteral("SQZ"), qlonglong(sqz));
      rs->SetValue(QStringLiteral("TIPO"), kind);
      rs->SetValue(QStringLiteral("RIFORD"), qlonglong(order));
      rs->SetValue(QStringLiteral("DATA"), QDateTime(dateOfText(date), QTime(0, 0)));
      rs->SetValue(QStringLiteral("QUANTITA"), quantity);
      if (BlockDBAdo(save, *rs, empty, noLock) != 0) return -1;
    }
    return 0;
  } catch (const MorvoError& e) {
    VisErrSect(e, QStringLiteral("Sect. BlockDB0() (%1)").arg(numero));
    return -1;
  }
}

// Looks the table up by name, ignoring case, among ordinary tables, so a view doesn't count. Mode
// 1 only asks: -1 means it exists, 0 that it doesn't. Other modes drop it, and an absent table
// counts as done.
int CancTBAdo(db::Connection& cn, QString& table, int& mode) {
  try {
    const db::Result r = cn.execute(
        QStringLiteral("SELECT c.relname FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
                       "WHERE n.nspname = $1 AND c.relkind = 'r' AND lower(c.relname) = lower($2) LIMIT 1"),
        {cn.DefaultDatabase().toLower(), table});
    if (r.rows() == 0) return 0;
    if (mode == 1) return -1;
    cn.execute(QStringLiteral("DROP TABLE %1").arg(db::SafeName(table)));
    return 0;
  } catch (const MorvoError& e) {
    VisErrSect(e, QStringLiteral("Sect. CancTBAdo() - ") + table);
    return mode == 0 ? -1 : 0;
  }
}

// Copies the structure without rows, indexes or keys. One statement on the target connection names
// both schemas, so that connection must be able to see the source.
void CreaTBAdo(db::Connection& source, QString& sourceTable, db::Connection& target, QString& targetTable) {
  QString step = QStringLiteral("Connecting Recordset(s) ...");
  try {
    const QString src = db::SafeName(source.DefaultDatabase()).toLower() + QLatin1Char('.') + db::SafeName(sourceTable);
    const QString dst = db::SafeName(target.DefaultDatabase()).toLower() + QLatin1Char('.') + db::SafeName(targetTable);
    step = QStringLiteral("Pre-Query ...");
    // Columns and their defaults; identity columns keep their numbering.
    target.execute(QStringLiteral("CREATE TABLE %1 (LIKE %2 INCLUDING DEFAULTS INCLUDING IDENTITY)").arg(dst, src));
    step = QStringLiteral("Processing ...");
  } catch (const MorvoError& e) {
    VisErrSect(e, QStringLiteral("Sect. CreaTBAdo() %1\n[Origin TB:%2 Target TB:%3]").arg(step, sourceTable, targetTable));
  }
}

// Appends to `fields` without clearing it, each name with a comma before it, so the text can
// follow an existing column list. Returns -1 on success, 0 on failure.
int CP_SQL(QString& database, QString& table, QString& fields) {
  std::shared_ptr<db::Connection> cn;
  std::shared_ptr<Recordset> rs;
  try {
    QString path = PathDitta + database + QStringLiteral(".mdf");
    // LIMIT 0 fetches no rows; only the column names are wanted.
    QString sql = QStringLiteral("SELECT * FROM %1 LIMIT 0").arg(db::SafeName(table));
    if (ApriDBAdo(nullptr, nullptr, path, sql, cn, rs) != 0) return 0;
    // The outer loop groups by prefix: columns PARTX1, PARNM1 come out as ", PARNM1, PARTX1".
    for (const char* prefix : {"PARNM", "PARTX", "PARDT", "PARBL"})
      for (int i = 0; i < rs->FieldCount(); ++i)
        if (rs->FieldName(i).startsWith(QLatin1String(prefix), Qt::CaseInsensitive))
          fields += QStringLiteral(", ") + rs->FieldName(i).toUpper();
    return -1;
  } catch (const MorvoError& e) {
    VisErrSect(e, QStringLiteral("Sect. CP_SQL()"));
    return 0;
  }
}

void ELabAnnTbs(QString& database, const QString& prefix) {
  // Reset before anything can fail, so an error doesn't leave the years of an earlier call.
  ListAnniTb = EmptyTexts(10);
  try {
    QString name = database;
    DefCatalogDB(name, PathDitta);
    auto cn = db::Acquire(InfoCatalogo(name));
    const db::Result r = cn->execute(
        QStringLiteral("SELECT c.relname FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
                       "WHERE n.nspname = $1 AND c.relkind = 'r' AND c.relname ~ $2"),
        {name.toLower(), QStringLiteral("^") + QRegularExpression::escape(prefix.toLower()) + QStringLiteral("[0-9]{2}$")});
    // Years are compared with four digits; only the edges carry two.
    QList<int> years;
    for (int i = 0; i < r.rows(); ++i) {
      const int yy = r.text(i, 0).right(2).toInt();
      years.append(yy < 50 ? 2000 + yy : 1900 + yy);
    }
    // Newest first, and just ten are kept: tables ending in 98, 03 and 24 give 2024, 2003, 1998.
    std::sort(years.begin(), years.end(), std::greater<int>());
    for (int i = 0; i < years.size() && i < 10; ++i) ListAnniTb[i] = QString::number(years[i]);
  } catch (const MorvoError& e) {
    VisErrSect(e, QStringLiteral("Sect. ELabAnnTbs()"));
  }
}
