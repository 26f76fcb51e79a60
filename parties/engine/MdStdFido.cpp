#include "parties/engine/MdStdFido.h"

#include <cmath>

#include "platform/db/Pool.h"
#include "platform/sys/Format.h"
#include "schema/Schema.h"

using namespace morvo;

namespace {

// Amounts are kept to the four decimals of the money columns, so that sums of
// exact amounts compare exactly with the limit.
double aQuattroDecimali(double v) { return std::round(v * 10000.0) / 10000.0; }

// The connection of a company catalog; a company without it cannot tell its exposure.
std::shared_ptr<db::Connection> catalogo(const Catalogo& c) {
  const db::ConnectionInfo info = c.info();
  auto cn = db::Acquire(info);
  if (!schema::CatalogExists(*cn, info.catalog))
    throw MorvoError(E_FAIL, QStringLiteral("CalcTotFido"), QStringLiteral("The catalog %1 cannot be opened").arg(c.nome()),
                     4060);
  return cn;
}

// The sum of TOTXXX of a table of the catalog under a condition (Null totals count
// as 0). A table that cannot be read fails the whole exposure.
double somma(db::Connection& cn, const QString& table, const QString& condition, const QVariantList& params) {
  const QString t = db::SafeName(table);
  const db::Result r =
      cn.execute(QStringLiteral("SELECT COALESCE(SUM(COALESCE(TOTXXX, 0)), 0) FROM ") + t + QStringLiteral(" WHERE ") + condition, params);
  return r.value(0, 0).toDouble();
}

}  // namespace

double CalcTotFido(int& mode, int code, double& notes, double& orders, double& movements, const ContestoDitta& ditta,
                   Errore& errore) {
  double instalments = 0;
  double result = 0;
  Sezione sect(QStringLiteral("Sect. CalcTotFido()"), errore);
  sect.run([&] {
    if (mode >= 0) {
      auto anni = catalogo(ditta.catalogo(Db::Anni));
      instalments = somma(*anni, mode == 2 ? QStringLiteral("tbSospA") : QStringLiteral("tbSosp"),
                          QStringLiteral("CODICE_CF = $1"), {code});
      result = instalments;
    }
    mode = std::abs(mode);
    const bool suppliers = mode == 2;
    auto bolle = catalogo(ditta.catalogo(Db::Bolle));
    const double n = somma(*bolle, (suppliers ? QStringLiteral("tbMovCar") : QStringLiteral("tbMov")) + ditta.AnnoSfx,
                           QStringLiteral("RUNDOC = 0 AND CODICE_CF = $1"), {code});
    notes += n;
    auto moviment = catalogo(ditta.catalogo(Db::Moviment));
    const double o = somma(*moviment, suppliers ? QStringLiteral("tbMovOF") : QStringLiteral("tbMovOC"),
                           QStringLiteral("RUNDOC = 0 AND CODICE_CF = $1"), {code});
    orders += o;
    const double m = somma(*moviment, QStringLiteral("tbMov") + ditta.AnnoSfx,
                           QStringLiteral("CNT = 1 AND (TIPO_CAUS = 'X' AND CLFR_CAUS = $2) AND RUNDOC = 0 AND CODICE_CF = $1"),
                           {code, suppliers ? QStringLiteral("F") : QStringLiteral("C")});
    movements += m;
    result = aQuattroDecimali(instalments + n + o + m);
    return 0;
  });
  return result;
}

bool FidoSuperato(const db::Recordset& party, const ContestoDitta& ditta, Errore& errore) {
  if (!ditta.CnfGestFido) return false;
  const QVariant limit = party.Value(QStringLiteral("FIDO"));
  if (limit.isNull() || limit.toDouble() <= 0) return false;
  int mode = 1;
  double notes = 0, orders = 0, movements = 0;
  const double exposure = CalcTotFido(mode, party.Value(QStringLiteral("CODICE")).toInt(), notes, orders, movements, ditta, errore);
  // An exposure that could not be read in full is no exposure within the limit.
  if (errore.presente()) return true;
  return aQuattroDecimali(exposure) > aQuattroDecimali(limit.toDouble());
}

QString TabellaScadenze(const QString& side) {
  return side == QLatin1String("Clienti") ? QStringLiteral("tbSosp") : QStringLiteral("tbSospA");
}

bool ScadenzePresenti(db::Connection& cn, const QString& table) {
  return cn.execute(QStringLiteral("SELECT to_regclass($1) IS NOT NULL"), {table}).value(0, 0).toBool();
}

CondizioneSql ScadenzeCF(const QString& table, int code) {
  return {QStringLiteral("SELECT CNT, NUMERO, DATA, TIPO, DATA_SCAD, CONTROLLO, TOTXXX, NUMRATA, VALUTA, TOTVALUTA FROM ") +
              db::SafeName(table) + QStringLiteral(" WHERE CODICE_CF = $1 ORDER BY CNT, DATA_SCAD, NOMIN_CF, NUMERO, NUMEROBIS"),
          {code}};
}

double NumeroMostrato(const QString& text) {
  QString t = text.trimmed();
  if (t.isEmpty()) return 0;
  t.remove(GroupSeparator());
  t.replace(DecimalSeparator(), QLatin1Char('.'));
  // Only the number at the start counts ("-120,00 ..." reads -120).
  qsizetype end = 0;
  while (end < t.size() && (t.at(end).isDigit() || t.at(end) == QLatin1Char('.') ||
                            (end == 0 && (t.at(end) == QLatin1Char('-') || t.at(end) == QLatin1Char('+')))))
    ++end;
  bool ok = false;
  const double v = t.left(end).toDouble(&ok);
  return ok ? v : 0;
}
