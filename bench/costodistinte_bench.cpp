// The explosion and the costing of bills of materials against the bare SQL doing the
// same work.
//
// 1. "Esplosione valorizzata" to depth 4 of the top bill of a five-level structure
//    (121 bills of 15 lines, 3 of them sub-assemblies: 1,815 lines, 120 sub-assemblies
//    each with a work sheet of 5 phases, two stock layers an article, priced by
//    availability, progressive costs): the engine (the tree's statements, the walk,
//    the user's rows replaced) against one recursive CTE through libpq that explodes
//    the same four levels with the layers' averages and the labour of each
//    sub-assembly, and replaces the same user's rows in one transaction.
// 2. "Calcola" with every level on the same top bill: the engine's run (the collection,
//    the locks, every bill read in one round trip, the 120 sub-assemblies deepest first
//    and the top costed in memory, the rows written per table) against the plain SQL
//    roll-up level by level from the deepest, one statement a level writing the same
//    prices, weights and costs, the script sent at once; both checked to leave the same
//    prices and costs.
// 3. The same multi-level costing of a tree of 10,000 articles (183 bills of 50 lines:
//    the top over 13 sub-assemblies, each over 13), against the same bare roll-up.
//
// The pairs are interleaved (the side that goes first alternates) after a warm-up run
// of each; prints the median of the ratios and their spread.
#include <cstdio>
#include <libpq-fe.h>

#include "core/engine/Globals.h"
#include "engineering/engine/MdEsplDist.h"
#include "engineering/engine/MdStdImpProd.h"
#include "bench/BenchDitta.h"
#include "bench/BenchSupport.h"

using namespace morvo;
using namespace morvo::bench;

namespace {

constexpr int kPairs = 9;

// A structure of `livelli` levels: bill k has `righe` lines, its first `sotto` the bills
// sotto*k-sotto+2 .. sotto*k+1 while they exist; the rest leaves. Every bill has a work
// sheet of 5 phases, every leaf two free stock layers.
int Struttura(db::Connection& admin, int livelli, int righe, int sotto, int foglie) {
  int bills = 0;
  for (int l = 0, n = 1; l < livelli; ++l, n *= sotto) bills += n;
  esegui(admin, QStringLiteral(
      "DELETE FROM articoli.tbDistt; DELETE FROM articoli.tbDist; DELETE FROM articoli.tbFass; DELETE FROM articoli.tbFas; "
      "DELETE FROM articoli.tbSituaz; DELETE FROM articoli.tbArt; DELETE FROM articoli.tbArticoli;"
      "INSERT INTO articoli.tbArticoli (NUMERO, CODICE, DESCRIZION, UNITA_MIS1, DIST, PREZZ_VEN1) "
      "SELECT g, 'CD-' || lpad(g::text, 6, '0'), 'PARTE ' || g, 'PZ.', CASE WHEN g <= %1 THEN 1 ELSE 0 END, 1 + (g %% 17) * 0.35 "
      "FROM generate_series(1, %1 + %2) g;"
      "INSERT INTO articoli.tbArt (NUMERO) SELECT NUMERO FROM articoli.tbArticoli;"
      "INSERT INTO articoli.tbFas (CODICE, DESCRIZION, DATAI, DATAU) SELECT g, 'CICLO ' || g, '010124', '' FROM generate_series(1, %1) g;"
      "INSERT INTO articoli.tbFass (CODICE, CODICE_CC, DESCRIZ_CC, UNITA_MIS1, COSTUNIT_CC, QUANT_CC, QUANT_SETUP) "
      "SELECT s, f, 'FASE ' || f, 'ORE', 20 + f * 5, 0.1 * f, 0.05 FROM generate_series(1, %1) s, generate_series(1, 5) f;"
      "INSERT INTO articoli.tbDist (NUMERO, CODICE, DESCRIZION, UNITA_MIS1, CODSCH, COSTFISS, DATAC, DATAI, DATAU) "
      "SELECT NUMERO, CODICE, DESCRIZION, 'PZ.', NUMERO, 0.5, '010124', '010124', '' FROM articoli.tbArticoli WHERE NUMERO <= %1;"
      "INSERT INTO articoli.tbDistt (NUMERO, NUMERO1, CODICE, DESCRIZION, UNITA_MIS1, QUANTITA, DIST, DATA1) "
      "SELECT h.NUMERO, c.n, a.CODICE, a.DESCRIZION, 'PZ.', 1 + r %% 3, a.DIST, '010124' FROM articoli.tbDist h, generate_series(1, %3) r, "
      "LATERAL (SELECT CASE WHEN r <= %4 AND %4 * h.NUMERO - %4 + 1 + r <= %1 THEN %4 * h.NUMERO - %4 + 1 + r "
      "ELSE %1 + (h.NUMERO * %3 + r) %% %2 + 1 END AS n) c JOIN articoli.tbArticoli a ON a.NUMERO = c.n;"
      "INSERT INTO articoli.tbSituaz (NUMERO, QUANTITA, IMPEGNATO, PREZZ_ACQU, VALUTA) "
      "SELECT NUMERO, 10, 0, PREZZ_VEN1 * k, 1 FROM articoli.tbArticoli, generate_series(1, 2) k WHERE NUMERO > %1;"
      "ANALYZE articoli.tbArticoli; ANALYZE articoli.tbDist; ANALYZE articoli.tbDistt; ANALYZE articoli.tbFass; ANALYZE articoli.tbSituaz")
      .arg(bills).arg(foglie).arg(righe).arg(sotto).replace(QStringLiteral("%%"), QStringLiteral("%")));
  return bills;
}

// The bare multi-level costing, as plain SQL does the same roll-up best: level by
// level from the deepest, each bill from its own lines (the components at their
// current price, a sub-assembly at the price the level below just wrote), its fixed
// cost and the labour of its work sheet, rounded as the program rounds; the articles'
// prices and weights, the heads' costs and the work sheets' update date written per
// level, every level in one statement; the whole script sent at once in one
// transaction. `livelli` levels of bills under the top bill 1.
QByteArray CostoNudo(int livelli) {
  QString script = QStringLiteral("BEGIN;");
  for (int l = livelli - 1; l >= 0; --l)
    script += QStringLiteral(
                  "WITH RECURSIVE p(n, lvl) AS (SELECT 1, 0 UNION ALL SELECT d.NUMERO1, p.lvl + 1 FROM p JOIN articoli.tbDistt d "
                  "ON d.NUMERO = p.n WHERE d.DIST = 1), "
                  "b AS (SELECT n FROM p GROUP BY n HAVING max(lvl) = %1), "
                  "m AS (SELECT d.NUMERO AS n, SUM(round(CAST(a.PREZZ_VEN1 AS numeric), 2) * CAST(d.QUANTITA AS numeric)) AS mat, "
                  "SUM(CAST(COALESCE(a.PESONETTO, 0) AS numeric)) AS netto, SUM(CAST(COALESCE(a.TARA, 0) AS numeric)) AS tara "
                  "FROM b JOIN articoli.tbDistt d ON d.NUMERO = b.n JOIN articoli.tbArticoli a ON a.NUMERO = d.NUMERO1 GROUP BY d.NUMERO), "
                  "w AS (SELECT f.CODICE, round(SUM((CAST(f.QUANT_CC AS numeric) + CAST(COALESCE(f.QUANT_SETUP, 0) AS numeric)) "
                  "* CAST(f.COSTUNIT_CC AS numeric)), 2) AS l, SUM(CAST(COALESCE(f.QUANT_SETUP, 0) AS numeric) + CAST(f.QUANT_CC AS numeric)) AS ore "
                  "FROM articoli.tbFass f WHERE f.CODICE IN (SELECT h.CODSCH FROM articoli.tbDist h JOIN b ON h.NUMERO = b.n) GROUP BY f.CODICE), "
                  "c AS (SELECT h.NUMERO AS n, h.CODSCH AS s, round(m.mat + CAST(COALESCE(h.COSTFISS, 0) AS numeric), 2) AS mat, "
                  "COALESCE(w.l, 0) AS lav, COALESCE(w.ore, 0) AS ore, m.netto, m.tara FROM articoli.tbDist h JOIN m ON m.n = h.NUMERO "
                  "LEFT JOIN w ON w.CODICE = h.CODSCH), "
                  "u AS (UPDATE articoli.tbArticoli a SET PREZZ_LIST = CAST(c.mat + c.lav AS float8), PREZZ_ACQU = CAST(c.mat + c.lav AS float8), "
                  "PREZZ_LIS2 = CAST(c.mat + c.lav AS float8), PREZZ_ACQ2 = CAST(c.mat + c.lav AS float8), PREZZ_VEN1 = CAST(c.mat + c.lav AS float8), "
                  "SCONTO = 0, SCONTO200 = 0, SCONTO204 = 0, SCONTO2 = 0, SCONTO201 = 0, SCONTO205 = 0, PESONETTO = CAST(c.netto AS float8), "
                  "TARA = CAST(c.tara AS float8), PESOLORDO = CAST(c.netto + c.tara AS float8) FROM c WHERE a.NUMERO = c.n RETURNING 1), "
                  "f AS (UPDATE articoli.tbFas x SET DATAU = '150324' FROM c WHERE %1 > 0 AND x.CODICE = c.s RETURNING 1) "
                  "UPDATE articoli.tbDist h SET PREZZ_VEN1 = CAST(c.mat + c.lav AS float8), COST_MAT = CAST(c.mat AS float8), "
                  "COST_LAV = CAST(c.lav AS float8), TOTORE = CAST(c.ore AS float8), DATAU = CASE WHEN %1 > 0 THEN '150324' ELSE h.DATAU END "
                  "FROM c WHERE h.NUMERO = c.n;")
                  .arg(l);
  return (script + QStringLiteral("COMMIT")).toUtf8();
}

}  // namespace

int main(int argc, char** argv) {
  BenchDitta ditta(argc, argv, {.anno = true});
  int& problems = ditta.problems;
  db::Connection& admin = ditta.admin;
  NumUtente = 3;
  PGconn* pa = bare(ditta.info(QStringLiteral("ARTICOLI")));
  if (PQstatus(pa) != CONNECTION_OK) {
    std::fprintf(stderr, "bare connection failed\n");
    return 1;
  }
  db::Connection cn;
  cn.open(ditta.info(QStringLiteral("ARTICOLI")));
  ContestoDitta contesto = ContestoDaGlobali();
  contesto.NumUtente = 3;
  const distinte::TestiEsplosione testi{"Totale Materiali:", "Ciclo", "Lavorazione:", "Totale", "Costo Fisso", "Differenze", "Vuote"};

  // ---- 1. The valued explosion --------------------------------------------------------------
  const int bills = Struttura(admin, 5, 15, 3, 1500);
  const auto esplodi = [&] {
    distinte::OpzioniEsplosione o;
    o.numero = 1;
    o.profondita = 4;
    o.valorizzata = true;
    o.prezzo = 1;
    o.progressivi = true;
    o.senzaValidita = true;
    const distinte::EsitoEsplosione e = distinte::Espldist(cn, contesto, o, testi);
    if (e.errore.presente() || e.rifiuto != 0 || e.righe < 600) ++problems;
  };
  const QByteArray esplosioneNuda = QStringLiteral(
      "BEGIN; DELETE FROM ditte.tbStampDist WHERE NUMEROUT = 3;"
      "INSERT INTO ditte.tbStampDist (NUMEROUT, LIVELLO, NUMERO, CODICE, DESCRIZION, UNITA_MIS1, QUANTITA, DIST, COSTOUNIT, COSTOTOT) "
      "WITH RECURSIVE e(liv, ord, n1, codice, descr, um, q, dist) AS ("
      "SELECT 1, ARRAY[d.SQZ], d.NUMERO1, d.CODICE, d.DESCRIZION, d.UNITA_MIS1, CAST(d.QUANTITA AS numeric), d.DIST FROM articoli.tbDistt d WHERE d.NUMERO = 1 "
      "UNION ALL SELECT e.liv + 1, e.ord || d.SQZ, d.NUMERO1, d.CODICE, d.DESCRIZION, d.UNITA_MIS1, e.q * CAST(d.QUANTITA AS numeric), d.DIST "
      "FROM e JOIN articoli.tbDistt d ON d.NUMERO = e.n1 WHERE e.dist = 1 AND e.liv < 4), "
      "m AS (SELECT s.NUMERO, round(avg(CAST(s.VALUTA AS numeric) * CAST(s.PREZZ_ACQU AS numeric)), 2) AS p FROM articoli.tbSituaz s "
      "WHERE s.QUANTITA - s.IMPEGNATO > 0 GROUP BY s.NUMERO), "
      "w AS (SELECT f.CODICE, round(SUM((CAST(f.QUANT_CC AS numeric) + CAST(f.QUANT_SETUP AS numeric)) * CAST(f.COSTUNIT_CC AS numeric)), 2) AS l "
      "FROM articoli.tbFass f GROUP BY f.CODICE) "
      "SELECT 3, e.liv || ']', e.n1, e.codice, e.descr, e.um, CAST(e.q AS float8), e.dist, CAST(COALESCE(m.p, round(CAST(a.PREZZ_VEN1 AS numeric), 2)) AS float8), "
      "CAST(e.q * COALESCE(m.p, round(CAST(a.PREZZ_VEN1 AS numeric), 2)) AS float8) FROM e JOIN articoli.tbArticoli a ON a.NUMERO = e.n1 "
      "LEFT JOIN m ON m.NUMERO = e.n1 "
      "UNION ALL SELECT 3, e.liv + 1 || ']', e.n1, e.codice, 'Lavorazione: *', '', 0, 0, 0, CAST(w.l AS float8) FROM e "
      "JOIN articoli.tbDist h ON h.NUMERO = e.n1 JOIN w ON w.CODICE = h.CODSCH WHERE e.dist = 1 AND e.liv < 4 ORDER BY 2; COMMIT")
                                         .toUtf8();
  const auto esplodiNudo = [&] {
    if (!bareExec(pa, esplosioneNuda.constData())) ++problems;
  };
  const Serie s1 = pairs(kPairs, [] {}, esplodi, esplodiNudo);

  // ---- 2. Calcola with every level, on the same structure ---------------------------------------
  const auto azzera = [&] { admin.execute(QStringLiteral("UPDATE articoli.tbDist SET PREZZ_VEN1 = 0, DATAU = ''")); };
  const auto calcola = [&] {
    costo::IngressoCalcolo in;
    in.testi = {"Valorizzare?", "Elenco", "Distinte", "Diagramma", "Valorizzazione", "Elaborate", "Importo", "Mancante"};
    in.codici = {QStringLiteral("CD-000001")};
    in.numeroScheda = 1;
    in.tuttiLivelli = true;
    in.risposte.registra(461, true);
    const costo::EsitoCalcolo e = costo::Calcc(cn, contesto, in);
    if (e.errore.presente() || e.rifiuto != 0 || e.costate != 1) {
      ++problems;
      std::fprintf(stderr, "costing stopped: %d %s %s\n", e.rifiuto, qPrintable(e.codice), qPrintable(e.errore.errore.description()));
    }
  };
  QByteArray costoNudo = CostoNudo(5);
  const auto calcolaNudo = [&] {
    if (!bareExec(pa, costoNudo.constData())) ++problems;
  };
  // Both sides leave the same prices and costs (their exact decimals).
  const auto stato = [&] {
    return impronta(admin, QStringLiteral("articoli.tbDist h JOIN articoli.tbArticoli a ON a.NUMERO = h.NUMERO"),
                    QStringLiteral("h.NUMERO, CAST(h.PREZZ_VEN1 AS numeric), CAST(h.COST_MAT AS numeric), CAST(h.COST_LAV AS numeric), "
                                   "CAST(a.PREZZ_VEN1 AS numeric), CAST(a.PREZZ_ACQU AS numeric)"),
                    QStringLiteral("h.NUMERO"));
  };
  const Serie s2 = pairsStessoStato(kPairs, azzera, calcola, calcolaNudo, stato, "costing by levels", problems);

  // ---- 3. The multi-level costing of a tree of 10,000 articles ------------------------------------
  const int bills3 = Struttura(admin, 3, 50, 13, 10000 - 183);
  costoNudo = CostoNudo(3);
  const Serie s3 = pairsStessoStato(kPairs, azzera, calcola, calcolaNudo, stato, "costing of the 10,000 articles", problems);

  std::printf("\"Esplosione valorizzata\" to depth 4 of the top of %d bills in five levels (%d lines)\n", bills, bills * 15);
  stampa("explosion against one recursive CTE", s1);
  std::printf("\"Calcola\" with every level on the same top bill (%d sub-assemblies)\n", bills - 1);
  stampa("costing by levels against SQL level by level", s2);
  std::printf("the multi-level costing of a tree of 10,000 articles (%d bills of 50 lines)\n", bills3);
  stampa("costing by levels against SQL level by level", s3);
  PQfinish(pa);
  return ditta.esito();
}
