#pragma once
// The opener of the production plans and the menu commands of the planning folder.
class frmPP;

namespace morvo {
class MainFrame;
}

// "Piani Produttivi": the plans listed and the calendars for the card, the window
// placed in the main window with the menu tool held while it is open. 0, or -1 after
// the failure was reported (the window unloaded). `opened` gets the window.
int ElabPianiProd(morvo::MainFrame* main, frmPP** opened = nullptr);

// The menu commands "Piani Produttivi" and "Pianificazione", and the hand-over of a
// customer order to planning.
void RegistraPianificazione();
