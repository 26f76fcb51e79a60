#include "articles/windows/frmPrdArt/frmPrdArtStrumenti.h"

#include "articles/engine/MdArticoli.h"
#include "articles/windows/frmPrdArt/frmPrdArt.h"
#include "core/windows/MdErr.h"
#include "core/engine/Globals.h"
#include "lookup/windows/dialogs/frmSqlA.h"
#include "lookup/windows/pickers/VisUltimiPrezzi.h"
#include "lookup/windows/pickers/frmPrdDB.h"
#include "lookup/windows/pickers/frmPrdUV.h"
#include "platform/forms/MousePointer.h"

#include <QPointer>

using namespace morvo;

void RicercaCondizioni(frmPrdArt& w) {
  // A box search still pending runs before the dialog opens.
  if (CnfQrySel) w.GridArt->setFocus();
  // The field searches wait while the dialog is open.
  w.GridArt->Tag = QStringLiteral("X");
  QString condition;
  const bool confirmed = SqlA(&w, false, true, condition);
  if (confirmed) {
    ErrSection s(QStringLiteral("Sect. ActiveBarPrc_ToolClick()"));
    s.run([&] {
      w.ApriElenco(ElencoCondizione(condition), frmPrdArt::OrdineConfigurato(), condition.isEmpty() && CnfFastExe && CnfQrySel ? 0 : -1);
      return 0;
    });
  }
  w.GridArt->Tag.clear();
  SetMousePointer(vbDefault);
}

namespace {

// The card's article for the prices window.
class PrezziDellaScheda : public ChiamanteUPV {
 public:
  explicit PrezziDellaScheda(frmPrdArt& w) : w_(w) {}
  long ArticoloUPV() override {
    const auto& rs = w_.DatArticol->Recordset();
    if (!rs || !rs->IsOpen() || rs->Eof() || rs->Bof()) return 0;
    return long(rs->Value(QStringLiteral("NUMERO")).toLongLong());
  }

 private:
  frmPrdArt& w_;
};

}  // namespace

void UltimiPrezziArticolo(frmPrdArt& w) {
  PrezziDellaScheda caller(w);
  if (caller.ArticoloUPV() == 0) return;
  QPointer<frmPrdUV> f = new frmPrdUV(&w);
  ElabArtMgUPV(f, 98, caller, 0, 0);
  delete f.data();
}

void TabellaDatiArticolo(frmPrdArt& w) {
  const auto& rs = w.DatArticol->Recordset();
  if (!rs || !rs->IsOpen() || rs->Eof() || rs->Bof()) return;
  // A recordset of the card's one row: the window reads the article from it.
  auto article = std::make_shared<db::Recordset>();
  const CondizioneSql riga =
      RigaArticolo(long(rs->Value(QStringLiteral("NUMERO")).toLongLong()), QStringLiteral("NUMERO, CODICE, DESCRIZION"));
  article->OpenParams(riga.sql, riga.params, rs->Info());
  // The table changes only under the card's lock: a read-only card shows it read-only.
  VisPrdDB(&w, article, true, w.Editabile());
}
