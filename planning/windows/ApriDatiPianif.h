// The data controls the planning window and the supplier-order issue open when they
// load: the plans, the settings, the window's rows, their traces and the suppliers.
#pragma once

#include <QWidget>
#include <initializer_list>
#include <memory>

#include "core/engine/MdRicerca.h"
#include "platform/db/Connection.h"
#include "platform/forms/DataControl.h"

struct DatoPianif {
  morvo::DataControl* dc = nullptr;
  CondizioneSql q;
  bool clienti = false;  // on the customers' database, not production's
};

// Opens each control on its statement, in order, through the window's connections
// (opened on first use): false at the first that fails, or when the window went.
bool ApriDatiPianif(QWidget* finestra, std::initializer_list<DatoPianif> dati, std::shared_ptr<morvo::db::Connection>& cnProduz,
                    std::shared_ptr<morvo::db::Connection>& cnClienti);
