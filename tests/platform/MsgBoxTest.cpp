/*
 * Exercises message boxes, the mouse pointer and modal windows, first with scripted answers and
 * then with real Qt windows. The scripted tests install a box service that answers from a queue,
 * call the box functions as a program would, and read back what was recorded. The Qt tests let a
 * timer play the user, because the call that shows a box or a dialog comes back only once it is
 * closed. The box service outlives a single call, so a test that installs one takes it out again
 * at its end.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include "platform/forms/Modal.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/MsgBox.h"

using namespace morvo;

TEST(ScriptedBoxes, AnswersFromTheQueueAndRecordsEveryBox) {
  auto boxes = std::make_shared<ScriptedBoxes>();
  SetBoxService(boxes);
  // The second argument is a piece of the expected prompt: "Confermi" is found in "Confermi
  // comunque?", so the queued vbNo is used.
  boxes->answer(vbNo, "Confermi");
  boxes->type("ROSSI");
  EXPECT_EQ(MsgBox("Confermi comunque?", vbQuestion | vbYesNo | vbDefaultButton2, "Morvo"), vbNo);
  EXPECT_EQ(InputBox("Nome?"), QString("ROSSI"));
  ASSERT_EQ(boxes->boxes().size(), 2);
  const BoxRecord& b = boxes->boxes()[0];
  EXPECT_EQ(b.title, QString("Morvo"));
  EXPECT_EQ(b.buttons, vbYesNo);
  EXPECT_EQ(b.icon, vbQuestion);
  // The record counts buttons from zero, so vbDefaultButton2 is stored as 1. Buttons, icon and
  // default are recorded apart although they arrive summed in one style value.
  EXPECT_EQ(b.defaultButton, 1);
  EXPECT_TRUE(boxes->boxes()[1].input);
  EXPECT_TRUE(boxes->problems().isEmpty());
  SetBoxService(nullptr);
}

TEST(ScriptedBoxes, AnUnexpectedBoxIsAProblemAndGetsTheCancelAnswer) {
  auto boxes = std::make_shared<ScriptedBoxes>();
  QStringList seen;
  boxes->onProblem = [&](const QString& p) { seen << p; };
  SetBoxService(boxes);
  // With nothing queued the answer is the one that declines, as far as the buttons allow: No for
  // Yes/No, OK where it stands alone, an empty text for an input.
  EXPECT_EQ(MsgBox("Cancello?", vbYesNo), vbNo);
  EXPECT_EQ(MsgBox("Fatto"), vbOK);
  EXPECT_EQ(InputBox("Codice?"), QString());
  // An answer queued for another prompt is not given to this box. It counts as one more problem,
  // the fourth after the three boxes above.
  boxes->answer(vbOK, "altro testo");
  MsgBox("Testo diverso");
  EXPECT_EQ(seen.size(), 4);
  EXPECT_EQ(boxes->boxes()[0].title, kProgramTitle);  // no title given
  SetBoxService(nullptr);
}

TEST(MousePointer, GuardRestoresThePreviousShape) {
  SetMousePointer(vbDefault);
  {
    PointerGuard g(PointerGuard::Hourglass);
    EXPECT_EQ(MousePointer(), vbHourglass);
  }
  EXPECT_EQ(MousePointer(), vbDefault);
  // Setting the arrow after the hourglass reads back as vbDefault, so the two shapes are one state
  // to a caller.
  SetMousePointer(vbHourglass);
  SetMousePointer(vbArrow);
  EXPECT_EQ(MousePointer(), vbDefault);
}

// The real box: what the user goes on typing while it is up neither answers it nor
// reaches the field behind it; Enter answers it with its default button.
TEST(QtBoxes, KeysTypedWhileABoxIsUpAreEatenUntilEnter) {
  // A space normally presses the focused button, and a letter may pick one by its shortcut. The
  // expected answer is the default button's: "no" typed at a Yes/No box still ends in vbYes, the
  // first button.
  struct Caso {
    const char* typed;
    int style;
    int answer;
  } casi[] = {
      {" FALLITO", vbOKOnly | vbInformation, vbOK},
      {" ", vbYesNo | vbDefaultButton2, vbNo},
      {"no", vbYesNo | vbQuestion, vbYes},
  };
  SetBoxService(nullptr);
  QWidget window;
  auto* field = new QLineEdit(&window);
  (new QVBoxLayout(&window))->addWidget(field);
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  for (const Caso& c : casi) {
    field->setText("VITE-M8");
    field->setFocus();
    bool upAfterTheKeys = false;
    QTimer user;
    // MsgBox blocks this function, so the typing has to come from a timer that runs inside the
    // box's own event loop.
    user.setInterval(20);
    QObject::connect(&user, &QTimer::timeout, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      // The user types once the box has the keys.
      if (!box || !box->isVisible() || box->property("typed").toBool() || !QApplication::focusWidget() ||
          !box->isAncestorOf(QApplication::focusWidget()))
        return;
      // The timer fires again while the box stays up; the mark on the box keeps the keys from
      // being typed twice.
      box->setProperty("typed", true);
      for (const char* k = c.typed; *k; ++k)
        if (QWidget* f = QApplication::focusWidget()) QTest::keyClick(f, *k);
      // Read before Enter is sent: had a typed key closed the box, the flag would stay false and
      // the check after the call would tell.
      upAfterTheKeys = box->isVisible();
      if (upAfterTheKeys) QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : box, Qt::Key_Return);
    });
    user.start();
    EXPECT_EQ(MsgBox("Già presente nell'elenco!", c.style), c.answer) << c.typed;
    user.stop();
    EXPECT_TRUE(upAfterTheKeys) << c.typed;
    EXPECT_EQ(field->text(), QString("VITE-M8")) << c.typed;
  }
}

// A modal window opened from one window of the main area, closed: the keys typed next
// go into the field they went into before it, not into another window of the area
// (the year combo of the job order behind the picking list took "20264").
TEST(ShowModal, ClosingItGivesTheKeysBackToTheFieldOfTheWindowThatOpenedIt) {
  SetModalHook(nullptr);
  QMdiArea area;
  auto* commessa = new QWidget;
  auto* anno = new QComboBox(commessa);
  anno->setEditable(true);
  anno->addItems({"2026", "2025"});
  (new QVBoxLayout(commessa))->addWidget(anno);
  auto* lista = new QWidget;
  auto* campo = new QLineEdit(lista);
  (new QVBoxLayout(lista))->addWidget(campo);
  QMdiSubWindow* sotto = area.addSubWindow(commessa);
  QMdiSubWindow* sopra = area.addSubWindow(lista);
  area.show();
  area.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&area));
  // The combo gets the focus first and its window is then left, so the area holds a second window
  // with a field that could wrongly take the keys back.
  area.setActiveSubWindow(sotto);
  anno->setFocus();
  area.setActiveSubWindow(sopra);
  campo->setFocus();
  ASSERT_EQ(QApplication::focusWidget(), campo);
  QDialog dettaglio(lista);
  auto* riga = new QLineEdit(&dettaglio);
  (new QVBoxLayout(&dettaglio))->addWidget(riga);
  QTimer user;
  user.setInterval(20);
  QObject::connect(&user, &QTimer::timeout, [&] {
    // Closes the dialog only once it is the active window, so that the focus has really left the
    // area before it must return.
    if (QApplication::activeModalWidget() == &dettaglio && dettaglio.isActiveWindow()) dettaglio.accept();
  });
  user.start();
  ShowModal(&dettaglio);
  user.stop();
  // The window system gives activation back some time after the dialog has closed, so the focus is
  // waited for and not read at once.
  EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &area && QApplication::focusWidget(); }));
  EXPECT_EQ(area.activeSubWindow(), sopra);
  ASSERT_EQ(QApplication::focusWidget(), campo);
  QTest::keyClicks(QApplication::focusWidget(), "4");
  EXPECT_EQ(campo->text(), QString("4"));
  EXPECT_EQ(anno->currentText(), QString("2026"));
}
