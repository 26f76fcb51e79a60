// Rounding, tax codes, the conversions of layout formats and the amounts of
// electronic documents (the checks of what a user types: core/windows/MdCaselle.cpp).
#include "lookup/windows/helpers/MdStd.h"

#include <QDate>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

#include "core/windows/MdErr.h"
#include "core/engine/MdDiz.h"
#include "core/engine/Globals.h"
#include "core/engine/MdTesti.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/MsgBox.h"
#include "platform/sys/Format.h"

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

// ---- Dates ----

// A stored date text ("150324", "15/03/24") as a date; blank gives a null date.
QDate storedDate(const QString& value) {
  QString t = value.trimmed();
  if (TuttoCifre(t)) {
    if (t.size() < 6) t = QString(6 - t.size(), QLatin1Char('0')) + t;  // "0#-##-##"
    t = DataCifreTrattini(t);
  }
  return LeggiDataTesto(t);
}

}  // namespace

// ---- Rounding ----

QVariant Arrotonda(const QVariant& value, QVariant& decimals) {
  if (decimals.isNull()) decimals = NumDec;
  const int dec = std::clamp(int(numberOf(decimals, QStringLiteral("Arrotonda"))), 0, 10);
  const double v = numberOf(value, QStringLiteral("Arrotonda"));
  if (std::fabs(v) < 0.000001) return 0.0;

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

QVariant Arrotonda(const QVariant& value, int decimals) {
  QVariant d(decimals);
  return Arrotonda(value, d);
}

QVariant Arrotonda0(QVariant& value) {
  const double units = Arrotonda(value, 0).toDouble();
  value = units;
  if (CodValuta != 3) return units;
  const double a = std::fabs(units);
  const double rest = std::fmod(a, 1000.0);
  const double thousands = rest >= 500 ? a - rest + 1000 : a - rest;
  return units < 0 ? -thousands : thousands;
}

// ---- Tax codes ----

bool CheckPiva(QString& piva) {
  if (piva.trimmed().isEmpty()) return true;
  bool valid = false;
  ErrSection sect(QStringLiteral("Sect. CheckPiva()"));
  sect.run([&] {
    piva = piva.trimmed();
    if (piva.size() != 11 || !TuttoCifre(piva)) return 0;
    int sum = 0;
    for (int i = 0; i < 10; ++i) {
      int d = piva.at(i).digitValue();
      if (i % 2 == 1) {  // even positions, counting from 1
        d *= 2;
        if (d > 9) d -= 9;
      }
      sum += d;
    }
    valid = piva.at(10).digitValue() == (10 - sum % 10) % 10;
    return 0;
  });
  return valid;
}

bool CheckCF(const QString& cf) {
  if (cf.trimmed().isEmpty()) return true;
  bool valid = false;
  ErrSection sect(QStringLiteral("Sect. CheckCF()"));
  sect.run([&] {
    if (cf.size() != 16) return 0;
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
        return 0;
      // Even positions: digits 0 to 9, letters 0 to 25.
      sum += i % 2 == 0 ? odd[index] : index;
    }
    valid = cf.at(15).toUpper() == QChar(u'A' + sum % 26);
    return 0;
  });
  return valid;
}

// ---- Layout formats ----

void VrfFormato(db::Recordset& row, QString& value) {
  ErrSection sect(QStringLiteral("Sect. VrfFormato()"));
  sect.run([&] {
    const QVariant f = row.Value(QStringLiteral("FORMATO"));
    QString format = f.isNull() ? QString() : f.toString().trimmed();
    if (format.isEmpty()) return 0;
    const QVariant l = row.Value(QStringLiteral("LUNGHEZZA"));
    const int length = l.isNull() ? 0 : l.toInt();

    QString v = value;
    if (format.startsWith(QLatin1Char('Z'))) {
      format = format.mid(1);
      if (v.trimmed() == QLatin1String("0")) v[0] = QLatin1Char(' ');
    }

    const QString upper = format.toUpper();
    if (upper == QLatin1String("####-##-##") || upper == QLatin1String("YYYY-MM-DD") ||
        upper == QLatin1String("YYYYMMDD") || format.startsWith(QLatin1Char('>')) ||
        format.startsWith(QLatin1Char('<'))) {
      if (format.startsWith(QLatin1Char('<'))) {
        v = Format(v.left(std::max(length, 0)).trimmed(), format.mid(1));
      } else if (!v.trimmed().isEmpty()) {  // an empty date stays empty
        if (format.startsWith(QLatin1Char('>'))) format = format.mid(1);
        const QDate date = storedDate(v);
        if (!date.isValid())
          throw MorvoError(ERR_TYPE_MISMATCH, QStringLiteral("VrfFormato"),
                           QStringLiteral("Type mismatch: \"%1\" is not a date").arg(value));
        // "####-##-##" is the same ISO layout as "YYYY-MM-DD".
        v = upper == QLatin1String("####-##-##") ? date.toString(QStringLiteral("yyyy-MM-dd")) : Format(date, format);
      }
    } else if (format.startsWith(QLatin1Char('W'))) {
      const QString rest = format.mid(1);
      const qsizetype dot = rest.indexOf(QLatin1Char('.'));
      const QString intPattern = dot < 0 ? rest : rest.left(dot);
      const QString decPattern = dot < 0 ? QString() : rest.mid(dot + 1);
      const bool us = CodIso == QLatin1String("US");
      const QChar decimal = us ? QLatin1Char('.') : QLatin1Char(',');
      const QChar group = us ? QLatin1Char(',') : QLatin1Char('.');
      QString t = v.trimmed();
      t.remove(group);
      t.replace(decimal, QLatin1Char('.'));
      double n = 0;
      if (!t.isEmpty()) {
        bool ok = false;
        n = t.toDouble(&ok);
        if (!ok || !std::isfinite(n))
          throw MorvoError(ERR_TYPE_MISMATCH, QStringLiteral("VrfFormato"),
                           QStringLiteral("Type mismatch: \"%1\" is not a number").arg(value));
      }
      // Rounded to the places of the layout, so that the field keeps its width.
      const int places = int(decPattern.size());
      n = Arrotonda(n, places).toDouble();
      const QString fixed = QString::number(n, 'f', places);
      const qsizetype p = fixed.indexOf(QLatin1Char('.'));
      const QString intPart = p < 0 ? fixed : fixed.left(p);
      const QString decPart = p < 0 ? QString() : fixed.mid(p + 1);
      v = Format(intPart, intPattern) + (places > 0 ? Format(decPart, decPattern) : QString());
    } else if (format.startsWith(QLatin1Char('X'))) {
      const int n = std::max(length, 0);
      const QString written = Format(v, QString(n, format.back()));
      v = written.size() >= n ? written.right(n) : QString(n - written.size(), QLatin1Char(' ')) + written;
    } else {
      v = Format(v, format);
    }
    value = v;
    return 0;
  });
}

// ---- Amounts of electronic documents ----

QString ElabValDec(double& amount, const QString& docType, int decimals) {
  QString text;
  ErrSection sect(QStringLiteral("Sect. ElabValDec()"));
  sect.run([&] {
    if (amount == 0) {
      text = QStringLiteral("0.00");
      return 0;
    }
    if (docType == QLatin1String("TD04")) amount = std::fabs(amount);
    if (decimals >= 1 && decimals <= 6) {
      const double r = Arrotonda(amount, decimals).toDouble();
      text = Format(r, QStringLiteral("###.") + QString(decimals - 1, QLatin1Char('#')) + QLatin1Char('0'));
    } else {
      text = NumeroComeSistema(amount);
    }
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    if (text.startsWith(QLatin1Char('.')))
      text.prepend(QLatin1Char('0'));
    else if (text.startsWith(QLatin1String("-.")))
      text.insert(1, QLatin1Char('0'));
    return 0;
  });
  return text;
}
