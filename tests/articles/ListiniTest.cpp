// The ten sale price lists of the article card, in the discount and the markup view.
#include <gtest/gtest.h>

#include "core/engine/MdDiz.h"
#include "core/engine/Globals.h"
#include "platform/sys/Format.h"
#include "tests/articles/ArticoliTest.h"

using namespace morvo;

namespace {

class ListiniTest : public test::ArticoliTest {
 protected:
  void SetUp() override {
    ArticoliTest::SetUp();
    vite = articolo("VITE-M8", "VITE INOX M8X20 TE", 10);
    cn->execute("UPDATE tbArticoli SET PREZZ_VEN10 = 100, SCONTO10 = 10, SCONTO100 = 5, SCONTO110 = 2, PERC_IV1 = 22, "
                "PREZZ_VEN1 = 50, RICARICO1 = 30, RICARICO2 = 100, PREZZ_VEN31 = 80, SCONTO31 = 25, SCONTO106 = 10, "
                "SCONTO116 = 0, RICARICO21 = 40, FISSOIVATO = 9.9 WHERE NUMERO = $1",
                {qlonglong(vite)});
    CnfPrdFSc = true;  // the card keeps the view chosen last
  }
  void apriScheda() {
    ASSERT_TRUE(apriFinestra());
    w->SSTab1->setCurrentIndex(1);
    ASSERT_EQ(w->SSTab1->currentIndex(), 1);
  }
  static QString prezzo(double v) { return Format(v, "#,##0.00"); }
  long vite = 0;
};

TEST_F(ListiniTest, TheDiscountViewCascadesTheThreeDiscounts) {
  apriScheda();
  EXPECT_TRUE(w->Option2->isChecked());
  EXPECT_EQ(w->Label83->text(), DizionMsg(1114));
  EXPECT_EQ(w->Label17->text(), DizionMsg(797));
  EXPECT_EQ(w->Label3->text(), DizionMsg(798));
  EXPECT_EQ(w->Prezzo[0]->DataField(), QString("PREZZ_VEN10"));
  EXPECT_EQ(w->Sconto2[4]->DataField(), QString("SCONTO104"));
  EXPECT_EQ(w->Sconto3[4]->DataField(), QString("SCONTO114"));
  // 100 -> 90 -> 85.5 -> 83.79, and 102.2238 with VAT at 22%.
  EXPECT_EQ(w->Netto[0]->text(), prezzo(83.79));
  EXPECT_EQ(w->Ivato[0]->text(), prezzo(102.2238));
  EXPECT_EQ(w->Ivato[0]->text(), prezzo(102.22));
  EXPECT_TRUE(w->MaskEdBox33->isEnabled());
  // List 7 stands on the second page, row 2.
  w->VScroll2->setValue(2);
  EXPECT_EQ(w->Label3->text(), DizionMsg(799));
  EXPECT_EQ(w->Prezzo[1]->DataField(), QString("PREZZ_VEN31"));
  EXPECT_EQ(w->Sconto1[1]->DataField(), QString("SCONTO31"));
  EXPECT_EQ(w->Sconto2[1]->DataField(), QString("SCONTO106"));
  EXPECT_EQ(w->Sconto3[1]->DataField(), QString("SCONTO116"));
  EXPECT_EQ(w->Prezzo[1]->text(), QString("80,00"));  // in the configured separators
  EXPECT_EQ(w->Netto[1]->text(), prezzo(54));  // 80 -> 60 -> 54
  w->Option1->click();
  EXPECT_EQ(w->Sconto3[1]->DataField(), QString("RICARICO21"));
  EXPECT_EQ(w->Netto[1]->text(), prezzo(70));  // 50 + 40%
}

TEST_F(ListiniTest, TheMarkupViewPricesFromTheBaseCost) {
  CnfPrdFSc = false;  // the card opens on the markup view
  apriScheda();
  EXPECT_TRUE(w->Option1->isChecked());
  EXPECT_EQ(w->Label83->text(), DizionMsg(794));
  EXPECT_EQ(w->Label17->text(), DizionMsg(1117));
  // The heading over the markups, which take the room of the discounts they replace.
  EXPECT_EQ(w->Label17->x(), w->Sconto3[0]->x());
  EXPECT_EQ(w->Prezzo[0]->DataField(), QString("PREZZ_VEN1"));
  EXPECT_EQ(w->Prezzo[0]->toolTip(), DizionMsg(800));
  EXPECT_EQ(w->Sconto3[0]->DataField(), QString("RICARICO1"));
  // 50 and 30% give 65, whatever the list prices.
  EXPECT_EQ(w->Netto[0]->text(), prezzo(65));
  EXPECT_EQ(w->Ivato[0]->text(), prezzo(79.3));
  EXPECT_EQ(w->Netto[1]->text(), prezzo(100));
  for (int r = 1; r < 5; ++r) EXPECT_TRUE(w->Prezzo[r]->isHidden()) << r;
  for (int r = 0; r < 5; ++r) {
    EXPECT_TRUE(w->Sconto1[r]->isHidden()) << r;
    EXPECT_TRUE(w->Sconto2[r]->isHidden()) << r;
  }
  EXPECT_FALSE(w->MaskEdBox33->isEnabled());
  // Back to the discount view.
  w->Option2->click();
  EXPECT_EQ(w->Prezzo[0]->DataField(), QString("PREZZ_VEN10"));
  EXPECT_EQ(w->Prezzo[0]->toolTip(), QString());
  EXPECT_EQ(w->Label17->x(), 4365 / 15);
  EXPECT_FALSE(w->Prezzo[3]->isHidden());
}

TEST_F(ListiniTest, WithoutThePurchasePriceRightNoBoxGivesTheBaseCostAway) {
  NoPrezAcq = true;
  CnfPrdFSc = false;
  apriScheda();
  ASSERT_TRUE(w->Option1->isChecked());
  EXPECT_TRUE(w->Prezzo[0]->isHidden());
  EXPECT_TRUE(w->Prezzo[0]->DataField().isEmpty());
  EXPECT_EQ(w->Prezzo[0]->text(), QString());
  // The markups stay; no net price from which the cost could be worked back.
  EXPECT_EQ(w->Sconto3[0]->text(), QString("30,00"));
  for (int r = 0; r < 5; ++r) {
    EXPECT_EQ(w->Netto[r]->text(), QString()) << r;
    EXPECT_EQ(w->Ivato[r]->text(), QString()) << r;
  }
  // The sale lists of the discount view are the user's to see.
  w->Option2->click();
  EXPECT_FALSE(w->Prezzo[0]->isHidden());
  EXPECT_EQ(w->Netto[0]->text(), prezzo(83.79));
}

TEST_F(ListiniTest, ATypedPriceIsCheckedAndRecomputed) {
  apriScheda();
  MaskEdBox* sc = w->Sconto1[0];
  sc->clear();
  digita(sc, "x");
  boxes->answer(vbOK, DizionMsg(223));
  lascia(sc);
  EXPECT_EQ(sc->text(), QString("10,00"));
  EXPECT_EQ(w->Netto[0]->text(), prezzo(83.79));
  sc->clear();
  digita(sc, "20");
  lascia(sc);
  EXPECT_EQ(w->Netto[0]->text(), prezzo(74.48));  // 100 -> 80 -> 76 -> 74.48
  // A price typed with a decimal comma, saved with the card.
  MaskEdBox* p = w->Prezzo[0];
  p->clear();
  digita(p, "120,50");
  lascia(p);
  w->SSTab1->setCurrentIndex(0);
  EXPECT_DOUBLE_EQ(valore("SELECT PREZZ_VEN10 FROM tbArticoli WHERE NUMERO = $1", {qlonglong(vite)}).toDouble(), 120.5);
  EXPECT_DOUBLE_EQ(valore("SELECT SCONTO10 FROM tbArticoli WHERE NUMERO = $1", {qlonglong(vite)}).toDouble(), 20.0);
}

}  // namespace
