/*
 * Opens a connection if the caller has none open, then a recordset on the statement, and hands it
 * to the data control. Both steps run under RetryRete, which deals with network failures and
 * rethrows other errors to the catch block, where the error number decides between a message, a
 * silent end and unloading the window.
 */
#include "core/db/MdApri.h"

#include "core/db/MdConn.h"
#include "core/db/MdErr.h"
#include "core/dictionary/MdDiz.h"
#include "core/startup/Globals.h"
#include "platform/db/Pool.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/MsgBox.h"

using namespace morvo;

int ApriDBAdo(QWidget* window, DataControl* dc, QString& path, QString& sql, std::shared_ptr<db::Connection>& cn,
              std::shared_ptr<db::Recordset>& rs) {
  bool silent = false;
  const auto putPrefixBack = [&] {
    if (silent && !path.startsWith(QLatin1String("SLT"))) path = QStringLiteral("SLT") + path;
  };
  try {
    db::ConnectionInfo info;
    if (!cn || !cn->isOpen()) {
      // The prefix is cut from the caller's own string, so "SLTC:\X.mdf" becomes "C:\X.mdf" with
      // silent set; with a connection already open the path is not examined.
      if (path.startsWith(QLatin1String("SLT"))) {
        path = path.mid(3);
        silent = true;
      }
      info = InfoPath(path);
    } else {
      info = cn->info();
    }
    bool boxOnly = false;
    const auto text = [&](const MorvoError& e) {
      return RetryText{QStringLiteral("\n[%1 - %2]\n\n%3\n%4").arg(path, sql, e.source(), e.description()), silent, false};
    };
    if (!cn || !cn->isOpen()) {
      const int r = RetryRete(
          [&] {
            // The caller's connection is replaced only once the new one has its lock timeout set,
            // so a failed attempt leaves it as it was.
            auto fresh = db::Acquire(info);
            fresh->SetZeroLockTimeout();
            cn = fresh;
          },
          text, &boxOnly);
      if (r != 0) {
        // When the rule showed its one box instead of asking, the window stays loaded.
        if (!boxOnly) UnloadForm(window);
        return -1;
      }
    }
    if (sql.isEmpty()) return 0;
    auto fresh = std::make_shared<db::Recordset>();
    // The recordset gets the connection settings, not cn itself; rs keeps its old value until the
    // open succeeds.
    const int r = RetryRete([&] { fresh->Open(sql, info); }, text, &boxOnly);
    if (r != 0) {
      if (!boxOnly) UnloadForm(window);
      return -1;
    }
    rs = fresh;
    if (window && dc) dc->SetRecordset(rs);
    return 0;
  } catch (const MorvoError& e) {
    SetMousePointer(vbDefault);
    if (e.number() == DB_SEC_E_AUTH_FAILED) {
      MsgBox(QStringLiteral("Source: %1\n%2").arg(e.source(), e.description()));
      putPrefixBack();
      return -1;
    }
    if (e.number() == DB_E_ABORTLIMITREACHED) {
      MsgBox((DizAperto ? DizionMsg(132) : QStringLiteral("Operation denied for the server!")) +
                 QStringLiteral("\n[Timeout query scaduto]\n\n[%1]\n[%2]").arg(path, sql),
             vbInformation, QStringLiteral("Morvo"));
      UnloadForm(window);
      return -1;
    }
    // A silent open closes the window on a faulty statement without any message.
    if (e.number() == DB_E_ERRORSINCOMMAND && silent) {
      UnloadForm(window);
      return -1;
    }
    VisErr(e);
    putPrefixBack();
    return -1;
  }
}
