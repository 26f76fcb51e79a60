#pragma once
// The openers of the warehouse-document window and the menu commands that open it.
#include <QVector>

class frmPrdMov;

namespace morvo {
class MainFrame;
}

// Makes a new window the editor of one kind: 2 warehouse movements ("Movimenti"),
// 12 delivery notes, 8 goods-received notes, 13 accompanying invoices. Registers it
// under the kind's key ("Due", "Dodici", "Otto", "Tredici"), opens its list of the
// working year and its empty lines, shows the tools of the kind, places it in the
// main window. 0, or -1 after the failure was reported (the window unloaded).
int ElabMovDoc(frmPrdMov* frm, int kind, morvo::MainFrame* main);
// "Movimenti": the window on the warehouse movements.
int ElabMov(frmPrdMov* frm, morvo::MainFrame* main);

// The glossary messages of the window's design texts.
QVector<int> GlossarioMov();

// The menu commands "Movimenti", "D.D.T.", "D.D.T. di Carico" and "Fatture Accompagn.".
void RegistraPrdMov();
