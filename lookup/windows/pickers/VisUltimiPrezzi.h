#pragma once
// The last sale prices of an article: the opener of their window (the statements and
// the pruning of a customer's history are in lookup/engine/MdUltimiPrezzi.h).
#include <QString>

#include "lookup/engine/MdUltimiPrezzi.h"
#include "lookup/windows/Chiamanti.h"

class frmPrdUV;

// Opens the prices window: mode 98 from the article master (the article's prices,
// nothing written), 99 from line entry, which prunes the customer's history of the
// article first and carries a chosen row into the line.
// `markup` is the line's markup flag, `lineLock` -1 when the line is already being
// edited.
void ElabArtMgUPV(frmPrdUV* w, int mode, ChiamanteUPV& caller, int markup, int lineLock);
