#pragma once
// The checks of what a user types into a box: numbers and dates.
#include <QVariant>

#include "core/engine/Denaro.h"

namespace morvo {
class TextBox;
class MaskEdBox;
}  // namespace morvo

// Normalises the number typed into a box, written back in the system's number
// format ("." read as the decimal point, otherwise the system's separators). A
// bound box the user did not change is accepted as it is. A text that is no number
// gives message 223 and the old value back. 0 accepted, -1 rejected.
int VrfNum(morvo::TextBox& ctl, const QVariant& oldValue);
int VrfNum(morvo::MaskEdBox& ctl, const QVariant& oldValue);

// An amount as the user typed or a box shows it (the user's separators, "1.234,50"),
// read exactly: blank is 0. False for a text that is no number, or an amount beyond
// what an amount holds (refused, never cut).
bool ImportoDigitato(const QString& testo, Denaro& importo);
// An amount in the user's form at `decimali` places (0 to 8), rounded half away from
// zero, grouped as every number a user reads ("1.234,50").
QString TestoImporto(const Denaro& importo, int decimali);

// Checks the date typed into a box: "ddmmyy" (digits in the order of FmtData) or a
// text with "/" or "-" as its third character; two-digit years below 50 are 20yy.
// q is the two-digit working year or a mode: 0 checks a changed box, 1 accepts an
// empty one, 1 and 2 leave a rejected text in place. With `yearCheck` the year must
// be q; without it another year than q only warns (message 133). `force` -1 checks
// an unchanged box too. A rejected date gives message 222 and, unless q is 1 or 2,
// the working date in the box, selected, with the focus.
bool VrfData(morvo::MaskEdBox& box, bool yearCheck, int q, int force);
bool VrfData(morvo::TextBox& box, bool yearCheck, int q, int force);
// The same check of a date typed into a grid cell ("ddmmyy", or with "-" or "/"):
// true with `typed` as the six digits the column keeps; false after message 222 (the
// cell keeps its old value).
bool VrfDataCella(QString& typed, bool yearCheck, int q);
