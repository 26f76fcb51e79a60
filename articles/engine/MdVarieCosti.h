#pragma once
// The sundry costs of a job order, as the sundry-costs window writes them: free
// rows of tbCostiVari + the year of the job order's tables (COMMESSE). Each
// operation works on the connection it is given and throws MorvoError.
#include <QString>

#include "core/engine/ContestoDitta.h"
#include "core/engine/MdRicerca.h"
#include "platform/db/Connection.h"

// The table of a year's sundry costs, checked ("tbcostivari24"): only a
// two-digit year passes.
QString TabellaCostiVari(const QString& anno);
// A new row of the job order with the company's default description, in one
// transaction; its SQZ.
long CreaCostoVario(morvo::db::Connection& cn, const ContestoDitta& ditta, const QString& anno, long numeroDoc);
// Deletes a row in a transaction of its own (a savepoint inside the caller's); a
// row another workstation holds is the lock refusal, nothing deleted. False when
// the row was no longer there.
bool CancellaCostoVario(morvo::db::Connection& cn, const QString& anno, long sqz);
// The statement of the job order's rows, in their order.
CondizioneSql CostiVariCommessa(const QString& anno, long numeroDoc);
// The statement of one row, as the card's record lock reads it.
CondizioneSql SqlCostoVario(const QString& anno, long sqz);
// Whether the job order of the year is fulfilled, as its table (COMMESSE tbCom + the
// year) holds it.
bool CommessaEvasa(morvo::db::Connection& cn, const QString& anno, long numeroDoc);
// The sum of the totals of the job order's rows as the table holds them, rows of
// other workstations included; 0 when it has none.
double TotaleCostiVari(morvo::db::Connection& cn, const QString& anno, long numeroDoc);
