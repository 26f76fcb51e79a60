/*
 * Works out the amounts of one document line and evaluates the small formula of its quantity and
 * price step. RegoleRiga::Di takes the switches from the company's settings, and CalcTot applies
 * them to the values entered. Inside CalcTot the line amount and the unit amount run side by side
 * through the same percentages and factors, and are rounded before VAT and margin are taken from
 * them. RisultatoFormula stands apart from this and answers bad input with false.
 */
#include "stock/engine/MdTotRiga.h"

#include <algorithm>
#include <cmath>

#include "documents/engine/MdCalcDoc.h"
#include "lookup/engine/MdStdVal.h"

RegoleRiga RegoleRiga::Di(const ContestoDitta& ditta) {
  RegoleRiga r;
  r.dc = ditta.CnfDC;
  r.noFatMlt = ditta.CnfNoFatMlt;
  r.numDecD = ditta.CnfNumDecD;
  r.numDec = ditta.NumDec;
  return r;
}

namespace {

Denaro arrotonda(const Denaro& v, int decimals) { return v.arrotondato(std::clamp(decimals, 0, Denaro::kDecimali)); }

}  // namespace

TotaliRiga CalcTot(const VociRiga& v, const RegoleRiga& r) {
  TotaliRiga out;
  const Denaro a = v.prezzo.per(Fattore::Di(v.cambio));
  Denaro t = a, u = a;
  // The side of the rounding on which the quantity falls changes the total: a unit of 0.333,
  // quantity 3 and two decimals give 1.00 here (0.999 rounded), but 0.99 when the multiplication
  // waits until after the rounding.
  if (r.noFatMlt != 4 && r.dc) t = a.per(Fattore::Di(v.quantita));
  if (r.noFatMlt == 6 && v.fattore) {
    // The factor raises the amount by a rounded increment; the quantity does not
    // multiply it here, with CnfDC neither.
    t = ElabFatMlt6(a, *v.fattore, r.numDec);
    u = t;
  }
  const auto sconta = [&](double d) {
    const Fattore f = Fattore::Di(d);
    t -= t.percento(f);
    u -= u.percento(f);
  };
  if (v.ricarScon) {
    sconta(v.sconto1);
  } else {
    const Fattore f = Fattore::Di(v.sconto1);
    t += t.percento(f);
    u += u.percento(f);
  }
  // The second and third discounts also follow a markup: 100 with a markup of 20 and a second
  // discount of 10 goes to 120, then 108.
  if (v.sconto2) sconta(*v.sconto2);
  if (v.sconto3) sconta(*v.sconto3);
  if ((r.noFatMlt == 1 || r.noFatMlt == 4) && v.fattore && *v.fattore != 0) {
    const Fattore f = Fattore::Di(*v.fattore);
    t = t.per(f);
    u = u.per(f);
  }
  int dec = r.numDecD;
  if (v.codice60 && r.numDec < dec) dec = r.numDec;
  out.decimali = dec;
  t = arrotonda(t, dec);
  u = arrotonda(u, dec);
  out.unitario = u;
  out.unitarioIvato = u;
  const bool iva = !v.codice60 && !v.codiceIva1.isNull() && !v.percIva1.isNull();
  // The unit amount with VAT, as the fixed-price routine adds it.
  if (iva) out.unitarioIvato = arrotonda(u + u.percento(Fattore::DaValore(v.percIva1)), r.numDecD);
  // In factor mode 4 the quantity enters neither here nor above, so the total stays the rounded
  // unit amount.
  if (r.noFatMlt != 4 && !r.dc) t = t.per(Fattore::Di(v.quantita));
  out.totale = t;
  out.totaleIvato = iva ? CalcTotIvato(0, t, v.percIva1, r.numDecD) : t;
  // The margin is a percentage: the exact difference over the cost, then its rate.
  if (v.costo && !v.costo->zero())
    out.margine = Fattore::DaTesto(arrotonda((u - *v.costo).per(Fattore::DaTesto(QStringLiteral("100")))
                                                 .diviso(Fattore::DaTesto(v.costo->testo())),
                                             r.numDecD)
                                       .testo())
                      .comeDouble();
  return out;
}

bool RisultatoFormula(const FormulaQta& f, int noFatMlt, double& risultato) {
  const auto numero = [](const QString& s, double& d) {
    QString t = s.trimmed();
    // "2,5" reads as 2.5, while "1.234,5" ends up with two points and is refused, as is an empty
    // operand.
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    d = t.toDouble(&ok);
    return ok && std::isfinite(d);
  };
  const auto applica = [](double x, int op, double y, double& out) {
    switch (op) {
      case 0: out = x + y; return true;
      case 1: out = x - y; return true;
      case 2: out = x * y; return true;
      case 3:
        if (y == 0) return false;
        out = x / y;
        return true;
      default: return false;
    }
  };
  double a = 0, b = 0;
  if (!numero(f.operando1, a) || !numero(f.operando2, b)) return false;
  double r = 0;
  if (!applica(a, f.operatore1, b, r)) return false;
  const QString terzo = f.operando3.trimmed();
  // The operators run left to right without precedence: 2 + 3 * 4 gives 20. Only the exact text
  // "0" stands for no operand; "0,0" is still applied, and as a divisor it makes the formula fail.
  if (!terzo.isEmpty() && terzo != QLatin1String("0") && noFatMlt != 3) {
    double c = 0;
    if (!numero(terzo, c)) return false;
    if (!applica(r, f.operatore2, c, r)) return false;
  }
  risultato = r;
  return true;
}
