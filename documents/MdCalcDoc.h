#pragma once
// Computations every document line shares: the price and discounts of a purchase
// level, an amount with its VAT added or taken off, and an amount raised by a
// multiplier factor.
#include <QVariant>

namespace morvo::db {
class Recordset;
}

// The price box and the three discount boxes of a line, as a price level fills them.
struct PrezzoSconti {
  double prezzo = 0;   // the list price (MaskEdBox2)
  double sconto = 0;   // first discount (MaskEdBox3)
  double sconto2 = 0;  // second discount (MaskEdBox9)
  double sconto3 = 0;  // third discount (MaskEdBox12)
};

// Puts the four boxes to 0, then fills them from level n of the current row of a
// supplier condition or of an article: 0 the base price PREZZ_VEN1 with no discount;
// 1 PREZZ_LIST, SCONTO, SCONTO200, SCONTO204; 2 to 4 PREZZ_LIS<n>, SCONTO<n>,
// SCONTO<n+199>, SCONTO<n+203>. A Null column leaves its box at 0. 0, or -1 after the
// report ("Sect. GestScont()"), with the boxes as far as they were filled.
int GestScont(PrezzoSconti& boxes, const morvo::db::Recordset& row, int n);

// The value with its percentage added (mode 0) or taken off (mode 1), rounded half
// away from zero to the decimals when they are above 0. A Null percentage counts as 0.
double CalcTotIvato(int mode, double value, const QVariant& percent, int decimals);

// The value raised by a multiplier factor: the value itself when it is 0 or the
// factor is not above 0 (a Null factor counts as 1), otherwise the value plus the
// increase rounded to NumDec decimals. The third argument is not used.
double ElabFatMlt6(double value, const QVariant& factor, const QVariant& unused = QVariant());
