#pragma once
// The interface of the windows the line-entry dialog writes into lives with the
// pickers, so that the shared dialogs can offer it too.
#include "lookup/pickers/ChiamanteSeekA.h"
