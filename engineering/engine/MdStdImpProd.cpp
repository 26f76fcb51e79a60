#include "engineering/engine/MdStdImpProd.h"

#include "engineering/engine/MdCentri.h"
#include "platform/sys/Format.h"

using namespace morvo;

namespace {
constexpr int32_t kInvalidUseOfNull = 94;
}

int ElabLavCentro(db::Connection& cn, int indice, db::Recordset& fase, Errore& errore) {
  Sezione sect(QStringLiteral("Sect. ElabLavCentro()"), errore);
  return sect.run([&] {
    if (indice < 0) return 0;
    const int n = indice + 1;
    if (n > 10) throw MorvoError(ERR_INVALID_CALL, QStringLiteral("ElabLavCentro"), ErrorText(ERR_INVALID_CALL));
    const QVariant now = fase.Value(QStringLiteral("NUMLAV_CC"));
    if (!now.isNull() && now.toInt() == n) return 0;
    const db::Result r =
        cn.execute(QStringLiteral("SELECT ") + ColonnaCosto(n) + QStringLiteral(" FROM tbCC WHERE CODICE = $1"), {fase.Value(QStringLiteral("CODICE_CC"))});
    QVariant cost = 0.0;
    if (r.rows() > 0) {
      if (r.isNull(0, 0))
        throw MorvoError(kInvalidUseOfNull, QStringLiteral("ElabLavCentro"), QStringLiteral("Invalid use of Null (") + ColonnaCosto(n) + QLatin1Char(')'));
      cost = r.value(0, 0).toDouble();
    }
    // A pending edit of the row is saved first; when it cannot be, nothing is written.
    if (fase.EditMode() != db::adEditNone) fase.Update();
    try {
      fase.SetValue(QStringLiteral("NUMLAV_CC"), n);
      fase.SetValue(QStringLiteral("COSTUNIT_CC"), cost);
      fase.Update();
    } catch (const MorvoError&) {
      fase.CancelUpdate();
      throw;
    }
    return 0;
  });
}

void RigaArtDist1(QString& testo, const db::Recordset& fase, Errore& errore) {
  QString code;
  try {
    code = fase.Value(QStringLiteral("CODICE")).toString().trimmed();
  } catch (const MorvoError&) {
  }
  Sezione sect(QStringLiteral("Sect. RigaArtDist1() (") + code + QLatin1Char(')'), errore);
  testo.clear();
  sect.run([&] {
    const QVariant centre = fase.Value(QStringLiteral("CODICE_CC"));
    const qlonglong c = centre.isNull() ? 0 : centre.toLongLong();
    testo += (c == 0 ? QString() : QString::number(c)).rightJustified(4, QLatin1Char(' '));
    const QVariant desc = fase.Value(QStringLiteral("DESCRIZ_CC"));
    testo += QStringLiteral("  ") + (desc.isNull() ? QString() : desc.toString()).leftJustified(20, QLatin1Char(' '), true);
    const QVariant unit = fase.Value(QStringLiteral("UNITA_MIS1"));
    testo += QStringLiteral("  ") + (unit.isNull() ? QString() : unit.toString()).leftJustified(4, QLatin1Char(' '), true);
    const QVariant q = fase.Value(QStringLiteral("QUANT_CC"));
    QString qt;
    if (!q.isNull()) qt = QString::number(q.toDouble(), 'g', 15).replace(QLatin1Char('.'), DecimalSeparator());
    testo += QStringLiteral("  ") + qt;
    return 0;
  });
}
