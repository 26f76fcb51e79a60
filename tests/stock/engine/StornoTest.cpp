// The reversal of a posted line is its inverse: posting a line and then reversing
// every row it wrote leaves counters, layers and detail as they were, for every
// cause, price mode, number of layers, variant, unit and warehouse. Then the cases
// of the reversal on its own.
#include <gtest/gtest.h>

#include "core/engine/Globals.h"
#include "core/engine/MdDiz.h"
#include "platform/db/Transaction.h"
#include "stock/engine/MdStrati.h"
#include "stock/engine/Scorta.h"
#include "tests/stock/engine/MagazzinoTest.h"

using namespace morvo;

namespace {

class StornoTest : public test::MagazzinoTest {};

struct Causa {
  const char* nome;
  const char* tipo;
  const char* clfr;
  const char* vrf;
  const char* tabella;
  bool acquisto;  // priced at the purchase price (loads and supplier orders)
};

const Causa kCause[] = {
    {"load", "C", "F", "2", "tbMov24", true},
    {"unload", "S", "C", "2", "tbMov24", false},
    {"supplier order", "X", "F", "7", "tbMovOF", true},
    {"commitment", "X", "C", "6", "tbMovOC", false},
    {"price only", "P", "", "2", "tbMov24", false},
    {"load O", "C", "O", "2", "tbMov24", true},
    {"unload O", "S", "O", "2", "tbMov24", false},
    {"customer return", "C", "C", "2", "tbMov24", false},
};

enum Variazione { Semplice, Variante, SecondaUnita, Magazzino2 };
const char* nomeVariazione(int v) {
  switch (v) {
    case Variante: return "variant";
    case SecondaUnita: return "second unit";
    case Magazzino2: return "warehouse 2";
    default: return "plain";
  }
}

TEST_F(StornoTest, PostingThenReversingEveryRowLeavesTheStockAsItWas) {
  int n = 0;
  for (const Causa& c : kCause) {
    for (bool sconti : {false, true}) {
      for (int nStrati : {1, 3}) {
        for (int var : {Semplice, Variante, SecondaUnita, Magazzino2}) {
          ++n;
          SCOPED_TRACE(QString("%1, %2 mode, %3 layer(s), %4")
                           .arg(c.nome, sconti ? "discount" : "markup")
                           .arg(nStrati)
                           .arg(nomeVariazione(var))
                           .toStdString());
          const QString dep = var == Magazzino2 ? "2" : "";
          const QString altro = var == Magazzino2 ? "" : "2";
          const QString v = var == Variante ? "ROSSO" : "";
          const long art = articolo(QString("ART%1").arg(n), {{"PREZZ_ACQU", 10.0}, {"FATTMOLTP", 2.5}, {"UNITA_MIS2", "CF."}});
          if (nStrati == 1) {
            const qlonglong l1 = strato(art, test::St(6, 0, 1, 10, 7, v), dep);
            dettaglio(art, l1, "C", 900, 1, dep);
          } else {
            const qlonglong l1 = strato(art, test::St(3, 0, 1, 10, 7, v), dep);
            strato(art, test::St(2, 0, 0, 12, 7, v), dep);
            const qlonglong l3 = strato(art, test::St(10, 4, 2, 10, 9, v), dep);
            dettaglio(art, l1, "C", 900, 1, dep);
            dettaglio(art, l3, "F", 901, 4, dep);
            dettaglio(art, l3, "C", 902, 2, dep);
          }
          // Stock the line must not touch: another variant, the other warehouse.
          if (var == Variante) strato(art, test::St(5, 0, 0, 10, 7, "BLU"), dep);
          strato(art, test::St(4, 0, 0, 10, 7, v), altro);
          const test::Giacenza prima = giacenza(art, dep), primaAltro = giacenza(art, altro);

          testa(c.tabella, {{"NUMERO", n},
                            {"TIPO_CAUS", c.tipo},
                            {"CLFR_CAUS", c.clfr},
                            {"RICARSCON", sconti ? 1 : 0},
                            {"DEPOSITO", var == Magazzino2 ? 1 : 0}});
          const double f = var == SecondaUnita ? 2.5 : 1;
          // Purchase side at the layer's price; sales side with a markup or a discount.
          double listino = 10, netto = 10, sconto = 0;
          if (sconti) {
            listino = 20;
            sconto = c.acquisto ? 50 : 10;
            netto = c.acquisto ? 10 : 18;
          } else if (!c.acquisto) {
            sconto = 30;
            netto = 13;
          }
          IngressoMg in = linea(art, c.vrf, var == SecondaUnita ? 4 : 8, listino * f, netto * f, sconti, sconto);
          in.riga.magazzino = dep;
          if (c.acquisto) in.riga.fornitore = 7;
          if (var == Variante) in.riga.variantiScelte = v;
          if (var == SecondaUnita) in.riga.secondaUnita = true;
          EsitoMg out;
          ASSERT_EQ(posta(in, out, {test::kSi, test::kSi, test::kSi}), 0);
          const QVector<QVariantMap> rows = righe("SQZ, QUANTITA, UNITA_MIS2");
          ASSERT_FALSE(rows.isEmpty());
          if (QString(c.tipo) != "P") {
            EXPECT_FALSE(giacenza(art, dep) == prima);
          }
          for (const QVariantMap& r : rows) {
            EsitoCanc oc;
            ASSERT_EQ(storna(c.vrf, r.value("SQZ").toLongLong(), oc), 0);
          }
          EXPECT_TRUE(righe("SQZ").isEmpty());
          const test::Giacenza dopo = giacenza(art, dep);
          if (sconti && nStrati == 3 && QString(c.tipo) == "S") {
            // A discount-mode unload over several layers comes back into one of them.
            EXPECT_EQ(dopo.q, prima.q);
            EXPECT_EQ(dopo.o, prima.o);
            EXPECT_EQ(dopo.i, prima.i);
            EXPECT_EQ(dopo.dettaglio, prima.dettaglio);
          } else {
            EXPECT_EQ(dopo, prima);
          }
          EXPECT_EQ(giacenza(art, altro), primaAltro);
        }
      }
    }
  }
}

// A party-side "O" load lowers the layer's ordered quantity, an unload its committed
// one: the orders' detail rows on the layer go down with it, the earliest delivery
// first, and what no order holds stays on the row of no document, below zero; the
// reversal gives every order back exactly what it lost.
TEST_F(StornoTest, ASideOLoadOrUnloadLowersTheOrdersDetailAndItsReversalGivesItBack) {
  struct Caso {
    const char* nome;
    const char* tipo;
    const char* tipoDettaglio;
    double qta;
    QStringList dopo;  // the detail rows after the posting: "document:quantity"
  };
  const Caso casi[] = {
      {"load of 3 against 5 ordered", "C", "F", 3, {"800:2"}},
      {"load of 7 against 5 ordered", "C", "F", 7, {"0:-2"}},
      {"unload of 3 against 5 committed", "S", "C", 3, {"800:2"}},
      {"load of 4 over two orders", "C", "F", 4, {"801:1"}},
  };
  int n = 0;
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    ++n;
    const long art = articolo(QString("LATO%1").arg(n), {{"PREZZ_ACQU", 10.0}});
    const bool ordine = QString(c.tipoDettaglio) == "F";
    const bool dueOrdini = QString(c.nome).contains("two");
    const double tenuto = 5;
    const qlonglong sqz = strato(art, test::St(10, ordine ? tenuto : 0, ordine ? 0 : tenuto, 10, 7));
    if (dueOrdini) {
      // The later delivery keeps its detail; the earlier one goes first.
      dettaglio(art, sqz, c.tipoDettaglio, 800, 2);
      dettaglio(art, sqz, c.tipoDettaglio, 801, 3);
      esegui("UPDATE articoli.tbSituaz0 SET DATA = CASE RIFORD WHEN 800 THEN timestamp '2024-03-01' ELSE timestamp '2024-04-01' END "
             "WHERE NUMERO = $1",
             {qlonglong(art)});
    } else {
      dettaglio(art, sqz, c.tipoDettaglio, 800, tenuto);
    }
    const test::Giacenza prima = giacenza(art);
    testa("tbMov24", {{"NUMERO", 700 + n}, {"TIPO_CAUS", c.tipo}, {"CLFR_CAUS", "O"}, {"RICARSCON", 0}});
    IngressoMg in = linea(art, "2", c.qta, 10, QString(c.tipo) == "C" ? 10 : 13, false, QString(c.tipo) == "C" ? 0 : 30);
    in.riga.fornitore = 7;
    EsitoMg out;
    ASSERT_EQ(posta(in, out, {test::kSi, test::kSi, test::kSi}), 0);
    const double resto = tenuto - c.qta;
    const test::StratoProva s = strati(art).value(0);
    EXPECT_EQ(ordine ? s.o : s.i, resto);
    QStringList righeDettaglio;
    const db::Result r = admin->execute("SELECT RIFORD, QUANTITA FROM articoli.tbSituaz0 WHERE NUMERO = $1 ORDER BY RIFORD", {qlonglong(art)});
    for (int k = 0; k < r.rows(); ++k) righeDettaglio << QString("%1:%2").arg(r.text(k, 0), r.text(k, 1));
    EXPECT_EQ(righeDettaglio, c.dopo);
    EXPECT_EQ(violazioni(), 0);
    for (const QVariantMap& row : righe("SQZ")) {
      EsitoCanc oc;
      ASSERT_EQ(storna("2", row.value("SQZ").toLongLong(), oc), 0);
    }
    EXPECT_EQ(giacenza(art), prima);
    EXPECT_EQ(conta("SELECT count(*) FROM articoli.tbSituaz0Rid"), 0);
  }
}


// An order row reversed after a party-side "O" load or unload has taken part of its
// detail gives back only what its detail still holds, and leaves the "O" row nothing
// to give back to it: reversing that row afterwards brings the stock back as it was,
// and the other order on the layer keeps its detail throughout.
TEST_F(StornoTest, AnOrderReversedAfterASideOStepReleasesOnlyWhatItStillHolds) {
  struct Caso {
    const char* nome;
    const char* cliente;  // "F" a supplier order and an "O" load, "C" a commitment and an "O" unload
  };
  int n = 0;
  for (const Caso& c : {Caso{"supplier order", "F"}, Caso{"commitment", "C"}}) {
    SCOPED_TRACE(c.nome);
    ++n;
    const bool ordine = QString(c.cliente) == "F";
    const long art = articolo(QString("DOPO0%1").arg(n), {{"PREZZ_ACQU", 10.0}});
    // another order's 3, due after ours
    const qlonglong sqz = strato(art, test::St(20, ordine ? 3 : 0, ordine ? 0 : 3, 10, 7));
    dettaglio(art, sqz, c.cliente, 800, 3);
    esegui("UPDATE articoli.tbSituaz0 SET DATA = timestamp '2024-05-30' WHERE NUMERO = $1", {qlonglong(art)});
    const test::Giacenza prima = giacenza(art);
    const int doc = testa(ordine ? "tbMovOF" : "tbMovOC", {{"NUMERO", 710 + n}, {"TIPO_CAUS", "X"}, {"CLFR_CAUS", c.cliente}, {"RICARSCON", 0}});
    IngressoMg in = linea(art, ordine ? "7" : "6", 7, 10, ordine ? 10 : 13, false, ordine ? 0 : 30);
    in.riga.fornitore = 7;
    EsitoMg out;
    ASSERT_EQ(posta(in, out, {test::kSi, test::kSi}), 0);
    const qlonglong rigaOrdine = righe("SQZ").value(0).value("SQZ").toLongLong();
    // the "O" step takes 5 of the order's 7
    const int lato = testa("tbMov24", {{"NUMERO", 720 + n}, {"TIPO_CAUS", ordine ? "C" : "S"}, {"CLFR_CAUS", "O"}, {"RICARSCON", 0}});
    IngressoMg o = linea(art, "2", 5, 10, ordine ? 10 : 13, false, ordine ? 0 : 30);
    o.riga.fornitore = 7;
    ASSERT_EQ(posta(o, out, {test::kSi, test::kSi}), 0);
    const qlonglong rigaLato = righe("SQZ").value(0).value("SQZ").toLongLong();
    ASSERT_EQ(valore("SELECT sum(QUANTITA) FROM articoli.tbSituaz0 WHERE NUMERO = $1 AND RIFORD = $2", {qlonglong(art), doc}).toDouble(), 2);
    // The order goes first: 2 come off the layer, the other order keeps its 3.
    apriTesta(ordine ? "tbMovOF" : "tbMovOC", doc);
    EsitoCanc oc;
    ASSERT_EQ(storna(ordine ? "7" : "6", rigaOrdine, oc), 0);
    const test::StratoProva s = strati(art).value(0);
    EXPECT_DOUBLE_EQ(ordine ? s.o : s.i, 3);
    EXPECT_DOUBLE_EQ(ordine ? giacenza(art).o : giacenza(art).i, 3);
    EXPECT_EQ(violazioni(art), 0);
    EXPECT_EQ(valore("SELECT sum(QUANTITA) FROM articoli.tbSituaz0 WHERE NUMERO = $1 AND RIFORD = 800", {qlonglong(art)}).toDouble(), 3);
    // then the "O" row: its quantity goes back, the order it took from is gone
    apriTesta("tbMov24", lato);
    ASSERT_EQ(storna("2", rigaLato, oc), 0);
    EXPECT_EQ(violazioni(art), 0);
    EXPECT_EQ(giacenza(art), prima);
    EXPECT_EQ(conta("SELECT count(*) FROM articoli.tbSituaz0Rid WHERE NUMERO = $1", {qlonglong(art)}), 0);
  }
}

// Question 76 names the missing warehouse cause only when the cause is missing: the
// reversal of a row whose head has none asks it with that reason, the quantity
// question on a row of a head with its cause asks it plain.
TEST_F(StornoTest, TheConfirmationNamesAMissingCauseOnlyWhenTheCauseIsMissing) {
  EXPECT_EQ(TestoDomandaMg(ContestoDaGlobali(), 76), DizionMsg(76));
  EXPECT_FALSE(TestoDomandaMg(ContestoDaGlobali(), 76).contains(DizionMsg(254)));
  EXPECT_EQ(TestoDomandaMg(ContestoDaGlobali(), 76, true), DizionMsg(76) + "\n\n[" + DizionMsg(254) + "]");
  const long art = articolo("SENZACAUSA");
  strato(art, test::St(10, 0, 0, 10, 7));
  testa("tbMov24", {{"TIPO_CAUS", QVariant()}, {"RICARSCON", 0}});
  esegui("INSERT INTO moviment.tbMovv24 (NUMERO_DOC, NUMERO, CODICE, QUANTITA, PREZZ_ACQU, PREZZ_VEND) VALUES ($1, $2, 'SENZACAUSA', 2, 10, 20)",
         {numeroDoc, qlonglong(art)});
  EsitoCanc oc;
  EXPECT_EQ(storna("2", righe("SQZ").value(0).value("SQZ").toLongLong(), oc), -1);
  EXPECT_EQ(oc.domanda, 76);
  EXPECT_EQ(oc.argomentiDomanda, QStringList{DizionMsg(254)});
}

// The reversal's notices carry their message numbers, as every result's do: a row
// whose article is gone (250), a load taken back where no layer of its price stands
// (251) and beyond the article's free quantity (252).
TEST_F(StornoTest, TheReversalsNoticesCarryTheirNumbers) {
  const long art = articolo("AVVISI");
  const qlonglong impegnato = strato(art, test::St(5, 0, 5, 12, 7));
  dettaglio(art, impegnato, "C", 900, 5);
  const struct {
    const char* codice;  // the row's article code
    QVector<int> numeri;
  } cases[] = {{"SPARITO", {250}}, {"AVVISI", {251, 252}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.codice);
    testa("tbMov24", {{"TIPO_CAUS", "C"}, {"CLFR_CAUS", "F"}, {"RICARSCON", 0}});
    esegui("INSERT INTO moviment.tbMovv24 (NUMERO_DOC, NUMERO, CODICE, QUANTITA, UNITA_MIS2, PREZZ_ACQU, PREZZ_VEND, PREZZ_ORIG, "
           "VALUTA, CODICE_CF) VALUES ($1, $2, $3, 2, 1, 10, 20, 10, 1, 7)",
           {numeroDoc, qlonglong(art), c.codice});
    EsitoCanc oc;
    ASSERT_EQ(storna("2", righe("SQZ").value(0).value("SQZ").toLongLong(), oc), 0);
    ASSERT_EQ(oc.avvisi.size(), c.numeri.size());
    for (int i = 0; i < c.numeri.size(); ++i) {
      EXPECT_EQ(oc.numeroAvviso(i), c.numeri[i]) << i;
      EXPECT_EQ(oc.avvisi[i], DizionMsg(c.numeri[i])) << i;
    }
  }
  // The load came off a layer of its own price, below zero; the committed layer is whole.
  EXPECT_EQ(giacenza(art).strati.size(), 2);
}

}  // namespace

// A document's reversal reads only the article columns it needs for all its rows at
// once; a caller in the same operation that asks for the article as posting needs
// it gets the whole master row, read again, and the reversal still has its weights.
TEST_F(StornoTest, TheReversalsNarrowArticleReadGivesOthersTheWholeRow) {
  const long n = articolo("NARROW1", {{"PESONETTO", 2.5}, {"PREZZ_VEN1", 12}});
  std::shared_ptr<db::Connection> cn(connect(articoli).release());
  db::Transaction tx(*cn);
  mg::PercorsoOperazione(*cn, moviment);
  mg::Lotto lotto(*cn);
  const mg::Magazzino m = mg::Magazzino::Di(ContestoDaGlobali(), QString());
  lotto.leggiCodici(m, {"NARROW1"}, QString::fromLatin1(kColonneStorno));
  mg::Scorta* s = mg::Scorta::Di(*cn);
  ASSERT_NE(s, nullptr);
  const auto ridotto = s->Articolo(m, n, true);
  ASSERT_TRUE(ridotto);
  EXPECT_DOUBLE_EQ(ridotto->Value("PESONETTO").toDouble(), 2.5);
  EXPECT_FALSE(ridotto->HasField("PREZZ_VEN1")) << "the reversal's read is the narrow one";
  const auto intero = s->Articolo(m, n);
  ASSERT_TRUE(intero);
  ASSERT_TRUE(intero->HasField("PREZZ_VEN1"));
  EXPECT_DOUBLE_EQ(intero->Value("PREZZ_VEN1").toDouble(), 12);
}

// Changed rows of one table kept back with different columns are written together
// when that is exact: a row that leaves a column out keeps its value; a row that
// sets a column to Null which others leave out is written apart, so that both hold.
TEST_F(StornoTest, KeptRowChangesOfDifferentColumnsKeepWhatEachLeftOut) {
  esegui("INSERT INTO moviment.tbMovvOC (NUMERO_DOC, CODICE, QUANTITA, RUN, NOTE) VALUES "
         "(900, 'A', 10, 0, 'NOTA A'), (900, 'B', 10, 1, 'NOTA B'), (900, 'C', 10, 0, 'NOTA C')");
  struct Caso {
    const char* nome;
    bool nullaC;  // the third row clears its NOTE, which the others leave out
    int istruzioni;
  };
  for (const Caso& k : {Caso{"no Null", false, 1}, Caso{"a Null the others leave out", true, 3}}) {
    SCOPED_TRACE(k.nome);
    std::shared_ptr<db::Connection> cn(connect(moviment).release());
    db::Transaction tx(*cn);
    // the rows outlive the Lotto that keeps their changes
    auto rs = std::make_shared<db::Recordset>();
    rs->OpenParams("SELECT * FROM moviment.tbMovvOC WHERE NUMERO_DOC = 900 ORDER BY SQZ", {}, cn);
    mg::Lotto lotto(*cn);
    lotto.righe(rs, 16);
    rs->MoveFirst();
    rs->SetValue("QUANTITA", 4);
    rs->SetValue("RUN", 1);
    rs->Update();
    rs->MoveNext();
    rs->SetValue("QUANTITA", 6);
    rs->Update();
    rs->MoveNext();
    rs->SetValue("QUANTITA", 8);
    if (k.nullaC) rs->SetValue("NOTE", QVariant());
    rs->Update();
    const qint64 prima = cn->statementsRun();
    lotto.scrivi();
    EXPECT_EQ(cn->statementsRun() - prima, k.istruzioni);
    tx.commit();
    const db::Result r = cn->execute("SELECT CODICE, QUANTITA, RUN, NOTE FROM moviment.tbMovvOC WHERE NUMERO_DOC = 900 ORDER BY SQZ");
    ASSERT_EQ(r.rows(), 3);
    EXPECT_EQ(r.value(0, 1).toDouble(), 4);
    EXPECT_EQ(r.value(0, 2).toInt(), 1);
    EXPECT_EQ(r.text(0, 3), "NOTA A");
    EXPECT_EQ(r.value(1, 1).toDouble(), 6);
    EXPECT_EQ(r.value(1, 2).toInt(), 1) << "the row that left RUN out keeps its own";
    EXPECT_EQ(r.text(1, 3), "NOTA B");
    EXPECT_EQ(r.value(2, 1).toDouble(), 8);
    EXPECT_EQ(r.value(2, 2).toInt(), 0);
    if (k.nullaC) EXPECT_TRUE(r.value(2, 3).isNull());
    else EXPECT_EQ(r.text(2, 3), "NOTA C");
    esegui("UPDATE moviment.tbMovvOC SET QUANTITA = 10, RUN = CASE WHEN CODICE = 'B' THEN 1 ELSE 0 END, "
           "NOTE = 'NOTA ' || CODICE WHERE NUMERO_DOC = 900");
  }
}
