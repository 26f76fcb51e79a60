#include <gtest/gtest.h>

#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QTest>

#include "core/windows/principale/MdComandi.h"
#include "core/windows/principale/Principale.h"
#include "core/windows/CollForm.h"
#include "core/engine/Globals.h"
#include "core/engine/MdDiz.h"
#include "core/windows/MdRete.h"
#include "core/windows/login/Login.h"
#include "platform/forms/Modal.h"
#include "platform/db/Pool.h"
#include "platform/sys/Log.h"
#include "core/engine/MdDiz.h"
#include "tests/support/MorvoTest.h"
#include "tests/support/UtenteAlBox.h"
#include "tests/support/Utenti.h"

using namespace morvo;

namespace {

class PrincipaleTest : public test::MorvoDbTest {
 protected:
  void SetUp() override {
    MorvoDbTest::SetUp();
    apriDizionario();
    Principale::CancellaAzioni();
    RegistraComandiPrincipale();
    main = new Principale;
    CollForm.Add(main, "Zero");
    main->Load();
  }
  void TearDown() override {
    delete main;
    Principale::CancellaAzioni();
    ConnDiz.reset();
    db::DrainPool();
    MorvoDbTest::TearDown();
  }
  Tool* tool(const char* band, const char* name) { return main->ActiveBarPrc->Bands(band)->Tools(name); }
  Principale* main = nullptr;
};

TEST_F(PrincipaleTest, BandsToolsAndThePositionByDefault) {
  const ActiveBar& bar = *main->ActiveBarPrc;
  EXPECT_EQ(bar.ToolById(145)->Caption(), QString("Tipologie Liste Prelievo"));
  EXPECT_EQ(bar.ToolById(151)->ToolTipText(), QString("Articoli di Magazzino"));
  EXPECT_EQ(bar.ToolById(151)->Tag, QString("Articles--2"));
  EXPECT_EQ(bar.ToolById(49)->Caption(), QString("....."));
  EXPECT_EQ(bar.ToolById(69)->kind(), Tool::Mark);
  EXPECT_EQ(bar.Bands("Impostazioni")->Tools(0)->Name(), QString("Barra principale"));
  EXPECT_EQ(bar.Bands("zStatusBar")->Count(), 4);
  EXPECT_NE(tool("Morvo", "Articoli"), tool("zToolbar1", "Articoli"));
  // First run: over the whole screen, maximised (6500 x 6500 twips hid the bars).
  EXPECT_TRUE(main->windowState() & Qt::WindowMaximized);
  EXPECT_EQ(main->geometry().size(), QGuiApplication::primaryScreen()->availableGeometry().size());
}

// The server gone away under the open program: a command that opens a window meets
// the retry rule (the quiet retries, then question 232) and no raw box; given up, the
// command stays usable, and once the server is back the window opens.
TEST_F(PrincipaleTest, AWindowOpenedWhileTheServerIsAwayMeetsTheRetriesAndTheQuestion) {
  int opened = 0;
  Principale::RegistraAzione("Articoli", [&](Principale*, Tool*, const QString&) {
    ++opened;
    return 0;
  });
  QList<int> pauses;
  PausaReteHook = [&](int tenths) { pauses.append(tenths); };
  CnfReteTemp = 3;
  const QString socket = ServerLocaleDir;
  ServerLocaleDir = root() + "/nessun-server";
  db::DrainPool();
  const QString log = root() + "/Morvo.log";
  sys::SetLogFile(log);
  boxes->answer(vbNo, DizionMsg(232));
  tool("Morvo", "Articoli")->Click();
  EXPECT_EQ(opened, 0);
  EXPECT_EQ(pauses.size(), 2);
  ASSERT_EQ(boxes->boxes().size(), 1);
  EXPECT_EQ(boxes->boxes()[0].buttons, int(vbYesNo));
  // Question 232 in the program's words alone; the server's text and its socket's
  // path are in the log.
  EXPECT_EQ(boxes->boxes()[0].text, DizionMsg(232));
  QFile f(log);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_TRUE(QString::fromUtf8(f.readAll()).contains("nessun-server"));
  EXPECT_TRUE(tool("Morvo", "Articoli")->Enabled());
  // The server is back: the next click opens the window, without a question.
  ServerLocaleDir = socket;
  pauses.clear();
  tool("Morvo", "Articoli")->Click();
  EXPECT_EQ(opened, 1);
  EXPECT_TRUE(pauses.isEmpty());
  EXPECT_EQ(boxes->boxes().size(), 1);
  EXPECT_FALSE(tool("Morvo", "Articoli")->Enabled());
}

TEST_F(PrincipaleTest, AStoredPositionThatIsNoNumberFallsBack) {
  {
    QSettings s("MorvoERP", "MorvoERP");
    s.beginGroup("Settings");
    s.setValue("MainLeft", "3000");
    s.setValue("MainTop", "abc");
    // A size of its own: a window without one opens maximised, over the whole screen.
    s.setValue("MainWidth", "12000");
    s.setValue("MainHeight", "9000");
  }
  Principale other;
  other.Load();
  EXPECT_EQ(other.geometry().left(), 200);
  EXPECT_EQ(other.geometry().top(), 1000 / 15);
}

// A first start opens maximised, with every bar in sight; a size the user left is
// kept, and so is a window left maximised.
TEST_F(PrincipaleTest, AFirstStartOpensMaximisedAndTheUsersSizeIsKept) {
  {
    QSettings s("MorvoERP", "MorvoERP");
    s.beginGroup("Settings");
    s.remove("");
  }
  {
    Principale fresh;
    fresh.Load();
    EXPECT_TRUE(fresh.windowState() & Qt::WindowMaximized);
  }
  {
    // The size an older start kept, too small for the bars: maximised as well.
    QSettings s("MorvoERP", "MorvoERP");
    s.beginGroup("Settings");
    s.setValue("MainWidth", "6500");
    s.setValue("MainHeight", "6500");
  }
  {
    Principale old;
    old.Load();
    EXPECT_TRUE(old.windowState() & Qt::WindowMaximized);
  }
  {
    QSettings s("MorvoERP", "MorvoERP");
    s.beginGroup("Settings");
    for (const char* k : {"MainLeft", "MainTop"}) s.setValue(k, "1500");
    s.setValue("MainWidth", "12000");
    s.setValue("MainHeight", "9000");
    s.setValue("MainMax", "0");
  }
  {
    Principale sized;
    sized.Load();
    EXPECT_FALSE(sized.windowState() & Qt::WindowMaximized);
    EXPECT_EQ(sized.geometry().size(), QSize(800, 600));
  }
  // Left maximised: maximised again, its size before maximising kept for the restore.
  main->setGeometry(100, 120, 800, 600);
  main->show();
  main->showMaximized();
  QTRY_VERIFY(main->isMaximized());
  boxes->answer(vbOK);
  tool("zPrincipale", "Uscita")->Click();
  QSettings s("MorvoERP", "MorvoERP");
  s.beginGroup("Settings");
  EXPECT_EQ(s.value("MainMax").toString(), QString("1"));
  EXPECT_EQ(s.value("MainWidth").toString(), QString::number(800 * 15));
  Principale again;
  again.Load();
  EXPECT_TRUE(again.windowState() & Qt::WindowMaximized);
}

TEST_F(PrincipaleTest, CommandsWithoutAWindowStayGreyed) {
  main->DisabilitaComandiMancanti();
  EXPECT_FALSE(tool("Morvo", "Distinte Basi")->Enabled());
  EXPECT_TRUE(tool("Morvo", "Distinte Basi")->Visible());
  EXPECT_TRUE(tool("Impostazioni", "Barra analisi")->Enabled());
  EXPECT_TRUE(main->ComandiMancanti().contains("Commesse"));
  EXPECT_FALSE(main->ComandiMancanti().contains("Uscita"));

  // A tool without a command goes grey once clicked; a status pane does not.
  tool("zToolbarA", "Diagrammi")->Click();
  EXPECT_FALSE(tool("zToolbarA", "Diagrammi")->Enabled());
  tool("zStatusBar", "SB3")->Click();
  EXPECT_TRUE(tool("zStatusBar", "SB3")->Enabled());
}

TEST_F(PrincipaleTest, AnOpeningThatFailsLeavesItsToolUsable) {
  int result = -1;
  QString handed;
  Principale::RegistraAzione("Operatori", [&](Principale*, Tool*, const QString& text) {
    handed = text;
    return result;
  });
  Tool* button = tool("zToolbar1", "Operatori");
  button->Click();
  EXPECT_TRUE(button->Enabled());
  result = 0;
  button->Click();
  EXPECT_FALSE(button->Enabled());
  EXPECT_TRUE(tool("Morvo", "Operatori")->Enabled());  // the menu entry is another tool
  EXPECT_EQ(handed, QString("Operatori"));

  // Outside Italy a button hands on its tool-tip.
  CodIso = "US";
  Principale::RegistraAzione("... Tempi automatico", [&](Principale*, Tool*, const QString& text) {
    handed = text;
    return 0;
  }, false);
  tool("zToolbar1", "... Tempi automatico")->Click();
  EXPECT_EQ(handed, QString("Rilevamento Tempi automatico"));
}

TEST_F(PrincipaleTest, ToolBarsAreToggledAndTheMainOneStored) {
  main->ActiveBarPrc->Bands("Impostazioni")->Tools("Barra principale")->SetChecked(true);
  // The analysis bar is shown and ticked: it goes and comes back.
  EXPECT_TRUE(tool("Impostazioni", "Barra analisi")->Checked());
  tool("Impostazioni", "Barra analisi")->Click();
  EXPECT_FALSE(tool("Impostazioni", "Barra analisi")->Checked());
  EXPECT_FALSE(main->ActiveBarPrc->Bands("zToolbarA")->Visible());
  tool("Impostazioni", "Barra analisi")->Click();
  EXPECT_TRUE(tool("Impostazioni", "Barra analisi")->Checked());
  EXPECT_TRUE(main->ActiveBarPrc->Bands("zToolbarA")->Visible());
  auto p = connect("PRODUZ");
  p->execute("UPDATE tbConf SET BARRAPULS = 1");
  tool("Impostazioni", "Barra principale")->Click();
  EXPECT_FALSE(main->ActiveBarPrc->Bands("zToolbar1")->Visible());
  EXPECT_FALSE(CnfBarraPuls);
  EXPECT_EQ(p->execute("SELECT BARRAPULS FROM tbConf").value(0, 0).toInt(), 0);
}

TEST_F(PrincipaleTest, TheInformationBoxIsTheLogInWindowWithNothingToConfirm) {
  test::CreaUtenteTest(*connect(), "ROSSI", "rossi-2024");
  int shown = 0;
  SetModalHook([&](QDialog* d) {
    auto* w = qobject_cast<Login*>(d);
    ASSERT_NE(w, nullptr);
    ++shown;
    EXPECT_FALSE(w->Tool31("OK")->Enabled());
    EXPECT_FALSE(w->txtPassword->isEnabled());
    w->Tool31("Uscita")->Click();
  });
  tool("?", "Info su Morvo ...")->Click();
  SetModalHook(nullptr);
  EXPECT_EQ(shown, 1);
  EXPECT_TRUE(tool("?", "Info su Morvo ...")->Enabled());
}

TEST_F(PrincipaleTest, TheWayOut) {
  main->show();
  boxes->answer(vbCancel, boxes ? "" : "");
  EXPECT_FALSE(main->close());  // the close box, then Cancel: the program stays
  EXPECT_TRUE(main->isVisible());
  main->setGeometry(100, 120, 800, 600);
  boxes->answer(vbOK);
  tool("zPrincipale", "Uscita")->Click();  // the exit asks once
  EXPECT_FALSE(main->isVisible());
  EXPECT_FALSE(DizAperto);
  QSettings s("MorvoERP", "MorvoERP");
  s.beginGroup("Settings");
  EXPECT_EQ(s.value("MainLeft").toString(), QString::number(100 * 15));
  EXPECT_EQ(s.value("MainWidth").toString(), QString::number(800 * 15));
}

TEST_F(PrincipaleTest, TheRestrictedStateAsksTheFixedQuestion) {
  main->Tag = "END";
  boxes->answer(vbOK, "Uscita dal programma?");
  tool("zPrincipale", "Uscita")->Click();
  EXPECT_TRUE(DizAperto);  // the dictionary is not closed
}

// The external programs of the configuration: the one asked for is started with its
// own arguments (no shell reads the line); one that is empty or cannot start is
// message 130; none configured at all is silence.
TEST_F(PrincipaleTest, ExternalProgramsOfTheConfiguration) {
  const QString out = root() + "/esterno.txt";
  writeFile("C:\\MORVOW\\ALTRO\\Esterno.sh", QString("#!/bin/sh\nprintf '%s|' \"$@\" > '%1'\n").arg(out).toUtf8());
  QFile(local("C:\\MORVOW\\ALTRO\\Esterno.sh")).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  auto p = connect("PRODUZ");
  p->execute("UPDATE tbConf SET PRODUZ1 = NULL, PRODUZ2 = NULL, PRODUZ3 = NULL");
  ElabPrgEsterno(2);  // all empty: nothing at all
  EXPECT_TRUE(boxes->boxes().isEmpty());
  p->execute("UPDATE tbConf SET PRODUZ1 = $1, PRODUZ3 = '/nonexistent/program'",
             {QString("C:\\MORVOW\\ALTRO\\Esterno.sh uno \"due tre\" \";\" $HOME")});
  boxes->answer(vbOK, DizionMsg(130));  // the second is empty
  ElabPrgEsterno(2);
  boxes->answer(vbOK, DizionMsg(130));  // the third cannot start
  ElabPrgEsterno(3);
  EXPECT_EQ(boxes->boxes().size(), 2);
  EXPECT_FALSE(QFile::exists(out));
  ElabPrgEsterno(1);
  ASSERT_TRUE(test::Attendi([&] {
    QFile f(out);
    return f.open(QIODevice::ReadOnly) && f.readAll().endsWith("|");
  }, 30000));
  QFile f(out);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(QString::fromUtf8(f.readAll()), QString("uno|due tre|;|$HOME|"));
  EXPECT_EQ(boxes->boxes().size(), 2);
}

}  // namespace
