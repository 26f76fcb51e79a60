// How long the sale price proposal takes for an article with 200 price rows of its
// customer, among 100,000 articles, against the bare libpq reads it needs (the
// customer's price rows, the free layers, the customer's code of the article).
// The two are timed in pairs, in alternating order, after both have warmed up;
// prints the median ratio and its spread over the pairs.
#include <libpq-fe.h>

#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "core/engine/Globals.h"
#include "platform/db/Pool.h"
#include "platform/db/Recordset.h"
#include "platform/forms/MsgBox.h"
#include "stock/engine/PrezScar.h"
#include "tests/support/TestCluster.h"
#include "bench/BenchSupport.h"

using namespace morvo;

namespace {

using morvo::bench::bare;

constexpr int kArticles = 100000;
constexpr int kPairs = 15;
constexpr int kWarm = 5;
// Calls in one timed sample: a single call lasts a few milliseconds.
constexpr int kCalls = 5;

// One statement with text parameters, every value of its rows read; the rows, or -1.
int leggi(PGconn* pc, const char* sql, std::initializer_list<const char*> params) {
  std::vector<const char*> values(params);
  PGresult* r = PQexecParams(pc, sql, int(values.size()), nullptr, values.data(), nullptr, nullptr, 0);
  int n = -1;
  if (PQresultStatus(r) == PGRES_TUPLES_OK) {
    n = PQntuples(r);
    size_t bytes = 0;
    for (int row = 0; row < n; ++row)
      for (int col = 0; col < PQnfields(r); ++col)
        bytes += size_t(PQgetlength(r, row, col)) + (PQgetvalue(r, row, col)[0] != 0);
    if (bytes == size_t(-1)) n = -2;
  } else {
    std::fprintf(stderr, "bare read failed: %s\n", PQresultErrorMessage(r));
  }
  PQclear(r);
  return n;
}

double ms(QElapsedTimer& e) { return double(e.nsecsElapsed()) / 1e6; }

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const QString name = test::CreateTestDatabase();
  int problems = 0;
  {
    auto boxes = std::make_shared<ScriptedBoxes>();
    boxes->onProblem = [&](const QString& p) {
      ++problems;
      std::fprintf(stderr, "unexpected: %s\n", qPrintable(p));
    };
    SetBoxService(boxes);
    const db::ConnectionInfo info = test::ClusterInfo(name, QStringLiteral("ARTICOLI"));
    long article = 0;
    {
      db::Connection c;
      c.open(info);
      // 100,000 articles with their lists and counters; two price rows of other
      // customers for each, a layer for every tenth, a customer's code for each.
      c.executeScript(
          QStringLiteral(
              "INSERT INTO tbArticoli (CODICE, DESCRIZION, PREZZ_VEN10, SCONTO10, PREZZ_VEN1, CODICE_MRC) "
              "SELECT 'ART-' || lpad(g::text, 6, '0'), 'ARTICOLO ' || g, 10 + g % 90, g % 20, 5 + g % 40, g % 7 "
              "FROM generate_series(1, %1) g;"
              "INSERT INTO tbArt (NUMERO, QUANTITA) SELECT NUMERO, NUMERO % 50 FROM tbArticoli;"
              "INSERT INTO tbListP (NUMERO, CODICE_CF, DATA1, DATA2, QUANTITA, LISTINO) "
              "SELECT a.NUMERO, 10 + (a.NUMERO + k) % 40, '0101' || (20 + k), '', 0, 9 + k FROM tbArticoli a, "
              "generate_series(1, 2) k;"
              "INSERT INTO tbSituaz (NUMERO, QUANTITA, PREZZ_ACQU, CODICE_CF, DATA) "
              "SELECT NUMERO, 10, 4.5, 120, timestamp '2024-01-01' FROM tbArticoli WHERE NUMERO % 10 = 0;"
              "INSERT INTO tbCodAlt (NUMERO, CODICE_CF, CODALT) SELECT NUMERO, 10 + NUMERO % 40, 'C-' || NUMERO FROM "
              "tbArticoli;")
              .arg(kArticles));
      article = long(c.execute(QStringLiteral("SELECT NUMERO FROM tbArticoli WHERE CODICE = 'ART-050000'"))
                         .value(0, 0)
                         .toLongLong());
      // The benchmark article's 200 rows of customer 5: prices ended over two years,
      // quantity rows, and base rows in force.
      c.execute(
          QStringLiteral("INSERT INTO tbListP (NUMERO, CODICE_CF, DATA1, DATA2, QUANTITA, LISTINO, SCONTO) "
                         "SELECT $1, 5, to_char(date '2022-01-01' + g * 4, 'DDMMYY'), "
                         "  CASE WHEN g <= 150 THEN to_char(date '2022-01-01' + g * 4 + 3, 'DDMMYY') ELSE '' END, "
                         "  CASE WHEN g > 150 AND g <= 190 THEN (g - 150) * 10 ELSE 0 END, 20 - g * 0.01, g % 10 "
                         "FROM generate_series(1, 200) g"),
          {qlonglong(article)});
      c.execute(QStringLiteral("INSERT INTO tbSituaz (NUMERO, QUANTITA, PREZZ_ACQU, CODICE_CF, DATA) VALUES "
                               "($1, 4, 7.1, 121, '2024-01-05'), ($1, 6, 7.3, 122, '2024-02-05')"),
                {qlonglong(article)});
      c.execute(QStringLiteral("INSERT INTO tbCodAlt (NUMERO, CODICE_CF, CODALT) VALUES ($1, 5, 'CLI-5-ART')"),
                {qlonglong(article)});
      c.executeScript(
          QStringLiteral("ANALYZE tbArticoli; ANALYZE tbArt; ANALYZE tbListP; ANALYZE tbSituaz; ANALYZE tbCodAlt;"));
    }
    ConnDiz = std::make_shared<db::Connection>();
    ConnDiz->open(test::ClusterInfo(name, QStringLiteral("DIZIONARI")));
    DizAperto = true;
    StileData = 3;
    CnfNumDecD = 2;

    // The dialog's article row and its line: a sale to customer 5, 120 pieces.
    auto cn = db::Acquire(info);
    auto rs = std::make_shared<db::Recordset>();
    rs->OpenParams(QStringLiteral("SELECT * FROM tbArticoli INNER JOIN tbArt ON tbArticoli.NUMERO = tbArt.NUMERO "
                                  "WHERE tbArticoli.NUMERO = $1"),
                   {qlonglong(article)}, info);
    IngressoPrezzo in;
    in.vrf = QStringLiteral("2");
    in.vrf6 = QStringLiteral("1");
    in.TIPO_CAUS = QStringLiteral("S");
    in.CLFR_CAUS = QStringLiteral("C");
    in.testata.CODICE_CF = 5;
    in.testata.CODICE_MRC = 0;
    in.testata.DATA = QStringLiteral("150324");
    in.testata.PREZZ_LIST = QStringLiteral("1");
    in.cnf = Interruttori::Correnti();
    double price = 0;
    const auto ours = [&] {
      QElapsedTimer e;
      e.start();
      for (int k = 0; k < kCalls; ++k) {
        CampiRiga f;
        f.MaskEdBox1 = 120;
        if (PrezScar(*cn, in, *rs, f, nullptr) != 0) ++problems;
        price = f.MaskEdBox2;
      }
      return ms(e) / kCalls;
    };

    // The same reads bare: the statements the proposal runs, on a connection of libpq.
    PGconn* pc = bare(info);
    const QByteArray num = QByteArray::number(qlonglong(article));
    int rows = 0;
    const auto theirs = [&] {
      QElapsedTimer e;
      e.start();
      for (int k = 0; k < kCalls; ++k) {
        rows =
            leggi(pc,
                  "SELECT SQZ, LISTINO, SCONTO, SCONTO1, SCONTO2, FATMLT1, FATMLT2, FATMLT3, CODICE_CAT, QUANTITA "
                  "FROM tbListP WHERE NUMERO = $1 AND SIMUL = 0 AND morvo.data_iso(DATA1, 3) <= morvo.data_iso($2, 3) "
                  "AND (DATA2 IS NULL OR btrim(DATA2) = '' OR morvo.data_iso(DATA2, 3) >= morvo.data_iso($2, 3)) "
                  "AND CODICE_CF = $3 ORDER BY morvo.data_iso(DATA1, 3), QUANTITA NULLS FIRST, VAR, VAR1, SQZ",
                  {num.constData(), "150324", "5"});
        leggi(
            pc,
            "SELECT * FROM tbSituaz WHERE NUMERO = $1 AND QUANTITA - IMPEGNATO > 0 ORDER BY DATA ASC NULLS FIRST, SQZ",
            {num.constData()});
        leggi(pc, "SELECT CODALT FROM tbCodAlt WHERE NUMERO = $1 AND CODICE_CF = $2 ORDER BY SQZ LIMIT 1",
              {num.constData(), "5"});
      }
      return ms(e) / kCalls;
    };

    for (int i = 0; i < kWarm; ++i) {
      ours();
      theirs();
    }
    std::vector<double> ratios, a, b;
    for (int i = 0; i < kPairs; ++i) {
      double x = 0, y = 0;
      if (i % 2 == 0) {
        x = ours();
        y = theirs();
      } else {
        y = theirs();
        x = ours();
      }
      a.push_back(x);
      b.push_back(y);
      ratios.push_back(x / y);
    }
    const auto median = [](std::vector<double> v) {
      std::sort(v.begin(), v.end());
      return v[v.size() / 2];
    };
    std::vector<double> sorted = ratios;
    std::sort(sorted.begin(), sorted.end());
    std::printf("%d articles; the article has 200 price rows of its customer (%d in force on the date)\n", kArticles,
                rows);
    std::printf("proposed price %.2f\n", price);
    std::printf(
        "  %-40s libpq %7.3f ms  PrezScar %7.3f ms (a call)  ratio %.2f (%d pairs, spread %.2f .. %.2f, middle half "
        "%.2f .. %.2f)\n",
        "sale price proposal", median(b), median(a), median(ratios), kPairs, sorted.front(), sorted.back(),
        sorted[sorted.size() / 4], sorted[(sorted.size() * 3) / 4]);
    if (price <= 0) {
      ++problems;
      std::fprintf(stderr, "no price was proposed\n");
    }
    PQfinish(pc);
    rs.reset();
    cn.reset();
    ConnDiz.reset();
    db::DrainPool();
    SetBoxService(nullptr);
  }
  test::DropTestDatabase(name);
  test::StopOwnCluster();
  if (problems) std::fprintf(stderr, "%d problems\n", problems);
  return problems != 0;
}
