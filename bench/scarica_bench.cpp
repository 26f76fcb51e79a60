// How long the purge by number range takes: 10,000 fulfilled customer orders of 10
// rows each purged in one run (the range read, the heads locked and read again,
// the record locks of other workstations looked for, rows, attachments and heads
// deleted, in one transaction), and the recount of the production commitments over
// 100,000 articles; each against the bare set-based statements that delete the same
// rows or write the same totals, through libpq, in one transaction.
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

#include "core/db/MdConn.h"
#include "core/startup/Globals.h"
#include "platform/db/Connection.h"
#include "platform/db/Pool.h"
#include "platform/db/Transaction.h"
#include "platform/forms/MsgBox.h"
#include "platform/sys/Paths.h"
#include "stock/MdScarica.h"
#include "tests/support/MorvoTest.h"
#include "tests/support/TestCluster.h"

using namespace morvo;

namespace {

constexpr int kOrders = 10000;
constexpr int kRowsPerOrder = 10;
constexpr int kArticles = 100000;
constexpr int kPairs = 9;

PGconn* bare(const db::ConnectionInfo& i) {
  const db::LibpqParams p = db::ToLibpq(i);
  std::vector<const char*> k, v;
  for (int n = 0; n < p.keys.size(); ++n) {
    k.push_back(p.keys[n].constData());
    v.push_back(p.values[n].constData());
  }
  k.push_back(nullptr);
  v.push_back(nullptr);
  return PQconnectdbParams(k.data(), v.data(), 0);
}

bool bareExec(PGconn* pc, const char* sql) {
  PGresult* r = PQexec(pc, sql);
  const ExecStatusType s = PQresultStatus(r);
  const bool ok = s == PGRES_COMMAND_OK || s == PGRES_TUPLES_OK;
  if (!ok) std::fprintf(stderr, "bare statement failed: %s\n%s\n", PQresultErrorMessage(r), sql);
  PQclear(r);
  return ok;
}

// Statements one after the other (VACUUM runs only outside a transaction).
void esegui(db::Connection& c, const QString& script) {
  for (const QString& st : script.split(QLatin1Char(';'), Qt::SkipEmptyParts))
    if (!st.trimmed().isEmpty()) c.execute(st);
}

double ms(const std::function<void()>& f) {
  QElapsedTimer e;
  e.start();
  f();
  return double(e.nsecsElapsed()) / 1e6;
}

struct Serie {
  std::vector<double> ours, base, ratio;
};

// Warm-up, then interleaved pairs; `prepare` fills the data again before each run.
Serie pairs(const std::function<void()>& prepare, const std::function<void()>& ours, const std::function<void()>& base) {
  prepare();
  ours();
  prepare();
  base();
  Serie s;
  for (int i = 0; i < kPairs; ++i) {
    double o = 0, b = 0;
    if (i % 2 == 0) {
      prepare();
      o = ms(ours);
      prepare();
      b = ms(base);
    } else {
      prepare();
      b = ms(base);
      prepare();
      o = ms(ours);
    }
    s.ours.push_back(o);
    s.base.push_back(b);
    s.ratio.push_back(o / b);
  }
  return s;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

void stampa(const char* what, const Serie& s) {
  const auto [lo, hi] = std::minmax_element(s.ratio.begin(), s.ratio.end());
  std::printf("  %-46s bare %8.1f ms  ours %8.1f ms  ratio median %.2f (min %.2f, max %.2f, %d pairs)\n", what,
              median(s.base), median(s.ours), median(s.ratio), *lo, *hi, int(s.ratio.size()));
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const QString name = test::CreateTestDatabase();
  int problems = 0;
  {
    QTemporaryDir dir(QStringLiteral("/tmp/morvo-b-XXXXXX"));
    auto boxes = std::make_shared<ScriptedBoxes>();
    boxes->onProblem = [&](const QString& p) {
      ++problems;
      std::fprintf(stderr, "unexpected: %s\n", qPrintable(p));
    };
    SetBoxService(boxes);
    ResetGlobals();
    sys::ClearDrives();
    sys::SetDrive(QLatin1Char('C'), dir.path());
    sys::SetCurrentDrive(QLatin1Char('C'));
    test::InstallazioneStandard();
    NomeDatabase = name;
    ServerLocaleDir = test::ClusterSocket();
    NomUtente = Fisso(QStringLiteral("ROSSI"), 15);
    AnnoSfx = QStringLiteral("24");

    const db::ConnectionInfo mov = test::ClusterInfo(name, QStringLiteral("MOVIMENT"));
    const db::ConnectionInfo art = test::ClusterInfo(name, QStringLiteral("ARTICOLI"));
    db::Connection admin;
    admin.open(test::ClusterInfo(name));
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
    const AmbitoScarico a = AmbitoDi(*f, QStringLiteral("MOVIMENT"));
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
    const Serie purge = pairs(ordini, nostra, nuda);
    // The same while another workstation edits a record (of another table): the rows
    // are then looked through for the records other workstations hold.
    db::Connection other;
    other.open(test::ClusterInfo(name, QStringLiteral("ARTICOLI")));
    other.execute(QStringLiteral("SELECT pg_advisory_lock(morvo.record_key('articoli.tbarticoli', '1'))"));
    const Serie purgeHeld = pairs(ordini, nostra, nuda);
    other.close();
    if (deleted != kOrders) {
      ++problems;
      std::fprintf(stderr, "the purge deleted %d orders instead of %d\n", deleted, kOrders);
    }

    // ---- The recount over 100,000 articles ---------------------------------------------
    esegui(admin, QStringLiteral(
        "INSERT INTO articoli.tbArticoli (NUMERO, CODICE, DESCRIZION) SELECT g, 'ART-' || g, 'ARTICOLO ' || g "
        "FROM generate_series(1, %1) g;"
        "INSERT INTO articoli.tbArt (NUMERO) SELECT NUMERO FROM articoli.tbArticoli;"
        "INSERT INTO articoli.tbImpProd (NUMERO, TIPO, RIFLANCCAR, QTAPROD) "
        "SELECT g, CASE WHEN r = 1 THEN 'L' ELSE 'C' END, g % 500 + 1, r * 2.5 "
        "FROM generate_series(1, %1, 2) g, generate_series(1, 3) r;"
        "UPDATE articoli.tbArt t SET QTAPROD = s.q FROM (SELECT NUMERO, SUM(QTAPROD) q FROM articoli.tbImpProd GROUP BY NUMERO) s "
        "WHERE s.NUMERO = t.NUMERO;"
        "VACUUM ANALYZE articoli.tbArticoli; VACUUM ANALYZE articoli.tbArt; VACUUM ANALYZE articoli.tbImpProd;")
                            .arg(kArticles));
    // A tenth of the totals out of step before each run (a purge of commitments does that).
    const auto fuoriPasso = [&] {
      esegui(admin, QStringLiteral("UPDATE articoli.tbArt SET QTAPROD = 7 WHERE NUMERO % 10 = 0; VACUUM articoli.tbArt;"));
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
    const auto ricalcoloNudo = [&] {
      if (!bareExec(pa, "BEGIN; UPDATE articoli.tbArt a SET QTAPROD = COALESCE((SELECT SUM(QTAPROD) FROM articoli.tbImpProd i "
                        "WHERE i.NUMERO = a.NUMERO), 0); COMMIT"))
        ++problems;
    };
    const Serie recount = pairs(fuoriPasso, ricalcolo, ricalcoloNudo);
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
    cn.reset();
    ca.reset();
    admin.close();
    db::DrainPool();
    SetBoxService(nullptr);
    ResetGlobals();
    sys::LoadDrives();
  }
  test::DropTestDatabase(name);
  test::StopOwnCluster();
  return problems == 0 ? 0 : 1;
}
