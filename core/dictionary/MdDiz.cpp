/*
 * Turns a message number into text: the number's range picks the table, the language index picks
 * the column. It relies on the shared connection ConnDiz and the flag DizAperto, and answers with
 * a placeholder when it finds nothing.
 */
#include "core/dictionary/MdDiz.h"

#include "core/db/MdErr.h"
#include "core/startup/Globals.h"
#include "platform/db/Connection.h"
#include "platform/forms/MousePointer.h"

using namespace morvo;

QString DizionMsg(int n) {
  if (MousePointer() != vbDefault) SetMousePointer(vbDefault);
  QString result = QStringLiteral(">Messagge not found - Ref.%1<").arg(n);
  if (!DizAperto) {
    // This text is built in because it must be available while the dictionary is still closed.
    if (n == 154)
      return (CodIso.isEmpty() || CodIso == QLatin1String("IT")) ? QStringLiteral("Errore di avvio (Microsoft Windows) N°")
                                                                 : QStringLiteral("Startup Error (Microsoft Windows) No.");
    if (OnMissingMessage) OnMissingMessage(n);
    return result;
  }
  try {
    QString table = QStringLiteral("tbMessage");
    int number = n;
    // 20015 reads row 15 of tbMenu and 10015 row 15 of tbMessageStmp; OnMissingMessage still gets
    // the full number.
    if (n >= 20000) {
      table = QStringLiteral("tbMenu");
      number = n - 20000;
    } else if (n >= 10000) {
      table = QStringLiteral("tbMessageStmp");
      number = n - 10000;
    }
    const int idx = IdxLingua.toInt();
    // An index outside 1 to 4, or one that isn't a number, falls back to the first column.
    const QString column = QStringLiteral("STRINGA%1").arg(idx >= 1 && idx <= 4 ? idx : 1);
    bool found = false;
    if (ConnDiz && ConnDiz->isOpen()) {
      const db::Result r = ConnDiz->execute(
          QStringLiteral("SELECT %1 FROM dizionari.%2 WHERE NUMERO = $1").arg(column, table), {number});
      // A blank text counts as missing, like an absent row.
      if (r.rows() > 0 && !r.isNull(0, 0) && !r.text(0, 0).trimmed().isEmpty()) {
        result = r.text(0, 0);
        found = true;
      }
    }
    if (!found && OnMissingMessage) OnMissingMessage(n);
    result.replace(QLatin1Char('&'), QLatin1Char('\n'));
  } catch (const MorvoError& e) {
    VisErr(e);
  }
  return result;
}
