#include "planning/engine/MdOForn.h"

#include <algorithm>
#include <cmath>

#include "core/engine/MdDiz.h"
#include "platform/db/Connection.h"

using namespace morvo;

namespace {

double tondo(double v, int decimali) {
  const double f = std::pow(10.0, std::clamp(decimali, 0, 10));
  return std::round(v * f) / f;
}

// a factor of 0 or none would make every total and discount 0 or a division by zero
double fattore(const QVariant& v) {
  const double f = v.isNull() ? 0 : v.toDouble();
  return f == 0 ? 1 : f;
}

}  // namespace

double TotaleOForn(const RigaOForn& r, int cnfNoFatMlt, bool cnfDC, int decimali) {
  const double q = r.quantita, p = r.prezzo;
  if (!(q > 0) || p == 0) return 0;
  double t = fattore(r.valuta) * p;
  if (cnfNoFatMlt != 4 && cnfDC) t = q * t;
  t = t - r.sconto * t / 100;
  if (!r.sconto1.isNull()) t = t - t * r.sconto1.toDouble() / 100;
  if (!r.sconto2.isNull()) t = t - t * r.sconto2.toDouble() / 100;
  if (cnfNoFatMlt != 4 && !cnfDC) return tondo(q * t, decimali);
  return tondo(t, decimali);
}

double ScontoDaTotaleOForn(double totale, const RigaOForn& r, int decimali) {
  if (totale == 0 || r.prezzo == 0 || r.quantita == 0) return 0;
  // the total is of the whole row: it is weighed against the row's undiscounted
  // amount, not the price of one piece (a total of 150 on two pieces at 100 is 25%)
  const double lordo = fattore(r.valuta) * r.quantita * r.prezzo;
  if (totale >= lordo) return 0;
  const double d = 100 * totale / lordo - 100;
  if (d > 100) return 0;
  return tondo(std::fabs(d), decimali);
}

int PreparaOrdiniOForn(db::Connection& cn, const ContestoDitta& ditta, const IngressoPianiffOF1& in, EsitoOForn& out) {
  out = EsitoOForn{};
  const QString t = db::SafeName(ditta.nomeCatalogo(Db::Produz).toLower() + QStringLiteral(".tbOrdForn"));
  const db::Result r = cn.execute(
      QStringLiteral("SELECT count(*), count(*) FILTER (WHERE COALESCE(CODICE_CF, 0) = 0) FROM %1 WHERE CODPIAN = $1 AND ELAB = 0").arg(t),
      {in.piano});
  if (r.value(0, 0).toLongLong() == 0) {
    out.messaggio = 145;
    return 0;
  }
  if (r.value(0, 1).toLongLong() > 0) {
    out.messaggio = 707;
    return 0;
  }
  return PianiffOF1(cn, ditta, in, out.gruppi);
}

QString TipoEmissioneOForn(int oflanccar) {
  if (oflanccar == 2) return QStringLiteral("RC");
  if (oflanccar > 0) return QStringLiteral("OF");
  return QString();
}

int EmettiOrdiniOForn(db::Connection& cn, const ContestoDitta& ditta, const IngressoPianiffOF2& in, EsitoOForn& out) {
  out = EsitoOForn{};
  const int r = PianiffOF2(cn, ditta, in, out.ordini);
  out.messaggio = out.ordini.messaggio;
  return r;
}
