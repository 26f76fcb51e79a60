// How much the recordset layer costs over bare libpq: loading a 100,000-row table,
// reading every value, and opening a 26-row list as a window opener does. The bare
// run and the layer's run alternate (A B A B ...) on the same kind of connection,
// both warmed first; each pair gives a ratio, and the median and the spread of the
// ratios are printed. A ratio below 1.0 is noise, not a speed-up: the layer does the
// same work and more. The list is also opened on a connection the caller holds (the
// recordset alone) and the pool's take and hand-back timed with nothing run, so the
// list's figure splits into the two.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <libpq-fe.h>
#include <vector>

#include "core/windows/MdApri.h"
#include "core/engine/Globals.h"
#include "platform/db/Pool.h"
#include "platform/db/Recordset.h"
#include "tests/support/TestCluster.h"
#include "bench/BenchSupport.h"

using namespace morvo;

namespace {

using morvo::bench::bare;

double timed(const std::function<void()>& f) {
  QElapsedTimer e;
  e.start();
  f();
  return double(e.nsecsElapsed()) / 1e6;
}

struct Pairs {
  std::vector<double> base, ours, ratio;
};

// Both warmed, then `pairs` alternating runs.
Pairs interleave(int pairs, const std::function<void()>& base, const std::function<void()>& ours) {
  for (int i = 0; i < 2; ++i) {
    base();
    ours();
  }
  Pairs p;
  for (int i = 0; i < pairs; ++i) {
    const double b = timed(base);
    const double o = timed(ours);
    p.base.push_back(b);
    p.ours.push_back(o);
    p.ratio.push_back(o / b);
  }
  return p;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

void report(const char* what, const char* baseName, const Pairs& p) {
  const double r = median(p.ratio);
  const auto [lo, hi] = std::minmax_element(p.ratio.begin(), p.ratio.end());
  std::printf("%-26s %-6s %9.3f ms  ours %9.3f ms  ratio %.2f (spread %.2f-%.2f, %zu pairs)%s\n", what, baseName,
              median(p.base), median(p.ours), r, *lo, *hi, p.ratio.size(), r < 1.0 ? "  within noise" : "");
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  bench::RegistraNomi({QStringLiteral("tbbig")});
  const QString name = test::CreateTestDatabase();
  db::ConnectionInfo info = test::ClusterInfo(name, "ARTICOLI");
  info.commandTimeout = 600;
  {
    db::Connection c;
    c.open(info);
    c.executeScript(
        "CREATE TABLE tbBig (NUMERO integer PRIMARY KEY, CODICE citext, DESCRIZION citext, PREZZO double precision, "
        "QUANTITA numeric(19,4), FLAG smallint);"
        "INSERT INTO tbBig SELECT g, 'A' || g, 'Articolo numero ' || g, g * 1.5, g % 100, g % 2 FROM generate_series(1, 100000) g;"
        "ANALYZE tbBig;");
  }
  const QString all = "SELECT * FROM tbBig ORDER BY NUMERO";
  const QString list = "SELECT * FROM tbBig ORDER BY NUMERO DESC LIMIT 26";
  // The bare side: a libpq connection opened with the very settings the layer uses.
  PGconn* pc = bare(info);
  const QByteArray allSql = all.toUtf8(), listSql = list.toUtf8();
  const int pairs = argc > 1 ? std::max(7, atoi(argv[1])) : 9;

  const Pairs load = interleave(
      pairs, [&] { PQclear(PQexec(pc, allSql.constData())); },
      [&] {
        db::Recordset rs;
        rs.Open(all, info);
      });

  double sink = 0;
  // Reading every value: against libpq's raw texts, and against libpq with the same
  // conversion to values the layer makes.
  const auto rsScan = [&] {
    db::Recordset rs;
    rs.Open(all, info);
    const int n = rs.FieldCount();
    while (!rs.Eof()) {
      for (int col = 0; col < n; ++col) sink += rs.Value(col).isNull() ? 0 : 1;
      rs.MoveNext();
    }
  };
  const Pairs scanRaw = interleave(
      pairs,
      [&] {
        PGresult* r = PQexec(pc, allSql.constData());
        for (int row = 0; row < PQntuples(r); ++row)
          for (int col = 0; col < PQnfields(r); ++col) sink += PQgetlength(r, row, col) > 0 ? *PQgetvalue(r, row, col) : 0;
        PQclear(r);
      },
      rsScan);
  const Pairs scanValues = interleave(
      pairs,
      [&] {
        PGresult* r = PQexec(pc, allSql.constData());
        for (int row = 0; row < PQntuples(r); ++row)
          for (int col = 0; col < PQnfields(r); ++col)
            sink += db::ValueFromText(PQftype(r, col), PQgetvalue(r, row, col), PQgetlength(r, row, col)).isNull() ? 0 : 1;
        PQclear(r);
      },
      rsScan);

  // A window opener: no connection of its own yet, a 26-row list.
  NomeDatabase = name;
  ServerSql = "local";
  ServerLocaleDir = test::ClusterSocket();
  TipoAut = "W";
  PathDitta = "C:\\MORVOW\\DITTE\\DITTA001\\";
  // One open lasts a fraction of a millisecond: each sample is 50 of them, and each
  // side reads every value of its rows, as the list shown does.
  constexpr int kOpens = 50;
  const auto bareList = [&] {
    for (int k = 0; k < kOpens; ++k) {
      PGresult* r = PQexec(pc, listSql.constData());
      for (int row = 0; row < PQntuples(r); ++row)
        for (int col = 0; col < PQnfields(r); ++col)
          sink += db::ValueFromText(PQftype(r, col), PQgetvalue(r, row, col), PQgetlength(r, row, col)).isNull() ? 0 : 1;
      PQclear(r);
    }
  };
  const auto oursList = [&] {
    for (int k = 0; k < kOpens; ++k) {
      std::shared_ptr<db::Connection> cn;
      std::shared_ptr<db::Recordset> rs;
      QString path = PathDitta + "ARTICOLI.mdf", sql = list;
      ApriDBAdo(nullptr, nullptr, path, sql, cn, rs);
      const int nc = rs->FieldCount();
      for (; !rs->Eof(); rs->MoveNext())
        for (int col = 0; col < nc; ++col) sink += rs->Value(col).isNull() ? 0 : 1;
    }
  };
  // MORVO_BENCH_SOLO=n: n samples of the list alone (for a profile), nothing else.
  if (const int solo = qEnvironmentVariableIntValue("MORVO_BENCH_SOLO"); solo > 0) {
    for (int i = 0; i < solo; ++i) oursList();
    PQfinish(pc);
    db::DrainPool();
    test::DropTestDatabase(name);
    test::StopOwnCluster();
    return 0;
  }
  const Pairs opener = interleave(std::max(pairs, 31), bareList, oursList);
  // The same list on a connection the caller holds (the recordset's open and read
  // alone), and a connection taken from the pool and handed back with nothing run (its
  // reset, which the opener's run pays at every open when the next follows at once).
  auto held = db::Acquire(info);
  const Pairs onHeld = interleave(std::max(pairs, 31), bareList, [&] {
    for (int k = 0; k < kOpens; ++k) {
      db::Recordset rs;
      rs.OpenVia(list, info, *held, {});
      const int nc = rs.FieldCount();
      for (; !rs.Eof(); rs.MoveNext())
        for (int col = 0; col < nc; ++col) sink += rs.Value(col).isNull() ? 0 : 1;
    }
  });
  held.reset();
  const Pairs handBack = interleave(std::max(pairs, 31), bareList, [&] {
    for (int k = 0; k < kOpens; ++k) auto c = db::Acquire(info);
  });

  std::printf("recordset layer / bare libpq on the same kind of connection (median of alternating pairs)\n");
  report("load 100000 rows", "libpq", load);
  report("read every value", "raw", scanRaw);
  report("read every value", "values", scanValues);
  report("open a 26-row list (50 a sample)", "libpq", opener);
  report("  on a connection held", "libpq", onHeld);
  report("  pool take and hand back", "libpq", handBack);
  std::printf("load %s\n", bench::caricoMacchina().constData());
  PQfinish(pc);
  db::DrainPool();
  test::DropTestDatabase(name);
  test::StopOwnCluster();
  return sink < 0;
}
