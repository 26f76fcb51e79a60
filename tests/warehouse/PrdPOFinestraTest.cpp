/*
 * Drives the quote and order window through its own widgets, so that tests go through the same
 * clicks, keys and dialogs as a user. The main window is built on the first opening, and a menu
 * tool then yields the order window. Modal dialogs are handled by a hook set just before the
 * action that shows them and cleared right after it. Most steps end by running the pending events,
 * so the caller sees their outcome.
 */
#include "tests/warehouse/PrdPOFinestraTest.h"
#include "tests/support/CellaDigitata.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTabBar>
#include <QTest>

#include "core/engine/Globals.h"
#include "core/windows/CollForm.h"
#include "parties/windows/frmAXXX.h"
#include "parties/windows/frmSeekCF/frmSeekCF.h"
#include "platform/forms/Modal.h"
#include "printing/engine/MdDefinizioni.h"
#include "stock/windows/RegistraFinestreArticoli.h"
#include "stock/windows/RegistraFinestreSeekA.h"
#include "stock/windows/frmSeekA/ConfermaRiga.h"
#include "stock/windows/frmSeekA/frmSeekA.h"
#include "warehouse/windows/frmPrdPO/VisPrdPO.h"
#include "warehouse/windows/frmPrdPO/frmPrdPO.h"

namespace morvo::test {

void PrdPOFinestraTest::SetUp() {
  SatellitiTest::SetUp();
  // The demo documents are of 2026.
  DataLav = "100226";
  AnnoSfx = "26";
  NumDec = 2;
  CnfNumDecQ = 2;
  CnfNumDecD = 2;
  bool ok = false;
  InstallaDefinizioni(local(PathStampe), true, &ok);
  ASSERT_TRUE(ok);
}

void PrdPOFinestraTest::TearDown() {
  // A fatal assertion can leave a test before it clears its hook, whose lambda may refer to locals
  // that are gone; closing the windows below must not reach it.
  SetModalHook(nullptr);
  if (main)
    for (QWidget* w : main->findChildren<frmPrdPO*>()) w->close();
  SatellitiTest::TearDown();
}

void PrdPOFinestraTest::apriMenu() {
  Principale::CancellaAzioni();
  RegistraTabelle();
  RegistraSeekCF();
  RegistraFinestreArticoliSeekA();
  RegistraPostingRighe();
  RegistraFinestreSeekA();
  RegistraPrdPO();
  main = new Principale;
  CollForm.Add(main, "Zero");
  main->Load();
  main->show();
  eventi();
}

frmPrdPO* PrdPOFinestraTest::apri(const char* band, const char* tool, const char* key) {
  // Built here and not in SetUp, so a test can still change settings such as CnfNnTerm before the
  // menu loads.
  if (!main) apriMenu();
  Tool* t = main->MainBar()->FindTool(band, tool);
  EXPECT_TRUE(t) << tool;
  if (!t) return nullptr;
  EXPECT_TRUE(t->Enabled()) << tool;
  t->Click();
  eventi();
  // Null when nothing is open under the key or it is another kind of window, so callers assert the
  // result.
  return qobject_cast<frmPrdPO*>(CollForm.Find(key));
}

void PrdPOFinestraTest::crea(frmPrdPO* w) {
  w->barPrc->FindTool("Principale", "Crea")->Click();
  eventi();
}

void PrdPOFinestraTest::parte(frmPrdPO* w, const QString& nome, bool secondoIndirizzo) {
  bool scelto = false;
  if (secondoIndirizzo) boxes->answer(vbNo, QStringLiteral("secondo indirizzo"));
  SetModalHook([&](QDialog* d) {
    if (auto* p = qobject_cast<frmSeekCF*>(d)) {
      digita(p->MaskEdBox2, nome);
      eventi();
      scelto = true;
      p->Conferma();
    } else if (altro) {
      altro(d);
    } else {
      // An unexpected dialog is closed so that the modal call returns; the flag then stays false
      // and the check at the end fails.
      d->close();
    }
  });
  w->Command2_Click();
  SetModalHook(nullptr);
  eventi();
  EXPECT_TRUE(scelto);
}

void PrdPOFinestraTest::riga(frmPrdPO* w, const QString& codice, const QString& quantita) {
  bool fatta = false;
  SetModalHook([&](QDialog* d) {
    if (auto* f = qobject_cast<frmSeekA*>(d)) {
      f->activateWindow();
      eventi();
      digita(f->MaskEdBox6, codice);
      eventi();
      f->MaskEdBox1->setFocus(Qt::MouseFocusReason);
      // Selected first, so the typed quantity replaces what the field holds.
      f->MaskEdBox1->selectAll();
      QTest::keyClicks(f->MaskEdBox1, quantita);
      tasto(f->MaskEdBox1, Qt::Key_Tab);
      // Tab has moved the focus, so F2 goes to the widget that has it now.
      tasto(QApplication::focusWidget(), Qt::Key_F2);
      fatta = true;
      if (f->isVisible()) f->close();
    } else if (altro) {
      altro(d);
    } else {
      d->close();
    }
  });
  tasto(w->gridMovv, Qt::Key_F2);
  SetModalHook(nullptr);
  eventi();
  EXPECT_TRUE(fatta);
}

void PrdPOFinestraTest::cella(frmPrdPO* w, int row, int col, const QString& testo) {
  DigitaCella(w->gridMovv, row, col, testo, [] { eventi(); });
}

void PrdPOFinestraTest::elenco(frmPrdPO* w) {
  w->SSTab1->setCurrentIndex(0);
  eventi();
}

void PrdPOFinestraTest::doppioClicScheda(frmPrdPO* w) {
  QTabBar* b = w->SSTab1->tabBar();
  const QPoint at = b->tabRect(1).center();
  QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, at);
  QTest::mouseDClick(b, Qt::LeftButton, Qt::NoModifier, at);
  eventi();
}

void PrdPOFinestraTest::tasto(QWidget* w, int key) {
  // riga passes the focus widget, which can be null; the key then goes to the active window.
  if (!w) w = QApplication::activeWindow();
  QTest::keyClick(w, Qt::Key(key));
  eventi();
}

}  // namespace morvo::test
