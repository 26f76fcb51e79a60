#include "lookup/engine/MdStdVal.h"

#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

#include "core/engine/MdTesti.h"
#include "platform/sys/Format.h"
#include "platform/sys/MorvoError.h"

using namespace morvo;

namespace {

MorvoError typeMismatch(const QString& source) {
  return MorvoError(ERR_TYPE_MISMATCH, source, QStringLiteral("Type mismatch"));
}

// A text read by the system's number format: group separators skipped, the
// system's decimal separator, an optional sign and exponent.
bool systemNumber(const QString& text, double& v) {
  QString s = text.trimmed();
  if (s.isEmpty()) return false;
  if (GroupSeparator() != DecimalSeparator()) s.remove(GroupSeparator());
  s.replace(DecimalSeparator(), QLatin1Char('.'));
  static const QRegularExpression re(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?$"));
  if (!re.match(s).hasMatch()) return false;
  bool ok = false;
  v = s.toDouble(&ok);
  return ok && std::isfinite(v);
}

// The value of a Variant for arithmetic: numbers as they are, texts by the
// system's number format, Null as 0.
double numberOf(const QVariant& value, const QString& source) {
  if (value.isNull()) return 0;
  switch (value.typeId()) {
    case QMetaType::QString:
    case QMetaType::QByteArray: {
      double v = 0;
      if (!systemNumber(value.toString(), v)) throw typeMismatch(source);
      return v;
    }
    case QMetaType::Bool: return value.toBool() ? -1 : 0;
    default: {
      bool ok = false;
      const double v = value.toDouble(&ok);
      if (!ok || !std::isfinite(v)) throw typeMismatch(source);
      return v;
    }
  }
}

// Adds one to the last digit of a run of decimal digits, carrying to the left.
QString incrementDigits(QString digits) {
  int i = int(digits.size()) - 1;
  while (i >= 0) {
    if (digits.at(i) == QLatin1Char('9')) {
      digits[i] = QLatin1Char('0');
      --i;
    } else {
      digits[i] = QChar(digits.at(i).unicode() + 1);
      return digits;
    }
  }
  return QLatin1Char('1') + digits;
}

}  // namespace

// ---- Rounding ----

namespace {

// Rounding by the digits the value is written with at ten decimals (what
// ArrotondaScritto below does with the text), in integers: |v| x 10^10 rounded half up
// as the fixed notation rounds it, then the kept digits and the one after them. False
// for a value whose digits do not fit the integers used (then the text decides).
bool arrotondaCifre(double v, int dec, double& out) {
  int e = 0;
  const double f = std::frexp(std::fabs(v), &e);
  // |v| = m x 2^-s exactly, m of 53 bits
  const qint64 m = qint64(std::ldexp(f, 53));
  const int s = 53 - e;
  if (s <= 0 || s > 120) return false;
  constexpr __int128 kDieci10 = __int128(10000000000LL);
  const __int128 p = __int128(m) * kDieci10;
  const __int128 n = (p + (__int128(1) << (s - 1))) >> s;  // |v| at ten decimals, half up
  static constexpr qint64 kPotenze[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000, 10000000000LL};
  constexpr __int128 kEsatti = __int128(1) << 53;
  // the written digits' own value when they fit the decimals, else cut at `dec` with
  // the digit after them deciding
  __int128 cifre = n;
  int scala = 10;
  while (scala > 0 && cifre % 10 == 0) {
    cifre /= 10;
    --scala;
  }
  if (scala > dec) {
    const __int128 resto = n / kPotenze[10 - dec - 1];
    cifre = resto / 10 + (resto % 10 >= 5 ? 1 : 0);
    scala = dec;
  }
  // a quotient of two doubles held exactly is the nearest double to the decimal, as the
  // text read back would be
  if (cifre >= kEsatti) return false;
  const double r = double(qint64(cifre)) / double(kPotenze[scala]);
  out = v < 0 ? -r : r;
  return true;
}

}  // namespace

QVariant Arrotonda(const QVariant& value, int decimals) {
  const int dec = std::clamp(decimals, 0, 10);
  const double v = numberOf(value, QStringLiteral("Arrotonda"));
  if (std::fabs(v) < 0.000001) return 0.0;
  // A whole number is written without decimals: it stays as it is.
  if (std::fabs(v) < 9007199254740992.0 && v == std::trunc(v)) {
    if (value.typeId() == QMetaType::Int || value.typeId() == QMetaType::LongLong) return value;
    return v;
  }
  double r = 0;
  if (arrotondaCifre(v, dec, r)) return r;
  return ArrotondaScritto(v, value, dec);
}

QVariant ArrotondaScritto(double v, const QVariant& value, int dec) {
  // Working on the digits as written keeps 2.345 at 2.345 instead of its binary
  // neighbour 2.34499999...
  const QString written = QString::number(std::fabs(v), 'f', 10);
  const qsizetype dot = written.indexOf(QLatin1Char('.'));
  const QString whole = written.left(dot);
  QString fraction = written.mid(dot + 1);
  while (fraction.endsWith(QLatin1Char('0'))) fraction.chop(1);
  // Already within the decimals as written: the written value, not its binary
  // neighbour (5.4 x 12 is 64.80000000000001 and must be stored as 64.8).
  if (fraction.isEmpty()) {
    if (value.typeId() == QMetaType::Int || value.typeId() == QMetaType::LongLong) return value;
    const double w = whole.toDouble();
    return v < 0 ? -w : w;
  }
  if (fraction.size() <= dec) {
    const double w = (whole + QLatin1Char('.') + fraction).toDouble();
    return v < 0 ? -w : w;
  }

  QString digits = whole + fraction.left(dec);
  if (fraction.at(dec) >= QLatin1Char('5')) digits = incrementDigits(digits);
  const QString rounded = dec == 0 ? digits : digits.left(digits.size() - dec) + QLatin1Char('.') + digits.right(dec);
  const double r = rounded.toDouble();
  return v < 0 ? -r : r;
}

QVariant Arrotonda(const QVariant& value, QVariant& decimals, int numDec) {
  if (decimals.isNull()) decimals = numDec;
  const double d = numberOf(decimals, QStringLiteral("Arrotonda"));
  return Arrotonda(value, int(std::clamp(d, 0.0, 10.0)));
}

QVariant Arrotonda0(QVariant& value, int codValuta) {
  const double units = Arrotonda(value, 0).toDouble();
  value = units;
  if (codValuta != 3) return units;
  const double a = std::fabs(units);
  const double rest = std::fmod(a, 1000.0);
  const double thousands = rest >= 500 ? a - rest + 1000 : a - rest;
  return units < 0 ? -thousands : thousands;
}

// ---- Tax codes ----

bool CheckPiva(QString& piva) {
  if (piva.trimmed().isEmpty()) return true;
  piva = piva.trimmed();
  if (piva.size() != 11 || !TuttoCifre(piva)) return false;
  int sum = 0;
  for (int i = 0; i < 10; ++i) {
    int d = piva.at(i).digitValue();
    if (i % 2 == 1) {  // even positions, counting from 1
      d *= 2;
      if (d > 9) d -= 9;
    }
    sum += d;
  }
  return piva.at(10).digitValue() == (10 - sum % 10) % 10;
}

bool CheckCF(const QString& cf) {
  if (cf.trimmed().isEmpty()) return true;
  if (cf.size() != 16) return false;
  // Values of the characters in odd positions: digits count as the letters A to J.
  static const int odd[26] = {1, 0, 5, 7, 9, 13, 15, 17, 19, 21, 2, 4, 18, 20, 11, 3, 6, 8, 12, 14, 16, 10, 22, 25, 24, 23};
  int sum = 0;
  for (int i = 0; i < 15; ++i) {
    const ushort c = cf.at(i).unicode();
    int index = 0;
    if (c >= '0' && c <= '9')
      index = c - '0';
    else if (c >= 'A' && c <= 'Z')
      index = c - 'A';
    else
      return false;
    // Even positions: digits 0 to 9, letters 0 to 25.
    sum += i % 2 == 0 ? odd[index] : index;
  }
  return cf.at(15).toUpper() == QChar(u'A' + sum % 26);
}

// ---- Fixed lengths ----

QString FixLen(const QString& text, int n) {
  if (n <= 0) return QString();
  return text.leftJustified(n, QLatin1Char(' '), true);
}

QString FixLen1(const QString& text, const QString& second, int limit) {
  if (text.size() + second.size() <= limit) return text;
  return text.left(std::max<qsizetype>(0, limit - second.size()));
}

Denaro CalcTotIvato(int mode, const Denaro& v, const QVariant& percent, int decimals) {
  const Denaro iva = v.percento(Fattore::DaValore(percent));
  Denaro r;
  if (mode == 0) r = v + iva;
  else if (mode == 1) r = v - iva;
  if (decimals > 0) r = r.arrotondato(std::min(decimals, Denaro::kDecimali));
  return r;
}

Denaro CalcScorp(float rate, const Denaro& g, int decimals) {
  static const QHash<int, QString> divisors{{22, QStringLiteral("1.22")}, {21, QStringLiteral("1.21")},
                                            {20, QStringLiteral("1.2")},  {10, QStringLiteral("1.1")},
                                            {5, QStringLiteral("1.05")},  {4, QStringLiteral("1.04")}};
  const int r = qRound(rate);
  if (double(r) != double(rate) || !divisors.contains(r)) return Denaro();
  return g - g.diviso(Fattore::DaTesto(divisors.value(r)), std::clamp(decimals, 0, Denaro::kDecimali));
}
