// How long the release of a plan's planned lines into purchase proposals takes
// (RilasciaPianificazione): 20,000 open lines of "Ordini Fornitori", each traced to three
// customer orders, against the best set-based SQL of the same release, written apart from
// the engine as one query string through libpq in one transaction: the settings row
// locked, the plan's earlier proposals and trace rows deleted, then one statement that
// takes the proposals' keys once in the lines' order and writes from that one list the
// proposals (each line read by its key), their trace rows (the lines' own, by the index
// on SQZ) and the lines' marks, and one update of the plan.
//
// Both sides start from the same data each time (lines open, no proposal, identities
// restarted), so the proposals' keys agree too; the proposals, their trace rows, the lines'
// marks and the plan's flags are compared by md5 before the timing; a difference fails the
// bench. The release's round trips on its connection are printed at 2,000 and 20,000
// lines: they do not grow with the lines.
#include <QFile>
#include <cstdio>
#include <libpq-fe.h>

#include "bench/BenchDitta.h"
#include "bench/BenchSupport.h"
#include "core/engine/ContestoDitta.h"
#include "core/engine/Globals.h"
#include "planning/engine/Rilascio.h"
#include "platform/db/Connection.h"
#include "tests/support/TestCluster.h"

using namespace morvo;
using namespace morvo::bench;

namespace {

constexpr int kPairs = 7;

// `linee` open lines of the settings row `imp`, three trace rows each; a line in ten a bill
// of materials, a line in seven with a note.
QString dati(int imp, int linee) {
  return QStringLiteral(
             "TRUNCATE produz.tbPianiff, produz.tbTracc, produz.tbOrdForn, produz.tbTracc1 RESTART IDENTITY;"
             "INSERT INTO produz.tbPianiff (CODICE, TIPOELAB, CODART, CODART1, DESCRIZION, UNITA_MIS1, QUANTITA, VALUTA, CODICE_CF, "
             "RIFORD, DATADOC, DATACONS, DIST, NUMERO, TEMP_APPRV, CODICE_IVA, ALIQCOD, PERC_IND, NOTE, NOMENCL, ESCL, VAR, VAR1, "
             "VX00, VX1, VX5, CODDS, PESONETTO, TARA, REVV, PREZZ_ACQU, SCON_RICAR, SCONTO1, SCONTO2, PREZZ_VEND) "
             "SELECT %1, 1, 'C' || lpad(CAST(n AS text), 6, '0'), 'P' || (n % 50), 'ARTICOLO ' || n, 'PZ.', 1 + n % 40, 1, 801 + n % 3, "
             "n % 300 + 1, '010524', to_char(DATE '2024-06-10' + n % 200, 'DDMMYY'), CASE WHEN n % 10 = 0 THEN 1 ELSE 0 END, n, 0, "
             "22, 1, 0, CASE WHEN n % 7 = 0 THEN 'NOTA ' || n END, 'NC', 0, CASE WHEN n % 5 = 0 THEN 'ROSSO' END, NULL, "
             "n % 3, 1.5, NULL, 'DS', 0.25, 0.01, 'A', 2.5 + n % 9, 10, 0, 0, (1 + n % 40) * 2.25 "
             "FROM generate_series(1, %2) n;"
             "INSERT INTO produz.tbTracc (CODPIAN, SQZ, RIFORD, QUANTITA) "
             "SELECT 1, p.SQZ, (p.SQZ * 3 + k) % 300 + 1, k + 1 FROM produz.tbPianiff p CROSS JOIN generate_series(0, 2) k ORDER BY p.SQZ, k;"
             "ANALYZE produz.tbPianiff; ANALYZE produz.tbTracc")
      .arg(imp)
      .arg(linee);
}

// The release as one query string: `righe` the array text of the lines' keys.
QByteArray nudo(int imp, const QString& righe) {
  const QString cols = QStringLiteral(
      "CODPIAN, CODICE, CODICE1, DESCRIZION, UNITA_MIS1, QUANTITA, PREZZ_ACQU, VALUTA, SCON_RICAR, SCONTO1, SCONTO2, PREZZ_VEND, "
      "CODICE_IVA, ALIQCOD, PERC_IND, NOTE, CODICE_CF, NUMERO, DATACONS, UNITA_MIS2, VAR, VAR1, VX00, VX1, VX2, VX3, VX4, VX5, VX6, VX7, "
      "VX8, VX9, VX10, CODDS, CODDSSP, CODDSVR, PESONETTO, TARA, NOMENCL, REVV, ESCL, PERFCORR, CARPROD");
  const QString vals = QStringLiteral(
      "1, p.CODART, p.CODART1, p.DESCRIZION, p.UNITA_MIS1, p.QUANTITA, p.PREZZ_ACQU, p.VALUTA, p.SCON_RICAR, p.SCONTO1, p.SCONTO2, "
      "p.PREZZ_VEND, p.CODICE_IVA, p.ALIQCOD, p.PERC_IND, CASE WHEN trim(p.NOTE) = '' THEN NULL ELSE p.NOTE END, p.CODICE_CF, p.NUMERO, p.DATACONS, p.UNITA_MIS2, "
      "p.VAR, p.VAR1, p.VX00, p.VX1, p.VX2, p.VX3, p.VX4, p.VX5, p.VX6, p.VX7, p.VX8, p.VX9, p.VX10, p.CODDS, p.CODDSSP, p.CODDSVR, "
      "p.PESONETTO, p.TARA, p.NOMENCL, p.REVV, COALESCE(p.ESCL, 0), 0, CASE WHEN p.DIST = 1 AND s.DEPOSITO > 0 THEN 1 ELSE 0 END");
  return QStringLiteral(
             "BEGIN; SELECT 1 FROM produz.tbPianif WHERE CODICE = %1 FOR UPDATE; "
             "DELETE FROM produz.tbTracc1 WHERE CODPIAN IS NULL OR CODPIAN = 1; DELETE FROM produz.tbOrdForn WHERE CODPIAN = 1; "
             "WITH k AS MATERIALIZED (SELECT u.sqz, u.ord, nextval('produz.tbordforn_sqz_seq') AS nuovo "
             "FROM unnest(CAST('%3' AS integer[])) WITH ORDINALITY u(sqz, ord)), "
             "ins AS (INSERT INTO produz.tbOrdForn (SQZ, %4) SELECT k.nuovo, %5 FROM k "
             "JOIN produz.tbPianiff p ON p.CODICE = %1 AND p.SQZ = k.sqz AND p.ELAB = 0 JOIN produz.tbPianif s ON s.CODICE = %1), "
             "tr AS (INSERT INTO produz.tbTracc1 (CODPIAN, SQZ, RIFORD, QUANTITA) SELECT 1, k.nuovo, t.RIFORD, t.QUANTITA FROM k "
             "JOIN produz.tbTracc t ON t.SQZ = k.sqz ORDER BY k.ord, t.SQZ1) "
             "UPDATE produz.tbPianiff p SET ELAB = 1 FROM k WHERE p.CODICE = %1 AND p.SQZ = k.sqz AND p.ELAB = 0; "
             "UPDATE produz.tbPianoP SET ELAB1 = 1, DATAULT = '%2' WHERE CODICE = 1; COMMIT")
      .arg(imp)
      .arg(QStringLiteral("01/06/24"), righe, cols, vals)
      .toUtf8();
}

}  // namespace

int main(int argc, char** argv) {
  BenchDitta ditta(argc, argv, {.anno = true, .dizionario = true});
  int& problems = ditta.problems;
  db::Connection& admin = ditta.admin;
  DataLav = QStringLiteral("010624");
  esegui(admin, QStringLiteral("INSERT INTO produz.tbPianoP (CODICE, DESCRIZION1) VALUES (1, 'MRP 1')"));
  const int imp =
      admin.execute(QStringLiteral("INSERT INTO produz.tbPianif (CODPIAN, RAGGRUP, DEPOSITO) VALUES (1, 3, 1) RETURNING CODICE"))
          .value(0, 0)
          .toInt();
  const ContestoDitta d = ContestoDaGlobali();
  db::Connection cn;
  cn.open(ditta.info(QStringLiteral("PRODUZ")));
  PGconn* pa = bare(ditta.info(QStringLiteral("PRODUZ")));
  if (PQstatus(pa) != CONNECTION_OK) {
    std::fprintf(stderr, "bare connection failed\n");
    return 1;
  }
  Risposte risposte;
  risposte.registra(126, true);
  const auto prepara = [&] {
    esegui(admin, QStringLiteral("TRUNCATE produz.tbOrdForn, produz.tbTracc1 RESTART IDENTITY; UPDATE produz.tbPianiff SET ELAB = 0; "
                                 "UPDATE produz.tbPianoP SET ELAB1 = 0, DATAULT = NULL"));
  };
  const auto stato = [&] {
    return impronta(admin, QStringLiteral("produz.tbOrdForn"),
                    QStringLiteral("SQZ, CODPIAN, CODICE, CODICE1, DESCRIZION, UNITA_MIS1, QUANTITA, PREZZ_ACQU, VALUTA, SCON_RICAR, "
                                   "SCONTO1, SCONTO2, PREZZ_VEND, CODICE_IVA, ALIQCOD, PERC_IND, NOTE, CODICE_CF, NUMERO, DATACONS, "
                                   "UNITA_MIS2, VAR, VAR1, VX00, VX1, VX2, VX3, VX4, VX5, VX6, VX7, VX8, VX9, VX10, CODDS, CODDSSP, "
                                   "CODDSVR, PESONETTO, TARA, NOMENCL, REVV, ESCL, PERFCORR, CARPROD, ELAB"),
                    QStringLiteral("SQZ")) +
           QLatin1Char(' ') +
           impronta(admin, QStringLiteral("produz.tbTracc1"), QStringLiteral("SQZ1, CODPIAN, SQZ, RIFORD, QUANTITA"), QStringLiteral("SQZ1")) +
           QLatin1Char(' ') + impronta(admin, QStringLiteral("produz.tbPianiff"), QStringLiteral("SQZ, ELAB"), QStringLiteral("SQZ")) +
           QLatin1Char(' ') + impronta(admin, QStringLiteral("produz.tbPianoP"), QStringLiteral("ELAB1, ELAB2, ELAB3, DATAULT"), QStringLiteral("CODICE"));
  };
  const auto righeDi = [](int linee, IngressoRilascio& in) {
    in.piano = 1;
    in.posizione = 0;
    QStringList testo;
    for (int i = 1; i <= linee; ++i) {
      in.righe << i;
      testo << QString::number(i);
    }
    return QString(QLatin1Char('{') + testo.join(QLatin1Char(',')) + QLatin1Char('}'));
  };

  // MORVO_BENCH_SOLO=n: one release of n lines by the engine, then one by the bare side, every
  // statement of both logged by the server with its plan, times and buffers
  // (MORVO_BENCH_LOG=file gets the log)
  const int solo = qEnvironmentVariableIntValue("MORVO_BENCH_SOLO");
  if (solo > 0) {
    esegui(admin, dati(imp, solo));
    IngressoRilascio in;
    const QByteArray sql = nudo(imp, righeDi(solo, in));
    db::Connection su;
    su.open(test::ClusterAdminInfo(NomeDatabase));
    su.execute(QStringLiteral("ALTER DATABASE %1 SET session_preload_libraries = 'auto_explain'").arg(NomeDatabase));
    for (const char* o : {"auto_explain.log_min_duration = 0", "auto_explain.log_analyze = on", "auto_explain.log_buffers = on",
                          "auto_explain.log_nested_statements = on", "log_min_duration_statement = 0"})
      su.execute(QStringLiteral("ALTER DATABASE %1 SET %2").arg(NomeDatabase, QString::fromLatin1(o)));
    db::Connection cl;
    cl.open(ditta.info(QStringLiteral("PRODUZ")));
    PGconn* pl = bare(ditta.info(QStringLiteral("PRODUZ")));
    prepara();
    EsitoRilascio out;
    const double t = ms([&] { RilasciaPianificazione(cl, d, in, risposte, out); });
    const QString s1 = stato();
    prepara();
    const double tn = ms([&] {
      if (!bareExec(pl, sql.constData())) ++problems;
    });
    std::printf("one release of %d lines: %.1f ms, %d proposals, refusal %d %s; the bare side %.1f ms, %s\n", solo, t,
                out.proposte, out.rifiuto, qPrintable(out.errore.errore.description()), tn,
                s1 == stato() ? "the same rows" : "DIFFERENT ROWS");
    for (const char* o : {"session_preload_libraries", "log_min_duration_statement"})
      su.execute(QStringLiteral("ALTER DATABASE %1 RESET %2").arg(NomeDatabase, QString::fromLatin1(o)));
    const QString log = qEnvironmentVariable("MORVO_BENCH_LOG");
    if (!log.isEmpty()) {
      QFile::remove(log);
      QFile::copy(test::ClusterSocket() + QStringLiteral("/server.log"), log);
    }
    PQfinish(pl);
    PQfinish(pa);
    return ditta.esito();
  }

  std::printf("The release of planned lines into purchase proposals, three trace rows a line (load %s)\n", caricoMacchina().constData());
  qint64 viaggi[2] = {0, 0};
  int giro = 0;
  for (const int linee : {2000, 20000}) {
    esegui(admin, dati(imp, linee));
    IngressoRilascio in;
    const QByteArray sql = nudo(imp, righeDi(linee, in));
    int proposte = 0;
    const auto nostra = [&] {
      EsitoRilascio out;
      if (RilasciaPianificazione(cn, d, in, risposte, out) != 0 || out.rifiutato() || out.domanda != 0) {
        ++problems;
        std::fprintf(stderr, "the release failed: %d %s %s\n", out.rifiuto, qPrintable(out.testoRifiuto),
                     qPrintable(out.errore.errore.description()));
      }
      proposte = out.proposte;
    };
    const auto nuda = [&] {
      if (!bareExec(pa, sql.constData())) {
        ++problems;
        bareExec(pa, "ROLLBACK");
      }
    };
    prepara();
    const qint64 s0 = cn.statementsRun(), t0 = cn.roundTrips();
    nostra();
    const qint64 statements = cn.statementsRun() - s0, trips = cn.roundTrips() - t0;
    viaggi[giro++] = trips;
    const int tracce = admin.execute(QStringLiteral("SELECT count(*) FROM produz.tbTracc1")).value(0, 0).toInt();
    if (proposte != linee || tracce != 3 * linee) {
      ++problems;
      std::fprintf(stderr, "%d proposals and %d trace rows for %d lines\n", proposte, tracce, linee);
    }
    if (problems) break;
    const Serie s = pairsStessoStato(kPairs, prepara, nostra, nuda, stato, "release", problems);
    std::printf(" %d lines, %d trace rows (load %s)\n", linee, 3 * linee, caricoMacchina().constData());
    stampa("against the set-based release (1 round trip)", s);
    std::printf("  %-46s %lld statements, %lld round trips\n", "the release", statements, trips);
  }
  if (!problems && viaggi[0] != viaggi[1]) {
    ++problems;
    std::fprintf(stderr, "the round trips grow with the lines: %lld and %lld\n", viaggi[0], viaggi[1]);
  }
  PQfinish(pa);
  return ditta.esito();
}
