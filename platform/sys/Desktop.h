#pragma once
// Opening an address or a file with the program the desktop associates with it.
// Nothing goes through a shell: the address is handed over as a URL.
#include <QUrl>
#include <functional>

namespace morvo::sys {

// True when the desktop took the address.
bool OpenWithDesktop(const QUrl& url);

// Replaces the desktop (tests); an empty function restores it.
void SetDesktopOpener(std::function<bool(const QUrl&)> opener);

}  // namespace morvo::sys
