#pragma once
// The totals of a document window after one of its lines changed: the change of the
// line's cost, taxable amount and VAT is carried into the header's total boxes,
// without adding all the lines up again.
#include <QLineEdit>

namespace morvo {
class DataGrid;
namespace db {
class Recordset;
}
}  // namespace morvo

// `colImporto`, `colCosto` and `colIva` are the columns of `grid` (the caller's
// GridMovv on `righe`) with the line's amount, unit cost and VAT percentage;
// `quantita`, `costoPrima` and `importoPrima` the line's quantity, unit cost and
// amount before the change. The header's document discount SCONTO1 (when above 0)
// and, when its FATTMAGG is above 0 and its TOTXXX1 less that discount exceeds it,
// its discount SCONTO take their share of both amounts. With a single line and an
// old amount above 0, the old amount is what the taxable box shows. A line marked
// excluded (ESCL) changes nothing. The boxes show the new totals; an empty box
// counts as 0. Errors are reported ("Sect. CalcTotMov() " and the step).
void CalcTotMov(int colImporto, int colCosto, int colIva, double quantita, double costoPrima, double importoPrima,
                morvo::DataGrid* grid, morvo::db::Recordset& testata, morvo::db::Recordset& righe, QLineEdit* costo,
                QLineEdit* imponibile, QLineEdit* iva, QLineEdit* totale);
