// How long "Calcola" over the list of production sheets takes: 10,000 sheets of five
// working lines each, over 20 materials, 25 colour names (20 of them in tbColori) and the
// batch table, recalculated from the current master data by the program's run (each
// sheet's record lock taken in the list's order, the sheets read, computed and written
// in parts of 500) against one set-based UPDATE through libpq that computes and writes
// the same fields in numeric arithmetic. Before every run the computed fields are reset;
// both sides are checked to leave the same rows.
//
// The pairs are interleaved (the side that goes first alternates) after one warm-up
// run of each; prints the median of the ratios and their spread.
#include <cstdio>
#include <libpq-fe.h>

#include "bench/BenchDitta.h"
#include "bench/BenchSupport.h"
#include "core/engine/ContestoDitta.h"
#include "engineering/engine/MdCalcoloSP.h"
#include "platform/db/Connection.h"

using namespace morvo;
using namespace morvo::bench;

namespace {

constexpr int kSchede = 10000;
constexpr int kPairs = 9;

// The same computation as one statement: the lines summed per sheet, the master data
// joined, the batch table's row of each sheet, everything rounded half up at two
// decimals (the set-up spread over the batch as one sum divided, which the bench's
// divisors keep exact).
const char* kNudo =
    "BEGIN; "
    "WITH col AS (SELECT DISTINCT ON (XXX) XXX, COSTO FROM varie.tbColori ORDER BY XXX, CODICE), "
    "lr AS (SELECT NUMERO_DOC, sum(COSTUNIT_CC::numeric * QUANT_CC::numeric) AS run, "
    "  sum(COSTUNIT_CC::numeric * COALESCE(QUANT_SETUP, 0)::numeric) AS setup "
    "  FROM produz.tbSdPrdd WHERE ESCL = 0 GROUP BY NUMERO_DOC), "
    "s AS (SELECT t.NUMERO_DOC, t.AX::numeric AS ax, t.BX::numeric AS bx, m.SPESS::numeric AS cx, m.PESOSP::numeric AS pesosp, "
    "  m.COSTO::numeric AS mcosto, t.INCRMAT::numeric AS incrmat, t.LOTTO::numeric AS lotto, t.LOTTOFRZ, t.QTADIV::numeric AS qtadiv, "
    "  COALESCE(c1.COSTO, 0)::numeric AS cc, COALESCE(c2.COSTO, 0)::numeric AS cc1, t.COSTO1::numeric AS costo1, "
    "  t.COSTO2::numeric AS costo2, t.INCRTOT::numeric AS incrtot, t.TOTCONC1, t.TOTCONC, b.QTADIV::numeric AS rowdiv, "
    "  COALESCE(lr.run, 0) AS lrun, COALESCE(lr.setup, 0) AS lsetup "
    "  FROM produz.tbSdPrd t JOIN varie.tbMateriali m ON m.CODICE = t.CODICE_MAT "
    "  LEFT JOIN lr ON lr.NUMERO_DOC = t.NUMERO_DOC "
    "  LEFT JOIN LATERAL (SELECT QTADIV FROM varie.tbLotti l ORDER BY (l.QUANTITA >= t.LOTTO) DESC, "
    "     CASE WHEN l.QUANTITA >= t.LOTTO THEN l.CODICE ELSE -l.CODICE END LIMIT 1) b ON true "
    "  LEFT JOIN col c1 ON c1.XXX = trim(t.COLOR) LEFT JOIN col c2 ON c2.XXX = trim(t.COLOR1) "
    "  WHERE t.ESCL = 0 AND t.CODICE_MAT > 0), "
    "d AS (SELECT s.*, CASE WHEN s.LOTTOFRZ = 0 THEN 1 "
    "  WHEN COALESCE(NULLIF(CASE WHEN s.qtadiv > 0 THEN s.qtadiv ELSE s.rowdiv END, 0), s.lotto) = 0 THEN NULL "
    "  ELSE COALESCE(NULLIF(CASE WHEN s.qtadiv > 0 THEN s.qtadiv ELSE s.rowdiv END, 0), s.lotto) END AS dv FROM s), "
    "p AS MATERIALIZED (SELECT d.*, round(CASE WHEN d.ax > 0 THEN d.pesosp * d.ax / 1000 * CASE WHEN d.bx > 0 THEN d.bx / 1000 ELSE 1 END "
    "    * CASE WHEN d.cx > 0 THEN d.cx ELSE 1 END ELSE 0 END, 2) AS peso, "
    "  CASE WHEN d.ax > 0 THEN d.ax / 1000 ELSE 0 END * CASE WHEN d.bx > 0 THEN d.bx / 1000 ELSE 1 END AS area, "
    "  CASE WHEN d.LOTTOFRZ <> 0 THEN round(d.lrun, 2) ELSE round(d.lrun * d.lotto, 2) END AS run, "
    "  round(d.lsetup / CASE WHEN d.LOTTOFRZ <> 0 THEN d.dv ELSE 1 END, 2) AS setup "
    "  FROM d WHERE d.dv IS NOT NULL), "
    "c AS (SELECT p.*, round(p.mcosto * p.peso * (1 + CASE WHEN p.incrmat > 0 THEN p.incrmat / 100 ELSE 0 END), 2) AS costomat, "
    "  round(p.cc * p.area + p.cc1 * p.area, 2) AS costover FROM p), "
    "t AS MATERIALIZED (SELECT c.*, c.costomat + c.run + c.setup + c.costover + c.costo1 + c.costo2 AS totparz FROM c) "
    "UPDATE produz.tbSdPrd u SET COSTOCOL = t.cc, COSTOCOL1 = t.cc1, DATA = '150324', CX = t.cx, PESO = t.peso, "
    "  COSTOMAT = t.costomat, COSTOVER = t.costover, TOTPARZ = t.totparz, "
    "  TOTXXX = round(t.totparz + t.totparz * t.incrtot / 100, 2), "
    "  TOTCONC = CASE WHEN t.TOTCONC1 <> 0 THEN t.TOTCONC ELSE round(t.totparz + t.totparz * t.incrtot / 100, 2) END, "
    "  QTADIV = CASE WHEN COALESCE(t.qtadiv, 0) = 0 THEN t.rowdiv ELSE t.qtadiv END "
    "FROM t WHERE u.NUMERO_DOC = t.NUMERO_DOC; "
    "COMMIT";

}  // namespace

int main(int argc, char** argv) {
  BenchDitta ditta(argc, argv);
  int& problems = ditta.problems;
  db::Connection& admin = ditta.admin;
  esegui(admin, QStringLiteral(
      "INSERT INTO varie.tbLotti (QUANTITA, QTADIV) VALUES (100, 1), (500, 5), (1000, 10);"
      "INSERT INTO varie.tbMateriali (CODICE, XXX, SPESS, PESOSP, COSTO) "
      "SELECT k, 'MATERIALE ' || k, 1 + (k % 4) * 0.5, 7.85, 0.9 + k * 0.05 FROM generate_series(1, 20) k;"
      "INSERT INTO varie.tbColori (CODICE, XXX, COSTO) SELECT k + 1, 'COL' || k, 5 + k * 0.25 FROM generate_series(0, 19) k;"
      "INSERT INTO produz.tbSdPrd (NUMERO_DOC, NUMERO, CODICE, DESCRIZION, CODICE_CF, CONFIRM, LOTTO, LOTTOFRZ, QTADIV, AX, BX, CX, "
      "  CODICE_MAT, INCRMAT, VERNIC, COLOR, COLOR1, COSTO1, COSTO2, INCRTOT, TOTCONC1, TOTCONC, DATA) "
      "SELECT g, g, 'ART' || lpad(g::text, 6, '0'), 'ARTICOLO ' || g, 1 + g % 50, 1, (ARRAY[50, 250, 800, 2000])[1 + g % 4], "
      "  CASE WHEN g % 3 = 0 THEN 0 ELSE 1 END, CASE WHEN g % 5 = 0 THEN 4 ELSE 0 END, 100 + g % 400, 50 + g % 300, 1, "
      "  CASE WHEN g % 97 = 0 THEN 0 ELSE 1 + g % 20 END, g % 10, 1, 'COL' || (g % 25), CASE WHEN g % 2 = 0 THEN '' ELSE 'COL' || (g % 7) END, "
      "  g % 5, 0, (g % 30) + 0.5, CASE WHEN g % 17 = 0 THEN 1 ELSE 0 END, 99, '010124' FROM generate_series(1, %1) g;"
      "INSERT INTO produz.tbSdPrdd (NUMERO_DOC, CODICE_CC, COSTUNIT_CC, QUANT_CC, QUANT_SETUP, ESCL) "
      "SELECT g, l, 10 + (l * 7) % 50, (l % 4 + 1) * 0.05, CASE WHEN l % 3 = 0 THEN NULL ELSE (l % 3) * 0.5 END, "
      "  CASE WHEN (g + l) % 23 = 0 THEN 1 ELSE 0 END FROM generate_series(1, %1) g, generate_series(1, 5) l;"
      "ANALYZE produz.tbSdPrd; ANALYZE produz.tbSdPrdd; ANALYZE varie.tbColori; ANALYZE varie.tbMateriali; ANALYZE varie.tbLotti")
                      .arg(kSchede));
  const auto azzera = [&] {
    admin.execute(QStringLiteral("UPDATE produz.tbSdPrd SET COSTOCOL = 0, COSTOCOL1 = 0, DATA = '010124', CX = 1, PESO = 0, COSTOMAT = 0, "
                                 "COSTOVER = 0, TOTPARZ = 0, TOTXXX = 0, TOTCONC = 99, QTADIV = CASE WHEN NUMERO_DOC % 5 = 0 THEN 4 ELSE 0 END"));
  };
  const auto stato = [&] {
    return impronta(admin, QStringLiteral("produz.tbSdPrd"),
                    QStringLiteral("NUMERO_DOC, COSTOCOL, COSTOCOL1, DATA, CX, PESO, COSTOMAT, COSTOVER, TOTPARZ, TOTXXX, TOTCONC, QTADIV"),
                    QStringLiteral("NUMERO_DOC"));
  };

  // The list's order, as the window hands it over.
  QVector<qlonglong> schede;
  const db::Result k = admin.execute(QStringLiteral("SELECT NUMERO_DOC FROM produz.tbSdPrd ORDER BY CODICE, CODICE_CF, CONFIRM DESC, LOTTO, DATA, NUMERO_DOC"));
  for (int i = 0; i < k.rows(); ++i) schede.append(k.value(i, 0).toLongLong());
  ContestoDitta contesto;
  contesto.PathDitta = QStringLiteral("C:\\MORVOW\\DITTE\\DITTA001\\");
  contesto.PathAltro = QStringLiteral("C:\\MORVOW\\ALTRO\\");
  contesto.DataLav = QStringLiteral("150324");
  contesto.NumDec = 2;

  db::Connection cn;
  cn.open(ditta.info(QStringLiteral("PRODUZ")));
  PGconn* pa = bare(ditta.info(QStringLiteral("PRODUZ")));
  if (PQstatus(pa) != CONNECTION_OK) {
    std::fprintf(stderr, "bare connection failed\n");
    return 1;
  }
  int calcolate = 0;
  const auto programma = [&] {
    EsitoCalcoloSchede out;
    if (CalcolaSchede(cn, contesto, {schede, 0}, out) != 0) {
      ++problems;
      std::fprintf(stderr, "the run stopped: %s\n", qPrintable(out.errore.errore.description()));
    }
    calcolate = out.calcolate;
  };
  const auto nudo = [&] {
    if (!bareExec(pa, kNudo)) ++problems;
  };
  if (qEnvironmentVariableIsSet("SP_EXPLAIN")) {
    azzera();
    QString q = QString::fromLatin1(kNudo);
    q.remove(QStringLiteral("BEGIN; ")).remove(QStringLiteral("; COMMIT"));
    const db::Result e = admin.execute(QStringLiteral("EXPLAIN (ANALYZE, BUFFERS) ") + q);
    for (int i = 0; i < e.rows(); ++i) std::printf("%s\n", qPrintable(e.value(i, 0).toString()));
    return 0;
  }
  const qint64 giri0 = cn.roundTrips();
  azzera();
  programma();
  const qint64 giri = cn.roundTrips() - giri0;
  const Serie s = pairsStessoStato(kPairs, azzera, programma, nudo, stato, "list run", problems);
  const int righe = admin.execute(QStringLiteral("SELECT count(*) FROM produz.tbSdPrdd")).value(0, 0).toInt();
  std::printf("\"Calcola\" over the list: %d sheets (%d computed, the others without material), %d working lines\n", kSchede,
              calcolate, righe);
  stampa("list run", s);
  std::printf("  %-46s %lld round trips (bare side 1)\n", "  round trips of one run", qlonglong(giri));
  PQfinish(pa);
  return ditta.esito();
}
