#pragma once
// The search over the rows of the document a window shows, and one step of the
// quantity formula.
#include <QString>
#include <QVariant>

#include "core/engine/MdRicerca.h"
#include "platform/db/Connection.h"

// The rows of the document `chiave` (its key column `colonnaChiave`: NUMERO_DOC, or
// NUMERO for the bills of materials) that meet `condizione` (the search dialog's
// condition, built of quoted values) and the dialog's option: 1 "Executed" (NOFATT
// 0), 2 "Not Exec." (NOFATT 1), 3 "All". The document key is a value of the
// statement.
CondizioneSql SelezioneRighe(const QString& colonnaChiave, qlonglong chiave, const QString& condizione, int opzione);

// The first row (its SQZ, by SQZ) of `tabella` (of the catalog `cn` works in) that
// the selection takes; 0 when none does.
qlonglong PrimaRigaSelezionata(morvo::db::Connection& cn, const QString& tabella, const CondizioneSql& selezione);

// One step of the quantity formula: "+", "-", "*" give the sum, the difference and
// the product of the two values; "/" their quotient only when the second is above 0;
// any other operator, or a division by 0 or less, leaves the result as it was.
void CalcQtaLst1(const QString& operatore, double& risultato, double primo, double secondo);
