#include "documents/engine/MdCalcTotMov.h"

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

}  // namespace

int CalcTotMov(const CampiTotRiga& campi, double quantita, double costoPrima, double importoPrima,
               const db::Recordset& testata, const db::Recordset& righe, TotaliTestata& totali, Errore& errore) {
  Sezione s(QStringLiteral("Sect. CalcTotMov() Starting ..."), errore);
  return s.run([&] {
    totali.cambiati = false;
    if (righe.HasField(QStringLiteral("ESCL")) && numero(righe.Value(QStringLiteral("ESCL"))) != 0) return 0;
    double nuovo = numero(righe.Value(campi.importo));
    double vecchio = importoPrima;
    s.step(QStringLiteral("Sect. CalcTotMov() Document Discounts ..."));
    const double scontoDoc = numero(testata.Value(QStringLiteral("SCONTO1")));
    const auto sconta = [](double v, double pc) { return v - v * pc / 100; };
    if (scontoDoc > 0) {
      nuovo = sconta(nuovo, scontoDoc);
      vecchio = sconta(vecchio, scontoDoc);
    }
    const double soglia = testata.HasField(QStringLiteral("FATTMAGG")) ? numero(testata.Value(QStringLiteral("FATTMAGG"))) : 0;
    if (soglia > 0 && testata.HasField(QStringLiteral("TOTXXX1"))) {
      const double tot = numero(testata.Value(QStringLiteral("TOTXXX1")));
      if (sconta(tot, scontoDoc) > soglia) {
        const double sc = numero(testata.Value(QStringLiteral("SCONTO")));
        nuovo = sconta(nuovo, sc);
        vecchio = sconta(vecchio, sc);
      }
    }
    s.step(QStringLiteral("Sect. CalcTotMov() Calculating ..."));
    if (righe.RecordCount() == 1 && vecchio > 0) vecchio = totali.imponibile;
    const int dec = int(numero(testata.Value(QStringLiteral("NUMDEC"))));
    const double qta = numero(righe.Value(campi.quantita));
    TotaliTestata t;
    t.costo = totali.costo - costoPrima * quantita +
              qta * numero(righe.Value(QStringLiteral("VALUTA"))) * numero(righe.Value(campi.costo));
    t.imponibile = totali.imponibile - vecchio + nuovo;
    t.iva = totali.iva - vecchio * numero(righe.Value(QStringLiteral("CODICE_IVA"))) / 100 +
            nuovo * numero(righe.Value(campi.iva)) / 100;
    t.totale = Arrotonda(t.imponibile, dec).toDouble() + Arrotonda(t.iva, dec).toDouble();
    t.cambiati = true;
    totali = t;
    return 0;
  });
}
