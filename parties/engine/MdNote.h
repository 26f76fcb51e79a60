#pragma once
// The company's general notes (tbNote of XIMPOSTAZ): its one row.
#include "core/engine/MdRicerca.h"

// The row of the company's notes, with the key its change is written back by.
CondizioneSql SqlNoteDitta();
