/*
 * Lists, searches, adds and deletes the operators of tbOperat. The search sorts as the list does,
 * by name and then code, so the code it returns is that of the first match met when reading the
 * list from the top. If one order changes, the other must follow.
 */
#include "engineering/engine/MdOperat.h"

#include "engineering/engine/MdIngegneria.h"
#include "parties/engine/MdElenchi.h"
#include "platform/db/Transaction.h"

using namespace morvo;

CondizioneSql ElencoOperatori(const QString& colonne) {
  return {QStringLiteral("SELECT ") + colonne + QStringLiteral(" FROM tbOperat ORDER BY NOMINATIVO, CODICE"), {}};
}

QVariant PrimoOperatore(db::Connection& cn, const QString& testo) {
  const db::Result r = cn.execute(QStringLiteral("SELECT CODICE FROM tbOperat WHERE ") + ComeRicerca(QStringLiteral("NOMINATIVO"), QStringLiteral("$1")) +
                                      QStringLiteral(" ORDER BY NOMINATIVO, CODICE LIMIT 1"),
                                  {ContieneLike(testo)});
  // An invalid QVariant stands for no match, so the caller tests for Null and not for 0.
  return r.rows() > 0 ? r.value(0, 0) : QVariant();
}

QVariant NuovoOperatore(db::Connection& cn, const ContestoDitta& ditta) {
  db::Transaction tx(cn);
  // The placeholder is cut to 40 characters before the insert, so a longer company text still
  // gives a name of permitted length.
  const QVariant code = cn.execute(QStringLiteral("INSERT INTO tbOperat (NOMINATIVO) VALUES ($1) RETURNING CODICE"),
                                   {ditta.CnfAutoCdA.left(kNominativoOperatore)})
                            .value(0, 0);
  tx.commit();
  return code;
}

void CancellaOperatore(db::Connection& cn, const QVariant& codice) {
  CancellaRiga(cn, QStringLiteral("tbOperat"), QStringLiteral("CODICE"), codice);
}
