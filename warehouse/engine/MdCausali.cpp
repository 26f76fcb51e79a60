/*
 * Builds the statements that read warehouse causes, returned unrun with their parameters, and
 * inserts or deletes single causes on the given connection. List and search share one builder, so
 * they filter by type and sort alike.
 */
#include "warehouse/engine/MdCausali.h"

#include <QStringList>

#include "articles/engine/MdSatellitiArt.h"
#include "parties/engine/MdElenchi.h"
#include "platform/db/Transaction.h"

using namespace morvo;

namespace {

const QString kTabella = QStringLiteral("tbCausaliMg");

// `columns` enters the SQL as it stands, so it must be valid column text; a blank filter adds no
// condition.
CondizioneSql Elenco(const QString& columns, const QString& typed, const QString& tipologia) {
  CondizioneSql q;
  QStringList where;
  if (!tipologia.trimmed().isEmpty()) {
    q.params << tipologia.trimmed();
    where << QStringLiteral("TIPOLOGIA = $%1").arg(q.params.size());
  }
  if (!typed.trimmed().isEmpty()) {
    // Appended before its placeholder is numbered: with a type given the description is $2, alone
    // it is $1.
    q.params << InizioLike(typed);
    where << ComeRicerca(QStringLiteral("DESC_CAUS"), QStringLiteral("$%1").arg(q.params.size()));
  }
  q.sql = QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM tbCausaliMg");
  if (!where.isEmpty()) q.sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
  q.sql += QStringLiteral(" ORDER BY CODICE_CAUS");
  return q;
}

}  // namespace

// Zero and negative numbers count as reserved too, non-numeric values do not: 28 gives true, 29
// false.
bool CausaleRiservata(const QVariant& code) {
  bool ok = false;
  const qlonglong n = code.toLongLong(&ok);
  return ok && n <= kUltimaCausaleRiservata;
}

CondizioneSql ElencoCausali(const QString& columns, const QString& tipologia) { return Elenco(columns, QString(), tipologia); }

CondizioneSql RicercaCausali(const QString& columns, const QString& typed, const QString& tipologia) {
  return Elenco(columns, typed, tipologia);
}

CondizioneSql CausaleSola(const QString& columns, const QVariant& code) {
  return {QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM tbCausaliMg WHERE CODICE_CAUS = $1"), {code}};
}

QVariant NuovaCausale(db::Connection& cn, const ContestoDitta& ditta) {
  db::Transaction tx(cn);
  // RETURNING yields the new key from the insert itself, so no second query has to find the row.
  const QVariant code =
      cn.execute(QStringLiteral("INSERT INTO tbCausaliMg (DESC_CAUS) VALUES ($1) RETURNING CODICE_CAUS"), {ditta.CnfAutoCdA}).value(0, 0);
  tx.commit();
  return code;
}

int CancellaCausale(db::Connection& cn, const QVariant& code) {
  if (CausaleRiservata(code)) return 119;
  CancellaRiga(cn, kTabella, QStringLiteral("CODICE_CAUS"), code);
  return 0;
}
