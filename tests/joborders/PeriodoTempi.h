#pragma once
// A shop-floor station's recording, as the tests of job orders need one: a new working
// row of a work centre on a job order of 2026, started and then stopped or closed at
// the times given, each command written at once as a station writes it.
#include <QString>
#include <QVariant>
#include <stdexcept>

#include "joborders/engine/MdRilevTempi.h"

namespace morvo::test {

// The new row's SQZ. Its VAT is the job order's header's; the hours word is "ORE".
inline qlonglong PeriodoTempi(db::Connection& cn, const ContestoDitta& ditta, qlonglong commessa, long centro, long operatore,
                              const QString& inizio, const QString& fine, commesse::ComandoTempi::Tipo fermo) {
  const db::Result t = cn.execute("SELECT PERC_IVA, ALIQCOD, PERC_IND FROM commesse.tbCom26 WHERE NUMERO_DOC = $1", {commessa});
  commesse::NuovaRigaTempi n;
  n.anno = "26";
  n.commessa = commessa;
  n.testata = {{"PERC_IVA", t.value(0, 0)}, {"ALIQCOD", t.value(0, 1)}, {"PERC_IND", t.value(0, 2)}};
  n.centro = commesse::LeggiCentroTempi(cn, ditta, centro);
  if (!n.centro) throw std::runtime_error("no work centre");
  n.operatore = operatore;
  const qlonglong sqz = commesse::InserisciRigaTempi(cn, ditta, n);
  commesse::ComandoTempi k;
  k.dataLav = "150326";
  k.parolaOre = "ORE";
  k.daLettura = true;
  k.tipo = commesse::ComandoTempi::Inizio;
  k.adesso = inizio;
  if (commesse::RegistraComandoTempi(cn, ditta, "26", sqz, k).rifiuto != 0) throw std::runtime_error("start refused");
  k.tipo = fermo;
  k.adesso = fine;
  if (commesse::RegistraComandoTempi(cn, ditta, "26", sqz, k).rifiuto != 0) throw std::runtime_error("stop refused");
  return sqz;
}

}  // namespace morvo::test
