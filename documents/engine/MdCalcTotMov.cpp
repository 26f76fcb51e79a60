/*
 * Carries the change of one document line into the header's cost, taxable amount, VAT and total by
 * taking off the line's old share and adding its new one. Amounts are read through ImportoDelCampo
 * as exact Denaro values, while percentages, flags and the decimal count go through numero as
 * doubles. The totals passed in must already include the old line, since nothing is summed again.
 */
#include "documents/engine/MdCalcTotMov.h"

#include <algorithm>

#include "core/engine/Errore.h"
#include "lookup/engine/MdStdVal.h"
#include "platform/db/Recordset.h"
#include "platform/sys/Format.h"

using namespace morvo;

namespace {

double numero(const QVariant& v) {
  if (v.isNull()) return 0;
  bool ok = false;
  const double d = v.toDouble(&ok);
  if (ok) return d;
  double n = 0;
  return ReadNumber(v.toString(), n) ? n : 0;
}

Fattore fattore(const db::Recordset& rs, const QString& campo) { return Fattore::Di(numero(rs.Value(campo))); }

}  // namespace

Denaro ImportoDelCampo(const db::Recordset& rs, const QString& campo) {
  const db::Field f = rs.Fields(campo);
  const QVariant v = f.ExactValue();
  if (v.isNull()) return Denaro();
  // The decimal text goes straight to Denaro, without passing through a double that could lose
  // digits.
  if (f.Type() == db::adNumeric && v.typeId() == QMetaType::QString) return Denaro::DaTesto(v.toString());
  if (v.typeId() == QMetaType::QString) {
    QString t;
    if (!ReadNumberText(v.toString(), t)) return Denaro();
    return Denaro::DaTesto(t);
  }
  return Denaro::DaValore(v);
}

int CalcTotMov(const CampiTotRiga& campi, double quantita, const Denaro& costoPrima, const Denaro& importoPrima,
               const db::Recordset& testata, const db::Recordset& righe, TotaliTestata& totali, Errore& errore) {
  Sezione s(QStringLiteral("Sect. CalcTotMov() Starting ..."), errore);
  return s.run([&] {
    totali.cambiati = false;
    if (righe.HasField(QStringLiteral("ESCL")) && numero(righe.Value(QStringLiteral("ESCL"))) != 0) return 0;
    Denaro nuovo = ImportoDelCampo(righe, campi.importo);
    Denaro vecchio = importoPrima;
    s.step(QStringLiteral("Sect. CalcTotMov() Document Discounts ..."));
    const double scontoDoc = numero(testata.Value(QStringLiteral("SCONTO1")));
    const auto sconta = [](const Denaro& v, double pc) { return v - v.percento(Fattore::Di(pc)); };
    // Both amounts take the same discounts, or the difference would be wrong: with SCONTO1 10, a
    // line going from 100 to 150 moves the taxable total by 135 - 90 = 45.
    if (scontoDoc > 0) {
      nuovo = sconta(nuovo, scontoDoc);
      vecchio = sconta(vecchio, scontoDoc);
    }
    const double soglia = testata.HasField(QStringLiteral("FATTMAGG")) ? numero(testata.Value(QStringLiteral("FATTMAGG"))) : 0;
    if (soglia > 0 && testata.HasField(QStringLiteral("TOTXXX1"))) {
      const Denaro tot = ImportoDelCampo(testata, QStringLiteral("TOTXXX1"));
      // With FATTMAGG 1000 and SCONTO1 10, a TOTXXX1 of 1100 gives 990 and SCONTO is left out;
      // 1200 gives 1080 and SCONTO applies, on top of the first discount.
      if (sconta(tot, scontoDoc) > ImportoDelCampo(testata, QStringLiteral("FATTMAGG"))) {
        const double sc = numero(testata.Value(QStringLiteral("SCONTO")));
        nuovo = sconta(nuovo, sc);
        vecchio = sconta(vecchio, sc);
      }
    }
    s.step(QStringLiteral("Sect. CalcTotMov() Calculating ..."));
    // Taking off the whole taxable total leaves exactly the new amount.
    if (righe.RecordCount() == 1 && vecchio > Denaro()) vecchio = totali.imponibile;
    const int dec = std::clamp(int(numero(testata.Value(QStringLiteral("NUMDEC")))), 0, Denaro::kDecimali);
    // Built aside and assigned last, so a throw midway leaves the caller's four amounts untouched.
    TotaliTestata t;
    t.costo = totali.costo - costoPrima.per(Fattore::Di(quantita)) +
              ImportoDelCampo(righe, campi.costo).per(fattore(righe, campi.quantita)).per(fattore(righe, QStringLiteral("VALUTA")));
    t.imponibile = totali.imponibile - vecchio + nuovo;
    t.iva = totali.iva - vecchio.percento(fattore(righe, QStringLiteral("CODICE_IVA"))) + nuovo.percento(fattore(righe, campi.iva));
    // Only the total is rounded; taxable amount and VAT keep their full decimals for the next
    // change.
    t.totale = t.imponibile.arrotondato(dec) + t.iva.arrotondato(dec);
    t.cambiati = true;
    totali = t;
    return 0;
  });
}
