/*
 * Runs an operation over and over until it stops asking, handing each answer to the caller's store
 * before the next run, and then shows how it ended. Questions pass through one program-wide
 * function that can be replaced, with a Yes/No box used while it is empty. Both forms of the loop
 * meet in the one that takes `registra`.
 */
#include "core/windows/ChiediERipeti.h"

#include <QHash>
#include <QLatin1Char>

#include "core/engine/MdDiz.h"
#include "core/windows/MdErr.h"
#include "platform/forms/MsgBox.h"
#include "platform/sys/MorvoError.h"

using namespace morvo;

namespace {

const QString kMorvo = QStringLiteral("Morvo");

Chiedente& ChiedenteAttuale() {
  static Chiedente c;
  return c;
}

bool Chiedi(int numero, const QString& testo) {
  if (const Chiedente& c = ChiedenteAttuale()) return c(numero, testo);
  return MsgBox(testo, StileDomanda(numero), kMorvo) == vbYes;
}

}  // namespace

int StileDomanda(int numero) { return vbYesNo | (numero == 76 ? vbExclamation : vbQuestion); }

int StileAvviso(int numero) { return vbOKOnly | (AvvisoInterroga(numero) ? vbQuestion : vbInformation); }

QString TestoDomanda(const EsitoOperazione& esito) {
  if (!esito.testoDomanda.isEmpty()) return esito.testoDomanda;
  QString t = DizionMsg(esito.domanda);
  for (const QString& a : esito.argomentiDomanda) t += QStringLiteral("\n\n[") + a + QLatin1Char(']');
  return t;
}

int ChiediERipeti(Risposte& risposte, EsitoOperazione& esito, const std::function<int()>& operazione,
                  const OpzioniChiedi& opzioni) {
  return ChiediERipeti([&](int domanda, bool si) { risposte.registra(domanda, si); }, esito, operazione, opzioni);
}

int ChiediERipeti(const std::function<void(int domanda, bool si)>& registra, EsitoOperazione& esito,
                  const std::function<int()>& operazione, const OpzioniChiedi& opzioni) {
  QHash<int, bool> chieste;
  int r = -1;
  // Without `unaVolta` only a run that asks nothing ends the loop, so the operation must find the
  // recorded answer on its next run.
  for (;;) {
    esito = EsitoOperazione{};
    r = operazione();
    // A question means nothing was written, whatever the operation returned with it.
    if (!esito.chiede()) break;
    // Questions are told apart by number alone: the same number with other arguments counts as
    // asked again.
    if (opzioni.unaVolta && chieste.contains(esito.domanda)) {
      esito.errore = Errore{MorvoError(ERR_INVALID_CALL, QStringLiteral("ChiediERipeti"), ErrorText(ERR_INVALID_CALL)),
                            QStringLiteral("Sect. ChiediERipeti()")};
      r = -1;
      break;
    }
    if (opzioni.primaDiChiedere) opzioni.primaDiChiedere();
    chieste.insert(esito.domanda, true);
    registra(esito.domanda, Chiedi(esito.domanda, TestoDomanda(esito)));
  }
  if (opzioni.mostra) MostraEsito(esito);
  return r;
}

void MostraEsito(const EsitoOperazione& esito) {
  if (esito.errore.presente()) {
    VisErrore(esito.errore);
    return;
  }
  // A refusal without a text of its own gives way to the notices: with number 8, no text and one
  // notice, only the notice appears.
  if (esito.rifiuto != 0 && (!esito.testoRifiuto.isEmpty() || esito.avvisi.isEmpty()))
    MsgBox(esito.testoRifiuto.isEmpty() ? DizionMsg(esito.rifiuto) : esito.testoRifiuto, vbInformation, kMorvo);
  MostraAvvisi(esito);
}

void MostraAvvisi(const EsitoOperazione& esito) {
  // Blank notices are skipped here, not filtered out beforehand, so that `i` still matches the
  // number numeroAvviso gives.
  for (int i = 0; i < esito.avvisi.size(); ++i)
    if (!esito.avvisi.at(i).trimmed().isEmpty()) MsgBox(esito.avvisi.at(i), StileAvviso(esito.numeroAvviso(i)), kMorvo);
}

// The previous function is saved before the new one takes its place. Nested objects must end in
// reverse order, or an older function comes back too late.
ChiedenteDiProva::ChiedenteDiProva(Chiedente chiedente) : prima_(std::move(ChiedenteAttuale())) {
  ChiedenteAttuale() = std::move(chiedente);
}

ChiedenteDiProva::~ChiedenteDiProva() { ChiedenteAttuale() = std::move(prima_); }
