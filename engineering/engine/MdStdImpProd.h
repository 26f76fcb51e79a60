#pragma once
// Two procedures on one phase row (a row with a work centre CODICE_CC, its
// description, unit, quantity and cost level NUMLAV_CC / COSTUNIT_CC): of a work
// sheet (tbFass), of a bill of materials' work cycle or of a production sheet. The
// windows that show such rows call them: the work sheets, the bill-of-materials
// editor and its tree, the production sheets.
#include <QString>

#include "core/engine/Errore.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

// Applies cost level `indice` + 1 (the list index of the levels "Lavoraz. 1" to
// "Lavoraz.10"; -1 no choice) of the phase's work centre to the current phase row of
// `fase`: NUMLAV_CC becomes the level and COSTUNIT_CC the centre's cost of that level
// (0 when the centre is gone), and the row is saved. The centre is read on `cn` (the
// caller's connection to the company's ARTICOLI). The level the phase already has
// changes nothing. A cost never given on that level is an error (Invalid use of
// Null, trail "Sect. ElabLavCentro()"): the row keeps its level and cost. The window
// sets its list back to no choice afterwards, whatever the result. 0, or -1 with the
// error in `errore`.
int ElabLavCentro(morvo::db::Connection& cn, int indice, morvo::db::Recordset& fase, Errore& errore);

// The line of a phase under its bill of materials in the tree: the centre's number
// right-aligned in 4 places (nothing for 0), its description in 20 (cut when
// longer), the unit in 4 (blank when none) and the quantity, two spaces between
// them. The current row of `fase` has CODICE_CC, DESCRIZ_CC, UNITA_MIS1, QUANT_CC and
// CODICE (for the trail). On an error `testo` keeps what was built so far and the
// error goes to `errore` (trail "Sect. RigaArtDist1() (" + CODICE + ")").
void RigaArtDist1(QString& testo, const morvo::db::Recordset& fase, Errore& errore);
