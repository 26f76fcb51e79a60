/*
 * Keeps calendars and their exceptional days in two tables: tbCalend holds the four default hours,
 * tbCalendd one row per day that is not ordinary, so a missing row means a working day. Day rows
 * are keyed by a date text, not a date, so readers and writers must agree on the order of day and
 * month; MeseInTesta decides it and TestoGiorno builds the text. A new calendar goes through
 * ElabSD to get its weekends. Deletion takes the row lock, asks RifiutoCalendario, then removes
 * the days before the calendar.
 */
#include "engineering/engine/MdCalend.h"

#include <QStringList>

#include "core/engine/MdLock.h"
#include "platform/db/Transaction.h"

using namespace morvo;

// Built once and shared by reference. The position carries meaning: ElabOrari pairs these names
// with the Orari fields by index, and OrarioCalendario uses the list as its set of permitted
// columns.
const QStringList& ColonneOrari() {
  static const QStringList c{QStringLiteral("ORAAM1"), QStringLiteral("ORAAM2"), QStringLiteral("ORAPM1"), QStringLiteral("ORAPM2")};
  return c;
}

// Defaults go in first and are then overwritten from `source`, so a null `source` simply leaves
// them. The source's values are taken as they are, an empty hour included.
void ElabOrari(db::Recordset& target, const db::Recordset* source) {
  const Orari d;
  const QStringList values{d.am1, d.am2, d.pm1, d.pm2};
  for (int i = 0; i < 4; ++i) target.SetValue(ColonneOrari()[i], values[i]);
  if (!source) return;
  for (const QString& c : ColonneOrari()) target.SetValue(c, source->Value(c));
}

// Separators are dropped wherever they stand, and the digits alone decide: "08:30" becomes "0830",
// then 8 and 30, then "08.30", while "08.3_" leaves three digits and is refused. `stored` is
// written only on success, so a caller's old value survives a refusal.
bool LeggiOra(const QString& typed, QString& stored) {
  QString digits;
  for (QChar c : typed.trimmed()) {
    if (c.isDigit())
      digits += c;
    else if (c != QLatin1Char('.') && c != QLatin1Char(':') && c != QLatin1Char('_') && c != QLatin1Char(' '))
      return false;
  }
  if (digits.size() != 4) return false;
  const int h = digits.left(2).toInt(), m = digits.right(2).toInt();
  if (h > 23 || m > 59) return false;
  stored = digits.left(2) + QLatin1Char('.') + digits.right(2);
  return true;
}

// The last two digits decide, so "49" gives 2049, "50" gives 1950 and "2024" gives 2024. Text that
// is no number counts as 0 and gives 2000.
int AnnoDiSuffisso(const QString& suffix) {
  const int yy = suffix.trimmed().right(2).toInt();
  return yy < 50 ? 2000 + yy : 1900 + yy;
}

bool MeseInTesta(const ContestoDitta& ditta) {
  return ditta.CodIso == QLatin1String("US") || ditta.FmtData == QLatin1String("mmddyy");
}

// The pattern has to match the to_char pattern in ElabSD character for character; otherwise the
// weekend rows written there would not be found by the lookups that use this text.
QString TestoGiorno(const QDate& d, bool meseInTesta) {
  return d.toString(meseInTesta ? QStringLiteral("MM-dd-yy") : QStringLiteral("dd-MM-yy"));
}

QVector<CellaMese> CelleMese(int anno, int mese) {
  QVector<CellaMese> out;
  // An impossible month such as 13 yields an invalid date and so an empty grid.
  const QDate first(anno, mese, 1);
  if (!first.isValid()) return out;
  int row = 0;
  for (int day = 1; day <= first.daysInMonth(); ++day) {
    const int w = QDate(anno, mese, day).dayOfWeek();  // Monday 1 ... Sunday 7
    out.append(CellaMese{row, w - 1, day});
    // The row advances after Sunday is placed. In March 2024 day 1 is a Friday (row 0, column 4),
    // day 3 closes row 0 in column 6, and day 4 opens row 1 in column 0.
    if (w == 7) ++row;
  }
  return out;
}

// Negative numbers are kept out of the list; RifiutoCalendario counts with the same condition, so
// "the only one left" means the only one listed.
CondizioneSql ElencoCalendari() { return {QStringLiteral("SELECT * FROM tbCalend WHERE CODICE > -1 ORDER BY CODICE"), {}}; }

QHash<int, int> GiorniMese(db::Connection& cn, const QVariant& calendario, int anno, int mese, bool meseInTesta) {
  QHash<int, int> out;
  const QDate first(anno, mese, 1);
  if (!first.isValid()) return out;
  QStringList days;
  // Leads from the stored text back to the day number, so the answer needs no date parsing and
  // does not depend on the order of day and month.
  QHash<QString, int> byText;
  for (int d = 1; d <= first.daysInMonth(); ++d) {
    const QString t = TestoGiorno(QDate(anno, mese, d), meseInTesta);
    days << t;
    byText.insert(t, d);
  }
  const db::Result r = cn.execute(
      QStringLiteral("SELECT CAST(DATA AS text), TIPO FROM tbCalendd WHERE CODICE = $1 AND DATA = ANY(CAST($2 AS citext[]))"),
      {calendario, db::ArrayText(days)});
  for (int i = 0; i < r.rows(); ++i) out.insert(byText.value(r.text(i, 0)), r.value(i, 1).toInt());
  return out;
}

// `giorno` must be in the form TestoGiorno gives for this company, since it is compared as text.
int TipoGiorno(db::Connection& cn, const QVariant& calendario, const QString& giorno) {
  const db::Result r = cn.execute(QStringLiteral("SELECT TIPO FROM tbCalendd WHERE CODICE = $1 AND DATA = $2"), {calendario, giorno});
  return r.rows() > 0 ? r.value(0, 0).toInt() : 0;
}

void MarcaNonLavorativo(db::Connection& cn, const QVariant& calendario, const QString& giorno) {
  db::Transaction tx(cn);
  // The calendar's hours of this moment go with the day; a day that has its row keeps it.
  cn.execute(QStringLiteral("INSERT INTO tbCalendd (CODICE, DATA, TIPO, ORAAM1, ORAAM2, ORAPM1, ORAPM2) "
                            "SELECT CODICE, $2, 1, ORAAM1, ORAAM2, ORAPM1, ORAPM2 FROM tbCalend WHERE CODICE = $1 "
                            "ON CONFLICT (CODICE, DATA) DO NOTHING"),
             {calendario, giorno});
  tx.commit();
}

void MarcaLavorativo(db::Connection& cn, const QVariant& calendario, const QString& giorno) {
  db::Transaction tx(cn);
  // Removes the row whatever its kind, so an overtime day loses its kind and its own hours too.
  cn.execute(QStringLiteral("DELETE FROM tbCalendd WHERE CODICE = $1 AND DATA = $2"), {calendario, giorno});
  tx.commit();
}

int ElabSD(db::Connection& cn, const QVariant& calendario, int anno, bool meseInTesta) {
  db::Transaction tx(cn);
  // Padding matters because the stored texts end in two digits: 2005 must look for "05", not "5".
  const QString yy = QString::number(anno % 100).rightJustified(2, QLatin1Char('0'));
  // The year stands last in both date orders, so its two digits find the rows without knowing
  // which order wrote them. Days off and overtime entered by hand go as well.
  cn.execute(QStringLiteral("DELETE FROM tbCalendd WHERE CODICE = $1 AND right(CAST(DATA AS text), 2) = $2"), {calendario, yy});
  // Saturdays and Sundays (ISO weekdays 6 and 7), with the calendar's hours.
  const db::Result r = cn.execute(
      QStringLiteral("INSERT INTO tbCalendd (CODICE, DATA, TIPO, ORAAM1, ORAAM2, ORAPM1, ORAPM2) "
                     "SELECT c.CODICE, to_char(d, $3), 1, c.ORAAM1, c.ORAAM2, c.ORAPM1, c.ORAPM2 "
                     "FROM tbCalend c, generate_series(make_date($2, 1, 1), make_date($2, 12, 31), interval '1 day') AS d "
                     "WHERE c.CODICE = $1 AND extract(isodow FROM d) IN (6, 7) ORDER BY d "
                     "ON CONFLICT (CODICE, DATA) DO NOTHING"),
      {calendario, anno, meseInTesta ? QStringLiteral("MM-DD-YY") : QStringLiteral("DD-MM-YY")});
  // Counts rows really inserted, conflicts excluded. For 2024, which starts on a Monday, that is
  // 52 Saturdays and 52 Sundays, 104.
  const int added = int(r.affected());
  tx.commit();
  return added;
}

QVariant NuovoCalendario(db::Connection& cn, const ContestoDitta& ditta) {
  db::Transaction tx(cn);
  const Orari o;
  // The database assigns CODICE, and RETURNING hands it back in the same statement, so ElabSD can
  // use it before the commit.
  const QVariant code = cn.execute(QStringLiteral("INSERT INTO tbCalend (DESCRIZION, ORAAM1, ORAAM2, ORAPM1, ORAPM2) "
                                                  "VALUES ($1, $2, $3, $4, $5) RETURNING CODICE"),
                                   {ditta.CnfAutoCdA.left(kDescrizioneCalendario), o.am1, o.am2, o.pm1, o.pm2})
                           .value(0, 0);
  ElabSD(cn, code, AnnoDiSuffisso(ditta.AnnoSfx), MeseInTesta(ditta));
  tx.commit();
  return code;
}

int RifiutoCalendario(db::Connection& cn, const QVariant& calendario) {
  // Tested before any query: calendar 1 stays even when others exist. For the rest, 119 for the
  // last listed calendar takes precedence over 47 for one in use.
  if (calendario.toInt() == kCalendarioBase) return 119;
  const db::Result r = cn.execute(QStringLiteral("SELECT (SELECT count(*) FROM tbCalend WHERE CODICE > -1), "
                                                 "EXISTS (SELECT 1 FROM tbPianoP WHERE CODCALEND = $1)"),
                                  {calendario});
  if (r.value(0, 0).toLongLong() <= 1) return 119;
  if (r.value(0, 1).toBool()) return 47;
  return 0;
}

int CancellaCalendario(db::Connection& cn, const QVariant& calendario) {
  db::Transaction tx(cn);
  // The lock must come before the check; checked first, the answer could be out of date by the
  // time the rows are deleted.
  BloccaRighe(cn, cn.DefaultDatabase(), QStringLiteral("tbCalend"), {QStringLiteral("CODICE")}, QStringLiteral("CODICE = $1"), {calendario});
  // Under the calendar's lock: a plan given the calendar meanwhile keeps it.
  if (const int refusal = RifiutoCalendario(cn, calendario)) return refusal;  // rolled back
  cn.execute(QStringLiteral("DELETE FROM tbCalendd WHERE CODICE = $1"), {calendario});
  cn.execute(QStringLiteral("DELETE FROM tbCalend WHERE CODICE = $1"), {calendario});
  tx.commit();
  return 0;
}

void DescrizioneCalendario(db::Connection& cn, const QVariant& calendario, const QString& testo) {
  if (calendario.toInt() == kCalendarioBase) return;
  db::Transaction tx(cn);
  cn.execute(QStringLiteral("UPDATE tbCalend SET DESCRIZION = $2 WHERE CODICE = $1"), {calendario, testo.left(kDescrizioneCalendario)});
  tx.commit();
}

void OrarioCalendario(db::Connection& cn, const QVariant& calendario, const QString& colonna, const QString& ora) {
  // A column name cannot be a bound parameter and has to go into the statement text, so it must
  // first be one of the four known names, in upper or lower case.
  if (!ColonneOrari().contains(colonna, Qt::CaseInsensitive))
    throw MorvoError(ERR_INVALID_CALL, QStringLiteral("OrarioCalendario"), ErrorText(ERR_INVALID_CALL) + QStringLiteral(" (") + colonna + QLatin1Char(')'));
  db::Transaction tx(cn);
  cn.execute(QStringLiteral("UPDATE tbCalend SET ") + db::SafeColumn(colonna) + QStringLiteral(" = $2 WHERE CODICE = $1"), {calendario, ora});
  tx.commit();
}
