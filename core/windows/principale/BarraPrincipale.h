#pragma once
// The bands and tools of the main window's bar: the menu bar, its pop-up bands,
// the three tool bars and the status bar, with the identifiers, names, captions,
// tool-tips and tags every other part addresses them by.
#include "platform/forms/ActiveBar.h"

// Fills `bar` with the main window's bands (the bar is empty before).
void CreaBarraPrincipale(morvo::ActiveBar& bar);

// The pictures of the main window's tool bars (zToolbar1, zToolbarA, zToolbarQ): each
// tool's picture key and image set are in its Tag ("Articles--2"); the icon is the
// theme's for what the tool does (ActBarIco).
void ImmaginiBarrePrincipali(morvo::ActiveBar& bar);
