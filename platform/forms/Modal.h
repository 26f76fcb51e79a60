#pragma once
// Showing a window modally. The program runs the window's own event loop; a test
// installs a hook that plays the user's part (sets controls, presses tools) and
// closes the window, so that no test blocks on a modal window.
#include <QDialog>
#include <QPointer>
#include <functional>

namespace morvo {

// Shows the dialog modally; returns when it is hidden or closed. While a transaction
// is open on the thread it opens nothing and gives QDialog::Rejected (a debug build
// stops at once: AttesaInTransazione).
int ShowModal(QDialog* dialog);

// True (and logged) when a window that waits for the user, named by `what`, is about
// to open while a transaction is open on the thread; a debug build stops there.
bool AttesaInTransazione(const char* what);

// Gives the window that was active when it was made the activation back when it
// ends, and the keys to the field that had them (inside its own window of the main
// area), so that it takes the keys again once a modal window or a box over it has
// gone: without a window manager nothing else hands them back.
class RiattivaFinestra {
 public:
  RiattivaFinestra();
  ~RiattivaFinestra();
  RiattivaFinestra(const RiattivaFinestra&) = delete;
  RiattivaFinestra& operator=(const RiattivaFinestra&) = delete;
  QWidget* window() const { return window_; }

 private:
  QPointer<QWidget> window_;
  QPointer<QWidget> campo_;
};

// Whether `e` is the focus leaving a field for another field of the program: another
// window taking the keys (a message box, a popup) is no leaving, it gives them back.
bool LasciaIlCampo(QEvent* e);
// Runs `lascia` on `field` once the focus has moved on (queued on `context`), when the
// field still exists then.
void DopoLaUscita(QObject* context, QObject* field, std::function<void(QWidget*)> lascia);

using ModalHook = std::function<void(QDialog*)>;
// Installs a hook (tests); nullptr restores the real modal loop.
void SetModalHook(ModalHook hook);

}  // namespace morvo
