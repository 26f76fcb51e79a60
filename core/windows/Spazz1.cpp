/*
 * Inserts a line by adding an empty row at the end and copying the contents down, row by row,
 * until the current line is free; that line then gets defaults chosen by window code. Rows that
 * refer to a line by SQZ are pointed to the next key as its contents move. The writes share the
 * pinned connection of the lines and one transaction. A second section then rolls back if needed,
 * reloads what the window shows and releases the pin. CopiaRecord() is the single-row copy that
 * the shift uses.
 */
#include "core/windows/Spazz1.h"

#include <QTemporaryFile>
#include <memory>

#include "core/engine/Globals.h"
#include "core/engine/MdCopia.h"
#include "core/windows/MdBloccoRecord.h"
#include "core/windows/MdErr.h"
#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/MousePointer.h"

using namespace morvo;
using db::Recordset;

namespace {

// Mode 1 of the lock routine saves the current row; the callers here give up on any result other
// than 0.
int save(Recordset& rs) {
  int mode = 1;
  QString none;
  bool noLock = false;
  return BlockDBAdo(mode, rs, none, noLock);
}

// A value of the defaults by name, in any case; Null when absent.
QVariant def(const QVariantMap& defaults, const QString& name) {
  // The exact name is tried first. Only a miss scans the map, and there the first key in map order
  // that differs just by case wins.
  const auto it = defaults.constFind(name);
  if (it != defaults.constEnd()) return *it;
  for (auto i = defaults.constBegin(); i != defaults.constEnd(); ++i)
    if (i.key().compare(name, Qt::CaseInsensitive) == 0) return *i;
  return QVariant();
}

bool blank(const QVariant& v) { return v.isNull() || v.toString().trimmed().isEmpty(); }

// The defaults of a new line, by window code.
void defaultsOfLine(Spazz1Finestra* window, const QString& code, const QString& field, const QVariantMap& defaults,
                    Recordset& line) {
  // Whole codes are compared, so "300" does not match "3000".
  auto in = [&code](std::initializer_list<const char*> codes) {
    for (const char* c : codes)
      if (code == QLatin1String(c)) return true;
    return false;
  };
  if (!field.isEmpty()) line.SetValue(field, def(defaults, field));
  if (code == QLatin1String("6001")) {
    line.SetValue(QStringLiteral("TIPOCONTO"), QVariant());
    line.SetValue(QStringLiteral("DATACONS"), def(defaults, QStringLiteral("DATA")));
    // Code 6001 takes nothing from the rest of the function: it has the link field, TIPOCONTO and
    // DATACONS.
    return;
  }
  if (code == QLatin1String("8001")) {
    line.SetValue(QStringLiteral("TIPOCONF"), def(defaults, field));
    line.SetValue(QStringLiteral("TIPOCAMPO"), QStringLiteral("C"));
  }
  if (code == QLatin1String("302")) {
    line.SetValue(QStringLiteral("DAREAVERE"), QStringLiteral("D"));
    line.SetValue(QStringLiteral("IMPORTO"), 0);
    line.SetValue(QStringLiteral("IMPORTO1"), QVariant());
  }
  // These codes have all their defaults by now. For 300, 3007, 4001 and 8000 that is the link
  // field alone.
  if (in({"300", "302", "3007", "4001", "8000", "8001", "6001"})) return;
  if (!in({"3102"})) line.SetValue(QStringLiteral("UNITA_MIS1"), QString());
  if (!in({"400", "3002", "3102"})) line.SetValue(QStringLiteral("CODICE_IVA"), double(PercIva));
  // The general CnfIvaCod goes in first. A PERC_IVA among the defaults then replaces CODICE_IVA
  // and ALIQCOD and adds PERC_IND, so that the three values come from the same source.
  if (!in({"15", "400", "3002", "3102"})) {
    line.SetValue(QStringLiteral("ALIQCOD"), CnfIvaCod);
    if (!def(defaults, QStringLiteral("PERC_IVA")).isNull()) {
      line.SetValue(QStringLiteral("CODICE_IVA"), def(defaults, QStringLiteral("PERC_IVA")));
      line.SetValue(QStringLiteral("ALIQCOD"), def(defaults, QStringLiteral("ALIQCOD")));
      line.SetValue(QStringLiteral("PERC_IND"), def(defaults, QStringLiteral("PERC_IND")));
    }
  }
  if (in({"3000", "3001"})) line.SetValue(QStringLiteral("TIPO"), QStringLiteral("V"));
  if (code == QLatin1String("3002")) {
    // The unit shown in the window's tool wins; without a window, or with an empty tool, the first
    // unit for the user's language is taken.
    QString um = window ? window->ActiveBarPPUM() : QString();
    if (um.isEmpty()) um = PrimaUnitaMisura(ConnDiz.get(), IdxLingua);
    line.SetValue(QStringLiteral("UNITA_MIS11"), um);
  }
  if (code == QLatin1String("15")) line.SetValue(QStringLiteral("STAMPA"), 1);
  if (in({"5", "6", "7", "3000", "3001", "4000"})) {
    // DATA is the fallback. A DATACONS among the defaults replaces it for all these codes except
    // 5, which keeps DATA.
    line.SetValue(QStringLiteral("DATACONS"), def(defaults, QStringLiteral("DATA")));
    if (code != QLatin1String("5") && !def(defaults, QStringLiteral("DATACONS")).isNull())
      line.SetValue(QStringLiteral("DATACONS"), def(defaults, QStringLiteral("DATACONS")));
  }
  if (code == QLatin1String("400")) {
    line.SetValue(QStringLiteral("NUMERO"), def(defaults, QStringLiteral("NUMERO")));
    line.SetValue(QStringLiteral("ORD"), QVariant());
  }
  if (!in({"3002", "3102"})) {
    line.SetValue(QStringLiteral("VX00"), QVariant());
    // The numbers are not padded here (VX1 to VX10), which is why VX00 is cleared by its own
    // statement.
    for (int i = 1; i <= 10; ++i) line.SetValue(QStringLiteral("VX%1").arg(i), QVariant());
    const QVariant ref = def(defaults, QStringLiteral("RIFVSOFF"));
    if (code == QLatin1String("6") && !blank(ref)) line.SetValue(QStringLiteral("NOTE10"), ref.toString().left(20).trimmed());
  }
}

}  // namespace

int CopiaRecord(int& mode, Recordset& target, Recordset& source, QString& key, double& number) {
  const ModoCopia modo = ModoDiCopia(mode, key);
  QString step = QStringLiteral("Sect. (CopiaRecord) Start ...");
  try {
    // Mode 2 needs its new row before the copy, since CopiaCampi() writes into the current row of
    // the target.
    if (mode == 2) {
      int add = 2;
      QString none;
      bool noLock = false;
      if (BlockDBAdo(add, target, none, noLock) != 0) return -1;
    }
    CopiaCampi(target, source, key, modo, number, step);
    step = QStringLiteral("Sect. (CopiaRecord) Update record ...");
    // Modes other than 1 and 2 leave the copied fields unsaved in the target. The caller saves
    // them, as Spazz1() does for a window code once the defaults are in.
    if (mode == 1) {
      if (save(target) != 0) return -1;
    } else if (mode == 2) {
      target.Update();
    }
    return 0;
  } catch (const MorvoError& e) {
    VisErrSect(e, step);
    return -1;
  } catch (const std::exception& e) {
    VisErrSect(AsMorvoError(e, step), step);
    return -1;
  }
}

void Spazz1(Spazz1Finestra* window, QString& code, QString& field, QString& key, const QVariantMap& defaults,
            Recordset& lines, int& leftCol) {
  // The caller may have pinned the lines already; only a pin made here is released at the end.
  const bool pinnedBefore = lines.ConnectionInUse() != nullptr;
  // The connection, the transaction, the starting key and the done flag live outside the first
  // section because the closing section needs them after a failure.
  std::shared_ptr<db::Connection> cn;
  std::unique_ptr<db::Transaction> tx;
  qlonglong a = 0;
  bool done = false;
  // The rows that follow the lines, and the window's controls that show them.
  struct Followers {
    QString code;
    DataControl* dc = nullptr;
    db::ConnectionInfo info;  // where the control reads when the insertion is over
    bool touched = false;
  };
  Followers tracc{QStringLiteral("7"), nullptr, {}, false};
  Followers note{QStringLiteral("3007"), nullptr, {}, false};
  Followers* followers = code == QLatin1String("7") ? &tracc : (code == QLatin1String("3007") ? &note : nullptr);

  // Moves the rows of line `from` to line `to` on the operation's connection; the
  // window's control shows them meanwhile.
  auto moveFollowers = [&](const QVariant& from, const QVariant& to) {
    auto rs = std::make_shared<Recordset>();
    const CondizioneSql rows = RigheSeguaci(followers->code, from.toLongLong());
    // Opened on the pinned connection, so these changes belong to the same transaction as the
    // lines.
    rs->OpenParams(rows.sql, rows.params, cn);
    // Set before the first row changes: the control is then reloaded even when a save fails
    // halfway.
    followers->touched = true;
    if (followers->dc) followers->dc->SetRecordset(rs);
    while (!rs->Eof()) {
      rs->SetValue(QStringLiteral("SQZ"), to);
      if (save(*rs) != 0) return -1;
      rs->MoveNext();
    }
    return 0;
  };

  ErrSection sect(QStringLiteral("Sect. Spazz1()"));
  sect.run([&] {
    // 0 stands for "no current line": the new row then stays at the end and nothing is shifted.
    a = lines.Eof() || lines.Bof() ? 0 : lines.Value(QStringLiteral("SQZ")).toLongLong();
    // A shift needs a line below the new one: before the only line there is none.
    const int before = lines.RecordCount();
    if (followers && window) {
      followers->dc = followers == &tracc ? window->DatTracc() : window->DatNote();
      // Noted before the control is given rows of the pinned connection, so that it can later read
      // from its usual place: its own connection string, or else that of the lines.
      if (followers->dc)
        followers->info = followers->dc->HasConnectionString() ? followers->dc->ConnectionString() : lines.Info();
    }
    // Every write of the insertion goes through the lines' connection, in one
    // transaction: all of it is saved or none.
    cn = lines.Pin();
    tx = std::make_unique<db::Transaction>(cn);

    int add = 2;
    QString none;
    bool noLock = false;
    if (BlockDBAdo(add, lines, none, noLock) != 0) return -1;
    if (!field.isEmpty()) lines.SetValue(field, def(defaults, field));
    if (save(lines) != 0) return -1;
    lines.MoveLast();
    DoEvents();

    if (a != 0 && before > 1) {
      // The rows as they were before the shift: the source of every copy.
      QTemporaryFile stream;
      if (!stream.open()) throw MorvoError(ERR_PATH_NOT_FOUND, QStringLiteral("Spazz1"), stream.errorString());
      // Only the file's name is needed. Save() writes to it, and QTemporaryFile deletes it when
      // the block ends, after the copy declared below it is gone.
      stream.close();
      lines.Save(stream.fileName());
      Recordset copy;
      copy.OpenFile(stream.fileName());
      // Both recordsets must hold the same rows, as they are walked in parallel.
      if (!lines.Filter().isEmpty()) copy.SetFilter(lines.Filter());
      // The copy starts on the row above the new last one and stays one row ahead of the lines all
      // the way up.
      copy.MoveLast();
      copy.MovePrevious();
      lines.MoveLast();
      // Take keys 10, 20, 30 with 20 current, and 40 as the new row: 40 receives the contents of
      // 30, then 30 those of 20, and the loop stops on 20. Working from the bottom matters for the
      // followers too: those of 30 must have left for 40 before those of 20 arrive at 30, or the
      // two groups would mix.
      while (!lines.Bof() && !copy.Bof() && lines.Value(QStringLiteral("SQZ")).toLongLong() != a) {
        const QVariant b = copy.Value(QStringLiteral("SQZ"));
        const QVariant to = lines.Value(QStringLiteral("SQZ"));
        int one = 1;
        double zero = 0;
        if (CopiaRecord(one, lines, copy, key, zero) != 0) return -1;
        if (followers && moveFollowers(b, to) != 0) return -1;
        lines.MovePrevious();
        copy.MovePrevious();
      }
      if (code != QLatin1String("300")) {
        int five = 5;
        double zero = 0;
        if (CopiaRecord(five, lines, copy, key, zero) != 0) return -1;
      }
    }

    // The lines stand on the freed line here, or on the new last row when nothing was shifted.
    if (!code.isEmpty()) {
      defaultsOfLine(window, code, field, defaults, lines);
      if (save(lines) != 0) return -1;
    }
    tx->commit();
    // Set only after the commit has returned, so a commit that throws is followed by the rollback
    // below.
    done = true;

    if (window && leftCol != 0 && code != QLatin1String("302")) {
      const bool job = code == QLatin1String("3000") || code == QLatin1String("3001");
      window->ElabLeftCol(window->GridMovv(), job ? 0 : 2, job ? 2 : 3, 1, leftCol);
      if (code != QLatin1String("3007") && window->ActiveBarPP()) window->ActiveBarPP()->setFocus();
    }
    return 0;
  });

  sect.step(QStringLiteral("Sect. Spazz1()"));
  sect.run([&] {
    if (tx && !done) {
      // Nothing of the insertion stays: the lines show what is saved, on the line
      // they stood on.
      tx->rollback();
      // Read again after the rollback, which drops the added row and the shifted contents from the
      // view.
      lines.Requery();
      if (a != 0) {
        lines.Find(QStringLiteral("SQZ = %1").arg(a));
      } else if (lines.RecordCount() > 0) {
        // The lines stood at their end before the insertion; one step past the last row puts them
        // back there.
        lines.MoveLast();
        lines.MoveNext();
      }
    }
    tx.reset();
    // The follower rows of the current line, read where the control reads them.
    if (followers && followers->touched && followers->dc) {
      auto rs = std::make_shared<Recordset>();
      // After a committed shift, line `a` is the new empty line and its former followers belong to
      // the next one; after a rollback they are its own again.
      const CondizioneSql rows = RigheSeguaci(followers->code, a);
      rs->OpenParams(rows.sql, rows.params, followers->info);
      followers->dc->SetRecordset(rs);
    }
    // A row lock that is still held keeps the connection pinned, even if the pin was made here.
    if (!pinnedBefore && !lines.HoldsLocks()) lines.Unpin();
    return 0;
  });
}
