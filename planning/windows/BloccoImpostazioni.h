// The settings row of a plan held while its criteria are changed, shared by the
// planning window and the supplier-order issue: both change the same row, so both
// take and give back its record lock the same way.
#pragma once

#include <QVariant>
#include <memory>

#include "core/engine/MdRicerca.h"
#include "platform/db/Connection.h"
#include "platform/forms/DataControl.h"

// Whether the data control stands on a row.
bool RigaCorrente(const morvo::DataControl* dc);

class BloccoImpostazioni {
 public:
  bool Bloccato() const { return lock_; }
  // The connection the lock is held on (empty before the first lock).
  const std::shared_ptr<morvo::db::Connection>& Connessione() const { return lockConn_; }
  // Takes the record lock of the settings row `codice`, the one `dc` stands on, and
  // shows only that row: false when another workstation holds it (it was told who).
  bool Prendi(morvo::DataControl* dc, int codice);
  // Saves, releases and puts the list back on the row: non-zero when that failed,
  // the lock flag then left as the release left it.
  int Rilascia(morvo::DataControl* dc);
  // The lock is no longer counted on (the release was asked, whatever it answered).
  void Lascia() { lock_ = false; }
  // On closing the window: releases whatever happens (the lock goes with its
  // connection anyway), after the bound boxes were saved when `salvaCaselle`.
  void Chiudi(morvo::DataControl* dc, bool salvaCaselle);

 private:
  bool lock_ = false;
  CondizioneSql savedSql_;
  QVariant savedPos_;
  std::shared_ptr<morvo::db::Connection> lockConn_;
};
