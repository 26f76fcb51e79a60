#pragma once
// The planning window's searches over its planned lines: the order of a clicked column
// and the lines the search-conditions dialog narrows them to.
#include <QString>

#include "core/engine/ContestoDitta.h"
#include "core/engine/MdRicerca.h"

// The open planned lines of settings row `codice` and processing type `tipo` (0 every
// type) ordered by the grid column of field `campo`: the parent code (then need date
// and code), the code, the description or the supplier (each then need date). Empty
// for a column that does not sort.
CondizioneSql RigheOrdinateInpP(const ContestoDitta& ditta, int codice, int tipo, const QString& campo);

// The same lines narrowed by `condizione`, the condition the search-conditions dialog
// built over the planned-line columns (its typed texts quoted there), ordered by
// parent code, need date and code, or as the run wrote them: the whole statement, to
// be read as the role that can only read. Empty condition: the lines as the
// window shows them at first (RigheInpP, with its values as parameters).
CondizioneSql RigheCondizioniInpP(const ContestoDitta& ditta, int codice, int tipo, const QString& condizione, bool perSqz);
