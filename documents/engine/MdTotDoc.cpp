/*
 * Computes the totals of a document and sets them in the head row's fields. The work runs in three
 * steps: regole derives the mode from the arguments and the head, raccogli or raccogliSalvate
 * gathers the counted lines into nine VAT slots, and concludi places the charges, applies head
 * discounts, works out the VAT and writes. One gatherer walks a recordset, the other lets the
 * server sum the saved lines; they are meant to agree, so a change to a line rule belongs in both.
 * A code with no free slot is refused before the head is touched.
 */
#include "documents/engine/MdTotDoc.h"

#include <algorithm>
#include <cmath>

#include "core/engine/ContestoDitta.h"
#include "core/engine/Errore.h"
#include "core/engine/MdDiz.h"
#include "lookup/engine/MdStdVal.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/sys/Log.h"

using namespace morvo;

namespace {

// A field the table lacks reads as Null, so heads and rows of different tables can go through the
// same code.
QVariant campo(const db::Recordset& rs, const char* name) {
  const QString n = QLatin1String(name);
  return rs.HasField(n) ? rs.Value(n) : QVariant();
}
bool nullo(const QVariant& v) { return v.isNull() || (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty()); }
double num(const QVariant& v) { return nullo(v) ? 0.0 : v.toDouble(); }
double num(const db::Recordset& rs, const char* name) { return num(campo(rs, name)); }
bool vero(const db::Recordset& rs, const char* name) { return num(rs, name) != 0; }
// Amounts are summed and discounted exactly; rounded half up where the totals round.
Denaro tondo(const Denaro& v, int dec) { return v.arrotondato(std::clamp(dec, 0, Denaro::kDecimali)); }
Denaro importo(const QVariant& v) { return nullo(v) ? Denaro() : Denaro::DaValore(v); }
// An amount of the row: a numeric column from its decimal text, never through its double.
Denaro importo(const db::Recordset& rs, const char* name) {
  const QString n = QLatin1String(name);
  return rs.HasField(n) ? importo(rs.Fields(n).ExactValue()) : Denaro();
}
Fattore fattore(const QVariant& v) { return nullo(v) ? Fattore() : Fattore::DaValore(v); }
Fattore fattore(const db::Recordset& rs, const char* name) { return fattore(campo(rs, name)); }
// Case and surrounding blanks are ignored, as the SQL test in raccogliSalvate does with upper and
// btrim.
bool tipoL(const db::Recordset& r) { return campo(r, "TIPO").toString().trimmed().compare(QLatin1String("L"), Qt::CaseInsensitive) == 0; }

// Y, E and A take the purchase links; any other letter, the "C" set by regole included, takes the
// sales links.
const VincoliLato& latoDi(const Vincoli& v, const QString& lato) {
  const bool acquisti = lato == QLatin1String("Y") || lato == QLatin1String("E") || lato == QLatin1String("A");
  return acquisti ? v.acquisti : v.vendite;
}

// A column the head does not have is skipped without an error, so a total can go unwritten in some
// tables.
void scrivi(db::Recordset& rs, const char* name, const QVariant& v) {
  if (rs.HasField(QLatin1String(name))) rs.SetValue(QLatin1String(name), v);
}

// A document has nine VAT slots: a code beyond them is refused (never left out of
// the totals), naming the code.
[[noreturn]] void oltreNove(const ContestoDitta& ditta, long codice) {
  throw MorvoError(ERR_SUBSCRIPT, QStringLiteral("CalcTotMov1"), DizionMsg(9909, ditta).arg(codice));
}

}  // namespace

// Nothing is returned when the table is unknown or absent, which leggiVincoli turns into an error;
// a table that is there but empty gives default links instead. to_regclass yields Null for a
// missing table, where selecting from it would fail.
std::optional<Vincoli> LeggiVincoli(db::Connection& cn, const ContestoDitta& ditta) {
  const QString tab = db::CheckedCatalog(ditta.nomeCatalogo(Db::Contab)) + QStringLiteral(".tbVincoli");
  if (!db::KnownTable(tab)) return std::nullopt;
  if (!cn.execute(QStringLiteral("SELECT to_regclass($1) IS NOT NULL"), {db::CheckedTableName(tab)}).value(0, 0).toBool())
    return std::nullopt;
  return VincoliDi(cn.execute(SqlVincoli(ditta)));
}

QString SqlVincoli(const ContestoDitta& ditta) {
  const QString tab = db::CheckedCatalog(ditta.nomeCatalogo(Db::Contab)) + QStringLiteral(".tbVincoli");
  // VincoliDi reads these columns by position, so their order may only change together with the
  // indexes there.
  return QStringLiteral("SELECT PVALQB, PAALQB, PVALQI, PAALQI, PVALPB, PAALPB, PVALPI, PAALPI FROM %1 ORDER BY ID LIMIT 1")
      .arg(db::SafeName(tab));
}

Vincoli VincoliDi(const db::Result& r) {
  Vincoli v;
  if (r.rows() > 0) {
    // Each side is filled as stamp code, stamp rate, charges code, charges rate, while the query
    // lists all codes before the rates: hence columns 0, 4, 2, 6 for sales and 1, 5, 3, 7 for
    // purchases.
    v.vendite = {long(num(r.value(0, 0))), num(r.value(0, 4)), long(num(r.value(0, 2))), num(r.value(0, 6))};
    v.acquisti = {long(num(r.value(0, 1))), num(r.value(0, 5)), long(num(r.value(0, 3))), num(r.value(0, 7))};
  }
  return v;
}

// Places stamps and charges, and tells through the sign of the result what is left to do. Charges
// of 12 that were given their own slot come back as -12: they are already in totale, and slotSpese
// names the slot. Charges of 12 returned as 12 are in no slot yet, slotSpese is -1, and concludi
// has to add them. Stamps are fully dealt with here.
Denaro CalcTotSpese(const ContestoDitta& ditta, int& slotBolli, int& slotSpese, bool& bolliTrovato, bool codiceTestata,
                    const db::Recordset& testata, const Vincoli& vincoli, SlotIva& slot, Denaro& totale, const Denaro& bolli,
                    const Denaro& incasso, const Denaro& varie, const Denaro& spediz, const Denaro& imballo, const QString& lato) {
  const VincoliLato& l = latoDi(vincoli, lato);
  slotSpese = -1;
  int libero = 1;
  while (libero < 9 && slot.usato[libero]) ++libero;
  const double cambio = nullo(campo(testata, "CAMBIO")) ? 1.0 : num(testata, "CAMBIO");
  // The second discount counts only past the FATTMAGG threshold, tested here against the TOTXXX1
  // the head holds on entry, times CAMBIO (1 when Null).
  const bool sconti = num(testata, "SCONTO1") > 0 ||
                      (!nullo(campo(testata, "SCONTO")) && !nullo(campo(testata, "FATTMAGG")) && num(testata, "FATTMAGG") > 0 &&
                       cambio * num(testata, "TOTXXX1") > num(testata, "FATTMAGG"));
  // With a head discount in force the stamps get a slot of their own, even if a line already has
  // their code.
  if (sconti) bolliTrovato = false;
  const int dec = nullo(campo(testata, "NUMDEC")) ? ditta.NumDec : int(num(testata, "NUMDEC"));
  if (bolli > Denaro()) {
    int s = bolliTrovato ? slotBolli : libero;
    if (s < 0 || s >= 9) oltreNove(ditta, l.alqb);
    if (!bolliTrovato) {
      slotBolli = s;
      ++libero;
    }
    slot.usato[s] = true;
    slot.codice[s] = l.alqb;
    slot.perc[s] = l.alpb;
    slot.imponibile[s] = tondo(slot.imponibile[s], dec) + bolli;
    totale += bolli;
  }
  Denaro spese = incasso + varie + spediz + imballo;
  if (lato == QLatin1String("C")) spese += importo(testata, "COSTOMEDIO") + importo(testata, "COSTIVARI");
  // Charges get their own slot unless FORZALIQ is set, or their code is the head's and at least
  // one line uses it. In those cases a line's slot can receive them, so they are returned instead.
  // With charges code 5, head code 5 and a line on code 5, no slot is opened here.
  if (!spese.zero() && !vero(testata, "FORZALIQ") && (l.alqi != long(num(testata, "ALIQCOD")) || !codiceTestata)) {
    if (libero >= 9) oltreNove(ditta, l.alqi);
    slot.usato[libero] = true;
    slot.codice[libero] = l.alqi;
    slot.perc[libero] = l.alpi;
    slot.imponibile[libero] = spese;
    slot.imponibileL[libero] = Denaro();
    totale += spese;
    slotSpese = libero;
    return -spese;
  }
  return spese;
}

namespace {

// What the totals are computed on, from the document's and the caller's values.
struct Regole {
  QString lato, latoSpese;
  VincoliLato l;
  int dec = 2;
  bool modoCosti = false, modo3 = false, senzaEvase = false, conConai = false, perData = false, matLav = false, zeriContano = false;
  const char* valore = "PREZZ_VEND";
  long aliqTestata = 0;
  const ContestoDitta* ditta = nullptr;  // whose language a refusal speaks
};

// The amounts costo and imponibile arrive as mode switches. A costo of -2 or below selects cost
// mode, exactly -3 also modo3, and -1 leaves out lines with RUN set; an imponibile of -1 asks for
// the PREZZ_CONAI sums. concludi overwrites both with results, so a caller must set them again
// before each call.
Regole regole(const ContestoDitta& ditta, const Vincoli& vincoli, const db::Recordset& testata, const Denaro& costo, const Denaro& imponibile,
              const QString& codice, const QString& dataCons) {
  Regole r;
  r.ditta = &ditta;
  const bool acquisto = codice == QLatin1String("11") || codice == QLatin1String("8") || codice == QLatin1String("7") ||
                        codice == QLatin1String("4000");
  r.lato = acquisto ? QStringLiteral("A") : QStringLiteral("V");
  r.latoSpese = codice == QLatin1String("3000") || codice == QLatin1String("3001") ? QStringLiteral("C") : r.lato;
  r.l = latoDi(vincoli, r.lato);
  r.dec = nullo(campo(testata, "NUMDEC")) ? ditta.NumDec : int(num(testata, "NUMDEC"));
  const Denaro meno1 = Denaro::DaValore(-1), meno2 = Denaro::DaValore(-2), meno3 = Denaro::DaValore(-3);
  r.modoCosti = !(costo > meno2);
  r.modo3 = costo == meno3;
  r.senzaEvase = costo == meno1;
  r.conConai = imponibile == meno1;
  r.perData = r.modoCosti && !dataCons.isEmpty();
  r.matLav = vero(testata, "MATLAVCOST");
  if (r.modoCosti && r.matLav) r.valore = vero(testata, "RICARSCON") ? "PREZZ_ORIG" : "PREZZ_ACQU";
  // For these two codes a line with value 0 still counts: it takes a slot and adds to cost,
  // parcels and weight.
  r.zeriContano = codice == QLatin1String("12") || codice == QLatin1String("8");
  r.aliqTestata = long(num(testata, "ALIQCOD"));
  return r;
}

// The counted lines gathered by VAT code: the slots and the sums over the lines.
struct Raccolta {
  SlotIva slot;
  Denaro totCosto, totRighe, omaggi;
  // Parcels, weight and worked quantity summed exactly too: the same whatever the
  // order the lines are added in.
  Denaro colli, peso, lavorata;
  int slotBolli = -1;
  bool bolliTrovato = false, codiceTestata = false;
  // The slot of a code, taken when new: a tenth code is refused.
  int slotDi(long cod, double perc, const Regole& r) {
    int s = 0;
    while (s < 9 && slot.usato[s] && slot.codice[s] != cod) ++s;
    if (s >= 9) oltreNove(*r.ditta, cod);
    slot.usato[s] = true;
    slot.codice[s] = cod;
    // Lines of one code share a slot, and the rate of the last one stays. raccogliSalvate takes
    // the rate of the highest SQZ to the same end.
    slot.perc[s] = perc;
    // A stamp code of 0 means none is set; without this test, lines with code 0 would be taken for
    // stamps.
    if (r.l.alqb != 0 && cod == r.l.alqb) {
      slotBolli = s;
      bolliTrovato = true;
    }
    if (cod == r.aliqTestata) codiceTestata = true;
    return s;
  }
};

// The lines one by one, in their order: the rows as the caller holds them.
Raccolta raccogli(const Regole& r, const db::Recordset& testata, db::Recordset& righe, const QString& dataCons) {
  Raccolta k;
  // The walk leaves the recordset past its last row, so a caller that needs its position has to
  // restore it.
  if (righe.RecordCount() > 0) righe.MoveFirst();
  for (; !righe.Eof(); righe.MoveNext()) {
    const char* f = r.modo3 ? (tipoL(righe) ? "COSTOCNS" : "PREZZ_VEND") : r.valore;
    const double campoValore = num(righe, f);
    if (vero(righe, "ESCL") || (campoValore == 0 && !r.zeriContano)) continue;
    // A line with a blank DATACONS belongs to any date; a filled one must equal dataCons as text
    // once trimmed.
    if (r.perData && !nullo(campo(righe, "DATACONS")) && campo(righe, "DATACONS").toString().trimmed() != dataCons) continue;
    if (r.senzaEvase && vero(righe, "RUN")) continue;
    const double qta = num(righe, "QUANTITA");
    const Fattore quantita = fattore(righe, "QUANTITA");
    const Fattore valuta = nullo(campo(righe, "VALUTA")) ? Fattore::Di(1) : fattore(righe, "VALUTA");
    Denaro v = importo(righe, f);
    if (r.modo3) {
      // Unless CALCQTA1 is set, lines that are not of type L are multiplied by QTAPROD: with
      // QTAPROD 10 such a line of 3 counts 30, while an L line of 3 stays 3.
      if (!tipoL(righe) && !vero(testata, "CALCQTA1") && num(testata, "QTAPROD") > 0) v = v.per(fattore(testata, "QTAPROD"));
      k.totCosto += v;
    } else {
      // The product is taken first by VALUTA and then by QUANTITA; the SQL nests its round calls
      // in the same order to reach the same digits.
      k.totCosto += importo(righe, "PREZZ_ACQU").per(valuta).per(quantita);
      // Here the chosen field is a price per unit and has to be multiplied; without MATLAVCOST the
      // field's value is taken as the line's total.
      if (r.modoCosti && r.matLav) v = v.per(valuta).per(quantita);
    }
    k.totRighe += v;
    const int s = k.slotDi(long(num(righe, "ALIQCOD")), num(righe, "CODICE_IVA"), r);
    if (r.modoCosti && tipoL(righe))
      k.slot.imponibileL[s] += v;
    else
      k.slot.imponibile[s] += v;
    if (r.conConai && !nullo(campo(righe, "PREZZ_CONAI"))) k.slot.conai[s] += importo(righe, "PREZZ_CONAI");
    if (qta > 0) k.colli += Denaro::Di(qta);
    k.peso += Denaro::Di(num(righe, "COLLPES"));
    if (r.perData) k.lavorata += Denaro::Di(num(righe, "QTAARTLAV"));
    // The field is read again because v may have been multiplied by now: gifts are summed at the
    // stored value.
    if (vero(righe, "OMAG")) k.omaggi += importo(righe, f);
  }
  return k;
}

// The saved lines of document `numeroDoc` in `tabella`, gathered by the server: one
// grouped statement, the sums exact (numeric, each product rounded as the walk rounds
// it), the slots in the order of each code's first line, each with the rate of its
// code's last counted line.
Raccolta raccogliSalvate(db::Connection& cn, const Regole& r, const db::Recordset& testata, const QString& tabella,
                         const QVariant& numeroDoc, const QString& dataCons, const LettoreTotali& lettore) {
  const QString l = QStringLiteral("(upper(btrim(COALESCE(CAST(TIPO AS text), ''))) = 'L')");
  const auto n = [](const char* c) { return QStringLiteral("COALESCE(CAST(%1 AS numeric), 0)").arg(QLatin1String(c)); };
  const QString campoValore = r.modo3 ? QStringLiteral("CASE WHEN %1 THEN %2 ELSE %3 END").arg(l, n("COSTOCNS"), n("PREZZ_VEND"))
                                      : n(r.valore);
  const QString valuta = QStringLiteral("COALESCE(CAST(VALUTA AS numeric), 1)"), qta = n("QUANTITA");
  QString v = campoValore, costo;
  // Parameters are numbered as they are appended: $1 is the document, and each later number is the
  // list's size just after its append. With QTAPROD and a date both in use they are $2 and $3.
  QVariantList p{numeroDoc};
  if (r.modo3) {
    const double qtaProd = num(testata, "QTAPROD");
    if (!vero(testata, "CALCQTA1") && qtaProd > 0) {
      p.append(Denaro::Di(qtaProd).testo());
      v = QStringLiteral("CASE WHEN %1 THEN %2 ELSE round(%2 * CAST($%3 AS numeric), 8) END").arg(l, campoValore).arg(p.size());
    }
    costo = v;
  } else {
    costo = QStringLiteral("round(round(%1 * %2, 8) * %3, 8)").arg(n("PREZZ_ACQU"), valuta, qta);
    if (r.modoCosti && r.matLav) v = QStringLiteral("round(round(%1 * %2, 8) * %3, 8)").arg(campoValore, valuta, qta);
  }
  QString filtro = QStringLiteral("NUMERO_DOC = $1 AND COALESCE(ESCL, 0) = 0");
  // The zero test on the stored values as they are: a conversion to numeric of every
  // line is the dearest part of the statement, and a value is 0 in either form alike.
  const auto z = [](const char* c) { return QStringLiteral("COALESCE(%1, 0)").arg(QLatin1String(c)); };
  if (!r.zeriContano)
    filtro += QStringLiteral(" AND %1 <> 0")
                  .arg(r.modo3 ? QStringLiteral("CASE WHEN %1 THEN %2 ELSE %3 END").arg(l, z("COSTOCNS"), z("PREZZ_VEND"))
                               : z(r.valore));
  if (r.perData) {
    p.append(dataCons);
    filtro += QStringLiteral(" AND (DATACONS IS NULL OR btrim(CAST(DATACONS AS text)) IN ('', $%1))").arg(p.size());
  }
  if (r.senzaEvase) filtro += QStringLiteral(" AND COALESCE(RUN, 0) = 0");
  // Outside cost mode no line is set apart, so each value falls into imponibile, as in the walk.
  const QString lCosti = r.modoCosti ? l : QStringLiteral("false");
  // Parcels and weights, the worked quantity and the packaging levy only when the head
  // asks for them: each is a conversion of every line.
  const bool pesi = vero(testata, "COLLPES1");
  const QString q = pesi ? n("QUANTITA") : QStringLiteral("0"), peso = pesi ? n("COLLPES") : QStringLiteral("0");
  const QString lav = r.perData ? n("QTAARTLAV") : QStringLiteral("0");
  const QString conai = r.conConai ? QStringLiteral("CAST(PREZZ_CONAI AS numeric)") : QStringLiteral("CAST(NULL AS numeric)");
  // The gifts' value is the line's value unless that is the cost or a multiple: then
  // it is not converted twice.
  const bool campoComeV = v == campoValore;
  // Ordering the groups by min(SQZ) gives the codes the slots they would get in a walk by SQZ.
  // Sums travel as text so that Denaro gets their exact digits. Of the eleven markers, the first
  // arg call fills %1 to %9 and the second %10 and %11, which works because Qt reads a two-digit
  // marker as one number.
  const QString sql =
      QStringLiteral(
          "WITH c AS (SELECT SQZ, trunc(COALESCE(CAST(ALIQCOD AS numeric), 0)) AS cod, COALESCE(CAST(CODICE_IVA AS float8), 0) AS perc, "
          "%1 AS v, %2 AS costo, %3 AS campo, %4 AS vl, COALESCE(OMAG, 0) <> 0 AS omag, "
          "%7 AS q, %8 AS peso, %9 AS lav, %10 AS conai FROM %5 WHERE %6) "
          "SELECT cod, (array_agg(perc ORDER BY SQZ DESC))[1], "
          "CAST(COALESCE(sum(v) FILTER (WHERE NOT vl), 0) AS text), CAST(COALESCE(sum(v) FILTER (WHERE vl), 0) AS text), "
          "CAST(COALESCE(sum(conai), 0) AS text), CAST(sum(costo) AS text), CAST(COALESCE(sum(%11) FILTER (WHERE omag), 0) AS text), "
          "CAST(COALESCE(sum(q) FILTER (WHERE q > 0), 0) AS text), CAST(sum(peso) AS text), CAST(sum(lav) AS text) FROM c GROUP BY cod "
          "ORDER BY min(SQZ)")
          .arg(v, costo, campoComeV ? QStringLiteral("NULL") : campoValore, lCosti, db::SafeName(tabella), filtro, q, peso, lav)
          .arg(conai, campoComeV ? QStringLiteral("v") : QStringLiteral("campo"));
  // A lettore passed in runs the statement in place of the connection. It must return the columns
  // in the order of the SELECT, since they are read by index.
  const db::Result g = lettore ? lettore(sql, p) : cn.execute(sql, p);
  Raccolta k;
  for (int i = 0; i < g.rows(); ++i) {
    // Each code comes once, so plain assignment is enough below; slotDi still has to run, to note
    // the stamp and head codes and to refuse a tenth code.
    const int s = k.slotDi(g.value(i, 0).toLongLong(), g.value(i, 1).toDouble(), r);
    k.slot.imponibile[s] = Denaro::DaTesto(g.text(i, 2));
    k.slot.imponibileL[s] = Denaro::DaTesto(g.text(i, 3));
    if (r.conConai) k.slot.conai[s] = Denaro::DaTesto(g.text(i, 4));
    k.totRighe += k.slot.imponibile[s] + k.slot.imponibileL[s];
    k.totCosto += Denaro::DaTesto(g.text(i, 5));
    k.omaggi += Denaro::DaTesto(g.text(i, 6));
    k.colli += Denaro::DaTesto(g.text(i, 7));
    k.peso += Denaro::DaTesto(g.text(i, 8));
    if (r.perData) k.lavorata += Denaro::DaTesto(g.text(i, 9));
  }
  return k;
}

// The links of the company, or the message that they cannot be read: totals computed
// without the VAT codes of the charges would be wrong.
int leggiVincoli(db::Connection& cn, const ContestoDitta& ditta, std::optional<Vincoli>& v, Errore& errore) {
  Sezione sect(QStringLiteral("Sect. CalcTotMov1()"), errore);
  return sect.run([&] {
    // A failed read is logged and then treated like a missing table: the caller gets one message
    // for both, and the details go to the log.
    try {
      v = LeggiVincoli(cn, ditta);
    } catch (const MorvoError& e) {
      sys::Log(QStringLiteral("CalcTotMov1: tbVincoli: ") + e.description());
      v.reset();
    }
    if (!v) throw MorvoError(ERR_ITEM_NOT_FOUND, QStringLiteral("CalcTotMov1"), DizionMsg(9912, ditta));
    return 0;
  });
}

// The charges, the head discounts and the VAT of each slot, then the head written.
void concludi(const ContestoDitta& ditta, const Vincoli& vincoli, const Regole& r, Raccolta& k, db::Recordset& testata, Denaro& costo,
              Denaro& imponibile, Denaro& iva, const QVariant& bolli, const QVariant& incasso, const QVariant& varie,
              const QVariant& spediz, const QVariant& imballo) {
  const int dec = r.dec;
  const VincoliLato& l = r.l;
  SlotIva& slot = k.slot;
  const bool modoCosti = r.modoCosti;
  // Rounded before anything is added. totale then grows by stamps and charges but is not lowered
  // by the head discounts, so TOTXXX1 is the total before them.
  const Denaro totRighe = tondo(k.totRighe, dec);
  Denaro totale = totRighe;
  int slotSpese = -1;
  Denaro spese = CalcTotSpese(ditta, k.slotBolli, slotSpese, k.bolliTrovato, k.codiceTestata, testata, vincoli, slot, totale,
                              importo(bolli), importo(incasso), importo(varie), importo(spediz), importo(imballo), r.latoSpese);
  const int slotBolli = k.slotBolli;

  const double sconto1 = num(testata, "SCONTO1");
  const Fattore percSconto1 = fattore(testata, "SCONTO1"), percSconto = fattore(testata, "SCONTO");
  // The second discount needs the lines' total after the first one to exceed FATTMAGG. With lines
  // of 1000, SCONTO1 10 and FATTMAGG 800, the 900 left passes; SCONTO 5 then takes a slot of 1000
  // to 900 and on to 855.
  const bool secondo = !nullo(campo(testata, "SCONTO")) && !nullo(campo(testata, "FATTMAGG")) && num(testata, "FATTMAGG") > 0 &&
                       totRighe - totRighe.percento(percSconto1) > importo(testata, "FATTMAGG");
  Denaro totImp, totL, totIva, totConai, totIvaConai;
  for (int i = 0; i < 9 && slot.usato[i]; ++i) {
    // A slot with the stamp code skips discounts and charges and is only rounded.
    if (slot.codice[i] != l.alqb || l.alqb == 0) {
      slot.imponibile[i] = tondo(slot.imponibile[i], dec);
      slot.imponibileL[i] = tondo(slot.imponibileL[i], dec);
      // A slot opened for the charges keeps its amount whole: the discounts are for the lines.
      const bool proprio = (i > 0 && i == slotBolli) || (i > 0 && i == slotSpese);
      if (!proprio) {
        if (!modoCosti && sconto1 > 0) {
          slot.imponibile[i] -= slot.imponibile[i].percento(percSconto1);
          slot.imponibileL[i] -= slot.imponibileL[i].percento(percSconto1);
        }
        if (!modoCosti && secondo) {
          slot.imponibile[i] -= slot.imponibile[i].percento(percSconto);
          slot.imponibileL[i] -= slot.imponibileL[i].percento(percSconto);
        }
        // Charges still pending go into the first slot with their code or, under FORZALIQ, the
        // first one that gets here. They come after the discounts so as not to be reduced, and
        // zeroing spese keeps later slots from adding them again.
        if (spese > Denaro() && (slot.codice[i] == l.alqi || vero(testata, "FORZALIQ"))) {
          slot.imponibile[i] += spese;
          totale += spese;
          spese = Denaro();
        }
      }
    }
    // Rounded again because a percentage or an added charge may bring more decimals; the VAT is
    // taken on the rounded base.
    slot.imponibile[i] = tondo(slot.imponibile[i], dec);
    slot.imponibileL[i] = tondo(slot.imponibileL[i], dec);
    const Fattore percIva = Fattore::Di(slot.perc[i]);
    const Denaro ivaSlot = (slot.imponibile[i] + slot.imponibileL[i]).percento(percIva);
    totConai += slot.conai[i];
    const Denaro ivaConai = slot.conai[i].percento(percIva);
    totIvaConai += tondo(ivaConai, dec);
    totImp += slot.imponibile[i];
    totL += slot.imponibileL[i];
    // VAT is rounded per slot and then summed: at two decimals, two slots with 0.125 each give
    // 0.26, not 0.25. The VAT on PREZZ_CONAI is part of this sum.
    totIva += tondo(ivaConai + ivaSlot, dec);
  }

  // With a date the three arguments carry something else: costo the taxable total without the L
  // lines, imponibile that of the L lines, iva the worked quantity. The head is not written.
  if (r.perData) {
    costo = totImp;
    imponibile = totL;
    iva = k.lavorata;
    return;
  }
  // the cost total keeps the precision of its column
  scrivi(testata, "TOTACQ", tondo(k.totCosto, 4).perServer());
  scrivi(testata, "TOTXXX", tondo(totImp, dec).perServer());
  if (modoCosti) scrivi(testata, "TOTLXXX", tondo(totL, dec).perServer());
  scrivi(testata, "TOTXXX1", tondo(totale, dec).perServer());
  scrivi(testata, "TOTIVA", tondo(totIva, dec).perServer());
  scrivi(testata, "TOTOMAG", tondo(k.omaggi, 4).perServer());
  // A head with RITENUTA other than 0 leaves the VAT out of TOTIND: outside cost mode, 100 taxable
  // and 22 VAT give 100 instead of 122.
  const Denaro ivaInTotale = num(testata, "RITENUTA") == 0 ? tondo(totIva, dec) : Denaro();
  scrivi(testata, "TOTIND", tondo(tondo(totImp, dec) + tondo(modoCosti ? totL : Denaro(), dec) + ivaInTotale, dec).perServer());
  if (nullo(campo(testata, "CODICE_PAG"))) scrivi(testata, "CODICE_PAG", 0);
  if (vero(testata, "COLLPES1")) {
    // The 'g' format with 15 digits writes 5 as "5" and 2.5 as "2.5", without trailing zeros.
    scrivi(testata, "NUMCOLLI", QString::number(k.colli.comeDouble(), 'g', 15).trimmed());
    scrivi(testata, "COLLPES", k.peso.comeDouble());
  }
  if (r.conConai) {
    scrivi(testata, "TOTCONAI", tondo(totConai, 4).perServer());
    scrivi(testata, "TOTIVACONAI", tondo(totIvaConai, dec).perServer());
  }
  costo = k.totCosto;
  imponibile = totImp;
  // Added, not assigned: iva keeps running over several calls, so a caller that wants one
  // document's VAT must start it at zero. costo goes out unrounded, while TOTACQ is rounded to
  // four decimals.
  iva += totIva;
}

}  // namespace

// Totals the rows the caller holds. It has no connection, so the links must be supplied.
int CalcTotMov1(const ContestoDitta& ditta, const Vincoli& vincoli, db::Recordset& testata, db::Recordset& righe, Denaro& costo,
                Denaro& imponibile, Denaro& iva, const QVariant& bolli, const QVariant& incasso, const QVariant& varie,
                const QVariant& spediz, const QVariant& imballo, const QString& codice, Errore& errore,
                const QString& dataCons) {
  Sezione sect(QStringLiteral("Sect. CalcTotMov1()"), errore);
  return sect.run([&] {
    const Regole r = regole(ditta, vincoli, testata, costo, imponibile, codice, dataCons);
    Raccolta k = raccogli(r, testata, righe, dataCons);
    concludi(ditta, vincoli, r, k, testata, costo, imponibile, iva, bolli, incasso, varie, spediz, imballo);
    return 0;
  });
}

int CalcTotMov1(db::Connection& cn, const ContestoDitta& ditta, db::Recordset& testata, db::Recordset& righe, Denaro& costo,
                Denaro& imponibile, Denaro& iva, const QVariant& bolli, const QVariant& incasso, const QVariant& varie,
                const QVariant& spediz, const QVariant& imballo, const QString& codice, Errore& errore,
                const QString& dataCons) {
  std::optional<Vincoli> v;
  // When the links cannot be read, errore is already filled and neither the head nor the amounts
  // have changed.
  if (leggiVincoli(cn, ditta, v, errore) != 0) return -1;
  return CalcTotMov1(ditta, *v, testata, righe, costo, imponibile, iva, bolli, incasso, varie, spediz, imballo, codice, errore,
                     dataCons);
}

int CalcTotMov1(db::Connection& cn, const ContestoDitta& ditta, db::Recordset& testata, const QString& tabellaRighe, Denaro& costo,
                Denaro& imponibile, Denaro& iva, const QVariant& bolli, const QVariant& incasso, const QVariant& varie,
                const QVariant& spediz, const QVariant& imballo, const QString& codice, Errore& errore,
                const QString& dataCons) {
  std::optional<Vincoli> vincoli;
  if (leggiVincoli(cn, ditta, vincoli, errore) != 0) return -1;
  return CalcTotMov1(cn, ditta, *vincoli, testata, tabellaRighe, costo, imponibile, iva, bolli, incasso, varie, spediz, imballo, codice,
                     errore, dataCons);
}

// The other variant that takes a table name ends here. Lines are read from the database, so rows
// edited but not yet saved are not counted, and the document is the one in the head's NUMERO_DOC.
// With an empty lettore the query runs on cn.
int CalcTotMov1(db::Connection& cn, const ContestoDitta& ditta, const Vincoli& vincoli, db::Recordset& testata,
                const QString& tabellaRighe, Denaro& costo, Denaro& imponibile, Denaro& iva, const QVariant& bolli,
                const QVariant& incasso, const QVariant& varie, const QVariant& spediz, const QVariant& imballo,
                const QString& codice, Errore& errore, const QString& dataCons, const LettoreTotali& lettore) {
  Sezione sect(QStringLiteral("Sect. CalcTotMov1()"), errore);
  return sect.run([&] {
    const Regole r = regole(ditta, vincoli, testata, costo, imponibile, codice, dataCons);
    Raccolta k = raccogliSalvate(cn, r, testata, tabellaRighe, testata.Value(QStringLiteral("NUMERO_DOC")), dataCons, lettore);
    concludi(ditta, vincoli, r, k, testata, costo, imponibile, iva, bolli, incasso, varie, spediz, imballo);
    return 0;
  });
}
