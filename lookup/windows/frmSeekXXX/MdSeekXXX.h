#pragma once
// The openers of the code-table picker frmSeekXXX.
//
// The convention every opener of a picker follows: a new picker for each use, its
// Tag and caption set, its list opened, grid and boxes laid out, the caller code set
// in vrf, shown modally; a confirmed pick (Confirmed(): hidden by a confirm with the
// code "00") is read from DatXXX; a cancelled or closed picker gives nothing; the
// picker is always unloaded before the opener returns.
#include <QString>

#include "lookup/windows/Chiamanti.h"
#include "platform/db/Recordset.h"

// Picks from a code table for `caller`. The title names the list and the use; a
// leading "*key*" names the caller's registry key (cut off the title here), and a
// title ending in "+" returns the pick to this opener, which copies it into the
// caller's boxes. Other titles let the picker write into the window registered
// for the caller code (see frmSeekXXX::Conferma). Failures are reported.
void SeekXXX(QString& title, SeekXXXCaller* caller);

// Picks from a code table into the current row of `callerRs`: the purpose chooses
// the table, the grid and the fields written; some purposes add a row or save the
// row at once. `callerForm` may be absent ("Aliquote Iva"); "Varianti del Codice"
// reads its data control DatArt. `extra` is a condition without WHERE for the lists
// that take one ("Nomenclature"), written by the program with its values quoted
// (db::QuoteLiteral), or for "Centri Lavoro (Produzione)" the digits that complete
// the target field's name (CODCENTROC + extra).
// `extra` is a condition the caller builds (or, for the production work centres, a
// field suffix); the values of a condition go in `params` ($1, $2 ...).
void SeekXXXRs(QString& purpose, SeekXXXCaller* callerForm, morvo::db::Recordset& callerRs, QString& extra,
               const QVariantList& params = {});
