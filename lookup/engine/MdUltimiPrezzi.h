#pragma once
// The last sale prices of an article (tbUltVend): the statements of their window and
// the pruning of a customer's history of an article to its five newest rows.
#include <optional>

#include "core/engine/MdRicerca.h"
#include "platform/db/Connection.h"

struct ContestoDitta;

// The prices of the article (mode 98), or of the customer and the article (99), with
// the article's code, description and unit, RICARSCON as the markup flag says: the
// customer's code as X_CODICE_CF, ordered by customer, description (the code with
// CnfOrdCD 1), date.
CondizioneSql SqlUltimiPrezzi(int mode, long article, long customer, bool markup, const ContestoDitta& ditta);
// The customer and the payment terms a price row names, for the lower frame of the
// window; without a key, the empty lists the window opens with.
CondizioneSql SqlClienteUltimiPrezzi(const std::optional<qlonglong>& customer);
CondizioneSql SqlPagamentoUltimiPrezzi(const std::optional<qlonglong>& payment);

// Keeps the five newest rows (by date, then by key) of the customer's prices of the
// article and deletes the others, by key, in one transaction on `cn`. Rows another
// workstation holds are left as they are. Returns how many rows were deleted.
int PotaUltimiPrezzi(morvo::db::Connection& cn, long customer, long article, const ContestoDitta& ditta);
