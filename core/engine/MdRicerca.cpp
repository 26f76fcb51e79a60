#include "core/engine/MdRicerca.h"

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
