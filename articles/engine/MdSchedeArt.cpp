/*
 * Builds three SELECT statements without running them; the warehouse suffix goes into a table name
 * through db::SafeName, while the article number travels as the bound parameter $1.
 */
#include "articles/engine/MdSchedeArt.h"

#include "platform/db/Connection.h"

using namespace morvo;


CondizioneSql AspettiMerce() { return {QStringLiteral("SELECT * FROM tbAspMerc ORDER BY TIPO"), {}}; }

CondizioneSql Materiali() { return {QStringLiteral("SELECT * FROM tbMateriali ORDER BY XXX"), {}}; }

CondizioneSql ContatoriArticolo(const QString& suffix, const QVariant& numero) {
  return {QStringLiteral("SELECT DATA_ULTCR, DATA_ULTSC FROM ") + db::SafeName(QStringLiteral("tbArt") + suffix) +
              QStringLiteral(" WHERE NUMERO = $1"),
          {numero}};
}
