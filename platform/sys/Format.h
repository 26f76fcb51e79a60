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

// The value of a text's leading number, as the old Val did: blanks are skipped, a
// "." is the decimal point, reading stops at the first other character; 0 for none.
double Val(const QString& text);

}  // namespace morvo
