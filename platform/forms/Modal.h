#pragma once
// Showing a window modally. The program runs the window's own event loop; a test
// installs a hook that plays the user's part (sets controls, presses tools) and
// closes the window, so that no test blocks on a modal window.
#include <QDialog>
#include <functional>

namespace morvo {

// Shows the dialog modally; returns when it is hidden or closed.
int ShowModal(QDialog* dialog);

using ModalHook = std::function<void(QDialog*)>;
// Installs a hook (tests); nullptr restores the real modal loop.
void SetModalHook(ModalHook hook);

}  // namespace morvo
