#pragma once
// The selectors of the document windows: the warehouse tool "Deposito" of a tool
// bar's band "Principale" (or a plain combo box) and the tool of the delivery-note
// books. Each reports its failure itself ("Sect. GestDepp()" ...) and gives -1,
// leaving the selector as far as it got; 0 otherwise.
#include <QString>

class QComboBox;
namespace morvo {
class ActiveBar;
}
namespace morvo::db {
class Recordset;
}

// Adds one entry per warehouse (by code: " 1 MAGAZZINO") to the tool "Deposito" of
// the band "Principale" of `bar`, or to `combo`. What the list held stays: the
// caller clears it when it fills it again.
int GestDepp(morvo::ActiveBar* bar);
int GestDepp(QComboBox* combo);

// The tool "Deposito" of the band "Principale" of `bar` for a document: enabled
// when there are no lines (`lines` null), otherwise as `enabled` says but never
// once the document has a line (its warehouse cannot change under its lines). It
// shows the head's DEPOSITO (the entry's position); the first entry when there is
// no head, no current head row or no warehouse in it. A warehouse the list does not
// hold is reported (9913) and the entry left as it was.
int GestDeppOnOff(morvo::ActiveBar* bar, const morvo::db::Recordset* head, const morvo::db::Recordset* lines, bool enabled);

// The combo tool `tool` of the band "Principale" of `bar` with the delivery-note
// books of the year `anno` (two digits) of the company: cleared, filled, shown, and
// its first book chosen (none when the year has no book).
int GestBollett(morvo::ActiveBar* bar, const QString& tool, const QString& anno);
