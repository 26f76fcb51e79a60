// The posting of one line as numbers: the prices of the row in markup and discount
// mode, an unload spread over the layers, the layer a load chooses, and the refusals
// that write nothing.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "core/engine/Denaro.h"
#include "core/engine/Globals.h"
#include "platform/db/Transaction.h"
#include "stock/engine/MdStrati.h"
#include "tests/stock/engine/MagazzinoTest.h"

using namespace morvo;

namespace {

class PostaTest : public test::MagazzinoTest {};

// What the line adds to the document's totals is worked out exactly and rounded
// once: 7 at 98,765.435 cost 691,358.045, which is 691,358.05, not the 691,358.04
// binary arithmetic gives.
TEST_F(PostaTest, TheLinesTotalsAreExactBeforeTheyAreRounded) {
  const long art = articolo("TOTESATTO");
  strato(art, test::St(0, 0, 0, 98765.435, 7));
  testa("tbMov24", {{"NUMERO", 1}, {"TIPO_CAUS", "C"}, {"CLFR_CAUS", "F"}, {"RICARSCON", 0}});
  IngressoMg in = linea(art, "2", 7, 98765.435, 98765.435, false);
  in.riga.fornitore = 7;
  EsitoMg out;
  ASSERT_EQ(posta(in, out), 0);
  ASSERT_TRUE(out.totali);
  EXPECT_EQ(out.costo.testo(), QString("691358.05"));
}

// Awkward amounts posted as sale lines in discount mode: what each line adds to the
// document's totals and the value its row keeps equal the server's numeric
// arithmetic of the same figures to the cent.
TEST_F(PostaTest, AwkwardAmountsReachTheTotalsAsTheServersNumericComputesThem) {
  CnfIvaArt = true;
  const auto server = [&](const QString& espressione) {
    return Denaro::DaTesto(valore("SELECT (" + espressione + ")::text").toString()).testo();
  };
  struct Caso {
    const char* nome;
    bool cnfDC;  // the quantity multiplies before rounding
    double qta, listino, sconto, iva;
    const char* valore;  // the line's value, as the server computes it
    const char* costo;
  };
  const Caso casi[] = {
      {"1001 x 0.005", true, 1001, 0.005, 0, 22, "round(1001 * 0.005, 2)", "round(1001 * 0.005, 2)"},
      {"1001 x 0.005, the unit price rounded first", false, 1001, 0.005, 0, 22, "round(round(0.005, 2) * 1001, 2)",
       "round(1001 * 0.005, 2)"},
      {"19.99 at 22 %", false, 1, 19.99, 0, 22, "19.99", "19.99"},
      {"19.99 at 4 %", false, 1, 19.99, 0, 4, "19.99", "19.99"},
      {"a discount of a third", false, 3, 100, 100.0 / 3, 22, "round(100 - 100 * 33.333333333333 / 100, 2) * 3", "300"},
      {"three tenths", true, 3, 0.1, 0, 22, "3 * 0.1", "3 * 0.1"},
      {"a thousand cents", true, 1000, 0.01, 0, 4, "(SELECT sum(0.01) FROM generate_series(1, 1000))", "1000 * 0.01"},
      {"a large amount", false, 1, 9999999999999.99, 0, 22, "9999999999999.99", "9999999999999.99"},
  };
  int n = 0;
  for (const Caso& c : casi) {
    ++n;
    SCOPED_TRACE(c.nome);
    CnfDC = c.cnfDC;
    const long art = articolo(QString("ARR%1").arg(n), {{"PERC_IV1", c.iva}, {"CODICE_IV1", int(c.iva)}, {"PERC_IN1", 0.0}});
    strato(art, test::St(100000, 0, 0, 1, 0));
    testa("tbMov24", {{"NUMERO", n}, {"TIPO_CAUS", "S"}, {"CLFR_CAUS", "C"}, {"RICARSCON", 1}});
    IngressoMg in = linea(art, "2", c.qta, c.listino, c.listino, true, c.sconto);
    EsitoMg out;
    ASSERT_EQ(posta(in, out), 0);
    ASSERT_TRUE(out.totali);
    const QString valore = server(c.valore);
    EXPECT_EQ(out.imponibile.testo(), valore);
    EXPECT_EQ(out.iva.testo(), server(QString("round(CAST(%1 AS numeric) * %2 / 100, 2)").arg(valore).arg(c.iva)));
    EXPECT_EQ(out.costo.testo(), server(QString("round(%1, 2)").arg(c.costo)));
    const auto rows = righe("PREZZ_VEND::text AS V");
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(Denaro::DaValore(rows[0].value("V")).testo(), valore);
  }
}

// Awkward amounts through the layers: a load's net price, in the stock unit or in a
// second unit of 3 or 4, makes a layer whose price, the row's PREZZ_ORIG and the
// line's cost equal the server's numeric of the same figures; an unload at that price
// takes that layer (not one a cent away) and its row prices the unit at the layer's
// price times what the unit holds.
TEST_F(PostaTest, AwkwardAmountsThroughTheLayersAreTheServersNumeric) {
  const auto server = [&](const QString& espressione) {
    return Denaro::DaTesto(valore("SELECT (" + espressione + ")::text").toString());
  };
  struct Caso {
    const char* nome;
    double qta;
    double fattore;        // the second unit's pieces; 1 the stock unit
    const char* listino;   // the line's list price, as the server computes it
    double sconto;
    const char* netto;     // the line's net price, as the server computes it
    const char* strato;    // the layer's price
    const char* costo;     // what the line adds to the cost
  };
  const Caso casi[] = {
      {"0.1 + 0.2", 10, 1, "0.1 + 0.2", 0, "0.1 + 0.2", "0.1 + 0.2", "round(10 * (0.1 + 0.2), 2)"},
      {"a third", 3, 3, "10", 0, "10", "round(10::numeric / 3, 2)", "round(3 * 10, 2)"},
      {"a discount of a third", 3, 3, "100", 100.0 / 3, "round(100 - 100::numeric / 3, 2)",
       "round(round(100 - 100::numeric / 3, 2) / 3, 2)", "round(3 * 100, 2)"},
      {"1001 x 0.005", 1001, 1, "0.005", 0, "0.005", "0.005", "round(1001 * 0.005, 2)"},
      {"19.99 at 22 %", 2, 4, "19.99 * 1.22", 0, "19.99 * 1.22", "round(19.99 * 1.22 / 4, 2)", "round(2 * 19.99 * 1.22, 2)"},
      {"19.99 at 4 %", 7, 1, "19.99 * 1.04", 0, "19.99 * 1.04", "19.99 * 1.04", "round(7 * 19.99 * 1.04, 2)"},
  };
  int n = 0;
  for (const Caso& c : casi) {
    ++n;
    SCOPED_TRACE(c.nome);
    const bool seconda = c.fattore != 1;
    const long art = articolo(QString("STR%1").arg(n), {{"FATTMOLTP", c.fattore}, {"UNITA_MIS2", "CF."}});
    const Denaro prezzoStrato = server(c.strato);
    // A layer of the same supplier a cent dearer, older: the unload must pass it by.
    const qlonglong vicino = strato(art, test::St(50, 0, 0, (prezzoStrato + Denaro::DaTesto("0.01")).comeDouble(), 7));
    testa("tbMov24", {{"NUMERO", 2 * n}, {"TIPO_CAUS", "C"}, {"CLFR_CAUS", "F"}, {"RICARSCON", 1}});
    IngressoMg carico = linea(art, "2", c.qta, 0, 0, true, c.sconto);
    carico.riga.prezzoListino = server(c.listino);
    carico.riga.netto = server(c.netto);
    carico.riga.fornitore = 7;
    carico.riga.secondaUnita = seconda;
    EsitoMg out;
    ASSERT_EQ(posta(carico, out), 0);
    EXPECT_EQ(out.prezzoStrato, prezzoStrato);
    EXPECT_EQ(out.costo, server(c.costo));
    const auto strati = [&] {
      return admin->execute("SELECT SQZ, CAST(PREZZ_ACQU AS numeric)::text, QUANTITA FROM articoli.tbSituaz WHERE NUMERO = $1 ORDER BY SQZ",
                            {qlonglong(art)});
    };
    db::Result st = strati();
    ASSERT_EQ(st.rows(), 2);
    EXPECT_EQ(Denaro::DaTesto(st.text(1, 1)), prezzoStrato);
    EXPECT_DOUBLE_EQ(st.value(1, 2).toDouble(), c.qta * c.fattore);
    EXPECT_EQ(Denaro::DaValore(righe("PREZZ_ORIG::text AS P").value(0).value("P")), prezzoStrato);

    // One unit of the line unloaded in markup mode at the layer's price of that unit.
    testa("tbMov24", {{"NUMERO", 2 * n + 1}, {"TIPO_CAUS", "S"}, {"CLFR_CAUS", "C"}, {"RICARSCON", 0}});
    IngressoMg scarico = linea(art, "2", 1, 0, 50, false, 10);
    scarico.riga.prezzoListino = server(QString("(%1) * %2").arg(c.strato).arg(c.fattore));
    scarico.riga.fornitore = 7;
    scarico.riga.secondaUnita = seconda;
    EsitoMg fuori;
    ASSERT_EQ(posta(scarico, fuori, {test::kSi}), 0);
    EXPECT_EQ(fuori.prezzoStrato, prezzoStrato);
    st = strati();
    ASSERT_EQ(st.rows(), 2);
    EXPECT_EQ(st.value(0, 0).toLongLong(), vicino);
    EXPECT_DOUBLE_EQ(st.value(0, 2).toDouble(), 50);
    EXPECT_DOUBLE_EQ(st.value(1, 2).toDouble(), c.qta * c.fattore - c.fattore);
    const auto riga = righe("PREZZ_ORIG::text AS P, PREZZ_ACQU::text AS A").value(0);
    EXPECT_EQ(Denaro::DaValore(riga.value("P")), prezzoStrato);
    EXPECT_EQ(Denaro::DaValore(riga.value("A")), server(QString("(%1) * %2").arg(c.strato).arg(c.fattore)));
  }
}

TEST_F(PostaTest, TheRowPriceInMarkupAndDiscountModeWithAndWithoutTheLineTotal) {
  struct Caso {
    bool sconti;
    bool cnfDC;
    double vend, scont;
  };
  int n = 0;
  for (const Caso& c : {Caso{true, true, 27, 9}, Caso{true, false, 27, 9}, Caso{false, true, 33, 11}, Caso{false, false, 33, 11}}) {
    ++n;
    SCOPED_TRACE(QString("%1 mode, line total %2").arg(c.sconti ? "discount" : "markup").arg(c.cnfDC).toStdString());
    CnfDC = c.cnfDC;
    const long art = articolo(QString("PRZ%1").arg(n));
    strato(art, test::St(100, 0, 0, 10, 0));
    testa("tbMov24", {{"NUMERO", n}, {"TIPO_CAUS", "S"}, {"CLFR_CAUS", "C"}, {"RICARSCON", c.sconti ? 1 : 0}});
    // 3 units, list price 10.00, 10 % (a discount or a markup).
    IngressoMg in = linea(art, "2", 3, 10, c.sconti ? 9 : 11, c.sconti, 10);
    EsitoMg out;
    ASSERT_EQ(posta(in, out), 0);
    const auto rows = righe("QUANTITA, PREZZ_ACQU, PREZZ_VEND, PREZZ_SCONT, PREZZ_ORIG");
    ASSERT_EQ(rows.size(), 1);
    EXPECT_DOUBLE_EQ(rows[0].value("QUANTITA").toDouble(), 3);
    EXPECT_DOUBLE_EQ(rows[0].value("PREZZ_ACQU").toDouble(), 10);
    EXPECT_DOUBLE_EQ(rows[0].value("PREZZ_VEND").toDouble(), c.vend);
    EXPECT_DOUBLE_EQ(rows[0].value("PREZZ_SCONT").toDouble(), c.scont);
    EXPECT_DOUBLE_EQ(rows[0].value("PREZZ_ORIG").toDouble(), 10);
    EXPECT_DOUBLE_EQ(giacenza(art).q, 97);
  }
}

TEST_F(PostaTest, AnUnloadInMarkupModeTakesTheLayersInTurnOneRowEach) {
  const long art = articolo("SCA1");
  strato(art, test::St(5, 0, 0, 8, 0));
  strato(art, test::St(10, 0, 0, 9, 0));
  testa("tbMov24", {{"TIPO_CAUS", "S"}, {"CLFR_CAUS", "C"}, {"RICARSCON", 0}});
  // The line's price matches neither layer.
  IngressoMg in = linea(art, "2", 12, 15, 15, false, 0);
  EsitoMg out;
  ASSERT_EQ(posta(in, out, {test::kSi, test::kSi}), 0);
  const auto rows = righe("QUANTITA, PREZZ_ACQU, PREZZ_ORIG");
  ASSERT_EQ(rows.size(), 2);
  EXPECT_DOUBLE_EQ(rows[0].value("QUANTITA").toDouble(), 5);
  EXPECT_DOUBLE_EQ(rows[0].value("PREZZ_ORIG").toDouble(), 8);
  EXPECT_DOUBLE_EQ(rows[1].value("QUANTITA").toDouble(), 7);
  EXPECT_DOUBLE_EQ(rows[1].value("PREZZ_ORIG").toDouble(), 9);
  const auto s = strati(art);
  ASSERT_EQ(s.size(), 1);
  EXPECT_DOUBLE_EQ(s[0].q, 3);
  EXPECT_DOUBLE_EQ(s[0].prezzo, 9);
  EXPECT_DOUBLE_EQ(giacenza(art).q, 3);
}

TEST_F(PostaTest, AnUnloadInDiscountModeWritesOneRowWithTheEnteredQuantity) {
  const long art = articolo("SCA2");
  strato(art, test::St(5, 0, 0, 8, 0));
  strato(art, test::St(10, 0, 0, 9, 0));
  testa("tbMov24", {{"TIPO_CAUS", "S"}, {"CLFR_CAUS", "C"}, {"RICARSCON", 1}});
  IngressoMg in = linea(art, "2", 12, 20, 18, true, 10);
  EsitoMg out;
  ASSERT_EQ(posta(in, out, {test::kSi, test::kSi}), 0);
  const auto rows = righe("QUANTITA");
  ASSERT_EQ(rows.size(), 1);
  EXPECT_DOUBLE_EQ(rows[0].value("QUANTITA").toDouble(), 12);
  EXPECT_DOUBLE_EQ(giacenza(art).q, 3);
}

TEST_F(PostaTest, AnUnloadSkipsAWhollyCommittedLayerAndWithoutLayersGoesBelowZero) {
  const long art = articolo("SCA3");
  const qlonglong impegnato = strato(art, test::St(4, 0, 4, 8, 0));
  dettaglio(art, impegnato, "C", 700, 4);
  strato(art, test::St(10, 0, 0, 9, 0));
  testa("tbMov24", {{"TIPO_CAUS", "S"}, {"CLFR_CAUS", "C"}, {"RICARSCON", 0}});
  IngressoMg in = linea(art, "2", 6, 15, 15, false, 0);
  EsitoMg out;
  ASSERT_EQ(posta(in, out, {test::kSi, test::kSi}), 0);
  const auto s = strati(art);
  ASSERT_EQ(s.size(), 2);
  EXPECT_DOUBLE_EQ(s[0].q, 4);
  EXPECT_DOUBLE_EQ(s[1].q, 4);

  const long nuovo = articolo("SCA4");
  testa("tbMov24", {{"NUMERO", 2}, {"TIPO_CAUS", "S"}, {"CLFR_CAUS", "C"}, {"RICARSCON", 0}});
  IngressoMg vuoto = linea(nuovo, "2", 6, 15, 15, false, 0);
  ASSERT_EQ(posta(vuoto, out, {test::kSi, test::kSi}), 0);
  const auto n = strati(nuovo);
  ASSERT_EQ(n.size(), 1);
  EXPECT_DOUBLE_EQ(n[0].q, -6);
  EXPECT_DOUBLE_EQ(giacenza(nuovo).q, -6);
}

TEST_F(PostaTest, ALoadChoosesTheLayerOfItsPriceAndSupplier) {
  struct Caso {
    const char* nome;
    QVector<test::StratoProva> prima;
    double prezzo;
    QStringList dopo;  // quantity/price/supplier of each layer, in SQZ order
  };
  const QVector<Caso> casi = {
      {"same price and supplier adds to it", {test::St(5, 0, 0, 10, 7)}, 10, {"9/10/7"}},
      {"a layer without supplier at that price is taken over", {test::St(5, 0, 0, 10, 0)}, 10, {"9/10/7"}},
      {"a layer of the supplier without a price takes the price", {test::St(5, 0, 0, 0, 7)}, 12, {"9/12/7"}},
      {"a new price adds a layer", {test::St(5, 0, 0, 10, 7)}, 12, {"5/10/7", "4/12/7"}},
      {"no layer at all", {}, 12, {"4/12/7"}},
  };
  int n = 0;
  for (const Caso& c : casi) {
    ++n;
    SCOPED_TRACE(c.nome);
    const long art = articolo(QString("CAR%1").arg(n));
    for (const auto& s : c.prima) strato(art, s);
    testa("tbMov24", {{"NUMERO", n}, {"TIPO_CAUS", "C"}, {"CLFR_CAUS", "F"}, {"RICARSCON", 0}});
    IngressoMg in = linea(art, "2", 4, c.prezzo, c.prezzo, false, 0);
    in.riga.fornitore = 7;
    EsitoMg out;
    ASSERT_EQ(posta(in, out), 0);
    QStringList dopo;
    for (const auto& s : strati(art)) dopo << QString("%1/%2/%3").arg(s.q).arg(s.prezzo).arg(s.fornitore);
    EXPECT_EQ(dopo, c.dopo);
    EXPECT_EQ(valore("SELECT DATA_ULTCR FROM articoli.tbArt WHERE NUMERO = $1", {qlonglong(art)}).isNull(), false);
  }
}

TEST_F(PostaTest, ACustomerCommitmentSkipsALayerWithNothingAvailable) {
  const long art = articolo("IMP1");
  const qlonglong pieno = strato(art, test::St(2, 0, 2, 10, 0));
  dettaglio(art, pieno, "C", 800, 2);
  strato(art, test::St(3, 0, 0, 10, 0));
  testa("tbMovOC", {{"TIPO_CAUS", "X"}, {"CLFR_CAUS", "C"}, {"RICARSCON", 0}});
  // In markup mode the layer sought is the one of the list price.
  IngressoMg in = linea(art, "6", 2, 10, 15, false, 0);
  EsitoMg out;
  ASSERT_EQ(posta(in, out), 0);
  const auto s = strati(art);
  ASSERT_EQ(s.size(), 2);
  EXPECT_DOUBLE_EQ(s[0].i, 2);
  EXPECT_DOUBLE_EQ(s[1].i, 2);
  EXPECT_DOUBLE_EQ(giacenza(art).i, 4);
  EXPECT_EQ(conta("SELECT count(*) FROM articoli.tbSituaz0 WHERE SQZ = $1 AND TIPO = 'C' AND RIFORD = $2 AND QUANTITA = 2",
                  {s[1].sqz, numeroDoc}),
            1);
}

TEST_F(PostaTest, BadInputIsRefusedAndNothingIsWritten) {
  const long art = articolo("BAD1");
  strato(art, test::St(10, 0, 0, 10, 0));
  struct Caso {
    const char* nome;
    const char* tipo;
    const char* vrf;
    double netto;
  };
  int n = 0;
  for (const Caso& c : {Caso{"a negative net price", "S", "2", -5}, Caso{"no cause", "", "2", 10}}) {
    ++n;
    SCOPED_TRACE(c.nome);
    testa("tbMov24", {{"NUMERO", n}, {"TIPO_CAUS", c.tipo}, {"CLFR_CAUS", "C"}, {"RICARSCON", 0}});
    const test::Giacenza prima = giacenza(art);
    IngressoMg in = linea(art, c.vrf, 2, 10, c.netto, false, 0);
    EsitoMg out;
    EXPECT_EQ(posta(in, out), -1);
    EXPECT_EQ(out.avvisi.size(), 1);
    EXPECT_TRUE(righe("SQZ").isEmpty());
    EXPECT_EQ(giacenza(art), prima);
  }
}

TEST_F(PostaTest, TheRowsVatComesFromTheArticleOrTheForcingHead) {
  CnfIvaArt = true;
  const long art = articolo("IVA1", {{"PERC_IV1", 22.0}, {"CODICE_IV1", 22}, {"PERC_IN1", 0.0}});
  strato(art, test::St(100, 0, 0, 10, 0));
  struct Caso {
    bool forza;
    double iva;
  };
  int n = 0;
  for (const Caso& c : {Caso{false, 22}, Caso{true, 10}}) {
    ++n;
    SCOPED_TRACE(c.forza);
    testa("tbMov24", {{"NUMERO", n}, {"TIPO_CAUS", "S"}, {"CLFR_CAUS", "C"}, {"RICARSCON", 0}, {"FORZALIQ", c.forza ? 1 : 0},
                      {"PERC_IVA", 10.0}, {"ALIQCOD", 10}, {"PERC_IND", 40.0}});
    IngressoMg in = linea(art, "2", 1, 10, 11, false, 10);
    EsitoMg out;
    ASSERT_EQ(posta(in, out), 0);
    const auto rows = righe("CODICE_IVA, ALIQCOD, PERC_IND, PREZZ_VEND, PREZZ_IVATO");
    ASSERT_EQ(rows.size(), 1);
    EXPECT_DOUBLE_EQ(rows[0].value("CODICE_IVA").toDouble(), c.iva);
    EXPECT_EQ(rows[0].value("ALIQCOD").toInt(), int(c.iva));
    EXPECT_DOUBLE_EQ(rows[0].value("PERC_IND").toDouble(), c.forza ? 40 : 0);
    EXPECT_DOUBLE_EQ(rows[0].value("PREZZ_IVATO").toDouble(), c.forza ? 12.1 : 13.42);
    // The line's totals for the caller.
    EXPECT_TRUE(out.totali);
    EXPECT_EQ(out.imponibile.testo(), QString("11"));
    EXPECT_EQ(out.iva.testo(), Denaro::DaTesto("11").percento(Fattore::Di(c.iva), 2).testo());
  }
}

TEST_F(PostaTest, ASupplierOrderRowWithAnOrderReferenceLeavesItsTraceabilityRow) {
  CnfTracOrd = true;
  const long art = articolo("TRC1");
  testa("tbMovOF", {{"TIPO_CAUS", "X"}, {"CLFR_CAUS", "F"}, {"RICARSCON", 1}});
  IngressoMg in = linea(art, "7", 6, 10, 10, true, 0);
  in.riga.fornitore = 7;
  in.riga.prezzoAlFornitore = true;
  in.riga.ordineCliente = 123;
  in.riga.clienteOrdine = 5;
  EsitoMg out;
  ASSERT_EQ(posta(in, out), 0);
  EXPECT_TRUE(out.tracciabilita);
  const auto rows = righe("SQZ");
  ASSERT_EQ(rows.size(), 1);
  EXPECT_EQ(conta("SELECT count(*) FROM moviment.tbTraccOrdOF WHERE SQZ = $1 AND RIFORD = 123 AND QUANTITA = 6",
                  {rows[0].value("SQZ")}),
            1);
  // Without a customer behind the reference there is none.
  in = linea(art, "7", 2, 10, 10, true, 0);
  in.riga.fornitore = 7;
  in.riga.prezzoAlFornitore = true;
  in.riga.ordineCliente = 124;
  ASSERT_EQ(posta(in, out), 0);
  EXPECT_FALSE(out.tracciabilita);
  EXPECT_EQ(conta("SELECT count(*) FROM moviment.tbTraccOrdOF"), 1);
  EXPECT_DOUBLE_EQ(giacenza(art).o, 8);
}

TEST_F(PostaTest, AnAnalyticJobOrderRowTakesItsAccountWithAQuoteInTheCode) {
  const long art = articolo("ANA1", {{"ANALIT", "C'0100"}});
  strato(art, test::St(10, 0, 0, 10, 0));
  esegui("INSERT INTO contab.tbXPConti (CODCONTO, TIPOCONTO, TIPOCOSTO, SPECIFCOSTO, CODCENTROC) VALUES ($1, 'E', 'D', 'MAT', 7)",
         {"C'0100"});
  testa("tbMov24", {{"TIPO_CAUS", "S"}, {"CLFR_CAUS", "C"}, {"RICARSCON", 0}});
  IngressoMg in = linea(art, "2", 1, 10, 10, false, 0);
  in.chiamante = "Gestione Commesse Analitiche";
  EsitoMg out;
  ASSERT_EQ(posta(in, out), 0);
  const auto rows = righe("CODCONTO, TIPOCONTO, TIPOCOSTO, SPECIFCOSTO, CODCENTROC");
  ASSERT_EQ(rows.size(), 1);
  EXPECT_EQ(rows[0].value("CODCONTO").toString(), QString("C'0100"));
  EXPECT_EQ(rows[0].value("TIPOCONTO").toString(), QString("E"));
  EXPECT_EQ(rows[0].value("SPECIFCOSTO").toString(), QString("MAT"));
  EXPECT_EQ(rows[0].value("CODCENTROC").toInt(), 7);
}

TEST_F(PostaTest, AQuestionRollsTheLineBackAndTheAnswerRunsItAgain) {
  // Seven layers of one piece: five passes take five, then the rest needs the
  // operator's word (249).
  const long art = articolo("DOM1");
  for (int i = 0; i < 7; ++i) strato(art, test::St(1, 0, 0, 8 + i, 0));
  testa("tbMov24", {{"TIPO_CAUS", "S"}, {"CLFR_CAUS", "C"}, {"RICARSCON", 0}});
  const test::Giacenza prima = giacenza(art);
  QVector<int> risposte;
  QVector<int> domande;
  EsitoMg out;
  int r = -1;
  for (int giro = 0; giro < 10; ++giro) {
    IngressoMg in = linea(art, "2", 7, 20, 20, false, 0);
    r = posta(in, out, risposte);
    if (r == 0 || out.domanda == 0) break;
    domande << out.domanda;
    // Each question leaves nothing written.
    EXPECT_EQ(giacenza(art), prima);
    EXPECT_TRUE(righe("SQZ").isEmpty());
    risposte << test::kSi;
  }
  ASSERT_EQ(r, 0);
  EXPECT_TRUE(domande.contains(249)) << domande.size();
  double posto = 0;
  for (const auto& row : righe("QUANTITA")) posto += row.value("QUANTITA").toDouble();
  EXPECT_DOUBLE_EQ(posto, 7);
  EXPECT_DOUBLE_EQ(giacenza(art).q, 0);

  // Answered No, the line is given up and nothing stays.
  const long altro = articolo("DOM2");
  for (int i = 0; i < 7; ++i) strato(altro, test::St(1, 0, 0, 8 + i, 0));
  testa("tbMov24", {{"NUMERO", 2}, {"TIPO_CAUS", "S"}, {"CLFR_CAUS", "C"}, {"RICARSCON", 0}});
  const test::Giacenza primaAltro = giacenza(altro);
  QVector<int> no = risposte;
  no.last() = test::kNo;
  IngressoMg in = linea(altro, "2", 7, 20, 20, false, 0);
  EXPECT_EQ(posta(in, out, no), -1);
  EXPECT_EQ(out.domanda, 0);
  EXPECT_EQ(giacenza(altro), primaAltro);
  EXPECT_TRUE(righe("SQZ").isEmpty());
}

TEST_F(PostaTest, ALayerBroughtToNothingByFractionsIsDeleted) {
  // 0.3 - 0.1 - 0.2 is not 0 in binary; at the quantity decimals it is.
  const long art = articolo("FRZ1", {{"UNITA_MIS1", "KG."}});
  strato(art, test::St(0.3, 0, 0, 10, 0));
  testa("tbMov24", {{"TIPO_CAUS", "S"}, {"CLFR_CAUS", "C"}, {"RICARSCON", 0}});
  for (const double q : {0.1, 0.2}) {
    IngressoMg in = linea(art, "2", q, 15, 15, false, 0);
    EsitoMg out;
    ASSERT_EQ(posta(in, out), 0);
  }
  EXPECT_TRUE(strati(art).isEmpty());
  EXPECT_EQ(giacenza(art).q, 0.0);
  EXPECT_EQ(righe("SQZ").size(), 2);
}

}  // namespace

namespace {

class ArticoloTest : public test::MagazzinoTest {
 public:
  // Posts a line of 1 of `art` inside the open transaction of `cn`; the description
  // its row took.
  QString postaDentro(const std::shared_ptr<db::Connection>& cn, long art) {
    auto rows = std::make_shared<db::Recordset>();
    rows->OpenParams(QString("SELECT * FROM %1 WHERE NUMERO_DOC = $1 ORDER BY SQZ").arg(tabellaRighe), {numeroDoc}, cn);
    if (rows->RecordCount() > 0) {
      rows->MoveLast();
      rows->MoveNext();
    }
    IngressoMg in = linea(art, "2", 1, 15, 15, false, 0);
    EsitoMg out;
    if (EsegueMg(*cn, ditta(), *head, *rows, in, out) != 0) return QString("failed");
    return cn->execute(QString("SELECT DESCRIZION FROM %1 WHERE SQZ = $1").arg(tabellaRighe), {out.ultimaRiga}).value(0, 0).toString();
  }
};

// The lines of a document that name the same article each take it as it stands when
// they are posted: changed by another workstation in between, by the operation's own
// statements, or unchanged.
TEST_F(ArticoloTest, EachLineTakesTheArticleAsItStandsWhenItIsPosted) {
  const long art = articolo("VIS1", {{"DESCRIZION", "PRIMA"}});
  strato(art, test::St(100, 0, 0, 10, 0));
  testa("tbMov24", {{"TIPO_CAUS", "S"}, {"CLFR_CAUS", "C"}, {"RICARSCON", 0}});
  std::shared_ptr<db::Connection> cn(connect(articoli).release());
  {
    db::Transaction tx(*cn);
    mg::PercorsoOperazione(*cn, moviment);
    EXPECT_EQ(postaDentro(cn, art), QString("PRIMA"));
    EXPECT_EQ(postaDentro(cn, art), QString("PRIMA"));
    // Another workstation renames it (the article's master row is not held by the posting).
    esegui("UPDATE articoli.tbArticoli SET DESCRIZION = 'ALTRA' WHERE NUMERO = $1", {qlonglong(art)});
    EXPECT_EQ(postaDentro(cn, art), QString("ALTRA"));
    // The operation itself changes it.
    cn->execute("UPDATE articoli.tbArticoli SET DESCRIZION = 'PROPRIA' WHERE NUMERO = $1", {qlonglong(art)});
    EXPECT_EQ(postaDentro(cn, art), QString("PROPRIA"));
    tx.commit();
  }
  // A later document on another connection, and after a change rolled back.
  std::shared_ptr<db::Connection> cn2(connect(articoli).release());
  {
    db::Transaction tx(*cn2);
    mg::PercorsoOperazione(*cn2, moviment);
    EXPECT_EQ(postaDentro(cn2, art), QString("PROPRIA"));
    cn2->execute("UPDATE articoli.tbArticoli SET DESCRIZION = 'ANNULLATA' WHERE NUMERO = $1", {qlonglong(art)});
    EXPECT_EQ(postaDentro(cn2, art), QString("ANNULLATA"));
  }
  {
    db::Transaction tx(*cn2);
    mg::PercorsoOperazione(*cn2, moviment);
    EXPECT_EQ(postaDentro(cn2, art), QString("PROPRIA"));
    tx.commit();
  }
  EXPECT_EQ(righe("DESCRIZION").size(), 5);
  EXPECT_DOUBLE_EQ(giacenza(art).q, 95);
}


// An engine shows nothing: this program has no widgets to show a box with. A failure
// met while posting or reversing comes back in the result, with the step it was met
// in, and leaves the stock and the rows as they were.
TEST_F(PostaTest, AFailureOfThePostingOrOfTheReversalComesBackInTheResultAndWritesNothing) {
  ASSERT_FALSE(QCoreApplication::instance()->inherits("QGuiApplication")) << "the engine tests run where no window can be made";
  const long art = articolo("RIF1");
  strato(art, test::St(10, 0, 0, 10, 0));
  testa("tbMov24", {{"TIPO_CAUS", "S"}, {"CLFR_CAUS", "C"}, {"RICARSCON", 0}});
  IngressoMg in = linea(art, "2", 4, 10, 10, false, 0);
  EsitoMg posata;
  ASSERT_EQ(posta(in, posata), 0);
  ASSERT_EQ(righe("SQZ").size(), 1);
  const qlonglong sqz = righe("SQZ")[0].value("SQZ").toLongLong();
  const test::Giacenza prima = giacenza(art);
  // From now on the server refuses every change of the article's layers.
  esegui(QString("CREATE FUNCTION articoli.rifiuta_strato() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                 "IF NEW.NUMERO = %1 THEN RAISE EXCEPTION 'layer refused by the test'; END IF; RETURN NEW; END $$")
             .arg(art));
  esegui("CREATE TRIGGER rifiuta_strato BEFORE INSERT OR UPDATE ON articoli.tbSituaz FOR EACH ROW "
         "EXECUTE FUNCTION articoli.rifiuta_strato()");

  EsitoMg out;
  EXPECT_EQ(posta(in, out), -1);
  EXPECT_TRUE(out.errore.presente());
  EXPECT_TRUE(out.errore.sezione.startsWith("Sect. EsegueMg() - [")) << out.errore.sezione.toStdString();
  EXPECT_TRUE(out.errore.errore.description().contains("layer refused by the test")) << out.errore.errore.description().toStdString();
  EXPECT_EQ(out.domanda, 0);
  EXPECT_TRUE(out.avvisi.isEmpty());
  EXPECT_EQ(out.righeScritte, 0);

  EsitoCanc storno;
  EXPECT_EQ(storna("2", sqz, storno), -1);
  EXPECT_TRUE(storno.errore.presente());
  EXPECT_EQ(storno.errore.sezione, QString("Sect. CancArtt()"));
  EXPECT_TRUE(storno.errore.errore.description().contains("layer refused by the test"));

  EXPECT_EQ(giacenza(art), prima);
  ASSERT_EQ(righe("SQZ").size(), 1);
  EXPECT_EQ(righe("SQZ")[0].value("SQZ").toLongLong(), sqz);
  esegui("DROP TRIGGER rifiuta_strato ON articoli.tbSituaz");
}

}  // namespace
