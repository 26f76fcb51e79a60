// Every folder's windows and commands, wired at start-up.
#include "app/RegistraFinestre.h"

#include "accounting/windows/RegistraContabilitaMagazzino.h"
#include "accounting/windows/frmCtFVA.h"
#include "articles/windows/frmPrdArt/VisPrdArt.h"
#include "articles/windows/frmSeekLC/frmSeekLC.h"
#include "joborders/windows/frmComm/VisComm.h"
#include "joborders/windows/frmCommLS/frmCommLS.h"
#include "joborders/windows/frmVarieLista/frmVarieLista.h"
#include "lookup/windows/helpers/MdGuide.h"
#include "lookup/windows/pickers/frmPrdUV.h"
#include "joborders/windows/frmComm/frmComm.h"
#include "planning/engine/MdImpegniProd.h"
#include "engineering/windows/VisIngegneria.h"
#include "engineering/windows/frmProdArt/VisAnalisiSdPrd.h"
#include "engineering/windows/frmPrdDist/VisPrdDist.h"
#include "parties/windows/frmAXXX.h"
#include "parties/windows/frmSeekCF/frmSeekCF.h"
#include "parties/windows/frmVAgend.h"
#include "printing/windows/frmImpStamp.h"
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
#include "warehouse/windows/frmPrdMov/VisPrdMov.h"
#include "warehouse/windows/frmScadOrd/VisScadOrd.h"
#include "planning/windows/frmOForn/VisOForn.h"
#include "planning/windows/frmPP/VisPP.h"
#include "warehouse/windows/frmPrdPO/VisPrdPO.h"
#include "warehouse/windows/frmEvas.h"
#include "accounting/engine/MdPNotaEvas.h"
#include "joborders/engine/MdTotComm.h"

void RegistraFinestre() {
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
  // Production plans, the planning window and the hand-over of a customer order to it.
  RegistraPianificazione();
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
}
