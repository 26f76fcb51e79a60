// How long the line posting takes: a warehouse document of 200 unload lines over 50
// articles of 3 stock layers each, posted line after line in one transaction (the
// layers read and locked, walked, changed or deleted, the counters changed, the rows
// written), against the bare batched statements that make the same changes (the
// same rows inserted, the same layers and counters updated, the emptied layers
// deleted), through libpq, in one transaction.
//
// Both sides start from the same data, filled again before every run, and must
// leave the same tables; the pairs are interleaved (the side that goes first
// alternates) after one warm-up run of each. Prints the median of the ratios and
// their spread.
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
#include "tests/support/MorvoTest.h"
#include "tests/support/TestCluster.h"
#include "bench/BenchDitta.h"
#include "bench/BenchSupport.h"

using namespace morvo;
using namespace morvo::bench;

namespace {

constexpr int kArticles = 50;
constexpr int kLinesPerArticle = 4;
constexpr int kPairs = 9;

}  // namespace

int main(int argc, char** argv) {
  BenchDitta ditta(argc, argv, {.anno = true, .dizionario = true});
  int& problems = ditta.problems;
  db::Connection& admin = ditta.admin;
  const db::ConnectionInfo mov = ditta.info(QStringLiteral("MOVIMENT"));
  const db::ConnectionInfo art = ditta.info(QStringLiteral("ARTICOLI"));
  {

    // 50 articles; 4 lines of 3 each: the first two layers (5 at 8.00, 5 at 9.00) are
    // used up and deleted on the way, the third (100 at 10.00) gives the rest.
    esegui(admin, QStringLiteral(
        "INSERT INTO articoli.tbArticoli (NUMERO, CODICE, DESCRIZION, UNITA_MIS1, PREZZ_ACQU) "
        "SELECT g, 'ART-' || g, 'ARTICOLO ' || g, 'PZ.', 10 FROM generate_series(1, %1) g;"
        "INSERT INTO articoli.tbArt (NUMERO) SELECT NUMERO FROM articoli.tbArticoli;"
        "INSERT INTO moviment.tbMov24 (NUMERO_DOC, NUMERO, DATA, DATACONS, TIPO_CAUS, CLFR_CAUS, RICARSCON) "
        "VALUES (1, '1', '150324', '300324', 'S', 'C', 0)")
                      .arg(kArticles));
    const auto prepara = [&] {
      esegui(admin, QStringLiteral(
          "TRUNCATE moviment.tbMovv24 RESTART IDENTITY; TRUNCATE articoli.tbSituaz RESTART IDENTITY;"
          "INSERT INTO articoli.tbSituaz (NUMERO, QUANTITA, ORDINATO, IMPEGNATO, PREZZ_ACQU, VALUTA, CODICE_CF, UNITA_MIS1, DATA) "
          "SELECT a.NUMERO, l.q, 0, 0, l.p, 1, 0, 'PZ.', '2024-03-01' FROM articoli.tbArticoli a "
          "CROSS JOIN (VALUES (1, 5, 8), (2, 5, 9), (3, 100, 10)) l(n, q, p) ORDER BY a.NUMERO, l.n;"
          "UPDATE articoli.tbArt SET QUANTITA = 110, ORDINATO = 0, IMPEGNATO = 0, DATA_ULTSC = NULL;"
          "VACUUM ANALYZE articoli.tbSituaz; VACUUM ANALYZE articoli.tbArt; VACUUM ANALYZE moviment.tbMovv24"));
    };

    // The lines as the dialog hands them over (its article recordset already open).
    std::vector<IngressoMg> linee;
    for (int a = 1; a <= kArticles; ++a) {
      for (int l = 0; l < kLinesPerArticle; ++l) {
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
        in.risposte = {mg::kSi, mg::kSi, mg::kSi, mg::kSi};
        linee.push_back(in);
      }
    }
    const ContestoDitta contesto = ContestoDaGlobali();
    // The lines in document order: the articles taken in turn.
    std::vector<IngressoMg> documento;
    for (int l = 0; l < kLinesPerArticle; ++l)
      for (int a = 0; a < kArticles; ++a) documento.push_back(linee[size_t(a * kLinesPerArticle + l)]);

    auto head = std::make_shared<db::Recordset>();
    head->OpenParams(QStringLiteral("SELECT * FROM tbMov24 WHERE NUMERO_DOC = 1"), {}, mov);
    head->MoveFirst();
    auto cn = std::make_shared<db::Connection>();
    cn->open(art);
    int righe = 0;
    const auto nostra = [&] {
      db::Transaction tx(*cn);
      mg::PercorsoOperazione(*cn, QStringLiteral("MOVIMENT"));
      auto rows = std::make_shared<db::Recordset>();
      rows->OpenParams(QStringLiteral("SELECT * FROM tbMovv24 WHERE NUMERO_DOC = 1 ORDER BY SQZ"), {}, cn);
      righe = 0;
      for (IngressoMg in : documento) {
        EsitoMg out;
        if (EsegueMg(*cn, contesto, *head, *rows, in, out) != 0) {
          ++problems;
          std::fprintf(stderr, "a line was not posted (question %d)\n", out.domanda);
          return;
        }
        righe += out.righeScritte;
      }
      tx.commit();
    };

    // What the posting leaves, as one text; and the bare statements that make it.
    const QString statoSql = QStringLiteral(
        "SELECT md5(concat((SELECT string_agg(concat_ws('|', SQZ, NUMERO, QUANTITA, ORDINATO, IMPEGNATO, PREZZ_ACQU, DATA), ',' "
        "ORDER BY SQZ) FROM articoli.tbSituaz), (SELECT string_agg(concat_ws('|', NUMERO, QUANTITA, ORDINATO, IMPEGNATO, "
        "DATA_ULTSC), ',' ORDER BY NUMERO) FROM articoli.tbArt), (SELECT string_agg(concat_ws('|', SQZ, NUMERO, CODICE, "
        "QUANTITA, PREZZ_ACQU, PREZZ_VEND, PREZZ_ORIG), ',' ORDER BY SQZ) FROM moviment.tbMovv24)))");
    prepara();
    nostra();
    const QString atteso = admin.execute(statoSql).value(0, 0).toString();
    const QByteArray nudo =
        admin
            .execute(QStringLiteral(
                "SELECT 'BEGIN; INSERT INTO moviment.tbMovv24 SELECT * FROM json_populate_recordset(NULL::moviment.tbMovv24, ' "
                "|| quote_literal((SELECT json_agg(t) FROM moviment.tbMovv24 t)) || '); "
                "WITH v AS (SELECT * FROM json_populate_recordset(NULL::articoli.tbSituaz, ' "
                "|| quote_literal((SELECT json_agg(s) FROM articoli.tbSituaz s)) || ')) "
                "UPDATE articoli.tbSituaz s SET QUANTITA = v.QUANTITA, ORDINATO = v.ORDINATO, IMPEGNATO = v.IMPEGNATO, DATA = v.DATA "
                "FROM v WHERE s.SQZ = v.SQZ; "
                "DELETE FROM articoli.tbSituaz WHERE SQZ NOT IN (' || (SELECT string_agg(SQZ::text, ',') FROM articoli.tbSituaz) "
                "|| '); "
                "WITH v AS (SELECT * FROM json_populate_recordset(NULL::articoli.tbArt, ' "
                "|| quote_literal((SELECT json_agg(a) FROM articoli.tbArt a)) || ')) "
                "UPDATE articoli.tbArt a SET QUANTITA = v.QUANTITA, DATA_ULTSC = v.DATA_ULTSC FROM v WHERE a.NUMERO = v.NUMERO; "
                "COMMIT'"))
            .value(0, 0)
            .toString()
            .toUtf8();
    PGconn* pc = bare(art);
    const auto nuda = [&] {
      if (!bareExec(pc, nudo.constData())) ++problems;
    };
    const auto stato = [&] { return admin.execute(statoSql).value(0, 0).toString(); };
    verificaStato(prepara, nuda, stato, atteso, "the bare statements do not leave what the posting leaves", problems);

    const Serie s = pairs(kPairs, prepara, nostra, nuda);
    verificaStato(prepara, nostra, stato, atteso, "a timed posting left other tables", problems);
    std::printf("posting of a warehouse document of %d lines over %d articles of 3 layers (%d rows written)\n",
                kArticles * kLinesPerArticle, kArticles, righe);
    stampa("one transaction, line after line", s);

    PQfinish(pc);
  }
  return ditta.esito();
}
