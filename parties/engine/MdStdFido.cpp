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

// A table of a company catalog, by its catalog: a catalog the company lacks fails
// the statement that names it.
QString tabella(const ContestoDitta& ditta, Db db, const QString& table) {
  return db::SafeName(db::CheckedCatalog(ditta.nomeCatalogo(db)) + QLatin1Char('.') + table);
}

QString somma(const QString& table, const QString& condition) {
  return QStringLiteral("SELECT COALESCE(SUM(COALESCE(TOTXXX, 0)), 0) FROM ") + table + QStringLiteral(" WHERE ") + condition;
}

}  // namespace

double CalcTotFido(int& mode, int code, double& notes, double& orders, double& movements, const ContestoDitta& ditta,
                   Errore& errore) {
  double result = 0;
  Sezione sect(QStringLiteral("Sect. CalcTotFido()"), errore);
  sect.run([&] {
    const bool instalments = mode >= 0;
    mode = std::abs(mode);
    const bool suppliers = mode == 2;
    // The four sums in one round trip, on one connection: the catalogs are schemas
    // of one database.
    auto cn = db::Acquire(ditta.catalogo(Db::Anni).info());
    db::Batch b(*cn);
    if (instalments)
      b.add(somma(tabella(ditta, Db::Anni, suppliers ? QStringLiteral("tbSospA") : QStringLiteral("tbSosp")),
                  QStringLiteral("CODICE_CF = $1")),
            {code});
    b.add(somma(tabella(ditta, Db::Bolle, (suppliers ? QStringLiteral("tbMovCar") : QStringLiteral("tbMov")) + ditta.AnnoSfx),
                QStringLiteral("RUNDOC = 0 AND CODICE_CF = $1")),
          {code});
    b.add(somma(tabella(ditta, Db::Moviment, suppliers ? QStringLiteral("tbMovOF") : QStringLiteral("tbMovOC")),
                QStringLiteral("RUNDOC = 0 AND CODICE_CF = $1")),
          {code});
    b.add(somma(tabella(ditta, Db::Moviment, QStringLiteral("tbMov") + ditta.AnnoSfx),
                QStringLiteral("CNT = 1 AND (TIPO_CAUS = 'X' AND CLFR_CAUS = $2) AND RUNDOC = 0 AND CODICE_CF = $1")),
          {code, suppliers ? QStringLiteral("F") : QStringLiteral("C")});
    const std::vector<db::Batch::Answer> a = b.send();
    // What was read before a failure is added; the failure is the caller's to see.
    double* totals[] = {nullptr, &notes, &orders, &movements};
    double sum = 0;
    for (size_t i = 0; i < a.size(); ++i) {
      if (a[i].error) throw *a[i].error;
      const double v = a[i].result.value(0, 0).toDouble();
      sum += v;
      if (double* t = totals[i + (instalments ? 0 : 1)]) *t += v;
      result = aQuattroDecimali(sum);
    }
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
              db::SafeName(table) + QStringLiteral(" WHERE CODICE_CF = $1 ORDER BY CNT, morvo.data_iso(DATA_SCAD) NULLS LAST, NOMIN_CF, NUMERO, NUMEROBIS, NUMRATA"),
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
