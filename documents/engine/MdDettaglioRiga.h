#pragma once
// The computations of the row-detail window over the current row of a document's
// rows: the row recomputed after one of its boxes changed (the quantity from its
// factors, the net unit price with its currency factor, the line total and the total
// with VAT), and the margin it shows. They write into the row and save nothing.
#include <QString>

#include "core/engine/Errore.h"
#include "core/engine/MdRicerca.h"

struct ContestoDitta;

namespace morvo::db {
class Recordset;
}

// Which fields the window's boxes show: the net unit price (PREZZ_ACQU for picking
// lists), the three factors (in weight mode the net weight and tare, and no third),
// and whether the factors take part (their boxes enabled).
struct CampiDettaglio {
  QString netto = QStringLiteral("PREZZ_SCONT");
  QString fattori[3] = {QStringLiteral("FATMLT1"), QStringLiteral("FATMLT2"), QStringLiteral("FATMLT3")};
  bool fattoriAbilitati = false;
};

// The recomputation of the row by the box that changed: mode 1 the VAT percentage,
// 2 a factor, 3 the currency factor, 4 the net unit price (which becomes the base
// price and clears the discounts and the commission), 5 the quantity, 0 the quantity
// formula (like 4, the base price kept). With the multiplier modes of CnfNoFatMlt: 4
// the line total is the net price times factor 1 and the quantity is not derived; 3
// factor 3 is left out of the quantity; 6 the quantity is not derived and factor 1
// multiplies the net price. 0, or -1 with the error in `errore` ("Sect. CalcTot()").
int CalcTotDettaglio(const ContestoDitta& ditta, int mode, const CampiDettaglio& campi, morvo::db::Recordset& riga, Errore& errore);

// The margin of the row as the window shows it: the net unit price less the purchase
// unit price (in the price decimals' format) and that as a percentage of the net
// price; both empty without a purchase price or for picking lists (3002), the
// percentage empty with a net price of 0.
void MargineRiga(const ContestoDitta& ditta, const morvo::db::Recordset& riga, int codice, QString& margine, QString& percentuale);

// The pick of the row's nomenclature code: the codes that begin with what was typed
// (a "%" or "_" typed matches only itself).
CondizioneSql NomenclatureDa(const QString& typed);
