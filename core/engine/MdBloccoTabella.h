#pragma once
// A whole table kept for one operation: the statements of the caller's transaction
// that empty and refill a table every workstation reads (the job-order monitor's work
// table) run while no other workstation can change it.
#include <QString>

#include "platform/db/Connection.h"

// Locks the table `table` of `catalog` against every other session's change until
// the caller's transaction ends (readers go on reading the rows as they were). When
// another session holds a lock on the table that stops it, the lock refusal (native
// error 1222) is thrown at once, naming the catalog and the table ("COMMESSE-tbTmpCom")
// and the workstation that holds it; nothing has been done. Throws MorvoError.
void BloccaTbDBs(morvo::db::Connection& cn, const QString& catalog, const QString& table);
