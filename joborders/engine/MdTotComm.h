#pragma once
// The totals and costing of job orders and production quotes: the header totals
// recomputed from the saved rows with the final offer (CalcTot), the offered amounts,
// costs and profit summed over a list of job orders (TotFatt, with the service user's
// recomputation of each of them first), the base prices of the article rows taken
// again from the articles (CalcPrzAcq), and what the totals sheet shows and computes
// back (the document frame, the estimate frame and the actual frame of one day).
#include <QString>
#include <QVariant>
#include <QVector>
#include <functional>
#include <optional>

#include "core/engine/ContestoDitta.h"
#include "core/engine/Denaro.h"
#include "core/engine/Errore.h"
#include "joborders/engine/MdComm.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

namespace commesse {

// The costing mode of a document: the actual values (-3) for a job order whose
// header asks for them (PREVCONS), the estimate (-2) otherwise; a production quote is
// always an estimate.
int ModoCosti(const Tabelle& t, const morvo::db::Recordset& testa);

// The additional expenses of a header: BOLLI, INCASSO, VARIE, SPEDIZ, IMBALLO,
// COSTOMEDIO and COSTIVARI (empty ones are 0), exact.
Denaro SpeseTesta(const morvo::db::Recordset& testa);

// The final offer of a header whose totals are up to date: the materials and workings
// less the expenses, times the quantity to produce when the rows are per unit, the
// expenses again, the markup, the currency, the discount. The new PREVENTIVO, or
// nothing when it stays (no discount given, an offer stored above the computed one,
// nothing computed).
std::optional<Denaro> OffertaFinale(const ContestoDitta& ditta, const morvo::db::Recordset& testa);

// The totals of document `numeroDoc` recomputed from its saved rows and written into
// its header with, when the final offer is computed (CALCOF) and the valuation is the
// estimate, its offer; in one transaction on `cn` (the connection that holds the
// header's record lock, when a window holds it). 0, or -1 with the error in `errore`
// ("Sect. CalcTot()").
int CalcTot(morvo::db::Connection& cn, const ContestoDitta& ditta, const Tabelle& t, long numeroDoc, Errore& errore);

// Whether the header of document `numeroDoc` is marked to have its totals computed
// again: its rows changed where no card saw them (time recorded against its working
// rows). CalcTot clears the mark.
bool TotaliDaRicalcolare(morvo::db::Connection& cn, const Tabelle& t, long numeroDoc);
// The totals of the header `testa` (a record of every column of its table, the tables
// of `t` as `cn` finds them) recomputed from its saved rows, set into it and written
// into its table with, as CalcTot, its final offer and the mark cleared; inside the
// caller's transaction (a fulfilment's, on the job order it holds). Throws MorvoError.
void RicalcolaTotali(morvo::db::Connection& cn, const ContestoDitta& ditta, const Tabelle& t, morvo::db::Recordset& testa);

// The offered amounts, costs and profit of the listed job orders (their NUMERO_DOC),
// in the home currency. With `ricalcola` (the service user) every job order first has
// its rows priced again (for the quantities CalcPrzAcq prices them for) and its totals
// recomputed, each in a transaction of its own under the record locks of its header
// and rows: one another workstation holds stops there, the job orders before it
// recomputed. `avanzamento` is told each one.
struct EsitoTotFatt {
  Denaro offerto, costi;  // exact, in the home currency
  int ricalcolate = 0;
  Errore errore;
};
int TotFatt(morvo::db::Connection& cn, const ContestoDitta& ditta, const Tabelle& t, const QVector<qlonglong>& numeri,
            bool ricalcola, const std::function<void(int)>& avanzamento, EsitoTotFatt& out);
// The text of the summary: message 667 and the three figures.
QString TestoTotFatt(const ContestoDitta& ditta, const EsitoTotFatt& e);

// The base price of every article row of document `numeroDoc` whose article's
// PREZZ_VEN1 differs from it becomes that price, and the row is priced again in the
// price mode given, for its quantity to deliver (a row with none left to deliver for
// its residual, or for its ordered quantity when that is all it has): the article
// prices read in one statement, every row changed in one, under the record locks of
// the article rows, in one transaction. The rows changed. Throws MorvoError (a row another workstation
// holds: the lock refusal naming it).
int CalcPrzAcq(morvo::db::Connection& cn, const ContestoDitta& ditta, const Tabelle& t, long numeroDoc, bool ricarScon);

// ---- The totals sheet ---------------------------------------------------------------

// What the sheet's document frame reads of the header: the amounts exact, from the
// columns' decimal text; the quantity to produce, the markup, the exchange rate and
// the discount as numbers.
struct ValoriFoglio {
  Denaro totxxx, totlxxx, spese, preventivo, totIva;
  double qtaProd = 0, ricarico = 0, cambio = 0;
  std::optional<double> sconto1;  // SCONTO1, empty when not given
  bool calcQta1 = false, calcOf = false, ricarScon = false;
};
ValoriFoglio ValoriFoglioDi(const morvo::db::Recordset& testa);

// The document frame: every value as shown, two decimals, each step from the shown
// values before it. `preventivo` and `ricarico` are what the frame writes back into
// the header (empty: left as they are). Every amount is rounded half up to the two
// decimals shown; the percentages are rates.
struct FoglioDocumento {
  Denaro materiali, lavorazioni, spese, costi, offertaCalcolata, offertaValuta, iva, totaleIvato, utile;
  double utilePerc = 0;
  std::optional<Denaro> preventivo;
  std::optional<double> ricarico;
};
// `stimato`: "Preventivo" is chosen, or the document is a production quote (the rows
// per unit then count times the quantity); `consuntivo`: "Consuntivo" is chosen (the
// final offer is not touched).
FoglioDocumento CalcTotDoc(const ContestoDitta& ditta, const ValoriFoglio& v, bool stimato, bool consuntivo);

// The estimate frame from the product sheet's record (materials, workings, other
// costs, pieces, unit price; empty values count as nothing).
struct FoglioStima {
  Denaro costi, differenza, ricavo, utile;
  double utilePerc = 0;
};
FoglioStima CalcTotDoc1(const QVariant& totxxx, const QVariant& totlxxx, const QVariant& totsxxx, const QVariant& pezzi,
                        const QVariant& prezzoProd, const Denaro& costiDocumento);

// The actual frame of one day: the materials, workings and pieces of the rows whose
// delivery date is `data` (six digits), read on `cn`, the expenses of stamps,
// collection, sundries, shipping and packing left out of the materials.
struct GiornoRighe {
  Denaro materiali, lavorazioni;
  double pezzi = 0;
};
int RigheDelGiorno(morvo::db::Connection& cn, const ContestoDitta& ditta, const Tabelle& t, const morvo::db::Recordset& testa,
                   const QString& data, GiornoRighe& out, Errore& errore);
struct FoglioGiorno {
  Denaro materiali, lavorazioni, costi, ricavo, utile;
  double utilePerc = 0;
};
// `speseMostrate` the expenses of the document frame, added when `conSpese`;
// `pezzi` and `prezzo` the day's boxes (empty: none).
FoglioGiorno CalcTotDoc2(const ValoriFoglio& v, const GiornoRighe& g, const Denaro& speseDelleRighe, bool stimato, bool conSpese,
                         const Denaro& speseMostrate, const QVariant& pezzi, const QVariant& prezzo);
// The expenses a day's materials leave out: BOLLI, INCASSO, VARIE, SPEDIZ, IMBALLO.
Denaro SpeseGiorno(const morvo::db::Recordset& testa);

// The discount a typed final offer gives against the offer in currency: 100 less the
// offer as a percentage of it, four decimals (a rate).
double ScontoDaOfferta(const Denaro& preventivo, const Denaro& offertaValuta);

}  // namespace commesse
