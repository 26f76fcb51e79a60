#pragma once
// The confirmation of the party picker: the caller found by its code, the credit
// check, the checks on a document that already has a party, and the write-back
// into the caller (the document heads through MdCopiaCF).
#include <QString>

class frmSeekCF;

// The CollForm key of the window a caller code writes into; empty for "0" and for
// the codes of no window.
QString ChiaveChiamanteCF(const QString& code);

// Double click, F2, "Conferma" of the picker.
void ConfermaCF(frmSeekCF* picker);
