/*
 * Works out the figures that document heads and rows carry: price and discounts of a purchase
 * level, package and weight totals, and the packaging levy. Sources are recordsets, and results go
 * back into the caller's variables or recordset. The levy runs in three steps: ConaiDiArticolo
 * decides whether an article is subject, ConaiDiRiga computes the amounts, and ElabConai joins
 * them with two lookups, the only queries made here. Weight totals live in the head as formatted
 * text, so each update parses the old total, adds to it and formats it again.
 */
#include "documents/engine/MdCalcDoc.h"

#include <QHash>
#include <algorithm>
#include <cmath>

#include "core/engine/ContestoDitta.h"
#include "core/engine/Errore.h"
#include "core/engine/Denaro.h"
#include "core/engine/MdDiz.h"
#include "lookup/engine/MdStdVal.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/sys/Format.h"

using namespace morvo;

namespace {

// Zero is not empty here: a field holding "0" passes as filled, and callers that mean zero test
// for it themselves.
bool vuoto(const QVariant& v) { return v.isNull() || v.toString().trimmed().isEmpty(); }

// Text must be in plain form: "12.5" reads as 12.5, but "12,5" fails the conversion and counts as
// 0. Texts in the user's format go through NumeroPesoTara instead.
double numero(const QVariant& v) {
  if (v.isNull()) return 0;
  bool ok = false;
  const double d = v.toDouble(&ok);
  return ok ? d : 0;
}

// A column the recordset lacks reads as Null, so absent and empty fields are treated alike.
QVariant campo(const db::Recordset& rs, const char* name) {
  const QString n = QLatin1String(name);
  return rs.HasField(n) ? rs.Value(n) : QVariant();
}

// A text of the user's numbers ("1.234,5", "12,5", "12.5"); the cut end of a text the
// head keeps at ten characters ("1.234.567,") reads without its last separator.
bool numeroScritto(QString t, double& value) {
  t = t.trimmed();
  while (!t.isEmpty()) {
    if (ReadNumber(t, value)) return true;
    // Only trailing separators are dropped; any other ending stops the loop, so the text is
    // refused rather than shortened to some other number.
    if (!t.endsWith(QLatin1Char(',')) && !t.endsWith(QLatin1Char('.'))) break;
    t.chop(1);
  }
  return false;
}

}  // namespace

int GestScont(PrezzoSconti& boxes, const db::Recordset& row, int n, Errore& errore) {
  // Cleared before anything is read, so a failure or a Null discount cannot leave the previous
  // row's figures in the boxes.
  boxes = PrezzoSconti{};
  Sezione sect(QStringLiteral("Sect. GestScont()"), errore);
  return sect.run([&] {
    const auto put = [&row](double& box, const QString& column) {
      const QVariant v = row.Value(column);
      if (!v.isNull()) box = v.toDouble();
    };
    const auto prezzo = [&row, &boxes](const QString& column) { boxes.prezzo = Denaro::DaCampo(row.Fields(column)); };
    // Level 0 has a price only; the discounts keep their initial values.
    if (n == 0) {
      prezzo(QStringLiteral("PREZZ_VEN1"));
    } else if (n == 1) {
      // Level 1 needs its own branch because its price and first discount columns carry no level
      // number.
      prezzo(QStringLiteral("PREZZ_LIST"));
      put(boxes.sconto, QStringLiteral("SCONTO"));
      put(boxes.sconto2, QStringLiteral("SCONTO200"));
      put(boxes.sconto3, QStringLiteral("SCONTO204"));
    } else if (n >= 2 && n <= 4) {
      // Level 3, for example, reads PREZZ_LIS3, SCONTO3, SCONTO202 and SCONTO206.
      prezzo(QStringLiteral("PREZZ_LIS%1").arg(n));
      put(boxes.sconto, QStringLiteral("SCONTO%1").arg(n));
      put(boxes.sconto2, QStringLiteral("SCONTO%1").arg(n + 199));
      put(boxes.sconto3, QStringLiteral("SCONTO%1").arg(n + 203));
    } else {
      throw MorvoError(ERR_INVALID_CALL, QStringLiteral("GestScont"),
                       QStringLiteral("There is no purchase level %1.").arg(n));
    }
    return 0;
  });
}

// Amounts are computed exactly (core/engine/Denaro.h); every rounding is half up at the
// decimals given.
Denaro ElabFatMlt6(const Denaro& v, const QVariant& factor, int decimals) {
  const double f = factor.isNull() ? 1.0 : factor.toDouble();
  // A Null factor has become 1; a factor of zero or below, or one that is not a number, leaves the
  // amount as it is instead of wiping it out.
  if (v.zero() || !(f > 0)) return v;
  // Only the increase is rounded, so the decimals of the starting amount survive. With 10.005,
  // factor 1.1 and two decimals, the increase 1.0005 becomes 1.00 and the result is 11.005;
  // rounding the whole would give 11.01.
  return v + (v.per(Fattore::Di(f)) - v).arrotondato(std::clamp(decimals, 0, Denaro::kDecimali));
}

// ---- Weights ----------------------------------------------------------------------------

double FattorePeso(const ContestoDitta& ditta, const QString& to, const QString& from) {
  // For a US company no weight is converted, whatever the two units are.
  if (ditta.CodIso.trimmed().compare(QLatin1String("US"), Qt::CaseInsensitive) == 0) return 1;
  // Kilograms in one of each unit.
  static const QHash<QString, double> kg{{QStringLiteral("TON."), 1000.0}, {QStringLiteral("Q.LI"), 100.0},
                                          {QStringLiteral("KG."), 1.0}, {QStringLiteral("GR."), 0.001}};
  const QString t = to.trimmed().toUpper(), f = from.trimmed().toUpper();
  // Units must match the table's spelling, full stop included: "KG" is unknown, and an unknown
  // unit leaves the weight unconverted.
  if (!kg.contains(t) || !kg.contains(f)) return 1;
  // The target unit comes first in the arguments: to "KG." from "Q.LI" gives 100 / 1, so 2 Q.LI
  // become 200 KG.
  return kg.value(f) / kg.value(t);
}

// Adds one unit's weights to `netto` and `tara`, so the caller must initialise both and apply any
// quantity itself.
void CalcolaPesoTara(const ContestoDitta& ditta, const QString& unita, double& netto, double& tara,
                     const db::Recordset& articolo) {
  const QString propria = campo(articolo, "UNITA_MISP").toString().trimmed();
  const QString dest = unita.trimmed();
  double f = 1;
  // The factor stays 1 when either unit is blank or both are the same. An article of 250 GR. asked
  // for in KG. adds 0.25.
  if (!dest.isEmpty() && !propria.isEmpty() && dest.compare(propria, Qt::CaseInsensitive) != 0)
    f = FattorePeso(ditta, dest, propria);
  const QVariant n = campo(articolo, "PESONETTO"), t = campo(articolo, "TARA");
  if (!n.isNull()) netto += f * numero(n);
  if (!t.isNull()) tara += f * numero(t);
}

double NumeroPesoTara(const QVariant& v) {
  if (vuoto(v)) return 0;
  const QString t = v.toString().trimmed();
  bool soloCifre = true;
  for (const QChar c : t)
    if (!c.isDigit() && c != QLatin1Char(',') && c != QLatin1Char('.')) soloCifre = false;
  double n = 0;
  // Val takes over for a text with any other character, such as a minus sign, and for digits and
  // separators that form no readable number.
  if (!soloCifre || !numeroScritto(t, n)) n = Val(t);
  return n;
}

// The cut can leave a separator at the end, which numeroScritto drops when the total is read back.
QString TestoColli(double colli) { return Format(colli, QStringLiteral("#,###.#0")).left(10); }
QString TestoPeso(double peso) { return Format(peso, QStringLiteral("####.#0")); }

double AggiornaPesoTara1(const db::Recordset& fonte, const QString& campoNome, double quantita) {
  return NumeroPesoTara(fonte.Value(campoNome)) * quantita;
}

// `quantita` doubles as the mode. Zero or more is a row's quantity; a negative value means `fonte`
// holds totals of its own. Mode -2 works only when COLLPES1 is zero, -3 works regardless, and
// every other value needs COLLPES1 set.
int AggiornaPesoTara(const QString& segno, db::Recordset& testata, const db::Recordset& fonte, double& quantita,
                     Errore& errore) {
  Sezione sect(QStringLiteral("Sect. AggiornaPesoTara() - Phase 1"), errore);
  return sect.run([&] {
    const bool automatico = numero(campo(testata, "COLLPES1")) != 0;
    if (quantita == -2) {
      if (automatico) return 0;
    } else if (quantita != -3 && !automatico) {
      return 0;
    }
    sect.step(QStringLiteral("Sect. AggiornaPesoTara() - Phase 2"));
    const bool riga = quantita >= 0;
    double colli = 0, nettoParte = 0, taraParte = 0;
    if (riga) {
      colli = quantita;
      if (!vuoto(campo(fonte, "PESONETTO"))) nettoParte = quantita * numero(fonte.Value(QStringLiteral("PESONETTO")));
      if (!vuoto(campo(fonte, "TARA"))) taraParte = quantita * numero(fonte.Value(QStringLiteral("TARA")));
    } else {
      // This overwrites the caller's variable: the mode is gone after the call and must be set
      // again before the next one.
      quantita = 1;
      // A source without packages gives none (not the number of the mode).
      if (!vuoto(campo(fonte, "NUMCOLLI"))) colli = AggiornaPesoTara1(fonte, QStringLiteral("NUMCOLLI"), 1);
      if (!vuoto(campo(fonte, "PESO"))) nettoParte = AggiornaPesoTara1(fonte, QStringLiteral("PESO"), 1);
      if (!vuoto(campo(fonte, "TARA"))) taraParte = AggiornaPesoTara1(fonte, QStringLiteral("TARA"), 1);
    }
    // With nothing to change the head stays untouched, blank totals included.
    if (nettoParte == 0 && taraParte == 0 && colli == 0) return 0;
    double lordo = 0, netto = 0;
    if (riga) {
      const double pesoLordo = numero(campo(fonte, "PESOLORDO"));
      // The article's gross weight counts only when there is no tare. Ten pieces of 2 net and 0.5
      // tare give 25 gross and 20 net; without tare, a PESOLORDO of 2.4 gives 24 gross.
      lordo = pesoLordo > 0 && taraParte == 0 ? quantita * pesoLordo : nettoParte + taraParte;
      netto = nettoParte;
    } else {
      // The head keeps the gross weight in PESO and the net weight in TARA, and a source with its
      // own totals is read the same way, despite the variable names.
      lordo = nettoParte;
      netto = taraParte;
    }
    const bool togli = segno.trimmed() == QLatin1String("-");
    if (togli) {
      colli = -colli;
      lordo = -lordo;
      netto = -netto;
    }
    sect.step(QStringLiteral("Sect. AggiornaPesoTara() - Phase 3 [%1/%2/%3]").arg(colli).arg(lordo).arg(netto));
    // Adding writes what is above 0; taking off lowers the total, never below 0.
    const auto cambia = [&](const char* name, double delta, bool sonoColli) {
      if (togli ? !(delta < 0) : !(delta > 0)) return;
      const QString n = QLatin1String(name);
      double attuale = 0;
      if (!vuoto(testata.Value(n))) attuale = AggiornaPesoTara1(testata, n, 1);
      // Taking 8 off a total of 5 leaves 0, so adding the 8 back afterwards gives 8, not 5.
      const double nuovo = togli ? std::max(0.0, attuale + delta) : attuale + delta;
      testata.SetValue(n, sonoColli ? TestoColli(nuovo) : TestoPeso(nuovo));
    };
    // All three totals are filled first, because the steps below skip a figure that does not
    // change and would leave it blank.
    for (const char* n : {"NUMCOLLI", "PESO", "TARA"})
      if (vuoto(testata.Value(QLatin1String(n)))) testata.SetValue(QLatin1String(n), QStringLiteral("0"));
    cambia("NUMCOLLI", colli, true);
    cambia("PESO", lordo, false);
    cambia("TARA", netto, false);
    return 0;
  });
}

// ---- Packaging levy ----------------------------------------------------------------------

ConaiArticolo ConaiDiArticolo(const ContestoDitta& ditta, const db::Recordset& articolo, const db::Recordset& testata) {
  ConaiArticolo a;
  // Both the head and the article must be flagged; either one alone keeps the row out of the levy.
  if (numero(campo(testata, "SOGGCONAI")) == 0 || numero(campo(articolo, "SOGGCONAI")) == 0) return a;
  const QVariant materiale = campo(articolo, "CODMATCONAI");
  if (vuoto(materiale) || materiale.toString().trimmed() == QLatin1String("0")) return a;
  double peso = numero(campo(articolo, "PESONETTO"));
  const QString unita = campo(articolo, "UNITA_MISP").toString().trimmed();
  if (!unita.isEmpty() && unita.compare(QLatin1String("KG."), Qt::CaseInsensitive) != 0) {
    // Returns with the warning while `soggetto` is still unset, so the row gets no levy. A zero
    // weight already in KG., or with no unit, raises no warning and goes on.
    if (peso == 0) {
      a.avviso = DizionMsg(629, ditta) + QStringLiteral(" (") + DizionMsg(1099, ditta) + QStringLiteral("/CONAI: ") +
                 campo(articolo, "CODICE").toString().trimmed() + QLatin1Char(')');
      return a;
    }
    // The levy is reckoned in kilograms: 2500 GR. become 2.5, rounded to the company's decimals.
    peso = Arrotonda(peso * FattorePeso(ditta, QStringLiteral("KG."), unita), ditta.NumDec).toDouble();
  }
  a.soggetto = true;
  a.materiale = materiale.toString().trimmed();
  a.peso = peso;
  return a;
}

ConaiRiga ConaiDiRiga(const ContestoDitta& ditta, const ConaiArticolo& articolo, const QVariant& contributo, double esenTestata,
                      const std::optional<QVariant>& esenzione, double quantita) {
  ConaiRiga r;
  r.pesonetto = articolo.peso;
  r.contributo = Denaro::DaValore(contributo);
  double pesoLevy = articolo.peso * quantita;
  if (esenTestata != 0 || esenzione) {
    const double esenRiga = esenzione && !esenzione->isNull() ? esenzione->toDouble() : 0;
    // The customer's own percentage for the material wins when above 0; a Null, zero or negative
    // one falls back to the head's.
    const double perc = esenRiga > 0 ? esenRiga : (esenTestata > 0 ? esenTestata : 0);
    // A whole percent, halves to the even one.
    const double intero = std::nearbyint(perc);
    // An exemption of 12.5 counts as 12, so 200 kg leave 176 kg to charge.
    pesoLevy -= pesoLevy * intero / 100;
  }
  // Only the stored quantity is rounded here; the price below uses the unrounded weight. At 150
  // per tonne, 176 kg cost 0.15 x 176 = 26.40.
  r.quantita = Arrotonda(pesoLevy, ditta.NumDec).toDouble();
  // per tonne: the levy per kilogram times the kilograms, one rounding
  r.prezzo = r.contributo.diviso(Fattore::DaTesto(QStringLiteral("1000")))
                 .per(Fattore::Di(pesoLevy), std::clamp(ditta.NumDec, 0, Denaro::kDecimali));
  return r;
}

int ElabConai(db::Connection& cn, const ContestoDitta& ditta, const db::Recordset& articolo, const db::Recordset& testata,
              db::Recordset& riga, QStringList& avvisi, Errore& errore) {
  const QString codice = campo(articolo, "CODICE").toString().trimmed();
  Sezione sect(QStringLiteral("Sect. ElabConai() [%1]").arg(codice), errore);
  return sect.run([&] {
    const ConaiArticolo a = ConaiDiArticolo(ditta, articolo, testata);
    // Comes before the test on `soggetto`, since an article with a warning is also one not subject
    // and its message would be lost.
    if (!a.avviso.isEmpty()) avvisi.append(a.avviso);
    if (!a.soggetto) return 0;
    const QString cat = db::CheckedCatalog(ditta.nomeCatalogo(Db::Anni));
    // A table name cannot be a bound parameter, so the catalog and the full name are checked
    // before they enter the text.
    const db::Result m = cn.execute(
        QStringLiteral("SELECT CONTRIBUTO FROM %1 WHERE CODMAT = $1").arg(db::SafeName(cat + QStringLiteral(".tbCnMateriali"))),
        {a.materiale});
    // A material without a contribution row ends the work with success and leaves the row's levy
    // fields as they were.
    if (m.rows() == 0) return 0;
    const db::Result e = cn.execute(QStringLiteral("SELECT ESENCONAI FROM %1 WHERE CODICE_CF = $1 AND CODMATCONAI = $2")
                                        .arg(db::SafeName(cat + QStringLiteral(".tbCnCliEsen"))),
                                    {qlonglong(numero(campo(testata, "CODICE_CF"))), a.materiale});
    // The contribution is taken with exactValue to stay exact up to the price. The optional keeps
    // "no exemption row" apart from a row whose percentage is Null.
    const ConaiRiga r = ConaiDiRiga(ditta, a, m.exactValue(0, 0), numero(campo(testata, "ESENCONAI")),
                                    e.rows() > 0 ? std::optional<QVariant>(e.value(0, 0)) : std::nullopt,
                                    numero(riga.Value(QStringLiteral("QUANTITA"))));
    riga.SetValue(QStringLiteral("PESONETTO"), r.pesonetto);
    riga.SetValue(QStringLiteral("CONTRIBCONAI"), r.contributo.perServer());
    riga.SetValue(QStringLiteral("QUANTITACONAI"), r.quantita);
    riga.SetValue(QStringLiteral("PREZZ_CONAI"), r.prezzo.perServer());
    return 0;
  });
}

// ---- Copies between rows -------------------------------------------------------------------

int ElabFatMlt(db::Recordset& dest, const db::Recordset& src, const QString& f1, const QString& f2, const QString& f3,
               Errore& errore) {
  Sezione sect(QStringLiteral("Sect. ElabFatMlt()"), errore);
  return sect.run([&] {
    // The target columns are fixed while the caller names the source ones, so sources with
    // differently named factors can share this copy.
    dest.SetValue(QStringLiteral("FATMLT1"), src.Value(f1));
    dest.SetValue(QStringLiteral("FATMLT2"), src.Value(f2));
    dest.SetValue(QStringLiteral("FATMLT3"), src.Value(f3));
    return 0;
  });
}

int ElabVarVx(db::Recordset& dest, const db::Recordset& src, Errore& errore) {
  Sezione sect(QStringLiteral("Sect. ElabVarVx()"), errore);
  return sect.run([&] {
    for (const char* n : {"VX00", "VX1", "VX2", "VX3", "VX4", "VX5", "VX6", "VX7", "VX8", "VX9", "VX10"}) {
      const int d = dest.FieldIndex(n), s = src.FieldIndex(n);
      // Copies by position and only where both sides have the column, so recordsets with fewer VX
      // columns are accepted and the target's other values stay.
      if (d >= 0 && s >= 0) dest.SetValue(d, src.Value(s));
    }
    return 0;
  });
}
