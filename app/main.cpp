// Morvo: the entry point hands over to the start-up sequence.
#include <QApplication>

#include "core/mainwindow/MdMain.h"
#include "platform/sys/Paths.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Morvo"));
  QApplication::setOrganizationName(QStringLiteral("Morvo"));
  morvo::sys::LoadDrives();
  if (Main() != 0) return 1;
  return QApplication::exec();
}
