#include "accounting/windows/VisPNota.h"

#include "core/engine/MdDiz.h"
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

int EseguiConDomande(const std::function<int(const QMap<int, int>& risposte, EsitoPNota& esito)>& operazione) {
  QMap<int, int> risposte;
  for (;;) {
    EsitoPNota esito;
    const int r = operazione(risposte, esito);
    // Each question is asked once: one asked again is the operation's fault, shown as
    // its failure would be.
    if (r != 0 && esito.domanda != 0 && !esito.errore.presente() && !risposte.contains(esito.domanda)) {
      risposte.insert(esito.domanda, MsgBox(DizionMsg(esito.domanda), vbYesNo | vbQuestion, kMorvo));
      continue;
    }
    MostraEsitoPNota(esito);
    return r;
  }
}
