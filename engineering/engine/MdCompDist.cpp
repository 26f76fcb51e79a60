/*
 * Applies one bulk operation to the lines, heads or phases of a list of bills, with set-based SQL
 * inside a single transaction. GestCompDist picks the statements by operation; the cases that
 * delete, end, replace or add lines also record signed variations, negative for what an open line
 * stops committing and positive for what it starts to commit. After the switch the variations go
 * to MuoviImpegniMolti, which drops the products with nothing open and hands the rest one by one
 * to ElabSitProdDC. A refusal returns before the commit, so the checks have to stay ahead of the
 * writes.
 */
#include "engineering/engine/MdCompDist.h"

#include <QSet>

#include "core/engine/MdLock.h"
#include "engineering/engine/MdDistinte.h"
#include "platform/db/Transaction.h"
#include "stock/engine/MdImpProd.h"
#include "stock/engine/PropostaPrezzo.h"

using namespace morvo;

namespace distinte {

namespace {

// Bare table names in the SQL below belong to the catalog cn stands on, which holds the bills;
// names built here are resolved through ditta and do not depend on it.
QString articoli(const ContestoDitta& ditta, const QString& table) { return proposta::TabellaArticoli(ditta, table); }

// For DATA2 a null, an empty text and blanks all mean that the line has no end date and is still
// open.
bool vuoto(const QVariant& v) { return v.isNull() || v.toString().trimmed().isEmpty(); }

// The new article of "Modifica" and "Aggiunta componente", by its code.
struct Nuovo {
  // Kept apart from numero, so that a code not found is never told by a number of 0.
  bool trovato = false;
  qlonglong numero = 0;
};
// Should several articles share the code, the lowest NUMERO is taken, so the choice stays the same
// from run to run.
Nuovo nuovoArticolo(db::Connection& cn, const ContestoDitta& ditta, const QString& codice) {
  const db::Result r = cn.execute(QStringLiteral("SELECT NUMERO FROM %1 WHERE CODICE = $1 ORDER BY NUMERO LIMIT 1").arg(articoli(ditta, QStringLiteral("tbArticoli"))),
                                  {codice.trimmed()});
  Nuovo n;
  n.trovato = r.rows() > 0;
  if (n.trovato) n.numero = r.value(0, 0).toLongLong();
  return n;
}

}  // namespace

// Works in two passes: it collects the distinct products that have something to move, asks once
// which of them have open documents, then replays the variations in their own order. With 300
// variations over 40 products, 3 of them open, that is one query for the products and then calls
// for the variations of those 3 alone. It opens no transaction, so the caller's must cover it.
void MuoviImpegniMolti(db::Connection& cn, const ContestoDitta& ditta, const QVector<VariazioneImpegno>& v) {
  QVector<qlonglong> prodotti;
  QSet<qlonglong> visti;
  for (const VariazioneImpegno& x : v)
    if (x.quantita != 0 && x.componente != 0 && !visti.contains(x.prodotto)) {
      // The set keeps each product once in the array sent to the database. A variation with
      // quantity 0 or component 0 moves nothing and is skipped here and again in the last loop, so
      // the two tests must stay alike.
      visti.insert(x.prodotto);
      prodotti.append(x.prodotto);
    }
  if (prodotti.isEmpty()) return;
  // Only the products with an open load or launch have commitments to move.
  const QString p = db::CheckedCatalog(ditta.nomeCatalogo(Db::Produz));
  // to_regclass gives null for a table that does not exist instead of raising an error. The
  // launches are therefore named in the query below only when both of their tables are there.
  const bool lanci = cn.execute(QStringLiteral("SELECT to_regclass($1) IS NOT NULL AND to_regclass($2) IS NOT NULL"),
                                {p + QStringLiteral(".tblanc"), p + QStringLiteral(".tblancc")})
                         .value(0, 0)
                         .toBool();
  // The bracket opened after the AND is left open so that the launches can join as an OR; the
  // closing one is added when the statement runs. The condition on tbImpProd stands outside the
  // bracket: while that table is empty no product qualifies, whatever loads or launches it has.
  QString sql = QStringLiteral("SELECT n FROM unnest(CAST($1 AS integer[])) n WHERE EXISTS (SELECT 1 FROM %1) AND (EXISTS "
                               "(SELECT 1 FROM %2 r JOIN %3 h ON h.CODICE = r.CODICE WHERE h.RUNDOC = 0 AND r.NUMERO = n)")
                    .arg(articoli(ditta, QStringLiteral("tbImpProd")), articoli(ditta, QStringLiteral("tbCarPP")),
                         articoli(ditta, QStringLiteral("tbCarP")));
  if (lanci)
    sql += QStringLiteral(" OR EXISTS (SELECT 1 FROM %1 r JOIN %2 l ON l.CODLANC = r.CODLANC WHERE l.CARCOMP = 0 AND r.NUMERO = n)")
               .arg(db::SafeName(p + QStringLiteral(".tbLancc")), db::SafeName(p + QStringLiteral(".tbLanc")));
  // The numbers that come back are the products for which the last loop may call ElabSitProdDC;
  // the others drop out with all their variations.
  const db::Result attivi = cn.execute(sql + QLatin1Char(')'), {db::ArrayText(prodotti)});
  QSet<qlonglong> conImpegni;
  for (int i = 0; i < attivi.rows(); ++i) conImpegni.insert(attivi.value(i, 0).toLongLong());
  for (const VariazioneImpegno& x : v)
    if (x.quantita != 0 && x.componente != 0 && conImpegni.contains(x.prodotto))
      ElabSitProdDC(cn, ditta, QStringLiteral("D"), x.prodotto, x.componente, x.quantita, x.assieme);
}

// For the operations that change existing lines the order is fixed: record locks checked, rows
// read FOR UPDATE, then rows written. The quantities released are thus those of the rows really
// changed.
EsitoComp GestCompDist(db::Connection& cn, const ContestoDitta& ditta, const GestioneComp& in) {
  EsitoComp out;
  db::Transaction tx(cn);
  const QString catalogo = cn.DefaultDatabase();
  const QString ids = db::ArrayText(in.distinte);
  const QString art = articoli(ditta, QStringLiteral("tbArticoli"));
  // While no other session holds a record lock there is nothing to look through.
  const bool altri = AltreBloccate(cn);
  // altri is read once and serves every check of the run. Each check gets the condition of the
  // write that follows or a wider one, so no row is written without having been looked at.
  const auto verifica = [&](const QString& table, const QString& where, const QVariantList& params) {
    if (altri) VerificaBloccate(cn, catalogo, table, {QStringLiteral("SQZ")}, where, params);
  };
  QVector<VariazioneImpegno> impegni;
  // The int arguments are column positions in r, and segno is -1 for a quantity withdrawn and 1
  // for one added. A null quantity becomes 0, which MuoviImpegniMolti later ignores.
  const auto variazione = [&](const db::Result& r, int i, int numero, int numero1, int q, int ass, double segno) {
    VariazioneImpegno x;
    x.prodotto = r.value(i, numero).toLongLong();
    x.componente = r.value(i, numero1).toLongLong();
    x.quantita = segno * (r.isNull(i, q) ? 0 : r.value(i, q).toDouble());
    x.assieme = !r.isNull(i, ass) && r.value(i, ass).toInt() != 0;
    impegni.append(x);
  };
  // Trimmed to match the RTrim on the column in the conditions below, so a code stored with
  // trailing blanks is still found.
  const QString componente = in.componente.trimmed();
  switch (in.operazione) {
    case OperazioneComp::Elimina:
    case OperazioneComp::FineValidita: {
      const QString where = QStringLiteral("NUMERO = ANY(CAST($1 AS integer[])) AND CAST(RTrim(CODICE) AS citext) = $2");
      verifica(QStringLiteral("tbDistt"), where, {ids, componente});
      // FOR UPDATE holds the rows until the transaction ends, so nobody can change a quantity
      // between this read and the write. The order by NUMERO and SQZ makes concurrent runs lock
      // rows in the same sequence.
      const db::Result r = cn.execute(QStringLiteral("SELECT NUMERO, NUMERO1, QUANTITA, ASSIEME, DATA2 FROM tbDistt WHERE ") + where +
                                          QStringLiteral(" ORDER BY NUMERO, SQZ FOR UPDATE"),
                                      {ids, componente});
      // What a line still open committed is released; an ended line committed nothing.
      for (int i = 0; i < r.rows(); ++i)
        if (vuoto(r.value(i, 4)) && !(in.operazione == OperazioneComp::FineValidita && in.dataFine.trimmed().isEmpty()))
          variazione(r, i, 0, 1, 2, 3, -1);
      if (in.operazione == OperazioneComp::Elimina)
        out.righe = int(cn.execute(QStringLiteral("DELETE FROM tbDistt WHERE ") + where, {ids, componente}).affected());
      else
        out.righe = int(cn.execute(QStringLiteral("UPDATE tbDistt SET DATA2 = $3 WHERE ") + where, {ids, componente, in.dataFine.trimmed()})
                            .affected());
      break;
    }
    case OperazioneComp::Modifica: {
      // Looked up before any row is checked or written, so a wrong code is refused at once.
      const Nuovo n = nuovoArticolo(cn, ditta, in.nuovo);
      if (!n.trovato) {
        out.rifiuto = 460;
        out.codice = in.nuovo.trimmed();
        return out;
      }
      // A bill never names itself: the bill of the new component keeps its line.
      const QString where = QStringLiteral("d.NUMERO = ANY(CAST($1 AS integer[])) AND CAST(RTrim(d.CODICE) AS citext) = $2 AND d.NUMERO <> $3");
      // The check runs on the table without an alias, so the d. prefixes are taken out of the
      // condition shared with the UPDATE.
      verifica(QStringLiteral("tbDistt"), QString(where).replace(QStringLiteral("d."), QString()), {ids, componente, n.numero});
      const db::Result r = cn.execute(
          QStringLiteral("SELECT NUMERO, NUMERO1, QUANTITA, ASSIEME, DATA2 FROM tbDistt d WHERE ") + where + QStringLiteral(" ORDER BY NUMERO, SQZ FOR UPDATE"),
          {ids, componente, n.numero});
      // Must come before the UPDATE, which overwrites NUMERO1 and ASSIEME: after it the old
      // component could no longer be released.
      for (int i = 0; i < r.rows(); ++i)
        if (vuoto(r.value(i, 4))) variazione(r, i, 0, 1, 2, 3, -1);
      // RETURNING gives the rows as they stand after the change, with the new component and the
      // quantity untouched. A line with 4 of article 10 replaced by article 25 yields two
      // variations, -4 on 10 and +4 on 25.
      const db::Result u = cn.execute(QStringLiteral("UPDATE tbDistt d SET NUMERO1 = a.NUMERO, CODICE = a.CODICE, %1 FROM %2 a "
                                                     "WHERE a.NUMERO = $3 AND %3 RETURNING d.NUMERO, d.NUMERO1, d.QUANTITA, d.ASSIEME, d.DATA2")
                                          .arg(CompDB0Sql(in.misure), art, where),
                                      {ids, componente, n.numero});
      for (int i = 0; i < u.rows(); ++i)
        if (vuoto(u.value(i, 4))) variazione(u, i, 0, 1, 2, 3, 1);
      out.righe = u.rows();
      break;
    }
    // The list may name a bill twice: grouping by number with the smallest position keeps its
    // first place. With 7, 3, 7 bill 7 gets one line and bill 3 one, inserted in that order.
    case OperazioneComp::Aggiunta: {
      const Nuovo n = nuovoArticolo(cn, ditta, in.nuovo);
      if (!n.trovato) {
        out.rifiuto = 460;
        out.codice = in.nuovo.trimmed();
        return out;
      }
      // Both stay empty without the measures. Otherwise they are spliced into the column list and
      // the SELECT of the same INSERT, so columns and values must keep the same order and number.
      QString misure, valori;
      if (in.misure) {
        misure = QStringLiteral(", AA, BB, CC, PESOLORDO, QUANTITA_SCARTO");
        valori = QStringLiteral(", COALESCE(a.LARGHEZZA, 0), COALESCE(a.PROFONDITA, 0), COALESCE(a.ALTEZZA, 0), COALESCE(a.PESOLORDO, 0), "
                                "COALESCE(a.TARA, 0)");
      }
      // Once to every listed bill that has lines, but the new component's own bill.
      const db::Result r = cn.execute(
          QStringLiteral("INSERT INTO tbDistt (NUMERO, NUMERO1, CODICE, QUANTITA, DATA1, DESCRIZION, UNITA_MIS1, DIST, ASSIEME, CODDS, "
                         "CODDSSP, CODDSVR%1) SELECT u.n, a.NUMERO, a.CODICE, $3, $4, a.DESCRIZION, a.UNITA_MIS1, COALESCE(a.DIST, 0), "
                         "COALESCE(a.ASSIEME, 0), COALESCE(a.CODDS, ''), COALESCE(a.CODDSSP, ''), COALESCE(a.CODDSVR, '')%2 "
                         "FROM (SELECT n, min(o) AS o FROM unnest(CAST($1 AS integer[])) WITH ORDINALITY x(n, o) GROUP BY n) u "
                         "JOIN %3 a ON a.NUMERO = $2 WHERE u.n <> a.NUMERO AND EXISTS (SELECT 1 FROM tbDistt l WHERE l.NUMERO = u.n) "
                         "ORDER BY u.o RETURNING NUMERO, NUMERO1, QUANTITA, ASSIEME")
              .arg(misure, valori, art),
          {ids, n.numero, in.quantita, in.dataLav});
      // The INSERT sets no DATA2, so the added lines count as open without a test and their whole
      // quantity is committed.
      for (int i = 0; i < r.rows(); ++i) variazione(r, i, 0, 1, 2, 3, 1);
      out.righe = r.rows();
      break;
    }
    case OperazioneComp::AggiornaArticoli: {
      // The first head or line, in the list's order, whose article is gone stops the run.
      const db::Result m = cn.execute(
          QStringLiteral("WITH l AS (SELECT n, o FROM unnest(CAST($1 AS integer[])) WITH ORDINALITY x(n, o)) "
                         "SELECT c FROM (SELECT l.o, 0 AS k, h.SQZ AS s, RTrim(h.CODICE) AS c FROM l JOIN tbDist h ON h.NUMERO = l.n "
                         "WHERE RTrim(h.CODICE) <> '' AND NOT EXISTS (SELECT 1 FROM %1 a WHERE a.CODICE = CAST(RTrim(h.CODICE) AS citext)) "
                         "UNION ALL SELECT l.o, 1, d.SQZ, RTrim(d.CODICE) FROM l JOIN tbDistt d ON d.NUMERO = l.n "
                         "WHERE RTrim(COALESCE(d.CODICE, '')) <> '' AND NOT EXISTS (SELECT 1 FROM %1 a WHERE a.CODICE = CAST(RTrim(d.CODICE) AS citext))) x "
                         "ORDER BY o, k, s LIMIT 1")
              .arg(art),
          {ids});
      // k puts a bill's head before its own lines and s orders those by SQZ, so the code reported
      // is the first one met reading the list from the top. Blank codes are not looked up.
      if (m.rows() > 0) {
        out.rifiuto = 460;
        out.codice = m.text(0, 0);
        return out;
      }
      const QString where = QStringLiteral("NUMERO = ANY(CAST($1 AS integer[]))");
      verifica(QStringLiteral("tbDist"), where, {ids});
      verifica(QStringLiteral("tbDistt"), where, {ids});
      // The description is always taken over, while each of the three codes is replaced only when
      // the article has one. A head with CODDS A keeps A if the article's is blank and takes B if
      // it is B.
      cn.execute(QStringLiteral("UPDATE tbDist h SET DESCRIZION = a.DESCRIZION, "
                                "CODDS = CASE WHEN COALESCE(RTrim(a.CODDS), '') <> '' THEN a.CODDS ELSE h.CODDS END, "
                                "CODDSSP = CASE WHEN COALESCE(RTrim(a.CODDSSP), '') <> '' THEN a.CODDSSP ELSE h.CODDSSP END, "
                                "CODDSVR = CASE WHEN COALESCE(RTrim(a.CODDSVR), '') <> '' THEN a.CODDSVR ELSE h.CODDSVR END "
                                "FROM %1 a WHERE h.NUMERO = ANY(CAST($1 AS integer[])) AND RTrim(h.CODICE) <> '' AND a.CODICE = CAST(RTrim(h.CODICE) AS citext)")
                     .arg(art),
                 {ids});
      // The count returned covers the lines; the heads refreshed just before are not in it.
      out.righe = int(cn.execute(QStringLiteral("UPDATE tbDistt d SET %1 FROM %2 a WHERE d.NUMERO = ANY(CAST($1 AS integer[])) "
                                                "AND a.CODICE = CAST(RTrim(d.CODICE) AS citext)")
                                     .arg(CompDB0Sql(in.misure), art),
                                 {ids})
                          .affected());
      break;
    }
    case OperazioneComp::AggiornaLavorazioni: {
      // The text has to begin with its CODICE column, because the UPDATE puts f. in front of it to
      // tell it from the CODICE of tbCC. A work sheet shared by several listed bills is still
      // updated once, and bills without one fall out through CODSCH > 0.
      const QString where =
          QStringLiteral("CODICE IN (SELECT CODSCH FROM tbDist WHERE NUMERO = ANY(CAST($1 AS integer[])) AND CODSCH > 0)");
      verifica(QStringLiteral("tbFass"), where, {ids});
      // Builds one CASE arm for each of the ten levels: a phase with NUMLAV_CC 3 meets WHEN 3 THEN
      // c.COSTOL3 and takes the third cost of its centre.
      QStringList livelli;
      for (int i = 1; i <= 10; ++i) livelli << QStringLiteral("WHEN %1 THEN c.COSTOL%1").arg(i);
      // A phase at level 0, or whose level the centre gives no cost, keeps its cost.
      out.righe = int(cn.execute(QStringLiteral("UPDATE tbFass f SET COSTUNIT_CC = COALESCE(CASE f.NUMLAV_CC %1 END, f.COSTUNIT_CC) "
                                                "FROM %2 c WHERE f.%3 AND c.CODICE = f.CODICE_CC AND f.NUMLAV_CC BETWEEN 1 AND 10")
                                     .arg(livelli.join(QLatin1Char(' ')), articoli(ditta, QStringLiteral("tbCC")), where),
                                 {ids})
                          .affected());
      break;
    }
  }
  // Staged bills commit nothing, so their variations are dropped. For the others the movement has
  // to run before the commit, so that lines and commitments are kept or lost together.
  if (!in.temp) MuoviImpegniMolti(cn, ditta, impegni);
  tx.commit();
  return out;
}

}  // namespace distinte
