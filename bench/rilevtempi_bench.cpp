// How long a month of time recording against job orders takes: 50 operators at one
// station's work centre (in hours), 22 working days, four periods a day each, every
// period a new working row, its start and its close, through the time-recording
// engine (the row inserted with the centre and the operator, the station keeping the
// row as written; each command run on those values and written by one statement
// while the row still has that version and is free), against bare SQL writing the
// same values through libpq: one
// INSERT and two UPDATEs a period, prepared. Before every run the rows are emptied;
// both sides are checked to leave the same rows.
//
// The pairs are interleaved (the side that goes first alternates) after one warm-up
// run of each; prints the median of the ratios and their spread.
#include <cmath>
#include <cstdio>
#include <libpq-fe.h>

#include "bench/BenchDitta.h"
#include "bench/BenchSupport.h"
#include "core/engine/ContestoDitta.h"
#include "joborders/engine/MdRilevTempi.h"
#include "platform/db/Connection.h"
#include "schema/Schema.h"

using namespace morvo;
using namespace morvo::bench;

namespace {
constexpr int kOperatori = 50;
constexpr int kGiorni = 22;
constexpr int kCommesse = 10;
constexpr int kPairs = 9;
constexpr double kCosto = 37.5;  // an hour of the centre
// The four periods of a day: start, end, and the hours from one to the other (the
// minute of the end counts).
struct Periodo {
  const char* inizio;
  const char* fine;
  double ore;
};
constexpr Periodo kPeriodi[] = {{"0800", "0859", 1.0}, {"1000", "1129", 1.5}, {"1300", "1414", 1.25}, {"1500", "1659", 2.0}};

QString data(int giorno) { return QStringLiteral("%10326").arg(giorno + 1, 2, 10, QLatin1Char('0')); }
}  // namespace

int main(int argc, char** argv) {
  BenchDitta ditta(argc, argv);
  int& problems = ditta.problems;
  db::Connection& admin = ditta.admin;
  schema::CreateYear(admin, QStringLiteral("001"), QStringLiteral("26"));
  esegui(admin, QStringLiteral(
      "INSERT INTO articoli.tbCC (CODICE, DESCRIZION, UNITA_MIS1, TIPOLAV1, COSTOL1) VALUES (3, 'MONTAGGIO', 'ORE', 'MONTAGGIO', %1);"
      "INSERT INTO articoli.tbOperat (CODICE, NOMINATIVO, REPARTO) SELECT g, 'OPERATORE ' || g, 'MONTAGGIO' FROM generate_series(1, %2) g;"
      "INSERT INTO commesse.tbCom26 (NUMERO_DOC, DATA, RUNDOC, ALIQCOD, PERC_IVA, PERC_IND, PREVCONS) "
      "  SELECT g, '010326', 0, 22, 22, 0, 0 FROM generate_series(1, %3) g")
                      .arg(kCosto)
                      .arg(kOperatori)
                      .arg(kCommesse));
  ContestoDitta contesto;
  contesto.PathDitta = QStringLiteral("C:\\MORVOW\\DITTE\\DITTA001\\");
  contesto.PathAltro = QStringLiteral("C:\\MORVOW\\ALTRO\\");
  contesto.FmtData = QStringLiteral("ddmmyy");
  contesto.CnfNumDecQ = 2;
  contesto.CnfNumDecD = 2;
  db::Connection cn;
  cn.open(ditta.info(QStringLiteral("COMMESSE")));
  PGconn* pa = bare(ditta.info(QStringLiteral("COMMESSE")));
  if (PQstatus(pa) != CONNECTION_OK) {
    std::fprintf(stderr, "bare connection failed\n");
    return 1;
  }
  // The station's centre, read once as the station box reads it.
  const auto centro = commesse::LeggiCentroTempi(cn, contesto, 3);
  if (!centro) {
    std::fprintf(stderr, "no work centre\n");
    return 1;
  }
  const QVariantMap testata{{QStringLiteral("ALIQCOD"), 22}, {QStringLiteral("PERC_IVA"), 22.0}, {QStringLiteral("PERC_IND"), 0.0}};

  const auto azzera = [&] { admin.execute(QStringLiteral("TRUNCATE commesse.tbComm26")); };
  const auto stato = [&] {
    return impronta(admin, QStringLiteral("commesse.tbComm26"),
                    QStringLiteral("NUMERO_DOC, TIPO, CODICE1, UNITA_MIS2, VALUTA, SCON_RICAR, FI, DATACONS, STATO, CODICE_IVA, ALIQCOD, "
                                   "PERC_IND, PREZZ_ACQU, PREZZ_SCONT, SCONTO1, SCONTO2, PREZZ_VEND, PREZZ_IVATO, CODCENTRO, DESCRIZION, "
                                   "NUMLAV, UNITA_MIS1, CODICE_OPER, DATAINIZ, ORAINIZ, DATAFIN, ORAFIN, QUANTITA, QUANTITA1, QUANTITA2, "
                                   "PREZZ_ORIG, COLLPES"),
                    QStringLiteral("CODICE_OPER, substr(DATACONS, 3, 2), substr(DATACONS, 1, 2), ORAINIZ"));
  };

  const auto programma = [&] {
    for (int g = 0; g < kGiorni; ++g) {
      contesto.DataLav = data(g);
      for (int op = 1; op <= kOperatori; ++op)
        for (const Periodo& p : kPeriodi) {
          commesse::NuovaRigaTempi n;
          n.anno = QStringLiteral("26");
          n.commessa = 1 + op % kCommesse;
          n.testata = testata;
          n.centro = centro;
          n.operatore = op;
          commesse::RigaTempi riga;
          commesse::InserisciRigaTempi(cn, contesto, n, &riga);
          commesse::ComandoTempi c;
          c.dataLav = contesto.DataLav;
          c.parolaOre = QStringLiteral("ORE");
          c.daLettura = true;
          c.utPrd = op;
          c.tipo = commesse::ComandoTempi::Inizio;
          c.adesso = QString::fromLatin1(p.inizio);
          const commesse::EsitoTempi a = commesse::RegistraComandoTempi(cn, contesto, n.anno, riga, c);
          c.tipo = commesse::ComandoTempi::Chiusura;
          c.adesso = QString::fromLatin1(p.fine);
          const commesse::EsitoTempi b = commesse::RegistraComandoTempi(cn, contesto, n.anno, riga, c);
          if (a.rifiuto || a.domanda || b.rifiuto || b.domanda) {
            ++problems;
            std::fprintf(stderr, "a command was refused: %d %d %d %d\n", a.rifiuto, a.domanda, b.rifiuto, b.domanda);
            return;
          }
        }
    }
  };

  // The best plain SQL: the same values, prepared statements, one INSERT and two
  // UPDATEs a period.
  const auto prepara = [&](const char* nome, const char* sql) {
    PGresult* r = PQprepare(pa, nome, sql, 0, nullptr);
    if (PQresultStatus(r) != PGRES_COMMAND_OK) {
      ++problems;
      std::fprintf(stderr, "prepare failed: %s\n", PQresultErrorMessage(r));
    }
    PQclear(r);
  };
  prepara("nuova",
          "INSERT INTO commesse.tbComm26 (NUMERO_DOC, TIPO, CODICE1, UNITA_MIS2, VALUTA, SCON_RICAR, FI, DATACONS, STATO, CODICE_IVA, "
          "ALIQCOD, PERC_IND, PREZZ_ACQU, PREZZ_SCONT, SCONTO1, SCONTO2, PREZZ_VEND, PREZZ_IVATO, CODCENTRO, DESCRIZION, NUMLAV, "
          "UNITA_MIS1, CODICE_OPER) VALUES ($1, 'L', '', 1, 1, 0, 1, $2, '0', 22, 22, 0, $3, $3, 0, 0, 0, 0, 3, 'MONTAGGIO', 1, 'ORE', $4) "
          "RETURNING SQZ");
  prepara("inizio", "UPDATE commesse.tbComm26 SET DATAINIZ = $2, ORAINIZ = $3, DATAFIN = $2, ORAFIN = '', STATO = '1', CODICE_OPER = $4 "
                    "WHERE SQZ = $1");
  prepara("chiusura",
          "UPDATE commesse.tbComm26 SET STATO = '2', QUANTITA = $2, QUANTITA1 = $2, QUANTITA2 = $2, COLLPES = $2, PREZZ_ACQU = $3, "
          "PREZZ_SCONT = $3, PREZZ_ORIG = $3, PREZZ_VEND = $4, PREZZ_IVATO = $5, DATAFIN = $6, ORAFIN = $7 WHERE SQZ = $1");
  const auto esegue = [&](const char* nome, std::initializer_list<QByteArray> valori, QByteArray* sqz) {
    std::vector<QByteArray> t(valori);
    std::vector<const char*> v;
    for (const QByteArray& x : t) v.push_back(x.constData());
    PGresult* r = PQexecPrepared(pa, nome, int(v.size()), v.data(), nullptr, nullptr, 0);
    const ExecStatusType s = PQresultStatus(r);
    if (s != PGRES_COMMAND_OK && s != PGRES_TUPLES_OK) {
      ++problems;
      std::fprintf(stderr, "bare statement failed: %s\n", PQresultErrorMessage(r));
    } else if (sqz) {
      *sqz = QByteArray(PQgetvalue(r, 0, 0));
    }
    PQclear(r);
  };
  const QByteArray costo = QByteArray::number(kCosto, 'g', 17);
  const auto nudo = [&] {
    for (int g = 0; g < kGiorni; ++g) {
      const QByteArray giorno = data(g).toLatin1();
      for (int op = 1; op <= kOperatori; ++op)
        for (const Periodo& p : kPeriodi) {
          QByteArray sqz;
          const QByteArray o = QByteArray::number(op);
          esegue("nuova", {QByteArray::number(1 + op % kCommesse), giorno, costo, o}, &sqz);
          esegue("inizio", {sqz, giorno, p.inizio, o}, nullptr);
          // In cents, half away from zero, as the program's money rounds.
          const long long centesimi = std::llround(kCosto * p.ore * 100);
          const double vend = double(centesimi) / 100, ivato = double((centesimi * 122 + 50) / 100) / 100;
          esegue("chiusura",
                 {sqz, QByteArray::number(p.ore, 'g', 17), costo, QByteArray::number(vend, 'g', 17), QByteArray::number(ivato, 'g', 17),
                  giorno, p.fine},
                 nullptr);
        }
    }
  };

  const qint64 giri0 = cn.roundTrips();
  azzera();
  programma();
  const qint64 giri = cn.roundTrips() - giri0;
  const Serie s = pairsStessoStato(kPairs, azzera, programma, nudo, stato, "month of recordings", problems);
  const int periodi = kGiorni * kOperatori * int(std::size(kPeriodi));
  std::printf("A month of time recording: %d operators, %d days, %d periods (new row, start, close)\n", kOperatori, kGiorni, periodi);
  stampa("month of recordings", s);
  std::printf("  %-46s %.2f round trips a period (bare side 3)\n", "  round trips", double(giri) / periodi);
  PQfinish(pa);
  return ditta.esito();
}
