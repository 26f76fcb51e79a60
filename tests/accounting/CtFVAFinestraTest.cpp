// "Auto-Fatture (Commesse)" as a user works it on the demo company: the window opened
// by its menu tool, which stays disabled until it closes; its start-up state; the
// date and number ranges that exclude each other; "Annulla" on an empty list; the
// tab-bound tools; and a run confirmed in the window, its results text shown.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>

#include "accounting/windows/frmCtFVA.h"
#include "core/engine/Globals.h"
#include "core/engine/MdDiz.h"
#include "core/windows/CollForm.h"
#include "platform/db/Pool.h"
#include "schema/Schema.h"
#include "tests/support/FakeMain.h"
#include "tests/support/MorvoTest.h"

using namespace morvo;

namespace {

class CtFVAFinestraTest : public test::MorvoDbTest {
 protected:
  void SetUp() override {
    MorvoDbTest::SetUp();
    usaDemo();
    cn = connect();
    apriDizionario();
    come("ADMIN", "PC-UFFICIO");
    DataLav = "150326";
    AnnoSfx = "26";
    NumDec = 2;
    FmtData = "ddmmyy";
    CnfPNota = cn->execute("SELECT PNOTA FROM anni.tbConf").value(0, 0).toInt() == 1;
    fake = new test::FakeMain;
    fake->bar.AddBand("Morvo", Band::Popup)->Add(147, "Auto-Fatture", "Auto-Fatture (Commesse)");
    CollForm.Add(fake, "Zero");
  }
  void TearDown() override {
    if (w) delete w.data();
    CollForm.Clear();
    delete fake;
    CnfPNota = false;
    cn.reset();
    ConnDiz.reset();
    db::DrainPool();
    MorvoDbTest::TearDown();
  }
  Tool* menu() const { return fake->bar.FindTool("Morvo", "Auto-Fatture"); }
  std::unique_ptr<db::Connection> cn;
  test::FakeMain* fake = nullptr;
  QPointer<frmCtFVA> w;
};

TEST_F(CtFVAFinestraTest, OpensOnceWithItsStartStateAndGivesTheToolBackOnClosing) {
  frmCtFVA* opened = nullptr;
  ASSERT_EQ(VisCtFVA(fake, &opened), 0);
  w = opened;
  ASSERT_TRUE(w);
  EXPECT_EQ(w->Tag, "Auto-Commesse");
  EXPECT_EQ(w->windowTitle(), DizionMsg(1486));
  EXPECT_EQ(CollForm.Find("Tremiladieci"), w.data());
  EXPECT_FALSE(menu()->Enabled());
  // a second opening is refused while the window is open
  EXPECT_EQ(VisCtFVA(fake), -1);
  EXPECT_EQ(w->MaskEdBox1->Text(), "01-03-26");
  EXPECT_EQ(w->MaskEdBox2->Text(), "15-03-26");
  EXPECT_EQ(w->MaskEdBox5->Text(), "15-03-26");
  EXPECT_TRUE(w->Option1->isChecked());
  EXPECT_FALSE(w->Option3->isEnabled());
  EXPECT_TRUE(w->Check1->isChecked());
  EXPECT_TRUE(w->Check3->isChecked());
  EXPECT_FALSE(w->Check2->isEnabled());
  EXPECT_EQ(w->Label5->text(), DizionMsg(939));
  EXPECT_EQ(w->Rows(), 1);
  EXPECT_EQ(w->TextMatrix(0, 0), DizionMsg(1142).trimmed());
  // a number range empties the dates, a date the numbers
  w->MaskEdBox3->SetText("5");
  emit w->MaskEdBox3->editingFinished();
  EXPECT_TRUE(w->MaskEdBox1->ClipText().trimmed().isEmpty());
  EXPECT_TRUE(w->MaskEdBox2->ClipText().trimmed().isEmpty());
  w->MaskEdBox1->SetText("01-03-26");
  emit w->MaskEdBox1->editingFinished();
  EXPECT_TRUE(w->MaskEdBox3->ClipText().trimmed().isEmpty());
  EXPECT_EQ(w->MaskEdBox2->Text(), "01-03-26");
  // "Annulla" with no customer listed: 5, nothing asked
  boxes->answer(vbOK, DizionMsg(5));
  w->Strumento("Annulla")->Click();
  EXPECT_EQ(boxes->pending(), 0);
  // a customer added, then cleared after 3
  w->AddItem("42\tROSSI SPA");
  EXPECT_EQ(w->Richiesta().clienti, QStringList{"42"});
  boxes->answer(vbYes, DizionMsg(3));
  w->Strumento("Annulla")->Click();
  EXPECT_EQ(w->Rows(), 1);
  // on the results tab only "Stampa" of the four
  w->SSTab1->SetTab(1);
  EXPECT_TRUE(w->Strumento("Stampa")->Enabled());
  EXPECT_FALSE(w->Strumento("Esegue")->Enabled());
  EXPECT_FALSE(w->Strumento("Seleziona")->Enabled());
  w->SSTab1->SetTab(0);
  EXPECT_FALSE(w->Strumento("Stampa")->Enabled());
  w->close();
  QApplication::processEvents();
  EXPECT_FALSE(CollForm.Contains("Tremiladieci"));
  EXPECT_TRUE(menu()->Enabled());
}

TEST_F(CtFVAFinestraTest, ARunConfirmedInTheWindowShowsItsResults) {
  frmCtFVA* opened = nullptr;
  ASSERT_EQ(VisCtFVA(fake, &opened), 0);
  w = opened;
  const int prima = cn->execute("SELECT count(*) FROM fatture.tbMovFV26").value(0, 0).toInt();
  // a wrong range: 223, nothing asked
  w->MaskEdBox1->SetText("20-03-26");
  w->MaskEdBox2->SetText("10-03-26");
  boxes->answer(vbOK, DizionMsg(223));
  w->Strumento("Esegue")->Click();
  EXPECT_EQ(boxes->pending(), 0);
  // the demo's job orders of March, in simulation with the monitor: nothing written
  w->MaskEdBox1->SetText("01-03-26");
  w->MaskEdBox2->SetText("31-03-26");
  w->Strumento("Simulazione")->Click();
  w->Strumento("Monitor")->Click();
  boxes->answer(vbYes, DizionMsg(506));
  w->Strumento("Esegue")->Click();
  EXPECT_EQ(boxes->pending(), 0);
  EXPECT_EQ(w->SSTab1->Tab(), 1);
  EXPECT_TRUE(w->Text1->toPlainText().contains(DizionMsg(951).trimmed())) << w->Text1->toPlainText().toStdString();
  EXPECT_TRUE(w->Text1->toPlainText().contains(DizionMsg(954).left(24).trimmed()));
  EXPECT_EQ(cn->execute("SELECT count(*) FROM fatture.tbMovFV26").value(0, 0).toInt(), prima);
  // and for real
  w->SSTab1->SetTab(0);
  w->Strumento("Simulazione")->Click();
  boxes->answer(vbYes, DizionMsg(3));
  w->Strumento("Esegue")->Click();
  EXPECT_EQ(boxes->pending(), 0);
  EXPECT_GT(cn->execute("SELECT count(*) FROM fatture.tbMovFV26").value(0, 0).toInt(), prima);
  EXPECT_EQ(cn->execute("SELECT count(*) FROM commesse.tbCom26 WHERE DESCRIZIONE LIKE 'STAFFE PER TELAI%' AND RUNDOC = 1").value(0, 0).toInt(), 3);
}

}  // namespace
