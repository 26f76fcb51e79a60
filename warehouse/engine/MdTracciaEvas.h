#pragma once
// What a fulfilment of an order takes from each order row, and what a deleted document
// gives back to it.
//
// A delivery note, goods-received note, accompanying invoice or movement made from a
// customer or supplier order (by the order window's "Evasione" or by the order
// schedule) names its order in every row (RIFOCF, the order's NUMERO_DOC); its article
// rows also name the order row they were taken from (RIFSQZ, that row's SQZ), written
// by the fulfilment in its own transaction. When such a document, or one of its rows,
// is deleted, the order rows get back what the deleted rows took: their open quantity,
// their open state and the commitment or order they hold; the order becomes open again
// and its totals follow its rows, in the deletion's transaction.
#include <QHash>
#include <QString>
#include <QVector>

#include "core/engine/ContestoDitta.h"

namespace morvo::db {
class Connection;
class Recordset;
}  // namespace morvo::db

// The source rows and the target rows as they stood before the stock engine ran.
struct TracciaEvas {
  QHash<qlonglong, double> residuo;  // source row SQZ -> its open quantity (QUANTITA)
  QVector<qlonglong> presenti;       // target rows already there (an existing document)
};
// Takes that state from the source rows and the target rows about to be written.
void PrimaDelleRighe(morvo::db::Recordset& righeSorgente, morvo::db::Recordset* righeDestinazione, TracciaEvas& t);

// After the stock engine: which order row each new article row of the target came
// from, by article code in the rows' order (a row spread over two layers gives two
// target rows, both of its order row). Adds to `sqz`/`sorgente` the target rows and
// their order rows; `ScriviTraccia` writes them in one statement.
void AbbinaRighe(morvo::db::Recordset& righeSorgente, morvo::db::Recordset& righeDestinazione, const TracciaEvas& t,
                 QVector<qlonglong>& sqz, QVector<qlonglong>& sorgente);
void ScriviTraccia(morvo::db::Connection& cn, const QString& righeDestinazione, const QVector<qlonglong>& sqz,
                   const QVector<qlonglong>& sorgente);

// The line total of a row (PREZZ_VEND, PREZZ_IVATO) for `nuova`, from what it holds for
// `quantita`: the row's own unit value kept. Nothing when the value is not one per
// quantity (CnfNoFatMlt 4) or there is no quantity to go by.
void ValorePerQuantita(const ContestoDitta& ditta, morvo::db::Recordset& riga, double quantita, double nuova);

// Inside a deletion's transaction on `cn` (a connection of the article catalog): the
// rows of `righe` that are deleted (all of them, or only the current one with
// `soloCorrente`) of a document of `kind` (12, 13, 8 or 2) whose head is `testa` give
// the order rows they were taken from back what they took. The order rows and heads
// are locked first (another workstation's lock throws the refusal naming it). Throws
// MorvoError.
void RestituisciOrdini(morvo::db::Connection& cn, const ContestoDitta& ditta, int kind, const morvo::db::Recordset& testa,
                       morvo::db::Recordset& righe, bool soloCorrente);
