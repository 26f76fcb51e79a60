// How long the order schedule's "Evasione" with "All" takes over 1,000 rows: 100
// customer orders of 10 rows in two warehouses, every row with a quantity to deliver
// (the odd ones the whole open quantity, the even ones 4 of 10), planned and fulfilled
// into one delivery note an order (each its own transaction: the order's rows locked
// and read again, the head numbered under the numbering lock, the lines posted on their
// layers and counters and written, the order rows' quantities and marks, the orders'
// fulfilled marks), on a company of 100,000 more articles and 1,000,000 layers; against
// the bare statements that leave the same rows (heads, rows, counters, layers and
// detail, order rows and heads) through libpq, one statement a table and kind of
// change:
//  - committed a document at a time, as the program must commit them (a failure keeps
//    the documents before it): each document's statements one transaction sent at
//    once, the statements prepared once on the connection;
//  - and, for reference, all 100 documents in one transaction sent at once.
// Beside it, in the same run, the same 100 orders each turned into a movement by
// GeneraDocumento alone against its own bare statements (as morvo_bench_genera), and
// the quotient of the two ratios: what the schedule's grouping and order-row work add.
//
// Both sides start from the same data, put back before every run, and must leave the
// same tables; the pairs are interleaved (the side that goes first alternates) after
// one warm-up run of each. Prints the median of the ratios and their spread.
#include <QApplication>
#include <QFile>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <libpq-fe.h>
#include <map>
#include <tuple>
#include <vector>

#include "core/engine/Globals.h"
#include "platform/db/Connection.h"
#include "schema/Schema.h"
#include "stock/engine/MovInvv.h"
#include "warehouse/engine/MdEvasScad.h"
#include "bench/BenchDitta.h"
#include "bench/BenchSupport.h"
#include "tests/support/TestCluster.h"

using namespace morvo;
using namespace morvo::bench;

namespace {

// MORVO_BENCH_PAIRS=n runs fewer pairs while trying a change; the figures kept are of 9
int coppie() {
  const int n = qEnvironmentVariableIntValue("MORVO_BENCH_PAIRS");
  return n > 0 ? n : 9;
}
constexpr int kOrders = 100;
constexpr int kRowsEach = 10;
constexpr int kLines = kOrders * kRowsEach;
constexpr int kCompanyArticles = 100000;
constexpr int kLayersEach = 10;
constexpr int kFirstOther = 1000001;
constexpr int kEarlier = 2000;  // documents of the year before the run, in each target table

const std::vector<TabellaBench> kTabelle = {{"articoli.tbArt", "NUMERO", true},     {"articoli.tbArt2", "NUMERO", true},
                            {"articoli.tbSituaz", "SQZ", true},     {"articoli.tbSituaz2", "SQZ", true},
                            {"articoli.tbSituaz0", "SQZ1", true},   {"moviment.tbMovOC", "NUMERO_DOC", false},
                            {"moviment.tbMovvOC", "SQZ", false},    {"moviment.tbMov24", "NUMERO_DOC", false},
                            {"moviment.tbMovv24", "SQZ", false},    {"bolle.tbMov24", "NUMERO_DOC", false},
                            {"bolle.tbMovv24", "SQZ", false}};

}  // namespace

int main(int argc, char** argv) {
  BenchDitta ditta(argc, argv, {.anno = true, .dizionario = true});
  int& problems = ditta.problems;
  db::Connection& admin = ditta.admin;
  // a loaded machine must not cut the set-up's long statements, on the server or here
  admin.execute(QStringLiteral("SET statement_timeout = 0"));
  db::DefaultStatementTimeout = 3600;
  const db::ConnectionInfo art = ditta.info(QStringLiteral("ARTICOLI"));
  admin.execute(QStringLiteral("INSERT INTO articoli.tbDepositi (CODICE, TIPO) VALUES (2, 'MAGAZZINO 2') ON CONFLICT DO NOTHING"));
  schema::CreateWarehouse(admin, QStringLiteral("001"), 2);
  esegui(admin, QStringLiteral(
      "INSERT INTO articoli.tbArticoli (NUMERO, CODICE, DESCRIZION, UNITA_MIS1, PREZZ_ACQU) "
      "SELECT g, 'ALTRO-' || g, 'ARTICOLO ' || g, 'PZ.', 6 FROM generate_series(%1, %1 + %2 - 1) g;"
      "INSERT INTO articoli.tbArt (NUMERO, QUANTITA) SELECT NUMERO, 100 FROM articoli.tbArticoli;"
      "INSERT INTO articoli.tbArt2 (NUMERO, QUANTITA) SELECT NUMERO, 100 FROM articoli.tbArticoli;"
      "INSERT INTO articoli.tbSituaz (NUMERO, QUANTITA, ORDINATO, IMPEGNATO, PREZZ_ACQU, VALUTA, CODICE_CF, UNITA_MIS1, DATA) "
      "SELECT a, 10, 0, 0, 5 + l, 1, 0, 'PZ.', '2024-01-01' FROM generate_series(%1, %1 + %2 - 1) a "
      "CROSS JOIN generate_series(1, %3) l ORDER BY a, l;"
      "VACUUM ANALYZE articoli.tbArticoli; VACUUM ANALYZE articoli.tbArt; VACUUM ANALYZE articoli.tbArt2; VACUUM ANALYZE articoli.tbSituaz;"
      "INSERT INTO varie.tbCausaliMg (CODICE_CAUS, DESC_CAUS, TIPOLOGIA, CLIENT_FORN) VALUES (5, 'VENDITA', 'S', 'C'), "
      "(25, 'ORDINE CLIENTE', 'X', 'C') ON CONFLICT (CODICE_CAUS) DO UPDATE SET TIPOLOGIA = EXCLUDED.TIPOLOGIA, "
      "CLIENT_FORN = EXCLUDED.CLIENT_FORN")
                    .arg(kFirstOther)
                    .arg(kCompanyArticles)
                    .arg(kLayersEach));
  PGconn* pc = bare(art);
  bareExec(pc, "SET statement_timeout = 0");

  // The rows' articles, one an order row, each with one layer in the warehouse of its
  // order (even orders the first, odd ones the second): 25 in stock, 10 committed.
  // Order o (1 to 100) is customer 40 + o % 7's, row r of it is article (o - 1) * 10 + r.
  esegui(admin, QStringLiteral(
      "TRUNCATE moviment.tbMovOC, moviment.tbMovvOC, moviment.tbMov24, moviment.tbMovv24, bolle.tbMov24, bolle.tbMovv24 RESTART IDENTITY;"
      "DROP SCHEMA IF EXISTS bench CASCADE;"
      "INSERT INTO articoli.tbArticoli (NUMERO, CODICE, DESCRIZION, UNITA_MIS1, PREZZ_ACQU) "
      "SELECT g, 'ART-' || g, 'ARTICOLO ' || g, 'PZ.', 6 FROM generate_series(1, %1) g;"
      "INSERT INTO articoli.tbArt (NUMERO, QUANTITA, ORDINATO, IMPEGNATO) SELECT NUMERO, 25, 0, "
      "CASE WHEN ((NUMERO - 1) / %3) % 2 = 1 THEN 10 ELSE 0 END FROM articoli.tbArticoli WHERE NUMERO < %2;"
      "INSERT INTO articoli.tbArt2 (NUMERO, QUANTITA, ORDINATO, IMPEGNATO) SELECT NUMERO, 25, 0, "
      "CASE WHEN ((NUMERO - 1) / %3) % 2 = 0 THEN 10 ELSE 0 END FROM articoli.tbArticoli WHERE NUMERO < %2;"
      "INSERT INTO articoli.tbSituaz (NUMERO, QUANTITA, ORDINATO, IMPEGNATO, PREZZ_ACQU, VALUTA, CODICE_CF, UNITA_MIS1, DATA) "
      "SELECT NUMERO, 25, 0, 10, 6, 1, 0, 'PZ.', '2024-03-01' FROM articoli.tbArticoli WHERE NUMERO < %2 AND ((NUMERO - 1) / %3) % 2 = 1 "
      "ORDER BY NUMERO;"
      "INSERT INTO articoli.tbSituaz2 (NUMERO, QUANTITA, ORDINATO, IMPEGNATO, PREZZ_ACQU, VALUTA, CODICE_CF, UNITA_MIS1, DATA) "
      "SELECT NUMERO, 25, 0, 10, 6, 1, 0, 'PZ.', '2024-03-01' FROM articoli.tbArticoli WHERE NUMERO < %2 AND ((NUMERO - 1) / %3) % 2 = 0 "
      "ORDER BY NUMERO;"
      "INSERT INTO moviment.tbMovOC (NUMERO_DOC, NUMERO, DATA, DATACONS, CODICE_CAUS, TIPO_CAUS, CLFR_CAUS, CODICE_CF, NOMIN_CF, "
      "RICARSCON, DEPOSITO, RUNDOC) SELECT o, o::text, '150324', '300324', 25, 'X', 'C', 40 + o % 7, 'CLIENTE ' || (40 + o % 7), 0, "
      "(o - 1) % 2, 0 FROM generate_series(1, %4) o;"
      "INSERT INTO moviment.tbMovvOC (NUMERO_DOC, NUMERO, CODICE, DESCRIZION, UNITA_MIS1, QUANTITA, QUANTITA2, QUANTITA1, PREZZ_ACQU, "
      "PREZZ_VEND, PREZZ_SCONT, CODICE_IVA, VALUTA, DATACONS, RUN, ESCL) SELECT (NUMERO - 1) / %3 + 1, NUMERO, CODICE, 'RIGA', 'PZ.', 10, 10, "
      "CASE WHEN NUMERO % 2 = 1 THEN 10 ELSE 4 END, 6, 100, 10, 22, 1, '300324', 0, 0 FROM articoli.tbArticoli WHERE NUMERO < %2 "
      "ORDER BY NUMERO;"
      "SELECT setval(pg_get_serial_sequence('moviment.tbmovoc', 'numero_doc'), %4);"
      "CREATE SCHEMA bench")
                    .arg(kLines)
                    .arg(kFirstOther)
                    .arg(kRowsEach)
                    .arg(kOrders));
  // The year's delivery notes and movements as a company has them by March: 2,000 of
  // each, ten lines apiece, in their tables before the run (analysed with the rest).
  for (const char* schema : {"bolle", "moviment"})
    esegui(admin, QStringLiteral(
        "INSERT INTO %1.tbMov24 (NUMERO_DOC, NUMERO, DATA, CODICE_CAUS, TIPO_CAUS, CLFR_CAUS, CODICE_CF, NOMIN_CF, DEPOSITO, RUNDOC) "
        "SELECT d, d, '010324', 5, 'S', 'C', 40 + d % 7, 'CLIENTE ' || (40 + d % 7), (d - 1) % 2, 1 FROM generate_series(1, %2) d;"
        "INSERT INTO %1.tbMovv24 (NUMERO_DOC, NUMERO, RIFOCF, CODICE, DESCRIZION, UNITA_MIS1, QUANTITA, PREZZ_ACQU, PREZZ_VEND, "
        "PREZZ_SCONT, CODICE_IVA, VALUTA, ESCL) SELECT d, a, 0, 'ALTRO-' || a, 'RIGA', 'PZ.', 2, 6, 20, 10, 22, 1, 0 "
        "FROM generate_series(1, %2) d CROSS JOIN generate_series(1, %3) r CROSS JOIN LATERAL (SELECT %4 + (d * %3 + r) % %5 AS a) x "
        "ORDER BY d, r")
                      .arg(QString::fromLatin1(schema))
                      .arg(kEarlier)
                      .arg(kRowsEach)
                      .arg(kFirstOther)
                      .arg(kCompanyArticles));
  CopieBench copie(admin, kTabelle, QStringLiteral("NUMERO < %1").arg(kFirstOther));
  copie.copia();
  const auto prepara = [&] { copie.prepara(); };

  // MORVO_BENCH_LOG=file: the server logs every statement of the runs (parse, bind and
  // execution, each with its time), copied to that file at the end
  const QString logServer = qEnvironmentVariable("MORVO_BENCH_LOG");
  if (!logServer.isEmpty()) {
    db::Connection su;
    su.open(test::ClusterAdminInfo(art.database));
    su.execute(QStringLiteral("ALTER DATABASE %1 SET log_min_duration_statement = 0").arg(art.database));
  }
  const auto copiaLog = [&] {
    if (logServer.isEmpty()) return;
    QFile::remove(logServer);
    QFile::copy(test::ClusterSocket() + QStringLiteral("/server.log"), logServer);
  };
  auto cn = std::make_shared<db::Connection>();
  cn->open(art);
  int righe = 0, documenti = 0;
  qint64 statements = 0, trips = 0;
  RichiestaEvasScad scad;
  scad.all = true;
  scad.destinazione = DestinazioneScad::Ddt;
  scad.data = QStringLiteral("150324");
  const auto evadi = [&] {
    const qint64 s0 = cn->statementsRun(), t0 = cn->roundTrips();
    EsitoEvasScad piano, out;
    if (PreparaEvasScad(*cn, ContestoDaGlobali(), scad, piano) != 0 || EvasScadOrd(*cn, ContestoDaGlobali(), scad, piano.documenti, out) != 0) {
      ++problems;
      std::fprintf(stderr, "the schedule's run failed: %s %s %s\n", qPrintable(piano.avvisi.join(QLatin1Char(' '))),
                   qPrintable(out.avvisi.join(QLatin1Char(' '))), qPrintable(out.errore.errore.description()));
      return;
    }
    documenti = out.documenti.size();
    righe = 0;
    for (const DocumentoScad& d : out.documenti) righe += d.righe.size();
    statements = cn->statementsRun() - s0;
    trips = cn->roundTrips() - t0;
  };
  const auto genera = [&] {
    const qint64 s0 = cn->statementsRun(), t0 = cn->roundTrips();
    righe = 0;
    documenti = 0;
    for (int o = 1; o <= kOrders; ++o) {
      RichiestaGenerazione r;
      r.tabellaSorgente = QStringLiteral("tbMovOC");
      r.numeroSorgente = o;
      r.chiamante = QStringLiteral("Ordini Cliente");
      r.tabellaDestinazione = QStringLiteral("tbMov24");
      r.testa = {{"DATA", "150324"}, {"DATACONS", "150324"}, {"CODICE_CAUS", 5}, {"TIPO_CAUS", "S"}, {"CLFR_CAUS", "C"},
                 {"CODICE_CF", 40 + o % 7}, {"DEPOSITO", (o - 1) % 2}};
      r.modo = 2;
      r.codice = QStringLiteral("12");
      EsitoGenerazione out;
      if (GeneraDocumento(*cn, ContestoDaGlobali(), r, out) != 0) {
        ++problems;
        std::fprintf(stderr, "the generation failed: %s\n", qPrintable(out.movinvv.avvisi.join(QLatin1Char(' '))));
        return;
      }
      righe += out.movinvv.righe;
      ++documenti;
    }
    statements = cn->statementsRun() - s0;
    trips = cn->roundTrips() - t0;
  };
  const auto misura = [&](const std::function<void()>& nostra, const char* nome) -> std::pair<Serie, Serie> {
    const QString statoSql = copie.statoSql();
    prepara();
    nostra();
    const QString atteso = admin.execute(statoSql).value(0, 0).toString();
    // The bare statements of the same changes: per table the rows added, changed and
    // gone, each with the order (so the document) it belongs to. A document's rows are
    // its head and lines (the map below), its order's head and rows, and its articles'
    // counters, layers and detail.
    esegui(admin, QStringLiteral("DROP TABLE IF EXISTS bench.mappa; CREATE TABLE bench.mappa (schema text, numero_doc int, ordine int)"));
    for (const char* schema : {"bolle", "moviment"})
      admin.execute(QStringLiteral("INSERT INTO bench.mappa SELECT '%1', NUMERO_DOC, min((substr(CODICE, 5)::int - 1) / %2 + 1) FROM %1.tbMovv24 "
                                   "WHERE CODICE LIKE 'ART-%' GROUP BY NUMERO_DOC")
                        .arg(QString::fromLatin1(schema))
                        .arg(kRowsEach));
    const auto ordineDi = [&](const TabellaBench& t) {
      const QString n = QString::fromLatin1(t.nome);
      if (t.perArticolo) return QStringLiteral("(t.NUMERO - 1) / %1 + 1").arg(kRowsEach);
      if (n == QLatin1String("moviment.tbMovOC") || n == QLatin1String("moviment.tbMovvOC")) return QStringLiteral("t.NUMERO_DOC");
      return QStringLiteral("(SELECT m.ordine FROM bench.mappa m WHERE m.schema = '%1' AND m.numero_doc = t.NUMERO_DOC)").arg(n.section(QLatin1Char('.'), 0, 0));
    };
    const auto letterale = [&](const QString& s) { return copie.letterale(s); };
    // all in one transaction: one statement a table and kind, the rows as literals
    QByteArray nudo = "BEGIN;";
    // a document at a time: each table's three statements prepared once on the bare
    // connection, as the program prepares its own; a document's script binds and runs them
    std::map<int, QByteArray> perDoc;
    QByteArray preparate = "DEALLOCATE ALL;";
    bool senzaDoc = false;
    for (const TabellaBench& t : kTabelle) {
      const QString n = QString::fromLatin1(t.nome), k = QString::fromLatin1(t.chiave), c = CopieBench::copiaDi(t), o = ordineDi(t);
      const QString colonne = copie.colonne(t);
      QStringList da;
      for (const QString& col : colonne.split(QStringLiteral(", "))) da << QStringLiteral("v.") + col;
      const QString nome = QString(n).replace(QLatin1Char('.'), QLatin1Char('_'));
      const QString inserisci = QStringLiteral("INSERT INTO %1 SELECT * FROM json_populate_recordset(NULL::%1, %2);");
      const QString aggiorna = QStringLiteral("UPDATE %1 t SET (%2) = (%3) FROM json_populate_recordset(NULL::%1, %4) v WHERE t.%5 = v.%5;");
      preparate += (QStringLiteral("PREPARE nuda_i_%1(json) AS ").arg(nome) + inserisci.arg(n, QStringLiteral("$1")) +
                    QStringLiteral("PREPARE nuda_u_%1(json) AS ").arg(nome) + aggiorna.arg(n, colonne, da.join(QStringLiteral(", ")), QStringLiteral("$1"), k) +
                    QStringLiteral("PREPARE nuda_d_%1(int[]) AS DELETE FROM %2 WHERE %3 = ANY ($1);").arg(nome, n, k))
                       .toUtf8();
      // the table's changes, all of them (`per` "0") or by document, as (document, rows)
      const auto righe = [&](const QString& sql, const QString& per) {
        std::vector<std::pair<int, QString>> v;
        const db::Result r = admin.execute(sql.arg(per));
        for (int i = 0; i < r.rows(); ++i) {
          if (r.isNull(i, 0)) senzaDoc = true;
          v.emplace_back(r.value(i, 0).toInt(), r.text(i, 1));
        }
        return v;
      };
      const QString nuove = QStringLiteral("SELECT %5, json_agg(t) FROM %1 t WHERE NOT EXISTS (SELECT 1 FROM %2 c WHERE c.%3 = t.%3)%4 GROUP BY 1")
                                .arg(n, c, k, t.perArticolo ? QStringLiteral(" AND NUMERO < %1").arg(kFirstOther) : QString(), QStringLiteral("%1"));
      const QString cambiate =
          QStringLiteral("SELECT %5, json_agg(t) FROM (SELECT * FROM %1%4 EXCEPT SELECT * FROM %2) t WHERE EXISTS (SELECT 1 FROM %2 c WHERE c.%3 = t.%3) GROUP BY 1")
              .arg(n, c, k, copie.filtro(t), QStringLiteral("%1"));
      const QString via =
          QStringLiteral("SELECT %4, string_agg(t.%3::text, ',') FROM %2 t WHERE NOT EXISTS (SELECT 1 FROM %1 x WHERE x.%3 = t.%3) GROUP BY 1").arg(n, c, k, QStringLiteral("%1"));
      for (const auto& [d, j] : righe(nuove, QStringLiteral("0"))) nudo += inserisci.arg(n, letterale(j)).toUtf8();
      for (const auto& [d, j] : righe(cambiate, QStringLiteral("0"))) nudo += aggiorna.arg(n, colonne, da.join(QStringLiteral(", ")), letterale(j), k).toUtf8();
      for (const auto& [d, j] : righe(via, QStringLiteral("0"))) nudo += QStringLiteral("DELETE FROM %1 WHERE %2 IN (%3);").arg(n, k, j).toUtf8();
      for (const auto& [d, j] : righe(nuove, o)) perDoc[d] += QStringLiteral("EXECUTE nuda_i_%1(%2);").arg(nome, letterale(j)).toUtf8();
      for (const auto& [d, j] : righe(cambiate, o)) perDoc[d] += QStringLiteral("EXECUTE nuda_u_%1(%2);").arg(nome, letterale(j)).toUtf8();
      for (const auto& [d, j] : righe(via, o)) perDoc[d] += QStringLiteral("EXECUTE nuda_d_%1('{%2}');").arg(nome, j).toUtf8();
    }
    nudo += "COMMIT";
    if (senzaDoc) {
      ++problems;
      std::fprintf(stderr, "a changed row belongs to no document\n");
    }
    if (!bareExec(pc, preparate.constData())) ++problems;
    std::vector<QByteArray> scripts;
    for (auto& [o, sql] : perDoc) scripts.push_back("BEGIN;" + sql + "COMMIT");
    // The physical limit of the whole schedule in one transaction: the new rows by
    // COPY, the changed ones by a narrow UPDATE of the columns that changed, the gone
    // ones by key (the state is still the one our side left).
    const CopieBench::Limite limite = copie.limite();
    const auto fisica = [&] {
      if (!bareCopia(pc, limite.sql, limite.righe)) ++problems;
    };
    const auto nuda = [&] {
      if (!bareExec(pc, nudo.constData())) ++problems;
    };
    const auto nudaPerDoc = [&] {
      for (const QByteArray& sql : scripts)
        if (!bareExec(pc, sql.constData())) ++problems;
    };
    const auto stato = [&] { return admin.execute(statoSql).value(0, 0).toString(); };
    verificaStato(prepara, nuda, stato, atteso, "the bare statements do not leave what our side leaves", problems);
    verificaStato(prepara, nudaPerDoc, stato, atteso, "the bare statements a document do not leave what our side leaves", problems);
    verificaStato(prepara, fisica, stato, atteso, "the COPY limit does not leave what our side leaves", problems);
    const QByteArray carico0 = caricoMacchina();
    const Serie s = pairs(coppie(), prepara, nostra, nuda);
    const Serie sd = pairs(coppie(), prepara, nostra, nudaPerDoc);
    const Serie c = pairs(coppie(), prepara, nostra, fisica);
    verificaStato(prepara, nostra, stato, atteso, "a timed run left other tables", problems);
    std::printf("%s: %d orders of %d rows in two warehouses (%d documents, %d rows), company of %d more articles and %d layers; "
                "load %s to %s\n",
                nome, kOrders, kRowsEach, documenti, righe, kCompanyArticles, kCompanyArticles * kLayersEach, carico0.constData(),
                caricoMacchina().constData());
    std::printf("  statements %lld (%.2f a row), round trips %lld (%.2f a document)\n", statements, double(statements) / kLines, trips,
                documenti > 0 ? double(trips) / documenti : 0.0);
    stampa("against the rows written a document at a time", sd);
    stampa("against the same, all in one transaction", s);
    stampaLato("against the COPY limit, in one transaction", c, contaIstruzioni(limite.sql), 1 + int(limite.righe.size()));
    if (scripts.size() != size_t(documenti)) {
      ++problems;
      std::fprintf(stderr, "the bare side made %zu transactions for %d documents\n", scripts.size(), documenti);
    }
    return std::make_pair(sd, s);
  };
  CnfFiscMg = false;
  // MORVO_BENCH_SOLO=n: n runs of the schedule alone, each with the processor time of the
  // program and of its server process (the cluster runs on this machine), which the
  // machine's load moves less than the wall time
  if (const int volte = qEnvironmentVariableIntValue("MORVO_BENCH_SOLO"); volte > 0) {
    const qlonglong pid = cn->execute(QStringLiteral("SELECT pg_backend_pid()")).value(0, 0).toLongLong();
    for (int i = 0; i < volte; ++i) {
      prepara();
      const std::clock_t c0 = std::clock();
      const double s0 = processoreDi(pid);
      const double t = ms(evadi);
      const double cpu = double(std::clock() - c0) * 1000.0 / CLOCKS_PER_SEC;
      std::printf("  the schedule alone %.1f ms: its own processor time %.1f ms, its server's %.0f ms; %d documents, %lld round trips\n", t, cpu,
                  processoreDi(pid) - s0, documenti, trips);
    }
    cn->close();
    PQfinish(pc);
    copiaLog();
    return ditta.esito();
  }
  const auto [e, eUna] = misura(evadi, "order schedule \"Evasione\" with \"All\" into delivery notes");
  const auto [g, gUna] = misura(genera, "generation of a movement from each order");
  for (const auto& [a, b, come] : {std::tuple{&e, &g, "a document at a time"}, std::tuple{&eUna, &gUna, "all in one transaction"}}) {
    std::vector<double> q;
    for (size_t i = 0; i < a->ratio.size() && i < b->ratio.size(); ++i) q.push_back(a->ratio[i] / b->ratio[i]);
    if (q.empty()) continue;
    const auto [lo, hi] = std::minmax_element(q.begin(), q.end());
    std::printf("  %s: schedule ratio %.2f, generation ratio %.2f in the same run: quotient median %.2f (min %.2f, max %.2f)\n", come,
                median(a->ratio), median(b->ratio), median(q), *lo, *hi);
  }
  cn->close();
  PQfinish(pc);
  copiaLog();
  return ditta.esito();
}
