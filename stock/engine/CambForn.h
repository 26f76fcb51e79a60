#pragma once
// The change of supplier of a posted document line: its quantity leaves the stock
// layer of its old supplier and price and enters a layer of the new supplier at the
// new price, with the order and commitment detail rows that go with it, and the
// line records the new price. The whole move is one transaction: the layers are
// locked first, and any failure leaves every layer, detail row and the line as they
// were.
#include <QString>
#include <QVariantMap>

#include "core/engine/ContestoDitta.h"
#include "core/engine/Denaro.h"
#include "core/engine/Errore.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

// A line's quantity and price in the terms of its layer, by its second-unit factor:
// the quantity times the factor and the price divided by it at `decimali` (the price
// decimals), as the posting and the reversal of the line count it (2 boxes of 12 are
// 24 pieces); no factor (0 or less) leaves both.
void InTerminiStrato(double fattore, int decimali, double& quantita, Denaro& prezzo);

// The warehouse suffix of a document's DEPOSITO (its 0-based warehouse index): empty
// for Null or 0, otherwise DEPOSITO + 1.
QString SuffissoTestata(const QVariant& deposito);

// Moves the current line of `riga` (a document's rows) out of the layer of
// supplier `oldCF` in the warehouse of `suffisso` into the layer of supplier `newcf`
// at price `newpraa`, as the header `testata` and caller code `codice` (6 customer
// orders, 7 supplier orders: which layer of another price serves) say, and writes the
// new price into the line's PREZZ_ORIG. The new price is kept at the price decimals
// (CnfNumDecD) the layers are priced at, and a layer is the one of a price when its
// price at those decimals is the same amount: a later move or posting at that price
// finds the layer this one wrote. It works on `cn`, a connection of the
// company's article catalog, in a transaction of its own (a savepoint inside the
// caller's). 0 when done, and for a cause of kind "P" (nothing moves); 257 when the
// line has no old layer (nothing changed); -1 after a failure, in `errore` (its
// trail "Sect. CambForn() (article)"), with nothing of the move left: the caller then
// rolls back its own work too.
int CambForn(morvo::db::Connection& cn, const ContestoDitta& ditta, int codice, const morvo::db::Recordset& testata,
             const morvo::db::Recordset& riga, const QString& suffisso, const Denaro& newpraa, long oldCF, long newcf,
             Errore& errore);

// Writes columns of the current row of a document's rows recordset through `cn`,
// inside the transaction open there: the row of the recordset's table with the same
// SQZ. A row gone meanwhile is error DB_E_ROWCHANGED.
void ScriviRiga(morvo::db::Connection& cn, const morvo::db::Recordset& righe, const QVariantMap& valori);
