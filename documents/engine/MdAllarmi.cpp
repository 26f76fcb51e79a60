/*
 * Finds which kinds of deadline fall near today, from the company's alarm settings. AllarmCnt
 * reads the settings row first; it gives the switches, the number of days and the direction, from
 * which the window of dates is built. A second statement then collects what the switched-on groups
 * need, and the rest is decided here in memory. Fiscal and personal deadlines recur each year, so
 * they pass through ScadenzaNellAnno, while orders and instalments are compared by the database.
 */
#include "documents/engine/MdAllarmi.h"

#include "core/engine/TipiDocumento.h"
#include "platform/db/Connection.h"

using namespace morvo;

namespace {

QString tabella(const QString& catalog, const QString& table) {
  return db::SafeName(db::CheckedCatalog(catalog) + QLatin1Char('.') + table);
}

// Ten characters are enough for the ISO date, so a time after it is ignored; Null gives an invalid
// date.
QDate data(const QVariant& v) { return v.isNull() ? QDate() : QDate::fromString(v.toString().left(10), Qt::ISODate); }

}  // namespace

CataloghiAllarmi CataloghiAllarmi::Di(const ContestoDitta& ditta) {
  return {ditta.nomeCatalogo(Db::XImpostaz), ditta.nomeCatalogo(Db::Anni), ditta.nomeCatalogo(Db::Moviment)};
}

QDate ScadenzaNellAnno(const QDate& d, int anno) {
  if (!d.isValid()) return QDate();
  // QDate(2025, 2, 29) would be invalid and would never fall in a window, so the deadline moves to
  // 28 February 2025.
  if (d.month() == 2 && d.day() == 29 && !QDate::isLeapYear(anno)) return QDate(anno, 2, 28);
  return QDate(anno, d.month(), d.day());
}

EsitoAllarmi AllarmCnt(db::Connection& cn, const ContestoDitta& ditta, const QDate& oggi, const CataloghiAllarmi& c) {
  EsitoAllarmi out;
  const db::Result s = cn.execute(
      QStringLiteral("SELECT ONOFF, RITARDO, PIUMENO, SCADFIS, SCADPERS, ORDCLI, ORDFOR, SCADVEND, SCADACQ, SALVDAT FROM %1 "
                     "ORDER BY SQZ LIMIT 1")
          .arg(tabella(c.impostaz, QStringLiteral("tbAllarm"))));
  // Without a settings row, or with the main switch off, the second statement is not run.
  if (s.rows() == 0 || s.value(0, 0).toInt() == 0) return out;
  const auto on = [&](int col) { return s.value(0, col).toInt() != 0; };
  const int ritardo = s.isNull(0, 1) ? 0 : s.value(0, 1).toInt();
  const bool avanti = on(2);
  // With today 10 June and 5 days, the window is 10 to 15 June looking ahead and 5 to 10 June
  // looking back.
  const QDate dal = avanti ? oggi : oggi.addDays(-ritardo), al = avanti ? oggi.addDays(ritardo) : oggi;

  const TipoDocumento* oc = TipoDocumentoDi(6);
  const TipoDocumento* of = TipoDocumentoDi(7);
  const auto ordini = [&](const TipoDocumento* t) {
    return QStringLiteral("EXISTS (SELECT 1 FROM %1 h INNER JOIN %2 r ON h.NUMERO_DOC = r.NUMERO_DOC WHERE h.RUNDOC = 0 "
                          "AND morvo.data_iso(r.DATACONS, $1) BETWEEN CAST($2 AS date) AND CAST($3 AS date))")
        .arg(tabella(c.moviment, TabellaTesta(*t)), tabella(c.moviment, TabellaRighe(*t)));
  };
  const auto rate = [&](const char* table) {
    return QStringLiteral("EXISTS (SELECT 1 FROM %1 WHERE morvo.data_iso(DATA_SCAD, $1) BETWEEN CAST($2 AS date) AND CAST($3 AS date))")
        .arg(tabella(c.anni, QString::fromLatin1(table)));
  };
  // The dates themselves are fetched, since a deadline of an earlier year must first be moved to
  // the window's years.
  const auto scadenze = [&](const char* categoria) {
    return QStringLiteral("ARRAY(SELECT CAST(morvo.data_iso(d.DATA, $1) AS text) FROM %1 d INNER JOIN %2 s ON d.NUMERO_DOC = s.NUMERO_DOC "
                          "WHERE s.CATEGORIA = '%3' AND morvo.data_iso(d.DATA, $1) IS NOT NULL)")
        .arg(tabella(c.anni, QStringLiteral("tbScadd")), tabella(c.anni, QStringLiteral("tbScad")), QLatin1String(categoria));
  };
  // Everything the groups need, in one statement; a group switched off is not read.
  const QString no = QStringLiteral("NULL");
  // Zero days switches off groups 0 to 6, but personal alarms carry their own days and are still
  // read.
  const bool finestra = ritardo > 0;
  // Columns 0 to 7 match the alarm indexes. The two closing casts keep $2 and $3 present and typed
  // even when the six groups are all NULL.
  const QString sql =
      QStringLiteral("SELECT %1, %2, %3, %4, %5, %6, (SELECT CAST(morvo.data_iso(SALVDATA, $1) AS text) FROM %7 LIMIT 1), "
                     "ARRAY(SELECT RITARDO || '|' || CAST(morvo.data_iso(DATASCAD, $1) AS text) FROM %8 WHERE ONOFF = 1 "
                     "AND COALESCE(RITARDO, 0) <> 0 AND morvo.data_iso(DATASCAD, $1) IS NOT NULL ORDER BY SQZ), "
                     "CAST($2 AS date), CAST($3 AS date)")
          .arg(finestra && on(3) ? scadenze("F") : no, finestra && on(4) ? scadenze("P") : no,
               finestra && on(5) ? ordini(oc) : no, finestra && on(6) ? ordini(of) : no,
               finestra && on(7) ? rate("tbSosp") : no, finestra && on(8) ? rate("tbSospA") : no,
               tabella(c.anni, QStringLiteral("tbConf1")), tabella(c.impostaz, QStringLiteral("tbAllarm1")));
  const db::Result r =
      cn.execute(sql, {ditta.StileData, dal.toString(Qt::ISODate), al.toString(Qt::ISODate)});
  const auto giorni = [](const QVariant& v) {
    QStringList l;
    const QString t = v.toString();  // "{2024-06-16,...}"
    for (const QString& x : t.mid(1, t.size() - 2).split(QLatin1Char(','), Qt::SkipEmptyParts)) l << x.trimmed().remove(QLatin1Char('"'));
    return l;
  };
  if (finestra) {
    // A deadline counts on its day and month of the years the window covers.
    for (int g = 0; g < 2; ++g) {
      if (r.isNull(0, g)) continue;
      for (const QString& t : giorni(r.value(0, g))) {
        const QDate d = QDate::fromString(t, Qt::ISODate);
        // A window from 28 December to 6 January covers two years: a deadline of 3 January is
        // found only when tried in the second.
        for (int y = dal.year(); y <= al.year() && !out.trovati[g]; ++y) {
          const QDate x = ScadenzaNellAnno(d, y);
          if (x >= dal && x <= al) out.trovati[g] = true;
        }
      }
    }
    for (int g = 2; g < 6; ++g) out.trovati[g] = !r.isNull(0, g) && r.value(0, g).toBool();
    // The backup is planned for the first company only.
    const bool prima = ditta.PathDitta.endsWith(QLatin1String("001\\"));
    const QDate salv = data(r.value(0, 6));
    if (on(9) && prima && salv.isValid()) {
      // Looking ahead with 5 days, a backup 3 days away gives 4 and is found, one 4 days away
      // gives 5 and is not. Looking back, 5 days ago gives 4 and is found.
      const qint64 diff = avanti ? oggi.daysTo(salv) + 1 : salv.daysTo(oggi) - 1;
      out.trovati[6] = diff < ritardo;
    }
  }
  for (const QString& t : giorni(r.value(0, 7))) {
    const qsizetype bar = t.indexOf(QLatin1Char('|'));
    const int rit = t.left(bar).toInt();
    const QDate d = QDate::fromString(t.mid(bar + 1), Qt::ISODate);
    if (!d.isValid() || rit == 0) continue;
    if (avanti ? d < oggi : d > oggi) continue;
    // The row's own days count here, in the direction of the general setting: with 5, from today
    // to 4 days ahead, or back to 5 days ago.
    if (avanti ? oggi.daysTo(d) + 1 <= rit : d.daysTo(oggi) - 1 < rit) {
      out.trovati[7] = true;
      break;
    }
  }
  for (int g = 0; g < 7; ++g)
    if (out.trovati[g]) {
      out.conta = 1;
      break;
    }
  if (out.trovati[7]) ++out.conta;
  return out;
}
