/*
 * Builds the filter for a search in a document's rows, finds the first row it takes, and computes
 * one step of a quantity formula. The filter's text and parameters must travel together, since $1
 * in the text is the document key.
 */
#include "documents/engine/MdRicercaRighe.h"

using namespace morvo;

CondizioneSql SelezioneRighe(const QString& colonnaChiave, qlonglong chiave, const QString& condizione, int opzione) {
  QString cond = condizione.trimmed();
  // Any other option adds no NOFATT test. The " AND " goes in only after a condition that is not
  // blank, as the text would otherwise start with it.
  if (opzione == 1 || opzione == 2) {
    if (!cond.isEmpty()) cond += QStringLiteral(" AND ");
    cond += opzione == 1 ? QStringLiteral("NOFATT = 0") : QStringLiteral("NOFATT = 1");
  }
  CondizioneSql s;
  s.sql = db::SafeColumn(colonnaChiave) + QStringLiteral(" = $1");
  if (!cond.isEmpty()) s.sql += QStringLiteral(" AND ") + cond;
  s.params = {chiave};
  return s;
}

qlonglong PrimaRigaSelezionata(db::Connection& cn, const QString& tabella, const CondizioneSql& selezione) {
  const db::Result r =
      cn.execute(QStringLiteral("SELECT SQZ FROM %1 WHERE %2 ORDER BY SQZ LIMIT 1").arg(db::SafeName(tabella), selezione.sql),
                 selezione.params);
  return r.rows() > 0 ? r.value(0, 0).toLongLong() : 0;
}

void CalcQtaLst1(const QString& operatore, double& risultato, double primo, double secondo) {
  const QString o = operatore.trimmed();
  if (o == QLatin1String("+"))
    risultato = primo + secondo;
  else if (o == QLatin1String("-"))
    risultato = primo - secondo;
  else if (o == QLatin1String("*"))
    risultato = primo * secondo;
  else if (o == QLatin1String("/") && secondo > 0)
    risultato = primo / secondo;
}
