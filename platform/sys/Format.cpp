#include "platform/sys/Format.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <QStringList>
#include <QTime>
#include <cmath>

namespace morvo {
namespace {

QChar g_decimal = QLatin1Char(',');
QChar g_group = QLatin1Char('.');

// Splits a pattern at ";" outside quotes.
QStringList sections(const QString& p) {
  QStringList out;
  QString cur;
  bool quote = false;
  for (int i = 0; i < p.size(); ++i) {
    const QChar c = p.at(i);
    if (c == QLatin1Char('"')) quote = !quote;
    if (c == QLatin1Char('\\') && i + 1 < p.size()) {
      cur += c;
      cur += p.at(++i);
      continue;
    }
    if (c == QLatin1Char(';') && !quote) {
      out.append(cur);
      cur.clear();
      continue;
    }
    cur += c;
  }
  out.append(cur);
  return out;
}

bool isDatePattern(const QString& p) {
  const QString l = p.toLower();
  for (const char* t : {"dd", "mm", "yy", "hh", "nn", "ss", "am/pm", "d/", "m/"})
    if (l.contains(QLatin1String(t))) {
      // "mm" alone could be a number literal only in quotes; treat these as dates
      return !l.contains(QLatin1Char('#')) && !l.contains(QLatin1Char('0'));
    }
  return false;
}

QString formatDate(const QDateTime& dt, const QString& pattern) {
  QString out;
  const QString p = pattern;
  const bool ampm = p.contains(QLatin1String("AM/PM"), Qt::CaseInsensitive);
  // Minutes: "mm" right after an hour (or before seconds) is minutes, otherwise month.
  for (int i = 0; i < p.size();) {
    auto run = [&](QChar c) {
      int n = 0;
      while (i + n < p.size() && p.at(i + n).toLower() == c) ++n;
      return n;
    };
    const QChar c = p.at(i).toLower();
    if (p.mid(i, 5).compare(QLatin1String("AM/PM"), Qt::CaseInsensitive) == 0) {
      out += dt.time().hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM");
      i += 5;
    } else if (c == QLatin1Char('d')) {
      const int n = run(c);
      out += n >= 2 ? QStringLiteral("%1").arg(dt.date().day(), 2, 10, QLatin1Char('0')) : QString::number(dt.date().day());
      i += n;
    } else if (c == QLatin1Char('y')) {
      const int n = run(c);
      out += n >= 4 ? QString::number(dt.date().year()) : QStringLiteral("%1").arg(dt.date().year() % 100, 2, 10, QLatin1Char('0'));
      i += n;
    } else if (c == QLatin1Char('h')) {
      const int n = run(c);
      int h = dt.time().hour();
      if (ampm) h = h % 12 == 0 ? 12 : h % 12;
      out += n >= 2 ? QStringLiteral("%1").arg(h, 2, 10, QLatin1Char('0')) : QString::number(h);
      i += n;
    } else if (c == QLatin1Char('n') || c == QLatin1Char('s')) {
      const int n = run(c);
      const int v = c == QLatin1Char('n') ? dt.time().minute() : dt.time().second();
      out += n >= 2 ? QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')) : QString::number(v);
      i += n;
    } else if (c == QLatin1Char('m')) {
      const int n = run(c);
      // After an hour it means minutes.
      const QString before = out.right(3);
      const bool minutes = p.left(i).contains(QLatin1Char('h'), Qt::CaseInsensitive) && !p.left(i).contains(QLatin1Char('d'), Qt::CaseInsensitive);
      const int v = minutes ? dt.time().minute() : dt.date().month();
      out += n >= 2 ? QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')) : QString::number(v);
      Q_UNUSED(before);
      i += n;
    } else if (c == QLatin1Char('"')) {
      const qsizetype e = p.indexOf(QLatin1Char('"'), i + 1);
      out += p.mid(i + 1, (e < 0 ? p.size() : e) - i - 1);
      i = e < 0 ? int(p.size()) : int(e) + 1;
    } else if (c == QLatin1Char('\\') && i + 1 < p.size()) {
      out += p.at(i + 1);
      i += 2;
    } else {
      out += p.at(i);
      ++i;
    }
  }
  return out;
}

// A number written by one numeric section.
QString formatNumber(double v, const QString& section, bool negSection) {
  // Literal-aware scan: split into the integer part and the fraction part.
  struct Item {
    bool placeholder;
    QChar ch;  // '0' or '#' for placeholders, the literal otherwise
  };
  QVector<Item> intItems, fracItems;
  bool inFrac = false, group = false, percent = false;
  QString prefix;  // literals before the first placeholder are just items
  for (int i = 0; i < section.size(); ++i) {
    const QChar c = section.at(i);
    QVector<Item>& items = inFrac ? fracItems : intItems;
    if (c == QLatin1Char('"')) {
      const qsizetype e = section.indexOf(QLatin1Char('"'), i + 1);
      const QString lit = section.mid(i + 1, (e < 0 ? section.size() : e) - i - 1);
      for (QChar l : lit) items.append({false, l});
      i = e < 0 ? int(section.size()) : int(e);
      continue;
    }
    if (c == QLatin1Char('\\') && i + 1 < section.size()) {
      items.append({false, section.at(++i)});
      continue;
    }
    if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
      items.append({true, c});
      continue;
    }
    if (c == QLatin1Char('.') && !inFrac) {
      inFrac = true;
      continue;
    }
    if (c == QLatin1Char(',') && !inFrac) {
      // A comma between placeholders groups thousands.
      bool before = false, after = false;
      for (const Item& it : intItems)
        if (it.placeholder) before = true;
      for (int j = i + 1; j < section.size() && !after; ++j) {
        if (section.at(j) == QLatin1Char('0') || section.at(j) == QLatin1Char('#')) after = true;
        if (section.at(j) == QLatin1Char('.')) break;
      }
      if (before && after) {
        group = true;
        continue;
      }
    }
    if (c == QLatin1Char('%')) percent = true;
    items.append({false, c});
  }
  if (percent) v *= 100;
  int fracPlaces = 0;
  for (const Item& it : fracItems)
    if (it.placeholder) ++fracPlaces;
  const bool neg = v < 0;
  double a = std::fabs(v);
  // Half away from zero at the places shown.
  const double scale = std::pow(10.0, fracPlaces);
  a = std::floor(a * scale + 0.5 + 1e-9) / scale;
  QString digits = QString::number(a, 'f', fracPlaces);
  QString intDigits = digits.section(QLatin1Char('.'), 0, 0);
  QString fracDigits = fracPlaces ? digits.section(QLatin1Char('.'), 1, 1) : QString();
  if (intDigits == QLatin1String("0")) intDigits.clear();  // "#" shows nothing for a zero whole part

  // Integer part: placeholders filled from the right; extra digits go with the first.
  int intPlaces = 0;
  for (const Item& it : intItems)
    if (it.placeholder) ++intPlaces;
  QString out;
  {
    QString rev;
    int di = int(intDigits.size()) - 1;
    int seen = 0;
    for (int k = int(intItems.size()) - 1; k >= 0; --k) {
      const Item& it = intItems[k];
      if (!it.placeholder) {
        // A literal in front of the digits shows only when digits reach it.
        rev.prepend(it.ch);
        continue;
      }
      ++seen;
      QString piece;
      if (seen == intPlaces) {
        // the leftmost placeholder takes every remaining digit
        piece = di >= 0 ? intDigits.left(di + 1) : (it.ch == QLatin1Char('0') ? QStringLiteral("0") : QString());
        di = -1;
      } else if (di >= 0) {
        piece = intDigits.at(di--);
      } else if (it.ch == QLatin1Char('0')) {
        piece = QStringLiteral("0");
      }
      rev.prepend(piece);
    }
    out = rev;
    if (intPlaces == 0) out = intDigits + out;
    if (group) {
      // Group the run of digits (literals do not mix with grouping in practice).
      QString d;
      for (QChar c : out)
        if (c.isDigit()) d += c;
      QString g;
      for (int k = 0; k < d.size(); ++k) {
        if (k > 0 && (d.size() - k) % 3 == 0) g += g_group;
        g += d.at(k);
      }
      // The first and last digit of the run (no pattern compiled for each number).
      qsizetype first = -1, last = -1;
      for (qsizetype k = 0; k < out.size(); ++k)
        if (out.at(k).isDigit()) {
          if (first < 0) first = k;
          last = k;
        }
      out = first < 0 ? out : out.left(first) + g + out.mid(last + 1);
    }
  }
  if (inFrac) {
    QString f;
    int fi = 0;
    QString tail;
    for (const Item& it : fracItems) {
      if (!it.placeholder) {
        f += it.ch;
        continue;
      }
      f += fi < fracDigits.size() ? fracDigits.at(fi) : QLatin1Char('0');
      ++fi;
    }
    // Trailing "#" places drop their zeros.
    int k = int(fracItems.size()) - 1, fpos = int(f.size()) - 1;
    while (k >= 0 && fpos >= 0) {
      const Item& it = fracItems[k];
      if (!it.placeholder) {
        --k;
        --fpos;
        continue;
      }
      if (it.ch == QLatin1Char('#') && f.at(fpos) == QLatin1Char('0')) {
        f.remove(fpos, 1);
        --k;
        --fpos;
        continue;
      }
      break;
    }
    bool anyFracPlaceholder = fracPlaces > 0;
    if (anyFracPlaceholder || !f.isEmpty()) out += g_decimal + f;
    Q_UNUSED(tail);
  }
  if (neg && !negSection && a != 0) out.prepend(QLatin1Char('-'));
  return out;
}

// An amount's section: literals before, the whole part of "#", "0" and "," with at
// most one "0" (a "000000" pads a code and stays with formatNumber), an optional
// fraction of "0" and "#", literals after (a "%" among them). Quoted or escaped
// literals are left to formatNumber.
struct Importo {
  QString before, after;
  bool percent = false, group = false;
  int minDec = 0, maxDec = 0;
};
bool importo(const QString& section, Importo& out) {
  static const QRegularExpression shape(QStringLiteral("^([^#0.,\\\\\"]*)([#0,]*)(?:\\.([#0]*))?([^#0.,\\\\\"]*)$"));
  const QRegularExpressionMatch m = shape.match(section);
  if (!m.hasMatch()) return false;
  const QString whole = m.captured(2), frac = m.captured(3);
  if (whole.count(QLatin1Char('0')) > 1 || (whole.isEmpty() && frac.isEmpty())) return false;
  // "###" alone blanks a zero on purpose (a field of a file layout, a count left empty).
  if (frac.isEmpty() && !whole.contains(QLatin1Char(',')) && !whole.contains(QLatin1Char('0'))) return false;
  if (whole.contains(QLatin1Char(',')) && !whole.contains(QRegularExpression(QStringLiteral("[#0],+[#0]")))) return false;
  if (m.captured(1).contains(QRegularExpression(QStringLiteral("[A-Za-z]"))) ||
      m.captured(4).contains(QRegularExpression(QStringLiteral("[A-Za-z]")))) return false;
  out.before = m.captured(1);
  out.after = m.captured(4);
  out.percent = out.before.contains(QLatin1Char('%')) || out.after.contains(QLatin1Char('%'));
  out.maxDec = int(frac.size());
  out.group = whole.contains(QLatin1Char(','));
  // "#" places after the last "0" drop their zeros; those before it always show.
  out.minDec = int(frac.lastIndexOf(QLatin1Char('0'))) + 1;
  return true;
}

}  // namespace

namespace {
QString scriviNumero(double value, int decimals, int maxDecimals, bool raggruppa);
}  // namespace

QString FormatNumero(double value, int decimals, int maxDecimals) { return scriviNumero(value, decimals, maxDecimals, true); }

namespace {
// The one writing of a number; `raggruppa` false for a pattern without thousands.
QString scriviNumero(double value, int decimals, int maxDecimals, bool raggruppa) {
  if (!std::isfinite(value)) return QString();
  decimals = qBound(0, decimals, 15);
  const int places = qBound(decimals, maxDecimals < 0 ? decimals : maxDecimals, 15);
  // Half away from zero at the places shown; the small nudge keeps a 1,005 that the
  // binary double holds as 1,00499.. at 1,01, as the user typed it.
  const double scale = std::pow(10.0, places);
  double a = std::fabs(value);
  const double scaled = a * scale;
  if (scaled < 9e15) a = std::floor(scaled + 0.5 + 1e-7) / scale;
  QString digits = QString::number(a, 'f', places);
  QString whole = digits.section(QLatin1Char('.'), 0, 0);
  QString frac = places ? digits.section(QLatin1Char('.'), 1, 1) : QString();
  while (frac.size() > decimals && frac.endsWith(QLatin1Char('0'))) frac.chop(1);
  QString out;
  out.reserve(whole.size() + whole.size() / 3 + frac.size() + 2);
  for (qsizetype k = 0; k < whole.size(); ++k) {
    if (raggruppa && k > 0 && (whole.size() - k) % 3 == 0) out += g_group;
    out += whole.at(k);
  }
  if (!frac.isEmpty()) out += g_decimal + frac;
  const bool zero = whole.count(QLatin1Char('0')) == whole.size() && frac.count(QLatin1Char('0')) == frac.size();
  if (value < 0 && !zero) out.prepend(QLatin1Char('-'));
  return out;
}
}  // namespace

namespace {
// The same writing of a number given as the server's decimal text ("123456789012345.66",
// "-0.005"), digit by digit: a value beyond a double's 15 or 16 digits shows as it is
// stored. Empty for a text of another shape.
QString scriviTesto(const QString& testo, int decimals, int maxDecimals, bool raggruppa) {
  static const QRegularExpression forma(QStringLiteral("^([+-]?)(\\d+)(?:\\.(\\d*))?$"));
  const QRegularExpressionMatch m = forma.match(testo.trimmed());
  if (!m.hasMatch()) return QString();
  decimals = qBound(0, decimals, 15);
  const int places = qBound(decimals, maxDecimals < 0 ? decimals : maxDecimals, 15);
  QString whole = m.captured(2), frac = m.captured(3);
  // Half away from zero at the places shown: the first digit cut off decides.
  const bool su = frac.size() > places && frac.at(places) >= QLatin1Char('5');
  frac = frac.left(places).leftJustified(places, QLatin1Char('0'));
  if (su) {
    QString cifre = whole + frac;
    int k = int(cifre.size()) - 1;
    for (; k >= 0; --k) {
      if (cifre.at(k) == QLatin1Char('9')) {
        cifre[k] = QLatin1Char('0');
      } else {
        cifre[k] = QChar(cifre.at(k).unicode() + 1);
        break;
      }
    }
    if (k < 0) cifre.prepend(QLatin1Char('1'));
    whole = cifre.left(cifre.size() - places);
    frac = cifre.right(places);
  }
  while (frac.size() > decimals && frac.endsWith(QLatin1Char('0'))) frac.chop(1);
  while (whole.size() > 1 && whole.startsWith(QLatin1Char('0'))) whole.remove(0, 1);
  QString out;
  out.reserve(whole.size() + whole.size() / 3 + frac.size() + 2);
  for (qsizetype k = 0; k < whole.size(); ++k) {
    if (raggruppa && k > 0 && (whole.size() - k) % 3 == 0) out += g_group;
    out += whole.at(k);
  }
  if (!frac.isEmpty()) out += g_decimal + frac;
  const bool zero = whole.count(QLatin1Char('0')) == whole.size() && frac.count(QLatin1Char('0')) == frac.size();
  if (m.captured(1) == QLatin1String("-") && !zero) out.prepend(QLatin1Char('-'));
  return out;
}
}  // namespace

// Ungrouped: such a number is as often a document number or a year as an amount.
QString FormatLibero(double value) { return scriviNumero(value, 0, 6, false); }

void SetNumberSeparators(QChar decimal, QChar group) {
  g_decimal = decimal;
  g_group = group;
}
QChar DecimalSeparator() { return g_decimal; }
QChar GroupSeparator() { return g_group; }

bool ReadNumber(const QString& text, double& value) {
  QString n;
  if (!ReadNumberText(text, n)) return false;
  bool ok = false;
  const double v = n.toDouble(&ok);
  if (!ok || !std::isfinite(v)) return false;
  value = v;
  return true;
}

QString FormatNumeroTesto(const QString& decimal, int decimals) {
  static const QRegularExpression forma(QStringLiteral("^(-?)(\\d+)(?:\\.(\\d*))?$"));
  const QRegularExpressionMatch m = forma.match(decimal.trimmed());
  if (!m.hasMatch()) return QString();
  decimals = qBound(0, decimals, 15);
  QString whole = m.captured(2), frac = m.captured(3);
  while (frac.size() > decimals && frac.endsWith(QLatin1Char('0'))) frac.chop(1);
  if (frac.size() > decimals) return QString();
  frac = frac.leftJustified(decimals, QLatin1Char('0'));
  while (whole.size() > 1 && whole.startsWith(QLatin1Char('0'))) whole.remove(0, 1);
  QString out;
  for (qsizetype k = 0; k < whole.size(); ++k) {
    if (k > 0 && (whole.size() - k) % 3 == 0) out += g_group;
    out += whole.at(k);
  }
  if (!frac.isEmpty()) out += g_decimal + frac;
  const bool zero = whole.count(QLatin1Char('0')) == whole.size() && frac.count(QLatin1Char('0')) == frac.size();
  if (!m.captured(1).isEmpty() && !zero) out.prepend(QLatin1Char('-'));
  return out;
}

bool ReadNumberText(const QString& text, QString& decimal) {
  const QString t = text.trimmed();
  if (t.isEmpty()) return false;
  // The patterns of the separators in use, compiled once for them: a box's number is
  // read many times a line, and compiling a pattern costs more than the match.
  struct Patterns {
    bool ready = false;
    QChar group, decimal;
    QRegularExpression grouped, plain;
  };
  thread_local Patterns cache;
  if (!cache.ready || cache.group != g_group || cache.decimal != g_decimal) {
    const QString g = QRegularExpression::escape(QString(g_group)), d = QRegularExpression::escape(QString(g_decimal));
    cache.grouped.setPattern(QStringLiteral("^[+-]?\\d{1,3}(") + g + QStringLiteral("\\d{3})+(") + d + QStringLiteral("\\d*)?$"));
    cache.plain.setPattern(QStringLiteral("^[+-]?(\\d+(") + d + QStringLiteral("\\d*)?|") + d +
                           QStringLiteral("\\d+)([eE][+-]?\\d+)?$"));
    cache.group = g_group;
    cache.decimal = g_decimal;
    cache.ready = true;
  }
  const QRegularExpression& grouped = cache.grouped;
  const QRegularExpression& plain = cache.plain;
  static const QRegularExpression point(QStringLiteral("^[+-]?(\\d+\\.\\d*|\\.\\d+)([eE][+-]?\\d+)?$"));
  QString n;
  if (!t.contains(g_decimal) && g_decimal != QLatin1Char('.') && t.count(QLatin1Char('.')) == 1 && point.match(t).hasMatch())
    n = t;
  else if (grouped.match(t).hasMatch())
    n = QString(t).remove(g_group).replace(g_decimal, QLatin1Char('.'));
  else if (plain.match(t).hasMatch())
    n = QString(t).replace(g_decimal, QLatin1Char('.'));
  else
    return false;
  if (n.startsWith(QLatin1Char('+'))) n.remove(0, 1);
  decimal = n;
  return true;
}

double Val(const QString& text) {
  QString t;
  for (QChar c : text)
    if (!c.isSpace()) t += c;
  int i = 0;
  QString num;
  if (i < t.size() && (t.at(i) == QLatin1Char('-') || t.at(i) == QLatin1Char('+'))) num += t.at(i++);
  bool dot = false;
  while (i < t.size() && (t.at(i).isDigit() || (t.at(i) == QLatin1Char('.') && !dot))) {
    if (t.at(i) == QLatin1Char('.')) dot = true;
    num += t.at(i++);
  }
  return num.toDouble();
}

QString Format(const QVariant& value, const QString& pattern) {
  if (pattern.isEmpty()) return value.isNull() ? QString() : value.toString();
  const QStringList secs = sections(pattern);
  // Dates and times.
  const int t = value.typeId();
  if (t == QMetaType::QDate || t == QMetaType::QDateTime || t == QMetaType::QTime || isDatePattern(secs.first())) {
    QDateTime dt;
    if (t == QMetaType::QDate) dt = QDateTime(value.toDate(), QTime(0, 0));
    else if (t == QMetaType::QDateTime) dt = value.toDateTime();
    else if (t == QMetaType::QTime) dt = QDateTime(QDate(1899, 12, 30), value.toTime());
    else if (value.canConvert<QDateTime>() && value.toDateTime().isValid()) dt = value.toDateTime();
    if (dt.isValid()) return formatDate(dt, secs.first());
    if (isDatePattern(secs.first())) return value.toString();
  }
  if (value.isNull()) return secs.size() > 3 ? secs[3] : QString();
  bool ok = false;
  double v = value.toDouble(&ok);
  if (!ok) {
    const QString s = value.toString().trimmed();
    QString norm = s;
    norm.replace(g_group, QString()).replace(g_decimal, QLatin1Char('.'));
    v = norm.toDouble(&ok);
    if (!ok) v = s.toDouble(&ok);
  }
  if (!ok) return value.toString();  // a text that is no number stays as it is
  const bool negSection = v < 0 && secs.size() > 1 && !secs[1].isEmpty();
  const QString& section =
      negSection ? secs[1] : (v == 0 && secs.size() > 2 && !secs[2].isEmpty() ? secs[2] : secs.first());
  Importo imp;
  if (importo(section, imp)) {
    // A number kept as decimal text (a numeric column, an amount) is written from its
    // digits; a double only when it came as one.
    QString n;
    if (t == QMetaType::QString && !imp.percent) n = scriviTesto(value.toString(), imp.minDec, imp.maxDec, imp.group);
    if (n.isEmpty()) n = scriviNumero(imp.percent ? v * 100 : v, imp.minDec, imp.maxDec, imp.group);
    if (negSection && n.startsWith(QLatin1Char('-'))) n.remove(0, 1);
    return imp.before + n + imp.after;
  }
  return formatNumber(v, section, negSection);
}

}  // namespace morvo
