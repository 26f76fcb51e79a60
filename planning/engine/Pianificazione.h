#pragma once
// The planning run of a production plan: the open demand (customer orders, requirement
// documents or the articles under their minimum stock) netted against stock and open
// orders, exploded through the bills of materials level by level, merged by date
// window, raised to reorder and pack quantities and written as the plan's planned
// lines (tbPianiff), with the customer orders each line serves (tbTracc) on request.
//
// The run reads each table it needs once, up front, works in memory and writes each
// table once, in one transaction under the record lock of the plan's settings row (the
// lock the settings' "Modify" takes): a second run or an edit elsewhere is refused
// naming the holder; an error or a stop leaves the plan's previous lines as they were.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>

#include "core/engine/ContestoDitta.h"
#include "core/engine/Denaro.h"
#include "core/engine/EsitoOperazione.h"

namespace morvo::db {
class Connection;
}

// Where the demand of phase 1 comes from (the frame "Option1" / "Option2" / "Option11").
enum class DomandaP {
  Ordini,      // customer orders (positions 0, 1) or requirement documents (positions 2, 3)
  SoleScorte,  // only the articles under their minimum stock
  Commesse,    // jobs: no demand, no line
};

// The choices of the planning window for one run. Dates are six-digit texts in the
// company's date order, as the boxes give them, with or without separators ("01-06-24");
// blank: not given.
struct ScelteP {
  int piano = 0;               // the plan (tbPianoP.CODICE); 0: none chosen
  int posizione = 0;           // processing type: 0 supplier orders, 1 work orders, 2 simulation, 3 with production
  bool tutteModalita = false;  // "Tutte le modalità": type 0, every earlier line of the plan cleared
  DomandaP domanda = DomandaP::Ordini;

  QString dataOperaz;       // "Data Operaz."
  QString dataDal, dataAl;  // delivery window of the sources and of the finishing
  bool dtAnalTut = false;   // "Analizza Tutti" of the dates (read all, remove outside at the end)
  bool dtAnalTutAbilitato = true;

  bool ordiniCliente = false;   // "Ordini Cliente/Commesse": the order range below
  QString ordineDal, ordineAl;  // NUMERO_DOC range
  bool ocAnalTut = false;       // "Analizza Tutti" of the orders

  QString articolo;             // article filter: one code, as it is written
  bool codicePadre = false;     // the filter on the parent code of customer-order rows
  int raggrup = 0;              // days within which rows of one article are summed
  bool unicoLanc = false;       // "Esclude somma Articoli": one line per source row
  bool esplodi = false;         // "Esplodi Distinte Basi"
  int livelli = 0;              // explosion levels
  bool raggCodP = false;        // "Raggruppa Cod. Padre"
  bool forzaTot = false;        // "Forza valori Mov. Orig."
  bool insNote = false;         // "Inserisce note"
  bool noMag = false;           // "No Magazzino"
  bool noScort = false;         // "Senza Scorta minima"
  bool tracc = false;           // "Tracciabilità"
  bool ordFornitori = false;    // "Ordini Fornitori": net against open supplier orders
  bool ordLavorazione = false;  // "Ordini Lavorazione": net against open launches
  bool noOrdFornPrima = false;  // "No Ord.Forn. se ...": supplier orders due before the operation date ignored
  bool noVarianti = false;      // "No Varianti"
  int delta = 0;                // days the final need dates are brought forward
  int deposito = 1;             // warehouse number whose stock is used (1 the main one)
};

// The phases the progress tells (their captions: 872/873-874, 875/876, 877/878).
enum class FaseP { Avvio = 0, Domanda = 1, Esplosione = 2, Consolidamento = 3, Finitura = 4 };

// How the window follows and steers the run. Each is called on the run's thread between
// rows; a missing one does nothing.
struct ControlliP {
  // A phase started (`massimo` its rows) or moved on (`posizione` of `massimo`).
  std::function<void(FaseP fase, int posizione, int massimo)> avanzamento;
  // True when the user pressed Esc and confirmed the stop: the run ends and nothing of
  // it is kept.
  std::function<bool()> fermare;
  // True when "Block Next Phase" is ticked: the run ends after the phase it finished
  // and keeps what that phase wrote.
  std::function<bool()> bloccaProssima;
};

struct EsitoPianificazione : EsitoOperazione {
  int righeSorgente = 0;            // demand rows (or articles under minimum stock) read
  int righe = 0;                    // planned lines the plan holds for the type after the run
  int tracce = 0;                   // trace rows written
  FaseP ultimaFase = FaseP::Avvio;  // the last phase finished
  bool bloccata = false;            // ended by "Block Next Phase" (what was written is kept)
  bool fermata = false;             // stopped by the user (nothing kept)
  bool vuota = false;               // nothing to plan: 145 among the notices, the earlier lines cleared
};

// The run. Refusals with nothing written: 711 no plan, 99 criteria incomplete, 223 a date
// that is no date or an order number out of range, 712 explosion without levels (the
// window adds the box's caption), 10 a plan without settings row, 10500 a bill that
// contains itself (its text names the chain). Questions (-1 with `out.domanda`): 1546 then 126 for supplier
// orders without an order range. The settings row or an earlier line held elsewhere: -1
// with the lock refusal naming the holder (`out.errore`), nothing written. 0 run (also
// when stopped or blocked), -1 with `out.errore`. `cn` is the PRODUZ connection of the
// window: when it holds the settings row for "Modify" itself the run goes ahead.
int EseguiPianificazione(morvo::db::Connection& cn, const ContestoDitta& ditta, const ScelteP& scelte, const Risposte& risposte,
                         const ControlliP& controlli, EsitoPianificazione& out);

// ---- The purchase price of a planned line ------------------------------------------------

// A quantity band of a supplier condition or of the article's own purchase list.
struct FasciaP {
  double da = 0;                                // ACQ<i>B: the quantity from which the band applies (0: no band)
  Denaro listino;                               // PREZZ_LIS<i> (band 1: PREZZ_LIST)
  double sconto = 0, sconto1 = 0, sconto2 = 0;  // the three cascade discounts of the band
  Denaro acquisto;                              // PREZZ_ACQ<i> (band 1: PREZZ_ACQU): the price of the line value
};
// A supplier condition of an article (tbArtForn).
struct CondizioneFornP {
  long fornitore = 0;  // CODICE_CF
  QString codice1;     // the supplier's code of the article
  FasciaP fasce[4];    // base band, then bands 2 to 4
  QString dataF;       // end of validity "ddmmyy"; blank always valid
  long cliente = 0;    // CODICE_CFC: reserved to a customer, 0 any
  QString dlvcnd;      // compared with the source row's first variant
  int sqz = 0;
  double quantRior = 0;  // QUANT_RIOR, the supplier's reorder quantity
};
// The article's own purchase list and sale price.
struct ArticoloPrezzoP {
  FasciaP fasce[4];
  Denaro prezzoVen1;  // PREZZ_VEN1
};
// The customer-order row a line comes from, as far as the price needs it.
struct SorgentePrezzoP {
  bool presente = false;
  bool ricarscon = true;              // the order head's RICARSCON (false: keep the row's price)
  Denaro prezzo;                      // PREZZ_ACQU of the row
  QVariant sconto, sconto1, sconto2;  // SCON_RICAR, SCONTO1, SCONTO2 (Null left as passed)
  QString codice;                     // the row's article code (blank: a note row)
  QString var;                        // first variant
};
// The line being priced.
struct RigaPrezzoP {
  long fornitore = 0;  // CODICE_CF
  long cliente = 0;    // CODICE_CFC
  QString dataCons;    // need date "ddmmyy", day first
  Denaro quantita;
};
// The options the price depends on.
struct OpzioniPrezzoP {
  bool raggCodP = false, tracc = false, scorte = false, forzaTot = false, insNote = false, noVarianti = false;
  bool ordiniClienti = true;  // customer-order mode (else requirement documents)
  bool cnfLstVndSpp = false;
  QString fmtData = QStringLiteral("ddmmyy");  // the order of the conditions' stored dates
};
struct PrezzoP {
  Denaro prezzo;                                // PREZZ_ACQU
  double sconto = 0, sconto1 = 0, sconto2 = 0;  // SCON_RICAR, SCONTO1, SCONTO2
  bool daFornitore = false;                     // a supplier condition gave it
  Denaro valore;                                // PREZZ_VEND of the supplier path (quantity × band price)
  QString codArt1;                              // the supplier's code of the article, when the condition has one
};
// The price and discounts of one planned line: the supplier condition of its supplier
// (the first that applies of `condizioni`, already the article's), else the article's
// list, else for a customer order the order row's. `articolo` null: `condizioni[0]` is the
// condition to use. `iniziale` the price and discounts passed in (kept on a note line).
PrezzoP CalcPVend0(const RigaPrezzoP& riga, const SorgentePrezzoP& sorgente, const ArticoloPrezzoP* articolo,
                   const QVector<CondizioneFornP>& condizioni, const OpzioniPrezzoP& opzioni,
                   const PrezzoP& iniziale = PrezzoP());

// The article's price list and its supplier conditions, one statement (ARTICOLI):
// for the window's change of a line's supplier.
int LeggiPrezziArticoloP(morvo::db::Connection& cn, const ContestoDitta& ditta, int numero, ArticoloPrezzoP& articolo,
                         QVector<CondizioneFornP>& condizioni, Errore& errore);
