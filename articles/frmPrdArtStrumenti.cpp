#include "articles/frmPrdArtStrumenti.h"

#include "articles/frmPrdArt.h"
#include "core/db/MdErr.h"
#include "core/startup/Globals.h"
#include "lookup/dialogs/frmSqlA.h"
#include "platform/forms/MousePointer.h"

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
      const QString where = condition.isEmpty() ? QString() : QStringLiteral(" WHERE ") + condition;
      w.ApriElenco(where, frmPrdArt::OrdineConfigurato(), condition.isEmpty() && CnfFastExe && CnfQrySel ? 0 : -1);
      return 0;
    });
  }
  w.GridArt->Tag.clear();
  SetMousePointer(vbDefault);
}
