#pragma once
// Values of the job-order rows as json_populate_recordset reads them: numbers as
// numbers, flags as 0 or 1 (the columns are smallint), texts as texts, Null as null.
#include <QJsonValue>
#include <QVariant>

namespace commesse {

inline QJsonValue ValoreJson(const QVariant& v) {
  if (v.isNull() || !v.isValid()) return QJsonValue::Null;
  switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: return v.toDouble();
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::UInt:
    case QMetaType::ULongLong: return v.toLongLong();
    case QMetaType::Bool: return v.toBool() ? 1 : 0;
    default: return v.toString();
  }
}

}  // namespace commesse
