// The opener of the planning window, the menu commands of the planning folder and the
// hand-over of a customer order to planning.
#include "planning/windows/frmInpP/VisInpP.h"

#include <QPointer>

#include "core/engine/Catalogo.h"
#include "core/engine/Globals.h"
#include "core/engine/MdDiz.h"
#include "core/windows/CollForm.h"
#include "core/windows/AperturaIntera.h"
#include "core/windows/MdApri.h"
#include "core/windows/MdDiritti.h"
#include "core/windows/MdDizForm.h"
#include "core/windows/MdErr.h"
#include "core/windows/MdFinestre.h"
#include "core/windows/MdGlossario.h"
#include "core/windows/principale/Principale.h"
#include "engineering/windows/MdFinestreIng.h"
#include "lookup/windows/helpers/MdStd.h"
#include "planning/engine/MdPianiProd.h"
#include "planning/windows/ApriDatiPianif.h"
#include "planning/windows/BloccoImpostazioni.h"
#include "planning/windows/DettPianif.h"
#include "planning/windows/frmInpP/frmInpP.h"
#include "planning/windows/frmPP/VisPP.h"
#include "platform/forms/MainFrame.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/MsgBox.h"
#include "warehouse/windows/GestSelettori.h"
#include "warehouse/windows/InterfacceMagazzino.h"

using namespace morvo;

namespace {
// The key the window is registered under in CollForm. frmInpP::unload() removes it through a
// constant of its own, so the two must stay equal.
const QString kChiave = QStringLiteral("Duemila");
const QString kStrumento = QStringLiteral("Pianificazione");
}  // namespace

int ElabPianiff(MainFrame* main, frmInpP** opened) {
  if (opened) *opened = nullptr;
  // the right of the planning tools
  if (!VerifUT(3)) return -1;
  // Held weakly, because loading may process events that destroy the window; hence the `!w` tests
  // after the longer calls.
  QPointer<frmInpP> w = new frmInpP;
  ErrSection s(QStringLiteral("Sect. ElabPianiff()"));
  const int esito = s.run([&] {
    PointerGuard hourglass(PointerGuard::Hourglass);
    // Registered before the steps that can fail: the common failure exit unloads the window, and
    // unload() takes the key out again.
    CollForm.Add(w, kChiave);
    w->Tag = QStringLiteral("Pianificazione della Produzione");
    Tool* menu = main && main->MainBar() ? main->MainBar()->FindTool(kStrumento, kStrumento) : nullptr;
    w->setWindowTitle(menu && !menu->Caption().isEmpty() ? menu->Caption() : w->Tag);
    QString none;
    GestNumDecD(w->GridMovv, none);
    if (w->Form_Load() != 0 || !w) return -1;
    if (!ApriDatiPianif(w,
                        {{w->DatPiano, PianiInpP()},
                         {w->DatP, VuotoInpP(QStringLiteral("tbPianif"))},
                         {w->DatMovv, VuotoInpP(QStringLiteral("tbPianiff"))},
                         {w->DatTracc, VuotoInpP(QStringLiteral("tbTracc"))},
                         {w->DatForn, VuotoInpP(QStringLiteral("tbFornitori")), true}},
                        w->CnProduz, w->CnClienti) ||
        !w)
      return -1;
    // no plan, or a first plan without its settings: nothing to plan with
    if (!RigaCorrente(w->DatPiano)) {
      MsgBox(DizionMsg(10), vbInformation, QStringLiteral("Morvo"));
      return -1;
    }
    // Piano() reads the row DatPiano stands on, so the move to the first plan must come before the
    // settings query is built from it.
    w->DatPiano->Recordset()->MoveFirst();
    const CondizioneSql imp = ImpostazioniInpP(w->Piano());
    w->DatP->SetRecordSource(imp.sql, imp.params);
    w->DatP->Refresh();
    if (!RigaCorrente(w->DatP)) {
      MsgBox(DizionMsg(10), vbInformation, QStringLiteral("Morvo"));
      return -1;
    }
    w->DBCombo1->Reload();
    w->DBCombo1->setCurrentIndex(0);
    w->SSTab1_->SetTabEnabled(1, false);
    w->SSTab2_->SetTabEnabled(1, false);
    if (VisFinest(main, w, 0, PathImmag + QStringLiteral("Icon16.gif")) != 0 || !w) return -1;
    // Holds the tool on both bands; unload() enables the same pair again, so a band added here
    // must be added there too.
    DisabilitaStrumenti(main, {{"Pianificazione", "Pianificazione"}, {"zToolbar1", "Pianificazione"}});
    DizionForm(1, QStringLiteral("frmInpP"), w, QString());
    DizionGlossario(w, {9903, 10522, 10523, 10629});
    if (main && main->MainBar())
      if (Tool* of = main->MainBar()->FindTool(kStrumento, QStringLiteral("Emiss. Ordini Fornitore")))
        w->Strumento(QStringLiteral("EvasSkip"))->SetToolTipText(QLatin1Char('(') + of->Caption() + QLatin1Char(')'));
    DizionCmbBx(310, 1, w->Combo1(), false);
    w->Combo1()->setCurrentIndex(0);
    // setCurrentIndex() does not emit activated(), the signal this handler is connected to, so the
    // rules for position 0 are applied by a direct call. No lock is held yet, so the call leaves
    // the settings row unwritten.
    w->Combo1_Click();
    if (CodIso != QLatin1String("IT")) w->MaskEdBox19->setToolTip(w->MaskEdBox18->toolTip());
    // Must follow the call above, which clears some of the nine ticks that are loaded from the row
    // here.
    w->CheckBoxXYZ();
    w->OnOff(false);
    GestDeppOnOff(w->ActiveBar22, w->DatP->Recordset().get(), nullptr, true);
    // Integer arithmetic from left to right: 14000 / 15 gives 933, times 2 is 1866, divided by 3
    // is 622; the height goes through 600 and 1200 to 400.
    AperturaIntera(main, w, QSize(14000 / 15 * 2 / 3, 9000 / 15 * 2 / 3));
    return 0;
  });
  SetMousePointer(vbDefault);
  if (esito != 0) {
    // the half-built window goes: its key and the menu tool with it
    if (w) UnloadForm(w);
    return -1;
  }
  // Handed out only when complete; on the failure path `opened` keeps the null set at the start.
  if (opened) *opened = w;
  return 0;
}

// Just stores the handlers; no window is opened until a tool or one of the two hooks is used.
void RegistraPianificazione() {
  Principale::RegistraAzione(QStringLiteral("Piani Produttivi"), [](Principale* main, Tool*, const QString&) { return ElabPianiProd(main); });
  // An open window gives -1 here, while ApriPianificazione below gives 0 for it and opens no
  // second one.
  Principale::RegistraAzione(kStrumento, [](Principale* main, Tool*, const QString&) {
    // one window: the tool is held while it is open
    if (CollForm.Contains(kChiave)) return -1;
    return ElabPianiff(main);
  });
  // "Copia Dominio" of the customer orders plans the current order
  ApriPianificazione = [] { return CollForm.Contains(kChiave) ? 0 : ElabPianiff(Zero()); };
  // the orders' "Tracciabilità" shows the planning detail tree of a row
  DettaglioPianifRiga = [](QWidget* finestra, DataControl* righe, const QString& nomeParte, const QString& tabella) {
    DettPianif(finestra, righe, nomeParte, tabella);
  };
}
