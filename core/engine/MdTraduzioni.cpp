/*
 * Builds the SELECTs for the dictionary's texts and runs them through dizionario::Apri. Column and
 * table names are formatted into the SQL because they cannot be bound; the filter values go as
 * parameters. TestoLungo uses RsDizMemo, while the other three functions share RsDizForm.
 */
#include "core/engine/MdTraduzioni.h"

#include "core/engine/Globals.h"
#include "core/engine/MdDiz.h"

using namespace morvo;
using db::Recordset;

std::shared_ptr<Recordset> TestoLungo(int n, int column) {
  return dizionario::Apri(RsDizMemo, QStringLiteral("SELECT NUMERO, STRINGA%1 FROM tbMemo WHERE NUMERO = $1").arg(column), {n});
}

std::shared_ptr<Recordset> RigheFinestra(int sw, const QString& name, const QString& ord) {
  QString sql = QStringLiteral("SELECT %1, OBJJ, TOOLTIPTEXT, RIF1, RIF2, RIF3 FROM tbForm WHERE SW = $1 AND CATEGORIA = $2")
                    .arg(dizionario::Colonna());
  QVariantList p{sw, name};
  // Null, empty and all-blank ORD count alike as no ORD; a plain comparison would miss the Null
  // rows. The third value is added only in the branch that uses $3.
  if (ord.isEmpty()) {
    sql += QStringLiteral(" AND (ORD IS NULL OR rtrim(ORD) = '')");
  } else {
    sql += QStringLiteral(" AND ORD = $3");
    p.append(ord);
  }
  return dizionario::Apri(RsDizForm, sql + QStringLiteral(" ORDER BY NUMERO"), p);
}

std::shared_ptr<Recordset> RigheBarra(const QString& sw, bool tips) {
  return dizionario::Apri(RsDizForm,
                          QStringLiteral("SELECT MENU, ID, %1 FROM %2 WHERE SW = $1 ORDER BY NUMERO")
                              .arg(dizionario::Colonna(), tips ? QStringLiteral("tbToolbar") : QStringLiteral("tbMenu")),
                          {sw});
}

QStringList VociControlli(int category) {
  const auto rows = dizionario::Apri(
      RsDizForm, QStringLiteral("SELECT %1 FROM tbControlli WHERE CATEGORIA = $1 ORDER BY NUMERO").arg(dizionario::Colonna()),
      {category});
  QStringList items;
  // Skipped blanks leave no gap, so an item's index in the list can differ from its row's
  // position.
  for (Recordset& rs = *rows; !rs.Eof(); rs.MoveNext())
    if (!dizionario::Vuoto(rs.Value(0))) items.append(rs.Value(0).toString().trimmed());
  return items;
}
