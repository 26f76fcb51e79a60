/*
 * A 20 ms timer looks for the active modal message box, records its text and presses Return on it,
 * until the destructor puts back the box service given.
 */
#include "tests/support/UtenteAlBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QTest>

namespace morvo::test {

UtenteAlBox::UtenteAlBox(std::shared_ptr<BoxService> restore) : restore_(std::move(restore)) {
  SetBoxService(nullptr);
  timer_.setInterval(20);
  QObject::connect(&timer_, &QTimer::timeout, [this] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    // The "letto" mark keeps a box still open at the next tick from being read twice.
    if (!box || !box->isVisible() || box->property("letto").toBool()) return;
    box->setProperty("letto", true);
    letti_ << box->text();
    QTest::keyClick(box, Qt::Key_Return);
  });
  timer_.start();
}

UtenteAlBox::~UtenteAlBox() {
  timer_.stop();
  SetBoxService(restore_);
}

bool Attendi(const std::function<bool()>& done, int ms) { return QTest::qWaitFor(done, ms); }

}  // namespace morvo::test
