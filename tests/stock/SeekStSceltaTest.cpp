// The stock situation window in its pick mode, as the price proposals open it over
// the line-entry dialog: the layer chosen there writes its price, currency,
// supplier and variants into the dialog, and the "Ordinato Fornitori" tool of the
// dialog opens the window on the layers with goods on order.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTest>

#include "core/engine/MdDiz.h"
#include "core/windows/CollForm.h"
#include "core/engine/Globals.h"
#include "lookup/windows/pickers/MdSeekSmall.h"
#include "platform/forms/Modal.h"
#include "stock/windows/InterfacceStock.h"
#include "stock/windows/frmSeekSt/VisSeekSt.h"
#include "stock/windows/frmSeekSt/frmSeekSt.h"
#include "tests/stock/PrezziTest.h"
#include "tests/stock/SeekATest.h"
#include "tests/stock/TestSeekA.h"

using namespace morvo;

namespace {

using test::TestSeekA;

// Runs the price proposal on a TestSeekA in place of the real dialog, so the tests can set its
// input in dlg->in and read what was written from dlg->campi. The article's list prices are 20 and
// 9, both different from the layer prices used below, which tells the source of a price apart.
class SeekStSceltaTest : public test::PrezziTest {
 protected:
  void SetUp() override {
    PrezziTest::SetUp();
    art = articolo("TELO", {{"PREZZ_VEN10", 20}, {"PREZZ_VEN1", 9}});
    // Has to come before a proposal runs, since the layer window is made through NewFrmSeekSt;
    // TearDown sets that pointer back to null.
    RegistraSituazione();
    dlg = new TestSeekA;
    dlg->articolo = riga(art);
    dlg->in = vendita();
    dlg->campi.quantita = 1;
  }
  void TearDown() override {
    SetModalHook(nullptr);
    NewFrmSeekSt = nullptr;
    FinestreDialogoSeekA = FinestreSeekA{};
    delete dlg;
    // Frees windows waiting for a deferred delete while the base fixture is still up.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    PrezziTest::TearDown();
  }
  // The proposal runs; `play` gets the layer window once it shows.
  void proponi(const std::function<void(frmSeekSt*)>& play) {
    // The hook stands in for the user: it shows the window itself, hands it to play, and closes it
    // if play left it open, so a test that does not confirm still comes to an end.
    SetModalHook([&](QDialog* d) {
      auto* w = qobject_cast<frmSeekSt*>(d);
      ASSERT_TRUE(w);
      ++mostrata;
      w->show();
      play(w);
      if (w->isVisible()) w->close();
    });
    PrezScar(dlg, QString::number(art), "S", "C");
    SetModalHook(nullptr);
  }
  // Rows count from 1 as in the grid, the model from 0: row 2 selects index 1. F2 then confirms
  // the selected layer.
  static void conferma(frmSeekSt* w, int row) {
    w->GridSeekST->setCurrentIndex(w->GridSeekST->model()->index(row - 1, 0));
    QTest::keyClick(w, Qt::Key_F2);
    QApplication::processEvents();
  }
  TestSeekA* dlg = nullptr;
  long art = 0;
  int mostrata = 0;
};

TEST_F(SeekStSceltaTest, TheChosenLayerGivesTheLineItsCurrencySupplierAndVariants) {
  // With CnfVarSet at 2 the variants go into var and var1. Row 2 is the layer of 2024-01-10, so
  // 123, BLU and LUCIDO are expected, while the price stays at 20 and does not become the layer's
  // 6.8.
  dlg->in.ditta.CnfVarSet = 2;
  strato(art, 2, 7.0, 121, "2023-12-01", "ROSSO", "OPACO");
  strato(art, 5, 6.8, 123, "2024-01-10", "BLU", "LUCIDO");
  proponi([&](frmSeekSt* w) {
    EXPECT_TRUE(w->ModoScelta());
    EXPECT_EQ(w->windowTitle(), DizionMsg(1338));
    EXPECT_TRUE(w->Strumento("ActiveBar21", "Conferma")->Visible());
    EXPECT_FALSE(w->Strumento("ActiveBar21", "Load")->Visible());
    EXPECT_EQ(w->GridSeekST->model()->rowCount(), 2);
    conferma(w, 2);
    EXPECT_FALSE(w->isVisible()) << "hidden for the opener to read the layer";
  });
  EXPECT_EQ(mostrata, 1);
  EXPECT_FALSE(CollForm.Contains("Duecento"));
  EXPECT_EQ(dlg->campi.fornitore, QString("123"));
  EXPECT_EQ(dlg->campi.var, QString("BLU"));
  EXPECT_EQ(dlg->campi.var1, QString("LUCIDO"));
  EXPECT_DOUBLE_EQ(dlg->campi.cambio.toDouble(), 1);
  // In discount mode the price stays the list's.
  EXPECT_EQ(dlg->campi.prezzo.testo(), QString("20"));
  EXPECT_TRUE(boxes->boxes().isEmpty());
}

TEST_F(SeekStSceltaTest, InMarkupModeTheLayerGivesThePurchasePriceAndTheVariantsButton) {
  // With ricarScon false the layer's price of 7.0 becomes the cost. sceltaVarianti sends the
  // variants to variantiScelte, joined with a plus sign, and var stays empty.
  dlg->in.ricarScon = false;
  dlg->campi.sceltaVarianti = true;
  strato(art, 2, 7.0, 121, "2023-12-01", "ROSSO", "OPACO");
  strato(art, 5, 6.8, 123, "2024-01-10");
  proponi([&](frmSeekSt* w) { conferma(w, 1); });
  // costo may be unset; the fallback value turns that into a failed comparison instead of an
  // exception.
  EXPECT_EQ(dlg->campi.costo.value_or(Denaro()).testo(), QString("7"));
  EXPECT_EQ(dlg->campi.fornitore, QString("121"));
  EXPECT_EQ(dlg->campi.variantiScelte, QString("ROSSO+OPACO"));
  EXPECT_EQ(dlg->campi.var, QString()) << "variant boxes only with CnfVarSet above 1";
}

TEST_F(SeekStSceltaTest, AQuantityAboveTheFreeQuantityOfAVariantAsksOrCuts) {
  // The line asks for 4: more than the 2 of the layer with variants, less than the 5 of the one
  // without.
  strato(art, 2, 7.0, 121, "2023-12-01", "ROSSO", "OPACO");
  strato(art, 5, 6.8, 123, "2024-01-10");
  // A message with answer 0 is a notice closed with OK; message 0 means that no box is expected at
  // all.
  struct Case {
    const char* title;
    bool ricarScon;
    int varSet;
    int row;
    int answer;  // 0: no question
    int message;
    double qty;
    const char* text1;
    bool written;
  } cases[] = {
      {"discount mode: cut to the free quantity", true, 2, 1, 0, 266, 2, "ROSSO", true},
      {"markup: No writes nothing", false, 2, 1, vbNo, 267, 4, "", false},
      {"markup: Yes takes the layer without variant", false, 2, 1, vbYes, 267, 4, "ROSSO", true},
      {"markup, CnfVarSet 3: Yes leaves the variants out", false, 3, 1, vbYes, 267, 4, "", true},
      {"no variant: nothing asked", false, 2, 2, 0, 0, 4, "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    dlg->in.ricarScon = c.ricarScon;
    dlg->in.ditta.CnfVarSet = c.varSet;
    // The cases share one dlg, so its fields and write counter start afresh; otherwise a variant
    // written by one case would still be there in the next.
    dlg->campi = CampiRiga();
    dlg->campi.quantita = 4;
    dlg->scritture = 0;
    if (c.message) boxes->answer(c.answer ? c.answer : vbOK, DizionMsg(c.message));
    // The window alone, as the proposal opens it, on the two layers.
    QPointer<frmSeekSt> w = qobject_cast<frmSeekSt*>(NewFrmSeekSt()->Form());
    CollForm.Add(w, "Duecento");
    // Does by hand what the opener does: tag, vrf and article recordset are set before LeggiStrati
    // reads the layers.
    w->SetTag("Situazione Carico (Articolo)");
    w->SetVrf("101");
    w->DatArt()->SetRecordset(dlg->articolo);
    w->LeggiStrati();
    SetModalHook([&](QDialog*) {
      w->show();
      conferma(w, c.row);
    });
    ShowModal(w);
    SetModalHook(nullptr);
    // The answer was queued before the window opened, so nothing pending means the expected
    // message did appear.
    EXPECT_EQ(boxes->pending(), 0);
    EXPECT_DOUBLE_EQ(dlg->campi.quantita, c.qty);
    EXPECT_EQ(dlg->campi.var, QString(c.text1));
    // The write counter tells two cases apart that otherwise look alike: answering No, and
    // answering Yes with CnfVarSet 3, both leave the quantity at 4 and var empty.
    EXPECT_EQ(dlg->scritture > 0, c.written);
    // Taken out of the collection before the delete, so that CollForm keeps no pointer to a freed
    // window.
    CollForm.Remove("Duecento");
    delete w.data();
  }
}

TEST_F(SeekStSceltaTest, ConfirmingOnNoLayerSaysSoAndKeepsTheWindow) {
  dlg->in.ditta.CnfVarSet = 2;
  strato(art, 2, 7.0, 121, "2023-12-01", "ROSSO");
  strato(art, 5, 6.8, 123, "2024-01-10", "BLU");
  boxes->answer(vbOK, DizionMsg(5));
  proponi([&](frmSeekSt* w) {
    // Past the last layer with the navigator: no layer is current.
    w->DatSituaz()->Recordset()->MoveLast();
    w->DatSituaz()->Recordset()->MoveNext();
    QTest::keyClick(w, Qt::Key_F2);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(dlg->scritture, 1) << "only the proposal's own write before the window";
    // Selecting row 1 makes a layer current again, so this second F2 goes through in the same
    // window and ROSSO reaches the line.
    conferma(w, 1);
  });
  EXPECT_EQ(boxes->pending(), 0);
  EXPECT_EQ(dlg->campi.var, QString("ROSSO"));
}

// Through the line-entry dialog itself: a customer-order line whose variant is
// still to be chosen opens the window over the dialog.
class SeekStDialogoTest : public test::SeekATest {
 protected:
  void SetUp() override {
    SeekATest::SetUp();
    RegistraSituazione();
  }
  void TearDown() override {
    NewFrmSeekSt = nullptr;
    SeekATest::TearDown();
  }
};

TEST_F(SeekStDialogoTest, TheDialogsLineTakesTheLayerChosenInTheWindow) {
  CnfVarSet = 2;
  const long n = articolo("TELO", "TELO ROSSO", 12);
  // The layers hold 4 and 8, together the article's 12. strato leaves price and currency unset, so
  // the UPDATE below gives both layers the same ones and the rows differ by quantity, supplier and
  // variant.
  strato(n, 4, 0, 120, "ROSSO");
  strato(n, 8, 0, 130, "BLU");
  cn->execute("UPDATE tbSituaz SET PREZZ_ACQU = 3, VALUTA = 1");
  test::ChiamanteProva* doc = documento("Sei", "tbMovOC", {{"TIPO_CAUS", "X"}, {"CLFR_CAUS", "C"}, {"RICARSCON", 1}, {"CODICE_CF", 5}});
  int shown = 0;
  // scegli passes dialogs that are not a frmSeekA to other, which is how the layer window gets
  // here. The lambda refers to the local shown, so other is cleared before the test returns.
  other = [&](QDialog* d) {
    auto* w = qobject_cast<frmSeekSt*>(d);
    ASSERT_TRUE(w);
    ++shown;
    EXPECT_EQ(CollForm.Find("Duecento"), w);
    EXPECT_EQ(w->GridSeekST->model()->rowCount(), 2);
    w->show();
    // Index 1 is the second row, the BLU layer of supplier 130, which the dialog's boxes must show
    // afterwards.
    w->GridSeekST->setCurrentIndex(w->GridSeekST->model()->index(1, 0));
    QTest::keyClick(w, Qt::Key_F2);
  };
  scegli(doc, "6", [&](frmSeekA* f) {
    digita(f->MaskEdBox6, "TELO");
    quantita(f, "2");
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(f->Text1->Text(), QString("BLU"));
    EXPECT_EQ(f->vrf1->Text(), QString("130"));
    // The layer window was the last one shown, so the dialog is made active again before Escape
    // goes to the focused widget.
    attiva(f);
    tasto(Qt::Key_Escape);
  });
  other = nullptr;
  EXPECT_FALSE(CollForm.Contains("Duecento"));
}

TEST_F(SeekStDialogoTest, TheOrderedFromSuppliersToolShowsTheLayersOnOrder) {
  const long n = articolo("TELO", "TELO ROSSO", 12);
  // The first layer has 4 in stock and nothing on order, the second nothing in stock and 6 on
  // order, so the window must list the second alone, recognised by supplier 130.
  strato(n, 4, 0, 120);
  strato(n, 0, 6, 130);
  test::ChiamanteProva* doc = documento("Sei", "tbMovOC", {{"TIPO_CAUS", "X"}, {"CLFR_CAUS", "C"}, {"RICARSCON", 1}, {"CODICE_CF", 5}});
  int shown = 0;
  other = [&](QDialog* d) {
    auto* w = qobject_cast<frmSeekSt*>(d);
    ASSERT_TRUE(w);
    ++shown;
    EXPECT_EQ(w->Tag(), QString("Ordinato a Fornitori"));
    EXPECT_EQ(w->windowTitle(), DizionMsg(1331));
    EXPECT_EQ(w->Articolo(), n);
    ASSERT_EQ(w->GridSeekST->model()->rowCount(), 1);
    EXPECT_EQ(w->GridSeekST->CellText(1, 1), QString("130"));
    // Closed without confirming: this test checks what the tool shows, and no layer is taken over.
    w->close();
  };
  scegli(doc, "6", [&](frmSeekA* f) {
    digita(f->MaskEdBox6, "TELO");
    Tool* t = f->Strumento("Ordinato Fornitori");
    ASSERT_TRUE(t->Enabled());
    t->Click();
    QApplication::processEvents();
    tasto(Qt::Key_Escape);
  });
  other = nullptr;
  EXPECT_EQ(shown, 1);
}

}  // namespace
