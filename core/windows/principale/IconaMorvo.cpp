#include "core/windows/principale/IconaMorvo.h"

#include <QPainterPath>
#include <QPen>
#include <QPainter>
#include <QPixmap>

QIcon IconaMorvo() {
  static const QIcon icon = [] {
    QIcon i;
    for (int side : {16, 24, 32, 48, 64}) {
      QPixmap pm(side, side);
      pm.fill(Qt::transparent);
      QPainter p(&pm);
      p.setRenderHint(QPainter::Antialiasing);
      const qreal u = side / 16.0;
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(31, 78, 121));
      p.drawRoundedRect(QRectF(0.5 * u, 0.5 * u, 15 * u, 15 * u), 3 * u, 3 * u);
      // A cog's teeth along the lower edge: a firm that makes things.
      p.setBrush(QColor(242, 169, 0));
      p.drawRect(QRectF(2 * u, 12.5 * u, 12 * u, 1.5 * u));
      // The letter is drawn as strokes, not set in a font: the picture is made before
      // the log-in, and a font of its own there costs the start more than the rest.
      QPainterPath m;
      m.moveTo(4 * u, 11 * u);
      m.lineTo(4 * u, 3.5 * u);
      m.lineTo(8 * u, 8.5 * u);
      m.lineTo(12 * u, 3.5 * u);
      m.lineTo(12 * u, 11 * u);
      QPen pen(Qt::white, 2 * u);
      pen.setJoinStyle(Qt::MiterJoin);
      pen.setCapStyle(Qt::FlatCap);
      p.setBrush(Qt::NoBrush);
      p.setPen(pen);
      p.drawPath(m);
      p.end();
      i.addPixmap(pm);
    }
    return i;
  }();
  return icon;
}
