#include "documents/engine/MdCalcTotMov.h"

#include "core/windows/MdErr.h"
#include "lookup/windows/helpers/MdStd.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DataGrid.h"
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

double casella(QLineEdit* box) {
  if (!box) return 0;
  double n = 0;
  return ReadNumber(box->text(), n) ? n : 0;
}

void mostra(QLineEdit* box, double v) {
  if (!box) return;
  if (dynamic_cast<BoundControl*>(box) && !box->property("Format").toString().isEmpty()) {
    box->setText(BoxText(box, v));
    return;
  }
  QString t = QString::number(v, 'f', 2);
  t.replace(QLatin1Char('.'), DecimalSeparator());
  box->setText(t);
}

}  // namespace

void CalcTotMov(int colImporto, int colCosto, int colIva, double quantita, double costoPrima, double importoPrima,
                DataGrid* grid, db::Recordset& testata, db::Recordset& righe, QLineEdit* costo, QLineEdit* imponibile,
                QLineEdit* iva, QLineEdit* totale) {
  ErrSection s(QStringLiteral("Sect. CalcTotMov() Starting ..."));
  s.run([&] {
    if (!grid) throw MorvoError(ERR_INVALID_CALL, QStringLiteral("CalcTotMov"), QStringLiteral("GridMovv"));
    const auto cella = [&](int col) { return righe.Value(grid->Column(col).DataField); };
    if (righe.HasField(QStringLiteral("ESCL")) && numero(righe.Value(QStringLiteral("ESCL"))) != 0) return 0;
    double nuovo = numero(cella(colImporto));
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
    if (righe.RecordCount() == 1 && vecchio > 0) vecchio = casella(imponibile);
    const int dec = int(numero(testata.Value(QStringLiteral("NUMDEC"))));
    const double qta = numero(righe.Value(grid->Column(5).DataField));
    const double c = casella(costo) - costoPrima * quantita + qta * numero(righe.Value(QStringLiteral("VALUTA"))) * numero(cella(colCosto));
    const double imp = casella(imponibile) - vecchio + nuovo;
    const double v = casella(iva) - vecchio * numero(righe.Value(QStringLiteral("CODICE_IVA"))) / 100 + nuovo * numero(cella(colIva)) / 100;
    mostra(costo, c);
    mostra(imponibile, imp);
    mostra(iva, v);
    mostra(totale, Arrotonda(imp, dec).toDouble() + Arrotonda(v, dec).toDouble());
    return 0;
  });
}
