#include "parties/engine/MdBanche.h"

#include "core/engine/MdLock.h"
#include "core/engine/Globals.h"
#include "platform/db/Transaction.h"

using namespace morvo;

ElencoBanche ElencoDelPaese(const QString& codIso) {
  if (codIso.trimmed().compare(QLatin1String("IT"), Qt::CaseInsensitive) == 0)
    return {QStringLiteral("tbBanche"), QStringLiteral("ABI"), QStringLiteral("CAB")};
  return {QStringLiteral("tbBancheXX"), QStringLiteral("RN"), QStringLiteral("SWIFT")};
}

QVariant NuovaBanca(db::Connection& cn, const ElencoBanche& e) {
  db::Transaction tx(cn);
  const QVariant sqz = cn.execute(QStringLiteral("INSERT INTO %1 (BANCA, %2, %3) VALUES ($1, $2, $2) RETURNING SQZ")
                                      .arg(db::SafeName(e.tabella), db::SafeColumn(e.codiceBanca), db::SafeColumn(e.codiceSportello)),
                                  {CnfAutoCdA, kCodiceBancaNuova})
                           .value(0, 0);
  tx.commit();
  return sqz;
}

int CancellaBanca(db::Connection& cn, const ElencoBanche& e, const QVariant& sqz, const QString& bankCode, bool tutte) {
  const QString code = bankCode.trimmed();
  const bool whole = tutte && !code.isEmpty() && code.compare(kCodiceBancaNuova, Qt::CaseInsensitive) != 0;
  const QString where = whole ? db::SafeColumn(e.codiceBanca) + QStringLiteral(" = $1") : QStringLiteral("SQZ = $1");
  const QVariantList params{whole ? QVariant(code) : sqz};
  db::Transaction tx(cn);
  BloccaRighe(cn, cn.DefaultDatabase(), e.tabella, {QStringLiteral("SQZ")}, where, params);
  const int n = int(cn.execute(QStringLiteral("DELETE FROM ") + db::SafeName(e.tabella) + QStringLiteral(" WHERE ") + where, params).affected());
  tx.commit();
  return n;
}

QVariant NuovoComune(db::Connection& cn) {
  db::Transaction tx(cn);
  const QVariant code = cn.execute(QStringLiteral("INSERT INTO tbComuni (COMUNE) VALUES ($1) RETURNING CODICE"), {CnfAutoCdA}).value(0, 0);
  tx.commit();
  return code;
}
