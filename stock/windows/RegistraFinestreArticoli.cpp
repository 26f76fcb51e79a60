#include "stock/windows/RegistraFinestreArticoli.h"

#include <QApplication>

#include "articles/windows/frmSeekCV.h"
#include "articles/windows/frmSeekImg.h"
#include "stock/engine/MdSeekA.h"
#include "stock/windows/InterfacceStock.h"
#include "stock/windows/frmSeekA/frmSeekA.h"

using namespace morvo;

void RegistraFinestreArticoliSeekA() {
  FinestreDialogoSeekA.varianti = [](frmSeekA& dialog) {
    // The pair chosen becomes the caption of the dialog's "Variants".
    VisSeekCVVarianti(new frmSeekCV(&dialog), dialog.DatSeekA->Recordset(), dialog.Command2);
  };
  FinestreDialogoSeekA.immagine = [](std::shared_ptr<db::Recordset> list) {
    if (!list || !list->IsOpen() || list->RecordCount() == 0 || list->Eof() || list->Bof()) return;
    // The listed article's own row: its code and picture, shown, not changed.
    auto row = std::make_shared<db::Recordset>();
    const CondizioneSql q = ImmagineArticoloSeekA(list->Value(QStringLiteral("NUMERO")));
    row->OpenParams(q.sql, q.params, list->Info());
    SeekImg(new frmSeekImg(QApplication::activeWindow()), row, 1, false);
  };
}
