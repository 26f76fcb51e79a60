/*
 * Answers, for the row being edited, whether some other row of the same table already has its name
 * or its VAT number; both checks stop at the first match and write nothing.
 */
#include "parties/engine/MdAnagrafiche.h"

#include "parties/engine/MdElenchi.h"

using namespace morvo;

bool NominativoUsato(db::Connection& cn, const QString& table, const QString& keyColumn, const QVariant& key, const QString& name) {
  // The key goes in first to be $1, ahead of the name test's values. A Null key matches no row in
  // the comparison, so the answer is then false.
  QVariantList params{key};
  const QString k = db::SafeColumn(keyColumn);
  const QString sql = QStringLiteral("SELECT ") + k + QStringLiteral(" FROM ") + db::SafeName(table) + QStringLiteral(" WHERE ") + k +
                      QStringLiteral(" <> $1 AND ") + StessoNome(QStringLiteral("NOMINATIVO"), name, params) + QStringLiteral(" LIMIT 1");
  return cn.execute(sql, params).rows() > 0;
}

bool PartitaIvaUsata(db::Connection& cn, const QString& table, const QString& keyColumn, const QVariant& key, const QString& vat) {
  return cn.execute(QStringLiteral("SELECT 1 FROM ") + db::SafeName(table) + QStringLiteral(" WHERE ") + db::SafeColumn(keyColumn) +
                        QStringLiteral(" <> $1 AND PART_IVA = $2 LIMIT 1"),
                    {key, vat})
             .rows() > 0;
}
