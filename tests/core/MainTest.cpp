#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QMdiArea>
#include <QToolBar>

#include "core/windows/principale/MdMain.h"
#include "core/windows/principale/Principale.h"
#include "core/windows/CollForm.h"
#include "core/engine/Globals.h"
#include "core/windows/login/Login.h"
#include "platform/db/Pool.h"
#include "platform/forms/Modal.h"
#include "schema/Schema.h"
#include "tests/support/MorvoTest.h"
#include "tests/support/TestCluster.h"
#include "tests/support/Utenti.h"

using namespace morvo;

namespace {

// The whole start-up on a test installation: Morvo.ini, the catalogs of companies
// 001 and 002 with the demo rows, two users.
class MainTest : public test::MorvoDbTest {
 protected:
  void SetUp() override {
    MorvoDbTest::SetUp();
    writeIni(standardIni());
    QFile::setPermissions(local("C:\\MORVOW\\ALTRO\\Morvo.ini"), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    usaDemo();
    auto cn = connect();
    auto ditte = connect("DITTE");
    test::CreaUtenteTest(*ditte, "ADMIN", "amministra");
    test::CreaUtenteTest(*ditte, "ROSSI", "rossi2026", {{"C5", 0}, {"A4", 0}, {"A5", 0}, {"A6", 0}, {"DIZIONARIO", "Arabic"}});
    old = QDir::currentPath();
    QDir::setCurrent(root());
    ResetGlobals();  // the start-up fills the state itself
    NomeDatabase = database();
    ServerLocaleDir = test::ClusterInfo(database()).host;
  }
  void TearDown() override {
    SetModalHook(nullptr);
    delete CollForm.Find("Zero");
    CollForm.Clear();
    QDir::setCurrent(old);
    db::DrainPool();
    MorvoDbTest::TearDown();
  }
  // A picture of a window under the build folder, when MORVO_SHOTS is set.
  static void shot(QWidget* w, const QString& name) {
    const QString dir = qEnvironmentVariable("MORVO_SHOTS");
    if (dir.isEmpty()) return;
    QDir().mkpath(dir);
    w->grab().save(dir + "/" + name + ".png");
  }
  // Plays the log-in: a user, a password and a company.
  void accedi(const QString& user, const QString& password, int companyIndex = 0, const QString& picture = QString()) {
    SetModalHook([=](QDialog* d) {
      auto* w = static_cast<Login*>(d);
      if (!picture.isEmpty()) shot(w, picture);
      w->DBCombo1->setCurrentIndex(companyIndex);
      w->DBCombo1_Click();
      w->txtUserName->SetText(user);
      w->txtPassword->SetText(password);
      w->Tool31("OK")->Click();
      if (w->isVisible()) w->Tool31("Uscita")->Click();
    });
  }
  Principale* main() const { return qobject_cast<Principale*>(CollForm.Find("Zero")); }
  QString old;
};

TEST_F(MainTest, SignsInAndShowsTheMainWindowWithTheUsersMenus) {
  accedi("ADMIN", "amministra", 0, "login-it");
  ASSERT_EQ(Main(), 0);
  Principale* m = main();
  ASSERT_TRUE(m);
  m->resize(1100, 700);
  shot(m, "main-it");
  EXPECT_TRUE(m->isVisible());
  EXPECT_TRUE(DizAperto);
  EXPECT_EQ(NomUtente.trimmed(), QString("ADMIN"));
  EXPECT_TRUE(PathDitta.endsWith("DITTA001\\"));
  EXPECT_TRUE(m->windowTitle().startsWith("@/MORVO ERP ver. "));
  EXPECT_TRUE(ConnDitte && ConnDitte->isOpen());
  EXPECT_EQ(ListAnni.value(0).isEmpty(), false);
  // The status panes are filled.
  const ActiveBar& bar = *m->ActiveBarPrc;
  EXPECT_TRUE(bar.Bands("zStatusBar")->Tools("SB2")->Caption().contains("Utente ADMIN"));
  EXPECT_EQ(bar.Bands("zStatusBar")->Tools("SB4")->Caption().size(), 8);
  // Commands whose windows are not built are greyed; the program's own are not.
  EXPECT_FALSE(bar.Bands("Produzione")->Tools("Commesse")->Enabled());
  EXPECT_FALSE(bar.Bands("Pianificazione")->Tools("Pianificazione")->Enabled());
  EXPECT_TRUE(bar.Bands("zPrincipale")->Tools("Pianificazione")->Enabled());  // the menu title
  EXPECT_TRUE(bar.Bands("zStatusBar")->Tools("SB2")->Enabled());
  EXPECT_TRUE(bar.Bands("Impostazioni")->Tools("Barra analisi")->Enabled());
  EXPECT_FALSE(bar.ToolById(151)->Icon().isNull());
}

// Each mark of "Impostazioni" agrees with its tool bar from the start, so the first
// click on it hides the bar and clears the mark, the second brings both back.
void MarksFollowTheBars(Principale* m, bool analysisShown) {
  struct Case {
    const char* tool;
    const char* band;
    bool shown;
  } cases[] = {{"Barra principale", "zToolbar1", true}, {"Barra analisi", "zToolbarA", analysisShown},
               {"Barra qualità", "zToolbarQ", true}};
  for (const Case& c : cases) {
    QAction* mark = m->ActiveBarPrc->Bands("Impostazioni")->Tools(QString::fromUtf8(c.tool))->action();
    auto* toolbar = m->findChild<QToolBar*>(QString::fromUtf8(c.band));
    ASSERT_TRUE(toolbar) << c.band;
    EXPECT_EQ(toolbar->isVisible(), c.shown) << c.band;
    EXPECT_EQ(mark->isChecked(), c.shown) << c.tool;
    if (!mark->isEnabled()) continue;
    for (int click = 1; click <= 2; ++click) {
      mark->trigger();  // what a click on the menu entry does
      const bool now = click == 1 ? !c.shown : c.shown;
      EXPECT_EQ(toolbar->isVisible(), now) << c.band << " after click " << click;
      EXPECT_EQ(mark->isChecked(), now) << c.tool << " after click " << click;
    }
  }
}

TEST_F(MainTest, TheBarMarksFollowTheBarsFromTheStart) {
  accedi("ADMIN", "amministra");
  ASSERT_EQ(Main(), 0);
  MarksFollowTheBars(main(), true);
}

// Without the production module the analysis bar is hidden by the rights: unmarked.
TEST_F(MainTest, ABarTheRightsHideStartsUnmarked) {
  test::CreaUtenteTest(*connect("DITTE"), "VERDI", "verdi2026", {{"A1", 0}});
  accedi("VERDI", "verdi2026");
  ASSERT_EQ(Main(), 0);
  MarksFollowTheBars(main(), false);
}

TEST_F(MainTest, AnArabicUserOfTheSecondCompany) {
  accedi("ROSSI", "rossi2026", 1);
  ASSERT_EQ(Main(), 0);
  main()->resize(1100, 700);
  shot(main(), "main-ar");
  EXPECT_TRUE(PathDitta.endsWith("DITTA002\\"));
  EXPECT_EQ(DizUtente, QString("Arabic"));
  EXPECT_EQ(QApplication::layoutDirection(), Qt::RightToLeft);
  const ActiveBar& bar = *main()->ActiveBarPrc;
  EXPECT_NE(bar.Bands("Morvo")->Tools("Articoli")->Caption(), QString("Articoli"));  // translated
  QApplication::setLayoutDirection(Qt::LeftToRight);
}

TEST_F(MainTest, ACancelledLogInEndsTheProgramCleanly) {
  SetModalHook([](QDialog* d) { static_cast<Login*>(d)->Tool31("Uscita")->Click(); });
  EXPECT_EQ(Main(), -1);
  EXPECT_FALSE(DizAperto);
  EXPECT_EQ(CollForm.Count(), 0);
}

TEST_F(MainTest, WithoutTheBaseProgramTheStartUpStops) {
  QFile::remove(local("C:\\MORVOW\\Morvo.Exe"));
  boxes->answer(vbOK, "'\\MorvoW'!");
  EXPECT_EQ(Main(), -1);
  EXPECT_FALSE(DizAperto);
}

TEST_F(MainTest, AMissingConfigurationFileStopsAtOnce) {
  QFile::remove(local("C:\\MORVOW\\ALTRO\\Morvo.ini"));
  boxes->answer(vbOK, "Configuration file not found!");
  EXPECT_EQ(Main(), -1);
  EXPECT_FALSE(DizAperto);
}

}  // namespace
