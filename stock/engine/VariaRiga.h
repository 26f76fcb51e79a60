#pragma once
// A document row whose quantity the user changes after it was posted: the stock it
// holds follows the change. A customer-order row (cause "X", party "C") holds a
// commitment, a supplier-order row (cause "X", party "F") an order, each on the
// article's counters, on its layers and in their detail by document; the
// difference between the row's old and new quantity (in stock units, times the
// row's unit factor UNITA_MIS2) is added there or released from where the document
// holds it, so that the row's later reversal takes back exactly what the row holds.
// Rows of other causes, of documents that move no stock and rows without an article
// hold nothing and change nothing.
#include <QString>
#include <QVariant>

#include "core/engine/ContestoDitta.h"
#include "core/engine/Errore.h"
#include "platform/db/Connection.h"

namespace morvo::db {
class Recordset;
}

// Inside the caller's transaction on `cn` (the article catalog, its search path
// reaching the document's catalog: mg::PercorsoOperazione): the stock of the
// current row of `riga` of the document `testa` goes from `quantitaPrima` to
// `quantitaNuova` (row quantities, as QUANTITA holds them). Locks as every posting
// takes them (counters, then the article's record); a layer or detail row a window
// holds stops it, naming the holder. Throws MorvoError.
void VariaQuantitaRiga(morvo::db::Connection& cn, const ContestoDitta& ditta, const morvo::db::Recordset& testa,
                       const morvo::db::Recordset& riga, double quantitaPrima, double quantitaNuova);

// Whether a row of the head moves stock when its quantity changes: an order cause
// ("X" with party "C" or "F") of a head that moves stock (NOMOVMAG 0), and an
// article row (NUMERO above 0).
bool RigaMuoveScorta(const morvo::db::Recordset& testa, const morvo::db::Recordset& riga);

// Saves the change the user made to the current row of `righe` (a document window's
// rows, the change pending on it) together with the stock the change of its
// QUANTITA from `quantitaPrima` moves, in one transaction on a connection of the
// article catalog `articoli`: the row as it is on the server is read again, the
// changed fields written into it and saved, the difference posted; all of it or
// nothing. Afterwards `righe` shows the row as saved. 0; -1 with the error in
// `errore` (the row keeps the user's change, unsaved: the window gives it back).
int SalvaRigaConScorta(const morvo::db::ConnectionInfo& articoli, const ContestoDitta& ditta, const morvo::db::Recordset& testa,
                       morvo::db::Recordset& righe, double quantitaPrima, Errore& errore);
