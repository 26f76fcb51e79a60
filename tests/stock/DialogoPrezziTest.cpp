// The price proposals as the line-entry dialog runs them, through a test dialog: the
// windows of a choice (stock layers, supplier conditions) open over it only when
// the user has something to choose.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialog>
#include <QPointer>

#include "core/engine/MdDiz.h"
#include "core/windows/CollForm.h"
#include "core/engine/Globals.h"
#include "lookup/windows/pickers/MdSeekSmall.h"
#include "platform/forms/ActiveBar.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/Modal.h"
#include "tests/stock/PrezziTest.h"
#include "tests/stock/TestSeekA.h"

using namespace morvo;

namespace {

using test::TestSeekA;

// The stock-layer window in its pick mode: the user's choice is played by the test.
class TestSeekSt : public QDialog, public SeekStWindow {
 public:
  TestSeekSt() : situaz(this, "DatSituaz"), art(this, "DatArt"), f(this, "DatF"), grid(this, "GridSeekST") {
    setObjectName("frmSeekSt");
    grid.SetColumns({GridColumn::Of("For.", "CODICE_CF"), GridColumn::Of("Prez.-Acq.", "PREZZ_ACQU"),
                     GridColumn::Of("Quantità", "QUANTITA")});
    // The grid reads the same data control that conferma() reads, so the record the test moves to
    // is the one taken.
    grid.SetDataSource(&situaz);
  }
  QDialog* Form() override { return this; }
  QString Tag() const override { return tag; }
  void SetTag(const QString& t) override { tag = t; }
  void SetVrf(const QString& c) override { vrf = c; }
  DataControl* DatSituaz() override { return &situaz; }
  DataControl* DatArt() override { return &art; }
  DataControl* DatF() override { return &f; }
  // Confirmation: the chosen layer into the dialog "Cento", then hidden.
  void conferma() {
    // The entry dialog is not passed in but looked up under "Cento", so a TestSeekA must be
    // registered there before this runs.
    auto* dlg = dynamic_cast<TestSeekA*>(CollForm.Item("Cento"));
    db::Recordset& rs = *situaz.Recordset();
    dlg->campi.cambio = rs.Value("VALUTA");
    dlg->campi.fornitore = rs.Value("CODICE_CF").toString();
    // The layer's price becomes the line's price only in markup mode. In discount mode just the
    // exchange value and the supplier are handed over: in the three-layer test the layer costs 6.8
    // and the price stays 20.
    if (vrf == "101" && !dlg->in.ricarScon) dlg->campi.prezzo = Denaro::DaCampo(rs.Fields("PREZZ_ACQU"));
    accept();
  }
  // The grid is declared after the data control it is bound to, so it is destroyed first.
  DataControl situaz, art, f;
  DataGrid grid;
  QString tag, vrf;
};

// The supplier-conditions window in its line-entry use.
class TestSeekAF : public QDialog, public SeekAFWindow {
 public:
  TestSeekAF() : bar(this, "ActiveBar21"), list(this, "DatSeekAF"), cf(this, "DatCF") {
    setObjectName("frmSeekAF");
    Band* b = bar.AddBand("Principale", Band::ToolBar);
    Tool* combo = b->Add(2, "Listino Acquisto", "Listino di acquisto", Tool::Combo);
    for (const char* i : {"1", "2", "3", "4", "Ultimo"}) combo->AddItem(i);
    // Starts on the fourth entry on purpose: the index 0 found when the window opens can then only
    // have been set by the code that opens it.
    combo->SetListIndex(3);
  }
  QDialog* Form() override { return this; }
  QString Tag() const override { return tag; }
  void SetTag(const QString& t) override { tag = t; }
  void SetVrf(const QString& c) override { vrf = c; }
  void SetVrf1(const QString& a) override { vrf1 = a; }
  void SetRicarScon(bool m) override { ricarScon = m; }
  QList<QObject*> NumberControls() override { return {}; }
  DataControl* DatSeekAF() override { return &list; }
  DataControl* DatCF() override { return &cf; }
  ActiveBar* ActiveBar21() override { return &bar; }
  // Keeps the flag of each call and leaves the argument as it came, so a test can check both how
  // often it was called and with what.
  void SiNoMod(bool& allow) override { siNoMod.append(allow); }
  void EnableCustomerSearch() override {}
  void SetVrf8(const QString& s) override { vrf8 = s; }
  // Confirmation of the current condition: its level 1 into the dialog "Cento".
  void conferma() {
    auto* dlg = dynamic_cast<TestSeekA*>(CollForm.Item("Cento"));
    db::Recordset& rs = *list.Recordset();
    // Unlike the layer window, the price is handed over whatever the mode or the calling value.
    dlg->campi.prezzo = Denaro::DaCampo(rs.Fields("PREZZ_LIST"));
    dlg->campi.fornitore = rs.Value("CODICE_CF").toString();
    dlg->campi.nomeListino = "(1°) " + DizionMsg(1114);
    accept();
  }
  ActiveBar bar;
  DataControl list, cf;
  QString tag, vrf, vrf1, vrf8;
  bool ricarScon = false;
  QList<bool> siNoMod;
};

// Replaces both window factories and the modal step, so no window waits for a user: the hook
// counts each one and onShow, when set, plays the user's part.
class DialogoPrezziTest : public test::PrezziTest {
 protected:
  void SetUp() override {
    PrezziTest::SetUp();
    // Each value is different so that a result shows its source: a price of 20 is PREZZ_VEN10, a
    // 40 is RICARICO1, and supplier 99 would mean that no layer or condition was taken.
    art = articolo("DLG-1", {{"PREZZ_VEN10", 20}, {"PREZZ_VEN1", 9}, {"RICARICO1", 40}, {"CODICE_CF", 99}});
    NewFrmSeekSt = [this] {
      auto* w = new TestSeekSt;
      // The test keeps only a guarded pointer. The window belongs to the code that asked for it,
      // and st turns null by itself once that code has deleted it.
      st = w;
      return w;
    };
    NewFrmSeekAF = [this] {
      auto* w = new TestSeekAF;
      af = w;
      return w;
    };
    SetModalHook([this](QDialog* d) {
      // Counted before onShow runs, so a window is noticed even in a test that expects none and
      // sets no onShow.
      ++shown;
      if (onShow) onShow(d);
    });
    dlg = new TestSeekA;
    dlg->articolo = riga(art);
    dlg->in = vendita();
    dlg->campi.quantita = 1;
  }
  void TearDown() override {
    // The hook and the factories live outside the fixture but capture its this pointer. Left in
    // place, they would reach a destroyed fixture in the next test.
    SetModalHook(nullptr);
    NewFrmSeekSt = nullptr;
    NewFrmSeekAF = nullptr;
    delete dlg;
    PrezziTest::TearDown();
  }
  TestSeekA* dlg = nullptr;
  QPointer<TestSeekSt> st;
  QPointer<TestSeekAF> af;
  int shown = 0;
  std::function<void(QDialog*)> onShow;
  long art = 0;
};

TEST_F(DialogoPrezziTest, OneFreeLayerIsTakenWithoutAWindow) {
  // In markup mode the single layer supplies the price 7.5 and the supplier 120, while the 40
  // comes from the article.
  dlg->in.ricarScon = false;
  strato(art, 4, 7.5, 120, "2024-02-01");
  PrezScar(dlg, QString::number(art), "S", "C");
  EXPECT_EQ(shown, 0);
  EXPECT_FALSE(st);
  EXPECT_EQ(dlg->campi.prezzo.testo(), QString("7.5"));
  EXPECT_DOUBLE_EQ(dlg->campi.sconto, 40);
  EXPECT_EQ(dlg->campi.fornitore, QString("120"));
  EXPECT_EQ(dlg->scritture, 1);
  EXPECT_TRUE(boxes->boxes().isEmpty());
}

TEST_F(DialogoPrezziTest, ThreeLayersOpenTheLayerWindowAndTheChosenOneGivesTheCost) {
  // A sale in discount mode with a variant still to choose, the cost shown beside the price.
  dlg->in.ditta.CnfVarSet = 2;
  dlg->in.ditta.CnfLstVndSpp = true;
  // The layers are entered out of date order, so the order checked in the window cannot be that of
  // insertion.
  strato(art, 2, 7.0, 121, "2023-12-01");
  strato(art, 3, 7.2, 122, "2024-03-01");
  strato(art, 5, 6.8, 123, "2024-01-10");
  onShow = [this](QDialog* d) {
    // A failed ASSERT leaves only this lambda: conferma() is then skipped, but the checks after
    // PrezScar still run.
    ASSERT_EQ(d, st.data());
    EXPECT_EQ(CollForm.Find("Duecento"), d);
    EXPECT_EQ(st->tag, QString("Situazione Carico (Articolo)"));
    EXPECT_EQ(d->windowTitle(), DizionMsg(1338));
    EXPECT_EQ(st->vrf, QString("101"));
    EXPECT_EQ(st->art.Recordset(), dlg->articolo);
    ASSERT_TRUE(st->f.Recordset());
    db::Recordset& layers = *st->situaz.Recordset();
    ASSERT_EQ(layers.RecordCount(), 3);
    EXPECT_DOUBLE_EQ(layers.Value("PREZZ_ACQU").toDouble(), 7.0);  // the oldest first
    // The fields as the proposal had left them reached the dialog before the window.
    EXPECT_EQ(dlg->campi.nomeListino, "(1°) " + DizionMsg(1114));
    // By date the costs are 7.0, 6.8 and 7.2, so one step forward lands on 6.8 of supplier 123,
    // the layer entered last.
    layers.MoveNext();
    st->conferma();
  };
  PrezScar(dlg, QString::number(art), "S", "C");
  EXPECT_EQ(shown, 1);
  EXPECT_FALSE(CollForm.Contains("Duecento"));
  // No event loop runs in the test, so an object marked for later deletion stays alive until these
  // events are delivered by hand. Without this call st would still be set.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(st);  // unloaded
  // The window's choice stands, and its cost goes beside the price.
  EXPECT_EQ(dlg->campi.fornitore, QString("123"));
  // The chosen layer's 6.8 arrives as the cost because CnfLstVndSpp is on.
  EXPECT_EQ(dlg->campi.costo.value_or(Denaro()).testo(), QString("6.8"));
  EXPECT_EQ(dlg->campi.prezzo.testo(), QString("20"));
  EXPECT_TRUE(boxes->boxes().isEmpty());
}

TEST_F(DialogoPrezziTest, WithoutTheLayerWindowTheProposalSaysSoAndKeepsTheFields) {
  NewFrmSeekSt = nullptr;
  dlg->in.ricarScon = false;
  // Two layers are needed here: a single one would be taken without asking for the window at all.
  strato(art, 2, 7.0, 121, "2023-12-01");
  strato(art, 3, 7.2, 122, "2024-03-01");
  boxes->answer(vbOK, "frmSeekSt");
  PrezScar(dlg, QString::number(art), "S", "C");
  EXPECT_EQ(boxes->boxes().size(), 1);
  EXPECT_DOUBLE_EQ(dlg->campi.sconto, 40);  // written before the layers
  EXPECT_FALSE(CollForm.Contains("Duecento"));
}

TEST_F(DialogoPrezziTest, TwoSuppliersOpenTheConditionsWindow) {
  // The supplier number also sets the price, 12 for 120 and 13 for 130, so price and supplier must
  // agree on which condition was chosen.
  for (int s : {120, 130})
    inserisci("tbArtForn", {{"NUMERO", qlonglong(art)}, {"CODICE_CF", s}, {"NOMINATIVO", QString("FORNITORE %1").arg(s)},
                            {"PREZZ_LIST", s / 10.0}});
  dlg->in = ordineFornitore();
  dlg->in.magazzino = "";
  onShow = [this](QDialog* d) {
    ASSERT_EQ(d, af.data());
    EXPECT_EQ(CollForm.Find("Duecentoqua"), d);
    EXPECT_EQ(af->vrf, QString("101"));
    EXPECT_EQ(af->vrf1, QString::number(art));
    EXPECT_TRUE(af->ricarScon);
    EXPECT_EQ(af->siNoMod, QList<bool>{false});
    EXPECT_EQ(af->bar.bands().first()->Tools("Listino Acquisto")->ListIndex(), 0);
    ASSERT_EQ(af->list.Recordset()->RecordCount(), 2);
    // Takes the second condition, not the one a default would give: the price 13 and supplier 130
    // below prove that the choice was used.
    af->list.Recordset()->MoveLast();
    af->conferma();
  };
  PrezCar(dlg, QString::number(art), "", "X", "F");
  EXPECT_EQ(shown, 1);
  EXPECT_FALSE(CollForm.Contains("Duecentoqua"));
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(af);
  EXPECT_EQ(dlg->campi.prezzo.testo(), QString("13"));
  EXPECT_EQ(dlg->campi.fornitore, QString("130"));
  EXPECT_TRUE(boxes->boxes().isEmpty());
}

TEST_F(DialogoPrezziTest, CauseKindPDoesNotOpenTheConditionsWindow) {
  for (int s : {120, 130})
    inserisci("tbArtForn", {{"NUMERO", qlonglong(art)}, {"CODICE_CF", s}, {"NOMINATIVO", QString("FORNITORE %1").arg(s)},
                            {"PREZZ_LIST", s / 10.0}});
  // A price already on the line. It must survive: the proposal takes supplier 120 from the first
  // condition but not its price of 12.
  dlg->campi.prezzo = Denaro::DaTesto("55");
  PrezCar(dlg, QString::number(art), "", "P", "C");
  EXPECT_EQ(shown, 0);
  EXPECT_FALSE(af);
  EXPECT_EQ(dlg->campi.prezzo.testo(), QString("55"));
  EXPECT_EQ(dlg->campi.fornitore, QString("120"));
}

TEST_F(DialogoPrezziTest, TheArticleNamedMustBeTheOneBeingEntered) {
  boxes->answer(vbOK, "is not the one being entered");
  // The number differs from that of the article held by the dialog, so the call ends with a
  // message and writes no field.
  PrezScar(dlg, "999999", "S", "C");
  EXPECT_EQ(dlg->scritture, 0);
}

}  // namespace
