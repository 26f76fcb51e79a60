/*
 * Builds an import window for one of two menu commands and shows it inside the main frame.
 * ElabDistImp rejects a wrong mode or a missing right before creating anything, sets the window up
 * by mode, opens its options row and then displays it. If a step after creation fails, the window
 * is unloaded and the caller receives a null pointer with a nonzero result.
 */
#include "engineering/windows/frmPrdDistImp/VisPrdDistImp.h"

#include <QFileInfo>
#include <QPointer>

#include "core/engine/Globals.h"
#include "core/windows/CollForm.h"
#include "core/windows/MdDiritti.h"
#include "core/windows/MdDizForm.h"
#include "core/windows/MdErr.h"
#include "core/windows/principale/Principale.h"
#include "engineering/windows/frmPrdDistImp/frmPrdDistImp.h"
#include "lookup/windows/helpers/MdStd.h"
#include "platform/forms/MainFrame.h"
#include "platform/forms/MousePointer.h"
#include "platform/sys/Paths.h"

using namespace morvo;

namespace {

void figure(ActiveBar* bar, std::initializer_list<const char*> pictures, int set) {
  if (!Zero()) return;
  QStringList l = EmptyTexts(10);
  int i = 0;
  for (const char* p : pictures) l[i++] = QString::fromUtf8(p);
  ActBarIco(*bar, QString(), l, set);
}

}  // namespace

int ElabDistImp(MainFrame* main, int mode, const QString& caption, frmPrdDistImp** opened) {
  if (opened) *opened = nullptr;
  if (mode != 1 && mode != 2) return -1;
  if (!VerifUT(8)) return -1;
  // QPointer turns null if the window is destroyed during the steps below, so w is tested again
  // after ApriOpzioni and before UnloadForm.
  QPointer<frmPrdDistImp> w = new frmPrdDistImp();
  ErrSection s(QStringLiteral("Sect. ElabDistImp()"));
  const int r = s.run([&] {
    PointerGuard hourglass(PointerGuard::Hourglass);
    w->MainWin = main;
    w->setWindowTitle(caption.isEmpty() ? w->windowTitle() : caption);
    QString picture = PathImmag + QStringLiteral("Icon18.jpg");
    if (mode == 2) {
      // Registered so that the customer picker (caller 2300) writes back here.
      if (CollForm.Contains(QStringLiteral("Duemilatrece"))) CollForm.Remove(QStringLiteral("Duemilatrece"));
      CollForm.Add(w, QStringLiteral("Duemilatrece"));
      w->Modo2();
    } else {
      w->CaricaLayout();
      const QString cad = PathImmag + QStringLiteral("Cad_Boms.gif");
      const QString local = sys::LocalPath(cad);
      picture = !local.isEmpty() && QFileInfo(local).isFile() ? cad : PathImmag + QStringLiteral("Icon24.jpg");
    }
    // Must follow Modo2, because ApriOpzioni picks its query by vrf, which Modo2 sets to "2".
    if (w->ApriOpzioni() != 0 || !w) return -1;
    w->OnOff(false);
    if (VisFinest(main, w, 0, picture) != 0) return -1;
    DizionForm(0, w->objectName(), w, QString());
    figure(w->ActiveBarPrc, {"Esegue,Run", "Simulazione,File", "Scarica,Download", "Modifica,Edit", "PathFile,Legend", "Stampa,Print",
                             "Uscita,Exit"},
           0);
    figure(w->ActiveBarPrc, {"Ins. Nomin.,Customer"}, 2);
    return 0;
  });
  // Clearing w after the unload keeps a discarded window from reaching the caller through opened.
  if (r != 0 && w) {
    UnloadForm(w);
    w = nullptr;
  }
  if (opened) *opened = r == 0 ? w.data() : nullptr;
  SetMousePointer(vbDefault);
  return r;
}

// The two names are also the ones frmPrdDistImp::unload passes to RiabilitaStrumenti, so they have
// to change together in both places.
void RegistraImportDistinte() {
  Principale::RegistraAzione(QStringLiteral("Importazione Distinte Basi"),
                             [](Principale* main, Tool*, const QString& text) { return ElabDistImp(main, 1, text); });
  Principale::RegistraAzione(QStringLiteral("Genera Commesse/Carichi Produz."),
                             [](Principale* main, Tool*, const QString& text) { return ElabDistImp(main, 2, text); });
}
