/*
 * Reads the product of a production sheet and turns the sheet's working lines into the phases of a
 * work sheet. LeggiProdottoScheda gathers what the caller needs to decide, AttivaDistinta sets the
 * article's flag, CicloDaScheda writes the work sheet with its phases, and CollegaCicloDistinta
 * puts the resulting code and description on the bill's head. Those first three name their tables
 * through ditta, whereas the list of sheets and the head's update use bare names and need a
 * connection on the right catalog.
 */
#include "engineering/engine/MdDistDaScheda.h"

#include "platform/db/Transaction.h"

using namespace morvo;

namespace {

// The catalog is part of the name, so one statement can join tables of several catalogs over a
// single connection.
QString tabella(const ContestoDitta& ditta, Db db, const char* nome) {
  return db::SafeName(ditta.nomeCatalogo(db) + QLatin1Char('.') + QLatin1String(nome));
}

double num0(const QVariant& v) { return v.isNull() ? 0.0 : v.toDouble(); }

}  // namespace

ProdottoScheda LeggiProdottoScheda(db::Connection& cn, const ContestoDitta& ditta, qlonglong scheda) {
  ProdottoScheda p;
  const db::Result s = cn.execute(QStringLiteral("SELECT NUMERO, CODICE, DESCRIZION FROM %1 WHERE NUMERO_DOC = $1").arg(tabella(ditta, Db::Produz, "tbSdPrd")),
                                  {scheda});
  // With schedaTrovata false the other fields are just their defaults and say nothing about the
  // product.
  if (s.rows() == 0) return p;
  p.schedaTrovata = true;
  p.numero = s.value(0, 0).toLongLong();
  p.codice = s.value(0, 1).toString();
  p.descrizione = s.value(0, 2).toString();
  // The results come back in the order of the add calls: r[0] is the article, r[1] the count of
  // its bills. A query added here must keep these positions.
  db::Batch b(cn);
  b.add(QStringLiteral("SELECT CODICE, DESCRIZION, DIST FROM %1 WHERE NUMERO = $1").arg(tabella(ditta, Db::Articoli, "tbArticoli")), {p.numero});
  b.add(QStringLiteral("SELECT count(*) FROM %1 WHERE NUMERO = $1").arg(tabella(ditta, Db::Articoli, "tbDist")), {p.numero});
  const std::vector<db::Result> r = b.run();
  p.articoloTrovato = r[0].rows() > 0;
  // A null DIST counts as 0, and a missing article leaves dist false; articoloTrovato tells the
  // two cases apart.
  if (p.articoloTrovato) p.dist = num0(r[0].value(0, 2)) != 0;
  p.distintaEsiste = r[1].value(0, 0).toInt() > 0;
  return p;
}

void AttivaDistinta(db::Connection& cn, const ContestoDitta& ditta, qlonglong articolo) {
  cn.execute(QStringLiteral("UPDATE %1 SET DIST = 1 WHERE NUMERO = $1").arg(tabella(ditta, Db::Articoli, "tbArticoli")), {articolo});
}

// The head of the work sheet is written first because its CODICE keys the phases. Phases already
// on a given work sheet stay, and the new ones are added to them.
CicloScheda CicloDaScheda(db::Connection& cn, const ContestoDitta& ditta, qlonglong scheda, qlonglong codSch, const QString& descrizione) {
  const QString fas = tabella(ditta, Db::Articoli, "tbFas");
  const QString fass = tabella(ditta, Db::Articoli, "tbFass");
  const QString cc = tabella(ditta, Db::Articoli, "tbCC");
  // Pads to six digits on the left, so a day that lost its leading zero gets it back: 50324
  // becomes 050324.
  const QString data = ditta.DataLav.trimmed().rightJustified(6, QLatin1Char('0'));
  CicloScheda out;
  db::Transaction tx(cn);
  if (codSch > 0) {
    const db::Result u = cn.execute(
        QStringLiteral("UPDATE %1 SET DESCRIZION = $2, DATAC = $3, DATAI = $3, DATAU = '' WHERE CODICE = $1 RETURNING CODICE").arg(fas),
        {codSch, descrizione, data});
    // codSch stays 0 when the UPDATE finds no row, and that 0 is what sends the run into the
    // INSERT below.
    if (u.rows() > 0) out.codSch = codSch;
  }
  if (out.codSch == 0)
    out.codSch = cn.execute(QStringLiteral("INSERT INTO %1 (DESCRIZION, DATAC, DATAI, DATAU) VALUES ($1, $2, $2, '') RETURNING CODICE").arg(fas),
                            {descrizione, data})
                     .value(0, 0)
                     .toLongLong();
  out.desSch = descrizione;
  // The sheet's lines, then the material's and the colour's centres, each when tbCC
  // has it; the colour is a value, whatever quotes it holds.
  const db::Result ins = cn.execute(
      QStringLiteral("WITH s AS (SELECT CODICE_MAT, COLOR FROM %2 WHERE NUMERO_DOC = $2), "
                     "righe AS (SELECT 1 AS k, SQZ AS o, CODICE_CC, left(DESCRIZ_CC, 20) AS d, UNITA_MIS1 AS u, NUMLAV_CC AS l, "
                     "COSTUNIT_CC AS c FROM %3 WHERE NUMERO_DOC = $2 AND COALESCE(ESCL, 0) = 0), "
                     "centri AS (SELECT 2 AS k, 0 AS o, c.CODICE, left(c.DESCRIZION, 20), c.UNITA_MIS1, 1, NULL::float8 FROM s "
                     "JOIN %4 m ON m.CODICE = s.CODICE_MAT AND COALESCE(s.CODICE_MAT, 0) <> 0 JOIN %5 c ON c.CODICE = m.CODCENTRO "
                     "UNION ALL SELECT 3, 0, c.CODICE, left(c.DESCRIZION, 20), c.UNITA_MIS1, 1, NULL::float8 FROM s "
                     "JOIN LATERAL (SELECT CODCENTRO FROM %6 WHERE XXX = s.COLOR AND btrim(COALESCE(s.COLOR, '')) <> '' "
                     "ORDER BY CODICE LIMIT 1) k ON true JOIN %5 c ON c.CODICE = k.CODCENTRO) "
                     "INSERT INTO %1 (CODICE, CODICE_CC, DESCRIZ_CC, UNITA_MIS1, NUMLAV_CC, COSTUNIT_CC) "
                     "SELECT $1, CODICE_CC, d, u, l, c FROM (SELECT * FROM righe UNION ALL SELECT * FROM centri) x ORDER BY k, o "
                     "RETURNING SQZ")
          .arg(fass, tabella(ditta, Db::Produz, "tbSdPrd"), tabella(ditta, Db::Produz, "tbSdPrdd"), tabella(ditta, Db::Varie, "tbMateriali"),
               cc, tabella(ditta, Db::Varie, "tbColori")),
      {out.codSch, scheda});
  // Counts the lines and the centres together: 3 lines not excluded, a material with a known
  // centre and no colour make 4. k keeps the lines first, then material, then colour; the two
  // centres enter without a unit cost.
  out.fasi = ins.rows();
  tx.commit();
  return out;
}

CondizioneSql SchedePerDistinta() {
  return {QStringLiteral("SELECT NUMERO_DOC, DATA, NUMERO, CODICE, DESCRIZION, LOTTO, CODICE_MAT, COLOR FROM tbSdPrd ORDER BY NUMERO_DOC DESC"), {}};
}

// Comes after CicloDaScheda, whose returned code and description it stores; the same date goes
// into both date columns.
void CollegaCicloDistinta(db::Connection& cn, const QVariant& sqz, const CicloScheda& ciclo, const QString& data) {
  cn.execute(QStringLiteral("UPDATE tbDist SET CODSCH = $2, DESSCH = $3, DATAC = $4, DATAI = $4 WHERE SQZ = $1"),
             {sqz, ciclo.codSch, ciclo.desSch, data});
}
