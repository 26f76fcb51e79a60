#pragma once
// The opener of the supplier-order issue and the menu command that opens it.
class frmOForn;

namespace morvo {
class MainFrame;
}

// "Emiss. Ordini Fornitore": the window registered as "Duemilauno" on the first plan,
// its lists empty, placed in the main window with the menu tool held while it is open.
// 0, or -1 after the failure was reported (the window unloaded).
int ElabOForn(frmOForn* frm, morvo::MainFrame* main);

void RegistraOForn();
