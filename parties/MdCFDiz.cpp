/*
 * Looks up coded values in the dictionary's tbControlli and reports a failed lookup, answering
 * with an empty text or 0 instead of letting the error through.
 */
#include "parties/MdCFDiz.h"

#include "core/db/MdErr.h"
#include "platform/forms/DataControl.h"
#include "core/startup/Globals.h"
#include "platform/db/Connection.h"
#include "platform/forms/Controls.h"

using namespace morvo;

namespace {
// A coded value of the dictionary's tbControlli: the text of a numeric code, or the
// code of a text, in the user's language.
QString voce(int category, const QString& text, int& code) {
  if (!ConnDiz || !ConnDiz->isOpen()) return QString();
  // An index outside 1 to 4 falls back to 1, so 7 reads STRINGA1. The column name is part of the
  // SQL text and cannot be a parameter, hence the fixed range.
  const int idx = IdxLingua.toInt() >= 1 && IdxLingua.toInt() <= 4 ? IdxLingua.toInt() : 1;
  const QString column = QStringLiteral("STRINGA%1").arg(idx);
  const db::Result r =
      text.isEmpty()
          ? ConnDiz->execute(QStringLiteral("SELECT %1, RIF1 FROM dizionari.tbControlli WHERE CATEGORIA = $1 AND RIF1 = $2 ORDER BY NUMERO").arg(column),
                             {category, code})
          : ConnDiz->execute(QStringLiteral("SELECT %1, RIF1 FROM dizionari.tbControlli WHERE CATEGORIA = $1 AND %1 = $2 ORDER BY NUMERO").arg(column),
                             {category, text});
  if (r.rows() == 0) return QString();
  // `code` is input and result at once: it selects the row when the text is empty, and is replaced
  // by the first match otherwise. Without a match it keeps its value.
  if (!r.isNull(0, 1)) code = r.value(0, 1).toInt();
  return r.isNull(0, 0) ? QString() : r.text(0, 0);
}
}  // namespace

QString TestoSedeAmministrativa() {
  try {
    int code = 1;
    return voce(100, QString(), code).trimmed();
  } catch (const MorvoError& e) {
    VisErrSect(e, QStringLiteral("Sect. ElabLingArt()"));
    return QString();
  }
}

int CodiceLinguaArt(const QString& language) {
  if (language.trimmed().isEmpty()) return 0;
  try {
    int code = 0;
    voce(91, language.trimmed(), code);
    // Still 0 when the dictionary is closed or does not know the language.
    return code;
  } catch (const MorvoError& e) {
    VisErrSect(e, QStringLiteral("Sect. ElabLingArt()"));
    return 0;
  }
}

void TraduciFinestra(QWidget* window, const QString& name) {
  (void)window;
  (void)name;
}

bool VerificaNumero(MaskEdBox* box, const QVariant& fallback) {
  (void)box;
  (void)fallback;
  return false;
}
