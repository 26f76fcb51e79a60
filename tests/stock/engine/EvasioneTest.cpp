// Orders posted as the line entry posts them and then fulfilled by a generation:
// the fulfilment releases the source order's own quantities, in the stock quantity
// the posting committed, and closes the order once, whatever the number of runs.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>
#include <tuple>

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

// An order whose rows carry their amount but no purchase price (as a line entered
// at a price of its own leaves them): a row of 50 at 6,80 delivered for 20, a row of
// 10 at 4,50 delivered whole and a row of 8 at 3,00 not delivered now. Each target
// line is worth what it took at the row's unit price, whatever the cost of the layer
// it came from (none, below or above the price, two layers), its margin is taken
// from that cost, and the order keeps the value of what is left: the untouched row
// as it was. The amounts are computed by the server from the order as it was.
TEST_F(EvasioneTest, ALineDeliveredInPartTakesTheRowsUnitPriceAndTheOrderKeepsTheValueOfWhatIsLeft) {
  struct Caso {
    const char* nome;
    QVector<double> costi;  // the costs of the layers the first row's commitment sits on
  };
  const Caso casi[] = {
      {"a layer loaded at no cost", {0}},
      {"a layer below the price", {6}},
      {"a layer above the price", {8}},
      {"two layers at no cost", {0, 0}},
  };
  int n = 0;
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    ++n;
    const long a = articolo(QString("PARZ%1A").arg(n)), b = articolo(QString("PARZ%1B").arg(n)), d = articolo(QString("PARZ%1C").arg(n));
    const int doc = int(admin->execute("INSERT INTO moviment.tbMovOC (NUMERO, DATA, DATACONS, CODICE_CAUS, TIPO_CAUS, CLFR_CAUS, "
                                       "CODICE_CF, RICARSCON) VALUES ($1, '150324', '300324', 25, 'X', 'C', 40, 0) RETURNING NUMERO_DOC",
                                       {100 + n})
                            .value(0, 0)
                            .toInt());
    struct Riga {
      long art;
      double qta, ora, importo;
    };
    for (const Riga& r : {Riga{a, 50, 20, 340}, Riga{b, 10, 10, 45}, Riga{d, 8, 0, 24}}) {
      admin->execute("INSERT INTO moviment.tbMovvOC (NUMERO_DOC, NUMERO, CODICE, DESCRIZION, UNITA_MIS1, QUANTITA, QUANTITA1, QUANTITA2, "
                     "PREZZ_ACQU, SCON_RICAR, PREZZ_VEND, CODICE_IVA, VALUTA) SELECT $1, NUMERO, CODICE, 'RIGA', 'PZ.', $3, $4, $3, 0, 0, $5, 22, 1 "
                     "FROM articoli.tbArticoli WHERE NUMERO = $2",
                     {doc, qlonglong(r.art), r.qta, r.ora, r.importo});
    }
    // the first row's 50 committed on its layers (20 of them on the first), the others' on one layer each
    for (int i = 0; i < c.costi.size(); ++i) {
      // over two layers neither holds the 20 alone: the delivery takes one and carries the rest
      const double q = c.costi.size() == 1 ? 50 : 15;
      dettaglio(a, strato(a, test::St(60, 0, q, c.costi[i], 0)), "C", doc, q);
    }
    dettaglio(b, strato(b, test::St(30, 0, 10, 2, 0)), "C", doc, 10);
    dettaglio(d, strato(d, test::St(30, 0, 8, 1, 0)), "C", doc, 8);
    // What each row is worth per unit, and what the delivery and the rest must be worth.
    const db::Result atteso = admin->execute(
        "SELECT NUMERO, round(CAST(PREZZ_VEND AS numeric) / CAST(QUANTITA AS numeric), 6), "
        "round(CAST(PREZZ_VEND AS numeric) * CAST(QUANTITA1 AS numeric) / CAST(QUANTITA AS numeric), 2), "
        "round(CAST(PREZZ_VEND AS numeric) * CAST(QUANTITA - QUANTITA1 AS numeric) / CAST(QUANTITA AS numeric), 2), PREZZ_VEND "
        "FROM moviment.tbMovvOC "
        "WHERE NUMERO_DOC = $1 ORDER BY SQZ",
        {doc});
    ASSERT_EQ(atteso.rows(), 3);
    EsitoGenerazione out;
    ASSERT_EQ(genera(bolla(doc), out), 0) << out.errore.errore.description().toStdString();
    // Every target line at the row's unit price for what it took, its margin over the layer's cost.
    const db::Result linee = admin->execute(
        "SELECT t.NUMERO, t.QUANTITA, t.PREZZ_VEND, t.PREZZ_SCRC, t.PREZZ_ORIG FROM moviment.tbMovv24 t WHERE t.NUMERO_DOC = $1 ORDER BY t.SQZ",
        {out.numeroDoc});
    ASSERT_EQ(linee.rows(), int(c.costi.size()) + 1);
    double presi = 0, valore1 = 0;
    for (int i = 0; i < linee.rows(); ++i) {
      const long art = long(linee.value(i, 0).toLongLong());
      const double q = linee.value(i, 1).toDouble();
      const double unitario = atteso.value(art == a ? 0 : 1, 1).toDouble();
      EXPECT_NE(linee.value(i, 2).toDouble(), 0) << i;
      EXPECT_DOUBLE_EQ(linee.value(i, 2).toDouble(), std::round(unitario * q * 100) / 100) << i;
      EXPECT_DOUBLE_EQ(linee.value(i, 3).toDouble(), std::round((linee.value(i, 2).toDouble() - q * linee.value(i, 4).toDouble()) * 100) / 100)
          << i;
      if (art == a) {
        presi += q;
        valore1 += linee.value(i, 2).toDouble();
      }
    }
    EXPECT_DOUBLE_EQ(presi, 20);
    EXPECT_DOUBLE_EQ(valore1, atteso.value(0, 2).toDouble());
    // The order: 30 left at 6,80, the whole row closed, the untouched row as it was.
    const db::Result dopo = admin->execute(
        "SELECT QUANTITA, PREZZ_VEND, COALESCE(RUN, 0), QUANTITA1 FROM moviment.tbMovvOC WHERE NUMERO_DOC = $1 ORDER BY SQZ", {doc});
    EXPECT_DOUBLE_EQ(dopo.value(0, 0).toDouble(), 30);
    EXPECT_DOUBLE_EQ(dopo.value(0, 1).toDouble(), atteso.value(0, 3).toDouble());
    EXPECT_EQ(dopo.value(1, 2).toInt(), 1);
    EXPECT_DOUBLE_EQ(dopo.value(1, 1).toDouble(), atteso.value(1, 4).toDouble());
    EXPECT_DOUBLE_EQ(dopo.value(2, 0).toDouble(), 8);
    EXPECT_DOUBLE_EQ(dopo.value(2, 1).toDouble(), atteso.value(2, 4).toDouble());
    EXPECT_DOUBLE_EQ(dopo.value(2, 3).toDouble(), 0);
    // The head's taxable total is what is left open: 30 x 6,80 and 8 x 3,00.
    EXPECT_DOUBLE_EQ(valore("SELECT TOTXXX FROM moviment.tbMovOC WHERE NUMERO_DOC = $1", {doc}).toDouble(),
                     atteso.value(0, 3).toDouble() + atteso.value(2, 4).toDouble());
  }
}

// A delivery or a receipt gives back only what its own order holds: an order with no
// detail on the layer releases nothing, and the commitment or order another document
// holds there stays whole; the same for the reversal of such an order row.
TEST_F(EvasioneTest, AnOrderWithoutItsOwnDetailReleasesNothingOfAnotherOrders) {
  struct Caso {
    const char* nome;
    bool cliente;   // a customer order (commitment) or a supplier order
    bool storno;    // the order's row reversed instead of fulfilled
  };
  const Caso casi[] = {
      {"delivery of a customer order", true, false},
      {"receipt of a supplier order", false, false},
      {"reversal of a commitment", true, true},
      {"reversal of a supplier order row", false, true},
  };
  int n = 0;
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    ++n;
    const long a = articolo(QString("SENZADET%1").arg(n));
    const QString tipo = c.cliente ? "C" : "F";
    // another order holds 10 on the layer
    const qlonglong s = strato(a, test::St(25, c.cliente ? 0 : 10, c.cliente ? 10 : 0, 6, c.cliente ? 0 : 50));
    dettaglio(a, s, tipo, 777, 10);
    // the order to fulfil: a row of 5 with nothing of its own on the stock
    const int doc = testa(c.cliente ? "tbMovOC" : "tbMovOF", {{"CODICE_CAUS", c.cliente ? 25 : 9}, {"TIPO_CAUS", "X"}, {"CLFR_CAUS", tipo}, {"CODICE_CF", 50}, {"RICARSCON", 0}});
    esegui(QString("INSERT INTO moviment.%1 (NUMERO_DOC, NUMERO, CODICE, DESCRIZION, UNITA_MIS1, QUANTITA, QUANTITA1, PREZZ_ACQU, "
                   "PREZZ_ORIG, PREZZ_VEND, CODICE_IVA, CODICE_CF, VALUTA) VALUES ($1, $2, $3, 'RIGA', 'PZ.', 5, 5, 6, 6, 50, 22, 50, 1)")
               .arg(c.cliente ? "tbMovvOC" : "tbMovvOF"),
           {doc, qlonglong(a), QString("SENZADET%1").arg(n)});
    const test::Giacenza prima = giacenza(a);
    if (c.storno) {
      EsitoCanc oc;
      ASSERT_EQ(storna(c.cliente ? "6" : "7", righe("SQZ").value(0).value("SQZ").toLongLong(), oc), 0);
    } else {
      const RichiestaGenerazione r = c.cliente ? bolla(doc) : ricevimento(doc, 50);
      EsitoGenerazione out;
      ASSERT_EQ(genera(r, out), 0) << out.errore.errore.description().toStdString();
    }
    const test::Giacenza g = giacenza(a);
    const double mosso = c.storno ? 0 : (c.cliente ? -5 : 5);
    EXPECT_DOUBLE_EQ(g.q, prima.q + mosso);
    EXPECT_DOUBLE_EQ(g.i, prima.i);
    EXPECT_DOUBLE_EQ(g.o, prima.o);
    EXPECT_EQ(dettaglioDi(a, tipo, 777), 10);
    EXPECT_EQ(violazioni(a), 0);
  }
}

// A line in the article's second unit is on the layers at the price of a box divided
// by what it holds, rounded once at the price decimals, in the stock unit: a load of
// 2 boxes at 10 and the goods received against an order of 2 boxes at 10 go onto one
// layer, which every reversal finds again.
TEST_F(EvasioneTest, ALineInTheSecondUnitMeetsTheLayersAtOnePriceInTheStockUnit) {
  struct Caso {
    double fattore;
    double prezzoStrato;  // 10 a box, by what the box holds, at two decimals
  };
  for (const Caso& c : {Caso{12, 0.83}, Caso{0.5, 20}}) {
    SCOPED_TRACE(c.fattore);
    const QString codice = QString("SCAT%1").arg(c.fattore * 10);
    const long a = articolo(codice, {{"FATTMOLTP", c.fattore}, {"UNITA_MIS2", "CF."}});
    const auto postaRiga = [&](const QString& tabella, const QString& vrf, const QVariantMap& colonne) {
      const int doc = testa(tabella, colonne);
      IngressoMg in = linea(a, vrf, 2, 10, 10, false);
      in.riga.secondaUnita = true;
      in.riga.fornitore = 50;
      EsitoMg out;
      EXPECT_EQ(posta(in, out, {test::kSi, test::kSi}), 0);
      return doc;
    };
    const int carico = postaRiga("tbMov24", "2", {{"CODICE_CAUS", 3}, {"TIPO_CAUS", "C"}, {"CLFR_CAUS", "F"}, {"CODICE_CF", 50}, {"RICARSCON", 0}});
    const int ordine =
        postaRiga("tbMovOF", "7", {{"CODICE_CAUS", 9}, {"TIPO_CAUS", "X"}, {"CLFR_CAUS", "F"}, {"CODICE_CF", 50}, {"RICARSCON", 0}});
    EsitoGenerazione out;
    ASSERT_EQ(genera(ricevimento(ordine, 50), out), 0) << out.errore.errore.description().toStdString();
    const QVector<test::StratoProva> s = strati(a);
    ASSERT_EQ(s.size(), 1);
    EXPECT_DOUBLE_EQ(s[0].q, 4 * c.fattore);
    EXPECT_DOUBLE_EQ(s[0].o, 0);
    EXPECT_DOUBLE_EQ(s[0].prezzo, c.prezzoStrato);
    EXPECT_EQ(valore("SELECT UNITA_MIS1 FROM articoli.tbSituaz WHERE NUMERO = $1", {qlonglong(a)}).toString(), "PZ.");
    // Each document reversed finds its layer again; the article ends with nothing.
    for (const auto& [tabella, doc, vrf] : {std::tuple<QString, int, QString>{"tbMov24", out.numeroDoc, "2"},
                                          std::tuple<QString, int, QString>{"tbMovOF", ordine, "7"},
                                          std::tuple<QString, int, QString>{"tbMov24", carico, "2"}}) {
      apriTesta(tabella, doc);
      for (const QVariantMap& row : righe("SQZ")) {
        EsitoCanc oc;
        ASSERT_EQ(storna(vrf, row.value("SQZ").toLongLong(), oc), 0);
        EXPECT_FALSE(oc.avvisi.contains(DizionMsg(251))) << tabella.toStdString();
      }
    }
    EXPECT_EQ(giacenza(a), (test::Giacenza{0, 0, 0, {}, {}}));
  }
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
