#pragma once
// Company defaults, set at start-up, as program-wide variables for the windows (the
// list is core/engine/Interruttori.h).
#include "core/engine/Interruttori.h"

#define MORVO_GLOBALE(tipo, nome, valore) inline tipo nome = valore;
MORVO_DITTA(MORVO_GLOBALE)
#undef MORVO_GLOBALE
