#pragma once
// The last sale prices of an article: the opener of their window and the pruning of
// a customer's history of an article to its five newest rows.
#include <QString>

#include "platform/db/Connection.h"

namespace morvo::db {
class Recordset;
}
class frmPrdUV;

// What a window that opens the prices lends them: the article (and, from line
// entry, the customer and the line the chosen prices go into).
class ChiamanteUPV {
 public:
  virtual ~ChiamanteUPV() = default;
  // The article whose prices are listed (its NUMERO); 0 when there is none.
  virtual long ArticoloUPV() = 0;
  // The customer of the line being entered (line entry only).
  virtual long ClienteUPV() { return 0; }
  // The line's quantity box is blank (line entry only): the choose tool is hidden.
  virtual bool QuantitaVuotaUPV() { return true; }
  // The chosen row, carried into the line (line entry only).
  virtual void PrezzoSceltoUPV(const morvo::db::Recordset& row) { (void)row; }
};

// The column list and join of the prices list, with the condition of the mode:
// the article (98), or the customer and the article (99); RICARSCON as the markup
// flag says.
QString StrAdoUltimiPrezzi(int mode, long article, long customer, bool markup);
// The list's order: customer, description (code with CnfOrdCD 1), date.
QString OrdineUltimiPrezzi();

// Keeps the five newest rows (by date, then by key) of the customer's prices of the
// article and deletes the others, by key, in one transaction on `cn`. Rows another
// workstation holds are left as they are. Returns how many rows were deleted.
int PotaUltimiPrezzi(morvo::db::Connection& cn, long customer, long article);

// Opens the prices window: mode 98 from the article master (the article's prices,
// nothing written), 99 from line entry, which prunes the customer's history of the
// article first and carries a chosen row into the line.
// `markup` is the line's markup flag, `lineLock` -1 when the line is already being
// edited.
void ElabArtMgUPV(frmPrdUV* w, int mode, ChiamanteUPV& caller, int markup, int lineLock);
