#include "core/windows/MdBloccoRecord.h"

#include <optional>

#include "core/engine/MdInterrogazioni.h"
#include "core/engine/MdLock.h"

#include "core/windows/MdErr.h"
#include "core/engine/MdDiz.h"
#include "core/engine/Globals.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/MsgBox.h"

using namespace morvo;
using db::Recordset;

namespace {

// The table and key text of the current row's record in the table of column `col` (a
// lock without a table key falls back to the column's own value).
void keyTextOfCurrent(Recordset& rs, int col, QString& table, QString& key) {
  if (!rs.RecordKeyText(col, table, key)) {
    table = rs.Source().left(200);
    key = rs.Value(col).toString();
  }
}

qint64 keyOfCurrent(Recordset& rs, db::Connection& cn, int col) {
  QString table, key;
  keyTextOfCurrent(rs, col, table, key);
  return db::RecordKey(cn, table, key);
}

// Locks every row of `rs` on `cn`, all or none; each row's key found and taken in one
// round trip.
void lockAllRows(Recordset& rs, db::Connection& cn) {
  QList<qint64> taken;
  if (rs.RecordCount() == 0) return;
  rs.MoveFirst();
  while (!rs.Eof()) {
    QString table, text;
    keyTextOfCurrent(rs, 0, table, text);
    const QList<qint64> before = cn.heldLocks();
    qint64 k = 0;
    const bool locked = cn.TryLockRecord(table, text, k);
    const bool already = before.contains(k);
    if (!locked) {
      for (qint64 t : taken) cn.Unlock(t);
      cn.SetLockConflict(k);
      throw RifiutoBlocco(&cn);
    }
    if (!already) taken.append(k);
    rs.MoveNext();
  }
  for (qint64 t : taken) rs.AddHeldLock(t);
  rs.MoveFirst();
}

void releaseLocks(Recordset& rs, db::Connection* cn) {
  const QList<qint64> keys = rs.TakeHeldLocks();
  if (!cn) return;
  for (qint64 k : keys) cn->Unlock(k);
}

int report(db::Connection* cn, const MorvoError& e, bool& lockFlag, const QString& section) {
  int32_t n = e.number();
  QString s = section;
  return VisErrAdo(cn, e, n, lockFlag, s);
}

QString quoted(const QVariant& v) {
  if (v.typeId() == QMetaType::QString) return db::QuoteLiteral(v.toString());
  return v.isNull() ? QStringLiteral("NULL") : v.toString();
}

}  // namespace

int BlockDBAdo(int& mode, Recordset& rs, QString& lockField, bool& lockFlag) {
  QString criterion;
  if (mode == 100) {
    const qsizetype plus = lockField.indexOf(QLatin1Char('+'));
    if (plus >= 0) {
      criterion = lockField.left(plus);
      lockField = lockField.mid(plus + 1);
    }
  }
  std::shared_ptr<db::Connection> cn;
  try {
    if (mode == 1 || mode == 100) {
      if (rs.RecordCount() == 0 && rs.EditMode() == db::adEditNone) return 0;
      if (rs.EditMode() != db::adEditNone) rs.Update();
      if (lockFlag) {
        int keep = 0;
        if (SBlockDBAdo(rs, keep, lockFlag) != 0) return -1;
      }
      if (!lockField.isEmpty()) {
        const int col = rs.Fields(lockField).index();
        cn = rs.Pin();
        const qint64 k = keyOfCurrent(rs, *cn, col);
        if (!cn->TryLock(k)) {
          cn->SetLockConflict(k);
          throw RifiutoBlocco();
        }
        rs.AddHeldLock(k);
        lockFlag = true;
        try {
          // The edit starts from what the other workstations last saved.
          rs.Resync();
        } catch (const MorvoError&) {
          // A row that cannot be read again is not held: the lock goes at once,
          // on whichever connection took it.
          lockFlag = false;
          rs.TakeHeldLocks();
          try {
            cn->Unlock(k);
          } catch (const MorvoError&) {
            // Unlock closed the connection: the lock went with it.
          }
          throw;
        }
      }
    } else if (mode == 2) {
      rs.AddNew();
    } else if (mode == 3) {
      if (lockFlag) {
        int keep = 0;
        if (SBlockDBAdo(rs, keep, lockFlag) != 0) return -1;
      }
      rs.Delete();
      DoEvents();
    }
    return 0;
  } catch (const MorvoError& e) {
    if (!cn) cn = rs.ConnectionInUse();
    if (e.nativeError() == NATIVE_LOCK_TIMEOUT || ((mode == 1 || mode == 100) && !rs.HoldsLocks())) rs.Unpin();
    report(cn.get(), e, lockFlag, QStringLiteral("BlockDBAdo()"));
    if (!rs.HoldsLocks()) lockFlag = false;
    if (mode == 100 && !lockFlag) {
      try {
        SetMousePointer(vbHourglass);
        rs.Requery();
        if (!criterion.isEmpty()) rs.Find(criterion);
        if (rs.Eof()) {
          MsgBox(DizionMsg(8), vbInformation, QStringLiteral("Morvo"));
          if (rs.RecordCount() > 0) rs.MoveFirst();
        }
        SetMousePointer(vbDefault);
      } catch (const MorvoError& e2) {
        VisErrSect(e2, QStringLiteral("Sect. BlockDBAdo()"));
      }
    }
    // A lock not taken, a row not saved, added or deleted: never reported as done.
    return -1;
  }
}

int SBlockDBAdo(Recordset& rs, int& noRepos, bool& lockFlag) {
  if (!lockFlag) return 0;
  std::shared_ptr<db::Connection> cn = rs.ConnectionInUse();
  if (cn && !cn->alive()) {
    // The server went away and took the record lock with the connection: another
    // workstation may have changed the row since, so the edit is not saved.
    rs.CancelUpdate();
    rs.TakeHeldLocks();
    rs.Unpin();
    lockFlag = false;
    MsgBox(DizionMsg(9902), vbExclamation, QStringLiteral("Morvo"));
    if (!rs.GivenConnection()) {
      try {
        rs.Requery();
      } catch (const MorvoError& e) {
        VisErrSect(e, QStringLiteral("Sect. SBlockDBAdo()"));
      }
    }
    return -1;
  }
  try {
    const int pos = rs.AbsolutePosition();
    if (rs.EditMode() != db::adEditNone) rs.Update();
    DoEvents();
    releaseLocks(rs, cn.get());
    if (!rs.GivenConnection()) rs.Unpin();
    lockFlag = false;
    rs.Requery();
    if (noRepos != -1 && !rs.Eof() && !rs.Bof() && pos > 0 && pos <= rs.RecordCount()) rs.SetAbsolutePosition(pos);
    return 0;
  } catch (const MorvoError& e) {
    // A save that fails keeps the lock and the edit, so the user can put it right.
    bool keep = lockFlag;
    report(cn.get(), e, keep, QStringLiteral("SBlockDBAdo()"));
    if (!keep && lockFlag && rs.EditMode() == db::adEditNone) {
      releaseLocks(rs, cn.get());
      lockFlag = false;
    }
    return -1;
  }
}

namespace {

// The key known up front and the statements read after the record (BlockRdAdoTB's
// one-round-trip form), and what was already sent of them (its two-step form).
struct Insieme {
  QString table, keyText;
  const QVector<CondizioneSql>* then = nullptr;
  std::vector<db::Batch::Answer>* rows = nullptr;
  BloccoInviato* inviato = nullptr;
};

bool stesse(const CondizioneSql& a, const CondizioneSql& b) { return a.sql == b.sql && a.params == b.params; }

// What goes after the lock: the record's read, then the statements read with it.
QVector<QPair<QString, QVariantList>> recordEPoi(const CondizioneSql& record, const QVector<CondizioneSql>& then) {
  QVector<QPair<QString, QVariantList>> after{{record.sql, record.params}};
  for (const CondizioneSql& c : then) after.append({c.sql, c.params});
  return after;
}

}  // namespace

// Reads the answers of what InviaBlockRdAdoTB sent: the one-round-trip form's answers
// (the lock's outcome and key, then one per statement), or false when `inviato` is not
// what the caller is about to send (it is then let go).
struct BloccoLetto {
  static bool Legge(BloccoInviato& inviato, const std::shared_ptr<db::Connection>& lockConn, const CondizioneSql& record,
                    bool readOnly, const Insieme& insieme, bool& locked, qint64& k, QList<qint64>& before,
                    std::vector<db::Batch::Answer>& answers) {
    if (!inviato.batch_) return false;
    bool uguali = inviato.cn_ == lockConn && inviato.readOnly_ == readOnly && stesse(inviato.record_, record) &&
                  inviato.keyTable_ == insieme.table && inviato.keyText_ == insieme.keyText &&
                  inviato.then_.size() == insieme.then->size();
    for (qsizetype i = 0; uguali && i < inviato.then_.size(); ++i) uguali = stesse(inviato.then_[i], (*insieme.then)[i]);
    if (!uguali) {
      inviato.Lascia();
      return false;
    }
    const std::unique_ptr<db::Batch> batch = std::move(inviato.batch_);
    const std::shared_ptr<db::Connection> cn = std::move(inviato.cn_);
    before = inviato.before_;
    answers.clear();
    try {
      if (readOnly)
        answers = batch->finish();
      else
        locked = cn->FinishLockRecordThen(*batch, k, answers);
    } catch (const MorvoError&) {
      if (cn->isOpen()) throw;
    }
    // A connection lost meanwhile (a server restart) took its answers and any lock with
    // it: everything is sent again on a new one, as when it is found lost before.
    if (!cn->isOpen()) {
      answers.clear();
      locked = false;
      return false;
    }
    return true;
  }
};

void BloccoInviato::Lascia() {
  const std::unique_ptr<morvo::db::Batch> batch = std::move(batch_);
  const std::shared_ptr<morvo::db::Connection> cn = std::move(cn_);
  if (!batch) return;
  try {
    if (readOnly_) {
      batch->finish();
      return;
    }
    qint64 k = 0;
    std::vector<db::Batch::Answer> answers;
    // A lock taken for a card that was not entered is not kept.
    if (cn->FinishLockRecordThen(*batch, k, answers) && !before_.contains(k)) cn->Unlock(k);
  } catch (const MorvoError&) {
    // Nothing was taken, or the connection went (Unlock closes it), and the lock with it.
  }
}

void InviaBlockRdAdoTB(std::shared_ptr<db::Connection>& lockConn, const CondizioneSql& saved, const CondizioneSql& record,
                       bool lockFlag, const QString& keyTable, const QString& keyText, const QVector<CondizioneSql>& then,
                       BloccoInviato& out) {
  out.Lascia();
  if (lockFlag || !lockConn || !lockConn->isOpen()) return;
  out.readOnly_ = saved.sql.startsWith(QLatin1Char('*'));
  out.record_ = record;
  out.keyTable_ = keyTable;
  out.keyText_ = keyText;
  out.then_ = then;
  out.before_ = lockConn->heldLocks();
  const QVector<QPair<QString, QVariantList>> after = recordEPoi(record, then);
  auto batch = std::make_unique<db::Batch>(*lockConn);
  try {
    if (out.readOnly_) {
      for (const auto& [sql, params] : after) batch->add(sql, params);
      batch->start();
    } else {
      lockConn->StartLockRecordThen(*batch, keyTable, keyText, after);
    }
  } catch (const MorvoError&) {
    // Not sent: the one-round-trip form sends it again and reports what fails.
    return;
  }
  out.cn_ = lockConn;
  out.batch_ = std::move(batch);
}

namespace {

int bloccaRecord(std::shared_ptr<db::Connection>& lockConn, DataControl* dc, CondizioneSql& saved, const CondizioneSql& record,
                 bool& lockFlag, const QVariant& bookmark, const Insieme* insieme) {
  if (lockFlag) return 0;
  QString step = QStringLiteral("Sect. Start ...");
  const bool readOnly = saved.sql.startsWith(QLatin1Char('*'));
  if (insieme) insieme->rows->clear();
  try {
    if (dc->Recordset() && dc->Recordset()->IsOpen()) saved = {dc->Recordset()->Source(), dc->Recordset()->Params()};
    // What was sent ahead is read first: its answers tell whether the lock connection
    // still serves (asking it would wait for them anyway).
    std::vector<db::Batch::Answer> answers;
    qint64 k = 0;
    bool locked = false;
    QList<qint64> before;
    // Its failure is told where the one-round-trip form meets it, reading the record.
    std::optional<MorvoError> fallito;
    bool letto = false;
    if (insieme && insieme->inviato) {
      try {
        letto = BloccoLetto::Legge(*insieme->inviato, lockConn, record, readOnly, *insieme, locked, k, before, answers);
      } catch (const MorvoError& e) {
        letto = true;
        fallito = e;
      }
    }
    if (!letto && (!lockConn || !lockConn->alive())) {
      lockConn = std::make_shared<db::Connection>();
      lockConn->open(dc->ConnectionString());
    }
    step = QStringLiteral("Sect. Connection active");
    auto rs = std::make_shared<Recordset>();
    step = QStringLiteral("Sect. Open recordset");
    if (UtService) step += QStringLiteral("\n[") + record.sql + QLatin1Char(']');
    if (!insieme) {
      rs->OpenParams(record.sql, record.params, lockConn);
      if (!readOnly) {
        lockFlag = true;
        lockAllRows(*rs, *lockConn);
      }
    } else {
      if (fallito) throw *fallito;
      const QVector<QPair<QString, QVariantList>> after = recordEPoi(record, *insieme->then);
      bool newly = false;
      if (readOnly) {
        if (!letto) {
          db::Batch b(*lockConn);
          for (const auto& [sql, params] : after) b.add(sql, params);
          answers = b.send();
        }
      } else {
        if (!letto) {
          before = lockConn->heldLocks();
          locked = lockConn->TryLockRecordThen(insieme->table, insieme->keyText, k, after, answers);
        }
        lockFlag = true;
        if (!locked) {
          lockConn->SetLockConflict(k);
          throw RifiutoBlocco(lockConn.get());
        }
        newly = !before.contains(k);
      }
      if (answers[0].error) {
        if (newly) lockConn->Unlock(k);
        throw *answers[0].error;
      }
      rs->OpenResult(record.sql, record.params, std::move(answers[0].result), lockConn);
      if (!readOnly) {
        // The lock taken is the record's own when the record comes back under that key;
        // otherwise it goes and the record's rows are locked by their keys.
        bool suo = false;
        if (rs->RecordCount() == 1) {
          rs->MoveFirst();
          QString table, text;
          keyTextOfCurrent(*rs, 0, table, text);
          suo = table == insieme->table && text == insieme->keyText;
        }
        if (suo) {
          if (newly) rs->AddHeldLock(k);
        } else {
          if (newly) lockConn->Unlock(k);
          lockAllRows(*rs, *lockConn);
        }
      }
      for (size_t i = 1; i < answers.size(); ++i) insieme->rows->push_back(std::move(answers[i]));
    }
    dc->SetRecordset(rs);
    // The data control has just shown its first row: moved there only when the locks
    // left the cursor elsewhere.
    if (rs->RecordCount() > 0 && rs->AbsolutePosition() != 1) rs->MoveFirst();
    return 0;
  } catch (const MorvoError& e) {
    if (insieme) insieme->rows->clear();
    const int r = report(lockConn.get(), e, lockFlag, QStringLiteral("BlockRdAdoTB() - ") + step);
    lockFlag = false;
    if (r == -1 && !bookmark.isNull()) {
      // A list read with values has "$n" in its condition, which the rows on the
      // client cannot be matched with: the bookmark puts it back instead.
      QString key = saved.params.isEmpty() ? QStringLiteral("+") + CondizioneIstruzione(saved.sql) : QString();
      SBlockRdAdoTB(lockConn, dc, saved, lockFlag, key, bookmark);
    }
    return -1;
  }
}

}  // namespace

int BlockRdAdoTB(std::shared_ptr<db::Connection>& lockConn, DataControl* dc, CondizioneSql& saved,
                 const CondizioneSql& record, bool& lockFlag, const QVariant& bookmark) {
  return bloccaRecord(lockConn, dc, saved, record, lockFlag, bookmark, nullptr);
}

int BlockRdAdoTB(std::shared_ptr<db::Connection>& lockConn, DataControl* dc, CondizioneSql& saved,
                 const CondizioneSql& record, bool& lockFlag, const QVariant& bookmark, const QString& keyTable,
                 const QString& keyText, const QVector<CondizioneSql>& then, std::vector<db::Batch::Answer>& rows) {
  const Insieme insieme{keyTable, keyText, &then, &rows};
  return bloccaRecord(lockConn, dc, saved, record, lockFlag, bookmark, &insieme);
}

int BlockRdAdoTB(std::shared_ptr<db::Connection>& lockConn, DataControl* dc, CondizioneSql& saved,
                 const CondizioneSql& record, bool& lockFlag, const QVariant& bookmark, const QString& keyTable,
                 const QString& keyText, const QVector<CondizioneSql>& then, std::vector<db::Batch::Answer>& rows,
                 BloccoInviato& inviato) {
  const Insieme insieme{keyTable, keyText, &then, &rows, &inviato};
  const int r = bloccaRecord(lockConn, dc, saved, record, lockFlag, bookmark, &insieme);
  // Whatever was sent and not used is let go.
  inviato.Lascia();
  return r;
}

bool BloccoPerso(std::shared_ptr<db::Connection>& lockConn, DataControl* dc, const CondizioneSql& record, bool& lockFlag) {
  if (!lockFlag || !lockConn || lockConn->alive()) return false;
  lockFlag = false;
  if (const auto cur = dc->Recordset()) {
    cur->CancelUpdate();
    cur->TakeHeldLocks();
  }
  MsgBox(DizionMsg(9902), vbExclamation, QStringLiteral("Morvo"));
  try {
    auto fresh = std::make_shared<db::Connection>();
    fresh->open(lockConn->info());
    lockConn = fresh;
    auto rs = std::make_shared<Recordset>();
    rs->OpenParams(record.sql, record.params, lockConn);
    dc->SetRecordset(rs);
    if (rs->RecordCount() > 0) rs->MoveFirst();
  } catch (const MorvoError& e) {
    // The server still away: the card stays as it was read, read-only.
    VisErrSect(e, QStringLiteral("Sect. BloccoPerso()"));
  }
  return true;
}

int SBlockRdAdoTB(std::shared_ptr<db::Connection>& lockConn, DataControl* dc, CondizioneSql& saved, bool& lockFlag,
                  QString& key, const QVariant& bookmark) {
  PointerGuard hourglass(PointerGuard::Hourglass);
  QString step = QStringLiteral("Sect. Start ...");
  if (saved.sql.isEmpty() || !lockConn) return 0;
  bool lost = false;
  if (!lockConn->alive()) {
    // The lock connection went with the server: its locks are gone. The window
    // gets a new connection for its list, and a pending edit is not saved.
    lost = lockFlag;
    lockFlag = false;
    if (const auto cur = dc->Recordset()) {
      cur->CancelUpdate();
      cur->TakeHeldLocks();
    }
    try {
      auto fresh = std::make_shared<db::Connection>();
      fresh->open(lockConn->info());
      lockConn = fresh;
    } catch (const MorvoError& e) {
      // The lost lock is what the user must know; the server still away is the
      // same news, told once.
      if (lost) {
        MsgBox(DizionMsg(9902), vbExclamation, QStringLiteral("Morvo"));
        return -1;
      }
      VisErrSect(e, QStringLiteral("Sect. SBlockRdAdoTB() - ") + step);
      return -1;
    }
    if (lost) MsgBox(DizionMsg(9902), vbExclamation, QStringLiteral("Morvo"));
  }
  try {
    const std::shared_ptr<Recordset> cur = dc->Recordset();
    QString criterion;
    if (key.startsWith(QLatin1Char('+'))) {
      criterion = key.mid(1);
    } else if (!key.isEmpty() && cur && cur->IsOpen() && !cur->Eof() && !cur->Bof()) {
      criterion = key + QStringLiteral(" = ") + quoted(cur->Value(key));
    }
    if (cur && cur->IsOpen() && cur->RecordCount() == 0 && !lockFlag) saved = {cur->Source(), cur->Params()};
    step = QStringLiteral("Sect. Replace recordset (%1)").arg(lockFlag ? QStringLiteral("True") : QStringLiteral("False"));
    if (lockFlag) {
      lockFlag = false;
      if (cur && cur->EditMode() != db::adEditNone) cur->Update();
      if (cur) releaseLocks(*cur, lockConn.get());
    }
    step = QStringLiteral("Sect. Update recordset (%1)").arg(lockFlag ? QStringLiteral("True") : QStringLiteral("False"));
    if (saved.sql != QLatin1String("*")) {
      step = QStringLiteral("Sect. Unlocked");
      auto rs = std::make_shared<Recordset>();
      rs->OpenParams(saved.sql, saved.params, lockConn);
      dc->SetRecordset(rs);
      step = QStringLiteral("Sect. Positioning ...");
      const bool noBookmark = bookmark.isNull() || (bookmark.toString() == QLatin1String("0") && key.isEmpty());
      if (!(bookmark.toString() == QLatin1String("0") && key.isEmpty())) {
        if (key.isEmpty() && !noBookmark && rs->RecordCount() > 1) {
          try {
            rs->SetBookmark(bookmark);
          } catch (const MorvoError& e) {
            if (e.number() != DB_E_BADBOOKMARK) throw;
          }
        } else if (!criterion.isEmpty()) {
          rs->Find(criterion);
        }
      }
    }
    return lost ? -1 : 0;
  } catch (const MorvoError& e) {
    report(lockConn.get(), e, lockFlag, QStringLiteral("SBlockRdAdoTB() - ") + step);
    return -1;
  }
}

int BlockRdAdoXX(std::shared_ptr<db::Connection> cn, std::shared_ptr<Recordset>& rs, const CondizioneSql& sql,
                 bool& lockFlag) {
  try {
    auto fresh = std::make_shared<Recordset>();
    fresh->OpenParams(sql.sql, sql.params, cn);
    lockFlag = true;
    lockAllRows(*fresh, *cn);
    rs = fresh;
    if (rs->RecordCount() > 0) rs->MoveFirst();
    return 0;
  } catch (const MorvoError& e) {
    report(cn.get(), e, lockFlag, QStringLiteral("BlockRdAdoXX()"));
    lockFlag = false;
    return -1;
  }
}

int SBlockRdAdoXX(int& mode, Recordset& main, std::shared_ptr<Recordset>& locked, QString& criterion, bool& lockFlag) {
  std::shared_ptr<db::Connection> cn = main.ConnectionInUse();
  try {
    if (lockFlag) {
      if (locked && locked->IsOpen()) {
        if (locked->EditMode() != db::adEditNone) locked->Update();
        releaseLocks(*locked, locked->ConnectionInUse().get());
      }
      lockFlag = false;
    }
    if (mode == 0) return 0;
    bool found = true;
    if ((mode == 2 || mode == 3) && locked) {
      auto again = std::make_shared<Recordset>();
      if (locked->GivenConnection())
        again->OpenParams(locked->Source(), locked->Params(), locked->GivenConnection());
      else
        again->OpenParams(locked->Source(), locked->Params(), locked->Info());
      locked = again;
      if (locked->RecordCount() > 1 && !criterion.isEmpty()) locked->Find(criterion);
      if (locked->Eof()) {
        MsgBox(DizionMsg(224), vbInformation, QStringLiteral("Morvo"));
        found = false;
      } else if (mode == 3) {
        locked->Delete();
      }
    }
    if (found) {
      main.Requery();
      if (main.RecordCount() > 0) {
        if (mode == 2 || mode == 3) {
          if (!CnfFastExe) main.MoveLast();
        } else if (mode == 1) {
          if (!criterion.isEmpty()) main.Find(criterion);
          if (main.Eof()) MsgBox(DizionMsg(224), vbInformation, QStringLiteral("Morvo"));
        }
      }
    }
    DoEvents();
    return 0;
  } catch (const MorvoError& e) {
    report(cn.get(), e, lockFlag, QStringLiteral("SBlockRdAdoXX()"));
    return -1;
  }
}

