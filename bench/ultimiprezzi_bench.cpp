// How long "Scarica Corrisp." of the last sale prices takes over 100,000 rows of
// 2,000 customers (ten articles each, five prices an article, some of them equal
// once rounded): the record locks of other workstations looked for, the repeated
// prices deleted and the rest rounded, in one transaction; against the bare
// set-based delete and update of the same rows through libpq, in one transaction.
// The two sides are checked to leave the same rows.
//
// Both sides run on the same data, filled again before every run; the pairs are
// interleaved (the side that goes first alternates) after one warm-up run of each.
// Prints the median of the ratios and their spread.
#include <QApplication>
#include <cstdio>
#include <libpq-fe.h>

#include "bench/BenchDitta.h"
#include "bench/BenchSupport.h"
#include "core/engine/ContestoDitta.h"
#include "core/engine/Globals.h"
#include "lookup/engine/MdUltimiPrezzi.h"
#include "platform/db/Connection.h"

using namespace morvo;
using namespace morvo::bench;

namespace {

constexpr int kRows = 100000;
constexpr int kCustomers = 2000;
constexpr int kPairs = 9;

}  // namespace

int main(int argc, char** argv) {
  BenchDitta ditta(argc, argv);
  int& problems = ditta.problems;
  db::Connection& admin = ditta.admin;
  const db::ConnectionInfo art = ditta.info(QStringLiteral("ARTICOLI"));
  {
    auto cn = std::make_shared<db::Connection>();
    cn->open(art);
    PGconn* pc = bare(art);
    // Row g: customer g % 2000 + 1, article (g / 2000) % 10 + 1, a price of five
    // (two of them equal once rounded), dates over a year.
    const auto prezzi = [&] {
      esegui(admin, QStringLiteral(
          "TRUNCATE articoli.tbUltVend RESTART IDENTITY;"
          "INSERT INTO articoli.tbUltVend (CODICE_CF, NUMERO, DATA, PREZZ_VEND, PREZZ_LIST) "
          "SELECT g %% %2 + 1, (g / %2) %% 10 + 1, to_char(DATE '2024-01-01' + (g %% 365), 'DD-MM-YY'), "
          "(ARRAY[10.004, 10.001, 12.5, 12.5, 9.999])[(g / (%2 * 10)) %% 5 + 1], 10 FROM generate_series(0, %1 - 1) g;"
          "VACUUM ANALYZE articoli.tbUltVend;")
                              .arg(kRows)
                              .arg(kCustomers)
                              .replace(QStringLiteral("%%"), QStringLiteral("%")));
    };
    const ContestoDitta d = ContestoDaGlobali();
    int deleted = 0;
    const auto nostra = [&] { deleted = ScaricaCorrispUltimiPrezzi(*cn, d); };
    const QByteArray sql = QStringLiteral(
                               "BEGIN; DELETE FROM articoli.tbUltVend WHERE CODICE_CF = 0 OR SQZ IN (SELECT SQZ FROM (SELECT SQZ, "
                               "row_number() OVER (PARTITION BY CODICE_CF, NUMERO, round(PREZZ_VEND::numeric, %1) ORDER BY PREZZ_VEND DESC, "
                               "morvo.data_iso(DATA, %2) DESC NULLS LAST, SQZ DESC) AS n FROM articoli.tbUltVend WHERE CODICE_CF <> 0) t "
                               "WHERE n > 1); UPDATE articoli.tbUltVend SET PREZZ_VEND = round(PREZZ_VEND::numeric, %1) "
                               "WHERE PREZZ_VEND <> round(PREZZ_VEND::numeric, %1)::float8; COMMIT")
                               .arg(d.NumDec)
                               .arg(d.StileData)
                               .toUtf8();
    const auto nuda = [&] {
      if (!bareExec(pc, sql.constData())) ++problems;
    };
    const auto righe = [&] {
      return impronta(admin, QStringLiteral("articoli.tbUltVend"), QStringLiteral("SQZ, CODICE_CF, NUMERO, DATA, PREZZ_VEND"),
                      QStringLiteral("SQZ"));
    };
    const Serie free = pairsStessoStato(kPairs, prezzi, nostra, nuda, righe, "purge of repeated prices", problems);
    // The same while another workstation edits a record (of another table): every row
    // is then looked through for the records other workstations hold.
    db::Connection other;
    other.open(ditta.info(QStringLiteral("ARTICOLI")));
    other.execute(QStringLiteral("SELECT pg_advisory_lock(morvo.record_key('articoli.tbarticoli', '1'))"));
    const Serie held = pairs(kPairs, prezzi, nostra, nuda);
    other.close();
    if (deleted <= 0 || deleted >= kRows) {
      ++problems;
      std::fprintf(stderr, "the purge deleted %d rows\n", deleted);
    }
    std::printf("\"Scarica Corrisp.\" over %d last sale prices of %d customers (%d rows deleted)\n", kRows, kCustomers, deleted);
    stampa("purge of repeated prices (one transaction)", free);
    stampa("the same, another workstation editing a record", held);
    PQfinish(pc);
  }
  return ditta.esito();
}
