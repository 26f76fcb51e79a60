#pragma once
// The tool "Scarica" of the document windows: the range dialog, the purge and its
// messages.
#include <QString>

namespace morvo {
class DataControl;
}

// The purge as the windows call it: the caller code `ap1` finds the calling window
// in CollForm and its head data control; `ap11` to `ap12` is the range (ap11 is
// advanced past the range when the run goes through); `ChkIP` 1 also deletes the
// production commitments (codes 402 and 2003), and recounts them when the caller's
// current head is of the first warehouse. Messages: 8 for a free first number, 256
// for each refused document, 43 at the end; a failure deletes nothing and says so.
void EseScarr(int ap1, long& ap11, long ap12, int ChkIP);

// The driver of the tool "Scarica": with no rows in the caller's head data control
// message 4; otherwise the range dialog (frmSeekX1, its check box "anche Impegni
// Produzione ..." for 402 and 2003 only) and, when a first number was typed, the
// purge. For a code below 1 it only gives back first + "+" + last in `text`.
void ElabScarr(int code, QString& text, morvo::DataControl* head);
// Lends the purge to the windows that cannot call this folder (the loyalty cards).
void RegistraScarico();
