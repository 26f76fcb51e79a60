/*
 * Applies the edit of one grid cell to its row and works out what follows: the typed value is cut,
 * defaulted or refused, then stored, carried through the prices forwards or backwards, and the
 * head's totals move by the line's change. Cella does this for an existing row and serves a single
 * call. A question without an answer ends the run through an exception; the answers are part of
 * the input of the next run. Two column maps let the same code serve the warehouse and the order
 * grid.
 */
#include "documents/engine/MdGrigliaRighe.h"

#include <algorithm>
#include <cmath>

#include "core/engine/ContestoDitta.h"
#include "core/engine/Denaro.h"
#include "documents/engine/MdCalcDoc.h"
#include "documents/engine/MdTotMov.h"
#include "lookup/engine/MdStdVal.h"
#include "platform/db/Recordset.h"
#include "platform/sys/Format.h"

using namespace morvo;

namespace {

// What the head's totals (numeric(19,4)) hold: a line beyond it is no line.
constexpr double kMassimo = 1e15;

bool vuoto(const QVariant& v) { return v.isNull() || v.toString().trimmed().isEmpty(); }

double numero(const QVariant& v) {
  if (v.isNull()) return 0;
  bool ok = false;
  const double d = v.toDouble(&ok);
  if (ok && v.typeId() != QMetaType::QString) return d;
  double n = 0;
  return ReadNumber(v.toString(), n) ? n : 0;
}

// A typed value as a number: a number stays one; a text is read as the user's
// numbers are written. False for a text that is no number, or one no line holds.
bool leggiNumero(const QVariant& v, double& out) {
  if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong ||
      v.typeId() == QMetaType::Float) {
    out = v.toDouble();
  } else if (!ReadNumber(v.toString().trimmed(), out)) {
    return false;
  }
  // numeric(19,4) leaves 15 digits before the decimal point, so 1e15 is the first amount that does
  // not fit. Infinity and NaN are refused here as well.
  return std::isfinite(out) && std::fabs(out) < kMassimo;
}

double tondo(double v, int decimali) { return Arrotonda(v, decimali).toDouble(); }

// How long a typed text of a column may be, and whether it is upper-cased; false for
// the columns that take no text.
bool limiteTesto(const ColonneRighe& c, int col, bool revisioneVisibile, int& lunghezza, bool& maiuscolo) {
  // On false lunghezza is left untouched, so callers must look at the result before they use it.
  maiuscolo = false;
  if (col == c.codPadre || col == c.codice) {
    lunghezza = 15;
    maiuscolo = c.maiuscoleCodici;
  } else if (col == c.descrizione) {
    lunghezza = 50;
  } else if (col == c.um) {
    lunghezza = 4;
  } else if (revisioneVisibile && col >= 0 && col == c.revisione) {
    lunghezza = 2;
  } else {
    return false;
  }
  return true;
}

// Null becomes an empty text, which vuoto still sees as empty in the later steps.
QVariant tagliato(const QVariant& cella, int lunghezza, bool maiuscolo) {
  QString t = cella.isNull() ? QString() : cella.toString();
  if (t.size() > lunghezza) t = t.left(lunghezza);
  if (maiuscolo) t = t.toUpper();
  return t;
}

// The amount columns: a typed value there must be a number (the VAT column in the
// order grid only).
bool colonnaNumerica(const ColonneRighe& c, int col) {
  if (col < c.primaNumerica || col > c.ultimaNumerica) return false;
  return col != c.iva || c.ivaNumerica;
}

// Only the field names are set here; the column numbers are the defaults of ColonneRighe.
ColonneRighe magazzino() {
  ColonneRighe c;
  c.campi = {QStringLiteral("NUMERO_DOC"), QStringLiteral("CODICE1"),    QStringLiteral("CODICE"),     QStringLiteral("DESCRIZION"),
             QStringLiteral("UNITA_MIS1"), QStringLiteral("QUANTITA"),   QStringLiteral("PREZZ_ACQU"), QStringLiteral("SCON_RICAR"),
             QStringLiteral("SCONTO1"),    QStringLiteral("SCONTO2"),    QStringLiteral("FATMLT1"),    QStringLiteral("PREZZ_SCONT"),
             QStringLiteral("PREZZ_VEND"), QStringLiteral("CODICE_IVA"), QStringLiteral("PREZZ_IVATO"), QStringLiteral("ALIQCOD"),
             QStringLiteral("NUMERO"),     QStringLiteral("PERC_IND")};
  return c;
}

// The numbers and the positions in campi must agree: quantita is 6 and the seventh name is
// QUANTITA. The discount names are one apart from their fields: sconto2, column 10, is SCONTO1 and
// sconto3, column 11, is SCONTO2. A column put in the middle shifts every number after it, the
// numeric range included.
ColonneRighe ordini() {
  ColonneRighe c;
  c.ordinata = 5;
  c.quantita = 6;
  c.consegna = 7;
  c.prezzo = 8;
  c.percentuale = 9;
  c.sconto2 = 10;
  c.sconto3 = 11;
  c.fattore = 12;
  c.unitario = 13;
  c.totale = 14;
  c.iva = 15;
  c.ivato = 16;
  c.dataCons = 17;
  c.revisione = 18;
  c.aliqcod = 19;
  c.numero = 20;
  c.percInd = 21;
  c.primaNumerica = 5;
  c.ultimaNumerica = 16;
  c.ivaNumerica = true;
  c.maiuscoleCodici = false;
  c.campi = {QStringLiteral("NUMERO_DOC"), QStringLiteral("CODICE1"),    QStringLiteral("CODICE"),     QStringLiteral("DESCRIZION"),
             QStringLiteral("UNITA_MIS1"), QStringLiteral("QUANTITA2"),  QStringLiteral("QUANTITA"),   QStringLiteral("QUANTITA1"),
             QStringLiteral("PREZZ_ACQU"), QStringLiteral("SCON_RICAR"), QStringLiteral("SCONTO1"),    QStringLiteral("SCONTO2"),
             QStringLiteral("FATMLT1"),    QStringLiteral("PREZZ_SCONT"), QStringLiteral("PREZZ_VEND"), QStringLiteral("CODICE_IVA"),
             QStringLiteral("PREZZ_IVATO"), QStringLiteral("DATACONS"),  QStringLiteral("REVV"),       QStringLiteral("ALIQCOD"),
             QStringLiteral("NUMERO"),     QStringLiteral("PERC_IND")};
  return c;
}

// The work on one cell: the row's fields read and written by column.
class Cella {
 public:
  Cella(const ContestoDitta& d, const ColonneRighe& c, const db::Recordset& t, db::Recordset& r, const IngressoCella& in,
        EsitoCella& out)
      : ditta_(d), c_(c), testa_(t), riga_(r), in_(in), out_(out), dec_(d.CnfNumDecD) {}
  int esegui();

 private:
  // A negative column or a field the recordset lacks is simply absent: it reads as null or zero
  // and a write to it does nothing. This lets the steps below name columns that only one grid has.
  bool ha(int col) const { return col >= 0 && riga_.HasField(c_.campo(col)); }
  QVariant v(int col) const { return ha(col) ? riga_.Value(c_.campo(col)) : QVariant(); }
  double n(int col) const { return numero(v(col)); }
  Denaro importo(int col) const { return ha(col) ? ImportoDelCampo(riga_, c_.campo(col)) : Denaro(); }
  void scrivi(int col, const QVariant& value) {
    if (ha(col)) riga_.SetValue(c_.campo(col), value);
  }
  QVariant testaV(const char* f) const {
    const QString name = QLatin1String(f);
    return testa_.HasField(name) && !testa_.Eof() && !testa_.Bof() ? testa_.Value(name) : QVariant();
  }
  // Uses the answer given for this question, if there is one; otherwise it notes the question and
  // throws, which leaves esegui at once. What was written to the row before that point only fills
  // empty fields, so a repeated run finds the same quantities and prices to start from.
  bool chiedi(int msg) {
    if (const std::optional<bool> si = lettura_.prossima(msg)) return *si;
    out_.domanda = msg;
    throw Domanda{};
  }
  bool numerica(int col) const { return colonnaNumerica(c_, col); }
  void avanti();
  void indietro(bool unitarioDigitato, bool conIvato);
  void ivatoDigitato();
  struct Domanda {};

  const ContestoDitta& ditta_;
  const ColonneRighe& c_;
  const db::Recordset& testa_;
  db::Recordset& riga_;
  const IngressoCella& in_;
  EsitoCella& out_;
  int dec_;
  // Members are initialised in the order they are declared, so this must stay after in_, which it
  // reads.
  LetturaRisposte lettura_{in_.risposte};
};

int Cella::esegui() {
  const int col = in_.colonna;
  out_.valore = in_.testo;
  try {
    // The values kept for the totals: those the line had before this edit.
    const int colQta = c_.ordine() ? c_.ordinata : c_.quantita;
    // Read before the first write to the row: CalcTotMov needs the old amounts to work out the
    // difference, and later they would be gone.
    const double qtaPrima = n(colQta);
    const Denaro costoPrima = importo(c_.prezzo), importoPrima = importo(c_.totale);
    const double residuoPrima = n(c_.quantita);
    const bool articolo = n(c_.numero) > 0;
    const bool preventivo = in_.codice == 5;

    // 1. Texts cut to their columns.
    QVariant cella = in_.testo;
    int lunghezza = 0;
    bool maiuscolo = false;
    if (limiteTesto(c_, col, in_.revisioneVisibile, lunghezza, maiuscolo)) cella = tagliato(cella, lunghezza, maiuscolo);

    // 2. Empty amounts are 0 (the factor and the VAT but).
    for (int k = c_.primaNumerica; k <= c_.ultimaNumerica; ++k) {
      // An empty VAT must still look empty to the next step, which a 0 would hide. An empty factor
      // becomes 1 in avanti.
      if (k == c_.fattore || k == c_.iva) continue;
      // The edited cell is judged by what was typed, since its field still holds the old value.
      if (k == col) {
        if (vuoto(cella)) cella = 0.0;
      } else if (ha(k) && vuoto(v(k))) {
        scrivi(k, 0.0);
      }
    }
    // 3. No VAT: the head's.
    if ((col == c_.iva && vuoto(cella)) || (col != c_.iva && vuoto(v(c_.iva)))) {
      // The rate, its code and PERC_IND are replaced together, so that they all describe the same
      // VAT. A rate of 0 is not empty and stays.
      scrivi(c_.iva, testaV("PERC_IVA"));
      scrivi(c_.aliqcod, testaV("ALIQCOD"));
      scrivi(c_.percInd, testaV("PERC_IND"));
      if (col == c_.iva) cella = testaV("PERC_IVA");
    }
    // The order grid's delivery date: the working date, the document's date, its
    // delivery date (a quote's lines keep the document's date).
    if (c_.dataCons >= 0 && ha(c_.dataCons) && ((col == c_.dataCons && vuoto(cella)) || (col != c_.dataCons && vuoto(v(c_.dataCons))))) {
      QVariant data = ditta_.DataLav;
      if (!testaV("DATA").isNull()) data = testaV("DATA");
      if (!preventivo && !testaV("DATACONS").isNull()) data = testaV("DATACONS");
      scrivi(c_.dataCons, data);
      if (col == c_.dataCons) cella = data;
    }

    // 5. A number in a number column.
    if (numerica(col)) {
      double x = 0;
      if (!leggiNumero(cella, x)) {
        out_.annulla = true;
        // A refusal is a normal outcome and returns 0: annulla is set and the cell gets its
        // field's value back. The return comes before the cell is stored, so the typed text does
        // not reach the row.
        out_.rifiuta(223);
        out_.valore = v(col);
        return 0;
      }
      cella = x;
    }

    // 6. The quantity and the code of an article line: asked first.
    if (c_.ordine()) {
      if (col == c_.ordinata) {
        // A row with RUN set keeps its ordered quantity and no question is asked.
        const bool eseguita = riga_.HasField(QStringLiteral("RUN")) && numero(riga_.Value(QStringLiteral("RUN"))) != 0;
        if (eseguita) {
          cella = v(c_.ordinata);
        } else if (articolo && !preventivo && qtaPrima != 0 && numero(cella) != qtaPrima) {
          // A no puts the old quantity back and the run goes on, unlike the no to question 3
          // below, which cancels the edit.
          if (!chiedi(76)) cella = v(c_.ordinata);
        }
        // The price chain and the line total work on c_.quantita and not on the ordered quantity,
        // so it has to follow before avanti runs.
        scrivi(c_.quantita, cella);
        scrivi(c_.consegna, cella);
      } else if (col == c_.codice && !vuoto(v(c_.codice))) {
        if (!chiedi(3)) {
          out_.annulla = true;
          out_.valore = v(c_.codice);
          return 0;
        }
      }
    } else if (articolo && ((col == c_.quantita && numero(cella) != n(col)) ||
                            (col == c_.codice && cella.toString().trimmed() != v(col).toString().trimmed()))) {
      if (!chiedi(76)) cella = v(col);
    }
    // The chain functions take their input from the row, so the value must be in its field before
    // they are called.
    scrivi(col, cella);
    out_.valore = cella;

    // 7. to 9. The price chain.
    const bool avantiCol = col == c_.quantita || col == c_.ordinata || col == c_.prezzo || col == c_.percentuale ||
                           col == c_.sconto2 || col == c_.sconto3 || col == c_.fattore;
    if (avantiCol) {
      // Forwards: the quantity, the base price, the discounts or the factor changed, so the totals
      // are made again from them.
      avanti();
    } else if (col == c_.unitario || col == c_.totale) {
      // Backwards: the typed result stands and the percentage is derived from it.
      indietro(col == c_.unitario, true);
    } else if (col == c_.ivato) {
      ivatoDigitato();
    }

    // 10. The head's totals by the line's difference.
    CampiTotRiga campi{c_.campo(c_.totale), c_.campo(c_.prezzo), c_.campo(c_.iva), c_.campo(colQta)};
    // The work starts from a copy of the totals passed in, so the caller's input is not changed.
    out_.totali = in_.totali;
    Errore e;
    // The row keeps what was written to it when this fails; restoring it is left to the caller.
    if (CalcTotMov(campi, qtaPrima, costoPrima, importoPrima, testa_, riga_, out_.totali, e) != 0) {
      out_.errore = e;
      return -1;
    }
    // Tells the caller that the quantity of an article line moved, and from which value. In the
    // order grid this is QUANTITA and not the ordered quantity.
    if (articolo && ha(c_.quantita) && n(c_.quantita) != residuoPrima) {
      out_.quantitaArticolo = true;
      out_.quantitaPrima = residuoPrima;
    }
    // The cell stores what the rules left in its field.
    if (ha(col)) out_.valore = v(col);
    return 0;
  } catch (const Domanda&) {
    // Both failures return -1: domanda is set for an open question, errore for totals that could
    // not be computed.
    return -1;
  }
}

// The chain from the quantity, base price, percentage, discounts and factor to the
// unit total, the total and the total with VAT.
void Cella::avanti() {
  if (vuoto(v(c_.fattore)) || n(c_.fattore) == 0) scrivi(c_.fattore, 1.0);
  // Cleared first, so a line without a positive quantity or without a price ends at 0 and does not
  // keep its old amounts.
  scrivi(c_.unitario, 0.0);
  scrivi(c_.totale, 0.0);
  const double qta = n(c_.quantita), prezzo = n(c_.prezzo);
  if (qta > 0 && prezzo != 0) {
    VociCatena vc;
    vc.prezzo = Denaro::DaCampo(riga_.Fields(c_.campo(c_.prezzo)));
    const QVariant valuta = riga_.HasField(QStringLiteral("VALUTA")) ? riga_.Value(QStringLiteral("VALUTA")) : QVariant();
    // As in indietro, a missing or zero currency factor counts as 1.
    vc.valuta = valuta.isNull() || numero(valuta) == 0 ? 1 : numero(valuta);
    vc.quantita = qta;
    vc.sconRicar = n(c_.percentuale);
    vc.sconto1 = v(c_.sconto2);
    vc.sconto2 = v(c_.sconto3);
    vc.fatMlt1 = v(c_.fattore);
    vc.codiceIva = v(c_.iva);
    vc.ricarScon = in_.ricarScon;
    const EsitoCatena e = CatenaPrezzi(ditta_, vc);
    scrivi(c_.totale, e.vend.perServer());
    // When the chain gives no unit total, the 0 written above stays.
    if (e.scontScritto) scrivi(c_.unitario, e.scont.perServer());
  }
  // Outside the condition, so that the total with VAT also follows a line total of 0.
  scrivi(c_.ivato, CalcTotIvato(0, importo(c_.totale), v(c_.iva), dec_).perServer());
}

// The chain from a typed unit total or total back to the percentage.
void Cella::indietro(bool unitarioDigitato, bool conIvato) {
  // The discounts go because the percentage alone must now explain the typed price.
  scrivi(c_.sconto2, 0.0);
  scrivi(c_.sconto3, 0.0);
  if (ditta_.CnfNoFatMlt != 5) scrivi(c_.fattore, 1.0);
  const QVariant vv = riga_.HasField(QStringLiteral("VALUTA")) ? riga_.Value(QStringLiteral("VALUTA")) : QVariant();
  const double valuta = vv.isNull() || numero(vv) == 0 ? 1 : numero(vv);
  const double qta = n(c_.quantita);
  const Denaro prezzo = importo(c_.prezzo);
  // The cost is the base price in currency for the whole quantity, and the typed value is brought
  // to the same scale, so the two can be compared.
  const Denaro costo = prezzo.per(Fattore::Di(valuta)).per(Fattore::Di(qta));
  const Denaro valore = unitarioDigitato ? importo(c_.unitario).per(Fattore::Di(qta)) : importo(c_.totale);
  double perc = 0;
  // Each of these would leave the ratio without a meaning or with a zero divisor; the percentage
  // is then 0.
  const bool nulla = valore.zero() || qta == 0 || prezzo.zero();
  // With ricarScon set only a value below the cost gives a percentage, otherwise only one above
  // it. For a price of 10 and a quantity of 10 the cost is 100: a total of 80 gives 20 with
  // ricarScon and 0 without, a total of 120 the reverse.
  const bool oltre = in_.ricarScon ? !(valore < costo) : !(valore > costo);
  // The percentage is a rate: the ratio of the two exact amounts as a number.
  if (!nulla && !oltre) perc = tondo(std::fabs(100.0 * valore.comeDouble() / costo.comeDouble() - 100.0), dec_);
  scrivi(c_.percentuale, perc);
  if (unitarioDigitato) {
    scrivi(c_.totale, valore.arrotondato(std::clamp(dec_, 0, Denaro::kDecimali)).perServer());
  } else {
    // The base price is the fallback; it stands when the quantity or the total is not positive, as
    // there is then nothing to divide.
    scrivi(c_.unitario, prezzo.perServer());
    const Denaro tot = importo(c_.totale);
    if (qta > 0 && tot > Denaro()) scrivi(c_.unitario, tot.diviso(Fattore::Di(qta), std::clamp(dec_, 0, Denaro::kDecimali)).perServer());
  }
  if (conIvato) scrivi(c_.ivato, CalcTotIvato(0, importo(c_.totale), v(c_.iva), dec_).perServer());
}

// A typed total with VAT: the total is what is left of it once its VAT is off.
void Cella::ivatoDigitato() {
  const double perc = n(c_.iva);
  const Denaro lordo = importo(c_.ivato);
  // At 22 percent a typed 122 holds 22 of VAT, which leaves a total of 100.
  if (perc > 0) scrivi(c_.totale, (lordo - CalcScorp(float(perc), lordo, ditta_.NumDec)).perServer());
  const Denaro tot = importo(c_.totale);
  const double qta = n(c_.quantita);
  scrivi(c_.unitario, tot.perServer());
  if (qta > 0) scrivi(c_.unitario, tot.diviso(Fattore::Di(qta), std::clamp(dec_, 0, Denaro::kDecimali)).perServer());
  // The second false keeps the typed total with VAT: computed again from the rounded total, it
  // could differ by a cent.
  indietro(false, false);
}

}  // namespace

// Built at the first call and kept until the program ends, so the reference can be held freely.
const ColonneRighe& ColonneRighe::Magazzino() {
  static const ColonneRighe c = magazzino();
  return c;
}

const ColonneRighe& ColonneRighe::Ordini() {
  static const ColonneRighe c = ordini();
  return c;
}

int PrimaDiAggiornareCella(const ContestoDitta& ditta, const ColonneRighe& colonne, const db::Recordset& testa, db::Recordset& riga,
                           const IngressoCella& in, EsitoCella& out) {
  // Cleared before Sezione takes its reference to out.errore, so nothing from an earlier call
  // remains.
  out = EsitoCella{};
  Sezione s(QStringLiteral("Sect. BeforeColUpdate()"), out.errore);
  int r = -1;
  // The lambda returns 0 even when esegui gives -1, so r carries that result out; rc tells whether
  // run itself failed.
  const int rc = s.run([&] {
    Cella c(ditta, colonne, testa, riga, in, out);
    r = c.esegui();
    return 0;
  });
  return rc != 0 ? -1 : r;
}

// Checks a cell before its row exists, so there are no field values to fall back on and no prices
// to compute. The result is 0 or the number of the message to show.
int CellaRigaNuova(const ColonneRighe& colonne, int colonna, const QVariant& testo, bool revisioneVisibile, QVariant& valore) {
  valore = testo;
  int lunghezza = 0;
  bool maiuscolo = false;
  if (limiteTesto(colonne, colonna, revisioneVisibile, lunghezza, maiuscolo)) {
    valore = tagliato(testo, lunghezza, maiuscolo);
    return 0;
  }
  // A column that is neither a limited text nor an amount, such as the delivery date, keeps the
  // typed value as it is.
  if (!colonnaNumerica(colonne, colonna)) return 0;
  if (vuoto(testo)) {
    // An empty amount is 0; an empty factor or VAT keeps what the new row has.
    valore = colonna == colonne.fattore || colonna == colonne.iva ? QVariant() : QVariant(0.0);
    return 0;
  }
  double x = 0;
  if (!leggiNumero(testo, x)) {
    valore = QVariant();
    return 223;
  }
  valore = x;
  return 0;
}

int NuovaRigaGriglia(const ContestoDitta& ditta, int codice, const db::Recordset& testa, db::Recordset& righe, Errore& errore) {
  Sezione s(QStringLiteral("Sect. BeforeColUpdate()"), errore);
  return s.run([&] {
    righe.AddNew();
    try {
      Errore e;
      // The error is thrown on, so that the catch below undoes the new row before run sees it.
      if (CalcTotMovRR0(ditta, codice, QString(), testa, righe, nullptr, 0, 0, e) != 0) throw e.errore;
      if (righe.HasField(QStringLiteral("VALUTA")) && righe.Value(QStringLiteral("VALUTA")).isNull())
        righe.SetValue(QStringLiteral("VALUTA"), 1.0);
      // The text is cut to 20 characters before it is trimmed, so it can end up shorter.
      if (codice == 6 && testa.HasField(QStringLiteral("RIFVSOFF")) && !vuoto(testa.Value(QStringLiteral("RIFVSOFF"))) &&
          righe.HasField(QStringLiteral("NOTE10")))
        righe.SetValue(QStringLiteral("NOTE10"), testa.Value(QStringLiteral("RIFVSOFF")).toString().left(20).trimmed());
      righe.Update();
    } catch (...) {
      // An unfinished new row must not stay pending in the recordset; CancelUpdate is called only
      // while an edit is open.
      if (righe.EditMode() != db::adEditNone) righe.CancelUpdate();
      throw;
    }
    righe.MoveLast();
    return 0;
  });
}

// A total of 120 with a base price of 10 and a QUANTITA2 of 10 leaves 20. A field the row lacks
// counts as 0.
double AggioRiga(const ContestoDitta& ditta, const db::Recordset& riga) {
  const auto f = [&](const char* name) {
    const QString n = QLatin1String(name);
    return riga.HasField(n) ? numero(riga.Value(n)) : 0.0;
  };
  return tondo(f("PREZZ_VEND") - f("PREZZ_ACQU") * f("QUANTITA2"), ditta.CnfNumDecD);
}

TotaliTestata TotaliSenzaRiga(const db::Recordset& righe, double scontoTestata, const TotaliTestata& mostrati, int numDec) {
  TotaliTestata t = mostrati;
  t.cambiati = false;
  // Without a current row or a positive taxable amount there is nothing to take off, and cambiati
  // stays false.
  if (righe.Eof() || righe.Bof() || !(mostrati.imponibile > Denaro())) return t;
  const auto f = [&](const char* name) {
    const QString n = QLatin1String(name);
    return righe.HasField(n) ? righe.Value(n) : QVariant();
  };
  const auto importo = [&](const char* name) {
    const QString n = QLatin1String(name);
    return righe.HasField(n) ? ImportoDelCampo(righe, n) : Denaro();
  };
  if (righe.RecordCount() == 1) {
    // The only row: what it takes off is all there is.
    if (numero(f("ESCL")) != 0) return t;
    // Zeros are set rather than subtracted, so no rounding remainder is left in an empty document.
    t = TotaliTestata{};
    t.cambiati = true;
    return t;
  }
  // An excluded row leaves the totals as they are.
  if (numero(f("ESCL")) != 0) return t;
  const double valuta = f("VALUTA").isNull() ? 1 : numero(f("VALUTA"));
  const Denaro p = importo("PREZZ_ACQU").per(Fattore::Di(numero(f("QUANTITA")))).per(Fattore::Di(valuta));
  Denaro n = importo("PREZZ_VEND");
  // The head's discount comes off before the VAT is computed: a line of 200 with 10 percent off
  // counts 180, and 22 percent VAT on that is 39.60.
  if (scontoTestata > 0) n -= n.percento(Fattore::Di(scontoTestata));
  const Denaro v = f("CODICE_IVA").isNull() ? Denaro() : n.percento(Fattore::Di(numero(f("CODICE_IVA"))));
  const int dec = std::clamp(numDec, 0, Denaro::kDecimali);
  t.costo -= p;
  t.imponibile -= n;
  t.iva -= v;
  // The total is the sum of the rounded parts, so it matches the amounts shown beside it; the
  // parts themselves stay unrounded.
  t.totale = t.imponibile.arrotondato(dec) + t.iva.arrotondato(dec);
  t.cambiati = true;
  return t;
}
