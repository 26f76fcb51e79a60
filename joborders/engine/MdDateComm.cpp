/*
 * Converts between calendar dates and the six-digit texts of job-order rows, with the company's
 * FmtData deciding whether month or day comes first.
 */
#include "joborders/engine/MdDateComm.h"

#include <QRegularExpression>

namespace commesse {

namespace {
bool meseAvanti(const ContestoDitta& d) { return d.FmtData.compare(QLatin1String("mmddyy"), Qt::CaseInsensitive) == 0; }
}  // namespace

QString DataCompatta(const ContestoDitta& d, const QDate& data) {
  if (!data.isValid()) return QString();
  return data.toString(meseAvanti(d) ? QStringLiteral("MMddyy") : QStringLiteral("ddMMyy"));
}

QDate LeggiData(const ContestoDitta& d, const QString& testo) {
  static const QRegularExpression sei(QStringLiteral("^(\\d{2})(\\d{2})(\\d{2})$"));
  static const QRegularExpression separata(QStringLiteral("^(\\d{1,2})[-/](\\d{1,2})[-/](\\d{2}|\\d{4})$"));
  const QString t = testo.trimmed();
  QRegularExpressionMatch m = sei.match(t);
  if (!m.hasMatch()) m = separata.match(t);
  if (!m.hasMatch()) return QDate();
  const int a = m.captured(1).toInt(), b = m.captured(2).toInt();
  int y = m.captured(3).toInt();
  // Only two-digit years get a century: 49 becomes 2049, 50 becomes 1950, and 1998 stays as typed.
  if (m.captured(3).size() == 2) y += y < 50 ? 2000 : 1900;
  // An impossible day such as 31 February gives an invalid QDate, which DataDigitata turns into an
  // empty text.
  return meseAvanti(d) ? QDate(y, a, b) : QDate(y, b, a);
}

QString DataDigitata(const ContestoDitta& d, const QString& testo) {
  const QDate data = LeggiData(d, testo);
  if (!data.isValid()) return QString();
  const int ora = d.oggi().year();
  if (data.year() < ora - 70 || data.year() > ora + 70) return QString();
  return DataCompatta(d, data);
}

}  // namespace commesse
