#pragma once
// The engines' tests give answers as a user gives them: in the order the questions
// come (6 Yes, 7 No), each recorded under the question asked and the operation run
// again, as the windows' loop does.
#include <QVector>
#include <initializer_list>

#include "core/engine/EsitoOperazione.h"

namespace morvo::test {

// Runs `operazione` (0 done), answering each question it asks with the next of
// `ordine` while any is left; the last result. `risposte` ends with the answers given.
template <class Op>
int RispondiInOrdine(Risposte& risposte, const QVector<int>& ordine, const EsitoOperazione& esito, Op&& operazione) {
  int r = operazione();
  for (int i = 0; r != 0 && esito.chiede() && i < ordine.size(); ++i) {
    risposte.registra(esito.domanda, ordine[i] == 6);
    r = operazione();
  }
  return r;
}

// Yes to each of `domande`, `volte` times each: a run given every Yes it may ask for.
inline Risposte TuttiSi(std::initializer_list<int> domande, int volte = 1) {
  Risposte r;
  for (int i = 0; i < volte; ++i)
    for (const int d : domande) r.registra(d, true);
  return r;
}

}  // namespace morvo::test
