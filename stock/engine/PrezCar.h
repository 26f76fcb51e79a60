#pragma once
// The purchase price proposal of a line (loads from suppliers, supplier orders,
// requests for quotation, loads without a party) and the purchase-cost display
// beside a sale price.
#include <QString>

#include "core/engine/Errore.h"
#include "stock/engine/PropostaPrezzo.h"

// The article's supplier conditions still valid on the document date (of the party
// `party` for the purchase side proper): the quantity raised to the condition's
// minimum order, the list price and three discounts of the level the quantity
// reaches, the supplier ("120*" when the article's own levels priced a
// supplier's line: the posting writes the price back) in `fornitore`, the supplier's article code
// and notes. Several conditions to choose from (cause kind other than "P") go to
// `sceltaCondizione`, whose window writes the chosen one; nothing else is proposed.
// Every read goes through `cn`. 0, or -1 with the failure in `errore` (its trail
// "Sect. PrezCar() - " and the step).
int PrezCar(morvo::db::Connection& cn, const IngressoPrezzo& in, const QString& party, morvo::db::Recordset& articolo,
            CampiRiga& campi, const SceltaRighe& sceltaCondizione, Errore& errore);

// The purchase cost `costo` beside a sale price, with `visibile` the visibility of
// the cost and margin boxes; nothing for factor mode 4, a user who may not see
// purchase prices, markup mode or CnfLstVndSpp off, nor for a cause kind other than
// "P", "S", "X" when the party kind is not "C". A cost of 0 leaves both boxes empty.
void SSLstAcqRic(bool visibile, const QString& tipoCaus, const QString& clfrCaus, const Denaro& costo, bool ricarScon,
                 const ContestoDitta& ditta, CampiRiga& campi);
