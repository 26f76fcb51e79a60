#pragma once
// Values and texts the engines and the windows share: rounding, the Italian tax
// codes, fixed-length texts.
#include <QString>
#include <QVariant>

// Rounds half away from zero on the decimal digits of the value (written with at
// most ten decimals); magnitudes below 0.000001 give 0, a value without fraction
// comes back unchanged. A Null `decimals` becomes NumDec, also for the caller.
// Throws MorvoError (type mismatch) for a value that is no number.
QVariant Arrotonda(const QVariant& value, QVariant& decimals);
QVariant Arrotonda(const QVariant& value, int decimals);

// Rounds to whole units (written back into `value`), and for the lira (CodValuta 3)
// then to thousands.
QVariant Arrotonda0(QVariant& value);

// The Italian VAT number: blank, or eleven digits with the right check digit. The
// argument is trimmed.
bool CheckPiva(QString& piva);
// The Italian fiscal code: blank, or sixteen characters whose last one (in any
// case) is the check letter of the first fifteen (letters in place of digits allowed).
bool CheckCF(const QString& cf);

// The text padded with blanks and cut to exactly n characters.
QString FixLen(const QString& text, int n);
// The first text, shortened at its end so that it and `second` fit in `limit`.
QString FixLen1(const QString& text, const QString& second, int limit);
