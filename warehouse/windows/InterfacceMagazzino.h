#pragma once
// What the warehouse-document window is lent by folders after its own: the journal
// posting of its accompanying invoices, set at start-up by the accounting folder
// (RegistraContabilitaMagazzino). While it is empty, an accompanying invoice with the
// journal on is refused (message 9102), never written without its registration.
#include "warehouse/engine/ContabMov.h"

inline ContabilitaMov ContabilitaFattureMov;

#include <functional>

// The planning window, opened for the customer orders window's "Copia Dominio" (the
// order handed to planning), set at start-up by the planning folder: 0 when the window
// is open (or was already), -1 when it could not open (reported). While it is empty the
// tool stays disabled on the customer orders.
inline std::function<int()> ApriPianificazione;

class QString;
class QWidget;
namespace morvo {
class DataControl;
}

// The planning detail tree of a supplier order's row (the customer orders it serves,
// from its trace rows of `tabella`), shown over `finestra` for the row `righe` stands
// on, `nomeParte` the order's party; set at start-up by the planning folder. While it
// is empty the tool "Tracciabilità" of the orders stays disabled.
inline std::function<void(QWidget* finestra, morvo::DataControl* righe, const QString& nomeParte, const QString& tabella)>
    DettaglioPianifRiga;
