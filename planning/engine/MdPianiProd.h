#pragma once
// The business module of the production plans window and of the planning window: the
// statements they show, the creation of a plan with its settings row, and the deletion
// of a plan with everything that hangs on it.
#include <QString>
#include <QVariant>
#include <QVector>

#include "core/engine/ContestoDitta.h"
#include "core/engine/Errore.h"
#include "core/engine/MdRicerca.h"

namespace morvo::db {
class Connection;
}

// ---- The plans window -----------------------------------------------------------------
// On the PRODUZ catalog.

// The plans with the columns of the list (the grid's own fields, checked), by code.
CondizioneSql ElencoPianiPP(const QString& colonne);
// The production calendars of the calendar choice, by code.
CondizioneSql CalendariPP();

struct EsitoCreaPiano {
  int piano = 0;         // the new plan's code
  int impostazioni = 0;  // its settings row's key
  QString descrizione;   // "MRP dd-mm-yy  N° n"
  Errore errore;
};
// "Crea": a plan described "MRP " + the working date + two blanks + message 952 + its own
// code, created and last used on the working date, on calendar 1, with its settings row
// (the plan's code and the working date), in one transaction. 0, or -1 with `errore`.
int CreaPiano(morvo::db::Connection& cn, const ContestoDitta& ditta, EsitoCreaPiano& out);

struct EsitoCancPiano {
  int impostazioni = 0;  // settings rows deleted
  int righe = 0;         // planned lines deleted
  Errore errore;
};
// "Cancella": the plan, its settings rows, their planned lines, its purchase proposals,
// its work orders and its trace rows (lines, proposals, work orders) in one transaction.
// The plan's row and its settings rows are locked first: a plan another workstation
// shows on its card, edits the settings of or runs is refused whole, naming the holder.
// 0, or -1 with `errore` (nothing deleted).
int CancPiano(morvo::db::Connection& cn, const ContestoDitta& ditta, int piano, EsitoCancPiano& out);

// ---- The planning window -----------------------------------------------------------------
// On the PRODUZ catalog unless said otherwise.

// Every plan, by code.
CondizioneSql PianiInpP();
// A select of no rows on a table of the window (its data controls open empty).
CondizioneSql VuotoInpP(const QString& tabella);
// The plan's settings rows, by key (the first is the one the window shows).
CondizioneSql ImpostazioniInpP(int piano);
// The open planned lines of settings row `codice` and processing type `tipo` (0 every
// type), by parent code, need date and code, or in the order the run wrote them.
CondizioneSql RigheInpP(const ContestoDitta& ditta, int codice, int tipo, bool perSqz);
// The plan's warehouse chosen outside the edit: saved at once on settings row `codice`,
// under its record lock (refused, naming the holder, while another workstation edits or
// runs the plan). 0, or -1 with `errore`.
int ScriviDepositoInpP(morvo::db::Connection& cn, const ContestoDitta& ditta, int codice, int deposito, Errore& errore);
// On the CLIENTI catalog: the supplier's name.
CondizioneSql FornitoreInpP(long codice);
