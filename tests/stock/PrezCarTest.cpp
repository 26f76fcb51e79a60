// The purchase price proposal on a small fixture: supplier conditions, their levels,
// the minimum order quantity, and the article's own levels when no condition fits.
#include <gtest/gtest.h>

#include "core/engine/MdDiz.h"
#include "core/engine/Globals.h"
#include "stock/engine/PrezCar.h"
#include "tests/stock/PrezziTest.h"

using namespace morvo;

namespace {

// Proposes purchase prices with PrezCar for one article and checks which price, discounts,
// supplier and level name reach the line. SetUp stores the article, condizione adds supplier
// conditions, and proponi reloads the article's row and runs the proposal on fields prepared by
// campiCon. Those fields start with a price of 999 and discounts of 99, so a value still there
// afterwards was left alone. When several conditions are open, the callback notes in scelte how
// many were offered.
class PrezCarTest : public test::PrezziTest {
 protected:
  void SetUp() override {
    PrezziTest::SetUp();
    // The article's own levels: its usual supplier 99.
    art = articolo("ACQ-1", {{"CODICE_CF", 99}, {"PREZZ_VEN1", 7.7}, {"QUANT_RIOR", 12}, {"PREZZ_LIST", 20},
                             {"SCONTO", 1}, {"SCONTO200", 0.5}, {"SCONTO204", 0.25}, {"ACQ2B", 30}, {"PREZZ_LIS2", 18},
                             {"SCONTO2", 2}, {"SCONTO201", 1}, {"SCONTO205", 0}});
  }
  // The condition of supplier 120 whose ACQ2B is 100 and ACQ3B 500.
  void condizione(const QVariantMap& extra = {}) {
    // Each level has a price and three discounts: PREZZ_LIST with SCONTO, SCONTO200 and SCONTO204,
    // then PREZZ_LIS2 from 100 pieces and PREZZ_LIS3 from 500. The blanks around F-778 are there
    // to show that the code comes back trimmed.
    QVariantMap c{{"NUMERO", qlonglong(art)}, {"CODICE_CF", 120}, {"NOMINATIVO", "FORNITORE 120"}, {"CODICE1", " F-778 "},
                  {"PREZZ_LIST", 10}, {"SCONTO", 5}, {"SCONTO200", 2}, {"SCONTO204", 1},
                  {"ACQ2B", 100}, {"PREZZ_LIS2", 9}, {"SCONTO2", 6}, {"SCONTO201", 3}, {"SCONTO205", 1.5},
                  {"ACQ3B", 500}, {"PREZZ_LIS3", 8}, {"SCONTO3", 7}, {"SCONTO202", 4}, {"SCONTO206", 2},
                  {"NOTE1", "CONSEGNA IN 10 GG"}, {"NOTE2", "IMBALLO INCLUSO"}, {"DLVCND", "FRANCO ARRIVO"}};
    // insert() replaces the value of an existing key, so extra can override a default as well as
    // add a column.
    for (auto i = extra.constBegin(); i != extra.constEnd(); ++i) c.insert(i.key(), i.value());
    inserisci("tbArtForn", c);
  }
  int proponi(const IngressoPrezzo& in, const QString& party, CampiRiga& campi) {
    // Reloaded on each call, so that a change a test has just made to the article's row is seen.
    rs = riga(art);
    Errore errore;
    return PrezCar(
        *cn, in, party, *rs, campi,
        [this](std::shared_ptr<db::Recordset> righe, CampiRiga&) {
          scelte.append(righe->RecordCount());
          // Accepts without writing to the fields, so a price of 999 after a choice shows that the
          // proposal itself wrote none.
          return true;
        },
        errore);
  }
  static CampiRiga campiCon(double q) {
    CampiRiga c;
    c.quantita = q;
    c.prezzo = Denaro::DaTesto("999");
    c.sconto = c.sconto2 = c.sconto3 = 99;
    return c;
  }
  long art = 0;
  std::shared_ptr<db::Recordset> rs;
  QList<int> scelte;
};

TEST_F(PrezCarTest, TheQuantityPicksTheConditionsLevel) {
  condizione();
  struct Caso {
    double q;
    int level;
    double price, d1, d2, d3;
  };
  // A level starts at its own quantity: 50 stays on the first, exactly 100 already takes the
  // second at 9, and 600 passes 500 and takes the third at 8.
  for (const Caso& c : {Caso{50, 1, 10, 5, 2, 1}, Caso{100, 2, 9, 6, 3, 1.5}, Caso{600, 3, 8, 7, 4, 2}}) {
    SCOPED_TRACE(c.q);
    CampiRiga f = campiCon(c.q);
    ASSERT_EQ(proponi(ordineFornitore(), "120", f), 0);
    EXPECT_EQ(f.nomeListino, QString("(%1°) ").arg(c.level) + DizionMsg(1114));
    EXPECT_DOUBLE_EQ(f.prezzo.comeDouble(), c.price);
    EXPECT_DOUBLE_EQ(f.sconto, c.d1);
    EXPECT_DOUBLE_EQ(f.sconto2, c.d2);
    EXPECT_DOUBLE_EQ(f.sconto3, c.d3);
    EXPECT_EQ(f.fornitore, QString("120"));
    EXPECT_EQ(f.codiceParte, QString("F-778"));
    EXPECT_EQ(f.noteFornitore, QString("CONSEGNA IN 10 GG+IMBALLO INCLUSO"));
    EXPECT_EQ(f.var, QString());  // the delivery condition only with CnfVarSet 6
  }
  EXPECT_TRUE(scelte.isEmpty());
  IngressoPrezzo in = ordineFornitore();
  // Company settings travel inside the input, so this changes the proposals made with `in` and no
  // others.
  in.ditta.CnfVarSet = 6;
  CampiRiga f = campiCon(50);
  ASSERT_EQ(proponi(in, "120", f), 0);
  EXPECT_EQ(f.var, QString("FRANCO ARRIVO"));
}

TEST_F(PrezCarTest, AConditionWithoutListPriceUsesTheArticlesLevels) {
  // Without a list price the condition still names the supplier, but price and level come from the
  // article: 50 reaches its ACQ2B of 30, hence the second level at 18 with discount 2.
  condizione({{"PREZZ_LIST", 0}});
  CampiRiga f = campiCon(50);
  ASSERT_EQ(proponi(ordineFornitore(), "120", f), 0);
  EXPECT_EQ(f.nomeListino, "(2°) " + DizionMsg(1114));
  EXPECT_EQ(f.prezzo.testo(), QString("18"));
  EXPECT_DOUBLE_EQ(f.sconto, 2);
  EXPECT_EQ(f.fornitore, QString("120"));
}

TEST_F(PrezCarTest, AnEndedConditionIsNotFoundAndTheArticlesPriceGoesBackMarked) {
  // Ended one day before the document date 150324. The quantity 10 stays below the article's 30,
  // so its first level applies, and the asterisk after 120 marks a party without a condition in
  // force.
  condizione({{"DATAF", "140324"}});
  CampiRiga f = campiCon(10);
  ASSERT_EQ(proponi(ordineFornitore(), "120", f), 0);
  EXPECT_EQ(f.nomeListino, "(1°) " + DizionMsg(1114));
  EXPECT_EQ(f.prezzo.testo(), QString("20"));
  EXPECT_DOUBLE_EQ(f.sconto, 1);
  EXPECT_DOUBLE_EQ(f.sconto2, 0.5);
  EXPECT_DOUBLE_EQ(f.sconto3, 0.25);
  EXPECT_EQ(f.fornitore, QString("120*"));
  // Ending on the document date, or later, it is found; the dates compare as dates.
  for (const char* end : {"150324", "010424"}) {
    SCOPED_TRACE(end);
    // As text 010424 sorts before 150324 and would look ended; as a date it is later.
    admin->execute("UPDATE tbArtForn SET DATAF = $1", {end});
    f = campiCon(10);
    ASSERT_EQ(proponi(ordineFornitore(), "120", f), 0);
    EXPECT_EQ(f.fornitore, QString("120"));
    EXPECT_EQ(f.prezzo.testo(), QString("10"));
  }
}

TEST_F(PrezCarTest, TheMinimumOrderQuantityRaisesASmallerQuantity) {
  condizione({{"QUANT_RIOR", 24}});
  struct Caso {
    double articleRior, q, expected;
  };
  // The condition's minimum of 24 lifts 10 to 24 while the article's own QUANT_RIOR is 12. When
  // the article also says 24 the 10 is kept, and 30 is above the minimum anyway.
  for (const Caso& c : {Caso{12, 10, 24}, Caso{24, 10, 10}, Caso{12, 30, 30}}) {
    SCOPED_TRACE(c.q);
    admin->execute("UPDATE tbArticoli SET QUANT_RIOR = $1 WHERE NUMERO = $2", {c.articleRior, qlonglong(art)});
    CampiRiga f = campiCon(c.q);
    ASSERT_EQ(proponi(ordineFornitore(), "120", f), 0);
    EXPECT_DOUBLE_EQ(f.quantita, c.expected);
  }
}

TEST_F(PrezCarTest, LevelsThreeAndFourCountOnlyAfterLevelTwo) {
  // With ACQ2B at 0 the second level is not in use, and the search stops there: 300 is above
  // ACQ3B, yet the first level's 10 is proposed.
  condizione({{"ACQ2B", 0}, {"ACQ3B", 200}});
  CampiRiga f = campiCon(300);
  ASSERT_EQ(proponi(ordineFornitore(), "120", f), 0);
  EXPECT_EQ(f.nomeListino, "(1°) " + DizionMsg(1114));
  EXPECT_EQ(f.prezzo.testo(), QString("10"));
}

TEST_F(PrezCarTest, ALoadWithoutPartyTakesTheBasePriceWhateverTheConditions) {
  condizione();
  IngressoPrezzo in = ordineFornitore();
  in.TIPO_CAUS = "C";
  in.CLFR_CAUS = " ";
  // With 600 the condition's third level would apply; the article's PREZZ_VEN1 and its usual
  // supplier 99 show that no condition was consulted. The discounts are cleared to 0, not left at
  // 99.
  CampiRiga f = campiCon(600);
  ASSERT_EQ(proponi(in, "", f), 0);
  EXPECT_EQ(f.prezzo.testo(), QString("7.7"));
  EXPECT_DOUBLE_EQ(f.sconto, 0);
  EXPECT_DOUBLE_EQ(f.sconto2, 0);
  EXPECT_DOUBLE_EQ(f.sconto3, 0);
  EXPECT_EQ(f.nomeListino, "(1°) " + DizionMsg(1114));
  EXPECT_EQ(f.fornitore, QString("99"));
}

TEST_F(PrezCarTest, SeveralSuppliersAreLeftToTheUserExceptForCauseKindP) {
  condizione();
  // Stored second, but ALTRO FORNITORE sorts before FORNITORE 120; the cause kind P case below
  // depends on that order.
  condizione({{"CODICE_CF", 130}, {"NOMINATIVO", "ALTRO FORNITORE"}, {"PREZZ_LIST", 11}});
  // A request for quotation to nobody in particular: both conditions.
  IngressoPrezzo in = ordineFornitore();
  in.codice = "2";
  in.CLFR_CAUS = "C";
  CampiRiga f = campiCon(50);
  // The party 120 does not narrow the search for this kind of document, so the callback is offered
  // 2 conditions.
  ASSERT_EQ(proponi(in, "120", f), 0);
  EXPECT_EQ(scelte, QList<int>{2});
  EXPECT_EQ(f.prezzo.testo(), QString("999"));  // the window writes the choice, not the proposal

  scelte.clear();
  // Kind P skips the question and takes just the supplier from the first condition; price and list
  // name stay as they were.
  in.TIPO_CAUS = "P";
  in.CLFR_CAUS = "C";
  f = campiCon(50);
  ASSERT_EQ(proponi(in, "", f), 0);
  EXPECT_TRUE(scelte.isEmpty());
  EXPECT_EQ(f.prezzo.testo(), QString("999"));
  EXPECT_EQ(f.nomeListino, QString());
  EXPECT_EQ(f.fornitore, QString("130"));  // the first condition, in name order

  // Cause kind "P" of a party asks for that party's conditions only.
  f = campiCon(50);
  ASSERT_EQ(proponi(in, "120", f), 0);
  EXPECT_EQ(f.fornitore, QString("120"));
  // A supplier order is for its supplier's conditions only.
  f = campiCon(50);
  ASSERT_EQ(proponi(ordineFornitore(), "130", f), 0);
  EXPECT_TRUE(scelte.isEmpty());
  EXPECT_EQ(f.prezzo.testo(), QString("11"));
}

TEST_F(PrezCarTest, ATracedSupplierOrderTakesTheConditionOfItsCustomer) {
  condizione();
  // Both conditions belong to supplier 120 and differ in CODICE_CFC. The order's customer 5
  // singles out this one, so there is no choice to ask for.
  condizione({{"CODICE_CFC", 5}, {"PREZZ_LIST", 9.5}});
  IngressoPrezzo in = ordineFornitore();
  in.ditta.CnfTracOrd = true;
  in.clienteOrdine = "5";
  CampiRiga f = campiCon(50);
  ASSERT_EQ(proponi(in, "120", f), 0);
  EXPECT_TRUE(scelte.isEmpty());
  EXPECT_EQ(f.prezzo.testo(), QString("9.5"));
}

}  // namespace
