#include "accounting/windows/VisPNota.h"

#include "core/engine/MdDiz.h"
#include "core/windows/ChiediERipeti.h"
#include "core/windows/MdErr.h"
#include "platform/forms/MsgBox.h"

using namespace morvo;

namespace {
const QString kMorvo = QStringLiteral("Morvo");
}

void MostraEsitoPNota(const EsitoPNota& esito) {
  for (const AvvisoPNota& a : esito.avvisi)
    MsgBox(a.testo, vbOKOnly | (a.domanda ? vbQuestion : vbInformation), kMorvo);
  VisErrore(esito.errore);
}

int EseguiConDomande(const std::function<int(const Risposte& risposte, EsitoPNota& esito)>& operazione) {
  Risposte risposte;
  EsitoPNota esito;
  OpzioniChiedi opzioni;
  opzioni.unaVolta = true;
  opzioni.mostra = false;  // the posting's notices carry their own icons
  const int r = ChiediERipeti(risposte, esito, [&] {
    esito = EsitoPNota{};
    return operazione(risposte, esito);
  }, opzioni);
  MostraEsitoPNota(esito);
  return r;
}
