#pragma once
// At start-up: the line-entry dialog offers itself to the article pickers of the
// lookup folder, and the lookup windows its tools open are put into its slots (the
// article condition dialog, the table of values, the last sale prices).
#include <QString>

void RegistraFinestreSeekA();

class frmSeekA;
// The cell picked in the article's table of values written into the line: the price,
// the quantity 1 when there was none, the discounts 0, the total again.
void CellaDBNellaRiga(frmSeekA& dialog, const QString& cell);
