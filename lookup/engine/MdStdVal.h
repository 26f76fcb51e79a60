#pragma once
// Values and texts the engines and the windows share: rounding, the VAT added to or
// taken out of an amount, the Italian tax codes, fixed-length texts. The windows' forms that read the company's decimals and
// currency (Arrotonda with Null decimals, Arrotonda0 without the currency) are in
// lookup/windows/helpers/MdStd.h.
#include <QString>
#include <QVariant>

#include "core/engine/Denaro.h"

// Rounds half away from zero on the decimal digits of the value (written with at
// most ten decimals); magnitudes below 0.000001 give 0, a value without fraction
// comes back unchanged. Decimals outside 0 to 10 count as the nearest of them.
// Throws MorvoError (type mismatch) for a value that is no number.
QVariant Arrotonda(const QVariant& value, int decimals);
// The same rule worked on the text of |v| written with ten decimals (`value` the
// Variant v came from, `dec` 0 to 10): what Arrotonda gives, the slower way, for a
// value too large for its integers.
QVariant ArrotondaScritto(double v, const QVariant& value, int dec);
// The same with the decimals as a value (a number, or a text in the system's number
// format): a Null `decimals` becomes `numDec`, also for the caller.
QVariant Arrotonda(const QVariant& value, QVariant& decimals, int numDec);

// Rounds to whole units (written back into `value`), and for the lira (currency
// code 3) then to thousands.
QVariant Arrotonda0(QVariant& value, int codValuta);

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

// The value with its percentage added (mode 0) or taken off (mode 1), rounded half
// away from zero to the decimals when they are above 0. A Null percentage counts as 0;
// any other mode gives 0.
Denaro CalcTotIvato(int mode, const Denaro& value, const QVariant& percent, int decimals);

// The VAT contained in a gross amount at one of the rates 22, 21, 20, 10, 5 and 4:
// the gross less the gross divided by (1 + rate / 100) rounded to `decimals` (the
// company's NumDec); 0 for any other rate.
Denaro CalcScorp(float rate, const Denaro& gross, int decimals);
