// Morvo: the entry point hands over to the start-up sequence.
#include <QApplication>

#include "accounting/windows/RegistraContabilitaMagazzino.h"
#include "accounting/windows/frmCtFVA.h"
#include "articles/windows/frmPrdArt/VisPrdArt.h"
#include "articles/windows/frmSeekLC/frmSeekLC.h"
#include "core/windows/principale/IconaMorvo.h"
#include "joborders/windows/frmComm/VisComm.h"
#include "joborders/windows/frmCommLS/frmCommLS.h"
#include "joborders/windows/frmVarieLista/frmVarieLista.h"
#include "lookup/windows/helpers/MdGuide.h"
#include "lookup/windows/pickers/frmPrdUV.h"
#include "joborders/windows/frmComm/frmComm.h"
#include "planning/engine/MdImpegniProd.h"
#include "core/windows/principale/MdMain.h"
#include "engineering/windows/VisIngegneria.h"
#include "engineering/windows/frmProdArt/VisAnalisiSdPrd.h"
#include "engineering/windows/frmPrdDist/VisPrdDist.h"
#include "parties/windows/frmAXXX.h"
#include "parties/windows/frmSeekCF/frmSeekCF.h"
#include "parties/windows/frmVAgend.h"
#include "platform/db/Pool.h"
#include "platform/forms/Stile.h"
#include "platform/sys/Paths.h"
#include "printing/windows/frmImpStamp.h"
#include "schema/Schema.h"
#include "joborders/windows/frmCommRT.h"
#include "joborders/windows/MdStampeCommFinestre.h"
#include "stock/windows/frmSeekA/ConfermaRiga.h"
#include "documents/windows/frmGestDocc/RegistraAllegati.h"
#include "stock/windows/RegistraFinestreArticoli.h"
#include "stock/engine/MdScarica.h"
#include "stock/windows/VisScarica.h"
#include "stock/windows/frmSeekSt/VisSeekSt.h"
#include "stock/windows/frmASitArt.h"
#include "stock/windows/frmImpArt.h"
#include "stock/windows/frmSeekAF/frmSeekAF.h"
#include "stock/windows/RegistraFinestreSeekA.h"
#include "warehouse/windows/frmCausali/frmCausali.h"
// The quote and order window.
#include "warehouse/windows/frmPrdMov/VisPrdMov.h"
#include "warehouse/windows/frmScadOrd/VisScadOrd.h"
#include "planning/windows/frmOForn/VisOForn.h"
#include "warehouse/windows/frmPrdPO/VisPrdPO.h"
#include "warehouse/windows/frmEvas.h"
#include "accounting/engine/MdPNotaEvas.h"
#include "joborders/engine/MdTotComm.h"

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
    RegistraImpostaStampante();
    RegistraCausali();
    // Job orders and production quotes.
    RegistraCommesse();
    RegistraListePrelievo();
    RegistraListiniSpeciali();
    RegistraMonitorElenchiComm();
    // Time recording against job orders.
    RegistraRilevTempiComm();
    // Work centres, work sheets, calendars, operators and their badges.
    RegistraIngegneria();
    // Quotes, customer and supplier orders, requests for quotation.
    RegistraPrdPO();
    RegistraPrdMov();
    RegistraScadOrd();
    // Supplier orders from a plan's purchase proposals.
    RegistraOForn();
    // The journal posting of the warehouse window's accompanying invoices.
    RegistraContabilitaMagazzino();
    // The batch invoicing of job orders ("Auto-Fatture (Commesse)").
    RegistraCtFVA();
    // The invoices a fulfilment makes are posted to the journal by the accounting.
    frmEvas::PostaFattura = PostaEvasione;
    // A goods-received note's rows that go into a job order are totalled by the job orders.
    frmEvas::TotaliCommessa = [](morvo::db::Connection& cn, const ContestoDitta& d, const QString& anno, morvo::db::Recordset& t) {
      commesse::RicalcolaTotali(cn, d, commesse::TabelleDi(false, anno), t);
    };
    RegistraAllegati();
    // The production commitments an article row of a job order gives back when it goes.
    frmComm::ImpegniProduzione = [](morvo::db::Connection& cn, const ContestoDitta& d, long numeroDoc, long articolo,
                                    double quantita) { ElabSitProdDC(cn, d, QStringLiteral("C"), numeroDoc, articolo, quantita, false); };
    // Production sheets, from the menu and from the article card.
    RegistraSchedeProduzione();
    // Bills of materials: the editor, its drawing card and tree (also the article window's).
    RegistraDistinte();
    // Every customer's last sale prices.
    RegistraUltimiPrezzi();
    RegistraGuide();
  };
  if (Main(meanwhile) != 0) return 1;
  return QApplication::exec();
}
