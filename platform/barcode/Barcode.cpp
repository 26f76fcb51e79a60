/*
 * Turns text into bar codes with the Zint library and paints them through QPainter. A name or
 * number is first resolved to a symbology id, then the data is encoded into a list of vector
 * shapes, which are scaled to the target rectangle and drawn. Checking and drawing share the same
 * encoding step, so they refuse the same data. The library is loaded on demand and shared by all
 * calls; if it cannot be loaded, the calls fail with a reason instead of throwing MorvoError.
 */
#include "platform/barcode/Barcode.h"

#include <zint.h>

#include <QHash>
#include <QPainter>
#include <memory>

#include "platform/sys/Libreria.h"
#include "platform/sys/MorvoError.h"

namespace morvo::barcode {
namespace {

// The bar-code library is opened when the first symbol is drawn or checked, not at
// the program's start.
struct Zint {
  // Must stay the first member: members are initialised in order, and each function pointer below
  // is looked up in lib.
  sys::Libreria lib{"libzint.so.2.11", "libzint.so"};
// #f turns the function's name into the symbol to look up, and the :: reaches the header's
// declaration, which the member of the same name would otherwise hide.
#define MORVO_ZINT(f) decltype(&::f) f = lib.funzione<decltype(::f)>(#f)
  MORVO_ZINT(ZBarcode_Buffer_Vector);
  MORVO_ZINT(ZBarcode_Create);
  MORVO_ZINT(ZBarcode_Delete);
  MORVO_ZINT(ZBarcode_Encode);
  MORVO_ZINT(ZBarcode_ValidID);
#undef MORVO_ZINT
};
// nullptr, with the reason, when the library cannot be had.
const Zint* zint(QString* error = nullptr) {
  try {
    // Built once and kept until the program ends. If the constructor throws, the static stays
    // uninitialised and the next call tries again.
    static const Zint z;
    return &z;
  } catch (const MorvoError& e) {
    if (error) *error = e.description();
    return nullptr;
  }
}

struct SymbolDeleter {
  // zint() cannot be null here: a symbol exists only after the library was loaded, and unique_ptr
  // does not call the deleter for a null pointer.
  void operator()(zint_symbol* s) const { zint()->ZBarcode_Delete(s); }
};
using Symbol = std::unique_ptr<zint_symbol, SymbolDeleter>;

// Encodes and lays the symbol out as vectors; nullptr (with the reason) when refused.
Symbol encode(int symbology, const QString& data, bool showText, QString* error) {
  const Zint* z = zint(error);
  if (!z) return nullptr;
  if (symbology <= 0 || !z->ZBarcode_ValidID(symbology)) {
    if (error) *error = QStringLiteral("unknown symbology %1").arg(symbology);
    return nullptr;
  }
  Symbol s(z->ZBarcode_Create());
  s->symbology = symbology;
  // Tells the library that the input is UTF-8, matching the toUtf8() below. These options have to
  // be set before encoding.
  s->input_mode = UNICODE_MODE;
  s->show_hrt = showText ? 1 : 0;
  const QByteArray bytes = data.toUtf8();
  int rc = z->ZBarcode_Encode(s.get(), reinterpret_cast<const unsigned char*>(bytes.constData()), int(bytes.size()));
  // Codes below ZINT_ERROR are success or warnings, so a symbol encoded with a warning is still
  // laid out.
  if (rc < ZINT_ERROR) rc = z->ZBarcode_Buffer_Vector(s.get(), 0);
  if (rc >= ZINT_ERROR || !s->vector) {
    if (error) *error = QString::fromUtf8(s->errtxt);
    return nullptr;
  }
  return s;
}

}  // namespace

// Returns 0 for anything unknown, which encode then refuses. " EAN13 " is trimmed and lowered to
// "ean13" and gives BARCODE_EANX. A number is accepted only if the library confirms it, so it also
// gives 0 when the library is not available, while names need no library.
int SymbologyOf(const QString& name) {
  static const QHash<QString, int> names{
      {QStringLiteral("code128"), BARCODE_CODE128}, {QStringLiteral("code39"), BARCODE_CODE39},
      {QStringLiteral("code93"), BARCODE_CODE93},   {QStringLiteral("ean13"), BARCODE_EANX},
      {QStringLiteral("ean8"), BARCODE_EANX},       {QStringLiteral("ean"), BARCODE_EANX},
      {QStringLiteral("upca"), BARCODE_UPCA},       {QStringLiteral("itf"), BARCODE_C25INTER},
      {QStringLiteral("interleaved2of5"), BARCODE_C25INTER}, {QStringLiteral("codabar"), BARCODE_CODABAR},
      {QStringLiteral("qr"), BARCODE_QRCODE},       {QStringLiteral("qrcode"), BARCODE_QRCODE},
      {QStringLiteral("datamatrix"), BARCODE_DATAMATRIX}, {QStringLiteral("pdf417"), BARCODE_PDF417},
      {QStringLiteral("gs1-128"), BARCODE_GS1_128}, {QStringLiteral("ean128"), BARCODE_GS1_128},
  };
  const QString n = name.trimmed().toLower();
  bool number = false;
  const int id = n.toInt(&number);
  if (number) {
    const Zint* z = zint();
    return id > 0 && z && z->ZBarcode_ValidID(id) ? id : 0;
  }
  return names.value(n, 0);
}

bool Accepts(int symbology, const QString& data, QString* error) {
  return encode(symbology, data, false, error) != nullptr;
}

bool DrawBarcode(QPainter& p, const QRectF& rect, int symbology, const QString& data, bool showText, QString* error) {
  Symbol s = encode(symbology, data, showText, error);
  if (!s) return false;
  const zint_vector* v = s->vector;
  // Nothing to paint counts as success, and the test also keeps the divisions below away from
  // zero.
  if (v->width <= 0 || v->height <= 0 || rect.isEmpty()) return true;
  double sx = rect.width() / v->width, sy = rect.height() / v->height;
  // Matrix codes must stay square; linear codes stretch to the rectangle.
  const bool matrix = symbology == BARCODE_QRCODE || symbology == BARCODE_DATAMATRIX;
  // A 50 by 50 QR code in a 300 by 100 rectangle has factors 6 and 2; both become 2, and the code
  // sits at the top left, not centred.
  if (matrix) sx = sy = std::min(sx, sy);
  p.save();
  p.translate(rect.topLeft());
  p.scale(sx, sy);
  // Shapes are filled without an outline, which would widen the bars.
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::black);
  for (const zint_vector_rect* r = v->rectangles; r; r = r->next)
    p.drawRect(QRectF(r->x, r->y, r->width, r->height));
  for (const zint_vector_hexagon* h = v->hexagons; h; h = h->next)
    p.drawEllipse(QPointF(h->x, h->y), h->diameter / 2, h->diameter / 2);
  for (const zint_vector_circle* c = v->circles; c; c = c->next) {
    // Circles are painted in list order, so a white one can cut a ring out of the black one before
    // it.
    p.setBrush(c->colour ? Qt::white : Qt::black);
    p.drawEllipse(QPointF(c->x, c->y), c->diameter / 2, c->diameter / 2);
  }
  p.setBrush(Qt::NoBrush);
  // Text is drawn with the pen, which was switched off for the shapes.
  p.setPen(Qt::black);
  for (const zint_vector_string* t = v->strings; t; t = t->next) {
    QFont f(QStringLiteral("Liberation Sans"));
    // Sizes are in symbol units, scaled by the painter. A fraction such as 0.6 truncates to 0,
    // which is not a valid font size, hence the minimum of 1.
    f.setPixelSize(std::max(1, int(t->fsize)));
    p.setFont(f);
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(t->text), t->length);
    const double w = t->width > 0 ? t->width : v->width;
    // By default x is the centre of the text. With y = 60 and fsize = 10 the box runs from 50 to
    // 62, leaving a little room below y for descenders.
    QRectF box(t->x - w / 2, t->y - t->fsize, w, t->fsize * 1.2);
    int align = Qt::AlignHCenter;
    // With halign 1 x becomes the left edge, with 2 the right edge.
    if (t->halign == 1) box.moveLeft(t->x), align = Qt::AlignLeft;
    if (t->halign == 2) box.moveRight(t->x), align = Qt::AlignRight;
    p.drawText(box, align | Qt::AlignBottom, text);
  }
  p.restore();
  return true;
}

}  // namespace morvo::barcode
