#pragma once
// The production commitments of the open production loads and launches of a product
// or of a job order: a change of what the product (or the job order) consumes of an
// article applied to the commitment each open load or launch holds on it, and to the
// article's total in production (QTAPROD of its stock record of the first warehouse),
// which stays the sum of its commitments.
#include <QString>

#include "core/engine/ContestoDitta.h"
#include "platform/db/Connection.h"

// ElabSitProdDC: `tipo` "C" for a job order (`numero` its NUMERO_DOC: the launches
// made from it), any other text for a product's bill of materials (`numero` the
// product's NUMERO: its open loads and launches); `articolo` the article consumed,
// `quantita` per unit of the load's or launch's quantity, positive to add, negative
// to release; `assieme` when the article is an assembly whose components are
// committed instead. Runs on `cn` (any catalog of the company) inside the caller's
// transaction when there is one. Nothing happens while no commitment exists at all.
// A release takes at most what the commitment holds, off the article's total too.
// Throws MorvoError. The stock engine's ElabSitProdDC (stock/engine/MdImpProd.h) does
// the work.
void ElabSitProdDC(morvo::db::Connection& cn, const ContestoDitta& ditta, const QString& tipo, long numero, long articolo,
                   double quantita, bool assieme);
