/*
 * Runs a document generation for a window and reports its outcome once GeneraDocumento has
 * returned: first the log's error, then the run's own, then the notices in out.movinvv, and last
 * the log's path. The main window's progress bar steps in only when the request has no progress
 * callback.
 */
#include "stock/windows/VisGenerazione.h"

#include <QPointer>
#include <QProgressBar>
#include <QThread>

#include "core/engine/Catalogo.h"
#include "core/engine/ContestoDitta.h"
#include "core/engine/MdDiz.h"
#include "core/windows/CollForm.h"
#include "core/windows/MdErr.h"
#include "platform/forms/MsgBox.h"

using namespace morvo;

Avanzamento BarraPrincipale() {
  QWidget* zero = CollForm.Find(QStringLiteral("Zero"));
  // a run on a worker thread (a service) leaves the window alone
  if (!zero || zero->thread() != QThread::currentThread()) return {};
  // The returned callback holds the bar weakly: if the bar is destroyed during a run, later steps
  // do nothing.
  QPointer<QProgressBar> bar = zero->findChild<QProgressBar*>(QStringLiteral("ProgressBar1"));
  if (!bar) return {};
  // the bar is the run's from its first step on
  return [bar, primo = true](int valore) mutable {
    if (!bar) return;
    if (primo) bar->setRange(0, 100);
    primo = false;
    bar->setValue(valore);
  };
}

int GeneraDaFinestra(const RichiestaGenerazione& richiesta, EsitoGenerazione& out) {
  // The request is const, so the default progress goes into a copy.
  RichiestaGenerazione r = richiesta;
  if (!r.avanzamento) r.avanzamento = BarraPrincipale();
  const int esito = GeneraDocumento(*Catalogo::Articoli().connessione(), ContestoDaGlobali(), r, out);
  VisErrore(out.erroreLog);
  VisErrore(out.errore);
  for (const Errore& e : out.movinvv.segnalazioni) VisErrore(e);
  if (!out.percorsoLog.isEmpty()) MsgBox(DizionMsg(552) + QStringLiteral("!\n\n[") + out.percorsoLog + QLatin1Char(']'), vbInformation);
  return esito;
}
