#pragma once
// What the windows of production engineering share: the search typed in a list's
// box, the tools of a second tool bar, the tools of the main window given back at
// close, the list read again when the window is back in front.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <initializer_list>

#include "core/engine/Catalogo.h"
#include "lookup/windows/ElencoScheda.h"
#include "platform/forms/ActiveBar.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DataControl.h"

class QBoxLayout;

namespace morvo {
class MainFrame;
}

// The search of a list box: the first row the engine finds for the typed text
// (`primo`, on a connection to `catalogo`; Null for none) becomes the list's current
// row, found by the key column `chiave`. An empty box, "*" or "%" moves nothing; a
// text that finds nothing gives message 224 and takes back the last character typed
// (with CnfRicTab the whole text).
void CercaInElenco(morvo::DataControl* dc, morvo::MaskEdBox* box, const Catalogo& catalogo, const QString& chiave,
                   const std::function<QVariant(morvo::db::Connection&, const QString&)>& primo);

// A tool bar of its own (a band "Principale" of a new bar named `nome`) placed in
// `layout`: its tools, as VoceBarra lists them.
morvo::ActiveBar* BarraSeconda(QWidget* owner, const QString& nome, std::initializer_list<VoceBarra> tools, QBoxLayout* layout);

// The main window's tools that opened a window, given back (enabled) as it closes;
// a tool the main window lacks is passed over.
void RiabilitaStrumenti(morvo::MainFrame* main, std::initializer_list<std::pair<const char*, const char*>> bandTools);
// The same tools disabled, while the window is open.
void DisabilitaStrumenti(morvo::MainFrame* main, std::initializer_list<std::pair<const char*, const char*>> bandTools);

// Calls `f` whenever `window` becomes the active window of the main window's area.
void AllAttivazione(morvo::MainFrame* main, QWidget* window, std::function<void()> f);

// The key of a data control's current row, Null when it has none.
QVariant ChiaveCorrente(morvo::DataControl* dc, const QString& chiave);
