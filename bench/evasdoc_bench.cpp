// How long "Evasione" of a customer order of 20, 200 and 2,000 lines into a delivery note takes through
// EvasDoc, without the dialog, with the fiscal warehouse register on: the head composed
// from the order under the numbering lock, the lines posted on their layers and
// counters and written, the register movement and its lines, the order's marks and
// note, all in one transaction; against the bare batched statements that leave the
// same rows, through libpq, in one transaction, against the set-based form (the
// fulfilment's locks in the same order, the note, its register movement and every row
// computed on the server from the order in one statement), and against the physical
// limit (the new rows by COPY, the changed ones by a narrow UPDATE of the columns that
// changed, the gone ones by key). Beside it, in the same run, the same
// order turned into a movement by GeneraDocumento alone against its own bare
// statements (as morvo_bench_genera), and the quotient of the two ratios: what the
// fulfilment's header work, register and marks add to the generation.
//
// Every side starts from the same data, put back (and vacuumed) before every run, and
// must leave every column of every row of the tables written as our side does; the
// pairs are interleaved (the side that goes first alternates) after one warm-up run of
// each. Prints the median of the ratios and their spread, and the machine's load.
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
    if (soloChiesto(kLines) && !logServer.isEmpty()) {
      db::Connection su;
      su.open(test::ClusterAdminInfo(art.database));
      su.execute(QStringLiteral("ALTER DATABASE %1 SET log_min_duration_statement = 0").arg(art.database));
    }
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
    if (soloChiesto(kLines)) {
      CnfFiscMg = true;
      corseSole(*cn, "the fulfilment", kLines, prepara, evadi, statements, trips);
      CnfFiscMg = false;
      corseSole(*cn, "the generation", kLines, prepara, genera, statements, trips);
      if (!logServer.isEmpty()) {
        QFile::remove(logServer);
        QFile::copy(test::ClusterSocket() + QStringLiteral("/server.log"), logServer);
      }
      cn->close();
      continue;
    }
    // One side against its bare statements: the state it leaves, the statements that
    // leave the same, the interleaved pairs.
    // The set-based form: the fulfilment's locks in the same order (the rows stay on
    // the server), then one statement computing its rows there from the order and the
    // request: the note's head composed from the order's head (cause, party, the
    // order's number in its note) with its totals, a note row from each order line
    // for the quantity delivered (its amounts, margin and markup as the generation
    // figures them, the order row it came from), the register movement of the note and
    // a register line from each note row valued at its cost, the order lines left with
    // what remains, the order's head with its note of the delivery and its totals on
    // what remains, the counters and the layer lowered, the commitment lowered or,
    // used up, deleted.
    const QByteArray insiemiEvasione =
        QStringLiteral(
            "BEGIN;"
            "SELECT count(*) FROM (SELECT 1 FROM moviment.tbMovOC WHERE NUMERO_DOC = 1 FOR UPDATE) x;"
            "SELECT count(*) FROM (SELECT 1 FROM moviment.tbMovvOC WHERE NUMERO_DOC = 1 ORDER BY SQZ FOR UPDATE) x;"
            "SELECT count(*) FROM (SELECT 1 FROM articoli.tbArt WHERE NUMERO < %1 ORDER BY NUMERO FOR UPDATE) x;"
            "SELECT count(*) FROM (SELECT 1 FROM articoli.tbSituaz WHERE NUMERO < %1 ORDER BY NUMERO, SQZ FOR UPDATE) x;"
            "SELECT count(*) FROM (SELECT 1 FROM articoli.tbSituaz0 WHERE RIFMAG = '' AND SQZ IN (SELECT SQZ FROM articoli.tbSituaz "
            "WHERE NUMERO < %1) ORDER BY SQZ1 FOR UPDATE) x;"
            "WITH l AS (SELECT *, QUANTITA1 AS q, QUANTITA - QUANTITA1 AS resto FROM moviment.tbMovvOC WHERE NUMERO_DOC = 1 AND "
            "QUANTITA1 > 0), "
            "t AS (SELECT sum(q * PREZZ_ACQU)::numeric(19,4) AS acq, sum(q * PREZZ_SCONT)::numeric(19,4) AS xxx, round(sum(q * "
            "PREZZ_SCONT * CODICE_IVA / 100)::numeric, 4) AS iva FROM l), "
            "h AS (INSERT INTO bolle.tbMov24 (NUMERO, ABBUONO, ABI, ACCONTO, ALIQCOD, ALIQIVA, ANNOTAZ, ASPETMERC, AUTISTA, "
            "BANCAINC, BOLLI, CAB, CAMBIO, CAPARRA, CAP_CF, CAP_CF1, CAP_CF2, CEE, CLFR_CAUS, CNT, CODCAUSINT, CODCAUSRIT, "
            "CODICE_AG, CODICE_AG1, CODICE_CAUS, CODICE_CF, CODICE_CF1, CODICE_MRC, CODICE_PAG, COLLPES, COLLPES1, DATA, DATACAP, "
            "DESC_CAUS, ESENCONAI, ESTERO, FATMLT, FATTMAGG, FORZALIQ, GARANZIA, GESTPART, GRUPPO_MRC, IMBALLO, INCASSO, "
            "INDIRIZ_CF, INDIRIZ_CF1, INDIRIZ_CF2, LINGUART, LOCALIT_CF, LOCALIT_CF1, LOCALIT_CF2, LUOGOCAR, LUOGOSCAR, MEZZOTRASP, "
            "NOMIN_CF, NOMIN_CF1, NOMIN_CF2, NOTE, NOTE1, NUMDEC, NUMEROBIS, PARTIVA_CF, PARTIVA_CF1, PARTIVA_CF2, PCPART, "
            "PERC_IND, PERC_IVA, PORTO, PREZZ_LIST, PROVINC_CF, PROVINC_CF1, PROVINC_CF2, RESA, RICARSCON, RIFERIM, RIFVSDDT, "
            "RIFVSOFF, RITENUTA, SCONTO, SCONTO1, SEDEALTRA, SEDEAMM, SOGGCONAI, SPEDIZ, SPEDIZIONE, TELEFONO_CF2, TEMPICONS, TIPO, "
            "TIPO_CAUS, TOTACQ, TOTIND, TOTIVA, TOTXXX, TOTXXX1, TRASPMEZZ, ULTVEND, VALUTA, VAR1, VARIE, VETTORE1, TOTOMAG, "
            "TOTCONAI, TOTIVACONAI) SELECT (SELECT count(*) + 1 FROM bolle.tbMov24), NULL, NULL, NULL, NULL, NULL, NULL, NULL, "
            "NULL, NULL, NULL, NULL, 1, NULL, NULL, NULL, NULL, 0, 'C', 1, NULL, NULL, NULL, NULL, 5, o.CODICE_CF, NULL, NULL, 0, "
            "NULL, 0, '150324', NULL, (SELECT DESC_CAUS FROM varie.tbCausaliMg WHERE CODICE_CAUS = 5), NULL, 0, NULL, NULL, 0, "
            "NULL, 1, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 'IDEM', NULL, 'Da Ordine "
            "n° ' || rtrim(o.NUMERO), NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 1, NULL, NULL, NULL, NULL, 0, "
            "NULL, NULL, NULL, 0, NULL, NULL, 0, 0, 0, NULL, NULL, NULL, NULL, NULL, 'S', t.acq, t.xxx + t.iva, t.iva, t.xxx, "
            "t.xxx, NULL, 0, NULL, NULL, NULL, NULL, 0, 0, 0 FROM moviment.tbMovOC o, t WHERE o.NUMERO_DOC = 1 RETURNING "
            "NUMERO_DOC, NUMERO), "
            "righe AS (INSERT INTO bolle.tbMovv24 (NUMERO_DOC, NUMERO, RIFOCF, RIFSQZ, CODICE, DESCRIZION, UNITA_MIS1, QUANTITA, "
            "PREZZ_ACQU, SCON_RICAR, PREZZ_SCONT, PREZZ_VEND, PREZZ_IVATO, PREZZ_SCRC, PREZZ_ORIG, VALUTA, CODICE_IVA, RUN, ESCL, "
            "OMAG, NOFATT, NOPROV, CARPROD, DIST, SENDD, FI, ELAB, TIPP, VX10, CODICE_CF, ELABROF) "
            "SELECT (SELECT NUMERO_DOC FROM h), l.NUMERO, l.NUMERO_DOC, l.SQZ::text, l.CODICE, l.DESCRIZION, l.UNITA_MIS1, l.q, "
            "l.PREZZ_ACQU, CASE WHEN l.q * l.PREZZ_SCONT <> l.PREZZ_VEND AND l.PREZZ_ACQU > 0 THEN (l.PREZZ_VEND / l.QUANTITA / "
            "l.PREZZ_ACQU - 1) * 100 ELSE 0 END, l.PREZZ_SCONT, l.q * l.PREZZ_SCONT, "
            "round((l.q * l.PREZZ_SCONT * (1 + l.CODICE_IVA::float8 / 100))::numeric, 2)::float8, round((l.q * l.PREZZ_SCONT - "
            "l.PREZZ_ACQU * l.q)::numeric, 2)::float8, l.PREZZ_ACQU, l.VALUTA, l.CODICE_IVA, 0, "
            "l.ESCL, l.OMAG, l.NOFATT, l.NOPROV, l.CARPROD, l.DIST, l.SENDD, l.FI, l.ELAB, l.TIPP, l.VX10, 0, l.ELABROF FROM l "
            "ORDER BY l.SQZ RETURNING *), "
            "registro AS (INSERT INTO moviment.tbMov24 (NUMERO_DOC, NUMERO, DATA, DEPOSITO, CODICE_CF, NOMIN_CF, FATTFORN, FISCMG, "
            "NOMOVMAG, PREZZ_LIST, CODICE_MRC, GRUPPO_MRC, CODICE_CAUS, DESC_CAUS, TIPO_CAUS, CLFR_CAUS, RICARSCON, ALIQCOD, "
            "PERC_IVA, PERC_IND, ALIQIVA, VALUTA, CAMBIO, NUMDEC, NOTE) "
            "SELECT k, k, '150324', 0, 40, NULL, '12-' || h.NUMERO, 1, 1, '1', NULL, NULL, 5, (SELECT DESC_CAUS FROM "
            "varie.tbCausaliMg WHERE CODICE_CAUS = 5), 'S', 'C', 0, 0, 0, 0, '', 'EURO', 1, 2, 'FW-DOC. TD' "
            "FROM h, (SELECT nextval(pg_get_serial_sequence('moviment.tbmov24', 'numero_doc')) AS k) s RETURNING NUMERO_DOC), "
            "righeRegistro AS (INSERT INTO moviment.tbMovv24 (NUMERO_DOC, VALUTA, SCON_RICAR, SCONTO1, SCONTO2, PREZZ_SCRC, "
            "PREZZ_ACQU, PREZZ_SCONT, PREZZ_ORIG, PREZZ_VEND, PREZZ_IVATO, NUMERO, CODICE, CODICE1, DESCRIZION, UNITA_MIS1, "
            "UNITA_MIS2, QUANTITA, PCPART, ESCL, CODICE_IVA, ALIQCOD, PERC_IND, NOTE, CODICE_CF, OMAG, VAR, VAR1, VX00, VX1, VX2, "
            "VX3, VX4, VX5, VX6, VX7, VX8, VX9, VX10, CODDS, CODDSSP, CODDSVR, FATMLT1, FATMLT2, FATMLT3) "
            "SELECT (SELECT NUMERO_DOC FROM registro), 1, 0, 0, 0, 0, r.PREZZ_ACQU, r.PREZZ_ACQU, r.PREZZ_ACQU, r.QUANTITA * "
            "r.PREZZ_ACQU, round((r.QUANTITA * r.PREZZ_ACQU * (1 + r.CODICE_IVA::float8 / 100))::numeric, 2)::float8, "
            "r.NUMERO, r.CODICE, r.CODICE1, r.DESCRIZION, r.UNITA_MIS1, r.UNITA_MIS2, r.QUANTITA, r.PCPART, r.ESCL, r.CODICE_IVA, "
            "r.ALIQCOD, r.PERC_IND, r.NOTE, r.CODICE_CF, r.OMAG, r.VAR, r.VAR1, r.VX00, r.VX1, r.VX2, r.VX3, r.VX4, r.VX5, r.VX6, "
            "r.VX7, r.VX8, r.VX9, r.VX10, r.CODDS, r.CODDSSP, r.CODDSVR, r.FATMLT1, r.FATMLT2, r.FATMLT3 FROM righe r ORDER BY "
            "r.SQZ), "
            "ordine AS (UPDATE moviment.tbMovvOC s SET QUANTITA = l.resto, QUANTITA1 = CASE WHEN l.resto = 0 THEN l.QUANTITA1 ELSE "
            "l.resto END, "
            "PREZZ_VEND = CASE WHEN l.resto = 0 THEN l.PREZZ_VEND ELSE l.resto * l.PREZZ_SCONT END, "
            "PREZZ_IVATO = round(((CASE WHEN l.resto = 0 THEN l.PREZZ_VEND ELSE l.resto * l.PREZZ_SCONT END) * (1 + "
            "l.CODICE_IVA::float8 / 100))::numeric, 2)::float8, RUN = CASE WHEN l.resto = 0 THEN 1 ELSE 0 END FROM l WHERE s.SQZ = "
            "l.SQZ), "
            "r AS (SELECT sum(resto * PREZZ_ACQU)::numeric(19,4) AS acq, sum(resto * PREZZ_SCONT)::numeric(19,4) AS xxx, "
            "round(sum(resto * PREZZ_SCONT * CODICE_IVA / 100)::numeric, 4) AS iva FROM (SELECT QUANTITA - coalesce(QUANTITA1, 0) "
            "AS resto, PREZZ_ACQU, PREZZ_SCONT, CODICE_IVA FROM moviment.tbMovvOC WHERE NUMERO_DOC = 1) x), "
            "testa AS (UPDATE moviment.tbMovOC o SET NOTE = 'DDT n°' || (SELECT NUMERO FROM h), CODICE_PAG = coalesce(o.CODICE_PAG, "
            "0), TOTACQ = r.acq, TOTXXX = r.xxx, TOTXXX1 = r.xxx, TOTIVA = r.iva, TOTOMAG = 0, TOTIND = r.xxx + r.iva, TOTCONAI = "
            "0, TOTIVACONAI = 0 FROM r WHERE o.NUMERO_DOC = 1), "
            "uscito AS (SELECT NUMERO, sum(q) AS q FROM l GROUP BY NUMERO), "
            "contatori AS (UPDATE articoli.tbArt a SET QUANTITA = a.QUANTITA - u.q, IMPEGNATO = a.IMPEGNATO - u.q, DATA_ULTSC = "
            "'150324' FROM uscito u WHERE a.NUMERO = u.NUMERO AND a.NUMERO < %1), "
            "strato AS (SELECT DISTINCT ON (s.NUMERO) s.SQZ, s.NUMERO, u.q FROM articoli.tbSituaz s JOIN uscito u ON u.NUMERO = "
            "s.NUMERO WHERE s.NUMERO < %1 ORDER BY s.NUMERO, s.SQZ), "
            "strati AS (UPDATE articoli.tbSituaz s SET QUANTITA = s.QUANTITA - p.q, IMPEGNATO = s.IMPEGNATO - p.q, DATA = "
            "current_date FROM strato p WHERE s.SQZ = p.SQZ AND s.NUMERO < %1), "
            "impegni AS (UPDATE articoli.tbSituaz0 d SET QUANTITA = d.QUANTITA - p.q FROM strato p WHERE d.SQZ = p.SQZ AND d.NUMERO "
            "< %1 AND d.RIFMAG = '' AND d.TIPO = 'C' AND d.RIFORD = 1 AND d.QUANTITA > p.q) "
            "DELETE FROM articoli.tbSituaz0 d USING strato p WHERE d.SQZ = p.SQZ AND d.NUMERO < %1 AND d.RIFMAG = '' AND d.TIPO = "
            "'C' AND d.RIFORD = 1 AND d.QUANTITA <= p.q;"
            "COMMIT")
            .arg(kFirstOther)
            .toUtf8();
    // `insiemi`, when given, the set-based form of the same run (the program's locks in
    // the same order, the rows computed on the server from the order and the request).
    const auto misura = [&](const std::function<void()>& nostra, const char* nome, const QByteArray& insiemi) -> Serie {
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
      const auto insieme = [&] {
        if (!bareExec(pc, insiemi.constData())) ++problems;
      };
      if (!insiemi.isEmpty()) {
        copie.tieni();
        prepara();
        insieme();
        if (stato() != atteso) {
          ++problems;
          std::fprintf(stderr, "the set-based form does not leave what our side leaves:\n%s", qPrintable(copie.differenze()));
        }
      }

      const QByteArray carico0 = caricoMacchina();
      const Serie s = pairs(kPairs, prepara, nostra, nuda);
      const Serie c = pairs(kPairs, prepara, nostra, fisica);
      const Serie i = insiemi.isEmpty() ? Serie{} : pairs(kPairs, prepara, nostra, insieme);
      verificaStato(prepara, nostra, stato, atteso, "a timed run left other tables", problems);
      std::printf("%s of a customer order of %d lines (%d rows written), company of %d more articles and %d layers; load %s to %s\n",
                  nome, kLines, righe, kCompanyArticles, kCompanyArticles * kLayersEach, carico0.constData(),
                  caricoMacchina().constData());
      std::printf("  statements %lld (%.2f a line), round trips %lld (%.3f a line) per document\n", statements,
                  double(statements) / kLines, trips, double(trips) / kLines);
      stampaLato("against the rows written per table (json)", s, contaIstruzioni(nudo), 1);
      if (!insiemi.isEmpty()) stampaLato("against the set-based form", i, contaIstruzioni(insiemi), 1);
      stampaLato("against the COPY limit", c, contaIstruzioni(limite.sql), 1 + int(limite.righe.size()));
      return s;
    };
    CnfFiscMg = true;
    const Serie e = misura(evadi, "fulfilment into a delivery note with the fiscal register", insiemiEvasione);
    CnfFiscMg = false;
    const Serie g = misura(genera, "generation of a movement", QByteArray());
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
