/*
 * Finds the picture of a key, first as a file in the folder, then by drawing it. ListImage tries
 * the folder's files, then the traffic light, then a tile with initials, and keeps the result in a
 * cache, so a key is looked up on disk or painted once per list. FileImage shares only the file
 * search: it neither reads nor fills the cache, and gives a null icon when nothing is found.
 */
#include "platform/forms/ImageList.h"

#include <QColor>
#include <QFileInfo>
#include <QPainter>
#include <QPixmap>

namespace morvo {

ImageList::ImageList(QString name, QString folder) : name_(std::move(name)), folder_(std::move(folder)) {}

QIcon ImageList::FileImage(const QString& key) const {
  if (folder_.isEmpty()) return QIcon();
  // The order of the extensions decides when a key has several files: a .png wins over a .gif of
  // the same name.
  for (const char* ext : {".png", ".gif", ".jpg", ".ico"}) {
    const QString f = folder_ + QLatin1Char('/') + key + QLatin1String(ext);
    if (QFileInfo::exists(f)) return QIcon(f);
  }
  return QIcon();
}

namespace {

// A traffic light of three lamps, the one of the state lit: green at the bottom,
// yellow in the middle, red at the top, as a road light stands.
QIcon trafficLight(const QString& key) {
  // Counts the lamps from the top: 0 red, 1 yellow, 2 green. Any other key leaves -1 and gets a
  // null icon, which sends ListImage on to the tile.
  int lit = -1;
  if (key.compare(QLatin1String("SLRed"), Qt::CaseInsensitive) == 0) lit = 0;
  else if (key.compare(QLatin1String("SLYellow"), Qt::CaseInsensitive) == 0) lit = 1;
  else if (key.compare(QLatin1String("SLGreen"), Qt::CaseInsensitive) == 0) lit = 2;
  if (lit < 0) return QIcon();
  QIcon icon;
  for (int side : {24, 48}) {
    QPixmap pm(side, side);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // The shape is laid out on a 24-unit square: u is 1 for the 24-pixel picture and 2 for the
    // 48-pixel one, so both keep the same proportions.
    const qreal u = side / 24.0;
    p.setPen(QPen(QColor(20, 20, 20), u));
    p.setBrush(QColor(55, 55, 55));
    p.drawRoundedRect(QRectF(6.5 * u, 0.5 * u, 11 * u, 23 * u), 3 * u, 3 * u);
    const QColor on[3] = {QColor(230, 30, 30), QColor(250, 200, 0), QColor(30, 200, 50)};
    for (int i = 0; i < 3; ++i) {
      const QColor c = i == lit ? on[i] : on[i].darker(400);
      p.setPen(Qt::NoPen);
      p.setBrush(c);
      // Lamp centres lie at 4.5, 12 and 19.5 units from the top; in the 48-pixel picture that is
      // 9, 24 and 39 pixels.
      p.drawEllipse(QPointF(12 * u, (4.5 + 7.5 * i) * u), 3.2 * u, 3.2 * u);
    }
    p.end();
    icon.addPixmap(pm);
  }
  return icon;
}

}  // namespace

QIcon ImageList::ListImage(const QString& key) const {
  // The cache is keyed by the key alone, whatever folder its picture came from.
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
  if (icon.isNull()) icon = trafficLight(key);
  if (icon.isNull()) {
    QPixmap pm(24, 24);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // The hue comes from the key's hash, so it does not depend on the order in which keys are
    // asked for; two keys may still share one.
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
    // Takes the first letter of the first two words, split at underscores and spaces:
    // "print_preview" gives "PP", "save" gives "S".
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
