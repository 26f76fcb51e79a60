#pragma once
// A working row's step (the working-row detail window): the value added to, or taken
// from, its actual time or cost, and the state it reaches.
#include <optional>

#include "core/engine/Denaro.h"
#include "core/engine/MdRicerca.h"

struct StatoLavorazione {
  double tempo = 0;  // TEMPOCNS
  Denaro costo;      // COSTOCNS
  int stato = 0;     // STATO: 0 to start, 1 in progress, 2 finished
};

// In the time view (`tempo`) the step V (a time) goes to the time and V x the cost of
// a time unit to the cost; in the cost view V (an amount) goes to the cost only. V is
// taken as typed, the cost exactly. Taking away never leaves a value below 0. The
// state becomes 1, or 2 with "END".
StatoLavorazione PassoLavorazione(const StatoLavorazione& prima, bool tempo, bool aggiunge, const Fattore& v, const Denaro& costoUnita,
                                  bool fine);
// Whether adding V passes the planned limit: in the time view the planned time
// (QUANTITA1), in the cost view the planned amount (PREZZ_VEND).
struct LimiteLavorazione {
  double tempo = 0;
  Denaro costo;
};
bool PassaLimite(const StatoLavorazione& prima, bool tempo, const Fattore& v, const LimiteLavorazione& limite);
// The length of the planned and actual bars of `larghezza`: the larger of the two is
// the whole width; nothing when that is 0.
void BarreLavorazione(double previsto, double effettivo, int larghezza, int& barraPrevisto, int& barraEffettivo);

// The operator of a working row, by code (tbOperat of ARTICOLI); without a code the
// empty list the window opens with.
CondizioneSql SqlOperatoreLavorazione(const std::optional<qlonglong>& codice);
