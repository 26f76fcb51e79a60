// How long "Cancella" takes on a 200-line customer order among 2,000 orders, on a
// company of 100,000 articles of 3 layers: the header's and rows' locks, the
// reversal of the commitment each open row holds (through the stock engine's
// reversal, the articles read and locked at once), the attachment rows, the rows and
// the header, in one transaction; against the bare batched statements of the same
// work through libpq in one transaction and one round trip: the locks of header,
// rows, counters, layers and detail, the counters and layers written as the deletion
// leaves them (the layers it empties deleted), the detail, attachments, rows and
// header deleted. Both sides start
// from the same order, put back before every run, and must leave the same tables.
//
// The reversals are the stock engine's, as the line posting is: the ratio is printed
// beside the one the posting benchmark (morvo_bench_posta) measures for its 200-line
// document in the same run, and their quotient.
#include <QApplication>
#include <QProcess>
#include <QRegularExpression>
#include <cstdio>
#include <libpq-fe.h>

#include "bench/BenchDitta.h"
#include "bench/BenchSupport.h"
#include "core/engine/ContestoDitta.h"
#include "core/engine/Globals.h"
#include "platform/db/Pool.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "stock/engine/EsegueMg.h"
#include "stock/engine/MdStrati.h"
#include "stock/engine/Scorta.h"
#include "tests/support/RisposteInOrdine.h"
#include "warehouse/engine/MdPrdPO.h"

using namespace morvo;
using namespace morvo::bench;

namespace {

constexpr int kArticoli = 100000;
constexpr int kStrati = 3;
constexpr int kOrdini = 2000;
constexpr int kRighe = 200;
constexpr int kPairs = 9;
constexpr int kOrdine = 900001;

// The ratio the posting benchmark prints for its 200-line document against its reads,
// locks and rows per table; 0 when it could not be had.
double rapportoPosta() {
  QProcess p;
  p.start(QStringLiteral(MORVO_BENCH_POSTA), {});
  if (!p.waitForFinished(1800000)) return 0;
  const QString out = QString::fromUtf8(p.readAllStandardOutput());
  const int da = int(out.indexOf(QStringLiteral("document of 200 lines")));
  if (da < 0) return 0;
  const QRegularExpression re(QStringLiteral("against the reads, locks and rows per table.*ratio median ([0-9.]+)"));
  const QRegularExpressionMatch m = re.match(out, da);
  return m.hasMatch() ? m.captured(1).toDouble() : 0;
}

}  // namespace

int main(int argc, char** argv) {
  BenchDitta ditta(argc, argv, {.anno = true, .dizionario = true});
  int& problems = ditta.problems;
  db::Connection& admin = ditta.admin;
  const db::ConnectionInfo art = ditta.info(QStringLiteral("ARTICOLI"));
  const db::ConnectionInfo mov = ditta.info(QStringLiteral("MOVIMENT"));
  // The set-up writes 100,000 articles and 300,000 layers: on a loaded machine longer
  // than the connection's bound on one statement.
  admin.execute(QStringLiteral("SET statement_timeout = 0"));
  esegui(admin, QStringLiteral(
      "INSERT INTO articoli.tbArticoli (NUMERO, CODICE, DESCRIZION, UNITA_MIS1, PREZZ_ACQU) "
      "SELECT g, 'ART-' || g, 'ARTICOLO ' || g, 'PZ.', 10 FROM generate_series(1, %1) g;"
      "INSERT INTO articoli.tbArt (NUMERO, QUANTITA) SELECT NUMERO, %2 * 100 FROM articoli.tbArticoli;"
      "INSERT INTO articoli.tbSituaz (NUMERO, QUANTITA, ORDINATO, IMPEGNATO, PREZZ_ACQU, VALUTA, CODICE_CF, UNITA_MIS1, DATA) "
      "SELECT a, 100, 0, 0, 5 + l, 1, 0, 'PZ.', '2024-01-01' FROM generate_series(1, %1) a CROSS JOIN generate_series(1, %2) l "
      "ORDER BY a, l;"
      "INSERT INTO moviment.tbMovOC (NUMERO_DOC, NUMERO, DATA, DATACONS, CODICE_CF, NOMIN_CF, RUNDOC, CODICE_CAUS, DESC_CAUS, "
      "TIPO_CAUS, CLFR_CAUS, CNT, RICARSCON, DEPOSITO, NOMOVMAG) "
      "SELECT g, g::text, '010324', '300324', 1 + g % 50, 'CLIENTE ' || (1 + g % 50), 0, 25, 'ORDINE CLIENTE', 'X', 'C', 1, 0, 0, 1 "
      "FROM generate_series(1, %3) g;"
      "INSERT INTO moviment.tbMovvOC (NUMERO_DOC, NUMERO, CODICE, QUANTITA2, QUANTITA, QUANTITA1, RUN) "
      "SELECT d, 0, 'COD' || r, 1, 1, 1, 0 FROM generate_series(1, %3) d, generate_series(1, 20) r;"
      "INSERT INTO moviment.tbMovOC (NUMERO_DOC, NUMERO, DATA, DATACONS, CODICE_CF, NOMIN_CF, RUNDOC, CODICE_CAUS, DESC_CAUS, "
      "TIPO_CAUS, CLFR_CAUS, CNT, RICARSCON, DEPOSITO) VALUES (%4, '%4', '150324', '300324', 7, 'CLIENTE 7', 0, 25, "
      "'ORDINE CLIENTE', 'X', 'C', 1, 0, 0);"
      "VACUUM ANALYZE articoli.tbArticoli; VACUUM ANALYZE articoli.tbArt; VACUUM ANALYZE articoli.tbSituaz;"
      "VACUUM ANALYZE moviment.tbMovOC; VACUUM ANALYZE moviment.tbMovvOC")
                           .arg(kArticoli)
                           .arg(kStrati)
                           .arg(kOrdini)
                           .arg(kOrdine));
  const ContestoDitta contesto = ContestoDaGlobali();
  {
    // The order's 200 lines posted as the line entry posts them: each commits its article.
    auto cn = std::make_shared<db::Connection>();
    cn->open(art);
    cn->execute(QStringLiteral("SET statement_timeout = 0"));
    db::Transaction tx(*cn);
    mg::PercorsoOperazione(*cn, QStringLiteral("MOVIMENT"));
    auto head = std::make_shared<db::Recordset>();
    head->OpenParams(QStringLiteral("SELECT * FROM tbMovOC WHERE NUMERO_DOC = $1"), {kOrdine}, cn);
    head->MoveFirst();
    auto rows = std::make_shared<db::Recordset>();
    rows->OpenParams(QStringLiteral("SELECT * FROM tbMovvOC WHERE NUMERO_DOC = $1 ORDER BY SQZ"), {kOrdine}, cn);
    QVector<qlonglong> numeri;
    for (int a = 1; a <= kRighe; ++a) numeri.append(a);
    mg::Lotto lotto(*cn);
    lotto.leggi(mg::Magazzino::Di(contesto, QString()), numeri);
    lotto.righe(rows, kRighe);
    for (int a = 1; a <= kRighe; ++a) {
      IngressoMg in;
      in.riga.articolo = a;
      in.riga.codiceChiamante = QStringLiteral("6");
      in.riga.quantita = 3;
      in.riga.prezzoListino = Denaro::Di(15);
      in.riga.cambio = 1;
      in.riga.netto = Denaro::Di(15);
      in.riga.condizioneFornitore = 1;
      in.riga.listino = 1;
      in.risposte = test::TuttiSi({246, 248, 249}, 4);
      EsitoMg out;
      if (EsegueMg(*cn, contesto, *head, *rows, in, out) != 0) {
        std::fprintf(stderr, "a line was not posted (question %d)\n", out.domanda);
        return 1;
      }
    }
    lotto.scrivi();
    tx.commit();
  }
  esegui(admin, QStringLiteral("INSERT INTO moviment.tbDocc (TIPOSQL, NUMERO_DOC, TIPODOC, RETE, PATHH) VALUES "
                               "('OC', %1, 'Altro ...', 'D:', '\\P\\A.PDF'), ('OC', %1, 'Altro ...', 'D:', '\\P\\B.PDF')")
                    .arg(kOrdine));
  // The order as posted, put back before every run.
  const QString art200 = QStringLiteral("NUMERO <= %1").arg(kRighe);
  const auto json = [&](const QString& sql) { return admin.execute(sql).value(0, 0).toString(); };
  const QString jTesta = json(QStringLiteral("SELECT json_agg(t) FROM moviment.tbMovOC t WHERE NUMERO_DOC = %1").arg(kOrdine));
  const QString jRighe = json(QStringLiteral("SELECT json_agg(t) FROM moviment.tbMovvOC t WHERE NUMERO_DOC = %1").arg(kOrdine));
  const QString jDocc = json(QStringLiteral("SELECT json_agg(t) FROM moviment.tbDocc t WHERE NUMERO_DOC = %1").arg(kOrdine));
  const QString jDett = json(QStringLiteral("SELECT json_agg(t) FROM articoli.tbSituaz0 t WHERE ") + art200);
  const QString jStrati = json(QStringLiteral("SELECT json_agg(t) FROM articoli.tbSituaz t WHERE ") + art200);
  const QString jCont = json(QStringLiteral("SELECT json_agg(t) FROM articoli.tbArt t WHERE ") + art200);
  const auto q = [](const QString& s) { return db::QuoteLiteral(s); };
  const QString rimetti = QStringLiteral(
      "DELETE FROM moviment.tbMovvOC WHERE NUMERO_DOC = %7; DELETE FROM moviment.tbMovOC WHERE NUMERO_DOC = %7; "
      "DELETE FROM moviment.tbDocc WHERE NUMERO_DOC = %7; DELETE FROM articoli.tbSituaz0 WHERE %8; "
      "INSERT INTO moviment.tbMovOC SELECT * FROM json_populate_recordset(NULL::moviment.tbMovOC, %1); "
      "INSERT INTO moviment.tbMovvOC SELECT * FROM json_populate_recordset(NULL::moviment.tbMovvOC, %2); "
      "INSERT INTO moviment.tbDocc SELECT * FROM json_populate_recordset(NULL::moviment.tbDocc, %3); "
      "INSERT INTO articoli.tbSituaz0 SELECT * FROM json_populate_recordset(NULL::articoli.tbSituaz0, %4); "
      // The layers whole: the deletion removes the layer a row's commitment alone stood
      // on (all three quantities back to 0), which an update by SQZ would not bring back,
      // and the next deletion would find the commitment on no layer.
      "DELETE FROM articoli.tbSituaz WHERE %8; "
      "INSERT INTO articoli.tbSituaz SELECT * FROM json_populate_recordset(NULL::articoli.tbSituaz, %5); "
      "WITH v AS (SELECT * FROM json_populate_recordset(NULL::articoli.tbArt, %6)) UPDATE articoli.tbArt a SET "
      "QUANTITA = v.QUANTITA, ORDINATO = v.ORDINATO, IMPEGNATO = v.IMPEGNATO FROM v WHERE a.NUMERO = v.NUMERO")
                              .arg(q(jTesta), q(jRighe), q(jDocc), q(jDett), q(jStrati), q(jCont))
                              .arg(kOrdine)
                              .arg(art200);
  // Several statements in one string: sent as a script, which the server takes whole.
  const auto prepara = [&] { admin.executeScript(QStringLiteral("BEGIN; ") + rimetti + QStringLiteral("; COMMIT")); };
  const QString statoSql = QStringLiteral(
      "SELECT md5(concat((SELECT string_agg(concat_ws('|', SQZ, QUANTITA, ORDINATO, IMPEGNATO), ',' ORDER BY SQZ) FROM articoli.tbSituaz "
      "WHERE %1), (SELECT string_agg(concat_ws('|', NUMERO, QUANTITA, ORDINATO, IMPEGNATO), ',' ORDER BY NUMERO) FROM articoli.tbArt "
      "WHERE %1), (SELECT count(*) FROM articoli.tbSituaz0 WHERE %1), (SELECT count(*) FROM moviment.tbMovvOC WHERE NUMERO_DOC = %2), "
      "(SELECT count(*) FROM moviment.tbMovOC WHERE NUMERO_DOC = %2), (SELECT count(*) FROM moviment.tbDocc WHERE NUMERO_DOC = %2)))")
                              .arg(art200)
                              .arg(kOrdine);
  const auto stato = [&] { return admin.execute(statoSql).value(0, 0).toString(); };

  qint64 statements = 0, trips = 0;
  const auto nostra = [&] {
    IngressoCanc in;
    EsitoCanc out;
    QStringList file;
    if (CancellaDocumentoPO(art, contesto, 6, kOrdine, in, out, file) != 0) {
      ++problems;
      std::fprintf(stderr, "the order was not deleted: %s (question %d; %s)\n", qPrintable(out.errore.errore.description()), out.domanda,
                   qPrintable(out.avvisi.join(QStringLiteral(" / "))));
    }
  };
  // What the deletion leaves, written by the bare side in one round trip.
  prepara();
  {
    // The round trips and statements of one deletion, on the pooled connection it takes.
    auto c0 = db::Acquire(art);
    db::Connection* p0 = c0.get();
    const qint64 s0 = c0->statementsRun(), t0 = c0->roundTrips();
    c0.reset();
    nostra();
    auto c1 = db::Acquire(art);
    if (c1.get() == p0) {
      statements = c1->statementsRun() - s0;
      trips = c1->roundTrips() - t0;
    }
  }
  const QString jStratiDopo = json(QStringLiteral("SELECT json_agg(t) FROM articoli.tbSituaz t WHERE ") + art200);
  const QString jContDopo = json(QStringLiteral("SELECT json_agg(t) FROM articoli.tbArt t WHERE ") + art200);
  // The layers the deletion removed (left with nothing on them), which the bare side deletes.
  const QString tolti = json(QStringLiteral("SELECT '{' || COALESCE(string_agg(v.SQZ::text, ','), '') || '}' FROM "
                                            "json_populate_recordset(NULL::articoli.tbSituaz, %1) v WHERE NOT EXISTS "
                                            "(SELECT 1 FROM articoli.tbSituaz s WHERE s.SQZ = v.SQZ)")
                                 .arg(q(jStrati)));
  const QByteArray nudo =
      QStringLiteral(
          "BEGIN; SELECT * FROM moviment.tbMovOC WHERE NUMERO_DOC = %3 FOR UPDATE; "
          "SELECT * FROM moviment.tbMovvOC WHERE NUMERO_DOC = %3 ORDER BY SQZ FOR UPDATE; "
          "SELECT * FROM articoli.tbArt WHERE NUMERO IN (SELECT NUMERO FROM moviment.tbMovvOC WHERE NUMERO_DOC = %3) ORDER BY NUMERO FOR UPDATE; "
          "SELECT * FROM articoli.tbSituaz WHERE NUMERO IN (SELECT NUMERO FROM moviment.tbMovvOC WHERE NUMERO_DOC = %3) ORDER BY NUMERO, SQZ "
          "FOR UPDATE; "
          "SELECT * FROM articoli.tbSituaz0 WHERE TIPO = 'C' AND RIFORD = %3 FOR UPDATE; "
          "WITH v AS (SELECT * FROM json_populate_recordset(NULL::articoli.tbSituaz, %1)) UPDATE articoli.tbSituaz s SET "
          "QUANTITA = v.QUANTITA, ORDINATO = v.ORDINATO, IMPEGNATO = v.IMPEGNATO FROM v WHERE s.SQZ = v.SQZ; "
          "WITH v AS (SELECT * FROM json_populate_recordset(NULL::articoli.tbArt, %2)) UPDATE articoli.tbArt a SET "
          "QUANTITA = v.QUANTITA, ORDINATO = v.ORDINATO, IMPEGNATO = v.IMPEGNATO FROM v WHERE a.NUMERO = v.NUMERO; "
          "DELETE FROM articoli.tbSituaz0 WHERE TIPO = 'C' AND RIFORD = %3; "
          "DELETE FROM articoli.tbSituaz WHERE SQZ = ANY('%4'::integer[]); "
          "DELETE FROM moviment.tbDocc WHERE TIPOSQL = 'OC' AND NUMERO_DOC = %3; "
          "DELETE FROM moviment.tbMovvOC WHERE NUMERO_DOC = %3; DELETE FROM moviment.tbMovOC WHERE NUMERO_DOC = %3; COMMIT")
          .arg(q(jStratiDopo), q(jContDopo))
          .arg(kOrdine)
          .arg(tolti)
          .toUtf8();
  PGconn* pc = bare(art);
  if (PQstatus(pc) != CONNECTION_OK) {
    std::fprintf(stderr, "bare connection failed\n");
    return 1;
  }
  const auto nuda = [&] {
    if (!bareExec(pc, nudo.constData())) ++problems;
  };
  const Serie s = pairsStessoStato(kPairs, prepara, nostra, nuda, stato, "deletion", problems);
  std::printf("\"Cancella\" of a %d-line customer order among %d orders, company of %d articles and %d layers\n", kRighe, kOrdini + 1,
              kArticoli, kArticoli * kStrati);
  stampa("against the bare batched statements", s);
  if (statements > 0)
    std::printf("  the deletion: %lld round trips, %lld statements (the bare side: 1 round trip)\n", (long long)trips,
                (long long)statements);
  PQfinish(pc);
  const double posta = rapportoPosta();
  if (posta > 0)
    std::printf("  the posting's ratio for 200 lines in this run %.2f; the deletion's against it %.2f\n", posta, median(s.ratio) / posta);
  else
    std::printf("  the posting benchmark gave no ratio\n");
  return ditta.esito();
}
