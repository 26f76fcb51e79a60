// How long saving a delivery note of 200 unload lines takes with the fiscal
// warehouse register on: its header and register header ("Crea"), then its lines
// posted as one operation of the warehouse-document module (the articles read and
// locked first, the rows, stock and register lines written per table at the end),
// on a company of 100,000 articles and 1,000,000 layers; against the bare batched
// statements that leave the same rows (header, register header, lines, register
// lines, layers, counters) through libpq in one transaction. Beside it, in the same
// run, the ratio of the line posting alone (the 200-line document of
// morvo_bench_posta, no header, no register) against its own bare statements: the
// header and the register add what the first ratio has over the second.
//
// Each side starts from the same data, filled again before every run, and must leave
// the same tables; the pairs are interleaved after one warm-up run of each.
#include <QApplication>
#include <algorithm>
#include <cstdio>
#include <libpq-fe.h>
#include <vector>

#include "bench/BenchDitta.h"
#include "bench/BenchSupport.h"
#include "core/engine/Globals.h"
#include "platform/db/Connection.h"
#include "platform/db/Pool.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "stock/engine/EsegueMg.h"
#include "stock/engine/MdStrati.h"
#include "stock/engine/Scorta.h"
#include "tests/support/RisposteInOrdine.h"
#include "warehouse/engine/MdPrdMov.h"

using namespace morvo;
using namespace morvo::bench;

namespace {

constexpr int kCompanyArticles = 100000;
constexpr int kLayersEach = 10;
constexpr int kLines = 200;
constexpr int kLinesPerArticle = 4;
constexpr int kPairs = 9;
// The document's layers are numbered 20000000 + (a - 1) * 3 + n, clear of the company's million:
// article 1 has 20000001 to 20000003, article 50 has 20000148 to 20000150. The numbers come back
// the same after each refill, so the hashes can compare them.
constexpr qlonglong kFirstLayer = 20000000;

// Lines differ just in article and caller code. A quantity of 3 does not divide a layer of 5, so
// some lines have to draw on two layers. The answers are supplied in advance because nobody is
// there to reply to a question.
IngressoMg linea(int a, const char* codice) {
  IngressoMg in;
  in.riga.articolo = a;
  in.riga.codiceChiamante = QString::fromLatin1(codice);
  in.riga.quantita = 3;
  in.riga.prezzoListino = Denaro::Di(15);
  in.riga.cambio = 1;
  in.riga.netto = Denaro::Di(15);
  in.riga.condizioneFornitore = 1;
  in.riga.listino = 1;
  in.riga.ricarScon = false;
  in.risposte = test::TuttiSi({246, 248, 249}, 4);
  return in;
}

// The bare statements that write what a run left in `tabelle` (catalog.table, key),
// captured as JSON: rows inserted whole, layers and counters updated, used layers deleted.
QByteArray scrittura(db::Connection& admin, const QStringList& inserite, int articles) {
  // The query built here does not write anything: it returns the text of the statements, with the
  // tables' present rows embedded as literals. It must therefore run right after the run it
  // copies, before the tables are filled again.
  QString sql = QStringLiteral("SELECT ");
  QStringList parti;
  // json_agg over an empty table is NULL, and one NULL joined with || would turn the whole script
  // into NULL. The '[]' keeps it whole and inserts no rows. The tables are written in the order
  // given, so a caller lists headers before lines.
  for (const QString& t : inserite)
    parti << QStringLiteral("'INSERT INTO %1 SELECT * FROM json_populate_recordset(NULL::%1, ' || quote_literal((SELECT COALESCE(json_agg(t), '[]') "
                            "FROM %1 t)) || '); '")
                 .arg(t);
  // Layers still present are updated by SQZ, and those of the same articles missing from the list
  // are deleted: for article 1, layers 20000001 and 20000002 go and 20000003 stays with 98. There
  // is no fallback for an empty set here, so at least one layer must survive the run; the third
  // one does, as an article gives 12 out of 110.
  parti << QStringLiteral(
               "'WITH v AS (SELECT * FROM json_populate_recordset(NULL::articoli.tbSituaz, ' || quote_literal((SELECT json_agg(s) FROM "
               "articoli.tbSituaz s WHERE NUMERO <= %1)) || ')) UPDATE articoli.tbSituaz s SET QUANTITA = v.QUANTITA, ORDINATO = v.ORDINATO, "
               "IMPEGNATO = v.IMPEGNATO, DATA = v.DATA FROM v WHERE s.SQZ = v.SQZ; DELETE FROM articoli.tbSituaz WHERE NUMERO <= %1 AND SQZ <> "
               "ALL(''{' || (SELECT string_agg(SQZ::text, ',') FROM articoli.tbSituaz WHERE NUMERO <= %1) || '}''); WITH v AS (SELECT * FROM "
               "json_populate_recordset(NULL::articoli.tbArt, ' || quote_literal((SELECT json_agg(a) FROM articoli.tbArt a WHERE NUMERO <= %1)) || "
               "')) UPDATE articoli.tbArt a SET QUANTITA = v.QUANTITA, DATA_ULTSC = v.DATA_ULTSC FROM v WHERE a.NUMERO = v.NUMERO; '")
               .arg(articles);
  sql += parti.join(QStringLiteral(" || "));
  return admin.execute(sql).value(0, 0).toString().toUtf8();
}

}  // namespace

int main(int argc, char** argv) {
  BenchDitta ditta(argc, argv, {.anno = true, .dizionario = true});
  int& problems = ditta.problems;
  db::Connection& admin = ditta.admin;
  const db::ConnectionInfo mov = ditta.info(QStringLiteral("MOVIMENT"));
  const db::ConnectionInfo bolle = ditta.info(QStringLiteral("BOLLE"));
  const db::ConnectionInfo art = ditta.info(QStringLiteral("ARTICOLI"));
  esegui(admin, QStringLiteral(
      "INSERT INTO articoli.tbArticoli (NUMERO, CODICE, DESCRIZION, UNITA_MIS1, PREZZ_ACQU) "
      "SELECT g, 'ART-' || g, 'ARTICOLO ' || g, 'PZ.', 10 FROM generate_series(1, %1) g;"
      "INSERT INTO articoli.tbArt (NUMERO, QUANTITA) SELECT NUMERO, %2 * 10 FROM articoli.tbArticoli;"
      "INSERT INTO articoli.tbSituaz (NUMERO, QUANTITA, ORDINATO, IMPEGNATO, PREZZ_ACQU, VALUTA, CODICE_CF, UNITA_MIS1, DATA) "
      "SELECT a, 10, 0, 0, 5 + l, 1, 0, 'PZ.', '2024-01-01' FROM generate_series(1, %1) a CROSS JOIN generate_series(1, %2) l "
      "ORDER BY a, l;"
      "VACUUM ANALYZE articoli.tbArticoli; VACUUM ANALYZE articoli.tbArt; VACUUM ANALYZE articoli.tbSituaz")
                    .arg(kCompanyArticles)
                    .arg(kLayersEach));
  const int articles = kLines / kLinesPerArticle;
  // Replaces the layers of the document's 50 articles with 5, 5 and 100 pieces at 8, 9 and 10, and
  // sets the counter to their sum, 110. Four lines of 3 take 12: the first two layers are used up,
  // the third gives 2. The remaining company articles are not touched.
  const auto strati = [&] {
    esegui(admin, QStringLiteral(
        "DELETE FROM articoli.tbSituaz0 WHERE NUMERO <= %1;"
        "DELETE FROM articoli.tbSituaz WHERE NUMERO <= %1;"
        "INSERT INTO articoli.tbSituaz (SQZ, NUMERO, QUANTITA, ORDINATO, IMPEGNATO, PREZZ_ACQU, VALUTA, CODICE_CF, UNITA_MIS1, DATA) "
        "SELECT %2 + (a - 1) * 3 + l.n, a, l.q, 0, 0, l.p, 1, 0, 'PZ.', '2024-03-01' FROM generate_series(1, %1) a "
        "CROSS JOIN (VALUES (1, 5, 8), (2, 5, 9), (3, 100, 10)) l(n, q, p) ORDER BY a, l.n;"
        "UPDATE articoli.tbArt SET QUANTITA = 110, ORDINATO = 0, IMPEGNATO = 0, DATA_ULTSC = NULL WHERE NUMERO <= %1")
                      .arg(articles)
                      .arg(kFirstLayer));
  };
  QVector<IngressoMg> nota, movimento;
  // The articles run in the inner loop, so the four lines of one article lie 50 places apart and
  // its layers are met again after all the others.
  for (int l = 0; l < kLinesPerArticle; ++l)
    for (int a = 1; a <= articles; ++a) {
      nota.append(linea(a, "12"));
      movimento.append(linea(a, "2"));
    }
  QVector<qlonglong> numeri;
  for (int a = 1; a <= articles; ++a) numeri.append(a);
  // Two subqueries separated by a comma, not a statement: the text is meant to go inside the
  // concat of statoNota and statoPosta, which add their own tables.
  const QString statoStrati = QStringLiteral(
      "(SELECT string_agg(concat_ws('|', SQZ, NUMERO, QUANTITA, PREZZ_ACQU, DATA), ',' ORDER BY SQZ) FROM articoli.tbSituaz WHERE NUMERO <= %1), "
      "(SELECT string_agg(concat_ws('|', NUMERO, QUANTITA, DATA_ULTSC), ',' ORDER BY NUMERO) FROM articoli.tbArt WHERE NUMERO <= %1)")
                                  .arg(articles);
  PGconn* pc = bare(art);
  const ContestoDitta contesto0 = ContestoDaGlobali();

  // ---- The delivery note saved whole, with its register ----------------------------------
  CnfFiscMg = true;
  // Built after the register switch has been set, because the save receives its settings through
  // this context. The second half sets the switch to false and builds another one for the same
  // reason.
  const ContestoDitta contesto = ContestoDaGlobali();
  // RESTART IDENTITY makes the document and line numbers begin again at each run. Without it a
  // repeated save would get higher numbers and its hash would differ from the expected one.
  const auto preparaNota = [&] {
    esegui(admin, QStringLiteral("TRUNCATE bolle.tbMovv24, bolle.tbMov24, moviment.tbMovv24, moviment.tbMov24 RESTART IDENTITY"));
    strati();
  };
  // CreaMov makes the headers and returns the document number, which is used to read the head back
  // before the lines are posted. The connection is opened inside the measured run, so its cost
  // counts in the save.
  const auto nostraNota = [&] {
    auto cn = std::make_shared<db::Connection>();
    cn->open(bolle);
    const DocumentoMov d = CreaMov(*cn, contesto, 12, QString(), {});
    db::Recordset head;
    head.OpenParams(QStringLiteral("SELECT * FROM tbMov24 WHERE NUMERO_DOC = $1"), {d.numeroDoc}, cn);
    head.MoveFirst();
    // A copy, since PostaRigheMov gets a list it may change; nota stays as built for the next run.
    QVector<IngressoMg> righe = nota;
    EsitoMg out;
    if (PostaRigheMov(art, contesto, 12, QString(), head, righe, out) != 0) {
      ++problems;
      std::fprintf(stderr, "the delivery note was not saved: %s\n", qPrintable(out.errore.errore.description()));
    }
  };
  const QString statoNota = QStringLiteral(
      "SELECT md5(concat(%1, (SELECT string_agg(concat_ws('|', SQZ, NUMERO_DOC, NUMERO, CODICE, QUANTITA, PREZZ_ACQU, PREZZ_VEND, PREZZ_ORIG), ',' "
      "ORDER BY SQZ) FROM bolle.tbMovv24), (SELECT string_agg(concat_ws('|', NUMERO_DOC, NUMERO, CODICE_CAUS), ',') FROM bolle.tbMov24), "
      "(SELECT string_agg(concat_ws('|', NUMERO_DOC, NUMERO, FATTFORN, FISCMG), ',') FROM moviment.tbMov24), "
      "(SELECT string_agg(concat_ws('|', NUMERO_DOC, CODICE, QUANTITA, PREZZ_VEND), ',' ORDER BY SQZ) FROM moviment.tbMovv24)))")
                              .arg(statoStrati);
  preparaNota();
  nostraNota();
  const QString attesoNota = admin.execute(statoNota).value(0, 0).toString();
  const QByteArray nudoNota =
      "BEGIN; " + scrittura(admin, {"bolle.tbMov24", "moviment.tbMov24", "bolle.tbMovv24", "moviment.tbMovv24"}, articles) + " COMMIT";
  const auto nudaNota = [&] {
    if (!bareExec(pc, nudoNota.constData())) ++problems;
  };
  // Makes a check function for the given query. The query is captured by value because the
  // returned lambda outlives the parameter, while admin lives until the end of main.
  const auto stato = [&](const QString& q) { return [&admin, q] { return admin.execute(q).value(0, 0).toString(); }; };
  verificaStato(preparaNota, nudaNota, stato(statoNota), attesoNota, "the bare statements do not leave what the save leaves", problems);
  const Serie n = pairs(kPairs, preparaNota, nostraNota, nudaNota);
  verificaStato(preparaNota, nostraNota, stato(statoNota), attesoNota, "a timed save left other tables", problems);

  // ---- The line posting alone (morvo_bench_posta's 200-line document) ----------------------
  CnfFiscMg = false;
  const ContestoDitta semplice = ContestoDaGlobali();
  (void)contesto0;
  // No call creates a header in this half, so one is inserted by hand as document 1, the number
  // that nostraPosta looks for.
  const auto preparaPosta = [&] {
    esegui(admin, QStringLiteral("TRUNCATE moviment.tbMovv24, moviment.tbMov24 RESTART IDENTITY;"
                                 "INSERT INTO moviment.tbMov24 (NUMERO_DOC, NUMERO, DATA, DATACONS, TIPO_CAUS, CLFR_CAUS, RICARSCON) "
                                 "VALUES (1, '1', '150324', '300324', 'S', 'C', 0)"));
    strati();
  };
  // Opened once outside the lambda, unlike in the save, so the line posting is timed without the
  // opening of a connection.
  auto cn = std::make_shared<db::Connection>();
  cn->open(art);
  const mg::Magazzino magazzino = mg::Magazzino::Di(semplice, QString());
  const auto nostraPosta = [&] {
    auto head = std::make_shared<db::Recordset>();
    head->OpenParams(QStringLiteral("SELECT * FROM tbMov24 WHERE NUMERO_DOC = 1"), {}, mov);
    head->MoveFirst();
    db::Transaction tx(*cn);
    // The connection was opened on ARTICOLI, and the next query names tbMovv24 without a schema. A
    // table of that name exists in bolle as well as in moviment, so the path has to be set before
    // the rows are opened.
    mg::PercorsoOperazione(*cn, QStringLiteral("MOVIMENT"));
    auto rows = std::make_shared<db::Recordset>();
    rows->OpenParams(QStringLiteral("SELECT * FROM tbMovv24 WHERE NUMERO_DOC = 1 ORDER BY SQZ"), {}, cn);
    {
      // The order matters: the articles are read before the first line, the lines then work on the
      // batch, and scrivi sends the rows and stock after the last one, still ahead of the commit.
      // A line that fails leaves the function before both scrivi and commit.
      mg::Lotto lotto(*cn);
      lotto.leggi(magazzino, numeri);
      lotto.righe(rows, int(movimento.size()));
      for (IngressoMg in : movimento) {
        EsitoMg out;
        if (EsegueMg(*cn, semplice, *head, *rows, in, out) != 0) {
          ++problems;
          return;
        }
      }
      lotto.scrivi();
    }
    tx.commit();
  };
  // The header is left out of this hash because preparaPosta writes it for both sides and the
  // posting's bare script does not insert it.
  const QString statoPosta = QStringLiteral(
      "SELECT md5(concat(%1, (SELECT string_agg(concat_ws('|', SQZ, NUMERO, CODICE, QUANTITA, PREZZ_ACQU, PREZZ_VEND, PREZZ_ORIG), ',' "
      "ORDER BY SQZ) FROM moviment.tbMovv24)))")
                               .arg(statoStrati);
  preparaPosta();
  nostraPosta();
  const QString attesoPosta = admin.execute(statoPosta).value(0, 0).toString();
  const QByteArray nudoPosta = "BEGIN; " + scrittura(admin, {"moviment.tbMovv24"}, articles) + " COMMIT";
  const auto nudaPosta = [&] {
    if (!bareExec(pc, nudoPosta.constData())) ++problems;
  };
  verificaStato(preparaPosta, nudaPosta, stato(statoPosta), attesoPosta, "the bare statements do not leave what the posting leaves", problems);
  const Serie p = pairs(kPairs, preparaPosta, nostraPosta, nudaPosta);

  std::printf("a delivery note of %d lines over %d articles of 3 layers saved with its fiscal register, company of %d articles and %d layers\n",
              kLines, articles, kCompanyArticles, kCompanyArticles * kLayersEach);
  stampa("save (header, lines, stock, register)", n);
  stampa("line posting alone (as morvo_bench_posta)", p);
  // Divides one median by the other: with a save at 3.0 and a posting at 2.0 it would print 1.50.
  // A value near 1 means that the header and register weigh on the save about as much as on its
  // bare statements.
  std::printf("  the save's ratio over the posting's ratio: %.2f\n", median(n.ratio) / median(p.ratio));
  PQfinish(pc);
  return ditta.esito();
}
