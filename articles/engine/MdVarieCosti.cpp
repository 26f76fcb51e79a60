/*
 * Inserts, reads, sums and deletes the sundry-cost rows of job orders, whose table name is derived
 * from the year. Values travel as bound parameters. The two functions that write use a
 * transaction, while CostiVariCommessa and SqlCostoVario just return a statement to run.
 */
#include "articles/engine/MdVarieCosti.h"

#include "core/engine/MdLock.h"
#include "platform/db/Transaction.h"

using namespace morvo;

QString TabellaCostiVari(const QString& anno) { return db::CheckedTableName(QStringLiteral("tbCostiVari") + anno); }

long CreaCostoVario(db::Connection& cn, const ContestoDitta& ditta, const QString& anno, long numeroDoc) {
  db::Transaction tx(cn);
  // RETURNING hands back the new row's SQZ in the same statement, so no second query has to look
  // for it.
  const db::Result r =
      cn.execute(QStringLiteral("INSERT INTO %1 (NUMERO_DOC, DESCRIZION) VALUES ($1, $2) RETURNING SQZ")
                     .arg(db::SafeName(TabellaCostiVari(anno))),
                 {qlonglong(numeroDoc), ditta.CnfAutoCdA});
  tx.commit();
  return long(r.value(0, 0).toLongLong());
}

CondizioneSql CostiVariCommessa(const QString& anno, long numeroDoc) {
  return {QStringLiteral("SELECT * FROM %1 WHERE NUMERO_DOC = $1 ORDER BY SQZ").arg(db::SafeName(TabellaCostiVari(anno))),
          {qlonglong(numeroDoc)}};
}

CondizioneSql SqlCostoVario(const QString& anno, long sqz) {
  return {QStringLiteral("SELECT * FROM %1 WHERE SQZ = $1").arg(db::SafeName(TabellaCostiVari(anno))), {qlonglong(sqz)}};
}

bool CommessaEvasa(db::Connection& cn, const QString& anno, long numeroDoc) {
  const db::Result r = cn.execute(
      QStringLiteral("SELECT RUNDOC FROM %1 WHERE NUMERO_DOC = $1").arg(db::SafeName(QStringLiteral("tbCom") + anno)),
      {qlonglong(numeroDoc)});
  // A job order that is not found counts as not fulfilled.
  return r.rows() > 0 && r.value(0, 0).toInt() != 0;
}

bool CancellaCostoVario(db::Connection& cn, const QString& anno, long sqz) {
  const QString table = TabellaCostiVari(anno);
  db::Transaction tx(cn);
  // The lock comes before the DELETE, so a row held elsewhere stops the call here, with the
  // transaction still uncommitted.
  BloccaRighe(cn, cn.DefaultDatabase(), table, {QStringLiteral("SQZ")}, QStringLiteral("SQZ = $1"), {qlonglong(sqz)});
  const db::Result r = cn.execute(QStringLiteral("DELETE FROM %1 WHERE SQZ = $1").arg(db::SafeName(table)), {qlonglong(sqz)});
  tx.commit();
  return r.affected() > 0;
}

double TotaleCostiVari(db::Connection& cn, const QString& anno, long numeroDoc) {
  // SUM over no rows is NULL; COALESCE turns it into 0.
  const db::Result r = cn.execute(QStringLiteral("SELECT COALESCE(SUM(PREZZ_VEND), 0) FROM %1 WHERE NUMERO_DOC = $1")
                                      .arg(db::SafeName(TabellaCostiVari(anno))),
                                  {qlonglong(numeroDoc)});
  return r.value(0, 0).toDouble();
}
