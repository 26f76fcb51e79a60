#pragma once
// The bands and tools of the main window's bar: the menu bar, its pop-up bands,
// the three tool bars and the status bar, with the identifiers, names, captions,
// tool-tips and tags every other part addresses them by.
#include "platform/forms/ActiveBar.h"

// Fills `bar` with the main window's bands (the bar is empty before).
void CreaBarraPrincipale(morvo::ActiveBar& bar);
