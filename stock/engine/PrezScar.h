#pragma once
// The sale price proposal of a line: the party's own price rows first; otherwise the
// article's sale list of the party, moved by the quantity lists, with the group
// discounts in place of the list's; the stock layers give the cost in markup mode
// and the variants; a customer's supplier condition gives the cost shown beside the
// price.
#include "core/engine/Errore.h"
#include "stock/engine/PropostaPrezzo.h"

// The whole proposal for the dialog's current article `articolo` (tbArticoli joined
// with its warehouse counters). Every read goes through `cn`. In factor mode 2 the
// price row's factors are written into the article under its record lock, in a
// transaction of their own on `cn`; while the dialog holds that lock they only go
// into the recordset's row, which the dialog saves (a change of the row still
// pending is saved first, by `in.salvaArticolo`). Two or more free layers the user
// must choose from go to `sceltaStrato`; when it gives false the proposal ends
// there. 0, or -1 with the failure in `errore` (its trail "Sect. PrezScar() - " and
// the step); the fields written so far keep their values.
int PrezScar(morvo::db::Connection& cn, const IngressoPrezzo& in, morvo::db::Recordset& articolo, CampiRiga& campi,
             const SceltaRighe& sceltaStrato, Errore& errore);

// The article's own sale lists: list j of the header's PREZZ_LIST (1 for caller code
// 9 and for no list), moved up by the quantity lists QTALIST2..10 that q reaches; its
// price and discounts (discount mode) or its markup (markup mode), its category, and
// "(j°) " and the list's name. A header list outside 0 to 9 proposes no price and
// no discounts (all 0). 0, or -1 with the failure in `errore` ("Sect. PrezScar1()").
int PrezScar1(const IngressoPrezzo& in, const morvo::db::Recordset& articolo, CampiRiga& campi, Errore& errore);

// A fixed or VAT-inclusive price in `importo`: in discount mode, unless only the VAT
// is asked for, the article's FISSOIVATO when above 0 with the three discounts at 0;
// otherwise the amount with the article's sale VAT PERC_IV1 added, rounded to
// `decimals`. 0, or -1 with the failure in `errore` ("Sect. PrezScar2()").
int PrezScar2(const morvo::db::Recordset& articolo, Denaro& importo, bool soloIva, bool ricarScon, int decimals,
              CampiRiga& campi, Errore& errore);
