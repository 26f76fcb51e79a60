#pragma once
// Record locks across workstations. A lock is a session lock on the record's key,
// taken on the connection of the recordset (or the window's lock connection) and
// held while the user edits; no transaction stays open meanwhile. A second
// workstation that asks for the same record is refused at once and told who holds it.
#include <QString>
#include <QVariant>
#include <memory>

#include "core/engine/MdLock.h"
#include "core/engine/MdRicerca.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/forms/DataControl.h"

// Modes: 1 lock the current row (after saving a pending edit), 100 the same and, when
// refused, requery and find the row again by the criterion given as
// "criterion+field"; 2 add a row; 3 delete the current row. An empty lock field
// takes no lock: the call only saves. 0, or -1 when refused or failed.
int BlockDBAdo(int& mode, morvo::db::Recordset& rs, QString& lockField, bool& lockFlag);
// Saves the pending edit, releases the lock, requeries and (unless noRepos is -1)
// goes back to the row.
int SBlockDBAdo(morvo::db::Recordset& rs, int& noRepos, bool& lockFlag);

// Shows only the record of `record` (a SELECT with the values of its $1, $2 ...) in
// the data control, locked on the window's lock connection; `saved` receives the
// list's statement and values (a "*" in front of its text asks for the read-only
// variant, which takes no lock).
int BlockRdAdoTB(std::shared_ptr<morvo::db::Connection>& lockConn, morvo::DataControl* dc, CondizioneSql& saved,
                 const CondizioneSql& record, bool& lockFlag, const QVariant& bookmark);
// The same in one round trip: the lock of the record's key as the list already gives
// it (`keyTable`, `keyText`: RecordKeyText of the list's row) taken first, then the
// record read, then the statements of `then`, whose answers go to `rows` (one each;
// empty when the call failed). A record that comes back under another key is locked
// by its own key as above.
int BlockRdAdoTB(std::shared_ptr<morvo::db::Connection>& lockConn, morvo::DataControl* dc, CondizioneSql& saved,
                 const CondizioneSql& record, bool& lockFlag, const QVariant& bookmark, const QString& keyTable,
                 const QString& keyText, const QVector<CondizioneSql>& then, std::vector<morvo::db::Batch::Answer>& rows);
// The same in two steps, for a window that works while the server answers (the card's
// page shown while its head, lock and rows are read): InviaBlockRdAdoTB sends what the
// one-round-trip form sends, on the window's lock connection, and returns at once,
// reporting nothing; the one-round-trip form given it (`inviato`) then reads those
// answers instead of sending again, and does all the rest as it does (the refusal
// naming the holder, the report of a failure, the list put back). What it was given
// must be what was sent (the same connection, record, key, statements and kind of
// lock); otherwise the sent batch is let go and everything is sent again. A batch
// sent and never read is let go when its holder goes: its answers are read and a lock
// it took is released.
class BloccoInviato {
 public:
  BloccoInviato() = default;
  ~BloccoInviato() { Lascia(); }
  BloccoInviato(const BloccoInviato&) = delete;
  BloccoInviato& operator=(const BloccoInviato&) = delete;
  bool Inviato() const { return batch_ != nullptr; }
  // Reads the answers of a batch sent and not used, and lets go of the lock it took.
  void Lascia();

 private:
  friend void InviaBlockRdAdoTB(std::shared_ptr<morvo::db::Connection>& lockConn, const CondizioneSql& saved,
                                const CondizioneSql& record, bool lockFlag, const QString& keyTable, const QString& keyText,
                                const QVector<CondizioneSql>& then, BloccoInviato& out);
  friend struct BloccoLetto;
  std::shared_ptr<morvo::db::Connection> cn_;
  std::unique_ptr<morvo::db::Batch> batch_;
  CondizioneSql record_;
  QString keyTable_, keyText_;
  QVector<CondizioneSql> then_;
  bool readOnly_ = false;
  QList<qint64> before_;  // the locks the connection held when it was sent
};
// Sends the lock of the record's key (none when `saved` asks for the read-only
// variant), the record's read and `then`, as BlockRdAdoTB's one-round-trip form would;
// nothing when the lock is already held (`lockFlag`) or the lock connection is not
// open (the one-round-trip form then opens it, and reports its failure).
void InviaBlockRdAdoTB(std::shared_ptr<morvo::db::Connection>& lockConn, const CondizioneSql& saved,
                       const CondizioneSql& record, bool lockFlag, const QString& keyTable, const QString& keyText,
                       const QVector<CondizioneSql>& then, BloccoInviato& out);
int BlockRdAdoTB(std::shared_ptr<morvo::db::Connection>& lockConn, morvo::DataControl* dc, CondizioneSql& saved,
                 const CondizioneSql& record, bool& lockFlag, const QVariant& bookmark, const QString& keyTable,
                 const QString& keyText, const QVector<CondizioneSql>& then, std::vector<morvo::db::Batch::Answer>& rows,
                 BloccoInviato& inviato);
// Saves, releases and puts the list of `saved` back (its text "*": the list is not
// reopened), positioned on the key ("+criterion" or a field of the record) or the
// bookmark.
int SBlockRdAdoTB(std::shared_ptr<morvo::db::Connection>& lockConn, morvo::DataControl* dc, CondizioneSql& saved,
                  bool& lockFlag, QString& key, const QVariant& bookmark);

// Whether the record lock a window holds for an edit (`lockFlag`, on `lockConn`) went
// with its connection (the server restarted, the session was ended): found out
// without a round trip, at the window's next action. When it did, the edit is
// dropped, the lock flag goes down, message 9902 is told (once: the flag is down
// afterwards), and the record (`record`) is read again without a lock on a new
// connection into `dc`, for the window to show it read-only. Nothing is ever saved
// under a lock that is gone.
bool BloccoPerso(std::shared_ptr<morvo::db::Connection>& lockConn, morvo::DataControl* dc, const CondizioneSql& record,
                 bool& lockFlag);

// Locks the rows of a SELECT (with its values) on the caller's connection while a
// procedure works on them.
int BlockRdAdoXX(std::shared_ptr<morvo::db::Connection> cn, std::shared_ptr<morvo::db::Recordset>& rs,
                 const CondizioneSql& sql, bool& lockFlag);
// Releases them; modes 1 find the criterion in the main list, 2 reopen the locked
// rows (with the values they were read with), 3 reopen them and delete the found
// row; the main list is requeried.
int SBlockRdAdoXX(int& mode, morvo::db::Recordset& main, std::shared_ptr<morvo::db::Recordset>& locked,
                  QString& criterion, bool& lockFlag);
