/*
 * Builds the statements that list the open job orders of a year and the lines of one of them. The
 * year is part of the table name, which cannot be a parameter, so each statement gets its table
 * from one checking function. `colonne` enters the text as it stands and must be a valid column
 * list.
 */
#include "lookup/engine/MdSeekComm.h"

#include <QRegularExpression>

#include "platform/db/Connection.h"
#include "platform/sys/MorvoError.h"

using namespace morvo;

namespace {
QString tabella(const QString& famiglia, const QString& anno) {
  // Exactly two digits pass: "24" with the family "tbCom" gives tbCom24, while "2024" or an empty
  // year throws.
  static const QRegularExpression re(QStringLiteral("^[0-9]{2}$"));
  if (!re.match(anno).hasMatch())
    throw MorvoError(947, QStringLiteral("frmSeekComm"), QStringLiteral("No job-order tables of the year '%1'").arg(anno));
  try {
    return db::SafeName(famiglia + anno);
  } catch (const MorvoError&) {
    throw MorvoError(947, QStringLiteral("frmSeekComm"), QStringLiteral("No job-order tables of the year '%1'").arg(anno));
  }
}
}  // namespace

CondizioneSql CommesseAperteSeek(const QString& anno, const QString& colonne, bool rapido) {
  return {QStringLiteral("SELECT %1 FROM %2 WHERE RUNDOC = 0 ORDER BY NUMERO_DOC%3")
              .arg(colonne, tabella(QStringLiteral("tbCom"), anno), rapido ? QStringLiteral(" DESC LIMIT 26") : QString()),
          {}};
}

CondizioneSql RigheCommessaSeek(const QString& anno, const QString& colonne, qlonglong commessa, qlonglong centro) {
  // Null in RUN, ESCL or STATO counts as still open. STATO is compared as text, so '' and '1'
  // pass, and '10' would too.
  return {QStringLiteral("SELECT SQZ, NUMERO_DOC, %1 FROM %2 WHERE NUMERO_DOC = $1 AND CODCENTRO = $2 AND RIFSP > 0 "
                         "AND COALESCE(RUN, 0) = 0 AND COALESCE(ESCL, 0) = 0 AND COALESCE(STATO, '') < '2' ORDER BY SQZ")
              .arg(colonne, tabella(QStringLiteral("tbComm"), anno)),
          {commessa, centro}};
}

CondizioneSql CommesseAperteCerca(const QString& anno, const QString& colonne, bool rapido, const QString& colonna,
                                  const QString& testo, bool conProdotto) {
  // Any name but NUMERO_DOC means the description, so the caller's text itself never enters the
  // statement.
  const QString col = colonna.compare(QLatin1String("NUMERO_DOC"), Qt::CaseInsensitive) == 0 ? QStringLiteral("NUMERO_DOC::text")
                                                                                             : QStringLiteral("COALESCE(DESCRIZIONE, '')");
  QString w = QStringLiteral("RUNDOC = 0");
  QVariantList p;
  if (conProdotto) w += QStringLiteral(" AND CODPROD IS NOT NULL AND rtrim(CODPROD) <> ''");
  const QString t = testo.trimmed();
  if (!t.isEmpty()) {
    p << t;
    // Compares as many leading characters as were typed, ignoring case: "12" finds the orders 12,
    // 120 and 1234.
    w += QStringLiteral(" AND left(%1, length($1::text))::citext = $1::citext").arg(col);
  }
  const QString ordine = rapido ? QStringLiteral(" ORDER BY NUMERO_DOC DESC") : QStringLiteral(" ORDER BY NUMERO_DOC");
  return {QStringLiteral("SELECT %1 FROM %2 WHERE %3%4%5")
              .arg(colonne, tabella(QStringLiteral("tbCom"), anno), w, ordine, rapido && t.isEmpty() ? QStringLiteral(" LIMIT 26") : QString()),
          p};
}
