/*
 * Turns the texts of a start and an end box into hours and, when costing is asked for, a total;
 * everything goes back in one EsitoOre and nothing is stored here. CalcolaOre takes a plain number
 * when the start box is itself the target field or the target is COSTOFIX, otherwise it checks two
 * times and subtracts them. Bound calls gather their fields in scritti, plain ones get text in
 * ore. An early return keeps what was gathered so far, so the order of the steps decides what the
 * caller writes.
 */
#include "engineering/engine/MdStdImpProdOre.h"

#include <QRegularExpression>
#include <cmath>

#include "lookup/engine/MdStdVal.h"

namespace {
// "1,5" reads as 1.5; "1.234,5" holds both signs, keeps its comma, fails to parse and counts as 0.
double valore(const QString& s) {
  QString t = s.trimmed();
  t.remove(QLatin1Char(' '));
  if (t.contains(QLatin1Char(',')) && !t.contains(QLatin1Char('.'))) t.replace(QLatin1Char(','), QLatin1Char('.'));
  bool ok = false;
  const double v = t.toDouble(&ok);
  return ok ? v : 0.0;
}
QString cifre(const QString& s) {
  QString t = s;
  t.remove(QRegularExpression(QStringLiteral("[^0-9]")));
  return t;
}
// Only digits count: a box left with separators or "AM" alone is empty.
bool vuota(const QString& s) { return cifre(s).isEmpty(); }
QString numero(double v) { return QString::number(v, 'g', 15); }
}  // namespace

EsitoOre CalcolaOre(const ContestoDitta& d, const IngressoOre& in) {
  EsitoOre out;
  out.inizio = in.inizio;
  out.fine = in.fine;
  const bool us = d.CodIso == QLatin1String("US");
  const bool durata = in.bersaglio == QLatin1String("DURATA");
  const bool forza = durata && in.record.value(QStringLiteral("FORZAVAL")).toBool();
  // Without a value OREMINFATT is left out; false still writes 0, which clears an earlier 1.
  std::optional<bool> marca;
  if (durata) marca = false;
  double ore = 0;
  bool calcolate = false;
  if (in.bersaglio == QLatin1String("COSTOFIX")) {
    ore = valore(in.inizio);
    calcolate = true;
  } else if (!in.bersaglio.isEmpty() && in.campoInizio == in.bersaglio) {
    // The start box holds the value itself.
    if (in.record.value(in.bersaglio).toString() == in.inizio) return out;
    double v = valore(in.inizio);
    // Zero stays zero. With a minimum of 0.5, a typed 0.25 becomes 0.5 in the box as well, unless
    // FORZAVAL is set on a DURATA target.
    if (!forza && v > 0 && v < in.minimo) {
      v = in.minimo;
      out.inizio = numero(v);
      if (marca) marca = true;
    }
    ore = v;
    calcolate = true;
    if (in.legato) out.scritti.insert(in.bersaglio, ore);
  } else {
    // With time fields, an empty box still goes on if its field in the record holds a value.
    const bool conTag = in.legato && !in.tagInizio.isEmpty();
    if (vuota(in.inizio) && (!conTag || in.record.value(in.tagInizio).isNull())) return out;
    if (vuota(in.fine) && (!conTag || in.record.value(in.tagFine).isNull())) {
      if (!conTag) {
        // The start is checked all the same; an empty end gives no hours.
        const QString a = cifre(in.inizio);
        if (a.size() >= 4 && (a.left(2).toInt() > (us ? 12 : 24) || a.mid(2, 2).toInt() > 60)) out.rifiuta(223);
      }
      return out;
    }
    // Hours and minutes of each box: out of range is 223.
    const auto parti = [&](const QString& b, int& h, int& m) {
      const QString c = cifre(b);
      if (c.isEmpty()) return true;
      // Hours and minutes are cut by position, so "830" is refused and "0830" is needed.
      if (c.size() != 4) return false;
      h = c.left(2).toInt();
      m = c.mid(2, 2).toInt();
      return h <= (us ? 12 : 24) && m <= 60;
    };
    int h1 = 0, m1 = 0, h2 = 0, m2 = 0;
    if (!parti(in.inizio, h1, m1) || !parti(in.fine, h2, m2)) {
      out.rifiuta(223);
      return out;
    }
    // "Fix dates": US times without AM or PM get "AM"; both in capitals.
    out.inizio = out.inizio.toUpper();
    out.fine = out.fine.toUpper();
    QString pm1, pm2;
    if (us) {
      for (QString* b : {&out.inizio, &out.fine}) {
        QString t = *b;
        t.remove(QLatin1Char(':'));
        t.remove(QLatin1Char(' '));
        // "08:30" becomes "0830AM"; a text that already ends in PM is longer than four and stays.
        if (t.size() == 4 && !vuota(t)) *b = t + QStringLiteral("AM");
      }
      pm1 = out.inizio.contains(QStringLiteral("PM")) ? QStringLiteral("PM") : QStringLiteral("AM");
      pm2 = out.fine.contains(QStringLiteral("PM")) ? QStringLiteral("PM") : QStringLiteral("AM");
    }
    // A time that passes the check and is still no time of day cannot be written.
    if (m1 >= 60 || m2 >= 60 || (!us && (h1 >= 24 || h2 >= 24))) {
      out.rifiuta(223);
      return out;
    }
    const QString data = cifre(in.data).isEmpty() ? d.DataLav : cifre(in.data);
    const auto testo = [&](int h, int m, const QString& pm) {
      if (us) {
        const QString anno = QStringLiteral("20") + data.mid(4, 2);
        return QStringLiteral("%1/%2/%3 %4:%5 %6")
            .arg(data.left(2), data.mid(2, 2), anno)
            .arg(h, 2, 10, QLatin1Char('0'))
            .arg(m, 2, 10, QLatin1Char('0'))
            .arg(pm);
      }
      return QStringLiteral("%1/%2/%3 %4:%5:00")
          .arg(data.left(2), data.mid(2, 2), data.mid(4, 2))
          .arg(h, 2, 10, QLatin1Char('0'))
          .arg(m, 2, 10, QLatin1Char('0'));
    };
    if (conTag) {
      const QString a = testo(h1, m1, pm1), b = testo(h2, m2, pm2);
      // Both date-times unchanged: the hours and the cost are not worked out again.
      if (in.record.value(in.tagInizio).toString() == a && in.record.value(in.tagFine).toString() == b) return out;
      out.scritti.insert(in.tagInizio, a);
      out.scritti.insert(in.tagFine, b);
    }
    if (vuota(out.fine) || (conTag && in.tagInizio == in.tagFine)) return out;
    const auto minuti = [&](int h, int m, const QString& pm) {
      if (us) {
        // 12 AM counts as hour 0 and 12 PM as hour 12.
        if (h == 12) h = 0;
        if (pm == QLatin1String("PM")) h += 12;
      }
      return h * 60 + m;
    };
    const int periodo = minuti(h2, m2, pm2) - minuti(h1, m1, pm1);
    // 08:30 to 10:10 is 610 - 510 = 100 minutes, so 1.6667 hours.
    ore = Arrotonda(periodo / 60.0, 4).toDouble();
    if (!forza && ore > 0 && ore < in.minimo) {
      ore = in.minimo;
      if (marca) marca = true;
    }
    calcolate = true;
    if (in.legato)
      out.scritti.insert(in.bersaglio, ore);
    else
      out.ore = numero(ore);
  }
  if (!calcolate || !in.costo) return out;
  if (marca) out.scritti.insert(QStringLiteral("OREMINFATT"), *marca ? 1 : 0);
  const double costoRis = in.record.value(QStringLiteral("COSTORIS")).toDouble();
  if (costoRis != 0 && in.costo->isEmpty()) {
    // With COSTORIS as target, ore holds the new rate and the record's DURATA multiplies it.
    // Otherwise 1.6667 hours at 30 with two decimals give 50.00, and COSTOFIX is added after the
    // rounding.
    const double tariffa = in.bersaglio == QLatin1String("COSTORIS") ? in.record.value(QStringLiteral("DURATA")).toDouble() : costoRis;
    const double totale = Arrotonda(ore * tariffa, d.NumDec).toDouble() + in.record.value(QStringLiteral("COSTOFIX")).toDouble();
    out.scritti.insert(QStringLiteral("TOTXXX"), totale);
  }
  return out;
}
