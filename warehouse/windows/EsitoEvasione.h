#pragma once
// The window side of a fulfilment run: the engine's questions asked through the one
// loop (ChiediERipeti), then its errors, notes, log and closing text shown. Shared by
// every window with an "Evasione".

#include <QLatin1Char>
#include <QString>

#include "core/engine/MdDiz.h"
#include "core/windows/ChiediERipeti.h"
#include "core/windows/MdErr.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/MsgBox.h"

// `run(in, out)` is the engine's call (0 when done). `in` carries the answers
// (`risposte`); `out` the question, the errors and the texts. Returns the engine's
// last result; what it says is shown already.
template <class Ingresso, class Esito, class Run>
int EseguiEvasione(Ingresso& in, Esito& out, Run run) {
  const QString titolo = QStringLiteral("Morvo");
  int esito = -1;
  {
    morvo::PointerGuard hourglass(morvo::PointerGuard::Hourglass);
    OpzioniChiedi chiedi;
    chiedi.mostra = false;  // the run's own ending below
    esito = ChiediERipeti(in.risposte, out, [&] { return run(in, out); }, chiedi);
  }
  VisErrore(out.generazione.erroreLog);
  VisErrore(out.errore);
  for (const Errore& e : out.generazione.movinvv.segnalazioni) VisErrore(e);
  if (esito != 0) {
    if (!out.errore.presente() && !out.avvisi.isEmpty()) morvo::MsgBox(out.avvisi.join(QLatin1Char('\n')), morvo::vbInformation, titolo);
    return esito;
  }
  for (const QString& a : out.avvisi)
    if (!a.trimmed().isEmpty()) morvo::MsgBox(a, morvo::vbInformation, titolo);
  if (!out.generazione.percorsoLog.isEmpty())
    morvo::MsgBox(DizionMsg(552) + QStringLiteral("!\n\n[") + out.generazione.percorsoLog + QLatin1Char(']'), morvo::vbInformation);
  if (!out.chiusura.isEmpty()) morvo::MsgBox(out.chiusura, morvo::vbInformation);
  return 0;
}
