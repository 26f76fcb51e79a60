/*
 * Runs a posting through the question loop, then shows the last run's notices followed by its
 * error.
 */
#include "accounting/windows/VisPNota.h"

#include "core/engine/MdDiz.h"
#include "core/windows/ChiediERipeti.h"
#include "core/windows/MdErr.h"

using namespace morvo;

void MostraEsitoPNota(const EsitoPNota& esito) {
  MostraAvvisi(esito);
  VisErrore(esito.errore);
}

int EseguiConDomande(const std::function<int(const Risposte& risposte, EsitoPNota& esito)>& operazione) {
  Risposte risposte;
  EsitoPNota esito;
  OpzioniChiedi opzioni;
  opzioni.unaVolta = true;
  opzioni.mostra = false;  // the posting tells its notices before a failure too
  const int r = ChiediERipeti(risposte, esito, [&] {
    // Each run starts from an empty outcome, so an earlier run's notices are not shown again.
    esito = EsitoPNota{};
    return operazione(risposte, esito);
  }, opzioni);
  MostraEsitoPNota(esito);
  return r;
}
