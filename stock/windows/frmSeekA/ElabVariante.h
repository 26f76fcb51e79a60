#pragma once
// The variant quantities of a line: the grid that takes one quantity per variant
// (or pair of variants) of the article in place of the entry frame, its sum checked
// against the free stock of those variants (stock/engine/MdVarianti.h); or, when no
// grid is wanted, the pack quantity.
#include "stock/windows/InterfacceStock.h"

// When the quantity box gets the focus: the grid for the article's variants, the
// "Variants" button, or the pack quantity. A header without cause kind gets message
// 60 with message 1090 and nothing else.
void ElabVariante(VariantiDialogo* frm);

// OK while the grid is shown: the total of the filled cells becomes the line's
// quantity and the quantity check runs. No quantity: message 237; a total above the
// free stock of the variants asks message 238 (unless Check4 or CnfMessaggi), and No
// keeps the grid.
void ElabVarianteOk(VariantiDialogo* frm);
