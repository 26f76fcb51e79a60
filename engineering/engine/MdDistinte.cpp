/*
 * Holds the SQL and the transactions behind the bills, from the lists of heads to the deletion of
 * a bill. The readers build a statement and leave running it to the caller; the functions that
 * change a head, line or phase already there work in a transaction and under its record lock. A
 * new head starts as a pending one with NUMERO 0 and becomes a bill in ScegliPadre, which also
 * copies the lines of a source bill. When a line is deleted, ImpegnoDi and MuoviImpegni carry its
 * open quantity over to the production commitments.
 */
#include "engineering/engine/MdDistinte.h"

#include "articles/engine/MdSatellitiArt.h"
#include "core/engine/Errore.h"
#include "core/engine/MdLock.h"
#include "lookup/engine/MdCondizioni.h"
#include "platform/db/Transaction.h"
#include "stock/engine/MdImpProd.h"
#include "stock/engine/MdStrati.h"
#include "stock/engine/PropostaPrezzo.h"

using namespace morvo;

namespace distinte {

namespace {

// Every column of a line but its key and its head: what a copy of a bill carries.
const QString kColonneRiga = QStringLiteral(
    "NUMERO1, CODICE, DESCRIZION, UNITA_MIS1, QUANTITA, QUANTITA_SCARTO, AA, BB, CC, PESOLORDO, VAR, VAR1, VX00, VX1, VX2, "
    "VX3, VX4, VX5, VX6, VX7, VX8, VX9, VX10, DATA1, DATA2, CODDS, CODDSSP, CODDSVR, CODICE_MAT, TRATT_SUP, TRATT_TER, REVV, "
    "DIST, ASSIEME, ORD");

QString articoli(const ContestoDitta& ditta, const QString& table) { return proposta::TabellaArticoli(ditta, table); }

QString produz(const ContestoDitta& ditta, const QString& table) {
  return db::SafeName(db::CheckedCatalog(ditta.nomeCatalogo(Db::Produz)) + QLatin1Char('.') + table);
}

// Used on dates and codes alike: null, empty and blanks are all treated as no value.
bool vuoto(const QVariant& v) { return v.isNull() || v.toString().trimmed().isEmpty(); }

// SQZ closes both orders, so heads with the same code or description keep a steady sequence. Every
// setting other than 1 sorts by description.
QString ordineElenco(int cnfOrdCD) { return cnfOrdCD == 1 ? QStringLiteral(" ORDER BY CODICE, SQZ") : QStringLiteral(" ORDER BY DESCRIZION, SQZ"); }

// The refusal of a bill's deletion by the parent's stock, as it stands.
int rifiutoScorta(db::Connection& cn, const ContestoDitta& ditta, qlonglong numero) {
  // Sums over all the article's rows in tbArt. Without any row the sums are 0 and nothing is
  // refused.
  const db::Result r = cn.execute(QStringLiteral("SELECT COALESCE(SUM(QUANTITA), 0), COALESCE(SUM(ORDINATO), 0), "
                                                 "COALESCE(SUM(IMPEGNATO), 0), COALESCE(SUM(QTAPROD), 0) FROM %1 WHERE NUMERO = $1")
                                      .arg(articoli(ditta, QStringLiteral("tbArt"))),
                                  {numero});
  int m = 0;
  if (r.value(0, 0).toDouble() != 0 || r.value(0, 1).toDouble() != 0 || r.value(0, 2).toDouble() != 0) m = 455;
  // Tested last, so it wins over 455: a quantity of 5 with 2 in production gives 456. The other
  // three figures refuse on any value but 0, even a negative one, this one only above 0.
  if (r.value(0, 3).toDouble() > 0) m = 456;
  return m;
}

// Looks at every line naming the article, ended ones included, as DATA2 is not tested.
bool componente(db::Connection& cn, qlonglong numero) {
  return cn.execute(QStringLiteral("SELECT EXISTS (SELECT 1 FROM tbDistt WHERE NUMERO1 = $1)"), {numero}).value(0, 0).toBool();
}

}  // namespace

// ---- Validity and order ---------------------------------------------------------------

bool RigaValida(const QString& data1, const QString& data2, const QDate& d, const QString& fmtData) {
  // Both limits include the day itself: a line from the 1st to the 31st is valid on the 1st and on
  // the 31st. A limit that is blank or cannot be read as a date excludes nothing.
  const QString a = data1.trimmed(), b = data2.trimmed();
  if (!a.isEmpty()) {
    const QDate da = mg::DataDiTesto(a, fmtData);
    if (da.isValid() && da > d) return false;
  }
  if (!b.isEmpty() && d.isValid()) {
    const QDate al = mg::DataDiTesto(b, fmtData);
    if (al.isValid() && al < d) return false;
  }
  return true;
}

// The rule of RigaValida as SQL, so the two have to change together. alias goes straight before
// the column names and must bring its own dot, as in "d."; param is the placeholder's text, such
// as $2. The COALESCE to true lets a line through when data_iso gives null for its date.
QString CondizioneValidita(const QString& alias, const QString& param, int stileData) {
  const QString s = QString::number(stileData);
  return QStringLiteral("(%1DATA1 IS NULL OR RTrim(%1DATA1) = '' OR COALESCE(morvo.data_iso(%1DATA1, %3) <= %2, true)) AND "
                        "(%1DATA2 IS NULL OR RTrim(%1DATA2) = '' OR COALESCE(morvo.data_iso(%1DATA2, %3) >= %2, true))")
      .arg(alias, param, s);
}

// Takes the alias with its dot, as above. A line whose end date is still to come is not open in
// this sense, though it may be valid today.
QString RigaAperta(const QString& alias) { return QStringLiteral("(%1DATA2 IS NULL OR RTrim(%1DATA2) = '')").arg(alias); }

QString DistinteCorrenti() {
  RicercaDistinte r;
  r.ancheAssiemi = true;
  return CondizioneDistinte(r, 0);  // no date piece: the date style plays no part
}

QString ArticoliDaDistinta() { return QStringLiteral("DIST = 1 AND ASSIEME = 0"); }

// Returns the columns without ORDER BY, since RigheDi and FasiDi add the words themselves. The
// head's flag for manual order comes before the setting, which counts only when the flag is off.
QString OrdineRighe(bool ordTesta, int cnfOrdCD) {
  if (ordTesta) return QStringLiteral("ORD, SQZ");
  if (cnfOrdCD == 1) return QStringLiteral("CODICE, SQZ");
  return QStringLiteral("SQZ");
}

QString OrdineFasi(bool ordTesta) { return ordTesta ? QStringLiteral("ORD, SQZ") : QStringLiteral("SQZ"); }

// ---- Lists and reads --------------------------------------------------------------------

CondizioneSql ElencoDistinte(const QString& colonne, const QString& extra, const QString& where, int cnfOrdCD) {
  // where takes precedence and extra is then ignored. where is a bare condition, while extra is
  // appended after a blank and so must bring its own WHERE.
  QString sql = QStringLiteral("SELECT ") + colonne + QStringLiteral(" FROM tbDist");
  if (!where.trimmed().isEmpty())
    sql += QStringLiteral(" WHERE ") + where;
  else if (!extra.trimmed().isEmpty())
    sql += QLatin1Char(' ') + extra.trimmed();
  return {sql + ordineElenco(cnfOrdCD), {}};
}

// A column name cannot be bound as a parameter, so it passes through SafeColumn; the typed text is
// bound, in the form InizioLike gives it.
CondizioneSql CercaDistinte(const QString& colonne, const QString& colonna, const QString& typed, int cnfOrdCD) {
  return {QStringLiteral("SELECT ") + colonne + QStringLiteral(" FROM tbDist WHERE ") + db::SafeColumn(colonna) +
              QStringLiteral(" LIKE $1") + ordineElenco(cnfOrdCD),
          {InizioLike(typed)}};
}

CondizioneSql ElencoDellaTesta(const QString& colonne, const QVariant& sqz) {
  return {QStringLiteral("SELECT ") + colonne + QStringLiteral(" FROM tbDist WHERE SQZ = $1"), {sqz}};
}

CondizioneSql ElencoDelPadre(const QString& colonne, qlonglong numero) {
  return {QStringLiteral("SELECT ") + colonne + QStringLiteral(" FROM tbDist WHERE NUMERO = $1 ORDER BY SQZ"), {numero}};
}

CondizioneSql Testa(const QVariant& sqz) { return {QStringLiteral("SELECT * FROM tbDist WHERE SQZ = $1"), {sqz}}; }

// ordine becomes part of the statement as it stands and must be a list of columns, such as
// OrdineRighe returns.
CondizioneSql RigheDi(qlonglong numero, const QString& ordine) {
  return {QStringLiteral("SELECT * FROM tbDistt WHERE NUMERO = $1 ORDER BY ") + ordine, {numero}};
}

CondizioneSql FasiDi(qlonglong codsch, const QString& ordine) {
  return {QStringLiteral("SELECT * FROM tbFass WHERE CODICE = $1 ORDER BY ") + ordine, {codsch}};
}

// LIMIT 0 returns the columns without any row, so a view can be laid out before there is a bill to
// show.
CondizioneSql RigheVuote() { return {QStringLiteral("SELECT * FROM tbDistt LIMIT 0"), {}}; }
CondizioneSql FasiVuote() { return {QStringLiteral("SELECT * FROM tbFass LIMIT 0"), {}}; }

CondizioneSql CondizioneDittaDistinte() { return {QStringLiteral("SELECT QRYINTEGRDIST FROM tbConf1"), {}}; }
CondizioneSql CondizioneDittaComponenti() { return {QStringLiteral("SELECT QRYINTEGRART FROM tbConf1"), {}}; }

// Gives plain text without parameters, so the parent's code goes in as a quoted literal; leaving
// that code out keeps a bill from being offered as its own component. extra follows a finished
// condition and must therefore start with AND or ORDER BY. Articles without a row in tbArt are not
// listed, because of the inner join.
QString ElencoComponenti(const QString& codicePadre, const QString& extra, bool vuota) {
  return QStringLiteral(
             "SELECT tbArticoli.NUMERO, CODICE, DESCRIZION, QUANTITA, ORDINATO, IMPEGNATO, QTAPROD, UNITA_MIS1, DIST, ASSIEME, "
             "VARVAR, VARVARQTA, QTAPACKS, QTAPACKC, CODDS, CODDSSP, CODDSVR, CODICE_MAT, TRATT_SUP, TRATT_TER, LARGHEZZA, "
             "PROFONDITA, ALTEZZA, PESOLORDO, TARA, REVV FROM tbArticoli INNER JOIN tbArt ON tbArticoli.NUMERO = tbArt.NUMERO WHERE ") +
         (vuota ? QStringLiteral("false AND ") : QString()) + QStringLiteral("CODICE <> ") + db::QuoteLiteral(codicePadre.trimmed()) +
         (extra.trimmed().isEmpty() ? QString() : QLatin1Char(' ') + extra.trimmed());
}

CondizioneSql ElencoCentri() {
  return {QStringLiteral("SELECT CODICE, DESCRIZION, UNITA_MIS1, COSTOL1 FROM tbCC ORDER BY DESCRIZION, CODICE"), {}};
}

CondizioneSql ImmagineArticolo(qlonglong numero) {
  return {QStringLiteral("SELECT NUMERO, CODICE, IMMAGINE FROM tbArticoli WHERE NUMERO = $1"), {numero}};
}

CondizioneSql SottoCategorie() {
  return {QStringLiteral("SELECT * FROM tbSettori WHERE SOTTOCATEGORIA IS NOT NULL AND RTrim(SOTTOCATEGORIA) <> '' ORDER BY XXX, CODICE"), {}};
}

// ---- The pending head and the parent ------------------------------------------------------

namespace {
// The pending head is the company's: whoever looks for it or makes it holds this lock.
void bloccaAttesa(db::Connection& cn) {
  // The key joins the catalog's own tbDist with a fixed word, so companies in different catalogs
  // do not wait for each other.
  AttendiBlocco(cn, db::CheckedTableName(db::CheckedCatalog(cn.DefaultDatabase()) + QStringLiteral(".tbDist")), QStringLiteral("attesa"));
}

// A null QVariant means there is no pending head; the callers test for it with isNull.
QVariant attesa(db::Connection& cn) {
  const db::Result r = cn.execute(QStringLiteral("SELECT SQZ FROM tbDist WHERE NUMERO = 0 ORDER BY SQZ LIMIT 1"));
  return r.rows() > 0 ? r.value(0, 0) : QVariant();
}
}  // namespace

// The lock has to come before the look. If two workstations ask together, the second waits, then
// finds the head the first has made and gets the same SQZ with esistente true, instead of a second
// pending head.
Attesa CreaDistinta(db::Connection& cn, const QString& dataLav) {
  db::Transaction tx(cn);
  bloccaAttesa(cn);
  Attesa out;
  out.sqz = attesa(cn);
  out.esistente = !out.sqz.isNull();
  if (!out.esistente)
    out.sqz = cn.execute(QStringLiteral("INSERT INTO tbDist (NUMERO, DATAC, DATAI) VALUES (0, $1, $1) RETURNING SQZ"), {dataLav}).value(0, 0);
  tx.commit();
  return out;
}

// Copies just the settings of the source's head; code and description come later from the parent,
// and the lines when ScegliPadre is given the source's number. Without conScheda the work sheet
// and the fixed cost start from 0.
Attesa DuplicaDistinta(db::Connection& cn, const QVariant& sorgente, bool conScheda, const QString& dataLav) {
  db::Transaction tx(cn);
  bloccaAttesa(cn);
  Attesa out;
  out.sqz = attesa(cn);
  out.esistente = !out.sqz.isNull();
  // A pending head already there is returned as it is, and nothing of the source is copied onto
  // it.
  if (!out.esistente) {
    const db::Result r = cn.execute(
        QStringLiteral("INSERT INTO tbDist (NUMERO, DATAC, DATAI, ASSIEME, ORD, CODSCH, DESSCH, COSTFISS) "
                       "SELECT 0, $2, $2, ASSIEME, ORD, CASE WHEN $3 THEN CODSCH ELSE 0 END, CASE WHEN $3 THEN DESSCH ELSE '' END, "
                       "CASE WHEN $3 THEN COSTFISS ELSE 0 END FROM tbDist WHERE SQZ = $1 RETURNING SQZ"),
        {sorgente, dataLav, conScheda});
    // No row comes back when the source head has been deleted, since the INSERT selects from it.
    if (r.rows() == 0) throw MorvoError(DB_E_ROWCHANGED, QStringLiteral("DuplicaDistinta"), ErrorText(DB_E_ROWCHANGED));
    out.sqz = r.value(0, 0);
  }
  tx.commit();
  return out;
}

// attuale is the NUMERO the caller last saw on the head, 0 for a pending one. If it was 0 and
// another workstation has since made the head bill 120, the read gives 120 and the answer is 9901
// with numero 120. Every refusal leaves before the commit.
EsitoPadre ScegliPadre(db::Connection& cn, const QVariant& sqz, const Padre& padre, qlonglong sorgente, qlonglong attuale) {
  EsitoPadre out;
  db::Transaction tx(cn);
  // Read again first: a head another workstation made a bill (or deleted, or gave
  // components) meanwhile is told as such, whoever holds it now.
  const db::Result h = cn.execute(QStringLiteral("SELECT NUMERO, EXISTS (SELECT 1 FROM tbDistt r WHERE r.NUMERO = d.NUMERO AND d.NUMERO <> 0) "
                                                 "FROM tbDist d WHERE SQZ = $1 FOR UPDATE"),
                                  {sqz});
  // Three cases share this refusal: the head is gone, its number is no longer the one seen, or it
  // already has lines. Lines are looked for only under a number other than 0.
  if (h.rows() == 0 || h.value(0, 0).toLongLong() != attuale || h.value(0, 1).toBool()) {
    out.rifiuto = 9901;
    // A numero of 0 with this refusal means the head is gone or is pending again.
    out.numero = h.rows() > 0 ? h.value(0, 0).toLongLong() : 0;
    return out;
  }
  BloccaRighe(cn, cn.DefaultDatabase(), QStringLiteral("tbDist"), {QStringLiteral("SQZ")}, QStringLiteral("SQZ = $1"), {sqz});
  // Another bill with the same code or the same number is enough to refuse. Pending heads and the
  // head being changed are left out of the comparison.
  if (cn.execute(QStringLiteral("SELECT EXISTS (SELECT 1 FROM tbDist WHERE NUMERO <> 0 AND (CODICE = $1 OR NUMERO = $2) AND SQZ <> $3)"),
                 {padre.codice.trimmed(), padre.numero, sqz})
          .value(0, 0)
          .toBool()) {
    out.rifiuto = 240;
    return out;
  }
  // The look above cannot see a row another transaction has not committed yet, so the same clash
  // may surface only in the UPDATE. It is then told as the same 240, while any other error goes on
  // to the caller. The two variant columns are overwritten only when padre.varianti is set.
  try {
    cn.execute(QStringLiteral("UPDATE tbDist SET NUMERO = $2, CODICE = $3, DESCRIZION = $4, UNITA_MIS1 = $5, CODICE_MAT = $6, "
                              "TRATT_SUP = $7, TRATT_TER = $8, REVV = $9, VAR = CASE WHEN $10 THEN $11 ELSE VAR END, "
                              "VAR1 = CASE WHEN $10 THEN $12 ELSE VAR1 END WHERE SQZ = $1"),
               {sqz, padre.numero, padre.codice.trimmed(), padre.descrizion, padre.unita, padre.codiceMat, padre.trattSup,
                padre.trattTer, padre.revv, padre.varianti, padre.var, padre.var1});
  } catch (const MorvoError& e) {
    // The same parent chosen on another workstation in the same instant.
    if (MessaggioUtente(e) != 159) throw;
    out.rifiuto = 240;
    return out;
  }
  // The same column list serves both sides of the INSERT, so a column added to kColonneRiga is
  // copied without further change. Reading by SQZ gives the copies their keys in the source's
  // order; a sorgente of 0 copies nothing.
  if (sorgente != 0)
    out.righe = int(cn.execute(QStringLiteral("INSERT INTO tbDistt (NUMERO, %1) SELECT $1, %1 FROM tbDistt WHERE NUMERO = $2 ORDER BY SQZ")
                                   .arg(kColonneRiga),
                               {padre.numero, sorgente})
                        .affected());
  tx.commit();
  return out;
}

int ContaRighe(db::Connection& cn, qlonglong numero) {
  return cn.execute(QStringLiteral("SELECT count(*) FROM tbDistt WHERE NUMERO = $1"), {numero}).value(0, 0).toInt();
}

// ---- Deletion ------------------------------------------------------------------------------

ControlloCanc ControllaCancellazione(db::Connection& cn, const ContestoDitta& ditta, qlonglong numero, bool temp) {
  // Reads without locking and reports stock and use as a component separately, so the caller can
  // ask about each. The answer may be out of date by the time of the deletion, which is why
  // CancellaDistinta looks again. For staged bills both stay at their defaults.
  ControlloCanc out;
  if (temp) return out;
  out.rifiuto = rifiutoScorta(cn, ditta, numero);
  out.componente = componente(cn, numero);
  return out;
}

// temp skips every refusal. servizio skips those for stock, use as a component and open loads, but
// a launch still stops the deletion.
EsitoCanc CancellaDistinta(db::Connection& cn, const ContestoDitta& ditta, const QVariant& sqz, qlonglong numero, bool temp,
                           bool servizio) {
  EsitoCanc out;
  db::Transaction tx(cn);
  const QString catalogo = cn.DefaultDatabase();
  BloccaRighe(cn, catalogo, QStringLiteral("tbDist"), {QStringLiteral("SQZ")}, QStringLiteral("SQZ = $1"), {sqz});
  if (!temp) {
    if (!servizio) {
      // Read again under the head's lock: what changed since the question counts.
      out.rifiuto = rifiutoScorta(cn, ditta, numero);
      // Each test runs only if the ones before found nothing, so the code returned is the first
      // reason in this order: stock, use as a component, open load.
      if (out.rifiuto == 0 && componente(cn, numero)) out.rifiuto = 457;
      if (out.rifiuto == 0 &&
          cn.execute(QStringLiteral("SELECT EXISTS (SELECT 1 FROM %1 p JOIN %2 r ON r.CODICE = p.CODICE WHERE p.RUNDOC = 0 AND r.NUMERO = $1)")
                         .arg(articoli(ditta, QStringLiteral("tbCarP")), articoli(ditta, QStringLiteral("tbCarPP"))),
                     {numero})
              .value(0, 0)
              .toBool())
        out.rifiuto = 456;
      if (out.rifiuto != 0) return out;
    }
    const QString p = db::CheckedCatalog(ditta.nomeCatalogo(Db::Produz));
    // The launch tables may be missing from the catalog; to_regclass then gives null and the query
    // on them is not run.
    const db::Result launches = cn.execute(
        QStringLiteral("SELECT to_regclass($1) IS NOT NULL AND to_regclass($2) IS NOT NULL"), {p + QStringLiteral(".tblanc"), p + QStringLiteral(".tblancc")});
    if (launches.value(0, 0).toBool() &&
        cn.execute(QStringLiteral("SELECT EXISTS (SELECT 1 FROM %1 l JOIN %2 r ON r.CODLANC = l.CODLANC WHERE l.STATO <> 2 AND r.NUMERO = $1)")
                       .arg(produz(ditta, QStringLiteral("tbLanc")), produz(ditta, QStringLiteral("tbLancc"))),
                   {numero})
            .value(0, 0)
            .toBool()) {
      out.rifiuto = 456;
      // Tells this 456 apart from the one given for stock in production or an open load.
      out.lancio = true;
      return out;
    }
  }
  // Counted before the deletion, while the lines are still there to count.
  out.righe = ContaRighe(cn, numero);
  // Lines and head go in one call with a shared parameter list: $1 is the number for the lines, $2
  // the SQZ for the head.
  CancellaBloccate(cn, catalogo, QStringLiteral("tbDistt"), {QStringLiteral("SQZ")}, QStringLiteral("NUMERO = $1"), {numero, sqz},
                   QStringLiteral("tbDist"), QStringLiteral("SQZ = $2"));
  tx.commit();
  return out;
}

// ---- Assembly ----------------------------------------------------------------------------------

int RifiutoAssieme(db::Connection& cn, const QVariant& sqz, bool valore) {
  const db::Result h = cn.execute(QStringLiteral("SELECT NUMERO, COALESCE(CODSCH, 0) FROM tbDist WHERE SQZ = $1"), {sqz});
  if (h.rows() == 0) throw MorvoError(DB_E_ROWCHANGED, QStringLiteral("RifiutoAssieme"), ErrorText(DB_E_ROWCHANGED));
  // The two directions have different obstacles. Turning the flag on is refused with 451 while the
  // head has a work sheet; turning it off is refused with 453 while some line uses the bill as a
  // component.
  if (valore) return h.value(0, 1).toLongLong() > 0 ? 451 : 0;
  return componente(cn, h.value(0, 0).toLongLong()) ? 453 : 0;
}

// The refusal is worked out under the head's lock, so an answer RifiutoAssieme gave earlier is not
// relied on. Head and article take the flag in the same transaction.
int CambiaAssieme(db::Connection& cn, const ContestoDitta& ditta, const QVariant& sqz, bool valore) {
  db::Transaction tx(cn);
  BloccaRighe(cn, cn.DefaultDatabase(), QStringLiteral("tbDist"), {QStringLiteral("SQZ")}, QStringLiteral("SQZ = $1"), {sqz});
  const int rifiuto = RifiutoAssieme(cn, sqz, valore);
  if (rifiuto != 0) return rifiuto;
  const qlonglong numero =
      cn.execute(QStringLiteral("UPDATE tbDist SET ASSIEME = $2 WHERE SQZ = $1 RETURNING NUMERO"), {sqz, valore ? 1 : 0}).value(0, 0).toLongLong();
  const qlonglong n = cn.execute(QStringLiteral("UPDATE %1 SET ASSIEME = $2 WHERE NUMERO = $1").arg(articoli(ditta, QStringLiteral("tbArticoli"))),
                                 {numero, valore ? 1 : 0})
                          .affected();
  tx.commit();
  // The commit has already taken place here: 250 reports that no article had this number, but the
  // head keeps its new flag.
  return n == 0 ? 250 : 0;
}

// ---- Lines and the production commitments ---------------------------------------------------

Impegno ImpegnoDi(qlonglong numero1, const QVariant& quantita, const QVariant& assieme, const QVariant& data2) {
  // A line counts as open only with a component number other than 0 and no end date. Null quantity
  // and null flag become 0 and false, so that MuoviImpegni can compare two states directly.
  Impegno i;
  i.numero1 = numero1;
  i.quantita = quantita.isNull() ? 0 : quantita.toDouble();
  i.assieme = !assieme.isNull() && assieme.toInt() != 0;
  i.aperta = numero1 != 0 && vuoto(data2);
  return i;
}

// Compares a line before and after a change and moves only what differs. It opens no transaction,
// so it belongs inside the one that writes the line, as in CancellaRiga.
void MuoviImpegni(db::Connection& cn, const ContestoDitta& ditta, qlonglong numero, const Impegno& prima, const Impegno& dopo, bool temp) {
  // Staged bills drive no load and no launch.
  if (temp || numero == 0) return;
  const QString d = QStringLiteral("D");
  // With the same component and flag on both sides one movement of the difference is enough: from
  // 5 to 8 it passes 3, from 8 to 5 it passes -3, and for an equal quantity nothing.
  if (prima.aperta && dopo.aperta && prima.numero1 == dopo.numero1 && prima.assieme == dopo.assieme) {
    const double delta = dopo.quantita - prima.quantita;
    if (delta != 0) ElabSitProdDC(cn, ditta, d, numero, dopo.numero1, delta, dopo.assieme);
    return;
  }
  // Otherwise the old state is withdrawn whole and the new one added whole. Replacing 5 of article
  // 10 by 5 of article 25 passes -5 on 10, then 5 on 25; a line that just got its end date runs
  // the first call alone.
  if (prima.aperta && prima.quantita != 0) ElabSitProdDC(cn, ditta, d, numero, prima.numero1, -prima.quantita, prima.assieme);
  if (dopo.aperta && dopo.quantita != 0) ElabSitProdDC(cn, ditta, d, numero, dopo.numero1, dopo.quantita, dopo.assieme);
}

// The flag is read from the component's own bill, not from the article; a component without a bill
// is no assembly.
bool ComponenteAssieme(db::Connection& cn, qlonglong numero1) {
  const db::Result r = cn.execute(QStringLiteral("SELECT ASSIEME FROM tbDist WHERE NUMERO = $1 ORDER BY SQZ LIMIT 1"), {numero1});
  return r.rows() > 0 && r.value(0, 0).toInt() != 0;
}

// Leaves the transaction to the caller, who should take this lock before reading the values to be
// changed.
void BloccaRiga(db::Connection& cn, const QVariant& sqz) {
  BloccaRighe(cn, cn.DefaultDatabase(), QStringLiteral("tbDistt"), {QStringLiteral("SQZ")}, QStringLiteral("SQZ = $1"), {sqz});
}

void CancellaRiga(db::Connection& cn, const ContestoDitta& ditta, const QVariant& sqz, bool temp) {
  db::Transaction tx(cn);
  BloccaRiga(cn, sqz);
  // RETURNING hands back the values of the very row removed, so the commitment withdrawn matches
  // it without an earlier read.
  const db::Result r =
      cn.execute(QStringLiteral("DELETE FROM tbDistt WHERE SQZ = $1 RETURNING NUMERO, NUMERO1, QUANTITA, ASSIEME, DATA2"), {sqz});
  // The line was already gone. Throwing before the commit keeps the commitments from being
  // withdrawn a second time.
  if (r.rows() == 0) throw MorvoError(DB_E_ROWCHANGED, QStringLiteral("CancellaRiga"), ErrorText(DB_E_ROWCHANGED));
  const Impegno prima = ImpegnoDi(r.value(0, 1).toLongLong(), r.value(0, 2), r.value(0, 3), r.value(0, 4));
  MuoviImpegni(cn, ditta, r.value(0, 0).toLongLong(), prima, Impegno{}, temp);
  tx.commit();
}

// Does on a row in memory what CompDB0Sql does in the database, so a column added to one belongs
// in the other. The first four fields are copied whatever they hold; the three codes only when the
// article has one.
void CompDB0(QVariantMap& riga, const QVariantMap& articolo, bool misure) {
  const auto a = [&](const char* c) { return articolo.value(QLatin1String(c)); };
  for (const char* c : {"DESCRIZION", "UNITA_MIS1", "DIST", "ASSIEME"}) riga[QLatin1String(c)] = a(c);
  for (const char* c : {"CODDS", "CODDSSP", "CODDSVR"})
    if (!vuoto(a(c))) riga[QLatin1String(c)] = a(c);
  if (!misure) return;
  const std::pair<const char*, const char*> m[] = {
      {"AA", "LARGHEZZA"}, {"BB", "PROFONDITA"}, {"CC", "ALTEZZA"}, {"PESOLORDO", "PESOLORDO"}, {"QUANTITA_SCARTO", "TARA"}};
  // Only a null measure leaves the line's own value; a 0 on the article is a value and overwrites
  // it.
  for (const auto& [to, from] : m)
    if (!a(from).isNull()) riga[QLatin1String(to)] = a(from);
}

// Gives the assignments without the word SET and relies on the caller's aliases: d for the line
// being updated, a for the article. GestCompDist uses it in both of its updates of existing lines.
QString CompDB0Sql(bool misure) {
  QString s = QStringLiteral(
      "DESCRIZION = a.DESCRIZION, UNITA_MIS1 = a.UNITA_MIS1, DIST = COALESCE(a.DIST, 0), ASSIEME = COALESCE(a.ASSIEME, 0), "
      "CODDS = CASE WHEN COALESCE(RTrim(a.CODDS), '') <> '' THEN a.CODDS ELSE d.CODDS END, "
      "CODDSSP = CASE WHEN COALESCE(RTrim(a.CODDSSP), '') <> '' THEN a.CODDSSP ELSE d.CODDSSP END, "
      "CODDSVR = CASE WHEN COALESCE(RTrim(a.CODDSVR), '') <> '' THEN a.CODDSVR ELSE d.CODDSVR END");
  if (misure)
    s += QStringLiteral(", AA = COALESCE(a.LARGHEZZA, d.AA), BB = COALESCE(a.PROFONDITA, d.BB), CC = COALESCE(a.ALTEZZA, d.CC), "
                        "PESOLORDO = COALESCE(a.PESOLORDO, d.PESOLORDO), QUANTITA_SCARTO = COALESCE(a.TARA, d.QUANTITA_SCARTO)");
  return s;
}

// ---- Phases and the work sheet -------------------------------------------------------------------

QVariant SchedaPerDistinta(db::Connection& cn, const QVariant& sqz, const QString& descrizione, const QString& dataLav) {
  // The work sheet is inserted first because the head needs its CODICE. Should the head be gone,
  // the exception leaves before the commit and no orphan work sheet is kept.
  db::Transaction tx(cn);
  BloccaRighe(cn, cn.DefaultDatabase(), QStringLiteral("tbDist"), {QStringLiteral("SQZ")}, QStringLiteral("SQZ = $1"), {sqz});
  const QVariant code =
      cn.execute(QStringLiteral("INSERT INTO tbFas (DESCRIZION, DATAC, DATAI, DATAU) VALUES ($1, $2, $2, '') RETURNING CODICE"),
                 {descrizione.left(50), dataLav})
          .value(0, 0);
  // The description is cut to 50 characters here as in tbFas, so head and work sheet hold the same
  // text.
  if (cn.execute(QStringLiteral("UPDATE tbDist SET CODSCH = $2, DESSCH = $3 WHERE SQZ = $1"), {sqz, code, descrizione.left(50)}).affected() == 0)
    throw MorvoError(DB_E_ROWCHANGED, QStringLiteral("SchedaPerDistinta"), ErrorText(DB_E_ROWCHANGED));
  tx.commit();
  return code;
}

QVariant AggiungiFase(db::Connection& cn, const ContestoDitta& ditta, qlonglong codsch, const QVariant& centro) {
  db::Transaction tx(cn);
  // Inserts from a SELECT on the centre, so an unknown centre adds no phase. Level 1 and COSTOL1
  // belong together: changing one here without the other would leave the phase with the cost of
  // another level.
  const db::Result r =
      cn.execute(QStringLiteral("INSERT INTO tbFass (CODICE, CODICE_CC, DESCRIZ_CC, UNITA_MIS1, NUMLAV_CC, COSTUNIT_CC) "
                                "SELECT $1, CODICE, left(DESCRIZION, 20), UNITA_MIS1, 1, COSTOL1 FROM %1 WHERE CODICE = $2 RETURNING SQZ")
                     .arg(articoli(ditta, QStringLiteral("tbCC"))),
                 {codsch, centro});
  tx.commit();
  // A null QVariant tells the caller that the centre was not found.
  return r.rows() > 0 ? r.value(0, 0) : QVariant();
}

void InvertiFI(db::Connection& cn, const QVariant& sqz) {
  db::Transaction tx(cn);
  BloccaRighe(cn, cn.DefaultDatabase(), QStringLiteral("tbFass"), {QStringLiteral("SQZ")}, QStringLiteral("SQZ = $1"), {sqz});
  // The flip is computed from the stored value, not from what a window shows. A null counts as 0,
  // so the first call on such a phase sets 1 and the next one 0.
  cn.execute(QStringLiteral("UPDATE tbFass SET FI = CASE WHEN COALESCE(FI, 0) <> 0 THEN 0 ELSE 1 END WHERE SQZ = $1"), {sqz});
  tx.commit();
}

}  // namespace distinte
