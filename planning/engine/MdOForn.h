#pragma once
// The business module of the supplier-order issue from a plan's purchase proposals:
// the arithmetic of a proposal row's total and of the first discount that gives a
// typed total, and the two steps of the issue (the proposals priced and grouped into
// orders, then one order a group) with the checks that come before them.
#include <QVariant>

#include "core/engine/ContestoDitta.h"
#include "core/engine/Denaro.h"
#include "core/engine/Errore.h"
#include "core/engine/MdRicerca.h"
#include "planning/engine/PianiffOF.h"

namespace morvo::db {
class Connection;
}

// The values of a proposal row or a planned line the totals work on.
struct RigaOForn {
  double quantita = 0;
  Denaro prezzo;              // PREZZ_ACQU, the list price
  QVariant valuta;            // VALUTA, the currency factor: 0 or Null counts as 1
  double sconto = 0;          // SCON_RICAR
  QVariant sconto1, sconto2;  // SCONTO1, SCONTO2: Null leaves them out
};

// The row's total (PREZZ_VEND) from quantity, price, factor and the three discounts;
// 0 without a quantity or a price. With `cnfDC` the quantity multiplies the price
// before the discounts and the total is rounded once; without it the discounted unit
// value is rounded, then multiplied by the quantity and rounded again. With
// `cnfNoFatMlt` 4 the total is not multiplied by the quantity. The one arithmetic of
// the proposals and of the planned lines.
Denaro TotaleOForn(const RigaOForn& r, int cnfNoFatMlt, bool cnfDC, int decimali);
// The first discount that reproduces a typed total (the other two go to 0): 0 when
// the total reaches the row's amount, or when total, price or quantity is 0, or when the
// discount would be above 100 % either way.
double ScontoDaTotaleOForn(const Denaro& totale, const RigaOForn& r, int decimali);

// `rifiuto`: 145 no open proposal, 707 a proposal without supplier (preparing), or
// the orders' refusal (issuing)
struct EsitoOForn : EsitoOperazione {
  EsitoPianiffOF1 gruppi;
  EsitoPianiffOF2 ordini;
};

// "Evasione" on the list of proposals: refused with 145 when the plan has no open
// proposal and with 707 when one of them has no supplier (nothing priced or grouped),
// otherwise PianiffOF1. -1 when every proposal was grouped, 0 otherwise.
int PreparaOrdiniOForn(morvo::db::Connection& cn, const ContestoDitta& ditta, const IngressoPianiffOF1& in, EsitoOForn& out);

// The kind the plan's earlier issue fixes ("OF" orders, "RC" requests for quotation),
// empty when the plan issued nothing yet and the user chooses.
QString TipoEmissioneOForn(int oflanccar);

// "Evasione" on the list of orders: PianiffOF2 over the groups.
int EmettiOrdiniOForn(morvo::db::Connection& cn, const ContestoDitta& ditta, const IngressoPianiffOF2& in, EsitoOForn& out);

// ---- The statements of the issue window -----------------------------------------------
// On the PRODUZ catalog unless said otherwise.

// Every plan, by code.
CondizioneSql PianiOForn();
// A select of no rows on a table of the window (its data controls open empty).
CondizioneSql VuotoOForn(const QString& tabella);
// The settings row of a plan (grouping and notes options, warehouse).
CondizioneSql ImpostazioniOForn(int piano);
// The settings row alone, by its key: the record the window locks while in edit.
CondizioneSql RigaImpostazioniOForn(int codice);
// Whether the plan has any proposal at all.
CondizioneSql SondaProposteOForn(int piano);

// The criteria of the search; empty values do not filter, a delivery range only with
// both ends ("ddmmyy").
struct CriteriOForn {
  int piano = 0;
  QString dal, al;
  QString articolo;
  long fornitore = 0;
  bool perSqz = false;  // note rows with their proposals
};
// The open proposals the criteria name, ordered by supplier, parent code, real
// delivery date and code (by SQZ when note rows travel with them).
CondizioneSql ProposteOForn(const CriteriOForn& c);
// On the CLIENTI catalog: the supplier's name and address.
CondizioneSql FornitoreOForn(long codice);
// On the CLIENTI catalog: the list of the supplier picker of a proposal row, the
// suppliers' short columns with their second address, by name. `errore` is set when
// the list cannot be built.
CondizioneSql ElencoFornitoriOForn(const ContestoDitta& ditta, Errore& errore);

// A proposal's new supplier (the row tool "Fornitori"), with the note rows that
// travel with it: `righe` the SQZ of the proposal, then those of the note rows that
// follow it in the list. One transaction: the record locks of every row first, so
// that a row another workstation holds refuses the change whole, naming the holder;
// a proposal issued or deleted meanwhile is refused as a row changed elsewhere.
// Nothing is written when refused. 0 written, -1 with `errore`.
int CambiaFornitoreOForn(morvo::db::Connection& cn, const ContestoDitta& ditta, const QVector<qlonglong>& righe, long fornitore,
                         Errore& errore);
