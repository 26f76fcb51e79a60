/*
 * Carries the small services the engineering windows call on their lists, tool bars and
 * activation. They hold no state of their own: each works on the controls passed in, and most
 * accept a missing main window, layout or recordset by doing less or nothing. AllAttivazione is
 * the one with a lasting effect, since it leaves a signal connection behind.
 */
#include "engineering/windows/MdFinestreIng.h"

#include <QBoxLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

#include "core/engine/Globals.h"
#include "core/engine/MdDiz.h"
#include "core/windows/MdDatCtl.h"
#include "core/windows/MdErr.h"
#include "parties/windows/SchedaElenco.h"
#include "platform/forms/MainFrame.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/MsgBox.h"

using namespace morvo;

void CercaInElenco(DataControl* dc, MaskEdBox* box, const Catalogo& catalogo, const QString& chiave,
                   const std::function<QVariant(db::Connection&, const QString&)>& primo) {
  const auto& rs = dc->Recordset();
  if (!rs || !rs->IsOpen() || rs->RecordCount() == 0) return;
  const QString typed = box->text().trimmed();
  if (typed.isEmpty() || typed == QLatin1String("*") || typed == QLatin1String("%")) return;
  ErrSection s(QStringLiteral("Sect. ElaboraRicerca()"));
  s.run([&] {
    bool found = false;
    {
      // The inner block ends the hourglass before NessunRisultato runs, so the user is not
      // answered under a wait pointer.
      PointerGuard hourglass(PointerGuard::Hourglass);
      const QVariant key = primo(*catalogo.connessione(), typed);
      // The engine searches the catalog, not the list, so a key it finds may be absent from the
      // rows loaded here; that counts as not found too.
      found = !key.isNull() && VaiA(*rs, chiave, key);
    }
    if (!found) NessunRisultato(box);
    return 0;
  });
}

ActiveBar* BarraSeconda(QWidget* owner, const QString& nome, std::initializer_list<VoceBarra> tools, QBoxLayout* layout) {
  auto* bar = new ActiveBar(owner, nome);
  VociBarra(bar->AddBand(QStringLiteral("Principale"), Band::ToolBar), tools);
  // Without a layout the bar is still made and returned, only not placed.
  if (layout) layout->addWidget(bar->ToolBarOf(QStringLiteral("Principale"), owner));
  return bar;
}

namespace {
void statoStrumenti(MainFrame* main, std::initializer_list<std::pair<const char*, const char*>> bandTools, bool on) {
  if (!main || !main->MainBar()) return;
  for (const auto& [band, tool] : bandTools)
    if (Tool* t = main->MainBar()->FindTool(QString::fromUtf8(band), QString::fromUtf8(tool))) t->SetEnabled(on);
}
}  // namespace

void RiabilitaStrumenti(MainFrame* main, std::initializer_list<std::pair<const char*, const char*>> bandTools) {
  statoStrumenti(main, bandTools, true);
}

void DisabilitaStrumenti(MainFrame* main, std::initializer_list<std::pair<const char*, const char*>> bandTools) {
  statoStrumenti(main, bandTools, false);
}

void AllAttivazione(MainFrame* main, QWidget* window, std::function<void()> f) {
  if (!main || !main->ChildArea()) return;
  QPointer<QWidget> w = window;
  // The window is the connection's context, so Qt drops the connection when it is destroyed. Each
  // call adds another connection: call once per window, or f runs several times per activation.
  QObject::connect(main->ChildArea(), &QMdiArea::subWindowActivated, window, [w, f](QMdiSubWindow* sub) {
    // Qt sends a null sub-window when none is active any more.
    if (w && sub && sub->widget() == w.data()) f();
  });
}

QVariant ChiaveCorrente(DataControl* dc, const QString& chiave) {
  const auto& rs = dc ? dc->Recordset() : nullptr;
  // Rows alone are not enough: a recordset moved past either end has a count above zero but no
  // current row to read.
  if (!rs || !rs->IsOpen() || rs->RecordCount() == 0 || rs->Eof() || rs->Bof()) return QVariant();
  return rs->Value(chiave);
}
