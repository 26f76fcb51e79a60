#pragma once
// The sundry costs of a job order, as the sundry-costs window writes them: free
// rows of tbCostiVari + the year of the job order's tables (COMMESSE). Each
// operation works on the connection it is given and throws MorvoError.
#include <QString>

#include "platform/db/Connection.h"

// The table of a year's sundry costs, checked ("tbcostivari24"): only a
// two-digit year passes.
QString TabellaCostiVari(const QString& anno);
// A new row of the job order with the configured default description; its SQZ.
long CreaCostoVario(morvo::db::Connection& cn, const QString& anno, long numeroDoc);
// Deletes a row in a transaction of its own (a savepoint inside the caller's); a
// row another workstation holds is the lock refusal, nothing deleted. False when
// the row was no longer there.
bool CancellaCostoVario(morvo::db::Connection& cn, const QString& anno, long sqz);
// The sum of the totals of the job order's rows as the table holds them, rows of
// other workstations included; 0 when it has none.
double TotaleCostiVari(morvo::db::Connection& cn, const QString& anno, long numeroDoc);
