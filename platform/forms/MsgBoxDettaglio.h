#pragma once
// A box of an error report: the user reads `prompt`; `detail`, what went to the log
// only (the server's text, the section), is never shown, and the test boxes match
// their expected text against it too.
#include <QString>

namespace morvo {
class ScriptedBoxes;
int MsgBoxDettaglio(const QString& prompt, int style, const QString& title, const QString& detail);
// What went to the log with the test box `index` (empty for a box of no error report).
QString DettaglioBox(const ScriptedBoxes& boxes, qsizetype index);
}  // namespace morvo
