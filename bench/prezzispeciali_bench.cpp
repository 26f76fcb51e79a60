// How long "Special Prices" takes over 5,000 confirmed production sheets of 1,000
// articles (five customers each), with two earlier price rows per article (one current,
// one closed): the program's run (sheets and customers read, the price rows locked,
// the closed ones deleted, the current ones closed, the new rows and the sheets' marks
// written, in one transaction) against one DELETE, one UPDATE, one INSERT ... SELECT
// and one UPDATE of the sheets through libpq. Before every run the price rows and the
// marks are put back; both sides are checked to leave the same rows.
//
// The pairs are interleaved (the side that goes first alternates) after one warm-up
// run of each; prints the median of the ratios and their spread.
#include <cstdio>
#include <libpq-fe.h>

#include "bench/BenchDitta.h"
#include "bench/BenchSupport.h"
#include "core/engine/ContestoDitta.h"
#include "engineering/engine/MdAggiornaSP.h"
#include "platform/db/Connection.h"

using namespace morvo;
using namespace morvo::bench;

namespace {

constexpr int kArticoli = 1000;
constexpr int kSchede = 5000;
constexpr int kPairs = 9;

const char* kNudo =
    "BEGIN; "
    "DELETE FROM articoli.tbListP WHERE NUMERO IN (SELECT NUMERO FROM produz.tbSdPrd WHERE CONFIRM = 1 AND TOTCONC > 0 AND CODICE_CF > 0) "
    "  AND COALESCE(DATA2, '') <> ''; "
    "UPDATE articoli.tbListP SET DATA2 = '010426' WHERE NUMERO IN (SELECT NUMERO FROM produz.tbSdPrd WHERE CONFIRM = 1 AND TOTCONC > 0 "
    "  AND CODICE_CF > 0) AND COALESCE(SIMUL, 0) = 0; "
    "INSERT INTO articoli.tbListP (NUMERO, CODICE, CODICE_CF, NOMINATIVO, DATA1, LISTINO, QUANTITA, SIMUL) "
    "  SELECT s.NUMERO, s.CODICE, s.CODICE_CF, c.NOMINATIVO, '010426', s.TOTCONC, s.LOTTO, 0 FROM produz.tbSdPrd s "
    "  JOIN clienti.tbClienti c ON c.CODICE = s.CODICE_CF WHERE s.CONFIRM = 1 AND s.TOTCONC > 0 AND s.CODICE_CF > 0 "
    "  ORDER BY s.NUMERO, s.CODICE_CF, s.LOTTO; "
    "UPDATE produz.tbSdPrd SET SPPR = 1, DATASP = '010426' WHERE CONFIRM = 1 AND TOTCONC > 0 AND CODICE_CF > 0; "
    "COMMIT";

}  // namespace

int main(int argc, char** argv) {
  BenchDitta ditta(argc, argv);
  int& problems = ditta.problems;
  db::Connection& admin = ditta.admin;
  esegui(admin, QStringLiteral(
      "INSERT INTO clienti.tbClienti (CODICE, NOMINATIVO) SELECT 900000 + k, 'CLIENTE ' || k FROM generate_series(1, 5) k "
      "  ON CONFLICT DO NOTHING;"
      "INSERT INTO produz.tbSdPrd (NUMERO, CODICE, CODICE_CF, CONFIRM, TOTCONC, LOTTO) "
      "SELECT 1 + (g - 1) / 5, 'ART' || lpad((1 + (g - 1) / 5)::text, 6, '0'), 900001 + (g - 1) % 5, 1, 10 + g % 90, "
      "  (ARRAY[100, 500, 1000])[1 + g % 3] FROM generate_series(1, %1) g;"
      "ANALYZE produz.tbSdPrd; ANALYZE clienti.tbClienti")
                      .arg(kSchede));
  const auto azzera = [&] {
    admin.execute(QStringLiteral("DELETE FROM articoli.tbListP"));
    admin.execute(QStringLiteral(
                      "INSERT INTO articoli.tbListP (NUMERO, CODICE, CODICE_CF, DATA1, DATA2, LISTINO, SIMUL) "
                      "SELECT a, 'ART' || lpad(a::text, 6, '0'), 900001, '010125', '', 9, 0 FROM generate_series(1, %1) a "
                      "UNION ALL SELECT a, 'ART' || lpad(a::text, 6, '0'), 900002, '010124', '311224', 8, 0 FROM generate_series(1, %1) a")
                      .arg(kArticoli));
    admin.execute(QStringLiteral("UPDATE produz.tbSdPrd SET SPPR = 0, DATASP = ''"));
    admin.execute(QStringLiteral("ANALYZE articoli.tbListP"));
  };
  const auto stato = [&] {
    return impronta(admin, QStringLiteral("articoli.tbListP"), QStringLiteral("NUMERO, CODICE_CF, NOMINATIVO, DATA1, DATA2, LISTINO, QUANTITA, SIMUL"),
                    QStringLiteral("NUMERO, CODICE_CF, DATA1, LISTINO, QUANTITA")) +
           impronta(admin, QStringLiteral("produz.tbSdPrd"), QStringLiteral("NUMERO_DOC, SPPR, DATASP"), QStringLiteral("NUMERO_DOC"));
  };
  // The list's order: by article, customer and batch.
  QVector<qlonglong> schede;
  const db::Result k = admin.execute(QStringLiteral("SELECT NUMERO_DOC FROM produz.tbSdPrd ORDER BY NUMERO, CODICE_CF, LOTTO"));
  for (int i = 0; i < k.rows(); ++i) schede.append(k.value(i, 0).toLongLong());
  ContestoDitta contesto;
  contesto.PathDitta = QStringLiteral("C:\\MORVOW\\DITTE\\DITTA001\\");
  contesto.PathAltro = QStringLiteral("C:\\MORVOW\\ALTRO\\");
  db::Connection cn;
  cn.open(ditta.info(QStringLiteral("PRODUZ")));
  PGconn* pa = bare(ditta.info(QStringLiteral("PRODUZ")));
  if (PQstatus(pa) != CONNECTION_OK) {
    std::fprintf(stderr, "bare connection failed\n");
    return 1;
  }
  int scritte = 0;
  const auto programma = [&] {
    EsitoPrezziSpeciali out;
    if (ElabSpecialPrices(cn, contesto, {schede, false, QStringLiteral("010426")}, out) != 0) {
      ++problems;
      std::fprintf(stderr, "the run stopped: %d %s\n", out.rifiuto, qPrintable(out.errore.errore.description()));
    }
    scritte = out.scritte;
  };
  const auto nudo = [&] {
    if (!bareExec(pa, kNudo)) ++problems;
  };
  const qint64 giri0 = cn.roundTrips();
  azzera();
  programma();
  const qint64 giri = cn.roundTrips() - giri0;
  const Serie s = pairsStessoStato(kPairs, azzera, programma, nudo, stato, "special-price run", problems);
  std::printf("\"Special Prices\": %d confirmed sheets of %d articles, %d price rows written\n", kSchede, kArticoli, scritte);
  stampa("special-price run", s);
  std::printf("  %-46s %lld round trips (bare side 1)\n", "  round trips of one run", qlonglong(giri));
  PQfinish(pa);
  return ditta.esito();
}
