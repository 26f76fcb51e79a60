#pragma once
// The record tab of a list window: its row shown alone and locked on the window's
// own connection while it shows, and put back into its list when it closes.
// The helpers these windows share come with it: the frame of the list-and-record
// windows (lookup/windows/ElencoScheda.h) and the rows and name searches of the
// lists (parties/engine/MdElenchi.h).
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <memory>

#include "lookup/windows/ElencoScheda.h"
#include "parties/engine/MdElenchi.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/forms/DataControl.h"

class SchedaElenco : public RecordScheda {
 public:
  explicit SchedaElenco(morvo::DataControl* dc) : dc_(dc) {}
  // The window goes: the record with it (Rilascia).
  ~SchedaElenco() override { Rilascia(); }
  SchedaElenco(const SchedaElenco&) = default;
  SchedaElenco& operator=(const SchedaElenco&) = default;

  // Opens the record of the list's current row: the row of `table` whose `key` is
  // the current row's, locked (the holder is named when another workstation has
  // it). `nuovo` marks a row just added. 0, or -1 (nothing changed, reported).
  int Apri(const QString& table, const QString& key, bool nuovo = false);
  // The record shown read only, without its lock (the other workstations may open
  // it): ApriRecord opens so while `f` says so, a row just added apart; Blocca takes
  // the lock afterwards.
  void SolaLettura(std::function<bool()> f) { readOnly_ = std::move(f); }
  // Locks the open record shown read only, read again under the lock: 0, or -1 after
  // the refusal was reported (it stays shown read only).
  int Blocca();
  // The table and key ApriRecord opens the record of (the table may change with
  // the window's kind).
  void Su(std::function<QString()> table, QString key) {
    table_ = std::move(table);
    keyColumn_ = std::move(key);
  }
  int ApriRecord(bool nuovo) override { return apri(table_(), keyColumn_, nuovo, nuovo || !readOnly_ || !readOnly_()); }
  // Back to the list: the edit saved, the lock released, the list as it was
  // (its statement and values) reopened on the record's row. 0, or -1 when the
  // save was refused (the record stays open, locked, with the edit).
  int Chiudi() override;
  // The window goes: as Chiudi, without putting the list back; errors are reported
  // and the lock goes all the same.
  void Rilascia() override;

  bool Aperta() const override { return open_; }
  bool BloccoPerso() override { return open_ && lock_ && lockConn_ && !lockConn_->alive(); }
  bool Bloccata() const { return lock_; }
  bool Nuovo() const { return nuovo_; }
  void SetNuovo(bool n) { nuovo_ = n; }
  // The key column and the key of the open record.
  const QString& Colonna() const { return key_; }
  const QVariant& Chiave() const { return keyValue_; }
  // The row to show when the list comes back (after a row of it was removed, the
  // first row).
  void SetChiave(const QVariant& v) { keyValue_ = v; }
  // The window's own connection (the lock's).
  const std::shared_ptr<morvo::db::Connection>& Connessione() const { return lockConn_; }

  // "Crea": the key its insert gave the new row, told right after the insert and before
  // the list moves to that row; with `elencoPrima` the list as it stands then (its
  // statement, values and row) is kept too, for a window that then shows the new row
  // alone.
  void NuovaRiga(const QVariant& key, bool elencoPrima = true);
  // The key "Crea" gave, while the record open (or just closed) is that very row; null
  // otherwise (another record, a copy, a row of the user's): nothing is ever deleted by
  // a guess.
  QVariant ChiaveNuova() const;
  // The new row the user left untouched removed: `elimina` is the window's own engine
  // delete of that key, asking nothing (0, or the number of the refusal that keeps the
  // row); then the list as it was before "Crea" (read again), or the list read again
  // without `elencoPrima`. True when the row went. The failure is reported.
  bool CancellaNuova(const std::function<int(const QVariant& key)>& elimina);

 private:
  morvo::DataControl* dc_;
  std::shared_ptr<morvo::db::Connection> lockConn_;
  CondizioneSql saved_;
  bool lock_ = false;
  bool open_ = false;
  bool nuovo_ = false;
  QString listSql_;
  QVariantList listParams_;
  morvo::db::ConnectionInfo listInfo_;
  QString key_;
  QVariant keyValue_;
  std::function<QString()> table_;
  QString keyColumn_;
  std::function<bool()> readOnly_;
  QString openTable_;
  // What NuovaRiga keeps.
  QVariant nuovaChiave_;
  bool elencoPrima_ = false;
  QString primaSql_;
  QVariantList primaParams_;
  morvo::db::ConnectionInfo primaInfo_;
  QVariant primaRiga_;
  int apri(const QString& table, const QString& key, bool nuovo, bool locked);
};

// Reopens a data control on its statement (and values) and puts it on the row
// whose `key` is `value` (the first row when that row is gone).
void RiapriSu(morvo::DataControl* dc, const QString& key, const QVariant& value);
// Puts a list on the row whose `key` is `value`; false when it has no such row.
bool VaiA(morvo::db::Recordset& rs, const QString& key, const QVariant& value);
