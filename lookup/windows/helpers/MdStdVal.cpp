// The rounding in the signed-in company's decimals and currency, the conversions of
// layout formats and the amounts of electronic documents (the rounding itself:
// lookup/engine/MdStdVal.cpp; the checks of what a user types: core/windows/MdCaselle.cpp).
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

// A stored date text ("150324", "15/03/24") as a date; blank gives a null date.
QDate storedDate(const QString& value) {
  QString t = value.trimmed();
  if (TuttoCifre(t)) {
    if (t.size() < 6) t = QString(6 - t.size(), QLatin1Char('0')) + t;  // "0#-##-##"
    t = DataCifreTrattini(t);
  }
  return LeggiDataTesto(t, FmtData);
}

}  // namespace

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
