// The amounts of a line (unit net amount, with VAT, line totals, margin) from the
// values entered, the formula of the quantity and price step, and the dialog's
// fields that recompute them: the list and unit selectors, the exchange rate, the
// purchase price, the customer-order reference.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "core/engine/MdDiz.h"
#include "core/windows/CollForm.h"
#include "core/engine/Globals.h"
#include "stock/windows/InterfacceStock.h"
#include "stock/engine/MdTotRiga.h"
#include "stock/windows/frmSeekA/SeekAInterno.h"
#include "tests/stock/SeekATest.h"
#include "stock/windows/MdCalcQtaLst.h"
#include "platform/db/Recordset.h"
#include <QScrollBar>
#include <QVBoxLayout>

using namespace morvo;

namespace {

// One row of the table: the values entered, the rules in force and the four amounts expected.
// Where no VAT applies, the last two repeat the first two.
struct CasoTot {
  const char* what;
  VociRiga voci;
  RegoleRiga regole;
  double unitario, totale, unitarioIvato, totaleIvato;
};

// A discount left out stays empty rather than 0. Factor, VAT, exchange rate and cost keep the
// defaults of VociRiga, and the cases set them afterwards where they matter.
VociRiga voci(double q, double p, double d1, std::optional<double> d2 = std::nullopt, std::optional<double> d3 = std::nullopt) {
  VociRiga v;
  v.quantita = q;
  v.prezzo = Denaro::Di(p);
  v.sconto1 = d1;
  v.sconto2 = d2;
  v.sconto3 = d3;
  return v;
}

// With dc the line total is taken from the unrounded unit amount and rounded once; without it the
// rounded unit amount is multiplied. For 3.333 x 3 that is 9.999, hence 10.00, against 3.33 x 3 =
// 9.99.
RegoleRiga regole(bool dc, int noFatMlt = 0, int numDecD = 2, int numDec = 2) {
  RegoleRiga r;
  r.dc = dc;
  r.noFatMlt = noFatMlt;
  r.numDecD = numDecD;
  r.numDec = numDec;
  return r;
}

TEST(TotRigaTest, TheLineAmountsOfTheCases) {
  VociRiga ricarico = voci(2, 10, 25);
  // Turns the first percentage from a discount into a markup: 10 plus 25 % is 12.50, and two
  // pieces make 25.00.
  ricarico.ricarScon = false;
  VociRiga modo4 = voci(10, 4, 0);
  // In mode 4 both amounts expected are 10.00, which is 4 x 2.5 without the quantity of 10.
  modo4.fattore = 2.5;
  VociRiga modo6 = voci(10, 4, 0);
  // Here the unit amount is 4 x 1.5 = 6.00. With CnfDC the line total is that same 6.00, without
  // it the quantity enters as well and gives 60.00.
  modo6.fattore = 1.5;
  VociRiga banco = voci(2, 3.4, 0);
  // With numDec at 0 the price of 3.4 becomes 3, and two make 6. The VAT code and rate are filled
  // in to show that a line of code 60 adds none.
  banco.codice60 = true;
  banco.codiceIva1 = 22;
  banco.percIva1 = 22.0;
  VociRiga iva = voci(2, 10, 0);
  iva.codiceIva1 = 22;
  iva.percIva1 = 22.0;
  VociRiga cambio = voci(3, 10, 0);
  cambio.cambio = 1.1;
  // 0.125 is exact in binary, so this is a true tie at the cent: away from zero gives 0.13, where
  // rounding to even would give 0.12.
  VociRiga mezzo = voci(1, 0.125, 0);
  VociRiga modo1 = voci(3, 10, 10);
  // The factor multiplies the price and the discount comes off the product: 10 x 2 = 20, less 10 %
  // is 18, times 3 is 54.
  modo1.fattore = 2;
  const CasoTot cases[] = {
      {"10, 5 and empty with CnfDC", voci(3, 10, 10, 5), regole(true), 8.55, 25.65, 8.55, 25.65},
      {"10, 5 and empty without CnfDC", voci(3, 10, 10, 5), regole(false), 8.55, 25.65, 8.55, 25.65},
      {"3.333 x 3 rounded once", voci(3, 3.333, 0), regole(true), 3.33, 10.00, 3.33, 10.00},
      {"3.333 x 3 rounded first", voci(3, 3.333, 0), regole(false), 3.33, 9.99, 3.33, 9.99},
      {"markup 25 over 10", ricarico, regole(false), 12.50, 25.00, 12.50, 25.00},
      {"factor mode 4", modo4, regole(true, 4), 10.00, 10.00, 10.00, 10.00},
      {"factor mode 4 without CnfDC", modo4, regole(false, 4), 10.00, 10.00, 10.00, 10.00},
      {"factor mode 6 with CnfDC", modo6, regole(true, 6), 6.00, 6.00, 6.00, 6.00},
      {"factor mode 6 without CnfDC", modo6, regole(false, 6), 6.00, 60.00, 6.00, 60.00},
      {"factor mode 1", modo1, regole(false, 1), 18.00, 54.00, 18.00, 54.00},
      {"code 60 in whole units, no VAT", banco, regole(false, 0, 2, 0), 3.00, 6.00, 3.00, 6.00},
      {"sale VAT 22", iva, regole(false), 10.00, 20.00, 12.20, 24.40},
      {"exchange rate 1.10", cambio, regole(false), 11.00, 33.00, 11.00, 33.00},
      {"half away from zero", mezzo, regole(false), 0.13, 0.13, 0.13, 0.13},
  };
  for (const CasoTot& c : cases) {
    SCOPED_TRACE(c.what);
    const TotaliRiga t = CalcTot(c.voci, c.regole);
    EXPECT_NEAR(t.unitario.comeDouble(), c.unitario, 1e-9);
    EXPECT_NEAR(t.totale.comeDouble(), c.totale, 1e-9);
    EXPECT_NEAR(t.unitarioIvato.comeDouble(), c.unitarioIvato, 1e-9);
    EXPECT_NEAR(t.totaleIvato.comeDouble(), c.totaleIvato, 1e-9);
  }
  // The margin over the cost: 25.00 over a cost of 10.00; none over no cost.
  ricarico.costo = Denaro::DaValore(10);
  // The margin is a percentage on the cost of one unit: (12.50 - 10) / 10 = 25 %.
  EXPECT_NEAR(*CalcTot(ricarico, regole(false)).margine, 25.0, 1e-9);
  // With no cost there is nothing to divide by, so the margin is absent instead of zero.
  ricarico.costo = Denaro();
  EXPECT_FALSE(CalcTot(ricarico, regole(false)).margine.has_value());
}

// Awkward amounts through the line's amounts: the unit amount, the line total and
// its VAT equal the server's numeric arithmetic of the same figures to the cent (a
// double chain gives 0.1 x 3 = 0.30000000000000004 and 1.005 rounded 1.00).
class TotRigaDbTest : public test::MorvoDbTest {};

TEST_F(TotRigaDbTest, AwkwardAmountsGiveTheServersNumericFigures) {
  auto cn = connect("ARTICOLI");
  // The server's figure travels as text and is read back into a Denaro before being written out.
  // No double comes between, and both sides of the comparison have the same written form.
  const auto server = [&](const QString& espressione) {
    return Denaro::DaTesto(cn->execute("SELECT (" + espressione + ")::text").value(0, 0).toString()).testo();
  };
  struct Caso {
    const char* nome;
    const char* prezzo;  // the price as typed, exact
    double quantita, sconto1;
    std::optional<double> sconto2, sconto3;
    bool dc;
    const char *unitario, *totale, *ivato;  // the server's figures (VAT at 22 %)
  };
  // The expressions repeat the order of rounding, which is what decides the last cent. Two
  // discounts round to 8 decimals between them; 1001 x 0.005 with CnfDC is 5.005, so 5.01, whereas
  // the rounded unit of 0.01 would have made 10.01. The last row has sixteen significant digits,
  // about the limit of what a double can hold.
  const Caso casi[] = {
      {"0.1 three times", "0.1", 3, 0, {}, {}, false, "round(0.1, 2)", "round(0.1, 2) * 3", "round(round(0.1, 2) * 3 * 1.22, 2)"},
      {"a third off, twice", "100", 1, 33.333333, 33.333333, {}, false,
       "round(round(100 - 100 * 0.33333333, 8) - round(100 - 100 * 0.33333333, 8) * 0.33333333, 2)",
       "round(round(100 - 100 * 0.33333333, 8) - round(100 - 100 * 0.33333333, 8) * 0.33333333, 2)",
       "round(round(round(100 - 100 * 0.33333333, 8) - round(100 - 100 * 0.33333333, 8) * 0.33333333, 2) * 1.22, 2)"},
      {"1001 x 0.005 with CnfDC", "0.005", 1001, 0, {}, {}, true, "round(0.005, 2)", "round(1001 * 0.005, 2)",
       "round(round(1001 * 0.005, 2) * 1.22, 2)"},
      {"1.005 half up", "1.005", 1, 0, {}, {}, false, "round(1.005, 2)", "round(1.005, 2)", "round(round(1.005, 2) * 1.22, 2)"},
      {"19.99 at 22 %", "19.99", 7, 0, {}, {}, false, "19.99", "19.99 * 7", "round(19.99 * 7 * 1.22, 2)"},
      {"fourteen whole digits", "12345678901234.57", 3, 0, {}, {}, false, "12345678901234.57", "12345678901234.57 * 3",
       "round(12345678901234.57 * 3 * 1.22, 2)"},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    VociRiga v;
    v.quantita = c.quantita;
    // The price is read from its text because a double could not hold 1.005 or 0.1 exactly, and
    // the tie to be tested would already be lost.
    v.prezzo = Denaro::DaTesto(c.prezzo);
    v.sconto1 = c.sconto1;
    v.sconto2 = c.sconto2;
    v.sconto3 = c.sconto3;
    v.codiceIva1 = 22;
    v.percIva1 = 22.0;
    RegoleRiga r;
    r.dc = c.dc;
    const TotaliRiga t = CalcTot(v, r);
    EXPECT_EQ(t.unitario.testo(), server(c.unitario));
    // Both totals are brought to two decimals first, so that cents are compared whatever scale the
    // product carries.
    EXPECT_EQ(t.totale.arrotondato(2).testo(), server(QString("round(%1, 2)").arg(c.totale)));
    EXPECT_EQ(t.totaleIvato.testo(), server(c.ivato));
  }
}

// The operands are text as typed, with a comma for decimals, and are worked through from left to
// right. Operator 2 multiplies, 0 adds and 3 divides: "2,5" times "4" plus "1" gives 11. An
// operand that is not a number, or a division by zero, makes the function return false.
TEST(TotRigaTest, TheFormulaOfTheQuantityAndPriceStep) {
  const struct {
    FormulaQta f;
    int mode;
    bool ok;
    double r;
  } cases[] = {
      {{QString(), 2, 2, {}, {}, {}, "2", "3", "", false}, 0, true, 6},
      {{QString(), 2, 2, {}, {}, {}, "2", "3", "4", false}, 0, true, 24},
      {{QString(), 2, 0, {}, {}, {}, "2,5", "4", "1", false}, 0, true, 11},
      {{QString(), 2, 2, {}, {}, {}, "2", "3", "4", false}, 3, true, 6},  // mode 3 takes two operands
      {{QString(), 3, 2, {}, {}, {}, "2", "0", "", false}, 0, false, 0},  // by zero
      {{QString(), 1, 2, {}, {}, {}, "x", "1", "", false}, 0, false, 0},
      {{QString(), 2, 2, {}, {}, {}, "2", "3", "0", false}, 0, true, 6},  // a third operand 0 is none
  };
  for (const auto& c : cases) {
    // Starting from -1, a value no case expects, shows up a formula that reports success without
    // writing its result. After a refusal r is not looked at.
    double r = -1;
    EXPECT_EQ(RisultatoFormula(c.f, c.mode, r), c.ok) << c.f.operando1.toStdString() << " " << c.f.operando2.toStdString();
    if (c.ok) {
      EXPECT_DOUBLE_EQ(r, c.r);
    }
  }
}

class CampiTest : public test::SeekATest {
 protected:
  void SetUp() override {
    SeekATest::SetUp();
    // List 1: 10.00 less 10 and 5; list 10: 40.00 less 4; purchase lists 1 and 3.
    vite = articolo("VITE", "VITE INOX", 100,
                    {{"PREZZ_VEN10", 10.0}, {"SCONTO10", 10.0}, {"SCONTO100", 5.0}, {"PREZZ_VEN34", 40.0}, {"SCONTO34", 4.0},
                     {"SCONTO109", 0.0}, {"SCONTO119", 0.0}, {"RICARICO24", 33.0}, {"PREZZ_LIST", 7.0}, {"SCONTO", 2.0},
                     {"PREZZ_LIS3", 6.0}, {"SCONTO3", 3.0}, {"PREZZ_VEN1", 5.0}, {"CODICE_CAT", 4}, {"CODICE_CAT10", 9}});
  }
  // Some tests open this order more than once, so a window still registered as "Sei" is taken out
  // before the next one goes in. RICARSCON at 1 makes the line's percentage a discount, at 0 a
  // markup.
  test::ChiamanteProva* ordine(bool ricarscon = true) {
    if (CollForm.Contains("Sei")) CollForm.Remove("Sei");
    return documento("Sei", "tbMovOC", {{"TIPO_CAUS", "X"}, {"CLFR_CAUS", "C"}, {"RICARSCON", ricarscon ? 1 : 0}});
  }
  long vite = 0;
};

TEST_F(CampiTest, TheTotalsOfTheFieldsWithAndWithoutCnfDC) {
  for (bool dc : {true, false}) {
    SCOPED_TRACE(dc ? "CnfDC" : "no CnfDC");
    // The setting is a global and is put in place before the dialog opens, since the amounts are
    // computed as soon as the article and quantity are entered.
    CnfDC = dc;
    scegli(ordine(), "6", [&](frmSeekA* f) {
      digita(f->MaskEdBox6, "VITE");
      quantita(f, "3");
      EXPECT_DOUBLE_EQ(seeka::Numero(f->MaskEdBox2->text()), seeka::Numero(QString("10,00")));
      EXPECT_DOUBLE_EQ(seeka::Numero(f->MaskEdBox3->text()), seeka::Numero(QString("10,00")));
      EXPECT_DOUBLE_EQ(seeka::Numero(f->MaskEdBox9->text()), seeka::Numero(QString("5,00")));
      EXPECT_DOUBLE_EQ(seeka::Numero(f->MaskEdBox5->text()), seeka::Numero(QString("8,55")));
      EXPECT_EQ(f->Text2->Text(), QString("25,65"));
      // A change of a discount recomputes them.
      clic(f->MaskEdBox12);
      f->MaskEdBox12->selectAll();
      // A third discount of 10 takes the unit amount from 8.55 to 7.695, shown as 7.70. With CnfDC
      // the total is 7.695 x 3 = 23.085, so 23.09; without it, 7.70 x 3 = 23.10. The first
      // figures, 8.55 and 25.65, could not tell the two settings apart.
      QTest::keyClicks(f->MaskEdBox12, "10");
      // The recomputation comes with leaving the box, not with the typing.
      tab();
      EXPECT_DOUBLE_EQ(seeka::Numero(f->MaskEdBox5->text()), seeka::Numero(QString("7,70")));
      EXPECT_EQ(f->Text2->Text(), dc ? QString("23,09") : QString("23,10"));
      test::SeekATest::foto(f, dc ? "seeka-totali-dc" : "seeka-totali");
      tasto(Qt::Key_Escape);
    });
  }
}

TEST_F(CampiTest, TheListSelectorReadsTheColumnsOfItsListAndSide) {
  scegli(ordine(), "6", [&](frmSeekA* f) {
    digita(f->MaskEdBox6, "VITE");
    quantita(f, "1");
    EXPECT_EQ(f->Label2->text().left(4), QString("(1°)"));
    // The list shown again changes nothing.
    f->MaskEdBox2->SetText("99,00");
    f->Combo2->setCurrentIndex(0);
    EXPECT_DOUBLE_EQ(seeka::Numero(f->MaskEdBox2->text()), seeka::Numero(QString("99,00")));
    // List 10 ("0"): its columns, and "10" in the label.
    f->Combo2->setCurrentIndex(f->Combo2->findText("0"));
    EXPECT_EQ(f->Label2->text().left(5), QString("(10°)"));
    EXPECT_DOUBLE_EQ(seeka::Numero(f->MaskEdBox2->text()), seeka::Numero(QString("40,00")));
    EXPECT_DOUBLE_EQ(seeka::Numero(f->MaskEdBox3->text()), seeka::Numero(QString("4,00")));
    EXPECT_DOUBLE_EQ(seeka::Numero(f->MaskEdBox13->text()), seeka::Numero(QString("9")));
    // 40 less 4 % is 38.40: changing the list also recomputes the unit amount.
    EXPECT_DOUBLE_EQ(seeka::Numero(f->MaskEdBox5->text()), seeka::Numero(QString("38,40")));
    tasto(Qt::Key_Escape);
  });
  // Markup mode reads the list's markup column.
  scegli(ordine(false), "6", [&](frmSeekA* f) {
    digita(f->MaskEdBox6, "VITE");
    quantita(f, "1");
    f->Combo2->setCurrentIndex(f->Combo2->findText("0"));
    // Same list as before, but the percentage box now takes 33 from RICARICO24 instead of the
    // discount of 4.
    EXPECT_DOUBLE_EQ(seeka::Numero(f->MaskEdBox3->text()), seeka::Numero(QString("33,00")));
    tasto(Qt::Key_Escape);
  });
  // The purchase side: list 1 PREZZ_LIST and SCONTO, list 3 PREZZ_LIS3 and SCONTO3.
  test::ChiamanteProva* of = documento("Sette", "tbMovOF", {{"TIPO_CAUS", "X"}, {"CLFR_CAUS", "F"}, {"RICARSCON", 1}});
  scegli(of, "7", [&](frmSeekA* f) {
    digita(f->MaskEdBox6, "VITE");
    quantita(f, "1");
    ASSERT_EQ(f->Combo2->count(), 4);
    // The index counts from 0, so 2 is purchase list 3. Going back to index 0 afterwards shows
    // that the first list is read again as well.
    f->Combo2->setCurrentIndex(2);
    EXPECT_DOUBLE_EQ(seeka::Numero(f->MaskEdBox2->text()), seeka::Numero(QString("6,00")));
    EXPECT_DOUBLE_EQ(seeka::Numero(f->MaskEdBox3->text()), seeka::Numero(QString("3,00")));
    f->Combo2->setCurrentIndex(0);
    EXPECT_DOUBLE_EQ(seeka::Numero(f->MaskEdBox2->text()), seeka::Numero(QString("7,00")));
    EXPECT_DOUBLE_EQ(seeka::Numero(f->MaskEdBox3->text()), seeka::Numero(QString("2,00")));
    tasto(Qt::Key_Escape);
  });
}

TEST_F(CampiTest, LeavingTheExchangeRatePurchasePriceAndOrderReference) {
  // The box for the customer order is expected only with this setting on, so it is set before the
  // dialog opens.
  CnfTracOrd = true;
  const int oc = cn->execute("INSERT INTO moviment.tbMovOC (DATA, CODICE_CF) VALUES ('010324', 44) RETURNING NUMERO_DOC").value(0, 0).toInt();
  test::ChiamanteProva* of = documento("Sette", "tbMovOF", {{"TIPO_CAUS", "X"}, {"CLFR_CAUS", "F"}, {"RICARSCON", 1}});
  scegli(of, "7", [&](frmSeekA* f) {
    EXPECT_TRUE(f->MaskEdBoxOrd->isVisible());
    EXPECT_EQ(f->MaskEdBoxDT->text(), QString("30-03-24"));
    digita(f->MaskEdBox6, "VITE");
    quantita(f, "1");
    // A negative exchange rate is refused and becomes 1.
    boxes->answer(vbOK, DizionMsg(223));
    clic(f->MaskEdBox4);
    f->MaskEdBox4->selectAll();
    QTest::keyClicks(f->MaskEdBox4, "-2");
    tab();
    // The box is corrected to 1 and also keeps the focus, although Tab was pressed.
    EXPECT_DOUBLE_EQ(seeka::Numero(f->MaskEdBox4->text()), seeka::Numero(QString("1")));
    EXPECT_TRUE(f->MaskEdBox4->hasFocus());
    // The customer order served: its customer goes into the box's Tag.
    clic(f->MaskEdBoxOrd);
    QTest::keyClicks(f->MaskEdBoxOrd, QString::number(oc));
    lascia(f->MaskEdBoxOrd);
    EXPECT_EQ(f->MaskEdBoxOrd->Tag, QString("44"));
    // An order that does not exist keeps the cursor with its digits selected.
    boxes->answer(vbOK, DizionMsg(8));
    f->MaskEdBoxOrd->SetText("999999");
    lascia(f->MaskEdBoxOrd);
    // The customer 44 of the earlier order must not stay behind in the Tag once the reference no
    // longer matches an order.
    EXPECT_TRUE(f->MaskEdBoxOrd->Tag.isEmpty());
    EXPECT_TRUE(f->MaskEdBoxOrd->hasFocus());
    EXPECT_EQ(f->MaskEdBoxOrd->selectedText(), QString("999999"));
    tasto(Qt::Key_Escape);
  });
  EXPECT_EQ(boxes->pending(), 0);
  // The purchase price beside a sale price: the markup over it; zero leaves it.
  scegli(ordine(), "6", [&](frmSeekA* f) {
    digita(f->MaskEdBox6, "VITE");
    quantita(f, "1");
    // The test shows the purchase price and markup boxes itself, so that leaving the price has a
    // visible markup to write.
    f->Text5->show();
    f->MaskEdBox18->show();
    f->Text5->SetText("6");
    lascia(f->Text5);
    EXPECT_EQ(f->Text5->Text(), QString("6,00"));
    EXPECT_DOUBLE_EQ(seeka::Numero(f->MaskEdBox18->text()), seeka::Numero(QString("42,50")));  // (8.55 - 6) / 6
    // 7 is a marker that no computation here would give. It survives only if a purchase price of
    // zero leaves the markup alone.
    f->MaskEdBox18->SetText("7");
    f->Text5->SetText("0");
    lascia(f->Text5);
    EXPECT_DOUBLE_EQ(seeka::Numero(f->MaskEdBox18->text()), seeka::Numero(QString("7")));
    // A cost of ".00" computes no margin.
    f->Text5->SetText(",00");
    // Called directly, without leaving the box, to check that the dialog's own recomputation
    // treats ",00" as no cost too.
    f->CalcTot();
    EXPECT_DOUBLE_EQ(seeka::Numero(f->MaskEdBox18->text()), seeka::Numero(QString("7")));
    tasto(Qt::Key_Escape);
  });
}

TEST_F(CampiTest, TheFormulaStepWritesTheQuantityOrPriceWhenItsWindowExists) {
  // Without the formula window F5 says so and nothing changes.
  boxes->answer(vbOK, DizionMsg(9961));
  scegli(ordine(), "6", [&](frmSeekA* f) {
    digita(f->MaskEdBox6, "VITE");
    quantita(f, "2");
    tasto(Qt::Key_F5);
    EXPECT_DOUBLE_EQ(seeka::Numero(f->MaskEdBox1->text()), seeka::Numero(QString("2")));
    // The bar is the trigger of the step and must rest at 0 again even when the window is missing.
    EXPECT_EQ(f->HScroll1->value(), 0);
    tasto(Qt::Key_Escape);
  });
  // Stands in for the formula window: it receives the prepared formula, fills in the measures and
  // returns true for a confirmation. A direction of -1 is the quantity (F5), the other one the
  // price (F6), and each has its own caption.
  FinestreDialogoSeekA.formula = [](FormulaQta& f, int which) {
    EXPECT_EQ(f.caption, DizionMsg(which == -1 ? 1187 : 1188));
    EXPECT_EQ(f.titolo1, QString("Valore 1"));
    f.operando1 = "1,5";
    f.operando2 = "2";
    return true;
  };
  scegli(ordine(), "6", [&](frmSeekA* f) {
    digita(f->MaskEdBox6, "VITE");
    quantita(f, "2");
    tasto(Qt::Key_F5);
    EXPECT_DOUBLE_EQ(seeka::Numero(f->MaskEdBox1->text()), seeka::Numero(QString("6")));  // 2 x 1.5 x 2
    EXPECT_EQ(f->HScroll1->value(), 0);
    EXPECT_TRUE(f->HScroll1->isEnabled());
    EXPECT_TRUE(f->Cmd1->isEnabled());
    tasto(Qt::Key_F6);
    // For a price the measures alone count, 1.5 x 2 = 3, while the quantity above was multiplied
    // by them.
    EXPECT_DOUBLE_EQ(seeka::Numero(f->MaskEdBox2->text()), seeka::Numero(QString("3")));  // as the leaving of the box writes it
    tasto(Qt::Key_Escape);
  });
  EXPECT_EQ(boxes->pending(), 0);
}

// The measures, one case a row: the operators applied one after the other, a
// division by zero leaving the result, the factor box taking the pieces only with an
// article, nothing written for an empty quantity box or a cancel.
TEST_F(CampiTest, TheMeasuresGiveTheQuantityOrThePriceOfTheRow) {
  // An article set to false passes a null recordset, and a message number of 0 means that no box
  // is expected. Some rows traced: 2 pieces of 2 x 1.5 make 6 and the factor box keeps the 2
  // pieces; 2 x (2 x 3 + 4) makes 20; in mode 5 the result 2 x 1.5 = 3 replaces the 7 instead of
  // multiplying it.
  struct Caso {
    const char* nome;
    int verso;  // -1 quantity, +1 price
    int modo;   // CnfNoFatMlt
    const char *quantita, *m1, *m2, *m3;
    int op1, op2;
    bool articolo, conferma;
    const char *quantitaDopo, *prezzoDopo, *fattoreDopo, *tag;
    int messaggio;
  } casi[] = {
      {"pieces of 2 x 1.5", -1, 1, "2", "2", "1,5", "", 2, 2, true, true, "6", "", "2", "", 0},
      {"with a third measure", -1, 1, "2", "2", "3", "4", 2, 0, false, true, "20", "", "", "", 0},
      {"a quantity by measures forces the product", -1, 2, "1", "2", "3", "", 0, 0, true, true, "6", "", "1", "", 0},
      {"division by zero leaves nothing", -1, 1, "2", "2", "0", "", 3, 2, true, true, "2", "", "", "", 0},
      {"an empty quantity box", -1, 1, "", "2", "3", "", 2, 2, true, true, "", "", "", "", 0},
      {"a price", 1, 1, "2", "4", "2,5", "", 2, 2, true, true, "2", "10", "", "", 0},
      {"mode 5: the result alone, the measures in the tag", -1, 5, "7", "2", "1,5", "", 0, 0, true, true, "3", "", "", "[2x1,5]", 0},
      {"mode 5 refuses a price", 1, 5, "2", "2", "3", "", 2, 2, true, true, "2", "", "", "", 87},
      {"cancelled", -1, 1, "2", "", "", "", 2, 2, true, false, "2", "", "", "", 0},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    CnfNoFatMlt = c.modo;
    CnfNumDecQ = 2;
    QWidget w;
    auto* l = new QVBoxLayout(&w);
    auto* scroll = new QScrollBar(Qt::Horizontal, &w);
    scroll->setRange(-1, 1);
    auto* q = new MaskEdBox(&w, "Q");
    auto* p = new MaskEdBox(&w, "P");
    auto* fm = new MaskEdBox(&w, "F");
    for (QWidget* x : {static_cast<QWidget*>(scroll), static_cast<QWidget*>(q), static_cast<QWidget*>(p), static_cast<QWidget*>(fm)})
      l->addWidget(x);
    w.show();
    q->SetText(c.quantita);
    bool aperto = false;
    FinestreDialogoSeekA.formula = [&](FormulaQta& f, int which) {
      aperto = true;
      EXPECT_EQ(which, c.verso);
      // For a quantity in a mode above 1 the operator prepared by CalcQtaLst is left in place.
      // That is how the row with operators 0 proves that the product is forced: 1 x 2 x 3 = 6, not
      // a sum.
      f.operatore1 = c.modo > 1 && c.verso < 0 ? f.operatore1 : c.op1;
      if (c.modo <= 1) f.operatore2 = c.op2;
      f.operando1 = c.m1;
      f.operando2 = c.m2;
      f.operando3 = c.m3;
      return c.conferma;
    };
    if (c.messaggio) boxes->answer(vbOK, DizionMsg(c.messaggio));
    db::Recordset art;
    {
      // The direction is set with signals blocked, so that the explicit call below is the only
      // thing that acts on it.
      QSignalBlocker b(scroll);
      scroll->setValue(c.verso);
    }
    CalcQtaLst(scroll, q, p, fm, c.articolo ? &art : nullptr);
    // The refusal of a price in mode 5 must come before the window opens, not after the measures
    // have been typed.
    EXPECT_EQ(aperto, c.messaggio == 0);
    // Both sides are read as numbers, so "6" and "6,00" agree. For the price, an empty box is kept
    // apart from a zero one.
    EXPECT_EQ(seeka::Numero(q->text()), seeka::Numero(QString(c.quantitaDopo)));
    EXPECT_EQ(p->text().trimmed().isEmpty() ? QString() : QString::number(seeka::Numero(p->text())), QString(c.prezzoDopo));
    EXPECT_EQ(fm->text(), QString(c.fattoreDopo));
    EXPECT_EQ(scroll->property("Tag").toString(), QString(c.tag));
    // Whatever the outcome, confirmed, cancelled or refused, the bar ends at 0 and enabled, ready
    // for the next use.
    EXPECT_EQ(scroll->value(), 0);
    EXPECT_TRUE(scroll->isEnabled());
    EXPECT_EQ(boxes->pending(), 0);
  }
  // The last function stored refers to local variables of the loop and must not remain in the
  // global after they are gone.
  FinestreDialogoSeekA.formula = nullptr;
}

TEST_F(CampiTest, TheToolsOfTheBar) {
  // DIST at 1 marks an article with a bill of materials, which "Distinta Base" needs in order to
  // be enabled.
  articolo("TELAIO", "TELAIO SALDATO", 3, {{"DIST", 1}});
  test::ChiamanteProva* doc = ordine();
  long aperto = 0;
  // Set before the dialog opens: "Allegati" is enabled because this window is provided. The number
  // it receives shows which article was passed on, and 0 means it was never called.
  FinestreDialogoSeekA.allegati = [&](long n) { aperto = n; };
  scegli(doc, "6", [&](frmSeekA* f) {
    // Windows the program does not have yet leave their tools disabled.
    EXPECT_FALSE(f->Strumento("Immagine")->Enabled());
    EXPECT_FALSE(f->Strumento("Ordinato Fornitori")->Enabled());
    EXPECT_FALSE(f->Strumento("Ultimi P. Vend.")->Enabled());
    EXPECT_TRUE(f->Strumento("Allegati")->Enabled());
    // Attachments need an article.
    digita(f->MaskEdBox6, "NESSUNO");
    // With a code that matches no article the tool answers with a message, and the attachments
    // window is not called.
    boxes->answer(vbOK, DizionMsg(5));
    f->Strumento("Allegati")->Click();
    EXPECT_EQ(aperto, 0);
    f->MaskEdBox6->clear();
    digita(f->MaskEdBox6, "VITE");
    f->Strumento("Allegati")->Click();
    EXPECT_EQ(aperto, vite);
    // "Note" and "Distinta Base" exclude each other, on an article with a bill.
    f->MaskEdBox6->clear();
    digita(f->MaskEdBox6, "TELAIO");
    EXPECT_TRUE(f->Strumento("Distinta Base")->Enabled());
    f->Strumento("Note")->Click();
    f->Strumento("Distinta Base")->Click();
    EXPECT_TRUE(f->Strumento("Distinta Base")->Checked());
    EXPECT_FALSE(f->Strumento("Note")->Checked());
    // The exclusion is checked in both directions: the tool clicked last switches the other one
    // off.
    f->Strumento("Note")->Click();
    EXPECT_FALSE(f->Strumento("Distinta Base")->Checked());
    tasto(Qt::Key_Escape);
  });
  // "Conto Lav.": answered No, it keeps its state.
  test::ChiamanteProva* ddt = documento("Dodici", "tbMov24", {{"TIPO_CAUS", "S"}, {"CLFR_CAUS", "C"}});
  scegli(ddt, "12", [&](frmSeekA* f) {
    digita(f->MaskEdBox6, "TELAIO");
    Tool* t = f->Strumento("Conto Lav.");
    ASSERT_TRUE(t->Enabled());
    // The click asks for confirmation first, and the tool's state follows the answer: No leaves it
    // unticked, Yes ticks it.
    boxes->answer(vbNo, DizionMsg(977));
    t->Click();
    EXPECT_FALSE(t->Checked());
    boxes->answer(vbYes, DizionMsg(977));
    t->Click();
    EXPECT_TRUE(t->Checked());
    // OK with it ticked: the subcontract posting is not available yet; nothing posted.
    quantita(f, "1");
    // F2 does the work of OK here. The message must appear, or the count of pending answers at the
    // end would not be 0.
    boxes->answer(vbOK, DizionMsg(9960));
    tasto(Qt::Key_F2);
    tasto(Qt::Key_Escape);
  });
  EXPECT_EQ(boxes->pending(), 0);
}

}  // namespace
