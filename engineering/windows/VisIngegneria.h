#pragma once
// The openers of the windows of production engineering, as the main window's
// commands call them: each checks the user's right, makes the window, opens its
// lists, places it in the main window and translates it. 0 when the window is open
// (the main window then disables the command until it closes), -1 after a refusal or
// a reported failure.
#include <QString>

namespace morvo {
class MainFrame;
}

class frmPrdCC;
class frmPrdFasi;
class frmCalend;
class frmOper;
class frmSqlOp;

// "Centri di Lavoro" (right C2). `caption` is the command's caption.
int VisPrdCC(morvo::MainFrame* main, const QString& caption, frmPrdCC** opened = nullptr);
// "Schede di Lavoro" (right C2).
int VisPrdFasi(morvo::MainFrame* main, const QString& caption, frmPrdFasi** opened = nullptr);
// "Calendari Produttivi" (right C1).
int VisCalend(morvo::MainFrame* main, const QString& caption, frmCalend** opened = nullptr);
// "Operatori" (right C1).
int VisOper(morvo::MainFrame* main, frmOper** opened = nullptr);
// "Operatori - Badge, Barcode" (right C6).
int VisSqlOp(morvo::MainFrame* main, const QString& caption, frmSqlOp** opened = nullptr);

// Wires the main window's commands to these openers.
void RegistraIngegneria();
