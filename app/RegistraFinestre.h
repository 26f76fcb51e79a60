#pragma once
// The openers and commands of every folder's windows, wired into the main window's
// dispatch, the interfaces slots and the hooks the lower folders lend: what the
// program does at start-up, and what the window walk test opens.
void RegistraFinestre();
