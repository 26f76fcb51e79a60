// The totals of the job-order window: the card's totals with the final offer
// (CalcTot, run by the side bar and, with the rows-changed mark set, on leaving the
// card and closing the window), the summary of the listed job orders (the main
// "Calcola"), the purchase prices taken again from the articles, the averages of
// past job orders.
#include <QPointer>
#include <QProgressBar>
#include <QThread>

#include "core/engine/Globals.h"
#include "core/engine/MdDiz.h"
#include "core/windows/CollForm.h"
#include "core/windows/MdErr.h"
#include "joborders/engine/MdTotComm.h"
#include "joborders/windows/frmComm/frmComm.h"
#include "joborders/windows/frmSqlComm1.h"
#include "lookup/windows/helpers/MdStd.h"
#include "platform/forms/Modal.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/MsgBox.h"

using namespace morvo;

namespace {
const QString kMorvo = QStringLiteral("Morvo");

// The main window's progress bar, when there is one on this thread.
QProgressBar* barra() {
  QWidget* zero = CollForm.Find(QStringLiteral("Zero"));
  if (!zero || zero->thread() != QThread::currentThread()) return nullptr;
  return zero->findChild<QProgressBar*>(QStringLiteral("ProgressBar1"));
}
}  // namespace

int frmComm::CalcTot() {
  if (schedaNumero_ == 0 || !DatMovCtl->Recordset()) return -1;
  if (VerifGridEdt(DatMovvCtl, GridMovv) != 0) return -1;
  db::Recordset& testa = *DatMovCtl->Recordset();
  Errore err;
  {
    PointerGuard hourglass(PointerGuard::Hourglass);
    Sezione sect(QStringLiteral("Sect. CalcTot()"), err);
    sect.run([&] {
      // What the card holds of the header first: the totals are written over it.
      DatMovCtl->CommitBound();
      if (testa.EditMode() != db::adEditNone) testa.Update();
      return commesse::CalcTot(*ConnessioneScheda(), ContestoDaGlobali(), Tabelle(), schedaNumero_, err);
    });
  }
  ErrSection s(QStringLiteral("Sect. CalcTot()"));
  s.run([&] {
    testa.Resync();
    DatMovCtl->RefreshBound();
    return 0;
  });
  if (err.presente()) {
    VisErrore(err);
    return -1;
  }
  SegnaRicalcolo(false);
  return 0;
}

void frmComm::TotFatt() {
  db::Recordset* rs = Testa();
  if (!rs || rs->RecordCount() == 0) {
    MsgBox(DizionMsg(4), vbInformation, kMorvo);
    return;
  }
  bool ricalcola = false;
  if (UtService && MsgBox(DizionMsg(702), vbYesNo | vbQuestion, kMorvo) == vbYes)
    ricalcola = MsgBox(DizionMsg(35), vbYesNo | vbQuestion, kMorvo) == vbYes &&
                MsgBox(DizionMsg(531), vbYesNo | vbQuestion, kMorvo) == vbYes;
  QVector<qlonglong> numeri;
  {
    ErrSection s(QStringLiteral("Sect. TotFatt()"));
    if (s.run([&] {
          const QVariant at = rs->Bookmark();
          for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) numeri.append(rs->Value(QStringLiteral("NUMERO_DOC")).toLongLong());
          rs->SetBookmark(at);
          return 0;
        }) != 0)
      return;
  }
  QPointer<QProgressBar> bar = barra();
  if (bar) {
    bar->setRange(0, int(numeri.size()));
    bar->setValue(0);
  }
  commesse::EsitoTotFatt out;
  {
    PointerGuard hourglass(PointerGuard::Hourglass);
    commesse::TotFatt(*CnComm, ContestoDaGlobali(), Tabelle(), numeri, ricalcola,
                      [bar](int i) {
                        if (bar) bar->setValue(i);
                      },
                      out);
  }
  if (bar) bar->setValue(0);
  if (ricalcola && out.ricalcolate > 0) {
    ErrSection s(QStringLiteral("Sect. TotFatt()"));
    s.run([&] {
      DatMovCtl->Refresh();
      return 0;
    });
  }
  if (out.errore.presente()) {
    VisErrore(out.errore);
    return;
  }
  MsgBox(commesse::TestoTotFatt(ContestoDaGlobali(), out), vbInformation, kMorvo);
}

void frmComm::CalcPrzAcq() {
  if (!Modificabile()) return;
  if (MsgBox(DizionMsg(126), vbYesNo | vbQuestion, kMorvo) != vbYes) return;
  if (MsgBox(DizionMsg(531), vbYesNo | vbQuestion, kMorvo) != vbYes) return;
  if (VerifGridEdt(DatMovvCtl, GridMovv) != 0) return;
  SegnaRicalcolo(true);
  Errore err;
  {
    PointerGuard hourglass(PointerGuard::Hourglass);
    Sezione sect(QStringLiteral("Sect. CalcPrzAcq()"), err);
    sect.run([&] {
      commesse::CalcPrzAcq(*ConnessioneScheda(), ContestoDaGlobali(), Tabelle(), schedaNumero_, RicarScon());
      return 0;
    });
  }
  rilegiRighe(RigaCorrente() ? RigaCorrente()->Value(QStringLiteral("SQZ")).toLongLong() : 0);
  if (err.presente()) {
    VisErrore(err);
    return;
  }
  MsgBox(DizionMsg(43), vbInformation, kMorvo);
}

void frmComm::CalcolaMedie(bool editabile) {
  if (!DatMovCtl->Recordset() || schedaNumero_ == 0) return;
  if (DatMovCtl->Recordset()->Value(QStringLiteral("NUMPROD")).toLongLong() == 0) {
    MsgBox(DizionMsg(672), vbInformation, kMorvo);
    return;
  }
  if (VerifGridEdt(DatMovvCtl, GridMovv) != 0) return;
  // The working rows alone, as the averages pair them with the centres.
  OptLavorazioni->setChecked(true);
  ElabVis(QString());
  const auto tutte = [this] {
    OptTutte->setChecked(true);
    ElabVis(QString());
  };
  if (!RigaCorrente() && (!DatMovvCtl->Recordset() || DatMovvCtl->Recordset()->RecordCount() == 0)) {
    MsgBox(DizionMsg(673), vbInformation, kMorvo);
    tutte();
    return;
  }
  QPointer<frmSqlComm1> dlg = new frmSqlComm1(this);
  ErrSection s(QStringLiteral("Sect. CalcolaMedie()"));
  s.run([&] {
    CollForm.Add(dlg, QStringLiteral("Duecento"));
    dlg->setWindowTitle(DizionMsg(1379));
    dlg->RicarScon = RicarScon();
    dlg->Chiamante = this;
    dlg->Modificabile(editabile);
    dlg->MaskEdBox1->SetText(DatMovCtl->Recordset()->Value(QStringLiteral("CODPROD")).toString().trimmed());
    if (dlg->Form_Initialize() != 0) return -1;
    ShowModal(dlg);
    return 0;
  });
  if (CollForm.Find(QStringLiteral("Duecento")) == dlg.data()) CollForm.Remove(QStringLiteral("Duecento"));
  delete dlg.data();
  tutte();
}

