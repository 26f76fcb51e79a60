#pragma once
// The one shape of an operation that can ask, refuse or tell: what every engine
// result holds (by deriving from `EsitoOperazione`) and the one type its answers
// come back in (`Risposte`). The window runs the operation through the one loop
// (core/windows/ChiediERipeti.h): a question is asked with no transaction open, its
// answer recorded and the operation run again from the start.
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

#include "core/engine/Errore.h"

// The answers given so far, by question number. A question an operation meets more
// than once in one run (one per line) has one answer per time, in the order met.
class Risposte {
 public:
  // The answer to the next time `domanda` is met.
  void registra(int domanda, bool si) { r_[domanda].append(si); }
  // The answer to the `volta`-th time (from 0) `domanda` is met; none when not given yet.
  std::optional<bool> si(int domanda, int volta = 0) const {
    const auto it = r_.constFind(domanda);
    if (it == r_.constEnd() || volta < 0 || volta >= it->size()) return std::nullopt;
    return it->at(volta);
  }
  // How many times `domanda` was answered.
  int volte(int domanda) const { return int(r_.value(domanda).size()); }
  bool contiene(int domanda) const { return r_.contains(domanda); }
  bool vuote() const { return r_.isEmpty(); }
  bool operator==(const Risposte&) const = default;

 private:
  QHash<int, QVector<bool>> r_;
};

// The answers read in the order one run meets its questions: the n-th time a question
// is met takes the n-th answer given to it. A run that meets a question not answered
// yet stops with it as its question.
class LetturaRisposte {
 public:
  explicit LetturaRisposte(const Risposte& r) : r_(r) {}
  std::optional<bool> prossima(int domanda) { return r_.si(domanda, letti_[domanda]++); }
  void ricomincia() { letti_.clear(); }

 private:
  const Risposte& r_;
  QHash<int, int> letti_;
};

// What an operation gives back besides its own values. At most one of the error, the
// refusal and the question is set; then nothing was written.
struct EsitoOperazione {
  Errore errore;               // a failure
  int rifiuto = 0;             // the message number that refused the input
  // The refusal's text as the engine made it (with what it names); empty: the message's
  // own, or the engine gave the text among the notices.
  QString testoRifiuto;
  int domanda = 0;             // the Yes/No question to ask, then run again with its answer
  QStringList argomentiDomanda;  // what the question names, each shown under its text in brackets
  QString testoDomanda;        // the question's whole text when the engine made it; empty: the message's own
  QStringList avvisi;          // notices to show once the transaction has ended
  // The message number of each notice that is one, by its place in `avvisi` (missing or
  // 0: none); the notice's icon follows it (AvvisoInterroga).
  QVector<int> numeriAvvisi;

  bool chiede() const { return domanda != 0 && !errore.presente(); }
  bool rifiutato() const { return rifiuto != 0; }
  // A refusal as most engines give it: the number and the text in the context's language.
  void rifiuta(int numero, const QString& testo = QString()) {
    rifiuto = numero;
    testoRifiuto = testo;
  }
  // A notice that is message `numero`, its whole text in the context's language.
  void avvisa(int numero, const QString& testo) {
    numeriAvvisi.resize(avvisi.size());
    avvisi << testo;
    numeriAvvisi << numero;
  }
  int numeroAvviso(int i) const { return i >= 0 && i < numeriAvvisi.size() ? numeriAvvisi.at(i) : 0; }
  bool avvisato(int numero) const { return numero != 0 && numeriAvvisi.contains(numero); }
  // Another operation's notices after these, each with its number.
  void aggiungiAvvisi(const EsitoOperazione& altro) {
    for (int i = 0; i < altro.avvisi.size(); ++i) avvisa(altro.numeroAvviso(i), altro.avvisi.at(i));
  }
};

// The one icon rule of the notices: those that tell of something the user should check
// in what was done (104 a purchase without its supplier's number, 106 a registration
// kept by hand, 107 one printed already) come with the question mark, the others as
// information.
inline bool AvvisoInterroga(int numero) { return numero == 104 || numero == 106 || numero == 107; }
