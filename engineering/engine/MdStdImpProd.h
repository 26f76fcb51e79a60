#pragma once
// Two procedures on one phase row (a row with a work centre CODICE_CC, its
// description, unit, quantity and cost level NUMLAV_CC / COSTUNIT_CC): of a work
// sheet (tbFass), of a bill of materials' work cycle or of a production sheet. The
// windows that show such rows call them: the work sheets, the bill-of-materials
// editor and its tree, the production sheets.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>
#include <memory>
#include <optional>

#include "core/engine/ContestoDitta.h"
#include "core/engine/Denaro.h"
#include "core/engine/Errore.h"
#include "core/engine/EsitoOperazione.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

// Applies cost level `indice` + 1 (the list index of the levels "Lavoraz. 1" to
// "Lavoraz.10"; -1 no choice) of the phase's work centre to the current phase row of
// `fase`: NUMLAV_CC becomes the level and COSTUNIT_CC the centre's cost of that level
// (0 when the centre is gone), and the row is saved. The centre is read on `cn` (the
// caller's connection to the company's ARTICOLI). The level the phase already has
// changes nothing. A cost never given on that level is an error (Invalid use of
// Null, trail "Sect. ElabLavCentro()"): the row keeps its level and cost. The window
// sets its list back to no choice afterwards, whatever the result. 0, or -1 with the
// error in `errore`.
int ElabLavCentro(morvo::db::Connection& cn, int indice, morvo::db::Recordset& fase, Errore& errore);

// The line of a phase under its bill of materials in the tree: the centre's number
// right-aligned in 4 places (nothing for 0), its description in 20 (cut when
// longer), the unit in 4 (blank when none) and the quantity, two spaces between
// them. The current row of `fase` has CODICE_CC, DESCRIZ_CC, UNITA_MIS1, QUANT_CC and
// CODICE (for the trail). On an error `testo` keeps what was built so far and the
// error goes to `errore` (trail "Sect. RigaArtDist1() (" + CODICE + ")").
void RigaArtDist1(QString& testo, const morvo::db::Recordset& fase, Errore& errore);

// The same on the phase's values.
struct FaseAlbero {
  QVariant codice, centro, descrizione, unita, quantita;
};
void RigaArtDist1(QString& testo, const FaseAlbero& fase, Errore& errore);

// ---- The tree of a bill of materials --------------------------------------------------

// A line of a bill as the tree shows it.
struct RigaAlbero {
  QVariant sqz, numero1, codice, descrizione, unita, quantita;
  bool assieme = false;
  bool distinta = false;  // the component has a bill of its own (DIST)
};
// The line's text: the code padded or cut to 15 characters, the description to 50,
// the unit left-aligned in 4 (4 blanks when none), each followed by a blank, then
// the quantity; an assembly line ends with "  (" + `testoAssieme` + ")". On an error
// `testo` keeps what was built and the error goes to `errore` (trail "Sect.
// RigaArtDist() (" + the trimmed code + ")").
void RigaArtDist(QString& testo, const RigaAlbero& riga, const QString& testoAssieme, Errore& errore);

// A node of the tree: its key, its parent's key (empty for the root), its text, and
// whether it can take children (the root, the two groups and every sub-assembly).
struct NodoAlbero {
  QString chiave, padre, testo;
  bool ramo = false;
};
// The texts of the tree that come from the dictionary: the components group (1538),
// the work-cycle group (1566) and the assembly mark (1190).
struct TestiAlbero {
  QString componenti, ciclo, assieme;
};
struct Albero {
  bool trovata = false;    // the article has a bill
  QVector<NodoAlbero> nodi;  // parents before their children, in the order shown
  Errore errore;           // a line or phase whose text failed (the tree is kept)
};
// The tree of the bill of the article `numero` on `cn` (its bills' catalog): the
// product, its components down to three levels (a sub-assembly with a bill of its own
// opened, the third level always leaves), all levels in the head's line order, and
// the phases of its work sheet. One statement per level.
Albero DiagrDist(morvo::db::Connection& cn, const ContestoDitta& ditta, qlonglong numero, const TestiAlbero& testi);
// A statement of the caller's sent in the tree's round trip, after the tree's own.
struct InsiemeAlbero {
  QString sql;
  QVariantList params;
  morvo::db::Result righe;  // its rows, when `letta`
  bool letta = false;       // false: not run (the tree's statement failed) or failed
};
// The same, `insieme` read in the same round trip (a window reads again what it shows
// without a round trip of its own). An error of the tree's statement is thrown; one
// of `insieme` only leaves it unread.
Albero DiagrDist(morvo::db::Connection& cn, const ContestoDitta& ditta, qlonglong numero, const TestiAlbero& testi,
                 InsiemeAlbero* insieme);
// The same in two steps, for a window that works while the server answers (empties
// its old tree): InviaDiagrDist sends the tree's statement, and `insieme`'s after it,
// on `cn` and returns at once; DiagrDist with it waits for the answers and makes the
// tree as the one-step form does (a failure to send is thrown there). `cn` and
// `insieme` outlive it; `cn` serves nothing else meanwhile (a statement asked of it
// first reads these answers).
class AlberoInviato {
 public:
  AlberoInviato() = default;
  AlberoInviato(AlberoInviato&&) noexcept = default;
  AlberoInviato& operator=(AlberoInviato&&) noexcept = default;

 private:
  friend AlberoInviato InviaDiagrDist(morvo::db::Connection& cn, const ContestoDitta& ditta, qlonglong numero,
                                      InsiemeAlbero* insieme);
  friend Albero DiagrDist(AlberoInviato& inviato, const TestiAlbero& testi);
  std::unique_ptr<morvo::db::Batch> batch_;
  qlonglong numero_ = 0;
  InsiemeAlbero* insieme_ = nullptr;
  std::optional<morvo::MorvoError> errore_;  // the send's own failure
};
AlberoInviato InviaDiagrDist(morvo::db::Connection& cn, const ContestoDitta& ditta, qlonglong numero, InsiemeAlbero* insieme);
Albero DiagrDist(AlberoInviato& inviato, const TestiAlbero& testi);
// The keys of the root and of the two groups.
inline const QString kRadice = QStringLiteral("R"), kComponenti = QStringLiteral("C"), kCiclo = QStringLiteral("L");

// ---- The costing of bills of materials ---------------------------------------------------

namespace costo {

// How a bill is priced.
struct OpzioniCosto {
  int tipoPrezzo = 0;     // 1 "Per disponibilità": the components' free stock layers; else their PREZZ_VEN1
  QString inizio, fine;   // the validity period, "ddmmyy" in the order of FmtData, or empty
  QString deposito;       // suffix of the stock-layer table: "" for the first warehouse
  int modo = 0;           // 0 the editor, 5 by code, 1 from a launch, 2 from a launch rewriting the work sheet
  double quantita = 1;    // the launch's quantity (modes 1 and 2)
  int tolleranza = 0;     // allowed deviation in % from the head's stored price (modes 1 and 2); 0 none
  qlonglong lancio = 0;   // CODLANC (modes 1 and 2)
  bool scarto = false;    // QUANTITA less QUANTITA_SCARTO
  bool misure = false;    // the quantity times AA, BB, CC and PESOLORDO of the line (those not 0)
  bool bloccate = false;  // the caller took the record locks of what is written and rolls its
                          // whole transaction back on a stop (no savepoint of the bill's own)
};

// `rifiuto`: 463 no product article, 253 no bill head, 9252 a quantity, cost or price
// left empty (`dettaglio` the line or phase), 9250 a bill met again in its own chain
// (`dettaglio` the chain), 9 more than 198 sub-assemblies.
struct EsitoCosto : EsitoOperazione {
  bool costata = false;
  QString codice;        // the bill concerned
  QString dettaglio;
  Denaro prezzo, materiale, lavoro;
  double ore = 0;
  bool testaScritta = false;  // false when the tolerance kept the head's costs
  QStringList mancanti;       // components without article: skipped
  // `errore`: a server error (a refused write, a lock held elsewhere)
};

// Prices the bill of the product `codice` in the caller's transaction (a savepoint of
// its own: a stop leaves nothing of this bill written): its valid components, its fixed
// cost and the labour of its work sheet (modes 0, 5) or of the launch's phases of the
// product (modes 1, 2: tbLancf of the company's PRODUZ); writes the product's prices
// and weights, the head's costs and, in modes 1, 2 and 5, the update dates of head and
// work sheet; mode 2 replaces the sheet's phases with the launch's. Reads in one round
// trip, writes in one. `cn` is on the company's ARTICOLI.
EsitoCosto DistBaseCalc(morvo::db::Connection& cn, const ContestoDitta& ditta, const QString& codice, const OpzioniCosto& o);

// The record locks of what costing the bills `codici` writes: heads, product articles
// and, unless every costing is in mode 0, work sheets (and mode 2's phases); a lock
// held by another workstation throws the refusal naming the holder. Thousands of rows
// are checked instead of locked.
void BloccaCosto(morvo::db::Connection& cn, const ContestoDitta& ditta, const QStringList& codici, bool fogli, bool fasi);

// One entry of the multi-level collection.
struct VoceLivello {
  qlonglong numero = 0;
  QString codice;
  int livello = 0;
};
// `rifiuto`: 9 too many, 9250 a cycle
struct Livelli : EsitoOperazione {
  QVector<VoceLivello> voci;  // [0] the top bill, then the sub-assemblies in the order found
  QString dettaglio;
};
// The sub-assemblies under the bill of `numero`, breadth first (each level's entries
// in the order of their parents, each parent's lines by SQZ), one entry a use, those
// valid on the reference date (the period's end, or the working date) when a period
// is given; in one recursive statement.
Livelli DistBaseCalcLiv0(morvo::db::Connection& cn, const ContestoDitta& ditta, qlonglong numero, const OpzioniCosto& o);

// "Calcola" of the bill editor: the bills `codici` (the card's one, or the list's in
// its order) costed with `opzioni`, the card's with every sub-assembly below it first
// (`tuttiLivelli`, deepest first, mode 5, with the process log), all in ONE
// transaction: any stop rolls back every price and cost written by the run.
// The dictionary texts of the question and of the process log.
struct TestiCalcolo {
  QString domanda;         // 461
  QString elenco;          // 876
  QString titolo;          // 1468
  QString diagramma;       // 335
  QString valorizzazione;  // 1478
  QString elaborate;       // 9079, the order of the costing
  QString importo;         // 1053
  QString mancante;        // 460
};
struct IngressoCalcolo {
  TestiCalcolo testi;
  QStringList codici;
  qlonglong numeroScheda = 0;  // with tuttiLivelli: the card's bill
  OpzioniCosto opzioni;
  bool tuttiLivelli = false;
  Risposte risposte;           // the answer to 461 (No: nothing is costed)
  std::function<void(int valore, int massimo)> avanzamento;
};
// The question is 461 (its text in `testoDomanda`): ask, then run again with the answer.
// `rifiuto`: as EsitoCosto, or 9250 / 9 of the collection
struct EsitoCalcolo : EsitoOperazione {
  QString codice, dettaglio;
  int costate = 0;
  Denaro prezzo;            // the price of the last bill costed
  QStringList mancanti;     // "bill: component" of the components skipped
  QStringList ordine;       // the codes in the order costed
  QString log;              // the process log of the multi-level run
};
EsitoCalcolo Calcc(morvo::db::Connection& cn, const ContestoDitta& ditta, const IngressoCalcolo& in);

}  // namespace costo
