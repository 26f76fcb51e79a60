#include "platform/forms/Modal.h"

#include <QFocusEvent>

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "platform/db/Transaction.h"

namespace morvo {
namespace {
ModalHook& hook() {
  static ModalHook h;
  return h;
}
}  // namespace

RiattivaFinestra::RiattivaFinestra() : window_(QApplication::activeWindow()), campo_(QApplication::focusWidget()) {}

RiattivaFinestra::~RiattivaFinestra() {
  if (!window_ || !window_->isVisible()) return;
  // The field that had the keys gets them back, unless what was shown moved them on
  // purpose; in the main area its own window first: the area would otherwise give
  // them to whichever of its windows it activates.
  QWidget* campo = campo_ && campo_->window() == window_ && window_->focusWidget() == campo_ ? campo_.data() : nullptr;
  if (campo)
    for (QWidget* p = campo->parentWidget(); p; p = p->parentWidget())
      if (auto* sub = qobject_cast<QMdiSubWindow*>(p))
        if (QMdiArea* area = sub->mdiArea(); area && area->activeSubWindow() != sub) area->setActiveSubWindow(sub);
  if (QApplication::activeWindow() != window_) window_->activateWindow();
  if (campo && campo->isVisible() && campo->isEnabled() && QApplication::focusWidget() != campo)
    campo->setFocus(Qt::ActiveWindowFocusReason);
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
