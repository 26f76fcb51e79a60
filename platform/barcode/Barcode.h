#pragma once
// Bar codes: one function draws a symbol into a rectangle of a painter, so reports,
// labels and badges print them on screen, printer and PDF alike.
#include <QRectF>
#include <QString>

class QPainter;

namespace morvo::barcode {

// The zint symbology of a name ("code128", "ean13", "qr", "datamatrix" ...) or of a
// number as zint numbers them; 0 when unknown.
int SymbologyOf(const QString& name);

// Draws `data` as a symbol of `symbology` scaled into `rect` (the symbol keeps its
// proportions for two-dimensional codes). With `showText` the human-readable text is
// drawn under linear codes. False, and nothing drawn, when the symbology refuses the
// data (or is unknown); `error` then receives zint's reason.
bool DrawBarcode(QPainter& painter, const QRectF& rect, int symbology, const QString& data, bool showText,
                 QString* error = nullptr);

// Whether the symbology accepts the data, without drawing.
bool Accepts(int symbology, const QString& data, QString* error = nullptr);

}  // namespace morvo::barcode
