// How long the totals of a saved 2,000-line document take (six VAT rates, stamp duty
// and charges), in a customer-order table of 200,000 lines of 1,000 documents: the
// program's totals gathered by the server (the head read, the links read, one grouped
// statement, the head written, in one transaction), and for comparison the walk over
// the document's rows; against the bare form of the same work through libpq: the
// grouped read of the same exact sums and the head's update with the same totals, in
// one transaction (two round trips). Both sides are checked to leave the same head.
//
// The pairs are interleaved (the side that goes first alternates) after one warm-up
// run of each; prints the median of the ratios and their spread.
#include <cstdio>
#include <libpq-fe.h>

#include "core/engine/ContestoDitta.h"
#include "core/engine/Errore.h"
#include "documents/engine/MdTotDoc.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "bench/BenchDitta.h"
#include "bench/BenchSupport.h"

using namespace morvo;
using namespace morvo::bench;

namespace {

constexpr int kDocumenti = 1000;
constexpr int kRighe = 200;
constexpr int kRigheDoc = 2000;
constexpr int kPairs = 9;

}  // namespace

int main(int argc, char** argv) {
  BenchDitta ditta(argc, argv, {.anno = true, .dizionario = true});
  int& problems = ditta.problems;
  db::Connection& admin = ditta.admin;
  esegui(admin, QStringLiteral(
      "INSERT INTO contab.tbVincoli (PVALQB, PVALPB, PVALQI, PVALPI) VALUES (15, 0, 4, 4);"
      "INSERT INTO moviment.tbMovOC (NUMERO_DOC, NUMERO, DATA, NUMDEC, SCONTO1, COLLPES1) "
      "SELECT g, g::text, '010324', 2, CASE WHEN g = 1 THEN 3 END, 1 FROM generate_series(1, %1) g;"
      "INSERT INTO moviment.tbMovvOC (NUMERO_DOC, QUANTITA, VALUTA, PREZZ_ACQU, PREZZ_VEND, ALIQCOD, CODICE_IVA, COLLPES, OMAG) "
      "SELECT d, 1 + r % 9, 1, round((r % 700) / 7.0, 4), round((r % 3000) / 3.0 + 1, 4), (ARRAY[22, 10, 4, 5, 0, 21])[1 + r % 6], "
      "(ARRAY[22, 10, 4, 5, 0, 21])[1 + r % 6], (r % 5) * 0.25, CASE WHEN r % 97 = 0 THEN 1 ELSE 0 END "
      "FROM generate_series(1, %1) d, generate_series(1, CASE WHEN d = 1 THEN %3 ELSE %2 END) r;"
      "ANALYZE moviment.tbMovOC; ANALYZE moviment.tbMovvOC")
      .arg(kDocumenti).arg(kRighe).arg(kRigheDoc));
  const ContestoDitta d = ContestoDaGlobali();
  auto cn = std::make_shared<db::Connection>();
  cn->open(ditta.info(QStringLiteral("MOVIMENT")));
  PGconn* pa = bare(ditta.info(QStringLiteral("MOVIMENT")));
  if (PQstatus(pa) != CONNECTION_OK) {
    std::fprintf(stderr, "bare connection failed\n");
    return 1;
  }
  const QString totali = QStringLiteral("TOTACQ, TOTXXX, TOTXXX1, TOTIVA, TOTOMAG, TOTIND, NUMCOLLI, COLLPES");
  const auto azzera = [&] { admin.execute(QStringLiteral("UPDATE moviment.tbMovOC SET (%1) = (NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL) WHERE NUMERO_DOC = 1").arg(totali)); };
  const auto stato = [&] { return impronta(admin, QStringLiteral("moviment.tbMovOC"), totali, QStringLiteral("NUMERO_DOC")); };
  const auto programma = [&](bool raccolti) {
    db::Transaction tx(*cn);
    db::Recordset head;
    head.OpenParams(QStringLiteral("SELECT * FROM tbMovOC WHERE NUMERO_DOC = 1"), {}, cn);
    head.MoveFirst();
    Denaro costo, imponibile, iva;
    Errore e;
    int r = 0;
    if (raccolti) {
      r = CalcTotMov1(*cn, d, head, QStringLiteral("tbMovvOC"), costo, imponibile, iva, 2, 5, 0, 10, 0, QStringLiteral("6"), e);
    } else {
      db::Recordset righe;
      righe.OpenParams(QStringLiteral("SELECT * FROM tbMovvOC WHERE NUMERO_DOC = 1 ORDER BY SQZ"), {}, cn);
      r = CalcTotMov1(*cn, d, head, righe, costo, imponibile, iva, 2, 5, 0, 10, 0, QStringLiteral("6"), e);
    }
    if (r != 0) {
      ++problems;
      std::fprintf(stderr, "the totals failed: %s\n", qPrintable(e.errore.description()));
      return;
    }
    head.Update();
    tx.commit();
  };
  // The head as the program leaves it: the bare side writes the same values.
  azzera();
  programma(true);
  const db::Result h = admin.execute(QStringLiteral("SELECT %1 FROM moviment.tbMovOC WHERE NUMERO_DOC = 1").arg(totali));
  QVariantList valori;
  for (int c = 0; c < h.columns(); ++c) valori << h.text(0, c);
  const QByteArray aggiorna =
      QStringLiteral("BEGIN; UPDATE tbMovOC SET (%1) = (%2, %3, %4, %5, %6, %7, '%8', %9) WHERE NUMERO_DOC = 1; COMMIT")
          .arg(totali)
          .arg(valori[0].toString(), valori[1].toString(), valori[2].toString(), valori[3].toString(), valori[4].toString(),
               valori[5].toString(), valori[6].toString(), valori[7].toString())
          .toUtf8();
  const QString raggruppa = QStringLiteral(
      "SELECT ALIQCOD, min(CODICE_IVA), sum(CAST(PREZZ_VEND AS numeric)), sum(CAST(QUANTITA AS numeric) * CAST(PREZZ_ACQU AS numeric) "
      "* CAST(VALUTA AS numeric)), sum(CAST(PREZZ_VEND AS numeric)) FILTER (WHERE OMAG <> 0), "
      "sum(CAST(QUANTITA AS numeric)) FILTER (WHERE QUANTITA > 0), sum(CAST(COLLPES AS numeric)) "
      "FROM tbMovvOC WHERE NUMERO_DOC = $1 AND ESCL = 0 AND PREZZ_VEND <> 0 GROUP BY ALIQCOD ORDER BY min(SQZ)");
  const auto nudo = [&] {
    if (leggi(pa, raggruppa, {1}) != 6) ++problems;
    if (!bareExec(pa, aggiorna.constData())) ++problems;
  };
  const qint64 giri0 = cn->roundTrips();
  azzera();
  programma(true);
  const qint64 giri = cn->roundTrips() - giri0;
  const Serie raccolti = pairsStessoStato(kPairs, azzera, [&] { programma(true); }, nudo, stato, "gathered totals", problems);
  const Serie cammino = pairsStessoStato(kPairs, azzera, [&] { programma(false); }, nudo, stato, "walk", problems);
  std::printf("totals of a %d-line document (six rates, stamp duty, charges) among %d lines\n", kRigheDoc,
              kDocumenti * kRighe + kRigheDoc - kRighe);
  stampa("gathered by the server", raccolti);
  std::printf("  %-46s %lld round trips (bare side 2)\n", "  round trips of one computation", qlonglong(giri));
  stampa("the walk over its rows (for comparison)", cammino);
  PQfinish(pa);
  return ditta.esito();
}
