// The quantity of the line-entry dialog: the check that runs when the box is left
// (open supplier orders, the load-document reference, availability, packs, units),
// typed as a user types it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "core/engine/MdDiz.h"
#include "core/windows/CollForm.h"
#include "core/engine/Globals.h"
#include "stock/engine/MdSeekA.h"
#include "stock/windows/frmSeekA/SeekAInterno.h"
#include "tests/stock/SeekATest.h"

using namespace morvo;

namespace {

// Each test opens the dialog with scegli(), acts on it inside the lambda and ends with Escape. The
// answers to message boxes are queued beforehand, and pending() at 0 afterwards shows that every
// expected question was really asked.
class QuantitaTest : public test::SeekATest {
 protected:
  test::ChiamanteProva* ordineCliente() {
    // The document stands under the key "Sei", and the tests open the dialog on it with the caller
    // code "6".
    return documento("Sei", "tbMovOC", {{"TIPO_CAUS", "X"}, {"CLFR_CAUS", "C"}, {"RICARSCON", 1}, {"CODICE_CF", 5}});
  }
  // The article found by its code and its quantity typed and left.
  void riga(frmSeekA* f, const QString& code, const QString& q) {
    // The check has already run when this returns, because quantita() also leaves the box. An
    // answer to one of its questions must therefore be queued before the call.
    digita(f->MaskEdBox6, code);
    quantita(f, q);
  }
};

// The article has two packs: the customer order works with QTAPACKS, 6, and the load with
// QTAPACKC, 25. Yes keeps the typed quantity. No gives 6 from 10 and also from 4, so a quantity
// below one pack ends at a whole pack and not at zero.
TEST_F(QuantitaTest, PacksAskWhenTheQuantityIsNoWholeMultiple) {
  articolo("BULLONE", "BULLONE M6", 500, {{"QTAPACKS", 6.0}, {"QTAPACKC", 25.0}});
  const struct {
    const char* typed;
    int answer;  // 0: no question
    const char* left;
  } cases[] = {{"10", vbNo, "6"}, {"10", vbYes, "10"}, {"12", 0, "12"}, {"4", vbNo, "6"}};
  test::ChiamanteProva* doc = ordineCliente();
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.typed) + " " + std::to_string(c.answer));
    // An answer is queued only where a question is expected: 12 is two packs of 6 and passes in
    // silence.
    if (c.answer) boxes->answer(c.answer, DizionMsg(244).left(20));
    scegli(doc, "6", [&](frmSeekA* f) {
      digita(f->MaskEdBox6, "BULLONE");
      clic(f->MaskEdBox1);
      // Entering the box proposes the pack.
      EXPECT_DOUBLE_EQ(seeka::Numero(f->MaskEdBox1->text()), seeka::Numero(QString("6,00")));
      quantita(f, c.typed);
      // Both sides go through seeka::Numero, so the values are compared and not the number of
      // decimals the box shows.
      EXPECT_DOUBLE_EQ(seeka::Numero(f->MaskEdBox1->text()), seeka::Numero(QString(c.left)));
      // OK is enabled after No as well, since the corrected quantity is accepted at once. The
      // availability question differs: there No leaves OK disabled.
      EXPECT_TRUE(f->Cmd1->isEnabled());
      tasto(Qt::Key_Escape);
    });
    EXPECT_EQ(boxes->pending(), 0);
  }
  // A load takes the purchase pack: 25, so 30 asks and 50 does not.
  test::ChiamanteProva* load = documento("Due", "tbMov24", {{"TIPO_CAUS", "C"}, {"CLFR_CAUS", "F"}, {"RICARSCON", 1}});
  boxes->answer(vbNo, DizionMsg(244).left(20));
  scegli(load, "2", [&](frmSeekA* f) {
    riga(f, "BULLONE", "30");
    EXPECT_DOUBLE_EQ(seeka::Numero(f->MaskEdBox1->text()), seeka::Numero(QString("25")));
    // The only queued answer went to the 30, so the 50 must pass without a question.
    quantita(f, "50");
    EXPECT_DOUBLE_EQ(seeka::Numero(f->MaskEdBox1->text()), seeka::Numero(QString("50")));
    tasto(Qt::Key_Escape);
  });
  EXPECT_EQ(boxes->pending(), 0);
  // A request for quotation skips packs and availability and gets OK after the purchase proposal.
  test::ChiamanteProva* rc = documento("Quattromila", "tbMovRC", {{"TIPO_CAUS", "X"}, {"CLFR_CAUS", "F"}});
  scegli(rc, "4000", [&](frmSeekA* f) {
    // 9999 is a multiple of neither 6 nor 25 and is far above the stock of 500, so either check
    // would have changed it or asked.
    riga(f, "BULLONE", "9999");
    EXPECT_DOUBLE_EQ(seeka::Numero(f->MaskEdBox1->text()), seeka::Numero(QString("9999")));
    EXPECT_TRUE(f->Cmd1->isEnabled());
    tasto(Qt::Key_Escape);
  });
}

// LIBERO has 100 in stock and 10 committed, so 90 passes and 91 is over. SCORTA must keep 5 of its
// 100, so 95 passes and 96 is over. With CnfMessaggi on, an article without minimum stock raises
// no question, yet vrf2 still becomes "1".
TEST_F(QuantitaTest, AvailabilityWarnsAsTheMinimumStockAndCnfMessaggiSay) {
  articolo("LIBERO", "ARTICOLO SENZA SCORTA", 100, {}, {{"IMPEGNATO", 10.0}});
  articolo("SCORTA", "ARTICOLO CON SCORTA", 100, {{"SCORTA_MIN", 5.0}});
  const struct {
    const char* code;
    bool messaggi;
    const char* qty;
    int answer;  // 0: no question
    const char* vrf2;
    bool ok;
  } cases[] = {
      {"LIBERO", true, "200", 0, "1", true},      // no minimum stock: no question, over all the same
      {"LIBERO", false, "200", vbYes, "1", true},
      {"LIBERO", false, "200", vbNo, "0", false},  // No: back to the quantity, no line
      {"LIBERO", false, "90", 0, "0", true},      // 100 - 10 committed
      {"LIBERO", false, "91", vbYes, "1", true},
      {"SCORTA", true, "96", vbYes, "1", true},   // 100 - 5 of minimum stock
      {"SCORTA", true, "95", 0, "0", true},
  };
  test::ChiamanteProva* doc = ordineCliente();
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.code) + " " + c.qty + (c.messaggi ? " CnfMessaggi" : ""));
    CnfMessaggi = c.messaggi;
    if (c.answer) boxes->answer(c.answer, DizionMsg(744).left(20));
    scegli(doc, "6", [&](frmSeekA* f) {
      riga(f, c.code, c.qty);
      // vrf2 is "1" when a quantity over the availability is kept, and "0" when it is within it or
      // was refused.
      EXPECT_EQ(f->vrf2->Text(), QString(c.vrf2));
      EXPECT_EQ(f->Cmd1->isEnabled(), c.ok);
      if (!c.ok) {
        EXPECT_TRUE(f->MaskEdBox1->hasFocus());
      }
      tasto(Qt::Key_Escape);
    });
    EXPECT_EQ(boxes->pending(), 0);
  }
  // A load is never warned.
  test::ChiamanteProva* load = documento("Due", "tbMov24", {{"TIPO_CAUS", "C"}, {"CLFR_CAUS", "F"}});
  // The last cases left the setting on, which would silence the question for LIBERO anyway. Turned
  // off, it makes the silence below the work of the load document alone.
  CnfMessaggi = false;
  scegli(load, "2", [&](frmSeekA* f) {
    riga(f, "LIBERO", "1000");
    EXPECT_EQ(f->vrf2->Text(), QString("0"));
    EXPECT_TRUE(f->Cmd1->isEnabled());
    tasto(Qt::Key_Escape);
  });
}

TEST_F(QuantitaTest, TheSecondUnitComparesTheQuantityTimesItsMultiplier) {
  // FATTMOLTP 4: the multiplier is 0.25.
  EXPECT_DOUBLE_EQ(MoltiplicatoreUnita(4.0), 0.25);
  // A factor of 4 is turned into its reciprocal, while 0.5 is taken as it stands. Null and zero
  // count as 1 and leave the quantity unchanged.
  EXPECT_DOUBLE_EQ(MoltiplicatoreUnita(0.5), 0.5);
  EXPECT_DOUBLE_EQ(MoltiplicatoreUnita(QVariant()), 1.0);
  EXPECT_DOUBLE_EQ(MoltiplicatoreUnita(0.0), 1.0);
  articolo("CARTONE", "CARTONE DA 4", 10, {{"UNITA_MIS2", "CF"}, {"FATTMOLTP", 4.0}, {"PREZZ_VEN10", 2.5}});
  test::ChiamanteProva* doc = ordineCliente();
  CnfMessaggi = false;
  // One Yes is queued for two checks: the first unit uses it up, and the second must not ask.
  boxes->answer(vbYes, DizionMsg(744).left(20));
  scegli(doc, "6", [&](frmSeekA* f) {
    riga(f, "CARTONE", "12");  // first unit: 12 > 10
    EXPECT_EQ(f->vrf2->Text(), QString("1"));
    ASSERT_EQ(f->Combo1->count(), 2);
    EXPECT_TRUE(f->Combo1->isEnabled());
    f->Combo1->setCurrentIndex(1);
    // vrf6 counts the units from 1, the index of the combo from 0.
    EXPECT_EQ(f->vrf6->Text(), QString("2"));
    quantita(f, "12");  // second unit: 12 x 0.25 = 3, within 10
    EXPECT_EQ(f->vrf2->Text(), QString("0"));
    // Leaving the quantity must not throw the user's choice back to the first unit.
    EXPECT_EQ(f->Combo1->currentIndex(), 1);
    tasto(Qt::Key_Escape);
  });
  EXPECT_EQ(boxes->pending(), 0);
}

// With 500 in stock the 7 raises no question, so the test sees only the effects of the unit. The
// second unit multiplies the price by FATTMOLTP, 2.50 x 12 = 30.00, and going back restores 2.50.
TEST_F(QuantitaTest, SwitchingUnitsConvertsThePriceAndTheCheckKeepsTheFirstUnit) {
  articolo("SCATOLA", "SCATOLA DA 12", 500, {{"UNITA_MIS2", "SC"}, {"FATTMOLTP", 12.0}, {"PREZZ_VEN10", 2.5}});
  test::ChiamanteProva* doc = ordineCliente();
  scegli(doc, "6", [&](frmSeekA* f) {
    riga(f, "SCATOLA", "7");
    // The rebuilt unit selector stands on the first unit, the quantity as entered.
    EXPECT_DOUBLE_EQ(seeka::Numero(f->MaskEdBox1->text()), seeka::Numero(QString("7")));
    EXPECT_EQ(f->vrf6->Text(), QString("1"));
    EXPECT_EQ(f->Combo1->currentIndex(), 0);
    EXPECT_DOUBLE_EQ(seeka::Numero(f->MaskEdBox2->text()), seeka::Numero(QString("2,50")));
    f->Combo1->setCurrentIndex(1);
    EXPECT_DOUBLE_EQ(seeka::Numero(f->MaskEdBox2->text()), seeka::Numero(QString("30,00")));
    // The switch does not convert the 7: the quantity starts again from 1.
    EXPECT_DOUBLE_EQ(seeka::Numero(f->MaskEdBox1->text()), seeka::Numero(QString("1")));
    EXPECT_TRUE(f->Combo2->isEnabled());
    f->Combo1->setCurrentIndex(0);
    EXPECT_DOUBLE_EQ(seeka::Numero(f->MaskEdBox2->text()), seeka::Numero(QString("2,50")));
    EXPECT_FALSE(f->Combo2->isEnabled());
    tasto(Qt::Key_Escape);
  });
}

TEST_F(QuantitaTest, ASupplierOrderWithAnOpenOrderOfTheSameSupplierAsks242) {
  const long n = articolo("RULLO", "RULLO GOMMATO", 10);
  // The 9 is the supplier that the order header below carries in CODICE_CF; the header with 4 at
  // the end finds no match.
  strato(n, 0, 20, 9);
  test::ChiamanteProva* of = documento("Sette", "tbMovOF", {{"TIPO_CAUS", "X"}, {"CLFR_CAUS", "F"}, {"CODICE_CF", 9}, {"CAMBIO", 1.1}});
  boxes->answer(vbNo, DizionMsg(242).left(20));
  scegli(of, "7", [&](frmSeekA* f) {
    riga(f, "RULLO", "5");
    EXPECT_FALSE(f->Cmd1->isEnabled());
    EXPECT_TRUE(f->MaskEdBox1->hasFocus());
    tasto(Qt::Key_Escape);
  });
  // The same article and quantity in a new dialog, so that only the answer differs from the run
  // before.
  boxes->answer(vbYes, DizionMsg(242).left(20));
  scegli(of, "7", [&](frmSeekA* f) {
    riga(f, "RULLO", "5");
    EXPECT_TRUE(f->Cmd1->isEnabled());
    // A supplier order takes the header's exchange rate.
    EXPECT_DOUBLE_EQ(seeka::Numero(f->MaskEdBox4->text()), seeka::Numero(QString("1,1")));
    tasto(Qt::Key_Escape);
  });
  // An order of another supplier asks nothing.
  test::ChiamanteProva* other = documento(QString(), "tbMovOF", {{"TIPO_CAUS", "X"}, {"CLFR_CAUS", "F"}, {"CODICE_CF", 4}});
  // The new document was made without a key and now takes the place of the first one under
  // "Sette", which goes with caller code 7.
  CollForm.Remove("Sette");
  CollForm.Add(other, "Sette");
  scegli(other, "7", [&](frmSeekA* f) {
    riga(f, "RULLO", "5");
    EXPECT_TRUE(f->Cmd1->isEnabled());
    tasto(Qt::Key_Escape);
  });
  EXPECT_EQ(boxes->pending(), 0);
}

TEST_F(QuantitaTest, TheLoadDocumentReferenceOfGoodsReceivedNotesAndPurchaseInvoices) {
  // Code 8 accepts a reference only with its leading D, so "123" gives an empty text and stays
  // locked. Code 11 puts an F in front unless one is there: "123" becomes "F123" and "F77" stays.
  // Code 2 takes no reference at all.
  const struct {
    const char* code;
    const char* fattforn;
    const char* text;
    bool sblocca;
  } cases[] = {{"8", "D123", "D123", true}, {"8", "123", "", false}, {"11", "123", "F123", true},
               {"11", "F77", "F77", true},  {"2", "D123", "", false}};
  for (const auto& c : cases) {
    const RiferimentoCarico r = RiferimentoDocCarico(c.code, QString(c.fattforn));
    EXPECT_EQ(r.testo, QString(c.text)) << c.code << " " << c.fattforn;
    EXPECT_EQ(r.sblocca, c.sblocca) << c.code << " " << c.fattforn;
  }
  // A null reference gives an empty text, not a bare "F".
  EXPECT_EQ(RiferimentoDocCarico("11", QVariant()).testo, QString());
  // In the dialog: a goods-received note on a fixture caller under its key.
  articolo("LAMIERA", "LAMIERA 2MM", 10);
  CnfVarSet = 2;
  for (const auto& c : {cases[0], cases[1], cases[2]}) {
    SCOPED_TRACE(std::string(c.code) + " " + c.fattforn);
    const QString key = QString(c.code) == "8" ? "Otto" : "Undici";
    test::ChiamanteProva* d = documento(key, "tbMov24", {{"TIPO_CAUS", "C"}, {"CLFR_CAUS", "F"}, {"FATTFORN", c.fattforn}});
    scegli(d, c.code, [&](frmSeekA* f) {
      riga(f, "LAMIERA", "3");
      EXPECT_EQ(f->Text1->Text(), QString(c.text));
      // sblocca decides whether the user may edit the text: for "8" with "123" the box is empty
      // and read-only.
      EXPECT_EQ(!f->Text1->isReadOnly(), c.sblocca);
      tasto(Qt::Key_Escape);
    });
    // The key is freed on each round because the first two cases, and the document after the loop,
    // all use "Otto".
    CollForm.Remove(key);
  }
  // No reference in the header: message 243, No stays on the quantity.
  test::ChiamanteProva* d = documento("Otto", "tbMov24", {{"TIPO_CAUS", "C"}, {"CLFR_CAUS", "F"}});
  boxes->answer(vbNo, DizionMsg(243).left(20));
  scegli(d, "8", [&](frmSeekA* f) {
    riga(f, "LAMIERA", "3");
    EXPECT_FALSE(f->Cmd1->isEnabled());
    tasto(Qt::Key_Escape);
  });
  EXPECT_EQ(boxes->pending(), 0);
}

TEST_F(QuantitaTest, ZeroOrEmptyQuantitiesAndAutomaticBatches) {
  articolo("PERNO", "PERNO 10", 50);
  test::ChiamanteProva* doc = ordineCliente();
  scegli(doc, "6", [&](frmSeekA* f) {
    digita(f->MaskEdBox6, "PERNO");
    clic(f->MaskEdBox1);
    EXPECT_DOUBLE_EQ(seeka::Numero(f->MaskEdBox1->text()), seeka::Numero(QString("1")));
    // The article has no pack, so entering the box proposed 1. A typed zero goes back to 1 too,
    // without a message.
    quantita(f, "0");
    EXPECT_DOUBLE_EQ(seeka::Numero(f->MaskEdBox1->text()), seeka::Numero(QString("1")));
    // A text that is no number: message 223 and the quantity 1.
    boxes->answer(vbOK, DizionMsg(223));
    quantita(f, "dieci");
    EXPECT_DOUBLE_EQ(seeka::Numero(f->MaskEdBox1->text()), seeka::Numero(QString("1")));
    tasto(Qt::Key_Escape);
  });
  // Two lines in the same second get the same batch number.
  const QTime t(10, 0, 7, 400);
  // The number is the date followed by the whole seconds since midnight: 10 x 3600 + 7 = 36007.
  // 7.400 and 7.450 seconds therefore give the same batch.
  EXPECT_EQ(LottoAutomatico("150324", t), QString("15032436007"));
  EXPECT_EQ(LottoAutomatico("150324", t.addMSecs(50)), LottoAutomatico("150324", t));
  CnfAutoLotto = true;
  CnfVarSet = 4;
  scegli(doc, "6", [&](frmSeekA* f) {
    riga(f, "PERNO", "2");
    // Only the date part is compared, since the rest depends on the time of day.
    EXPECT_TRUE(f->Text1->Text().startsWith("150324"));
    EXPECT_FALSE(f->Text1->isReadOnly());
    tasto(Qt::Key_Escape);
  });
}

// The 2 is below MINFATTQTA, so message 988 appears and 5 replaces it, but the focus stays and OK
// is still disabled. The user has to leave the box once more; 5 then passes with no second
// message, and OK is enabled.
TEST_F(QuantitaTest, TheMinimumInvoicedQuantityIsProposedAndItsLabelBlinks) {
  articolo("PANNELLO", "PANNELLO 2X1", 100, {{"MINFATTQTA", 5.0}});
  test::ChiamanteProva* doc = ordineCliente();
  boxes->answer(vbOK, DizionMsg(988));
  scegli(doc, "6", [&](frmSeekA* f) {
    riga(f, "PANNELLO", "2");
    EXPECT_DOUBLE_EQ(seeka::Numero(f->MaskEdBox1->text()), seeka::Numero(QString("5")));
    EXPECT_FALSE(f->Cmd1->isEnabled());
    EXPECT_TRUE(f->MaskEdBox1->hasFocus());
    EXPECT_TRUE(f->Timer1->isActive());
    EXPECT_EQ(f->Timer1->interval(), 500);
    // The quantity label blinks: hidden and shown at each tick.
    f->Timer1_Timer();
    EXPECT_TRUE(f->Label1->isHidden());
    f->Timer1_Timer();
    EXPECT_FALSE(f->Label1->isHidden());
    // This third tick hides the label again, so that the last check proves that stopping the timer
    // shows it and did not merely find it shown.
    f->Timer1_Timer();
    tab();
    EXPECT_TRUE(f->Cmd1->isEnabled());
    // The list getting the focus stops it, with every label shown.
    clic(f->GridSeekA);
    EXPECT_FALSE(f->Timer1->isActive());
    EXPECT_FALSE(f->Label1->isHidden());
    tasto(Qt::Key_Escape);
  });
  EXPECT_EQ(boxes->pending(), 0);
}

TEST_F(QuantitaTest, AnErrorThatPersistsIsReportedOnceAndEndsTheCheck) {
  articolo("RULLO", "RULLO GOMMATO", 10);
  test::ChiamanteProva* of = documento("Sette", "tbMovOF", {{"TIPO_CAUS", "X"}, {"CLFR_CAUS", "F"}, {"CODICE_CF", 9}});
  boxes->answer(vbOK, "Sect. MaskEdBox1_LostFocus()");
  scegli(of, "7", [&](frmSeekA* f) {
    // The article is found before vrf8 changes, so the failure comes from the quantity check and
    // not from the search.
    digita(f->MaskEdBox6, "RULLO");
    // A warehouse whose layers the company has not: every run of the check fails.
    f->vrf8->SetText("9");
    quantita(f, "5");
    EXPECT_FALSE(f->Cmd1->isEnabled());
    // The typed 5 does not survive the failed check: the box is back at 1.
    EXPECT_DOUBLE_EQ(seeka::Numero(f->MaskEdBox1->text()), seeka::Numero(QString("1")));
    tasto(Qt::Key_Escape);
  });
  EXPECT_EQ(boxes->pending(), 0);
  // pending() shows that the report came; the count of 1 shows that no second one followed it.
  EXPECT_EQ(boxes->boxes().size(), 1);
}

}  // namespace
