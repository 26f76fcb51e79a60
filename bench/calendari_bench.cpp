// How long the weekend marking of a production calendar's year and the drawing of its
// twelve months take, on one of 50 calendars holding a row for every day of ten years
// (182,650 day rows): the program's marking (the year's rows deleted and its
// Saturdays and Sundays added, in one transaction) and its twelve months (one query
// of a month's days each), against the bare SQL through libpq: one delete and one
// INSERT ... SELECT over generate_series in one transaction sent at once, and one
// query a month over the year's index. Before every run the year is filled again with
// a row for every day, so that each marking deletes 366 rows and adds 104. Both sides
// are checked to leave the same rows.
//
// The pairs are interleaved (the side that goes first alternates) after one warm-up
// run of each; prints the median of the ratios and their spread.
#include <cstdio>
#include <libpq-fe.h>

#include "engineering/engine/MdCalend.h"
#include "platform/db/Connection.h"
#include "bench/BenchDitta.h"
#include "bench/BenchSupport.h"

using namespace morvo;
using namespace morvo::bench;

namespace {

constexpr int kCalendari = 50;
constexpr int kCalendario = 25;
constexpr int kAnno = 2024;
constexpr int kPairs = 9;

}  // namespace

int main(int argc, char** argv) {
  BenchDitta ditta(argc, argv);
  int& problems = ditta.problems;
  db::Connection& admin = ditta.admin;
  esegui(admin, QStringLiteral(
      "INSERT INTO produz.tbCalend (CODICE, DESCRIZION, ORAAM1, ORAAM2, ORAPM1, ORAPM2) "
      "SELECT g, 'CALENDARIO ' || g, '08.30', '12.30', '14.00', '18.00' FROM generate_series(2, %1) g;"
      "INSERT INTO produz.tbCalendd (CODICE, DATA, TIPO, ORAAM1, ORAAM2, ORAPM1, ORAPM2) "
      "SELECT c, to_char(d, 'DD-MM-YY'), 1 + (extract(doy FROM d)::int % 2), '08.30', '12.30', '14.00', '18.00' "
      "FROM generate_series(1, %1) c, generate_series(DATE '2020-01-01', DATE '2029-12-31', INTERVAL '1 day') d;"
      "ANALYZE produz.tbCalend; ANALYZE produz.tbCalendd")
      .arg(kCalendari));
  const int rows = admin.execute(QStringLiteral("SELECT count(*) FROM produz.tbCalendd")).value(0, 0).toInt();
  const auto riempi = [&] {
    admin.execute(QStringLiteral("DELETE FROM produz.tbCalendd WHERE CODICE = %1 AND right(CAST(DATA AS text), 2) = '24'").arg(kCalendario));
    admin.execute(QStringLiteral("INSERT INTO produz.tbCalendd (CODICE, DATA, TIPO) SELECT %1, to_char(d, 'DD-MM-YY'), 2 "
                                 "FROM generate_series(DATE '2024-01-01', DATE '2024-12-31', INTERVAL '1 day') d")
                      .arg(kCalendario));
  };
  const auto stato = [&] {
    return impronta(admin, QStringLiteral("produz.tbCalendd WHERE CODICE = %1").arg(kCalendario),
                    QStringLiteral("DATA, TIPO, ORAAM1, ORAAM2, ORAPM1, ORAPM2"), QStringLiteral("DATA"));
  };

  db::Connection cn;
  cn.open(ditta.info(QStringLiteral("PRODUZ")));
  PGconn* pa = bare(ditta.info(QStringLiteral("PRODUZ")));
  if (PQstatus(pa) != CONNECTION_OK) {
    std::fprintf(stderr, "bare connection failed\n");
    return 1;
  }
  int days = 0;
  const auto programma = [&] {
    if (ElabSD(cn, kCalendario, kAnno, false) != 104) ++problems;
    days = 0;
    for (int m = 1; m <= 12; ++m) days += int(GiorniMese(cn, kCalendario, kAnno, m, false).size());
    if (days != 104) ++problems;
  };
  const QByteArray segna = QStringLiteral(
      "BEGIN; DELETE FROM tbCalendd WHERE CODICE = %1 AND right(CAST(DATA AS text), 2) = '24'; "
      "INSERT INTO tbCalendd (CODICE, DATA, TIPO, ORAAM1, ORAAM2, ORAPM1, ORAPM2) "
      "SELECT c.CODICE, to_char(d, 'DD-MM-YY'), 1, c.ORAAM1, c.ORAAM2, c.ORAPM1, c.ORAPM2 FROM tbCalend c, "
      "generate_series(DATE '2024-01-01', DATE '2024-12-31', INTERVAL '1 day') AS d "
      "WHERE c.CODICE = %1 AND extract(isodow FROM d) IN (6, 7); COMMIT")
                               .arg(kCalendario)
                               .toUtf8();
  const QString mese = QStringLiteral(
      "SELECT DATA, TIPO FROM tbCalendd WHERE CODICE = $1 AND right(CAST(DATA AS text), 2) = '24' "
      "AND substr(CAST(DATA AS text), 4, 2) = $2");
  const auto nudo = [&] {
    if (!bareExec(pa, segna.constData())) ++problems;
    int n = 0;
    for (int m = 1; m <= 12; ++m) n += leggi(pa, mese, {kCalendario, QString::number(m).rightJustified(2, QLatin1Char('0'))});
    if (n != 104) ++problems;
  };
  const qint64 giri0 = cn.roundTrips();
  riempi();
  programma();
  const qint64 giri = cn.roundTrips() - giri0;
  const Serie s = pairsStessoStato(kPairs, riempi, programma, nudo, stato, "weekend marking", problems);
  std::printf("the weekend marking of a year and its twelve months drawn, on one of %d calendars (%d day rows)\n", kCalendari, rows);
  stampa("marking and twelve months", s);
  std::printf("  %-46s %lld round trips (bare side 13)\n", "  round trips of one run", qlonglong(giri));
  PQfinish(pa);
  return ditta.esito();
}
