// The opener of the production plans.
#include "planning/windows/frmPP/VisPP.h"

#include <QPointer>

#include "core/engine/Catalogo.h"
#include "core/engine/Globals.h"
#include "core/windows/AperturaIntera.h"
#include "core/windows/MdApri.h"
#include "core/windows/MdDiritti.h"
#include "core/windows/MdDizForm.h"
#include "core/windows/MdErr.h"
#include "core/windows/MdFinestre.h"
#include "core/windows/MdGlossario.h"
#include "core/windows/MdUtil.h"
#include "engineering/windows/MdFinestreIng.h"
#include "lookup/windows/helpers/MdStd.h"
#include "planning/engine/MdPianiProd.h"
#include "planning/windows/frmPP/frmPP.h"
#include "platform/forms/MainFrame.h"
#include "platform/forms/MousePointer.h"

using namespace morvo;

namespace {
// Runs the query on the Produz database and leaves the rows in the data control. The connection
// and recordset pointers are local, so callers work through dc and the result, where 0 means
// success.
int apri(QWidget* w, DataControl* dc, const CondizioneSql& q) {
  QString path = Catalogo::Produz().percorso(), sql = q.sql;
  std::shared_ptr<db::Connection> cn;
  std::shared_ptr<db::Recordset> rs;
  return ApriDBAdo(w, dc, path, sql, cn, rs, q.params);
}
}  // namespace

int ElabPianiProd(MainFrame* main, frmPP** opened) {
  if (opened) *opened = nullptr;
  // the right of the planning tools
  if (!VerifUT(3)) return -1;
  // The window may be destroyed while one of the steps below runs. QPointer then turns null, which
  // is why each of them is followed by a test of w before it is used again.
  QPointer<frmPP> w = new frmPP();
  ErrSection s(QStringLiteral("Sect. ElabPianiProd()"));
  const int r = s.run([&] {
    PointerGuard hourglass(PointerGuard::Hourglass);
    w->MainWin = main;
    w->Tag = QStringLiteral("Piani Produttivi");
    Tool* menu = main && main->MainBar() ? main->MainBar()->FindTool(QStringLiteral("Pianificazione"), w->Tag) : nullptr;
    w->setWindowTitle(menu && !menu->Caption().isEmpty() ? menu->Caption() : w->Tag);
    // The field list comes from the grid's columns and goes into the plans query, so it must be
    // ready before DatPP is opened.
    w->StrAdo0 = CampiGrid(w->GridPP);
    if (apri(w, w->DatPP, ElencoPianiPP(w->StrAdo0)) != 0 || !w) return -1;
    if (apri(w, w->DatCal, CalendariPP()) != 0 || !w) return -1;
    // The combo takes its rows from DatCal, so it can be reloaded only once the calendars are
    // open.
    w->DBCombo1->Reload();
    if (VisFinest(main, w, 0, QString()) != 0 || !w) return -1;
    DisabilitaStrumenti(main, {{"Pianificazione", "Piani Produttivi"}, {"zToolbar1", "Piani Produttivi"}});
    DizionForm(1, w->objectName(), w, QString());
    DizionGlossario(w, {9903, 10521});
    w->Figure({"Crea,New", "Cancella,Delete", "Note,Default", "Stampa,Print", "Uscita,Exit"});
    QString cartella = QStringLiteral("#"), file = QStringLiteral("Icon27.jpg");
    VerifUDF(w->Image1, cartella, file);
    AperturaIntera(main, w);
    return 0;
  });
  SetMousePointer(vbDefault);
  // The window may already be gone here, so it is unloaded only if it still exists. The caller's
  // pointer was cleared at the start and stays null on this path.
  if (r != 0) {
    if (w) UnloadForm(w);
    return -1;
  }
  if (opened) *opened = w;
  return 0;
}
