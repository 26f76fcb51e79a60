/*
 * Builds the SQL pieces that searches compare texts with, and the patterns and numbered parameters
 * that go with them. TestoRicerca wraps the column side, and ComeRicerca and UgualeRicerca pass
 * the value side through the same SQL function. ParoleRicerca cuts a typed text into words and
 * binds the later ones through AggiungiParametro, so typed words never enter the SQL text.
 */
#include "core/engine/MdRicerca.h"

#include "platform/db/Connection.h"

QString TestoRicerca(const QString& column) {
  return QStringLiteral("(morvo.testo_ricerca(CAST(%1 AS text)) COLLATE \"C\")").arg(column);
}

QString ComeRicerca(const QString& column, const QString& pattern) {
  return TestoRicerca(column) + QStringLiteral(" LIKE morvo.testo_ricerca(") + pattern + QLatin1Char(')');
}

QString UgualeRicerca(const QString& column, const QString& value) {
  return TestoRicerca(column) + QStringLiteral(" = morvo.testo_ricerca(") + value + QLatin1Char(')');
}

QString TestoRicercaLocale(const QString& text) {
  QString t = text.toLower();
  t.replace(QChar(0x2019), QLatin1Char('\'')).replace(QChar(0x2018), QLatin1Char('\''));
  return t;
}

void ParoleRicerca(const QString& s, const QString& field, QString& firstPattern, QString& extraCondition,
                   QVariantList& params) {
  const qsizetype sp = s.indexOf(QLatin1Char(' '));
  // "vite m8 zinc" gives "%vite" here, then "%m8%" and "%zinc%" as extra conditions.
  firstPattern = QLatin1Char('%') + (sp < 0 ? s : s.left(sp));
  firstPattern.replace(QLatin1Char('*'), QLatin1Char('%'));
  if (firstPattern == QLatin1String("%")) firstPattern.clear();
  extraCondition.clear();
  if (sp < 0) return;
  const QString f = morvo::db::SafeColumn(field);
  const qsizetype sp2 = s.indexOf(QLatin1Char(' '), sp + 1);
  auto like = [&](QString pattern) {
    pattern.replace(QLatin1Char('*'), QLatin1Char('%'));
    // Whatever apostrophe the word was stored or typed with.
    return QStringLiteral(" AND ") + ComeRicerca(f, AggiungiParametro(params, pattern));
  };
  if (sp2 < 0) {
    extraCondition = like(QLatin1Char('%') + s.mid(sp) + QLatin1Char('%'));
  } else {
    extraCondition = like(QLatin1Char('%') + s.mid(sp + 1, sp2 - sp - 1) + QLatin1Char('%'));
    // The third pattern takes all that is left, so a fourth word stays joined to the third: "a b c
    // d" ends with "%c d%".
    extraCondition += like(QLatin1Char('%') + s.mid(sp2 + 1) + QLatin1Char('%'));
  }
}

// "50%_a" becomes "50\%\_a%": only the last "%" still acts as a wildcard.
QString InizioLetterale(const QString& text) {
  QString p;
  for (const QChar c : text) {
    if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('\\')) p.append(QLatin1Char('\\'));
    p.append(c);
  }
  return p + QLatin1Char('%');
}

// The number is the list's size after the append, so the first value is $1. Removing or reordering
// values afterwards would break the placeholders already handed out.
QString AggiungiParametro(QVariantList& params, const QVariant& value) {
  params.append(value);
  return QStringLiteral("$%1").arg(params.size());
}
