#pragma once
// The price proposals as the line-entry dialog runs them: it lends its fields and
// its caller's header, the proposal runs, and where the user must choose a stock
// layer or a supplier condition the proposal shows the window of that choice over
// the dialog; the dialog then shows the fields as the proposal left them.
#include <QString>

#include "stock/windows/InterfacceStock.h"

// The sale price proposal of the dialog's current article (its NUMERO as text) on
// a line of cause kind `tipoCaus` and party kind `clfrCaus`. Two or more free layers
// to choose from open the stock-layer window (NewFrmSeekSt), registered as
// "Duecento" while it is shown.
void PrezScar(DialogoPrezzi* frm, const QString& articolo, const QString& tipoCaus, const QString& clfrCaus);

// The purchase price proposal for the party `party` (the header's CODICE_CF, empty
// when Null). Several supplier conditions to choose from open the supplier-conditions
// window (NewFrmSeekAF) in its line-entry use ("101"), registered as "Duecentoqua".
void PrezCar(DialogoPrezzi* frm, const QString& articolo, const QString& party, const QString& tipoCaus,
             const QString& clfrCaus);
