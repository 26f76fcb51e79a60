#pragma once
// A picking-list row given a warehouse article (the row detail's "Selezione Codice
// Articolo di Magazzino ..."): code, unit, weights and tare for its quantity, the
// supplier (the preferred one when the article has one) with the supplier's own
// code, cost and value, the bill-of-materials flag and the first four work centres
// of the article's work sheet.
#include "core/engine/ContestoDitta.h"

namespace morvo::db {
class Connection;
class Recordset;
}  // namespace morvo::db

// Whether the row was processed, worked or has time recorded on it: the user is
// asked (message 688) before it is changed.
bool RigaListaLavorata(const morvo::db::Recordset& riga);

// Writes into the current row of `riga` what the article `numero` gives it, reading
// the article, its preferred supplier and its work sheet's centres on `cn` (a
// connection of the article catalog) in three statements. The row is not saved: the
// caller saves it under its record lock. Throws MorvoError (no such article: ERR_ITEM_NOT_FOUND).
void ElabCodd(morvo::db::Connection& cn, const ContestoDitta& ditta, morvo::db::Recordset& riga, qlonglong numero);
