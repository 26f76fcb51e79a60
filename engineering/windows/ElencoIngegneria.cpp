/*
 * Gives the engineering list windows their common behaviour around one data control. Elenco ties
 * that control to the grid and to scheda_, and must run before the methods that add, delete, check
 * or read the list again, because they all work through dat_. Azioni fills a table of names and
 * functions that ToolClick searches when a tool is pressed. Both an accepted close and the
 * destructor end in unload, which does its work once.
 */
#include "engineering/windows/ElencoIngegneria.h"

#include <QCloseEvent>

#include "core/engine/Catalogo.h"
#include "core/engine/Globals.h"
#include "core/engine/MdDiz.h"
#include "core/windows/CollForm.h"
#include "core/windows/MdCaselle.h"
#include "core/windows/MdDatCtl.h"
#include "core/windows/MdErr.h"
#include "lookup/windows/helpers/MdStd.h"
#include "platform/forms/MainFrame.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/MsgBox.h"
#include "platform/sys/Format.h"
#include "printing/windows/MdStampRpt.h"

using namespace morvo;

ElencoIngegneria::ElencoIngegneria(QWidget* parent, QString key, std::initializer_list<std::pair<const char*, const char*>> tools)
    : ElencoScheda(parent), scheda_(nullptr), key_(std::move(key)) {
  // Closing destroys the object, so code that keeps a pointer to the window past a close needs a
  // guarded one.
  setAttribute(Qt::WA_DeleteOnClose);
  // The initializer list lasts only for the constructor call, while unload needs the pairs at the
  // end of the window, hence the copies.
  for (const auto& [band, tool] : tools) tools_.append({QString::fromUtf8(band), QString::fromUtf8(tool)});
}

// Covers a window destroyed without being closed; after an accepted close unload returns at once.
ElencoIngegneria::~ElencoIngegneria() { unload(); }

void ElencoIngegneria::Elenco(DataControl* dc, DataGrid* grid, const QString& table, const QString& key) {
  dat_ = dc;
  scheda_ = SchedaElenco(dc);
  // The table name is captured by value, so the function stays valid after this call returns.
  scheda_.Su([table] { return table; }, key);
  Lista(dc, grid, &scheda_);
}

// Calls add up: a second one appends to the table. If a name occurs twice, ToolClick runs the one
// added first.
void ElencoIngegneria::Azioni(std::initializer_list<std::pair<const char*, std::function<void()>>> actions) {
  for (const auto& [name, f] : actions) actions_.append({QString::fromUtf8(name), f});
}

void ElencoIngegneria::ToolClick(Tool* tool) {
  for (const auto& [name, f] : actions_) {
    if (name != tool->Name()) continue;
    try {
      f();
    } catch (const MorvoError& e) {
      VisErr(e);
    }
    // The search stops at the first match, even when its action failed; a name without an action
    // does nothing.
    return;
  }
}

int ElencoIngegneria::NuovoSuChiave(const std::function<QVariant(db::Connection&)>& insert) {
  ErrSection s(QStringLiteral("Sect. ElabNuovo()"));
  return s.run([&] {
    PointerGuard hourglass(PointerGuard::Hourglass);
    const QVariant value = insert(*Catalogo::Articoli().connessione());
    // The row the insert gave, not "the last row": the list may be in another order,
    // and another workstation may be adding one at the same time.
    RiapriSu(dat_, QStringLiteral("CODICE"), value);
    // The inserted row may not be in the reopened list. The card is then not opened and the result
    // is -1, though the insert itself has been made.
    if (!dat_->Recordset() || !VaiA(*dat_->Recordset(), QStringLiteral("CODICE"), value)) return -1;
    return ApriSchedaNuova() ? 0 : -1;
  });
}

// The key is taken from the card, not from the list's current row; a Null key ends the call before
// a connection is asked for.
bool ElencoIngegneria::CancellaNuovoCon(const std::function<bool(db::Connection&, const QVariant&)>& elimina) {
  const QVariant key = scheda_.Chiave();
  if (key.isNull()) return false;
  bool tolto = false;
  ErrSection s(QStringLiteral("Sect. SSTab1_Click()"));
  s.run([&] {
    PointerGuard hourglass(PointerGuard::Hourglass);
    tolto = elimina(*Catalogo::Articoli().connessione(), key);
    // tolto is already set here, so an error in the refresh does not turn a completed deletion
    // into false.
    if (tolto) dat_->Refresh();
    return 0;
  });
  return tolto;
}

void ElencoIngegneria::DopoCancellazione() {
  dat_->Refresh();
  const auto& after = dat_->Recordset();
  // An emptied list has no last row to move to, so the count is tested first.
  if (after && after->RecordCount() > 0 && !CnfFastExe) after->MoveLast();
}

void ElencoIngegneria::StampaElenco(const QString& report) {
  if (SSTab1->currentIndex() != 0) {
    StampaFinestra(118);
    return;
  }
  SetMousePointer(vbHourglass);
  int mode = 0;
  QString selection;
  StampRpt(0, mode, 0, PathStampe + report, FonteStampa(), StmpTab, StmpFrm, selection, StmpOrd, StmpPar);
  SetMousePointer(vbDefault);
}

bool ElencoIngegneria::NumeroNonNegativo(MaskEdBox* box) {
  const QVariant old = dat_->Recordset()->Value(box->DataField());
  double d = 0;
  // The sign is read from the text before VrfNum handles the box. "-5" gives true and leads to
  // message 223; "abc" gives false and is left to VrfNum alone.
  const bool negative = ReadNumber(box->text(), d) && d < 0;
  if (VrfNum(*box, old) == 0 && !negative) return true;
  if (negative) {
    MsgBox(DizionMsg(223), vbInformation, QStringLiteral("Morvo"));
    box->ShowValue(old);
  }
  box->setFocus();
  return false;
}

void ElencoIngegneria::DidascaliaScheda(bool nuovo) {
  if (!TxtScheda.isEmpty()) SSTab1->SetTabCaption(1, nuovo ? TxtScheda + QStringLiteral("...") : TxtScheda);
}

void ElencoIngegneria::Form_Activate() {
  ErrSection s(QStringLiteral("Sect. Form_Activate()"));
  s.run([&] {
    int mode = 10, skip = LockFlag() ? 1 : 0;
    AdoFormAct(mode, dat_, skip);
    return 0;
  });
}

void ElencoIngegneria::closeEvent(QCloseEvent* e) {
  // The card is left first (the frame); what it could not save keeps the window open.
  ElencoScheda::closeEvent(e);
  // A refused close leaves the window in use, so its registry key, lock and disabled commands must
  // stay as they are.
  if (e->isAccepted()) unload();
}

void ElencoIngegneria::unload() {
  if (unloaded_) return;
  // Set before the work, so the destructor does not repeat it after a close, even if a step below
  // failed.
  unloaded_ = true;
  ErrSection s(QStringLiteral("Sect. Form_Unload()"));
  s.run([&] {
    // Another window may have taken over the same key since; comparing with this keeps its entry
    // from being removed.
    if (!key_.isEmpty() && CollForm.Find(key_) == this) CollForm.Remove(key_);
    if (MainFrame* main = MainWin ? MainWin : Zero())
      for (const auto& [band, tool] : tools_)
        if (main->MainBar())
          if (Tool* t = main->MainBar()->FindTool(band, tool)) t->SetEnabled(true);
    scheda_.Rilascia();
    return 0;
  });
  SetMousePointer(vbDefault);
}
