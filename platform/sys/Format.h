#pragma once
// Values written by a format pattern in the notation the windows' designs and
// layouts use: numbers ("#,##0.00", "0#-##-##", "000000", "0.00%", sections
// "pos;neg;zero"), dates and times ("dd/mm/yy", "dd-mm-yyyy", "hh:mm", "hh:mm AM/PM").
#include <QChar>
#include <QString>
#include <QVariant>

namespace morvo {

// The separators numbers are written with (Italian by default).
void SetNumberSeparators(QChar decimal, QChar group);
QChar DecimalSeparator();
QChar GroupSeparator();

// The one way a number a user reads is written (amounts, quantities, percentages, in
// grids, boxes and prints): thousands grouped, `decimals` places rounded half away
// from zero, in the separators of SetNumberSeparators: "1.234,50", zero "0,00"
// (never ",00" nor "-0,00"). Places from `decimals` up to `maxDecimals` show only
// when they are not zero ("#,##0.###": 4 is "4", 4.5 is "4,5", never "4,").
QString FormatNumero(double value, int decimals, int maxDecimals = -1);

// A value written with a pattern; an empty pattern writes it as it stands. A number
// pattern of an amount
// ("#,##0.00", "#,###.#0", "0.0%") writes through FormatNumero.
QString Format(const QVariant& value, const QString& pattern);

// A number shown with no pattern of its own (a print's field, a number joined to its
// label): as many places as it has, up to six, in the user's decimal separator and
// ungrouped, as a document number or a year is ("48", "48,5", "2026").
QString FormatLibero(double value);

// A number as a user types it and a box shows it, in the separators of SetNumberSeparators
// (Italian: "1.234,5", "1234,5"); a text with a point and no decimal separator reads the
// point as the decimal point ("2.35", the point of the numeric keypad). False for a text
// that is no number as a whole (blank, letters, "1,2,3").
bool ReadNumber(const QString& text, double& value);
// The same reading giving the number's decimal text with a point ("1234.5",
// "-0.25", "1e3"), never through a double: what an amount typed is read from.
bool ReadNumberText(const QString& text, QString& decimal);
// A number given as decimal text with a point ("1234.5", "-0.005") written as
// FormatNumero writes it, at `decimals` places; the text must hold no more places
// than that (the caller rounds first). Empty for a text that is no such number.
QString FormatNumeroTesto(const QString& decimal, int decimals);

// The value of a text's leading number, as the old Val did: blanks are skipped, a
// "." is the decimal point, reading stops at the first other character; 0 for none.
double Val(const QString& text);

}  // namespace morvo
