#pragma once
// What a window that writes an invoice does with its journal posting: it runs the
// operation that writes the document and posts it (one transaction, opened and
// committed by the operation) with the ask-and-run-again protocol, and tells the
// posting's messages once the transaction has ended.
#include <functional>

#include "accounting/engine/MdPNota.h"

// Shows what a posting has to tell, after its transaction: the refusal, or the
// messages one by one (with their icons, StileAvviso), and the failure (VisErrore).
void MostraEsitoPNota(const EsitoPNota& esito);

// A posting run through the one loop (ChiediERipeti): a run that ends with a question
// (`esito.domanda`, its transaction rolled back) has it asked and runs again with the
// answer in `risposte` (the operation hands each procedure the answers of its own
// questions: 211 to GestPNota1, 112 to GestIntra); each question is asked once. Then
// the outcome is shown. The result of the last run: 0 done, -1 refused or failed.
int EseguiConDomande(const std::function<int(const Risposte& risposte, EsitoPNota& esito)>& operazione);
