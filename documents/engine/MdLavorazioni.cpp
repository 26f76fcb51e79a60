/*
 * Works out the new time, cost and state of a working row, tests a step against its planned limit,
 * sizes the two bars and builds the operator query; the functions share no state and store
 * nothing.
 */
#include "documents/engine/MdLavorazioni.h"

#include <optional>

StatoLavorazione PassoLavorazione(const StatoLavorazione& p, bool tempo, bool aggiunge, const Fattore& v, const Denaro& costoUnita,
                                  bool fine) {
  StatoLavorazione s = p;
  // In the time view the cost follows the time; in the cost view V is the amount.
  const Denaro costo = tempo ? costoUnita.per(v) : Denaro::DaFattore(v);
  const double t = tempo ? v.comeDouble() : 0;
  if (aggiunge) {
    s.costo += costo;
    s.tempo += t;
  } else {
    s.costo -= costo;
    s.tempo -= t;
    // Time and cost are floored separately: taking 3 from a time of 2 gives 0, while the cost may
    // stay above 0.
    if (s.tempo < 0) s.tempo = 0;
    if (s.costo < Denaro()) s.costo = Denaro();
  }
  s.stato = fine ? 2 : 1;
  return s;
}

bool PassaLimite(const StatoLavorazione& p, bool tempo, const Fattore& v, const LimiteLavorazione& limite) {
  // Strictly over: 6 + 2 against a limit of 8 is still within it.
  return tempo ? p.tempo + v.comeDouble() > limite.tempo : p.costo + Denaro::DaFattore(v) > limite.costo;
}

void BarreLavorazione(double previsto, double effettivo, int larghezza, int& bp, int& be) {
  bp = be = 0;
  if (effettivo <= previsto) {
    if (previsto == 0) return;
    bp = larghezza;
    // Planned 8, actual 6, width 200: be = 6 * 200 / 8 = 150, fractions cut.
    be = int(effettivo * larghezza / previsto);
  } else {
    if (effettivo == 0) return;
    be = larghezza;
    bp = int(previsto * larghezza / effettivo);
  }
}

CondizioneSql SqlOperatoreLavorazione(const std::optional<qlonglong>& codice) {
  if (!codice) return {QStringLiteral("SELECT CODICE, NOMINATIVO FROM tbOperat LIMIT 0"), {}};
  return {QStringLiteral("SELECT CODICE, NOMINATIVO FROM tbOperat WHERE CODICE = $1"), {*codice}};
}
