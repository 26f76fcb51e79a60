/*
 * Builds, without running it, a query binding `sqz`; the table name goes through SafeName.
 */
#include "documents/engine/MdTracciabilita.h"

#include "platform/db/Connection.h"

using namespace morvo;

CondizioneSql TracciabilitaRiga(const QString& tabella, qlonglong sqz) {
  return {QStringLiteral("SELECT * FROM %1 WHERE SQZ = $1 ORDER BY SQZ1").arg(db::SafeName(tabella)), {sqz}};
}
