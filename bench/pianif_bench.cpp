// How long the planning run of "Ordini Fornitori" takes with the explosion of the bills
// and traceability (EseguiPianificazione): 10,000 articles, of which 2,000 products and
// sub-assemblies in six tiers whose bills (about 60,000 lines) hold sub-assemblies of
// the next tier and parts; 5,000 open customer-order rows over 300 orders; stock and
// minimum stock on every article, pack or reorder quantities on some; 1,000 open
// supplier-order rows and 200 open launch rows. Against the best set-based SQL of the
// same netting, written apart from the engine, as one query string through libpq in one
// transaction: the settings row locked, the earlier lines and trace rows deleted, a
// recursive query for the bills met (each once a level; no check for a bill containing
// itself, which the engine makes and the data has none of), one statement for the orders'
// netting (window sums: stock, then supplier orders, then launches used up order after
// order), one grouped netting statement per level, one insert of the lines and one of
// the trace rows (window sums sharing the supplier orders among the orders a line serves).
//
// The data is made so that the engine's full rules and the set-based ones agree:
// - every article sits on one tier only (a sub-assembly is met at one explosion level,
//   parts only at the end), so one balance per article is one netting per article;
// - every order has its own delivery date, within one summing window (400 days): each
//   article makes one group at its level, and the orders a line serves follow their dates;
// - no row of an order repeats a product; supplier orders and launches fall due before
//   every delivery date; no supplier condition (no supplier reorder quantity, no price).
// The lines are compared on every column the netting decides or the article gives (not the
// key, not the price columns: no price is set) and the trace rows on every column, by md5,
// before the timing; a difference fails the bench.
//
// Both sides start from a plan without lines. The run's statements and round trips on its
// connection are printed at 2,000 and 10,000 articles: they do not grow with the articles.
#include <cstdio>
#include <libpq-fe.h>

#include "bench/BenchDitta.h"
#include "bench/BenchSupport.h"
#include "core/engine/ContestoDitta.h"
#include "core/engine/Globals.h"
#include "planning/engine/Pianificazione.h"
#include "platform/db/Connection.h"
#include "tests/support/TestCluster.h"

using namespace morvo;
using namespace morvo::bench;

namespace {

constexpr int kPairs = 7;

// The company's data for `articoli` articles (a fifth of them products and
// sub-assemblies); orders, supplier orders and launches in proportion.
QString dati(int articoli) {
  const int assiemi = articoli / 5;
  const int ordini = 300 * articoli / 10000, righe = 5000 * articoli / 10000;
  const int forn = 1000 * articoli / 10000, lanci = 200 * articoli / 10000;
  return QStringLiteral(
             "DELETE FROM produz.tbTracc; DELETE FROM produz.tbPianiff; DELETE FROM produz.tbLancc; DELETE FROM produz.tbLanc; "
             "DELETE FROM moviment.tbMovvOF; DELETE FROM moviment.tbMovOF; DELETE FROM moviment.tbMovvOC; DELETE FROM moviment.tbMovOC; "
             "DELETE FROM articoli.tbDistt; DELETE FROM articoli.tbDist; DELETE FROM articoli.tbArt; DELETE FROM articoli.tbArticoli;"
             // tier (n - 1) % 6 for the first fifth, parts after
             "INSERT INTO articoli.tbArticoli (NUMERO, CODICE, DESCRIZION, UNITA_MIS1, DIST, SCORTA_MIN, QTAPACKC, QUANT_RIOR, CODICE_CF) "
             "SELECT n, CASE WHEN n <= %1 THEN 'A' || ((n - 1) % 6) || lpad(CAST((n - 1) / 6 AS text), 4, '0') "
             "ELSE 'C' || lpad(CAST(n AS text), 5, '0') END, 'ARTICOLO ' || n, 'PZ.', CASE WHEN n <= %1 THEN 1 ELSE 0 END, "
             "5 + n % 20, CASE WHEN n % 7 = 0 THEN 50 WHEN n % 9 = 0 THEN 2.5 ELSE 0 END, CASE WHEN n % 11 = 0 THEN 100 END, 801 "
             "FROM generate_series(1, %2) n;"
             "INSERT INTO articoli.tbArt (NUMERO, QUANTITA, IMPEGNATO) SELECT n, (n * 37) % 400, n % 5 FROM generate_series(1, %2) n;"
             "INSERT INTO articoli.tbDist (NUMERO, CODICE) SELECT NUMERO, CODICE FROM articoli.tbArticoli WHERE DIST = 1;"
             // a tier-t bill: three sub-assemblies of tier t + 1 (below tier 5), parts to 30 lines
             "WITH a AS (SELECT n, (n - 1) % 6 AS t, (n - 1) / 6 AS i FROM generate_series(1, %1) n), "
             "m AS (SELECT t, count(*) AS c FROM a GROUP BY t), "
             "s AS (SELECT a.n, k, ((a.i + k * 37) % m.c) * 6 + a.t + 2 AS x, "
             "CAST(CASE k WHEN 0 THEN 1 WHEN 1 THEN 0.5 ELSE 0.25 END AS numeric) AS q FROM a JOIN m ON m.t = a.t + 1 "
             "CROSS JOIN generate_series(0, 2) k), "
             "p AS (SELECT a.n, k, %1 + 1 + (a.n * 131 + k * 293) % (%2 - %1) AS x, CAST((1 + k % 4) * 0.5 AS numeric) AS q "
             "FROM a CROSS JOIN generate_series(3, 29) k WHERE a.t < 5 UNION ALL "
             "SELECT a.n, k, %1 + 1 + (a.n * 131 + k * 293) % (%2 - %1), CAST((1 + k % 4) * 0.5 AS numeric) "
             "FROM a CROSS JOIN generate_series(0, 29) k WHERE a.t = 5) "
             "INSERT INTO articoli.tbDistt (NUMERO, NUMERO1, CODICE, QUANTITA, ASSIEME, DIST) "
             "SELECT r.n, b.NUMERO, b.CODICE, r.q, 0, b.DIST FROM (SELECT n, k, x, q FROM s UNION ALL SELECT n, k, x, q FROM p) r "
             "JOIN articoli.tbArticoli b ON b.NUMERO = r.x ORDER BY r.n, r.k;"
             "INSERT INTO moviment.tbMovOC (NUMERO_DOC, CODICE_CF, RUNDOC, RICARSCON, DATA) "
             "SELECT o, 501 + o % 2, 0, 1, '010524' FROM generate_series(1, %3) o;"
             // row r: order (r - 1) % orders + 1 due on its own day, a product no other row of the order has
             "WITH r AS (SELECT r, (r - 1) % %3 + 1 AS o, (r - 1) / %3 AS k FROM generate_series(1, %4) r), "
             "p AS (SELECT row_number() OVER (ORDER BY NUMERO) - 1 AS i, NUMERO, CODICE FROM articoli.tbArticoli "
             "WHERE NUMERO <= %1 AND (NUMERO - 1) % 6 = 0) "
             "INSERT INTO moviment.tbMovvOC (NUMERO_DOC, CODICE, NUMERO, DESCRIZION, QUANTITA1, DATACONS, RUN, DIST) "
             "SELECT r.o, p.CODICE, p.NUMERO, 'ARTICOLO', 1 + r.r % 9 + CASE WHEN r.r % 4 = 1 THEN 0.5 ELSE 0 END, "
             "to_char(DATE '2024-06-03' + r.o, 'DDMMYY'), 0, 1 FROM r JOIN p ON p.i = (r.o * 13 + r.k * 20) % (SELECT count(*) FROM p);"
             "INSERT INTO moviment.tbMovOF (NUMERO_DOC, RUNDOC) SELECT h, 0 FROM generate_series(1, 10) h;"
             "INSERT INTO moviment.tbMovvOF (NUMERO_DOC, CODICE, NUMERO, QUANTITA, DATACONS, RUN) "
             "SELECT r % 10 + 1, a.CODICE, a.NUMERO, 20 + r % 30, '020624', 0 FROM generate_series(1, %5) r "
             "JOIN articoli.tbArticoli a ON a.NUMERO = (r * 7) % %2 + 1;"
             "INSERT INTO produz.tbLanc (CODLANC, CARCOMP) VALUES (1, 0);"
             "INSERT INTO produz.tbLancc (CODLANC, CODICE, NUMERO, QUANTITA, DATACONS, DIST) "
             "SELECT 1, a.CODICE, a.NUMERO, 10 + r % 15, '020624', 1 FROM generate_series(1, %6) r "
             "JOIN articoli.tbArticoli a ON a.NUMERO = (r * 3) % %1 + 1;"
             "ANALYZE articoli.tbArticoli; ANALYZE articoli.tbArt; ANALYZE articoli.tbDist; ANALYZE articoli.tbDistt; "
             "ANALYZE moviment.tbMovOC; ANALYZE moviment.tbMovvOC; ANALYZE moviment.tbMovvOF; ANALYZE produz.tbLancc")
      .arg(assiemi)
      .arg(articoli)
      .arg(ordini)
      .arg(righe)
      .arg(forn)
      .arg(lanci);
}

// One level's netting of the demand `dem` (numero, riford, cli, d, g: a line's need for an
// article, the order it serves and when): one group per article, due on its latest date and
// serving its latest order; minimum stock added when the stock less committed does not reach
// it, netted against stock, supplier orders and (sub-assemblies) launches; raised to the pack
// or reorder quantity. Gives numero, riford, cli, d, g and what the trace rows need: the
// stock then (qm), the supplier orders (xf) and launches (xl) taken, the minimum stock (m) and
// the pack applied (b).
QString netta(const QString& dem) {
  return QStringLiteral(
             "WITH g AS (SELECT numero, sum(g) AS g, max(d) AS d, (array_agg(riford ORDER BY d DESC))[1] AS riford, "
             "(array_agg(cli ORDER BY d DESC))[1] AS cli FROM %1 GROUP BY numero), "
             "a AS (SELECT g.*, GREATEST(CAST(k.QUANTITA AS numeric), 0) AS q, CAST(k.IMPEGNATO AS numeric) AS i, "
             "CAST(t.SCORTA_MIN AS numeric) AS m, t.DIST AS dist, "
             "CASE WHEN t.QTAPACKC > 0 THEN CAST(t.QTAPACKC AS numeric) ELSE COALESCE(CAST(t.QUANT_RIOR AS numeric), 0) END AS b, "
             "COALESCE(f.q, 0) AS fo, CASE WHEN t.DIST <> 0 THEN COALESCE(l.q, 0) ELSE 0 END AS la "
             "FROM g JOIN articoli.tbArticoli t ON t.NUMERO = g.numero JOIN articoli.tbArt k ON k.NUMERO = g.numero "
             "LEFT JOIN forn f ON f.numero = g.numero LEFT JOIN lanci l ON l.numero = g.numero), "
             "s1 AS (SELECT *, g + CASE WHEN m > 0 AND m > q - i - g THEN m ELSE 0 END AS r FROM a), "
             "s2 AS (SELECT *, r - q AS n1 FROM s1 WHERE NOT (q > 0 AND q >= r)), "
             "s3 AS (SELECT *, LEAST(fo, n1) AS xf FROM s2), "
             "s4 AS (SELECT *, LEAST(la, n1 - xf) AS xl FROM s3), "
             "s5 AS (SELECT *, n1 - xf - xl AS n FROM s4 WHERE n1 - xf - xl > 0) "
             "SELECT numero, riford, cli, d, q AS qm, xf, xl, m, "
             "CASE WHEN b > 0 AND mod(n, b) <> 0 THEN b END AS bp, "
             "CASE WHEN b <= 0 OR mod(n, b) = 0 THEN n WHEN n < b THEN b ELSE (floor(n / b) + 1) * b END AS g FROM s5")
      .arg(dem);
}

// The components of the lines of `netti` of a kind (sub-assemblies or parts): the parent's
// quantity times the bill's, on the parent's date and order.
QString componenti(const QString& netti, bool assiemi) {
  return QStringLiteral(
             "SELECT r.NUMERO1 AS numero, n.riford, n.cli, n.d, n.g * CAST(r.QUANTITA AS numeric) AS g FROM %1 n "
             "JOIN articoli.tbDistt r ON r.NUMERO = n.numero JOIN livelli c ON c.numero = r.NUMERO1 WHERE c.dist = %2")
      .arg(netti, assiemi ? QStringLiteral("1") : QStringLiteral("0"));
}

QByteArray nudo(int impostazioni) {
  QString s = QStringLiteral(
                  "BEGIN; SELECT 1 FROM produz.tbPianif WHERE CODICE = %1 FOR UPDATE; "
                  "DELETE FROM produz.tbTracc WHERE CODPIAN = 1; DELETE FROM produz.tbPianiff WHERE CODICE = %1 AND TIPOELAB = 1; "
                  // the bills met from the ordered products, each once a level
                  "CREATE TEMP TABLE livelli ON COMMIT DROP AS WITH RECURSIVE o AS (SELECT DISTINCT r.NUMERO FROM moviment.tbMovvOC r "
                  "JOIN moviment.tbMovOC h ON h.NUMERO_DOC = r.NUMERO_DOC WHERE h.RUNDOC = 0 AND r.RUN = 0), "
                  "b(n, lvl) AS (SELECT o.NUMERO, 0 FROM o UNION "
                  "SELECT d.NUMERO1, b.lvl + 1 FROM b JOIN articoli.tbDistt d ON d.NUMERO = b.n WHERE d.DIST = 1 AND b.lvl < 6) "
                  "SELECT DISTINCT b.n AS numero, 1 AS dist FROM b UNION "
                  "SELECT d.NUMERO1, 0 FROM b JOIN articoli.tbDistt d ON d.NUMERO = b.n WHERE d.DIST = 0; "
                  "CREATE TEMP TABLE forn ON COMMIT DROP AS SELECT r.NUMERO AS numero, sum(CAST(r.QUANTITA AS numeric)) AS q "
                  "FROM moviment.tbMovvOF r JOIN moviment.tbMovOF h ON h.NUMERO_DOC = r.NUMERO_DOC WHERE h.RUNDOC = 0 AND r.RUN = 0 "
                  "GROUP BY r.NUMERO; "
                  "CREATE TEMP TABLE lanci ON COMMIT DROP AS SELECT r.NUMERO AS numero, sum(CAST(r.QUANTITA AS numeric)) AS q "
                  "FROM produz.tbLancc r JOIN produz.tbLanc h ON h.CODLANC = r.CODLANC WHERE h.CARCOMP = 0 AND r.DIST = 1 "
                  "GROUP BY r.NUMERO; "
                  // the orders, product after product in date order: stock, then supplier orders, then launches
                  // used up as they serve; minimum stock on the first
                  "CREATE TEMP TABLE netti0 ON COMMIT DROP AS "
                  "WITH d AS (SELECT r.NUMERO AS numero, r.NUMERO_DOC AS riford, h.CODICE_CF AS cli, "
                  "morvo.data_iso(CAST(r.DATACONS AS text), 3) AS d, CAST(r.QUANTITA1 AS numeric) AS g, r.SQZ AS sqz "
                  "FROM moviment.tbMovvOC r JOIN moviment.tbMovOC h ON h.NUMERO_DOC = r.NUMERO_DOC WHERE h.RUNDOC = 0 AND r.RUN = 0), "
                  "a AS (SELECT d.*, GREATEST(CAST(k.QUANTITA AS numeric), 0) AS q, CAST(k.IMPEGNATO AS numeric) AS i, "
                  "CAST(t.SCORTA_MIN AS numeric) AS m, COALESCE(f.q, 0) AS fo, COALESCE(l.q, 0) AS la, "
                  "row_number() OVER (PARTITION BY d.numero ORDER BY d.d, d.sqz) AS rn "
                  "FROM d JOIN articoli.tbArticoli t ON t.NUMERO = d.numero JOIN articoli.tbArt k ON k.NUMERO = d.numero "
                  "LEFT JOIN forn f ON f.numero = d.numero LEFT JOIN lanci l ON l.numero = d.numero), "
                  "x AS (SELECT *, g + CASE WHEN rn = 1 AND m > 0 AND m > q - i - g THEN m ELSE 0 END AS x FROM a), "
                  "c1 AS (SELECT *, sum(x) OVER (PARTITION BY numero ORDER BY rn) AS ca FROM x), "
                  "n1 AS (SELECT *, GREATEST(ca - q, 0) - GREATEST(ca - x - q, 0) AS n1 FROM c1), "
                  "c2 AS (SELECT *, sum(n1) OVER (PARTITION BY numero ORDER BY rn) AS cb FROM n1), "
                  "n2 AS (SELECT numero, riford, cli, d, rn, la, GREATEST(cb - fo, 0) - GREATEST(cb - n1 - fo, 0) AS n2 FROM c2), "
                  "c3 AS (SELECT *, sum(n2) OVER (PARTITION BY numero ORDER BY rn) AS c FROM n2) "
                  "SELECT numero, riford, cli, d, GREATEST(c - la, 0) - GREATEST(c - n2 - la, 0) AS g FROM c3 "
                  "WHERE GREATEST(c - la, 0) - GREATEST(c - n2 - la, 0) > 0; "
                  "CREATE TEMP TABLE parti ON COMMIT DROP AS %2; ")
                  .arg(impostazioni)
                  .arg(componenti(QStringLiteral("netti0"), false));
  for (int k = 1; k <= 5; ++k) {
    const QString prima = QStringLiteral("netti%1").arg(k - 1), questa = QStringLiteral("netti%1").arg(k);
    s += QStringLiteral("CREATE TEMP TABLE %1 ON COMMIT DROP AS %2; INSERT INTO parti %3; ")
             .arg(questa, netta(QStringLiteral("(") + componenti(prima, true) + QStringLiteral(") x")), componenti(questa, false));
  }
  // the parts: one line an article, two days ahead, and its trace rows an order in date order
  s += QStringLiteral(
           "CREATE TEMP TABLE finali ON COMMIT DROP AS %2; "
           "INSERT INTO produz.tbPianiff (CODICE, TIPOELAB, CODART, DESCRIZION, UNITA_MIS1, QUANTITA, CODICE_CF, CODICE_CFC, RIFORD, "
           "DATADOC, DATACONS, DIST, LIVELLO, NUMERO, ESCL, SCORTA_MIN, QTAPACKC, QTAMAG) "
           "SELECT %1, 1, a.CODICE, a.DESCRIZION, a.UNITA_MIS1, f.g, a.CODICE_CF, f.cli, f.riford, '010524', "
           "to_char(f.d - 2, 'DDMMYY'), 0, 0, a.NUMERO, 0, NULLIF(f.m, 0), f.bp, NULLIF(f.qm, 0) FROM finali f "
           "JOIN articoli.tbArticoli a ON a.NUMERO = f.numero ORDER BY a.CODICE; "
           "INSERT INTO produz.tbTracc (CODPIAN, SQZ, RIFORD, QUANTITA, QUANTITAF, QUANTITAL) "
           "SELECT 1, p.SQZ, t.riford, t.q, LEAST(t.q, GREATEST(f.xf - (t.c - t.q), 0)), 0 FROM finali f "
           "JOIN (SELECT numero, riford, q, sum(q) OVER (PARTITION BY numero ORDER BY d, riford) AS c FROM "
           "(SELECT numero, riford, min(d) AS d, sum(g) AS q FROM parti GROUP BY numero, riford) y) t ON t.numero = f.numero "
           "JOIN produz.tbPianiff p ON p.CODICE = %1 AND p.NUMERO = f.numero ORDER BY p.SQZ, t.c; COMMIT")
           .arg(impostazioni)
           .arg(netta(QStringLiteral("parti")));
  return s.toUtf8();
}

}  // namespace

int main(int argc, char** argv) {
  BenchDitta ditta(argc, argv, {.anno = true, .dizionario = true});
  int& problems = ditta.problems;
  db::Connection& admin = ditta.admin;
  DataLav = QStringLiteral("010624");
  esegui(admin, QStringLiteral(
                    "INSERT INTO produz.tbPianoP (CODICE, DESCRIZION1) VALUES (1, 'MRP 1');"
                    "INSERT INTO clienti.tbFornitori (CODICE, NOMINATIVO) VALUES (801, 'ACCIAI NORD');"
                    "INSERT INTO clienti.tbClienti (CODICE, NOMINATIVO) VALUES (501, 'ROSSI SRL'), (502, 'VERDI SPA')"));
  const int impostazioni =
      admin.execute(QStringLiteral("INSERT INTO produz.tbPianif (CODPIAN, RAGGRUP) VALUES (1, 400) RETURNING CODICE")).value(0, 0).toInt();
  const ContestoDitta d = ContestoDaGlobali();
  db::Connection cn;
  cn.open(ditta.info(QStringLiteral("PRODUZ")));
  PGconn* pa = bare(ditta.info(QStringLiteral("PRODUZ")));
  if (PQstatus(pa) != CONNECTION_OK) {
    std::fprintf(stderr, "bare connection failed\n");
    return 1;
  }
  ScelteP sc;
  sc.piano = 1;
  sc.posizione = 0;
  sc.dataOperaz = QStringLiteral("01-06-24");
  sc.raggrup = 400;
  sc.esplodi = true;
  sc.livelli = 6;
  sc.tracc = true;
  sc.ordFornitori = true;
  sc.ordLavorazione = true;
  sc.delta = 2;
  Risposte risposte;
  risposte.registra(1546, true);
  risposte.registra(126, true);

  const auto prepara = [&] { esegui(admin, QStringLiteral("TRUNCATE produz.tbPianiff, produz.tbTracc RESTART IDENTITY")); };
  int righe = 0, tracce = 0;
  const auto nostra = [&] {
    EsitoPianificazione out;
    if (EseguiPianificazione(cn, d, sc, risposte, ControlliP(), out) != 0 || out.rifiutato()) {
      ++problems;
      std::fprintf(stderr, "the run failed: %d %s %s\n", out.rifiuto, qPrintable(out.testoRifiuto),
                   qPrintable(out.errore.errore.description()));
    }
    righe = out.righe;
    tracce = out.tracce;
  };
  const QString colonne = QStringLiteral(
      "CODICE, TIPOELAB, CODART, CODART1, DESCRIZION, UNITA_MIS1, trim_scale(QUANTITA), CODICE_CF, CODICE_CFC, RIFORD, DATADOC, "
      "DATACONS, DIST, ELAB, LIVELLO, ASSIEME, NUMERO, NOTE, ESCL, VAR, VAR1, trim_scale(SCORTA_MIN), trim_scale(QUANT_RIOR), "
      "trim_scale(QTAPACKC), trim_scale(QTAMAG)");
  const auto stato = [&] {
    return impronta(admin, QStringLiteral("produz.tbPianiff"), colonne, QStringLiteral("CODART")) + QLatin1Char(' ') +
           impronta(admin, QStringLiteral("produz.tbTracc t JOIN produz.tbPianiff p ON p.SQZ = t.SQZ"),
                    QStringLiteral("t.CODPIAN, p.CODART, t.RIFORD, trim_scale(t.QUANTITA), trim_scale(t.QUANTITAF), "
                                   "trim_scale(t.QUANTITAL)"),
                    QStringLiteral("p.CODART, t.SQZ1"));
  };

  // MORVO_BENCH_SOLO=n: one run of the engine alone on n articles, every statement of it
  // logged by the server with its time (MORVO_BENCH_LOG=file gets the log)
  const int solo = qEnvironmentVariableIntValue("MORVO_BENCH_SOLO");
  if (solo > 0) {
    esegui(admin, dati(solo));
    db::Connection su;
    su.open(test::ClusterAdminInfo(NomeDatabase));
    su.execute(QStringLiteral("ALTER DATABASE %1 SET log_min_duration_statement = 0").arg(NomeDatabase));
    if (qEnvironmentVariableIsSet("MORVO_BENCH_PIANI")) {
      // and the plan of each statement over 50 ms, with its times
      su.execute(QStringLiteral("ALTER DATABASE %1 SET session_preload_libraries = 'auto_explain'").arg(NomeDatabase));
      su.execute(QStringLiteral("ALTER DATABASE %1 SET auto_explain.log_min_duration = 50").arg(NomeDatabase));
      su.execute(QStringLiteral("ALTER DATABASE %1 SET auto_explain.log_analyze = on").arg(NomeDatabase));
    }
    db::Connection cl;
    cl.open(ditta.info(QStringLiteral("PRODUZ")));
    prepara();
    EsitoPianificazione out;
    const double t = ms([&] { EseguiPianificazione(cl, d, sc, risposte, ControlliP(), out); });
    std::printf("one run on %d articles: %.1f ms, %d lines, %d trace rows, refusal %d %s\n", solo, t, out.righe, out.tracce,
                out.rifiuto, qPrintable(out.errore.errore.description()));
    su.execute(QStringLiteral("ALTER DATABASE %1 RESET log_min_duration_statement").arg(NomeDatabase));
    const QString log = qEnvironmentVariable("MORVO_BENCH_LOG");
    if (!log.isEmpty()) {
      QFile::remove(log);
      QFile::copy(test::ClusterSocket() + QStringLiteral("/server.log"), log);
    }
    PQfinish(pa);
    return ditta.esito();
  }
  std::printf("The planning run of \"Ordini Fornitori\" with six levels of bills and traceability (load %s)\n",
              caricoMacchina().constData());
  for (const int articoli : {2000, 10000}) {
    esegui(admin, dati(articoli));
    const QByteArray sql = nudo(impostazioni);
    const auto nuda = [&] {
      if (!bareExec(pa, sql.constData())) {
        ++problems;
        bareExec(pa, "ROLLBACK");
      }
    };
    // what the engine leaves, then the bare side on the same data: the same lines and trace rows
    prepara();
    const qint64 s0 = cn.statementsRun(), t0 = cn.roundTrips();
    nostra();
    const qint64 statements = cn.statementsRun() - s0, trips = cn.roundTrips() - t0;
    const QString atteso = stato();
    const int trScritte = admin.execute(QStringLiteral("SELECT count(*) FROM produz.tbTracc")).value(0, 0).toInt();
    if (trScritte != tracce) {
      ++problems;
      std::fprintf(stderr, "the run tells %d trace rows and wrote %d\n", tracce, trScritte);
    }
    prepara();
    nuda();
    const QString nudoStato = stato();
    if (nudoStato != atteso) {
      ++problems;
      std::fprintf(stderr, "the set-based netting does not leave the engine's lines and trace rows at %d articles\n", articoli);
      if (qEnvironmentVariableIsSet("MORVO_BENCH_DIFF")) {
        esegui(admin, QStringLiteral("DROP TABLE IF EXISTS bench_nudo; CREATE TABLE bench_nudo AS SELECT * FROM produz.tbPianiff"));
      }
    }
    const int linee = admin.execute(QStringLiteral("SELECT count(*) FROM produz.tbPianiff")).value(0, 0).toInt();
    const int tr = admin.execute(QStringLiteral("SELECT count(*) FROM produz.tbTracc")).value(0, 0).toInt();
    if (linee != righe || tr != tracce || linee == 0 || tr == 0) {
      ++problems;
      std::fprintf(stderr, "lines %d (engine %d), trace rows %d (engine %d)\n", linee, righe, tr, tracce);
    }
    if (problems) break;
    const Serie s = pairsStessoStato(kPairs, prepara, nostra, nuda, stato, "planning run", problems);
    const int bill = admin.execute(QStringLiteral("SELECT count(*) FROM articoli.tbDistt")).value(0, 0).toInt();
    std::printf(" %d articles, %d bill lines, %d order rows: %d lines, %d trace rows (load %s)\n", articoli, bill,
                5000 * articoli / 10000, righe, tracce, caricoMacchina().constData());
    stampa("against the set-based netting (1 round trip)", s);
    std::printf("  %-46s %lld statements, %lld round trips\n", "the run", statements, trips);
  }
  PQfinish(pa);
  return ditta.esito();
}
