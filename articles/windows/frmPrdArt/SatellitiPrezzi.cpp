#include "articles/windows/frmPrdArt/SatellitiPrezzi.h"

#include "articles/windows/frmPrdArt/frmPrdArt.h"
#include "articles/windows/frmSeekLC/frmSeekLC.h"
#include "core/engine/Globals.h"
#include "lookup/windows/pickers/MdSeekSmall.h"
#include "platform/forms/TabControl.h"

using namespace morvo;

namespace {

// The article the window stands on: nothing happens on an empty list.
long articoloCorrente(frmPrdArt& w) {
  const auto& rs = w.DatArticol->Recordset();
  if (!rs || !rs->IsOpen() || rs->RecordCount() == 0 || rs->Eof() || rs->Bof()) return 0;
  return rs->Value(QStringLiteral("NUMERO")).toLongLong();
}

}  // namespace

void FornitoriArticolo(frmPrdArt& w) {
  const long numero = articoloCorrente(w);
  if (numero == 0) return;
  QString supplier;
  SeekAF(QStringLiteral("1"), QString(), QString(), QString::number(numero), supplier, true);
  w.activateWindow();
}

void ListiniClienteArticolo(frmPrdArt& w) {
  if (articoloCorrente(w) == 0) return;
  // The card being edited carries the caption of the editable card.
  const QString scheda = TxtScheda.isEmpty() ? QStringLiteral("Scheda") : TxtScheda;
  const bool editable = w.SSTab1->tabText(1) == scheda;
  VisSeekLC(0, new frmSeekLC(&w), w.DatArticol->Recordset(), editable);
  w.activateWindow();
}
