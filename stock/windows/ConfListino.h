#pragma once
// The confirmation of a supplier condition for a document line: the supplier, its
// prices and discounts go into the line of the window that asked (a row editor, a
// planning window, the line-entry dialog), and a posted line's quantity follows the
// new supplier and price into its stock layer (CambForn). The layers and the line's
// supplier and prices are written in one transaction: either all of it or nothing.
#include <QString>

#include "core/engine/Denaro.h"

namespace morvo::db {
class Recordset;
}

class ChiamanteSeekA;

// What the supplier-conditions window hands to its confirmation.
struct SceltaListino {
  QString scelto;                                // the list choice as it shows it, trimmed
  bool quinto = false;                           // the fifth item: the article's last purchase price
  Denaro ultimoPrezzo;                           // that price, as its label shows it
  bool RicarScon = false;                        // the window's price mode (true: discount mode)
  const morvo::db::Recordset* riga = nullptr;    // the current supplier row, nullptr for none
};

// The registry key of a caller code of the confirmation ("Due" for 2 and 11, "Cento"
// for the line-entry dialog 101 ...); empty for a code it does not know.
QString ChiaveConfListino(const QString& code);

// The document write-back of caller code `vrf`. Returns 1 when the window stays open
// (nothing chosen, message 259; no current row, message 260), 0 when it is to hide:
// the line written, or a stop that was reported (a caller that is not open, a
// refused move: nothing written). The questions come before any transaction.
int ConfListino(const QString& vrf, const SceltaListino& scelta);
