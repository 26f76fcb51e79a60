// The generation as a fulfilment window runs it: the main window's progress bar
// follows the run, and the user is told where its process log is and why it failed.
#include <gtest/gtest.h>

#include <QProgressBar>
#include <QWidget>
#include <vector>

#include "platform/forms/MsgBoxDettaglio.h"
#include "core/engine/MdDiz.h"
#include "core/windows/CollForm.h"
#include "platform/forms/MsgBox.h"
#include "stock/windows/VisGenerazione.h"
#include "tests/stock/engine/GenerazioneTest.h"

using namespace morvo;

namespace {

// Message boxes are answered from a script here. A box the script reports as a problem fails the
// test, and so does an answer still queued at the end, so both an extra box and a missing one are
// noticed.
class GenerazioneFinestraTest : public GenerazioneTest {
 protected:
  void SetUp() override {
    GenerazioneTest::SetUp();
    boxes = std::make_shared<ScriptedBoxes>();
    boxes->onProblem = [](const QString& p) { ADD_FAILURE() << p.toStdString(); };
    SetBoxService(boxes);
  }
  void TearDown() override {
    EXPECT_EQ(boxes->pending(), 0) << "answers queued for boxes that never appeared";
    SetBoxService(nullptr);
    // CollForm is global and holds windows by pointer, so nothing may stay in it after the test
    // that owned them.
    CollForm.Clear();
    GenerazioneTest::TearDown();
  }
  std::shared_ptr<ScriptedBoxes> boxes;
};

TEST_F(GenerazioneFinestraTest, TheMainWindowsProgressBarFollowsTheRunButNotTheOrderSchedule) {
  const long a = impegnato("BARRA", 1), b = impegnato("SCADENZA", 2);
  ASSERT_EQ(ordine({{a, "BARRA", 10, 10, 100}}), 1);
  ASSERT_EQ(ordine({{b, "SCADENZA", 10, 10, 100}}), 2);
  // A plain widget registered as "Zero", with a child bar called ProgressBar1, is enough for the
  // run to reach the bar.
  QWidget zero;
  auto* bar = new QProgressBar(&zero);
  bar->setObjectName("ProgressBar1");
  bar->setRange(0, 10);
  std::vector<int> valori;
  QObject::connect(bar, &QProgressBar::valueChanged, [&](int v) { valori.push_back(v); });
  CollForm.Add(&zero, "Zero");
  // Declared after `zero`, so destroyed before it: the window leaves CollForm while it still
  // exists, even when an ASSERT returns early.
  struct Fuori {
    ~Fuori() { CollForm.Remove("Zero"); }
  } fuori;
  struct Caso {
    int doc;
    QString tag;
    std::vector<int> valori;
    int massimo;
  };
  // The schedule must come first. It expects the bar untouched, with its maximum still 10, while
  // the second run raises the maximum to 100 and ends by setting the value back to 0.
  for (const Caso& c : {Caso{2, "Scadenzario Ordini Clienti", {}, 10}, Caso{1, "Ordini Cliente", {30, 60, 100, 0}, 100}}) {
    valori.clear();
    RichiestaGenerazione r = bolla(c.doc);
    r.chiamante = c.tag;
    EsitoGenerazione out;
    ASSERT_EQ(GeneraDaFinestra(r, out), 0) << c.tag.toStdString();
    EXPECT_EQ(valori, c.valori) << c.tag.toStdString();
    EXPECT_EQ(bar->maximum(), c.massimo) << c.tag.toStdString();
    EXPECT_EQ(out.movinvv.righe, 1);
  }
  EXPECT_EQ(bar->value(), 0);
}

TEST_F(GenerazioneFinestraTest, TheUserIsToldWhereTheLogIsAndWhyARunFailed) {
  const long a = impegnato("UNO", 1);
  ASSERT_EQ(ordine({{a, "UNO", 10, 10, 100}}), 1);
  esegui("CREATE FUNCTION moviment.rifiuta() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
         "RAISE EXCEPTION 'refused by the test'; END $$");
  // The refusal comes when the first target line is inserted, so the run fails after it has begun
  // its work.
  esegui("CREATE TRIGGER rifiuta BEFORE INSERT ON moviment.tbMovv24 FOR EACH ROW EXECUTE FUNCTION moviment.rifiuta()");
  RichiestaGenerazione r = bolla(1);
  r.log = true;
  r.titoloLog = "Evasione Ordini Cliente";
  // the failure first, then the log that still ends
  boxes->answer(vbOK, "Sect. MovInvv() - [Processing record [UNO/Doc.to] ...]");
  boxes->answer(vbOK, DizionMsg(552));
  EsitoGenerazione out;
  EXPECT_EQ(GeneraDaFinestra(r, out), -1);
  ASSERT_EQ(boxes->boxes().size(), 2);
  // The database's own message may be in the box or in its detail, so both are searched.
  EXPECT_TRUE((boxes->boxes()[0].text + DettaglioBox(*boxes, 0)).contains("refused by the test"));
  EXPECT_EQ(boxes->boxes()[1].text, DizionMsg(552) + "!\n\n[" + out.percorsoLog + "]");
  EXPECT_TRUE(out.percorsoLog.contains("LogFile_Process_"));
  EXPECT_EQ(conta("SELECT count(*) FROM moviment.tbMov24"), 0);
  // a run without the log and without a failure tells nothing
  esegui("DROP TRIGGER rifiuta ON moviment.tbMovv24");
  // The earlier boxes are dropped so that the last check sees those of the new run alone. The
  // order can be generated now because the failed run left it open.
  boxes->clear();
  EsitoGenerazione bene;
  ASSERT_EQ(GeneraDaFinestra(bolla(1), bene), 0);
  EXPECT_TRUE(boxes->boxes().isEmpty());
}

}  // namespace
