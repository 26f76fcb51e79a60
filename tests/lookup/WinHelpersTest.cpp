/*
 * Calls window helpers directly and checks what they leave behind in toolbars, combos, grids, MDI
 * children and tooltips. SetUp makes a fresh FakeMain and registers it as "Zero" before the test
 * body runs. Helpers also read globals such as DataLav, CnfNumDecD and CodIso, so a test sets
 * those before the call. Where a helper shows a message box, its answer is queued on boxes first,
 * because the call would otherwise meet a box with no reply waiting.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QMainWindow>
#include <QMdiSubWindow>

#include "core/windows/CollForm.h"
#include "core/engine/Globals.h"
#include "lookup/windows/helpers/MdStd.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/MainFrame.h"
#include "tests/lookup/LookupTest.h"
#include "tests/support/FakeMain.h"

using namespace morvo;

namespace {

using test::FakeMain;

class WinHelpersTest : public test::LookupTest {
 protected:
  void SetUp() override {
    LookupTest::SetUp();
    main = new FakeMain;
    CollForm.Add(main, "Zero");
  }
  void TearDown() override {
    // The window goes before the base fixture is torn down, the reverse of the order in SetUp.
    delete main;
    LookupTest::TearDown();
  }
  FakeMain* main = nullptr;
};

TEST_F(WinHelpersTest, PicturesOfToolsFromTheImageLists) {
  QWidget w;
  ActiveBar bar(&w, "ActiveBar21");
  Band* b = bar.AddBand("Principale", Band::ToolBar);
  Tool* print = b->Add(1, "Stampa");
  Tool* exit = b->Add(2, "Uscita");
  QStringList tlb = EmptyTexts(10);
  // An entry is a pair: the caption of the tool before the comma, the name of the picture after
  // it.
  tlb[0] = "Stampa,Print";
  tlb[1] = "Uscita,Exit";
  int set = 0;
  EXPECT_TRUE(ActBarIco(bar, "", tlb, set));  // an empty band name is "Principale"
  EXPECT_FALSE(print->action()->icon().isNull());
  EXPECT_FALSE(exit->action()->icon().isNull());
  EXPECT_EQ(tlb[0], QString("Stampa,Print"));
  EXPECT_EQ(tlb[1], QString());  // entries after the first are emptied
  QStringList none = EmptyTexts(10);
  EXPECT_TRUE(ActBarIco(bar, "", none, set));  // nothing to do, still true
  // 112: the tools of the bar without band, from IL_BODY.
  Tool* other = bar.AddBand("Altro", Band::ToolBar)->Add(3, "Ricerca");
  tlb[0] = "Ricerca,Find";
  set = 112;
  EXPECT_TRUE(ActBarIco(bar, "Principale", tlb, set));
  // The last argument is changed by the call: 112 comes back as 12, so the variable has to be set
  // again before it is reused.
  EXPECT_EQ(set, 12);
  EXPECT_FALSE(other->action()->icon().isNull());
  EXPECT_EQ(other->action()->icon().name(), QString("edit-find"));  // the theme's, by what it does
  // A tool no icon fits keeps its caption: no drawn stand-in.
  Tool* plain = b->Add(4, "Zeta");
  tlb[0] = "Zeta,Find";
  set = 0;
  EXPECT_TRUE(ActBarIco(bar, "Principale", tlb, set));
  EXPECT_TRUE(plain->action()->icon().isNull());
  // A tool the band lacks is reported and gives false.
  tlb[0] = "Manca,Find";
  set = 0;
  boxes->answer(vbOK, "Sect. ActBarIco() [0]");
  EXPECT_FALSE(ActBarIco(bar, "Principale", tlb, set));
  // The picture of one control.
  QLabel pic;
  tlb[0] = "x,Logo";
  set = 15;
  EXPECT_TRUE(ActBarIco(&pic, tlb, set));
  EXPECT_FALSE(pic.pixmap().isNull());
}

TEST_F(WinHelpersTest, YearCombos) {
  DataLav = "150326";
  QComboBox c;
  // The empty entry is skipped, so four texts give three rows. DataLav ends in 26, which selects
  // 2026.
  EXPECT_EQ(ActBarAnn(&c, {"2024", "2025", "2026", ""}), 0);
  EXPECT_EQ(c.count(), 3);
  EXPECT_EQ(c.currentText(), QString("2026"));
  QComboBox d;
  EXPECT_EQ(ActBarAnn(&d, {"2022", "2023"}), 0);  // no working year: no selection
  EXPECT_EQ(d.currentIndex(), -1);
  QComboBox e;
  EXPECT_EQ(ActBarAnn(&e, {""}), 0);
  EXPECT_EQ(e.count(), 0);
}

TEST_F(WinHelpersTest, PlacingAndShowingWindows) {
  auto* child = new QWidget;
  child->resize(300, 200);
  ASSERT_EQ(VisFinest(main, child, 0, ""), 0);
  // Showing the widget wraps it in a subwindow, so its place in the area is read from the parent.
  auto* sub = qobject_cast<QMdiSubWindow*>(child->parentWidget());
  ASSERT_TRUE(sub);
  EXPECT_EQ(sub->x(), 0);
  EXPECT_EQ(sub->y(), 0);
  auto* other = new QWidget;
  other->resize(300, 200);
  ASSERT_EQ(VisFinest(main, other, 1500, ""), 0);
  // 1500 comes out as 100 pixels, fifteen units to the pixel.
  EXPECT_EQ(other->parentWidget()->x(), 100);
  EXPECT_EQ(main->area->subWindowList().size(), 2);
}

TEST_F(WinHelpersTest, NumberFormatsColumnsAndKeys) {
  CnfNumDecD = 3;
  CnfNumDecQ = 1;
  QString t = "*";
  // One asterisk asks for the CnfNumDecD format, here three decimals; two ask for CnfNumDecQ, here
  // one. The answer replaces the text passed in.
  GestNumDecD(nullptr, t);
  EXPECT_EQ(t, QString("#,##0.000"));
  t = "**";
  GestNumDecD(nullptr, t);
  EXPECT_EQ(t, QString("#,##0.0"));
  DataGrid grid(nullptr, "GridMovv");
  grid.SetColumns({GridColumn::Of("Codice", "CODICE"), GridColumn::Of("Prezzo", "PREZZ_VEND"), GridColumn::Of("Qta", "QUANTITA")});
  // Written in lower case on purpose: it still matches the column's QUANTITA.
  QString skip = "quantita";
  GestNumDecD(&grid, skip);
  EXPECT_EQ(grid.Columns()[1].NumberFormat, QString("#,##0.000"));
  EXPECT_EQ(grid.Columns()[2].NumberFormat, QString());  // the field given is left alone
  EXPECT_EQ(CampiGrid(&grid), QString("CODICE, PREZZ_VEND, QUANTITA"));

  DizUtente = "Default";
  grid.setCurrentIndex(grid.model()->index(0, 1));
  int key = 46;
  VerifGrid(&grid, key);  // no rows: no current column, nothing
  EXPECT_EQ(key, 46);
}

TEST_F(WinHelpersTest, RestrictedStateAndOtherSmallHelpers) {
  Band* z = main->bar.AddBand("zPrincipale", Band::MenuBar);
  Tool* morvo = z->Add(1, "Morvo");
  Tool* exit = z->Add(7, "Uscita");
  Band* tb = main->bar.AddBand("zToolbar1", Band::ToolBar);
  // No window is passed, yet main's bar and tag change: the menu tool is greyed, the exit tool
  // stays usable and the toolbar is hidden.
  OFFSw("END", "");
  EXPECT_FALSE(morvo->Enabled());
  EXPECT_TRUE(exit->Enabled());
  EXPECT_FALSE(tb->Visible());
  EXPECT_EQ(main->tag, QString("END"));

  QWidget named;
  named.setObjectName("frmPrdArt");
  CollForm.Add(&named, "Uno");
  // The match is on the object name, not on the key "Uno" the window was registered under.
  EXPECT_TRUE(InsiemeFF("frmPrdArt"));
  EXPECT_FALSE(InsiemeFF("frmComm"));
  // Taken out before the local widget goes out of scope, so the collection keeps no entry for it.
  CollForm.Remove("Uno");

  TextBox box(nullptr, "MaskEdBox53");
  CodIso = "IT";
  // With CodIso "IT" the text is ignored and the tooltip stays empty; with "US" it is set.
  InsTextTTT("Data fine", &box);
  EXPECT_EQ(box.toolTip(), QString());
  CodIso = "US";
  InsTextTTT("End date", &box);
  EXPECT_EQ(box.toolTip(), QString("End date"));

  boxes->answer(vbCancel, msg(129));
  EXPECT_FALSE(UscitaPrg(""));
  // "END" asks a different question from the empty argument, so the queued text differs too.
  boxes->answer(vbOK, "Exit to the program?");
  EXPECT_TRUE(UscitaPrg("END"));
}

}  // namespace
