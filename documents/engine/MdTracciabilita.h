#pragma once
// The traceability rows of a supplier order's or request for quotation's row
// (tbTraccOrdOF, tbTraccOrdRC): which customer order the row serves, for how much.
#include <QString>
#include <QtGlobal>

#include "core/engine/MdRicerca.h"

// The traceability rows of document row `sqz` in `tabella` ("tbTraccOrd" and the
// kind's suffix), in their order (SQZ1).
CondizioneSql TracciabilitaRiga(const QString& tabella, qlonglong sqz);
