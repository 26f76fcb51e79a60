#pragma once
// The openers of the order schedule, one per side, and the menu commands that open them.
class frmScadOrd;

namespace morvo {
class MainFrame;
}

// "Scadenzario Ordini Cliente" (ocof 0) and "Scadenzario Ordini Fornitore" (ocof 1):
// the window registered under its side's key, its side lists open, its list empty,
// placed in the main window with the menu tool of its side held. 0, or -1 after the
// failure was reported (the window unloaded).
int ElabScadOrd(frmScadOrd* frm, int ocof, morvo::MainFrame* main);
inline int ElabScadOC(frmScadOrd* frm, morvo::MainFrame* main) { return ElabScadOrd(frm, 0, main); }
inline int ElabScadOF(frmScadOrd* frm, morvo::MainFrame* main) { return ElabScadOrd(frm, 1, main); }

void RegistraScadOrd();
