#pragma once
// Numbers in the boxes of the line-entry dialog: read as the user typed them and
// written in the box's display format.
#include <QString>
#include <QVariant>

#include "core/engine/Denaro.h"

namespace morvo {
class MaskEdBox;
}

namespace seeka {

// The number a box shows: the system's separators ("1.234,50"), or a "." as the
// decimal point when the text has no decimal comma ("2.5"). An empty text is 0;
// `ok` is false for a text that is no number.
double Numero(const QString& text, bool* ok = nullptr);
// The amount a box shows, from its digits (never through a double); blank and a
// text that is no amount are 0, as Numero reads them.
Denaro Importo(const QString& text);
// Whether a box holds nothing but blanks.
bool Vuota(const QString& text);
// A value in the display format of the box (its "Format" property).
QString Testo(const morvo::MaskEdBox* box, double value);
// An amount in that format, from its exact digits.
QString Testo(const morvo::MaskEdBox* box, const Denaro& value);
// A number as the user would type it ("1,5"), without grouping.
QString Scritto(double value);
QString Scritto(const Denaro& value);
// A column value as a number (Null and blanks 0).
double Valore(const QVariant& v);

}  // namespace seeka
