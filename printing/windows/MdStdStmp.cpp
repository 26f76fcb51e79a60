/*
 * Turns a value into text, puts that text on the current printer's page or into the user's print
 * cells, and shows stored cells through a text report. StampCalc places one value and leaves its
 * wording to StampCalcTesto, which can also be called alone. For a report the calls go in order:
 * StampVid0 opens and empties the table, StampCalc adds cells with a target other than 0, and
 * StampVid composes them into lines and previews them. The steps meet through NumUtente, which
 * marks the user's rows, and through the shared Printer() and StmpPar.
 */
#include "printing/windows/MdStdStmp.h"

#include <QDate>
#include <QDateTime>
#include <cmath>

#include "core/engine/Catalogo.h"
#include "core/windows/MdErr.h"
#include "core/engine/MdDiz.h"
#include "core/engine/Globals.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/MsgBox.h"
#include "platform/sys/Format.h"
#include "printing/engine/MdStampaTesto.h"
#include "printing/windows/MdStampRpt.h"
#include "printing/windows/MdStampanti.h"

using namespace morvo;

namespace {

bool isText(const QVariant& v) { return v.typeId() == QMetaType::QString; }
bool isDate(const QVariant& v) { return v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime; }

// The value of a printed number, read with the user's separators.
double numberOf(const QString& t, bool* ok) {
  // Group separators go before the decimal separator becomes a point. With a point for groups,
  // "1.234,50" becomes "1234,50" and then "1234.50"; in the other order the decimal point would be
  // removed too.
  QString s = t.trimmed();
  s.remove(GroupSeparator());
  s.replace(DecimalSeparator(), QLatin1Char('.'));
  return s.toDouble(ok);
}

QString fieldName(db::Recordset* f) {
  // No recordset, no current row or no CAMPO column gives an empty name, so the DATA test in
  // StampCalcTesto fails quietly.
  if (!f || f->Eof() || f->Bof() || !f->HasField(QStringLiteral("CAMPO"))) return QString();
  return f->Value(QStringLiteral("CAMPO")).toString().trimmed();
}

}  // namespace

// The reference arguments are changed on the way: a null value becomes empty text, the format is
// trimmed and loses its prefix, Z sets zeroSupp to 0, and "Max" fills null decimals with NumDec. A
// caller that needs them again must pass copies.
QString StampCalcTesto(QVariant& value, QString& format, int& zeroSupp, QVariant& decimals, db::Recordset* field) {
  if (value.isNull()) value = QString();
  format = format.trimmed();
  if (format.isEmpty() || format == QLatin1String("F") || format == QLatin1String("T")) {
    if (isText(value)) return format == QLatin1String("T") ? value.toString() : value.toString().trimmed();
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float) return FormatLibero(value.toDouble());
    return Format(value, QString());
  }
  // Prefixes: Z turns zero suppression off, ZI/ZL/ZD fix the field's width class.
  QChar widthClass;
  // "ZL#,##0" gives width class L and leaves "#,##0"; "Z#,##0" has no class letter, so only one
  // character is cut below.
  if (format.startsWith(QLatin1Char('Z'))) {
    zeroSupp = 0;
    if (format.size() > 1 && QStringLiteral("ILD").contains(format.at(1))) widthClass = format.at(1);
  }
  if (format.startsWith(QLatin1Char('Z')) || format.startsWith(QLatin1Char('F'))) format = format.mid(widthClass.isNull() ? 1 : 2);
  // The year, month or day of a stored date text of a DATA... layout field.
  const QString upper = format.toUpper();
  if (fieldName(field).toUpper().startsWith(QLatin1String("DATA")) && isText(value) && !value.toString().trimmed().isEmpty() &&
      (upper == QLatin1String("YYYY") || upper == QLatin1String("YY") || upper == QLatin1String("MM") || upper == QLatin1String("DD"))) {
    const QString dmy = Format(value, QStringLiteral("0#-##-##"));
    QDate d = QDate::fromString(dmy, QStringLiteral("dd-MM-yy"));
    // Qt reads a two-digit year into the 1900s, so 24 arrives as 1924 and becomes 2024, while 75
    // stays 1975.
    if (d.isValid() && d.year() < 1950) d = d.addYears(100);
    value = d.isValid() ? Format(d, upper.toLower()) : value.toString();
    // The value is now the finished year, month or day as text; an empty format keeps the mask
    // from being applied to it again.
    format.clear();
  }
  // Text leaves here with no width, padding or zero handling; "*" also keeps its outer spaces.
  if (isText(value)) return format == QLatin1String("*") ? value.toString() : Format(value.toString().trimmed(), format);
  if (value.typeId() == QMetaType::Bool) return Format(value, format);

  // The width is chosen in order: "Max" first, then the prefix letter, then the value's type. A
  // date with a format takes the format's length, at most 20, so "0#-##-##" gives 8.
  int width = 0;
  QString pattern = format;
  if (format == QLatin1String("Max")) {
    if (decimals.isNull()) decimals = NumDec;
    static const char* byDecimals[] = {"#,##0", "#,##0.0", "#,##0.00", "#,##0.000", "#,##0.0000", "#,##0.00000", "#,##0.000000"};
    const int d = decimals.toInt();
    // Decimals outside 1 to 6 use the first pattern, which has none.
    pattern = QLatin1String(d >= 1 && d <= 6 ? byDecimals[d] : byDecimals[0]);
    width = 15;
  } else if (widthClass == QLatin1Char('I') || (widthClass.isNull() && value.typeId() == QMetaType::Short)) {
    width = 2;
  } else if (widthClass == QLatin1Char('L') ||
             (widthClass.isNull() && (value.typeId() == QMetaType::Int || value.typeId() == QMetaType::Float))) {
    width = 8;
  } else if (widthClass == QLatin1Char('D') ||
             (widthClass.isNull() && (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::LongLong))) {
    width = 12;
  } else if (isDate(value)) {
    width = 20;
    if (!format.isEmpty()) width = std::min(width, int(format.size()));
  }
  QString text = Format(value, pattern).trimmed();
  // Right alignment lines numbers up in a fixed-pitch font: "1.234,50" under "Max" gets 7 spaces
  // in front to fill 15. Longer text keeps its first characters.
  text = text.size() >= width ? text.left(width) : text.rightJustified(width, QLatin1Char(' '));
  if (!isDate(value)) {
    if (text.trimmed().isEmpty()) text = QStringLiteral("0");
    bool ok = false;
    // Zero is judged on the printed text, not on the value: 0.004 shown as "0,00" is suppressed.
    // Unreadable text also converts to 0, so ok must hold as well.
    if (zeroSupp != 0 && numberOf(text, &ok) == 0 && ok) text.clear();
  }
  // A number below one gets its zero before the separator, in the same width.
  const QChar sep = CodIso == QLatin1String("US") ? QLatin1Char('.') : QLatin1Char(',');
  const QString t = text.trimmed();
  if (!text.isEmpty() && text.at(0) != sep && (t.startsWith(sep) || t.startsWith(QLatin1Char('-') + QString(sep)))) {
    const qsizetype p = text.indexOf(sep);
    text.insert(p, QLatin1Char('0'));
    // The new zero takes the place of one padding space: "  ,50" becomes " 0,50" and the column
    // stays aligned.
    if (!t.startsWith(QLatin1Char('-')) && p > 0 && text.at(0) == QLatin1Char(' ')) text.remove(0, 1);
    else if (t.startsWith(QLatin1Char('-')) && text.size() > width && width > 0) text.remove(0, 1);
  }
  return text;
}

void StampCalc(QVariant& value, QString& format, const QVariant& column, const QVariant& row, int offset,
               const QVariant& compressed, int& zeroSupp, int target, db::Recordset* cells, int page,
               QVariant& decimals, int firstPage, int lastPage, db::Recordset* field) {
  // Pages outside the range return before formatting, so value, format and zeroSupp stay
  // untouched.
  if (page < firstPage || page > lastPage) return;
  const int col = column.toInt(), r = row.toInt();
  // The step is passed by reference so that the handler below can name the stage reached when an
  // error came.
  auto body = [&](QString& step) {
    Stampante& p = Printer();
    if (target == 0) {
      step = QStringLiteral("Sect.2");
      const QString f = format.trimmed();
      const bool layoutFont = field && !field->Eof() && !field->Bof() && field->HasField(QStringLiteral("FONTNAME")) &&
                              !field->Value(QStringLiteral("FONTNAME")).toString().trimmed().isEmpty();
      // A format beginning with F keeps the printer's font and sets only the position. This must
      // be tested before StampCalcTesto, which strips the letter from the format.
      if (!f.startsWith(QLatin1Char('F'))) {
        if (!layoutFont) {
          if (compressed.toBool()) {
            p.FontName = QStringLiteral("Orator15 BT");
            p.FontSize = 11;
            p.FontBold = false;
            // At 87 twips a column, 129 columns take 11223 twips, against 15480 at 120.
            p.CurrentX = col * 87;
          } else {
            p.FontName = QStringLiteral("Courier New");
            p.FontSize = 10;
            p.FontBold = true;
            p.CurrentX = col * 120;
          }
        } else {
          p.FontName = field->Value(QStringLiteral("FONTNAME")).toString().trimmed();
          const QVariant size = field->Value(QStringLiteral("FONTSIZE"));
          // A null or non-positive size leaves the printer's size as it was; the colour below
          // follows the same rule.
          if (!size.isNull() && size.toDouble() > 0) p.FontSize = size.toDouble();
          p.FontBold = field->Value(QStringLiteral("FONTBOLD")).toBool();
          p.FontItalic = field->Value(QStringLiteral("FONTITALIC")).toBool();
          p.FontUnderline = field->Value(QStringLiteral("FONTUNDERLINE")).toBool();
          p.FontStrikethru = field->Value(QStringLiteral("FONTSTRIKETHRU")).toBool();
          const QVariant color = field->Value(QStringLiteral("COLOR"));
          if (!color.isNull() && color.toInt() > 0) p.ForeColor = color.toInt();
          p.CurrentX = col * 120;
        }
      } else {
        p.CurrentX = col * 120;
      }
      p.CurrentY = offset + r * 240;
    }
    step = QStringLiteral("Sect.3");
    const QString text = StampCalcTesto(value, format, zeroSupp, decimals, field);
    step = QStringLiteral("Sect.4");
    if (target != -1) p.Print(text);
    if (target != 0 && cells) AggiungiCella(*cells, NumUtente, page, r, col, text);
  };
  QString step = QStringLiteral("Sect.1");
  if (target != 0) {
    body(step);  // a cell's error is the caller's
    return;
  }
  // A drawing error is shown here and goes no further, so the caller carries on with its next
  // value.
  try {
    body(step);
  } catch (const MorvoError& e) {
    VisErrSect(e, QStringLiteral("Sect. StampCalc() - ") + step);
  }
}

// A firstUse of 0 means the first call. Later calls skip the opening and need the connection from
// an earlier one, because the delete uses cn directly.
int StampVid0(int firstUse, std::shared_ptr<db::Connection>& cn, std::shared_ptr<db::Recordset>& rs, const QString& table,
              int& counter) {
  ErrSection s(QStringLiteral("Sect. StampVid0()"));
  const int r = s.run([&] {
    if (firstUse == 0) {
      if (!cn || !cn->isOpen()) {
        cn = std::make_shared<db::Connection>();
        cn->open(Catalogo::Ditte().info());
      }
      rs = ApriTabellaStampa(cn, table);
      ++counter;
    }
    // Only the user's own rows: other workstations print into the same table.
    SvuotaTabellaStampa(*cn, table, NumUtente);
    DoEvents();
    // The recordset was opened before the delete, so it is read again afterwards.
    if (rs && rs->IsOpen()) rs->Requery();
    return 1;
  });
  return r == 1 ? -1 : 0;
}

void StampVid(std::shared_ptr<db::Connection>& cn, std::shared_ptr<db::Recordset>& cells, int firstPage, int /*lastPage*/,
              int landscape, int modal) {
  SetMousePointer(vbHourglass);
  QString step = QStringLiteral("Sect.1 StampVid()");
  std::shared_ptr<db::Recordset> lines;
  try {
    // The recordset only tells whether there is anything to show; the cells themselves are read
    // again from the table for NumUtente.
    if (!cells || cells->RecordCount() == 0) {
      SetMousePointer(vbDefault);
      MsgBox(DizionMsg(145), vbInformation, kProgramTitle);
      return;
    }
    step = QStringLiteral("Sect.2 StampVid()");
    const QVector<CellaStampa> cs = LeggiCelle(*cn, NumUtente);
    step = QStringLiteral("Sect.3 StampVid()");
    const int pageLength = landscape ? CnfLands : CnfPortr;
    // The user's lines must be replaced before they are opened below as the report's source.
    SostituisciRighe(*cn, NumUtente, RigheStampa(cs, firstPage, pageLength));
    step = QStringLiteral("Sect.4 StampVid()");
    lines = ApriRigheStampa(cn, NumUtente);
    if (StmpPar.size() < 10) StmpPar = EmptyTexts(10);
    // The list has at least ten entries by now, so index 0 exists. A first parameter set by the
    // caller is kept.
    if (StmpPar[0].isEmpty()) StmpPar[0] = QStringLiteral("RighePagina+%1").arg(pageLength);
    int mode = 0;
    QString sel;
    StampRpt(modal, mode, 0, PathStampe + QStringLiteral("Varie") + (landscape ? QStringLiteral("1") : QString()) + QStringLiteral(".rpt"),
             FonteStampa::Da(lines), StmpTab, StmpFrm, sel, StmpOrd, StmpPar);
  } catch (const MorvoError& e) {
    VisErrSect(e, step);
  }
  // Reached after an error too, since the handler shows it and does not rethrow.
  if (lines) lines->Close();
  SetMousePointer(vbDefault);
}
