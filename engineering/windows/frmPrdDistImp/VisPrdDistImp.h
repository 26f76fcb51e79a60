#pragma once
// The openers of the import window: "Importazione Distinte Basi" (mode "1") and
// "Genera Commesse/Carichi Produz." (mode "2"), both under right C8.
#include <QString>

namespace morvo {
class MainFrame;
}
class frmPrdDistImp;

// Opens the window in `mode` (1 or 2) captioned `caption`; 0 when it opened.
int ElabDistImp(morvo::MainFrame* main, int mode, const QString& caption, frmPrdDistImp** opened = nullptr);
// Wires both commands of the band "Utilità".
void RegistraImportDistinte();
