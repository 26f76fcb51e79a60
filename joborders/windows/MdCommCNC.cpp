/*
 * Lets the user choose a machine file in the file dialog and delivers the path into a part's CNC0
 * field or into the caller's text. ElabFileCNC first requires a current technology record, then
 * derives start folder, filter and dialog kind from the mode. It returns true once a path has been
 * delivered, even an empty one.
 */
#include "joborders/windows/MdCommCNC.h"

#include "core/engine/Globals.h"
#include "core/engine/MdDiz.h"
#include "core/windows/MdErr.h"
#include "core/windows/MdQuery.h"
#include "documents/windows/MdDocFile.h"
#include "platform/forms/MsgBox.h"
#include "platform/sys/Paths.h"

using namespace morvo;

namespace {

// The tests run left to right, so a null or closed recordset is refused before its position is
// read.
bool corrente(const db::Recordset* rs) { return rs && rs->IsOpen() && rs->RecordCount() > 0 && !rs->Eof() && !rs->Bof(); }

// A column the table lacks reads as empty, just like a blank one, so the caller falls back to its
// default.
QString campo(const db::Recordset& rs, const char* name) {
  return rs.HasField(QLatin1String(name)) ? rs.Value(QLatin1String(name)).toString().trimmed() : QString();
}

}  // namespace

bool ElabFileCNC(int mode, const db::Recordset* tecnologia, db::Recordset* riga, QString& text) {
  if (!corrente(tecnologia)) {
    MsgBox(DizionMsg(34) + QStringLiteral(" (") + text + QLatin1Char(')'), vbInformation, QStringLiteral("Morvo"));
    return false;
  }
  bool done = false;
  ErrSection s(QStringLiteral("Sect. ElabFileCNC()"));
  s.run([&] {
    if (mode < 0 || mode > 4) throw MorvoError(ERR_INVALID_CALL, QStringLiteral("ElabFileCNC"), ErrorText(ERR_INVALID_CALL));
    const bool parte = mode <= 1;
    if (parte && !corrente(riga)) throw MorvoError(ERR_NO_CURRENT_RECORD, QStringLiteral("ElabFileCNC"), ErrorText(ERR_NO_CURRENT_RECORD));
    QString folder = PathCondiv;
    const QString base = campo(*tecnologia, parte ? "PATHWRIT" : "PATHREAD");
    if (!base.isEmpty()) folder = base;
    const QString cnc = campo(*tecnologia, "PATHCNC");
    // The last folder that is filled wins. In mode 2 with both PATHREAD and PATHCNC filled the
    // dialog starts in PATHCNC; mode 4 stays in PATHREAD, mode 0 in PATHWRIT.
    if (mode >= 1 && mode <= 3 && !cnc.isEmpty()) folder = cnc;
    QString filter;
    if (parte)
      filter = QStringLiteral("GEO (*.Geo)|*.Geo|GMT (*.Gmt)|*.Gmt|TRG (*.Trg)|*.Trg|DXF (*.Dxf)|*.Dxf|"
                              "MI (*.Mi)|*.Mi|DWG (*.Dwg)|*.Dwg|ROT (*.Rot)|*.Rot|TEO (*.Teo)|*.Teo|... (*.*)|*.*");
    else if (mode != 3)
      filter = QStringLiteral("TXT (*.Txt)|*.Txt|... (*.*)|*.*");
    QString modo = parte ? QStringLiteral("S") : QStringLiteral("O"), titolo = QStringLiteral("Morvo");
    // A file of a mapped drive is kept as the installation names it.
    const QString path = sys::InstallationPath(DocApriFile(modo, filter, titolo, folder, nullptr));
    if (!parte) {
      text = path;
      done = true;
      return 0;
    }
    // No file chosen for a part that names one: asked before it is cleared.
    if (path.isEmpty() && !campo(*riga, "CNC0").isEmpty() &&
        MsgBox(DizionMsg(985), vbYesNo | vbQuestion, QStringLiteral("Morvo")) != vbYes)
      return 0;
    // Mode 0 counts as done only when AggRecAdo returns 0; otherwise the function ends with false.
    if (mode == 0) {
      int m = 1;
      if (AggRecAdo(m, *riga, QStringLiteral("CNC0"), path) != 0) return 0;
    } else {
      riga->SetValue(QStringLiteral("CNC0"), path);
    }
    done = true;
    return 0;
  });
  return done;
}
