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
//    the locks, the 120 sub-assemblies deepest first and the top, each read and written)
//    against one statement that explodes every bill of the tree to its leaves, rolls the
//    material and labour up per bill and writes the articles' and heads' prices.
// 3. The same multi-level costing of a tree of 10,000 articles (183 bills of 50 lines:
//    the top over 13 sub-assemblies, each over 13), against the same bare statement.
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

// The bare multi-level costing: every bill of the tree exploded to its leaves in one
// recursive CTE (the path's quantities multiplied), the leaves at their price and
// every sub-assembly's labour and fixed cost at its path's quantity, rolled up per
// bill; articles and heads written from it, in one transaction.
const char* kCostoNudo =
    "BEGIN;"
    "WITH RECURSIVE lav AS (SELECT f.CODICE AS sch, round(SUM((CAST(f.QUANT_CC AS numeric) + CAST(COALESCE(f.QUANT_SETUP, 0) AS numeric)) "
    "* CAST(f.COSTUNIT_CC AS numeric)), 2) AS l FROM articoli.tbFass f GROUP BY f.CODICE), "
    "b AS (SELECT h.NUMERO, h.CODICE, CAST(COALESCE(h.COSTFISS, 0) AS numeric) AS fisso, COALESCE(lav.l, 0) AS l FROM articoli.tbDist h "
    "LEFT JOIN lav ON lav.sch = h.CODSCH WHERE h.NUMERO <> 0), "
    "p(radice, n, q, path) AS (SELECT b.NUMERO, b.NUMERO, CAST(1 AS numeric), ARRAY[b.NUMERO] FROM b "
    "UNION ALL SELECT p.radice, d.NUMERO1, p.q * CAST(d.QUANTITA AS numeric), p.path || d.NUMERO1 FROM p "
    "JOIN articoli.tbDistt d ON d.NUMERO = p.n WHERE d.NUMERO1 <> ALL(p.path)), "
    "c AS (SELECT p.radice, SUM(CASE WHEN b.NUMERO IS NULL THEN p.q * round(CAST(a.PREZZ_VEN1 AS numeric), 2) ELSE 0 END) AS mat, "
    "SUM(CASE WHEN b.NUMERO IS NOT NULL THEN p.q * (b.l + b.fisso) ELSE 0 END) AS lab FROM p "
    "JOIN articoli.tbArticoli a ON a.NUMERO = p.n LEFT JOIN b ON b.NUMERO = p.n GROUP BY p.radice), "
    "u AS (UPDATE articoli.tbArticoli a SET PREZZ_VEN1 = CAST(c.mat + c.lab AS float8), PREZZ_LIST = CAST(c.mat + c.lab AS float8), "
    "PREZZ_ACQU = CAST(c.mat + c.lab AS float8) FROM c WHERE a.NUMERO = c.radice RETURNING 1) "
    "UPDATE articoli.tbDist h SET PREZZ_VEN1 = CAST(c.mat + c.lab AS float8), COST_MAT = CAST(c.mat AS float8), "
    "COST_LAV = CAST(c.lab AS float8), DATAU = '150324' FROM c WHERE h.NUMERO = c.radice;"
    "COMMIT";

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
    if (e.errore.presente() || e.messaggio != 0 || e.righe < 600) ++problems;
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
    in.confermato = true;
    const costo::EsitoCalcolo e = costo::Calcc(cn, contesto, in);
    if (e.errore.presente() || e.messaggio != 0 || e.costate != 1) {
      ++problems;
      std::fprintf(stderr, "costing stopped: %d %s %s\n", e.messaggio, qPrintable(e.codice), qPrintable(e.errore.errore.description()));
    }
  };
  const auto calcolaNudo = [&] {
    if (!bareExec(pa, kCostoNudo)) ++problems;
  };
  const Serie s2 = pairs(kPairs, azzera, calcola, calcolaNudo);

  // ---- 3. The multi-level costing of a tree of 10,000 articles ------------------------------------
  const int bills3 = Struttura(admin, 3, 50, 13, 10000 - 183);
  const Serie s3 = pairs(kPairs, azzera, calcola, calcolaNudo);

  std::printf("\"Esplosione valorizzata\" to depth 4 of the top of %d bills in five levels (%d lines)\n", bills, bills * 15);
  stampa("explosion against one recursive CTE", s1);
  std::printf("\"Calcola\" with every level on the same top bill (%d sub-assemblies)\n", bills - 1);
  stampa("costing by levels against one recursive CTE", s2);
  std::printf("the multi-level costing of a tree of 10,000 articles (%d bills of 50 lines)\n", bills3);
  stampa("costing by levels against set-based SQL", s3);
  PQfinish(pa);
  return ditta.esito();
}
