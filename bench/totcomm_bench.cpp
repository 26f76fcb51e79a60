// How long the totals of a 500-row job order take with its final offer (CalcTot: the
// header read, the posting links read, one grouped statement over the saved rows, the
// offer, the header written, in one transaction), among 2,000 job orders of 200 rows
// with two VAT rates, against the bare form of the same work through libpq: one
// grouped sum per VAT code and row kind, then the header's update with the same totals
// and offer sent with its BEGIN and COMMIT (two round trips); and, to show what the
// round trips weigh, against the same bare work in the program's five round trips.
// Both sides are checked to leave the same header.
//
// The pairs are interleaved (the side that goes first alternates) after one warm-up
// run of each; prints the median of the ratios and their spread.
#include <cstdio>
#include <libpq-fe.h>

#include "bench/BenchDitta.h"
#include "bench/BenchSupport.h"
#include "core/engine/ContestoDitta.h"
#include "core/engine/Errore.h"
#include "joborders/engine/MdTotComm.h"
#include "platform/db/Connection.h"

using namespace morvo;
using namespace morvo::bench;

namespace {

constexpr int kDocumenti = 2000;
constexpr int kRighe = 200;
constexpr int kRigheDoc = 500;
constexpr int kDoc = 1000;
constexpr int kPairs = 9;

}  // namespace

int main(int argc, char** argv) {
  BenchDitta ditta(argc, argv, {.anno = true, .dizionario = true});
  int& problems = ditta.problems;
  db::Connection& admin = ditta.admin;
  schema::CreateYear(admin, QStringLiteral("001"), QStringLiteral("26"));
  esegui(admin, QStringLiteral(
      "INSERT INTO commesse.tbCom26 (NUMERO_DOC, NUMERO, DATA, EVASO, TIPO_CAUS, VALUTA, CAMBIO, NUMDEC, CALCOF, RICARICO, SCONTO1, "
      "PREVENTIVO, CALCQTA1, QTAPROD, SPEDIZ) "
      "SELECT g, g, '150126', 'Da Evadere', 'P', 'EURO', 1, 2, 1, 12.5, 3, 0, 0, 2, 40 FROM generate_series(1, %1) g;"
      "INSERT INTO commesse.tbComm26 (NUMERO_DOC, TIPO, QUANTITA, PREZZ_ACQU, PREZZ_VEND, CODICE_IVA, ALIQCOD, VALUTA, ESCL, COSTOCNS) "
      "SELECT d, (ARRAY['A', 'L', 'V'])[1 + r % 3], 1 + r % 9, round((r % 700) / 7.0, 4), round((r % 3000) / 3.0 + 1, 4), "
      "(ARRAY[22, 10])[1 + r % 2], (ARRAY[22, 10])[1 + r % 2], 1, CASE WHEN r % 50 = 0 THEN 1 ELSE 0 END, 0 "
      "FROM generate_series(1, %1) d, generate_series(1, CASE WHEN d = %4 THEN %3 ELSE %2 END) r;"
      "ANALYZE commesse.tbCom26; ANALYZE commesse.tbComm26")
      .arg(kDocumenti).arg(kRighe).arg(kRigheDoc).arg(kDoc));
  const ContestoDitta d = ContestoDaGlobali();
  const commesse::Tabelle t = commesse::TabelleDi(false, QStringLiteral("26"));
  db::Connection cn;
  cn.open(ditta.info(QStringLiteral("COMMESSE")));
  PGconn* pa = bare(ditta.info(QStringLiteral("COMMESSE")));
  if (PQstatus(pa) != CONNECTION_OK) {
    std::fprintf(stderr, "bare connection failed\n");
    return 1;
  }
  const QString totali = QStringLiteral("TOTACQ, TOTXXX, TOTLXXX, TOTXXX1, TOTIVA, TOTOMAG, TOTIND, PREVENTIVO");
  const auto azzera = [&] {
    admin.execute(QStringLiteral("UPDATE commesse.tbCom26 SET (%1) = (NULL, NULL, NULL, NULL, NULL, NULL, NULL, 0) WHERE NUMERO_DOC = %2")
                      .arg(totali)
                      .arg(kDoc));
  };
  const auto stato = [&] {
    return impronta(admin, QStringLiteral("commesse.tbCom26"), totali, QStringLiteral("NUMERO_DOC"));
  };
  const auto programma = [&] {
    Errore e;
    if (commesse::CalcTot(cn, d, t, kDoc, e) != 0) {
      ++problems;
      std::fprintf(stderr, "the totals failed: %s\n", qPrintable(e.errore.description()));
    }
  };
  // The header as the program leaves it: the bare side writes the same values.
  azzera();
  programma();
  const db::Result h =
      admin.execute(QStringLiteral("SELECT %1 FROM commesse.tbCom26 WHERE NUMERO_DOC = %2").arg(totali).arg(kDoc));
  QStringList valori;
  for (int c = 0; c < h.columns(); ++c) valori << (h.isNull(0, c) ? QStringLiteral("NULL") : h.text(0, c));
  const QString update = QStringLiteral("UPDATE tbCom26 SET (%1) = (%2) WHERE NUMERO_DOC = %3")
                             .arg(totali, valori.join(QStringLiteral(", ")))
                             .arg(kDoc);
  const QByteArray aggiorna = (QStringLiteral("BEGIN; ") + update + QStringLiteral("; COMMIT")).toUtf8();
  const QByteArray soloAggiorna = update.toUtf8();
  // The same sums the program writes: the values by kind, the purchases, the gifts and
  // the packaging levy, exact.
  const QString raggruppa = QStringLiteral(
      "SELECT ALIQCOD, TIPO = 'L', min(CODICE_IVA), sum(CAST(PREZZ_VEND AS numeric)), "
      "sum(CAST(QUANTITA AS numeric) * CAST(PREZZ_ACQU AS numeric) * CAST(VALUTA AS numeric)), "
      "sum(CAST(PREZZ_VEND AS numeric)) FILTER (WHERE OMAG <> 0), sum(CAST(PREZZ_CONAI AS numeric)) "
      "FROM tbComm26 WHERE NUMERO_DOC = $1 AND ESCL = 0 AND PREZZ_VEND <> 0 GROUP BY ALIQCOD, TIPO = 'L' ORDER BY 1, 2");
  const auto nudo = [&] {
    if (leggi(pa, raggruppa, {kDoc}) != 4) ++problems;
    if (!bareExec(pa, aggiorna.constData())) ++problems;
  };
  // The same work in the program's round trips: BEGIN, the header read, the grouped
  // sum, the update, COMMIT; what is left between this and the program is its own.
  const auto nudo5 = [&] {
    if (!bareExec(pa, "BEGIN")) ++problems;
    if (leggi(pa, QStringLiteral("SELECT * FROM tbCom26 WHERE NUMERO_DOC = $1"), {kDoc}) != 1) ++problems;
    if (leggi(pa, raggruppa, {kDoc}) != 4) ++problems;
    if (!bareExec(pa, soloAggiorna.constData())) ++problems;
    if (!bareExec(pa, "COMMIT")) ++problems;
  };
  const qint64 giri0 = cn.roundTrips();
  azzera();
  programma();
  const qint64 giri = cn.roundTrips() - giri0;
  const Serie serie = pairsStessoStato(kPairs, azzera, programma, nudo, stato, "job-order totals", problems);
  std::printf("totals and final offer of a %d-row job order (two rates, three kinds) among %d rows\n", kRigheDoc,
              (kDocumenti - 1) * kRighe + kRigheDoc);
  stampa("CalcTot against one grouped sum and the update", serie);
  const Serie serie5 = pairsStessoStato(kPairs, azzera, programma, nudo5, stato, "job-order totals", problems);
  stampa("the same against the bare work in 5 round trips", serie5);
  std::printf("  %-46s %lld round trips (bare side 2)\n", "  round trips of one computation", qlonglong(giri));
  PQfinish(pa);
  return ditta.esito();
}
