/*
 * Creates and updates the configuration and data rows of an article, saves measures into the
 * article itself and supplies the statements that read them. Each write runs in a transaction of
 * its own and commits as its last database step, so an exception on the way skips the commit. The
 * Sql functions only return text and values for the caller to run.
 */
#include "lookup/engine/MdTabellaDB.h"

#include <QStringList>

#include "core/engine/MdLock.h"
#include "platform/db/Pool.h"
#include "platform/db/Transaction.h"

using namespace morvo;

long CreaConfigurazioneDB(db::Connection& cn, long article) {
  db::Transaction tx(cn);
  // RETURNING hands back the key of the very row inserted, with no second query that could meet a
  // row of another session.
  const long sqz = long(cn.execute(QStringLiteral("INSERT INTO tbXConf (NUMERO, COLONNADIM) VALUES ($1, '1000') RETURNING SQZ"), {qlonglong(article)})
                            .value(0, 0)
                            .toLongLong());
  tx.commit();
  return sqz;
}

long CreaRigaDB(db::Connection& cn, long article) {
  db::Transaction tx(cn);
  const long sqz =
      long(cn.execute(QStringLiteral("INSERT INTO tbXDati (NUMERO) VALUES ($1) RETURNING SQZ"), {qlonglong(article)}).value(0, 0).toLongLong());
  tx.commit();
  return sqz;
}

void ImmagineConfigurazioneDB(db::Connection& cn, long sqz, const QString& rete, const QString& pathh) {
  db::Transaction tx(cn);
  // The row is locked inside the transaction and before the update, so the order of these steps
  // matters.
  BloccaRighe(cn, cn.DefaultDatabase(), QStringLiteral("tbXConf"), {QStringLiteral("SQZ")}, QStringLiteral("SQZ = $1"), {qlonglong(sqz)});
  cn.execute(QStringLiteral("UPDATE tbXConf SET RETE = $1, PATHH = $2 WHERE SQZ = $3"), {rete, pathh, qlonglong(sqz)});
  tx.commit();
}

namespace {

// Only an absent article selects the whole table; an optional that holds a null value still takes
// the filtered form.
CondizioneSql rowsOf(const QString& table, const std::optional<QVariant>& article) {
  if (!article) return {QStringLiteral("SELECT * FROM %1 ORDER BY SQZ").arg(table), {}};
  return {QStringLiteral("SELECT * FROM %1 WHERE NUMERO = $1 ORDER BY SQZ").arg(table), {*article}};
}

}  // namespace

CondizioneSql SqlConfigurazioniDB(const std::optional<QVariant>& article) { return rowsOf(QStringLiteral("tbXConf"), article); }

CondizioneSql SqlRigheDB(const std::optional<QVariant>& article) { return rowsOf(QStringLiteral("tbXDati"), article); }

// Both tables have fields CAMPO1 to CAMPO100, so the prefixes X_ and XX_ keep them apart in the
// result. In the order "12,5" counts as 12.5 and follows "9", while a key that is no number goes
// to the end, by SQZ.
QString SqlTabellaMisure() {
  QString sql = QStringLiteral("SELECT CAMPO0");
  for (int i = 1; i <= 100; ++i) sql += QStringLiteral(", tbXConf.CAMPO%1 AS X_CAMPO%1").arg(i);
  for (int i = 1; i <= 100; ++i) sql += QStringLiteral(", tbXDati.CAMPO%1 AS XX_CAMPO%1").arg(i);
  // The keys are numbers written as text: ordered as numbers.
  sql += QStringLiteral(" FROM tbXConf INNER JOIN tbXDati ON tbXConf.NUMERO = tbXDati.NUMERO ORDER BY "
                        "(CASE WHEN btrim(CAMPO0) ~ '^-?[0-9]+([.,][0-9]+)?$' THEN replace(btrim(CAMPO0), ',', '.')::numeric END) "
                        "NULLS LAST, tbXDati.SQZ");
  return sql;
}

// `columns` needs at least one pair, since an empty SET list is not valid SQL. Two columns take $1
// and $2 and the article number, appended last, $3.
void SalvaMisure(db::Connection& cn, long numero, const QVector<QPair<QString, QVariant>>& columns) {
  db::Transaction tx(cn);
  BloccaRighe(cn, cn.DefaultDatabase(), QStringLiteral("tbArticoli"), {QStringLiteral("NUMERO")}, QStringLiteral("NUMERO = $1"),
              {qlonglong(numero)});
  QStringList set;
  QVariantList values;
  for (const auto& c : columns) {
    values.append(c.second);
    set.append(db::SafeColumn(c.first) + QStringLiteral(" = $%1").arg(values.size()));
  }
  values.append(qlonglong(numero));
  cn.execute(QStringLiteral("UPDATE tbArticoli SET ") + set.join(QStringLiteral(", ")) + QStringLiteral(" WHERE NUMERO = $%1").arg(values.size()),
             values);
  tx.commit();
}

void SalvaMisure(const db::ConnectionInfo& catalogo, long numero, const QVector<QPair<QString, QVariant>>& columns) {
  // The acquired handle is a temporary that lives to the end of this statement, so it outlasts the
  // whole save.
  SalvaMisure(*db::Acquire(catalogo), numero, columns);
}
