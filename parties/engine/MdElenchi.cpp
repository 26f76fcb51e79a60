/*
 * Reads and deletes single list rows and builds the name conditions of the searches. Table and
 * column names go into the SQL text through db::SafeName and db::SafeColumn, while the values
 * travel as numbered parameters.
 */
#include "parties/engine/MdElenchi.h"

#include "core/engine/MdLock.h"
#include "core/engine/MdRicerca.h"
#include "platform/db/Transaction.h"

using namespace morvo;

CondizioneSql RigaSola(const QString& table, const QString& key, const QVariant& value) {
  return {QStringLiteral("SELECT * FROM ") + db::SafeName(table) + QStringLiteral(" WHERE ") + db::SafeColumn(key) +
              QStringLiteral(" = $1"),
          {value}};
}

void CancellaRiga(db::Connection& cn, const QString& table, const QString& key, const QVariant& value) {
  db::Transaction tx(cn);
  const QString k = db::SafeColumn(key);
  BloccaRighe(cn, cn.DefaultDatabase(), table, {key}, k + QStringLiteral(" = $1"), {value});
  cn.execute(QStringLiteral("DELETE FROM ") + db::SafeName(table) + QStringLiteral(" WHERE ") + k + QStringLiteral(" = $1"), {value});
  tx.commit();
}

QString ComeNome(const QString& column, const QString& typed, QVariantList& params, bool anywhere) {
  // Compared as every search of the program compares texts (core/engine/MdRicerca.h).
  params.append((anywhere ? QStringLiteral("%") : QString()) + typed.trimmed() + QLatin1Char('%'));
  // The placeholder number is the size of params after the append, so the append must come first:
  // with two values already there, the new text is the third and the condition names $3.
  return ComeRicerca(db::SafeColumn(column), QStringLiteral("$%1").arg(params.size()));
}

QString StessoNome(const QString& column, const QString& name, QVariantList& params) {
  params.append(name.trimmed());
  return UgualeRicerca(db::SafeColumn(column), QStringLiteral("$%1").arg(params.size()));
}
