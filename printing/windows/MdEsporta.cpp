/*
 * Passes a list's data to StampRpt with an output mode and extra columns; without a list or its
 * recordset, nothing happens.
 */
#include "printing/windows/MdEsporta.h"

#include "core/engine/Globals.h"
#include "printing/windows/MdStampRpt.h"

void EsportaElenco(morvo::DataControl* list, const QString& reportFile, int kind) {
  if (!list || !list->Recordset()) return;
  // Kind 2 gives mode 12 under CnfAccesso, otherwise 2.
  int mode = CnfAccesso ? 10 + kind : kind;
  // The fresh query needs a column list; the list's own key column repeats harmlessly.
  QString sel = CnfAccesso ? QStringLiteral(", tbArticoli.NUMERO AS NUMERO_ESP") : QString();
  StampRpt(0, mode, 0, PathStampe + reportFile, FonteStampa::Da(list), StmpTab, StmpFrm, sel, StmpOrd, StmpPar);
}

void EsportaElenco(morvo::DataControl* list, const QString& reportFile, int kind, const QString& colonne) {
  if (!list || !list->Recordset()) return;
  // Unlike above, CnfAccesso is not consulted: the further columns need the statement read again.
  int mode = 10 + kind;
  QString sel = colonne;
  StampRpt(0, mode, 0, PathStampe + reportFile, FonteStampa::Da(list), StmpTab, StmpFrm, sel, StmpOrd, StmpPar);
}
