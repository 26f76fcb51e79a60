#pragma once
// Computations every document line shares: the price and discounts of a purchase
// level, an amount raised by a multiplier factor; the weights, tare and packages
// of a head built from its rows; the packaging levy of a row; the copying of a
// row's factors and variant values. None of them saves the row or head it changes:
// the caller saves.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

#include "core/engine/Denaro.h"
#include "lookup/engine/MdStdVal.h"

struct ContestoDitta;
struct Errore;

namespace morvo::db {
class Connection;
class Recordset;
}  // namespace morvo::db

// The price box and the three discount boxes of a line, as a price level fills them:
// the price exact, from the column's decimal text; the discounts are rates.
struct PrezzoSconti {
  Denaro prezzo;       // the list price (MaskEdBox2)
  double sconto = 0;   // first discount (MaskEdBox3)
  double sconto2 = 0;  // second discount (MaskEdBox9)
  double sconto3 = 0;  // third discount (MaskEdBox12)
};

// Puts the four boxes to 0, then fills them from level n of the current row of a
// supplier condition or of an article: 0 the base price PREZZ_VEN1 with no discount;
// 1 PREZZ_LIST, SCONTO, SCONTO200, SCONTO204; 2 to 4 PREZZ_LIS<n>, SCONTO<n>,
// SCONTO<n+199>, SCONTO<n+203>. A Null column leaves its box at 0. 0, or -1 with the
// error in `errore` ("Sect. GestScont()"), the boxes as far as they were filled.
int GestScont(PrezzoSconti& boxes, const morvo::db::Recordset& row, int n, Errore& errore);

// CalcTotIvato and CalcScorp, the VAT added to or taken out of an amount, are in
// lookup/engine/MdStdVal.h: the pickers below the documents compute them too.

// The value raised by a multiplier factor: the value itself when it is 0 or the
// factor is not above 0 (a Null factor counts as 1), otherwise the value plus the
// increase rounded to `decimals` (the company's NumDec).
Denaro ElabFatMlt6(const Denaro& value, const QVariant& factor, int decimals);

// ---- Weights ------------------------------------------------------------------------

// How many of `to` one `from` makes, for the weight units "TON.", "Q.LI", "KG." and
// "GR."; 1 for any other pair, and for every pair in a US installation (CodIso).
double FattorePeso(const ContestoDitta& ditta, const QString& to, const QString& from);

// Adds the article's net weight and tare, converted from its unit UNITA_MISP into
// `unita`, to the two totals; unconverted when either unit is empty or they are the
// same. A Null weight adds nothing.
void CalcolaPesoTara(const ContestoDitta& ditta, const QString& unita, double& netto, double& tara,
                     const morvo::db::Recordset& articolo);

// The head's packages (NUMCOLLI), gross weight (PESO) and net weight (TARA), texts
// holding formatted numbers, changed by one row or one whole document.
// - `quantita` 0 or above: a row of that quantity of the article `fonte` (PESONETTO,
//   TARA, PESOLORDO): that many packages, its net and gross weight; only when the
//   head's COLLPES1 is set.
// - -1, -2, -3: the whole document head `fonte` (its NUMCOLLI, PESO, TARA): -1 only
//   with COLLPES1, -2 only without, -3 always; `quantita` becomes 1. A source whose
//   NUMCOLLI is Null or blank gives no packages.
// "+" adds; "-" takes off, each total stopping at 0. 0, or -1 with the error in
// `errore` ("Sect. AggiornaPesoTara() - " and the phase).
int AggiornaPesoTara(const QString& segno, morvo::db::Recordset& testata, const morvo::db::Recordset& fonte, double& quantita,
                     Errore& errore);

// A field holding a number as text, times the quantity: digits, commas and points
// only are read as the user's numbers are ("12,5"); any other text by its leading
// number with a point as decimal point ("12.5 kg"). Null or blank is 0.
double AggiornaPesoTara1(const morvo::db::Recordset& fonte, const QString& campo, double quantita);
// The same reading of one value (the head's NUMCOLLI, PESO or TARA as stored).
double NumeroPesoTara(const QVariant& valore);
// A head's packages, gross and net weight as AggiornaPesoTara writes them: packages
// "#,###.#0" cut to 10, the weights "####.#0".
QString TestoColli(double colli);
QString TestoPeso(double peso);

// ---- Packaging levy ---------------------------------------------------------------------

// The levy of one row: skipped unless the head (SOGGCONAI) and the article
// (SOGGCONAI, CODMATCONAI) are subject to it; the article's net weight per unit in
// kilograms, the material's levy per tonne (tbCnMateriali of the company's ANNI) and
// the party's exemption (tbCnCliEsen, else the head's ESENCONAI, a whole percent)
// give the row's PESONETTO, CONTRIBCONAI, QUANTITACONAI and PREZZ_CONAI (weights
// converted and amounts rounded to the company's NumDec). An article weighed in
// another unit than "KG." without a net weight is refused with messages 629 and 1099
// into `avvisi`, for the caller to show once its transaction has ended. Reads on `cn`.
// 0, or -1 with the error in `errore` ("Sect. ElabConai() [code]"; the row keeps the
// fields set before).
int ElabConai(morvo::db::Connection& cn, const ContestoDitta& ditta, const morvo::db::Recordset& articolo,
              const morvo::db::Recordset& testata, morvo::db::Recordset& riga, QStringList& avvisi, Errore& errore);

// The same levy in its two halves, for an operation that reads what all its rows need
// at once. ConaiDiArticolo: whether the head and the article are subject, the
// material's code and the article's net weight per unit in kilograms, or the notice of
// an article weighed in another unit without a net weight (then not subject).
struct ConaiArticolo {
  bool soggetto = false;
  QString materiale;
  double peso = 0;
  QString avviso;
};
ConaiArticolo ConaiDiArticolo(const ContestoDitta& ditta, const morvo::db::Recordset& articolo, const morvo::db::Recordset& testata);
// ConaiDiRiga: the row's PESONETTO, CONTRIBCONAI, QUANTITACONAI and PREZZ_CONAI from the
// material's levy per tonne (`contributo`, Null counting 0), the head's exemption and
// the party's own for the material (`esenzione`, absent when the party has none), for
// a row of `quantita` (its QUANTITA). The weights and the levy's quantity are
// quantities; the levy per tonne and the row's levy are amounts, exact, the levy
// rounded half up to the company's NumDec.
struct ConaiRiga {
  double pesonetto = 0, quantita = 0;
  Denaro contributo, prezzo;
};
ConaiRiga ConaiDiRiga(const ContestoDitta& ditta, const ConaiArticolo& articolo, const QVariant& contributo, double esenTestata,
                      const std::optional<QVariant>& esenzione, double quantita);

// ---- Copies between rows ---------------------------------------------------------------

// The target's FATMLT1, FATMLT2 and FATMLT3 take the source's fields named by the
// three texts. 0, or -1 with the error in `errore` ("Sect. ElabFatMlt()").
int ElabFatMlt(morvo::db::Recordset& dest, const morvo::db::Recordset& src, const QString& f1, const QString& f2,
               const QString& f3, Errore& errore);
// The target's VX00 and VX1 to VX10 take the source's values of the same names (the
// fields either lacks are passed over). 0, or -1 with the error in `errore`
// ("Sect. ElabVarVx()").
int ElabVarVx(morvo::db::Recordset& dest, const morvo::db::Recordset& src, Errore& errore);
