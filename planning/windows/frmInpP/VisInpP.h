#pragma once
// The opener of the planning window.
namespace morvo {
class MainFrame;
}
class frmInpP;

// "Pianificazione": the window registered as "Duemila" on the first plan and its
// settings row, its lists empty, placed in the main window with the menu tool held
// while it is open. With no plan, or a first plan without its settings row, message
// 10 and no window (nothing left registered, the menu tool usable). 0, or -1 after the
// failure was reported. `opened` gets the window.
int ElabPianiff(morvo::MainFrame* main, frmInpP** opened = nullptr);
