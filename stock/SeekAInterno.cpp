/*
 * Converts between the text of numeric fields and doubles, following the program's decimal and
 * group separators.
 */
#include "stock/SeekAInterno.h"

#include <cmath>

#include "platform/forms/Controls.h"
#include "platform/forms/DataControl.h"
#include "platform/sys/Format.h"

namespace seeka {

double Numero(const QString& text, bool* ok) {
  QString t = text.trimmed();
  if (ok) *ok = true;
  if (t.isEmpty()) return 0;
  const QChar dec = morvo::DecimalSeparator(), group = morvo::GroupSeparator();
  if (t.contains(dec)) {
    // Groups go before the decimal becomes a point, or that point would go too: with comma decimal
    // and point group, "1.234,5" gives 1234.5.
    t.remove(group);
    t.replace(dec, QLatin1Char('.'));
  } else if (dec != QLatin1Char('.') && t.count(QLatin1Char('.')) == 1) {
    // "2.5" typed on an Italian keyboard pad: the point is the decimal point.
  } else {
    t.remove(group);
  }
  bool good = false;
  const double v = t.toDouble(&good);
  if (!good || !std::isfinite(v)) {
    if (ok) *ok = false;
    return 0;
  }
  return v;
}

bool Vuota(const QString& text) { return text.trimmed().isEmpty(); }

QString Testo(const morvo::MaskEdBox* box, double value) {
  const QString f = box ? box->property("Format").toString() : QString();
  if (f.isEmpty()) return morvo::Format(value, QString());
  return morvo::Format(value, f);
}

// Fifteen significant digits hide binary rounding: 0.1 + 0.2 is written as 0.3, with the local
// decimal separator.
QString Scritto(double value) {
  return QString::number(value, 'g', 15).replace(QLatin1Char('.'), morvo::DecimalSeparator());
}

// Null and unreadable values both give 0; text such as "2,5" falls through to Numero.
double Valore(const QVariant& v) {
  if (v.isNull()) return 0;
  bool ok = false;
  const double d = v.toDouble(&ok);
  if (ok) return d;
  return Numero(v.toString());
}

}  // namespace seeka
