// The job-order monitor and the summary of a year's job-order rows, on 10,000 job
// orders in four years (2,500 a year, ten rows each):
//   - "Calcola" of the monitor over the four years (the work table locked against
//     other workstations, emptied and filled from the four headers in one transaction)
//     and the list read whole, every value, against the bare DELETE and
//     INSERT ... SELECT ... UNION ALL in one transaction sent at once and the same list
//     query through libpq; both checked to leave the same rows;
//   - "Analisi Commesse", option 7, over the 25,000 rows of the newest year: the
//     grouped statement read into a recordset, the shipped report run on its rows and
//     written to PDF, against the bare grouped statement through libpq, every value
//     read.
// The pairs are interleaved (the side that goes first alternates) after one warm-up
// run of each; prints the median of the ratios, their spread and the machine's load.
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <libpq-fe.h>

#include "bench/BenchDitta.h"
#include "bench/BenchSupport.h"
#include "joborders/engine/MdMonitorComm.h"
#include "joborders/engine/MonitorCommIniziale.h"
#include "joborders/engine/MdStampeComm.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/report/Render.h"
#include "platform/report/Report.h"
#include "printing/engine/MdDefinizioni.h"
#include "schema/Schema.h"

using namespace morvo;
using namespace morvo::bench;

namespace {

constexpr int kPerAnno = 2500;
constexpr int kRighe = 10;
constexpr int kPairs = 9;

const QStringList kImpostazioni = commesse::ImpostazioniMonitorIniziali();

QString carico() {
  QFile f(QStringLiteral("/proc/loadavg"));
  if (!f.open(QIODevice::ReadOnly)) return QStringLiteral("?");
  return QString::fromLatin1(f.readAll()).section(QLatin1Char(' '), 0, 2);
}

// Every value of a recordset's rows read.
long leggiTutto(db::Recordset& rs) {
  long n = 0;
  const int c = rs.FieldCount();
  for (; !rs.Eof(); rs.MoveNext())
    for (int i = 0; i < c; ++i) n += rs.Value(i).isNull() ? 0 : 1;
  return n;
}

}  // namespace

int main(int argc, char** argv) {
  BenchDitta ditta(argc, argv);
  int& problems = ditta.problems;
  db::Connection& admin = ditta.admin;
  std::printf("load before: %s\n", qPrintable(carico()));
  for (int y = 23; y <= 26; ++y) {
    const QString a = QString::number(y);
    schema::CreateYear(admin, QStringLiteral("001"), a);
    esegui(admin, QStringLiteral(
        "INSERT INTO commesse.tbCom%1 (NUMERO_DOC, NUMERO, DATA, DATACONS, CODICE_CF, NOMIN_CF, EVASO, DESCRIZIONE, CODDES, "
        "CODPROD, TOTXXX, RICARSCON, TIPO_CAUS, CLFR_CAUS) "
        "SELECT g, g, lpad((1 + g % 28)::text, 2, '0') || lpad((1 + g % 12)::text, 2, '0') || '%1', "
        "lpad((1 + g % 28)::text, 2, '0') || lpad((1 + (g + 1) % 12)::text, 2, '0') || '%1', 1 + g % 400, "
        "'CLIENTE ' || (1 + g % 400), CASE WHEN g % 3 = 0 THEN 'Evaso' ELSE 'Da Evadere' END, 'COMMESSA ' || g || ' DEL %1', "
        "'COD-' || (g % 50), 'PF-' || (g % 120), (g % 997) * 10.5, g % 2, 'P', 'P' FROM generate_series(1, %2) g;"
        "INSERT INTO commesse.tbComm%1 (NUMERO_DOC, TIPO, CODICE, DESCRIZION, UNITA_MIS1, QUANTITA2, QUANTITA, QUANTITA1, "
        "PREZZ_ACQU, PREZZ_VEND, CODCENTRO, DATACONS, RUN, STATO) "
        "SELECT d, CASE WHEN r % 3 = 0 THEN 'L' ELSE 'A' END, 'ART-' || ((d * 7 + r) % 300), 'ARTICOLO ' || ((d * 7 + r) % 300), "
        "'NR', 1 + r, 1 + r, 0, 2.5 + r, (1 + r) * (3.75 + (d % 40)), CASE WHEN r % 3 = 0 THEN 1 + r % 5 ELSE 0 END, "
        "lpad((1 + d % 28)::text, 2, '0') || lpad((1 + d % 12)::text, 2, '0') || '%1', 0, '0' "
        "FROM generate_series(1, %2) d, generate_series(1, %3) r;"
        "ANALYZE commesse.tbCom%1; ANALYZE commesse.tbComm%1")
                          .arg(a)
                          .arg(kPerAnno)
                          .arg(kRighe));
  }

  db::ConnectionInfo ci = ditta.info(QStringLiteral("COMMESSE"));
  auto cn = std::make_shared<db::Connection>();
  cn->open(ci);
  PGconn* pc = bare(ci);
  if (PQstatus(pc) != CONNECTION_OK) {
    std::fprintf(stderr, "bare connection failed\n");
    return 1;
  }

  // ---- "Calcola" and the list ----
  commesse::ImpostazioniMonitor imp;
  commesse::RigaErrata errata;
  if (!commesse::LeggiImpostazioniMonitor(kImpostazioni, commesse::ColonneTestataCommesse(*cn, QStringLiteral("26")), imp, errata)) {
    std::fprintf(stderr, "settings refused at line %d\n", errata.riga);
    return 1;
  }
  commesse::RicreaTabellaMonitor(*cn, imp);
  const QString elenco = QStringLiteral("SELECT * FROM tbTmpCom ORDER BY ANNO DESC, NUMERO_DOC DESC");
  long letti = 0;
  const auto programma = [&] {
    commesse::CalcoloMonitor out;
    commesse::CalcolaMonitor(*cn, imp, 2023, 2026, out);
    if (out.righe != 4 * kPerAnno) {
      ++problems;
      std::fprintf(stderr, "Calcola copied %lld rows\n", out.righe);
    }
    db::Recordset rs;
    rs.OpenParams(elenco, {}, cn);
    letti = leggiTutto(rs);
  };
  QStringList colonne;
  for (const commesse::VoceMonitor& v : imp.elenco()) colonne.append(v.colonna);
  colonne << QStringLiteral("RICARSCON") << QStringLiteral("TIPO_CAUS") << QStringLiteral("CLFR_CAUS");
  QStringList parti;
  for (int y = 26; y >= 23; --y)
    parti.append(QStringLiteral("SELECT %1, %2 FROM commesse.tbCom%2").arg(colonne.join(QStringLiteral(", "))).arg(y));
  const QByteArray riempi = QStringLiteral("BEGIN; DELETE FROM commesse.tbTmpCom; INSERT INTO commesse.tbTmpCom (%1, ANNO) %2; COMMIT")
                                .arg(colonne.join(QStringLiteral(", ")), parti.join(QStringLiteral(" UNION ALL ")))
                                .toUtf8();
  const QByteArray lista = QByteArray("SELECT * FROM commesse.tbTmpCom ORDER BY ANNO DESC, NUMERO_DOC DESC");
  const auto nudo = [&] {
    if (!bareExec(pc, riempi.constData())) ++problems;
    if (righeLette(PQexec(pc, lista.constData()), lista) != 4 * kPerAnno) ++problems;
  };
  const auto stato = [&] {
    return impronta(admin, QStringLiteral("commesse.tbTmpCom"), colonne.join(QStringLiteral(", ")) + QStringLiteral(", ANNO"),
                    QStringLiteral("ANNO, NUMERO_DOC"));
  };
  const Serie calcola = pairsStessoStato(kPairs, [] {}, programma, nudo, stato, "monitor's Calcola", problems);
  std::printf("\"Calcola\" of the monitor over %d job orders in four years, and the list read whole (%ld values)\n", 4 * kPerAnno,
              letti);
  stampa("Calcola + list", calcola);
  std::printf("  load after: %s\n", qPrintable(carico()));

  // ---- "Analisi Commesse", option 7, to PDF ----
  QTemporaryDir dir;
  bool ok = false;
  InstallaDefinizioni(dir.path(), true, &ok);
  if (!ok) {
    std::fprintf(stderr, "the report definitions were not installed\n");
    return 1;
  }
  const report::Definition def = report::LoadDefinition(dir.filePath(QStringLiteral("CommRiep.rpt")));
  commesse::SceltaAnalisi scelta;
  scelta.opzione = 7;
  scelta.dal = QDate(2026, 1, 1);
  scelta.al = QDate(2026, 12, 31);
  const commesse::RichiestaAnalisi richiesta = commesse::ElabAnalComm(scelta);
  int pagine = 0, gruppi = 0;
  const auto analisi = [&] {
    const commesse::RichiestaAnalisi q = commesse::ElabAnalComm(scelta);
    auto rs = std::make_shared<db::Recordset>();
    rs->OpenParams(q.riepilogo.sql, q.riepilogo.params, cn);
    report::RunInput in;
    in.tables.append(report::FromRecordset(*rs, def.tables.isEmpty() ? QStringLiteral("tbComm") : def.tables[0].name));
    gruppi = int(in.tables[0].rows.size());
    report::Runner runner(def, in);
    runner.SetParameters();
    for (const QString& f : q.stampa.frm) {
      const qsizetype piu = f.indexOf(QLatin1Char('+'));
      in.formulas.insert(f.left(piu).toLower(), f.mid(piu + 1));
    }
    runner.SetFormulas();
    runner.SetSelection();
    runner.SetSorts();
    const report::Document doc = runner.Execute();
    pagine = int(doc.pages.size());
    report::WritePdf(doc, dir.filePath(QStringLiteral("riepilogo.pdf")));
  };
  const auto raggruppa = [&] {
    if (leggi(pc, richiesta.riepilogo.sql, {QStringLiteral("2026-01-01"), QStringLiteral("2026-12-31")}) <= 0) ++problems;
  };
  const Serie pdf = pairs(kPairs, [] {}, analisi, raggruppa);
  std::printf("\"Analisi Commesse\", option 7, over the %d rows of 2026: %d grouped rows, %d pages of PDF\n", kPerAnno * kRighe, gruppi,
              pagine);
  stampa("summary to PDF", pdf);
  std::printf("  load after: %s\n", qPrintable(carico()));
  PQfinish(pc);
  cn->close();
  return ditta.esito();
}
