#pragma once
// The release of a plan's planned lines: the lines the planning window shows become
// the plan's proposals, purchase proposals (tbOrdForn, traced in tbTracc1) or work
// orders (tbOrdLav, traced in tbTracc2), each with the customer orders its line serves;
// the lines are marked released and the plan records the types released and the day.
// A release replaces every earlier proposal of the plan in its target table.
//
// One transaction under the plan's lock (the record lock of its settings row, which
// the run and the settings' "Modify" take): the purge, the proposals, their trace
// rows, the lines' marks and the plan's flags are written all or none, each table in
// one statement. A plan, a proposal or a line another workstation holds refuses the
// release whole, naming the holder, with nothing deleted.
//
// The total release goes on from the proposals to supplier orders in one step: the
// release and the supplier choice in one transaction, then one transaction each order.
#include <QString>
#include <QVector>
#include <functional>

#include "core/engine/ContestoDitta.h"
#include "core/engine/EsitoOperazione.h"
#include "core/engine/MdRicerca.h"
#include "planning/engine/PianiffOF.h"

namespace morvo::db {
class Connection;
}

// The choices of the window that decide the release.
struct IngressoRilascio {
  int piano = 0;               // the plan (tbPianoP.CODICE)
  int posizione = 0;           // processing type: 0 supplier orders, 1 work orders, 2 and 3 simulations
  bool tutteModalita = false;  // "Tutte le modalità": purchase proposals, every flag of the plan set
  int modoCarico = 1;          // Tag of "Carico da Produzione" (positions 2, 3): 1 purchase proposals, 2 work orders
  bool forzaTot = false;       // "Forza valori Mov. Orig.": the proposals keep the lines' values (PERFCORR)
  QVector<int> righe;          // SQZ of the planned lines shown, in the order shown
  // Called as the release goes (`posizione` of `massimo` lines); missing does nothing.
  std::function<void(int posizione, int massimo)> avanzamento;
};

// The tables a release writes into.
struct DestinazioneRilascio {
  QString proposte;  // tbOrdForn or tbOrdLav
  QString tracce;    // tbTracc1 or tbTracc2
  bool lavorazione = false;
  bool riford = false;   // RIFORD of the line written (work orders at position 1)
  bool datadoc = false;  // DATADOC of the line written (work orders of a simulation)
};
DestinazioneRilascio DestinazioneDi(const IngressoRilascio& in);

// Done: message 43 among the notices. Refusals, nothing written: 145 no line, 9901 a line released or deleted meanwhile.
// Questions: 126 (the release), then 709 once per line whose procurement days do not
// fit before its need date (`sqzDomanda` the line asked about). A plan, proposal or
// line held elsewhere: `errore` with the refusal naming the holder.
struct EsitoRilascio : EsitoOperazione {
  int proposte = 0;        // proposals written
  int tracce = 0;          // their trace rows
  int sqzDomanda = 0;      // the line the pending 709 is about
  int sqzFallita = 0;      // the line whose proposal could not be written (its error's trail names it)
  QVector<int> chiavi;     // the proposals' keys, in the order of the lines
  DestinazioneRilascio destinazione;
};

// 0 released (or refused, or asking), -1 with `out.errore`. `cn` the PRODUZ connection;
// when it holds the plan's settings row itself (the window's "Modify"), it goes ahead.
int RilasciaPianificazione(morvo::db::Connection& cn, const ContestoDitta& ditta, const IngressoRilascio& in,
                           const Risposte& risposte, EsitoRilascio& out);

// The planning window's lines emptied (PRODUZ): after the total release.
CondizioneSql VuotoInpP();

// ---- The total release --------------------------------------------------------------

struct IngressoTotale {
  IngressoRilascio rilascio;  // position 0 only
  bool note = false;          // "Inserisce note": note rows travel with the proposals
  QString dataOperaz;         // "Data Operaz.", the orders' date ("ddmmyy", separators allowed)
  int deposito = 0;           // the plan's warehouse (list position)
};

// Questions: 1546, then the release's. Refusals: 707 a shown line without supplier
// (nothing written), 145 no line, the release's and the orders' refusals. When an
// order fails the orders made stay, the proposals of the remaining groups stay open
// (the issue window lists them), and `ordini.testo()` names both.
struct EsitoTotale : EsitoOperazione {
  EsitoRilascio rilascio;
  EsitoPianiffOF1 gruppi;
  EsitoPianiffOF2 ordini;
  bool completa = false;  // every group got its order
};

// 0 done or stopped (see `out`), -1 with `out.errore`.
int EseguiTotale(morvo::db::Connection& cn, const ContestoDitta& ditta, const IngressoTotale& in, const Risposte& risposte,
                 EsitoTotale& out);
