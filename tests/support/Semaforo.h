#pragma once
// The lamp a status light shows lit, read from its picture: "rosso", "giallo",
// "verde", or empty when the picture has no lamp of a clear colour.
#include <QColor>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QString>

namespace morvo::test {

inline QString LampadaAccesa(const QLabel* light) {
  const QImage img = light->pixmap().toImage();
  QColor best;
  int score = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) {
      const QColor c = img.pixelColor(x, y);
      const int s = c.alpha() < 200 ? 0 : c.hsvSaturation() * c.value();
      if (s > score) {
        score = s;
        best = c;
      }
    }
  if (score < 180 * 180) return QString();
  const int h = best.hsvHue();
  if (h < 20 || h > 340) return QStringLiteral("rosso");
  if (h >= 40 && h <= 65) return QStringLiteral("giallo");
  if (h >= 90 && h <= 160) return QStringLiteral("verde");
  return QString();
}

}  // namespace morvo::test
