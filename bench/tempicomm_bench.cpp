// How long "Evasione" of a time record of 500 rows takes: 500 job-order lines of one
// work centre, each priced by its own production sheet, shared by the program's run
// (the record, its rows, the sheets' hours and the eligible lines read first, then the
// lines' locks, the lines, the shares and the fulfilment written in one transaction)
// against one read of the hours and one UPDATE ... FROM (VALUES ...) of the lines
// through libpq. Before every run the lines, the shares and the record are put back;
// both sides are checked to leave the same lines.
//
// The pairs are interleaved (the side that goes first alternates) after one warm-up
// run of each; prints the median of the ratios and their spread.
#include <cstdio>
#include <libpq-fe.h>

#include "bench/BenchDitta.h"
#include "bench/BenchSupport.h"
#include "core/engine/ContestoDitta.h"
#include "engineering/engine/MdTempiComm.h"
#include "platform/db/Connection.h"
#include "schema/Schema.h"

using namespace morvo;
using namespace morvo::bench;

namespace {
constexpr int kRighe = 500;
constexpr int kPairs = 9;
}  // namespace

int main(int argc, char** argv) {
  BenchDitta ditta(argc, argv);
  int& problems = ditta.problems;
  db::Connection& admin = ditta.admin;
  schema::CreateYear(admin, QStringLiteral("001"), QStringLiteral("26"));
  esegui(admin, QStringLiteral(
      "INSERT INTO commesse.tbCom26 (NUMERO_DOC, DATA, RUNDOC) VALUES (1, '100326', 0);"
      "INSERT INTO produz.tbSdPrd (NUMERO_DOC, NUMERO, CODICE, CONFIRM) SELECT g, g, 'ART' || g, 1 FROM generate_series(1, %1) g;"
      "INSERT INTO produz.tbSdPrdd (NUMERO_DOC, CODICE_CC, QUANT_CC) SELECT g, 5, 0.01 * (1 + g % 9) FROM generate_series(1, %1) g;"
      "INSERT INTO commesse.tbComm26 (SQZ, NUMERO_DOC, CODICE, CODCENTRO, RIFSP, RUN, ESCL, STATO, PREZZ_ACQU, DATACONS) "
      "  SELECT g, 1, 'ART' || g, 5, g, 0, 0, '0', 20 + g % 30, '300326' FROM generate_series(1, %1) g;"
      "INSERT INTO produz.tbProduzCm26 (NUMERO_DOC, CODICE_CC, CODICE_OPER, OPERATORE, TEMPOTOT, STATO, RUNDOC) "
      "  VALUES (1, 5, 3, 'ROSSI', 480, 2, 0);"
      "INSERT INTO produz.tbProduzCmm26 (NUMERO_DOC, RIFCOMM, DATADOC, CODICE, RIFSP, DATACONS) "
      "  SELECT 1, 1, '100326', 'ART' || g, g, '300326' FROM generate_series(1, %1) g;"
      "ANALYZE produz.tbSdPrdd; ANALYZE commesse.tbComm26; ANALYZE produz.tbProduzCmm26")
                      .arg(kRighe));
  const auto azzera = [&] {
    admin.execute(QStringLiteral("UPDATE commesse.tbComm26 SET TEMPOCNS = 0, COSTOCNS = 0, STATO = '0', CODICE_OPER = 0"));
    admin.execute(QStringLiteral("UPDATE produz.tbProduzCmm26 SET QUANTITA1 = 0"));
    admin.execute(QStringLiteral("UPDATE produz.tbProduzCm26 SET RUNDOC = 0, EVASO = ''"));
  };
  const auto stato = [&] {
    return impronta(admin, QStringLiteral("commesse.tbComm26"), QStringLiteral("SQZ, TEMPOCNS, COSTOCNS, STATO, CODICE_OPER"),
                    QStringLiteral("SQZ"));
  };
  ContestoDitta contesto;
  contesto.PathDitta = QStringLiteral("C:\\MORVOW\\DITTE\\DITTA001\\");
  contesto.PathAltro = QStringLiteral("C:\\MORVOW\\ALTRO\\");
  contesto.CnfNumDecQ = 2;
  contesto.CnfNumDecD = 2;
  db::Connection cn;
  cn.open(ditta.info(QStringLiteral("PRODUZ")));
  PGconn* pa = bare(ditta.info(QStringLiteral("PRODUZ")));
  if (PQstatus(pa) != CONNECTION_OK) {
    std::fprintf(stderr, "bare connection failed\n");
    return 1;
  }
  const auto programma = [&] {
    IngressoEvasione in;
    in.anno = QStringLiteral("26");
    in.numeroDoc = 1;
    in.testoEvaso = QStringLiteral("EVASO");
    EsitoEvasione out;
    if (EvasioneTempiComm(cn, contesto, in, out) != 0) {
      ++problems;
      std::fprintf(stderr, "the run stopped: %d %s\n", out.rifiuto, qPrintable(out.errore.errore.description()));
    }
  };
  // The best plain SQL: the hours read, the shares computed here, the lines written at once.
  const auto nudo = [&] {
    PGresult* r = PQexec(pa, "SELECT r.SQZ, d.QUANT_CC, c.PREZZ_ACQU FROM produz.tbProduzCmm26 r JOIN produz.tbSdPrdd d "
                             "ON d.NUMERO_DOC = r.RIFSP AND d.CODICE_CC = 5 JOIN commesse.tbComm26 c ON c.SQZ = r.RIFSP "
                             "WHERE r.NUMERO_DOC = 1 ORDER BY r.SQZ");
    const int n = PQntuples(r);
    double h = 0;
    for (int i = 0; i < n; ++i) h += std::atof(PQgetvalue(r, i, 1));
    QByteArray values;
    for (int i = 0; i < n; ++i) {
      const double q = std::round(480 * std::atof(PQgetvalue(r, i, 1)) / h * 100) / 100;
      const double c = std::round(q * std::atof(PQgetvalue(r, i, 2)) * 100) / 100;
      if (!values.isEmpty()) values += ',';
      values += "(" + QByteArray(PQgetvalue(r, i, 0)) + "," + QByteArray::number(q, 'g', 17) + "," + QByteArray::number(c, 'g', 17) + ")";
    }
    PQclear(r);
    const QByteArray sql = "UPDATE commesse.tbComm26 t SET TEMPOCNS = COALESCE(t.TEMPOCNS, 0) + v.q, COSTOCNS = COALESCE(t.COSTOCNS, 0) + v.c, "
                           "STATO = '3', CODICE_OPER = 3 FROM (VALUES " + values + ") AS v(k, q, c) WHERE t.SQZ = v.k";
    if (!bareExec(pa, sql.constData())) ++problems;
  };
  const qint64 giri0 = cn.roundTrips();
  azzera();
  programma();
  const qint64 giri = cn.roundTrips() - giri0;
  const Serie s = pairsStessoStato(kPairs, azzera, programma, nudo, stato, "time sharing", problems);
  std::printf("\"Evasione\" of a record of %d rows over %d job-order lines\n", kRighe, kRighe);
  stampa("time sharing", s);
  std::printf("  %-46s %lld round trips (bare side 2)\n", "  round trips of one run", qlonglong(giri));
  PQfinish(pa);
  return ditta.esito();
}
