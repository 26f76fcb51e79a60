#include "platform/forms/Modal.h"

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

}  // namespace morvo
