/*
 * Keeps the article master in step across its tables: tbArticoli, one counter table for each
 * warehouse, and the dependent rows and files. A creation draws a number under the numbering lock,
 * builds the code on it from the company settings, writes the article and then its counter rows; a
 * deletion locks, reads, deletes and hands back the file names. CreaArticolo, DuplicaArticoloDa,
 * EliminaArticolo and CodiceProposto open their own transaction, while the writing functions below
 * them count on one already open. The functions that return a CondizioneSql run nothing: they pair
 * SQL text with its parameters, and the numbering of the marks must match the list.
 */
#include "articles/engine/MdArticoli.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <memory>

#include "core/engine/MdChiavi.h"
#include "core/engine/MdCopia.h"
#include "core/engine/MdDiz.h"
#include "core/engine/MdLock.h"
#include "core/engine/MdNumera.h"
#include "core/engine/MdRicerca.h"
#include "lookup/engine/MdStdVal.h"
#include "platform/db/Pool.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/sys/Paths.h"

using namespace morvo;

// ---- Warehouses ----------------------------------------------------------------

QVector<Deposito> DepositiArticoli(db::Connection& cn) {
  // The operations on counters and layers loop over this list, so a warehouse takes part in
  // creation and deletion as soon as it has a row in tbDepositi.
  QVector<Deposito> out;
  const db::Result r = cn.execute(QStringLiteral("SELECT CODICE, TIPO FROM tbDepositi ORDER BY CODICE"));
  for (int i = 0; i < r.rows(); ++i) out.append(Deposito{r.value(i, 0).toInt(), r.text(i, 1)});
  return out;
}

QString VoceDeposito(const Deposito& d) {
  // The field is two characters wide: a longer code keeps its first two.
  return QStringLiteral("%1").arg(d.codice, 2).left(2) + QLatin1Char(' ') + d.tipo.left(12);
}

// Reads back what VoceDeposito wrote: " 3 Nord" gives "3", " 1 Sede" gives the empty suffix, " 12"
// cut to its first two characters gives "1" and so the empty suffix too.
QString SuffissoVoce(const QString& voce) {
  const QString s = voce.left(2).trimmed();
  return s == QLatin1String("1") ? QString() : s;
}

// Zero and negative codes fall to the tables without a suffix, like warehouse 1.
QString SuffissoDeposito(int codice) { return codice <= 1 ? QString() : QString::number(codice); }

// A table name cannot be a bound parameter, so the suffix becomes part of the SQL text and is
// checked before it is joined.
QString TabellaDeposito(const QString& radice, const QString& suffisso) {
  // Accepts 2 to 99 without leading zeros. "1" is refused because the tables of warehouse 1 carry
  // no suffix, and a code of 100 or more throws, which stops the operation that asked for the
  // table.
  static const QRegularExpression number(QStringLiteral("^([2-9]|[1-9][0-9])$"));
  if (!suffisso.isEmpty() && !number.match(suffisso).hasMatch())
    throw MorvoError(DB_E_ERRORSINCOMMAND, QStringLiteral("TabellaDeposito"),
                     QStringLiteral("No warehouse '%1'").arg(suffisso));
  return db::CheckedTableName(radice + suffisso);
}

// ---- Searching by code ----------------------------------------------------------

QString Minuscolo(const QString& column) { return TestoRicerca(QStringLiteral("tbArticoli.") + db::CheckedColumn(column)); }

QString CodiceComeSql(const QString& pattern) { return ColonnaComeSql(QStringLiteral("CODICE"), pattern); }

// The pattern goes into the SQL as it stands, so a caller with typed text passes a mark such as
// "$1" and binds the text.
QString ColonnaComeSql(const QString& column, const QString& pattern) {
  return ComeRicerca(QStringLiteral("tbArticoli.") + db::CheckedColumn(column), pattern);
}

// The number as second key settles the order of articles that are equal in the column, so a query
// with LIMIT 1 picks the same one each time.
QString OrdineArticoli(const QString& column) { return Minuscolo(column) + QStringLiteral(", tbArticoli.NUMERO"); }

// The fields, condition and order are SQL text; the condition brings its own leading " WHERE ", or
// is empty for the whole list. The inner join leaves out an article that has no counter row in the
// chosen warehouse.
QString QueryElencoArticoli(const QString& campi, const QString& suffisso, const QString& condizione, const QString& ordine,
                            int limite) {
  const QString t = TabellaDeposito(QStringLiteral("tbArt"), suffisso);
  QString sql = QStringLiteral("SELECT ") + campi + QStringLiteral(" FROM tbArticoli INNER JOIN ") + t +
                QStringLiteral(" ON tbArticoli.NUMERO = ") + t + QStringLiteral(".NUMERO") + condizione;
  if (!ordine.isEmpty()) sql += QStringLiteral(" ORDER BY ") + ordine;
  // A negative limit means no limit, while 0 is passed on and returns no rows.
  if (limite >= 0) sql += QStringLiteral(" LIMIT %1").arg(limite);
  return sql;
}

// ---- Automatic codes -------------------------------------------------------------

bool AutoCodConSchema(const ContestoDitta& ditta) { return !FixLen(ditta.CnfAutoCdA, 15).mid(5, 10).trimmed().isEmpty(); }

// With a pattern the text keeps its 15 positions, because AutoCodArt cuts its segments by
// position. With "ART" alone, number 42 gives "ART42"; with "ART  00000" the number lands after
// position 15, to be moved by AutoCodArt.
QString CodiceBase(const ContestoDitta& ditta, long numero) {
  return (AutoCodConSchema(ditta) ? FixLen(ditta.CnfAutoCdA, 15) : ditta.CnfAutoCdA.trimmed()) + QString::number(numero);
}

// Trace for "ART  00000" and number 42: the prefix is "ART", the pattern "00000" has five digits,
// the number becomes "00042" and the suffix is empty, so the code is "ART00042".
void AutoCodArt(const ContestoDitta& ditta, QString& codice, long numero) {
  const QString conf = FixLen(ditta.CnfAutoCdA, 15);
  if (conf.mid(5, 10).trimmed().isEmpty()) return;
  const QString c = codice.size() < 15 ? codice.leftJustified(15, QLatin1Char(' ')) : codice;
  const QString schema = conf.mid(5, 5).trimmed();
  // The number segment: the number with the pattern's digits (its leftmost ones when
  // longer); without a pattern (a suffix alone) the number as it is, so that codes
  // stay apart.
  QString cifre = QString::number(numero);
  // What counts is the length of the pattern, not its characters. With three places 7 gives "007",
  // but 1234 gives "123", the same as 1235: codes can repeat once the numbers outgrow the pattern.
  if (!schema.isEmpty()) {
    const int l = int(schema.size());
    cifre = QStringLiteral("%1").arg(numero, l, 10, QLatin1Char('0')).left(l);
  }
  // Characters 6 to 10 and everything after 15 are dropped, which also removes the number
  // CodiceBase had put at the end; otherwise it would appear twice.
  codice = c.mid(0, 5).trimmed() + cifre + c.mid(10, 5).trimmed();
}

// "ART" with number 42 and length 8 leaves five places and gives "ART00042". With length 5 only
// two places are left and the prefix comes back untrimmed, which CreaArticolo recognises by
// comparing it with the setting.
QString CodicePerLunghezza(const QString& prefisso, long numero, int lunghezza) {
  const QString p = prefisso.trimmed();
  const int d = lunghezza - int(p.size());
  if (d <= 2) return prefisso;
  return p + QStringLiteral("%1").arg(numero, d, 10, QLatin1Char('0')).left(d);
}

// ---- Creating and duplicating ------------------------------------------------------

long ProssimoNumeroArticolo(db::Connection& cn) {
  // The lock comes before the number is drawn, so that the code built on it and the row written
  // under it belong to one numbering step. The caller must have a transaction open.
  LockNumbering(cn, QStringLiteral("tbArticoli"));
  return long(ChiaviAvanti(cn, QStringLiteral("tbArticoli"), QStringLiteral("NUMERO"), 1).value(0));
}

// Just the number is given; the other columns take what the table defines for a new row. The
// duplicate uses this too, so its counters start afresh instead of copying those of the original.
void InserisciContatori(db::Connection& cn, long numero) {
  for (const Deposito& d : DepositiArticoli(cn))
    cn.execute(QStringLiteral("INSERT INTO %1 (NUMERO) VALUES ($1)").arg(TabellaDeposito(QStringLiteral("tbArt"), SuffissoDeposito(d.codice))),
               {qlonglong(numero)});
}

// Writes the number and code it is given without testing whether the code is taken; that test
// belongs to the caller.
void InserisciArticolo(db::Connection& cn, const ContestoDitta& ditta, long numero, const NuovoArticolo& a) {
  const QString um = ditta.CnfUmArt.trimmed();
  QStringList cols{"NUMERO", "CODICE", "DESCRIZION", "DATA_ACQUI", "QUANT_RIOR", "VALUTA_TIP", "INVENTARIO",
                   "UNITA_MIS0", "UNITA_MIS1", "FATTMOLTP", "UNITA_MIS2", "CODICE_IVA", "PERC_IVA", "CODICE_IV1",
                   "PERC_IV1", "VALUTA"};
  // Names and values are matched by position alone: a column added above needs its value at the
  // same place here. The marks are generated from the column list, so they follow by themselves.
  QVariantList v{qlonglong(numero), a.codice.trimmed(), a.descrizione.trimmed(), ditta.DataLav, 1,
                 ditta.ValutaNome.left(12).trimmed(), 1, um, um, 1, um, ditta.CnfIvaCod, double(ditta.PercIva), ditta.CnfIvaCod,
                 double(ditta.PercIva), 1};
  // These three are appended to both lists together, keeping the positions aligned. For other
  // callers the columns are left out of the statement and the table's own defaults apply.
  if (a.servizio) {
    cols << QStringLiteral("DIST") << QStringLiteral("CODDS") << QStringLiteral("REVV");
    v << (a.dist ? 1 : 0) << (a.codDis.isNull() ? QString() : a.codDis.toString().trimmed())
      << (a.revis.isNull() ? QString() : a.revis.toString().trimmed());
  }
  QStringList marks;
  for (int i = 1; i <= cols.size(); ++i) marks.append(QStringLiteral("$%1").arg(i));
  cn.execute(QStringLiteral("INSERT INTO tbArticoli (%1) VALUES (%2)").arg(cols.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
             v);
  InserisciContatori(cn, numero);
}

// Creates many articles with one insert for the article table and one for each warehouse, instead
// of a round for each article. The numbers returned stand in the order of the input; an empty
// input returns before the lock is taken.
QVector<long> InserisciArticoli(db::Connection& cn, const ContestoDitta& ditta, const QVector<NuovoArticolo>& articoli) {
  QVector<long> numeri;
  if (articoli.isEmpty()) return numeri;
  LockNumbering(cn, QStringLiteral("tbArticoli"));
  // All numbers are drawn in one call, and k[i] belongs to articoli[i] from here on.
  const QVector<qlonglong> k = ChiaviAvanti(cn, QStringLiteral("tbArticoli"), QStringLiteral("NUMERO"), articoli.size());
  QVector<qlonglong> n;
  QStringList codici, descrizioni, codds, revv;
  QVector<qlonglong> dist;
  for (int i = 0; i < k.size(); ++i) {
    const NuovoArticolo& a = articoli[i];
    n << k[i];
    numeri << long(n.last());
    codici << a.codice.trimmed();
    // A blank description is replaced by message 880 here, whereas InserisciArticolo writes the
    // description as it comes.
    descrizioni << (a.descrizione.trimmed().isEmpty() ? DizionMsg(880, ditta) : a.descrizione.trimmed());
    dist << (a.dist ? 1 : 0);
    codds << (a.codDis.isNull() ? QString() : a.codDis.toString().trimmed());
    revv << (a.revis.isNull() ? QString() : a.revis.toString().trimmed());
  }
  const QString um = ditta.CnfUmArt.trimmed();
  // unnest lays the six arrays side by side, so entry i of each must describe the same article.
  // The ordinality column keeps the input order. Values common to all are bound once and reused:
  // $8 fills the three units, $9 and $10 both pairs of VAT columns.
  cn.execute(QStringLiteral("INSERT INTO tbArticoli (NUMERO, CODICE, DESCRIZION, DATA_ACQUI, QUANT_RIOR, VALUTA_TIP, INVENTARIO, UNITA_MIS0, "
                            "UNITA_MIS1, FATTMOLTP, UNITA_MIS2, CODICE_IVA, PERC_IVA, CODICE_IV1, PERC_IV1, VALUTA, DIST, CODDS, REVV) "
                            "SELECT v.n, v.c, v.d, $6, 1, $7, 1, $8, $8, 1, $8, $9, $10, $9, $10, 1, v.s, v.ds, v.r "
                            "FROM unnest(CAST($1 AS integer[]), CAST($2 AS text[]), CAST($3 AS text[]), CAST($4 AS integer[]), "
                            "CAST($5 AS text[]), CAST($11 AS text[])) WITH ORDINALITY AS v(n, c, d, s, ds, r, o) ORDER BY v.o"),
             {db::ArrayText(n), db::ArrayText(codici), db::ArrayText(descrizioni), db::ArrayText(dist), db::ArrayText(codds), ditta.DataLav,
              ditta.ValutaNome.left(12).trimmed(), um, ditta.CnfIvaCod, double(ditta.PercIva), db::ArrayText(revv)});
  for (const Deposito& d : DepositiArticoli(cn))
    cn.execute(QStringLiteral("INSERT INTO %1 (NUMERO) SELECT unnest(CAST($1 AS integer[]))")
                   .arg(TabellaDeposito(QStringLiteral("tbArt"), SuffissoDeposito(d.codice))),
               {db::ArrayText(n)});
  return numeri;
}

// Creates an article for each row of the query `origine`, without bringing the rows to the
// program. The query must yield codice, descrizione, dist (a boolean), codds and revv, and no
// column named n, which is added here. Returns how many were created.
qlonglong InserisciArticoliDa(db::Connection& cn, const ContestoDitta& ditta, const QString& origine, const QVariantList& params) {
  LockNumbering(cn, QStringLiteral("tbArticoli"));
  // Their numbers taken in their order, the identity's own next values.
  cn.execute(QStringLiteral("DROP TABLE IF EXISTS pg_temp.art_nuovi"));
  // The rows are stored with their numbers because the article insert and each warehouse insert
  // must use the same ones. The table lasts until the transaction ends, so one must be open; the
  // drop before it allows a second call within the same transaction.
  cn.execute(QStringLiteral("CREATE TEMP TABLE art_nuovi ON COMMIT DROP AS SELECT %1 AS n, s.* FROM (%2) s")
                 .arg(ChiaveNuova(QStringLiteral("tbArticoli"), QStringLiteral("NUMERO")), origine),
             params);
  // One pass counts both the rows and those with a null or blank description, so the message is
  // fetched just when some row needs it.
  const db::Result conta =
      cn.execute(QStringLiteral("SELECT count(*), count(*) FILTER (WHERE btrim(COALESCE(descrizione, '')) = '') FROM art_nuovi"));
  const qlonglong n = conta.value(0, 0).toLongLong();
  if (n == 0) return 0;
  // An article without a description gets the text of a new one.
  const QString senza = conta.value(0, 1).toLongLong() > 0 ? DizionMsg(880, ditta) : QString();
  const int p = int(params.size());
  // Numbers the marks after those of the source query: with two parameters in `params`, k(1) is
  // "$3" and k(6) is "$8". The values appended below must keep this order.
  const auto k = [p](int i) { return QStringLiteral("$%1").arg(p + i); };
  // A null `dist` counts as false and gives 0; null codds and revv become empty text.
  cn.execute(QStringLiteral("INSERT INTO tbArticoli (NUMERO, CODICE, DESCRIZION, DATA_ACQUI, QUANT_RIOR, VALUTA_TIP, INVENTARIO, UNITA_MIS0, "
                            "UNITA_MIS1, FATTMOLTP, UNITA_MIS2, CODICE_IVA, PERC_IVA, CODICE_IV1, PERC_IV1, VALUTA, DIST, CODDS, REVV) "
                            "SELECT v.n, btrim(v.codice), CASE WHEN btrim(COALESCE(v.descrizione, '')) = '' THEN %6 ELSE btrim(v.descrizione) END, "
                            "%1, 1, %2, 1, %3, %3, 1, %3, %4, %5, %4, %5, 1, CASE WHEN v.dist THEN 1 ELSE 0 END, "
                            "COALESCE(btrim(v.codds), ''), COALESCE(btrim(v.revv), '') FROM art_nuovi v ORDER BY v.n")
                 .arg(k(1), k(2), k(3), k(4), k(5), k(6)),
             params + QVariantList{ditta.DataLav, ditta.ValutaNome.left(12).trimmed(), ditta.CnfUmArt.trimmed(), ditta.CnfIvaCod,
                                   double(ditta.PercIva), senza});
  for (const Deposito& d : DepositiArticoli(cn))
    cn.execute(QStringLiteral("INSERT INTO %1 (NUMERO) SELECT n FROM art_nuovi ORDER BY n")
                   .arg(TabellaDeposito(QStringLiteral("tbArt"), SuffissoDeposito(d.codice))));
  return n;
}

// `tranne` leaves out the article being edited, so that its present code does not count as taken
// by another. The code is trimmed before the comparison.
bool CodiceUsato(db::Connection& cn, const QString& codice, long tranne) {
  return cn.execute(QStringLiteral("SELECT 1 FROM tbArticoli WHERE CODICE = $1 AND NUMERO <> $2 LIMIT 1"),
                    {codice.trimmed(), qlonglong(tranne)})
             .rows() > 0;
}

// Reads the highest number and draws nothing from the key sequence, so it suits a proposal that
// may be dropped. An empty table gives 1.
long NumeroCodiceAutomatico(db::Connection& cn) {
  LockNumbering(cn, QStringLiteral("tbArticoli"));
  return long(cn.execute(QStringLiteral("SELECT COALESCE(MAX(NUMERO), 0) + 1 FROM tbArticoli")).value(0, 0).toLongLong());
}

// The order matters: CodiceBase lays out the positions that AutoCodArt then cuts. Without a
// pattern the second step changes nothing. The result may carry blanks; CodiceUsato and
// DuplicaArticolo trim it.
QString CodiceDuplicato(const ContestoDitta& ditta, long numero) {
  QString code = CodiceBase(ditta, numero);
  AutoCodArt(ditta, code, numero);
  return code;
}

// Copies the row under a number and code chosen beforehand. The caller draws the number and tests
// the code, as DuplicaArticoloDa does.
void DuplicaArticolo(db::Connection& cn, const ContestoDitta& ditta, long origine, long numero, const QString& codice) {
  db::Recordset source;
  source.OpenParams(QStringLiteral("SELECT * FROM tbArticoli WHERE NUMERO = $1"), {qlonglong(origine)}, cn);
  if (source.RecordCount() == 0)
    throw MorvoError(ERR_NO_CURRENT_RECORD, QStringLiteral("DuplicaArticolo"), ErrorText(ERR_NO_CURRENT_RECORD));
  db::Recordset target;
  // A condition meant to match no row: the recordset is opened for its columns, to receive the new
  // record.
  target.Open(QStringLiteral("SELECT * FROM tbArticoli WHERE NUMERO = -1"), cn);
  target.AddNew();
  int mode = 10;
  QString key = QStringLiteral("CODICE");
  double none = 0;
  Errore copia;
  // On failure the half-filled record is given up before the error is thrown, so nothing of it
  // reaches the table.
  if (CopiaRecord(mode, target, source, key, none, copia) != 0) {
    target.CancelUpdate();
    throw copia.errore;
  }
  // Set after the copy, so that they replace whatever the copy took over from the original; set
  // earlier, they could be overwritten.
  target.SetValue(QStringLiteral("NUMERO"), qlonglong(numero));
  target.SetValue(QStringLiteral("CODICE"), codice.trimmed());
  target.SetValue(QStringLiteral("DATA_ACQUI"), ditta.DataLav);
  target.Update();
  InserisciContatori(cn, numero);
  // SQZ is not among the columns written, so the new descriptions do not carry the row numbers of
  // the old ones; it just gives the order in which they are added.
  cn.execute(QStringLiteral("INSERT INTO tbLingArt (NUMERO, LINGUA, DESCRIZIONE) "
                            "SELECT $1, LINGUA, DESCRIZIONE FROM tbLingArt WHERE NUMERO = $2 ORDER BY SQZ"),
             {qlonglong(numero), qlonglong(origine)});
}

// Runs on a connection from the pool and not on the caller's, so changes the caller has not
// committed are not seen. The condition comes without WHERE and must not be empty. Returns 0 when
// nothing matches.
long PrimoArticoloCome(const db::ConnectionInfo& info, const QString& suffisso, const QString& condizione,
                       const QString& ordine, const QVariantList& params) {
  const QString sql = QueryElencoArticoli(QStringLiteral("tbArticoli.NUMERO"), suffisso, QStringLiteral(" WHERE ") + condizione, ordine, 1);
  const db::Result r = db::Acquire(info)->execute(sql, params);
  return r.rows() > 0 ? long(r.value(0, 0).toLongLong()) : 0;
}

// ---- The statements of the window -----------------------------------------------

CondizioneSql ElencoArticolo(long numero) { return {QStringLiteral(" WHERE tbArticoli.NUMERO = $1"), {qlonglong(numero)}}; }

CondizioneSql ElencoCodice(const QString& codice) { return {QStringLiteral(" WHERE CODICE = $1"), {codice}}; }

// An empty condition gives no WHERE at all, hence the full list. Anything else is taken as
// finished SQL without parameters.
CondizioneSql ElencoCondizione(const QString& condizione) {
  if (condizione.isEmpty()) return {};
  return {QStringLiteral(" WHERE ") + condizione, {}};
}

// Returns the bare condition, without WHERE. $1 is the typed text with "%" added, so the marks in
// `extra` start at $2, in the order of `extraParams`.
CondizioneSql RicercaColonna(const QString& column, const QString& testo, const QString& extra, const QVariantList& extraParams) {
  return {ColonnaComeSql(column, QStringLiteral("$1")) + extra, QVariantList{testo + QLatin1Char('%')} + extraParams};
}

CondizioneSql ElencoRicerca(const CondizioneSql& ricerca) { return {QStringLiteral(" WHERE ") + ricerca.sql, ricerca.params}; }

// Empty text asks for the articles that have some alternative code. The subquery with IN lists an
// article once even when several of its codes match, where a join would repeat it.
CondizioneSql ElencoCodiceAlternativo(const QString& testo) {
  if (testo.isEmpty()) return {QStringLiteral(" WHERE tbArticoli.NUMERO IN (SELECT NUMERO FROM tbCodAlt WHERE CODALT > '')"), {}};
  return {QStringLiteral(" WHERE tbArticoli.NUMERO IN (SELECT NUMERO FROM tbCodAlt WHERE ") +
              ComeRicerca(QStringLiteral("CODALT"), QStringLiteral("$1")) + QLatin1Char(')'),
          {testo + QLatin1Char('%')}};
}

// Looks in tbArticoli alone, on the caller's connection, so it also sees rows of the open
// transaction and articles without counter rows. An empty start gives the first article by code
// that the pattern "%" matches; 0 means none.
long PrimoCodiceCome(db::Connection& cn, const QString& inizio) {
  const db::Result r = cn.execute(QStringLiteral("SELECT NUMERO FROM tbArticoli WHERE ") + CodiceComeSql(QStringLiteral("$1")) +
                                      QStringLiteral(" ORDER BY ") + OrdineArticoli(QStringLiteral("CODICE")) + QStringLiteral(" LIMIT 1"),
                                  {inizio + QLatin1Char('%')});
  return r.rows() > 0 ? long(r.value(0, 0).toLongLong()) : 0;
}

// An empty result stands both for a missing article and for one whose code is blank.
QString CodiceArticolo(db::Connection& cn, long numero) {
  const db::Result r = cn.execute(QStringLiteral("SELECT CODICE FROM tbArticoli WHERE NUMERO = $1"), {qlonglong(numero)});
  return r.rows() > 0 ? r.text(0, 0).trimmed() : QString();
}

// Tests whether the article has a variant whose code or VAR begins with the text. Both comparisons
// share $2, and the trailing blanks of the columns are cut first.
CondizioneSql RicercaVariante(long numero, const QString& variante) {
  return {QStringLiteral("SELECT NUMERO FROM tbVarianti WHERE NUMERO = $1 AND (") +
              ComeRicerca(QStringLiteral("rtrim(CAST(CODICE AS text))"), QStringLiteral("$2")) + QStringLiteral(" OR ") +
              ComeRicerca(QStringLiteral("rtrim(VAR)"), QStringLiteral("$2")) + QStringLiteral(") LIMIT 1"),
          {qlonglong(numero), variante + QLatin1Char('%')}};
}

CondizioneSql RicercaCodiciQuantita(const QString& testo) {
  return {QStringLiteral("SELECT * FROM tbCodici WHERE ") + ComeRicerca(QStringLiteral("CODICE"), QStringLiteral("$1")),
          {testo + QLatin1Char('%')}};
}

CondizioneSql RicercaCodiceAlternativo(const QString& testo) {
  return {QStringLiteral("SELECT NUMERO FROM tbCodAlt WHERE ") + ComeRicerca(QStringLiteral("CODALT"), QStringLiteral("$1")) +
              QStringLiteral(" ORDER BY CODALT LIMIT 1"),
          {testo + QLatin1Char('%')}};
}

// Unlike the searches around it, this asks for the whole code and adds no "%". When several rows
// carry it, the lowest SQZ wins.
CondizioneSql RicercaCodiceFornitore(const QString& codice) {
  return {QStringLiteral("SELECT CODICE1, NUMERO FROM tbArtForn WHERE ") + UgualeRicerca(QStringLiteral("CODICE1"), QStringLiteral("$1")) +
              QStringLiteral(" ORDER BY SQZ LIMIT 1"),
          {codice}};
}

CondizioneSql RigaArticolo(long numero, const QString& campi) {
  return {QStringLiteral("SELECT ") + campi + QStringLiteral(" FROM tbArticoli WHERE NUMERO = $1"), {qlonglong(numero)}};
}


// The sectors and brands are read in full. The other statements have LIMIT 0: they bring the
// columns and no rows, until a search supplies some. A sector is a row whose SOTTOCATEGORIA is
// null or blank.
ListeArticoli ListeFinestraArticoli() {
  ListeArticoli l;
  l.settori.sql = QStringLiteral("SELECT * FROM tbSettori WHERE SOTTOCATEGORIA IS NULL OR RTrim(SOTTOCATEGORIA) = '' ORDER BY XXX");
  l.marche.sql = QStringLiteral("SELECT * FROM tbMarche ORDER BY MARCA");
  l.codiciAlternativi.sql = QStringLiteral("SELECT * FROM tbCodAlt LIMIT 0");
  l.varianti.sql = QStringLiteral("SELECT * FROM tbVarianti ORDER BY VAR LIMIT 0");
  l.codiciQuantita.sql = QStringLiteral("SELECT * FROM tbCodici LIMIT 0");
  l.codiciFornitore.sql = QStringLiteral("SELECT NUMERO FROM tbArtForn LIMIT 0");
  l.appoggio.sql = QStringLiteral("SELECT NUMERO FROM tbArticoli LIMIT 0");
  return l;
}

CondizioneSql CondizioneDittaArticoli() { return {QStringLiteral("SELECT QRYINTEGRART FROM tbConf1"), {}}; }

// ---- The operations of the window ------------------------------------------------

ArticoloCreato CreaArticolo(db::Connection& cn, const ContestoDitta& ditta, int lunghezza) {
  ArticoloCreato a;
  db::Transaction tx(cn);
  // Under the numbering lock, as a duplicate takes its code: two workstations never
  // propose the same one.
  a.numero = ProssimoNumeroArticolo(cn);
  a.codice = CodiceBase(ditta, a.numero);
  if (lunghezza > 0) {
    a.codice = CodicePerLunghezza(ditta.CnfAutoCdA, a.numero, lunghezza);
    // Too little room for the number returned the setting unchanged, which would give every new
    // article the same code. The number is then appended whole, even beyond the length asked:
    // "ART" with length 5 and number 42 gives "ART42".
    if (a.codice == ditta.CnfAutoCdA) a.codice = CodiceBase(ditta, a.numero);
  } else {
    AutoCodArt(ditta, a.codice, a.numero);
  }
  a.codice = a.codice.trimmed();
  NuovoArticolo n;
  n.codice = a.codice;
  // The description stays empty and `servizio` false, so DIST, CODDS and REVV are not written.
  InserisciArticolo(cn, ditta, a.numero, n);
  tx.commit();
  return a;
}

// Returns either the number of the copy or, with codiceUsato set, the code that stood in the way.
ArticoloDuplicato DuplicaArticoloDa(db::Connection& cn, const ContestoDitta& ditta, long origine) {
  ArticoloDuplicato d;
  db::Transaction tx(cn);
  // The code is built on the number the copy is written under, as a creation's is:
  // a number the identity gave and a rollback lost cannot part them.
  const long n = ProssimoNumeroArticolo(cn);
  d.codice = CodiceDuplicato(ditta, n);
  d.codiceUsato = CodiceUsato(cn, d.codice);
  // Leaves without a commit, since nothing is to be kept; the code goes back so that the user can
  // be told.
  if (d.codiceUsato) return d;
  DuplicaArticolo(cn, ditta, origine, n, d.codice);
  tx.commit();
  // Set after the commit, so a result that carries the number stands for a copy that is stored.
  d.numero = n;
  return d;
}

// Returns 188 or 189 when refused and 0 when deleted. `files` is filled before the commit, so the
// caller passes it to CancellaFile after a 0.
int EliminaArticolo(db::Connection& cn, const ContestoDitta& ditta, long numero, QStringList& files) {
  db::Transaction tx(cn);
  // Stock may have been posted since the user was asked: asked again under the transaction.
  if (const int refusal = RifiutoCancellazione(cn, numero)) return refusal;
  CancellaArticolo(cn, ditta, numero, files);
  tx.commit();
  return 0;
}

// Proposes a code without reserving it: once the lock is gone another workstation may take it, and
// RifiutoCodice tests it again when it is used.
QString CodiceProposto(db::Connection& cn, const ContestoDitta& ditta, long numero) {
  db::Transaction tx(cn);
  // Under the numbering lock, as "Crea" takes its code: the code the article was
  // given, or the next automatic one no article has.
  const long prossimo = NumeroCodiceAutomatico(cn);
  auto codiceDi = [&](long n) {
    QString c = CodiceBase(ditta, n);
    AutoCodArt(ditta, c, n);
    return c.trimmed();
  };
  // An article that already has a number is first offered the code of that number; its own row is
  // left out of the test below.
  long n = numero > 0 ? numero : prossimo;
  QString c = codiceDi(n);
  // A pattern shorter than the numbers repeats its codes: the search ends there.
  for (int i = 0; i < 1000 && CodiceUsato(cn, c, numero); ++i) {
    // After the first miss the search jumps past the existing numbers. For article 7 with 120 as
    // the next number it tries 7, 120, 121 and so on. After 1000 steps the last code is returned
    // even if it is in use.
    n = n < prossimo ? prossimo : n + 1;
    c = codiceDi(n);
  }
  // Nothing was written; the commit ends the transaction and with it the numbering lock.
  tx.commit();
  return c;
}

// 183 refuses an empty code or one that is just the configured text, in whatever case; 159 refuses
// a code another article has; 0 accepts it.
int RifiutoCodice(db::Connection& cn, const ContestoDitta& ditta, const QString& codice, long numero) {
  const QString c = codice.trimmed();
  if (c.isEmpty() || c.compare(ditta.CnfAutoCdA.trimmed(), Qt::CaseInsensitive) == 0) return 183;
  return CodiceUsato(cn, c, numero) ? 159 : 0;
}

// ---- Deleting --------------------------------------------------------------------

namespace {

// The dependants of an article in ARTICOLI keyed by their own row number.
const QStringList& tabelleDipendenti() {
  // CancellaArticolo uses this one list both to lock and to delete, so a table added here is
  // covered by both steps. It needs the columns NUMERO and SQZ.
  static const QStringList t{"tbArtForn", "tbLingArt", "tbListP", "tbVarianti", "tbVarianti1", "tbCodAlt", "tbCodici"};
  return t;
}

// Shared by the lock, the reading of the paths and the deletion, so that the three touch the same
// rows. $1 is the article number; the type test keeps out rows whose NUMERO_DOC belongs to
// something else.
const QString kAllegati = QStringLiteral("TIPOSQL IN ('A', 'F') AND NUMERO_DOC = $1");

// cleanPath resolves ".." before the comparison, and the added slash makes the match end at a
// folder name: "/doc2/a" is not under "/doc". An empty root holds nothing.
bool sotto(const QString& path, const QString& root) {
  if (root.isEmpty()) return false;
  const QString r = QDir::cleanPath(root) + QLatin1Char('/');
  return QDir::cleanPath(path).startsWith(r);
}

// A file named by data, refused when it leads outside the document folders.
QString fileAllegato(const ContestoDitta& ditta, const QString& pathh) {
  QString p = pathh.trimmed();
  if (p.isEmpty()) return QString();
  if (!p.startsWith(QLatin1Char('\\'))) p.prepend(QLatin1Char('\\'));
  // The stored path has no drive, so the first two characters of the shared folder supply it: "S:"
  // and "DOC\a.pdf" give "S:\DOC\a.pdf" before the conversion to a local path.
  const QString local = sys::LocalPath(ditta.PathCondiv.left(2) + p);
  if (local.isEmpty()) return QString();
  for (const QString& root : {ditta.PathDocGen, ditta.PathDocOrd, ditta.PathDocPrd, ditta.PathCondiv})
    if (!root.trimmed().isEmpty() && sotto(local, sys::LocalPath(root))) return local;
  return QString();
}

// The picture or note file of an article: the folder, the code and a tail, refused
// when a part would lead out of the folder.
QString fileArticolo(const ContestoDitta& ditta, const QString& codice, const QString& coda) {
  // Code and tail are data and are tested separately, before they are joined, for separators and
  // "..". The finished path is then compared with the folder as well. An empty result means that
  // there is no file to name.
  const QString c = codice.trimmed(), t = coda.trimmed();
  for (const QString& part : {c, t})
    if (part.contains(QLatin1Char('\\')) || part.contains(QLatin1Char('/')) || part.contains(QLatin1String("..")))
      return QString();
  // Without a code the name would be the tail alone, which belongs to no article.
  if (c.isEmpty()) return QString();
  const QString folder = sys::LocalPath(CartellaImmagini(ditta));
  const QString local = sys::LocalPath(CartellaImmagini(ditta) + c + t);
  return !folder.isEmpty() && sotto(local, folder) ? local : QString();
}

}  // namespace

// The last four characters of PathDitta are taken to be the company number and its backslash, as
// in "001\"; PathCondiv must likewise end with a separator, as none is added.
QString CartellaImmagini(const ContestoDitta& ditta) {
  return ditta.PathCondiv + QStringLiteral("DITTA") + ditta.PathDitta.right(4) + QStringLiteral("IMMAGINI\\");
}

// Reads without locking, so the answer holds for the moment it is given. The first warehouse with
// a layer ends the search.
int RifiutoCancellazione(db::Connection& cn, long numero) {
  const QVariantList n{qlonglong(numero)};
  for (const Deposito& d : DepositiArticoli(cn)) {
    const QString t = TabellaDeposito(QStringLiteral("tbSituaz"), SuffissoDeposito(d.codice));
    if (cn.execute(QStringLiteral("SELECT 1 FROM %1 WHERE NUMERO = $1 LIMIT 1").arg(t), n).rows() > 0) return 188;
  }
  // A bill of its own (even one still without lines) or a place in another's.
  if (cn.execute(QStringLiteral("SELECT 1 FROM tbDist WHERE NUMERO = $1 UNION ALL SELECT 1 FROM tbDistt WHERE NUMERO1 = $1 LIMIT 1"), n)
          .rows() > 0)
    return 189;
  return 0;
}

// Does not ask RifiutoCancellazione itself: it would delete stock layers too, so the caller asks
// first, as EliminaArticolo does. Bills of materials are not touched here.
void CancellaArticolo(db::Connection& cn, const ContestoDitta& ditta, long numero, QStringList& files) {
  const QString art = cn.DefaultDatabase();
  const QString prod = ditta.nomeCatalogo(Db::Produz);
  const QVariantList n{qlonglong(numero)};
  const QStringList sqz{QStringLiteral("SQZ")}, num{QStringLiteral("NUMERO")};
  const QString byNumber = QStringLiteral("NUMERO = $1");
  const QVector<Deposito> deps = DepositiArticoli(cn);

  // Every record lock first: a row another workstation holds stops the whole deletion.
  BloccaRighe(cn, art, QStringLiteral("tbArticoli"), num, byNumber, n);
  for (const QString& t : tabelleDipendenti()) BloccaRighe(cn, art, t, sqz, byNumber, n);
  BloccaRighe(cn, art, QStringLiteral("tbDocc"), sqz, kAllegati, n);
  for (const Deposito& d : deps) {
    const QString s = SuffissoDeposito(d.codice);
    BloccaRighe(cn, art, TabellaDeposito(QStringLiteral("tbArt"), s), num, byNumber, n);
    BloccaRighe(cn, art, TabellaDeposito(QStringLiteral("tbSituaz"), s), sqz, byNumber, n);
  }
  const QString sdPrd = db::SafeName(prod + QStringLiteral(".tbSdPrd"));
  const QString sdPrdd = db::SafeName(prod + QStringLiteral(".tbSdPrdd"));
  // The sheet lines carry no article number in this search; they are reached through the document
  // numbers of their headers. The same text serves to lock and to delete them.
  const QString ofSheets = QStringLiteral("NUMERO_DOC IN (SELECT NUMERO_DOC FROM %1 WHERE NUMERO = $1)").arg(sdPrd);
  BloccaRighe(cn, prod, QStringLiteral("tbSdPrd"), {QStringLiteral("NUMERO_DOC")}, byNumber, n);
  BloccaRighe(cn, prod, QStringLiteral("tbSdPrdd"), sqz, ofSheets, n);

  // Read before the deletion, because the file names are built from the code and the picture's
  // tail. An article that is already gone raises the error here, before anything is deleted.
  const db::Result row = cn.execute(QStringLiteral("SELECT CODICE, IMMAGINE FROM tbArticoli WHERE NUMERO = $1"), n);
  if (row.rows() == 0)
    throw MorvoError(ERR_NO_CURRENT_RECORD, QStringLiteral("CancellaArticolo"), ErrorText(ERR_NO_CURRENT_RECORD));
  const QString codice = row.text(0, 0), immagine = row.text(0, 1);

  for (const QString& t : tabelleDipendenti()) cn.execute(QStringLiteral("DELETE FROM %1 WHERE NUMERO = $1").arg(t), n);
  // The paths must be read before their rows go. Rows with RETE filled in are deleted as well, but
  // their files are not listed and so stay.
  const db::Result att =
      cn.execute(QStringLiteral("SELECT PATHH FROM tbDocc WHERE %1 AND COALESCE(RTRIM(RETE), '') = '' AND COALESCE(RTRIM(PATHH), '') <> ''").arg(kAllegati), n);
  cn.execute(QStringLiteral("DELETE FROM tbDocc WHERE ") + kAllegati, n);
  // Lines before headers: the condition finds the lines through tbSdPrd, and with the headers gone
  // it would match none and leave them behind.
  cn.execute(QStringLiteral("DELETE FROM %1 WHERE ").arg(sdPrdd) + ofSheets, n);
  cn.execute(QStringLiteral("DELETE FROM %1 WHERE NUMERO = $1").arg(sdPrd), n);
  for (const Deposito& d : deps) {
    const QString s = SuffissoDeposito(d.codice);
    cn.execute(QStringLiteral("DELETE FROM %1 WHERE NUMERO = $1").arg(TabellaDeposito(QStringLiteral("tbArt"), s)), n);
    cn.execute(QStringLiteral("DELETE FROM %1 WHERE NUMERO = $1").arg(TabellaDeposito(QStringLiteral("tbSituaz"), s)), n);
  }
  // The article goes last, after the rows that refer to its number.
  cn.execute(QStringLiteral("DELETE FROM tbArticoli WHERE NUMERO = $1"), n);

  // The files go once the rows are gone for good (the caller deletes them after the commit).
  if (!immagine.trimmed().isEmpty()) {
    const QString f = fileArticolo(ditta, codice, immagine);
    if (!f.isEmpty()) files.append(f);
  }
  // Listed without looking whether it exists; CancellaFile passes over names that are no file.
  const QString note = fileArticolo(ditta, codice, QStringLiteral(".TXT"));
  if (!note.isEmpty()) files.append(note);
  for (int i = 0; i < att.rows(); ++i) {
    const QString f = fileAllegato(ditta, att.text(i, 0));
    if (!f.isEmpty()) files.append(f);
  }
}

// The result of each removal is ignored, so one failure does not keep the remaining files from
// being tried. The isFile test also keeps folders out.
void CancellaFile(const QStringList& files) {
  for (const QString& f : files)
    if (QFileInfo(f).isFile()) QFile::remove(f);
}

QString FileAllegato(const ContestoDitta& ditta, const QString& pathh) { return fileAllegato(ditta, pathh); }

// Maps price list n to its columns. List 1 gives PREZZ_VEN10, SCONTO10, SCONTO100, SCONTO110,
// RICARICO1 and CODICE_CAT; list 6 gives PREZZ_VEN30, SCONTO30, SCONTO105, SCONTO115, RICARICO20
// and CODICE_CAT6. The range is not checked: from 11 on, sconto2 would name columns that are
// sconto3 of the first lists.
ColonneListino ColonneDelListino(int n) {
  ColonneListino c;
  // The numbering jumps after the fifth list: list 5 ends at 14 and list 6 starts at 30.
  const int base = n <= 5 ? 9 : 24;
  c.prezzo = QStringLiteral("PREZZ_VEN%1").arg(base + n);
  c.sconto = QStringLiteral("SCONTO%1").arg(base + n);
  c.sconto2 = QStringLiteral("SCONTO%1").arg(99 + n);
  c.sconto3 = QStringLiteral("SCONTO%1").arg(109 + n);
  c.ricarico = QStringLiteral("RICARICO%1").arg(n <= 5 ? n : 14 + n);
  c.categoria = n == 1 ? QStringLiteral("CODICE_CAT") : QStringLiteral("CODICE_CAT%1").arg(n);
  return c;
}
