// Morvo: the entry point hands over to the start-up sequence.
#include <QApplication>

#include "app/RegistraFinestre.h"
#include "core/windows/principale/IconaMorvo.h"
#include "core/windows/principale/MdMain.h"
#include "platform/db/Pool.h"
#include "platform/forms/Stile.h"
#include "platform/sys/Paths.h"
#include "schema/Schema.h"

// The version this program file carries, where VerifVersFile reads it.
extern "C" [[gnu::used]] const char kMorvoVersione[] = "MORVO-VERSION:" MORVO_VERSION;

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // The threads that open the first two connections, made now: the server's client
  // library loads on them while the windows are made. (Before the application object,
  // its loading would hold up that of the window system's own module.)
  morvo::db::PreparaAperture(2);
  morvo::ImpostaStile();
  QApplication::setApplicationName(QStringLiteral("Morvo"));
  QApplication::setApplicationVersion(QString::fromLatin1(kMorvoVersione + sizeof("MORVO-VERSION:") - 1));
  QApplication::setOrganizationName(QStringLiteral("Morvo"));
  morvo::sys::LoadDrives();
  // Table names built at run time are checked against the tables the program defines.
  morvo::schema::RegisterNames();
  // While the start-up's first connections are being opened.
  const auto meanwhile = [] {
    // The program's picture on every window from the log-in on.
    QApplication::setWindowIcon(IconaMorvo());
    // The menu commands of the subsystems, before the start-up shows the menus.
    RegistraFinestre();
  };
  if (Main(meanwhile) != 0) return 1;
  return QApplication::exec();
}
