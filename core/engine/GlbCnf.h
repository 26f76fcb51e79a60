#pragma once
// Configuration switches of the company, as program-wide variables for the windows
// (the list is core/engine/Interruttori.h).
#include "core/engine/Interruttori.h"

#define MORVO_GLOBALE(tipo, nome, valore) inline tipo nome = valore;
MORVO_INTERRUTTORI(MORVO_GLOBALE)
#undef MORVO_GLOBALE

// Puts every switch back to its state before start-up (tests).
void ResetCnf();
