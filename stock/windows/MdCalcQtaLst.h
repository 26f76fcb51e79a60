#pragma once
// The quantity or unit price of a row computed from measures: the scroll bar beside a
// quantity box (the line entry's and the row detail's HScroll1) asks for it, moved
// left for a quantity, right for a price. The measure dialog takes up to three
// measures and the two operators of the company's settings; the operators are
// applied by CalcQtaLst1. A quantity is the one in the box times the result (the
// result alone with CnfNoFatMlt 5), rounded at the quantity decimals, the old one
// going to the factor box when an article is given; a price is the result. The
// scroll bar ends back at 0 with the focus.
#include "platform/forms/Controls.h"
#include "platform/forms/DataControl.h"

class QScrollBar;
namespace morvo::db {
class Recordset;
}

void CalcQtaLst(QScrollBar* HScroll1, morvo::MaskEdBox* quantita, morvo::MaskEdBox* prezzo, morvo::MaskEdBox* fattore,
                morvo::db::Recordset* articolo);
