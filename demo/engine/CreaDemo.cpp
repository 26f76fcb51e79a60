/*
 * Runs the three demo stages in a fixed order on one UtenteDemo, which they share.
 */
#include "demo/engine/CreaDemo.h"

#include "demo/engine/DemoStorie.h"
#include "demo/engine/UtenteDemo.h"

namespace demo {

void CreaDocumentiDemo(const ContestoDitta& ditta, QStringList& diario) {
  UtenteDemo u(ditta, diario);
  DocumentiCommerciali(u);
  CommesseEPreventivi(u);
  ImpegniDiProduzione(u);
}

}  // namespace demo
