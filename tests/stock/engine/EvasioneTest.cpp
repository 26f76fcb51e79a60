// Orders posted as the line entry posts them and then fulfilled by a generation:
// the fulfilment releases the source order's own quantities, in the stock quantity
// the posting committed, and closes the order once, whatever the number of runs.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "core/engine/MdDiz.h"
#include "platform/db/Transaction.h"
#include "stock/engine/MdStrati.h"

#include "tests/stock/engine/GenerazioneTest.h"

using namespace morvo;

namespace {

class EvasioneTest : public GenerazioneTest {
 protected:
  // A customer order of one line posted through the line posting; its NUMERO_DOC.
  int ordineCliente(long art, double qta, bool secondaUnita = false) {
    const int doc = testa("tbMovOC", {{"CODICE_CAUS", 25}, {"TIPO_CAUS", "X"}, {"CLFR_CAUS", "C"}, {"CODICE_CF", 40}, {"RICARSCON", 0}});
    IngressoMg in = linea(art, "6", qta, 6, 7.8, false, 30);
    in.riga.secondaUnita = secondaUnita;
    EsitoMg out;
    EXPECT_EQ(posta(in, out, {test::kSi, test::kSi}), 0);
    return doc;
  }
  int dettaglioDi(long art, const QString& tipo, int doc) const {
    return int(valore("SELECT COALESCE(sum(QUANTITA), 0) FROM articoli.tbSituaz0 WHERE NUMERO = $1 AND TIPO = $2 AND RIFORD = $3",
                      {qlonglong(art), tipo, doc})
                   .toDouble());
  }
};

TEST_F(EvasioneTest, ADeliveryReleasesItsOwnOrdersCommitmentAndLeavesTheOtherOrdersDetail) {
  const long a = articolo("DUEORD");
  strato(a, test::St(10, 0, 0, 6, 0));
  strato(a, test::St(10, 0, 0, 6, 0));
  // The first order takes the first layer whole, the second the next one.
  const int uno = ordineCliente(a, 10), due = ordineCliente(a, 10);
  ASSERT_EQ(giacenza(a).i, 20);
  ASSERT_EQ(violazioni(), 0);
  EsitoGenerazione out;
  ASSERT_EQ(genera(bolla(due), out), 0);
  EXPECT_EQ(giacenza(a).i, 10);
  EXPECT_EQ(giacenza(a).q, 10);
  EXPECT_EQ(dettaglioDi(a, "C", due), 0);
  EXPECT_EQ(dettaglioDi(a, "C", uno), 10);
  EXPECT_EQ(violazioni(), 0);
  // and the first order after it
  EsitoGenerazione altro;
  ASSERT_EQ(genera(bolla(uno), altro), 0);
  EXPECT_EQ(giacenza(a), (test::Giacenza{0, 0, 0, {}, {}}));
}

TEST_F(EvasioneTest, AGoodsReceivedNoteReleasesItsOwnSupplierOrder) {
  const long a = articolo("DUEOF");
  QVector<int> ordini;
  for (int fornitore : {50, 51}) {
    ordini << testa("tbMovOF", {{"CODICE_CAUS", 9}, {"TIPO_CAUS", "X"}, {"CLFR_CAUS", "F"}, {"CODICE_CF", fornitore}, {"RICARSCON", 0}});
    IngressoMg in = linea(a, "7", 5, 10, 10, false);
    in.riga.fornitore = fornitore;
    EsitoMg out;
    ASSERT_EQ(posta(in, out, {test::kSi}), 0);
  }
  ASSERT_EQ(giacenza(a).o, 10);
  RichiestaGenerazione r;
  r.tabellaSorgente = "tbMovOF";
  r.numeroSorgente = ordini[1];
  r.chiamante = "Ordini Fornitore";
  r.tabellaDestinazione = "tbMov24";
  r.testa = {{"DATA", "150324"}, {"CODICE_CAUS", 3}, {"TIPO_CAUS", "C"}, {"CLFR_CAUS", "F"}, {"CODICE_CF", 51}};
  r.codice = "8";
  EsitoGenerazione out;
  ASSERT_EQ(genera(r, out), 0);
  const test::Giacenza g = giacenza(a);
  EXPECT_EQ(g.q, 5);
  EXPECT_EQ(g.o, 5);
  EXPECT_EQ(dettaglioDi(a, "F", ordini[1]), 0);
  EXPECT_EQ(dettaglioDi(a, "F", ordini[0]), 5);
}

// A line of 2 in a unit of `fattore` stock units commits 2 x fattore, and its
// delivery moves the same quantity.
TEST_F(EvasioneTest, TheDeliveryMovesTheStockQuantityThePostingCommittedForFactorsAboveAndBelowOne) {
  for (double fattore : {12.0, 0.5}) {
    const QString codice = QString("UM%1").arg(fattore * 10);
    const long a = articolo(codice, {{"FATTMOLTP", fattore}, {"UNITA_MIS2", "CF."}});
    strato(a, test::St(30, 0, 0, 6, 0));
    const int doc = ordineCliente(a, 2, true);
    ASSERT_DOUBLE_EQ(giacenza(a).i, 2 * fattore) << fattore;
    EsitoGenerazione out;
    ASSERT_EQ(genera(bolla(doc), out), 0) << fattore;
    EXPECT_DOUBLE_EQ(giacenza(a).q, 30 - 2 * fattore) << fattore;
    EXPECT_DOUBLE_EQ(giacenza(a).i, 0) << fattore;
    EXPECT_EQ(dettaglioDi(a, "C", doc), 0) << fattore;
    // The target line says 2 of the unit, as the order line did.
    const db::Result t = admin->execute("SELECT QUANTITA, UNITA_MIS2 FROM moviment.tbMovv24 WHERE NUMERO_DOC = $1", {out.numeroDoc});
    ASSERT_EQ(t.rows(), 1) << fattore;
    EXPECT_DOUBLE_EQ(t.value(0, 0).toDouble(), 2) << fattore;
    EXPECT_DOUBLE_EQ(t.value(0, 1).toDouble(), fattore) << fattore;
  }
}

TEST_F(EvasioneTest, AnOrderFulfilledOverTwoRunsIsClosedAndAThirdRunIsRefusedWithoutANumber) {
  const long a = articolo("DUERUN");
  strato(a, test::St(20, 0, 0, 6, 0));
  const int doc = ordineCliente(a, 10);
  esegui("UPDATE moviment.tbMovvOC SET QUANTITA1 = 4 WHERE NUMERO_DOC = $1", {doc});
  EsitoGenerazione primo;
  ASSERT_EQ(genera(bolla(doc), primo), 0);
  EXPECT_EQ(valore("SELECT COALESCE(RUNDOC, 0) FROM moviment.tbMovOC WHERE NUMERO_DOC = $1", {doc}).toInt(), 0);
  esegui("UPDATE moviment.tbMovvOC SET QUANTITA1 = 6 WHERE NUMERO_DOC = $1", {doc});
  EsitoGenerazione secondo;
  ASSERT_EQ(genera(bolla(doc), secondo), 0);
  EXPECT_EQ(sorgente(doc, "RUN").toInt(), 1);
  EXPECT_EQ(valore("SELECT COALESCE(RUNDOC, 0) FROM moviment.tbMovOC WHERE NUMERO_DOC = $1", {doc}).toInt(), 1);
  EXPECT_EQ(giacenza(a).i, 0);
  EXPECT_EQ(giacenza(a).q, 10);
  EsitoGenerazione terzo;
  EXPECT_EQ(genera(bolla(doc), terzo), -1);
  EXPECT_TRUE(terzo.movinvv.rifiuto);
  EXPECT_EQ(terzo.movinvv.avvisi, QStringList{DizionMsg(9977)});
  EXPECT_EQ(conta("SELECT count(*) FROM moviment.tbMov24"), 2);
  // the number the refused run did not take goes to the next document
  EXPECT_EQ(valore("SELECT max(NUMERO) FROM moviment.tbMov24").toInt(), int(secondo.numero));
}

TEST_F(EvasioneTest, ADeliveryOverLayersOfATenthAndTwoTenthsWritesRoundedQuantities) {
  const long a = articolo("ARROT");
  const int doc = 1;
  const qlonglong s1 = strato(a, test::St(0.1, 0, 0.1, 6, 0)), s2 = strato(a, test::St(0.2, 0, 0.2, 6, 0));
  dettaglio(a, s1, "C", doc, 0.1);
  dettaglio(a, s2, "C", doc, 0.2);
  ASSERT_EQ(ordine({{a, "ARROT", 0.3, 0.3, 3}}), doc);
  EsitoGenerazione out;
  ASSERT_EQ(genera(bolla(doc), out), 0);
  const db::Result t = admin->execute("SELECT QUANTITA FROM moviment.tbMovv24 WHERE NUMERO_DOC = $1 ORDER BY SQZ", {out.numeroDoc});
  ASSERT_EQ(t.rows(), 2);
  for (int i = 0; i < 2; ++i) {
    const double q = t.value(i, 0).toDouble();
    EXPECT_TRUE(q == 0.1 || q == 0.2) << q;
  }
  EXPECT_EQ(giacenza(a), (test::Giacenza{0, 0, 0, {}, {}}));
}

}  // namespace

namespace {

class ConcorrenzaTest : public test::MagazzinoTest {};

// Two workstations committing the same article line after line, with no window lock
// between them: each posting waits for the other's transaction, none is refused,
// none is lost.
TEST_F(ConcorrenzaTest, TwoConnectionsPostingOnOneArticleWaitForEachOtherAndLoseNothing) {
  const long a = articolo("CONCORRE");
  strato(a, test::St(100000, 0, 0, 6, 0));
  const int doc1 = testa("tbMovOC", {{"CODICE_CAUS", 25}, {"TIPO_CAUS", "X"}, {"CLFR_CAUS", "C"}, {"RICARSCON", 0}});
  const int doc2 = testa("tbMovOC", {{"CODICE_CAUS", 25}, {"TIPO_CAUS", "X"}, {"CLFR_CAUS", "C"}, {"RICARSCON", 0}});
  const ContestoDitta d = ditta();
  constexpr int kRighe = 50;
  // Built before the threads: each thread opens its own connection and posts a copy.
  const db::ConnectionInfo dove = info(articoli);
  const IngressoMg modello = linea(a, "6", 100, 6, 7.8, false, 30);
  for (int giro = 0; giro < 10; ++giro) {
    std::atomic<int> rifiuti{0};
    const auto lavora = [&](int doc) {
      auto cn = std::make_shared<db::Connection>();
      cn->open(dove);
      auto h = std::make_shared<db::Recordset>();
      h->OpenParams("SELECT * FROM moviment.tbMovOC WHERE NUMERO_DOC = $1", {doc}, cn);
      h->MoveFirst();
      for (int i = 0; i < kRighe; ++i) {
        db::Transaction tx(*cn);
        mg::PercorsoOperazione(*cn, moviment);
        db::Recordset rows;
        rows.OpenParams("SELECT * FROM tbMovvOC WHERE false", {}, cn);
        IngressoMg in = modello;
        EsitoMg out;
        if (EsegueMg(*cn, d, *h, rows, in, out) == 0) tx.commit();
        else ++rifiuti;
      }
    };
    std::thread t1(lavora, doc1), t2(lavora, doc2);
    t1.join();
    t2.join();
    ASSERT_EQ(rifiuti.load(), 0) << "round " << giro;
    EXPECT_DOUBLE_EQ(giacenza(a).i, 2.0 * kRighe * 100 * (giro + 1)) << "round " << giro;
    ASSERT_EQ(violazioni(), 0) << "round " << giro;
  }
}

}  // namespace
