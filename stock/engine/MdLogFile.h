#pragma once
// The posting log of a bulk fulfilment: for every document line it takes up, the
// article line, and the stock layers it may place the quantity on. Written on the
// file that LogFile_Open (lookup/engine/MdLogProcesso.h) opened under `fileNumber`.
// 0, or -1 with the failure in `errore` (a file that is not open, a full disk).
#include <QString>

#include "core/engine/Errore.h"

namespace morvo::db {
class Recordset;
}

// " >" + code (15) + " " + description (50) + " " + unit (4) + " " + quantity
// ("#,###.###0", right-aligned in 11): 85 characters. Texts are padded and cut,
// a number longer than its place keeps its leftmost characters.
int LogFile_Proc0(const QString& codice, const QString& descrizione, const QString& um, double quantita, int fileNumber,
                  Errore& errore);
// The heading, one line of 55 characters per layer from the recordset's current
// row to its end (supplier, purchase price, quantity, ordered, committed), and an
// empty line; then the recordset is read again, so it stands on its first row.
int LogFile_Proc1(morvo::db::Recordset& rs, int fileNumber, Errore& errore);
