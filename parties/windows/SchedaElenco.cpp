/*
 * Switches a data control between a list and one record of it. Opening remembers the list's query
 * and the row's key; Chiudi saves, releases the lock and runs that query again on the same row,
 * while Rilascia lets go without bringing the list back. A row just created is remembered apart,
 * so that CancellaNuova can remove it once the record is closed. open_ and lock_ are separate,
 * since a record can be open without its lock.
 */
#include "parties/windows/SchedaElenco.h"

#include "core/windows/MdBloccoRecord.h"
#include "core/windows/MdErr.h"
#include "platform/forms/MousePointer.h"

using namespace morvo;

namespace {

// Texts are quoted and everything else is written as a whole number, so a key must be a text or an
// integer.
QString letterale(const QVariant& v) {
  if (v.typeId() == QMetaType::QString) return db::QuoteLiteral(v.toString());
  return v.isNull() ? QStringLiteral("NULL") : QString::number(v.toLongLong());
}

}  // namespace

bool VaiA(db::Recordset& rs, const QString& key, const QVariant& value) {
  if (!rs.IsOpen() || rs.RecordCount() == 0 || value.isNull()) return false;
  rs.MoveFirst();
  rs.Find(db::CheckedColumn(key) + QStringLiteral(" = ") + letterale(value));
  if (!rs.Eof()) return true;
  // A failed search leaves the cursor at the end, so it goes back to the first row and the caller
  // still has a current one.
  rs.MoveFirst();
  return false;
}

void RiapriSu(DataControl* dc, const QString& key, const QVariant& value) {
  dc->Refresh();
  if (dc->Recordset()) VaiA(*dc->Recordset(), key, value);
}

int SchedaElenco::Apri(const QString& table, const QString& key, bool nuovo) { return apri(table, key, nuovo, true); }

int SchedaElenco::apri(const QString& table, const QString& key, bool nuovo, bool locked) {
  if (open_) return 0;
  const std::shared_ptr<db::Recordset> list = dc_->Recordset();
  if (!list || !list->IsOpen() || list->RecordCount() == 0 || list->Eof() || list->Bof()) return -1;
  ErrSection s(QStringLiteral("Sect. SSTab1_Click()"));
  return s.run([&] {
    const QVariant value = list->Value(key);
    // The query is taken now because the data control is handed to the lock service below, and
    // Chiudi needs it to rebuild the list.
    listSql_ = list->Source();
    listParams_ = list->Params();
    listInfo_ = list->Info();
    const CondizioneSql sql = RigaSola(table, key, value);
    // A "*" asks for the row without its lock.
    saved_ = locked ? CondizioneSql{} : CondizioneSql{QStringLiteral("*"), {}};
    if (BlockRdAdoTB(lockConn_, dc_, saved_, sql, lock_, QVariant()) != 0) return -1;
    // The state changes only after the service has succeeded; a refusal leaves the record closed.
    key_ = key;
    keyValue_ = value;
    openTable_ = table;
    open_ = true;
    nuovo_ = nuovo;
    // A record of the user's: no "Crea" row to remove any more.
    if (!nuovo) nuovaChiave_ = QVariant();
    return 0;
  });
}

void SchedaElenco::NuovaRiga(const QVariant& key, bool elencoPrima) {
  nuovaChiave_ = key;
  // The earlier list is forgotten first, so a call that keeps none cannot bring back an old one.
  elencoPrima_ = false;
  primaSql_.clear();
  primaParams_.clear();
  primaRiga_ = QVariant();
  const std::shared_ptr<db::Recordset> list = dc_->Recordset();
  if (!elencoPrima || !list || !list->IsOpen() || list->Source().isEmpty()) return;
  elencoPrima_ = true;
  primaSql_ = list->Source();
  primaParams_ = list->Params();
  primaInfo_ = list->Info();
  // Without a current row primaRiga_ stays Null; VaiA then finds nothing and the list opens on its
  // first row.
  if (!keyColumn_.isEmpty() && list->RecordCount() > 0 && !list->Eof() && !list->Bof() && list->HasField(keyColumn_))
    primaRiga_ = list->Value(keyColumn_);
}

QVariant SchedaElenco::ChiaveNuova() const {
  if (nuovaChiave_.isNull() || keyValue_.isNull()) return QVariant();
  // The record shown must be the very row the insert gave.
  if (keyValue_.toString() != nuovaChiave_.toString()) return QVariant();
  return nuovaChiave_;
}

bool SchedaElenco::CancellaNuova(const std::function<int(const QVariant&)>& elimina) {
  const QVariant key = ChiaveNuova();
  if (key.isNull() || open_) return false;
  // Forgotten before the attempt, so a second call does nothing, even after a refusal.
  nuovaChiave_ = QVariant();
  int refusal = 0;
  ErrSection s(QStringLiteral("Sect. SSTab1_Click()"));
  const int r = s.run([&] {
    PointerGuard hourglass(PointerGuard::Hourglass);
    refusal = elimina(key);
    // A refusal is no error of the section, which ends with 0; the final test therefore looks at
    // both values.
    if (refusal != 0) return 0;
    if (elencoPrima_) {
      auto rs = std::make_shared<db::Recordset>();
      rs->OpenParams(primaSql_, primaParams_, primaInfo_);
      dc_->SetRecordset(rs);
      if (!VaiA(*rs, keyColumn_, primaRiga_) && rs->RecordCount() > 0) rs->MoveFirst();
    } else {
      dc_->Refresh();
    }
    return 0;
  });
  elencoPrima_ = false;
  return r == 0 && refusal == 0;
}

int SchedaElenco::Blocca() {
  if (!open_ || lock_) return 0;
  ErrSection s(QStringLiteral("Sect. OnOff()"));
  return s.run([&] {
    // Left empty, unlike the "*" apri passes for an unlocked row, so this call asks for the lock.
    CondizioneSql saved;
    return BlockRdAdoTB(lockConn_, dc_, saved, RigaSola(openTable_, key_, keyValue_), lock_, QVariant());
  });
}

int SchedaElenco::Chiudi() {
  if (!open_) return 0;
  ErrSection s(QStringLiteral("Sect. SSTab1_Click()"));
  return s.run([&] {
    dc_->CommitBound();
    // Read beforehand, because the service is handed lock_ and may clear it even when the save
    // fails.
    const bool locked = lock_;
    // The list comes back below, with its own values: the lock service only saves
    // and releases.
    saved_ = {QStringLiteral("*"), {}};
    QString none;
    if (SBlockRdAdoTB(lockConn_, dc_, saved_, lock_, none, QVariant()) != 0) {
      // A save the server refused keeps the record, its lock and the edit.
      if (locked && dc_->Recordset() && dc_->Recordset()->HoldsLocks()) lock_ = true;
      // Only a record still locked stops the close; without a lock the list comes back even after
      // a failure.
      if (lock_) return -1;
    }
    open_ = false;
    nuovo_ = false;
    auto rs = std::make_shared<db::Recordset>();
    rs->OpenParams(listSql_, listParams_, listInfo_);
    dc_->SetRecordset(rs);
    VaiA(*rs, key_, keyValue_);
    return 0;
  });
}

void SchedaElenco::Rilascia() {
  if (!open_) return;
  // Cleared first, so the record counts as closed whatever fails below.
  open_ = false;
  nuovo_ = false;
  try {
    dc_->CommitBound();
  } catch (const MorvoError& e) {
    VisErr(e);
  }
  saved_ = {QStringLiteral("*"), {}};
  QString none;
  const int r = SBlockRdAdoTB(lockConn_, dc_, saved_, lock_, none, QVariant());
  const std::shared_ptr<db::Recordset> rs = dc_->Recordset();
  if (r != 0 && rs && rs->HoldsLocks() && lockConn_) {
    // What could not be saved is not kept: the lock goes with the window.
    rs->CancelUpdate();
    rs->TakeHeldLocks();
    try {
      lockConn_->UnlockAll();
    } catch (const MorvoError&) {
      // When unlocking fails, closing the connection ends the server session, and its locks with
      // it.
      lockConn_->close();
    }
  }
  lock_ = false;
}
