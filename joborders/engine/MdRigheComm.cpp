/*
 * Applies the rules of one typed cell to an in-memory copy of a job order row, and runs the locked
 * database operations on stored rows. A caller takes the header's defaults with TestaRigheDi and
 * the row's values with ValoriDi, passes both to DigitaRiga, and puts the differences back with
 * ScriviValori. Inside DigitaRiga an edit of a quantity, base price, discount or factor runs
 * forward through prezzaRiga, while a typed unit price or total runs backward through
 * percentualeDaPrezzo. Prices are priced on the residual quantity, whereas the margin uses the
 * ordered one. Deleting a row and changing its flags bypass these values and work by SQZ.
 */
#include "joborders/engine/MdRigheComm.h"

#include <cmath>

#include "articles/engine/MdListiniCliente.h"
#include "core/engine/Denaro.h"
#include "core/engine/MdDiz.h"
#include "core/engine/MdLock.h"
#include "documents/engine/MdCalcDoc.h"
#include "documents/engine/MdTotMov.h"
#include "joborders/engine/MdDateComm.h"
#include "lookup/engine/MdStdVal.h"
#include "platform/db/Transaction.h"
#include "platform/sys/Format.h"

using namespace morvo;

namespace commesse {

namespace {

// The index of each name is its ColonnaRiga value, so the two lists must change together: a name
// out of place would make f() read and write another field without any error.
const char* const kCampi[kColonneRiga] = {"TIPO",       "CODICE",     "DESCRIZION", "QUANTITA2",   "QUANTITA",
                                          "QUANTITA1",  "PREZZ_ACQU", "SCON_RICAR", "SCONTO1",     "SCONTO2",
                                          "FATMLT1",    "PREZZ_SCONT", "PREZZ_VEND", "CODICE_IVA", "PREZZ_IVATO",
                                          "ALIQCOD",    "PERC_IND",   "DATACONS",   "NUMERO"};
// Fields carried with the row although they have no grid position; the pricing reads VALUTA by
// name.
const char* const kAltri[] = {"VALUTA", "PREZZ_SCRC", "RUN", "ESCL"};

// A stored 0 is not blank, so defaults that test vuoto never replace a zero already in the row.
bool vuoto(const QVariant& v) { return v.isNull() || v.toString().trimmed().isEmpty(); }
double num(const QVariant& v) { return vuoto(v) ? 0.0 : v.toDouble(); }
// An amount of the row as it holds it (a column's digits, or a number), blank as 0.
Denaro importo(const QVariant& v) { return vuoto(v) ? Denaro() : Denaro::DaValore(v); }

// What the user types in a number column: the configured form ("1.234,50"); a text
// that is no number is none.
bool numeroDigitato(const QString& text, double& v) {
  const QString t = text.trimmed();
  if (t.isEmpty()) return false;
  // Infinity and NaN are turned down too, since they would spread through every amount computed
  // from the cell.
  return ReadNumber(t, v) && std::isfinite(v);
}

// A missing key is inserted as a null value, even when the caller only reads. Use the reference at
// once: a later insertion can rehash the table and leave it dangling.
QVariant& f(ValoriRiga& r, int col) { return r[QLatin1String(kCampi[col])]; }
QVariant& f(ValoriRiga& r, const char* name) { return r[QLatin1String(name)]; }

double arrot(double v, int decimals) { return Arrotonda(v, decimals).toDouble(); }

// The unit price of a line total for a quantity: the exact quotient rounded once, at
// the price decimals.
Denaro unitarioDi(const ContestoDitta& d, const Denaro& totale, double quantita) {
  // The quantity must not be 0; callers test q > 0 first. A total of 10 for 3 pieces at 2 decimals
  // gives 3.33. The clamp keeps the configured decimals within what Denaro can hold.
  return totale.diviso(Fattore::Di(quantita), std::clamp(d.CnfNumDecD, 0, Denaro::kDecimali));
}

// The total with VAT of the line total.
void ivato(const ContestoDitta& d, ValoriRiga& r) {
  f(r, cIvato) = CalcTotIvato(0, importo(f(r, cTotale)), f(r, cIva), d.CnfNumDecD).comeDouble();
}

// The line priced from its residual quantity and base price.
void prezzaRiga(const ContestoDitta& d, const TestaRighe& testa, ValoriRiga& r) {
  // A blank or zero factor counts as 1, and the 1 is stored in the row.
  if (num(f(r, cFattore)) == 0) f(r, cFattore) = 1.0;
  // Cleared before the test below, so a row with no residual quantity or no base price ends with
  // unit price and total at 0 and not with stale amounts.
  f(r, cUnitario) = 0.0;
  f(r, cTotale) = 0.0;
  const double q = num(f(r, cResiduo));
  const double p = num(f(r, cAcquisto));
  if (q > 0 && p != 0) {
    VociCatena v;
    v.prezzo = Denaro::DaValore(f(r, cAcquisto));
    v.valuta = vuoto(f(r, "VALUTA")) ? 1.0 : num(f(r, "VALUTA"));
    v.quantita = q;
    v.sconRicar = num(f(r, cScontoRicarico));
    // A blank discount goes to the chain as null, distinct from a typed 0. Mind the shift in
    // names: position cSconto2 is the chain's sconto1 and cSconto3 its sconto2.
    v.sconto1 = vuoto(f(r, cSconto2)) ? QVariant() : QVariant(num(f(r, cSconto2)));
    v.sconto2 = vuoto(f(r, cSconto3)) ? QVariant() : QVariant(num(f(r, cSconto3)));
    v.fatMlt1 = f(r, cFattore);
    v.codiceIva = f(r, cIva);
    v.ricarScon = testa.ricarScon;
    const EsitoCatena e = CatenaPrezzi(d, v);
    // the grid's values stay numbers, as every other column of it
    f(r, cTotale) = e.vend.comeDouble();
    // The chain may report no unit price; the cell then keeps the 0 set above.
    if (e.scontScritto) f(r, cUnitario) = e.scont.comeDouble();
  }
  ivato(d, r);
}

// A unit price or a line total typed, the percentage computed back from it.
// Both price with the residual quantity, as the line pricing does.
void percentualeDaPrezzo(const ContestoDitta& d, const TestaRighe& testa, ValoriRiga& r, bool unitario, bool conIvato) {
  // The whole difference from the base price is about to be expressed by the single percentage, so
  // the other two discounts must go, and the factor returns to 1 unless CnfNoFatMlt is 5.
  f(r, cSconto2) = 0.0;
  f(r, cSconto3) = 0.0;
  if (d.CnfNoFatMlt != 5) f(r, cFattore) = 1.0;
  const double valuta = vuoto(f(r, "VALUTA")) ? 1.0 : num(f(r, "VALUTA"));
  const double q = num(f(r, cResiduo));
  const double p = num(f(r, cAcquisto));
  const Denaro base = importo(f(r, cAcquisto)).per(Fattore::Di(valuta)).per(Fattore::Di(q));
  // A row with nothing left to deliver keeps its line total.
  Denaro t = importo(f(r, cTotale));
  // A typed unit price is first turned into a line total, so both kinds of edit share the
  // comparison and the formula below.
  if (unitario && q > 0) t = importo(f(r, cUnitario)).per(Fattore::Di(q));
  const bool sconto = testa.ricarScon;
  // A discount needs a total below the base and a markup one above it. An equal total, or one on
  // the other side, stores 0 percent while the typed price stays.
  const bool latoSbagliato = sconto ? !(t < base) : !(t > base);
  if (t.zero() || q == 0 || p == 0 || latoSbagliato) {
    f(r, cScontoRicarico) = 0.0;
  } else {
    // With base price 10, currency 1 and residual 5 the base is 50. A total of 40 gives 80 - 100 =
    // -20, stored as a discount of 20; in markup mode a total of 60 gives 20. The test above keeps
    // a zero quantity or price out of the divisor.
    float pr = float(100.0 * t.comeDouble() / (valuta * q * p) - 100.0);
    if (sconto && pr > 100) pr = 0;
    f(r, cScontoRicarico) = arrot(std::fabs(double(pr)), d.CnfNumDecD);
  }
  if (unitario) {
    // Rounded only here, at NumDec, after the percentage has been taken from the unrounded total.
    if (q > 0) f(r, cTotale) = t.arrotondato(std::clamp(d.NumDec, 0, Denaro::kDecimali)).comeDouble();
  } else {
    // The base price stands as unit price when there is no residual quantity or no positive total
    // to divide.
    f(r, cUnitario) = p;
    const Denaro tot = importo(f(r, cTotale));
    if (q > 0 && tot > Denaro()) f(r, cUnitario) = unitarioDi(d, tot, q).comeDouble();
  }
  if (conIvato) ivato(d, r);
}

}  // namespace

QString CampoRiga(int colonna) {
  return colonna >= 0 && colonna < kColonneRiga ? QString::fromLatin1(kCampi[colonna]) : QString();
}

int NuovaRigaDigitata(const ContestoDitta& ditta, int codice, const db::Recordset& testa, db::Recordset& righe, Errore& errore) {
  if (CalcTotMovRR0(ditta, codice, QStringLiteral("V"), testa, righe, nullptr, 0, 0, errore) != 0) return -1;
  // Only a null currency factor is filled; a value set by CalcTotMovRR0 stays.
  if (righe.HasField(QStringLiteral("VALUTA")) && righe.Value(QStringLiteral("VALUTA")).isNull()) righe.SetValue(QStringLiteral("VALUTA"), 1.0);
  return 0;
}

TestaRighe TestaRigheDi(const db::Recordset& testa) {
  TestaRighe t;
  // A column the header recordset does not have reads as null, so the defaults in DigitaRiga fall
  // through to their next choice.
  const auto v = [&](const char* c) { return testa.HasField(QLatin1String(c)) ? testa.Value(QLatin1String(c)) : QVariant(); };
  t.percIva = v("PERC_IVA");
  t.aliqCod = v("ALIQCOD");
  t.percInd = v("PERC_IND");
  t.data = v("DATA");
  t.dataCons = v("DATACONS");
  t.ricarScon = num(v("RICARSCON")) != 0;
  return t;
}

ValoriRiga ValoriDi(const db::Recordset& riga) {
  ValoriRiga r;
  for (const char* c : kCampi)
    if (riga.HasField(QLatin1String(c))) r.insert(QLatin1String(c), riga.Value(QLatin1String(c)));
  for (const char* c : kAltri)
    if (riga.HasField(QLatin1String(c))) r.insert(QLatin1String(c), riga.Value(QLatin1String(c)));
  return r;
}

void ScriviValori(db::Recordset& riga, const ValoriRiga& prima, const ValoriRiga& dopo) {
  for (auto it = dopo.cbegin(); it != dopo.cend(); ++it) {
    const QVariant old = prima.value(it.key());
    // Nullness is compared separately, so that a null replaced by 0 still counts as a change and
    // is written. A null key that f() merely inserted equals its absence in `prima` and is not.
    const bool uguale = old.isNull() == it->isNull() && old == *it;
    if (!uguale && riga.HasField(it.key())) riga.SetValue(it.key(), *it);
  }
}

void DigitaRiga(const ContestoDitta& d, const TestaRighe& testa, ValoriRiga& riga, const Digitazione& in, EsitoDigitazione& out) {
  out = EsitoDigitazione{};
  const int c = in.colonna;
  if (c < 0 || c >= kColonneRiga || c == cTipo) {
    out.annullata = true;
    return;
  }
  // All work is done on this copy, assigned to `riga` on the last line; every early return
  // therefore leaves the caller's row untouched.
  ValoriRiga r = riga;
  const QVariant vecchio = f(r, c);
  QVariant valore = in.testo;

  // The texts cut, the defaults of the empty cells, the number read.
  if (c == cCodice) valore = in.testo.left(kLunghezzaCodice);
  if (c == cDescrizione) valore = in.testo.left(kLunghezzaDescrizione);
  const bool numerica = c >= cQtaOrdinata && c <= cIvato && c != cIva;
  if (numerica) {
    // An emptied cell means 0 from the ordered quantity to the total. An emptied factor or total
    // with VAT does not: it fails the number reading and is refused with 223.
    const bool azzera = c <= cTotale && c != cFattore && in.testo.trimmed().isEmpty();
    double v = 0;
    if (azzera)
      valore = 0.0;
    else if (numeroDigitato(in.testo, v))
      // A quantity is kept at the quantity decimals, the unit price at the price
      // decimals (the line is then the quantity times the price kept), other prices
      // as typed.
      valore = c <= cConsegna ? arrot(v, std::clamp(d.CnfNumDecQ, 0, Denaro::kDecimali))
               : c == cUnitario ? arrot(v, std::clamp(d.CnfNumDecD, 0, Denaro::kDecimali))
                                : v;
    else {
      // A text that is no number: the cell shows its value again, and the user is told.
      out.annullata = true;
      out.rifiuta(223);
      return;
    }
  }
  if (c == cData) {
    const QString data = DataDigitata(d, in.testo);
    if (data.isEmpty()) {
      out.avvisa(222, DizionMsg(222, d));
      valore = d.DataLav;
    } else {
      valore = data;
    }
  }
  // The factor is left out because its neutral value is 1, not 0; prezzaRiga supplies it.
  for (int k = cQtaOrdinata; k <= cTotale; ++k)
    if (k != cFattore && k != c && vuoto(f(r, k))) f(r, k) = 0.0;
  // The three VAT fields are taken together from the header, so that rate code and percentage
  // match the VAT code.
  if (vuoto(f(r, cIva)) && c != cIva) {
    f(r, cIva) = testa.percIva;
    f(r, cAliqCod) = testa.aliqCod;
    f(r, cPercInd) = testa.percInd;
  }
  if (vuoto(f(r, cData)) && c != cData) {
    // The last one present wins: the header's delivery date, else its document date, else the
    // working date.
    QVariant dt = d.DataLav;
    if (!testa.data.isNull()) dt = testa.data;
    if (!testa.dataCons.isNull()) dt = testa.dataCons;
    f(r, cData) = dt;
  }

  // The ordered quantity carries the residual and the quantity to deliver.
  if (c == cQtaOrdinata) {
    // Question 76 concerns only rows tied to an article whose ordered quantity was not 0. Without
    // an answer the call ends with the question set, and the caller repeats it with the answer in
    // `risposte`.
    if (num(f(r, cNumero)) > 0 && num(vecchio) != 0) {
      const std::optional<bool> si = in.risposte.si(76);
      if (!si) out.domanda = 76;
      else if (!*si) out.annullata = true;
      if (si != true) return;
    }
    // Must precede the pricing, which reads the residual and not the ordered quantity.
    f(r, cResiduo) = valore;
    f(r, cConsegna) = valore;
  }
  // A code over a code asks first.
  if (c == cCodice && !vuoto(vecchio)) {
    const std::optional<bool> si = in.risposte.si(3);
    if (!si) out.domanda = 3;
    else if (!*si) out.annullata = true;
    if (si != true) return;
  }
  f(r, c) = valore;

  // The line's prices.
  switch (c) {
    case cQtaOrdinata:
    case cResiduo:
    case cAcquisto:
    case cScontoRicarico:
    case cSconto2:
    case cSconto3:
    case cFattore:
      prezzaRiga(d, testa, r);
      out.riprezzata = true;
      break;
    case cUnitario:
    case cTotale:
      percentualeDaPrezzo(d, testa, r, c == cUnitario, true);
      out.riprezzata = true;
      break;
    case cIvato: {
      const Denaro lordo = importo(valore);
      const double aliquota = num(f(r, cIva));
      // The VAT contained in the gross amount is taken out: if CalcScorp finds 22 in 122, the
      // total becomes 100. A VAT code that is not a positive number leaves the total as it was.
      if (aliquota > 0) f(r, cTotale) = (lordo - CalcScorp(float(aliquota), lordo, d.NumDec)).comeDouble();
      const Denaro tot = importo(f(r, cTotale));
      const double q = num(f(r, cResiduo));
      f(r, cUnitario) = (q > 0 ? unitarioDi(d, tot, q) : tot).comeDouble();
      // The last argument is false so that the gross amount stays as typed and is not recomputed
      // from the rounded total.
      percentualeDaPrezzo(d, testa, r, false, false);
      out.riprezzata = true;
      break;
    }
    default:
      break;
  }
  riga = r;
}

bool MargineDopo(const ContestoDitta& d, int colonna) {
  return d.CnfNoFatMlt != 4 && (colonna == cQtaOrdinata || (colonna >= cAcquisto && colonna <= cIvato));
}

double Margine(const ContestoDitta& d, const ValoriRiga& riga) {
  const Denaro tot = importo(riga.value(QStringLiteral("PREZZ_VEND")));
  // Total 120, base price 10 and ordered quantity 8 give a margin of 40; it is negative when the
  // cost exceeds the total.
  const Denaro costo = importo(riga.value(QStringLiteral("PREZZ_ACQU"))).per(Fattore::Di(num(riga.value(QStringLiteral("QUANTITA2")))));
  return (tot - costo).arrotondato(std::clamp(d.CnfNumDecD, 0, Denaro::kDecimali)).comeDouble();
}

CondizioneSql RicercaAutomatica(int colonna, const QString& testo) {
  const QString col = colonna == cDescrizione ? QStringLiteral("tbArticoli.DESCRIZION") : QStringLiteral("tbArticoli.CODICE");
  // The closing "%" is added after the text is made literal, so it alone acts as a wildcard. A
  // blank text leaves just "%", which matches every non-null value.
  return {QStringLiteral("WHERE ") + ComeRicerca(col, QStringLiteral("$1")), {LetteraleLike(testo.trimmed()) + QLatin1Char('%')}};
}

// ---- Row operations ------------------------------------------------------------------------

void BloccaRigheDa(db::Connection& cn, const Tabelle& t, long numeroDoc, qlonglong sqz) {
  BloccaRighe(cn, cn.DefaultDatabase(), t.righe, {QStringLiteral("SQZ")}, QStringLiteral("NUMERO_DOC = $1 AND SQZ >= $2"),
              {qlonglong(numeroDoc), sqz});
}

void CancellaRiga(db::Connection& cn, const ContestoDitta& ditta, const Tabelle& t, long numeroDoc, qlonglong sqz,
                  const ImpegniProduzione& impegni) {
  db::Transaction tx(cn);
  const QString righe = db::SafeName(t.righe);
  BloccaRighe(cn, cn.DefaultDatabase(), t.righe, {QStringLiteral("SQZ")}, QStringLiteral("SQZ = $1 AND NUMERO_DOC = $2"),
              {sqz, qlonglong(numeroDoc)});
  // Read after the lock, so the type, article and quantity handed to `impegni` are those of the
  // row being deleted. Asking for the document number too makes a SQZ of another document count as
  // a missing row.
  const db::Result r =
      cn.execute(QStringLiteral("SELECT TIPO, NUMERO, QUANTITA2 FROM %1 WHERE SQZ = $1 AND NUMERO_DOC = $2").arg(righe),
                 {sqz, qlonglong(numeroDoc)});
  if (r.rows() == 0) throw MorvoError(DB_E_ROWCHANGED, QStringLiteral("CancellaRiga"), DizionMsg(9901, ditta));
  const bool articolo = r.text(0, 0).trimmed().compare(QLatin1String("A"), Qt::CaseInsensitive) == 0;
  if (articolo) {
    if (!impegni) throw MorvoError(ERR_INVALID_CALL, QStringLiteral("CancellaRiga"), DizionMsg(9914, ditta));
    // The ordered quantity is passed with its sign reversed, 5 becoming -5, and before the DELETE,
    // within the same transaction.
    impegni(cn, ditta, numeroDoc, long(num(r.value(0, 1))), -num(r.value(0, 2)));
  }
  cn.execute(QStringLiteral("DELETE FROM %1 WHERE SQZ = $1").arg(righe), {sqz});
  tx.commit();
}

void CambiaFlagRiga(const ContestoDitta& ditta, db::Connection& cn, const Tabelle& t, qlonglong sqz, const QString& campo, bool valore) {
  const bool run = campo.compare(QLatin1String("RUN"), Qt::CaseInsensitive) == 0;
  // The field name selects between fixed SET texts and never enters the SQL itself; other names
  // are refused before the transaction opens.
  if (!run && campo.compare(QLatin1String("ESCL"), Qt::CaseInsensitive) != 0)
    throw MorvoError(ERR_INVALID_CALL, QStringLiteral("CambiaFlagRiga"), campo);
  db::Transaction tx(cn);
  BloccaRighe(cn, cn.DefaultDatabase(), t.righe, {QStringLiteral("SQZ")}, QStringLiteral("SQZ = $1"), {sqz});
  // Setting RUN leaves the residual alone. Clearing it on a row of 10 ordered with 0 left brings
  // the residual back to 10; this statement does not touch the prices.
  const QString set = run ? (valore ? QStringLiteral("RUN = 1") : QStringLiteral("RUN = 0, QUANTITA = QUANTITA2"))
                          : QStringLiteral("ESCL = %1").arg(valore ? 1 : 0);
  const db::Result r = cn.execute(QStringLiteral("UPDATE %1 SET %2 WHERE SQZ = $1").arg(db::SafeName(t.righe), set), {sqz});
  if (r.affected() == 0) throw MorvoError(DB_E_ROWCHANGED, QStringLiteral("CambiaFlagRiga"), DizionMsg(9901, ditta));
  tx.commit();
}

}  // namespace commesse
