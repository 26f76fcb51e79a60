/*
 * Recomputes the current row of a document in place, each step reading back what the one before it
 * wrote: quantity, net price in currency, line total, total with VAT. That order must hold, since
 * the amounts live in the row and not in variables. The margin is worked out apart from this, from
 * the stored prices, and changes nothing but its two output texts.
 */
#include "documents/engine/MdDettaglioRiga.h"

#include <algorithm>

#include "core/engine/ContestoDitta.h"
#include "core/engine/Denaro.h"
#include "documents/engine/MdCalcDoc.h"
#include "lookup/engine/MdStdVal.h"
#include "platform/db/Recordset.h"
#include "platform/sys/Format.h"

using namespace morvo;

namespace {

double numero(const QVariant& v) { return v.isNull() ? 0 : v.toDouble(); }
// A 0 is not empty: a factor of 0 makes the quantity 0, while an empty factor is skipped.
bool vuoto(const QVariant& v) { return v.isNull() || v.toString().trimmed().isEmpty(); }

// An empty name or a field the row lacks reads as null, so a box the window does not have counts
// as an empty factor.
QVariant campo(const db::Recordset& rs, const QString& f) { return f.isEmpty() || !rs.HasField(f) ? QVariant() : rs.Value(f); }

// A product rounded to the price decimals, exactly.
double prodotto(double a, double b, int dec) { return Denaro::Di(a).per(Fattore::Di(b), std::clamp(dec, 0, Denaro::kDecimali)).comeDouble(); }

QString formatoPrezzi(int dec) {
  switch (dec) {
    case 3: return QStringLiteral("#,###.##0");
    case 4: return QStringLiteral("#,###.###0");
    case 5: return QStringLiteral("#,###.####0");
    case 6: return QStringLiteral("#,###.#####0");
    default: return QStringLiteral("#,###.#0");
  }
}

}  // namespace

int CalcTotDettaglio(const ContestoDitta& ditta, int mode, const CampiDettaglio& campi, db::Recordset& riga, Errore& errore) {
  Sezione s(QStringLiteral("Sect. CalcTot()"), errore);
  return s.run([&] {
    const int dec = ditta.CnfNumDecD;
    const int fm = ditta.CnfNoFatMlt;
    const auto f = [&](int i) { return campo(riga, campi.fattori[i]); };
    // Read anew at each use: with the default field PREZZ_SCONT the line total starts from the
    // price already multiplied by the currency factor.
    const auto netto = [&] { return numero(riga.Value(campi.netto)); };
    if (mode != 1) {
      if (mode == 0 || mode == 4) {
        if (mode == 4) riga.SetValue(QStringLiteral("PREZZ_ACQU"), netto());
        for (const char* c : {"SCON_RICAR", "SCONTO1", "SCONTO2", "PREZZ_SCRC"}) riga.SetValue(QLatin1String(c), 0.0);
      }
      if (mode != 3 && fm != 4 && fm != 6 && campi.fattoriAbilitati) {
        // The factors multiply in turn, as the quantity box shows each new value.
        if (!vuoto(f(0))) riga.SetValue(QStringLiteral("QUANTITA"), numero(f(0)));
        // Factor 1 has replaced the old quantity, so factors 2, 3 and 4 give 2, then 6, then 24.
        if (!vuoto(f(1))) riga.SetValue(QStringLiteral("QUANTITA"), numero(riga.Value(QStringLiteral("QUANTITA"))) * numero(f(1)));
        if (fm != 3 && !vuoto(f(2)))
          riga.SetValue(QStringLiteral("QUANTITA"), numero(riga.Value(QStringLiteral("QUANTITA"))) * numero(f(2)));
        riga.SetValue(QStringLiteral("QUANTITA"), Arrotonda(numero(riga.Value(QStringLiteral("QUANTITA"))), dec).toDouble());
      }
      const QVariant vv = riga.HasField(QStringLiteral("VALUTA")) ? riga.Value(QStringLiteral("VALUTA")) : QVariant();
      // A missing, null or zero VALUTA counts as 1; taken as it is, it would bring the price to 0.
      riga.SetValue(QStringLiteral("PREZZ_SCONT"), prodotto(netto(), numero(vv) == 0 ? 1.0 : numero(vv), dec));
      if (fm == 6 && !vuoto(f(0)))
        riga.SetValue(QStringLiteral("PREZZ_SCONT"), prodotto(numero(f(0)), numero(riga.Value(QStringLiteral("PREZZ_SCONT"))), dec));
      if (fm != 4) riga.SetValue(QStringLiteral("PREZZ_VEND"), prodotto(netto(), numero(riga.Value(QStringLiteral("QUANTITA"))), dec));
    }
    // Outside the mode test, so with fm 4 the line total is made here even when only the VAT
    // changed.
    if (fm == 4) riga.SetValue(QStringLiteral("PREZZ_VEND"), prodotto(netto(), numero(f(0)), dec));
    // Must come last, as it is built on PREZZ_VEND, whichever branch wrote it.
    riga.SetValue(QStringLiteral("PREZZ_IVATO"),
                  CalcTotIvato(0, Denaro::DaCampo(riga.Fields(QStringLiteral("PREZZ_VEND"))), riga.Value(QStringLiteral("CODICE_IVA")), dec)
                      .perServer());
    return 0;
  });
}

void MargineRiga(const ContestoDitta& ditta, const db::Recordset& riga, int codice, QString& margine, QString& percentuale) {
  margine.clear();
  percentuale.clear();
  if (riga.Eof() || riga.Bof() || codice == 3002) return;
  const QVariant orig = campo(riga, QStringLiteral("PREZZ_ORIG"));
  if (orig.isNull()) return;
  const QVariant scont = campo(riga, QStringLiteral("PREZZ_SCONT"));
  margine = Format(numero(scont) - numero(orig), formatoPrezzi(ditta.CnfNumDecD));
  // A net price of 50 and a purchase price of 40 give a margin of 10 and 100 * (1 - 40 / 50) = 20
  // percent. The test keeps a zero out of the divisor; a null net price still gives a margin,
  // counted from 0.
  if (!scont.isNull() && numero(scont) != 0)
    percentuale = Format(100.0 * (1.0 - numero(orig) / numero(scont)), QStringLiteral("#,###.#0"));
}

CondizioneSql NomenclatureDa(const QString& typed) {
  CondizioneSql c;
  c.sql = QStringLiteral("CODICE LIKE ") + c.parametro(InizioLetterale(typed));
  return c;
}
