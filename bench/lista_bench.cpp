// "Calcola" of a picking list with the rebuild of the working rows (CalcolaLista):
// a list of 1,800 rows, the pieces of a three-level bill of materials, each row with
// one to four centres with time and cost, over a job order of 40 working rows on 16
// centres (some centres with two or three working rows, two centres of the list with
// none). In one transaction: the job order and its 40 working rows locked, the total
// of articles and workings with the markups, the working rows reset and the centres'
// sums added onto the first working row of each centre, COSTOMEDIO written. Against
// the bare SQL of the same work through libpq in one round trip: the job order locked,
// one aggregate for the total, one UPDATE ... FROM a grouped sum of the four centres
// (unpivoted in one scan) onto the first working row of each centre, which also
// clears the others, one update of COSTOMEDIO. Both sides start from the same
// stale times and costs and are checked to leave the same COSTOMEDIO and working rows.
#include <cstdio>
#include <libpq-fe.h>

#include "bench/BenchDitta.h"
#include "bench/BenchSupport.h"
#include "joborders/engine/MdListaPrel.h"
#include "platform/db/Connection.h"

using namespace morvo;
using namespace morvo::bench;

namespace {

constexpr int kRighe = 1800;
constexpr int kLavori = 40;
constexpr int kPairs = 9;

}  // namespace

int main(int argc, char** argv) {
  BenchDitta ditta(argc, argv, {.anno = true, .dizionario = true});
  int& problems = ditta.problems;
  db::Connection& admin = ditta.admin;
  schema::CreateYear(admin, QStringLiteral("001"), QStringLiteral("26"));
  // Levels: 6 assemblies of 10 subassemblies of 30 pieces; the drawing is the
  // subassembly's, the position the piece's path. Times in quarters of an hour keep
  // the sums exact in either order; every 8th centre has a cost without time, every
  // 50th row is excluded, every 5th carries a markup of 10.
  esegui(admin, QStringLiteral(
      "INSERT INTO commesse.tbCom26 (NUMERO_DOC, NUMERO, DATA, CODICE_CF, RUNDOC, COSTOMEDIO) VALUES (1, 1, '010326', 40, 0, 999);"
      "INSERT INTO commesse.tbComm26 (NUMERO_DOC, TIPO, CODCENTRO, DESCRIZION, TEMPOCNS, COSTOCNS) "
      "SELECT 1, 'L', 1 + g % 16, 'LAVORAZIONE ' || g, 9, 99 FROM generate_series(0, %2 - 1) g;"
      "INSERT INTO commesse.tbLista26 (NUMERO_DOC, CODICE1, POSIZIONE, POSIZIONE1, DESCRIZION, PEZZI, QUANTITA, PREZZ_VEND, SCON_RICAR, "
      "ESCL, CODICE_TLP, CODCENTROC1, TEMPOCNS1, COSTOCNS1, CODCENTROC2, TEMPOCNS2, COSTOCNS2, CODCENTROC3, TEMPOCNS3, COSTOCNS3, "
      "CODCENTROC4, TEMPOCNS4, COSTOCNS4) "
      "SELECT 1, 'GR' || (g / 300) || '-' || (g / 30 % 10), (g % 30 + 1)::text, (g / 300) || '.' || (g / 30 % 10) || '.' || (g % 30), "
      "'PEZZO ' || g, 1 + g % 6, 1 + g % 6, 1.35 + g % 97, CASE WHEN g % 5 = 0 THEN 10 ELSE 0 END, CASE WHEN g % 50 = 0 THEN 1 ELSE 0 END, 0, "
      "1 + (g * 7) % 18, CASE WHEN (g + 1) % 8 = 0 THEN 0 ELSE 0.25 * ((g + 1) % 8) END, 2.5 + g % 13, "
      "CASE WHEN g % 4 >= 1 THEN 1 + (g * 7 + 5) % 18 ELSE 0 END, CASE WHEN g % 4 >= 1 THEN 0.25 * ((g + 2) % 8) ELSE 0 END, "
      "CASE WHEN g % 4 >= 1 THEN 1.5 + g % 11 ELSE 0 END, "
      "CASE WHEN g % 4 >= 2 THEN 1 + (g * 7 + 10) % 18 ELSE 0 END, CASE WHEN g % 4 >= 2 THEN 0.25 * ((g + 3) % 8) ELSE 0 END, "
      "CASE WHEN g % 4 >= 2 THEN 4 + g % 7 ELSE 0 END, "
      "CASE WHEN g % 4 = 3 THEN 1 + (g * 7 + 15) % 18 ELSE 0 END, CASE WHEN g % 4 = 3 THEN 0.25 * ((g + 4) % 8) ELSE 0 END, "
      "CASE WHEN g % 4 = 3 THEN 0.75 + g % 5 ELSE 0 END "
      "FROM generate_series(0, %1 - 1) g;"
      "ANALYZE commesse.tbCom26; ANALYZE commesse.tbComm26; ANALYZE commesse.tbLista26")
                           .arg(kRighe)
                           .arg(kLavori));
  const listaprel::Tabelle t = listaprel::TabelleDi(QStringLiteral("26"));
  db::Connection cn;
  cn.open(ditta.info(QStringLiteral("COMMESSE")));
  PGconn* pa = bare(ditta.info(QStringLiteral("COMMESSE")));
  if (PQstatus(pa) != CONNECTION_OK) {
    std::fprintf(stderr, "bare connection failed\n");
    return 1;
  }
  const auto prepara = [&] {
    esegui(admin, QStringLiteral("UPDATE commesse.tbComm26 SET TEMPOCNS = 9, COSTOCNS = 99 WHERE NUMERO_DOC = 1; "
                                 "UPDATE commesse.tbCom26 SET COSTOMEDIO = 999 WHERE NUMERO_DOC = 1"));
  };
  double totale = 0;
  const auto nostra = [&] {
    const listaprel::EsitoCalcolo e = listaprel::CalcolaLista(cn, t, {1, 2, true, true, 0});
    if (e.rifiutato() || e.errore.presente()) ++problems;
    totale = e.totale.comeDouble();
  };
  // Articles and workings with the markup, excluded rows skipped; a centre counts
  // with a code and a time above 0.
  QStringList parti;
  for (int i = 1; i <= 4; ++i)
    parti << QStringLiteral("SELECT CODCENTROC%1 AS c, TEMPOCNS%1 AS tm, COSTOCNS%1 AS co FROM commesse.tbLista26 WHERE NUMERO_DOC = 1 "
                            "AND COALESCE(ESCL, 0) = 0 AND CODCENTROC%1 > 0 AND TEMPOCNS%1 > 0")
                 .arg(i);
  const QString centri = parti.join(QStringLiteral(" UNION ALL "));
  const QByteArray nudo = QStringLiteral(
      "BEGIN; SELECT 1 FROM commesse.tbCom26 WHERE NUMERO_DOC = 1 FOR UPDATE; "
      "WITH tot AS (SELECT COALESCE(sum(CASE WHEN SCON_RICAR > 0 THEN v + CAST(SCON_RICAR AS numeric) * v / 100 ELSE v END), 0) AS s "
      "FROM (SELECT COALESCE(PREZZ_VEND, 0) + COALESCE(COSTOCNS1, 0) + COALESCE(COSTOCNS2, 0) + COALESCE(COSTOCNS3, 0) "
      "+ COALESCE(COSTOCNS4, 0) AS v, SCON_RICAR FROM commesse.tbLista26 WHERE NUMERO_DOC = 1 AND COALESCE(ESCL, 0) = 0) x) "
      "UPDATE commesse.tbCom26 SET COSTOMEDIO = round(tot.s, 4) FROM tot WHERE NUMERO_DOC = 1 RETURNING tot.s; "
      "UPDATE commesse.tbComm26 w SET TEMPOCNS = COALESCE(s.tm, 0), COSTOCNS = COALESCE(s.co, 0) "
      "FROM commesse.tbComm26 f LEFT JOIN (SELECT DISTINCT ON (CODCENTRO) CODCENTRO, SQZ FROM commesse.tbComm26 WHERE NUMERO_DOC = 1 "
      "ORDER BY CODCENTRO, SQZ) p ON p.SQZ = f.SQZ LEFT JOIN (SELECT u.c, sum(u.tm) AS tm, sum(COALESCE(u.co, 0)) AS co "
      "FROM (%1) u GROUP BY u.c) s ON s.c = p.CODCENTRO "
      "WHERE f.NUMERO_DOC = 1 AND w.SQZ = f.SQZ; COMMIT")
                              .arg(centri)
                              .toUtf8();
  const auto nuda = [&] {
    if (!bareExec(pa, nudo.constData())) ++problems;
  };
  const auto stato = [&] {
    return impronta(admin, QStringLiteral("commesse.tbComm26"), QStringLiteral("SQZ, TEMPOCNS, COSTOCNS"), QStringLiteral("SQZ")) + ' ' +
           impronta(admin, QStringLiteral("commesse.tbCom26"), QStringLiteral("NUMERO_DOC, COSTOMEDIO"), QStringLiteral("NUMERO_DOC"));
  };
  const Serie s = pairsStessoStato(kPairs, prepara, nostra, nuda, stato, "calculation of the list", problems);
  // Not a vacuous check: the working rows must have been rebuilt, not left stale.
  const int rifatte = int(admin.execute(QStringLiteral("SELECT count(*) FROM commesse.tbComm26 WHERE NUMERO_DOC = 1 AND TEMPOCNS > 0 "
                                                       "AND TEMPOCNS <> 9")).value(0, 0).toLongLong());
  if (rifatte != 16) {
    ++problems;
    std::fprintf(stderr, "%d working rows carry times, 16 expected\n", rifatte);
  }
  prepara();
  const qint64 prima = cn.roundTrips();
  nostra();
  const qint64 giri = cn.roundTrips() - prima;
  std::printf("\"Calcola\" of a picking list with the rebuild: %d rows of up to four centres, %d working rows, total %.4f, %lld round trips (bare 1)\n",
              kRighe, kLavori, totale, qlonglong(giri));
  stampa("against the bare aggregate and UPDATE ... FROM", s);
  PQfinish(pa);
  return ditta.esito();
}
