#include "platform/forms/Modal.h"

#include <QFocusEvent>

#include <QApplication>

#include "platform/db/Transaction.h"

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

bool AttesaInTransazione(const char* what) {
  if (db::OpenTransactions() == 0) return false;
  // The user may take minutes to answer: the locks the transaction holds would wait
  // with them, and other workstations behind those locks.
  qCritical("Morvo: %s while a transaction is open", what);
  Q_ASSERT_X(false, "AttesaInTransazione", "a window that waits for the user opened while a transaction is open");
  return true;
}

int ShowModal(QDialog* dialog) {
  if (AttesaInTransazione("a modal window")) return QDialog::Rejected;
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
