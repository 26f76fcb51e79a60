/*
 * Queries the work sheets in tbFas and their phases in tbFass, and creates or deletes them. A
 * sheet's deletion depends on tbDist: RifiutoScheda looks for a bill that names the sheet, and
 * CancellaScheda repeats that check inside its own transaction before it removes anything. The
 * search and the list share the order by CODICE, so a search lands on the first matching row of
 * the list.
 */
#include "engineering/engine/MdSchede.h"

#include "core/engine/MdLock.h"
#include "engineering/engine/MdIngegneria.h"
#include "parties/engine/MdElenchi.h"
#include "platform/db/Transaction.h"

using namespace morvo;

CondizioneSql ElencoSchede(const QString& colonne) {
  return {QStringLiteral("SELECT ") + colonne + QStringLiteral(" FROM tbFas ORDER BY CODICE"), {}};
}

QVariant PrimaScheda(db::Connection& cn, const QString& testo) {
  const db::Result r = cn.execute(QStringLiteral("SELECT CODICE FROM tbFas WHERE ") + ComeRicerca(QStringLiteral("DESCRIZION"), QStringLiteral("$1")) +
                                      QStringLiteral(" ORDER BY CODICE LIMIT 1"),
                                  {ContieneLike(testo)});
  return r.rows() > 0 ? r.value(0, 0) : QVariant();
}

QVariant NuovaScheda(db::Connection& cn, const QString& dataLav) {
  db::Transaction tx(cn);
  // The one value $1 fills both DATAI and DATAC, while DATAU starts as an empty string and not as
  // Null.
  const QVariant code =
      cn.execute(QStringLiteral("INSERT INTO tbFas (DATAI, DATAC, DATAU) VALUES ($1, $1, '') RETURNING CODICE"), {dataLav}).value(0, 0);
  tx.commit();
  return code;
}

EsitoCancScheda RifiutoScheda(db::Connection& cn, const QVariant& codice) {
  EsitoCancScheda out;
  // One bill is enough to refuse, so the query stops at the lowest SQZ; further bills naming the
  // sheet are not reported.
  const db::Result r = cn.execute(QStringLiteral("SELECT CODICE FROM tbDist WHERE CODSCH = $1 ORDER BY SQZ LIMIT 1"), {codice});
  if (r.rows() > 0) {
    out.rifiuto = 465;
    out.distinta = r.text(0, 0).trimmed();
  }
  return out;
}

EsitoCancScheda CancellaScheda(db::Connection& cn, const QVariant& codice) {
  db::Transaction tx(cn);
  const QString catalog = cn.DefaultDatabase();
  // The lock comes before the check, because an answer obtained earlier could be out of date by
  // the time of the delete.
  BloccaRighe(cn, catalog, QStringLiteral("tbFas"), {QStringLiteral("CODICE")}, QStringLiteral("CODICE = $1"), {codice});
  // Under the sheet's lock: a bill given the sheet meanwhile keeps it.
  EsitoCancScheda out = RifiutoScheda(cn, codice);
  if (out.rifiuto != 0) return out;  // rolled back
  // The first table and condition pick the phases by their sheet's CODICE, the last two arguments
  // name the sheet's own row. A sheet without phases goes through the same call.
  CancellaBloccate(cn, catalog, QStringLiteral("tbFass"), {QStringLiteral("SQZ")}, QStringLiteral("CODICE = $1"), {codice},
                   QStringLiteral("tbFas"), QStringLiteral("CODICE = $1"));
  tx.commit();
  return out;
}

CondizioneSql FasiScheda(const QVariant& codice) {
  return {QStringLiteral("SELECT * FROM tbFass WHERE CODICE = $1 ORDER BY SQZ"), {codice}};
}

void CancellaFase(db::Connection& cn, const QVariant& sqz) { CancellaRiga(cn, QStringLiteral("tbFass"), QStringLiteral("SQZ"), sqz); }
