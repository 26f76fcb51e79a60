// The payment schedule on company-sized tables: the credit exposure of a customer
// with 5,000 open instalments and 2,000 open orders, among 200,000 instalments and
// 50,000 orders of 1,000 customers, against the bare sums of the same four tables
// through libpq (one round trip of four statements); and the rebuild of a
// 12-instalment schedule of an accompanying invoice (its old items locked and
// deleted, the new ones written, in one transaction) against the bare delete and
// insert of the same rows in one transaction. The rebuild's two sides are checked to
// leave the same rows.
//
// The pairs are interleaved (the side that goes first alternates) after a warm-up
// run of each; prints the median of the ratios and their spread.
#include <cstdio>
#include <libpq-fe.h>

#include "bench/BenchDitta.h"
#include "bench/BenchSupport.h"
#include "core/engine/ContestoDitta.h"
#include "documents/engine/MdCalcPg.h"
#include "parties/engine/MdStdFido.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"

using namespace morvo;
using namespace morvo::bench;

namespace {

constexpr int kClienti = 1000;
constexpr int kRate = 200000;
constexpr int kOrdini = 50000;
constexpr int kPairs = 9;
constexpr int kChiamate = 20;  // exposures timed as one sample

}  // namespace

int main(int argc, char** argv) {
  BenchDitta ditta(argc, argv, {.anno = true, .dizionario = true});
  int& problems = ditta.problems;
  db::Connection& admin = ditta.admin;
  // Customer 1 has 5,000 of the instalments and 2,000 of the orders; the others share the rest.
  esegui(admin, QStringLiteral(
      "INSERT INTO clienti.tbClienti (CODICE, NOMINATIVO) SELECT g, 'CLIENTE ' || g FROM generate_series(1, %1) g;"
      "INSERT INTO anni.tbSosp (CNT, NUMERO, DATA, NUMRATA, DATA_SCAD, TOTXXX, TOTVALUTA, CODICE_CF) "
      "SELECT 'V', g, '150324', 1, '15/04/24', round((g % 997) + 0.37, 2), round((g % 997) + 0.37, 2), "
      "CASE WHEN g <= 5000 THEN 1 ELSE 2 + g % (%1 - 1) END FROM generate_series(1, %2) g;"
      "INSERT INTO moviment.tbMovOC (NUMERO, DATA, CODICE_CF, TOTXXX, RUNDOC) "
      "SELECT g::text, '150324', CASE WHEN g <= 2000 THEN 1 ELSE 2 + g % (%1 - 1) END, round((g % 313) + 0.5, 2), g % 5 "
      "FROM generate_series(1, %3) g;"
      "INSERT INTO bolle.tbMov24 (NUMERO, DATA, CODICE_CF, TOTXXX, RUNDOC) "
      "SELECT g, '150324', 1 + g % %1, 10, 0 FROM generate_series(1, 20000) g;"
      "INSERT INTO moviment.tbMov24 (NUMERO, DATA, CODICE_CF, TOTXXX, RUNDOC, CNT, TIPO_CAUS, CLFR_CAUS) "
      "SELECT g, '150324', 1 + g % %1, 5, 0, 1, 'X', 'C' FROM generate_series(1, 20000) g;"
      "INSERT INTO varie.tbPagam (CODICE_PAG, TIPO, NUMERO_RATE, INIZIO_SCAD, INIZIO_GG, INTERVALLO, INTERV_GG, TP) "
      "VALUES (90, 'RI.BA. MENSILE', 12, 3, 0, 2, 0, '1');"
      "INSERT INTO fatture.tbMovAC24 (NUMERO_DOC, NUMERO, DATA, CODICE_CF, NOMIN_CF, CODICE_PAG, TOTXXX, TOTIVA, CAMBIO, VALUTA) "
      "VALUES (1, 777, '150324', 1, 'CLIENTE 1', 90, 10000, 2200, 1, 'EURO');"
      "ANALYZE anni.tbSosp; ANALYZE moviment.tbMovOC; ANALYZE bolle.tbMov24; ANALYZE moviment.tbMov24")
      .arg(kClienti).arg(kRate).arg(kOrdini));
  const ContestoDitta d = ContestoDaGlobali();

  // ---- The exposure ----
  PGconn* pb = bare(ditta.info(QStringLiteral("ANNI")));
  if (PQstatus(pb) != CONNECTION_OK) {
    std::fprintf(stderr, "bare connection failed\n");
    return 1;
  }
  const char* sums =
      "SELECT COALESCE(SUM(TOTXXX), 0) FROM anni.tbSosp WHERE CODICE_CF = 1;"
      "SELECT COALESCE(SUM(TOTXXX), 0) FROM bolle.tbMov24 WHERE RUNDOC = 0 AND CODICE_CF = 1;"
      "SELECT COALESCE(SUM(TOTXXX), 0) FROM moviment.tbMovOC WHERE RUNDOC = 0 AND CODICE_CF = 1;"
      "SELECT COALESCE(SUM(TOTXXX), 0) FROM moviment.tbMov24 WHERE CNT = 1 AND TIPO_CAUS = 'X' AND CLFR_CAUS = 'C' "
      "AND RUNDOC = 0 AND CODICE_CF = 1";
  double expected = 0;
  {
    // The four sums of the bare side, for the check.
    PGresult* r = PQexec(pb, "SELECT (SELECT COALESCE(SUM(TOTXXX), 0) FROM anni.tbSosp WHERE CODICE_CF = 1) + "
                             "(SELECT COALESCE(SUM(TOTXXX), 0) FROM bolle.tbMov24 WHERE RUNDOC = 0 AND CODICE_CF = 1) + "
                             "(SELECT COALESCE(SUM(TOTXXX), 0) FROM moviment.tbMovOC WHERE RUNDOC = 0 AND CODICE_CF = 1) + "
                             "(SELECT COALESCE(SUM(TOTXXX), 0) FROM moviment.tbMov24 WHERE CNT = 1 AND TIPO_CAUS = 'X' "
                             "AND CLFR_CAUS = 'C' AND RUNDOC = 0 AND CODICE_CF = 1)");
    expected = QString::fromUtf8(PQgetvalue(r, 0, 0)).toDouble();
    PQclear(r);
  }
  const auto ours = [&] {
    int mode = 1;
    double n = 0, o = 0, m = 0;
    Errore e;
    const double v = CalcTotFido(mode, 1, n, o, m, d, e);
    if (e.presente() || std::abs(v - expected) > 0.005) {
      ++problems;
      std::fprintf(stderr, "the exposure is %.2f, %.2f expected: %s\n", v, expected, qPrintable(e.errore.description()));
    }
  };
  const auto base = [&] {
    PQsendQuery(pb, sums);
    int results = 0;
    while (PGresult* r = PQgetResult(pb)) {
      if (PQresultStatus(r) == PGRES_TUPLES_OK) ++results;
      PQclear(r);
    }
    if (results != 4) ++problems;
  };
  std::printf("Credit exposure of a customer with 5,000 instalments and 2,000 open orders (%d calls a sample):\n", kChiamate);
  const Serie fido = pairs(
      kPairs, [] {}, [&] { perChiamata(kChiamate, ours); }, [&] { perChiamata(kChiamate, base); });
  stampa("CalcTotFido against the bare sums", fido);

  // ---- The rebuild of a 12-instalment schedule ----
  auto cn = std::make_shared<db::Connection>();
  cn->open(ditta.info(QStringLiteral("FATTURE")));
  PGconn* pf = bare(ditta.info(QStringLiteral("FATTURE")));
  const auto head = std::make_shared<db::Recordset>();
  head->OpenParams(QStringLiteral("SELECT * FROM fatture.tbMovAC24 WHERE NUMERO_DOC = 1"), {}, cn);
  const auto rebuild = [&] {
    IngressoCalcPg in;
    in.codice = QStringLiteral("13");
    in.numero = 777;
    in.data = QStringLiteral("150324");
    in.codiceCF = 1;
    in.nominCF = QStringLiteral("CLIENTE 1");
    in.codicePag = 90;
    in.importo = Denaro::Di(12200);
    in.iva = Denaro::Di(2200);
    in.testa = head.get();
    in.senzaDomande = true;
    EsitoCalcPg out;
    db::Transaction tx(*cn);
    if (CalcPg(*cn, d, in, out) != 0) {
      ++problems;
      std::fprintf(stderr, "the schedule failed: %s\n", qPrintable(out.errore.errore.description()));
      return;
    }
    tx.commit();
    head->CancelUpdate();
  };
  // What the schedule writes, as the bare side writes it.
  rebuild();
  QString values;
  {
    const db::Result r = admin.execute(QStringLiteral(
        "SELECT string_agg(format('(%L, %s, %L, %s, %L, %s, %s, %s, %s, %L, %s, %s, %L, %L, %s, %L, %L, %s, %s, %s)', "
        "CNT, NUMERO, DATA, NUMRATA, DATA_SCAD, TOTXXX, TOTVALUTA, TOTSALDO, CODICE_CF, NOMIN_CF, ESTERO, GESTPART, "
        "CONTROLLO, TIPO, CODICE_PAG, TP, VALUTA, CAMBIO, RITENUTA, 0), ', ' ORDER BY NUMRATA) "
        "FROM anni.tbSosp WHERE NUMERO = 777 AND CNT = 'A'"));
    values = r.value(0, 0).toString();
  }
  const QByteArray bareRebuild =
      (QStringLiteral("BEGIN; DELETE FROM anni.tbSosp WHERE CNT = 'A' AND NUMERO = 777 AND (NUMEROBIS IS NULL OR rtrim(NUMEROBIS) = '') "
                      "AND EXTRACT(YEAR FROM morvo.data_iso(DATA, 3)) = 2024; "
                      "INSERT INTO anni.tbSosp (CNT, NUMERO, DATA, NUMRATA, DATA_SCAD, TOTXXX, TOTVALUTA, TOTSALDO, CODICE_CF, NOMIN_CF, "
                      "ESTERO, GESTPART, CONTROLLO, TIPO, CODICE_PAG, TP, VALUTA, CAMBIO, RITENUTA, ABBUONO) VALUES ") +
       values + QStringLiteral("; COMMIT"))
          .toUtf8();
  const auto bareSide = [&] {
    PQsendQuery(pf, bareRebuild.constData());
    while (PGresult* r = PQgetResult(pf)) {
      const ExecStatusType s = PQresultStatus(r);
      if (s != PGRES_COMMAND_OK && s != PGRES_TUPLES_OK) {
        ++problems;
        std::fprintf(stderr, "bare rebuild failed: %s\n", PQresultErrorMessage(r));
      }
      PQclear(r);
    }
  };
  const auto stato = [&] {
    return impronta(admin, QStringLiteral("anni.tbSosp WHERE NUMERO = 777 AND CNT = 'A'"),
                    QStringLiteral("NUMRATA, DATA_SCAD, TOTXXX, TOTVALUTA, TOTSALDO, CODICE_CF, TIPO"), QStringLiteral("NUMRATA"));
  };
  std::printf("Rebuild of a 12-instalment schedule among %d instalments:\n", kRate);
  const Serie piano = pairsStessoStato(
      kPairs, [] {}, rebuild, bareSide, stato, "rebuild", problems);
  stampa("CalcPg against the bare delete and insert", piano);
  std::printf("  %lld statements in %lld round trips a rebuild (the transaction's BEGIN and COMMIT included)\n",
              [&] {
                const qint64 s0 = cn->statementsRun();
                rebuild();
                return qlonglong(cn->statementsRun() - s0);
              }(),
              [&] {
                const qint64 r0 = cn->roundTrips();
                rebuild();
                return qlonglong(cn->roundTrips() - r0);
              }());
  PQfinish(pb);
  PQfinish(pf);
  if (problems) std::fprintf(stderr, "%d problems\n", problems);
  return problems ? 1 : 0;
}
