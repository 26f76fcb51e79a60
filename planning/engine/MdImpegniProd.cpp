#include "planning/engine/MdImpegniProd.h"

#include "stock/engine/MdImpProd.h"

// One procedure moves the commitments, the stock engine's, beside its release of the
// same rows: a job order's lines and a bill's lines move them alike.
void ElabSitProdDC(morvo::db::Connection& cn, const ContestoDitta& d, const QString& tipo, long numero, long articolo, double quantita,
                   bool assieme) {
  ::ElabSitProdDC(cn, d, tipo, qlonglong(numero), qlonglong(articolo), quantita, assieme);
}
