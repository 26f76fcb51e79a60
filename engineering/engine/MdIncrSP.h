#pragma once
// The increments of the production sheets by customer (tbSdPrdIncr of PRODUZ): the
// statements of the window's lists and what it writes, each write one transaction on
// the connection given. No widgets, no boxes.
#include <QString>
#include <QVariant>

#include "core/engine/ContestoDitta.h"
#include "core/engine/MdRicerca.h"
#include "platform/db/Connection.h"

// The customers (CLIENTI): all by name, or those whose `colonna` ("CODICE" or
// "NOMINATIVO") begins with the text (taken as itself; a code box holding no number
// finds nothing), by that column; `vuoto` gives none (the quick opening).
CondizioneSql ClientiIncrSP(const QString& campi, const QString& colonna, const QString& testo, bool vuoto);
// A customer's increments, by batch, end of validity, material and SQZ.
CondizioneSql IncrementiCliente(qlonglong cliente);
// The materials of the list (VARIE), by description.
CondizioneSql MaterialiIncrSP();
// A new row of the customer, valid from the working date, in one transaction: its SQZ.
qlonglong NuovoIncrementoSP(morvo::db::Connection& cn, qlonglong cliente, const QString& dataLav);
// Deletes a row after its record lock (held elsewhere: the refusal names the holder).
void CancellaIncrementoSP(morvo::db::Connection& cn, qlonglong sqz);
// What an edited row keeps: the note's first 20 characters, an empty start of
// validity the working date.
QString NotaIncrSP(const QString& nota);
QString InizioIncrSP(const QString& data1, const QString& dataLav);
