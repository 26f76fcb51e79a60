#include "platform/forms/ImageList.h"

#include <QColor>
#include <QFileInfo>
#include <QPainter>
#include <QPixmap>

namespace morvo {

ImageList::ImageList(QString name, QString folder) : name_(std::move(name)), folder_(std::move(folder)) {}

QIcon ImageList::FileImage(const QString& key) const {
  if (folder_.isEmpty()) return QIcon();
  for (const char* ext : {".png", ".gif", ".jpg", ".ico"}) {
    const QString f = folder_ + QLatin1Char('/') + key + QLatin1String(ext);
    if (QFileInfo::exists(f)) return QIcon(f);
  }
  return QIcon();
}

QIcon ImageList::ListImage(const QString& key) const {
  auto it = cache_.constFind(key);
  if (it != cache_.constEnd()) return *it;
  QIcon icon;
  if (!folder_.isEmpty())
    for (const char* ext : {".png", ".gif", ".jpg", ".ico"}) {
      const QString f = folder_ + QLatin1Char('/') + key + QLatin1String(ext);
      if (QFileInfo::exists(f)) {
        icon = QIcon(f);
        break;
      }
    }
  if (icon.isNull()) {
    QPixmap pm(24, 24);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor c = QColor::fromHsv(int(qHash(key) % 360), 140, 190);
    p.setBrush(c);
    p.setPen(c.darker(140));
    p.drawRoundedRect(1, 1, 22, 22, 5, 5);
    p.setPen(Qt::white);
    QFont f = p.font();
    f.setPixelSize(11);
    f.setBold(true);
    p.setFont(f);
    QString initials;
    for (const QString& part : QString(key).replace(QLatin1Char('_'), QLatin1Char(' ')).split(QLatin1Char(' '), Qt::SkipEmptyParts))
      if (initials.size() < 2) initials += part.at(0).toUpper();
    p.drawText(QRect(0, 0, 24, 24), Qt::AlignCenter, initials);
    p.end();
    icon = QIcon(pm);
  }
  cache_.insert(key, icon);
  return icon;
}

}  // namespace morvo
