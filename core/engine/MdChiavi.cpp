#include "core/engine/MdChiavi.h"

using namespace morvo;

namespace {
// The sequence behind the column, the names checked: the table one the program knows.
QString sequenza(const QString& tabella, const QString& colonna) {
  return QStringLiteral("pg_get_serial_sequence(%1, %2)")
      .arg(db::QuoteLiteral(db::CheckedTableName(tabella)), db::QuoteLiteral(db::CheckedColumn(colonna)));
}
// The sequence is looked up once for the whole batch of keys, not again for each key.
QString chiavi(const QString& tabella, const QString& colonna, const QString& quante) {
  return QStringLiteral("WITH s AS MATERIALIZED (SELECT CAST(%1 AS regclass) AS q) "
                        "SELECT nextval(s.q) FROM s, generate_series(1, %2) ORDER BY 1")
      .arg(sequenza(tabella, colonna), quante);
}
}  // namespace

QString ChiaveNuova(const QString& tabella, const QString& colonna) {
  return QStringLiteral("nextval(%1)").arg(sequenza(tabella, colonna));
}

QVector<qlonglong> ChiaviAvanti(db::Connection& cn, const QString& tabella, const QString& colonna, qlonglong quante) {
  if (quante <= 0) return {};
  return ChiaviDa(cn.execute(chiavi(tabella, colonna, QStringLiteral("$1")), {quante}));
}

int ChiaviAvanti(db::Batch& b, const QString& tabella, const QString& colonna, qlonglong quante) {
  return b.add(chiavi(tabella, colonna, QStringLiteral("$1")), {quante});
}

int ChiaviAvanti(db::Batch& b, const QString& tabella, const QString& colonna, const QString& quanteSql, const QVariantList& params) {
  return b.add(chiavi(tabella, colonna, QStringLiteral("(%1)").arg(quanteSql)), params);
}

QVector<qlonglong> ChiaviDa(const db::Result& r) {
  QVector<qlonglong> k;
  k.reserve(r.rows());
  for (int i = 0; i < r.rows(); ++i) k << r.value(i, 0).toLongLong();
  return k;
}
