#include "platform/report/Render.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QHash>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QTemporaryFile>
#include <cstdio>
#include <vector>

#include "platform/barcode/Barcode.h"

namespace morvo::report {

namespace {
QFont qfont(const FontSpec& f) {
  QFont q(InstalledFamily(f.family));
  // One unit is one twip: a point is 20 of them.
  q.setPixelSize(std::max(1, int(f.size * 20 + 0.5)));
  q.setBold(f.bold);
  q.setItalic(f.italic);
  q.setUnderline(f.underline);
  q.setStyleStrategy(QFont::PreferOutline);
  return q;
}

// The part of a text that fits its box: a field never runs into the next column, on
// screen, on paper or in a PDF (where text cut by a clip alone still reads back whole).
QString fitted(const QFontMetricsF& fm, const QString& t, qreal width) {
  if (fm.horizontalAdvance(t) <= width) return t;
  qsizetype lo = 0, hi = t.size();
  while (lo < hi) {
    const qsizetype mid = (lo + hi + 1) / 2;
    if (fm.horizontalAdvance(t.left(mid)) <= width) lo = mid;
    else hi = mid - 1;
  }
  // Never half of a surrogate pair.
  if (lo > 0 && t.at(lo - 1).isHighSurrogate()) --lo;
  return t.left(lo);
}

// The fonts of one painting (a page, or every page of a print or PDF): each distinct
// font made once with its metrics on the painter's device, and the width of each text
// measured once a font (a report repeats its codes, units and headings row after row).
class Caratteri {
 public:
  explicit Caratteri(QPainter& p) : p_(p) {}

  // Makes `f` the painter's font (only when it changes) and returns its index.
  int usa(const FontSpec& f) {
    int i = 0;
    for (; i < int(fonts_.size()); ++i)
      if (stesso(fonts_[i].spec, f)) break;
    if (i == int(fonts_.size())) {
      p_.setFont(qfont(f));
      // The metrics of the font as the painter resolved it for its device, as drawn.
      fonts_.push_back(Font{f, p_.font(), QFontMetricsF(p_.font(), p_.device()), {}});
    } else if (i != corrente_) {
      p_.setFont(fonts_[i].font);
    }
    corrente_ = i;
    return i;
  }
  // The part of `t` that fits `width` in the current font.
  QString adattato(const QString& t, qreal width) {
    Font& f = fonts_[corrente_];
    auto it = f.larghezze.constFind(t);
    if (it == f.larghezze.constEnd()) {
      // A bound on what is kept: a report of distinct texts measures them anew.
      if (f.larghezze.size() >= 4096) f.larghezze.clear();
      it = f.larghezze.insert(t, f.metrics.horizontalAdvance(t));
    }
    if (*it <= width) return t;
    return fitted(f.metrics, t, width);
  }
  // The pen of a text in `c`, set only when it changes.
  void colore(const QColor& c) {
    if (penna_ && c == colore_) return;
    p_.setPen(c);
    colore_ = c;
    penna_ = true;
  }
  // After something else set the painter's pen or font (a line, a box, a barcode, a
  // page's restore): the next text sets its own again.
  void daCapo() {
    penna_ = false;
    corrente_ = -1;
  }

 private:
  static bool stesso(const FontSpec& a, const FontSpec& b) {
    return a.size == b.size && a.bold == b.bold && a.italic == b.italic && a.underline == b.underline && a.family == b.family;
  }
  struct Font {
    FontSpec spec;
    QFont font;
    QFontMetricsF metrics;
    QHash<QString, qreal> larghezze;
  };
  QPainter& p_;
  std::vector<Font> fonts_;
  int corrente_ = -1;
  QColor colore_;
  bool penna_ = false;
};

void paintPage(QPainter& p, const Document& doc, int index, double dpiX, double dpiY, Caratteri& caratteri) {
  if (index < 0 || index >= doc.pages.size()) return;
  p.save();
  p.scale(dpiX / 1440.0, dpiY / 1440.0);
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setRenderHint(QPainter::TextAntialiasing, true);
  // save() and restore() put the painter's pen and font back: the page sets its own.
  caratteri.daCapo();
  const QString page = QString::number(index + 1), pages = QString::number(doc.pages.size());
  for (const Op& op : doc.pages[index].ops) {
    switch (op.kind) {
      case Op::Text: {
        caratteri.usa(op.font);
        caratteri.colore(op.font.color);
        const QString t = op.pageNumbers ? QString(op.text).replace(QLatin1String("%1"), page).replace(QLatin1String("%2"), pages)
                                         : op.text;
        const QString shown = caratteri.adattato(t, op.rect.width());
        p.drawText(op.rect, op.align | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip, shown);
        break;
      }
      case Op::Line:
        p.setPen(QPen(Qt::black, op.pen));
        caratteri.daCapo();
        p.drawLine(op.rect.topLeft(), op.rect.bottomRight() + QPoint(1, 1));
        break;
      case Op::Box:
        p.setPen(QPen(Qt::black, op.pen));
        caratteri.daCapo();
        p.setBrush(Qt::NoBrush);
        p.drawRect(op.rect);
        break;
      case Op::Image:
        if (op.image) p.drawImage(QRectF(op.rect), *op.image);
        break;
      case Op::Barcode:
        barcode::DrawBarcode(p, op.rect, op.symbology, op.text, op.showText);
        caratteri.daCapo();
        break;
    }
  }
  p.restore();
}
}  // namespace

QPageLayout LayoutOf(const Document& doc) {
  const bool wide = doc.pageWidth > doc.pageHeight;
  const QSizeF inches = wide ? QSizeF(doc.pageHeight / 1440.0, doc.pageWidth / 1440.0)
                             : QSizeF(doc.pageWidth / 1440.0, doc.pageHeight / 1440.0);
  return QPageLayout(QPageSize(inches, QPageSize::Inch), wide ? QPageLayout::Landscape : QPageLayout::Portrait,
                     QMarginsF(0, 0, 0, 0));
}

void PaintPage(QPainter& p, const Document& doc, int index, double dpiX, double dpiY) {
  Caratteri caratteri(p);
  paintPage(p, doc, index, dpiX, dpiY, caratteri);
}

QImage PageImage(const Document& doc, int index, double dpi) {
  const int w = int(doc.pageWidth * dpi / 1440.0 + 0.5), h = int(doc.pageHeight * dpi / 1440.0 + 0.5);
  QImage img(std::max(1, w), std::max(1, h), QImage::Format_RGB32);
  img.fill(Qt::white);
  QPainter p(&img);
  PaintPage(p, doc, index, dpi, dpi);
  return img;
}

void WritePdf(const Document& doc, const QString& localPath, const QString& title) {
  const QFileInfo fi(localPath);
  QTemporaryFile tmp(fi.absolutePath() + QStringLiteral("/.") + fi.fileName() + QStringLiteral(".XXXXXX"));
  if (!tmp.open())
    throw MorvoError(ERR_PATH_FILE_ACCESS, QStringLiteral("Report"), QStringLiteral("cannot write %1").arg(localPath));
  {
    QPdfWriter w(&tmp);
    w.setResolution(1440);
    w.setTitle(title.isEmpty() ? doc.name : title);
    w.setCreator(QStringLiteral("Morvo"));
    w.setPageLayout(LayoutOf(doc));
    QPainter p(&w);
    Caratteri caratteri(p);
    for (int i = 0; i < doc.pages.size(); ++i) {
      if (i > 0) w.newPage();
      paintPage(p, doc, i, 1440, 1440, caratteri);
    }
    p.end();
  }
  tmp.close();
  // The finished file takes the name at once: a reader never sees half of it.
  if (std::rename(QFile::encodeName(tmp.fileName()).constData(), QFile::encodeName(localPath).constData()) != 0)
    throw MorvoError(ERR_PATH_FILE_ACCESS, QStringLiteral("Report"), QStringLiteral("cannot write %1").arg(localPath));
  tmp.setAutoRemove(false);
  QFile::setPermissions(localPath, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                       QFileDevice::ReadOther);
}

void PrintDocument(const Document& doc, QPrinter& printer, int from, int to) {
  printer.setFullPage(true);
  printer.setPageLayout(LayoutOf(doc));
  QPainter p(&printer);
  Caratteri caratteri(p);
  const int first = from > 0 ? from - 1 : 0, last = to > 0 ? std::min(to, int(doc.pages.size())) - 1 : doc.pages.size() - 1;
  for (int i = first; i <= last; ++i) {
    if (i > first) printer.newPage();
    paintPage(p, doc, i, printer.logicalDpiX(), printer.logicalDpiY(), caratteri);
  }
  p.end();
}

}  // namespace morvo::report
