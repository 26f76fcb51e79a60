// The generation of a target document from a source document's lines, run as a
// fulfilment window runs it: one transaction that locks, numbers, posts and marks.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>

#include "core/dictionary/MdDiz.h"
#include "core/startup/Globals.h"
#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"
#include "stock/MovInvv.h"
#include "tests/stock/GenerazioneTest.h"

using namespace morvo;

namespace {

// CodiceInterno turns the mode and the two causes into an internal code, and CausaleDiPosting
// turns that code into the cause the stock is posted with. The test chains them as a run does,
// feeding the first result into the second.
TEST(CodiceInternoTest, ModeAndCausesGiveTheInternalCodeAndThePostingCause) {
  struct Caso {
    int modo;
    Causale s, d;
    int codice, modoDopo, posting;
  };
  // The mode can change on the way: 4 and 41 come back as 2, the others as they went in. The
  // posting cause isn't always the target's: a quote into an order with cause 25 posts with 10. A
  // target with code 0 posts with 0 here.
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
    // A copy, because CodiceInterno takes the mode by reference and may rewrite it; the table
    // stays constant.
    int modo = c.modo;
    bool soloPrezzo = false;
    const int ci = CodiceInterno(modo, c.s, c.d);
    EXPECT_EQ(ci, c.codice) << "mode " << c.modo << " cause " << c.s.codice;
    EXPECT_EQ(modo, c.modoDopo) << "mode " << c.modo;
    EXPECT_EQ(CausaleDiPosting(ci, c.d.codice, soloPrezzo), c.posting) << "code " << ci;
  }
  EXPECT_EQ(TipoChiamante("Scadenzario Ordini Clienti"), Chiamante::Scadenzario);
  EXPECT_EQ(TipoChiamante("Ordini Cliente"), Chiamante::OrdiniCliente);
  EXPECT_EQ(TipoChiamante("Preventivi"), Chiamante::Ordini);
}

TEST_F(GenerazioneTest, AnOrderDeliveredInPartLeavesTheRestOpenAndTheCommitmentRelieved) {
  const int doc = 1;
  const long a = impegnato("BULL", doc);
  // The two quantities are the 10 ordered and the 4 to deliver now.
  ASSERT_EQ(ordine({{a, "BULL", 10, 4, 100}}), doc);
  EsitoGenerazione out;
  ASSERT_EQ(genera(bolla(doc), out), 0);
  EXPECT_FALSE(out.movinvv.completo);
  apriTesta("tbMov24", out.numeroDoc);
  const auto rr = righe("QUANTITA, NUMERO, CODICE, PREZZ_VEND, RIFOCF");
  ASSERT_EQ(rr.size(), 1);
  EXPECT_DOUBLE_EQ(rr[0]["QUANTITA"].toDouble(), 4);
  EXPECT_EQ(rr[0]["NUMERO"].toLongLong(), a);
  EXPECT_EQ(rr[0]["RIFOCF"].toInt(), doc);
  // 4 of 10 at the line's cost 6 with no markup
  EXPECT_DOUBLE_EQ(rr[0]["PREZZ_VEND"].toDouble(), 24);
  // The delivery takes 4 from both counters: the stock goes from 25 to 21 and the commitment from
  // 10 to 6.
  const test::Giacenza g = giacenza(a);
  EXPECT_DOUBLE_EQ(g.q, 21);
  EXPECT_DOUBLE_EQ(g.i, 6);
  // QUANTITA on the source line is what is still open, 10 - 4 = 6. With a rest left, neither the
  // line's RUN nor the head's RUNDOC may be set.
  EXPECT_DOUBLE_EQ(sorgente(doc, "QUANTITA").toDouble(), 6);
  EXPECT_EQ(sorgente(doc, "RUN").toInt(), 0);
  EXPECT_EQ(valore("SELECT COALESCE(RUNDOC, 0) FROM moviment.tbMovOC WHERE NUMERO_DOC = $1", {doc}).toInt(), 0);
  // NUMERO is the number in the series, which starts at 1; NUMERO_DOC is the key by which the
  // document is found.
  EXPECT_EQ(valore("SELECT NUMERO FROM moviment.tbMov24 WHERE NUMERO_DOC = $1", {out.numeroDoc}).toInt(), 1);
}

TEST_F(GenerazioneTest, AnOrderDeliveredInFullIsClosedAndOverDeliveryMovesTheWholeQuantity) {
  const int doc = 1;
  const long a = impegnato("TUTTO", doc);
  const long b = impegnato("OLTRE", doc);
  // The second line delivers 12 against 10 ordered, so one run covers both an exact delivery and
  // an excess.
  ASSERT_EQ(ordine({{a, "TUTTO", 10, 10, 100}, {b, "OLTRE", 10, 12, 100}}), doc);
  EsitoGenerazione out;
  ASSERT_EQ(genera(bolla(doc), out), 0);
  apriTesta("tbMov24", out.numeroDoc);
  const auto rr = righe("QUANTITA, NUMERO");
  ASSERT_EQ(rr.size(), 2);
  EXPECT_DOUBLE_EQ(rr[0]["QUANTITA"].toDouble(), 10);
  EXPECT_DOUBLE_EQ(rr[1]["QUANTITA"].toDouble(), 12);
  EXPECT_DOUBLE_EQ(giacenza(a).q, 15);
  EXPECT_DOUBLE_EQ(giacenza(a).i, 0);
  // over-delivery: the stock gives 12, the commitment only the 10 ordered
  EXPECT_DOUBLE_EQ(giacenza(b).q, 13);
  // The commitment stops at 0 and doesn't go to -2, although 12 pieces left the stock.
  EXPECT_DOUBLE_EQ(giacenza(b).i, 0);
  // A closed source line has an open quantity of 0 and RUN 1, also after an over-delivery, where
  // the rest would otherwise be negative. QUANTITA1 keeps the 12 actually delivered.
  const db::Result s = admin->execute("SELECT QUANTITA, RUN, QUANTITA1 FROM moviment.tbMovvOC WHERE NUMERO_DOC = $1 ORDER BY SQZ", {doc});
  for (int i = 0; i < 2; ++i) {
    EXPECT_DOUBLE_EQ(s.value(i, 0).toDouble(), 0);
    EXPECT_EQ(s.value(i, 1).toInt(), 1);
  }
  EXPECT_DOUBLE_EQ(s.value(1, 2).toDouble(), 12);
}

TEST_F(GenerazioneTest, ARunThatFailsOnItsThirdLineWritesNothingAndTheNextRunGetsTheSameNumber) {
  const int doc = 1;
  const long a = impegnato("UNO", doc), b = impegnato("DUE", doc), c = impegnato("TRE", doc);
  ASSERT_EQ(ordine({{a, "UNO", 10, 10, 100}, {b, "DUE", 10, 10, 100}, {c, "TRE", 10, 10, 100}}), doc);
  // Taken before the run: the first two articles are posted before the third line fails, so their
  // counters must come back to these values.
  const test::Giacenza ga = giacenza(a), gb = giacenza(b), gc = giacenza(c);
  // The trigger refuses the third article alone. Its number is written into the function body
  // because CREATE FUNCTION takes no bind parameters.
  esegui(QString("CREATE FUNCTION moviment.rifiuta_terza() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                 "IF NEW.NUMERO = %1 THEN RAISE EXCEPTION 'refused by the test'; END IF; RETURN NEW; END $$")
             .arg(c));
  esegui("CREATE TRIGGER rifiuta_terza BEFORE INSERT ON moviment.tbMovv24 FOR EACH ROW EXECUTE FUNCTION moviment.rifiuta_terza()");
  boxes->answer(vbOK, "MovInvv");
  EsitoGenerazione out;
  EXPECT_EQ(genera(bolla(doc), out), -1);
  EXPECT_EQ(giacenza(a), ga);
  EXPECT_EQ(giacenza(b), gb);
  EXPECT_EQ(giacenza(c), gc);
  EXPECT_EQ(conta("SELECT count(*) FROM moviment.tbMov24"), 0);
  EXPECT_EQ(conta("SELECT count(*) FROM moviment.tbMovv24"), 0);
  // Marks on the source are part of the same transaction: no line may be closed or have its open
  // quantity reduced.
  EXPECT_EQ(conta("SELECT count(*) FROM moviment.tbMovvOC WHERE RUN = 1 OR QUANTITA <> 10"), 0);
  esegui("DROP TRIGGER rifiuta_terza ON moviment.tbMovv24");
  EsitoGenerazione again;
  // The number given out by the failed run is rolled back with the rest, so this run gets 1 again
  // and the series has no gap.
  ASSERT_EQ(genera(bolla(doc), again), 0);
  EXPECT_EQ(valore("SELECT NUMERO FROM moviment.tbMov24 WHERE NUMERO_DOC = $1", {again.numeroDoc}).toInt(), 1);
  EXPECT_EQ(conta("SELECT count(*) FROM moviment.tbMovv24"), 3);
}

TEST_F(GenerazioneTest, ASourceLineAnotherWorkstationHoldsStopsTheRunNamingTheHolder) {
  const int doc = 1;
  const long a = impegnato("TENUTO", doc);
  ASSERT_EQ(ordine({{a, "TENUTO", 10, 10, 100}}), doc);
  const test::Giacenza prima = giacenza(a);
  const qlonglong sqz = sorgente(doc, "SQZ").toLongLong();
  db::ConnectionInfo b = info(moviment);
  b.applicationName = db::ApplicationName("BIANCHI", "PC-MAGAZZINO");
  db::Connection other;
  other.open(b);
  // A session advisory lock isn't tied to a transaction, so it stays held after this statement
  // returns. It uses the same record key, from the qualified table and the SQZ, that the run tries
  // for the source line.
  other.execute("SELECT pg_advisory_lock(morvo.record_key($1, $2))",
                {db::CheckedTableName(db::CheckedCatalog(moviment) + ".tbMovvOC"), QString::number(sqz)});
  // The box must name the user who holds the line, which comes from the application name of the
  // other connection.
  boxes->answer(vbOK, "LoginName: BIANCHI");
  EsitoGenerazione out;
  EXPECT_EQ(genera(bolla(doc), out), -1);
  EXPECT_EQ(giacenza(a), prima);
  EXPECT_EQ(conta("SELECT count(*) FROM moviment.tbMov24"), 0);
  EXPECT_EQ(sorgente(doc, "RUN").toInt(), 0);
  // The lock belongs to the session and goes with it; the same request then succeeds and closes
  // the line.
  other.close();
  EsitoGenerazione dopo;
  EXPECT_EQ(genera(bolla(doc), dopo), 0);
  EXPECT_EQ(sorgente(doc, "RUN").toInt(), 1);
}

TEST_F(GenerazioneTest, BadInputIsRefusedAndWritesNothing) {
  const int doc = 1;
  const long a = impegnato("RIF", doc);
  ASSERT_EQ(ordine({{a, "RIF", 10, 10, 100}}), doc);
  struct Caso {
    QString sql;
    int modo;
  };
  // The first two cases spoil the source head, the last two the mode. SELECT 1 leaves the data
  // alone, so there the mode is the sole reason for the refusal.
  const Caso casi[] = {
      {"UPDATE moviment.tbMovOC SET TIPO_CAUS = NULL", 2},               // no cause type: 60 and 254
      {"UPDATE moviment.tbMovOC SET CODICE_CAUS = 13, TIPO_CAUS = 'S'", 2}, // posting cause 14 missing: 254
      {"SELECT 1", 6},                                                    // a mode without its window
      {"SELECT 1", 77},                                                   // an unknown mode
  };
  for (const Caso& c : casi) {
    // Puts back the causes the previous case changed, so that one case's fault can't make the next
    // one pass.
    esegui("UPDATE moviment.tbMovOC SET CODICE_CAUS = 25, TIPO_CAUS = 'X'");
    esegui(c.sql);
    RichiestaGenerazione r = bolla(doc);
    r.modo = c.modo;
    EsitoGenerazione out;
    EXPECT_EQ(genera(r, out), -1) << c.sql.toStdString();
    // A refusal is told apart from a database failure by `rifiuto`, and it must give at least one
    // notice as its reason.
    EXPECT_TRUE(out.movinvv.rifiuto);
    EXPECT_FALSE(out.movinvv.avvisi.isEmpty());
    EXPECT_EQ(conta("SELECT count(*) FROM moviment.tbMov24"), 0);
  }
}

TEST_F(GenerazioneTest, ADeliveryTakenFromTwoLayersWritesTwoLinesAndClosesTheOrder) {
  const int doc = 1;
  const long a = articolo("DUESTRATI");
  // Both layers hold exactly what is committed on them, 6 and 4, so neither can cover the 10
  // ordered and the delivery has to be split.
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
  EXPECT_EQ(giacenza(a), (test::Giacenza{0, 0, 0, {}, {}}));
  EXPECT_EQ(sorgente(doc, "RUN").toInt(), 1);
  // The source has one line for the two written on the target: the parts are added up, 4 + 6 = 10,
  // before it is closed.
  EXPECT_DOUBLE_EQ(sorgente(doc, "QUANTITA1").toDouble(), 10);
}

TEST_F(GenerazioneTest, TheLineUnitFactorDividesOrMultipliesTheStockQuantity) {
  // `quantita` is in the unit of the document line, `stock` the same goods in the unit of the
  // warehouse. A factor of 12 divides, 24 / 12 = 2, while one of 0.5 multiplies, 24 * 0.5 = 12.
  struct Caso {
    double fattore, quantita, stock;
  };
  // 12 a box: 24 are 2 boxes; half a unit each: 24 are 12
  for (const Caso& c : {Caso{12, 24, 2}, Caso{0.5, 24, 12}}) {
    // The documents of the previous pass go first, lines before heads, because the UPDATE of the
    // factor further down touches the whole line table.
    esegui("DELETE FROM moviment.tbMovvOC");
    esegui("DELETE FROM moviment.tbMovOC");
    const long a = articolo(QString("UM%1").arg(c.fattore * 10));
    const qlonglong s = strato(a, test::St(30, 0, c.stock, 6, 0));
    // The document number is taken from the result, as it can't be assumed to be 1 again on the
    // second pass. The commitment below needs it, so it comes after the order.
    const int doc = ordine({{a, QString("UM%1").arg(c.fattore * 10), c.quantita, c.quantita, 240}});
    dettaglio(a, s, "C", doc, c.stock);
    esegui("UPDATE moviment.tbMovvOC SET UNITA_MIS2 = $1", {c.fattore});
    EsitoGenerazione out;
    ASSERT_EQ(genera(bolla(doc), out), 0) << c.fattore;
    EXPECT_DOUBLE_EQ(giacenza(a).q, 30 - c.stock) << c.fattore;
    EXPECT_DOUBLE_EQ(giacenza(a).i, 0) << c.fattore;
    // The target line keeps the 24 of the document's unit; the conversion applies to the stock
    // counters alone.
    EXPECT_DOUBLE_EQ(valore("SELECT QUANTITA FROM moviment.tbMovv24 WHERE NUMERO_DOC = $1", {out.numeroDoc}).toDouble(), c.quantita);
  }
}

TEST_F(GenerazioneTest, AnUnknownCodeCreatesOneArticleWithCountersInEveryWarehouse) {
  const int doc = 1;
  // No article has this code, whatever number the line carries, so the run has to create one.
  ASSERT_EQ(ordine({{1, "NUOVISSIMO", 10, 10, 100}}), doc);
  EsitoGenerazione out;
  ASSERT_EQ(genera(bolla(doc), out), 0);
  EXPECT_TRUE(out.movinvv.articoloCreato);
  EXPECT_TRUE(out.movinvv.avvisi.contains(DizionMsg(255)));
  EXPECT_TRUE(out.movinvv.avvisi.contains(DizionMsg(252)));
  const long n = valore("SELECT NUMERO FROM articoli.tbArticoli WHERE CODICE = 'NUOVISSIMO'").toLongLong();
  ASSERT_GT(n, 0);
  EXPECT_EQ(conta("SELECT count(*) FROM articoli.tbArticoli WHERE CODICE = 'NUOVISSIMO'"), 1);
  // One counter row in tbArt and one in tbArt2: the article must exist in both warehouses, not
  // just in the one posted.
  EXPECT_EQ(conta("SELECT count(*) FROM articoli.tbArt WHERE NUMERO = $1", {qlonglong(n)}), 1);
  EXPECT_EQ(conta("SELECT count(*) FROM articoli.tbArt2 WHERE NUMERO = $1", {qlonglong(n)}), 1);
  // The new article has no stock, and the delivery is posted all the same: 0 - 10 = -10.
  EXPECT_DOUBLE_EQ(giacenza(n).q, -10);
  // The target line must point to the number just created, not to the 1 that came with the source
  // line.
  EXPECT_EQ(valore("SELECT NUMERO FROM moviment.tbMovv24 WHERE NUMERO_DOC = $1", {out.numeroDoc}).toLongLong(), n);
}

TEST_F(GenerazioneTest, ASecondWarehouseOfTheSourceHeadIsPostedThere) {
  const int doc = 1;
  const long a = articolo("SECONDO");
  const qlonglong s = strato(a, test::St(25, 0, 10, 6, 0), "2");
  dettaglio(a, s, "C", doc, 10, "2");
  ASSERT_EQ(ordine({{a, "SECONDO", 10, 10, 100}}), doc);
  // DEPOSITO 1 on the head leads to the counters the helpers call "2". The layer and the
  // commitment were put there, so 25 - 10 = 15 is expected in that warehouse and the first stays
  // at 0.
  esegui("UPDATE moviment.tbMovOC SET DEPOSITO = 1");
  EsitoGenerazione out;
  ASSERT_EQ(genera(bolla(doc), out), 0);
  EXPECT_DOUBLE_EQ(giacenza(a, "2").q, 15);
  EXPECT_DOUBLE_EQ(giacenza(a, "2").i, 0);
  EXPECT_DOUBLE_EQ(giacenza(a).q, 0);
}

TEST_F(GenerazioneTest, ACashReceiptTakesPricesWithVat) {
  const int doc = 1;
  const long a = impegnato("CASSA", doc);
  ASSERT_EQ(ordine({{a, "CASSA", 10, 10, 100}}), doc);
  RichiestaGenerazione r = bolla(doc);
  // Mode, series, catalog and table change together: the target is now a receipt in another
  // catalog, while the source is still the order.
  r.modo = 9;
  r.vrf = "SC";
  r.catalogoDestinazione = "FATTURE";
  r.tabellaDestinazione = "tbMovSC24";
  EsitoGenerazione out;
  ASSERT_EQ(genera(r, out), 0);
  // The 100 of the order line becomes 122, with the 22 percent included, and the total to pay must
  // agree with it.
  EXPECT_DOUBLE_EQ(valore("SELECT PREZZ_VEND FROM fatture.tbMovvSC24 WHERE NUMERO_DOC = $1", {out.numeroDoc}).toDouble(), 122);
  EXPECT_DOUBLE_EQ(valore("SELECT TOTALEPAG FROM fatture.tbMovSC24 WHERE NUMERO_DOC = $1", {out.numeroDoc}).toDouble(), 122);
  EXPECT_EQ(sorgente(doc, "RUN").toInt(), 1);
}

TEST_F(GenerazioneTest, ADeliveryNoteIntoAnInvoiceMovesNoStockAndLeavesTheSourceAsItWas) {
  const long a = articolo("FATTURA");
  strato(a, test::St(25, 0, 0, 6, 0));
  const int ddt = testa("tbMov24", {{"CODICE_CAUS", 5}, {"TIPO_CAUS", "S"}, {"CLFR_CAUS", "C"}, {"RICARSCON", 0}});
  esegui("INSERT INTO moviment.tbMovv24 (NUMERO_DOC, NUMERO, CODICE, DESCRIZION, QUANTITA, QUANTITA1, PREZZ_ACQU, PREZZ_VEND, "
         "CODICE_IVA) VALUES ($1, $2, 'FATTURA', 'RIGA', 10, 10, 6, 100, 22)",
         {ddt, qlonglong(a)});
  // Posting again would take another 10 off the 25, so the counters must be the same before and
  // after.
  const test::Giacenza prima = giacenza(a);
  RichiestaGenerazione r = bolla(ddt);
  r.tabellaSorgente = "tbMov24";
  r.tagSorgente = "Documenti di Magazzino";
  r.modo = 3;
  r.vrf = "FV";
  r.catalogoDestinazione = "FATTURE";
  r.tabellaDestinazione = "tbMovFV24";
  EsitoGenerazione out;
  ASSERT_EQ(genera(r, out), 0);
  EXPECT_EQ(giacenza(a), prima);
  EXPECT_DOUBLE_EQ(valore("SELECT QUANTITA FROM fatture.tbMovvFV24 WHERE NUMERO_DOC = $1", {out.numeroDoc}).toDouble(), 10);
  EXPECT_DOUBLE_EQ(valore("SELECT QUANTITA FROM moviment.tbMovv24 WHERE NUMERO_DOC = $1", {ddt}).toDouble(), 10);
  // An untouched RUN may be null, which counts as 0 here: the note's line is neither closed nor
  // reduced by the invoice.
  EXPECT_EQ(valore("SELECT COALESCE(RUN, 0) FROM moviment.tbMovv24 WHERE NUMERO_DOC = $1", {ddt}).toInt(), 0);
}

TEST_F(GenerazioneTest, AGoodsReceivedNoteRelievesTheSupplierOrderByTheNetWeight) {
  // Both units are KG and one piece weighs 2, the condition under which the received pieces are
  // turned into weight.
  const long a = articolo("PESATO", {{"UNITA_MIS1", "KG"}, {"UNITA_MISP", "KG"}, {"PESONETTO", 2}});
  const qlonglong s = strato(a, test::St(0, 5, 0, 10, 50));
  // RETURNING gives the key of the new order, which the commitment, the line and the request below
  // all need.
  const int of = int(admin->execute("INSERT INTO moviment.tbMovOF (NUMERO, DATA, DATACONS, CODICE_CAUS, TIPO_CAUS, CLFR_CAUS, "
                                    "CODICE_CF, RICARSCON) VALUES (3, '150324', '300324', 9, 'X', 'F', 50, 0) RETURNING NUMERO_DOC")
                         .value(0, 0)
                         .toInt());
  dettaglio(a, s, "F", of, 5);
  esegui("INSERT INTO moviment.tbMovvOF (NUMERO_DOC, NUMERO, CODICE, DESCRIZION, UNITA_MIS1, QUANTITA, QUANTITA1, PREZZ_ACQU, "
         "PREZZ_VEND, CODICE_IVA, CODICE_CF, VALUTA) VALUES ($1, $2, 'PESATO', 'RIGA', 'KG', 5, 5, 10, 50, 22, 50, 1)",
         {of, qlonglong(a)});
  RichiestaGenerazione r;
  r.tabellaSorgente = "tbMovOF";
  r.numeroSorgente = of;
  r.tagSorgente = "Ordini Fornitore";
  r.tabellaDestinazione = "tbMov24";
  r.testa = {{"DATA", "150324"}, {"CODICE_CAUS", 3}, {"TIPO_CAUS", "C"}, {"CLFR_CAUS", "F"}, {"CODICE_CF", 50}};
  r.vrf = "8";
  EsitoGenerazione out;
  ASSERT_EQ(genera(r, out), 0);
  const test::Giacenza g = giacenza(a);
  // The 5 pieces enter the stock as 5 * 2 = 10, while the 5 on order fall to 0.
  EXPECT_DOUBLE_EQ(g.q, 10);
  EXPECT_DOUBLE_EQ(g.o, 0);
  // The line's 50 is spread over the weight: 50 / 10 = 5 per unit of stock.
  EXPECT_DOUBLE_EQ(valore("SELECT PREZZ_VEN1 FROM articoli.tbArticoli WHERE NUMERO = $1", {qlonglong(a)}).toDouble(), 5);
  EXPECT_EQ(valore("SELECT RUN FROM moviment.tbMovvOF WHERE NUMERO_DOC = $1", {of}).toInt(), 1);
  EXPECT_EQ(valore("SELECT RUNDOC FROM moviment.tbMovOF WHERE NUMERO_DOC = $1", {of}).toInt(), 1);
}

TEST_F(GenerazioneTest, DeliveriesOfATenthAndTwoTenthsCloseALineOfThreeTenths) {
  const int doc = 1;
  const long a = impegnato("DECIMI", doc, 0.3);
  // In doubles 0.3 - 0.1 - 0.2 leaves about -2.8e-17 and not 0. If the rest weren't rounded, the
  // second delivery wouldn't leave exactly 0 on the line.
  ASSERT_EQ(ordine({{a, "DECIMI", 0.3, 0.1, 3}}), doc);
  EsitoGenerazione out;
  ASSERT_EQ(genera(bolla(doc), out), 0);
  EXPECT_EQ(sorgente(doc, "RUN").toInt(), 0);
  // QUANTITA1 is the quantity to deliver next, set here as the user would for the second delivery.
  esegui("UPDATE moviment.tbMovvOC SET QUANTITA1 = 0.2");
  EsitoGenerazione secondo;
  ASSERT_EQ(genera(bolla(doc), secondo), 0);
  EXPECT_EQ(sorgente(doc, "RUN").toInt(), 1);
  EXPECT_DOUBLE_EQ(sorgente(doc, "QUANTITA").toDouble(), 0);
  EXPECT_NE(out.numero, secondo.numero);
}

TEST_F(GenerazioneTest, TwoCreationsAtOnceGetTwoNumbers) {
  // The first workstation's generation holds the numbering until its transaction
  // ends; the second waits for it and takes the next number.
  const long a = impegnato("PRIMO", 1), b = impegnato("SECONDO", 2);
  ASSERT_EQ(ordine({{a, "PRIMO", 10, 10, 100}}), 1);
  ASSERT_EQ(ordine({{b, "SECONDO", 10, 10, 100}}), 2);
  std::unique_ptr<db::Connection> uno = connect(articoli);
  EsitoGenerazione primo, secondo;
  // A value different from the 0 and -1 a run returns, so a thread that never got its result would
  // show.
  int esitoSecondo = -2;
  std::thread altro;
  {
    // The transaction is opened by the test and not by the run, so that it can be kept open after
    // GeneraDocumento has returned and the second run is made to wait.
    db::Transaction tx(*uno);
    ASSERT_EQ(GeneraDocumento(*uno, bolla(1), primo), 0);
    // The second run opens a connection of its own inside the thread: on the first one it would
    // share the session and never wait.
    altro = std::thread([&] {
      db::ConnectionInfo ci = info(articoli);
      ci.applicationName = db::ApplicationName("BIANCHI", "PC-MAGAZZINO");
      db::Connection due;
      due.open(ci);
      esitoSecondo = GeneraDocumento(due, bolla(2), secondo);
    });
    // Gives the second run time to reach the numbering while the first still holds it. Without the
    // pause the commit could come first, and the two would simply run in turn.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    tx.commit();
  }
  // Joined after the commit, outside the block: waiting inside it would never end, as the second
  // run needs that commit. The results written by the thread are read after this point.
  altro.join();
  EXPECT_EQ(esitoSecondo, 0);
  EXPECT_EQ(primo.numero, 1);
  EXPECT_EQ(secondo.numero, 2);
  EXPECT_EQ(conta("SELECT count(DISTINCT NUMERO) FROM moviment.tbMov24"), 2);
}

}  // namespace

TEST_F(GenerazioneTest, TheTargetTotalsGroupTheLinesByRateWithTheHeadDiscountAndCharges) {
  const int doc = 1;
  const long a = impegnato("ALIQ22", doc);
  const long b = impegnato("ALIQ10", doc);
  ASSERT_EQ(ordine({{a, "ALIQ22", 10, 10, 100}, {b, "ALIQ10", 10, 10, 50}}), doc);
  // The order of the two updates matters: this one gives each line the rate of its VAT code, the
  // next then moves the second line to 10.
  esegui("UPDATE moviment.tbMovvOC SET ALIQCOD = CAST(CODICE_IVA AS integer)");
  esegui("UPDATE moviment.tbMovvOC SET ALIQCOD = 10, CODICE_IVA = 10 WHERE CODICE = 'ALIQ10'");
  esegui("INSERT INTO contab.tbVincoli (PVALQB, PVALPB, PVALQI, PVALPI) VALUES (15, 0, 22, 22)");
  RichiestaGenerazione r = bolla(doc);
  // A head discount of 10 percent, a collection charge of 5 and two decimals.
  r.testa.insert("SCONTO1", 10);
  r.testa.insert("INCASSO", 5);
  r.testa.insert("NUMDEC", 2);
  EsitoGenerazione out;
  ASSERT_EQ(genera(r, out), 0);
  apriTesta("tbMov24", out.numeroDoc);
  const auto rr = righe("PREZZ_VEND");
  ASSERT_EQ(rr.size(), 2);
  // The line amounts are read from the target, so the expected totals rest on the grouping and not
  // on how a line is priced.
  const double v1 = rr[0]["PREZZ_VEND"].toDouble(), v2 = rr[1]["PREZZ_VEND"].toDouble();
  ASSERT_GT(v1, 0);
  ASSERT_GT(v2, 0);
  // Each rate's amount is discounted and rounded to cents before VAT: a line of 100 gives 90.00,
  // and 19.80 of VAT at 22. The 1.1 added further down is 22 percent of the charge of 5.
  const double s22 = std::round(v1 * 90) / 100, s10 = std::round(v2 * 90) / 100;
  const auto t = valore("SELECT TOTXXX FROM moviment.tbMov24 WHERE NUMERO_DOC = $1", {out.numeroDoc}).toDouble();
  const auto iva = valore("SELECT TOTIVA FROM moviment.tbMov24 WHERE NUMERO_DOC = $1", {out.numeroDoc}).toDouble();
  const auto t1 = valore("SELECT TOTXXX1 FROM moviment.tbMov24 WHERE NUMERO_DOC = $1", {out.numeroDoc}).toDouble();
  const auto acq = valore("SELECT TOTACQ FROM moviment.tbMov24 WHERE NUMERO_DOC = $1", {out.numeroDoc}).toDouble();
  // the collection charge takes a slot of its own at the charges' rate, not discounted
  EXPECT_NEAR(t, s22 + s10 + 5, 1e-9);
  EXPECT_NEAR(iva, std::round(s22 * 22) / 100 + std::round(s10 * 10) / 100 + 1.1, 1e-9);
  // TOTXXX1 is the total before the head discount, with the charge added.
  EXPECT_NEAR(t1, v1 + v2 + 5, 1e-9);
  // Two lines of 10 pieces at cost 6 make 120; discount and charge don't touch the purchase total.
  EXPECT_NEAR(acq, 20 * 6, 1e-9);
}

TEST_F(GenerazioneTest, TheTargetLinesCarryThePackagingLevyAndTheHeadTheirPackagesAndWeights) {
  const int doc = 1;
  esegui("INSERT INTO anni.tbCnMateriali (CODMAT, MATERIALE, CONTRIBUTO) VALUES ('ACC', 'ACCIAIO', 10)");
  const long a = articolo("PESANTE", {{"SOGGCONAI", 1}, {"CODMATCONAI", "ACC"}, {"PESONETTO", 2}, {"UNITA_MISP", "KG."}});
  const qlonglong s = strato(a, test::St(25, 0, 10, 6, 0));
  dettaglio(a, s, "C", doc, 10);
  ASSERT_EQ(ordine({{a, "PESANTE", 10, 10, 100}}), doc);
  RichiestaGenerazione r = bolla(doc);
  // The levy flag is set on the article and on the head alike; the article also names the material
  // whose rate is inserted above.
  r.testa.insert("SOGGCONAI", 1);
  r.testa.insert("COLLPES1", 1);
  EsitoGenerazione out;
  ASSERT_EQ(genera(r, out), 0);
  // 10 pieces of 2 kg at 10 a tonne
  EXPECT_DOUBLE_EQ(valore("SELECT QUANTITACONAI FROM moviment.tbMovv24 WHERE NUMERO_DOC = $1", {out.numeroDoc}).toDouble(), 20);
  // 20 kg are 0.02 tonnes, and at 10 a tonne the levy is 0.2. With one line, the total on the head
  // is the same.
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
