// How long "Evasione" of a customer order of 20, 200 and 2,000 lines into a delivery note takes through
// EvasDoc, without the dialog, with the fiscal warehouse register on: the head composed
// from the order under the numbering lock, the lines posted on their layers and
// counters and written, the register movement and its lines, the order's marks and
// note, all in one transaction; against the bare batched statements that leave the
// same rows, through libpq, in one transaction, and against the physical limit (the new
// rows by COPY, the changed ones by a narrow UPDATE of the columns that changed, the
// gone ones by key). Beside it, in the same run, the same
// order turned into a movement by GeneraDocumento alone against its own bare
// statements (as morvo_bench_genera), and the quotient of the two ratios: what the
// fulfilment's header work, register and marks add to the generation.
//
// Every side starts from the same data, put back (and vacuumed) before every run, and
// must leave every column of every row of the tables written as our side does; the
// pairs are interleaved (the side that goes first alternates) after one warm-up run of
// each. Prints the median of the ratios and their spread, and the machine's load.
#include <QApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <libpq-fe.h>
#include <vector>

#include "core/engine/Globals.h"
#include "platform/db/Connection.h"
#include "platform/db/Pool.h"
#include "platform/forms/MsgBox.h"
#include "platform/sys/Paths.h"
#include "schema/Schema.h"
#include "stock/engine/MovInvv.h"
#include "warehouse/engine/MdEvasDoc.h"
#include "tests/support/MorvoTest.h"
#include "tests/support/TestCluster.h"
#include "bench/BenchDitta.h"
#include "bench/BenchSupport.h"

using namespace morvo;
using namespace morvo::bench;

namespace {

constexpr int kPairs = 9;
constexpr int kCompanyArticles = 100000;
constexpr int kLayersEach = 10;
// The company's other articles, numbered above the document's.
constexpr int kFirstOther = 1000001;

// The tables the generation changes, with their keys; of the stock tables only the
// document's articles' rows.
const std::vector<TabellaBench> kTabelle = {{"articoli.tbArt", "NUMERO", true},       {"articoli.tbSituaz", "SQZ", true},
                            {"articoli.tbSituaz0", "SQZ1", true},     {"moviment.tbMovOC", "NUMERO_DOC", false},
                            {"moviment.tbMovvOC", "SQZ", false},      {"moviment.tbMov24", "NUMERO_DOC", false},
                            {"moviment.tbMovv24", "SQZ", false},      {"bolle.tbMov24", "NUMERO_DOC", false},
                            {"bolle.tbMovv24", "SQZ", false}};

}  // namespace

int main(int argc, char** argv) {
  BenchDitta ditta(argc, argv, {.anno = true, .dizionario = true});
  int& problems = ditta.problems;
  // Loading a million layers on a busy machine outlasts a connection's usual bound on
  // one statement: the set-up and the checks run on a connection of their own with an
  // hour's bound, on the client and on the server. They are not what is measured.
  db::ConnectionInfo lunga = ditta.info();
  lunga.commandTimeout = 3600;
  db::Connection admin;
  admin.open(lunga);
  admin.execute(QStringLiteral("SET statement_timeout = 0"));
  const db::ConnectionInfo art = ditta.info(QStringLiteral("ARTICOLI"));
  // The company's other articles, each with its layers.
  esegui(admin, QStringLiteral(
      "INSERT INTO articoli.tbArticoli (NUMERO, CODICE, DESCRIZION, UNITA_MIS1, PREZZ_ACQU) "
      "SELECT g, 'ALTRO-' || g, 'ARTICOLO ' || g, 'PZ.', 6 FROM generate_series(%1, %1 + %2 - 1) g;"
      "INSERT INTO articoli.tbArt (NUMERO, QUANTITA) SELECT NUMERO, 100 FROM articoli.tbArticoli;"
      "INSERT INTO articoli.tbSituaz (NUMERO, QUANTITA, ORDINATO, IMPEGNATO, PREZZ_ACQU, VALUTA, CODICE_CF, UNITA_MIS1, DATA) "
      "SELECT a, 10, 0, 0, 5 + l, 1, 0, 'PZ.', '2024-01-01' FROM generate_series(%1, %1 + %2 - 1) a "
      "CROSS JOIN generate_series(1, %3) l ORDER BY a, l;"
      "VACUUM ANALYZE articoli.tbArticoli; VACUUM ANALYZE articoli.tbArt; VACUUM ANALYZE articoli.tbSituaz;"
      "INSERT INTO varie.tbCausaliMg (CODICE_CAUS, DESC_CAUS, TIPOLOGIA, CLIENT_FORN) VALUES (5, 'VENDITA', 'S', 'C'), "
      "(25, 'ORDINE CLIENTE', 'X', 'C') ON CONFLICT (CODICE_CAUS) DO UPDATE SET TIPOLOGIA = EXCLUDED.TIPOLOGIA, "
      "CLIENT_FORN = EXCLUDED.CLIENT_FORN")
                    .arg(kFirstOther)
                    .arg(kCompanyArticles)
                    .arg(kLayersEach));
  PGconn* pc = bare(art);
  for (const int kLines : {20, 200, 2000}) {

    // The document's articles, one layer each: 25 in stock, 10 committed to the order; the order
    // has one line an article, the odd ones delivered in full, the even ones 4 of 10.
    esegui(admin, QStringLiteral(
        "DELETE FROM articoli.tbSituaz0 WHERE NUMERO < %2; DELETE FROM articoli.tbSituaz WHERE NUMERO < %2; "
        "DELETE FROM articoli.tbArticoli WHERE NUMERO < %2; TRUNCATE moviment.tbMovOC, moviment.tbMovvOC, moviment.tbMov24, "
        "moviment.tbMovv24, bolle.tbMov24, bolle.tbMovv24 RESTART IDENTITY; DROP SCHEMA IF EXISTS bench CASCADE;"
        "INSERT INTO articoli.tbArticoli (NUMERO, CODICE, DESCRIZION, UNITA_MIS1, PREZZ_ACQU) "
        "SELECT g, 'ART-' || g, 'ARTICOLO ' || g, 'PZ.', 6 FROM generate_series(1, %1) g;"
        "INSERT INTO articoli.tbArt (NUMERO, QUANTITA, ORDINATO, IMPEGNATO) SELECT NUMERO, 25, 0, 10 FROM articoli.tbArticoli "
        "WHERE NUMERO < %2;"
        "INSERT INTO articoli.tbSituaz (NUMERO, QUANTITA, ORDINATO, IMPEGNATO, PREZZ_ACQU, VALUTA, CODICE_CF, UNITA_MIS1, DATA) "
        "SELECT NUMERO, 25, 0, 10, 6, 1, 0, 'PZ.', '2024-03-01' FROM articoli.tbArticoli WHERE NUMERO < %2 ORDER BY NUMERO;"
        "INSERT INTO articoli.tbSituaz0 (RIFMAG, NUMERO, SQZ, TIPO, RIFORD, DATA, QUANTITA) "
        "SELECT '', NUMERO, SQZ, 'C', 1, '2024-03-30', 10 FROM articoli.tbSituaz WHERE NUMERO < %2 ORDER BY SQZ;"
        "INSERT INTO moviment.tbMovOC (NUMERO_DOC, NUMERO, DATA, DATACONS, CODICE_CAUS, TIPO_CAUS, CLFR_CAUS, CODICE_CF, RICARSCON) "
        "VALUES (1, '7', '150324', '300324', 25, 'X', 'C', 40, 0);"
        "INSERT INTO moviment.tbMovvOC (NUMERO_DOC, NUMERO, CODICE, DESCRIZION, UNITA_MIS1, QUANTITA, QUANTITA1, PREZZ_ACQU, "
        "PREZZ_VEND, PREZZ_SCONT, CODICE_IVA, VALUTA) SELECT 1, NUMERO, CODICE, 'RIGA', 'PZ.', 10, CASE WHEN NUMERO % 2 = 1 "
        "THEN 10 ELSE 4 END, 6, 100, 10, 22, 1 FROM articoli.tbArticoli WHERE NUMERO < %2 ORDER BY NUMERO;"
        "CREATE SCHEMA bench")
                      .arg(kLines)
                      .arg(kFirstOther));
    CopieBench copie(admin, kTabelle, QStringLiteral("NUMERO < %1").arg(kFirstOther));
    copie.pulisciOgniVolta();
    copie.copia();
    const auto prepara = [&] { copie.prepara(); };

    RichiestaGenerazione richiesta;
    richiesta.tabellaSorgente = QStringLiteral("tbMovOC");
    richiesta.numeroSorgente = 1;
    richiesta.chiamante = QStringLiteral("Ordini Cliente");
    richiesta.tabellaDestinazione = QStringLiteral("tbMov24");
    richiesta.testa = {{"DATA", "150324"}, {"DATACONS", "150324"}, {"CODICE_CAUS", 5}, {"TIPO_CAUS", "S"}, {"CLFR_CAUS", "C"},
                       {"CODICE_CF", 40}};
    richiesta.modo = 2;
    richiesta.codice = QStringLiteral("12");
    auto cn = std::make_shared<db::Connection>();
    cn->open(art);
    int righe = 0;
    qint64 statements = 0, trips = 0;
    const auto genera = [&] {
      const qint64 s0 = cn->statementsRun(), t0 = cn->roundTrips();
      EsitoGenerazione out;
      if (GeneraDocumento(*cn, ContestoDaGlobali(), richiesta, out) != 0) {
        ++problems;
        std::fprintf(stderr, "the generation failed: %s\n", qPrintable(out.movinvv.avvisi.join(QLatin1Char(' '))));
        return;
      }
      righe = out.movinvv.righe;
      statements = cn->statementsRun() - s0;
      trips = cn->roundTrips() - t0;
    };
    RichiestaEvasDoc evasione;
    evasione.sorgente = 6;
    evasione.numeroDoc = 1;
    evasione.chiamante = QStringLiteral("Ordini Cliente");
    evasione.opzione = 1;
    evasione.data = QStringLiteral("150324");
    const auto evadi = [&] {
      const qint64 s0 = cn->statementsRun(), t0 = cn->roundTrips();
      EsitoEvasDoc out;
      if (EvasDoc(*cn, ContestoDaGlobali(), evasione, out) != 0) {
        ++problems;
        std::fprintf(stderr, "the fulfilment failed: %s %s\n", qPrintable(out.avvisi.join(QLatin1Char(' '))),
                     qPrintable(out.errore.errore.description()));
        return;
      }
      righe = out.generazione.movinvv.righe;
      statements = cn->statementsRun() - s0;
      trips = cn->roundTrips() - t0;
    };
    // One side against its bare statements: the state it leaves, the statements that
    // leave the same, the interleaved pairs.
    const auto misura = [&](const std::function<void()>& nostra, const char* nome) -> Serie {
      // What our side leaves, as one text.
      const QString statoSql = copie.statoSql();
      prepara();
      nostra();
      const QString atteso = admin.execute(statoSql).value(0, 0).toString();

      // The bare statements of the same changes: per table the rows added, the rows
      // changed and the rows gone, each one statement.
      const QByteArray nudo = "BEGIN;" + copie.nudo() + "COMMIT";
      const auto nuda = [&] {
        if (!bareExec(pc, nudo.constData())) ++problems;
      };
      // The physical limit: the new rows by COPY, the changed ones by a narrow UPDATE
      // of the columns that changed, the gone ones by key.
      const CopieBench::Limite limite = copie.limite();
      const auto fisica = [&] {
        if (!bareCopia(pc, limite.sql, limite.righe)) ++problems;
      };
      const auto stato = [&] { return admin.execute(statoSql).value(0, 0).toString(); };
      verificaStato(prepara, nuda, stato, atteso, "the bare statements do not leave what our side leaves", problems);
      verificaStato(prepara, fisica, stato, atteso, "the COPY limit does not leave what our side leaves", problems);

      const QByteArray carico0 = caricoMacchina();
      const Serie s = pairs(kPairs, prepara, nostra, nuda);
      const Serie c = pairs(kPairs, prepara, nostra, fisica);
      verificaStato(prepara, nostra, stato, atteso, "a timed run left other tables", problems);
      std::printf("%s of a customer order of %d lines (%d rows written), company of %d more articles and %d layers; load %s to %s\n",
                  nome, kLines, righe, kCompanyArticles, kCompanyArticles * kLayersEach, carico0.constData(),
                  caricoMacchina().constData());
      std::printf("  statements %lld (%.2f a line), round trips %lld (%.3f a line) per document\n", statements,
                  double(statements) / kLines, trips, double(trips) / kLines);
      stampaLato("against the rows written per table (json)", s, contaIstruzioni(nudo), 1);
      stampaLato("against the COPY limit", c, contaIstruzioni(limite.sql), 1 + int(limite.righe.size()));
      return s;
    };
    CnfFiscMg = true;
    const Serie e = misura(evadi, "fulfilment into a delivery note with the fiscal register");
    CnfFiscMg = false;
    const Serie g = misura(genera, "generation of a movement");
    std::vector<double> q;
    for (size_t i = 0; i < e.ratio.size() && i < g.ratio.size(); ++i) q.push_back(e.ratio[i] / g.ratio[i]);
    const auto [lo, hi] = std::minmax_element(q.begin(), q.end());
    std::printf("  fulfilment ratio %.2f, generation ratio %.2f in the same run: quotient median %.2f (min %.2f, max %.2f)\n",
                median(e.ratio), median(g.ratio), median(q), *lo, *hi);
    cn->close();
  }
  PQfinish(pc);
  admin.close();
  return ditta.esito();
}
