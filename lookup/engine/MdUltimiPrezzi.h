#pragma once
// The last sale prices of an article (tbUltVend): the statements of their window and
// the pruning of a customer's history of an article to its five newest rows.
#include <QList>
#include <optional>

#include "core/engine/Denaro.h"
#include "core/engine/MdRicerca.h"
#include "platform/db/Connection.h"

struct ContestoDitta;

// The prices of the article (mode 98), or of the customer and the article (99), with
// the article's code, description and unit, RICARSCON as the markup flag says: the
// customer's code as X_CODICE_CF, ordered by customer, description (the code with
// CnfOrdCD 1), date.
CondizioneSql SqlUltimiPrezzi(int mode, long article, long customer, bool markup, const ContestoDitta& ditta);
// The customer and the payment terms a price row names, for the lower frame of the
// window; without a key, the empty lists the window opens with.
CondizioneSql SqlClienteUltimiPrezzi(const std::optional<qlonglong>& customer);
CondizioneSql SqlPagamentoUltimiPrezzi(const std::optional<qlonglong>& payment);

// Keeps the five newest rows (by date, then by key) of the customer's prices of the
// article and deletes the others, by key, in one transaction on `cn`. Rows another
// workstation holds are left as they are. Returns how many rows were deleted.
int PotaUltimiPrezzi(morvo::db::Connection& cn, long customer, long article, const ContestoDitta& ditta);

// ---- The window of every last sale price (opened from the main menu) -------------

#include <QDate>

// What its filter boxes hold: a code's beginning, the words of a description (the
// first its beginning, the others anywhere in it), a complete date range, a customer.
// Typed "%", "_" and "\" match only themselves.
struct FiltroUltimiPrezzi {
  QString codice, descrizione;
  QDate dal, al;  // both valid, or no range
  qlonglong cliente = 0;
  bool vuoto() const;
  // A box holding just "%" asks for every row, without the configured limit.
  bool tutto = false;
};
// The list: every customer's prices of every article that meet the filter, by
// customer, description (code with CnfOrdCD 1), date. With CnfQrySel and CnfFastExe,
// no rows while nothing is asked for and at most CnfLimitMgTop rows otherwise.
CondizioneSql SqlUltimiPrezziMenu(const FiltroUltimiPrezzi& f, const ContestoDitta& ditta);

// The prices of a row as "Totale" recomputes them: base = rate x list price; in the
// discount mode less the first percentage, then the second and third discounts
// where they are given; in the markup mode plus the first percentage only; then
// each factor above 0; rounded half away from zero to `decimali`.
struct PrezziUltimaVendita {
  Denaro listino;
  double cambio = 1;
  bool sconto = true;  // RICARSCON
  double percentuale = 0;
  std::optional<double> sconto2, sconto3;
  double fattore1 = 0, fattore2 = 0, fattore3 = 0;
};
Denaro TotaleUltimaVendita(const PrezziUltimaVendita& p, int decimali);

// Deletes one price row, in one transaction; a row another workstation holds is the
// lock refusal naming the holder, and nothing goes.
void CancellaUltimoPrezzo(morvo::db::Connection& cn, qlonglong sqz);
// Deletes every row the list shows (their keys), in one transaction: when another
// workstation holds one of them, the lock refusal naming the holder, and nothing
// goes. Returns how many rows were deleted.
int ScaricaUltimiPrezzi(morvo::db::Connection& cn, const QList<qlonglong>& keys);
// Keeps one row per customer, article and final price rounded to NumDec: every final
// price rounded, and of the rows of equal customer, article and rounded price, taken
// by price then date, only the last (for equal prices the newest); rows without
// customer go too. One transaction, refused whole (naming the holder) when another
// workstation holds any row. Returns how many rows were deleted.
int ScaricaCorrispUltimiPrezzi(morvo::db::Connection& cn, const ContestoDitta& ditta);
