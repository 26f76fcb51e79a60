// The side bars of the job-order window: the sheets that hang on the current document
// (attachments, notes, transport, accounting and commercial data, special price lists,
// totals) and the production side (picking lists, averages, sundry data). From the
// list tab a sheet works under the document's record lock, taken as the card takes it
// and given back when the sheet closes, also after a failure; on the card the card's
// own lock covers it.
#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QToolBar>

#include "core/engine/Catalogo.h"

#include "core/engine/GlbArrays.h"
#include "core/engine/GlbLogin.h"
#include "core/engine/Globals.h"
#include "core/engine/MdDiz.h"
#include "core/windows/MdApri.h"
#include "core/windows/MdBloccoRecord.h"
#include "core/windows/MdDizForm.h"
#include "core/windows/MdErr.h"
#include "core/windows/MdQuery.h"
#include "documents/windows/SatellitiDocumento.h"
#include "documents/windows/frmGestDocc/frmGestDocc.h"
#include "documents/windows/frmPrdPODC/frmPrdPODC.h"
#include "documents/windows/frmPrdPODP/frmPrdPODP.h"
#include "documents/windows/frmPrdPODT/frmPrdPODT.h"
#include "joborders/engine/MdComm.h"
#include "joborders/engine/MdProdottoComm.h"
#include "joborders/windows/frmComm/frmComm.h"
#include "joborders/windows/frmCommSCD/frmCommSCD.h"
#include "joborders/windows/frmComm0.h"
#include "joborders/windows/frmCommLS/frmCommLS.h"
#include "joborders/windows/frmVarie/frmVarie.h"
#include "lookup/windows/helpers/MdStd.h"
#include "parties/windows/frmVAgend.h"
#include "platform/forms/MainFrame.h"
#include "platform/forms/Modal.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/MsgBox.h"
#include "platform/sys/Format.h"

using namespace morvo;

namespace {

// Opens the sheets and runs the commands of two side bars against the header and rows recordsets
// the job-order window already holds. ApriSatellite sets two flags and the document number, then
// hands the tool to eseguiStrumento; Satellite reads those three to pick the window and decide
// whether it may edit. Several paths commit the header's bound boxes before another window reads
// the record and refresh them afterwards, so both work on the same values. Changes that affect the
// totals are recorded through SegnaRicalcolo, and ApriTotali runs CalcTot on that mark before it
// shows its figures.
const QString kMorvo = QStringLiteral("Morvo");

// What the window lends the header satellites: itself, its rows, its "Ricalcolo
// Mov.to", and the open items a payment change leaves for the header's save.
class SatellitiComm : public ChiamanteSatelliti {
 public:
  explicit SatellitiComm(frmComm* w) : w_(w) {}
  QWidget* FinestraSatelliti() override { return w_; }
  void ScadenzeAlSalvataggio(const ScadenzeInSospeso& lavori) override { w_->ScadenzeAlSalvataggio(lavori); }
  QString TagSatelliti() override { return w_->Tag; }
  DataControl* DatMovv() override { return w_->DatMovvCtl; }
  QString DidascaliaScheda() override { return w_->SSTab1->TabCaption(1); }
  void Strumento9Premuto() override { w_->SegnaRicalcolo(); }

 private:
  // Not owned. The adapter itself is a local of Satellite, so a window given its address must be
  // done with it before Satellite returns.
  frmComm* w_;
};

}  // namespace

// Tells from the record and the tab caption whether the document can be edited; it does not look
// at the record lock. With no current row the answer is false, which also keeps Value from being
// read at the end of the recordset.
bool frmComm::Editabile() const {
  const auto& rs = DatMovCtl->Recordset();
  if (!rs || rs->RecordCount() == 0 || rs->Eof() || rs->Bof()) return false;
  return rs->Value(QStringLiteral("RUNDOC")).toInt() == 0 && SSTab1->TabCaption(1) != TxtSchedaDC;
}

bool frmComm::SatelliteDelTipo(const QString& name) const {
  // A production quote has no schedule of its own.
  return !(name == QLatin1String("Scadenzario") && Preventivi());
}

void frmComm::ApriSatellite(Tool* tool, bool editable, bool elenco) {
  satelliteModificabile_ = editable;
  satelliteDallElenco_ = elenco;
  // From the list the sheets work on the locked document as on the card's.
  const long prima = schedaNumero_;
  // Satellite returns at once when schedaNumero_ is 0, the value SchedaChiusa leaves, so the
  // list's current document has to stand in while the tool runs. The earlier number is put back
  // afterwards, because other methods take a nonzero number as the card's document.
  if (elenco) schedaNumero_ = long(NumeroDocCorrente());
  eseguiStrumento(ActiveBar21, tool);
  if (elenco) schedaNumero_ = prima;
}

void frmComm::Satellite(int n) {
  bool editabile = satelliteModificabile_;
  const bool elencoTab = satelliteDallElenco_;
  // Held as a copy of the pointer, so the sheets opened below keep working on this header
  // recordset even if the control is given another one meanwhile.
  const auto testa = DatMovCtl->Recordset();
  if (!testa || schedaNumero_ == 0) return;
  const QVariant numero = testa->Value(QStringLiteral("NUMERO_DOC"));
  // The row count passed to cases 5 and 10; it is 0 when the rows recordset is missing or closed.
  const long righe = DatMovvCtl->Recordset() && DatMovvCtl->Recordset()->IsOpen() ? DatMovvCtl->Recordset()->RecordCount() : 0;
  SatellitiComm chiamante(this);
  switch (n) {
    case 0:  // "Allegati"
      // The last argument fetches the header again at the time of the call, unlike testa, which
      // was taken before the window opened.
      DocAllegati(vrf, QStringLiteral("COMMESSE"), QStringLiteral("tbDocc"), TBDocc, numero, 0, editabile, this,
                  [this] { return DatMovCtl->Recordset().get(); });
      break;
    case 1:  // "Note"
    case 2:  // "Note Offerta"
      // The boxes are written to the record before the notes window gets it, and read back
      // afterwards so that they show what it changed.
      DatMovCtl->CommitBound();
      DocNote(n == 1 ? 5 : 6, *testa, editabile);
      DatMovCtl->RefreshBound();
      break;
    case 3: ApriTotali(editabile); break;
    case 4: VisPrdPODT(new frmPrdPODT, vrf.toInt(), DatMovCtl, editabile); break;
    case 5: VisPrdPODC(new frmPrdPODC, &chiamante, 3000, testa, righe, editabile); break;
    case 6: VisCommSCD(this, editabile); break;
    case 7:  // "L.S."
      if (!elencoTab) {
        // On the card the list reads what the card holds, unsaved boxes included.
        ListiniSpecialiScheda();
      } else {
        DatMovCtl->CommitBound();
        QVariantMap t;
        // A column the header lacks goes in as a null value instead of being asked of the
        // recordset.
        for (const char* c : {"CODICE_TC", "CODDES", "PERC_IVA", "ALIQCOD", "PERC_IND"})
          t.insert(QLatin1String(c), testa->HasField(QLatin1String(c)) ? testa->Value(QLatin1String(c)) : QVariant());
        // Zero is the result that makes the totals due again; other results leave the mark as it
        // was.
        if (ListiniSpeciali(this, *ConnessioneScheda(), Tabelle(), long(numero.toLongLong()), t, editabile) == 0) SegnaRicalcolo();
      }
      break;
    case 8:
      // Cases 8 and 9 open no sheet: they compute on the document, so without edit rights they do
      // nothing.
      if (editabile) CalcTot();
      break;
    case 9:
      if (editabile) CalcPrzAcq();
      break;
    case 10:  // "Scadenz."
      VisPrdPODP(new frmPrdPODP, &chiamante, 3000, testa, righe, editabile);
      // The price captions depend on header fields such as RICARSCON, so they are set again on the
      // card. The test reads the mark itself, so it also holds when a recalculation was due before
      // the window opened.
      if (RicalcoloSegnato() && !elencoTab) NomiCol();
      break;
    default: break;
  }
}

void frmComm::ListePrelievo() {
  MainFrame* main = MainWin ? MainWin : Zero();
  // Stays null when there is no main window, no bar or no such entry. That case passes the first
  // test and ends at message 674, after the document check.
  Tool* t = main && main->MainBar() ? main->MainBar()->FindTool(QStringLiteral("Produzione"), QStringLiteral("Liste Prelievo")) : nullptr;
  // The menu's entry is greyed while the picking-list window is open.
  if (t && !t->Enabled()) {
    MsgBox(DizionMsg(131), vbInformation, kMorvo);
    return;
  }
  const long n = SchedaAperta() ? schedaNumero_ : long(NumeroDocCorrente());
  if (n == 0) {
    MsgBox(DizionMsg(5), vbInformation, kMorvo);
    return;
  }
  if (!t || !ApreListePrelievo) {
    MsgBox(DizionMsg(674), vbInformation, kMorvo);
    return;
  }
  ApreListePrelievo(this, commesse::FiltroListePrelievo(n));
}

void frmComm::ActiveBar23_ToolClick(Tool* tool) {
  // A click that arrives while a tool of this bar is still running is dropped. The flag and the
  // tool's enabled state are restored after the section, so an early return inside it cannot leave
  // them set.
  if (occupata_) return;
  const QString name = tool->Name();
  tool->SetEnabled(false);
  occupata_ = true;
  ErrSection s(QStringLiteral("Sect. ActiveBar23_ToolClick()"));
  s.run([&] {
    // The picking lists from the list too; the production side works on the open card.
    if (name == QLatin1String("Lista Prelievo") || SchedaAperta()) eseguiStrumento(ActiveBar23, tool);
    // The card is tested again because the tool may have closed it.
    if (name != QLatin1String("Lista Prelievo") && SchedaAperta()) activateWindow();
    return 0;
  });
  occupata_ = false;
  tool->SetEnabled(true);
}

void frmComm::ApriTotali(bool editabile) {
  // Declared outside the section so that the clean-up at the end reaches the window from the early
  // returns too; the pointer turns null if the window is destroyed first.
  QPointer<frmComm0> w;
  ErrSection s(QStringLiteral("Sect. ApriTotali()"));
  s.run([&] {
    PointerGuard hourglass(PointerGuard::Hourglass);
    const auto testa = DatMovCtl->Recordset();
    if (!testa || testa->Eof() || testa->Bof()) return -1;
    DatMovCtl->CommitBound();
    w = new frmComm0(this);
    w->setWindowTitle(windowTitle());
    w->vrf = vrf;
    w->Tabelle = Tabelle();
    const qlonglong n = testa->Value(QStringLiteral("NUMERO_DOC")).toLongLong();
    w->Frame4->setTitle(w->windowTitle() + QLatin1Char(' ') + DizionMsg(970) + QString::number(n) + QStringLiteral(" - ") +
                        Format(testa->Value(QStringLiteral("DATA")).toString(), QStringLiteral("0#-##-##")) + QStringLiteral("] "));
    for (MaskEdBox* b : {w->MaskEdBox39, w->MaskEdBox1, w->MaskEdBox14, w->MaskEdBox66}) {
      QString none;
      GestNumDecD(b, none);
    }
    w->MaskEdBox11->setProperty("Format", w->MaskEdBox14->property("Format"));
    // The totals window shares the card's own recordsets rather than opening new ones, so it moves
    // and edits the same current record.
    w->DatMov->SetRecordset(testa);
    w->DatMovv->SetRecordset(DatMovvCtl->Recordset());
    if (Preventivi()) {
      if (Tool* d = w->ActiveBar31->FindTool(QStringLiteral("Principale"), QStringLiteral("Dettagli"))) d->SetVisible(false);
    } else {
      // The job order's notes and summary record, made once when it is missing.
      const commesse::Tabelle t = Tabelle();
      const qlonglong sqz = commesse::RecordNote(*ConnessioneScheda(), t, long(n));
      QString path = Catalogo::Commesse().percorso();
      CondizioneSql q = commesse::RecordNoteSqzSql(t, sqz);
      std::shared_ptr<db::Connection> cn;
      std::shared_ptr<db::Recordset> rs;
      if (ApriDBAdo(w, w->DatLista, path, q.sql, cn, rs, q.params) != 0) return -1;
    }
    w->Collega();
    // These three keep the enabled state they were built with, whatever the edit rights.
    const QList<QWidget*> fissi{w->Frame4, w->MaskEdBox2, w->MaskEdBox11};
    // Sets masked boxes and buttons alike to the edit rights. The exceptions below must follow
    // this loop, which would otherwise enable them again: with PREVCONS 1 on an editable card,
    // Check1 is switched on here and then off.
    for (QWidget* c : w->findChildren<QWidget*>()) {
      if (qobject_cast<QLabel*>(c) || qobject_cast<QGroupBox*>(c) || qobject_cast<QToolBar*>(c) || fissi.contains(c) ||
          qobject_cast<QToolBar*>(c->parentWidget()))
        continue;
      if (qobject_cast<MaskEdBox*>(c) || qobject_cast<QAbstractButton*>(c)) c->setEnabled(editabile);
    }
    if (testa->Value(QStringLiteral("PREVCONS")).toInt() == 0) {
      w->Opt1->setChecked(true);
    } else {
      w->Opt2->setChecked(true);
      w->Check1->setEnabled(false);
    }
    if (Preventivi()) w->Opt2->setEnabled(false);
    // Markup pricing: no final discount.
    if (testa->Value(QStringLiteral("RICARSCON")).toInt() == 0) w->MaskEdBox1->setEnabled(false);
    // Overdue document totals are computed first, so that CalcTotDoc starts from current figures.
    if (RicalcoloSegnato()) CalcTot();
    w->CalcTotDoc();
    // The hourglass guard lasts until the section ends, which is after the modal window closes, so
    // the normal pointer is set by hand before showing it.
    SetMousePointer(vbDefault);
    ShowModal(w);
    return 0;
  });
  if (w) {
    // Asked before the window is deleted; a change makes the card's totals due again.
    if (w->Cambiata()) SegnaRicalcolo();
    w->DatMov->SetRecordset(nullptr);
    w->DatMovv->SetRecordset(nullptr);
    delete w.data();
  }
}

void frmComm::SceltaCodice() {
  if (SSTab1->Tab() != 1 || schedaNumero_ == 0 || !DatMovCtl->Recordset()) return;
  QPointer<frmVarie> w = new frmVarie(this);
  ErrSection s(QStringLiteral("Sect. Command8_Click()"));
  s.run([&] {
    w->setWindowTitle(Command8->toolTip().trimmed());
    w->Figure({"Nuovo,New", "Elimina,Delete", "Note,Default", "Conferma,Select", "Stampa,Print", "Uscita,Exit"});
    w->ImpostaElenco(true);
    DizionForm(2, w->objectName(), w, QString());
    // The second test covers a dialog destroyed while it was open, which would leave nothing to
    // read the choice from.
    if (w->MostraModale() != QDialog::Accepted || !w) return -1;
    const auto& scelta = w->DatMov->Recordset();
    if (!scelta || scelta->Eof() || scelta->Bof()) return -1;
    // Pending typing goes to the record first, so that it cannot overwrite the two chosen values
    // later; the refresh then shows them in the boxes.
    DatMovCtl->CommitBound();
    db::Recordset& testa = *DatMovCtl->Recordset();
    for (const char* c : {"CODDES", "DESCRIZIONE"}) {
      int m = 11;
      AggRecAdo(m, testa, QLatin1String(c), scelta->Value(QLatin1String(c)));
    }
    DatMovCtl->RefreshBound();
    return 0;
  });
  // Reached with or without a choice, and harmless if the dialog is already gone, since deleting a
  // null pointer does nothing.
  delete w.data();
  MaskEdBox6->setFocus();
}
