#include "core/windows/principale/IconaMorvo.h"

#include <QFont>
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
      p.setRenderHint(QPainter::TextAntialiasing);
      const qreal u = side / 16.0;
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(31, 78, 121));
      p.drawRoundedRect(QRectF(0.5 * u, 0.5 * u, 15 * u, 15 * u), 3 * u, 3 * u);
      // A cog's teeth along the lower edge: a firm that makes things.
      p.setBrush(QColor(242, 169, 0));
      p.drawRect(QRectF(2 * u, 12.5 * u, 12 * u, 1.5 * u));
      QFont f(QStringLiteral("Liberation Sans"));
      f.setBold(true);
      f.setPixelSize(int(11 * u));
      p.setFont(f);
      p.setPen(Qt::white);
      p.drawText(QRectF(0, 0, side, 12.5 * u), Qt::AlignCenter, QStringLiteral("M"));
      p.end();
      i.addPixmap(pm);
    }
    return i;
  }();
  return icon;
}
