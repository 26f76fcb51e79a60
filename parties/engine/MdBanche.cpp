/*
 * Builds the statements that list and search banks and towns, and runs the inserts and deletions
 * on those directories. The queries come back as text with their parameters, for the caller to
 * open, while each write runs here in its own transaction. The bank functions take the table and
 * its two code columns from the directory chosen by country, so the same statements serve both
 * tables.
 */
#include "parties/engine/MdBanche.h"

#include <QStringList>

#include "core/engine/MdLock.h"
#include "parties/engine/MdElenchi.h"
#include "platform/db/Transaction.h"

using namespace morvo;

ElencoBanche ElencoDelPaese(const QString& codIso) {
  // Spaces and case don't matter, so " it " is Italy; an empty code gives the foreign directory.
  if (codIso.trimmed().compare(QLatin1String("IT"), Qt::CaseInsensitive) == 0)
    return {QStringLiteral("tbBanche"), QStringLiteral("ABI"), QStringLiteral("CAB")};
  return {QStringLiteral("tbBancheXX"), QStringLiteral("RN"), QStringLiteral("SWIFT")};
}

CondizioneSql RicercaBanche(const ElencoBanche& e, const QString& name, const QString& branch, const QString& bank,
                            const QString& counter, const ContestoDitta& ditta) {
  QStringList conditions;
  CondizioneSql q;
  if (!name.trimmed().isEmpty()) conditions << ComeNome(QStringLiteral("BANCA"), name, q.params);
  if (!branch.trimmed().isEmpty()) conditions << ComeNome(QStringLiteral("SPORTELLO"), branch, q.params);
  if (!bank.trimmed().isEmpty()) {
    // The value is added before its condition is written, so the parameter count is its
    // placeholder number: a bank code typed alone in Italy becomes ABI = $1.
    q.params << bank.trimmed();
    conditions << db::SafeColumn(e.codiceBanca) + QStringLiteral(" = $%1").arg(q.params.size());
  }
  if (!counter.trimmed().isEmpty()) {
    q.params << counter.trimmed();
    conditions << db::SafeColumn(e.codiceSportello) + QStringLiteral(" = $%1").arg(q.params.size());
  }
  q.sql = QStringLiteral("SELECT * FROM ") + db::SafeName(e.tabella);
  if (!conditions.isEmpty()) q.sql += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
  q.sql += QStringLiteral(" ORDER BY BANCA, %1, %2").arg(db::SafeColumn(e.codiceBanca), db::SafeColumn(e.codiceSportello));
  if (conditions.isEmpty()) {
    // LIMIT 0 still gives the list its columns, with no rows. Nothing else was typed here, so this
    // is the only parameter, $1.
    q.params << (ditta.CnfFastExe ? 0 : 17);
    q.sql += QStringLiteral(" LIMIT $%1").arg(q.params.size());
  }
  return q;
}

CondizioneSql BancaSola(const ElencoBanche& e, const QVariant& sqz) {
  return {QStringLiteral("SELECT * FROM ") + db::SafeName(e.tabella) + QStringLiteral(" WHERE SQZ = $1"), {sqz}};
}

QVariant NuovaBanca(db::Connection& cn, const ElencoBanche& e, const ContestoDitta& ditta) {
  db::Transaction tx(cn);
  // Both code columns take $2. New banks share that code, so the returned SQZ is what tells this
  // row from the others.
  const QVariant sqz = cn.execute(QStringLiteral("INSERT INTO %1 (BANCA, %2, %3) VALUES ($1, $2, $2) RETURNING SQZ")
                                      .arg(db::SafeName(e.tabella), db::SafeColumn(e.codiceBanca), db::SafeColumn(e.codiceSportello)),
                                  {ditta.CnfAutoCdA, kCodiceBancaNuova})
                           .value(0, 0);
  tx.commit();
  return sqz;
}

int CancellaBanca(db::Connection& cn, const ElencoBanche& e, const QVariant& sqz, const QString& bankCode, bool tutte) {
  const QString code = bankCode.trimmed();
  // Banks without a code yet share XXXXX, and deleting by it would take all of them, so such a row
  // goes by its SQZ even with `tutte`. With `tutte` and "01234", every row of that bank code goes.
  const bool whole = tutte && !code.isEmpty() && code.compare(kCodiceBancaNuova, Qt::CaseInsensitive) != 0;
  const QString where = whole ? db::SafeColumn(e.codiceBanca) + QStringLiteral(" = $1") : QStringLiteral("SQZ = $1");
  const QVariantList params{whole ? QVariant(code) : sqz};
  db::Transaction tx(cn);
  // The lock and the deletion share one condition and one transaction, so the rows locked are
  // those about to be deleted.
  BloccaRighe(cn, cn.DefaultDatabase(), e.tabella, {QStringLiteral("SQZ")}, where, params);
  const int n = int(cn.execute(QStringLiteral("DELETE FROM ") + db::SafeName(e.tabella) + QStringLiteral(" WHERE ") + where, params).affected());
  tx.commit();
  return n;
}

CondizioneSql ElencoComuni(const QString& columns, const ContestoDitta& ditta) {
  return {QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM tbComuni ORDER BY COMUNE LIMIT $1"),
          {ditta.CnfFastExe ? 0 : 22}};
}

CondizioneSql RicercaComuni(const QString& columns, const QString& column, const QString& typed, const ContestoDitta& ditta) {
  CondizioneSql q;
  q.sql = QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM tbComuni");
  // The column is one of the program's (COMUNE, CAP).
  const QString c = db::CheckedColumn(column).toUpper();
  // A typed text brings every match, with no LIMIT; a blank one falls back to the first 22 rows in
  // the order of the chosen column.
  if (!typed.trimmed().isEmpty())
    q.sql += QStringLiteral(" WHERE ") + ComeNome(column, typed, q.params) + QStringLiteral(" ORDER BY ") + c;
  else {
    q.params << (ditta.CnfFastExe ? 0 : 22);
    q.sql += QStringLiteral(" ORDER BY ") + c + QStringLiteral(" LIMIT $%1").arg(q.params.size());
  }
  return q;
}

CondizioneSql ComuneSolo(const QString& columns, const QVariant& code) {
  return {QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM tbComuni WHERE CODICE = $1"), {code}};
}

QVariant NuovoComune(db::Connection& cn, const ContestoDitta& ditta) {
  db::Transaction tx(cn);
  const QVariant code =
      cn.execute(QStringLiteral("INSERT INTO tbComuni (COMUNE) VALUES ($1) RETURNING CODICE"), {ditta.CnfAutoCdA}).value(0, 0);
  tx.commit();
  return code;
}
