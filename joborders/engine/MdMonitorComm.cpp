/*
 * Builds and fills a work table of job-order headers drawn from several years, with columns chosen
 * by a text settings list. LeggiImpostazioniMonitor turns the lines into an ImpostazioniMonitor,
 * from which the table's definition, the copied columns and the list query are all derived. After
 * the settings change, RicreaTabellaMonitor must run before CalcolaMonitor, whose insert names the
 * columns of the current settings. CalcolaMonitor replaces the whole contents of the table. The
 * functions that list, select or search only build SQL text, which their caller or CalcolaMonitor
 * runs.
 */
#include "joborders/engine/MdMonitorComm.h"

#include <QRegularExpression>
#include <QSet>

#include "articles/engine/MdListiniCliente.h"
#include "core/engine/MdBloccoTabella.h"
#include "platform/db/Transaction.h"

using namespace morvo;

namespace commesse {

namespace {

// The reasons a settings line is refused (messages).
constexpr int kSenzaSeparatori = 9801;
constexpr int kLarghezza = 9802;
constexpr int kNonDellaTestata = 9803;
constexpr int kTipo = 9804;
constexpr int kRipetuta = 9805;
constexpr int kSqz = 9806;
constexpr int kSenzaNumero = 9807;

// MonitorCalcolato spells this name out in its own SQL, so a rename has to be made there too.
const QString kTabella = QStringLiteral("tbTmpCom");

// "[NAME] [type](n) NULL": a name, one of the types the monitor knows, NULL or NOT NULL.
const QRegularExpression& definizione() {
  // The groups are 1 the name, 2 the type, 3 the length and 4 the NULL clause. The length is
  // optional for every type here; LeggiImpostazioniMonitor decides which types must have one.
  static const QRegularExpression re(
      QStringLiteral("^\\[([A-Za-z_][A-Za-z0-9_]*)\\]\\s*\\[(int|bit|nvarchar|float|money|datetime)\\]"
                     "\\s*(?:\\(\\s*([0-9]{1,4})\\s*\\))?\\s*(NOT\\s+NULL|NULL)?\\s*$"),
      QRegularExpression::CaseInsensitiveOption);
  return re;
}
// "[NAME] [int] IDENTITY(1,1) NOT NULL": the number that fills itself.
const QRegularExpression& identita() {
  static const QRegularExpression re(
      QStringLiteral("^\\[([A-Za-z_][A-Za-z0-9_]*)\\]\\s*\\[int\\]\\s*IDENTITY\\s*\\(\\s*1\\s*,\\s*1\\s*\\)\\s*(NOT\\s+NULL)?\\s*$"),
      QRegularExpression::CaseInsensitiveOption);
  return re;
}

// The length of an nvarchar is not carried over, and citext makes its comparisons ignore case. The
// final return serves datetime, the only other type the pattern in definizione lets through.
QString tipoPostgres(const QString& tipo) {
  const QString t = tipo.toLower();
  if (t == QLatin1String("int")) return QStringLiteral("integer");
  if (t == QLatin1String("bit")) return QStringLiteral("smallint");
  if (t == QLatin1String("nvarchar")) return QStringLiteral("citext");
  if (t == QLatin1String("float")) return QStringLiteral("double precision");
  if (t == QLatin1String("money")) return QStringLiteral("numeric(19,4)");
  return QStringLiteral("timestamp");
}

// Pads to two digits, as the table names need: 2005 and 5 both give "05".
QString anno2(int anno) { return QStringLiteral("%1").arg(anno % 100, 2, 10, QLatin1Char('0')); }

// The statements on the work table sort by NUMERO_DOC, so settings without it cannot be used. A
// table-only entry does not count, because the copy never fills it from the header.
bool haNumero(const ImpostazioniMonitor& imp) {
  for (const VoceMonitor& v : imp.voci)
    if (!v.soloTabella && v.colonna.compare(QLatin1String("NUMERO_DOC"), Qt::CaseInsensitive) == 0) return true;
  return false;
}

// The columns the copy writes and reads: the list's, then the header's three fixed ones.
QStringList colonneCopiate(const ImpostazioniMonitor& imp) {
  // Both the INSERT list and each year's SELECT start from this list and add ANNO last. Values are
  // paired by position, so the order must stay the same on both sides.
  QStringList c;
  for (const VoceMonitor& v : imp.voci)
    if (!v.soloTabella) c.append(db::SafeColumn(v.colonna));
  for (const char* f : {"RICARSCON", "TIPO_CAUS", "CLFR_CAUS"}) c.append(db::SafeColumn(QLatin1String(f)));
  return c;
}

QString ordine(bool recenti) {
  return recenti ? QStringLiteral(" ORDER BY ANNO DESC, NUMERO_DOC DESC") : QStringLiteral(" ORDER BY ANNO, NUMERO_DOC");
}

}  // namespace

QVector<VoceMonitor> ImpostazioniMonitor::elenco() const {
  QVector<VoceMonitor> out;
  for (const VoceMonitor& v : voci)
    if (!v.soloTabella) out.append(v);
  return out;
}

// Gives the column names as plain text, not passed through SafeColumn; colonneCopiate is the form
// that goes into the copy's SQL.
QString ImpostazioniMonitor::StrAdo0() const {
  if (voci.isEmpty()) return QString();
  QStringList c;
  for (const VoceMonitor& v : voci)
    if (!v.soloTabella) c.append(v.colonna);
  c << QStringLiteral("RICARSCON") << QStringLiteral("TIPO_CAUS") << QStringLiteral("CLFR_CAUS");
  return c.join(QStringLiteral(", "));
}

// Unlike the other column lists, this one includes the table-only entries. The identity column
// thus exists in the table but is never named by the copy, and so numbers itself.
QString ImpostazioniMonitor::Definizioni() const {
  QStringList d;
  for (const VoceMonitor& v : voci) d.append(v.definizione);
  d << QStringLiteral("RICARSCON smallint NULL") << QStringLiteral("TIPO_CAUS citext NULL") << QStringLiteral("CLFR_CAUS citext NULL")
    << QStringLiteral("ANNO integer NULL");
  return d.join(QStringLiteral(", "));
}

// LeggiImpostazioniMonitor reserves these names, so a settings line that asks for one is refused
// as a repetition instead of defining the column twice.
QStringList ColonneFisseMonitor() {
  return {QStringLiteral("RICARSCON"), QStringLiteral("TIPO_CAUS"), QStringLiteral("CLFR_CAUS"), QStringLiteral("ANNO")};
}

// No separator is added after PathCondiv, so it must already end with one. A PathDitta ending in
// 0001 gives DITTA0001CommesseMonitor.ini, with -US before the extension when CodIso is not IT.
QString PercorsoCommesseMonitor(const ContestoDitta& d) {
  return d.PathCondiv + QStringLiteral("DITTA") + d.PathDitta.right(4) + QStringLiteral("CommesseMonitor") +
         (d.CodIso != QLatin1String("IT") ? QStringLiteral("-US") : QString()) + QStringLiteral(".ini");
}

// A line reads caption, width and definition: "(*)Cliente--1200--[NOMIN_CF] [nvarchar](50) NULL"
// gives a search column NOMIN_CF with caption Cliente and width 1200. The first bad line ends the
// reading and fills errata with its number, text and reason.
bool LeggiImpostazioniMonitor(const QStringList& righe, const QStringList& colonneTestata, ImpostazioniMonitor& out,
                              RigaErrata& errata) {
  out = ImpostazioniMonitor();
  // Entries collect in a local object and reach out only at the end, so a refusal leaves out empty
  // rather than half filled.
  ImpostazioniMonitor imp;
  QSet<QString> testata, usate;
  for (const QString& c : colonneTestata) testata.insert(c.toLower());
  for (const QString& f : ColonneFisseMonitor()) usate.insert(f.toLower());
  int ricerche = 0;
  const auto rifiuta = [&](int riga, const QString& testo, int motivo) {
    errata = RigaErrata{riga, testo, motivo};
    return false;
  };
  for (int i = 0; i < righe.size(); ++i) {
    const QString riga = righe[i].trimmed();
    if (riga.isEmpty() || riga.startsWith(QLatin1Char('#'))) continue;
    VoceMonitor v;
    // Counts from 1 and includes blank and # lines, so the number reported matches the line's
    // place in the text.
    v.riga = i + 1;
    QString testo = riga;
    if (testo.startsWith(QLatin1String("(*)"))) {
      v.ricerca = true;
      testo = testo.mid(3);
    }
    const qsizetype apre = testo.indexOf(QLatin1String("--["));
    if (apre < 0) return rifiuta(v.riga, riga, kSenzaSeparatori);
    const QString def = testo.mid(apre + 2).trimmed();
    const qsizetype chiude = testo.indexOf(QLatin1Char(']'), apre + 3);
    if (chiude < 0) return rifiuta(v.riga, riga, kSenzaSeparatori);
    v.colonna = testo.mid(apre + 3, chiude - apre - 3).trimmed();
    // The test is on the start of the line, in capitals, and such a line needs neither caption nor
    // width: "SQZ--[SQZ] [int] IDENTITY(1,1) NOT NULL". It loses any search mark, since the column
    // is not part of the list.
    if (testo.startsWith(QLatin1String("SQZ"))) {
      v.soloTabella = true;
      v.ricerca = false;
      const QRegularExpressionMatch m = identita().match(def);
      if (!m.hasMatch()) return rifiuta(v.riga, riga, kSqz);
      v.colonna = m.captured(1);
      // The generated number may not share a name with a header column either, even one the
      // settings do not use.
      if (usate.contains(v.colonna.toLower()) || testata.contains(v.colonna.toLower())) return rifiuta(v.riga, riga, kRipetuta);
      v.definizione = db::SafeColumn(v.colonna) + QStringLiteral(" integer GENERATED BY DEFAULT AS IDENTITY");
    } else {
      const qsizetype primo = testo.indexOf(QLatin1String("--"));
      // With a single separator the first "--" is the one before the bracket, so primo equals apre
      // and the width is missing.
      if (primo < 0 || primo >= apre) return rifiuta(v.riga, riga, kSenzaSeparatori);
      v.didascalia = testo.left(primo).trimmed();
      bool ok = false;
      v.larghezza = testo.mid(primo + 2, apre - primo - 2).trimmed().toInt(&ok);
      if (!ok || v.larghezza < 0) return rifiuta(v.riga, riga, kLarghezza);
      const QRegularExpressionMatch m = definizione().match(def);
      if (!m.hasMatch()) return rifiuta(v.riga, riga, kTipo);
      const QString tipo = m.captured(2).toLower();
      const bool lunghezza = !m.captured(3).isEmpty();
      // A text has its length; the other types have none.
      if ((tipo == QLatin1String("nvarchar")) != lunghezza) return rifiuta(v.riga, riga, kTipo);
      if (lunghezza && m.captured(3).toInt() == 0) return rifiuta(v.riga, riga, kTipo);
      v.colonna = m.captured(1);
      // The copy selects this column from the yearly header tables, so a name unknown there would
      // make the whole calculation fail.
      if (!testata.contains(v.colonna.toLower())) return rifiuta(v.riga, riga, kNonDellaTestata);
      if (usate.contains(v.colonna.toLower())) return rifiuta(v.riga, riga, kRipetuta);
      // simplified() reduces inner spaces to one, so "NOT   NULL" is recognised too. A line
      // without a clause allows NULL.
      const bool notNull = m.captured(4).simplified().compare(QLatin1String("NOT NULL"), Qt::CaseInsensitive) == 0;
      v.definizione = db::SafeColumn(v.colonna) + QLatin1Char(' ') + tipoPostgres(tipo) + (notNull ? QStringLiteral(" NOT NULL") : QStringLiteral(" NULL"));
      v.testo = riga.contains(QLatin1String("[nvarchar]"), Qt::CaseInsensitive);
    }
    usate.insert(v.colonna.toLower());
    imp.voci.append(v);
    if (v.ricerca) {
      // Boxes fill from the last backwards: the first marked column goes to caselle[8], the second
      // to caselle[7], the ninth to caselle[0]. Each holds an index into voci. Further marked
      // columns stay in the list without a box.
      if (ricerche < 9) imp.caselle[8 - ricerche] = int(imp.voci.size()) - 1;
      ++ricerche;
    }
  }
  if (!haNumero(imp)) return rifiuta(0, QString(), kSenzaNumero);
  out = imp;
  return true;
}

// A year without a table gives an empty list, not an error; read against it, every ordinary column
// line is refused as not belonging to the header.
QStringList ColonneTestataCommesse(db::Connection& cn, const QString& anno) {
  const QString t = db::CheckedTableName(QStringLiteral("tbCom") + anno);
  const db::Result r = cn.execute(QStringLiteral("SELECT column_name FROM information_schema.columns "
                                                 "WHERE table_schema = $1 AND table_name = $2 ORDER BY ordinal_position"),
                                  {cn.DefaultDatabase().toLower(), t});
  QStringList out;
  for (int i = 0; i < r.rows(); ++i) out.append(r.text(i, 0));
  return out;
}

void RicreaTabellaMonitor(db::Connection& cn, const ImpostazioniMonitor& imp) {
  if (imp.vuote()) throw MorvoError(ERR_INVALID_CALL, QStringLiteral("ElabSett"), QStringLiteral("no monitor settings"));
  const QString t = db::SafeName(cn.DefaultDatabase() + QLatin1Char('.') + kTabella);
  // PostgreSQL can roll back DROP and CREATE, so if the new definition fails the old table and its
  // rows remain. After success the table is empty until CalcolaMonitor runs.
  db::Transaction tx(cn);
  cn.execute(QStringLiteral("DROP TABLE IF EXISTS ") + t);
  cn.execute(QStringLiteral("CREATE TABLE %1 (%2)").arg(t, imp.Definizioni()));
  tx.commit();
}

QString MonitorCalcolato() { return QStringLiteral("SELECT * FROM tbTmpCom ORDER BY ANNO DESC, NUMERO_DOC DESC"); }

QString SelezioneMonitor(const ImpostazioniMonitor& imp, int annoDa, int annoA) {
  const QString colonne = colonneCopiate(imp).join(QStringLiteral(", "));
  QStringList parti;
  // Goes from the newest year back and stops at 20 tables: 1 to 25 reads 25 down to 6. When annoDa
  // is above annoA the text is empty. ANNO receives the two-digit year, so 2024 is stored as 24.
  for (int y = annoA; y >= annoDa && parti.size() < 20; --y)
    parti.append(QStringLiteral(" SELECT %1, %2 AS ANNO FROM %3")
                     .arg(colonne)
                     .arg(y % 100)
                     .arg(db::SafeName(QStringLiteral("tbCom") + anno2(y))));
  return parti.join(QStringLiteral(" UNION ALL"));
}

void CalcolaMonitor(db::Connection& cn, const ImpostazioniMonitor& imp, int annoDa, int annoA, CalcoloMonitor& out) {
  if (imp.vuote()) throw MorvoError(ERR_INVALID_CALL, QStringLiteral("ElabCalc"), QStringLiteral("no monitor settings"));
  const QString t = db::SafeName(cn.DefaultDatabase() + QLatin1Char('.') + kTabella);
  QStringList scritte = colonneCopiate(imp);
  scritte.append(db::SafeColumn(QStringLiteral("ANNO")));
  // Emptying and refilling share one transaction, so an insert that fails, for instance because a
  // year's table is missing, does not cost the rows already there.
  db::Transaction tx(cn);
  BloccaTbDBs(cn, cn.DefaultDatabase(), kTabella);
  cn.execute(QStringLiteral("DELETE FROM ") + t);
  out.selezione = SelezioneMonitor(imp, annoDa, annoA);
  // The ORDER BY applies to the whole union and makes an identity column number the rows by year
  // and document, although the years are selected newest first.
  const db::Result r =
      cn.execute(QStringLiteral("INSERT INTO %1 (%2)%3 ORDER BY ANNO, NUMERO_DOC").arg(t, scritte.join(QStringLiteral(", ")), out.selezione));
  out.righe = r.affected();
  tx.commit();
}

CondizioneSql ElencoMonitor(const ImpostazioniMonitor& imp, bool recenti) {
  QStringList c;
  for (const VoceMonitor& v : imp.voci)
    if (!v.soloTabella) c.append(db::SafeColumn(v.colonna));
  for (const char* f : {"RICARSCON", "TIPO_CAUS", "CLFR_CAUS", "ANNO"}) c.append(db::SafeColumn(QLatin1String(f)));
  return {QStringLiteral("SELECT %1 FROM %2%3%4")
              .arg(c.join(QStringLiteral(", ")), db::SafeName(kTabella), ordine(recenti),
                   recenti ? QStringLiteral(" LIMIT 26") : QString()),
          {}};
}

// Filled boxes are joined with AND and blank ones are skipped. Text matches from its beginning,
// numbers match exactly. A bad number returns 223 before out is touched, so the caller's previous
// query survives.
int CercaMonitor(const QVector<RicercaMonitor>& caselle, bool recenti, CondizioneSql& out) {
  QStringList parti;
  QVariantList params;
  for (const RicercaMonitor& c : caselle) {
    const QString t = c.digitato.trimmed();
    if (t.isEmpty()) continue;
    const QString col = db::SafeColumn(c.colonna);
    if (c.testo) {
      params.append(LetteraleLike(t) + QLatin1Char('%'));
      parti.append(ComeRicerca(col, QStringLiteral("$%1").arg(params.size())));
    } else {
      // Digits with at most one decimal separator: anything else is no number.
      static const QRegularExpression numero(QStringLiteral("^[+-]?[0-9]{1,15}([.,][0-9]{1,6})?$"));
      if (!numero.match(t).hasMatch()) return 223;
      QString n = t;
      n.replace(QLatin1Char(','), QLatin1Char('.'));
      params.append(n);
      parti.append(QStringLiteral("%1 = CAST($%2 AS numeric)").arg(col).arg(params.size()));
    }
  }
  QString sql = QStringLiteral("SELECT * FROM ") + db::SafeName(kTabella);
  if (!parti.isEmpty()) sql += QStringLiteral(" WHERE ") + parti.join(QStringLiteral(" AND "));
  sql += ordine(recenti);
  // The limit holds only for the unfiltered recent view; a search returns every match, however
  // old.
  if (recenti && parti.isEmpty()) sql += QStringLiteral(" LIMIT 26");
  out = {sql, params};
  return 0;
}

}  // namespace commesse
