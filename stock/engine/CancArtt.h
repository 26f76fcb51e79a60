#pragma once
// The reversal of one document row before the row is deleted: an unloaded quantity
// goes back, a loaded one comes off, a customer commitment or a supplier order is
// released, on the article's counters, its layers and the order and commitment
// detail, with the row's warehouse cause (the party side "O" included), its quantity
// in stock units (QUANTITA x UNITA_MIS2) and its layer price (PREZZ_ORIG when set).
//
// It works inside the caller's transaction on `cn` (a connection of the company's
// article catalog, see mg::PercorsoOperazione); the caller deletes the row, in the
// same transaction, when the answer is 0. It shows nothing: a question ends it (-1
// with `domanda` set: 76 for a head without cause, 249 after five passes) and the
// caller rolls back, asks, and runs it again with the answer recorded in `risposte`;
// `avvisi` holds the messages to show once the transaction has ended.
#include <QString>
#include <QStringList>
#include <QVector>

#include "core/engine/ContestoDitta.h"
#include "core/engine/Errore.h"
#include "core/engine/EsitoOperazione.h"

namespace morvo::db {
class Connection;
class Recordset;
}  // namespace morvo::db

struct IngressoCanc {
  QString codiceChiamante;  // the caller code of the document window ("6", "7" ...)
  Risposte risposte;        // the answers to the questions met (76, 249)
};

// The question is 76 or 249; 76 names the missing warehouse cause (254) among its
// arguments when that is why it is asked. The notices are 250, 251, 252.
struct EsitoCanc : EsitoOperazione {};

// 0: the row may be deleted (the reversal is written, or there was nothing to
// reverse); -1: it may not (a refusal, a failure in `out.errore` or reported by a
// service of another folder, or the user's No): the caller rolls back and keeps the
// row. The head's weights are lowered in `testa` (not saved).
int CancArtt(morvo::db::Connection& cn, const ContestoDitta& ditta, morvo::db::Recordset& testa, morvo::db::Recordset& riga,
             IngressoCanc& in, EsitoCanc& out);

// The columns of the article's master row the reversal reads (its units and the
// weights it takes off the head): a caller that reads the articles of a whole
// document beforehand (mg::Lotto::leggiCodici) reads only these.
inline constexpr const char* kColonneStorno = "CODICE, UNITA_MIS1, UNITA_MIS0, PESONETTO, TARA, PESOLORDO";

// The text of a question CancArtt or EsegueMg asks (a Yes/No question; 76 is a
// warning, the others are questions). 76 names the missing warehouse cause (254)
// only when that is why it is asked.
QString TestoDomandaMg(const ContestoDitta& ditta, int numero, bool senzaCausa = false);
