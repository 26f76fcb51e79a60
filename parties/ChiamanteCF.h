#pragma once
// The interface of the windows the party picker writes into lives with the pickers,
// so that the shared dialogs can offer it too.
#include "lookup/pickers/ChiamanteCF.h"

#include "platform/db/Connection.h"

// Writes a pending collection month into its party on the connection of the save
// that carries it (the head's transaction). 0, or -1 after a reported error.
int ScriviMeseRiba(morvo::db::Connection& cn, const MeseRibaCF& pending);
