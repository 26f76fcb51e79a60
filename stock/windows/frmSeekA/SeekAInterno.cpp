/*
 * Turns box text and column values into numbers or exact amounts and back, letting unreadable
 * input count as zero unless the caller of Numero asks for its flag.
 */
#include "stock/windows/frmSeekA/SeekAInterno.h"

#include <cmath>

#include "core/windows/MdCaselle.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DataControl.h"
#include "platform/sys/Format.h"

namespace seeka {

double Numero(const QString& text, bool* ok) {
  // The one reading of a number the boxes of the program share.
  if (ok) *ok = true;
  if (text.trimmed().isEmpty()) return 0;
  double v = 0;
  if (!morvo::ReadNumber(text, v)) {
    if (ok) *ok = false;
    return 0;
  }
  return v;
}

Denaro Importo(const QString& text) {
  Denaro d;
  if (!ImportoDigitato(text, d)) return Denaro();
  return d;
}

bool Vuota(const QString& text) { return text.trimmed().isEmpty(); }

QString Testo(const morvo::MaskEdBox* box, double value) {
  const QString f = box ? box->property("Format").toString() : QString();
  if (f.isEmpty()) return morvo::Format(value, QString());
  return morvo::Format(value, f);
}

QString Testo(const morvo::MaskEdBox* box, const Denaro& value) {
  const QString f = box ? box->property("Format").toString() : QString();
  return morvo::Format(value.testo(), f);
}

// Fifteen significant digits drop binary noise: 0.1 + 0.2 comes out as 0,3 where the comma is the
// decimal separator.
QString Scritto(double value) {
  return QString::number(value, 'g', 15).replace(QLatin1Char('.'), morvo::DecimalSeparator());
}

QString Scritto(const Denaro& value) { return value.testo().replace(QLatin1Char('.'), morvo::DecimalSeparator()); }

double Valore(const QVariant& v) {
  if (v.isNull()) return 0;
  bool ok = false;
  const double d = v.toDouble(&ok);
  if (ok) return d;
  return Numero(v.toString());
}

}  // namespace seeka
