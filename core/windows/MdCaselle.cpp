// The checks of what a user types into a box: numbers and dates.
#include "core/windows/MdCaselle.h"

#include <QDate>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

#include "core/engine/Globals.h"
#include "core/engine/MdDiz.h"
#include "core/engine/MdTesti.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/MsgBox.h"
#include "platform/sys/Format.h"
#include "platform/sys/MorvoError.h"

using namespace morvo;

namespace {

const QString kTitle = QStringLiteral("Morvo");

// The leading number of a text with "." as the decimal point; false when the text
// does not start with one.
bool leadingNumber(const QString& text, double& v) {
  static const QRegularExpression re(QStringLiteral("^\\s*([+-]?(\\d+\\.?\\d*|\\.\\d+))"));
  const QRegularExpressionMatch m = re.match(text);
  if (!m.hasMatch()) return false;
  v = m.captured(1).toDouble();
  return std::isfinite(v);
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

// Whether the date read from `d` is one (the checks of VrfData once a box is to be
// checked). May throw: a failure of the check is a rejected date.
bool dataValida(const BoxDate& d, bool yearCheck, int q) {
  QString text = d.text;
  const bool separated =
      text.size() >= 3 && (text.at(2) == QLatin1Char('/') || text.at(2) == QLatin1Char('-'));
  if (!separated && TuttoCifre(text)) text = DataCifreTrattini(text);
  const QDate date = LeggiDataTesto(text, FmtData);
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
  if (d.typed.size() == 6 && TuttoCifre(d.typed)) {
    const int first = d.typed.left(2).toInt(), second = d.typed.mid(2, 2).toInt();
    if (CodIso == QLatin1String("IT") && (second < 1 || second > 12)) return false;
    if (CodIso == QLatin1String("US") && (first < 1 || first > 12)) return false;
  }
  return true;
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
      return dataValida(d, yearCheck, q);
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
      const QString written = fmt.isEmpty() ? NumeroComeSistema(v) : Format(v, fmt);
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

}  // namespace

bool VrfDataCella(QString& typed, bool yearCheck, int q) {
  QString cifre = typed.trimmed();
  cifre.remove(QLatin1Char('-')).remove(QLatin1Char('/'));
  bool valid = false;
  try {
    valid = cifre.size() >= 6 && dataValida(BoxDate{cifre, typed.trimmed()}, yearCheck, q);
  } catch (const std::exception&) {
    valid = false;
  }
  if (valid) {
    typed = cifre;
    return true;
  }
  MsgBox(DizionMsg(222), vbInformation, kTitle);
  return false;
}

int VrfNum(TextBox& ctl, const QVariant& oldValue) { return vrfNum(ctl, ctl.Text(), oldValue); }
int VrfNum(MaskEdBox& ctl, const QVariant& oldValue) { return vrfNum(ctl, ctl.ClipText(), oldValue); }

bool VrfData(MaskEdBox& box, bool yearCheck, int q, int force) { return vrfData(box, yearCheck, q, force); }
bool VrfData(TextBox& box, bool yearCheck, int q, int force) { return vrfData(box, yearCheck, q, force); }

bool ImportoDigitato(const QString& testo, Denaro& importo) {
  if (testo.trimmed().isEmpty()) {
    importo = Denaro();
    return true;
  }
  QString decimale;
  if (!morvo::ReadNumberText(testo, decimale)) return false;
  try {
    importo = Denaro::DaTesto(decimale);
  } catch (const morvo::MorvoError&) {
    return false;
  }
  return true;
}

QString TestoImporto(const Denaro& importo, int decimali) {
  const int d = std::clamp(decimali, 0, Denaro::kDecimali);
  return morvo::FormatNumeroTesto(importo.arrotondato(d).testo(), d);
}
