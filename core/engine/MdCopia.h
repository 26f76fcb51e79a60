#pragma once
// Record copy: a record copied field by field into another recordset (or cleared).
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include "platform/db/Recordset.h"

class QWidget;

namespace morvo {
class DataControl;
class DataGrid;
}  // namespace morvo

// Modes: 1 (and 3) copy into the current target row and save, 2 (and 4) add a
// target row, copy and save, 5 clear the current target row and save, 10 copy
// without saving; the caller's mode becomes the mapped one. The key is a field,
// optionally "+" a second one: neither is copied, both take the number when it is
// above 0. Fields the server fills (identity, time stamp) are never copied, fields
// the target lacks are skipped. 0, or -1 after a reported failure.
int CopiaRecord(int& mode, morvo::db::Recordset& target, morvo::db::Recordset& source, QString& key, double& number);
