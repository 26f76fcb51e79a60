#include "documents/engine/MdLavorazioni.h"

#include <optional>

StatoLavorazione PassoLavorazione(const StatoLavorazione& p, bool tempo, bool aggiunge, double v, double costoUnita, bool fine) {
  StatoLavorazione s = p;
  const double extra = tempo ? v * costoUnita : 0;
  if (aggiunge) {
    s.costo += extra;
    (tempo ? s.tempo : s.costo) += v;
  } else {
    s.costo -= extra;
    (tempo ? s.tempo : s.costo) -= v;
    if (s.tempo < 0) s.tempo = 0;
    if (s.costo < 0) s.costo = 0;
  }
  s.stato = fine ? 2 : 1;
  return s;
}

bool PassaLimite(const StatoLavorazione& p, bool tempo, double v, double limite) { return (tempo ? p.tempo : p.costo) + v > limite; }

void BarreLavorazione(double previsto, double effettivo, int larghezza, int& bp, int& be) {
  bp = be = 0;
  if (effettivo <= previsto) {
    if (previsto == 0) return;
    bp = larghezza;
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
