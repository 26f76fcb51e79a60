#pragma once
// User rights: the module rights A1..A6 of tbUtenti shape the main window's bands
// and tools once after the log-in; the window rights C1..C10 are checked each time
// a menu tool opens a window. The users ADMIN and SERVICE pass every window check.
// The rights are read by core/engine/MdAccesso.h.
#include "platform/db/Recordset.h"
#include "platform/forms/ActiveBar.h"

// True when the signed-in user may open a window guarded by right `right` (1..10).
// A right at 0 gives message 140, a user not found message 149, and any error (a
// database that cannot be read) is reported and denies.
bool VerifUT(int right);

// The right of tbUtenti that lets a user change rows through the user query dialog
// (UPDATE): C10, which no window checks and the users' rows hold at 0 unless given.
inline constexpr int kDirittoModificaQuery = 10;
// True when the signed-in user may change rows through the user query dialog: the
// user of the log-in's own record holds right kDirittoModificaQuery at 1. The user
// name gives nothing by itself (a user created as SERVICE has no more rights than
// its record says).
bool VerifUTQuery();

// Switches the production part of the main window's bar off; mode 1 keeps the
// settings band usable. 0 when done, -1 after reporting an error.
int DisattivaProd(morvo::ActiveBar& bar, int mode);

// Sets AbilBase .. AbilLP from the user's row (a right is granted unless its column
// holds 0) and applies the module rights to the main window's bar: the bands and
// tools each right allows, the Industry 4.0 and utilities menus by TECN40 and
// MENUTIL of PRODUZ tbConf, and the buttons of "zToolbar1" (with CnfBarraPuls). A
// band or tool the bar lacks throws MorvoError (the start-up's own error).
void DirittiMenu(morvo::ActiveBar& bar, const morvo::db::Recordset& utente, int tecn40, int menutil);
