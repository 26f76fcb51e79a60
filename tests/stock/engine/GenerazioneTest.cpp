// The generation of a target document from a source document's lines, run as a
// fulfilment window runs it: one transaction that locks, numbers, posts and marks.
#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QMap>
#include <chrono>
#include <cmath>
#include <thread>

#include "core/engine/Errore.h"
#include "core/engine/MdDiz.h"
#include "core/engine/MdNumera.h"
#include "core/engine/GlbInstall.h"
#include "core/engine/Globals.h"
#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"
#include "platform/sys/FileNumbers.h"
#include "platform/sys/Format.h"
#include "stock/engine/MovInvv.h"
#include "tests/support/AttesaBlocco.h"
#include "tests/stock/engine/GenerazioneTest.h"

using namespace morvo;

namespace {

// A table of modes and causes checks two pure steps in a row: CodiceInterno turns the mode and the
// two documents' causes into an internal code, and CausaleDiPosting turns that code into the cause
// the stock is posted under. No database is needed, so a plain TEST is enough.
TEST(CodiceInternoTest, ModeAndCausesGiveTheInternalCodeAndThePostingCause) {
  struct Caso {
    int modo;
    Causale s, d;
    int codice, modoDopo, posting;
  };
  // Each row holds the mode, the source cause, the target cause, then the expected code, the mode
  // afterwards and the posting cause. In these rows the posting cause is the target's own code
  // with one exception: a target of 25 posts under 10. A target code of 0 posts under 0, as with
  // code -5.
  const Caso casi[] = {
      {2, {25, "X", "C"}, {5, "S", "C"}, 25, 2, 5},   // order into delivery note
      {2, {9, "X", "F"}, {3, "C", "F"}, 9, 2, 3},     // supplier order into goods received
      {2, {0, "P", "P"}, {25, "X", "C"}, -55, 2, 10}, // quote into order
      {2, {0, "P", "P"}, {0, "P", ""}, -5, 2, 0},
      {4, {0, "P", ""}, {10, "X", "C"}, -6, 2, 10},   // picking list into a customer order
      {41, {0, "P", ""}, {9, "X", "F"}, -88, 2, 9},
      {4, {0, "P", ""}, {0, "P", ""}, -9, 2, 0},
      {100, {10, "X", "C"}, {5, "S", "C"}, -2, 100, 5},
      {105, {10, "X", "C"}, {0, "P", ""}, -4, 105, 0},
      {201, {9, "X", "F"}, {7, "X", "F"}, -45, 201, 7},
      {300, {9, "X", "F"}, {3, "C", "F"}, -46, 300, 3},
  };
  for (const Caso& c : casi) {
    // CodiceInterno takes the mode by reference and may rewrite it: 4 and 41 come back as 2, while
    // 100, 105, 201 and 300 stay as they were. The copy keeps the table const and lets the
    // messages below show the mode that went in.
    int modo = c.modo;
    bool soloPrezzo = false;
    const int ci = CodiceInterno(modo, c.s, c.d);
    EXPECT_EQ(ci, c.codice) << "mode " << c.modo << " cause " << c.s.codice;
    EXPECT_EQ(modo, c.modoDopo) << "mode " << c.modo;
    EXPECT_EQ(CausaleDiPosting(ci, c.d.codice, soloPrezzo), c.posting) << "code " << ci;
  }
  // The caller is recognised from its caption. A quote's caption gives the general Ordini kind,
  // while the customer order's caption and its schedule's caption each have a kind of their own.
  EXPECT_EQ(TipoChiamante("Scadenzario Ordini Clienti"), Chiamante::Scadenzario);
  EXPECT_EQ(TipoChiamante("Ordini Cliente"), Chiamante::OrdiniCliente);
  EXPECT_EQ(TipoChiamante("Preventivi"), Chiamante::Ordini);
}

// Delivers 4 of an ordered 10 and follows the consequences through the target row, the amounts on
// both sides, the stock and the marks of the source. With 25 in stock and 10 committed before the
// run, 21 and 6 must be left.
TEST_F(GenerazioneTest, AnOrderDeliveredInPartLeavesTheRestOpenAndTheCommitmentRelieved) {
  const int doc = 1;
  // The commitment is booked to document 1 before the order exists. The ASSERT on ordine then
  // proves the order really got that number; with another number the commitment would belong to a
  // different document and the run would find none to relieve.
  const long a = impegnato("BULL", doc);
  ASSERT_EQ(ordine({{a, "BULL", 10, 4, 100}}), doc);
  EsitoGenerazione out;
  ASSERT_EQ(genera(bolla(doc), out), 0);
  EXPECT_FALSE(out.movinvv.completo);
  // righe takes column names alone, so apriTesta has to choose the table and the document first.
  // The document number comes from the run's result, not from an assumption about it.
  apriTesta("tbMov24", out.numeroDoc);
  const auto rr = righe("QUANTITA, NUMERO, CODICE, PREZZ_VEND, PREZZ_SCRC, RIFOCF");
  ASSERT_EQ(rr.size(), 1);
  EXPECT_DOUBLE_EQ(rr[0]["QUANTITA"].toDouble(), 4);
  EXPECT_EQ(rr[0]["NUMERO"].toLongLong(), a);
  EXPECT_EQ(rr[0]["RIFOCF"].toInt(), doc);
  // 4 of the row's 10 worth 100, not 4 at the cost 6 (the row's cost and markup do not
  // give its price back), the margin over that cost; the 6 left worth their part
  EXPECT_DOUBLE_EQ(rr[0]["PREZZ_VEND"].toDouble(), 100.0 / 10 * 4);
  // In figures: the row's 100 over 10 pieces is 10 each, so 4 pieces are worth 40; their cost is 4
  // x 6 = 24, which leaves a margin of 16. The source keeps 60, and the two parts add up to the
  // original 100 again.
  EXPECT_DOUBLE_EQ(rr[0]["PREZZ_SCRC"].toDouble(), 100.0 / 10 * 4 - 4 * 6);
  EXPECT_DOUBLE_EQ(sorgente(doc, "PREZZ_VEND").toDouble(), 100.0 / 10 * 6);
  const test::Giacenza g = giacenza(a);
  EXPECT_DOUBLE_EQ(g.q, 21);
  EXPECT_DOUBLE_EQ(g.i, 6);
  EXPECT_DOUBLE_EQ(sorgente(doc, "QUANTITA").toDouble(), 6);
  // RUN marks a closed row and RUNDOC a closed head. With 6 pieces still to deliver both must stay
  // 0, or a later delivery would find nothing open. The head may hold Null instead of 0, hence the
  // COALESCE.
  EXPECT_EQ(sorgente(doc, "RUN").toInt(), 0);
  EXPECT_EQ(valore("SELECT COALESCE(RUNDOC, 0) FROM moviment.tbMovOC WHERE NUMERO_DOC = $1", {doc}).toInt(), 0);
  EXPECT_EQ(valore("SELECT NUMERO FROM moviment.tbMov24 WHERE NUMERO_DOC = $1", {out.numeroDoc}).toInt(), 1);
}

// What an order keeps open after a delivery in part is totalled as its window totals
// it: the VAT of a rate on the rate's whole amount, not row by row (three rows of 1,25
// at 22 % give 0,83 of VAT together, 0,84 one by one).
TEST_F(GenerazioneTest, AnOrderDeliveredInPartKeepsTheTotalsItsWindowGives) {
  const int doc = 1;
  const long a = impegnato("PARTE", doc);
  QVector<Linea> linee{{a, "PARTE", 10, 4, 100}};
  // These three rows have 0 to deliver, so they stay open whole beside the 6 pieces left of the
  // first. Their 1.25 is chosen so that rounding the tax row by row gives a different cent from
  // rounding it on the sum.
  for (const char* c : {"PICCO1", "PICCO2", "PICCO3"}) linee.append({impegnato(c, doc, 1), c, 1, 0, 1.25});
  ASSERT_EQ(ordine(linee), doc);
  EsitoGenerazione out;
  ASSERT_EQ(genera(bolla(doc), out), 0);
  // The expected figures are computed by the database from the rows left open, leaving out closed
  // and excluded ones. PostgreSQL's round with a number of decimals accepts numeric only, hence
  // the cast.
  const db::Result aperte = admin->execute(
      "SELECT sum(PREZZ_VEND), round(CAST(sum(PREZZ_VEND) * 0.22 AS numeric), 2) FROM moviment.tbMovvOC "
      "WHERE NUMERO_DOC = $1 AND COALESCE(RUN, 0) = 0 AND COALESCE(ESCL, 0) = 0",
      {doc});
  const db::Result testa = admin->execute("SELECT TOTXXX, TOTIVA, TOTIND FROM moviment.tbMovOC WHERE NUMERO_DOC = $1", {doc});
  EXPECT_DOUBLE_EQ(aperte.value(0, 0).toDouble(), 60 + 3 * 1.25);
  // The open rows add up to 60 + 3.75 = 63.75 and 22 % of that is 14.025, rounded to 14.03.
  // Rounded row by row it would be 13.20 + 3 x 0.28 = 14.04, so a head totalled that way is caught
  // by the next check.
  EXPECT_DOUBLE_EQ(testa.value(0, 0).toDouble(), aperte.value(0, 0).toDouble());
  EXPECT_DOUBLE_EQ(testa.value(0, 1).toDouble(), aperte.value(0, 1).toDouble());
  EXPECT_DOUBLE_EQ(testa.value(0, 2).toDouble(), aperte.value(0, 0).toDouble() + aperte.value(0, 1).toDouble());
}

// Two rows of one order: the first delivered exactly, the second with 12 against an ordered 10.
// Both must end up closed, and the target must carry the 12 that really left instead of cutting it
// back to the order.
TEST_F(GenerazioneTest, AnOrderDeliveredInFullIsClosedAndOverDeliveryMovesTheWholeQuantity) {
  const int doc = 1;
  const long a = impegnato("TUTTO", doc);
  const long b = impegnato("OLTRE", doc);
  ASSERT_EQ(ordine({{a, "TUTTO", 10, 10, 100}, {b, "OLTRE", 10, 12, 100}}), doc);
  EsitoGenerazione out;
  ASSERT_EQ(genera(bolla(doc), out), 0);
  apriTesta("tbMov24", out.numeroDoc);
  const auto rr = righe("QUANTITA, NUMERO");
  ASSERT_EQ(rr.size(), 2);
  EXPECT_DOUBLE_EQ(rr[0]["QUANTITA"].toDouble(), 10);
  EXPECT_DOUBLE_EQ(rr[1]["QUANTITA"].toDouble(), 12);
  // From 25 pieces the exact delivery leaves 15 and nothing committed. The second article differs
  // in its stock alone, 25 - 12 = 13, because its commitment stops at 0 and does not go to -2.
  EXPECT_DOUBLE_EQ(giacenza(a).q, 15);
  EXPECT_DOUBLE_EQ(giacenza(a).i, 0);
  // over-delivery: the stock gives 12, the commitment only the 10 ordered
  EXPECT_DOUBLE_EQ(giacenza(b).q, 13);
  EXPECT_DOUBLE_EQ(giacenza(b).i, 0);
  // Ordering by SQZ gives the rows in the order they were entered, so row 1 is the over-delivered
  // one. What is left to deliver is 0 there too, not -2, while QUANTITA1 keeps the 12 asked for.
  const db::Result s = admin->execute("SELECT QUANTITA, RUN, QUANTITA1 FROM moviment.tbMovvOC WHERE NUMERO_DOC = $1 ORDER BY SQZ", {doc});
  for (int i = 0; i < 2; ++i) {
    EXPECT_DOUBLE_EQ(s.value(i, 0).toDouble(), 0);
    EXPECT_EQ(s.value(i, 1).toInt(), 1);
  }
  EXPECT_DOUBLE_EQ(s.value(1, 2).toDouble(), 12);
}

// Lets the database refuse the third of three lines and checks that nothing of the first two
// survives: no head, no rows, no stock change, no mark on the source. The same request is then
// repeated without the obstacle.
TEST_F(GenerazioneTest, ARunThatFailsOnItsThirdLineWritesNothingAndTheNextRunGetsTheSameNumber) {
  const int doc = 1;
  const long a = impegnato("UNO", doc), b = impegnato("DUE", doc), c = impegnato("TRE", doc);
  ASSERT_EQ(ordine({{a, "UNO", 10, 10, 100}, {b, "DUE", 10, 10, 100}, {c, "TRE", 10, 10, 100}}), doc);
  const test::Giacenza ga = giacenza(a), gb = giacenza(b), gc = giacenza(c);
  // The trigger refuses just the row of the third article, whose number is written into the
  // function's text by arg(). Raising the exception makes the INSERT fail inside the run's own
  // transaction, which is the situation to be proved.
  esegui(QString("CREATE FUNCTION moviment.rifiuta_terza() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                 "IF NEW.NUMERO = %1 THEN RAISE EXCEPTION 'refused by the test'; END IF; RETURN NEW; END $$")
             .arg(c));
  esegui("CREATE TRIGGER rifiuta_terza BEFORE INSERT ON moviment.tbMovv24 FOR EACH ROW EXECUTE FUNCTION moviment.rifiuta_terza()");
  EsitoGenerazione out;
  EXPECT_EQ(genera(bolla(doc), out), -1);
  EXPECT_TRUE(out.errore.sezione.startsWith("Sect. MovInvv()")) << out.errore.sezione.toStdString();
  // The rows are written together at the end; the failure still names the line it belongs to.
  EXPECT_TRUE(out.errore.sezione.contains("[TRE/")) << out.errore.sezione.toStdString();
  EXPECT_TRUE(out.errore.errore.description().contains("refused by the test"));
  // Whole snapshots are compared, not single quantities, so a change in any figure the snapshot
  // holds would show. The first two articles matter most here, since their lines had nothing wrong
  // with them.
  EXPECT_EQ(giacenza(a), ga);
  EXPECT_EQ(giacenza(b), gb);
  EXPECT_EQ(giacenza(c), gc);
  EXPECT_EQ(conta("SELECT count(*) FROM moviment.tbMov24"), 0);
  EXPECT_EQ(conta("SELECT count(*) FROM moviment.tbMovv24"), 0);
  EXPECT_EQ(conta("SELECT count(*) FROM moviment.tbMovvOC WHERE RUN = 1 OR QUANTITA <> 10"), 0);
  // With the trigger gone the order is exactly as it was before the failed run, so the unchanged
  // request must now go through.
  esegui("DROP TRIGGER rifiuta_terza ON moviment.tbMovv24");
  EsitoGenerazione again;
  ASSERT_EQ(genera(bolla(doc), again), 0);
  // The failed run must not use up a number. The document number is taken from the second run's
  // result, and the head under it must still be number 1, leaving no gap in the numbering.
  EXPECT_EQ(valore("SELECT NUMERO FROM moviment.tbMov24 WHERE NUMERO_DOC = $1", {again.numeroDoc}).toInt(), 1);
  EXPECT_EQ(conta("SELECT count(*) FROM moviment.tbMovv24"), 3);
}

// A source row locked by another session must stop the run with an error that says who holds it,
// without writing anything. Once the holder is gone the same request succeeds.
TEST_F(GenerazioneTest, ASourceLineAnotherWorkstationHoldsStopsTheRunNamingTheHolder) {
  const int doc = 1;
  const long a = impegnato("TENUTO", doc);
  ASSERT_EQ(ordine({{a, "TENUTO", 10, 10, 100}}), doc);
  const test::Giacenza prima = giacenza(a);
  const qlonglong sqz = sorgente(doc, "SQZ").toLongLong();
  // The second session signs in under its own application name, built from a user and a machine.
  // That name is what the error is expected to give back as the holder, so without it the check
  // below could not tell who blocked the run.
  db::ConnectionInfo b = info(moviment);
  b.applicationName = db::ApplicationName("BIANCHI", "PC-MAGAZZINO");
  db::Connection other;
  other.open(b);
  // The lock is an advisory one on a key made of the qualified table name and the row's SQZ. It
  // collides with the run only if both build the key from the same two values. Being taken at
  // session level, it lasts beyond the statement until the session unlocks it or ends.
  other.execute("SELECT pg_advisory_lock(morvo.record_key($1, $2))",
                {db::CheckedTableName(db::CheckedCatalog(moviment) + ".tbMovvOC"), QString::number(sqz)});
  EsitoGenerazione out;
  EXPECT_EQ(genera(bolla(doc), out), -1);
  EXPECT_TRUE(out.errore.errore.lockHolder().contains("BIANCHI")) << out.errore.errore.lockHolder().join(" ").toStdString();
  EXPECT_EQ(giacenza(a), prima);
  EXPECT_EQ(conta("SELECT count(*) FROM moviment.tbMov24"), 0);
  EXPECT_EQ(sorgente(doc, "RUN").toInt(), 0);
  // Closing the connection ends the session, and PostgreSQL drops its advisory locks with it. The
  // next run may depend on that release, since no unlock is called.
  other.close();
  EsitoGenerazione dopo;
  EXPECT_EQ(genera(bolla(doc), dopo), 0);
  EXPECT_EQ(sorgente(doc, "RUN").toInt(), 1);
}

// Requests that cannot be carried out, from a missing cause to a name that is no table, must come
// back as refusals with a notice for the user and leave no target head behind.
TEST_F(GenerazioneTest, BadInputIsRefusedAndWritesNothing) {
  const int doc = 1;
  const long a = impegnato("RIF", doc);
  ASSERT_EQ(ordine({{a, "RIF", 10, 10, 100}}), doc);
  struct Caso {
    QString sql;
    int modo;
    QString sorgente, destinazione;  // the tables, when not the order and the delivery note
  };
  // Each case is a statement that spoils the data, or the harmless SELECT 1 when the request
  // itself is at fault, then the mode and optionally other table names. An empty table name means
  // the one bolla() sets is kept.
  const Caso casi[] = {
      {"UPDATE moviment.tbMovOC SET TIPO_CAUS = NULL", 2},               // no cause type: 60 and 254
      {"UPDATE moviment.tbMovOC SET CODICE_CAUS = 13, TIPO_CAUS = 'S'", 2}, // posting cause 14 missing: 254
      {"SELECT 1", 6},                                                    // a mode without its window
      {"SELECT 1", 77},                                                   // an unknown mode
      {"SELECT 1", 2, "tbM"},                                             // no document table
      {"SELECT 1", 2, {}, "Mov24"},
      {"SELECT 1", 2, {}, "tbMovXY"},                                     // no such table
      {"SELECT 1", 2, {}, "tbMov'24"},                                    // not a table name
      {"SELECT 1", 2, "tbMovZZ"},
  };
  // Every installation has the reserved causes: the missing posting cause is one taken away.
  esegui("DELETE FROM varie.tbCausaliMg WHERE CODICE_CAUS = 14");
  for (const Caso& c : casi) {
    // The cases share one order, and the first two damage its cause. Putting back 25 and X before
    // each case makes sure a refusal comes from the case's own fault and not from the one before.
    esegui("UPDATE moviment.tbMovOC SET CODICE_CAUS = 25, TIPO_CAUS = 'X'");
    esegui(c.sql);
    RichiestaGenerazione r = bolla(doc);
    r.modo = c.modo;
    if (!c.sorgente.isEmpty()) r.tabellaSorgente = c.sorgente;
    if (!c.destinazione.isEmpty()) r.tabellaDestinazione = c.destinazione;
    EsitoGenerazione out;
    EXPECT_EQ(genera(r, out), -1) << c.sql.toStdString();
    // A refusal is told apart from an error: rifiuto is set and there is at least one notice to
    // show. The return value alone would not distinguish them, as a database failure gives -1 too.
    EXPECT_TRUE(out.movinvv.rifiuto);
    EXPECT_FALSE(out.movinvv.avvisi.isEmpty());
    EXPECT_EQ(conta("SELECT count(*) FROM moviment.tbMov24"), 0);
  }
}

// One order row of 10 is committed on two layers of 6 and 4. The delivery has to be split over
// both, giving two target rows, while the source stays a single row that is closed once.
TEST_F(GenerazioneTest, ADeliveryTakenFromTwoLayersWritesTwoLinesAndClosesTheOrder) {
  const int doc = 1;
  const long a = articolo("DUESTRATI");
  // The first four figures of a layer are stock, ordered, committed and cost. Everything in these
  // two layers is committed, and the two details below tie 6 and 4 pieces of the order to their
  // own layer.
  const qlonglong s1 = strato(a, test::St(6, 0, 6, 6, 0)), s2 = strato(a, test::St(4, 0, 4, 6, 0));
  dettaglio(a, s1, "C", doc, 6);
  dettaglio(a, s2, "C", doc, 4);
  ASSERT_EQ(ordine({{a, "DUESTRATI", 10, 10, 100}}), doc);
  EsitoGenerazione out;
  ASSERT_EQ(genera(bolla(doc), out), 0);
  apriTesta("tbMov24", out.numeroDoc);
  const auto rr = righe("QUANTITA");
  ASSERT_EQ(rr.size(), 2);
  // the last layer that qualifies gives its 4 first, the 6 left come from the other
  EXPECT_DOUBLE_EQ(rr[0]["QUANTITA"].toDouble(), 4);
  EXPECT_DOUBLE_EQ(rr[1]["QUANTITA"].toDouble(), 6);
  // Both layers are emptied, so stock and commitment are 0, and the whole snapshot is compared to
  // show that nothing else is left over on the article.
  EXPECT_EQ(giacenza(a), (test::Giacenza{0, 0, 0, {}, {}}));
  EXPECT_EQ(sorgente(doc, "RUN").toInt(), 1);
  // The source row must show the full 10 delivered, not just the 4 or the 6 of one of the two
  // parts.
  EXPECT_DOUBLE_EQ(sorgente(doc, "QUANTITA1").toDouble(), 10);
}

// Engines run for a company context other than the signed-in session work in the
// context's year and tell their notices in its language: an order is numbered in the
// context's year, a refused posting and a generation speak the context's language,
// whatever year and language the session has.
TEST_F(GenerazioneTest, TheEnginesWorkInTheContextsYearAndLanguageNotTheSessions) {
  // The context has to be taken before the session's settings change below. A context asked for
  // afterwards follows the session, which is what the numbering check with ditta() relies on when
  // it expects 1.
  ContestoDitta altro = ditta();  // the fixture's 2024
  altro.IdxLingua = QStringLiteral("2");
  AnnoSfx = QStringLiteral("26");  // the session in another year and language
  IdxLingua = QStringLiteral("1");
  // the languages differ, or the texts below would prove nothing
  ASSERT_NE(DizionMsg(247, altro), DizionMsg(247));
  ASSERT_NE(DizionMsg(255, altro), DizionMsg(255));

  // The numbering: the newest order is of 2024, the context's year, so the next one
  // follows it; in the session's 2026 the year would start again from 1.
  esegui("INSERT INTO moviment.tbMovOF (NUMERO_DOC, NUMERO, DATA) VALUES (40, '7', '100324')");
  // Asks for the next number on a connection and a transaction of its own. The transaction is
  // never committed, so asking leaves nothing behind and the second call sees the same table as
  // the first.
  const auto numera = [&](const ContestoDitta& d) {
    std::unique_ptr<db::Connection> cn = connect(moviment);
    db::Transaction tx(*cn);
    QString table = "tbMovOF", key = "NUMERO_DOC", series;
    bool coll = false;
    QVariant date;
    int gap = 0, ser = 0;
    return NumeroSeguente(d, cn->ConnectionString(), table, key, series, coll, date, gap, ser, cn.get());
  };
  // The newest order is number 7 dated 10 March 2024. Working in 2024 the next is 8; working in
  // 2026 that order belongs to an earlier year and the count begins at 1.
  EXPECT_EQ(numera(altro), 8);
  EXPECT_EQ(numera(ditta()), 1);

  // The posting: a negative net price is refused in the context's language.
  const long art = articolo("LINGUA");
  strato(art, test::St(10, 0, 0, 10, 0));
  testa("tbMov24", {{"NUMERO", 1}, {"TIPO_CAUS", "S"}, {"CLFR_CAUS", "C"}, {"RICARSCON", 0}});
  IngressoMg in = linea(art, "2", 2, 10, -5, false, 0);
  EsitoMg posting;
  EXPECT_EQ(posta(altro, in, posting), -1);
  // The list is compared whole, so there must be exactly one notice and it must be in the
  // context's language. numeroAvviso then gives back the dictionary number behind the translated
  // text.
  EXPECT_EQ(posting.avvisi, QStringList{DizionMsg(247, altro)});
  EXPECT_EQ(posting.numeroAvviso(0), 247);

  // The generation: the article it creates is told in the context's language, and its
  // document goes into the context's year's tables.
  const int doc = ordine({{1, "NUOVISSIMO", 10, 10, 100}});
  EsitoGenerazione out;
  ASSERT_EQ(genera(bolla(doc), out, altro), 0) << out.errore.errore.description().toStdString();
  EXPECT_TRUE(out.movinvv.avvisi.contains(DizionMsg(255, altro))) << out.movinvv.avvisi.join("|").toStdString();
  // DizionMsg without a context speaks the session's language. Looking for both texts shows that
  // the notice was not merely added in a second language.
  EXPECT_FALSE(out.movinvv.avvisi.contains(DizionMsg(255)));
  // Finding the document in tbMov24 proves the year came from the context, since the session's
  // suffix is 26 at this point.
  EXPECT_EQ(conta("SELECT count(*) FROM moviment.tbMov24 WHERE NUMERO_DOC = $1", {out.numeroDoc}), 1);
  // The year suffix is a global that outlives the test body, so it goes back to 24, the year of
  // the tables these tests work on.
  AnnoSfx = QStringLiteral("24");
}

// An order row whose code no article has must not stop the delivery. The article is created on the
// way, the user is told by two notices, and the movement is posted on the new article.
TEST_F(GenerazioneTest, AnUnknownCodeCreatesOneArticleWithCountersInEveryWarehouse) {
  const int doc = 1;
  ASSERT_EQ(ordine({{1, "NUOVISSIMO", 10, 10, 100}}), doc);
  EsitoGenerazione out;
  ASSERT_EQ(genera(bolla(doc), out), 0);
  EXPECT_TRUE(out.movinvv.articoloCreato);
  EXPECT_TRUE(out.movinvv.avvisi.contains(DizionMsg(255)));
  EXPECT_TRUE(out.movinvv.avvisi.contains(DizionMsg(252)));
  // The order row was written with article number 1, but the number that counts is the one the new
  // article received. It is looked up by its code and used for all the checks that follow.
  const long n = valore("SELECT NUMERO FROM articoli.tbArticoli WHERE CODICE = 'NUOVISSIMO'").toLongLong();
  ASSERT_GT(n, 0);
  EXPECT_EQ(conta("SELECT count(*) FROM articoli.tbArticoli WHERE CODICE = 'NUOVISSIMO'"), 1);
  // The two warehouses keep their counters in a table each, and the new article needs exactly one
  // row in both, including the warehouse this delivery does not touch.
  EXPECT_EQ(conta("SELECT count(*) FROM articoli.tbArt WHERE NUMERO = $1", {qlonglong(n)}), 1);
  EXPECT_EQ(conta("SELECT count(*) FROM articoli.tbArt2 WHERE NUMERO = $1", {qlonglong(n)}), 1);
  // A new article starts with no stock, so delivering 10 takes it to -10. The missing stock does
  // not block the posting.
  EXPECT_DOUBLE_EQ(giacenza(n).q, -10);
  // The target row must carry the new article's number and not the 1 of the order, or the document
  // and the stock would speak of different articles.
  EXPECT_EQ(valore("SELECT NUMERO FROM moviment.tbMovv24 WHERE NUMERO_DOC = $1", {out.numeroDoc}).toLongLong(), n);
}

// Stock and commitment exist in warehouse 2 alone, and the source head points there. If the head's
// warehouse were ignored, the main warehouse would go to -10 and the second would keep its 25.
TEST_F(GenerazioneTest, ASecondWarehouseOfTheSourceHeadIsPostedThere) {
  const int doc = 1;
  const long a = articolo("SECONDO");
  const qlonglong s = strato(a, test::St(25, 0, 10, 6, 0), "2");
  dettaglio(a, s, "C", doc, 10, "2");
  ASSERT_EQ(ordine({{a, "SECONDO", 10, 10, 100}}), doc);
  // The head is changed after ordine has written it. A DEPOSITO of 1 stands for the warehouse the
  // other calls name "2".
  esegui("UPDATE moviment.tbMovOC SET DEPOSITO = 1");
  EsitoGenerazione out;
  ASSERT_EQ(genera(bolla(doc), out), 0);
  EXPECT_DOUBLE_EQ(giacenza(a, "2").q, 15);
  EXPECT_DOUBLE_EQ(giacenza(a, "2").i, 0);
  EXPECT_DOUBLE_EQ(giacenza(a).q, 0);
}

// The same order goes into a cash receipt in the invoices' catalogue, whose row prices include
// VAT: 100 at 22 % becomes 122. The single row's price and the head's total to pay must agree on
// that figure.
TEST_F(GenerazioneTest, ACashReceiptTakesPricesWithVat) {
  const int doc = 1;
  const long a = impegnato("CASSA", doc);
  ASSERT_EQ(ordine({{a, "CASSA", 10, 10, 100}}), doc);
  RichiestaGenerazione r = bolla(doc);
  r.modo = 9;
  r.codice = "SC";
  r.catalogoDestinazione = "FATTURE";
  r.tabellaDestinazione = "tbMovSC24";
  EsitoGenerazione out;
  ASSERT_EQ(genera(r, out), 0);
  EXPECT_DOUBLE_EQ(valore("SELECT PREZZ_VEND FROM fatture.tbMovvSC24 WHERE NUMERO_DOC = $1", {out.numeroDoc}).toDouble(), 122);
  EXPECT_DOUBLE_EQ(valore("SELECT TOTALEPAG FROM fatture.tbMovSC24 WHERE NUMERO_DOC = $1", {out.numeroDoc}).toDouble(), 122);
  EXPECT_EQ(sorgente(doc, "RUN").toInt(), 1);
}

// An invoice made from a delivery note must not post the goods a second time. The stock is
// compared before and after, and the note's row must stay as it was.
TEST_F(GenerazioneTest, ADeliveryNoteIntoAnInvoiceMovesNoStockAndLeavesTheSourceAsItWas) {
  const long a = articolo("FATTURA");
  strato(a, test::St(25, 0, 0, 6, 0));
  const int ddt = testa("tbMov24", {{"CODICE_CAUS", 5}, {"TIPO_CAUS", "S"}, {"CLFR_CAUS", "C"}, {"RICARSCON", 0}});
  esegui("INSERT INTO moviment.tbMovv24 (NUMERO_DOC, NUMERO, CODICE, DESCRIZION, QUANTITA, QUANTITA1, PREZZ_ACQU, PREZZ_VEND, "
         "CODICE_IVA) VALUES ($1, $2, 'FATTURA', 'RIGA', 10, 10, 6, 100, 22)",
         {ddt, qlonglong(a)});
  const test::Giacenza prima = giacenza(a);
  // bolla() is used as a base and then turned into another kind of request. Source table, caller,
  // mode, code, catalogue and target table are all replaced; what is not set here stays as bolla()
  // gives it.
  RichiestaGenerazione r = bolla(ddt);
  r.tabellaSorgente = "tbMov24";
  r.chiamante = "Documenti di Magazzino";
  r.modo = 3;
  r.codice = "FV";
  r.catalogoDestinazione = "FATTURE";
  r.tabellaDestinazione = "tbMovFV24";
  EsitoGenerazione out;
  ASSERT_EQ(genera(r, out), 0);
  EXPECT_EQ(giacenza(a), prima);
  EXPECT_DOUBLE_EQ(valore("SELECT QUANTITA FROM fatture.tbMovvFV24 WHERE NUMERO_DOC = $1", {out.numeroDoc}).toDouble(), 10);
  EXPECT_DOUBLE_EQ(valore("SELECT QUANTITA FROM moviment.tbMovv24 WHERE NUMERO_DOC = $1", {ddt}).toDouble(), 10);
  // Unlike an order, the note's row is neither reduced nor closed: its quantity is still 10 and
  // RUN is still unset.
  EXPECT_EQ(valore("SELECT COALESCE(RUN, 0) FROM moviment.tbMovv24 WHERE NUMERO_DOC = $1", {ddt}).toInt(), 0);
}

// The order counts 5 pieces of an article with a net weight of 2 and KG as its unit. Receiving
// them must load 5 x 2 = 10 into stock and still clear the whole quantity on order.
TEST_F(GenerazioneTest, AGoodsReceivedNoteRelievesTheSupplierOrderByTheNetWeight) {
  const long a = articolo("PESATO", {{"UNITA_MIS1", "KG"}, {"UNITA_MISP", "KG"}, {"PESONETTO", 2}});
  const qlonglong s = strato(a, test::St(0, 5, 0, 10, 50));
  const int of = int(admin->execute("INSERT INTO moviment.tbMovOF (NUMERO, DATA, DATACONS, CODICE_CAUS, TIPO_CAUS, CLFR_CAUS, "
                                    "CODICE_CF, RICARSCON) VALUES (3, '150324', '300324', 9, 'X', 'F', 50, 0) RETURNING NUMERO_DOC")
                         .value(0, 0)
                         .toInt());
  dettaglio(a, s, "F", of, 5);
  esegui("INSERT INTO moviment.tbMovvOF (NUMERO_DOC, NUMERO, CODICE, DESCRIZION, UNITA_MIS1, QUANTITA, QUANTITA1, PREZZ_ACQU, "
         "PREZZ_VEND, CODICE_IVA, CODICE_CF, VALUTA) VALUES ($1, $2, 'PESATO', 'RIGA', 'KG', 5, 5, 10, 50, 22, 50, 1)",
         {of, qlonglong(a)});
  // Built from scratch, because bolla() describes a customer order going into a delivery note. The
  // mode and the target catalogue are left at the structure's own defaults.
  RichiestaGenerazione r;
  r.tabellaSorgente = "tbMovOF";
  r.numeroSorgente = of;
  r.chiamante = "Ordini Fornitore";
  r.tabellaDestinazione = "tbMov24";
  r.testa = {{"DATA", "150324"}, {"CODICE_CAUS", 3}, {"TIPO_CAUS", "C"}, {"CLFR_CAUS", "F"}, {"CODICE_CF", 50}};
  r.codice = "8";
  EsitoGenerazione out;
  ASSERT_EQ(genera(r, out), 0);
  const test::Giacenza g = giacenza(a);
  // The layer started with no stock and 5 on order. The load is in weight, 10, while the quantity
  // on order must come down to exactly 0 and not to 5 - 10 = -5.
  EXPECT_DOUBLE_EQ(g.q, 10);
  EXPECT_DOUBLE_EQ(g.o, 0);
  EXPECT_DOUBLE_EQ(valore("SELECT PREZZ_VEN1 FROM articoli.tbArticoli WHERE NUMERO = $1", {qlonglong(a)}).toDouble(), 5);
  EXPECT_EQ(valore("SELECT RUN FROM moviment.tbMovvOF WHERE NUMERO_DOC = $1", {of}).toInt(), 1);
  // The order's only row was received whole, so the mark goes on the row and on the head as well.
  EXPECT_EQ(valore("SELECT RUNDOC FROM moviment.tbMovOF WHERE NUMERO_DOC = $1", {of}).toInt(), 1);
}

// In binary floating point 0.3 - 0.1 gives 0.19999999999999998, so taking off 0.2 leaves about
// -2.8e-17 and not zero. The two deliveries must still close the row.
TEST_F(GenerazioneTest, DeliveriesOfATenthAndTwoTenthsCloseALineOfThreeTenths) {
  const int doc = 1;
  const long a = impegnato("DECIMI", doc, 0.3);
  ASSERT_EQ(ordine({{a, "DECIMI", 0.3, 0.1, 3}}), doc);
  EsitoGenerazione out;
  ASSERT_EQ(genera(bolla(doc), out), 0);
  EXPECT_EQ(sorgente(doc, "RUN").toInt(), 0);
  // QUANTITA1 is the quantity to deliver in the next run. It is set to the 0.2 still open before
  // the same request is made again.
  esegui("UPDATE moviment.tbMovvOC SET QUANTITA1 = 0.2");
  EsitoGenerazione secondo;
  ASSERT_EQ(genera(bolla(doc), secondo), 0);
  EXPECT_EQ(sorgente(doc, "RUN").toInt(), 1);
  // EXPECT_DOUBLE_EQ against 0 allows only the few smallest representable values, so a remainder
  // as tiny as 2.8e-17 would be reported here.
  EXPECT_DOUBLE_EQ(sorgente(doc, "QUANTITA").toDouble(), 0);
  EXPECT_NE(out.numero, secondo.numero);
}

TEST_F(GenerazioneTest, TheLinesKeepTheirTextsAsTheSourceHasThemWrittenTogether) {
  // The lines are written together at the end of the run: whatever a text holds
  // comes out as it went in, and in as many round trips as a one-line document takes
  // (a writing that failed would be done again line by line).
  const QStringList testi{QStringLiteral("VITE M6"),
                          QStringLiteral("DADO \"ESAGONALE\" 1/2\""),
                          QStringLiteral("C:\\DISEGNI\\A.DWG"),
                          QStringLiteral("RIGA UNO\nRIGA DUE\tTAB"),
                          QStringLiteral("SEGNO ") + QChar(1) + QStringLiteral(" FINE"),
                          QStringLiteral("PERNO Ø 8 È CARO 5€"),
                          QStringLiteral("{\"a\": [1, null]}"),
                          QString()};
  // orders 1 and 2 of one line each (the first warms the connection), order 3 of the texts
  const auto ordineDi = [&](int doc, const QStringList& descrizioni) {
    QVector<Linea> linee;
    for (int i = 0; i < descrizioni.size(); ++i) {
      // The code holds the order and the position, so every row has an article of its own and no
      // text can end up on a row that merely shares its article.
      const QString c = QStringLiteral("TXT%1-%2").arg(doc).arg(i);
      linee.append({impegnato(c, doc), c, 10, 4, 100});
    }
    EXPECT_EQ(ordine(linee), doc);
    // The rows are read back in the order they were entered, which pairs description i with row i.
    // The texts are written by an UPDATE of their own, and a null QString goes in as a real Null
    // instead of an empty text.
    const db::Result r = admin->execute("SELECT SQZ FROM moviment.tbMovvOC WHERE NUMERO_DOC = $1 ORDER BY SQZ", {doc});
    EXPECT_EQ(r.rows(), descrizioni.size());
    for (int i = 0; i < r.rows() && i < descrizioni.size(); ++i)
      admin->execute("UPDATE moviment.tbMovvOC SET DESCRIZION = $2 WHERE SQZ = $1",
                     {r.value(i, 0), descrizioni[i].isNull() ? QVariant() : QVariant(descrizioni[i])});
  };
  ordineDi(1, {QStringLiteral("UNA")});
  ordineDi(2, {QStringLiteral("UNA")});
  ordineDi(3, testi);
  // One connection serves all three runs, because the round trips are counted per connection. That
  // is why the engine is called directly here and not through genera.
  std::unique_ptr<db::Connection> cn = connect(articoli);
  // Indexed by document number, so element 0 stays unused.
  qlonglong viaggi[4] = {};
  int numeroDoc = 0;
  for (int doc = 1; doc <= 3; ++doc) {
    const qlonglong t0 = cn->roundTrips();
    EsitoGenerazione out;
    ASSERT_EQ(GeneraDocumento(*cn, ditta(), bolla(doc), out), 0);
    viaggi[doc] = cn->roundTrips() - t0;
    numeroDoc = out.numeroDoc;
  }
  // Eight rows must cost as many round trips as one. The first run is left out of the comparison,
  // as it may pay for things a new connection does once.
  EXPECT_EQ(viaggi[3], viaggi[2]);
  apriTesta("tbMov24", numeroDoc);
  const auto rr = righe("DESCRIZION, QUANTITA");
  ASSERT_EQ(rr.size(), testi.size());
  for (int i = 0; i < testi.size(); ++i) {
    SCOPED_TRACE(testi[i].toStdString());
    // Null is checked apart from the text, since a null and an empty QString compare equal and the
    // next line could not tell them apart. The trimming there hides nothing either: none of the
    // texts begins or ends with white space.
    EXPECT_EQ(rr[i]["DESCRIZION"].isNull(), testi[i].isNull());
    EXPECT_EQ(rr[i]["DESCRIZION"].toString().trimmed(), testi[i]);
    EXPECT_DOUBLE_EQ(rr[i]["QUANTITA"].toDouble(), 4);
  }
}

// Two sessions generate a document at the same time, and the test forces the overlap: the first
// stays inside an open transaction until the second is seen waiting.
TEST_F(GenerazioneTest, TwoCreationsAtOnceGetTwoNumbers) {
  // The first workstation's generation holds the numbering until its transaction
  // ends; the second waits for it and takes the next number.
  const long a = impegnato("PRIMO", 1), b = impegnato("SECONDO", 2);
  ASSERT_EQ(ordine({{a, "PRIMO", 10, 10, 100}}), 1);
  ASSERT_EQ(ordine({{b, "SECONDO", 10, 10, 100}}), 2);
  std::unique_ptr<db::Connection> uno = connect(articoli);
  EsitoGenerazione primo, secondo;
  // -2 is a value the run does not give in these tests, so a second run that never finished cannot
  // be taken for a success or for an ordinary refusal.
  int esitoSecondo = -2;
  bool attese = false;
  // Declared outside the block, so that the thread can be joined after the first transaction has
  // ended.
  std::thread altro;
  {
    // The caller's transaction encloses the run, so the numbering is still held when
    // GeneraDocumento returns. It is let go by the commit further down, not by the end of the run.
    db::Transaction tx(*uno);
    ASSERT_EQ(GeneraDocumento(*uno, ditta(), bolla(1), primo), 0);
    // The second run needs a connection of its own, opened inside the thread. It writes its result
    // into variables captured by reference, which live until the join and are read only after it.
    altro = std::thread([&] {
      db::ConnectionInfo ci = info(articoli);
      ci.applicationName = db::ApplicationName("BIANCHI", "PC-MAGAZZINO");
      db::Connection due;
      due.open(ci);
      esitoSecondo = GeneraDocumento(due, ditta(), bolla(2), secondo);
    });
    // Waits until the session with this application name is blocked in the database. Without that,
    // the commit could come before the second run had reached the numbering, and two different
    // numbers would prove nothing about waiting.
    attese = test::AttendeBlocco(info(articoli), db::ApplicationName("BIANCHI", "PC-MAGAZZINO"));
    tx.commit();
  }
  // The join has to follow the commit. Inside the block it would wait for a thread that is itself
  // waiting for the lock this transaction holds, and neither would go on.
  altro.join();
  EXPECT_TRUE(attese) << "the second workstation never waited for the first";
  EXPECT_EQ(esitoSecondo, 0);
  EXPECT_EQ(primo.numero, 1);
  EXPECT_EQ(secondo.numero, 2);
  EXPECT_EQ(conta("SELECT count(DISTINCT NUMERO) FROM moviment.tbMov24"), 2);
}

// Numbers are stored as text and counted by year. The test covers the step from 10 to 11, a newer
// entry that belongs to last year, a series, and a date in another year, ending with a number that
// is already taken.
TEST_F(GenerazioneTest, AnOrderTakesTheNextNumberOfItsYearAndOneTheYearHasAlreadyIsRefused) {
  // A quote of 5 pieces of an article in stock, turned into a customer order.
  const long a = articolo("PREV");
  strato(a, test::St(25, 0, 0, 6, 0));
  const int prev = admin->execute("INSERT INTO moviment.tbMovPR (NUMERO, DATA, CODICE_CAUS, TIPO_CAUS, CLFR_CAUS, CODICE_CF, "
                                  "RICARSCON) VALUES ('1', '010324', 0, 'P', 'P', 40, 0) RETURNING NUMERO_DOC")
                       .value(0, 0)
                       .toInt();
  esegui("INSERT INTO moviment.tbMovvPR (NUMERO_DOC, NUMERO, CODICE, DESCRIZION, UNITA_MIS1, QUANTITA, QUANTITA1, PREZZ_ACQU, "
         "PREZZ_VEND, PREZZ_SCONT, CODICE_IVA, VALUTA) VALUES ($1, $2, 'PREV', 'RIGA', 'PZ.', 5, 5, 6, 50, 10, 22, 1)",
         {prev, qlonglong(a)});
  // Gives the request for turning the quote into an order. Entries of extra replace the standard
  // ones of the same name, so a case names only what it changes, such as the date.
  const auto richiesta = [&](const QVariantMap& extra) {
    RichiestaGenerazione r;
    r.tabellaSorgente = "tbMovPR";
    r.numeroSorgente = prev;
    r.chiamante = "Preventivi";
    r.tabellaDestinazione = "tbMovOC";
    r.testa = {{"DATA", "150324"}, {"DATACONS", "300324"}, {"CODICE_CAUS", 25}, {"TIPO_CAUS", "X"}, {"CLFR_CAUS", "C"}, {"CODICE_CF", 40}};
    for (auto i = extra.constBegin(); i != extra.constEnd(); ++i) r.testa.insert(i.key(), i.value());
    r.codice = "6";
    return r;
  };
  // Orders 1 to 10 of the year: the next is 11, though the text "9" sorts after "10".
  for (int n = 1; n <= 10; ++n)
    esegui("INSERT INTO moviment.tbMovOC (NUMERO, DATA, TIPO_CAUS) VALUES ($1, '010324', 'X')", {QString::number(n)});
  EsitoGenerazione out;
  ASSERT_EQ(genera(richiesta({}), out), 0);
  EXPECT_EQ(out.numero, 11);
  EXPECT_DOUBLE_EQ(giacenza(a).i, 5);
  // Undoes the first run so the cases can repeat it: the new order goes, which frees number 11,
  // and the quote is opened again with its 5 pieces. The ten orders entered by hand must stay,
  // hence the condition on the head.
  esegui("DELETE FROM moviment.tbMovvOC");
  esegui("DELETE FROM moviment.tbMovOC WHERE NUMERO_DOC = $1", {out.numeroDoc});
  esegui("UPDATE moviment.tbMovvPR SET RUN = 0, QUANTITA = 5, QUANTITA1 = 5");
  esegui("UPDATE moviment.tbMovPR SET RUNDOC = 0, CNT = 0");
  // The newest order was dated last year: the numbers of this year go on (starting
  // again at 1 would give a number this year already has).
  esegui("INSERT INTO moviment.tbMovOC (NUMERO, DATA, TIPO_CAUS) VALUES ('40', '301223', 'X')");
  struct Caso {
    const char* come;
    const char* prima;  // a statement run before, or null
    QVariantMap testa;
    int numero;  // 0: refused, the number taken
  };
  // The order of the cases matters. The one dated 2025 succeeds because that year has no 11 yet;
  // the last case first adds an 11 to 2025 and then makes the same request, which must be refused.
  // Turned round, the earlier one would be refused as well.
  const Caso casi[] = {
      {"after a back-dated order: 11", nullptr, {}, 11},
      {"an empty series is no series", nullptr, {{"NUMEROBIS", ""}}, 11},
      {"the series B", nullptr, {{"NUMEROBIS", "B"}}, 11},
      {"dated in 2025, which has no 11", nullptr, {{"DATA", "020125"}}, 11},
      // A document dated in another year than the working one, whose number that year
      // has already: the user is told, nothing is written.
      {"dated in 2025, which has an 11: taken", "INSERT INTO moviment.tbMovOC (NUMERO, DATA, TIPO_CAUS) VALUES ('11', '050125', 'X')",
       {{"DATA", "020125"}}, 0},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.come);
    if (c.prima) esegui(c.prima);
    // Counted after the case's own statement, so an order that statement adds belongs to the
    // starting state and not to what the run wrote.
    const int ordini = conta("SELECT count(*) FROM moviment.tbMovOC");
    const test::Giacenza prima = giacenza(a);
    EsitoGenerazione o;
    EXPECT_EQ(genera(richiesta(c.testa), o), c.numero > 0 ? 0 : -1);
    if (c.numero == 0) {
      // the user is told the number is taken
      EXPECT_EQ(MessaggioUtente(o.errore.errore), 159);
      EXPECT_EQ(conta("SELECT count(*) FROM moviment.tbMovOC"), ordini);
      EXPECT_EQ(conta("SELECT count(*) FROM moviment.tbMovvOC"), 0);
      EXPECT_EQ(giacenza(a), prima);
      EXPECT_EQ(conta("SELECT count(*) FROM moviment.tbMovvPR WHERE RUN = 1"), 0);
      // A refused case wrote nothing, so there is nothing to undo.
      continue;
    }
    EXPECT_EQ(o.numero, c.numero);
    EXPECT_EQ(conta("SELECT count(*) FROM moviment.tbMovOC"), ordini + 1);
    // Brings rows, head, quote and stock back for the next case. The commitment is taken out of
    // the stock tables directly by SQL, so allinea is called on the article at the end to bring
    // its other figures into line.
    esegui("DELETE FROM moviment.tbMovvOC");
    esegui("DELETE FROM moviment.tbMovOC WHERE NUMERO_DOC = $1", {o.numeroDoc});
    esegui("UPDATE moviment.tbMovvPR SET RUN = 0, QUANTITA = 5, QUANTITA1 = 5");
    esegui("UPDATE moviment.tbMovPR SET RUNDOC = 0, CNT = 0");
    esegui("DELETE FROM articoli.tbSituaz0");
    esegui("UPDATE articoli.tbSituaz SET IMPEGNATO = 0");
    allinea(a);
  }
}

}  // namespace

// Two rows at 22 % and 10 %, a head discount of 10 % and a collection charge of 5 check how the
// head is totalled: grouped by rate, discounted, rounded for each group, with the charge added
// untouched.
TEST_F(GenerazioneTest, TheTargetTotalsGroupTheLinesByRateWithTheHeadDiscountAndCharges) {
  const int doc = 1;
  const long a = impegnato("ALIQ22", doc);
  const long b = impegnato("ALIQ10", doc);
  ASSERT_EQ(ordine({{a, "ALIQ22", 10, 10, 100}, {b, "ALIQ10", 10, 10, 50}}), doc);
  // Every row first gets the rate it already has as its tax code; then the second article is moved
  // to 10 %. Two different rates are needed, or the grouping could not be told from a plain sum.
  esegui("UPDATE moviment.tbMovvOC SET ALIQCOD = CAST(CODICE_IVA AS integer)");
  esegui("UPDATE moviment.tbMovvOC SET ALIQCOD = 10, CODICE_IVA = 10 WHERE CODICE = 'ALIQ10'");
  esegui("INSERT INTO contab.tbVincoli (PVALQB, PVALPB, PVALQI, PVALPI) VALUES (15, 0, 22, 22)");
  RichiestaGenerazione r = bolla(doc);
  r.testa.insert("SCONTO1", 10);
  r.testa.insert("INCASSO", 5);
  r.testa.insert("NUMDEC", 2);
  EsitoGenerazione out;
  ASSERT_EQ(genera(r, out), 0);
  apriTesta("tbMov24", out.numeroDoc);
  const auto rr = righe("PREZZ_VEND");
  ASSERT_EQ(rr.size(), 2);
  // The row values are read from the target and the totals worked out from them, so the checks
  // below test the totalling and not the row prices. The ASSERTs keep zero rows from making every
  // total agree trivially.
  const double v1 = rr[0]["PREZZ_VEND"].toDouble(), v2 = rr[1]["PREZZ_VEND"].toDouble();
  ASSERT_GT(v1, 0);
  ASSERT_GT(v2, 0);
  // The 10 % discount, rounded to cents: multiplying by 90, rounding and dividing by 100 gives
  // 90.00 for a row of 100 and 45.00 for one of 50.
  const double s22 = std::round(v1 * 90) / 100, s10 = std::round(v2 * 90) / 100;
  const auto t = valore("SELECT TOTXXX FROM moviment.tbMov24 WHERE NUMERO_DOC = $1", {out.numeroDoc}).toDouble();
  const auto iva = valore("SELECT TOTIVA FROM moviment.tbMov24 WHERE NUMERO_DOC = $1", {out.numeroDoc}).toDouble();
  const auto t1 = valore("SELECT TOTXXX1 FROM moviment.tbMov24 WHERE NUMERO_DOC = $1", {out.numeroDoc}).toDouble();
  const auto acq = valore("SELECT TOTACQ FROM moviment.tbMov24 WHERE NUMERO_DOC = $1", {out.numeroDoc}).toDouble();
  // the collection charge takes a slot of its own at the charges' rate, not discounted
  EXPECT_NEAR(t, s22 + s10 + 5, 1e-9);
  // With rows of 100 and 50 the taxable total is 90 + 45 + 5 = 140. The VAT is 19.80 + 4.50, plus
  // 1.10 on the charge at 22 %, which makes 25.40.
  EXPECT_NEAR(iva, std::round(s22 * 22) / 100 + std::round(s10 * 10) / 100 + 1.1, 1e-9);
  // TOTXXX1 is the total before the discount, 100 + 50 + 5 = 155 for the same rows.
  EXPECT_NEAR(t1, v1 + v2 + 5, 1e-9);
  // Twenty pieces in all at the cost of 6; neither the discount nor the charge touches the cost
  // total.
  EXPECT_NEAR(acq, 20 * 6, 1e-9);
}

// Follows the levy from the material's rate through the article to the row and the head, then the
// packages and weights the head collects from its rows.
TEST_F(GenerazioneTest, TheTargetLinesCarryThePackagingLevyAndTheHeadTheirPackagesAndWeights) {
  const int doc = 1;
  esegui("INSERT INTO anni.tbCnMateriali (CODMAT, MATERIALE, CONTRIBUTO) VALUES ('ACC', 'ACCIAIO', 10)");
  // The article carries the material code entered just above, its own flag for the levy and a net
  // weight. The request sets the flag on the target head as well.
  const long a = articolo("PESANTE", {{"SOGGCONAI", 1}, {"CODMATCONAI", "ACC"}, {"PESONETTO", 2}, {"UNITA_MISP", "KG."}});
  const qlonglong s = strato(a, test::St(25, 0, 10, 6, 0));
  dettaglio(a, s, "C", doc, 10);
  ASSERT_EQ(ordine({{a, "PESANTE", 10, 10, 100}}), doc);
  RichiestaGenerazione r = bolla(doc);
  r.testa.insert("SOGGCONAI", 1);
  // With this flag the head counts its packages from the rows, one for each piece, which gives the
  // 10 expected below.
  r.testa.insert("COLLPES1", 1);
  EsitoGenerazione out;
  ASSERT_EQ(genera(r, out), 0);
  // 10 pieces of 2 kg at 10 a tonne
  EXPECT_DOUBLE_EQ(valore("SELECT QUANTITACONAI FROM moviment.tbMovv24 WHERE NUMERO_DOC = $1", {out.numeroDoc}).toDouble(), 20);
  // 20 kg are 0.02 tonnes, and at 10 a tonne that is 0.2. With a single row the head's total is
  // the same figure.
  EXPECT_DOUBLE_EQ(valore("SELECT PREZZ_CONAI FROM moviment.tbMovv24 WHERE NUMERO_DOC = $1", {out.numeroDoc}).toDouble(), 0.2);
  EXPECT_DOUBLE_EQ(valore("SELECT TOTCONAI FROM moviment.tbMov24 WHERE NUMERO_DOC = $1", {out.numeroDoc}).toDouble(), 0.2);
  EXPECT_EQ(valore("SELECT NUMCOLLI FROM moviment.tbMov24 WHERE NUMERO_DOC = $1", {out.numeroDoc}).toString().trimmed(), "10");
  const auto peso = [&](const char* c) {
    return valore(QString("SELECT %1 FROM moviment.tbMov24 WHERE NUMERO_DOC = $1").arg(c), {out.numeroDoc})
        .toString()
        .replace(',', '.')
        .toDouble();
  };
  EXPECT_DOUBLE_EQ(peso("TARA"), 20);
  EXPECT_DOUBLE_EQ(peso("PESO"), 20);
}

// ---- The rows and postings a line brings with it --------------------------------------

namespace {

// Adds to the common fixture what the tests on derived rows need: the production causes, documents
// with arbitrary columns, bills of materials and a request with every part open to choice.
class DerivateTest : public GenerazioneTest {
 protected:
  // The base class has to be set up first, since esegui needs what it prepares. The causes are
  // entered with ON CONFLICT DO UPDATE, so they get these texts and types whether or not the
  // installation already has them.
  void SetUp() override {
    GenerazioneTest::SetUp();
    esegui("INSERT INTO varie.tbCausaliMg (CODICE_CAUS, DESC_CAUS, TIPOLOGIA, CLIENT_FORN) VALUES (9, 'ORDINE FORNITORE', 'X', 'F'), "
           "(11, 'SCARICO PRODUZIONE', 'S', ''), (12, 'CARICO PRODUZIONE', 'C', '') ON CONFLICT (CODICE_CAUS) DO UPDATE SET "
           "DESC_CAUS = EXCLUDED.DESC_CAUS, TIPOLOGIA = EXCLUDED.TIPOLOGIA, CLIENT_FORN = EXCLUDED.CLIENT_FORN");
  }
  // A head of `table` in MOVIMENT and its lines: code, article, quantity, extra columns.
  struct Riga {
    QString codice;
    long art;
    double quantita;
    QVariantMap colonne;
  };
  int documento(const QString& table, const QVariantMap& head, const QVector<Riga>& linee) {
    const int doc = testa(table, head);
    QString righe = table;
    // The rows' table is named like the head's with its fifth character doubled: tbMovOF gives
    // tbMovvOF, and tbCom24 would give tbComm24. A name must therefore have at least five
    // characters.
    righe.insert(5, righe.at(4));
    for (const Riga& l : linee) {
      QStringList names{"NUMERO_DOC", "NUMERO", "CODICE", "DESCRIZION", "UNITA_MIS1", "QUANTITA", "QUANTITA1", "PREZZ_ACQU",
                        "PREZZ_VEND", "CODICE_IVA", "VALUTA"};
      // The values stand in the same order as the names above. Unless a column is overridden, a
      // row costs 5 a piece and is worth ten times its quantity, and the quantity to process
      // equals the ordered one.
      QVariantList values{doc, qlonglong(l.art), l.codice, "RIGA", "PZ.", l.quantita, l.quantita, 5, l.quantita * 10, 22, 1};
      // An extra column that is already in the list replaces its value in place; any other is
      // appended to both lists. Names and values thus keep matching by position, which the
      // numbered parameters below depend on.
      for (auto i = l.colonne.constBegin(); i != l.colonne.constEnd(); ++i) {
        const int at = int(names.indexOf(i.key()));
        if (at >= 0) values[at] = i.value();
        else {
          names << i.key();
          values << i.value();
        }
      }
      QStringList marks;
      for (int i = 1; i <= values.size(); ++i) marks << QString("$%1").arg(i);
      esegui(QString("INSERT INTO moviment.%1 (%2) VALUES (%3)").arg(righe, names.join(", "), marks.join(", ")), values);
    }
    return doc;
  }
  // A bill of materials of `prodotto`: component and quantity for one.
  void distinta(long prodotto, const QString& codice, const QVector<QPair<long, double>>& componenti) {
    esegui("INSERT INTO articoli.tbDist (NUMERO, CODICE) VALUES ($1, $2)", {qlonglong(prodotto), codice});
    // Code, description and unit are copied from the component's article, so the articles must be
    // entered before the bill. An article number that does not exist would add no row at all.
    for (const auto& c : componenti)
      esegui("INSERT INTO articoli.tbDistt (NUMERO, NUMERO1, CODICE, DESCRIZION, UNITA_MIS1, QUANTITA) SELECT $1, NUMERO, CODICE, "
             "DESCRIZION, UNITA_MIS1, $3 FROM articoli.tbArticoli WHERE NUMERO = $2",
             {qlonglong(prodotto), qlonglong(c.first), c.second});
  }
  // A customer order of 10 at 100 of a new article with stock 25, 10 of it committed to the order.
  int ordineImpegnato(const QString& codice, long& a) {
    // Here the order is written before the detail, because the detail needs the order's number.
    // The new article's number goes back to the caller through the reference.
    a = articolo(codice);
    const qlonglong s = strato(a, test::St(25, 0, 10, 6, 0));
    const int doc = ordine({{a, codice, 10, 10, 100}});
    dettaglio(a, s, "C", doc, 10);
    return doc;
  }
  RichiestaGenerazione richiesta(const QString& src, int doc, const QString& tag, const QString& dst, const QVariantMap& head, int modo,
                                 const QString& vrf, const QString& catalogo = QString()) const {
    RichiestaGenerazione r;
    r.tabellaSorgente = src;
    r.numeroSorgente = doc;
    r.chiamante = tag;
    r.tabellaDestinazione = dst;
    r.testa = head;
    r.modo = modo;
    r.codice = vrf;
    r.catalogoDestinazione = catalogo;
    return r;
  }
};

// Receiving two products made by a subcontractor gives three documents: the goods received, one
// load of both products and one unload of their components. A first run that is refused half way
// shows that all three stand or fall together.
TEST_F(DerivateTest, ASubcontractReceiptLoadsItsProductsAndUnloadsTheirComponentsUnderOneHeadEach) {
  const long comp = articolo("LAMIERA");
  strato(comp, test::St(100, 0, 0, 2, 0));
  const long p1 = articolo("STAFFA"), p2 = articolo("SUPPORTO");
  distinta(p1, "STAFFA", {{comp, 3}});
  distinta(p2, "SUPPORTO", {{comp, 1}});
  const qlonglong s1 = strato(p1, test::St(0, 5, 0, 5, 50)), s2 = strato(p2, test::St(0, 2, 0, 5, 50));
  const QVariantMap head{{"CODICE_CAUS", 9}, {"TIPO_CAUS", "X"}, {"CLFR_CAUS", "F"}, {"CODICE_CF", 50}, {"RICARSCON", 0}};
  // CARPROD marks both rows as products to be loaded from production. The quantities 5 and 2
  // differ so that the rows derived from each product can be recognised.
  const int of = documento("tbMovOF", head,
                           {{"STAFFA", p1, 5, {{"CARPROD", 1}, {"CODICE_CF", 50}}}, {"SUPPORTO", p2, 2, {{"CARPROD", 1}, {"CODICE_CF", 50}}}});
  dettaglio(p1, s1, "F", of, 5);
  dettaglio(p2, s2, "F", of, 2);
  const RichiestaGenerazione r = richiesta("tbMovOF", of, "Ordini Fornitore", "tbMov24",
                                           {{"DATA", "150324"}, {"CODICE_CAUS", 3}, {"TIPO_CAUS", "C"}, {"CLFR_CAUS", "F"}, {"CODICE_CF", 50}}, 2, "8");

  // a refusal on the second product's components undoes the heads, the rows, the stock and the bill's date
  const test::Giacenza gc = giacenza(comp), g1 = giacenza(p1);
  // The trigger picks out one row by code and quantity. The first product takes 5 x 3 = 15 of the
  // component and the second 2 x 1 = 2, so the refusal comes after the first product's components
  // have been dealt with.
  esegui("CREATE FUNCTION moviment.rifiuta_comp() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
         "IF NEW.CODICE = 'LAMIERA' AND NEW.QUANTITA = 2 THEN RAISE EXCEPTION 'refused by the test'; END IF; RETURN NEW; END $$");
  esegui("CREATE TRIGGER rifiuta_comp BEFORE INSERT ON moviment.tbMovv24 FOR EACH ROW EXECUTE FUNCTION moviment.rifiuta_comp()");
  EsitoGenerazione fallita;
  EXPECT_EQ(genera(r, fallita), -1);
  EXPECT_TRUE(fallita.errore.sezione.startsWith("Sect. EsegueDist()")) << fallita.errore.sezione.toStdString();
  EXPECT_EQ(conta("SELECT count(*) FROM moviment.tbMov24"), 0);
  EXPECT_EQ(conta("SELECT count(*) FROM moviment.tbMovv24"), 0);
  EXPECT_EQ(giacenza(comp), gc);
  EXPECT_EQ(giacenza(p1), g1);
  // The bill's last-used date lies in the articles' catalogue, away from the documents. It has to
  // be undone with the rest, so the whole run must sit in one transaction.
  EXPECT_EQ(conta("SELECT count(*) FROM articoli.tbDist WHERE DATAU = '150324'"), 0);
  EXPECT_EQ(conta("SELECT count(*) FROM moviment.tbMovvOF WHERE RUN = 1"), 0);
  esegui("DROP TRIGGER rifiuta_comp ON moviment.tbMovv24");

  EsitoGenerazione out;
  ASSERT_EQ(genera(r, out), 0);
  EXPECT_EQ(conta("SELECT count(*) FROM moviment.tbMov24"), 3);
  // The result gives back one document number only, so the load and the unload are found by the
  // cause of their heads, 12 and 11.
  const auto righeDi = [&](int causa) {
    return admin->execute("SELECT v.CODICE, v.QUANTITA FROM moviment.tbMovv24 v JOIN moviment.tbMov24 t ON t.NUMERO_DOC = v.NUMERO_DOC "
                          "WHERE t.CODICE_CAUS = $1 ORDER BY v.SQZ",
                          {causa});
  };
  const db::Result carico = righeDi(12), scarico = righeDi(11);
  ASSERT_EQ(carico.rows(), 2);
  EXPECT_EQ(carico.text(0, 0).trimmed(), "STAFFA");
  EXPECT_DOUBLE_EQ(carico.value(0, 1).toDouble(), 5);
  EXPECT_EQ(carico.text(1, 0).trimmed(), "SUPPORTO");
  EXPECT_DOUBLE_EQ(carico.value(1, 1).toDouble(), 2);
  ASSERT_EQ(scarico.rows(), 2);
  // The component appears once for each product and is not added up: 15 for the first, 2 for the
  // second.
  EXPECT_DOUBLE_EQ(scarico.value(0, 1).toDouble(), 15);
  EXPECT_DOUBLE_EQ(scarico.value(1, 1).toDouble(), 2);
  EXPECT_EQ(valore("SELECT DESC_CAUS FROM moviment.tbMov24 WHERE CODICE_CAUS = 11").toString(), "SCARICO PRODUZIONE");
  // the products were loaded once, by their lines; the components went
  EXPECT_DOUBLE_EQ(giacenza(p1).q, 5);
  // The product's stock is 5 and not 10, so the production load did not post it again. The
  // component goes from 100 to 100 - 15 - 2 = 83.
  EXPECT_DOUBLE_EQ(giacenza(p1).o, 0);
  EXPECT_DOUBLE_EQ(giacenza(comp).q, 83);
  EXPECT_EQ(conta("SELECT count(*) FROM articoli.tbDist WHERE DATAU = '150324'"), 2);
}

// A product may have several production sheets, each for a batch size. The test checks which one a
// job order takes, and then the rows that sheet adds under the order's row.
TEST_F(DerivateTest, AJobOrderFromAnOrderTakesTheProductionSheetOfTheLargestBatchNotAboveTheQuantity) {
  struct Caso {
    double quantita, lotto;
  };
  int n = 0;
  // The sheets have batches of 100, 10 and 50. For 60 the largest that fits is 50, for 500 it is
  // 100, and for 50 an equal batch counts as fitting. No batch fits 5, and the 100 is expected to
  // be taken then.
  for (const Caso& c : {Caso{60, 50}, Caso{5, 100}, Caso{500, 100}, Caso{50, 50}}) {
    const QString codice = QString("TELAIO%1").arg(++n);
    const long a = articolo(codice);
    QMap<double, int> schede;
    // Each sheet's document number is remembered under its batch, so the case can name the
    // expected sheet by batch alone. The third labour row is entered as excluded and must not turn
    // up in the result.
    for (double lotto : {100.0, 10.0, 50.0}) {
      const int n = valore("INSERT INTO produz.tbSdPrd (NUMERO, CODICE_CF, CONFIRM, LOTTO, COSTOMAT, COSTOVER, COSTO1, COSTO2) VALUES "
                           "($1, 40, 1, $2, 4, 3, 2, 1) RETURNING NUMERO_DOC",
                           {qlonglong(a), lotto})
                        .toInt();
      schede.insert(lotto, n);
      esegui("INSERT INTO produz.tbSdPrdd (NUMERO_DOC, CODICE_CC, NUMLAV_CC, DESCRIZ_CC, UNITA_MIS1, QUANT_CC, COSTUNIT_CC, FI, ESCL) VALUES "
             "($1, 7, 1, 'TAGLIO', 'H', 0.5, 30, '1', 0), ($1, 8, 2, 'SALDATURA', 'H', 2, 40, '', 0), ($1, 9, 3, 'ESCLUSA', 'H', 1, 1, '', 1)",
             {n});
    }
    // an unconfirmed sheet and one of another customer are never taken
    esegui("INSERT INTO produz.tbSdPrd (NUMERO, CODICE_CF, CONFIRM, LOTTO) VALUES ($1, 40, 0, $2), ($1, 41, 1, $2)", {qlonglong(a), c.quantita});
    // The sheets entered just before, one unconfirmed and one for another customer, have exactly
    // the ordered quantity as their batch. If either condition were dropped, they would be the
    // best match.
    const int doc = documento("tbMovOC", {{"CODICE_CAUS", 25}, {"TIPO_CAUS", "X"}, {"CLFR_CAUS", "C"}, {"CODICE_CF", 40}},
                              {{codice, a, c.quantita, {{"QUANTITA2", c.quantita}}}});
    const RichiestaGenerazione r = richiesta("tbMovOC", doc, "Ordini Cliente", "tbCom24",
                                             {{"DATA", "150324"}, {"CODICE_CAUS", 0}, {"TIPO_CAUS", "P"}, {"CODICE_CF", 40}}, 105, "3000",
                                             "COMMESSE");
    EsitoGenerazione out;
    ASSERT_EQ(genera(r, out), 0) << c.quantita << out.movinvv.avvisi.join("/").toStdString();
    const db::Result rr = admin->execute("SELECT TIPO, RIFSP, RIFSQZ, QUANTITA, PREZZ_ACQU, PREZZ_VEND, CODCENTRO, NUMLAV, QTAARTLAV, FI, "
                                         "STATO, SQZ, DESCRIZION, ESCL FROM commesse.tbComm24 WHERE NUMERO_DOC = $1 ORDER BY SQZ",
                                         {out.numeroDoc});
    // Four rows: the order's own, one for the sheet's value, and two for labour, since the
    // excluded operation is left out.
    ASSERT_EQ(rr.rows(), 4) << c.quantita;
    const int scheda = schede.value(c.lotto);
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(rr.value(i, 1).toInt(), scheda) << c.quantita << " row " << i;
      // Column 11 of row 0 is the first row's own SQZ. All four rows, the first included, refer to
      // it, which ties the derived rows to the order's row.
      EXPECT_EQ(rr.text(i, 2), rr.text(0, 11)) << c.quantita << " row " << i;
    }
    EXPECT_DOUBLE_EQ(rr.value(0, 3).toDouble(), c.quantita);
    EXPECT_EQ(rr.value(0, 13).toInt(), 1);
    // the value row: the batch at the sheet's four costs
    EXPECT_EQ(rr.text(1, 0).trimmed(), "V");
    EXPECT_DOUBLE_EQ(rr.value(1, 3).toDouble(), c.lotto);
    EXPECT_DOUBLE_EQ(rr.value(1, 4).toDouble(), 10);
    // The four costs 4 + 3 + 2 + 1 make 10 a piece. The value is for the batch and not for the
    // ordered quantity: an order of 60 on the batch of 50 gives 500, not 600.
    EXPECT_DOUBLE_EQ(rr.value(1, 5).toDouble(), 10 * c.lotto);
    EXPECT_EQ(rr.text(1, 12), DizionMsg(1538) + "/" + DizionMsg(1380));
    // the labour rows of the sheet, the excluded one left out
    EXPECT_EQ(rr.text(2, 0).trimmed(), "L");
    EXPECT_DOUBLE_EQ(rr.value(2, 3).toDouble(), c.lotto * 0.5);
    // Labour goes by the batch too. With a batch of 50, half an hour a piece makes 25 hours, and
    // at 30 an hour that is 750.
    EXPECT_DOUBLE_EQ(rr.value(2, 5).toDouble(), c.lotto * 0.5 * 30);
    EXPECT_EQ(rr.value(2, 6).toInt(), 7);
    EXPECT_EQ(rr.value(2, 7).toInt(), 1);
    EXPECT_DOUBLE_EQ(rr.value(2, 8).toDouble(), c.lotto);
    EXPECT_EQ(rr.value(2, 9).toInt(), 1);
    EXPECT_EQ(rr.text(2, 10).trimmed(), "0");
    EXPECT_DOUBLE_EQ(rr.value(3, 3).toDouble(), c.lotto * 2);
    EXPECT_DOUBLE_EQ(rr.value(3, 5).toDouble(), c.lotto * 2 * 40);
    EXPECT_EQ(rr.value(3, 9).toInt(), 0);
    EXPECT_EQ(out.movinvv.righe, 4);
  }
}

// A row without a production sheet turns into a question for the user. The run stops with nothing
// written and is started again from the beginning with the answer attached to the request.
TEST_F(DerivateTest, ALineWithoutProductionSheetAsksAndWritesNothingUntilAnswered) {
  const long a = articolo("SENZASCHEDA");
  const int doc = documento("tbMovOC", {{"CODICE_CAUS", 25}, {"TIPO_CAUS", "X"}, {"CLFR_CAUS", "C"}, {"CODICE_CF", 40}, {"NOMIN_CF", "BIANCHI SRL"}},
                            {{"SENZASCHEDA", a, 10, {{"QUANTITA2", 10}}}});
  const RichiestaGenerazione r = richiesta("tbMovOC", doc, "Ordini Cliente", "tbCom24",
                                           {{"DATA", "150324"}, {"CODICE_CAUS", 0}, {"TIPO_CAUS", "P"}, {"CODICE_CF", 40}}, 105, "3000", "COMMESSE");
  EsitoGenerazione out;
  EXPECT_EQ(genera(r, out), -1);
  // The run does not wait for an answer: it returns -1 with the question's number and its full
  // text, which names the article and the customer. The number is the key the answer is registered
  // under.
  EXPECT_EQ(out.movinvv.domanda, 1542);
  EXPECT_EQ(out.movinvv.testoDomanda,
            DizionMsg(1542) + ": SENZASCHEDA!\n[" + DizionMsg(1009) + ": BIANCHI SRL]\n\n" + DizionMsg(126));
  EXPECT_EQ(conta("SELECT count(*) FROM commesse.tbCom24"), 0);
  EXPECT_EQ(conta("SELECT count(*) FROM commesse.tbComm24"), 0);
  // No ends the run: still nothing
  RichiestaGenerazione no = r;
  // The answers travel in copies of the request, so the original stays without any. After a No the
  // run again returns -1 but leaves domanda at 0, which tells an ended run from one that is still
  // asking.
  no.risposte.registra(1542, false);
  EXPECT_EQ(genera(no, out), -1);
  EXPECT_EQ(out.movinvv.domanda, 0);
  EXPECT_EQ(conta("SELECT count(*) FROM commesse.tbCom24"), 0);
  // Yes: the line goes on without sheet rows
  RichiestaGenerazione si = r;
  si.risposte.registra(1542, true);
  ASSERT_EQ(genera(si, out), 0);
  EXPECT_EQ(conta("SELECT count(*) FROM commesse.tbComm24 WHERE NUMERO_DOC = $1", {out.numeroDoc}), 1);
  // The one row written is the order's own, and its reference to a sheet is Null because there is
  // none.
  EXPECT_TRUE(valore("SELECT RIFSP FROM commesse.tbComm24 WHERE NUMERO_DOC = $1", {out.numeroDoc}).isNull());
}

// A kit in the source is replaced by its components, and a row with dimensions may be followed by
// a text row describing them. The two modes give the same rows except for those texts.
TEST_F(DerivateTest, ARequestForQuotationTakesTheBillMaterialsAndTheDimensionsOfTheLines) {
  struct Caso {
    int modo;
    bool dimensioni;
  };
  // mode 4 gives internal code -9 (no dimensions line), 41 gives -89
  for (const Caso& c : {Caso{4, false}, Caso{41, true}}) {
    // Both cases use the same tables, so the documents and bills of the case before are removed,
    // rows before their heads.
    esegui("DELETE FROM moviment.tbMovvRC");
    esegui("DELETE FROM moviment.tbMovRC");
    esegui("DELETE FROM moviment.tbMovvPR");
    esegui("DELETE FROM moviment.tbMovPR");
    esegui("DELETE FROM articoli.tbDistt");
    esegui("DELETE FROM articoli.tbDist");
    const long k = articolo(QString("KIT%1").arg(c.modo), {{"DIST", 1}});
    const long m1 = articolo(QString("VITE%1").arg(c.modo)), m2 = articolo(QString("DADO%1").arg(c.modo));
    const long s = articolo(QString("LASTRA%1").arg(c.modo));
    // One kit takes 2 of the first component and 0.5 of the second. The source asks for 4 kits, so
    // 8 and 2 are expected below, and no row for the kit itself.
    distinta(k, QString("KIT%1").arg(c.modo), {{m1, 2}, {m2, 0.5}});
    const int doc = documento("tbMovPR", {{"CODICE_CAUS", 0}, {"TIPO_CAUS", "P"}, {"CLFR_CAUS", ""}, {"DATA", "120324"}},
                              {{QString("KIT%1").arg(c.modo), k, 4, {}},
                               {QString("LASTRA%1").arg(c.modo), s, 3, {{"AX", 100}, {"BX", 200}, {"CX", 3}}},
                               {QString("LASTRA%1").arg(c.modo), s, 1, {{"AX", 50}, {"BX", 2.5}, {"CX", 1}, {"PEZZI", 4}}}});
    RichiestaGenerazione r = richiesta("tbMovPR", doc, "Pianificazione Acquisti", "tbMovRC",
                                       {{"DATA", "150324"}, {"CODICE_CAUS", 0}, {"TIPO_CAUS", "P"}, {"CLFR_CAUS", ""}}, c.modo, "4000");
    // The caption put before the number of pieces in the text of a row that has them. The first
    // sheet row has no pieces and so gets no caption.
    r.didascaliaPezzi = "Pezzi: ";
    EsitoGenerazione out;
    ASSERT_EQ(genera(r, out), 0) << c.modo;
    const db::Result rr = admin->execute("SELECT CODICE, QUANTITA, DESCRIZION, NUMERO, DATACONS FROM moviment.tbMovvRC WHERE NUMERO_DOC = $1 "
                                         "ORDER BY SQZ",
                                         {out.numeroDoc});
    // the lines by code and quantity; a line without code by its description, date and article number
    QStringList visto;
    // Each target row becomes a short text, so a single comparison covers number, order and
    // content. Rows without a code show the date and article number instead of the quantity.
    for (int i = 0; i < rr.rows(); ++i)
      visto << (rr.text(i, 0).trimmed().isEmpty() ? rr.text(i, 2) + "|" + rr.text(i, 4) + "|" + rr.text(i, 3)
                                                  : rr.text(i, 0).trimmed() + "|" + QString::number(rr.value(i, 1).toDouble()));
    QStringList atteso{QString("VITE%1|8").arg(c.modo), QString("DADO%1|2").arg(c.modo), QString("LASTRA%1|3").arg(c.modo)};
    if (c.dimensioni) atteso << "100 x 200 x 3|120324|0";
    atteso << QString("LASTRA%1|1").arg(c.modo);
    // The decimal separator is the program's own, so the expected text is built with it. The date
    // is 12 March, the source head's, and not the 15 March of the target; the article number of a
    // text row is 0.
    if (c.dimensioni) atteso << QString("Pezzi: 4 - 50 x 2") + DecimalSeparator() + "5 x 1|120324|0";
    EXPECT_EQ(visto, atteso) << c.modo;
    // All three source rows are marked, the kit included, although its own code does not appear in
    // the target.
    EXPECT_EQ(conta("SELECT count(*) FROM moviment.tbMovvPR WHERE NUMERO_DOC = $1 AND ELABROF = 1", {doc}), 3) << c.modo;
    EXPECT_EQ(out.movinvv.righe, rr.rows());
  }
}

// The origin of each proposed quantity is recorded in one of two tables, depending on the kind of
// caller. The supplier order must take over the records of the right table and attach them to its
// own rows.
TEST_F(DerivateTest, ASupplierOrderFromProposalsOrWorkOrdersCarriesTheirTraceability) {
  struct Caso {
    QString tag, tabella;
  };
  int n = 0;
  for (const Caso& c : {Caso{"Pianificazione Acquisti", "tbTracc1"}, Caso{"Ordini di Lavorazione", "tbTracc2"}}) {
    esegui("DELETE FROM moviment.tbTraccOrdOF");
    for (const char* t : {"tbTracc1", "tbTracc2"}) esegui(QString("DELETE FROM produz.%1").arg(t));
    const QString codice = QString("TRACCIATO%1").arg(++n);
    const long a = articolo(codice);
    const int doc = documento("tbMovPR", {{"CODICE_CAUS", -1}, {"TIPO_CAUS", "X"}, {"CLFR_CAUS", "F"}, {"CODICE_CF", 50}},
                              {{codice, a, 10, {{"CODICE_CF", 50}}}, {codice, a, 3, {{"CODICE_CF", 50}}}});
    const db::Result sqz = admin->execute("SELECT SQZ FROM moviment.tbMovvPR WHERE NUMERO_DOC = $1 ORDER BY SQZ", {doc});
    // The first row's 10 are split into 4 and 6 for two origins, and the second row's 3 have one.
    // Three records are expected, so a copy that kept one for each row would be noticed.
    esegui(QString("INSERT INTO produz.%1 (SQZ, RIFORD, QUANTITA) VALUES ($1, 11, 4), ($1, 12, 6), ($2, 13, 3)").arg(c.tabella),
           {sqz.value(0, 0), sqz.value(1, 0)});
    // the other table's rows of the same line belong to another kind of source
    const QString altra = c.tabella == "tbTracc1" ? "tbTracc2" : "tbTracc1";
    // A record with reference 99 is put on the same source row in the table that does not belong
    // to this caller. Reading both tables, or the wrong one, would bring it into the result.
    esegui(QString("INSERT INTO produz.%1 (SQZ, RIFORD, QUANTITA) VALUES ($1, 99, 1)").arg(altra), {sqz.value(0, 0)});
    const RichiestaGenerazione r = richiesta("tbMovPR", doc, c.tag, "tbMovOF",
                                             {{"DATA", "150324"}, {"CODICE_CAUS", 9}, {"TIPO_CAUS", "X"}, {"CLFR_CAUS", "F"}, {"CODICE_CF", 50}}, 2,
                                             "7");
    EsitoGenerazione out;
    ASSERT_EQ(genera(r, out), 0) << c.tag.toStdString();
    const db::Result dst = admin->execute("SELECT SQZ FROM moviment.tbMovvOF WHERE NUMERO_DOC = $1 ORDER BY SQZ", {out.numeroDoc});
    ASSERT_EQ(dst.rows(), 2);
    const db::Result tr = admin->execute("SELECT SQZ, RIFORD, QUANTITA FROM moviment.tbTraccOrdOF ORDER BY SQZ1");
    ASSERT_EQ(tr.rows(), 3) << c.tag.toStdString();
    // Each pair is the index of the target row and the origin's reference. The first two records
    // belong to target row 0 and the third to row 1.
    const int attesi[3][2] = {{0, 11}, {0, 12}, {1, 13}};
    for (int i = 0; i < 3; ++i) {
      // The copied record must point to the new row's SQZ and no longer to that of the proposal.
      EXPECT_EQ(tr.value(i, 0).toInt(), dst.value(attesi[i][0], 0).toInt()) << i;
      EXPECT_EQ(tr.value(i, 1).toInt(), attesi[i][1]) << i;
    }
    EXPECT_DOUBLE_EQ(tr.value(1, 2).toDouble(), 6);
    EXPECT_EQ(conta("SELECT count(*) FROM moviment.tbMovvPR WHERE NUMERO_DOC = $1 AND ELAB = 1", {doc}), 2);
    // A new article starts with nothing on order, so the two rows of 10 and 3 make 13.
    EXPECT_DOUBLE_EQ(giacenza(a).o, 13);
  }
}

// A delivery to a customer leaves the unit price in the list of last sales. A new record is added
// only when the price has changed; without a party nothing is recorded.
TEST_F(DerivateTest, AFulfilmentForACustomerRecordsTheLastSalePriceOnceAPrice) {
  struct Caso {
    int cliente;     // the engine's party, 0 none
    QVariant prima;  // the newest recorded price, or none
    int righe;
  };
  int n = 0;
  // The row of 100 for 10 pieces gives a unit price of 10. With nothing recorded there is one
  // record afterwards, with 10 already there still one, with 9 there are two, and with party 0
  // there is none.
  for (const Caso& c : {Caso{40, QVariant(), 1}, Caso{40, 10.0, 1}, Caso{40, 9.0, 2}, Caso{0, QVariant(), 0}}) {
    long a = 0;
    const int doc = ordineImpegnato(QString("VENDUTO%1").arg(++n), a);
    if (!c.prima.isNull())
      esegui("INSERT INTO articoli.tbUltVend (NUMERO, CODICE_CF, PREZZ_VEND, QUANTITA) VALUES ($1, 40, $2, 1)", {qlonglong(a), c.prima});
    RichiestaGenerazione r = bolla(doc);
    r.cliente = c.cliente;
    EsitoGenerazione out;
    // today is the context's, whatever the clock says
    ContestoDitta d = ditta();
    // The record is dated with the context's day, so fixing it makes the expected text independent
    // of when the test runs.
    d.Oggi = QDate(2024, 3, 20);
    ASSERT_EQ(genera(r, out, d), 0) << n;
    EXPECT_EQ(conta("SELECT count(*) FROM articoli.tbUltVend WHERE NUMERO = $1", {qlonglong(a)}), c.righe) << n;
    if (c.righe == 0) continue;
    const db::Result u = admin->execute("SELECT PREZZ_VEND, QUANTITA, TIPODOC, NUMDOC, DATA, CODICE_CF FROM articoli.tbUltVend WHERE NUMERO = $1 "
                                        "ORDER BY SSMA_TimeStamp DESC LIMIT 1",
                                        {qlonglong(a)});
    // When the recorded price was already 10, the checks below look at that same record. It was
    // entered with a quantity of 1 and no document, so it must have been brought up to date and
    // not merely left alone.
    EXPECT_DOUBLE_EQ(u.value(0, 0).toDouble(), 10) << n;
    EXPECT_DOUBLE_EQ(u.value(0, 1).toDouble(), 10) << n;
    EXPECT_EQ(u.text(0, 2), DizionMsg(1527).left(10)) << n;
    EXPECT_EQ(u.value(0, 3).toInt(), doc) << n;
    EXPECT_EQ(u.text(0, 4), QString("20-03-24")) << n;
    EXPECT_EQ(u.value(0, 5).toInt(), 40) << n;
  }
}

// Three multiplying factors and some extra columns go from the source row to the target row. A
// setting decides about the second and third factor; the first and the extra values are copied in
// all three cases.
TEST_F(DerivateTest, TheLineFactorsAndExtraValuesAreCopiedToTheTargetLine) {
  struct Caso {
    int modo;  // CnfNoFatMlt
    QVariant f2, f3;
  };
  // The setting is a global, so its value is kept to be put back after each run.
  const int prima = CnfNoFatMlt;
  for (const Caso& c : {Caso{0, QVariant(), QVariant()}, Caso{2, 3.0, 4.0}, Caso{6, 3.0, 4.0}}) {
    CnfNoFatMlt = c.modo;
    long a = 0;
    const int doc = ordineImpegnato(QString("FATT%1").arg(c.modo), a);
    esegui("UPDATE moviment.tbMovvOC SET FATMLT1 = 2, FATMLT2 = 3, FATMLT3 = 4, VX00 = 7, VX3 = 8, VX10 = 1 WHERE NUMERO_DOC = $1", {doc});
    EsitoGenerazione out;
    const int esito = genera(bolla(doc), out);
    // Put back straight after the run and before the ASSERT, which leaves the function when it
    // does not hold and would carry the changed setting into later tests.
    CnfNoFatMlt = prima;
    ASSERT_EQ(esito, 0) << c.modo;
    const db::Result r = admin->execute("SELECT FATMLT1, FATMLT2, FATMLT3, VX00, VX3, VX10 FROM moviment.tbMovv24 WHERE NUMERO_DOC = $1",
                                        {out.numeroDoc});
    ASSERT_EQ(r.rows(), 1);
    EXPECT_DOUBLE_EQ(r.value(0, 0).toDouble(), 2) << c.modo;
    EXPECT_EQ(r.value(0, 1).isNull(), c.f2.isNull()) << c.modo;
    // A Null reads as 0 on both sides, so this comparison works for the case without factors as
    // well; the line before is the one that insists on Null.
    EXPECT_DOUBLE_EQ(r.value(0, 1).toDouble(), c.f2.toDouble()) << c.modo;
    EXPECT_DOUBLE_EQ(r.value(0, 2).toDouble(), c.f3.toDouble()) << c.modo;
    EXPECT_DOUBLE_EQ(r.value(0, 3).toDouble(), 7);
    EXPECT_DOUBLE_EQ(r.value(0, 4).toDouble(), 8);
    EXPECT_EQ(r.value(0, 5).toInt(), 1);
  }
}

}  // namespace

// The packages and weight typed on the order's head describe the whole order, so they may pass to
// the target only when everything is delivered and the target does not count them from its rows.
TEST_F(GenerazioneTest, AWholeFulfilmentBringsTheSourcePackagesAndWeightsToAHeadThatDoesNotCountLines) {
  struct Caso {
    double evadere;
    bool collpes;  // the target counts packages line by line
    double colli, peso;
  };
  int n = 0;
  // Delivering all 10 brings over the 3 packages and 12.5 of weight; delivering 4 brings neither.
  // With the counting flag there are 10 packages, one a piece, and a weight of 0 because the
  // article is entered without one.
  for (const Caso& c : {Caso{10, false, 3, 12.5}, Caso{4, false, 0, 0}, Caso{10, true, 10, 0}}) {
    const QString codice = QString("COLLI%1").arg(++n);
    const long a = articolo(codice);
    const qlonglong s = strato(a, test::St(25, 0, 10, 6, 0));
    const int doc = ordine({{a, codice, 10, c.evadere, 100}});
    dettaglio(a, s, "C", doc, 10);
    esegui("UPDATE moviment.tbMovOC SET NUMCOLLI = '3', PESO = '12,5', TARA = '10' WHERE NUMERO_DOC = $1", {doc});
    RichiestaGenerazione r = bolla(doc);
    if (c.collpes) r.testa.insert("COLLPES1", 1);
    EsitoGenerazione out;
    ASSERT_EQ(genera(r, out), 0) << n;
    const db::Result t = admin->execute("SELECT NUMCOLLI, PESO FROM moviment.tbMov24 WHERE NUMERO_DOC = $1", {out.numeroDoc});
    // An empty text converts to 0, so a head left blank and one holding a zero both satisfy the
    // case of the partial delivery.
    EXPECT_DOUBLE_EQ(t.text(0, 0).replace(',', '.').toDouble(), c.colli) << n;
    EXPECT_DOUBLE_EQ(t.text(0, 1).replace(',', '.').toDouble(), c.peso) << n;
  }
}

// A transfer out of one place needs its counterpart into another. Mode 1 creates just that head,
// numbers it and posts the source's own rows under the counter cause, without copying them.
TEST_F(GenerazioneTest, AWarehouseMovementGetsItsCounterMovementHeadNumberedUnderTheLockAndItsStockPosted) {
  esegui("INSERT INTO varie.tbCausaliMg (CODICE_CAUS, DESC_CAUS, TIPOLOGIA, CLIENT_FORN) VALUES (13, 'TRASFERIMENTO OUT', 'S', ''), "
         "(14, 'TRASFERIMENTO IN', 'C', '') ON CONFLICT (CODICE_CAUS) DO UPDATE SET DESC_CAUS = EXCLUDED.DESC_CAUS, "
         "TIPOLOGIA = EXCLUDED.TIPOLOGIA, CLIENT_FORN = EXCLUDED.CLIENT_FORN");
  const long a = articolo("TRASFERITO");
  strato(a, test::St(10, 0, 0, 6, 0));
  // This older head has the highest number, 9, with a series and a factor. The new head must take
  // 10, B and 2 from it, although the source, numbered 5 and without a series, was entered later.
  testa("tbMov24", {{"NUMERO", 9}, {"NUMEROBIS", "B"}, {"FATMLT", 2}, {"CODICE_CAUS", 2}, {"TIPO_CAUS", "S"}});
  const int src = testa("tbMov24", {{"NUMERO", 5}, {"CODICE_CAUS", 13}, {"TIPO_CAUS", "S"}, {"CLFR_CAUS", ""}, {"CODICE_CF", 40},
                                    {"NOMIN_CF", "BIANCHI SRL"}, {"ALIQCOD", 22}});
  esegui("INSERT INTO moviment.tbMovv24 (NUMERO_DOC, NUMERO, CODICE, DESCRIZION, UNITA_MIS1, QUANTITA, PREZZ_ACQU, PREZZ_VEND, CODICE_IVA) "
         "VALUES ($1, $2, 'TRASFERITO', 'RIGA', 'PZ.', 4, 6, 40, 22)",
         {src, qlonglong(a)});
  RichiestaGenerazione r;
  r.tabellaSorgente = "tbMov24";
  r.numeroSorgente = src;
  r.chiamante = "Documenti di Magazzino";
  r.modo = 1;
  r.codice = "2";
  const test::Giacenza prima = giacenza(a);

  // a failure at the source's mark leaves no head, no stock change and the number free
  esegui("CREATE FUNCTION moviment.rifiuta_marca() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
         "IF NEW.RUNDOC = 1 AND NEW.NUMERO = 5 THEN RAISE EXCEPTION 'refused by the test'; END IF; RETURN NEW; END $$");
  // The trigger acts on the update that marks the source, recognised by its number 5. By then the
  // run has done its other work, so the failure shows that even the last step takes everything
  // back.
  esegui("CREATE TRIGGER rifiuta_marca BEFORE UPDATE ON moviment.tbMov24 FOR EACH ROW EXECUTE FUNCTION moviment.rifiuta_marca()");
  EsitoGenerazione fallita;
  EXPECT_EQ(genera(r, fallita), -1);
  EXPECT_TRUE(fallita.errore.sezione.startsWith("Sect. MovInvv()")) << fallita.errore.sezione.toStdString();
  // The two heads are the ones entered by the test. The later run getting number 10 confirms that
  // the refused one did not use it up.
  EXPECT_EQ(conta("SELECT count(*) FROM moviment.tbMov24"), 2);
  EXPECT_EQ(giacenza(a), prima);
  esegui("DROP TRIGGER rifiuta_marca ON moviment.tbMov24");

  EsitoGenerazione out;
  ASSERT_EQ(genera(r, out), 0);
  EXPECT_EQ(out.numero, 10);
  EXPECT_TRUE(out.movinvv.avvisi.contains(DizionMsg(43)));
  const db::Result h = admin->execute("SELECT NUMERO, NUMEROBIS, FATMLT, CODICE_CAUS, TIPO_CAUS, DESC_CAUS, NOTE, CODICE_CF, NOMIN_CF, RUNDOC, CNT, "
                                      "DATA, ALIQCOD FROM moviment.tbMov24 WHERE NUMERO_DOC = $1",
                                      {out.numeroDoc});
  ASSERT_EQ(h.rows(), 1);
  EXPECT_EQ(h.value(0, 0).toInt(), 10);
  EXPECT_EQ(h.text(0, 1), "B");
  EXPECT_DOUBLE_EQ(h.value(0, 2).toDouble(), 2);
  // Cause 13 goes out and its counterpart 14 comes in. Type and description are those of 14, while
  // the customer and the rate are carried over from the source.
  EXPECT_EQ(h.value(0, 3).toInt(), 14);
  EXPECT_EQ(h.text(0, 4), "C");
  EXPECT_EQ(h.text(0, 5), "TRASFERIMENTO IN");
  EXPECT_EQ(h.text(0, 6), DizionMsg(1015) + " " + DizionMsg(952) + "5");
  EXPECT_EQ(h.value(0, 7).toInt(), 40);
  EXPECT_EQ(h.text(0, 8), "BIANCHI SRL");
  // The counter movement is complete as soon as it exists, so it is marked as processed from the
  // start.
  EXPECT_EQ(h.value(0, 9).toInt(), 1);
  EXPECT_EQ(h.value(0, 10).toInt(), 1);
  EXPECT_EQ(h.text(0, 11), "150324");
  EXPECT_EQ(h.value(0, 12).toInt(), 22);
  // no lines under it; the source's lines loaded by the counter cause, the source marked
  EXPECT_EQ(conta("SELECT count(*) FROM moviment.tbMovv24 WHERE NUMERO_DOC = $1", {out.numeroDoc}), 0);
  // The source's rows were entered by plain SQL and never posted. The change from 10 to 14 is
  // therefore the counter movement's load of 4 alone.
  EXPECT_DOUBLE_EQ(giacenza(a).q, 14);
  EXPECT_EQ(valore("SELECT RUNDOC FROM moviment.tbMov24 WHERE NUMERO_DOC = $1", {src}).toInt(), 1);
}

// The same race as for delivery notes, but for heads made by mode 1: two counter movements started
// together must not get the same number.
TEST_F(GenerazioneTest, TwoWarehouseMovementsAtOnceGetTwoNumbers) {
  esegui("INSERT INTO varie.tbCausaliMg (CODICE_CAUS, DESC_CAUS, TIPOLOGIA, CLIENT_FORN) VALUES (2, 'SCARICO', 'S', '') "
         "ON CONFLICT (CODICE_CAUS) DO NOTHING");
  const long a = articolo("MOSSO");
  strato(a, test::St(10, 0, 0, 6, 0));
  QVector<int> fonti;
  for (int n : {5, 6}) {
    // The two sources take numbers 5 and 6, so the new heads must be 7 and 8.
    fonti << testa("tbMov24", {{"NUMERO", n}, {"CODICE_CAUS", 2}, {"TIPO_CAUS", "S"}, {"CLFR_CAUS", ""}});
    esegui("INSERT INTO moviment.tbMovv24 (NUMERO_DOC, NUMERO, CODICE, DESCRIZION, QUANTITA, PREZZ_ACQU) VALUES ($1, $2, 'MOSSO', 'RIGA', 1, 6)",
           {fonti.last(), qlonglong(a)});
  }
  auto richiesta = [&](int src) {
    RichiestaGenerazione r;
    r.tabellaSorgente = "tbMov24";
    r.numeroSorgente = src;
    r.chiamante = "Documenti di Magazzino";
    r.modo = 1;
    r.codice = "2";
    return r;
  };
  std::unique_ptr<db::Connection> uno = connect(articoli);
  EsitoGenerazione primo, secondo;
  int esitoSecondo = -2;
  bool attese = false;
  std::thread altro;
  {
    // Left open after the first run so that the second, started below, meets the numbering while
    // it is still held.
    db::Transaction tx(*uno);
    ASSERT_EQ(GeneraDocumento(*uno, ditta(), richiesta(fonti[0]), primo), 0);
    altro = std::thread([&] {
      db::ConnectionInfo ci = info(articoli);
      ci.applicationName = db::ApplicationName("BIANCHI", "PC-MAGAZZINO");
      db::Connection due;
      due.open(ci);
      esitoSecondo = GeneraDocumento(due, ditta(), richiesta(fonti[1]), secondo);
    });
    attese = test::AttendeBlocco(info(articoli), db::ApplicationName("BIANCHI", "PC-MAGAZZINO"));
    tx.commit();
  }
  altro.join();
  EXPECT_TRUE(attese) << "the second workstation never waited for the first";
  EXPECT_EQ(esitoSecondo, 0);
  EXPECT_EQ(primo.numero, 7);
  EXPECT_EQ(secondo.numero, 8);
  // Two sources and two new heads, all with different numbers. A count of 3 would mean that a
  // number had been given twice.
  EXPECT_EQ(conta("SELECT count(DISTINCT NUMERO) FROM moviment.tbMov24"), 4);
}

// The process log and the progress bar of a run.
namespace {

// Gives the log tests a way to read the file a run names, count the files in the temporary folder
// and build the expected text of a posting line.
class LogGenerazioneTest : public GenerazioneTest {
 protected:
  // The log the run gives back for the user to be told of, read line by line, and
  // that it is closed.
  QStringList logDetto(const EsitoGenerazione& out) {
    // ADD_FAILURE is used because the ASSERT macros leave the function with a plain return, which
    // a function returning a list cannot have. The empty list then makes the caller's own size
    // checks stop the test.
    if (out.percorsoLog.isEmpty()) {
      ADD_FAILURE() << "the run did not give back where its log is";
      return {};
    }
    const QString path = local(out.percorsoLog);
    // The log is written under file number 1. It must be closed when the run returns, or the
    // number would stay taken for the next run.
    EXPECT_FALSE(sys::FileIsOpen(1));
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    QStringList l = QString::fromUtf8(f.readAll()).split("\r\n");
    // The text ends with a line end, so splitting it gives an empty last element and the closing
    // line is the one before it. value() returns an empty text for an index out of range, so a
    // very short log gives a failed check and not a crash.
    EXPECT_EQ(l.value(l.size() - 2), "End Process!") << path.toStdString();
    return l;
  }
  QStringList logTemp() const {
    return QDir(local(PathCondiv + "\\Temp\\")).entryList({"LogFile_Process_*"}, QDir::Files);
  }
  RichiestaGenerazione conLog(int doc) const {
    RichiestaGenerazione r = bolla(doc);
    r.log = true;
    r.titoloLog = "Evasione Ordini Cliente";
    return r;
  }
  static QString rigaArticolo(const QString& codice, const QString& quantita) {
    // The widths are 15 for the code, 50 for the description and 11 for the quantity, aligned to
    // the right. Description and unit are fixed, so it fits only rows entered with RIGA and PZ.
    return " >" + codice.leftJustified(15) + " " + QString("RIGA").leftJustified(50) + " PZ.  " + quantita.rightJustified(11);
  }
};

const QString kStrati = " >>Suppl. ---- Price ------ Q.ty --- Ordered -- Committed";

// The log is compared line for line for an order with one row delivered whole and one in part, so
// that steps left out, repeated or out of order are noticed.
TEST_F(LogGenerazioneTest, ARunWritesItsStepsEveryWholeLineAndTheLayersItChoosesFrom) {
  const int doc = 1;
  const long a = impegnato("PIENA", doc), b = impegnato("META", doc);
  ASSERT_EQ(ordine({{a, "PIENA", 10, 10, 100}, {b, "META", 10, 4, 100}}), doc);
  EsitoGenerazione out;
  ASSERT_EQ(genera(conLog(doc), out), 0);
  const QStringList l = logDetto(out);
  ASSERT_GE(l.size(), 3);
  // The header's second line carries the mode in brackets and the title from the request. Only its
  // beginning is compared, and the three header lines are left out of the comparison below.
  EXPECT_TRUE(l[1].startsWith("# Execution Process(2) 'Evasione Ordini Cliente'")) << l[1].toStdString();
  // The layer is logged as it stands before the posting: cost 6, 25 in stock, nothing on order, 10
  // committed. Both articles start alike, so the same line serves for the two of them.
  const QString strato = " >>    0        6,00     25,0000      0,0000    10,0000";
  // the line delivered in part gets no posting line
  EXPECT_EQ(l.mid(3), (QStringList{"Variables definition ... (1)",
                                   "Variables definition ... (2)",
                                   "Opening DB(s) ...",
                                   " >Processing record [PIENA] ...",
                                   rigaArticolo("PIENA", "10,0000"),
                                   " >Processing record [PIENA/Warehouse] ...(25)",
                                   " >Processing record [PIENA/Load Situation] ...",
                                   kStrati,
                                   strato,
                                   "",
                                   " >Processing record [META] ...",
                                   " >Processing record [META/Warehouse] ...(25)",
                                   " >Processing record [META/Load Situation] ...",
                                   kStrati,
                                   strato,
                                   "",
                                   "End Process!",
                                   ""}));
  EXPECT_EQ(conta("SELECT count(*) FROM moviment.tbMovv24 WHERE NUMERO_DOC = $1", {out.numeroDoc}), 2);
  EXPECT_EQ(logTemp().size(), 1);
}

// Mode 1 has one more step, the creation of the head, which must be logged after the databases are
// opened and before the first row.
TEST_F(LogGenerazioneTest, AWarehouseMovementLogsTheCreationOfItsHeadBeforeItsLines) {
  esegui("INSERT INTO varie.tbCausaliMg (CODICE_CAUS, DESC_CAUS, TIPOLOGIA, CLIENT_FORN) VALUES (2, 'SCARICO', 'S', '') "
         "ON CONFLICT (CODICE_CAUS) DO NOTHING");
  const long a = articolo("MOSSO");
  strato(a, test::St(10, 0, 0, 6, 0));
  const int src = testa("tbMov24", {{"NUMERO", 5}, {"CODICE_CAUS", 2}, {"TIPO_CAUS", "S"}, {"CLFR_CAUS", ""}});
  esegui("INSERT INTO moviment.tbMovv24 (NUMERO_DOC, NUMERO, CODICE, DESCRIZION, UNITA_MIS1, QUANTITA, PREZZ_ACQU) "
         "VALUES ($1, $2, 'MOSSO', 'RIGA', 'PZ.', 3, 6)",
         {src, qlonglong(a)});
  RichiestaGenerazione r;
  r.tabellaSorgente = "tbMov24";
  r.numeroSorgente = src;
  r.chiamante = "Documenti di Magazzino";
  r.modo = 1;
  r.codice = "2";
  r.log = true;
  r.titoloLog = "Documenti di Magazzino";
  EsitoGenerazione out;
  ASSERT_EQ(genera(r, out), 0);
  const QStringList l = logDetto(out);
  ASSERT_GE(l.size(), 10);
  EXPECT_TRUE(l[1].startsWith("# Execution Process(1) 'Documenti di Magazzino'")) << l[1].toStdString();
  // Only the seven lines after the header are compared, which is enough to fix the place of the
  // new step. What follows the first posting line is left open.
  EXPECT_EQ(l.mid(3, 7), (QStringList{"Variables definition ... (1)", "Variables definition ... (2)", "Opening DB(s) ...",
                                      "Creating Movement Head ...", "", " >Processing record [MOSSO] ...",
                                      rigaArticolo("MOSSO", "3,0000")}));
}

// When one layer does not cover a row, the rest is carried to another, and the log must show that
// part as a posting line of its own. A run without the flag must leave no file at all.
TEST_F(LogGenerazioneTest, ALineCarriedToAnotherLayerIsLoggedForEachPartAndWithoutTheFlagNoLogIsWritten) {
  const int doc = 1;
  const long a = articolo("DUESTRATI");
  const qlonglong s1 = strato(a, test::St(6, 0, 6, 6, 0)), s2 = strato(a, test::St(4, 0, 4, 6, 0));
  dettaglio(a, s1, "C", doc, 6);
  dettaglio(a, s2, "C", doc, 4);
  ASSERT_EQ(ordine({{a, "DUESTRATI", 10, 10, 100}}), doc);
  {
    EsitoGenerazione senza;
    RichiestaGenerazione r = conLog(doc);
    // This run must be undone before the logged one, or the order would already be delivered and
    // its rows still locked. The block ends the uncommitted transaction, which takes everything
    // back.
    r.log = false;
    // a run without the flag, rolled back by the caller: no file, nothing to tell
    std::unique_ptr<db::Connection> cn = connect(articoli);
    db::Transaction tx(*cn);
    ASSERT_EQ(GeneraDocumento(*cn, ditta(), r, senza), 0);
    EXPECT_TRUE(logTemp().isEmpty());
    EXPECT_TRUE(senza.percorsoLog.isEmpty());
  }
  EsitoGenerazione out;
  ASSERT_EQ(genera(conLog(doc), out), 0);
  // Both layers are listed as they stand before anything is taken from them, 6 and 4, so the list
  // appears once and is not repeated for the second part.
  const QStringList l = logDetto(out);
  // the layers read first, then the 6 carried to the other layer logged again
  EXPECT_EQ(l.mid(6, 8), (QStringList{" >Processing record [DUESTRATI] ...", rigaArticolo("DUESTRATI", "10,0000"),
                                      " >Processing record [DUESTRATI/Warehouse] ...(25)",
                                      " >Processing record [DUESTRATI/Load Situation] ...", kStrati,
                                      " >>    0        6,00      6,0000      0,0000     6,0000",
                                      " >>    0        6,00      4,0000      0,0000     4,0000", ""}));
  // The layer of 4 is used first, so the line logged again shows the 6 still to be taken. No
  // second list of layers comes with it.
  EXPECT_EQ(l.mid(14), (QStringList{rigaArticolo("DUESTRATI", "6,0000"), "End Process!", ""}));
  EXPECT_EQ(logTemp().size(), 1);
}

// A run can end badly in two ways: refused before it starts, or stopped by an error while writing.
// In both the log must be closed properly, and neither target head nor mark may remain.
TEST_F(LogGenerazioneTest, ARefusedOrFailedRunStillClosesItsLogAndWritesNothing) {
  const int doc = 1;
  const long a = impegnato("UNO", doc), b = impegnato("DUE", doc);
  ASSERT_EQ(ordine({{a, "UNO", 10, 10, 100}, {b, "DUE", 10, 10, 100}}), doc);
  esegui(QString("CREATE FUNCTION moviment.rifiuta_seconda() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                 "IF NEW.NUMERO = %1 THEN RAISE EXCEPTION 'refused by the test'; END IF; RETURN NEW; END $$")
             .arg(b));
  struct Caso {
    QString prima, dopo;  // the change before the run and its undoing
    QString errore;       // the error's trail, for a failed run
    QString ultimo;       // the last step the log holds
  };
  // The first case gives a refusal, with no error trail and no step in the log. The second refuses
  // the second article's row, and its trail names the document step of that row.
  const Caso casi[] = {
      {"UPDATE moviment.tbMovOC SET TIPO_CAUS = NULL", "UPDATE moviment.tbMovOC SET TIPO_CAUS = 'X'", {}, {}},
      {"CREATE TRIGGER rifiuta_seconda BEFORE INSERT ON moviment.tbMovv24 FOR EACH ROW EXECUTE FUNCTION moviment.rifiuta_seconda()",
       "DROP TRIGGER rifiuta_seconda ON moviment.tbMovv24", "Sect. MovInvv() - [Processing record [DUE/Doc.to] ...]",
       " >Processing record [DUE/Load Situation] ..."},
  };
  QStringList visti;
  for (const Caso& c : casi) {
    esegui(c.prima);
    EsitoGenerazione out;
    EXPECT_EQ(genera(conLog(doc), out), -1) << c.prima.toStdString();
    // The two outcomes exclude each other: rifiuto is set exactly in the case that expects no
    // error text.
    EXPECT_EQ(out.movinvv.rifiuto != 0, c.errore.isEmpty());
    EXPECT_EQ(out.errore.sezione, c.errore);
    const QStringList l = logDetto(out);
    if (c.ultimo.isEmpty()) {
      // refused before its first step: the header, the end
      EXPECT_EQ(l.size(), 5) << l.join("|").toStdString();
    } else {
      EXPECT_TRUE(l.contains(" >Processing record [UNO/Load Situation] ..."));
      // Five elements follow the last step: the heading of the layers, one layer, an empty line,
      // the closing line and the empty end of the split. The step itself is therefore the sixth
      // from the end.
      EXPECT_EQ(l.value(l.size() - 6), c.ultimo) << l.join("|").toStdString();
    }
    EXPECT_EQ(conta("SELECT count(*) FROM moviment.tbMov24"), 0);
    EXPECT_EQ(conta("SELECT count(*) FROM moviment.tbMovvOC WHERE RUN = 1"), 0);
    // Undoes the case's change, so the next one starts from an order that can be delivered.
    esegui(c.dopo);
  }
  // every run its own file
  EXPECT_EQ(logTemp().size(), 2);
}

// Collects the values passed to the progress callback. The order schedule gets none at all,
// although its run does the same work.
TEST_F(LogGenerazioneTest, TheProgressFollowsTheRunButNotTheOrderSchedule) {
  const long a = impegnato("BARRA", 1), b = impegnato("SCADENZA", 2);
  ASSERT_EQ(ordine({{a, "BARRA", 10, 10, 100}}), 1);
  ASSERT_EQ(ordine({{b, "SCADENZA", 10, 10, 100}}), 2);
  struct Caso {
    int doc;
    QString tag;
    std::vector<int> valori;
  };
  // For an order of one row the bar goes to 30, 60 and 100, and the closing 0 clears it. Each case
  // has its own order, since the first run closes the one it delivers.
  for (const Caso& c : {Caso{1, "Ordini Cliente", {30, 60, 100, 0}}, Caso{2, "Scadenzario Ordini Clienti", {}}}) {
    std::vector<int> valori;
    RichiestaGenerazione r = bolla(c.doc);
    r.chiamante = c.tag;
    r.avanzamento = [&](int v) { valori.push_back(v); };
    EsitoGenerazione out;
    ASSERT_EQ(genera(r, out), 0) << c.tag.toStdString();
    EXPECT_EQ(valori, c.valori) << c.tag.toStdString();
    EXPECT_EQ(out.movinvv.righe, 1);
  }
}

}  // namespace

namespace {

// With this setting on, a delivery writes a second document beside its own: a register movement
// with its own head and rows, which is kept out of the stock.
TEST_F(GenerazioneTest, AGenerationUnderTheFiscalRegisterWritesItsRegisterMovementAndLines) {
  CnfFiscMg = true;
  const int doc = 1;
  const long a = impegnato("BULL", doc);
  ASSERT_EQ(ordine({{a, "BULL", 10, 4, 100}}), doc);
  EsitoGenerazione out;
  ASSERT_EQ(genera(bolla(doc), out), 0) << out.errore.errore.description().toStdString() << out.movinvv.avvisi.join(" ").toStdString();
  // The register head refers back to the delivery through this text, made of a prefix and the
  // delivery's number. It is built from the head actually written, so the check does not depend on
  // a fixed number.
  const QString rif = "12-" + valore("SELECT NUMERO FROM moviment.tbMov24 WHERE NUMERO_DOC = $1", {out.numeroDoc}).toString();
  // Exactly one head must carry the register mark, the mark for no stock movement, the reference
  // and the delivery's cause together.
  EXPECT_EQ(conta("SELECT count(*) FROM moviment.tbMov24 WHERE FISCMG = 1 AND NOMOVMAG = 1 AND FATTFORN = $1 AND CODICE_CAUS = 5", {rif}), 1);
  EXPECT_EQ(conta("SELECT count(*) FROM moviment.tbMovv24 r JOIN moviment.tbMov24 h USING (NUMERO_DOC) "
                  "WHERE h.FISCMG = 1 AND r.CODICE = 'BULL' AND r.QUANTITA = 4"),
            1);
  // The register moves no stock of its own: the delivery's 4 alone left.
  EXPECT_DOUBLE_EQ(giacenza(a).q, 21);
}

TEST_F(GenerazioneTest, TheRegisterLinesKeepTheTextsAndAmountsOfTheRowsTheyCome) {
  // The register lines go together as COPY's lines: a text with a tab, a line end, a
  // backslash or COPY's own mark of Null, and a Null, come out as the note's rows
  // have them; a cost with four decimals is valued exactly.
  CnfFiscMg = true;
  // The texts are QVariants so that the last can be a real Null. The third is the two characters a
  // COPY line uses for Null, and must come out as that text and not as a Null.
  const QVector<QVariant> testi{QStringLiteral("RIGA UNO\nRIGA DUE\tTAB"), QStringLiteral("C:\\DISEGNI\\A.DWG\r"),
                                QStringLiteral("\\N"), QVariant()};
  const int doc = 1;
  QVector<Linea> linee;
  for (int i = 0; i < testi.size(); ++i) {
    const QString c = QStringLiteral("REG%1").arg(i);
    linee.append({impegnato(c, doc), c, 10, 4, 100});
  }
  ASSERT_EQ(ordine(linee), doc);
  const db::Result r = admin->execute("SELECT SQZ, NUMERO FROM moviment.tbMovvOC WHERE NUMERO_DOC = $1 ORDER BY SQZ", {doc});
  ASSERT_EQ(r.rows(), testi.size());
  for (int i = 0; i < r.rows(); ++i) {
    // The cost is changed on the order's row and on the article's layer alike, so whichever of the
    // two the run reads, the four decimals are there to be kept or lost.
    admin->execute("UPDATE moviment.tbMovvOC SET DESCRIZION = $2, PREZZ_ACQU = 6.1234 WHERE SQZ = $1", {r.value(i, 0), testi[i]});
    admin->execute("UPDATE articoli.tbSituaz SET PREZZ_ACQU = 6.1234 WHERE NUMERO = $1", {r.value(i, 1)});
  }
  EsitoGenerazione out;
  ASSERT_EQ(genera(bolla(doc), out), 0) << out.errore.errore.description().toStdString() << out.movinvv.avvisi.join(" ").toStdString();
  // each register line against the note's row of its article
  const db::Result x = admin->execute(
      "SELECT n.DESCRIZION::text, g.DESCRIZION::text, g.DESCRIZION IS NOT DISTINCT FROM n.DESCRIZION, g.PREZZ_ACQU = n.PREZZ_ACQU, "
      "g.PREZZ_ACQU = 6.1234, g.PREZZ_VEND = g.QUANTITA * g.PREZZ_ACQU FROM moviment.tbMovv24 n "
      "JOIN moviment.tbMovv24 g ON g.NUMERO = n.NUMERO AND g.NUMERO_DOC <> n.NUMERO_DOC "
      "JOIN moviment.tbMov24 h ON h.NUMERO_DOC = g.NUMERO_DOC AND h.FISCMG = 1 WHERE n.NUMERO_DOC = $1 ORDER BY n.SQZ",
      {out.numeroDoc});
  // One result row for each text means that every row of the note has exactly one register line: a
  // missing line would shorten the result and a doubled one would lengthen it.
  ASSERT_EQ(x.rows(), testi.size());
  for (int i = 0; i < x.rows(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(x.value(i, 0).isNull(), testi[i].isNull());
    EXPECT_EQ(x.value(i, 0).toString(), testi[i].toString());
    // IS NOT DISTINCT FROM counts two Nulls as equal, where a plain = would give Null and the row
    // without a text could never pass.
    EXPECT_TRUE(x.value(i, 2).toBool()) << x.text(i, 1).toStdString();
    EXPECT_TRUE(x.value(i, 3).toBool());
    EXPECT_TRUE(x.value(i, 4).toBool());
    // The register values its lines at cost and not at the sale price: 4 pieces at 6.1234 must
    // give 24.4936 with no rounding to cents.
    EXPECT_TRUE(x.value(i, 5).toBool());
  }
}

}  // namespace
