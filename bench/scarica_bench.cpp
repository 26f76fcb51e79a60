// How long the purge by number range takes: 10,000 fulfilled customer orders of 10
// rows each purged in one run (the range read, the heads locked and read again,
// the record locks of other workstations looked for, rows, attachments and heads
// deleted, in one transaction), and the recount of the production commitments over
// 100,000 articles (a tenth of the totals out of step); each against the bare
// set-based statements that delete the same rows or write the same totals, through
// libpq, in one transaction. The recount's two sides are checked to leave the same
// counter rows.
//
// Both sides run on the same data, filled again before every run; the pairs are
// interleaved (the side that goes first alternates) after one warm-up run of each.
// Prints the median of the ratios and their spread.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QSettings>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <libpq-fe.h>
#include <vector>

#include "core/engine/MdConn.h"
#include "core/engine/Globals.h"
#include "platform/db/Connection.h"
#include "platform/db/Pool.h"
#include "platform/db/Transaction.h"
#include "platform/forms/MsgBox.h"
#include "platform/sys/Paths.h"
#include "stock/engine/MdScarica.h"
#include "tests/support/MorvoTest.h"
#include "tests/support/TestCluster.h"
#include "bench/BenchDitta.h"
#include "bench/BenchSupport.h"

using namespace morvo;
using namespace morvo::bench;

namespace {

constexpr int kOrders = 10000;
constexpr int kRowsPerOrder = 10;
constexpr int kArticles = 100000;
constexpr int kPairs = 9;

}  // namespace

int main(int argc, char** argv) {
  BenchDitta ditta(argc, argv);
  int& problems = ditta.problems;
  db::Connection& admin = ditta.admin;
  const db::ConnectionInfo mov = ditta.info(QStringLiteral("MOVIMENT"));
  const db::ConnectionInfo art = ditta.info(QStringLiteral("ARTICOLI"));
  {
    auto cn = std::make_shared<db::Connection>();
    cn->open(mov);
    PGconn* pc = bare(mov);

    // ---- The purge of 10,000 fulfilled orders ----------------------------------------
    const auto ordini = [&] {
      esegui(admin, QStringLiteral(
          "TRUNCATE moviment.tbMovOC, moviment.tbMovvOC, moviment.tbDocc;"
          "INSERT INTO moviment.tbMovOC (NUMERO_DOC, NUMERO, DATA, RUNDOC, CODICE_CF, NOMIN_CF) "
          "SELECT g, g::text, '150324', 1, g % 30 + 1, 'CLIENTE ' || (g % 30 + 1) FROM generate_series(1, %1) g;"
          "INSERT INTO moviment.tbMovvOC (NUMERO_DOC, CODICE, DESCRIZION, QUANTITA, PREZZ_VEND) "
          "SELECT g, 'ART-' || r, 'ARTICOLO ' || r, r, r * 1.5 FROM generate_series(1, %1) g, generate_series(1, %2) r;"
          "VACUUM ANALYZE moviment.tbMovOC; VACUUM ANALYZE moviment.tbMovvOC; VACUUM ANALYZE moviment.tbDocc;")
                              .arg(kOrders)
                              .arg(kRowsPerOrder));
    };
    const FamigliaScarico* f = FamigliaDiScarico(6);
    const AmbitoScarico a = AmbitoDi(ContestoDaGlobali(), *f, QStringLiteral("MOVIMENT"));
    int deleted = 0;
    const auto nostra = [&] {
      const ClassificazioneScarico c = ClassificaScarico(*cn, a, 1, kOrders);
      FileScarico files;
      db::Transaction tx(*cn);
      ScaricaDocumenti(*cn, a, c, false, false, files);
      tx.commit();
      deleted = int(c.chiavi.size());
    };
    const auto nuda = [&] {
      const QByteArray sql = QStringLiteral(
                                 "BEGIN; DELETE FROM moviment.tbMovvOC WHERE NUMERO_DOC BETWEEN 1 AND %1; "
                                 "DELETE FROM moviment.tbMovOC WHERE NUMERO_DOC BETWEEN 1 AND %1; COMMIT")
                                 .arg(kOrders)
                                 .toUtf8();
      if (!bareExec(pc, sql.constData())) ++problems;
    };
    const Serie purge = pairs(kPairs, ordini, nostra, nuda);
    // The same while another workstation edits a record (of another table): the rows
    // are then looked through for the records other workstations hold.
    db::Connection other;
    other.open(ditta.info(QStringLiteral("ARTICOLI")));
    other.execute(QStringLiteral("SELECT pg_advisory_lock(morvo.record_key('articoli.tbarticoli', '1'))"));
    const Serie purgeHeld = pairs(kPairs, ordini, nostra, nuda);
    other.close();
    if (deleted != kOrders) {
      ++problems;
      std::fprintf(stderr, "the purge deleted %d orders instead of %d\n", deleted, kOrders);
    }

    // ---- The recount over 100,000 articles ---------------------------------------------
    esegui(admin, QStringLiteral(
        "INSERT INTO articoli.tbArticoli (NUMERO, CODICE, DESCRIZION) SELECT g, 'ART-' || g, 'ARTICOLO ' || g "
        "FROM generate_series(1, %1) g;"
        "INSERT INTO articoli.tbArt (NUMERO, QUANTITA, ORDINATO) SELECT NUMERO, NUMERO % 40, NUMERO % 7 FROM articoli.tbArticoli;"
        "INSERT INTO articoli.tbImpProd (NUMERO, TIPO, RIFLANCCAR, QTAPROD) "
        "SELECT g, CASE WHEN r = 1 THEN 'L' ELSE 'C' END, g % 500 + 1, r * 2.5 "
        "FROM generate_series(1, %1, 2) g, generate_series(1, 3) r;"
        "UPDATE articoli.tbArt t SET QTAPROD = s.q FROM (SELECT NUMERO, SUM(QTAPROD) q FROM articoli.tbImpProd GROUP BY NUMERO) s "
        "WHERE s.NUMERO = t.NUMERO;"
        "VACUUM ANALYZE articoli.tbArticoli; VACUUM ANALYZE articoli.tbArt; VACUUM ANALYZE articoli.tbImpProd;")
                            .arg(kArticles));
    // A tenth of the totals out of step before each run (a purge of commitments does
    // that): half of them of articles with commitments (odd numbers), half of articles
    // without any, whose total goes back to 0.
    const auto fuoriPasso = [&] {
      esegui(admin, QStringLiteral("UPDATE articoli.tbArt SET QTAPROD = 7 WHERE NUMERO % 20 IN (0, 5); VACUUM articoli.tbArt;"));
    };
    auto ca = std::make_shared<db::Connection>();
    ca->open(art);
    PGconn* pa = bare(art);
    qlonglong changed = 0;
    const auto ricalcolo = [&] {
      db::Transaction tx(*ca);
      changed = RicalcolaImpegni(*ca, QStringLiteral("ARTICOLI"));
      tx.commit();
    };
    // The best single statement for the same rows: the commitments summed once per
    // article (50,000 groups, not the join of every article with its commitments), the
    // articles without any taken at 0, and the totals that differ picked out before the
    // join with the rows written. Measured against it: the same with the difference
    // tested after that join, 1.2x; joined by ctid instead of NUMERO, the same time.
    const auto ricalcoloNudo = [&] {
      if (!bareExec(pa, "BEGIN; UPDATE articoli.tbArt a SET QTAPROD = s.q FROM (SELECT t.NUMERO, COALESCE(i.q, 0) AS q "
                        "FROM articoli.tbArt t LEFT JOIN (SELECT NUMERO, SUM(QTAPROD) AS q FROM articoli.tbImpProd GROUP BY NUMERO) i "
                        "ON i.NUMERO = t.NUMERO WHERE t.QTAPROD IS DISTINCT FROM COALESCE(i.q, 0)) s WHERE a.NUMERO = s.NUMERO; COMMIT"))
        ++problems;
    };
    // What a recount leaves: every counter row, every column.
    const auto contatori = [&] {
      return impronta(admin, QStringLiteral("articoli.tbArt"),
                      QStringLiteral("NUMERO, QUANTITA, ORDINATO, IMPEGNATO, QTAPROD, DATA_ULTCR, DATA_ULTSC, QTAINVENT, COSTOINVENT"),
                      QStringLiteral("NUMERO"));
    };
    const Serie recount = pairsStessoStato(kPairs, fuoriPasso, ricalcolo, ricalcoloNudo, contatori, "recount", problems);
    const int wrong = admin.execute(QStringLiteral("SELECT count(*) FROM articoli.tbArt a WHERE QTAPROD <> COALESCE((SELECT SUM(QTAPROD) "
                                                   "FROM articoli.tbImpProd i WHERE i.NUMERO = a.NUMERO), 0)"))
                          .value(0, 0)
                          .toInt();
    if (wrong != 0 || changed != kArticles / 10) {
      ++problems;
      std::fprintf(stderr, "the recount left %d totals wrong and wrote %lld\n", wrong, changed);
    }

    std::printf("purge of %d fulfilled orders of %d rows each, and recount over %d articles\n", kOrders, kRowsPerOrder, kArticles);
    stampa("purge of the orders (one transaction)", purge);
    stampa("the same, another workstation editing a record", purgeHeld);
    stampa("recount of the commitments", recount);

    PQfinish(pc);
    PQfinish(pa);
  }
  return ditta.esito();
}
