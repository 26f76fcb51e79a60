/*
 * Converts a line's price between the article's two units and gives the price proposals one shared
 * reading of loosely typed values. Numero supplies CalcUM with its factor, and TabellaArticoli
 * builds on CatalogoArticoli.
 */
#include "stock/engine/PropostaPrezzo.h"

#include <algorithm>
#include <cmath>

#include "lookup/engine/MdStdVal.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/sys/Format.h"

void CalcUM(CampiRiga& campi, const QString& unitaInUso, int unitaScelta, const QVariant& fattmoltp, int decimals) {
  // unitaInUso counts from 1 and unitaScelta from 0, so "1" matches 0. unitaInUso is not updated
  // here; the caller must do it, or a second call converts again.
  if (unitaInUso.trimmed() == QString::number(unitaScelta + 1)) return;
  const double f = proposta::Numero(fattmoltp);
  // The unit selector is enabled only for a factor other than 0 and 1.
  if (f == 0) return;
  const int d = std::clamp(decimals, 0, Denaro::kDecimali);
  // With factor 12 and two decimals, 1.50 becomes 18.00.
  if (unitaScelta == 1) campi.prezzo = campi.prezzo.per(Fattore::Di(f), d);
  else if (unitaScelta == 0) campi.prezzo = campi.prezzo.diviso(Fattore::Di(f), d);
  else campi.prezzo = campi.prezzo.arrotondato(d);
}

namespace proposta {

double Numero(const QVariant& v) {
  if (v.isNull()) return 0;
  bool ok = false;
  const double d = v.toDouble(&ok);
  // A text such as "12.50" ends here as 12.5, before the box format is tried.
  if (ok && std::isfinite(d)) return d;
  const QString t = v.toString().trimmed();
  if (t.isEmpty()) return 0;
  // A box's text as it shows it ("9.999,00"), read as every box reads it.
  double n = 0;
  if (morvo::ReadNumber(t, n)) return n;
  return morvo::Val(QString(t).replace(QLatin1Char(','), QLatin1Char('.')));
}

Denaro Importo(const morvo::db::Recordset& rs, const QString& campo) { return Denaro::DaCampo(rs.Fields(campo)); }

bool Vuoto(const QVariant& v) { return v.isNull() || v.toString().trimmed().isEmpty(); }

int Codice(const QString& vrf) { return int(morvo::Val(vrf.trimmed())); }

QString TestoCodice(const QVariant& v) {
  if (v.isNull()) return QString();
  bool ok = false;
  const double d = v.toDouble(&ok);
  // 120.0 and "0120" both become "120"; "A7" keeps its trimmed text.
  if (ok && d == std::floor(d)) return QString::number(qlonglong(d));
  return v.toString().trimmed();
}

QString CatalogoArticoli(const ContestoDitta& ditta) { return ditta.nomeCatalogo(Db::Articoli); }

QString TabellaArticoli(const ContestoDitta& ditta, const QString& table) {
  return morvo::db::SafeName(CatalogoArticoli(ditta) + QLatin1Char('.') + table);
}

}  // namespace proposta
