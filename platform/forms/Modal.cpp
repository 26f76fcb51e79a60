#include "platform/forms/Modal.h"

#include <QFocusEvent>

#include <QApplication>

namespace morvo {
namespace {
ModalHook& hook() {
  static ModalHook h;
  return h;
}
}  // namespace

RiattivaFinestra::RiattivaFinestra() : window_(QApplication::activeWindow()) {}

RiattivaFinestra::~RiattivaFinestra() {
  if (window_ && window_->isVisible() && QApplication::activeWindow() != window_) window_->activateWindow();
}

int ShowModal(QDialog* dialog) {
  RiattivaFinestra back;
  if (hook()) {
    dialog->show();
    hook()(dialog);
    if (dialog->isVisible()) dialog->hide();
    return dialog->result();
  }
  return dialog->exec();
}

void SetModalHook(ModalHook h) { hook() = std::move(h); }

bool LasciaIlCampo(QEvent* e) {
  if (e->type() != QEvent::FocusOut) return false;
  const Qt::FocusReason why = static_cast<QFocusEvent*>(e)->reason();
  return why != Qt::ActiveWindowFocusReason && why != Qt::PopupFocusReason;
}

void DopoLaUscita(QObject* context, QObject* field, std::function<void(QWidget*)> lascia) {
  QPointer<QWidget> f(qobject_cast<QWidget*>(field));
  QMetaObject::invokeMethod(
      context, [f, lascia = std::move(lascia)] { if (f) lascia(f); }, Qt::QueuedConnection);
}

}  // namespace morvo
