#pragma once
#include <QWidget>

namespace morvo {

// Whether `o` is a control of `finestra` itself, not of a window opened over it: a
// window that sees the application's keys takes only its own.
inline bool DellaFinestra(const QWidget* finestra, QObject* o) {
  for (auto* w = qobject_cast<QWidget*>(o); w; w = w->parentWidget()) {
    if (w == finestra) return true;
    if (w->isWindow()) return false;
  }
  return false;
}

}  // namespace morvo
