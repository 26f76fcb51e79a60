#pragma once
// The opener of the production sheets: from the main window's command "Schede
// Produzione" (band "Analisi", right C7) for every sheet, and from the article card's
// tool "Scheda Produzione" for the sheets of its article.
#include <QString>

namespace morvo {
class MainFrame;
}
class QWidget;
class frmProdArt;

// Opens `w` on the sheets of article `articolo` (0: every sheet); `editabile`: the
// article card was open for editing, so sheets may be created and duplicated. The
// code and description are the article's, for its new sheets. 0 when the window is
// open, -1 after a reported failure (the window is then unloaded).
int VisAnalisiSdPrd(frmProdArt* w, qlonglong articolo, const QString& codice, const QString& descrizione, bool editabile,
                    morvo::MainFrame* main = nullptr);

// The texts of these windows in the user's language.
void TraduciSchedeProd(QWidget* w);

// Wires the main window's command and the article card's tool to the opener.
void RegistraSchedeProduzione();
