#pragma once
// The generation of a target document as a fulfilment window runs it: the main
// window's progress bar follows the run, and once it has ended the user is told its
// failure and where its process log is.
#include "stock/engine/MovInvv.h"

// The main window's progress bar as the progress of a run: nothing when no main
// window is registered, or for a run on another thread than the window's.
Avanzamento BarraPrincipale();

// GeneraDocumento on a connection of the signed-in company's article catalog, with
// the main window's progress bar when the request has no progress of its own; the
// failures and the log's place are told after it. Its result.
int GeneraDaFinestra(const RichiestaGenerazione& richiesta, EsitoGenerazione& out);
