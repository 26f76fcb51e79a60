// The openers of the causes' window: its maintenance and the picker of a document.
#include <QPointer>

#include "core/engine/Catalogo.h"
#include "core/engine/Globals.h"
#include "core/engine/MdDiz.h"
#include "core/windows/MdApri.h"
#include "core/windows/MdErr.h"
#include "lookup/windows/Chiamanti.h"
#include "lookup/windows/helpers/MdStd.h"
#include "lookup/windows/pickers/PickerSupport.h"
#include "parties/windows/ElabCausMag.h"
#include "parties/windows/SchedaElenco.h"
#include "platform/forms/MousePointer.h"
#include "warehouse/engine/MdCausali.h"
#include "warehouse/windows/frmCausali/frmCausali.h"

using namespace morvo;

namespace {

const QString kTag = QStringLiteral("Causali di Magazzino");

// The list of the window's grid columns, opened on the shared catalog.
int ApriElenco(frmCausali* frm, const QString& tipologia) {
  // Kept on the window because VerSql and Nuovo build their later queries from the same columns,
  // and VerSql does nothing while StrAdo0 is empty.
  frm->StrAdo0 = CampiGrid(frm->GridCaus);
  frm->Tipologia = tipologia;
  const CondizioneSql q = ElencoCausali(frm->StrAdo0, tipologia);
  QString path = Catalogo::Varie().percorso(), sql = q.sql;
  std::shared_ptr<db::Connection> cn;
  std::shared_ptr<db::Recordset> rs;
  return ApriDBAdo(frm, frm->DatCaus, path, sql, cn, rs, q.params);
}

}  // namespace

void VisCausali(frmCausali* frm) {
  // The guarded pointer turns null if the window is destroyed meanwhile, which the raw `frm` would
  // not show.
  QPointer<QDialog> form = frm;
  ErrSection s(QStringLiteral("Sect. VisCausali()"));
  s.run([&] {
    PointerGuard hourglass(PointerGuard::Hourglass);
    if (ApriElenco(frm, QString()) != 0 || !form) return -1;
    frm->Tag = kTag;
    frm->setWindowTitle(DizionMsg(1453));
    frm->Figure({"Nuovo,New", "Cancella,Delete", "Stampa,Print", "Uscita,Exit"});
    frm->Traduci();
    frm->MostraModale();
    return 0;
  });
  // Outside the section, so the pointer is restored and the window unloaded also when the list did
  // not open.
  SetMousePointer(vbDefault);
  pickers::Unload(form);
}

int SceltaCausMag(frmCausali* frm, QWidget* caller, db::Recordset* head, const QString& tipologia) {
  (void)caller;
  QPointer<QDialog> form = frm;
  // Stays -1 when the user cancels, no head is given or the list does not open; only ElabCausMag
  // replaces it.
  int copied = -1;
  ErrSection s(QStringLiteral("Sect. SceltaCausMag()"));
  s.run([&] {
    SetMousePointer(vbHourglass);
    frm->Tag = kTag;
    frm->setWindowTitle(DizionMsg(1453));
    if (head) frm->ModoScelta();
    if (ApriElenco(frm, tipologia) != 0 || !form) return -1;
    const auto& list = frm->DatCaus->Recordset();
    // The list on the head's own cause.
    if (head && head->IsOpen() && !head->Eof() && !head->Bof()) {
      // A null or zero code leaves the list where it opened. A code the list does not hold, such
      // as one of another `tipologia`, sends it to the first row.
      const QVariant code = head->Value(QStringLiteral("CODICE_CAUS"));
      if (!code.isNull() && code.toLongLong() > 0 && list && list->RecordCount() > 0 &&
          !VaiA(*list, QStringLiteral("CODICE_CAUS"), code))
        list->MoveFirst();
    }
    frm->Traduci();
    const int shown = frm->MostraModale();
    // The modal loop may have ended with the window destroyed, so `frm` is not touched before this
    // test.
    if (!form || !head) return 0;
    const auto& picked = frm->DatCaus->Recordset();
    // Acceptance alone is not enough: the list must also stand on a row, which an empty list
    // cannot.
    if (shown == QDialog::Accepted && frm->Tag == kTag && picked && picked->IsOpen() && !picked->Eof() && !picked->Bof())
      copied = ElabCausMag(*head, *picked);
    return 0;
  });
  SetMousePointer(vbDefault);
  pickers::Unload(form);
  return copied;
}

void RegistraCausali() {
  // Each pick gets a new window, which SceltaCausMag unloads. The head's address is never null
  // here, so the window always opens in pick mode.
  ApreSceltaCausMag = [](QWidget* caller, db::Recordset& head, const QString& tipologia) {
    return SceltaCausMag(new frmCausali(caller), caller, &head, tipologia);
  };
}
