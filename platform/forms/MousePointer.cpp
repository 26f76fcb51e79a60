/*
 * Keeps the program's pointer shape as a number and mirrors the hourglass in Qt's override cursor;
 * PointerGuard sets a shape for a scope through the same function.
 */
#include "platform/forms/MousePointer.h"

#include <QApplication>
#include <QCursor>

namespace morvo {
namespace {
int g_shape = vbDefault;
bool g_overridden = false;
}  // namespace

void SetMousePointer(int shape) {
  if (shape == vbArrow) shape = vbDefault;
  g_shape = shape;
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
  if (shape == vbHourglass) {
    // Override cursors stack, so a repeated hourglass changes the entry already there: a single
    // restore then always brings the arrow back.
    if (g_overridden)
      QApplication::changeOverrideCursor(QCursor(Qt::WaitCursor));
    else
      QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    g_overridden = true;
  } else if (g_overridden) {
    QApplication::restoreOverrideCursor();
    g_overridden = false;
  }
}

int MousePointer() { return g_shape; }

void DoEvents() {
  if (QCoreApplication::instance()) QCoreApplication::processEvents();
}

PointerGuard::PointerGuard(Shape s) : previous_(g_shape) { SetMousePointer(s); }
PointerGuard::~PointerGuard() { SetMousePointer(previous_); }

}  // namespace morvo
