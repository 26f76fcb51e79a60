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

// A value written with a pattern; an empty pattern writes it as it stands.
QString Format(const QVariant& value, const QString& pattern);

// A number as a user types it and a box shows it, in the separators of SetNumberSeparators
// (Italian: "1.234,5", "1234,5"); a text with a point and no decimal separator reads the
// point as the decimal point ("2.35", the point of the numeric keypad). False for a text
// that is no number as a whole (blank, letters, "1,2,3").
bool ReadNumber(const QString& text, double& value);

// The value of a text's leading number, as the old Val did: blanks are skipped, a
// "." is the decimal point, reading stops at the first other character; 0 for none.
double Val(const QString& text);

}  // namespace morvo
