/*
 * Answers small questions about a document from its settings, rows and dictionary texts, and fills
 * the variant fields of a row. The delivery light and the mandatory-field check both leave at once
 * when their setting is off. Their row queries put table and column names into the SQL text and
 * the document key in as a parameter. Results go back as values or through reference arguments, so
 * the caller decides what to show.
 */
#include "documents/engine/MdDocHelp.h"

#include <QDate>
#include <QLocale>

#include "core/engine/ContestoDitta.h"
#include "core/engine/MdDiz.h"
#include "platform/db/Connection.h"
#include "platform/db/Pool.h"
#include "platform/db/Recordset.h"

using namespace morvo;

namespace {

// The working date "ddmmyy" (in the order of FmtData) as a date.
QDate dataLavoro(const ContestoDitta& ditta) {
  const QString s = ditta.DataLav.trimmed();
  if (s.size() < 6) return QDate();
  const int a = s.mid(0, 2).toInt(), b = s.mid(2, 2).toInt();
  int y = s.mid(4).toInt();
  // A two-digit year below 50 falls in the 2000s and the others in the 1900s: 49 gives 2049, 50
  // gives 1950. A four-digit year stays as written.
  if (s.mid(4).size() <= 2) y += y < 50 ? 2000 : 1900;
  return ditta.FmtData == QLatin1String("mmddyy") ? QDate(y, a, b) : QDate(y, b, a);
}

// The recordset's own connection comes first; only a recordset without one leads to the pool. The
// shared pointer keeps the connection alive while the caller reads.
std::shared_ptr<db::Connection> connessioneDi(const db::Recordset& rs) {
  if (auto c = rs.ConnectionInUse()) return c;
  return db::Acquire(rs.Info());
}

}  // namespace

void Command2ElabVar(const QString& caption, db::Recordset& riga) {
  if (caption == QLatin1String("Variants")) return;
  // Only the first plus splits: "RED+XL+L" gives VAR "RED" and VAR1 "XL+L".
  const qsizetype plus = caption.indexOf(QLatin1Char('+'));
  if (plus >= 0) {
    riga.SetValue(QStringLiteral("VAR"), caption.left(plus));
    riga.SetValue(QStringLiteral("VAR1"), caption.mid(plus + 1));
  } else {
    riga.SetValue(QStringLiteral("VAR"), caption);
  }
}

LuceDocumento SemaforoDocumento(db::Connection& cn, const ContestoDitta& ditta, const QString& owner,
                                const QString& rowsTable, long key) {
  LuceDocumento luce;
  if (ditta.CnfSemaforo == 0) return luce;
  luce.immagine = QStringLiteral("SLGreen");
  const QDate oggi = dataLavoro(ditta);
  // With the working date 10 March and 5 warning days the limit is 15 March: a row due on the 16th
  // leaves the light green, one due on the 10th or the 15th turns it yellow, one due on the 9th
  // turns it red.
  const QDate limite = oggi.addDays(ditta.CnfSemaforo);
  const QString o = owner.trimmed();
  QString column = QStringLiteral("DATACONS"), select = QStringLiteral("DATACONS"), cond;
  if (o == QLatin1String("402")) {
    cond = QStringLiteral("CODICE = $1");
  } else if (o == QLatin1String("2003")) {
    cond = QStringLiteral("CODLANC = $1 AND STATO < 2");
  } else if (o == QLatin1String("600")) {
    column = QStringLiteral("DATASCAD");
    // The extra column comes before the converted date, which stays last in the result; the test
    // below relies on that and reads the last column.
    select = QStringLiteral("DATAAVV, DATASCAD");
    cond = QStringLiteral("NUMERO_DOC = $1 AND STATO0 = 0");
  } else {
    cond = QStringLiteral("NUMERO_DOC = $1 AND QUANTITA > 0 AND ESCL = 0");
  }
  // The stored date is converted by the company's StileData, so that the comparison and the sort
  // work on dates and not on characters.
  const QString date = QStringLiteral("morvo.data_iso(CAST(%1 AS text), %2)").arg(column).arg(ditta.StileData);
  const QString sql =
      QStringLiteral("SELECT %1, %5 FROM %2 WHERE %3 AND %4 IS NOT NULL AND rtrim(%4) <> '' AND %5 <= $2 ORDER BY %5 ASC LIMIT 1")
          .arg(select, db::SafeName(rowsTable), cond, column, date);
  const db::Result r = cn.execute(sql, {qlonglong(key), limite});
  if (r.rows() > 0) {
    luce.immagine = QStringLiteral("SLYellow");
    luce.suggerimento = DizionMsg(1599, ditta);
    // The earliest date is enough: if it is not before the working date, no later one is.
    if (r.value(0, r.columns() - 1).toDate() < oggi) {
      luce.immagine = QStringLiteral("SLRed");
      luce.suggerimento = DizionMsg(1600, ditta);
    }
  }
  return luce;
}

QString VrfCampTC0(const ContestoDitta& ditta, const db::Recordset& testata, std::shared_ptr<db::Recordset>& lavoro,
                   const QString& rowsTable, const QString& key) {
  if (!ditta.CnfVrfCampTc0) return QString();
  auto cn = connessioneDi(testata);
  const db::Result c = cn->execute(
      QStringLiteral("SELECT VRFCAMPTC1 FROM %1 LIMIT 1").arg(db::SafeName(ditta.nomeCatalogo(Db::Anni) + QStringLiteral(".tbConf1"))));
  if (c.rows() == 0 || c.isNull(0, 0)) return QString();
  const QString value = c.value(0, 0).toString().trimmed();
  // A letter with no field name after it leaves nothing to check.
  if (value.size() < 2) return QString();
  const QString field = value.mid(1);
  QString finding;
  if (value.at(0).toUpper() == QLatin1Char('T')) {
    const QVariant v = testata.Value(field);
    if (v.isNull() || v.toString().trimmed().isEmpty()) finding = QStringLiteral("[Head Record]");
  } else {
    // A column name cannot be a query parameter, so it passes through SafeColumn before it joins
    // the text. The cast in the query lets rtrim work on number and date columns too.
    const QString col = db::SafeColumn(field);
    auto rs = std::make_shared<db::Recordset>();
    rs->OpenParams(QStringLiteral("SELECT NUMERO_DOC, CODICE FROM %1 WHERE NUMERO_DOC = $1 AND NUMERO > 0 AND (%2 IS NULL OR rtrim(CAST(%2 AS text)) = '')")
                       .arg(db::SafeName(rowsTable), col),
                   {key.trimmed().toLongLong()}, testata.Info());
    // The caller's recordset is replaced even when no row is found; after a head check it stays as
    // it was. Of several rows found, the message names just one.
    lavoro = rs;
    if (rs->RecordCount() > 0) {
      rs->MoveFirst();
      finding = QStringLiteral("[Body Record / ") + rs->Value(QStringLiteral("CODICE")).toString().trimmed() + QLatin1Char(']');
    }
  }
  if (finding.isEmpty()) return QString();
  return DizionMsg(712, ditta) + QStringLiteral(": '") + field + QStringLiteral("'!\n\n") + finding;
}

QString MonthDayName(const ContestoDitta& ditta, int categoria, long numero, QStringList& avvisi) {
  if (ditta.CodIso.trimmed().compare(QLatin1String("IT"), Qt::CaseInsensitive) == 0) {
    const QLocale it(QLocale::Italian, QLocale::Italy);
    // Sunday, 1, gives (1 + 5) % 7 + 1 = 7, and Monday, 2, gives 1. A number out of range ends in
    // the empty text below, with no warning added.
    if (categoria == 94 && numero >= 1 && numero <= 7) {
      // Sunday is 1, as the installation counts; Qt counts from Monday.
      return it.dayName(int((numero + 5) % 7) + 1, QLocale::LongFormat);
    }
    if (categoria == 95 && numero >= 1 && numero <= 12) {
      const QString m = it.monthName(int(numero), QLocale::LongFormat);
      return m.isEmpty() ? m : m.left(1).toUpper() + m.mid(1);
    }
    return QString();
  }
  // The coded value by its number: a row found marks the text "*".
  QString testo, codiceTesto;
  int codice = int(numero);
  const QString nome = TestoCodificato(ditta, categoria, testo, codiceTesto, codice);
  if (testo != QLatin1String("*")) {
    avvisi.append(DizionMsg(631, ditta));
    return QString();
  }
  return nome;
}
