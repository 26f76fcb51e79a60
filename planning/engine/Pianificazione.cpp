/*
 * Turns demand into purchase and production proposals, tbPianiff lines: from customer-order rows,
 * tbFab work-order rows or articles under their minimum stock. EseguiPianificazione checks the
 * criteria, locks the plan's settings row, deletes the earlier lines and drives one Motore inside
 * a transaction. Motore::leggi reads the data first; fase1, fase2, fase3 and finitura then work in
 * memory, and scrivi copies the result out. The phases share the line and trace lists and use up
 * the same stock balances and open supply rows, so their order matters. CalcPVend0 prices from
 * values already read, without touching the database.
 */
#include "planning/engine/Pianificazione.h"

#include <QDate>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <memory>

#include "core/engine/Catalogo.h"
#include "core/engine/MdChiavi.h"
#include "core/engine/MdDiz.h"
#include "core/engine/MdLock.h"
#include "core/engine/MdNumera.h"
#include "documents/engine/MdTotMov.h"
#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"

using namespace morvo;

namespace {

// Quantities travel as exact decimals: the money type's arithmetic (eight decimals,
// never a binary fraction), so that three tenths make three tenths.
using Qta = Denaro;

// Goes through the decimal text and never through a double, so the factor has the same digits as
// the quantity.
Fattore fattore(const Qta& q) { return Fattore::DaTesto(q.testo()); }
// Product of two quantities: the second becomes a factor because the money type multiplies by a
// Fattore. Three parents with 0.5 of a component each give 1.5.
Qta perQ(const Qta& a, const Qta& b) { return a.per(fattore(b)); }

// The stop the window asked for: nothing of the run is kept.
struct Fermata {};

// A table name cannot be a bound parameter, so the result is pasted into the statement text. Pass
// names built by the code here; values from the user go in as $1, $2 and so on.
QString tabella(const ContestoDitta& d, Db db, const QString& nome) {
  return db::SafeName(d.nomeCatalogo(db).toLower() + QLatin1Char('.') + nome);
}

// The purchase lists: base, then bands 2 to 4 (from, list price, three discounts,
// value price); the article's own under `a`, the supplier's condition under `f`.
QString colonneFasce(const QString& alias, const QString& acq2, const QString& acq3, const QString& acq4) {
  // Twenty-four columns, four bands of six, in the order leggiFasce reads them. The base band has
  // no starting quantity, so a literal 0 holds its place; changing the number or order of columns
  // here means changing leggiFasce too.
  return QStringLiteral(
             "0, %1PREZZ_LIST, %1SCONTO, %1SCONTO200, %1SCONTO204, %1PREZZ_ACQU, "
             "%1ACQ2B, %1PREZZ_LIS2, %1SCONTO2, %1SCONTO201, %1SCONTO205, %2, "
             "%1ACQ3B, %1PREZZ_LIS3, %1SCONTO3, %1SCONTO202, %1SCONTO206, %3, "
             "%1ACQ4B, %1PREZZ_LIS4, %1SCONTO4, %1SCONTO203, %1SCONTO207, %4")
      .arg(alias, acq2, acq3, acq4);
}
// The article gives no value price for bands 2 to 4, so zeros keep the six-column step. CalcPVend0
// reads the value price (acquisto) from supplier conditions, not from these bands.
QString fasceArticolo() { return colonneFasce(QStringLiteral("a."), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")); }
// A supplier's condition of an article (tbArtForn as `f`), as leggiCondizione reads it.
QString colonneCondizione() {
  // Seven columns come before the bands, which is why leggiCondizione starts reading the bands at
  // c0 + 7.
  return QStringLiteral(
             "COALESCE(f.CODICE_CF, 0), f.CODICE1, f.DATAF, COALESCE(f.CODICE_CFC, 0), COALESCE(f.DLVCND, ''), f.SQZ, "
             "CAST(COALESCE(f.QUANT_RIOR, 0) AS numeric), ") +
         colonneFasce(QStringLiteral("f."), QStringLiteral("f.PREZZ_ACQ2"), QStringLiteral("f.PREZZ_ACQ3"), QStringLiteral("f.PREZZ_ACQ4"));
}

// Fills four elements of `f`, one for each six columns from `c0`. With c0 = 27, as leggiArticoli
// calls it, band 2 starts at column 33 and band 4 takes columns 45 to 50.
void leggiFasce(const db::Result& x, int i, int c0, FasciaP* f) {
  for (int k = 0; k < 4; ++k) {
    const int c = c0 + k * 6;
    f[k].da = x.value(i, c).toDouble();
    f[k].listino = Denaro::DaCella(x, i, c + 1);
    f[k].sconto = x.value(i, c + 2).toDouble();
    f[k].sconto1 = x.value(i, c + 3).toDouble();
    f[k].sconto2 = x.value(i, c + 4).toDouble();
    f[k].acquisto = Denaro::DaCella(x, i, c + 5);
  }
}

// The condition of row `i` whose colonneCondizione start at column `c0`.
CondizioneFornP leggiCondizione(const db::Result& r, int i, int c0) {
  // The expiry date stays as stored text and is parsed in CalcPVend0, which knows the company's
  // date order. leggiArticoli calls this with c0 = 1, after the article number, and
  // LeggiPrezziArticoloP with c0 = 0.
  CondizioneFornP c;
  c.fornitore = long(r.value(i, c0).toLongLong());
  c.codice1 = r.isNull(i, c0 + 1) ? QString() : r.text(i, c0 + 1).trimmed();
  c.dataF = r.text(i, c0 + 2).trimmed();
  c.cliente = long(r.value(i, c0 + 3).toLongLong());
  c.dlvcnd = r.text(i, c0 + 4).trimmed();
  c.sqz = r.value(i, c0 + 5).toInt();
  c.quantRior = r.value(i, c0 + 6).toDouble();
  leggiFasce(r, i, c0 + 7, c.fasce);
  return c;
}

// A null cell gives an invalid QDate, which the rest of the engine reads as "no date".
QDate dataIso(const db::Result& r, int i, int c) {
  return r.isNull(i, c) ? QDate() : QDate::fromString(r.text(i, c), Qt::ISODate);
}

// A date as the tables keep it: six digits in the company's order.
QString testoData(const QDate& d, const ContestoDitta& ditta) {
  // 5 March 2024 becomes "050324", or "030524" for a company on mmddyy. An invalid date gives an
  // empty text, which scrivi stores as NULL.
  if (!d.isValid()) return QString();
  return ditta.FmtData == QLatin1String("mmddyy") ? d.toString(QStringLiteral("MMddyy")) : d.toString(QStringLiteral("ddMMyy"));
}

// A value of a bill row's variant fields (texts) for the line's numeric ones.
QVariant numeroVx(const QVariant& v) {
  // Text that does not parse as a number, blank included, becomes null instead of zero: " 2.50 "
  // gives 2.5 and "red" gives null. Values that are not text pass unchanged.
  if (v.isNull()) return QVariant();
  if (v.typeId() == QMetaType::QString) {
    bool ok = false;
    const double d = v.toString().trimmed().toDouble(&ok);
    return ok ? QVariant(d) : QVariant();
  }
  return v;
}

// Stock and committed quantity of one pair of variants, summed over the rows of the stock table
// that share the pair.
struct Situaz {
  Qta quantita, impegnato;
};

// An article as read by leggiArticoli, with its deposit stock, supplier conditions and variant
// stock. The phases do not change it: what they use up is counted in Saldo, so quantita and
// impegnato keep the values read.
struct Articolo {
  qlonglong numero = 0;
  QString codice, descr, um;
  QVariant fattmoltp;
  int dist = 0;
  Qta scortaMin, quantita, ordinato, impegnato, qtaprod;
  long fornitore = 0;
  QVariant tempAppr, valuta, codiceIva, codiceIv1, percIn1, percIva;
  QString revv, codds, coddssp, coddsvr;
  QVariant pesonetto, tara;
  Qta quantRior, qtaPackc;
  bool quantRiorNull = true;
  ArticoloPrezzoP prezzi;
  // In SQZ order, as the statement returns them; the first condition of a supplier is therefore
  // the one with the lowest SQZ.
  QVector<CondizioneFornP> cond;
  QHash<QPair<QString, QString>, Situaz> situaz;  // by first and second variant
};

// What is left of the article's stock (and of the stock of each variant pair it was
// asked for): one balance for the whole run, used up as the phases meet the needs.
struct Saldo {
  // `letto` tells a balance not yet loaded from one used down to zero; without it an exhausted
  // article would get its stock back at the next request.
  Qta q;
  bool letto = false;
};

struct Fornitura {  // an open supplier-order row or launch row
  // Code and variants are in upper case and trimmed, because disponibile and prendi compare them
  // exactly. `resto` goes down as prendi takes from the row.
  QString codice, var, var1;
  QDate data;
  Qta resto;
};

// One row of demand, whichever source it comes from. A row without a code is a note (`nota`) and
// belongs to the article row before it.
struct Sorgente {
  bool nota = false;
  QString codice, codice1, descr, um;
  int dist = 0;
  Qta qta;
  QVariant valuta, um2, codiceIva, aliqcod, percInd, note, nomencl, escl, pesonetto, tara;
  QVariant vx[11];
  // var and var1 are trimmed and in upper case for comparing; varOrig and var1Orig keep the stored
  // form, which is what the proposal gets.
  QString var, var1, codds, coddssp, coddsvr;
  QVariant varOrig, var1Orig;
  long fornitore = 0;
  bool fornitoreNull = true;
  QDate datacons;
  int numeroDoc = 0;
  long cliente = 0;
  // When false, CalcPVend0 takes the row's own price for customer orders and sets the discounts to
  // zero. Work-order rows are read with 1.
  bool ricarscon = true;
  QString dataDoc;
  Denaro prezzo;
  QVariant sconRicar, sconto1, sconto2;
  qlonglong numero = 0;
};

// A proposal in memory, later one row of tbPianiff. Traces and removal sets name it by `id`, since
// its position in the list shifts when other lines are erased.
struct Linea {
  int id = 0;
  int tipo = 0;
  QString codart, codart1, descr, um;
  Qta quantita;
  QVariant valuta;
  long fornitore = 0;
  long cliente = 0;
  int riford = 0;
  QString datadoc;
  QDate datacons;
  QVariant um2;
  int dist = 0;
  // 0 while the line is open; 1 once it has been exploded, merged into a later line or covered.
  // Lines with 1 are erased before their phase ends, so scrivi writes a constant 0.
  int elab = 0;
  // The explosion level that made a sub-assembly line, 0 for the others. fase2 compares it with
  // the current level to leave a sub-assembly for the next pass.
  int livello = 0;
  QVariant assieme;
  // fase2 looks up the bill in dist_ under this number, so a line with a bill has to carry the
  // number its bill is filed under.
  qlonglong numero = 0;
  QVariant tempAppr, codiceIva, aliqcod, percInd, note, nomencl, escl;
  QString var, var1;
  QVariant vx[11];
  QString codds, coddssp, coddsvr;
  QVariant pesonetto, tara;
  QString revv;
  Denaro prezzo;
  double sc = 0, sc1 = 0, sc2 = 0;
  Denaro vend;
  // Filled when tracing is on, to show what raised or lowered the quantity: the minimum stock, the
  // reorder quantity, the pack size and the stock found.
  QVariant scortaMin, quantRior, qtaPackc, qtaMag;
};

// The share of one customer order in a proposal. `q` is what the order needs, `qf` the part served
// by supplier orders and `ql` the part served by launches; the part still free is q - qf - ql.
// `linea` is Linea::id, not a position.
struct Traccia {
  int linea = 0;
  int riford = 0;
  Qta q, qf, ql;
};

// One component line of a bill. `data2d` is the parsed expiry date: the line is left out when the
// operation date is later, so it still counts on the day itself, and an invalid date means no
// expiry.
struct RigaDist {
  qlonglong padre = 0;
  QString codice;
  bool articolo = false;  // the component is in the article master
  Qta quantita;
  QString data2;
  QDate data2d;
  QVariant assieme;
  QString var, var1, codds, coddssp, coddsvr;
  QVariant vx[11];
};

// The bill of one article. With `noespl` the product stays in the plan as it is; with `solaprod`
// fase2 drops the product without creating components. An entry may hold just the noespl flag and
// no rows, as leggiArticoli creates it, so test `righe` as well.
struct Distinta {
  bool noespl = false, solaprod = false;
  QVector<RigaDist> righe;
};

// Holds one run's data and steps. It keeps references to the connection, company, choices,
// controls and outcome, so all of them must outlive it. Set the public fields first, then call
// leggi, the phases and scrivi in that order.
class Motore {
 public:
  Motore(db::Connection& cn, const ContestoDitta& ditta, const ScelteP& s, const ControlliP& c, EsitoPianificazione& out)
      : cn_(cn), d_(ditta), s_(s), c_(c), out_(out) {}

  int codice = 0;  // the settings key
  // `oper` decides which bill lines have expired, `dal` and `al` bound the delivery window and
  // stay invalid when none is given, and `lav` stands in for a missing delivery date.
  QDate oper, dal, al, lav;
  int ordDal = 0, ordAl = 0;
  int tipo = 0;

  void leggi();
  QString ciclo(const QStringList& iniziali) const;
  void fase1();
  bool fase2();  // false: blocked before a level
  void fase3(bool traLivelli);
  void finitura();
  void scrivi();
  bool bloccare() const { return c_.bloccaProssima && c_.bloccaProssima(); }
  // Leaves the phases by an exception that EseguiPianificazione catches to roll back. Its catch
  // surrounds the phases and not leggi, so call this from a phase.
  void controllaFermata() const {
    if (c_.fermare && c_.fermare()) throw Fermata{};
  }
  int sorgenti() const { return int(src_.size()); }
  int linee() const { return int(linee_.size()); }
  int tracce() const { return int(tracce_.size()); }

 private:
  db::Connection& cn_;
  const ContestoDitta& d_;
  const ScelteP& s_;
  const ControlliP& c_;
  EsitoPianificazione& out_;

  QVector<Sorgente> src_;
  QHash<QString, Articolo> art_;  // by code, lower case
  // Keyed by article number, while art_ is keyed by code.
  QHash<qlonglong, Distinta> dist_;
  // Sorted by due date by their statements, so the earliest supply is used first. Both phases that
  // net take from the same rows, and a quantity taken in fase1 is no longer there for fase3.
  QVector<Fornitura> forn_, lanci_;
  QHash<QString, Saldo> saldi_;
  // Articles whose minimum stock has already been dealt with in this run. The set is shared by
  // fase1 and fase3, so the minimum is not added a second time at a later level or phase.
  QSet<qlonglong> scortaServita_;
  QVector<Linea> linee_;
  QVector<Traccia> tracce_;
  int prossimoId_ = 1;
  // Notices already given for unknown components, so that a component missing from many bills is
  // reported once.
  QSet<QString> mancanti_;

  // Positions 0 and 1 read customer orders; 2 and 3 read the tbFab work orders.
  bool ordiniClienti() const { return s_.posizione <= 1; }
  bool scorte() const { return s_.domanda == DomandaP::SoleScorte; }
  // The position is capped at the maximum, so a caller's bar cannot run past its end.
  void avanza(FaseP f, int pos, int max) const {
    if (c_.avanzamento) c_.avanzamento(f, std::min(pos, max), max);
  }
  // Trims and lowers the code like the keys of art_, and gives null for an unknown one. The
  // pointer leads into art_, so nothing may be inserted there while it is in use; after leggi
  // nothing is.
  const Articolo* articolo(const QString& codice) const {
    const auto it = art_.constFind(codice.trimmed().toLower());
    return it == art_.constEnd() ? nullptr : &*it;
  }
  Saldo& saldo(const Articolo& a, const QString& var, const QString& var1, bool varianti);
  Qta prendi(QVector<Fornitura>& righe, const QString& codice, const QString& var, const QString& var1, bool varianti,
             const QDate& entro, const QDate& dopo, Qta bisogno, bool tutta, QVector<Qta>* prese = nullptr);
  Qta disponibile(const QVector<Fornitura>& righe, const QString& codice, const QString& var, const QString& var1, bool varianti,
                  const QDate& entro) const;
  PrezzoP prezzo(const Linea& l, const Sorgente* src, const Articolo* a) const;
  void valore(Linea& l) const;
  // The price of a proposal of article `a` (`src`: the source row, when there is
  // one), with the supplier's value and code when it comes from a supplier's list.
  void prezza(Linea& l, const Sorgente* src, const Articolo* a) const;
  Linea& nuova();
  void assegna(int linea, Qta q, bool lancio);
  void leggiArticoli(const QStringList& codici, const QString& sfx);
};

// Finds the balance by article number and, when variants count, the variant pair: article 12 with
// variant RED has the key "12|RED|", without variants "12|". The first request loads it from the
// article and later ones get what is left. The variants must come trimmed and in upper case. The
// reference points into a hash, so take it again after another call to saldo instead of keeping an
// older one.
Saldo& Motore::saldo(const Articolo& a, const QString& var, const QString& var1, bool varianti) {
  const bool conVar = varianti && (!var.isEmpty() || !var1.isEmpty());
  const QString k = QString::number(a.numero) + QLatin1Char('|') + (conVar ? var + QLatin1Char('|') + var1 : QString());
  Saldo& s = saldi_[k];
  if (!s.letto) {
    s.letto = true;
    if (!conVar) {
      s.q = a.quantita;
    } else {
      // the stock of the row's variants: the layers of the given ones
      for (auto it = a.situaz.constBegin(); it != a.situaz.constEnd(); ++it)
        if ((var.isEmpty() || it.key().first == var) && (var1.isEmpty() || it.key().second == var1)) s.q += it->quantita;
    }
  }
  return s;
}

// What prendi could take by `entro`, without taking it. The filters must stay the same as
// prendi's, since fase1 decides on this sum and then takes the rows. A blank variant matches any.
Qta Motore::disponibile(const QVector<Fornitura>& righe, const QString& codice, const QString& var, const QString& var1,
                        bool varianti, const QDate& entro) const {
  Qta t;
  for (const Fornitura& f : righe)
    if (f.codice == codice && !(f.data > entro) && (!varianti || var.isEmpty() || f.var == var) &&
        (!varianti || var1.isEmpty() || f.var1 == var1))
      t += f.resto;
  return t;
}

// Uses up to `bisogno` of the rows of the article due by `entro` (and after `dopo` when
// given), in their order; `tutta`: every row whole whatever the need. What was taken.
Qta Motore::prendi(QVector<Fornitura>& righe, const QString& codice, const QString& var, const QString& var1, bool varianti,
                   const QDate& entro, const QDate& dopo, Qta bisogno, bool tutta, QVector<Qta>* prese) {
  // Example: open rows of 4 and 10 and a need of 6 take 4 from the first and 2 from the second,
  // leaving 8 there; `prese` gets 4 and 2 and the result is 6.
  Qta preso;
  for (Fornitura& f : righe) {
    // `entro` is included and `dopo` is not: a row due on the very day of `dopo` counts as already
    // seen.
    if (f.codice != codice || f.data > entro || (dopo.isValid() && !(f.data > dopo))) continue;
    if (varianti && !var.isEmpty() && f.var != var) continue;
    if (varianti && !var1.isEmpty() && f.var1 != var1) continue;
    if (f.resto.zero()) continue;
    Qta x = f.resto;
    if (!tutta) {
      const Qta manca = bisogno - preso;
      // Stops as soon as the need is met, and at once when it was zero or less.
      if (!(manca > Qta())) break;
      if (x > manca) x = manca;
    }
    f.resto -= x;
    preso += x;
    // One entry for each row touched, so that fase3 can spread each quantity over the customer
    // orders of the line.
    if (prese) prese->append(x);
  }
  return preso;
}

// The reference lasts until the next call, since appending may move the whole list. The id comes
// from a counter that is never reused, even after lines are erased.
Linea& Motore::nuova() {
  linee_.append(Linea{});
  Linea& l = linee_.last();
  l.id = prossimoId_++;
  l.tipo = tipo;
  return l;
}

PrezzoP Motore::prezzo(const Linea& l, const Sorgente* src, const Articolo* a) const {
  RigaPrezzoP r;
  r.fornitore = l.fornitore;
  r.cliente = l.cliente;
  // Written day first whatever the company's format, because CalcPVend0 reads this field as
  // ddmmyy; the conditions' expiry dates use fmtData instead.
  r.dataCons = l.datacons.isValid() ? l.datacons.toString(QStringLiteral("ddMMyy")) : QString();
  r.quantita = l.quantita;
  SorgentePrezzoP sp;
  if (src) {
    sp.presente = true;
    sp.ricarscon = src->ricarscon;
    sp.prezzo = src->prezzo;
    sp.sconto = src->sconRicar;
    sp.sconto1 = src->sconto1;
    sp.sconto2 = src->sconto2;
    sp.codice = src->codice;
    sp.var = src->var;
  }
  OpzioniPrezzoP o;
  o.raggCodP = s_.raggCodP;
  o.tracc = s_.tracc;
  o.scorte = scorte();
  o.forzaTot = s_.forzaTot;
  o.insNote = s_.insNote;
  o.noVarianti = s_.noVarianti;
  o.ordiniClienti = ordiniClienti();
  o.cnfLstVndSpp = d_.CnfLstVndSpp;
  o.fmtData = d_.FmtData;
  // An unknown article is passed as an empty one and not as null: null makes CalcPVend0 take the
  // first condition unfiltered, while an empty article simply has zero prices.
  static const ArticoloPrezzoP nessuno;
  return CalcPVend0(r, sp, a ? &a->prezzi : &nessuno, a ? a->cond : QVector<CondizioneFornP>(), o);
}

// The line value of the chain's first mode: cascade discounts, nothing when no price.
void Motore::prezza(Linea& l, const Sorgente* src, const Articolo* a) const {
  const PrezzoP p = prezzo(l, src, a);
  l.prezzo = p.prezzo;
  l.sc = p.sconto, l.sc1 = p.sconto1, l.sc2 = p.sconto2;
  // The condition's value price times the quantity is set first; valore then replaces it unless
  // the list price is zero. So it survives just for a condition that has a value price and no list
  // price.
  if (p.daFornitore) {
    l.vend = p.valore;
    if (!p.codArt1.isEmpty()) l.codart1 = p.codArt1;
  }
  valore(l);
}

// Works out the value again from price, discounts and quantity. With a zero price it leaves `vend`
// as it was. fase3 calls it once more after changing the quantity.
void Motore::valore(Linea& l) const {
  if (l.prezzo.zero()) return;
  VociCatena v;
  v.prezzo = l.prezzo;
  // A line without a currency value is reckoned at 1.
  v.valuta = l.valuta.isNull() ? 1 : l.valuta.toDouble();
  v.quantita = l.quantita.comeDouble();
  v.sconRicar = l.sc;
  v.sconto1 = l.sc1;
  v.sconto2 = l.sc2;
  v.codiceIva = l.codiceIva;
  v.ricarScon = true;
  l.vend = CatenaPrezzi(d_, v).vend;
}

// Spreads a quantity taken from open supply over the orders of a line, in trace order, up to the
// free part of each. Orders needing 5 and 3, served with 6, get 5 and 1. `lancio` chooses whether
// it counts as launched (ql) or ordered (qf).
void Motore::assegna(int linea, Qta q, bool lancio) {
  for (Traccia& t : tracce_) {
    if (t.linea != linea) continue;
    if (!(q > Qta())) break;
    const Qta libera = t.q - t.qf - t.ql;
    if (!(libera > Qta())) continue;
    const Qta x = libera > q ? q : libera;
    (lancio ? t.ql : t.qf) += x;
    q -= x;
  }
}

// Loads the articles of the codes given with their stock in the chosen deposit, supplier
// conditions, variant stock and the flag of bills not to explode. Four statements go in one batch;
// the codes are matched without regard to case.
void Motore::leggiArticoli(const QStringList& codici, const QString& sfx) {
  const QString art = tabella(d_, Db::Articoli, QStringLiteral("tbArticoli"));
  const QString mag = tabella(d_, Db::Articoli, QStringLiteral("tbArt") + sfx);
  const QString sit = tabella(d_, Db::Articoli, QStringLiteral("tbSituaz") + sfx);
  const QString af = tabella(d_, Db::Articoli, QStringLiteral("tbArtForn"));
  const QString filtro = QStringLiteral("a.CODICE = ANY (CAST($1 AS citext[]))");
  const QString n = QStringLiteral("CAST(%1 AS numeric)");
  db::Batch b(cn_);
  // These 27 columns are read by position below, 0 to 26, and the price bands start right after at
  // 27. A column added here moves the bands and the index given to leggiFasce.
  QStringList cols = {QStringLiteral("a.NUMERO"),
                      QStringLiteral("a.CODICE"),
                      QStringLiteral("a.DESCRIZION"),
                      QStringLiteral("a.UNITA_MIS1"),
                      n.arg("a.FATTMOLTP"),
                      QStringLiteral("COALESCE(a.DIST, 0)"),
                      n.arg("COALESCE(a.SCORTA_MIN, 0)"),
                      n.arg("COALESCE(k.QUANTITA, 0)"),
                      n.arg("COALESCE(k.ORDINATO, 0)"),
                      n.arg("COALESCE(k.IMPEGNATO, 0)"),
                      n.arg("COALESCE(k.QTAPROD, 0)"),
                      QStringLiteral("COALESCE(a.CODICE_CF, 0)"),
                      QStringLiteral("a.TEMP_APPRV"),
                      n.arg("a.VALUTA"),
                      QStringLiteral("a.CODICE_IVA"),
                      QStringLiteral("a.CODICE_IV1"),
                      n.arg("a.PERC_IN1"),
                      n.arg("a.PERC_IVA"),
                      QStringLiteral("a.REVV"),
                      QStringLiteral("a.CODDS"),
                      QStringLiteral("a.CODDSSP"),
                      QStringLiteral("a.CODDSVR"),
                      n.arg("a.PESONETTO"),
                      n.arg("a.TARA"),
                      n.arg("a.QUANT_RIOR"),
                      n.arg("COALESCE(a.QTAPACKC, 0)"),
                      n.arg("COALESCE(a.PREZZ_VEN1, 0)")};
  // The left join keeps an article that has no stock row in this deposit; its quantities read as
  // zero.
  const int iA = b.add(QStringLiteral("SELECT %1, %2 FROM %3 a LEFT JOIN %4 k ON k.NUMERO = a.NUMERO WHERE %5 ORDER BY a.NUMERO")
                           .arg(cols.join(QStringLiteral(", ")), fasceArticolo(), art, mag, filtro),
                       {db::ArrayText(codici)});
  const int iF = b.add(QStringLiteral("SELECT f.NUMERO, %1 "
                                      "FROM %2 f WHERE f.NUMERO IN (SELECT a.NUMERO FROM %3 a WHERE %4) ORDER BY f.NUMERO, f.SQZ")
                           .arg(colonneCondizione(), af, art, filtro),
                       {db::ArrayText(codici)});
  // $2 is false when variants are not used, so the statement returns no rows yet keeps its place
  // in the batch. Rows whose variants differ just in case or blanks are summed as one pair.
  const int iS = b.add(
      QStringLiteral("SELECT s.NUMERO, upper(btrim(COALESCE(CAST(s.VAR AS text), ''))), "
                     "upper(btrim(COALESCE(CAST(s.VAR1 AS text), ''))), CAST(sum(s.QUANTITA) AS numeric), "
                     "CAST(sum(s.IMPEGNATO) AS numeric) FROM %1 s WHERE $2 AND s.NUMERO IN (SELECT a.NUMERO FROM %2 a WHERE %3) "
                     "GROUP BY 1, 2, 3")
          .arg(sit, art, filtro),
      {db::ArrayText(codici), !s_.noVarianti});
  // the bill heads not to explode: work orders leave those products out
  const int iD = b.add(QStringLiteral("SELECT h.NUMERO FROM %1 h WHERE COALESCE(h.NOESPL, 0) <> 0 "
                                      "AND h.NUMERO IN (SELECT a.NUMERO FROM %2 a WHERE %3)")
                           .arg(tabella(d_, Db::Articoli, QStringLiteral("tbDist")), art, filtro),
                       {db::ArrayText(codici)});
  std::vector<db::Result> r = b.run();
  // Sets the flag even when no bill lines were read, because fase1 asks for it also in runs
  // without explosion.
  for (int i = 0; i < r[iD].rows(); ++i) dist_[r[iD].value(i, 0).toLongLong()].noespl = true;
  const db::Result& a = r[iA];
  QHash<qlonglong, QString> perNumero;
  for (int i = 0; i < a.rows(); ++i) {
    Articolo x;
    x.numero = a.value(i, 0).toLongLong();
    x.codice = a.text(i, 1).trimmed();
    x.descr = a.text(i, 2);
    x.um = a.text(i, 3);
    x.fattmoltp = a.exactValue(i, 4);
    // Any value other than zero becomes 1, since the phases compare `dist` with 1 when choosing
    // which lines to remove or net.
    x.dist = a.value(i, 5).toInt() != 0 ? 1 : 0;
    x.scortaMin = Denaro::DaCella(a, i, 6);
    x.quantita = Denaro::DaCella(a, i, 7);
    x.ordinato = Denaro::DaCella(a, i, 8);
    x.impegnato = Denaro::DaCella(a, i, 9);
    x.qtaprod = Denaro::DaCella(a, i, 10);
    x.fornitore = long(a.value(i, 11).toLongLong());
    x.tempAppr = a.value(i, 12);
    x.valuta = a.exactValue(i, 13);
    x.codiceIva = a.value(i, 14);
    x.codiceIv1 = a.value(i, 15);
    x.percIn1 = a.exactValue(i, 16);
    x.percIva = a.exactValue(i, 17);
    x.revv = a.text(i, 18);
    x.codds = a.text(i, 19);
    x.coddssp = a.text(i, 20);
    x.coddsvr = a.text(i, 21);
    x.pesonetto = a.exactValue(i, 22);
    x.tara = a.exactValue(i, 23);
    x.quantRiorNull = a.isNull(i, 24);
    x.quantRior = Denaro::DaCella(a, i, 24);
    x.qtaPackc = Denaro::DaCella(a, i, 25);
    x.prezzi.prezzoVen1 = Denaro::DaCella(a, i, 26);
    leggiFasce(a, i, 27, x.prezzi.fasce);
    const QString k = x.codice.toLower();
    // The statement sorts by number, so the lowest number is kept. The other one is not put in
    // perNumero either, and its conditions and variant stock are skipped below.
    if (art_.contains(k)) continue;  // two articles of one code: the first
    perNumero.insert(x.numero, k);
    art_.insert(k, x);
  }
  const db::Result& f = r[iF];
  for (int i = 0; i < f.rows(); ++i) {
    const auto it = art_.find(perNumero.value(f.value(i, 0).toLongLong()));
    if (it == art_.end()) continue;
    it->cond.append(leggiCondizione(f, i, 1));
  }
  const db::Result& si = r[iS];
  for (int i = 0; i < si.rows(); ++i) {
    const auto it = art_.find(perNumero.value(si.value(i, 0).toLongLong()));
    if (it == art_.end()) continue;
    Situaz& z = it->situaz[{si.text(i, 1), si.text(i, 2)}];
    z.quantita += Denaro::DaCella(si, i, 3);
    z.impegnato += Denaro::DaCella(si, i, 4);
  }
}

// A bill met again on its own path through the bills read, walked from the articles of
// the demand as the explosion goes (sub-assemblies and phantoms alike; expired lines and
// bills not exploded not followed): the chain "A > B > C > A", or blank. Each article is
// walked once, whatever the level it is met at: a loop closed below the levels asked is
// refused too, since a walk that stops at a level cannot tell the loop from the path
// another article of the demand takes into it.
QString Motore::ciclo(const QStringList& iniziali) const {
  // A depth-first walk: `via` is the path from the starting article to the current one, `fatti`
  // the articles already walked to the end without a loop.
  QSet<qlonglong> fatti;
  QVector<const Articolo*> via;
  QString catena;
  std::function<bool(const Articolo*)> cammina = [&](const Articolo* a) {
    if (fatti.contains(a->numero)) return false;
    via.append(a);
    const auto it = dist_.constFind(a->numero);
    if (it != dist_.constEnd() && !it->noespl && !it->solaprod) {
      for (const RigaDist& g : it->righe) {
        if (g.data2d.isValid() && oper > g.data2d) continue;
        const Articolo* c = articolo(g.codice);
        if (!c || c->dist == 0) continue;
        // Looked up before going down, which is what ends the recursion. With A, B, C on the path
        // and C listing B, the chain starts at B's place and reads "B > C > B"; A, which merely
        // leads into the loop, is left out.
        for (int k = 0; k < via.size(); ++k)
          if (via[k]->numero == c->numero) {
            QStringList nomi;
            for (int j = k; j < via.size(); ++j) nomi << via[j]->codice.trimmed();
            nomi << c->codice.trimmed();
            catena = nomi.join(QStringLiteral(" > "));
            return true;
          }
        if (cammina(c)) return true;
      }
    }
    via.removeLast();
    fatti.insert(a->numero);
    return false;
  };
  for (const QString& codice : iniziali) {
    const Articolo* a = articolo(codice);
    if (a && a->dist != 0 && cammina(a)) return catena;
  }
  return QString();
}

// Reads in an order that builds on itself: the demand gives the first codes, their bills add the
// component codes, and then articles and open supply rows are read for the whole list. With no
// demand rows it stops at once.
void Motore::leggi() {
  // Deposit 1 uses the tables without a suffix, the others carry their number in the name.
  const QString sfx = s_.deposito > 1 ? QString::number(s_.deposito) : QString();
  // ---- the demand source
  QStringList codici;
  if (scorte()) {
    // articles under their minimum stock: read with the other article data below
    const QString art = tabella(d_, Db::Articoli, QStringLiteral("tbArticoli"));
    const QString mag = tabella(d_, Db::Articoli, QStringLiteral("tbArt") + sfx);
    // What counts as available: the stock, with supplier orders also the ordered less the
    // committed quantity, with production less QTAPROD. Stock 10, ordered 5, committed 8 and a
    // minimum of 12 give 7 available and 5 missing with supplier orders on.
    QString e = QStringLiteral("COALESCE(k.QUANTITA, 0)");
    if (s_.ordFornitori) e += QStringLiteral(" + COALESCE(k.ORDINATO, 0) - COALESCE(k.IMPEGNATO, 0)");
    if (s_.ordLavorazione) e += QStringLiteral(" - COALESCE(k.QTAPROD, 0)");
    // The inner join leaves out articles without a stock row in the deposit. The WHERE keeps
    // minimums above the available quantity, so the shortage is always positive. The parameter
    // limits position 1 to articles with a bill.
    const db::Result r =
        cn_.execute(QStringLiteral("SELECT a.CODICE, CAST(a.SCORTA_MIN AS numeric) - CAST(%1 AS numeric) FROM %2 a "
                                   "JOIN %3 k ON k.NUMERO = a.NUMERO WHERE a.SCORTA_MIN > 0 AND a.SCORTA_MIN > %1 "
                                   "AND ($1 = false OR a.DIST = 1) ORDER BY a.CODICE, a.NUMERO")
                        .arg(e, art, mag),
                    {s_.posizione == 1});
    for (int i = 0; i < r.rows(); ++i) {
      Sorgente x;
      x.codice = r.text(i, 0).trimmed();
      x.qta = Denaro::DaCella(r, i, 1);
      src_.append(x);
      codici << x.codice;
    }
  } else if (s_.domanda == DomandaP::Ordini) {
    const bool oc = ordiniClienti();
    // $1 and $2 are taken for the date style and the working date, so the filters added below
    // start at $3.
    QVariantList p{d_.StileData, lav.toString(Qt::ISODate)};
    QString dove;
    // Appends the value and returns its placeholder, which keeps the numbers in step with the list
    // whatever filters are active.
    const auto par = [&p](const QVariant& v) {
      p << v;
      return QStringLiteral("$%1").arg(p.size());
    };
    QString sql;
    // an undated row takes the working date: in the window, the order and the groups alike
    const QString dc = QStringLiteral("COALESCE(morvo.data_iso(CAST(r.DATACONS AS text), $1), CAST($2 AS date))");
    if (oc) {
      const QString t = tabella(d_, Db::Moviment, QStringLiteral("tbMovOC"));
      const QString r = tabella(d_, Db::Moviment, QStringLiteral("tbMovvOC"));
      dove = QStringLiteral("h.RUNDOC = 0 AND r.RUN = 0");
      // When the whole is to be analysed (ocAnalTut, or dtAnalTut for dates) the limit is not
      // applied here: the rows are all read, take part in the netting, and finitura cuts the lines
      // afterwards.
      if (s_.ordiniCliente && !s_.ocAnalTut)
        dove += QStringLiteral(" AND h.NUMERO_DOC >= %1 AND h.NUMERO_DOC <= %2").arg(par(ordDal), par(ordAl));
      if (dal.isValid() && !s_.dtAnalTut)
        dove += QStringLiteral(" AND dc BETWEEN CAST(%1 AS date) AND CAST(%2 AS date)")
                    .arg(par(dal.toString(Qt::ISODate)), par(al.toString(Qt::ISODate)));
      if (!s_.articolo.trimmed().isEmpty())
        dove += QStringLiteral(" AND CAST(RTrim(CAST(%1 AS text)) AS citext) = CAST(%2 AS citext)")
                    .arg(s_.codicePadre ? QStringLiteral("r.CODICE1") : QStringLiteral("r.CODICE"), par(s_.articolo.trimmed()));
      if (s_.posizione == 1) dove += QStringLiteral(" AND r.DIST = 1");
      // The columns are read by position below, 0 to 45, and the tbFab statement must give the
      // same ones. The filter text says `dc` for the delivery date and is replaced by the full
      // expression, as a WHERE cannot use a column alias. The sort brings rows of one article
      // together for fase1's groups; with notes it is SQZ, so that a note stays after its article.
      sql = QStringLiteral(
                "SELECT r.CODICE, r.CODICE1, r.DESCRIZION, r.UNITA_MIS1, COALESCE(r.DIST, 0), "
                "CAST(COALESCE(r.QUANTITA1, 0) AS numeric), CAST(r.VALUTA AS numeric), CAST(r.UNITA_MIS2 AS numeric), "
                "r.CODICE_IVA, "
                "r.ALIQCOD, r.PERC_IND, r.NOTE, r.NOMENCL, r.ESCL, CAST(r.PESONETTO AS numeric), CAST(r.TARA AS numeric), "
                "r.VX00, r.VX1, r.VX2, r.VX3, r.VX4, r.VX5, r.VX6, r.VX7, r.VX8, r.VX9, r.VX10, "
                "upper(btrim(COALESCE(CAST(r.VAR AS text), ''))), upper(btrim(COALESCE(CAST(r.VAR1 AS text), ''))), "
                "r.CODDS, r.CODDSSP, r.CODDSVR, r.CODICE_CF, %5, r.NUMERO_DOC, h.CODICE_CF, "
                "COALESCE(h.RICARSCON, 0), h.DATA, CAST(r.PREZZ_ACQU AS numeric), CAST(r.SCON_RICAR AS numeric), "
                "CAST(r.SCONTO1 AS numeric), CAST(r.SCONTO2 AS numeric), r.NUMERO, r.SQZ, r.VAR, r.VAR1 "
                "FROM %1 r JOIN %2 h ON h.NUMERO_DOC = r.NUMERO_DOC WHERE %3 ORDER BY %4")
                .arg(r, t, QString(dove).replace(QStringLiteral("dc BETWEEN"), dc + QStringLiteral(" BETWEEN")),
                     s_.insNote ? QStringLiteral("r.SQZ") : QStringLiteral("r.CODICE, %1, r.VAR, r.VAR1, r.SQZ").arg(dc), dc);
    } else {
      const QString t = tabella(d_, Db::Articoli, QStringLiteral("tbFab"));
      const QString r = tabella(d_, Db::Articoli, QStringLiteral("tbFabb"));
      dove = QStringLiteral("h.RUNDOC = 0");
      if (!s_.articolo.trimmed().isEmpty() && !s_.codicePadre)
        dove += QStringLiteral(" AND CAST(RTrim(CAST(r.CODICE AS text)) AS citext) = CAST(%1 AS citext)")
                    .arg(par(s_.articolo.trimmed()));
      // Fills the places that work orders lack with NULL or constants: a bill is taken as present
      // (1) and the due date is the working date. The test on $1 is there to use the parameter,
      // which this statement otherwise would not mention.
      sql = QStringLiteral(
                "SELECT r.CODICE, NULL, r.DESCRIZION, r.UNITA_MIS1, 1, CAST(COALESCE(r.QUANTITA, 0) AS numeric), CAST(r.VALUTA "
                "AS numeric), "
                "NULL, r.CODICE_IVA, r.ALIQCOD, NULL, NULL, NULL, NULL, CAST(r.PESONETTO AS numeric), CAST(r.TARA AS numeric), "
                "r.VX00, r.VX1, r.VX2, r.VX3, r.VX4, r.VX5, r.VX6, r.VX7, r.VX8, r.VX9, r.VX10, "
                "upper(btrim(COALESCE(CAST(r.VAR AS text), ''))), upper(btrim(COALESCE(CAST(r.VAR1 AS text), ''))), "
                "r.CODDS, r.CODDSSP, r.CODDSVR, NULL, CAST($2 AS date), r.NUMERO_DOC, 0, 1, NULL, NULL, NULL, NULL, NULL, "
                "r.NUMERO, "
                "r.SQZ, r.VAR, r.VAR1 FROM %1 r JOIN %2 h ON h.NUMERO_DOC = r.NUMERO_DOC WHERE CAST($1 AS integer) IS NOT NULL "
                "AND %3 "
                "ORDER BY r.CODICE, r.VAR, r.VAR1, r.SQZ")
                .arg(r, t, dove);
    }
    const db::Result r = cn_.execute(sql, p);
    for (int i = 0; i < r.rows(); ++i) {
      Sorgente x;
      x.codice = r.isNull(i, 0) ? QString() : r.text(i, 0).trimmed();
      // A blank code is what makes a row a note; its code is not added to the articles to read.
      x.nota = x.codice.isEmpty();
      x.codice1 = r.isNull(i, 1) ? QString() : r.text(i, 1).trimmed();
      x.descr = r.text(i, 2);
      x.um = r.text(i, 3);
      x.dist = r.value(i, 4).toInt() != 0 ? 1 : 0;
      x.qta = Denaro::DaCella(r, i, 5);
      x.valuta = r.exactValue(i, 6);
      x.um2 = r.exactValue(i, 7);
      x.codiceIva = r.value(i, 8);
      x.aliqcod = r.value(i, 9);
      x.percInd = r.value(i, 10);
      x.note = r.value(i, 11);
      x.nomencl = r.value(i, 12);
      x.escl = r.value(i, 13);
      x.pesonetto = r.exactValue(i, 14);
      x.tara = r.exactValue(i, 15);
      for (int k = 0; k < 11; ++k) x.vx[k] = r.value(i, 16 + k);
      x.var = r.text(i, 27);
      x.var1 = r.text(i, 28);
      x.codds = r.text(i, 29);
      x.coddssp = r.text(i, 30);
      x.coddsvr = r.text(i, 31);
      x.fornitoreNull = r.isNull(i, 32);
      x.fornitore = long(r.value(i, 32).toLongLong());
      x.datacons = dataIso(r, i, 33);
      x.numeroDoc = r.value(i, 34).toInt();
      x.cliente = long(r.value(i, 35).toLongLong());
      x.ricarscon = r.value(i, 36).toInt() != 0;
      x.dataDoc = r.text(i, 37);
      x.prezzo = Denaro::DaCella(r, i, 38);
      x.sconRicar = r.exactValue(i, 39);
      x.sconto1 = r.exactValue(i, 40);
      x.sconto2 = r.exactValue(i, 41);
      x.numero = r.value(i, 42).toLongLong();
      x.varOrig = r.value(i, 44);
      x.var1Orig = r.value(i, 45);
      src_.append(x);
      if (!x.nota) codici << x.codice;
    }
  }
  codici.removeDuplicates();
  // The count is reported even when zero; EseguiPianificazione then treats the run as empty.
  out_.righeSorgente = int(src_.size());
  if (src_.isEmpty()) return;

  // ---- the bills of the articles met, to the levels asked
  QStringList iniziali;
  if (s_.esplodi && !scorte()) {
    const QString art = tabella(d_, Db::Articoli, QStringLiteral("tbArticoli"));
    const QString dt = tabella(d_, Db::Articoli, QStringLiteral("tbDistt"));
    const QString dh = tabella(d_, Db::Articoli, QStringLiteral("tbDist"));
    // A sub-assembly (ASSIEME 0) is exploded at the next level, a phantom within its own.
    // The walk keeps each bill once a level, not each path: a sub-assembly shared by many
    // parents would otherwise be walked once for every path that reaches it. A bill met
    // again on its own path is found in memory below, on the lines read.
    const QString sql =
        QStringLiteral(
            "WITH RECURSIVE s AS (SELECT a.NUMERO FROM %1 a WHERE a.CODICE = ANY (CAST($1 AS citext[])) AND COALESCE(a.DIST, 0) "
            "<> 0), "
            "b(n, lvl) AS (SELECT s.NUMERO, 1 FROM s "
            "UNION SELECT a.NUMERO, b.lvl + CASE WHEN COALESCE(d.ASSIEME, 0) = 0 THEN 1 ELSE 0 END "
            "FROM b JOIN %2 d ON d.NUMERO = b.n "
            "JOIN %1 a ON a.CODICE = CAST(RTrim(CAST(d.CODICE AS text)) AS citext) "
            "WHERE COALESCE(a.DIST, 0) <> 0 "
            "AND NOT EXISTS (SELECT 1 FROM %3 h WHERE h.NUMERO = b.n AND (COALESCE(h.NOESPL, 0) <> 0 OR COALESCE(h.SOLAPROD, 0) "
            "<> 0)) "
            "AND (btrim(COALESCE(CAST(d.DATA2 AS text), '')) = '' OR morvo.data_iso(CAST(d.DATA2 AS text), $3) IS NULL "
            "OR NOT CAST($4 AS date) > morvo.data_iso(CAST(d.DATA2 AS text), $3)) "
            "AND b.lvl + CASE WHEN COALESCE(d.ASSIEME, 0) = 0 THEN 1 ELSE 0 END <= $2), "
            "p AS (SELECT DISTINCT n FROM b) "
            "SELECT d.NUMERO, RTrim(CAST(d.CODICE AS text)), CAST(COALESCE(d.QUANTITA, 0) AS numeric), d.DATA2, d.ASSIEME, "
            "d.VAR, d.VAR1, d.CODDS, d.CODDSSP, d.CODDSVR, d.VX00, d.VX1, d.VX2, d.VX3, d.VX4, d.VX5, d.VX6, d.VX7, d.VX8, "
            "d.VX9, d.VX10, "
            "COALESCE(h.NOESPL, 0), COALESCE(h.SOLAPROD, 0), "
            "CASE WHEN btrim(COALESCE(CAST(d.DATA2 AS text), '')) <> '' THEN morvo.data_iso(CAST(d.DATA2 AS text), $3) END, "
            "NULL, d.SQZ "
            "FROM p LEFT JOIN %2 d ON d.NUMERO = p.n LEFT JOIN LATERAL (SELECT * FROM %3 t WHERE t.NUMERO = p.n ORDER BY t.SQZ "
            "LIMIT 1) h ON true "
            "ORDER BY d.NUMERO, d.SQZ")
            .arg(art, dt, dh);
    const db::Result r =
        cn_.execute(sql, {db::ArrayText(codici), std::max(1, s_.livelli + 1), d_.StileData, oper.toString(Qt::ISODate)});
    // Kept before the components are added to `codici`, because the search for loops starts from
    // the articles of the demand.
    iniziali = codici;
    for (int i = 0; i < r.rows(); ++i) {
      // A bill with no lines comes out of the left join as one row of nulls.
      if (r.isNull(i, 0)) continue;
      const qlonglong padre = r.value(i, 0).toLongLong();
      Distinta& x = dist_[padre];
      x.noespl = r.value(i, 21).toInt() != 0;
      x.solaprod = r.value(i, 22).toInt() != 0;
      RigaDist g;
      g.padre = padre;
      g.codice = r.text(i, 1).trimmed();
      g.quantita = Denaro::DaCella(r, i, 2);
      g.data2 = r.text(i, 3).trimmed();
      g.data2d = dataIso(r, i, 23);
      g.assieme = r.value(i, 4);
      g.var = r.text(i, 5);
      g.var1 = r.text(i, 6);
      g.codds = r.text(i, 7);
      g.coddssp = r.text(i, 8);
      g.coddsvr = r.text(i, 9);
      for (int k = 0; k < 11; ++k) g.vx[k] = numeroVx(r.value(i, 10 + k));
      x.righe.append(g);
      if (!g.codice.isEmpty()) codici << g.codice;
    }
    codici.removeDuplicates();
  }

  // ---- articles with stock, supplier conditions and variant stock of every code met
  leggiArticoli(codici, sfx);
  // Needs both the bills and the articles, hence its place after leggiArticoli. The refusal makes
  // EseguiPianificazione return before its commit, so the earlier lines of the plan are still
  // there.
  if (s_.esplodi && !scorte()) {
    const QString catena = ciclo(iniziali);
    if (!catena.isEmpty()) {
      out_.rifiuta(10500, DizionMsg(10500, d_) + QStringLiteral(" (") + catena + QLatin1Char(')'));
      return;
    }
  }

  // ---- the open supplier-order and launch rows of those articles
  if (!scorte() && (s_.ordFornitori || s_.ordLavorazione)) {
    db::Batch b(cn_);
    // The window limits open supply when dates were given and the whole is not to be analysed.
    const bool finestra = dal.isValid() && !s_.dtAnalTut;
    // Both statements get this same list, so each has to mention all nine parameters. That is why
    // the launch statement tests $8 and $9 for not being null without filtering on them.
    QVariantList p{db::ArrayText(codici),
                   d_.StileData,
                   lav.toString(Qt::ISODate),
                   finestra,
                   dal.isValid() ? dal.toString(Qt::ISODate) : QString(),
                   al.isValid() ? al.toString(Qt::ISODate) : QString(),
                   s_.articolo.trimmed().isEmpty() || s_.codicePadre ? QString() : s_.articolo.trimmed(),
                   s_.noOrdFornPrima,
                   oper.toString(Qt::ISODate)};
    const QString comune = QStringLiteral(
        "CAST(RTrim(CAST(r.CODICE AS text)) AS citext) = ANY (CAST($1 AS citext[])) "
        "AND ($4 = false OR dc BETWEEN CAST(NULLIF($5, '') AS date) AND CAST(NULLIF($6, '') AS date)) "
        "AND ($7 = '' OR CAST(RTrim(CAST(r.CODICE AS text)) AS citext) = CAST($7 AS citext))");
    const QString campi = QStringLiteral(
        "SELECT RTrim(CAST(r.CODICE AS text)), upper(btrim(COALESCE(CAST(r.VAR AS text), ''))), "
        "upper(btrim(COALESCE(CAST(r.VAR1 AS text), ''))), CAST(dc AS text), CAST(COALESCE(r.QUANTITA, 0) AS numeric) FROM ");
    const QString dc = QStringLiteral("COALESCE(morvo.data_iso(CAST(r.DATACONS AS text), $2), CAST($3 AS date))");
    int iF = -1, iL = -1;
    if (s_.ordFornitori) {
      // The inner query gives the delivery date a name, so that filter and sort can use it. With
      // $8 true, rows due before the operation date are left out. The sort by date decides which
      // rows are used first.
      iF = b.add(campi + QStringLiteral(
                             "(SELECT r.*, %1 AS dc FROM %2 r JOIN %3 h ON h.NUMERO_DOC = r.NUMERO_DOC "
                             "WHERE h.RUNDOC = 0 AND r.RUN = 0 AND btrim(COALESCE(CAST(r.CODICE AS text), '')) <> '') r "
                             "WHERE %4 AND ($8 = false OR NOT dc < CAST($9 AS date)) ORDER BY dc, r.CODICE, r.VAR, r.VAR1, r.SQZ")
                             .arg(dc, tabella(d_, Db::Moviment, QStringLiteral("tbMovvOF")),
                                  tabella(d_, Db::Moviment, QStringLiteral("tbMovOF")), comune),
                 p);
    }
    if (s_.ordLavorazione) {
      // Launches with CARCOMP 0 and just their rows with DIST 1.
      iL = b.add(campi + QStringLiteral("(SELECT r.*, %1 AS dc FROM %2 r JOIN %3 h ON h.CODLANC = r.CODLANC "
                                        "WHERE h.CARCOMP = 0 AND r.DIST = 1) r "
                                        "WHERE %4 AND CAST($8 AS boolean) IS NOT NULL AND CAST($9 AS text) IS NOT NULL ORDER BY "
                                        "dc, r.CODICE, r.VAR, r.VAR1, r.SQZ")
                             .arg(dc, tabella(d_, Db::Produz, QStringLiteral("tbLancc")),
                                  tabella(d_, Db::Produz, QStringLiteral("tbLanc")), comune),
                 p);
    }
    std::vector<db::Result> r = b.run();
    // Codes go to upper case to match the a->codice.toUpper() that the phases pass to prendi.
    const auto carica = [](const db::Result& x, QVector<Fornitura>& v) {
      for (int i = 0; i < x.rows(); ++i)
        v.append({x.text(i, 0).trimmed().toUpper(), x.text(i, 1), x.text(i, 2), QDate::fromString(x.text(i, 3), Qt::ISODate),
                  Denaro::DaCella(x, i, 4)});
    };
    // -1 means the statement was not added to the batch, so there is no result to read.
    if (iF >= 0) carica(r[iF], forn_);
    if (iL >= 0) carica(r[iL], lanci_);
  }
}

// ---- Phase 1: demand collection and first netting
void Motore::fase1() {
  // Joins the demand rows into groups, takes stock and open supply off each group and makes a
  // proposal of what is left. The groups rely on the row order set by leggi. With explosion on,
  // articles without a bill mostly pass through at their full need and meet the stock in fase3.
  const int n = int(src_.size());
  avanza(FaseP::Domanda, 0, n);
  // The quantity is already the shortage worked out in leggi, so it becomes a proposal as it is,
  // with no stock taken off again. An article that cannot be found gives no line.
  if (scorte()) {
    for (int i = 0; i < n; ++i) {
      const Sorgente& x = src_[i];
      const Articolo* a = articolo(x.codice);
      if (!a) continue;
      Linea& l = nuova();
      l.codart = a->codice;
      l.descr = a->descr;
      l.um = a->um;
      l.quantita = x.qta;
      l.valuta = a->valuta;
      l.fornitore = a->fornitore;
      l.datadoc = testoData(oper, d_);
      l.datacons = oper;
      prezza(l, nullptr, a);
      l.um2 = a->fattmoltp;
      l.dist = a->dist;
      if (a->tempAppr.toDouble() > 0) l.tempAppr = a->tempAppr;
      l.numero = a->numero;
      l.codiceIva = a->codiceIva;
      l.aliqcod = a->codiceIv1;
      l.percInd = a->percIn1;
      l.revv = a->revv;
      l.codds = a->codds, l.coddssp = a->coddssp, l.coddsvr = a->coddsvr;
      avanza(FaseP::Domanda, i + 1, n);
    }
    return;
  }
  const bool oc = ordiniClienti();
  const bool varianti = !s_.noVarianti;
  QString precedente;
  bool primo = true;
  const Articolo* a = nullptr;
  Qta M, I, P;
  Saldo* saldoQ = nullptr;
  Saldo nessuno;
  bool W = false;
  long S = 0;
  bool scortaSegnata = false;
  int i = 0;
  while (i < n) {
    controllaFermata();
    const Sorgente& x = src_[i];
    int ultima = i;
    Qta G;
    bool scrivi = false;
    if (x.nota) {
      // A note is kept when the article row before it produced a proposal (`W`); if that row was
      // covered by stock, its notes go with it. It takes the supplier of that article's record
      // (`S`), since the note row may not give the right one.
      if (oc && s_.insNote && W) {
        Linea& l = nuova();
        l.descr = x.descr;
        l.um = x.um;
        l.quantita = x.qta;
        l.valuta = x.valuta;
        if (!x.note.toString().trimmed().isEmpty()) l.note = x.note;
        l.fornitore = S;
        l.datadoc = x.dataDoc;
        l.datacons = x.datacons;
        l.um2 = x.um2;
        l.dist = x.dist;
        l.percInd = x.percInd;
        l.nomencl = x.nomencl;
        l.escl = x.escl;
        const PrezzoP p = prezzo(l, &x, nullptr);
        l.prezzo = p.prezzo;
        l.sc = p.sconto, l.sc1 = p.sconto1, l.sc2 = p.sconto2;
        valore(l);
        l.numero = x.numero;
        l.codiceIva = x.codiceIva;
        l.aliqcod = x.aliqcod;
        for (int k = 0; k < 11; ++k) l.vx[k] = x.vx[k];
      }
      ++i;
      avanza(FaseP::Domanda, i, n);
      continue;
    }
    // Reset for each article row, and set again when its line is written.
    W = false;
    if (primo || x.codice.compare(precedente, Qt::CaseInsensitive) != 0) {
      primo = false;
      precedente = x.codice;
      scortaSegnata = false;
      M = I = P = Qta();
      // A zero balance stands in where no stock is to be used here, so the netting code below
      // needs no special case.
      saldoQ = &nessuno;
      nessuno = Saldo{};
      a = articolo(x.codice);
      // With explosion on, a component without a bill is left to fase3. With notes fase3 does not
      // run, so the netting has to happen here for such articles as well.
      if (a && (!s_.esplodi || a->dist || (s_.insNote && s_.domanda == DomandaP::Ordini))) {
        if (a->scortaMin > Qta() && !s_.noScort) M = a->scortaMin;
        saldoQ = &saldo(*a, x.var, x.var1, varianti);
        I = a->impegnato;
        // A row with variants is set against the commitments of its own variants instead of those
        // of the whole article.
        if (varianti && (!x.var.isEmpty() || !x.var1.isEmpty())) {
          I = Qta();
          for (auto it = a->situaz.constBegin(); it != a->situaz.constEnd(); ++it)
            if ((x.var.isEmpty() || it.key().first == x.var) && (x.var1.isEmpty() || it.key().second == x.var1))
              I += it->impegnato;
        }
        if (s_.posizione == 3) P = a->qtaprod;
      }
    }
    // The demand of a code missing from the article master is passed over.
    if (!a) {
      ++i;
      avanza(FaseP::Domanda, i, n);
      continue;
    }
    // the group: rows of the article within the summing window
    const QDate d0 = x.datacons.isValid() ? x.datacons : lav;
    // Extends the group while the rows match. The days are counted from the first row of the
    // group, not from the one before: with raggrup 7 and a first row due on the 1st, the 8th joins
    // and the 9th starts a new group.
    for (int j = i; j < n; ++j) {
      const Sorgente& y = src_[j];
      if (j > i) {
        if (y.nota || y.codice.compare(x.codice, Qt::CaseInsensitive) != 0) break;
        if (!s_.unicoLanc && d0.daysTo(y.datacons.isValid() ? y.datacons : lav) > s_.raggrup) break;
        if (s_.tracc && y.numeroDoc != x.numeroDoc) break;
        if (oc && s_.raggCodP && y.codice1 != x.codice1) break;
        // Variants split a group when its first row has one; after a first row without variant,
        // later variants are not compared.
        if (varianti && !x.var.isEmpty() && y.var != x.var) break;
        if (varianti && !x.var1.isEmpty() && y.var1 != x.var1) break;
      }
      G += y.qta;
      ultima = j;
      // Placed after the sum, so the group has exactly one row in these modes.
      if (s_.unicoLanc || (s_.dtAnalTut && s_.dtAnalTutAbilitato)) break;
    }
    // The last row of the group gives the proposal its description, its supplier and its due date,
    // while the order number comes from the first.
    const Sorgente& z = src_[ultima];
    Qta N = G;
    bool coperto = false;
    if (!s_.noMag) {
      Qta X = G;
      Qta& Q = saldoQ->q;
      const bool scortaLibera = !scortaSegnata && !scortaServita_.contains(a->numero);
      // Adds the minimum stock when what would remain falls below it. Stock 20, minimum 5 and a
      // need of 18 leave 2, so the need becomes 23. With a need of 10 there remain 10 and nothing
      // is added.
      if (M > Qta() && scortaLibera && M > Q - I - P - X) X += M;
      // Marked as served even when the test above did not add it, so later groups and fase3 do not
      // consider this article's minimum again.
      if (M > Qta() && scortaLibera) scortaServita_.insert(a->numero);
      // Customer orders count on the whole stock; the other positions just on the part neither
      // committed nor in production. In the example above, 23 less 20 proposes 3 and the balance
      // drops to zero; with a need of 10 the group is covered and 10 stay for the next.
      if (Q > Qta()) {
        const Qta U = X;
        if (oc)
          X -= Q;
        else if (Q - I - P > Qta())
          X -= Q - I - P;
        Q = Q - U;
        if (Q < Qta()) Q = Qta();
      }
      if (!(X > Qta())) coperto = true;
      N = X;
    }
    // Open supplier orders, then launches, serve what is left: all of it, or what they hold.
    const auto serviDa = [&](auto& aperti) {
      const Qta O = disponibile(aperti, a->codice.toUpper(), x.var, x.var1, varianti, z.datacons);
      // If the open rows cover the need, just that much is taken from them; otherwise they are
      // emptied. A need of 10 against 6 open takes the 6 and leaves 4 for the launches or the
      // proposal. Rows count when due by the date of the group's last row.
      if (!(N - O > Qta())) {
        prendi(aperti, a->codice.toUpper(), x.var, x.var1, varianti, z.datacons, QDate(), N, false);
        coperto = true;
      } else {
        prendi(aperti, a->codice.toUpper(), x.var, x.var1, varianti, z.datacons, QDate(), O, true);
        N -= O;
      }
    };
    // Supplier orders come before launches, and launches are looked at for rows with a bill alone.
    // Work-order demand uses neither here.
    if (!coperto && oc && s_.ordFornitori) serviDa(forn_);
    if (!coperto && oc && s_.ordLavorazione && z.dist) serviDa(lanci_);
    if (!coperto && !N.zero()) {
      scrivi = true;
      if (s_.posizione == 1 && z.dist) {
        const auto it = dist_.constFind(a->numero);
        if (it != dist_.constEnd() && it->noespl) scrivi = false;
      }
    }
    if (scrivi) {
      const Sorgente& r = z;
      Linea& l = nuova();
      l.codart = r.codice;
      l.descr = r.descr;
      l.um = r.um;
      l.quantita = N;
      l.valuta = r.valuta;
      if (oc) {
        if (s_.raggCodP && !r.codice1.isEmpty()) l.codart1 = r.codice1;
        if (!r.note.toString().trimmed().isEmpty()) l.note = r.note;
        l.fornitore = r.fornitore;
        // A row without its own supplier takes the article's, unless forzaTot asks for the order's
        // data as they are.
        if (!s_.forzaTot && (r.fornitoreNull || r.fornitore == 0)) l.fornitore = a->fornitore;
        S = a->fornitore;
        l.datadoc = r.dataDoc;
        l.datacons = r.datacons;
        l.um2 = r.um2;
        l.dist = r.dist;
        l.percInd = r.percInd;
        l.nomencl = r.nomencl;
        l.escl = r.escl;
      } else {
        l.fornitore = a->fornitore;
        l.datadoc = testoData(lav, d_);
        l.datacons = lav;
        l.um2 = a->fattmoltp;
        l.dist = 1;
      }
      // All rows of the group have this order number when tracing is on, since a change of order
      // closes the group.
      if (s_.tracc) {
        l.riford = x.numeroDoc;
        l.cliente = x.cliente;
      }
      // After quantity, supplier, customer and date are set: the price bands and the validity of
      // the conditions depend on them.
      prezza(l, &r, a);
      if (a->tempAppr.toDouble() > 0) l.tempAppr = a->tempAppr;
      // The row's own number comes first and the article's stands in for zero. fase2 searches the
      // bills by this number.
      l.numero = r.numero ? r.numero : a->numero;
      l.codiceIva = r.codiceIva;
      l.aliqcod = r.aliqcod;
      l.var = r.varOrig.toString();
      l.var1 = r.var1Orig.toString();
      for (int k = 0; k < 11; ++k) l.vx[k] = r.vx[k];
      l.codds = r.codds, l.coddssp = r.coddssp, l.coddsvr = r.coddsvr;
      l.pesonetto = r.pesonetto;
      l.tara = r.tara;
      l.revv = a->revv;
      if (s_.insNote && !l.codart.isEmpty()) W = true;
    }
    scortaSegnata = true;
    i = ultima + 1;
    avanza(FaseP::Domanda, i, n);
  }
}

// ---- Phase 2: the explosion, level by level, with the netting between levels
bool Motore::fase2() {
  // Replaces each product by its components, one level at a time. Between levels fase3(true)
  // merges the new sub-assemblies and takes off the stock, so that a sub-assembly already on the
  // shelf is not exploded. False means the run was blocked before a level; the lines made so far
  // are kept as they are.
  int livello = 1;
  for (;;) {
    if (bloccare()) return false;
    controllaFermata();
    int aperte = 0;
    for (const Linea& l : linee_) aperte += l.elab == 0;
    avanza(FaseP::Esplosione, 0, aperte);
    bool nuovoLivello = false;
    int fatte = 0;
    QSet<int> lasciate;  // lines without a bill to explode: netted later as they are
    // By index, and with the size read again each time, because the loop adds lines to the list it
    // walks. A phantom is added with level 0 and is exploded further on in this same pass; a
    // sub-assembly carries the current level and is skipped until the next.
    for (int i = 0; i < linee_.size(); ++i) {
      if (linee_[i].elab != 0 || linee_[i].dist == 0 || linee_[i].livello == livello || lasciate.contains(linee_[i].id)) continue;
      // A copy and not a reference: nuova() below may move the list while the components are being
      // written.
      const Linea padre = linee_[i];
      const auto it = dist_.constFind(padre.numero);
      // Without a usable bill the product itself is the proposal. Remembering its id avoids
      // looking at it again in later passes.
      if (it == dist_.constEnd() || it->righe.isEmpty() || it->noespl) {
        lasciate.insert(padre.id);
        continue;
      }
      linee_[i].elab = 1;
      // With solaprod the product is still marked as exploded, so it leaves the plan and no
      // component takes its place.
      if (!it->solaprod) {
        for (const RigaDist& g : it->righe) {
          if (g.data2d.isValid() && oper > g.data2d) continue;
          if (g.codice.isEmpty()) continue;
          const Articolo* a = articolo(g.codice);
          // An unknown component makes no line; the notice names its code and the rest of the bill
          // goes on.
          if (!a) {
            const QString testo = DizionMsg(253, d_) + QStringLiteral(" (") + g.codice + QLatin1Char(')');
            if (!mancanti_.contains(testo)) {
              mancanti_.insert(testo);
              out_.avvisi << testo;
            }
            continue;
          }
          Linea& l = nuova();
          l.numero = a->numero;
          l.codart = a->codice;
          l.codart1 = padre.codart1.trimmed();
          l.descr = a->descr;
          l.um = a->um;
          // Need of the parent times the quantity in the bill: 4 products with 2.5 of a component
          // each ask for 10.
          l.quantita = perQ(padre.quantita, g.quantita);
          l.valuta = padre.valuta;
          l.fornitore = a->fornitore;
          // The component is due when its parent is; the shift by delta days comes at the end, in
          // fase3.
          l.datacons = padre.datacons;
          l.datadoc = padre.datadoc;
          l.riford = padre.riford;
          l.cliente = padre.cliente;
          // Priced on the component's own quantity, supplier and date, so these must be set
          // before. There is no source row: a component does not take the customer order's price.
          prezza(l, nullptr, a);
          if (a->tempAppr.toDouble() > 0) l.tempAppr = a->tempAppr;
          l.um2 = a->fattmoltp;
          l.codiceIva = a->percIva;
          l.aliqcod = a->codiceIva;
          l.dist = a->dist;
          l.var = g.var;
          l.var1 = g.var1;
          for (int k = 0; k < 11; ++k) l.vx[k] = g.vx[k];
          l.codds = g.codds, l.coddssp = g.coddssp, l.coddsvr = g.coddsvr;
          if (!a->pesonetto.isNull()) l.pesonetto = perQ(padre.quantita, Denaro::DaValore(a->pesonetto)).testo();
          if (!a->tara.isNull()) l.tara = perQ(padre.quantita, Denaro::DaValore(a->tara)).testo();
          l.revv = a->revv;
          if (a->dist) {
            l.assieme = g.assieme;
            // ASSIEME 0 marks a sub-assembly that waits for the next level. It also counts as work
            // to do for the progress shown.
            if (g.assieme.toInt() == 0) {
              l.livello = livello;
              nuovoLivello = true;
              ++aperte;
            }
          }
        }
      }
      ++fatte;
      avanza(FaseP::Esplosione, fatte, aperte);
      controllaFermata();
    }
    // the exploded parents go, and the orders they served with them: their components carry them on
    QSet<int> esplose;
    // Ids are collected before the erase, as the traces know their line by id.
    for (const Linea& l : linee_)
      if (l.dist == 1 && l.elab == 1) esplose.insert(l.id);
    linee_.erase(std::remove_if(linee_.begin(), linee_.end(), [](const Linea& l) { return l.dist == 1 && l.elab == 1; }),
                 linee_.end());
    if (!esplose.isEmpty())
      tracce_.erase(std::remove_if(tracce_.begin(), tracce_.end(), [&](const Traccia& t) { return esplose.contains(t.linea); }),
                    tracce_.end());
    // No new sub-assembly means nothing more to explode.
    if (!nuovoLivello) return true;
    ++livello;
    // With livelli 1 the first pass is the last, and the sub-assemblies it made stay in the plan
    // as proposals of their own.
    if (livello > s_.livelli) return true;
    fase3(true);
  }
}

// ---- Phase 3: merging, netting, batch sizing (and its between-levels form)
void Motore::fase3(bool traLivelli) {
  // Merges lines of the same article, takes stock and open supply off the group and rounds the
  // rest up to lots. Between levels it handles just lines with a bill and leaves the due dates
  // alone; the final call handles every open line.
  if (!traLivelli) controllaFermata();
  const bool oc = ordiniClienti();
  const bool varianti = !s_.noVarianti;
  // Positions in linee_, so nothing may be added to or erased from that list until the loop is
  // over; lines to drop are marked with elab 1 instead.
  QVector<int> ordine;
  for (int i = 0; i < linee_.size(); ++i)
    if (linee_[i].elab == 0 && (!traLivelli || linee_[i].dist == 1)) ordine.append(i);
  // The grouping below compares neighbours, so this order decides what can be joined: article,
  // then date, then customer order. With raggCodP the parent code comes first in the final call.
  // Equal lines keep the order in which they were made.
  std::stable_sort(ordine.begin(), ordine.end(), [&](int x, int y) {
    const Linea& a = linee_[x];
    const Linea& b = linee_[y];
    if (!traLivelli && s_.raggCodP) {
      const int c = a.codart1.compare(b.codart1, Qt::CaseInsensitive);
      if (c != 0) return c < 0;
    }
    const int c = a.codart.compare(b.codart, Qt::CaseInsensitive);
    if (c != 0) return c < 0;
    if (a.datacons != b.datacons) return a.datacons < b.datacons;
    if (!traLivelli) return a.riford < b.riford;
    return false;
  });
  const int n = int(ordine.size());
  avanza(FaseP::Consolidamento, 0, n);
  QString precedente;
  bool primo = true;
  const Articolo* a = nullptr;
  Qta M, I, P, B, S, R;
  Saldo* saldoQ = nullptr;
  Saldo nessuno;
  bool segnoForn = false, segnoLanci = false;
  QDate ultimaCoperta;
  QString varGruppo, var1Gruppo;
  // When false, stock and open supply were already dealt with in fase1 or in the reading of the
  // shortages, and this phase just merges and rounds.
  const bool netta = !scorte() && s_.esplodi;
  int i = 0;
  while (i < n) {
    Linea& l0 = linee_[ordine[i]];
    // a new article: its record, its balance
    if (primo || l0.codart.compare(precedente, Qt::CaseInsensitive) != 0) {
      const Articolo* nuovo = articolo(l0.codart);
      // Notes and unknown articles stay as they are, neither merged nor priced again.
      if (!nuovo || l0.codart.trimmed().isEmpty()) {
        ++i;
        avanza(FaseP::Consolidamento, i, n);
        continue;
      }
      primo = false;
      a = nuovo;
      precedente = l0.codart;
      segnoForn = segnoLanci = false;
      ultimaCoperta = QDate();
      M = R = Qta();
      if (a->scortaMin > Qta() && !s_.noScort) M = a->scortaMin;
      saldoQ = &saldo(*a, l0.var.trimmed().toUpper(), l0.var1.trimmed().toUpper(), varianti);
      I = a->impegnato;
      P = s_.posizione == 3 ? a->qtaprod : Qta();
      // The article's pack quantity if it has one, otherwise its reorder quantity; zero means no
      // rounding.
      B = a->qtaPackc > Qta() ? a->qtaPackc : (a->quantRiorNull ? Qta() : a->quantRior);
      S = Qta();
      // Takes the first condition of the article's own supplier and stops there, even if it gives
      // no reorder quantity.
      if (a->fornitore > 0)
        for (const CondizioneFornP& c : a->cond)
          if (c.fornitore == a->fornitore) {
            const Qta q = Denaro::Di(c.quantRior);
            if (q > Qta()) S = q;
            break;
          }
    } else if (varianti && (!varGruppo.isEmpty() || !var1Gruppo.isEmpty())) {
      const QString v = l0.var.trimmed().toUpper(), v1 = l0.var1.trimmed().toUpper();
      if (!v.isEmpty() || !v1.isEmpty()) saldoQ = &saldo(*a, v, v1, varianti);
    }
    (void)nessuno;
    // the group
    const QDate d0 = l0.datacons;
    const QString padre0 = l0.codart1.trimmed();
    varGruppo = l0.var.trimmed().toUpper();
    var1Gruppo = l0.var1.trimmed().toUpper();
    Qta G, T;
    // Neighbouring lines of one customer order, added up. Lines of 4 and 2 for order 7 and 5 for
    // order 9 make two runs, 7 with 6 and 9 with 5, and later two trace rows.
    struct Corsa {
      int riford;
      Qta q;
    };
    QVector<Corsa> corse{{l0.riford, Qta()}};
    int j = i;
    // Moves forward line by line, adding up. Lines passed over get elab 1, and the last line of
    // the group survives to carry the total; given the sort, it has the latest due date.
    for (;;) {
      Linea& c = linee_[ordine[j]];
      G += c.quantita;
      corse.last().q += c.quantita;
      T = corse.last().q;
      bool fine = s_.unicoLanc;
      if (s_.dtAnalTut && s_.dtAnalTutAbilitato && dal.isValid() && (c.datacons < dal || c.datacons > al)) fine = true;
      if (s_.ordiniCliente && s_.ocAnalTut && (c.riford < ordDal || c.riford > ordAl)) fine = true;
      if (!fine && j + 1 < n) {
        const Linea& y = linee_[ordine[j + 1]];
        // Counted from the first line of the group, as in fase1, so a long series of close dates
        // does not chain into one proposal.
        if (d0.daysTo(y.datacons) > s_.raggrup)
          fine = true;
        else if (y.codart.compare(c.codart, Qt::CaseInsensitive) != 0)
          fine = true;
        else if (s_.tracc && s_.posizione == 1 && y.riford != corse.last().riford)
          fine = true;
        else if (oc && s_.raggCodP && y.codart1.trimmed() != padre0)
          fine = true;
        else if (varianti && !varGruppo.isEmpty() && y.var.trimmed().toUpper() != varGruppo)
          fine = true;
        else if (varianti && !var1Gruppo.isEmpty() && y.var1.trimmed().toUpper() != var1Gruppo)
          fine = true;
      } else {
        fine = true;
      }
      if (fine) break;
      c.elab = 1;
      ++j;
      // A new run starts when the order number changes; without tracing the whole group is one
      // run.
      if (s_.tracc && linee_[ordine[j]].riford != corse.last().riford) corse.append({linee_[ordine[j]].riford, Qta()});
    }
    Linea& l = linee_[ordine[j]];
    if (s_.tracc)
      for (const Corsa& c : corse) tracce_.append({l.id, c.riford, c.q, Qta(), Qta()});
    // The proposal is no longer needed: its traces go at once and the line is erased at the end of
    // the phase.
    const auto coperta = [&] {
      if (s_.tracc)
        tracce_.erase(std::remove_if(tracce_.begin(), tracce_.end(), [&](const Traccia& t) { return t.linea == l.id; }),
                      tracce_.end());
      l.elab = 1;
    };
    // With explosion the need of earlier groups still open is carried into this one; without it
    // the group stands alone.
    R = s_.esplodi ? R + G : G;
    bool fatta = false;
    const bool scortaLibera = !scortaServita_.contains(a->numero);
    if (netta) {
      if (!s_.noMag) {
        Qta& Q = saldoQ->q;
        // Same rule as in fase1. Stock 30, minimum 10 and a need of 25 would leave 5, so need and
        // group both become 35.
        if (M > Qta() && scortaLibera && M > Q - I - P - R) {
          R += M;
          G += M;
        }
        if (M > Qta() && scortaLibera) scortaServita_.insert(a->numero);
        // Stock covers the group in full: customer orders may use the whole balance, the other
        // positions just the free part. The need is then taken from the balance for the groups
        // that follow.
        if (Q > Qta() && ((oc && !(Q < R)) || (!oc && !(R > Q - I - P)))) {
          coperta();
          Q -= R;
          R = Qta();
          fatta = true;
        } else {
          // Keeps the stock found before it is used up; with tracing it is written on the line as
          // qtaMag.
          T = Q;
          if (oc) {
            // The whole balance goes to this group. In the example above, 35 less 30 leaves 5 to
            // propose.
            if (!Q.zero()) {
              R -= Q;
              G -= Q;
              Q = Qta();
            }
          } else {
            // Free stock lowers the need. When more is committed or in production than there is,
            // the difference raises it: stock 5, committed 8 and a group of 10 give 13.
            const Qta F = Q - I - P;
            if (F > Qta()) {
              R -= F;
              G -= F;
            } else {
              R += I + P - Q;
              G += I + P - Q;
            }
            Q = Qta();
          }
        }
      }
      if (!fatta && oc && s_.ordFornitori) {
        QVector<Qta> prese;
        // After the first take, later groups look just at rows due after the date already covered.
        // What was taken is spread over the orders of the line when tracing is on.
        const Qta x = prendi(forn_, a->codice.toUpper(), varGruppo, var1Gruppo, varianti, l.datacons,
                             segnoForn ? ultimaCoperta : QDate(), G, false, &prese);
        if (x > Qta()) {
          R -= x;
          G -= x;
          segnoForn = true;
          ultimaCoperta = l.datacons;
          if (s_.tracc)
            for (const Qta& q : prese) assegna(l.id, q, false);
        }
      }
      // Launches serve products with a bill, and just one group of each article: once something
      // was taken, the mark stops further groups.
      if (!fatta && oc && s_.ordLavorazione && l.dist != 0 && !segnoLanci) {
        QVector<Qta> prese;
        const Qta x = prendi(lanci_, a->codice.toUpper(), varGruppo, var1Gruppo, varianti, l.datacons, QDate(), G, false, &prese);
        if (x > Qta()) {
          R -= x;
          G -= x;
          segnoLanci = true;
          if (s_.tracc)
            for (const Qta& q : prese) assegna(l.id, q, true);
        }
      }
    }
    // Nothing left to buy or make after stock and open supply, so the group makes no proposal.
    if (!fatta && (!(G > Qta()) || R < Qta())) {
      coperta();
      if (!(G > Qta())) R = G;
      fatta = true;
    }
    if (!fatta) {
      Qta riordino, confezione;
      // First up to the supplier's minimum, then to whole lots, in this order: G 5 with S 20 and B
      // 12 becomes 20, which holds one whole lot and a rest, so it ends at 24. A quantity that is
      // already a multiple, such as 24, stays.
      if (G < S) {
        G = S;
        riordino = S;
      }
      if (B > Qta()) {
        const Fattore fb = fattore(B);
        const Qta k = G.diviso(fb, 0, Arrotondamento::Tronca);
        if (k.per(fb) != G) {
          G = G < B ? B : k.per(fb) + B;
          confezione = B;
        }
      }
      l.quantita = G;
      // The value follows the new quantity; the price and the discounts stay those the line
      // already had.
      valore(l);
      // Moves the due date earlier by delta days. Left to the final call, because components copy
      // their parent's date and a shift at each level would add up.
      if (s_.delta > 0 && !traLivelli) l.datacons = l.datacons.addDays(-s_.delta);
      if (s_.tracc) {
        if (M > Qta()) l.scortaMin = M.testo();
        if (riordino > Qta()) l.quantRior = riordino.testo();
        if (confezione > Qta()) l.qtaPackc = confezione.testo();
        if (T > Qta()) l.qtaMag = T.testo();
      }
    }
    if (M > Qta()) scortaServita_.insert(a->numero);
    i = j + 1;
    avanza(FaseP::Consolidamento, i, n);
  }
  // Merged, exploded and covered lines leave together with their traces, so that no trace names a
  // missing line.
  QSet<int> via;
  for (const Linea& l : linee_)
    if (l.elab == 1) via.insert(l.id);
  linee_.erase(std::remove_if(linee_.begin(), linee_.end(), [](const Linea& l) { return l.elab == 1; }), linee_.end());
  if (!via.isEmpty())
    tracce_.erase(std::remove_if(tracce_.begin(), tracce_.end(), [&](const Traccia& t) { return via.contains(t.linea); }),
                  tracce_.end());
}

// The lines outside the order range or the delivery window asked for.
void Motore::finitura() {
  avanza(FaseP::Finitura, 0, 1);
  // The date window comes first and the order range applies just when the window does not. It
  // looks at dates as fase3 left them, delta included. Needs to come after the netting, in which
  // these lines took part.
  std::function<bool(const Linea&)> fuori;
  if (s_.dtAnalTut && s_.dtAnalTutAbilitato && dal.isValid())
    fuori = [&](const Linea& l) { return l.datacons < dal || l.datacons > al; };
  else if (s_.ordiniCliente && s_.ocAnalTut)
    fuori = [&](const Linea& l) { return l.riford < ordDal || l.riford > ordAl; };
  if (fuori) {
    QSet<int> via;
    for (const Linea& l : linee_)
      if (fuori(l)) via.insert(l.id);
    linee_.erase(std::remove_if(linee_.begin(), linee_.end(), [&](const Linea& l) { return via.contains(l.id); }), linee_.end());
    tracce_.erase(std::remove_if(tracce_.begin(), tracce_.end(), [&](const Traccia& t) { return via.contains(t.linea); }),
                  tracce_.end());
  }
  avanza(FaseP::Finitura, 1, 1);
}

// Every line in one COPY and every trace row in another, with the keys taken ahead so
// that the trace rows name their lines.
void Motore::scrivi() {
  // Without lines there are no traces to write either.
  if (linee_.isEmpty()) return;
  const QString tPf = tabella(d_, Db::Produz, QStringLiteral("tbPianiff"));
  const QString tTr = tabella(d_, Db::Produz, QStringLiteral("tbTracc"));
  // One key for each line, in list order, taken before writing because COPY returns no generated
  // keys.
  const QVector<qlonglong> chiavi = ChiaviAvanti(
      cn_, db::CheckedCatalog(d_.nomeCatalogo(Db::Produz)) + QStringLiteral(".tbPianiff"), QStringLiteral("SQZ"), linee_.size());
  QHash<int, qlonglong> sqz;
  QByteArray dati;
  // Fields are separated by a tab and a row ends with a newline. The calls below must follow the
  // column list of the COPY exactly, with `ultimo` on the last field.
  const auto campo = [&dati](const QVariant& v, bool ultimo = false) {
    db::Connection::CopyField(dati, v);
    dati.append(ultimo ? '\n' : '\t');
  };
  // A blank text is stored as NULL.
  const auto testo = [](const QString& s) { return s.isEmpty() ? QVariant() : QVariant(s); };
  for (int i = 0; i < linee_.size(); ++i) {
    const Linea& l = linee_[i];
    sqz.insert(l.id, chiavi[i]);
    campo(codice);
    campo(chiavi[i]);
    campo(l.tipo);
    campo(testo(l.codart));
    campo(testo(l.codart1));
    campo(l.descr);
    campo(l.um);
    campo(l.quantita.testo());
    campo(l.valuta);
    campo(qlonglong(l.fornitore));
    campo(qlonglong(l.cliente));
    campo(l.riford);
    campo(testo(l.datadoc));
    campo(testo(testoData(l.datacons, d_)));
    campo(l.um2);
    campo(l.dist);
    campo(0);
    campo(l.livello);
    campo(l.assieme);
    // Zero means no number here and is stored as NULL, as on a note without one.
    campo(l.numero ? QVariant(l.numero) : QVariant());
    campo(l.tempAppr);
    campo(l.codiceIva);
    campo(l.aliqcod);
    campo(l.percInd);
    campo(l.note);
    campo(l.nomencl);
    campo(l.escl.isNull() ? QVariant(0) : l.escl);
    campo(testo(l.var));
    campo(testo(l.var1));
    for (int k = 0; k < 11; ++k) campo(l.vx[k]);
    campo(l.codds);
    campo(l.coddssp);
    campo(l.coddsvr);
    campo(l.pesonetto);
    campo(l.tara);
    campo(l.revv);
    campo(l.prezzo.testo());
    campo(l.sc);
    campo(l.sc1);
    campo(l.sc2);
    campo(l.vend.testo());
    campo(l.scortaMin);
    campo(l.quantRior);
    campo(l.qtaPackc);
    campo(l.qtaMag, true);
  }
  cn_.CopyIn(
      QStringLiteral("COPY %1 (CODICE, SQZ, TIPOELAB, CODART, CODART1, DESCRIZION, UNITA_MIS1, QUANTITA, VALUTA, CODICE_CF, "
                     "CODICE_CFC, RIFORD, DATADOC, DATACONS, UNITA_MIS2, DIST, ELAB, LIVELLO, ASSIEME, NUMERO, TEMP_APPRV, "
                     "CODICE_IVA, ALIQCOD, PERC_IND, NOTE, NOMENCL, ESCL, VAR, VAR1, VX00, VX1, VX2, VX3, VX4, VX5, VX6, VX7, "
                     "VX8, VX9, VX10, CODDS, CODDSSP, CODDSVR, PESONETTO, TARA, REVV, PREZZ_ACQU, SCON_RICAR, SCONTO1, "
                     "SCONTO2, PREZZ_VEND, SCORTA_MIN, QUANT_RIOR, QTAPACKC, QTAMAG) FROM STDIN")
          .arg(tPf),
      dati);
  if (tracce_.isEmpty()) return;
  dati.clear();
  for (const Traccia& t : tracce_) {
    if (!sqz.contains(t.linea)) continue;
    // Traces are filed under the plan number, while the lines use the key of its settings row
    // (`codice`); the two are not interchangeable.
    campo(s_.piano);
    campo(sqz.value(t.linea));
    campo(t.riford);
    campo(t.q.testo());
    campo(t.qf.testo());
    campo(t.ql.testo(), true);
  }
  cn_.CopyIn(QStringLiteral("COPY %1 (CODPIAN, SQZ, RIFORD, QUANTITA, QUANTITAF, QUANTITAL) FROM STDIN").arg(tTr), dati);
}

// A date box: blank is no date, anything else must be one.
bool leggiData(const QString& t, const ContestoDitta& d, QDate& out) {
  // as the masked boxes give it, with or without its separators
  QString s = t.trimmed();
  // "31/12/24", "31-12-24" and "311224" all come to the same six digits.
  s.remove(QLatin1Char('-')).remove(QLatin1Char('/')).remove(QLatin1Char('.'));
  // Blank is accepted and leaves `out` untouched, so the caller should pass a date that is still
  // invalid.
  if (s.trimmed().isEmpty()) return true;
  if (s.size() != 6 || !std::all_of(s.begin(), s.end(), [](QChar c) { return c.isDigit(); })) return false;
  out = DataTestoMemorizzato(s, d.FmtData);
  return out.isValid();
}

// Accepts whole numbers from 0 to the largest int. Blank or anything else returns false and leaves
// `out` as it was.
bool leggiNumero(const QString& t, int& out) {
  bool ok = false;
  const qlonglong v = t.trimmed().toLongLong(&ok);
  if (!ok || v < 0 || v > 2147483647) return false;
  out = int(v);
  return true;
}

}  // namespace

// Runs one planning from the window's choices. Returns -1 when a question awaits its answer and 0
// for the other outcomes it handles itself, so the caller has to look in `out` to tell a finished
// run from a refusal, a stop, a block or an empty demand.
int EseguiPianificazione(db::Connection& cn, const ContestoDitta& ditta, const ScelteP& s, const Risposte& risposte,
                         const ControlliP& controlli, EsitoPianificazione& out) {
  out = EsitoPianificazione{};
  Sezione sect(QStringLiteral("Sect. Starting ..."), out.errore);
  return sect.run([&]() -> int {
    out = EsitoPianificazione{};
    // Just collects the criteria as they are parsed; the run itself uses `mm`, made below from
    // choices that may have been adjusted.
    Motore m(cn, ditta, s, controlli, out);
    // the criteria, before anything is read
    if (s.piano <= 0) {
      out.rifiuta(711, DizionMsg(711, ditta));
      return 0;
    }
    const bool ordiniDati = !s.ordineDal.trimmed().isEmpty() && !s.ordineAl.trimmed().isEmpty();
    // Refuses missing or contradictory choices: one end of the date window without the other, an
    // order range asked for but not filled in, demand other than orders with neither supplier
    // orders nor production to look at, or a position or deposit out of range.
    if (s.dataOperaz.trimmed().isEmpty() || s.dataDal.trimmed().isEmpty() != s.dataAl.trimmed().isEmpty() ||
        (s.domanda != DomandaP::Ordini && !s.ordFornitori && !s.ordLavorazione) || (s.ordiniCliente && !ordiniDati) ||
        s.posizione < 0 || s.posizione > 3 || s.deposito < 1) {
      out.rifiuta(99, DizionMsg(99, ditta));
      return 0;
    }
    if (!leggiData(s.dataOperaz, ditta, m.oper) || !leggiData(s.dataDal, ditta, m.dal) || !leggiData(s.dataAl, ditta, m.al)) {
      out.rifiuta(223, DizionMsg(223, ditta));
      return 0;
    }
    if (s.ordiniCliente && (!leggiNumero(s.ordineDal, m.ordDal) || !leggiNumero(s.ordineAl, m.ordAl))) {
      out.rifiuta(223, DizionMsg(223, ditta));
      return 0;
    }
    if (s.esplodi && s.livelli <= 0) {
      out.rifiuta(712, DizionMsg(712, ditta));
      return 0;
    }
    m.lav = DataTestoMemorizzato(ditta.DataLav, ditta.FmtData);
    // The working date falls back on today's date and then on the operation date, so undated rows
    // always get a valid one.
    if (!m.lav.isValid()) m.lav = ditta.Oggi.isValid() ? ditta.Oggi : m.oper;
    // Customer orders without a range need two confirmations, in this order. A missing answer
    // returns its question number in `domanda`; a no ends the run. Both happen before the
    // transaction opens, so nothing is locked while the user decides.
    if (s.posizione == 0 && !s.ordiniCliente) {
      LetturaRisposte lr(risposte);
      for (int q : {1546, 126}) {
        const std::optional<bool> a = lr.prossima(q);
        if (!a) {
          out.domanda = q;
          return -1;
        }
        if (!*a) return 0;
      }
    }
    // Position 0 gives type 1, position 1 type 2, positions 2 and 3 type 3, and 0 stands for all
    // modes together. The type is written on the lines and decides which earlier lines are
    // replaced.
    m.tipo = s.tutteModalita ? 0 : (s.posizione <= 1 ? s.posizione + 1 : 3);
    const QString produz = ditta.nomeCatalogo(Db::Produz);
    const QString tPif = tabella(ditta, Db::Produz, QStringLiteral("tbPianif"));
    const db::Result imp =
        cn.execute(QStringLiteral("SELECT CODICE FROM %1 WHERE CODPIAN = $1 ORDER BY CODICE LIMIT 1").arg(tPif), {s.piano});
    if (imp.rows() == 0) {
      out.rifiuta(10, DizionMsg(10, ditta));
      return 0;
    }
    m.codice = imp.value(0, 0).toInt();
    ScelteP scelte = s;
    // finitura can cut by order number just if the lines carry one, and that is filled in with
    // tracing on.
    if (s.ordiniCliente && s.ocAnalTut) scelte.tracc = true;
    Motore mm(cn, ditta, scelte, controlli, out);
    mm.codice = m.codice, mm.oper = m.oper, mm.dal = m.dal, mm.al = m.al, mm.lav = m.lav, mm.ordDal = m.ordDal,
    mm.ordAl = m.ordAl;
    mm.tipo = m.tipo;

    // From here to a commit everything is one unit: the refusal below returns without committing,
    // and the deletion of the earlier lines does not stay.
    db::Transaction tx(cn);
    // the plan's lock for the whole run: its settings row, as "Modify" holds it
    BloccaRighe(cn, produz, QStringLiteral("tbPianif"), {QStringLiteral("CODICE")}, QStringLiteral("CODICE = $1"), {m.codice});
    // Records in the settings that this plan now has traces, as the choice was made here and not
    // by the user.
    if (scelte.tracc && !s.tracc) cn.execute(QStringLiteral("UPDATE %1 SET TRACC = 1 WHERE CODICE = $1").arg(tPif), {m.codice});
    // the earlier lines of the type, waiting for a workstation that holds one of them;
    // looked through only when another workstation holds a record lock at all, so that a
    // plan of many lines does not fill the server's lock table on every run
    const QString tPf = tabella(ditta, Db::Produz, QStringLiteral("tbPianiff"));
    // Without a type filter the second parameter is still mentioned, so both forms take the same
    // two values.
    const QString dove = s.tutteModalita ? QStringLiteral("CODICE = $1 AND CAST($2 AS integer) IS NOT NULL")
                                         : QStringLiteral("CODICE = $1 AND TIPOELAB = $2");
    if (AltreBloccate(cn))
      BloccaRigheAttese(cn, produz, QStringLiteral("tbPianiff"), {QStringLiteral("CODICE"), QStringLiteral("SQZ")}, dove,
                        {m.codice, m.tipo});
    db::Batch canc(cn);
    canc.add(QStringLiteral("DELETE FROM %1 WHERE %2").arg(tPf, dove), {m.codice, m.tipo});
    // Traces go for the whole plan, whatever the type of their lines.
    if (scelte.tracc)
      canc.add(QStringLiteral("DELETE FROM %1 WHERE CODPIAN = $1").arg(tabella(ditta, Db::Produz, QStringLiteral("tbTracc"))),
               {s.piano});
    canc.run();

    if (s.domanda != DomandaP::Commesse) mm.leggi();
    if (out.rifiutato()) return 0;  // rolled back: a cycle
    if (mm.sorgenti() == 0) {
      tx.commit();
      // not a refusal: the clearing of the earlier lines is kept, and told
      out.vuota = true;
      out.avvisi << DizionMsg(145, ditta);
      return 0;
    }
    try {
      mm.fase1();
      out.ultimaFase = FaseP::Domanda;
      bool avanti = true;
      // Explosion is for demand from orders. A block before it skips the rest of the phases as
      // well.
      if (s.domanda == DomandaP::Ordini && scelte.esplodi && mm.linee() > 0) {
        if (mm.bloccare()) {
          avanti = false;
        } else {
          avanti = mm.fase2();
          if (avanti) out.ultimaFase = FaseP::Esplosione;
        }
      }
      // With notes the lines stay as fase1 made them, each followed by its notes; merging and
      // sorting by article would not keep that sequence.
      if (avanti && !(scelte.insNote && s.domanda == DomandaP::Ordini)) {
        if (mm.bloccare()) {
          avanti = false;
        } else {
          mm.fase3(false);
          mm.finitura();
          out.ultimaFase = FaseP::Finitura;
        }
      }
      // A blocked run is still written and committed with the lines made so far; `ultimaFase`
      // tells how far it got.
      out.bloccata = !avanti;
    } catch (const Fermata&) {
      // Unlike a block, a stop keeps nothing: the earlier lines come back with the rollback, and
      // notices about the abandoned run are dropped.
      tx.rollback();
      out.fermata = true;
      out.avvisi.clear();
      return 0;
    }
    mm.scrivi();
    tx.commit();
    out.righe = mm.linee();
    out.tracce = mm.tracce();
    return 0;
  });
}

// Picks price and discounts for a line: from a supplier's condition when one applies, otherwise
// from the article's bands, with the customer order's own price over them where asked. Fields it
// does not set keep the values of `iniziale`. `daFornitore` tells the caller that value and code
// come from a condition.
PrezzoP CalcPVend0(const RigaPrezzoP& riga, const SorgentePrezzoP& sorgente, const ArticoloPrezzoP* articolo,
                   const QVector<CondizioneFornP>& condizioni, const OpzioniPrezzoP& o, const PrezzoP& iniziale) {
  PrezzoP p = iniziale;
  // The exact factor multiplies money; the double just compares the quantity with the band limits.
  const Fattore q = Fattore::DaTesto(riga.quantita.testo());
  const double qd = riga.quantita.comeDouble();
  // Conditions are searched when there is no article, when the line has a supplier and is not
  // grouped by parent code, or when sale lists by supplier (cnfLstVndSpp) are on for traced or
  // minimum-stock runs.
  const bool cerca = !articolo || (!o.raggCodP && riga.fornitore > 0) || (o.cnfLstVndSpp && (o.tracc || o.scorte));
  if (cerca) {
    const CondizioneFornP* scelta = nullptr;
    if (!articolo) {
      // Without an article the first condition is taken as given, with no check of supplier, date
      // or variant.
      if (!condizioni.isEmpty()) scelta = &condizioni.first();
    } else {
      const QDate bisogno = DataTestoMemorizzato(riga.dataCons, QStringLiteral("ddmmyy"));
      // A condition holds through its expiry day: one ending on 30 June serves a need on 30 June
      // and not on 1 July. No need date, no expiry or an unreadable one counts as valid.
      const auto valida = [&](const CondizioneFornP& c) {
        if (!bisogno.isValid() || c.dataF.isEmpty()) return true;
        const QDate f = DataTestoMemorizzato(c.dataF, o.fmtData);
        return !f.isValid() || !(f < bisogno);
      };
      QVector<const CondizioneFornP*> ammesse;
      int modo = 0;  // 0 the line's supplier, 1 the customer's own first, 2 any customer by row
      if (o.cnfLstVndSpp && o.tracc) modo = 1;
      // Comes second and so wins when both tracing and minimum stock are on. Expiry and supplier
      // are checked in mode 0 alone.
      if (o.cnfLstVndSpp && o.scorte) modo = 2;
      for (const CondizioneFornP& c : condizioni) {
        bool ok = modo == 0   ? (c.fornitore == riga.fornitore && valida(c))
                  : modo == 1 ? (c.cliente == 0 || c.cliente == riga.cliente)
                              : c.cliente == 0;
        // With these lists, a condition must also match the variant of the source row; a row
        // without variant skips the check.
        if (ok && o.cnfLstVndSpp && !o.noVarianti && sorgente.presente && !sorgente.var.trimmed().isEmpty())
          ok = c.dlvcnd.compare(sorgente.var.trimmed(), Qt::CaseInsensitive) == 0;
        if (ok) ammesse.append(&c);
      }
      // Customer numbers in descending order put the customer's own conditions before the general
      // ones, which have 0. The sort is stable, so ties keep the order in which the conditions
      // came.
      if (modo == 1)
        std::stable_sort(ammesse.begin(), ammesse.end(),
                         [](const CondizioneFornP* a, const CondizioneFornP* b) { return a->cliente > b->cliente; });
      else
        std::stable_sort(ammesse.begin(), ammesse.end(),
                         [](const CondizioneFornP* a, const CondizioneFornP* b) { return a->sqz < b->sqz; });
      if (!ammesse.isEmpty()) scelta = ammesse.first();
    }
    if (scelta) {
      if (!scelta->codice1.isEmpty()) p.codArt1 = scelta->codice1;
      // The last band whose limit is reached wins, and a limit of 0 means the band is not in use.
      // With bands from 10, 50 and 100, a quantity of 60 takes the one from 50, and 8 stays on the
      // base.
      const FasciaP* f = &scelta->fasce[0];
      for (int i = 1; i < 4; ++i)
        if (scelta->fasce[i].da > 0 && qd >= scelta->fasce[i].da) f = &scelta->fasce[i];
      p.prezzo = f->listino;
      p.sconto = f->sconto, p.sconto1 = f->sconto1, p.sconto2 = f->sconto2;
      p.valore = f->acquisto.per(q);
      p.daFornitore = true;
      return p;
    }
  }
  Denaro prezzo = iniziale.prezzo;
  double s0 = iniziale.sconto, s1 = iniziale.sconto1, s2 = iniziale.sconto2;
  const bool nota = sorgente.presente && o.insNote && sorgente.codice.trimmed().isEmpty();
  // A note keeps the initial price and discounts, as it has no article to take them from.
  if (!nota && articolo) {
    const FasciaP* f = articolo->fasce;
    prezzo = f[0].listino;
    s0 = f[0].sconto, s1 = f[0].sconto1, s2 = f[0].sconto2;
    if (f[1].da > 0 && qd >= f[1].da) {
      for (int i = 1; i < 4; ++i) {
        if (f[i].listino.zero()) break;
        prezzo = f[i].listino;
        s0 = f[i].sconto;
        if (f[i].da > 0 && qd <= f[i].da) {
          s1 = f[i].sconto1;
          s2 = f[i].sconto2;
          break;
        }
      }
    }
    // An article without a base list price falls back on its first sale price, with no discounts,
    // whatever the bands gave.
    if (f[0].listino.zero()) {
      prezzo = articolo->prezzoVen1;
      s0 = s1 = s2 = 0;
    }
  }
  if (o.ordiniClienti && sorgente.presente) {
    // The order's price is taken as net, so the discounts are cleared and the article's prices do
    // not count.
    if (!sorgente.ricarscon) {
      p.prezzo = sorgente.prezzo;
      p.sconto = p.sconto1 = p.sconto2 = 0;
      return p;
    }
    if (o.forzaTot) {
      prezzo = sorgente.prezzo;
      // A discount missing on the order row leaves the article's in place; one written as 0
      // replaces it.
      if (!sorgente.sconto.isNull()) s0 = sorgente.sconto.toDouble();
      if (!sorgente.sconto1.isNull()) s1 = sorgente.sconto1.toDouble();
      if (!sorgente.sconto2.isNull()) s2 = sorgente.sconto2.toDouble();
    }
  }
  p.prezzo = prezzo;
  p.sconto = s0, p.sconto1 = s1, p.sconto2 = s2;
  return p;
}

// Reads what CalcPVend0 needs for a single article, with the same column lists and readers as the
// planning run, so both price alike. Both outputs are cleared first: an unknown number returns 0
// with zero prices and no conditions.
int LeggiPrezziArticoloP(db::Connection& cn, const ContestoDitta& ditta, int numero, ArticoloPrezzoP& articolo,
                         QVector<CondizioneFornP>& condizioni, Errore& errore) {
  Sezione sect(QStringLiteral("Sect. CalcPVend0()"), errore);
  return sect.run([&]() -> int {
    articolo = ArticoloPrezzoP{};
    condizioni.clear();
    const QString art = tabella(ditta, Db::Articoli, QStringLiteral("tbArticoli"));
    const QString af = tabella(ditta, Db::Articoli, QStringLiteral("tbArtForn"));
    db::Batch b(cn);
    b.add(QStringLiteral("SELECT CAST(COALESCE(a.PREZZ_VEN1, 0) AS numeric), %1 FROM %2 a WHERE a.NUMERO = $1")
              .arg(fasceArticolo(), art),
          {numero});
    // Sorted by SQZ, since CalcPVend0 without an article takes the first condition of the list.
    b.add(QStringLiteral("SELECT %1 FROM %2 f WHERE f.NUMERO = $1 ORDER BY f.SQZ").arg(colonneCondizione(), af),
          {numero});
    std::vector<db::Result> r = b.run();
    if (r[0].rows() > 0) {
      articolo.prezzoVen1 = Denaro::DaCella(r[0], 0, 0);
      leggiFasce(r[0], 0, 1, articolo.fasce);
    }
    for (int i = 0; i < r[1].rows(); ++i) condizioni.append(leggiCondizione(r[1], i, 0));
    return 0;
  });
}
