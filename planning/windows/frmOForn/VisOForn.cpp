// The opener of the supplier-order issue: the right, the key, the plans and the empty
// lists, the working date, the window placed and the menu tool held.
#include "planning/windows/frmOForn/VisOForn.h"

#include <QComboBox>
#include <QPointer>

#include "core/engine/Catalogo.h"
#include "core/engine/Globals.h"
#include "core/engine/MdDiz.h"
#include "core/engine/MdTesti.h"
#include "core/windows/CollForm.h"
#include "core/windows/MdApri.h"
#include "core/windows/MdDiritti.h"
#include "core/windows/MdDizForm.h"
#include "core/windows/MdErr.h"
#include "core/windows/MdFinestre.h"
#include "core/windows/principale/Principale.h"
#include "lookup/windows/helpers/MdStd.h"
#include "platform/forms/MainFrame.h"
#include "platform/forms/MousePointer.h"
#include "planning/engine/MdOForn.h"
#include "planning/windows/ApriDatiPianif.h"
#include "warehouse/windows/GestSelettori.h"
#include "planning/windows/frmOForn/frmOForn.h"

using namespace morvo;

namespace {
// The same text finds the menu tool, names the registered action and serves as window title when
// the tool has no caption. frmOForn::unload() looks the tool up by an equal literal, so the two
// must change together.
const QString kStrumento = QStringLiteral("Emiss. Ordini Fornitore");
const QString kChiave = QStringLiteral("Duemilauno");
}  // namespace

int ElabOForn(frmOForn* frm, MainFrame* main) {
  // The opening steps may end with the window deleted; the guarded pointer is null from then on,
  // and the !w tests stop the sequence before the next use.
  QPointer<frmOForn> w = frm;
  // the right of the planning tools
  if (!VerifUT(3)) {
    if (w) UnloadForm(w);
    return -1;
  }
  ErrSection s(QStringLiteral("Sect. ElabOForn()"));
  const int esito = s.run([&] {
    PointerGuard hourglass(PointerGuard::Hourglass);
    // Registered before the loading steps: unload() clears the key and gives the menu tool back
    // only if it finds this window under it.
    CollForm.Add(w, kChiave);
    w->Tag = QStringLiteral("Emissione Ordini Fornitori");
    Tool* menu = main && main->MainBar() ? main->MainBar()->FindTool(QStringLiteral("Pianificazione"), kStrumento) : nullptr;
    w->setWindowTitle(menu && !menu->Caption().isEmpty() ? menu->Caption() : kStrumento);
    if (w->Form_Load() != 0 || !w) return -1;
    if (GestDepp(w->ActiveBar22) != 0 || !w) return -1;
    if (!ApriDatiPianif(w,
                        {{w->DatPiano, PianiOForn()},
                         {w->DatP, VuotoOForn(QStringLiteral("tbPianif"))},
                         {w->DatMovv, VuotoOForn(QStringLiteral("tbOrdForn"))},
                         {w->DatTracc, VuotoOForn(QStringLiteral("tbTracc1"))},
                         {w->DatForn, VuotoOForn(QStringLiteral("tbFornitori")), true}},
                        w->CnProduz, w->CnClienti) ||
        !w)
      return -1;
    w->DBCombo1->Reload();
    // without a plan there is nothing to issue from
    if (w->DBCombo1->count() == 0) throw MorvoError(3021, QStringLiteral("ElabOForn"), DizionMsg(8));
    w->DBCombo1->setCurrentIndex(0);
    // DBCombo1_Click acts only on area 2 and sets it to 0 through the reference, hence a variable.
    // The combo index must be set first, because the click reads it to choose the plan.
    int area = 2;
    w->DBCombo1_Click(area);
    w->MaskEdBox1->SetText(DataCifreTrattini(DataLav));
    // The result tabs stay closed until VaiTab() opens them, one at a time.
    w->SSTab1->SetTabEnabled(1, false);
    w->SSTab1->SetTabEnabled(2, false);
    if (VisFinest(main, w, 0, QString()) != 0 || !w) return -1;
    // The tool can sit on two bands, so both copies are disabled; unload() enables the same two.
    if (main && main->MainBar())
      for (const char* band : {"Pianificazione", "zToolbar1"})
        if (Tool* t = main->MainBar()->FindTool(QLatin1String(band), kStrumento)) t->SetEnabled(false);
    DizionForm(1, QStringLiteral("frmOForn"), w, QString());
    DizionCmbBx(340, 1, w->Combo1, false);
    w->Combo1->setCurrentIndex(0);
    w->MaskEdBox19->setToolTip(w->MaskEdBox18->toolTip());
    return 0;
  });
  SetMousePointer(vbDefault);
  // The early returns inside the section meet here: a result other than 0 unloads the window if it
  // still exists.
  if (esito != 0 && w) UnloadForm(w);
  return esito;
}

void RegistraOForn() {
  // Returning -1 while the key is registered keeps a second window from being built; otherwise
  // ElabOForn() takes the new window and unloads it on failure.
  Principale::RegistraAzione(kStrumento, [](Principale* main, Tool*, const QString&) {
    // one window: the tool is held while it is open
    if (CollForm.Contains(kChiave)) return -1;
    return ElabOForn(new frmOForn, main);
  });
}
