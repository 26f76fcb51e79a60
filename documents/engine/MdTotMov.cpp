/*
 * Prices one document line and fills a new one. The price chain is a pure computation from a set
 * of inputs and the company switches to a set of exact results. The row version loads those inputs
 * from the current row, runs the chain and writes the results back according to its mode. A
 * separate routine seeds a fresh row with head, article and VAT values but computes no price.
 * Neither saves the row, and both report errors through a named section.
 */
#include "documents/engine/MdTotMov.h"

#include <algorithm>

#include "core/engine/ContestoDitta.h"
#include "core/engine/Errore.h"
#include "documents/engine/MdCalcDoc.h"
#include "core/engine/Denaro.h"
#include "lookup/engine/MdStdVal.h"
#include "platform/db/Recordset.h"

using namespace morvo;

namespace {
// A Null field counts as 0, so optional numbers need no test at each use.
double numero(const QVariant& v) { return v.isNull() ? 0 : v.toDouble(); }
}  // namespace

// Amounts stay exact until the single rounding to `dec` after the line factor; only the later
// multiplication or division rounds again. Adding a rounding earlier would shift cents on
// discounted lines.
EsitoCatena CatenaPrezzi(const ContestoDitta& ditta, const VociCatena& v) {
  const bool dc = ditta.CnfDC;
  const int fatMlt = ditta.CnfNoFatMlt, dec = std::clamp(ditta.CnfNumDecD, 0, Denaro::kDecimali);
  // Exactly, in decimal: each step as the business rules compute it, rounded where they round.
  EsitoCatena e;
  const Fattore quantita = Fattore::Di(v.quantita);
  const Denaro& prezzo = v.prezzo;
  const Denaro unit = prezzo.per(Fattore::Di(v.valuta));
  Denaro base = unit;
  // With CnfDC the quantity enters before discounts and rounding: at two decimals, 3 x 0.333 gives
  // 0.999, then 1.00. Without it the unit price is rounded first, 0.33, and the line comes to
  // 0.99.
  if (fatMlt != 4 && dc) base = unit.per(quantita);
  if (fatMlt == 6) base = ElabFatMlt6(unit, v.fatMlt1, ditta.NumDec);
  Denaro price;
  if (v.ricarScon) {
    // Discounts cascade, each on what the previous one left: 100 less 10% is 90, and a further 5%
    // gives 85.50, not 85.
    price = base - base.percento(Fattore::Di(v.sconRicar));
    if (!v.sconto1.isNull()) price -= price.percento(Fattore::DaValore(v.sconto1));
    if (!v.sconto2.isNull()) price -= price.percento(Fattore::DaValore(v.sconto2));
  } else {
    // A markup is one percentage added to the base; SCONTO1 and SCONTO2 are ignored here.
    price = base + base.percento(Fattore::Di(v.sconRicar));
  }
  const double f = numero(v.fatMlt1);
  // A factor that is Null, 0 or negative leaves the price unchanged.
  if ((fatMlt == 1 || fatMlt == 4) && f > 0) price = price.per(Fattore::Di(f));
  const Denaro esatto = price;
  price = price.arrotondato(dec);
  Denaro vend = price;
  // Without CnfDC the rounded unit price is multiplied and rounded again.
  if (fatMlt != 4 && !dc) vend = price.per(quantita, dec);
  e.vend = vend;
  if (!dc) e.scont = price;
  // The divisor undoes what multiplied the price: the factor when CnfNoFatMlt is 4, where the
  // quantity never entered, otherwise the quantity.
  const double divisor = fatMlt == 4 ? f : v.quantita;
  if (dc) {
    // The unit price is the exact one rounded once, as the line entry shows it: not
    // the rounded line value divided and rounded again (2 x 205.9125 is 411.83, whose
    // half would round to 205.92).
    e.scontScritto = divisor != 0;
    if (divisor != 0) e.scont = esatto.diviso(Fattore::Di(divisor), dec);
  }
  // VAT starts from the rounded line value, so it agrees with the PREZZ_VEND that gets stored.
  e.ivato = CalcTotIvato(0, vend, v.codiceIva, dec);
  e.scrc = (vend - prezzo.per(quantita)).arrotondato(dec);
  return e;
}

int CalcTotMovRR(const ContestoDitta& ditta, int mode, db::Recordset& riga, double quantita, bool ricarScon,
                 Errore& errore) {
  Sezione sect(QStringLiteral("Sect. CalcTotMovRR()"), errore);
  return sect.run([&] {
    const Denaro prezzo = Denaro::DaCampo(riga.Fields(QStringLiteral("PREZZ_ACQU")));
    // Leaves before any write, so the row's existing prices survive; a markup row is priced even
    // from 0.
    if (mode != 2 && ricarScon && prezzo.zero()) return 0;
    VociCatena v;
    v.prezzo = prezzo;
    // A Null VALUTA reads as 0, not as the default 1, and makes the converted price 0.
    v.valuta = numero(riga.Value(QStringLiteral("VALUTA")));
    v.quantita = quantita;
    v.sconRicar = numero(riga.Value(QStringLiteral("SCON_RICAR")));
    v.sconto1 = riga.Value(QStringLiteral("SCONTO1"));
    v.sconto2 = riga.Value(QStringLiteral("SCONTO2"));
    v.fatMlt1 = riga.Value(QStringLiteral("FATMLT1"));
    v.codiceIva = riga.Value(QStringLiteral("CODICE_IVA"));
    v.ricarScon = ricarScon;
    const EsitoCatena e = CatenaPrezzi(ditta, v);
    riga.SetValue(QStringLiteral("PREZZ_VEND"), e.vend.perServer());
    if (mode == 1) return 0;
    // With a zero divisor the row keeps its earlier PREZZ_SCONT.
    if (e.scontScritto) riga.SetValue(QStringLiteral("PREZZ_SCONT"), e.scont.perServer());
    riga.SetValue(QStringLiteral("PREZZ_IVATO"), e.ivato.perServer());
    riga.SetValue(QStringLiteral("PREZZ_SCRC"), e.scrc.perServer());
    riga.SetValue(QStringLiteral("PREZZ_ORIG"), prezzo.perServer());
    return 0;
  });
}

bool ChiamanteTipoOrdine(int chiamante) {
  switch (chiamante) {
    case 5:
    case 6:
    case 7:
    case 4000:
    case 4001:
    case 3000:
    case 3001:
    case 2300: return true;
    default: return false;
  }
}

int CalcTotMovRR0(const ContestoDitta& ditta, int chiamante, const QString& tipo, const db::Recordset& testa, db::Recordset& riga,
                  const db::Recordset* articolo, long numeroArticolo, double quantita, Errore& errore) {
  Sezione sect(QStringLiteral("Sect. CalcTotMovRR0()"), errore);
  return sect.run([&] {
    const bool ordine = ChiamanteTipoOrdine(chiamante);
    // Dereferences `articolo`, so call it only where that pointer has been tested.
    const auto daArticolo = [&](const char* nome) { riga.SetValue(QLatin1String(nome), articolo->Value(QLatin1String(nome))); };
    riga.SetValue(QStringLiteral("NUMERO_DOC"), testa.Value(QStringLiteral("NUMERO_DOC")));
    if (!tipo.isEmpty()) riga.SetValue(QStringLiteral("TIPO"), tipo);
    if (articolo) {
      riga.SetValue(QStringLiteral("NUMERO"), qlonglong(numeroArticolo));
      daArticolo("CODICE");
      riga.SetValue(QStringLiteral("CODICE1"), QString());
      daArticolo("DESCRIZION");
      daArticolo("UNITA_MIS1");
      riga.SetValue(QStringLiteral("QUANTITA"), quantita);
      if (ordine) {
        riga.SetValue(QStringLiteral("QUANTITA1"), quantita);
        riga.SetValue(QStringLiteral("QUANTITA2"), quantita);
      }
    }
    // The company's VAT goes in first as the default, which the head may then replace.
    riga.SetValue(QStringLiteral("CODICE_IVA"), double(ditta.PercIva));
    riga.SetValue(QStringLiteral("ALIQCOD"), ditta.CnfIvaCod);
    riga.SetValue(QStringLiteral("PERC_IND"), double(ditta.PercInd));
    const QVariant forza = testa.Value(QStringLiteral("FORZALIQ"));
    // A PERC_IVA of 0 still counts as the head's own VAT; only Null means none. The three fields
    // are copied together so that rate, code and PERC_IND stay consistent.
    if ((!forza.isNull() && forza.toDouble() != 0) || !testa.Value(QStringLiteral("PERC_IVA")).isNull()) {
      riga.SetValue(QStringLiteral("CODICE_IVA"), testa.Value(QStringLiteral("PERC_IVA")));
      riga.SetValue(QStringLiteral("ALIQCOD"), testa.Value(QStringLiteral("ALIQCOD")));
      riga.SetValue(QStringLiteral("PERC_IND"), testa.Value(QStringLiteral("PERC_IND")));
    }
    if (ordine) {
      // The delivery date wins over the document date.
      for (const char* data : {"DATA", "DATACONS"})
        if (!testa.Value(QLatin1String(data)).isNull()) riga.SetValue(QStringLiteral("DATACONS"), testa.Value(QLatin1String(data)));
      if (articolo)
        for (const char* c : {"VAR", "VAR1", "CODDS", "CODDSSP", "CODDSVR"}) daArticolo(c);
    }
    return 0;
  });
}
