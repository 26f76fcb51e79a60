// How long the line posting takes: a warehouse document of 20, 200 and 2,000 unload
// lines over a quarter as many articles of 3 stock layers each (4 lines an article),
// posted line after line in one transaction as one document (its articles read and
// locked first, the layers walked in memory, the changes and the rows written per
// table at the end), on a company of 100,000 articles and 1,000,000 layers, against
// four sets of bare statements through libpq, each in one transaction and one query
// string: the final rows sent as one json text per table (as the bench began); the
// same preceded by the posting's reads and locks with their rows sent to the client;
// the set-based form (the same locks in the same order, the rows computed on the
// server from the document's lines); and the physical limit (the new rows by COPY,
// the changed rows by a narrow UPDATE of the columns that changed, the gone rows by
// key).
//
// Every side starts from the same data, filled again before every run, and must
// leave every column of every row of the tables the posting writes as the posting
// does (an md5 of them; another state fails the bench); the pairs are interleaved
// (the side that goes first alternates) after one warm-up run of each. Prints the
// median of the ratios and their spread, the statements and round trips per
// document, and the machine's load.
#include <QApplication>
#include <QStringList>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <ctime>
#include <cstdio>
#include <functional>
#include <libpq-fe.h>
#include <vector>

#include "core/engine/MdConn.h"
#include "core/engine/Globals.h"
#include "platform/db/Connection.h"
#include "platform/db/Pool.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/forms/MsgBox.h"
#include "platform/sys/Paths.h"
#include "schema/Schema.h"
#include "stock/engine/EsegueMg.h"
#include "stock/engine/MdStrati.h"
#include "stock/engine/Scorta.h"
#include "tests/support/RisposteInOrdine.h"
#include "tests/support/MorvoTest.h"
#include "tests/support/TestCluster.h"
#include "bench/BenchDitta.h"
#include "bench/BenchSupport.h"

using namespace morvo;
using namespace morvo::bench;

namespace {

constexpr int kCompanyArticles = 100000;
constexpr int kLayersEach = 10;
constexpr int kLinesPerArticle = 4;
constexpr int kPairs = 9;
// The layers of the document's articles get numbers of their own, put back the same
// before every run.
constexpr qlonglong kFirstLayer = 20000000;

}  // namespace

int main(int argc, char** argv) {
  BenchDitta ditta(argc, argv, {.anno = true, .dizionario = true});
  int& problems = ditta.problems;
  db::Connection& admin = ditta.admin;
  const db::ConnectionInfo mov = ditta.info(QStringLiteral("MOVIMENT"));
  const db::ConnectionInfo art = ditta.info(QStringLiteral("ARTICOLI"));
  {
    // The company: 100,000 articles of 10 layers each.
    esegui(admin, QStringLiteral(
        "INSERT INTO articoli.tbArticoli (NUMERO, CODICE, DESCRIZION, UNITA_MIS1, PREZZ_ACQU) "
        "SELECT g, 'ART-' || g, 'ARTICOLO ' || g, 'PZ.', 10 FROM generate_series(1, %1) g;"
        "INSERT INTO articoli.tbArt (NUMERO, QUANTITA) SELECT NUMERO, %2 * 10 FROM articoli.tbArticoli;"
        "INSERT INTO articoli.tbSituaz (NUMERO, QUANTITA, ORDINATO, IMPEGNATO, PREZZ_ACQU, VALUTA, CODICE_CF, UNITA_MIS1, DATA) "
        "SELECT a, 10, 0, 0, 5 + l, 1, 0, 'PZ.', '2024-01-01' FROM generate_series(1, %1) a CROSS JOIN generate_series(1, %2) l "
        "ORDER BY a, l;"
        "INSERT INTO moviment.tbMov24 (NUMERO_DOC, NUMERO, DATA, DATACONS, TIPO_CAUS, CLFR_CAUS, RICARSCON) "
        "VALUES (1, '1', '150324', '300324', 'S', 'C', 0);"
        "VACUUM ANALYZE articoli.tbArticoli; VACUUM ANALYZE articoli.tbArt; VACUUM ANALYZE articoli.tbSituaz")
                      .arg(kCompanyArticles)
                      .arg(kLayersEach));
    const ContestoDitta contesto = ContestoDaGlobali();
    const mg::Magazzino magazzino = mg::Magazzino::Di(contesto, QString());
    auto head = std::make_shared<db::Recordset>();
    head->OpenParams(QStringLiteral("SELECT * FROM tbMov24 WHERE NUMERO_DOC = 1"), {}, mov);
    head->MoveFirst();
    auto cn = std::make_shared<db::Connection>();
    cn->open(art);
    PGconn* pc = bare(art);

    // MORVO_BENCH_SOLO=n: n postings of one size alone (MORVO_BENCH_LINES, 200 unless
    // told), each with the processor time of the program and of its server process (for
    // a profile: the cluster runs on this machine).
    const int solo = qEnvironmentVariableIntValue("MORVO_BENCH_SOLO");
    const int righeSolo = qEnvironmentVariableIsSet("MORVO_BENCH_LINES") ? qEnvironmentVariableIntValue("MORVO_BENCH_LINES") : 200;
    for (const int linesTotal : {20, 200, 2000}) {
      if (solo > 0 && linesTotal != righeSolo) continue;
      const int articles = linesTotal / kLinesPerArticle;
      // The document's articles: three layers each (5 at 8.00, 5 at 9.00, 100 at
      // 10.00); 4 lines of 3 use up and delete the first two, the third gives the rest.
      const auto prepara = [&] {
        esegui(admin, QStringLiteral(
            "TRUNCATE moviment.tbMovv24 RESTART IDENTITY;"
            "DELETE FROM articoli.tbSituaz0 WHERE NUMERO <= %1;"
            "DELETE FROM articoli.tbSituaz WHERE NUMERO <= %1;"
            "INSERT INTO articoli.tbSituaz (SQZ, NUMERO, QUANTITA, ORDINATO, IMPEGNATO, PREZZ_ACQU, VALUTA, CODICE_CF, UNITA_MIS1, DATA) "
            "SELECT %2 + (a - 1) * 3 + l.n, a, l.q, 0, 0, l.p, 1, 0, 'PZ.', '2024-03-01' FROM generate_series(1, %1) a "
            "CROSS JOIN (VALUES (1, 5, 8), (2, 5, 9), (3, 100, 10)) l(n, q, p) ORDER BY a, l.n;"
            "UPDATE articoli.tbArt SET QUANTITA = 110, ORDINATO = 0, IMPEGNATO = 0, DATA_ULTSC = NULL WHERE NUMERO <= %1")
                          .arg(articles)
                          .arg(kFirstLayer));
      };
      // The lines in document order: the articles taken in turn, as the dialog hands them over.
      std::vector<IngressoMg> documento;
      for (int l = 0; l < kLinesPerArticle; ++l)
        for (int a = 1; a <= articles; ++a) {
          IngressoMg in;
          in.riga.articolo = a;
          in.riga.codiceChiamante = QStringLiteral("2");
          in.riga.quantita = 3;
          in.riga.prezzoListino = Denaro::Di(15);
          in.riga.cambio = 1;
          in.riga.netto = Denaro::Di(15);
          in.riga.condizioneFornitore = 1;
          in.riga.listino = 1;
          in.riga.ricarScon = false;
          in.risposte = test::TuttiSi({246, 248, 249}, 4);
          documento.push_back(in);
        }
      QVector<qlonglong> numeri;
      for (int a = 1; a <= articles; ++a) numeri.append(a);

      int righe = 0;
      qint64 statements = 0, trips = 0;
      const auto nostra = [&] {
        const qint64 s0 = cn->statementsRun(), t0 = cn->roundTrips();
        db::Transaction tx(*cn);
        mg::PercorsoOperazione(*cn, QStringLiteral("MOVIMENT"));
        auto rows = std::make_shared<db::Recordset>();
        rows->OpenParams(QStringLiteral("SELECT * FROM tbMovv24 WHERE NUMERO_DOC = 1 ORDER BY SQZ"), {}, cn);
        righe = 0;
        {
          // One document: its articles read first, its rows and stock written at the end.
          mg::Lotto lotto(*cn);
          lotto.leggi(magazzino, numeri);
          lotto.righe(rows, int(documento.size()));
          for (IngressoMg in : documento) {
            EsitoMg out;
            if (EsegueMg(*cn, contesto, *head, *rows, in, out) != 0) {
              ++problems;
              std::fprintf(stderr, "a line was not posted (question %d)\n", out.domanda);
              return;
            }
            righe += out.righeScritte;
          }
          lotto.scrivi();
        }
        tx.commit();
        statements = cn->statementsRun() - s0;
        trips = cn->roundTrips() - t0;
      };

      if (solo > 0) {
        corseSole(*cn, "the posting", linesTotal, prepara, nostra, statements, trips);
        continue;
      }
      // What the posting leaves: every column of every row of the tables it writes
      // (the layers, counters and detail of the document's articles, the movement rows).
      esegui(admin, QStringLiteral("DROP SCHEMA IF EXISTS bench CASCADE; CREATE SCHEMA bench"));
      CopieBench copie(admin,
                       {{"articoli.tbArt", "NUMERO", true},
                        {"articoli.tbSituaz", "SQZ", true},
                        {"articoli.tbSituaz0", "SQZ1", true},
                        {"moviment.tbMovv24", "SQZ", false}},
                       QStringLiteral("NUMERO <= %1").arg(articles));
      prepara();
      copie.copia();
      nostra();
      const QString statoSql = copie.statoSql();
      const QString atteso = admin.execute(statoSql).value(0, 0).toString();
      const QString ids = QStringLiteral("'{") + [&] {
        QStringList l;
        for (qlonglong n : numeri) l.append(QString::number(n));
        return l.join(QLatin1Char(','));
      }() + QStringLiteral("}'");
      const QByteArray scrive =
          admin
              .execute(QStringLiteral(
                  "SELECT 'INSERT INTO moviment.tbMovv24 SELECT * FROM json_populate_recordset(NULL::moviment.tbMovv24, ' "
                  "|| quote_literal((SELECT json_agg(t) FROM moviment.tbMovv24 t)) || '); "
                  "WITH v AS (SELECT * FROM json_populate_recordset(NULL::articoli.tbSituaz, ' "
                  "|| quote_literal((SELECT json_agg(s) FROM articoli.tbSituaz s WHERE NUMERO <= %1)) || ')) "
                  "UPDATE articoli.tbSituaz s SET QUANTITA = v.QUANTITA, ORDINATO = v.ORDINATO, IMPEGNATO = v.IMPEGNATO, DATA = v.DATA "
                  "FROM v WHERE s.SQZ = v.SQZ; "
                  "DELETE FROM articoli.tbSituaz WHERE NUMERO <= %1 AND SQZ <> ALL(''{' || (SELECT string_agg(SQZ::text, ',') "
                  "FROM articoli.tbSituaz WHERE NUMERO <= %1) || '}''); "
                  "WITH v AS (SELECT * FROM json_populate_recordset(NULL::articoli.tbArt, ' "
                  "|| quote_literal((SELECT json_agg(a) FROM articoli.tbArt a WHERE NUMERO <= %1)) || ')) "
                  "UPDATE articoli.tbArt a SET QUANTITA = v.QUANTITA, DATA_ULTSC = v.DATA_ULTSC FROM v WHERE a.NUMERO = v.NUMERO; '")
                           .arg(articles))
              .value(0, 0)
              .toString()
              .toUtf8();
      const QByteArray nudo = "BEGIN; " + scrive + " COMMIT";
      // The reading and locking the posting needs, in the same order, before the writes.
      const QByteArray legge =
          QStringLiteral("SELECT * FROM articoli.tbArt WHERE NUMERO = ANY(%1) ORDER BY NUMERO FOR UPDATE; "
                         "SELECT * FROM articoli.tbArticoli WHERE NUMERO = ANY(%1); "
                         "SELECT * FROM articoli.tbSituaz WHERE NUMERO = ANY(%1) ORDER BY NUMERO, SQZ FOR UPDATE; "
                         "SELECT * FROM articoli.tbSituaz0 WHERE RIFMAG = '' AND SQZ IN (SELECT SQZ FROM articoli.tbSituaz "
                         "WHERE NUMERO = ANY(%1)) ORDER BY SQZ1 FOR UPDATE; ")
              .arg(ids)
              .toUtf8();
      const QByteArray nudoLetto = "BEGIN; " + legge + scrive + " COMMIT";

      // The physical limit: the same final rows, the new ones by COPY, the changed ones
      // by a narrow UPDATE of the columns that changed, the gone ones by key.
      const CopieBench::Limite limite = copie.limite();

      // The set-based form: the same locks in the same order (the rows stay on the
      // server), and the rows computed there from the document's lines (article and
      // quantity, in document order) in one statement: each line takes what it can
      // from its article's first layer not used up, the rest from the last layer (the
      // posting's walk on these layers); the movement rows numbered in line order,
      // the layers used up deleted, the others and the counters lowered.
      QStringList righeDoc;
      for (int n = 0; n < int(documento.size()); ++n)
        righeDoc << QStringLiteral("(%1, %2, %3::float8)").arg(n + 1).arg(documento[n].riga.articolo).arg(documento[n].riga.quantita);
      const QByteArray insiemi =
          QStringLiteral(
              "BEGIN;"
              "SELECT count(*) FROM (SELECT 1 FROM articoli.tbArt WHERE NUMERO = ANY(%1) ORDER BY NUMERO FOR UPDATE) x;"
              "SELECT count(*) FROM (SELECT 1 FROM articoli.tbSituaz WHERE NUMERO = ANY(%1) ORDER BY NUMERO, SQZ FOR UPDATE) x;"
              "SELECT count(*) FROM (SELECT 1 FROM articoli.tbSituaz0 WHERE RIFMAG = '' AND SQZ IN (SELECT SQZ FROM articoli.tbSituaz "
              "WHERE NUMERO = ANY(%1)) ORDER BY SQZ1 FOR UPDATE) x;"
              "WITH RECURSIVE d(n, articolo, q) AS (VALUES %2), "
              "dk AS (SELECT n, articolo, q, row_number() OVER (PARTITION BY articolo ORDER BY n) k FROM d), "
              "l AS (SELECT NUMERO, SQZ, QUANTITA, PREZZ_ACQU, row_number() OVER (PARTITION BY NUMERO ORDER BY SQZ) i, "
              "count(*) OVER (PARTITION BY NUMERO) nn FROM articoli.tbSituaz WHERE NUMERO = ANY(%1)), "
              "w(articolo, k, n, i, resto, sqz1, p1, q1, sqz2, p2, q2) AS ("
              " SELECT NUMERO, 0::bigint, 0, i, QUANTITA, 0, 0::float8, 0::float8, 0, 0::float8, 0::float8 FROM l WHERE i = 1"
              " UNION ALL"
              " SELECT w.articolo, dk.k, dk.n, CASE WHEN w.i < c.nn AND w.resto <= dk.q THEN w.i + 1 ELSE w.i END,"
              "  CASE WHEN w.i < c.nn AND w.resto <= dk.q THEN nx.QUANTITA ELSE w.resto - dk.q END,"
              "  c.SQZ, c.PREZZ_ACQU, CASE WHEN w.i < c.nn THEN least(dk.q, w.resto) ELSE dk.q END,"
              "  u.SQZ, u.PREZZ_ACQU, CASE WHEN w.i < c.nn THEN dk.q - least(dk.q, w.resto) ELSE 0 END"
              " FROM w JOIN dk ON dk.articolo = w.articolo AND dk.k = w.k + 1"
              " JOIN l c ON c.NUMERO = w.articolo AND c.i = w.i JOIN l u ON u.NUMERO = w.articolo AND u.i = u.nn"
              " LEFT JOIN l nx ON nx.NUMERO = w.articolo AND nx.i = w.i + 1), "
              "parti AS (SELECT n, 1 AS parte, articolo, sqz1 AS strato, p1 AS prezzo, q1 AS q FROM w WHERE k > 0 AND q1 > 0"
              " UNION ALL SELECT n, 2, articolo, sqz2, p2, q2 FROM w WHERE k > 0 AND q2 > 0), "
              "righe AS (INSERT INTO moviment.tbMovv24 (SQZ, NUMERO_DOC, NUMERO, CODICE, DESCRIZION, UNITA_MIS1, UNITA_MIS2, VALUTA, "
              " LISTT, QUANTITA, COLLPES, PREZZ_ACQU, PREZZ_ORIG, PREZZ_SCONT, PREZZ_VEND, PREZZ_IVATO, CODICE1, VAR, VAR1, CODDS, CODDSSP, "
              " CODDSVR, NOMENCL, NOTE, PCPART, CODICE_CAT, TARA, SCON_RICAR, PREZZ_SCRC, ALIQCOD, CODICE_IVA, CODICE_CF) "
              " SELECT row_number() OVER (ORDER BY p.n, p.parte), 1, p.articolo, a.CODICE, a.DESCRIZION, a.UNITA_MIS1, 1, 1, 1, p.q, p.q, "
              " p.prezzo, p.prezzo, p.prezzo, p.q * p.prezzo, p.q * p.prezzo, '', '', '', '', '', '', '', '', '', 0, 0, 0, 0, 0, 0, 0 FROM parti p JOIN articoli.tbArticoli a ON a.NUMERO = p.articolo), "
              "preso AS (SELECT strato, sum(q) AS q FROM parti GROUP BY strato), "
              "strati AS (UPDATE articoli.tbSituaz s SET QUANTITA = s.QUANTITA - p.q FROM preso p WHERE s.SQZ = p.strato AND s.QUANTITA > p.q), "
              "finiti AS (DELETE FROM articoli.tbSituaz s USING preso p WHERE s.SQZ = p.strato AND s.QUANTITA <= p.q), "
              "uscito AS (SELECT articolo, sum(q) AS q FROM parti GROUP BY articolo) "
              "UPDATE articoli.tbArt t SET QUANTITA = t.QUANTITA - u.q, DATA_ULTSC = %3 FROM uscito u WHERE t.NUMERO = u.articolo;"
              "COMMIT")
              .arg(ids, righeDoc.join(QStringLiteral(", ")), admin.execute(QStringLiteral("SELECT quote_literal(DATA) FROM moviment.tbMov24 WHERE NUMERO_DOC = 1")).value(0, 0).toString())
              .toUtf8();

      const auto nuda = [&] {
        if (!bareExec(pc, nudo.constData())) ++problems;
      };
      const auto nudaLetta = [&] {
        if (!bareExec(pc, nudoLetto.constData())) ++problems;
      };
      const auto insieme = [&] {
        if (!bareExec(pc, insiemi.constData())) ++problems;
      };
      const auto fisica = [&] {
        if (!bareCopia(pc, limite.sql, limite.righe)) ++problems;
      };
      const auto stato = [&] { return admin.execute(statoSql).value(0, 0).toString(); };
      verificaStato(prepara, nuda, stato, atteso, "the bare statements do not leave what the posting leaves", problems);
      verificaStato(prepara, nudaLetta, stato, atteso, "the bare reads and statements do not leave what the posting leaves", problems);
      verificaStato(prepara, insieme, stato, atteso, "the set-based form does not leave what the posting leaves", problems);
      verificaStato(prepara, fisica, stato, atteso, "the COPY limit does not leave what the posting leaves", problems);

      const QByteArray carico0 = caricoMacchina();
      const Serie s = pairs(kPairs, prepara, nostra, nuda);
      const Serie l = pairs(kPairs, prepara, nostra, nudaLetta);
      const Serie i = pairs(kPairs, prepara, nostra, insieme);
      const Serie c = pairs(kPairs, prepara, nostra, fisica);
      verificaStato(prepara, nostra, stato, atteso, "a timed posting left other tables", problems);
      std::printf("posting of a warehouse document of %d lines over %d articles of 3 layers (%d rows written), "
                  "company of %d articles and %d layers; load %s to %s\n",
                  linesTotal, articles, righe, kCompanyArticles, kCompanyArticles * kLayersEach, carico0.constData(),
                  caricoMacchina().constData());
      std::printf("  statements %lld (%.2f a line), round trips %lld (%.3f a line) per document\n", statements,
                  double(statements) / linesTotal, trips, double(trips) / linesTotal);
      stampaLato("against the rows written per table (json)", s, 6, 1);
      stampaLato("against the reads, locks and rows (json)", l, 10, 1);
      stampaLato("against the set-based form", i, 6, 1);
      stampaLato("against the COPY limit", c, contaIstruzioni(limite.sql), 1 + int(limite.righe.size()));
    }
    PQfinish(pc);
  }
  return ditta.esito();
}
