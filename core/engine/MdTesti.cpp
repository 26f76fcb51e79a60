/*
 * Turns numbers into text and date texts into dates with plain functions that keep no data between
 * calls; a text that is no date gives an invalid QDate, not an error.
 */
#include "core/engine/MdTesti.h"

#include <QRegularExpression>

#include "platform/sys/Format.h"

using namespace morvo;

QString NumeroComeSistema(double v) {
  // Fifteen significant digits hide binary rounding: 0.1 + 0.2 is written as 0.3.
  QString s = QString::number(v, 'g', 15);
  s.replace(QLatin1Char('e'), QLatin1Char('E'));
  s.replace(QLatin1Char('.'), DecimalSeparator());
  return s;
}

QDate LeggiDataTesto(const QString& text, const QString& fmtData) {
  static const QRegularExpression re(QStringLiteral("^(\\d{1,2})[-/](\\d{1,2})[-/](\\d{1,2}|\\d{4})$"));
  const QRegularExpressionMatch m = re.match(text.trimmed());
  if (!m.hasMatch()) return QDate();
  int a = m.captured(1).toInt(), b = m.captured(2).toInt(), y = m.captured(3).toInt();
  // The century depends on how many digits were typed: "49" is 2049, "50" is 1950, while "0024"
  // stays year 24.
  if (m.captured(3).size() <= 2) y += y < 50 ? 2000 : 1900;
  const bool monthFirst = fmtData == QLatin1String("mmddyy");
  return QDate(y, monthFirst ? a : b, monthFirst ? b : a);
}

bool TuttoCifre(const QString& s) {
  if (s.isEmpty()) return false;
  for (QChar c : s)
    if (!c.isDigit()) return false;
  return true;
}

// "150324" becomes "15-03-24" and "12345" becomes "1-23-45"; up to four digits come back
// unchanged.
QString DataCifreTrattini(const QString& digits) {
  if (digits.size() <= 4) return digits;
  const qsizetype n = digits.size();
  return digits.left(n - 4) + QLatin1Char('-') + digits.mid(n - 4, 2) + QLatin1Char('-') + digits.right(2);
}
