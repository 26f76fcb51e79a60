// The batch invoicing of job orders ("Auto-Fatture (Commesse)") without its window, on
// the demo company with the posting on: 1,000 open job orders of five rows across 200
// customers, once one invoice a job order (1,000 invoices) and once one summary
// invoice a customer (200 invoices of five job orders): each invoice in its own
// transaction with its job orders locked, its number, head, rows, the job orders'
// marks and closing, totals, payment schedule and registration (head, lines, VAT
// rows, open items). Against the bare batched SQL writing the same rows under the
// same rule, one transaction an invoice: the invoice's script (its head, rows,
// marks, job orders closed, instalments, registration head, lines, VAT rows and open
// items, one statement a table) sent at once through libpq. The bare scripts are
// made from what the program wrote; both sides are checked to leave the same rows.
//
// The pairs are interleaved (the side that goes first alternates) after a warm-up run
// of each, on the same data each time; prints the median of the ratios and their
// spread, and the statements and round trips of an invoice, which must not grow with
// its job orders.
#include <QFile>
#include <cstdio>
#include <ctime>
#include <libpq-fe.h>

#include "accounting/engine/MdAutoFatt.h"
#include "accounting/engine/MdPNotaEvas.h"
#include "bench/BenchDitta.h"
#include "bench/BenchSupport.h"
#include "core/engine/ContestoDitta.h"
#include "platform/db/Connection.h"

using namespace morvo;
using namespace morvo::bench;

namespace {

constexpr int kClienti = 200;
constexpr int kCommesse = 1000;
constexpr int kRighe = 5;
constexpr int kPairs = 7;

// While working on the run: AUTOFATT_PAIRS=n for fewer pairs, AUTOFATT_MODO=singole or
// riepilogative for one of the two, AUTOFATT_SOLO=n for n runs of each side timed
// apart (the program's own processor time beside its wall time, and the processor
// time of each side's server process), for a profiler;
// with AUTOFATT_LOG=1 the cluster logs every statement's duration and the plans of
// those over 0.3 ms, copied to /tmp/autofatt_server.log after each run.
int coppie() {
  const int n = qEnvironmentVariableIntValue("AUTOFATT_PAIRS");
  return n > 0 ? n : kPairs;
}

// The tables the run writes rows into, with their key and how a row finds its invoice
// (an expression over the row `t` giving the invoice's NUMERO_DOC).
struct Tabella {
  const char* nome;
  const char* chiave;
  const char* fattura;
};
const Tabella kTabelle[] = {
    {"fatture.tbMovFV26", "NUMERO_DOC", "t.NUMERO_DOC"},
    {"fatture.tbMovvFV26", "SQZ", "t.NUMERO_DOC"},
    {"anni.tbSosp", "SQZ", "(SELECT f.NUMERO_DOC FROM fatture.tbMovFV26 f WHERE f.NUMERO = t.NUMERO AND f.NUMERO_DOC > %1)"},
    {"contabpn.tbPNota26", "NUMREG",
     "(SELECT f.NUMERO_DOC FROM fatture.tbMovFV26 f WHERE f.NUMERO::text = btrim(t.NUMDOC) AND f.NUMERO_DOC > %1)"},
    {"contabpn.tbPNotaa26", "SQZ",
     "(SELECT f.NUMERO_DOC FROM contabpn.tbPNota26 p JOIN fatture.tbMovFV26 f ON f.NUMERO::text = btrim(p.NUMDOC) AND f.NUMERO_DOC > %1 "
     "WHERE p.NUMREG = t.NUMREG)"},
    {"contabpn.tbRegIva26", "SQZ",
     "(SELECT f.NUMERO_DOC FROM contabpn.tbPNota26 p JOIN fatture.tbMovFV26 f ON f.NUMERO::text = btrim(p.NUMDOC) AND f.NUMERO_DOC > %1 "
     "WHERE p.NUMREG = t.NUMREG)"},
    {"anni.tbPartite", "SQZ",
     "(SELECT f.NUMERO_DOC FROM contabpn.tbPNota26 p JOIN fatture.tbMovFV26 f ON f.NUMERO::text = btrim(p.NUMDOC) AND f.NUMERO_DOC > %1 "
     "WHERE p.NUMREG = t.NUMREG)"},
};

}  // namespace

int main(int argc, char** argv) {
  BenchDitta ditta(argc, argv, {.anno = false, .dizionario = true});
  int& problems = ditta.problems;
  db::Connection& admin = ditta.admin;
  schema::CreateCompany(admin, QStringLiteral("002"));
  schema::LoadDemoData(admin);
  AnnoSfx = QStringLiteral("26");
  DataLav = QStringLiteral("300426");
  FmtData = QStringLiteral("ddmmyy");
  StileData = 3;
  NumDec = 2;
  CnfIvaCod = 1;
  CnfPNota = admin.execute(QStringLiteral("SELECT PNOTA FROM anni.tbConf")).value(0, 0).toInt() == 1;
  if (!CnfPNota) {
    std::fprintf(stderr, "the demo company does not post\n");
    return 1;
  }
  // 200 customers like the demo's C005, 1,000 job orders of April of five article rows.
  esegui(admin, QStringLiteral(
      "INSERT INTO clienti.tbClienti (NOMINATIVO, INDIRIZZO, CAP, LOCALITA, PROVINCIA, PART_IVA, ISO, NAZIONE, ESTERO, CEE, PRIVATO, "
      "CODICE_PAG, ALIQCOD, ALIQIVA, PERC_IVA, PERC_IND, VALUTA, PREZZ_LIST, GESTPART, RICARSCON, CODICEPLUS) "
      "SELECT 'CLIENTE BENCH ' || g, 'VIA ROMA ' || g, '25100', 'BRESCIA', 'BS', lpad(g::text, 11, '7'), 'IT', 'ITALIA', 0, 0, 0, "
      "c.CODICE_PAG, 22, 'IVA 22%', 22, 0, 'EURO', 1, 1, 1, 'B' || g FROM generate_series(1, %1) g, "
      "(SELECT CODICE_PAG FROM clienti.tbClienti WHERE CODICEPLUS = 'C005') c;"
      "INSERT INTO commesse.tbCom26 (NUMERO, DATA, DATACONS, CODICE_CF, NOMIN_CF, INDIRIZ_CF, CAP_CF, LOCALIT_CF, PROVINC_CF, PARTIVA_CF, "
      "RUNDOC, EVASO, CODICE_CAUS, TIPO_CAUS, CLFR_CAUS, DESCRIZIONE, OPERATORE, VALUTA, CAMBIO, NUMDEC, ALIQCOD, PERC_IVA, ALIQIVA, "
      "RICARSCON, CODICE_PAG, TOTXXX, TOTLXXX, TOTIVA) "
      "SELECT 90000 + g, lpad((1 + g % 20)::text, 2, '0') || '0426', '300426', c.CODICE, c.NOMINATIVO, c.INDIRIZZO, c.CAP, c.LOCALITA, "
      "c.PROVINCIA, c.PART_IVA, 0, 'Da Evadere', 0, 'P', '', 'COMMESSA BENCH ' || g, 'ADMIN', 'EURO', 1, 2, 22, 22, 'IVA 22%', 0, "
      "c.CODICE_PAG, 0, 0, 0 FROM generate_series(1, %2) g JOIN clienti.tbClienti c ON c.CODICEPLUS = 'B' || (1 + g % %1);"
      "INSERT INTO commesse.tbComm26 (NUMERO_DOC, TIPO, NUMERO, CODICE, DESCRIZION, UNITA_MIS1, QUANTITA2, QUANTITA, QUANTITA1, "
      "PREZZ_ACQU, PREZZ_SCONT, PREZZ_VEND, CODICE_IVA, ALIQCOD, VALUTA, DATACONS, RUN, STATO) "
      "SELECT h.NUMERO_DOC, 'A', a.NUMERO, a.CODICE, a.DESCRIZION, 'NR', r, r, r, 2.10, 6.50, 6.50 * r, 22, 22, 1, '200426', 0, '0' "
      "FROM commesse.tbCom26 h CROSS JOIN generate_series(1, %3) r "
      "JOIN articoli.tbArticoli a ON a.CODICE = 'PF-STAFFA-90' WHERE h.DESCRIZIONE LIKE 'COMMESSA BENCH %%';"
      "UPDATE commesse.tbCom26 h SET TOTXXX = s.t, TOTIVA = round((s.t * 0.22)::numeric, 2) FROM (SELECT NUMERO_DOC, sum(PREZZ_VEND) t "
      "FROM commesse.tbComm26 GROUP BY NUMERO_DOC) s WHERE s.NUMERO_DOC = h.NUMERO_DOC AND h.DESCRIZIONE LIKE 'COMMESSA BENCH %%';"
      "ANALYZE commesse.tbCom26; ANALYZE commesse.tbComm26; ANALYZE clienti.tbClienti")
      .arg(kClienti).arg(kCommesse).arg(kRighe));
  QStringList clienti;
  {
    const db::Result c = admin.execute(QStringLiteral("SELECT CODICE FROM clienti.tbClienti WHERE CODICEPLUS LIKE 'B%' ORDER BY CODICE"));
    for (int i = 0; i < c.rows(); ++i) clienti << c.text(i, 0);
  }
  // What was there before a run: every row above these keys is the run's.
  QVector<qlonglong> soglia;
  for (const Tabella& t : kTabelle)
    soglia << admin.execute(QStringLiteral("SELECT COALESCE(max(%2), 0) FROM %1").arg(QLatin1String(t.nome), QLatin1String(t.chiave))).value(0, 0).toLongLong();
  QString registro;
  if (qEnvironmentVariableIntValue("AUTOFATT_LOG") == 1) {
    // every statement's parse, bind and execution in the cluster's server.log, the
    // plans of those over 0.3 ms with them
    db::Connection su;
    su.open(test::ClusterAdminInfo(QStringLiteral("postgres")));
    su.execute(QStringLiteral("ALTER SYSTEM SET log_min_duration_statement = 0"));
    su.execute(QStringLiteral("ALTER SYSTEM SET log_line_prefix = '%m %p '"));
    su.execute(QStringLiteral("LOAD 'auto_explain'"));
    su.execute(QStringLiteral("ALTER SYSTEM SET session_preload_libraries = 'auto_explain'"));
    su.execute(QStringLiteral("ALTER SYSTEM SET auto_explain.log_min_duration = '0.3ms'"));
    su.execute(QStringLiteral("SELECT pg_reload_conf()"));
    registro = su.execute(QStringLiteral("SHOW data_directory")).text(0, 0) + QStringLiteral("/server.log");
  }
  const ContestoDitta d = ContestoDaGlobali();
  auto cn = std::make_shared<db::Connection>();
  cn->open(ditta.info(QStringLiteral("ARTICOLI")));
  PGconn* pb = bare(ditta.info(QStringLiteral("FATTURE")));
  if (PQstatus(pb) != CONNECTION_OK) {
    std::fprintf(stderr, "bare connection failed\n");
    return 1;
  }

  // Before each run: the job orders open again, the run's rows gone, the keys back.
  const auto prepara = [&] {
    QString s;
    for (int i = int(std::size(kTabelle)) - 1; i >= 0; --i)
      s += QStringLiteral("DELETE FROM %1 WHERE %2 > %3; SELECT setval(pg_get_serial_sequence('%4', '%5'), %6, %7);")
               .arg(QLatin1String(kTabelle[i].nome), QLatin1String(kTabelle[i].chiave))
               .arg(soglia[i])
               .arg(QString::fromLatin1(kTabelle[i].nome).toLower(), QString::fromLatin1(kTabelle[i].chiave).toLower())
               .arg(std::max<qlonglong>(soglia[i], 1))
               .arg(soglia[i] > 0 ? QStringLiteral("true") : QStringLiteral("false"));
    s += QStringLiteral("UPDATE commesse.tbComm26 r SET QUANTITA = QUANTITA2, QUANTITA1 = QUANTITA2, RUN = 0 FROM commesse.tbCom26 h "
                        "WHERE h.NUMERO_DOC = r.NUMERO_DOC AND h.DESCRIZIONE LIKE 'COMMESSA BENCH %';"
                        "UPDATE commesse.tbCom26 SET RUNDOC = 0, EVASO = 'Da Evadere' WHERE DESCRIZIONE LIKE 'COMMESSA BENCH %';"
                        "ANALYZE commesse.tbComm26");
    esegui(admin, s);
  };
  RichiestaAutoFatt r;
  r.dal = QStringLiteral("010426");
  r.al = QStringLiteral("300426");
  r.dataFatture = QStringLiteral("300426");
  r.clienti = clienti;
  r.testoEvaso = QStringLiteral("Evasa");
  r.posta = PostaEvasione;
  EsitoAutoFatt esito;
  const auto nostra = [&] {
    if (ElabAutoFatt(*cn, d, r, esito) != 0 || esito.rifiutate != 0) {
      ++problems;
      std::fprintf(stderr, "the run failed: %s %s\n", qPrintable(esito.errore.errore.description()), qPrintable(esito.testo.left(2000)));
    }
  };
  // What a run leaves: the rows of each table (keys aside) and the job orders' marks.
  const auto stato = [&] {
    QString s;
    for (int i = 0; i < int(std::size(kTabelle)); ++i)
      s += admin.execute(QStringLiteral("SELECT count(*) || '/' || md5(COALESCE(string_agg((to_jsonb(t) - ARRAY['sqz', 'numreg', 'numero_doc', "
                                        "'ssma_timestamp'])::text, ',' ORDER BY t.%2), '')) FROM %1 t WHERE t.%2 > %3")
                                 .arg(QLatin1String(kTabelle[i].nome), QLatin1String(kTabelle[i].chiave))
                                 .arg(soglia[i]))
               .value(0, 0)
               .toString() +
           QLatin1Char('#');
    s += admin.execute(QStringLiteral("SELECT count(*) FILTER (WHERE RUNDOC = 1) FROM commesse.tbCom26 WHERE DESCRIZIONE LIKE 'COMMESSA BENCH %'"))
             .value(0, 0)
             .toString();
    return s;
  };
  // The bare side's scripts, one an invoice, from the rows the program wrote.
  QVector<QByteArray> copioni;
  const auto componi = [&] {
    prepara();
    nostra();
    QHash<qlonglong, QStringList> parti;
    QList<qlonglong> fatture;
    for (int i = 0; i < int(std::size(kTabelle)); ++i) {
      QString dove = QString::fromLatin1(kTabelle[i].fattura);
      if (dove.contains(QLatin1String("%1"))) dove = dove.arg(soglia[0]);
      const db::Result g = admin.execute(QStringLiteral("SELECT f, jsonb_agg(to_jsonb(t) - 'f' ORDER BY t.%2)::text FROM (SELECT t.*, %4 AS f FROM %1 t "
                                                        "WHERE t.%2 > %3) t GROUP BY f ORDER BY f")
                                             .arg(QLatin1String(kTabelle[i].nome), QLatin1String(kTabelle[i].chiave))
                                             .arg(soglia[i])
                                             .arg(dove));
      for (int k = 0; k < g.rows(); ++k) {
        const qlonglong f = g.value(k, 0).toLongLong();
        if (i == 0) fatture << f;
        const QString js = g.text(k, 1);
        parti[f] << QStringLiteral("INSERT INTO %1 SELECT * FROM jsonb_populate_recordset(NULL::%1, $j$%2$j$)").arg(QLatin1String(kTabelle[i].nome), js);
        if (i == 1) {
          // the job orders of the invoice, by its reference rows
          parti[f] << QStringLiteral("UPDATE commesse.tbComm26 SET QUANTITA = 0, QUANTITA1 = QUANTITA2, RUN = 1 WHERE NUMERO_DOC IN "
                                     "(SELECT substring(DESCRIZION FROM '([0-9]+) ')::integer FROM fatture.tbMovvFV26 WHERE NUMERO_DOC = %1 "
                                     "AND DESCRIZION LIKE '%N° %'); UPDATE commesse.tbCom26 SET RUNDOC = 1, EVASO = 'Evasa' WHERE NUMERO_DOC IN "
                                     "(SELECT substring(DESCRIZION FROM '([0-9]+) ')::integer FROM fatture.tbMovvFV26 WHERE NUMERO_DOC = %1 "
                                     "AND DESCRIZION LIKE '%N° %')")
                                  .arg(f);
        }
      }
    }
    copioni.clear();
    for (qlonglong f : fatture) copioni << (QStringLiteral("BEGIN; ") + parti[f].join(QStringLiteral("; ")) + QStringLiteral("; COMMIT")).toUtf8();
  };
  const auto base = [&] {
    for (const QByteArray& c : copioni) {
      PQsendQuery(pb, c.constData());
      while (PGresult* x = PQgetResult(pb)) {
        const ExecStatusType s = PQresultStatus(x);
        if (s != PGRES_COMMAND_OK && s != PGRES_TUPLES_OK) {
          ++problems;
          std::fprintf(stderr, "bare invoice failed: %s\n", PQresultErrorMessage(x));
        }
        PQclear(x);
      }
    }
  };

  std::printf("Batch invoicing of %d job orders of %d rows across %d customers, posting and schedule on:\n", kCommesse, kRighe, kClienti);
  const QByteArray modo = qgetenv("AUTOFATT_MODO");
  for (const bool riepilogo : {false, true}) {
    if ((modo == "singole" && riepilogo) || (modo == "riepilogative" && !riepilogo)) continue;
    r.riepilogative = riepilogo;
    if (const int volte = qEnvironmentVariableIntValue("AUTOFATT_SOLO"); volte > 0) {
      const qlonglong pidNostra = cn->execute(QStringLiteral("SELECT pg_backend_pid()")).value(0, 0).toLongLong(), pidBase = PQbackendPID(pb);
      componi();
      for (int i = 0; i < volte; ++i) {
        prepara();
        const std::clock_t c0 = std::clock();
        const double s0 = processoreDi(pidNostra);
        const double t = ms(nostra);
        const double cpu = double(std::clock() - c0) * 1000.0 / CLOCKS_PER_SEC;
        const double sn = processoreDi(pidNostra) - s0;
        prepara();
        const double sb0 = processoreDi(pidBase);
        const double tb = ms(base);
        const double sb = processoreDi(pidBase) - sb0;
        std::printf("  %s: server processor time ours %.0f ms, bare %.0f ms\n", riepilogo ? "summary" : "single", sn, sb);
        if (!registro.isEmpty()) {
          QFile::remove(QStringLiteral("/tmp/autofatt_server.log"));
          QFile::copy(registro, QStringLiteral("/tmp/autofatt_server.log"));
        }
        std::printf("  %s: the program alone %.1f ms (its own processor time %.1f ms), %d invoices; bare %.1f ms\n", riepilogo ? "summary" : "single", t,
                    cpu, esito.fatture, tb);
      }
      continue;
    }
    componi();
    const Serie s = pairsStessoStato(coppie(), prepara, nostra, base, stato, "batch invoicing", problems);
    stampa(riepilogo ? "200 summary invoices of five job orders" : "1,000 invoices of one job order", s);
    prepara();
    nostra();
    const auto [mi, ma] = std::minmax_element(esito.istruzioni.begin(), esito.istruzioni.end());
    const auto [vi, va] = std::minmax_element(esito.viaggi.begin(), esito.viaggi.end());
    std::printf("  %d invoices; a invoice %lld to %lld statements in %lld to %lld round trips (its job orders' locks, BEGIN and COMMIT included)\n",
                esito.fatture, qlonglong(*mi), qlonglong(*ma), qlonglong(*vi), qlonglong(*va));
  }
  PQfinish(pb);
  return ditta.esito();
}
