/*
 * Prepares a demo company with its database, globals and two users before a test, clears it away
 * afterwards, and plays the user with synthetic key, mouse and focus events. SetUp leaves main
 * null: a test that needs the real main window calls apriPrincipale, and TearDown destroys that
 * window only if it was made. The helpers share the connection cn, and the windows are gone before
 * cn and ConnDiz are released and the pool is drained.
 */
#include "tests/parties/SatellitiPartiTest.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

#include "core/engine/MdConn.h"
#include "core/engine/MdDiz.h"
#include "core/windows/CollForm.h"
#include "core/engine/Globals.h"
#include "parties/windows/frmAXXX.h"
#include "platform/db/Pool.h"
#include "platform/forms/Modal.h"
#include "schema/Schema.h"
#include "tests/support/Utenti.h"

namespace morvo::test {

void SatellitiTest::SetUp() {
  MorvoDbTest::SetUp();
  usaDemo();
  cn = connect();
  schema::CreateYear(*cn, "001", "23");
  schema::CreateYear(*cn, "001", "24");
  apriDizionario();
  come("ROSSI", "PC-UFFICIO");
  DataLav = "150324";
  AnnoSfx = "24";
  ListAnni = QStringList{"2023", "2024", "", "", "", "", "", "", "", ""};
  CnfAutoCdA = "NUOVO";
  CnfNnTerm = 2;
  CnfNumDecD = 2;
  TxtScheda = "Scheda";
  TxtSchedaDC = "Scheda (doppio-click)";
  CreaUtenteTest(*cn, "ROSSI", "rossi-2024");
  CreaUtenteTest(*cn, "BIANCHI", "bianchi-2024");
}

void SatellitiTest::TearDown() {
  SetModalHook(nullptr);
  if (main) {
    // Windows a test left open are closed while main still exists.
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w != main && w->isVisible()) w->close();
    main->MdiArea->closeAllSubWindows();
    // deleteLater only posts an event, so the deletions are delivered here by hand, before main
    // and the connections go.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    CollForm.Clear();
    delete main;
    main = nullptr;
  }
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  CollForm.Clear();
  Principale::CancellaAzioni();
  cn.reset();
  ConnDiz.reset();
  db::DrainPool();
  qunsetenv("MORVO_WORKSTATION");
  MorvoDbTest::TearDown();
}

bool SatellitiTest::tabella(const QString& qualified) {
  // to_regclass gives NULL for a name no relation has, so a missing table answers false and raises
  // no error.
  return cn->execute("SELECT to_regclass($1) IS NOT NULL", {qualified.toLower()}).value(0, 0).toBool();
}

QString SatellitiTest::msg(int n) const { return DizionMsg(n); }

void SatellitiTest::apriPrincipale() {
  Principale::CancellaAzioni();
  RegistraTabelle();
  main = new Principale;
  CollForm.Add(main, "Zero");
  main->Load();
  main->show();
}

void SatellitiTest::modale(std::function<void(QDialog*)> play) {
  // An empty function wrapped in the lambda below would count as a set hook and throw
  // bad_function_call at the first dialog.
  if (!play) {
    SetModalHook(nullptr);
    return;
  }
  SetModalHook([play](QDialog* d) { play(d); });
}

void SatellitiTest::digita(QWidget* w, const QString& text) {
  if (!w->hasFocus()) w->setFocus();
  for (QChar c : text) {
    if (c.unicode() < 128) {
      QTest::keyClick(w, c.toLatin1());
      continue;
    }
    // A character no key of the test's keyboard has comes as the text of a key event.
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
    QApplication::sendEvent(w, &release);
  }
}

void SatellitiTest::scrivi(QWidget* w, const QString& text) {
  if (!w->hasFocus()) w->setFocus();
  if (auto* e = qobject_cast<QLineEdit*>(w)) {
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Delete);
    e->home(false);
  }
  QTest::keyClicks(w, text);
}

void SatellitiTest::lascia(QWidget* w) {
  // Only the event is sent; the focus itself stays where it is.
  QFocusEvent e(QEvent::FocusOut, Qt::TabFocusReason);
  QApplication::sendEvent(w, &e);
  eventi();
}

void SatellitiTest::entra(QWidget* w) {
  QFocusEvent e(QEvent::FocusIn, Qt::TabFocusReason);
  QApplication::sendEvent(w, &e);
}

void SatellitiTest::eventi() {
  // A check may queue another event, which then waits for a later pass.
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

void SatellitiTest::doppioClic(QAbstractItemView* view, int row) {
  eventi();
  const QModelIndex i = view->model()->index(row, 0);
  // Scrolling comes first because visualRect gives viewport coordinates, which change with the
  // scroll position.
  view->scrollTo(i);
  const QPoint at = view->visualRect(i).center();
  // A double click is a click and then the second press.
  QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
  QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

}  // namespace morvo::test
