#pragma once
// The opener of the bill-of-materials editor, as the main window's commands call it:
// "Distinte Basi" (mode 2, the company's bills, right C2) and "Elab. Distinte Basi"
// (mode 8, the bills an import staged, right C8). One editor is open at a time, in
// either mode. 0 when the window is open, -1 after a refusal or a reported failure.
#include <QString>

namespace morvo {
class MainFrame;
}
class frmPrdDist;

int ElabDist(morvo::MainFrame* main, int mode, const QString& caption, frmPrdDist** opened = nullptr);

// Wires the two commands, and the article window's drawing card and tree, to these windows.
void RegistraDistinte();
