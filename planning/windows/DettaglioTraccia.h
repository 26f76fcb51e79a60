// The traceability detail of a proposal, as the planning window and the
// supplier-order issue show it: the proposal on top, under it the customer-order
// rows that asked for it.
#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

#include "platform/db/Recordset.h"
#include "platform/forms/DataControl.h"

// Shows the detail of the row `dc` stands on (its article in `campoArticolo`), with
// the rows `righe` gives for it; nothing when `dc` stands on no row.
void MostraDettaglioTraccia(QWidget* padre, morvo::DataControl* dc, const QString& campoArticolo,
                            const std::function<QStringList(const morvo::db::Recordset& rs)>& righe);
// A trace row: the quantity it asked for and the order row it came from.
QString TestoTraccia(double quantita, int riford);
// The order of a trace row: its date, customer and name.
QString TestoOrdineTraccia(const QString& data, long cliente, const QString& nominativo);
// Right aligned in `n` characters, cut to `n` when longer.
QString Destra(const QString& testo, int n);
