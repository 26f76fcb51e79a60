#pragma once
// The heads of the movements production posts without a user typing them: the load
// of finished products (cause 12), the unload of the components consumed (11) and
// the release of production commitments (100), in the movements of the working
// year. The rows are posted under the head afterwards, in the same transaction.
#include <QString>
#include <QVariant>
#include <functional>

#include "core/engine/ContestoDitta.h"
#include "core/engine/Errore.h"
#include "platform/db/Connection.h"

// The head written: its key (NUMERO_DOC, given by the database) and its number.
struct TestaMovimento {
  long NUMERO_DOC = 0;
  long NUMERO = 0;
};

// Writes one head of tbMov + the working year on `cn`, a connection of the company's
// MOVIMENT catalog: inside the caller's transaction (as a savepoint) when one is
// open, so that the head and its rows are written together, otherwise in a
// transaction of its own. The number is the next under the table's numbering lock,
// held until the transaction ends; the head is one insert. `codcaus` and `descaus`
// the cause, `DataMv` the date ("ddmmyy"), `Deposito` the 0-based warehouse (Null
// or 0 leave the column as the database gives it), `rifLotto` the batch, `RifMv`
// the producing document and `RifCL` its kind ("PL", "PP"). With the fiscal register
// switch on, causes 12 and 11 are written as register movements. `log`, when
// given, is told the progress line. 0 when written (`testa` filled), -1 with the
// failure in `errore` (nothing written).
int EsegueDistMv(morvo::db::Connection& cn, const ContestoDitta& ditta, long codcaus, const QString& descaus,
                 const QString& DataMv, const QVariant& Deposito, const QString& rifLotto, const QString& RifMv,
                 const QString& RifCL, const std::function<void(const QString&)>& log, TestaMovimento& testa,
                 Errore& errore);
