// Morvo: the entry point hands over to the start-up sequence.
#include <QApplication>

#include "articles/VisPrdArt.h"
#include "articles/frmSeekLC.h"
#include "core/mainwindow/MdMain.h"
#include "parties/frmAXXX.h"
#include "parties/frmSeekCF.h"
#include "parties/frmVAgend.h"
#include "platform/sys/Paths.h"
#include "schema/Schema.h"
#include "stock/ConfermaRiga.h"
#include "stock/FinestreArticoli.h"
#include "stock/MdScarica.h"
#include "stock/VisSeekSt.h"
#include "stock/frmASitArt.h"
#include "stock/frmImpArt.h"
#include "stock/frmSeekAF.h"
#include "stock/RegistraFinestreSeekA.h"

// The version this program file carries, where VerifVersFile reads it.
extern "C" [[gnu::used]] const char kMorvoVersione[] = "MORVO-VERSION:" MORVO_VERSION;

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Morvo"));
  QApplication::setApplicationVersion(QString::fromLatin1(kMorvoVersione + sizeof("MORVO-VERSION:") - 1));
  QApplication::setOrganizationName(QStringLiteral("Morvo"));
  morvo::sys::LoadDrives();
  // Table names built at run time are checked against the tables the program defines.
  morvo::schema::RegisterNames();
  // The menu commands of the subsystems, before the start-up shows the menus.
  RegistraArticoli();
  RegistraNote();
  RegistraTabelle();
  RegistraFinestreArticoliSeekA();
  // The line-entry dialog posts document lines through the stock engine.
  RegistraPostingRighe();
  RegistraScarico();
  RegistraListiniCliente();
  RegistraFornitoriArticolo();
  RegistraFinestreSeekA();
  RegistraSeekCF();
  RegistraSituazione();
  RegistraSitArt();
  RegistraImpArt();
  if (Main() != 0) return 1;
  return QApplication::exec();
}
