#pragma once
// The journal posting of an invoice made by a fulfilment (warehouse/engine/MdEvasDoc.h),
// inside the fulfilment's transaction: phase 0 the registration of a new invoice
// (GestPNota, its protocol number into the head), phase 1 its rebuild from the
// invoice's rows (GestPNota1). What the posting refuses refuses the fulfilment.
#include "warehouse/engine/MdEvasDoc.h"

int PostaEvasione(PostaEvas& p);
