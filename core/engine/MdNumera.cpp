/*
 * Finds the next number for a new row and keeps the quantity rows of tbSituaz0 in step with order
 * lines; at the end come helpers that test, drop, copy and list tables. Numbering runs inside the
 * transaction that inserts the row: a lock keyed by catalog and table is tried in the same batch
 * as the read, and the number is worked out from the rows read under it. Detail changes lock their
 * rows first, then delete, re-date or add up. Many reference parameters carry a request in and an
 * answer out, so a caller must set them again before each call.
 */
#include "core/engine/MdNumera.h"

#include <QDate>
#include <QRegularExpression>
#include <algorithm>

#include "core/engine/MdConn.h"
#include "core/engine/MdLock.h"
#include "platform/db/Pool.h"
#include "platform/db/Transaction.h"

using namespace morvo;
using db::Recordset;

namespace {

// Four names must match exactly, case included, while anything beginning with tbChiam belongs to
// the family whatever follows. NumeroSeguente and NumeraPerDocumento both rely on this test, so
// they cannot disagree about a table.
bool orderFamily(const QString& table) {
  static const QStringList tables{QStringLiteral("tbMovOC"), QStringLiteral("tbMovOF"), QStringLiteral("tbMovPR"),
                                  QStringLiteral("tbMovRC")};
  return tables.contains(table) || table.startsWith(QLatin1String("tbChiam"));
}

}  // namespace

// Reads fixed positions, so "150324" gives 15 March 2024 and, with "mmddyy", "031524" gives the
// same day. A text with separators such as "15/03/24" puts "/0" in the second pair, which converts
// to 0 and makes the date invalid.
QDate DataTestoMemorizzato(const QString& testo, const QString& fmtData) {
  const QString s = testo.trimmed();
  if (s.size() < 6) return QDate();
  const int a = s.mid(0, 2).toInt(), b = s.mid(2, 2).toInt();
  int y = s.mid(4).toInt();
  // A year of one or two digits is split at 50: 49 becomes 2049 and 50 becomes 1950. A longer
  // year, as in "15032024", is taken as written. AnniTabelle splits at the same point, and the two
  // must stay alike.
  if (s.mid(4).size() <= 2) y += y < 50 ? 2000 : 1900;
  return fmtData == QLatin1String("mmddyy") ? QDate(y, a, b) : QDate(y, b, a);
}

// The next number of the working year's headers of a quote or order table (of the
// series `serie` when given), as the newest of them would give it; 1 when the year
// has none.
static long numeroDellAnno(db::Connection& cn, const QString& anno, const QString& table, const QString& key, int startAt,
                           const QVariant& serie) {
  const QString k = db::SafeColumn(key);
  QVariantList p{anno};
  QString valore;
  // startAt has to be appended before the series, because the text below names it as $2. The digit
  // test guards the cast: a tail that is not 1 to 18 digits counts as 0 instead of failing the
  // whole query.
  if (startAt > 0) {
    p.append(startAt);
    valore = QStringLiteral("CASE WHEN btrim(substring(NUMERO from CAST($2 AS integer))) ~ '^[0-9]{1,18}$' THEN CAST(btrim(substring(NUMERO from CAST($2 AS integer))) AS bigint) "
                            "ELSE 0 END");
  } else {
    const QString cifre = QStringLiteral("COALESCE(CAST(substring(NUMERO from '^[0-9]{1,18}') AS bigint), 0)");
    // Follows the rule NumeroSeguente applies to a single row: leading digits count while the
    // number after them is at most 2147483, otherwise the key column does. The two limits must
    // change together.
    valore = QStringLiteral("CASE WHEN %1 + 1 <= 2147483 THEN %1 ELSE %2 END").arg(cifre, k);
  }
  QString sql = QStringLiteral("SELECT max(CASE WHEN NUMERO IS NULL OR btrim(NUMERO) = '' THEN %1 ELSE %2 END) FROM %3 "
                               "WHERE right(rtrim(DATA), 2) = $1")
                    .arg(k, valore, db::SafeName(table));
  // COALESCE lets a blank series match rows whose NUMEROBIS is NULL. The comparison ignores case
  // and trailing spaces.
  if (!serie.isNull()) sql += QStringLiteral(" AND lower(rtrim(COALESCE(NUMEROBIS, ''))) = lower(%1)").arg(AggiungiParametro(p, serie));
  const db::Result r = cn.execute(sql, p);
  // max over no matching rows still returns one row, holding NULL, so the null test is what gives
  // 1 for a year without numbers.
  return r.rows() == 0 || r.isNull(0, 0) ? 1 : long(r.value(0, 0).toLongLong() + 1);
}

long NumeroSeguente(const ContestoDitta& ditta, const db::ConnectionInfo& cs, QString& table, QString& keyField,
                    QString& seriesField, bool& collpes1, QVariant& date, int& gapMode, int& seriesMode, db::Connection* tx) {
  std::vector<db::Result> none;
  // No extra statements are sent, so the answers list stays empty and is dropped.
  return NumeroSeguente(ditta, cs, table, keyField, seriesField, collpes1, date, gapMode, seriesMode, tx, {}, {}, none);
}

long NumeroSeguente(const ContestoDitta& ditta, const db::ConnectionInfo& cs, QString& table, QString& keyField,
                    QString& seriesField, bool& collpes1, QVariant& date, int& gapMode, int& seriesMode, db::Connection* tx,
                    const std::function<void(db::Batch&)>& before, const std::function<void(db::Batch&)>& with,
                    std::vector<db::Result>& answers) {
  long result = 1;
  answers.clear();
  try {
    // A number read outside the transaction that inserts its row could be given
    // twice: without one there is no number.
    if (!tx || !tx->inTransaction())
      throw MorvoError(ERR_INVALID_CALL, QStringLiteral("RifRec00"),
                       QStringLiteral("The next number of %1 is taken inside the transaction that inserts the row.").arg(table));
    // Only -1 switches either mode on; any other value, 1 included, leaves it off.
    const bool gap = gapMode == -1, series = seriesMode == -1;
    const bool wantDate = !date.isNull() && !date.toString().isEmpty();
    QString key = keyField;
    int startAt = 0;
    // "NUMERO_DOC*4" splits into the column NUMERO_DOC and start position 4, counted from 1.
    // Without a star startAt stays 0, which later means that the leading digits are used.
    const qsizetype star = key.indexOf(QLatin1Char('*'));
    if (star >= 0) {
      startAt = key.mid(star + 1).toInt();
      key = key.left(star);
    }
    QVariantList values;
    QString sel = QStringLiteral("SELECT ");
    if (collpes1) sel += QStringLiteral("COLLPES1, ");
    if (wantDate && !gap) sel += QStringLiteral("DATA, ");
    // NUMERO and DATA are fetched only when the key is one of these two columns. With another key
    // even a table of the family is numbered simply as key + 1, with no restart by year.
    const bool family = (key == QLatin1String("NUMERO_DOC") || key == QLatin1String("SQZ")) && orderFamily(table);
    if (family) sel += QStringLiteral("NUMERO, DATA, ");
    QString sql = sel + db::SafeColumn(key);
    if (!seriesField.isEmpty()) sql += QStringLiteral(", ") + db::SafeColumn(seriesField);
    sql += QStringLiteral(" FROM ") + db::SafeName(table) + QStringLiteral(" ORDER BY ");
    if (table.startsWith(QLatin1String("tbMovSC"))) {
      // This is the statement's only parameter; in the other branch the list stays empty and the
      // SQL holds no placeholder.
      values << ditta.StileData;
      sql += QStringLiteral("morvo.data_iso(DATA, $1) DESC NULLS LAST, NUMERO DESC");
    } else {
      sql += key + QStringLiteral(" DESC NULLS LAST") +
             (seriesField.isEmpty() ? QString() : QStringLiteral(", ") + seriesField + QStringLiteral(" DESC"));
    }
    // Looking for a gap or for a series has to walk the rows, so one row is enough only when both
    // modes are off.
    if (!gap && !series) sql += QStringLiteral(" LIMIT 1");

    db::Connection* cn = tx;
    // One numbering at a time per table, until the inserting transaction ends; the
    // wait for it is bounded by the connection's lock time-out. The lock is free most
    // of the time: it is tried with the read (and the caller's statements) in one round
    // trip, each statement of which starts after the one before and reads what was
    // committed by then, so under the lock when it was had; when it was not, the rows
    // are read again once the wait has it.
    const QString numbering = NumberingKey(cs.catalog.isEmpty() ? tx->DefaultDatabase() : cs.catalog, table);
    int first = 0;  // the caller's statements ahead of the lock and the read
    const auto send = [&](bool tryLock) {
      db::Batch b(*cn);
      if (before) before(b);
      first = b.size();
      if (tryLock) ProvaBlocco(b, numbering, QStringLiteral("numbering"));
      b.add(sql, values);
      if (with) with(b);
      return b.run();
    };
    std::vector<db::Result> sent = send(true);
    // With two statements from `before`, answers 0 and 1 are theirs, 2 is the lock attempt and 3
    // the read. After a wait the batch is sent without the attempt, so the read moves to 2. The
    // whole first set of answers is replaced, since its read was made without the lock.
    int read = first + 1;
    if (!sent[size_t(first)].value(0, 1).toBool()) {
      AttendiBlocco(*cn, numbering, QStringLiteral("numbering"));
      sent = send(false);
      read = first;
    }
    const db::Result r = std::move(sent[size_t(read)]);
    // The caller gets its own answers only: those ahead of `first` and those after the read. In
    // the example above with one `with` statement, these are answers 0, 1 and 4.
    answers.assign(std::make_move_iterator(sent.begin()), std::make_move_iterator(sent.begin() + first));
    answers.insert(answers.end(), std::make_move_iterator(sent.begin() + read + 1), std::make_move_iterator(sent.end()));
    // An empty table gives 1. The series and the flag are cleared, while keyField and date go back
    // just as they were passed.
    if (r.rows() == 0) {
      collpes1 = false;
      seriesField.clear();
      return result;
    }
    const int kc = r.column(key);
    int row = 0;
    bool fromGap = false;
    if (gap) {
      // Walks down from the highest key and stops at the first hole, so the highest free number
      // wins. For 9, 8, 8, 5 the expected value goes to 8 and matches; the second 8 is above 7, so
      // 7 is put back to 8; then 5 is below 7 and the result is 7. Without the step back a
      // duplicate would shift the count. Numbers below the lowest key are not offered; with no
      // hole the code below continues from the top.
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
      if (series) {
        const int sc = r.column(QStringLiteral("NUMEROBIS"));
        // The rows come newest first, so the first match is the latest of the series. If none
        // matches, row stays 0 and the count continues from the newest row of the table.
        for (int i = 0; i < r.rows() && sc >= 0; ++i)
          if (r.text(i, sc).trimmed() == ditta.CnfNumeroBis) {
            row = i;
            break;
          }
      }
      result = long(r.value(row, kc).toLongLong()) + 1;
      if (family) {
        const int nc = r.column(QStringLiteral("NUMERO"));
        const QString numero = nc >= 0 && !r.isNull(row, nc) ? r.text(row, nc) : QString();
        if (!numero.trimmed().isEmpty()) {
          if (startAt > 0) {
            // With startAt 4, "AB-0012" gives 13 and keyField becomes "AB-". This is the one place
            // where keyField is rewritten; on other paths it still holds the text passed in, star
            // included.
            result = long(numero.mid(startAt - 1).toLongLong()) + 1;
            keyField = numero.left(startAt - 1);
          } else {
            qsizetype i = 0;
            while (i < numero.size() && numero.at(i).isDigit()) ++i;
            const qlonglong lead = numero.left(i).toLongLong();
            // "125/A" gives 126, and a text with no leading digit counts as 0 and gives 1. Past
            // the limit the result stays key + 1, as set above.
            if (lead + 1 <= 2147483) result = long(lead + 1);
          }
          int dc = -1;
          for (int c = 0; c < r.columns(); ++c)
            if (r.name(c).compare(QLatin1String("DATA"), Qt::CaseInsensitive) == 0) dc = c;
          const QString data = dc >= 0 && !r.isNull(row, dc) ? r.text(row, dc).trimmed() : QString();
          if (!data.isEmpty() && data.right(2) != ditta.AnnoSfx) {
            // A new year starts again from 1; a back-dated newest header does not
            // restart a year that has numbers already: its series goes on from them.
            const int sc = series ? r.column(QStringLiteral("NUMEROBIS")) : -1;
            // Replaces only the number: a prefix already put in keyField is kept. The series is
            // the one on the chosen row, not the configured one.
            result = numeroDellAnno(*cn, ditta.AnnoSfx, table, key, startAt, sc >= 0 ? QVariant(r.text(row, sc).trimmed()) : QVariant());
          }
        }
      }
    }
    // From here the parameters turn from request to answer, all taken from the chosen row:
    // collpes1 asked for the column and now holds its value, and seriesField changes from a column
    // name to that column's text.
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
      date = c >= 0 && !r.isNull(row, c) ? QVariant(DataTestoMemorizzato(r.text(row, c), ditta.FmtData)) : QVariant();
    }
  } catch (MorvoError& e) {
    // The error is caught by reference and rethrown with a bare throw, so what is added to it here
    // reaches the caller.
    if (tx) NominaDetentore(*tx, e);
    throw;
  }
  return result;
}

bool NumeraPerDocumento(const QString& table) { return orderFamily(table); }

QString NumberingKey(const QString& catalog, const QString& table) {
  // The checks run on the joined name, and both routes to the lock build their key here, so that
  // equal catalog and table give an equal key.
  return db::CheckedTableName(db::CheckedCatalog(catalog) + QLatin1Char('.') + table);
}

void LockNumbering(db::Connection& cn, const QString& table) {
  if (!cn.inTransaction())
    throw MorvoError(ERR_INVALID_CALL, QStringLiteral("LockNumbering"),
                     QStringLiteral("The numbering lock is taken inside the transaction that inserts the row."));
  AttendiBlocco(cn, NumberingKey(cn.DefaultDatabase(), table), QStringLiteral("numbering"));
}

void CambiaDettaglio(const ContestoDitta& ditta, const QString& rifMag, long numero, long sqz, QString& kind, long order,
                     const QVariant& deliveryDate, db::Connection& cn, double quantity) {
  // Only the paths that re-date or insert use this date; adding to an existing row leaves its DATA
  // alone.
  const QString date =
      deliveryDate.isNull() || deliveryDate.toString().trimmed().isEmpty() ? ditta.DataLav : deliveryDate.toString();
  QVariantList p{rifMag};
  QString cond = QStringLiteral("RIFMAG = $1");
  // Without a positive sqz the condition covers all rows of the rifMag, and every statement below
  // then works on that wider set.
  if (sqz > 0) {
    p.append(qlonglong(sqz));
    cond += QStringLiteral(" AND SQZ = $2");
  }
  const QString catalog = cn.DefaultDatabase();
  const QStringList key{QStringLiteral("SQZ1")};
  int sub = 0;
  QString k = kind;
  // "X1" splits into kind "X" and sub 1, while "X2" gives "X" and is handled as a plain quantity
  // change. A zero quantity skips the split, leaves `kind` untouched and deletes whatever the kind
  // and order.
  if (quantity != 0 && k.size() >= 2) {
    sub = k.mid(1).toInt();
    k = k.left(1);
  }
  if (quantity == 0) {
    BloccaRighe(cn, catalog, QStringLiteral("tbSituaz0"), key, cond, p);
    cn.execute(QStringLiteral("DELETE FROM tbSituaz0 WHERE ") + cond, p);
    return;
  }
  kind = k;
  QVariantList q = p;
  q.append(k);
  q.append(qlonglong(order));
  // Placeholder numbers follow the length of p: $3 and $4 when sqz is present, $2 and $3 when it
  // is not. Parameters added later continue from q.size() in the same way.
  const QString more = cond + QStringLiteral(" AND TIPO = $%1 AND RIFORD = $%2").arg(p.size() + 1).arg(p.size() + 2);
  BloccaRighe(cn, catalog, QStringLiteral("tbSituaz0"), key, more, q);
  if (sub == 1) {
    QVariantList u = q;
    u.append(date);
    u.append(ditta.StileData);
    cn.execute(QStringLiteral("UPDATE tbSituaz0 SET DATA = morvo.data_iso($%1, $%2) WHERE ").arg(q.size() + 1).arg(q.size() + 2) + more, u);
    return;
  }
  // Set-based, so that two workstations adding to one row both count; kept at the
  // quantity decimals, so that a row brought back to nothing is 0 and goes.
  QVariantList u = q;
  u.append(quantity);
  // Rounding makes the zero test below dependable: 0.1 + 0.2 - 0.3 in binary floating point leaves
  // a tiny remainder, which would keep an empty row alive.
  u.append(std::clamp(ditta.CnfNumDecQ, 0, 10));
  const db::Result r = cn.execute(QStringLiteral("UPDATE tbSituaz0 SET QUANTITA = round(CAST(QUANTITA + $%1 AS numeric), $%2)::float8 WHERE ")
                                          .arg(q.size() + 1)
                                          .arg(q.size() + 2) +
                                      more + QStringLiteral(" RETURNING SQZ1, QUANTITA"),
                                  u);
  if (r.rows() > 0) {
    for (int i = 0; i < r.rows(); ++i)
      if (r.value(i, 1).toDouble() == 0) cn.execute(QStringLiteral("DELETE FROM tbSituaz0 WHERE SQZ1 = $1"), {r.value(i, 0)});
  } else if (quantity > 0) {
    // Reached only when no row matched and the quantity is positive; taking from a missing row
    // changes nothing. `numero` is used nowhere else in the change.
    cn.execute(QStringLiteral("INSERT INTO tbSituaz0 (RIFMAG, NUMERO, SQZ, TIPO, RIFORD, DATA, QUANTITA) VALUES ($1, $2, $3, $4, $5, $6, $7)"),
               {rifMag, qlonglong(numero), qlonglong(sqz), k, qlonglong(order), QDateTime(DataTestoMemorizzato(date, ditta.FmtData), QTime(0, 0)), quantity});
  }
}

void AggiornaDettaglio(const ContestoDitta& ditta, const QString& rifMag, long numero, long sqz, QString& kind, long order,
                       const QVariant& deliveryDate, db::Connection& cn, std::shared_ptr<Recordset>& rs, double quantity) {
  try {
    QVariantList p{rifMag};
    QString cond = QStringLiteral("RIFMAG = $1");
    if (sqz > 0) {
      p.append(qlonglong(sqz));
      cond += QStringLiteral(" AND SQZ = $2");
    }
    // One change of the layer's detail: whole, inside the caller's operation when
    // there is one; rows another workstation holds stop it, none is skipped.
    db::Transaction tx(cn);
    CambiaDettaglio(ditta, rifMag, numero, sqz, kind, order, deliveryDate, cn, quantity);
    // Must come after the change, which has cut "X1" down to "X"; the read below would find no
    // TIPO equal to the longer text.
    QString k = kind;
    tx.commit();
    QVariantList q = p;
    QString sel = QStringLiteral("SELECT * FROM tbSituaz0 WHERE ") + cond;
    if (quantity != 0) {
      q.append(k);
      q.append(qlonglong(order));
      sel += QStringLiteral(" AND TIPO = $%1 AND RIFORD = $%2").arg(p.size() + 1).arg(p.size() + 2);
    }
    auto fresh = std::make_shared<Recordset>();
    fresh->OpenParams(sel, q, cn);
    // Assigned last, so a failure in any earlier step leaves the caller's recordset as it was.
    rs = fresh;
  } catch (MorvoError& e) {
    NominaDetentore(cn, e);
    throw;
  }
}

void AggiornaDettaglio(const ContestoDitta& ditta, const QString& rifMag, long numero, long sqz, QString& kind, long order,
                       const QVariant& deliveryDate, const db::ConnectionInfo& cs, std::shared_ptr<Recordset>& rs, double quantity) {
  auto cn = db::Acquire(cs);
  AggiornaDettaglio(ditta, rifMag, numero, sqz, kind, order, deliveryDate, *cn, rs, quantity);
  // The rows handed back stay readable without holding the pooled connection.
  if (rs) {
    auto again = std::make_shared<Recordset>();
    // Runs the same statement with the same parameters again, this time through the connection
    // settings.
    again->OpenParams(rs->Source(), rs->Params(), cs);
    rs = again;
  }
}

bool EsisteTabella(db::Connection& cn, const QString& table) {
  // Relkind 'r' means ordinary tables, so a view of the same name does not count. The catalog is
  // looked up as a lower-case schema name.
  return cn.execute(QStringLiteral("SELECT c.relname FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
                                   "WHERE n.nspname = $1 AND c.relkind = 'r' AND lower(c.relname) = lower($2) LIMIT 1"),
                    {cn.DefaultDatabase().toLower(), table})
             .rows() > 0;
}

void EliminaTabella(db::Connection& cn, const QString& table) {
  // There is no IF EXISTS, so dropping a missing table is a server error; EsisteTabella can be
  // asked first.
  cn.execute(QStringLiteral("DROP TABLE %1").arg(db::SafeName(cn.DefaultDatabase() + QLatin1Char('.') + table)));
}

int CopiaStrutturaTabella(db::Connection& source, const QString& sourceTable, db::Connection& target,
                          const QString& targetTable, Errore& errore) {
  const auto trail = [&](const char* step) {
    return QStringLiteral("Sect. CreaTBAdo() %1\n[Origin TB:%2 Target TB:%3]").arg(QLatin1String(step), sourceTable, targetTable);
  };
  Sezione sect(trail("Connecting Recordset(s) ..."), errore);
  return sect.run([&] {
    const QString src = db::SafeName(source.DefaultDatabase() + QLatin1Char('.') + sourceTable);
    const QString dst = db::SafeName(target.DefaultDatabase() + QLatin1Char('.') + targetTable);
    sect.step(trail("Pre-Query ..."));
    // Columns and their defaults; identity columns keep their numbering.
    target.execute(QStringLiteral("CREATE TABLE %1 (LIKE %2 INCLUDING DEFAULTS INCLUDING IDENTITY)").arg(dst, src));
    return 0;
  });
}

CondizioneSql ColonneTabella(const QString& table) {
  return {QStringLiteral("SELECT * FROM %1 LIMIT 0").arg(db::SafeName(table)), {}};
}

QStringList AnniTabelle(const ContestoDitta& ditta, const QString& database, const QString& prefix) {
  const Catalogo catalogo = Catalogo::DiNome(database, ditta.PathDitta, ditta.PathAltro);
  const QString name = catalogo.nome();
  auto cn = catalogo.connessione();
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
  // Sorting the full years puts 2007 ahead of 1998, which two-digit values would reverse. The cut
  // to ten comes after the sort, so the oldest years are the ones dropped.
  std::sort(years.begin(), years.end(), std::greater<int>());
  QStringList out;
  for (int i = 0; i < years.size() && i < 10; ++i) out.append(QString::number(years[i]));
  return out;
}
