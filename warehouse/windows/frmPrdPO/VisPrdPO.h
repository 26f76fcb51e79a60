#pragma once
// The opener of the quote and order window, and the menu commands that open it.
#include <QString>
#include <QVector>

#include "core/engine/MdRicerca.h"

class frmPrdPO;

namespace morvo {
class MainFrame;
}

// Makes a new window the editor of one kind: 5 quotes, 6 customer orders, 7 supplier
// orders, 4000 requests for quotation, 4001 the confirmation view of the customer
// orders (written back as 6). Registers it under the kind's key ("Cinque", "Sei",
// "Sette", "Quattromila"; the confirmation view shares "Sei", so it and the customer
// orders are never open together), opens its list and its empty rows, shows the
// tools of the kind, places it in the main window and disables the menu tool that
// opened it until it closes. `filtro` a further condition of the list, its values as
// parameters ($1 ...; the program's own callers give none); `apriNC` shows the
// non-conformity button of a supplier order. 0, or -1 after the failure was reported
// (the window unloaded).
int VisPrdPO(frmPrdPO* frm, int& kind, morvo::MainFrame* main, const CondizioneSql& filtro, const QString& caption, int apriNC);

// The glossary messages of the window's design texts (its bars, list, card and
// grids), applied once it is set up for its kind.
QVector<int> GlossarioPO();

// The menu commands "Preventivi", "Ordini Cliente", "Ordini Fornitore", "Conf. Ord.
// Cliente" and "Rich. Off. Fornitore".
void RegistraPrdPO();
