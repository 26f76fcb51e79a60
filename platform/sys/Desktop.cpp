/*
 * Passes a URL to the replacement function when one is set, otherwise to QDesktopServices; an
 * empty std::function tests false, so setting one restores the desktop.
 */
#include "platform/sys/Desktop.h"

#include <QDesktopServices>

namespace morvo::sys {
namespace {
std::function<bool(const QUrl&)>& opener() {
  static std::function<bool(const QUrl&)> o;
  return o;
}
}  // namespace

bool OpenWithDesktop(const QUrl& url) {
  if (opener()) return opener()(url);
  return QDesktopServices::openUrl(url);
}

void SetDesktopOpener(std::function<bool(const QUrl&)> o) { opener() = std::move(o); }

}  // namespace morvo::sys
