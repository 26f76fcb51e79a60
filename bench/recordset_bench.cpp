// How much the recordset layer costs over bare libpq: loading a 100,000-row table,
// reading every value, and opening a 26-row list as a window opener does. Prints
// each as a ratio (median of several runs) to the same work done with libpq alone.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <libpq-fe.h>
#include <vector>

#include "core/db/MdApri.h"
#include "core/startup/Globals.h"
#include "platform/db/Pool.h"
#include "platform/db/Recordset.h"
#include "tests/support/TestCluster.h"

using namespace morvo;

namespace {

template <class F>
double median(int runs, F&& f) {
  std::vector<double> t;
  for (int i = 0; i < runs; ++i) {
    QElapsedTimer e;
    e.start();
    f();
    t.push_back(double(e.nsecsElapsed()) / 1e6);
  }
  std::sort(t.begin(), t.end());
  return t[t.size() / 2];
}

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

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QString name = test::CreateTestDatabase();
  const db::ConnectionInfo info = test::ClusterInfo(name, "ARTICOLI");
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
  PGconn* pc = bare(info);
  const QByteArray allSql = all.toUtf8(), listSql = list.toUtf8();
  const int runs = 7;

  const double libLoad = median(runs, [&] { PQclear(PQexec(pc, allSql.constData())); });
  const double rsLoad = median(runs, [&] {
    db::Recordset rs;
    rs.Open(all, info);
  });

  double sink = 0;
  const double libScan = median(runs, [&] {
    PGresult* r = PQexec(pc, allSql.constData());
    for (int row = 0; row < PQntuples(r); ++row)
      for (int col = 0; col < PQnfields(r); ++col)
        sink += db::ValueFromText(PQftype(r, col), PQgetvalue(r, row, col), PQgetlength(r, row, col)).isNull() ? 0 : 1;
    PQclear(r);
  });
  const double rsScan = median(runs, [&] {
    db::Recordset rs;
    rs.Open(all, info);
    const int n = rs.FieldCount();
    while (!rs.Eof()) {
      for (int col = 0; col < n; ++col) sink += rs.Value(col).isNull() ? 0 : 1;
      rs.MoveNext();
    }
  });

  // A window opener: no connection of its own yet, a 26-row list.
  NomeDatabase = name;
  ServerSql = "local";
  ServerLocaleDir = test::ClusterSocket();
  TipoAut = "W";
  PathDitta = "C:\\MORVOW\\DITTE\\DITTA001\\";
  const int listRuns = 51;
  const double libList = median(listRuns, [&] { PQclear(PQexec(pc, listSql.constData())); });
  const double rsList = median(listRuns, [&] {
    std::shared_ptr<db::Connection> cn;
    std::shared_ptr<db::Recordset> rs;
    QString path = PathDitta + "ARTICOLI.mdf", sql = list;
    ApriDBAdo(nullptr, nullptr, path, sql, cn, rs);
  });

  std::printf("load 100000 rows      libpq %8.2f ms  recordset %8.2f ms  ratio %.2f\n", libLoad, rsLoad, rsLoad / libLoad);
  std::printf("read every value      libpq %8.2f ms  recordset %8.2f ms  ratio %.2f\n", libScan, rsScan, rsScan / libScan);
  std::printf("open a 26-row list    libpq %8.3f ms  ApriDBAdo %8.3f ms  ratio %.2f\n", libList, rsList, rsList / libList);
  PQfinish(pc);
  db::DrainPool();
  test::DropTestDatabase(name);
  test::StopOwnCluster();
  return sink < 0;
}
