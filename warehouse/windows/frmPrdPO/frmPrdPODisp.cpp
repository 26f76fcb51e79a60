// The availability, stock situation and traceability tools of the rows of the quote
// and order window (ActiveBarPP1), and the rows' notes tool. The availability is
// computed by warehouse/engine/MdDispPO.h in one transaction; the stock situation
// and the traceability rows are windows of their own.
#include "core/engine/Catalogo.h"
#include "core/engine/ContestoDitta.h"
#include "core/engine/Globals.h"
#include "core/engine/MdDiz.h"
#include "core/windows/MdErr.h"
#include "documents/windows/MdDocNote.h"
#include "documents/windows/frmDetRigTrc.h"
#include "platform/db/Recordset.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/MsgBox.h"
#include "printing/windows/MdStampRpt.h"
#include "stock/engine/MdStrati.h"
#include "stock/windows/frmSeekSt/VisSeekSt.h"
#include "warehouse/engine/MdDispPO.h"
#include "warehouse/engine/MdPrdPO.h"
#include "warehouse/windows/InterfacceMagazzino.h"
#include "warehouse/windows/frmPrdPO/frmPrdPO.h"

using namespace morvo;

namespace {

// The warehouse suffix of the document: empty for the first warehouse.
QString suffisso(const db::Recordset* testa) {
  return FinestraDocumento::SuRiga(testa) ? mg::SuffissoDeposito(testa->Value(QStringLiteral("DEPOSITO"))) : QString();
}

}  // namespace

void frmPrdPO::ActiveBarPP1_ToolClick(Tool* t) {
  if (occupata_ || !t) return;
  if (!SuRiga(Righe()) || datMovv->Tag().trimmed().toInt() == 0) {
    MsgBox(DizionMsg(5), vbInformation, kProgramTitle);
    return;
  }
  const bool era = t->Enabled();
  t->SetEnabled(false);
  occupata_ = true;
  {
    ErrSection s(QStringLiteral("Sect. ActiveBarPP1_ToolClick()"));
    s.run([&] {
      eseguiStrumento(ActiveBarPP1, t);
      return 0;
    });
  }
  occupata_ = false;
  SetMousePointer(vbDefault);
  t->SetEnabled(era);
}

void frmPrdPO::StampaDisp() {
  Tool* t = ActiveBarPP1->FindTool(QStringLiteral("Principale"), QStringLiteral("Stampa Disp."));
  if (MsgBox(t->Caption() + QStringLiteral(" \n") + DizionMsg(3), vbYesNo | vbQuestion, kProgramTitle) != vbYes) return;
  SvuotaRichiesta();
  // The definition is made on the customer orders and the first warehouse: it is
  // pointed to this kind's tables and the document's warehouse.
  StmpTab[0] = QStringLiteral("ARTICOLI+tbSituaz+tbSituaz") + suffisso(Testa());
  StmpTab[1] = QStringLiteral("MOVIMENT+tbMovOC+tbMov") + SpcTB;
  StmpTab[2] = QStringLiteral("MOVIMENT+tbMovvOC+tbMovv") + SpcTB;
  QString selezione = QStringLiteral("{tbMov.NUMERO_DOC} = %1").arg(NumeroDocCorrente());
  int mode = 0;
  StampRpt(0, mode, 0, PathStampe + QStringLiteral("DispCons.rpt"), FonteStampa{}, StmpTab, StmpFrm, selezione, StmpOrd, StmpPar);
}

void frmPrdPO::ElabDispp() {
  Tool* t = ActiveBarPP1->FindTool(QStringLiteral("Principale"), QStringLiteral("Disponib."));
  if (MsgBox(t->Caption() + QStringLiteral(" \n") + DizionMsg(3), vbYesNo | vbQuestion, kProgramTitle) != vbYes) return;
  if (MsgBox(DizionMsg(126), vbYesNo | vbQuestion, kProgramTitle) != vbYes) return;
  if (!SalvaRigaCorrente()) return;
  PointerGuard hourglass(PointerGuard::Hourglass);
  EsitoDispp out;
  if (::ElabDispp(*Catalogo::Moviment().connessione(), ContestoDaGlobali(), Kind, NumeroDocCorrente(), out) != 0) {
    SetMousePointer(vbDefault);
    VisErrore(out.errore);
    return;
  }
  // The rows read again, from the first.
  ApriRighe();
  if (SuRiga(Righe())) Righe()->MoveFirst();
}

void frmPrdPO::Situazione() {
  if (!SalvaRigaCorrente()) return;
  const auto& righe = datMovv->Recordset();
  const long articolo = long(righe->Value(QStringLiteral("NUMERO")).toLongLong());
  VisSeekSt(QString::number(Kind), suffisso(Testa()), articolo, righe);
}

void frmPrdPO::TraccRiga() {
  if (!SalvaRigaCorrente()) return;
  VisTraccRiga(new frmDetRigTrc, this, TracciabilitaPO(Kind), datMovv);
}

void frmPrdPO::DettPianifRiga() {
  if (!DettaglioPianifRiga || !SalvaRigaCorrente() || !SuRiga(Righe())) return;
  db::Recordset* h = Testa();
  const QString nome = h && h->RecordCount() > 0 && !h->Eof() && !h->Bof() ? h->Value(QStringLiteral("NOMIN_CF")).toString() : QString();
  DettaglioPianifRiga(this, datMovv, nome, TracciabilitaPO(Kind));
}

void frmPrdPO::Note() {
  if (!Modifica() || !SalvaRigaCorrente()) return;
  if (::DocNote(9, datMovv, datMov, Catalogo::Moviment(), RighePO(Kind))) check2->setChecked(true);
}
