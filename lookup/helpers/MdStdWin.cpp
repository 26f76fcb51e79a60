/*
 * Picks the text of the exit question, then returns true only for OK.
 */
#include "lookup/helpers/MdStd.h"

#include "core/dictionary/MdDiz.h"
#include "core/startup/Globals.h"
#include "platform/forms/MsgBox.h"

using namespace morvo;

bool UscitaPrg(const QString& tag) {
  QString q;
  // END bypasses DizionMsg: CodIso "IT" gives the Italian text, any other value the English.
  if (tag == QLatin1String("END"))
    q = CodIso == QLatin1String("IT") ? QStringLiteral("Uscita dal programma?") : QStringLiteral("Exit to the program?");
  else
    q = DizionMsg(129);
  return MsgBox(q, vbQuestion | vbOKCancel, QStringLiteral("Morvo")) == vbOK;
}
