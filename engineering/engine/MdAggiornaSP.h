#pragma once
// What the production sheets feed, as the sheet window runs it over its list: the
// special prices of the articles (tbListP of ARTICOLI), the mark-up of every listed
// sheet and a work centre's line added to every listed sheet. The listed sheets come
// as their numbers, in the list's order (what the list's own statement gave); each
// run reads what it needs first and writes in one transaction on the PRODUZ
// connection it is given. No widgets, no boxes.
#include <QString>
#include <QVariant>
#include <QVector>

#include "core/engine/ContestoDitta.h"
#include "core/engine/Denaro.h"
#include "core/engine/Errore.h"
#include "core/engine/EsitoOperazione.h"
#include "core/engine/MdRicerca.h"
#include "engineering/engine/MdCalcoloSP.h"
#include "platform/db/Connection.h"

// ---- Special prices ------------------------------------------------------------------------

// The list the run takes when the window holds no search result: the confirmed sheets
// with a customer and a price, of the article (0 every article: by article first),
// by customer and batch; `campi` the list's columns.
CondizioneSql ElencoPrezziSpeciali(const QString& campi, qlonglong articolo);

struct IngressoPrezziSpeciali {
  QVector<qlonglong> schede;  // the listed sheets, in the list's order
  bool simulazione = false;
  QString data;               // the start of validity, ddmmyy
};

// `rifiuto`: 9074 a customer the customers' table lacks (`cliente`), 509 no date:
// nothing written. `errore`: a price row or sheet another workstation holds, or the database.
struct EsitoPrezziSpeciali : EsitoOperazione {
  int scritte = 0;           // tbListP rows written
  qlonglong cliente = 0;
};

// The start of validity of the current real special price of the first listed
// sheet's article for its customer (empty text: none, or no start date): the caller
// asks before a real run (1027, 1467).
QString InizioPrezzoCorrente(morvo::db::Connection& cn, const ContestoDitta& ditta, qlonglong scheda);

// One row of tbListP per confirmed sheet with a customer and a price (others passed
// over): the sheet's article and code, the customer and its name, the date, TOTCONC as
// the price, LOTTO as the quantity; the simulation's rows SIMUL 1. Before, once per
// article written: a real run deletes its closed rows and closes its real ones at the
// date (every customer's), a simulation deletes its simulation rows. A real run marks
// the sheets SPPR with DATASP. The customers are checked first; every price row the
// run deletes or closes is locked first (one held elsewhere stops it, naming the
// holder); all in one transaction. 0, or -1.
int ElabSpecialPrices(morvo::db::Connection& cn, const ContestoDitta& ditta, const IngressoPrezziSpeciali& in,
                      EsitoPrezziSpeciali& out);

// ---- The mark-up over the list ("RicScon") ------------------------------------------------------

enum class OpzioneRicarico { Percentuale = 1, Valore = 2, Ripristina = 3 };

struct IngressoRicarico {
  QVector<qlonglong> schede;
  int da = 0;  // the first to work (after a failed one the user let pass)
  OpzioneRicarico opzione = OpzioneRicarico::Percentuale;
  double percentuale = 0;  // P, negative for a discount
  double limite = 0;       // L: a labour-to-material ratio above it passes the sheet over; 0 none
  double valore = 0;       // V
};

struct EsitoRicarico {
  int calcolate = 0, saltate = 0;
  int fallita = -1;   // the sheet whose computation failed (index), unchanged; the caller asks 706
  EsitoSP calcolo;
  Errore errore;      // a sheet another workstation holds (naming the holder), or the database
};

// The new increment of a sheet for the first option: 100 x (target - TOTPARZ) /
// TOTPARZ rounded to 2 decimals, the target TOTXXX + P% of it; none (pass the sheet
// over) when the target is below the partial total or TOTPARZ is 0. The totals are
// amounts, computed exactly; the increment a percentage.
std::optional<double> NuovoIncremento(const Denaro& totXXX, const Denaro& totParz, double percentuale);
// The labour-to-material ratio X = 100 / t x (COSTOMAT + COSTOVER + COSTO1 + COSTO2),
// t the lines' total times the batch unless the batch is forced; none when t is 0.
// The totals and costs are amounts; the ratio a number.
std::optional<double> RapportoLavoroMateriale(const Denaro& totLinee, double lotto, bool lottoFrz, const Denaro& costi);

// Sheet by sheet, each its own transaction under its record lock: the increment and
// the totals of the whole computation (mode 1, with the sheet's colour costs and
// thickness) saved together. Passed over: an agreed price, no material or a material
// gone, excluded; first option without TOTXXX, INCRTOT or TOTPARZ, or above the ratio
// limit, or a target below the partial total; third option without INCRTOT1. 0, or -1.
int CalcRicSco(morvo::db::Connection& cn, const ContestoDitta& ditta, const IngressoRicarico& in, EsitoRicarico& out);

// ---- A work centre over the list ("WC") ------------------------------------------------------

struct IngressoCentri {
  QVector<qlonglong> schede;
  qlonglong centro = 0;
  QVariant costoUnit, quantita, setup;  // COSTUNIT_CC, QUANT_CC, QUANT_SETUP
  int escluso = 0;
  bool aggiorna = false;  // also the sheets that hold the centre already (their first line of it)
};

// `rifiuto`: 676, no centre, or one tbCC lacks; nothing written
struct EsitoCentri : EsitoOperazione {
  int aggiunte = 0, aggiornate = 0;
  Denaro totale;      // the line total written
};

// The line of the centre in every listed sheet not excluded: added (with FI set and
// the centre's description and unit) where the sheet has none, updated where it has
// one and `aggiorna` is set; the line's total recomputed from the values given. One
// transaction, every line it updates locked first. 0, or -1.
int ElabCentriSP(morvo::db::Connection& cn, const ContestoDitta& ditta, const IngressoCentri& in, EsitoCentri& out);
