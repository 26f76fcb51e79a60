// How long the line posting takes: a warehouse document of 20, 200 and 2,000 unload
// lines over a quarter as many articles of 3 stock layers each (4 lines an article),
// posted line after line in one transaction as one document (its articles read and
// locked first, the layers walked in memory, the changes and the rows written per
// table at the end), on a company of 100,000 articles and 1,000,000 layers, against
// two sets of bare statements through libpq, each in one transaction and one round
// trip: the final rows written in one statement per table (the lower bound of
// writing the result), and the same preceded by the reading and locking of what the
// posting reads (counters, articles, layers, detail: the set-based form of the whole
// operation).
//
// Both sides start from the same data, filled again before every run, and must
// leave the same tables; the pairs are interleaved (the side that goes first
// alternates) after one warm-up run of each. Prints the median of the ratios and
// their spread, and the statements and round trips per document and per line.
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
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

    for (const int linesTotal : {20, 200, 2000}) {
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
          in.riga.prezzoListino = 15;
          in.riga.cambio = 1;
          in.riga.netto = 15;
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

      // What the posting leaves, as one text; and the bare statements that make it.
      const QString statoSql = QStringLiteral(
          "SELECT md5(concat((SELECT string_agg(concat_ws('|', SQZ, NUMERO, QUANTITA, ORDINATO, IMPEGNATO, PREZZ_ACQU, DATA), ',' "
          "ORDER BY SQZ) FROM articoli.tbSituaz WHERE NUMERO <= %1), (SELECT string_agg(concat_ws('|', NUMERO, QUANTITA, ORDINATO, "
          "IMPEGNATO, DATA_ULTSC), ',' ORDER BY NUMERO) FROM articoli.tbArt WHERE NUMERO <= %1), (SELECT string_agg(concat_ws('|', SQZ, "
          "NUMERO, CODICE, QUANTITA, PREZZ_ACQU, PREZZ_VEND, PREZZ_ORIG), ',' ORDER BY SQZ) FROM moviment.tbMovv24)))")
                                   .arg(articles);
      prepara();
      nostra();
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
      const auto nuda = [&] {
        if (!bareExec(pc, nudo.constData())) ++problems;
      };
      const auto nudaLetta = [&] {
        if (!bareExec(pc, nudoLetto.constData())) ++problems;
      };
      const auto stato = [&] { return admin.execute(statoSql).value(0, 0).toString(); };
      verificaStato(prepara, nuda, stato, atteso, "the bare statements do not leave what the posting leaves", problems);
      verificaStato(prepara, nudaLetta, stato, atteso, "the bare reads and statements do not leave what the posting leaves", problems);

      const Serie s = pairs(kPairs, prepara, nostra, nuda);
      const Serie l = pairs(kPairs, prepara, nostra, nudaLetta);
      verificaStato(prepara, nostra, stato, atteso, "a timed posting left other tables", problems);
      std::printf("posting of a warehouse document of %d lines over %d articles of 3 layers (%d rows written), "
                  "company of %d articles and %d layers\n",
                  linesTotal, articles, righe, kCompanyArticles, kCompanyArticles * kLayersEach);
      std::printf("  statements %lld (%.2f a line), round trips %lld (%.3f a line) per document\n", statements,
                  double(statements) / linesTotal, trips, double(trips) / linesTotal);
      stampa("against the rows written per table", s);
      stampa("against the reads, locks and rows per table", l);
    }
    PQfinish(pc);
  }
  return ditta.esito();
}
