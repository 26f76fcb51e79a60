/*
 * Builds the query for a supplier order's header and turns a party's fields into address lines,
 * without touching the database itself.
 */
#include "documents/engine/MdBackOrder.h"

CondizioneSql SqlBackOrder(const std::optional<qlonglong>& numeroDoc) {
  const QString colonne = QStringLiteral(
      "SELECT NUMERO_DOC, NOMIN_CF, INDIRIZ_CF, CAP_CF, LOCALIT_CF, PROVINC_CF, CNC, NUMERO, NUMEROBIS, DATA, DATACONS, RUNDOC FROM tbMovOF");
  if (!numeroDoc) return {colonne + QStringLiteral(" LIMIT 0"), {}};
  return {colonne + QStringLiteral(" WHERE NUMERO_DOC = $1"), {*numeroDoc}};
}

QStringList RigheNominativo(const QString& nome, const QString& indirizzo, const QString& cap, const QString& localita,
                            const QString& provincia, int larghezza) {
  QStringList righe;
  const auto aggiungi = [&](const QString& r) {
    // Blank parts add no line, so a line's position does not tell what it holds.
    if (!r.trimmed().isEmpty()) righe << r.trimmed().left(larghezza);
  };
  aggiungi(nome);
  aggiungi(indirizzo);
  QString citta = (cap.trimmed() + QLatin1Char(' ') + localita.trimmed()).trimmed();
  // "20100", "Milano" and "MI" give "20100 Milano (MI)".
  if (!provincia.trimmed().isEmpty()) citta += QStringLiteral(" (") + provincia.trimmed() + QLatin1Char(')');
  aggiungi(citta);
  return righe;
}
