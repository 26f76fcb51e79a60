#pragma once
// Opening the article window, and the main window's command that does it.
#include <QString>

class frmPrdArt;

namespace morvo {
class MainFrame;
}

// Prepares, fills and shows the article window: mode "PR" from the menus, "A" a
// read-only view, "CA" and "AA" from other bands; an article code opens the list on
// that article alone. 0 when shown; -1 after a reported failure (the window is
// unloaded).
int VisPrdArt(const QString& mode, frmPrdArt* window, const QString& code, morvo::MainFrame* main);

// Wires the menu tool "Articoli" of the main window (right C2, then the window in
// mode "PR" on the whole list).
void RegistraArticoli();
