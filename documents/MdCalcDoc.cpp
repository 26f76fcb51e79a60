/*
 * Fills a line's price and discount boxes from a price level, and adjusts amounts by a percentage
 * or a factor, with no state kept between calls.
 */
#include "documents/MdCalcDoc.h"

#include "core/db/MdErr.h"
#include "core/startup/Globals.h"
#include "lookup/helpers/MdStd.h"
#include "platform/db/Recordset.h"

using namespace morvo;

int GestScont(PrezzoSconti& boxes, const db::Recordset& row, int n) {
  boxes = PrezzoSconti{};
  ErrSection sect(QStringLiteral("Sect. GestScont()"));
  return sect.run([&] {
    const auto put = [&row](double& box, const QString& column) {
      const QVariant v = row.Value(column);
      if (!v.isNull()) box = v.toDouble();
    };
    if (n == 0) {
      put(boxes.prezzo, QStringLiteral("PREZZ_VEN1"));
    } else if (n == 1) {
      put(boxes.prezzo, QStringLiteral("PREZZ_LIST"));
      put(boxes.sconto, QStringLiteral("SCONTO"));
      put(boxes.sconto2, QStringLiteral("SCONTO200"));
      put(boxes.sconto3, QStringLiteral("SCONTO204"));
    } else if (n >= 2 && n <= 4) {
      // Level 3, for instance, reads PREZZ_LIS3, SCONTO3, SCONTO202 and SCONTO206.
      put(boxes.prezzo, QStringLiteral("PREZZ_LIS%1").arg(n));
      put(boxes.sconto, QStringLiteral("SCONTO%1").arg(n));
      put(boxes.sconto2, QStringLiteral("SCONTO%1").arg(n + 199));
      put(boxes.sconto3, QStringLiteral("SCONTO%1").arg(n + 203));
    } else {
      throw MorvoError(ERR_INVALID_CALL, QStringLiteral("GestScont"),
                       QStringLiteral("There is no purchase level %1.").arg(n));
    }
    return 0;
  });
}

double CalcTotIvato(int mode, double value, const QVariant& percent, int decimals) {
  const double p = percent.isNull() ? 0 : percent.toDouble();
  double r = value;
  // The percentage is taken of the value itself in both modes: at 22, mode 0 turns 100 into 122,
  // while mode 1 turns 122 into 95.16, not 100. With another mode the value is only rounded.
  if (mode == 0) r = value + value * p / 100;
  else if (mode == 1) r = value - value * p / 100;
  if (decimals > 0) r = Arrotonda(r, decimals).toDouble();
  return r;
}

double ElabFatMlt6(double value, const QVariant& factor, const QVariant& unused) {
  Q_UNUSED(unused);
  double result = value;
  ErrSection sect(QStringLiteral("Sect. ElabFatMlt6()"));
  sect.run([&] {
    const double f = factor.isNull() ? 1.0 : factor.toDouble();
    if (value == 0 || !(f > 0)) return 0;
    // Only the increase is rounded, so further decimals of the value stay: with NumDec 2, 10.005
    // at factor 1.1 gains 1.00 and gives 11.005.
    result = value + Arrotonda(value * f - value, NumDec).toDouble();
    return 0;
  });
  return result;
}
