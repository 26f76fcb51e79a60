#include "platform/forms/Modal.h"

namespace morvo {
namespace {
ModalHook& hook() {
  static ModalHook h;
  return h;
}
}  // namespace

int ShowModal(QDialog* dialog) {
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
