// The single-user choice of the log-in on an installation of several workstations:
// the whole start-up as the program runs it, then the article card.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTabBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include "articles/windows/frmPrdArt/VisPrdArt.h"
#include "articles/windows/frmPrdArt/frmPrdArt.h"
#include "core/engine/MdDiz.h"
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

// Each test calls accedi first, which only arms the answer to the log-in, and then Main, which
// runs the start-up and shows that log-in. After that the main window is found in CollForm under
// "Zero" and the article window under "Uno".
class UtenteSingoloTest : public test::MorvoDbTest {
 protected:
  void SetUp() override {
    MorvoDbTest::SetUp();
    writeIni(standardIni());
    QFile::setPermissions(local("C:\\MORVOW\\ALTRO\\Morvo.ini"), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    usaDemo();
    auto cn = connect();
    // The installation counts three workstations. The tests tell the two kinds of log-in apart by
    // CnfNnTerm: 3 as stored here, or 1 once the single-user tool is ticked.
    connect("PRODUZ")->execute("UPDATE tbConf SET NNTERM = 3");
    test::CreaUtenteTest(*connect("DITTE"), "ADMIN", "amministra");
    // The current directory belongs to the whole process, so the old one is kept and put back in
    // TearDown.
    old = QDir::currentPath();
    QDir::setCurrent(root());
    ResetGlobals();
    NomeDatabase = database();
    ServerLocaleDir = test::ClusterInfo(database()).host;
    // The name under which the first window takes its lock. The refusal shown to the second
    // workstation must quote it as the HostName.
    qputenv("MORVO_WORKSTATION", "PC-UFFICIO");
    Principale::CancellaAzioni();
    RegistraArticoli();
  }
  void TearDown() override {
    // The hook holds a pointer to this fixture, so it goes before anything else is taken down.
    SetModalHook(nullptr);
    // A window that a test never opened, or has already deleted, is a null QPointer and is
    // skipped. The others go back to the list first, because leaving the card is what saves it and
    // gives up its lock.
    for (QPointer<frmPrdArt>* f : {&second, &first}) {
      if (!*f) continue;
      (*f)->SSTab1->setCurrentIndex(0);
      (*f)->close();
      delete f->data();
    }
    // The main window is reached through the collection, so it is deleted before the collection is
    // emptied. Deleting the null of a failed start-up does nothing.
    delete CollForm.Find("Zero");
    CollForm.Clear();
    Principale::CancellaAzioni();
    QDir::setCurrent(old);
    qunsetenv("MORVO_WORKSTATION");
    db::DrainPool();
    MorvoDbTest::TearDown();
  }

  // The user at the log-in: ticks "Single User" with the mouse when asked, types the
  // password and presses Enter.
  void accedi(bool single) {
    // The lambda runs later, while Main has the log-in open. A failed ASSERT in it leaves only the
    // lambda, so the test itself still has to check what Main returned.
    SetModalHook([this, single](QDialog* d) {
      auto* w = static_cast<Login*>(d);
      auto* bar = w->findChild<QToolBar*>("Comandi");
      ASSERT_TRUE(bar);
      Tool* tool = w->Tool31("Single_User");
      auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(tool->action()));
      ASSERT_TRUE(button);
      // Taken before the click, as the picture to compare with once the tool is on.
      const QImage unticked = button->icon().pixmap(16).toImage();
      if (single) {
        QTest::mouseClick(button, Qt::LeftButton);
        // The tool shows that it is on.
        EXPECT_TRUE(tool->Checked());
        EXPECT_TRUE(button->isChecked());
        tickShown = !button->icon().isNull() && button->icon().pixmap(16).toImage() != unticked;
      }
      QTest::keyClicks(w->txtPassword, "amministra");
      QTest::keyClick(w->txtPassword, Qt::Key_Return);
      // If Enter was not accepted the log-in is still open. Leaving by "Uscita" keeps the start-up
      // from waiting on it, and the test then fails on its own checks.
      if (w->isVisible()) w->Tool31("Uscita")->Click();
    });
  }
  Principale* main() const { return qobject_cast<Principale*>(CollForm.Find("Zero")); }
  // "Articoli" on the main tool bar, clicked.
  frmPrdArt* apriArticoli() {
    auto* bar = main()->findChild<QToolBar*>("zToolbar1");
    // widgetForAction gives null when the tool has no button on this bar. The null is passed on,
    // and the caller's ASSERT_TRUE stops the test.
    auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(main()->ActiveBarPrc->ToolById(151)->action()));
    if (!button) return nullptr;
    QTest::mouseClick(button, Qt::LeftButton);
    return qobject_cast<frmPrdArt*>(CollForm.Find("Uno"));
  }
  static void vaiA(frmPrdArt* f, const QString& code) {
    db::Recordset& rs = *f->DatArticol->Recordset();
    // Back to the first row, so that the search does not depend on where the list stood.
    rs.MoveFirst();
    rs.Find("CODICE = '" + code + "'");
  }
  // Clicks the middle of the second tab instead of setting the index, so the window receives the
  // same events as from a user.
  static void clicScheda(frmPrdArt* f) {
    QTabBar* tabs = f->SSTab1->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(1).center());
  }
  static void doppioClicScheda(frmPrdArt* f) {
    QTabBar* tabs = f->SSTab1->tabBar();
    QTest::mouseDClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(1).center());
  }
  // All the signs of a card open for writing together. A card open for reading also stands on
  // index 1, but its label is "Scheda (doppio-click)", its fields are disabled and it holds no
  // lock.
  static bool editabile(frmPrdArt* f) {
    return f->SSTab1->currentIndex() == 1 && f->SSTab1->tabText(1) == QString("Scheda") && f->MaskEdBox38->isEnabled() &&
           f->Prezzo[0]->isEnabled() && f->LockFlag();
  }

  QString old;
  bool tickShown = false;
  // QPointer turns null when the window is destroyed, which lets TearDown see what is left to
  // close.
  QPointer<frmPrdArt> first, second;
};

TEST_F(UtenteSingoloTest, WithTheTickTheCardIsEditableAtOnceAndTheSecondWorkstationIsRefused) {
  accedi(true);
  ASSERT_EQ(Main(), 0);
  EXPECT_TRUE(tickShown) << "the ticked tool looks like the unticked one";
  // The tick wins over the 3 stored in tbConf.
  EXPECT_EQ(CnfNnTerm, 1);
  first = apriArticoli();
  ASSERT_TRUE(first);
  vaiA(first, "CM-DADO-M8");
  clicScheda(first);
  EXPECT_TRUE(editabile(first)) << first->SSTab1->tabText(1).toStdString();

  // Another workstation on the same article while the first edits it, whether it
  // signed in with the tick or not: refused at once, told who holds it.
  struct Second {
    const char* how;
    int nnterm;
  } seconds[] = {{"without the tick", 3}, {"with the tick", 1}};
  for (const Second& s : seconds) {
    // The second workstation lives in this same process: only the globals and the environment
    // variable change, while the first window keeps the lock it took as ADMIN on PC-UFFICIO.
    CnfNnTerm = s.nnterm;
    NomUtente = Fisso("BIANCHI", 15);
    qputenv("MORVO_WORKSTATION", "PC-MAGAZZINO");
    if (CollForm.Find("Uno")) CollForm.Remove("Uno");  // the first window stays open under no key
    second = new frmPrdArt;
    ASSERT_EQ(VisPrdArt("PR", second, QString(), main()), 0) << s.how;
    vaiA(second, "CM-DADO-M8");
    // The answer has to be queued before the click that raises the box. With the count at 1 a
    // single click already asks for the lock; with 3 the double click does.
    boxes->answer(vbOK, "LoginName: ADMIN\nHostName: PC-UFFICIO");
    clicScheda(second);
    if (s.nnterm > 1) doppioClicScheda(second);  // the read-only card asks for the lock on a double click
    EXPECT_EQ(boxes->pending(), 0) << s.how;
    EXPECT_TRUE(boxes->boxes().last().text.startsWith(DizionMsg(87))) << s.how;
    EXPECT_FALSE(second->LockFlag()) << s.how;
    // Two outcomes are accepted: back on the list, or on the card with its field disabled.
    EXPECT_FALSE(second->MaskEdBox38->isEnabled() && second->SSTab1->currentIndex() == 1) << s.how;
    second->SSTab1->setCurrentIndex(0);
    second->close();
    delete second.data();
  }
  // Neither refusal may have disturbed the window that holds the lock.
  EXPECT_TRUE(editabile(first));

  // The first saves by leaving the card.
  first->MaskEdBox38->setFocus();
  first->MaskEdBox38->selectAll();
  QTest::keyClicks(first->MaskEdBox38, "DADO M8 ZINCATO");
  first->SSTab1->setCurrentIndex(0);
  EXPECT_FALSE(first->LockFlag());
  // Read back from the table over a connection, so the check does not rest on what the window
  // shows.
  EXPECT_EQ(connect("ARTICOLI")->execute("SELECT DESCRIZION FROM tbArticoli WHERE CODICE = 'CM-DADO-M8'").value(0, 0).toString(),
            QString("DADO M8 ZINCATO"));
}

TEST_F(UtenteSingoloTest, WithoutTheTickSeveralWorkstationsReadTheCardFirst) {
  accedi(false);
  ASSERT_EQ(Main(), 0);
  EXPECT_EQ(CnfNnTerm, 3);
  first = apriArticoli();
  ASSERT_TRUE(first);
  vaiA(first, "CM-DADO-M8");
  clicScheda(first);
  ASSERT_EQ(first->SSTab1->currentIndex(), 1);
  // The label itself tells the user that the card is open for reading and that a double click asks
  // for the lock.
  EXPECT_EQ(first->SSTab1->tabText(1), QString("Scheda (doppio-click)"));
  EXPECT_FALSE(first->MaskEdBox38->isEnabled());
  EXPECT_FALSE(first->LockFlag());
  doppioClicScheda(first);
  EXPECT_TRUE(editabile(first));
}

}  // namespace
