#pragma once
// The write of a supplier condition chosen for a posted document line: the line's
// quantity follows the new supplier and price into its stock layer (CambForn), and
// the line takes the supplier and, for a customer line in markup mode or a supplier
// quote, the prices. Both in one transaction: either all of it or nothing.
#include <QString>

#include "core/engine/ContestoDitta.h"
#include "core/engine/Denaro.h"
#include "core/engine/Errore.h"

namespace morvo::db {
class Connection;
class Recordset;
}  // namespace morvo::db

struct ScelteConfListino {
  int codice = 0;                    // the caller code
  QString suffisso;                  // the warehouse of the line's header
  bool muovi = false;                // the quantity moves to the new supplier's layer
  long vecchio = 0, nuovo = 0;       // the line's supplier and the chosen one
  Denaro prezzo;                     // the new price, in the line's currency
  bool lineaRicarico = false;        // a customer line in markup mode takes purchase price and discounts
  bool quinto = false;               // the article's last purchase price was chosen
  Denaro lordo, netto;               // the chosen list's gross and net price
  double sconto1 = 0, sconto2 = 0, sconto3 = 0;  // and its discounts
  double quantita = 0;               // the line's quantity
  bool conRiga = false;              // a supplier row was chosen
  QString codiceFornitore;           // its code of the article (CODICE1)
};

// Writes the choice into the current line of `righe` (a document's rows, with its
// header `testata`) through `cn`, a connection of the article catalog, in one
// transaction: 0 when written, 257 when written without a layer to move (the line
// had none), -1 when the move was refused, with its failure in `errore` for the
// caller to show once the transaction has ended (nothing written). Any other failure
// throws MorvoError with nothing written.
int ScriviConfListino(morvo::db::Connection& cn, const ContestoDitta& ditta, const morvo::db::Recordset& testata,
                      const morvo::db::Recordset& righe, const ScelteConfListino& s, Errore& errore);
