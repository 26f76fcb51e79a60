#pragma once
// "Spazio" of a rows grid whose rows another workstation may hold (the job orders, the
// picking lists): the rows it moves are locked first, then the shift and the empty row
// are written in one transaction on the rows' connection. A row held elsewhere stops
// it whole; the empty row is kept only when it came.
#include <QString>
#include <QVariantMap>
#include <functional>

#include "core/engine/Errore.h"

namespace morvo {
class DataGrid;
namespace db {
class Connection;
class Recordset;
}  // namespace db
}  // namespace morvo

// `blocca` takes the record locks of the rows the shift moves (it throws the refusal);
// `codice` the window code, `valori` the fields the empty row takes, `unita` the unit
// of the grid's tool "UM" (empty: none). The error in `err`, the rows to be read
// again then.
void SpazioBloccato(morvo::DataGrid* griglia, morvo::db::Recordset& righe, const QString& codice, const QVariantMap& valori,
                    const QString& unita, const std::function<void(morvo::db::Connection&)>& blocca, Errore& err);
