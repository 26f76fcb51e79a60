#include "platform/forms/Stile.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace morvo {
namespace {

// Two chevrons pointing right (a horizontal bar's hidden tools lie to its right) or
// down, in the palette's text colour.
QIcon freccia(bool horizontal) {
  QIcon icon;
  const QColor ink = QApplication::palette().color(QPalette::ButtonText);
  for (int side : {16, 24, 32}) {
    QPixmap pm(side, side);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal u = side / 16.0;
    QPainterPath path;
    for (qreal x : {4.5, 8.5}) {
      path.moveTo(x * u, 4.5 * u);
      path.lineTo((x + 3) * u, 8 * u);
      path.lineTo(x * u, 11.5 * u);
    }
    if (!horizontal) {
      QTransform t;
      t.translate(side, 0);
      t.rotate(90);
      path = t.map(path);
    }
    p.setPen(QPen(ink, 1.5 * u, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path);
    p.end();
    icon.addPixmap(pm);
  }
  return icon;
}

}  // namespace

Stile::Stile() = default;

QIcon Stile::standardIcon(StandardPixmap sp, const QStyleOption* option, const QWidget* widget) const {
  if (sp == SP_ToolBarHorizontalExtensionButton || sp == SP_ToolBarVerticalExtensionButton) {
    // Right to left, a horizontal bar's hidden tools lie to its left: mirrored.
    const bool horizontal = sp == SP_ToolBarHorizontalExtensionButton;
    static const QIcon right = freccia(true), down = freccia(false);
    if (!horizontal) return down;
    if (QApplication::layoutDirection() == Qt::RightToLeft) {
      static const QIcon left = [] {
        QIcon i;
        for (const QSize& s : right.availableSizes())
          i.addPixmap(right.pixmap(s).transformed(QTransform().scale(-1, 1)));
        return i;
      }();
      return left;
    }
    return right;
  }
  return QProxyStyle::standardIcon(sp, option, widget);
}

void ImpostaStile() { QApplication::setStyle(new Stile); }

}  // namespace morvo
