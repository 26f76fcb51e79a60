/*
 * Backs the windows that open beside an article card with free functions that keep no state
 * between calls. The list functions only build a statement or a condition with its bound values,
 * which the caller runs on the connection that holds the table. Deletions open a transaction, take
 * the record locks, then change rows, and commit last, so leaving early or by an exception writes
 * nothing. Language descriptions are the exception: each read or save is a single statement, and
 * the read must come first because it creates the row the save updates. The price and layout
 * functions are plain arithmetic on values the caller owns and gets back changed.
 */
#include "articles/engine/MdSatellitiArt.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/engine/MdLock.h"
#include "lookup/engine/MdStdVal.h"
#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"
#include "platform/sys/Paths.h"

using namespace morvo;

// The result is meant for a bound LIKE parameter. Typing "a_5%" gives "a\_5\%%", where only the
// last "%" is a wildcard. Blank input gives "%" alone, which matches every value that is not null.
QString InizioLike(const QString& typed) {
  QString t = typed.trimmed();
  // The backslash goes first: done later, it would double the backslashes that escape "%" and "_"
  // and turn those back into wildcards.
  t.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
  t.replace(QLatin1Char('%'), QStringLiteral("\\%"));
  t.replace(QLatin1Char('_'), QStringLiteral("\\_"));
  return t + QLatin1Char('%');
}

// ---- Status light -----------------------------------------------------------------

SommeStrati LeggiSommeStrati(db::Connection& cn, const QString& suffix, long numero) {
  // A table name cannot be a bound parameter, so the warehouse's suffix is joined into the name
  // and passed through SafeName, while the article number is bound.
  const db::Result r = cn.execute(QStringLiteral("SELECT SUM(QUANTITA), SUM(ORDINATO), SUM(IMPEGNATO) FROM ") +
                                      db::SafeName(QStringLiteral("tbSituaz") + suffix) + QStringLiteral(" WHERE NUMERO = $1"),
                                  {qlonglong(numero)});
  SommeStrati s;
  if (r.rows() == 0) return s;
  s.quantita = r.value(0, 0).toDouble();
  s.ordinato = r.value(0, 1).toDouble();
  s.impegnato = r.value(0, 2).toDouble();
  return s;
}

// The order of the tests matters: a negative sum shows red even when the balance would also give
// yellow. With 10 on hand, 5 ordered, 12 committed and a minimum of 4 the balance is -1, so
// yellow; with a minimum of 3 it is exactly 0, so green.
Semaforo ColoreSemaforo(const SommeStrati& s, double inProduzione, double scortaMinima) {
  if (s.quantita < 0 || s.ordinato < 0 || s.impegnato < 0) return Semaforo::Rosso;
  if (s.quantita + s.ordinato + inProduzione - s.impegnato - scortaMinima < 0) return Semaforo::Giallo;
  return Semaforo::Verde;
}

// ---- Files --------------------------------------------------------------------------

const QString kRigaNote = QStringLiteral(
    "01--------10--------20--------30--------40--------50--------60--------70--------80--------90--------10--------20");

// Two dots are refused anywhere, so "A..B" fails while "A.B" passes. The test runs on the trimmed
// text, so a caller must build the name from the trimmed text too, as FileNote does.
bool NomeSicuro(const QString& part) {
  const QString p = part.trimmed();
  return !p.isEmpty() && !p.contains(QLatin1Char('/')) && !p.contains(QLatin1Char('\\')) && !p.contains(QLatin1String(".."));
}

QString FileNote(const ContestoDitta& ditta, const QString& code) {
  if (!NomeSicuro(code)) return QString();
  // Nothing is put between folder and code, so the folder text has to end with its own separator.
  return CartellaImmagini(ditta) + code.trimmed() + QStringLiteral(".txt");
}

// An existing file is emptied and replaced by the first line alone, so the caller must make sure
// there is no note to lose before calling.
bool CreaFileNote(const QString& path) {
  const QString local = sys::LocalPath(path);
  if (local.isEmpty()) return false;
  // The result of mkpath is not looked at: if the folder could not be made, the open below fails
  // and gives false.
  QDir().mkpath(QFileInfo(local).absolutePath());
  QFile f(local);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  // A text file of the desktop's editors: Windows-1252 is ASCII for this line.
  f.write(kRigaNote.toLatin1() + "\r\n");
  return f.error() == QFile::NoError;
}

// The code is matched as passed, without trimming. A missing row and a blank path both come back
// as an empty string.
QString PercorsoImmagine(db::Connection& cn, const QString& code) {
  const db::Result r = cn.execute(QStringLiteral("SELECT PATHH FROM tbImmagini WHERE CODICE = $1 LIMIT 1"), {code});
  return r.rows() > 0 ? r.text(0, 0).trimmed() : QString();
}

// ---- Variants -----------------------------------------------------------------------

namespace {

QString tabellaVarianti(bool seconda) { return seconda ? QStringLiteral("tbVarianti1") : QStringLiteral("tbVarianti"); }

// The lock comes before the deletion and inside the same transaction; a refusal throws past the
// commit, so the row stays. The table name comes from the callers here, never from typed text.
void eliminaPerSqz(db::Connection& cn, const QString& tabella, const QVariant& sqz) {
  db::Transaction tx(cn);
  BloccaRighe(cn, cn.DefaultDatabase(), tabella, {QStringLiteral("SQZ")}, QStringLiteral("SQZ = $1"), {sqz});
  cn.execute(QStringLiteral("DELETE FROM ") + db::SafeName(tabella) + QStringLiteral(" WHERE SQZ = $1"), {sqz});
  tx.commit();
}

}  // namespace

// An unknown article and a null VARVAR both count as false, that is, the article keeps its own
// list.
bool VariantiAnagrafiche(db::Connection& cn, long numero) {
  const db::Result r = cn.execute(QStringLiteral("SELECT VARVAR FROM tbArticoli WHERE NUMERO = $1"), {qlonglong(numero)});
  return r.rows() > 0 && r.value(0, 0).toInt() != 0;
}

// The article's own list holds its text in VAR, the shared list in XXX; TutteVarianti copies one
// into the other, which is why the two statements sort by different columns.
CondizioneSql VariantiArticolo(long numero, bool seconda) {
  return {QStringLiteral("SELECT * FROM ") + tabellaVarianti(seconda) + QStringLiteral(" WHERE NUMERO = $1 ORDER BY ORD, VAR"),
          {qlonglong(numero)}};
}

CondizioneSql VariantiCondivise(bool seconda) {
  return {QStringLiteral("SELECT * FROM ") + tabellaVarianti(seconda) + QStringLiteral(" ORDER BY ORD, XXX"), {}};
}

CondizioneSql CodiciClientiArticolo(long numero) {
  return {QStringLiteral("SELECT * FROM tbCodAlt WHERE NUMERO = $1 ORDER BY NOMINATIVO, CODALT"), {qlonglong(numero)}};
}

CondizioneSql CodiciQuantitaArticolo(long numero) {
  return {QStringLiteral("SELECT * FROM tbCodici WHERE NUMERO = $1 ORDER BY Codice"), {qlonglong(numero)}};
}

CondizioneSql ElencoSettori() { return {QStringLiteral("SELECT * FROM tbSettori ORDER BY XXX"), {}}; }

void EliminaCodiceCliente(db::Connection& cn, const QVariant& sqz) { eliminaPerSqz(cn, QStringLiteral("tbCodAlt"), sqz); }

void EliminaCodiceQuantita(db::Connection& cn, const QVariant& sqz) { eliminaPerSqz(cn, QStringLiteral("tbCodici"), sqz); }

int EliminaVariante(db::Connection& cn, const QString& suffix, long numero, bool seconda, const QVariant& sqz) {
  const QString tabella = tabellaVarianti(seconda);
  // This is the column of the stock layers only. Both variant tables keep their own text in VAR,
  // so the second variant is read from VAR and looked up in VAR1.
  const QString colonna = seconda ? QStringLiteral("VAR1") : QStringLiteral("VAR");
  db::Transaction tx(cn);
  // A posting of the article takes its record lock: none can use the variant
  // between the check and the deletion.
  BloccaRighe(cn, cn.DefaultDatabase(), QStringLiteral("tbArticoli"), {QStringLiteral("NUMERO")}, QStringLiteral("NUMERO = $1"),
              {qlonglong(numero)});
  BloccaRighe(cn, cn.DefaultDatabase(), tabella, {QStringLiteral("SQZ")}, QStringLiteral("SQZ = $1"), {sqz});
  // The text is read after the locks, so it is the current one. The article number is part of the
  // condition: a key belonging to another article finds nothing and deletes nothing.
  const db::Result v =
      cn.execute(QStringLiteral("SELECT VAR FROM ") + db::SafeName(tabella) + QStringLiteral(" WHERE SQZ = $1 AND NUMERO = $2"),
                 {sqz, qlonglong(numero)});
  if (v.rows() == 0) return 0;  // gone already
  const QString testo = v.text(0, 0).trimmed();
  // The stored text loses its trailing blanks before the comparison, so a padded value still meets
  // the trimmed one. Only the warehouse of the given suffix is searched.
  const db::Result usato = cn.execute(QStringLiteral("SELECT NUMERO FROM ") + db::SafeName(QStringLiteral("tbSituaz") + suffix) +
                                          QStringLiteral(" WHERE NUMERO = $1 AND rtrim(") + colonna +
                                          QStringLiteral(") = $2 LIMIT 1"),
                                      {qlonglong(numero), testo});
  // Leaves without a commit: nothing was written, and the transaction ends with its locks.
  if (usato.rows() > 0) return 47;
  cn.execute(QStringLiteral("DELETE FROM ") + db::SafeName(tabella) + QStringLiteral(" WHERE SQZ = $1"), {sqz});
  tx.commit();
  return 0;
}

// One INSERT fed by a SELECT does the whole copy, reading the shared table through its catalog
// name on the same connection. RETURNING gives back one row per insertion, so the row count is the
// number added; an empty shared list gives 0.
int TutteVarianti(db::Connection& cn, const ContestoDitta& ditta, long numero, bool seconda) {
  const QString tabella = tabellaVarianti(seconda);
  db::Transaction tx(cn);
  const db::Result r = cn.execute(QStringLiteral("INSERT INTO ") + db::SafeName(tabella) +
                                      QStringLiteral(" (NUMERO, CODICE, VAR, ORD) SELECT $1, CODICE, XXX, ORD FROM ") +
                                      db::SafeName(ditta.nomeCatalogo(Db::Varie) + QLatin1Char('.') + tabella) +
                                      QStringLiteral(" ORDER BY ORD, XXX RETURNING SQZ"),
                                  {qlonglong(numero)});
  tx.commit();
  return r.rows();
}

// The cut comes before the trim, so leading blanks use up part of the 20 characters: three blanks
// followed by 20 letters keep only 17 of them.
QString CodiceQuantita(const QString& typed) { return typed.left(20).trimmed().toUpper(); }

// Only zero is replaced; a negative quantity passes through unchanged.
double QuantitaCodice(double q) { return q == 0 ? 1 : q; }

long NuovoCodiceQuantita(db::Connection& cn, long numero, const QString& typed, double quantita) {
  const QString code = CodiceQuantita(typed);
  // Tested on the normalized code, so a text of blanks is refused as well, before a transaction is
  // opened.
  if (code.isEmpty()) return -1;
  db::Transaction tx(cn);
  const db::Result r = cn.execute(QStringLiteral("INSERT INTO tbCodici (NUMERO, CODICE, QUANTITA) VALUES ($1, $2, $3) RETURNING SQZ"),
                                  {qlonglong(numero), code, QuantitaCodice(quantita)});
  tx.commit();
  return long(r.value(0, 0).toLongLong());
}

// ---- Languages ------------------------------------------------------------------------

QString CodiceLingua(int index) {
  // An index outside 1 to 4 gives the same empty string as 0, so the caller cannot tell a wrong
  // index from the article's own description.
  switch (index) {
    case 1: return QStringLiteral("GR");
    case 2: return QStringLiteral("F");
    case 3: return QStringLiteral("D");
    case 4: return QStringLiteral("S");
    default: return QString();
  }
}

// The insertion returns its row only when it really added one, and the second SELECT does not see
// that new row because it reads the state from before the statement. So a new description comes
// from the first half, an existing one from the second, and never both.
QString DescrizioneLingua(db::Connection& cn, long numero, const QString& lingua) {
  // One statement: the row is there afterwards, whoever made it first.
  const db::Result r = cn.execute(
      QStringLiteral("WITH nuova AS (INSERT INTO tbLingArt (NUMERO, LINGUA, DESCRIZIONE) VALUES ($1, $2, '*****') "
                     "ON CONFLICT (NUMERO, LINGUA) DO NOTHING RETURNING DESCRIZIONE) "
                     "SELECT DESCRIZIONE FROM nuova UNION ALL "
                     "SELECT DESCRIZIONE FROM tbLingArt WHERE NUMERO = $1 AND LINGUA = $2"),
      {qlonglong(numero), lingua});
  // No row comes back when another session inserts the same description while this statement runs:
  // the insertion yields and the SELECT cannot see the other row yet. The placeholder stands in
  // for it.
  return r.rows() > 0 ? r.text(0, 0) : QStringLiteral("*****");
}

// Updates only, so the row must already exist, as it does after DescrizioneLingua; otherwise the
// text is not stored and no error is raised. IS DISTINCT FROM skips an unchanged text and still
// replaces a null one, which a plain "<>" would miss.
void SalvaDescrizioneLingua(db::Connection& cn, long numero, const QString& lingua, const QString& testo) {
  cn.execute(QStringLiteral("UPDATE tbLingArt SET DESCRIZIONE = $3 WHERE NUMERO = $1 AND LINGUA = $2 AND "
                            "DESCRIZIONE IS DISTINCT FROM $3"),
             {qlonglong(numero), lingua, testo});
}

bool HaDistintaBase(db::Connection& cn, const QString& code) {
  return cn.execute(QStringLiteral("SELECT NUMERO FROM tbDist WHERE CODICE = $1 LIMIT 1"), {code.trimmed()}).rows() > 0;
}

// ---- Accounting card -------------------------------------------------------------------

CondizioneSql ElencoAliquoteIva() {
  return {QStringLiteral("SELECT CODICE_IVA, TIPO, PERC_IVA, PERC_IND FROM tbAlqIva ORDER BY CODICE_IVA"), {}};
}

CondizioneSql ElencoMaterialiConai() { return {QStringLiteral("SELECT * FROM tbCnMateriali ORDER BY CODMAT"), {}}; }

CondizioneSql ElencoTipiImballo() { return {QStringLiteral("SELECT * FROM tbCnTipImb"), {}}; }

// A null material lists nothing, since an SQL comparison with null is never true.
CondizioneSql TipiImballoMateriale(const QVariant& materiale) {
  return {QStringLiteral("SELECT * FROM tbCnTipImb WHERE CODMAT = $1 ORDER BY SQZ"), {materiale}};
}

// This is a bare condition, not a statement: it goes after a WHERE in which $1 is its parameter.
CondizioneSql ContiAnaliticiCome(const QString& typed) { return {QStringLiteral("CodConto LIKE $1"), {InizioLike(typed)}}; }

CondizioneSql NomenclatureCome(const QString& typed) { return {QStringLiteral("CODICE LIKE $1"), {InizioLike(typed)}}; }

// ---- Purchase card ---------------------------------------------------------------------

namespace {

double num(const QVariant& v) { return v.isNull() ? 0 : v.toDouble(); }

// A value as the card shows it and reads it back.
double mostrato(double v, int decimali) { return Arrotonda(v, decimali).toDouble(); }

// The threshold is left as it is, since it decides whether the row is in use; the other fields
// become 0, not null.
void azzera(RigaAcquisto& r) { r.listino = r.sconto1 = r.sconto2 = r.sconto3 = r.netto = 0.0; }

// Each step starts from the rounded result of the one before, so the net can differ from a single
// rounding at the end. With 2 decimals, 10.01 less 33% is 6.7067, kept as 6.71; less 33% again is
// 4.4957, kept as 4.50, where unrounded steps would end at 4.49.
void cascata(RigaAcquisto& r, int decimali) {
  const double prezzo = num(r.listino);
  double n = mostrato(prezzo - prezzo * num(r.sconto1) / 100, decimali);
  // Empty second and third discounts are written back as 0, while an empty first discount counts
  // as 0 but stays null.
  if (r.sconto2.isNull()) r.sconto2 = 0.0;
  n = mostrato(n - n * num(r.sconto2) / 100, decimali);
  if (r.sconto3.isNull()) r.sconto3 = 0.0;
  n = mostrato(n - n * num(r.sconto3) / 100, decimali);
  r.netto = n;
}

}  // namespace

void RidisAcquisto(RigaAcquisto& su, RigaAcquisto& giu, bool liste34, int decimali) {
  cascata(su, decimali);
  su.netto = Arrotonda(num(su.netto), decimali).toDouble();
  // Clearing comes after the cascade so that it also wipes the net just computed. An empty
  // threshold counts as 0 and clears the row. For lists 1 and 2 the upper row is kept whatever its
  // threshold.
  if (liste34 && num(su.soglia) < 2) azzera(su);
  if (num(giu.soglia) >= 2)
    cascata(giu, decimali);
  else
    azzera(giu);
}

// A net of 100 at 22% gives 122 without a factor; with a factor of 1.1 the base is 110 and the
// total 134.2. The result is not rounded here.
double TotaleIvato(double netto, double fattore, double percIva) {
  const double base = fattore > 0 ? netto * fattore : netto;
  return base + base * percIva / 100;
}

// ---- Custom fields ---------------------------------------------------------------------

CondizioneSql LayoutCampiPersonali(int tipo) {
  return {QStringLiteral("SELECT * FROM tbSettWind WHERE WINTIPO = $1 ORDER BY SQZ"), {tipo}};
}

int TipoCampoPers(const QString& column) {
  // Case and outer blanks do not matter, and whatever follows the five letters is ignored: "
  // partx03 " gives 2.
  const QString p = column.trimmed().left(5).toUpper();
  if (p == QLatin1String("PARNM")) return 1;
  if (p == QLatin1String("PARTX")) return 2;
  if (p == QLatin1String("PARDT")) return 3;
  if (p == QLatin1String("PARBL")) return 4;
  return 0;
}

// The caller keeps the running tops from one field to the next and passes the fields in layout
// order. A column outside 1 to 3 changes neither the tops nor the place.
bool PostoCampoPers(int colonna, int (&tops)[3], const int (&lefts)[3], int passo, PostoCampo& posto) {
  if (colonna < 1 || colonna > 3) return false;
  // The step is added before the top is used, so the starting value lies one step above the first
  // field: from 0 with a step of 400, the first field goes to 400 with its label at 175, the
  // second to 800.
  tops[colonna - 1] += passo;
  posto.top = tops[colonna - 1];
  posto.left = lefts[colonna - 1];
  posto.labelTop = posto.top - 225;
  return true;
}
