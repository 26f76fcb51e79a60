/*
 * Picks the sites table from the party's kind and builds the queries over it and over the agents.
 * Only NuovaSede writes, and it commits a transaction of its own.
 */
#include "parties/engine/MdSedi.h"

#include "platform/db/Transaction.h"

using namespace morvo;

QString TabellaSedi(const QString& kind) {
  return kind == QLatin1String("F") ? QStringLiteral("tbSediF") : QStringLiteral("tbSediC");
}

CondizioneSql SediDi(const QString& kind, long party) {
  return {QStringLiteral("SELECT * FROM ") + TabellaSedi(kind) + QStringLiteral(" WHERE CODICE = $1 ORDER BY SQZ"), {qlonglong(party)}};
}

QVariant NuovaSede(db::Connection& cn, const QString& kind, long party, const ContestoDitta& ditta) {
  db::Transaction tx(cn);
  // RETURNING gives back the key of this very insert, so no second query has to look for the new
  // row.
  const QVariant sqz = cn.execute(QStringLiteral("INSERT INTO ") + db::SafeName(TabellaSedi(kind)) +
                                      QStringLiteral(" (CODICE, NOMINATIVO) VALUES ($1, $2) RETURNING SQZ"),
                                  {qlonglong(party), ditta.CnfAutoCdA})
                           .value(0, 0);
  tx.commit();
  return sqz;
}

CondizioneSql AgentiSedi() { return {QStringLiteral("SELECT CODICE_AG, NOMINATIVO FROM tbAgenti ORDER BY NOMINATIVO"), {}}; }
