#include "stock/engine/PropostaPrezzo.h"

#include <cmath>

#include "core/engine/MdConn.h"
#include "core/engine/Globals.h"
#include "platform/db/Connection.h"
#include "lookup/windows/helpers/MdStd.h"
#include "platform/sys/Format.h"

Interruttori Interruttori::Correnti() {
  Interruttori i;
  i.CnfVarSet = ::CnfVarSet;
  i.CnfNoFatMlt = ::CnfNoFatMlt;
  i.CnfNumDecD = ::CnfNumDecD;
  i.CnfLstVndSpp = ::CnfLstVndSpp;
  i.CnfTracOrd = ::CnfTracOrd;
  i.NoPrezAcq = ::NoPrezAcq;
  return i;
}

void CalcUM(CampiRiga& campi, const QString& vrf6, int combo1ListIndex, const QVariant& fattmoltp, int decimals) {
  if (vrf6.trimmed() == QString::number(combo1ListIndex + 1)) return;
  const double f = proposta::Numero(fattmoltp);
  // The unit selector is enabled only for a factor other than 0 and 1.
  if (f == 0) return;
  if (combo1ListIndex == 1) campi.MaskEdBox2 = campi.MaskEdBox2 * f;
  else if (combo1ListIndex == 0) campi.MaskEdBox2 = campi.MaskEdBox2 / f;
  campi.MaskEdBox2 = Arrotonda(campi.MaskEdBox2, decimals).toDouble();
}

namespace proposta {

double Numero(const QVariant& v) {
  if (v.isNull()) return 0;
  bool ok = false;
  const double d = v.toDouble(&ok);
  if (ok && std::isfinite(d)) return d;
  const QString t = v.toString().trimmed();
  if (t.isEmpty()) return 0;
  // A box's text as it shows it ("9.999,00"), read as every box reads it.
  double n = 0;
  if (morvo::ReadNumber(t, n)) return n;
  return morvo::Val(QString(t).replace(QLatin1Char(','), QLatin1Char('.')));
}

bool Vuoto(const QVariant& v) { return v.isNull() || v.toString().trimmed().isEmpty(); }

int Codice(const QString& vrf) { return int(morvo::Val(vrf.trimmed())); }

QString TestoCodice(const QVariant& v) {
  if (v.isNull()) return QString();
  bool ok = false;
  const double d = v.toDouble(&ok);
  if (ok && d == std::floor(d)) return QString::number(qlonglong(d));
  return v.toString().trimmed();
}

QString CatalogoArticoli() {
  QString name = QStringLiteral("ARTICOLI");
  DefCatalogDB(name, PathDitta);
  return name;
}

QString TabellaArticoli(const QString& table) {
  return morvo::db::SafeName(CatalogoArticoli() + QLatin1Char('.') + table);
}

}  // namespace proposta
