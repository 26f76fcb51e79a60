/*
 * Copies the picked cause through CopiaCausale into a RigaRs, which writes straight to the head's
 * current row; a refused copy shows the message and gives -1.
 */
#include "parties/windows/ElabCausMag.h"

#include "core/engine/MdDiz.h"
#include "core/windows/MdErr.h"
#include "parties/engine/MdStdDocCF.h"
#include "parties/engine/RigaCF.h"
#include "platform/forms/MsgBox.h"

using namespace morvo;

int ElabCausMag(db::Recordset& head, const db::Recordset& cause) {
  ErrSection s(QStringLiteral("Sect. ElabCausMag()"));
  return s.run([&] {
    RigaRs riga(head);
    if (!CopiaCausale(riga, cause)) {
      MsgBox(DizionMsg(254), vbExclamation, QStringLiteral("Morvo"));
      return -1;
    }
    return 0;
  });
}
