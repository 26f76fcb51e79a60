// Checks of numbers and dates typed into boxes, the rounding in the company's
// decimals and currency, and the conversions of layout formats.
#include "lookup/windows/helpers/MdStd.h"

#include <QDate>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

#include "core/windows/MdErr.h"
#include "core/engine/MdDiz.h"
#include "core/engine/Globals.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/MsgBox.h"
#include "platform/sys/Format.h"

using namespace morvo;

namespace {

const QString kTitle = QStringLiteral("Morvo");

// A number as the system writes it: no grouping, its decimal separator.
QString generalNumber(double v) {
  QString s = QString::number(v, 'g', 15);
  s.replace(QLatin1Char('e'), QLatin1Char('E'));
  s.replace(QLatin1Char('.'), DecimalSeparator());
  return s;
}

// The leading number of a text with "." as the decimal point; false when the text
// does not start with one.
bool leadingNumber(const QString& text, double& v) {
  static const QRegularExpression re(QStringLiteral("^\\s*([+-]?(\\d+\\.?\\d*|\\.\\d+))"));
  const QRegularExpressionMatch m = re.match(text);
  if (!m.hasMatch()) return false;
  v = m.captured(1).toDouble();
  return std::isfinite(v);
}

// ---- Dates ----

// A date text with separators ("15-03-24", "1/3/2024") in the order of FmtData.
// Two-digit years below 50 are 20yy, others 19yy, as the database reads them.
QDate readDate(const QString& text) {
  static const QRegularExpression re(QStringLiteral("^(\\d{1,2})[-/](\\d{1,2})[-/](\\d{1,2}|\\d{4})$"));
  const QRegularExpressionMatch m = re.match(text.trimmed());
  if (!m.hasMatch()) return QDate();
  int a = m.captured(1).toInt(), b = m.captured(2).toInt(), y = m.captured(3).toInt();
  if (m.captured(3).size() <= 2) y += y < 50 ? 2000 : 1900;
  const bool monthFirst = FmtData == QLatin1String("mmddyy");
  return QDate(y, monthFirst ? a : b, monthFirst ? b : a);  // invalid for month 13, 31 February ...
}

bool allDigits(const QString& s) {
  if (s.isEmpty()) return false;
  for (QChar c : s)
    if (!c.isDigit()) return false;
  return true;
}

// A digits-only text laid out as "##-##-##": pairs from the right, the rest first.
QString layOutDate(const QString& digits) {
  if (digits.size() <= 4) return digits;
  const qsizetype n = digits.size();
  return digits.left(n - 4) + QLatin1Char('-') + digits.mid(n - 4, 2) + QLatin1Char('-') + digits.right(2);
}

// What a date box holds: `typed` is what the user typed (literals and prompt
// characters left out), `text` what is read as the date.
struct BoxDate {
  QString typed;
  QString text;
};

BoxDate boxDate(const TextBox& box) {
  const QString t = box.Text().trimmed();
  return {t, t};
}

BoxDate boxDate(const MaskEdBox& box) {
  QString shown = box.Text();
  shown.remove(box.PromptChar);
  return {box.ClipText().trimmed(), shown.trimmed()};
}

bool hasDateMask(const MaskEdBox& box) { return box.Mask().contains(QLatin1Char('#')); }

void resetBox(TextBox& box) {
  box.SetText(DataLav);
  box.setFocus();
}

void resetBox(MaskEdBox& box) {
  if (hasDateMask(box)) {
    QString mask = box.Mask();
    if (mask == QLatin1String("##-##-##")) mask = QStringLiteral("0#-##-##");
    box.SetText(Format(DataLav, mask));
    box.SetSelStart(0);
    box.SetSelLength(8);
  } else {
    box.SetText(DataLav);
  }
  box.setFocus();
}

template <class Box>
bool vrfData(Box& box, bool yearCheck, int q, int force) {
  bool valid = false;
  try {
    valid = [&] {
      const BoxDate d = boxDate(box);
      if (!d.typed.isEmpty() && d.typed.size() < 6) return false;
      if (force != -1) {
        if (q != 1 && !box.DataChanged()) return true;
        if (q == 1 && !yearCheck && d.typed.isEmpty()) return true;
      }
      QString text = d.text;
      const bool separated =
          text.size() >= 3 && (text.at(2) == QLatin1Char('/') || text.at(2) == QLatin1Char('-'));
      if (!separated && allDigits(text)) text = layOutDate(text);
      const QDate date = readDate(text);
      if (!date.isValid()) return false;
      // No user passes the date check unchecked: a wrong date is as wrong for SERVICE.
      const int yy = date.year() % 100;
      if (yearCheck) {
        if (yy != q) return false;
      } else if (q != 0 && q != 1 && q != 2 && yy != q) {
        MsgBox(DizionMsg(133), vbInformation, kTitle);
      }
      const int now = QDate::currentDate().year();
      if (date.year() < now - 70 || date.year() > now + 70) return false;
      if (d.typed.size() == 6 && allDigits(d.typed)) {
        const int first = d.typed.left(2).toInt(), second = d.typed.mid(2, 2).toInt();
        if (CodIso == QLatin1String("IT") && (second < 1 || second > 12)) return false;
        if (CodIso == QLatin1String("US") && (first < 1 || first > 12)) return false;
      }
      return true;
    }();
  } catch (const std::exception&) {
    valid = false;  // any failure of the check is a rejected date
  }
  if (valid) return true;
  MsgBox(DizionMsg(222), vbInformation, kTitle);
  if (q != 1 && q != 2) resetBox(box);
  return false;
}

template <class Box>
int vrfNum(Box& ctl, const QString& text, const QVariant& oldValue) {
  if (!ctl.DataField().isEmpty() && !ctl.DataChanged()) return 0;
  try {
    double v = 0;
    // The configured format ("1.234,5"); a point alone is the decimal point, the
    // reading stopping at the first character that is no part of a number.
    const bool ok = ReadNumber(text, v) || (text.contains(QLatin1Char('.')) && leadingNumber(text, v));
    // A number longer than the box holds is refused, never cut.
    const bool fits = ctl.NumberWidth <= 0 || QString(text.trimmed()).remove(GroupSeparator()).size() <= ctl.NumberWidth;
    if (ok && fits) {
      const QString fmt = ctl.property("Format").toString();
      const QString written = fmt.isEmpty() ? generalNumber(v) : Format(v, fmt);
      if (written != text) ctl.SetText(written);
      return 0;
    }
  } catch (const std::exception&) {
    // a failed conversion is a rejected number
  }
  MsgBox(DizionMsg(223), vbInformation, kTitle);
  // The old value back, as the box shows values: nothing is changed any more.
  ctl.ShowValue(oldValue);
  return -1;
}

// A stored date text ("150324", "15/03/24") as a date; blank gives a null date.
QDate storedDate(const QString& value) {
  QString t = value.trimmed();
  if (allDigits(t)) {
    if (t.size() < 6) t = QString(6 - t.size(), QLatin1Char('0')) + t;  // "0#-##-##"
    t = layOutDate(t);
  }
  return readDate(t);
}

}  // namespace

// ---- Numbers and dates typed by the user ----

int VrfNum(TextBox& ctl, const QVariant& oldValue) { return vrfNum(ctl, ctl.Text(), oldValue); }
int VrfNum(MaskEdBox& ctl, const QVariant& oldValue) { return vrfNum(ctl, ctl.ClipText(), oldValue); }

bool VrfData(MaskEdBox& box, bool yearCheck, int q, int force) { return vrfData(box, yearCheck, q, force); }
bool VrfData(TextBox& box, bool yearCheck, int q, int force) { return vrfData(box, yearCheck, q, force); }

// ---- Rounding ----

QVariant Arrotonda(const QVariant& value, QVariant& decimals) { return Arrotonda(value, decimals, NumDec); }

QVariant Arrotonda0(QVariant& value) { return Arrotonda0(value, CodValuta); }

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
      text = generalNumber(amount);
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
