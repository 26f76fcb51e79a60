#pragma once
// The one window-side loop of an operation that asks: run it; on a question, ask it
// in the user's language with no transaction open, record the answer and run it
// again from the start; then show its error, its refusal, or (done) its notices.
// Every window whose engine asks runs it through here.
#include <QString>
#include <functional>

#include "core/engine/EsitoOperazione.h"

// How a question is asked: true for Yes. The program shows a Yes/No box; a test may
// put its own (see `ChiedenteDiProva`).
using Chiedente = std::function<bool(int numero, const QString& testo)>;

// The box's buttons and icon for a question: the one icon rule (76, a row or record
// to be lost, warns; every other question asks).
int StileDomanda(int numero);
// The box's button and icon for a notice that is message `numero` (0 none): an OK
// button, the question mark where AvvisoInterroga says so, information otherwise.
int StileAvviso(int numero);
// The question's text in the user's language: the engine's own text, or the
// message's with each argument under it in brackets.
QString TestoDomanda(const EsitoOperazione& esito);

struct OpzioniChiedi {
  // Run before each question is asked (a window puts back what the run changed on screen).
  std::function<void()> primaDiChiedere;
  // Each question asked once: one asked again is the operation's fault, shown as its
  // error (the operations that meet every question once, as the postings).
  bool unaVolta = false;
  // Whether the loop shows the error, the refusal and the notices itself; a window
  // that shows them with more of its own leaves them to itself.
  bool mostra = true;
};

// Runs `operazione` (0 when done; it reads `risposte` and fills `esito`) until it
// neither asks nor is answered; returns its last result. `esito`'s own members are
// cleared before each run.
int ChiediERipeti(Risposte& risposte, EsitoOperazione& esito, const std::function<int()>& operazione,
                  const OpzioniChiedi& opzioni = {});
// The same for an operation whose parts keep answers of their own (two parts that may
// ask the same number): `registra` puts each answer where the part that asked reads it.
int ChiediERipeti(const std::function<void(int domanda, bool si)>& registra, EsitoOperazione& esito,
                  const std::function<int()>& operazione, const OpzioniChiedi& opzioni = {});

// What the loop shows once the operation has ended: the error, the refusal, the
// notices (after a refusal or a success; none after an error).
void MostraEsito(const EsitoOperazione& esito);
// The notices alone, one box each, with their icons.
void MostraAvvisi(const EsitoOperazione& esito);

// Puts `chiedente` in place of the box for its lifetime (tests; the windows' own
// tests answer the boxes instead).
class ChiedenteDiProva {
 public:
  explicit ChiedenteDiProva(Chiedente chiedente);
  ~ChiedenteDiProva();
  ChiedenteDiProva(const ChiedenteDiProva&) = delete;
  ChiedenteDiProva& operator=(const ChiedenteDiProva&) = delete;

 private:
  Chiedente prima_;
};
