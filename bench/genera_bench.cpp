// How long the generation of a delivery note takes: a customer order of 20, 200 and
// 2,000 article lines (half delivered in full, half in part), on a company of 100,000
// more articles and 1,000,000 layers, turned into a delivery note by
// GeneraDocumento in one transaction (the source locked, the head numbered and
// inserted, every line posted on its article's layer and counters and written, the
// source lines and head marked, the totals of both heads), against the bare batched
// statements that make the same changes (the target head and rows inserted, the
// counters, layers and detail updated, the source lines and head updated), through
// libpq, in one transaction; the same preceded by the reading and locking of what
// the generation reads (the source, the counters, articles, layers and detail of its
// articles), in one round trip; the set-based form (the same locks in the same
// order, the rows computed on the server from the order in one statement); and the
// physical limit (the new rows by COPY, the changed rows by a narrow UPDATE of the
// columns that changed, the gone rows by key).
//
// Every side starts from the same data, put back (and vacuumed) before every run,
// and must leave every column of every row of the tables the generation writes as
// it does; the pairs are interleaved (the side that goes first alternates) after one
// warm-up run of each. Prints the median of the ratios and their spread, the
// statements and round trips per document and per line, and the machine's load.
#include <QApplication>
#include <QFile>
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
                            {"moviment.tbMovv24", "SQZ", false}};

}  // namespace

int main(int argc, char** argv) {
  BenchDitta ditta(argc, argv, {.anno = true, .dizionario = true});
  int& problems = ditta.problems;
  db::Connection& admin = ditta.admin;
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
  // MORVO_BENCH_LOG=file (with MORVO_BENCH_SOLO): the server's log of every statement of the
  // solo runs, with the time of each parse, bind and execution, copied to that file at the end
  const QString logServer = qEnvironmentVariable("MORVO_BENCH_LOG");
  for (const int kLines : {20, 200, 2000}) {
    if (qEnvironmentVariableIntValue("MORVO_BENCH_SOLO") > 0 && !soloChiesto(kLines)) continue;

    // The document's articles, one layer each: 25 in stock, 10 committed to the order; the order
    // has one line an article, the odd ones delivered in full, the even ones 4 of 10.
    esegui(admin, QStringLiteral(
        "DELETE FROM articoli.tbSituaz0 WHERE NUMERO < %2; DELETE FROM articoli.tbSituaz WHERE NUMERO < %2; "
        "DELETE FROM articoli.tbArticoli WHERE NUMERO < %2; TRUNCATE moviment.tbMovOC, moviment.tbMovvOC, moviment.tbMov24, "
        "moviment.tbMovv24 RESTART IDENTITY; DROP SCHEMA IF EXISTS bench CASCADE;"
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
    if (soloChiesto(kLines) && !logServer.isEmpty()) {
      db::Connection su;
      su.open(test::ClusterAdminInfo(art.database));
      su.execute(QStringLiteral("ALTER DATABASE %1 SET log_min_duration_statement = 0").arg(art.database));
    }
    auto cn = std::make_shared<db::Connection>();
    cn->open(art);
    int righe = 0;
    qint64 statements = 0, trips = 0;
    const auto nostra = [&] {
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

    const auto copiaLog = [&] {
      if (logServer.isEmpty()) return;
      QFile::remove(logServer);
      QFile::copy(test::ClusterSocket() + QStringLiteral("/server.log"), logServer);
    };
    if (soloChiesto(kLines)) {
      corseSole(*cn, "the generation", kLines, prepara, nostra, statements, trips);
      copiaLog();
      cn->close();
      continue;
    }

    // What the generation leaves, as one text.
    const QString statoSql = copie.statoSql();
    prepara();
    nostra();
    const QString atteso = admin.execute(statoSql).value(0, 0).toString();

    // The bare statements of the same changes: per table the rows added, the rows
    // changed and the rows gone, each one statement.
    const QByteArray nudo = "BEGIN;" + copie.nudo() + "COMMIT";
    // The reading and locking of what the generation reads, in the same order.
    const QByteArray legge =
        QStringLiteral("SELECT * FROM moviment.tbMovOC WHERE NUMERO_DOC = 1 FOR UPDATE; "
                       "SELECT * FROM moviment.tbMovvOC WHERE NUMERO_DOC = 1 ORDER BY SQZ FOR UPDATE; "
                       "SELECT * FROM articoli.tbArt WHERE NUMERO < %1 ORDER BY NUMERO FOR UPDATE; "
                       "SELECT * FROM articoli.tbArticoli WHERE NUMERO < %1; "
                       "SELECT * FROM articoli.tbSituaz WHERE NUMERO < %1 ORDER BY NUMERO, SQZ FOR UPDATE; "
                       "SELECT * FROM articoli.tbSituaz0 WHERE RIFMAG = '' AND SQZ IN (SELECT SQZ FROM articoli.tbSituaz "
                       "WHERE NUMERO < %1) ORDER BY SQZ1 FOR UPDATE; ")
            .arg(kFirstOther)
            .toUtf8();
    const QByteArray nudoLetto = "BEGIN;" + legge + nudo.mid(6);
    // The set-based form: the generation's locks in the same order (the rows stay on
    // the server), and its rows computed there from the order in one statement: the
    // note's head from the order's head and the request with its totals, a note row
    // from each order line for the quantity to deliver (its amount, VAT-inclusive
    // amount, margin and markup as the generation figures them), the order lines left
    // with what remains (delivered in full: marked), the order's totals on what
    // remains, the counters and the layer lowered, the order's commitment lowered or,
    // used up, deleted.
    const QByteArray insiemi =
        QStringLiteral(
            "BEGIN;"
            "SELECT count(*) FROM (SELECT 1 FROM moviment.tbMovOC WHERE NUMERO_DOC = 1 FOR UPDATE) x;"
            "SELECT count(*) FROM (SELECT 1 FROM moviment.tbMovvOC WHERE NUMERO_DOC = 1 ORDER BY SQZ FOR UPDATE) x;"
            "SELECT count(*) FROM (SELECT 1 FROM articoli.tbArt WHERE NUMERO < %1 ORDER BY NUMERO FOR UPDATE) x;"
            "SELECT count(*) FROM (SELECT 1 FROM articoli.tbSituaz WHERE NUMERO < %1 ORDER BY NUMERO, SQZ FOR UPDATE) x;"
            "SELECT count(*) FROM (SELECT 1 FROM articoli.tbSituaz0 WHERE RIFMAG = '' AND SQZ IN (SELECT SQZ FROM articoli.tbSituaz "
            "WHERE NUMERO < %1) ORDER BY SQZ1 FOR UPDATE) x;"
            "WITH l AS (SELECT *, QUANTITA1 AS q, QUANTITA - QUANTITA1 AS resto FROM moviment.tbMovvOC WHERE NUMERO_DOC = 1 AND QUANTITA1 > 0), "
            "t AS (SELECT sum(q * PREZZ_ACQU)::numeric(19,4) AS acq, sum(q * PREZZ_SCONT)::numeric(19,4) AS xxx, "
            " round(sum(q * PREZZ_SCONT * CODICE_IVA / 100)::numeric, 4) AS iva FROM l), "
            "h AS (INSERT INTO moviment.tbMov24 SELECT n.* FROM moviment.tbMovOC o, t, LATERAL jsonb_populate_record(NULL::moviment.tbMov24, "
            " to_jsonb(o) || jsonb_build_object("
            " 'numero_doc', nextval(pg_get_serial_sequence('moviment.tbmov24', 'numero_doc')), "
            " 'numero', (SELECT count(*) + 1 FROM moviment.tbMov24), 'data', '150324', 'datacons', '150324', 'codice_caus', 5, "
            " 'tipo_caus', 'S', 'clfr_caus', 'C', 'codice_cf', 40, 'codice_pag', coalesce(o.CODICE_PAG, 0), 'totacq', t.acq, "
            " 'totxxx', t.xxx, 'totxxx1', t.xxx, 'totiva', t.iva, 'totomag', 0, 'totind', t.xxx + t.iva, 'totconai', 0, "
            " 'totivaconai', 0)) n WHERE o.NUMERO_DOC = 1 RETURNING NUMERO_DOC), "
            "righe AS (INSERT INTO moviment.tbMovv24 (SQZ, NUMERO_DOC, NUMERO, RIFOCF, CODICE, DESCRIZION, UNITA_MIS1, QUANTITA, "
            " PREZZ_ACQU, SCON_RICAR, PREZZ_SCONT, PREZZ_VEND, PREZZ_IVATO, PREZZ_SCRC, PREZZ_ORIG, VALUTA, CODICE_IVA, RUN, ESCL, "
            " OMAG, NOFATT, NOPROV, CARPROD, DIST, SENDD, FI, ELAB, TIPP, VX10, CODICE_CF, ELABROF) "
            " SELECT row_number() OVER (ORDER BY l.SQZ), (SELECT NUMERO_DOC FROM h), l.NUMERO, l.NUMERO_DOC, l.CODICE, l.DESCRIZION, "
            " l.UNITA_MIS1, l.q, l.PREZZ_ACQU, CASE WHEN l.q * l.PREZZ_SCONT <> l.PREZZ_VEND AND l.PREZZ_ACQU > 0 "
            " THEN (l.PREZZ_VEND / l.QUANTITA / l.PREZZ_ACQU - 1) * 100 ELSE 0 END, l.PREZZ_SCONT, l.q * l.PREZZ_SCONT, "
            " round((l.q * l.PREZZ_SCONT * (1 + l.CODICE_IVA::float8 / 100))::numeric, 2)::float8, "
            " round((l.q * l.PREZZ_SCONT - l.PREZZ_ACQU * l.q)::numeric, 2)::float8, l.PREZZ_ACQU, l.VALUTA, l.CODICE_IVA, 0, "
            " l.ESCL, l.OMAG, l.NOFATT, l.NOPROV, l.CARPROD, l.DIST, l.SENDD, l.FI, l.ELAB, l.TIPP, l.VX10, 0, l.ELABROF FROM l), "
            "ordine AS (UPDATE moviment.tbMovvOC s SET QUANTITA = l.resto, QUANTITA1 = CASE WHEN l.resto = 0 THEN l.QUANTITA1 ELSE l.resto END, "
            " PREZZ_VEND = CASE WHEN l.resto = 0 THEN l.PREZZ_VEND ELSE l.resto * l.PREZZ_SCONT END, "
            " PREZZ_IVATO = round(((CASE WHEN l.resto = 0 THEN l.PREZZ_VEND ELSE l.resto * l.PREZZ_SCONT END) "
            " * (1 + l.CODICE_IVA::float8 / 100))::numeric, 2)::float8, RUN = CASE WHEN l.resto = 0 THEN 1 ELSE 0 END "
            " FROM l WHERE s.SQZ = l.SQZ), "
            "r AS (SELECT sum(resto * PREZZ_ACQU)::numeric(19,4) AS acq, sum(resto * PREZZ_SCONT)::numeric(19,4) AS xxx, "
            " round(sum(resto * PREZZ_SCONT * CODICE_IVA / 100)::numeric, 4) AS iva FROM (SELECT QUANTITA - coalesce(QUANTITA1, 0) AS resto, "
            " PREZZ_ACQU, PREZZ_SCONT, CODICE_IVA FROM moviment.tbMovvOC WHERE NUMERO_DOC = 1) x), "
            "testa AS (UPDATE moviment.tbMovOC o SET CODICE_PAG = coalesce(o.CODICE_PAG, 0), TOTACQ = r.acq, TOTXXX = r.xxx, TOTXXX1 = r.xxx, "
            " TOTIVA = r.iva, TOTOMAG = 0, TOTIND = r.xxx + r.iva, TOTCONAI = 0, TOTIVACONAI = 0 FROM r WHERE o.NUMERO_DOC = 1), "
            "uscito AS (SELECT NUMERO, sum(q) AS q FROM l GROUP BY NUMERO), "
            "contatori AS (UPDATE articoli.tbArt a SET QUANTITA = a.QUANTITA - u.q, IMPEGNATO = a.IMPEGNATO - u.q, DATA_ULTSC = '150324' "
            " FROM uscito u WHERE a.NUMERO = u.NUMERO AND a.NUMERO < %1), "
            "strato AS (SELECT DISTINCT ON (s.NUMERO) s.SQZ, s.NUMERO, u.q FROM articoli.tbSituaz s JOIN uscito u ON u.NUMERO = s.NUMERO "
            " WHERE s.NUMERO < %1 ORDER BY s.NUMERO, s.SQZ), "
            "strati AS (UPDATE articoli.tbSituaz s SET QUANTITA = s.QUANTITA - p.q, IMPEGNATO = s.IMPEGNATO - p.q, DATA = current_date "
            " FROM strato p WHERE s.SQZ = p.SQZ AND s.NUMERO < %1), "
            "impegni AS (UPDATE articoli.tbSituaz0 d SET QUANTITA = d.QUANTITA - p.q FROM strato p WHERE d.SQZ = p.SQZ AND d.NUMERO < %1 AND d.RIFMAG = '' "
            " AND d.TIPO = 'C' AND d.RIFORD = 1 AND d.QUANTITA > p.q) "
            "DELETE FROM articoli.tbSituaz0 d USING strato p WHERE d.SQZ = p.SQZ AND d.NUMERO < %1 AND d.RIFMAG = '' AND d.TIPO = 'C' AND d.RIFORD = 1 "
            " AND d.QUANTITA <= p.q;"
            "COMMIT")
            .arg(kFirstOther)
            .toUtf8();
    const auto insieme = [&] {
      if (!bareExec(pc, insiemi.constData())) ++problems;
    };
    // The physical limit: the same final rows, the new ones by COPY, the changed ones
    // by a narrow UPDATE of the columns that changed, the gone ones by key.
    const CopieBench::Limite limite = copie.limite();
    const auto nuda = [&] {
      if (!bareExec(pc, nudo.constData())) ++problems;
    };
    const auto nudaLetta = [&] {
      if (!bareExec(pc, nudoLetto.constData())) ++problems;
    };
    const auto fisica = [&] {
      if (!bareCopia(pc, limite.sql, limite.righe)) ++problems;
    };
    const auto stato = [&] { return admin.execute(statoSql).value(0, 0).toString(); };
    verificaStato(prepara, nuda, stato, atteso, "the bare statements do not leave what the generation leaves", problems);
    verificaStato(prepara, nudaLetta, stato, atteso, "the bare reads and statements do not leave what the generation leaves", problems);
    verificaStato(prepara, fisica, stato, atteso, "the COPY limit does not leave what the generation leaves", problems);
    verificaStato(prepara, insieme, stato, atteso, "the set-based form does not leave what the generation leaves", problems);

    const QByteArray carico0 = caricoMacchina();
    const Serie s = pairs(kPairs, prepara, nostra, nuda);
    const Serie l = pairs(kPairs, prepara, nostra, nudaLetta);
    const Serie i = pairs(kPairs, prepara, nostra, insieme);
    const Serie c = pairs(kPairs, prepara, nostra, fisica);
    verificaStato(prepara, nostra, stato, atteso, "a timed generation left other tables", problems);
    std::printf("generation of a delivery note from a customer order of %d lines (%d rows written), company of %d more "
                "articles and %d layers; load %s to %s\n",
                kLines, righe, kCompanyArticles, kCompanyArticles * kLayersEach, carico0.constData(), caricoMacchina().constData());
    std::printf("  statements %lld (%.2f a line), round trips %lld (%.3f a line) per document\n", statements,
                double(statements) / kLines, trips, double(trips) / kLines);
    stampaLato("against the rows written per table (json)", s, contaIstruzioni(nudo), 1);
    stampaLato("against the reads, locks and rows (json)", l, contaIstruzioni(nudoLetto), 1);
    stampaLato("against the set-based form", i, contaIstruzioni(insiemi), 1);
    stampaLato("against the COPY limit", c, contaIstruzioni(limite.sql), 1 + int(limite.righe.size()));
    cn->close();
  }
  PQfinish(pc);
  return ditta.esito();
}
