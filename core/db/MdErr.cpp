/*
 * Reports errors to the user in message boxes and turns them into return codes. VisErr and
 * VisErrSect show the error itself, while VisErrAdo looks first at the provider errors of the
 * connection or the exception and treats a lock conflict apart from the rest. Each of the three
 * resets the mouse pointer before anything else, so that no box appears under a busy pointer.
 */
#include "core/db/MdErr.h"

#include "core/dictionary/MdDiz.h"
#include "core/startup/Globals.h"
#include "platform/db/Connection.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/MsgBox.h"

using namespace morvo;

namespace {

// The dictionary supplies the wording only when it is open; the plain English text lets errors be
// shown before that.
QString errorBox(const MorvoError& e, const QString& description) {
  if (DizAperto)
    return DizionMsg(154) + QStringLiteral(" %1 (User %2)\nSource: %3\n%4")
                                .arg(e.number())
                                .arg(NomUtente.trimmed(), e.source(), description);
  return QStringLiteral("Error No. %1\nSource: %2\n%3").arg(e.number()).arg(e.source(), description);
}

}  // namespace

MorvoError AsMorvoError(const std::exception& e, const QString& source) {
  return MorvoError(ERR_INVALID_CALL, source, QString::fromLocal8Bit(e.what()));
}

int VisErr(const MorvoError& e) {
  SetMousePointer(vbDefault);
  if (e.number() == 0) return 0;
  MsgBox(errorBox(e, e.description()), vbOKOnly);
  return -1;
}

int VisErrSect(const MorvoError& e, const QString& trail) {
  SetMousePointer(vbDefault);
  if (e.number() == 0) return 0;
  QString d = e.description();
  if (!trail.isEmpty()) d += QLatin1Char('\n') + trail;
  MsgBox(errorBox(e, d), vbOKOnly);
  return -1;
}

// The return value does not tell whether a box was shown: -1 stands for a lock conflict or E_FAIL,
// 0 for everything else. The caller's section is rewritten in place, "A3" becoming " [Sect. A3]",
// so passing the same string again would wrap it twice.
int VisErrAdo(db::Connection* cn, const MorvoError& e, int32_t& number, bool& lockFlag, QString& section) {
  SetMousePointer(vbDefault);
  if (e.number() == 0 && number == 0) return 0;
  if (!section.isEmpty()) section = QStringLiteral(" [Sect. ") + section + QLatin1Char(']');

  // The connection's own list comes first; the exception's is used when there is no connection or
  // its list is empty.
  QVector<ProviderError> errors = cn ? cn->Errors() : QVector<ProviderError>();
  if (errors.isEmpty()) errors = e.providerErrors();
  if (errors.isEmpty()) {
    if (!section.isEmpty()) section = QLatin1Char('\n') + section.trimmed();
    if (number == ERR_NO_CURRENT_RECORD)
      MsgBox(DizionMsg(8), vbInformation, QStringLiteral("Morvo"));
    else if (number > 0)
      MsgBox(DizionMsg(154) + QStringLiteral(" %1 - ").arg(number) + ErrorText(number) + section, vbOKOnly);
    return 0;
  }

  if (errors.first().nativeError == NATIVE_LOCK_TIMEOUT) {
    // The rollback runs only when the caller's flag says a lock is held, and the flag is cleared
    // even if the rollback fails.
    if (lockFlag && cn) {
      try {
        cn->RollbackTrans();
      } catch (const MorvoError&) {
        // The connection may be gone with its transaction; the lock is released either way.
      }
    }
    lockFlag = false;
    QString holder;
    if (cn && !cn->DefaultDatabase().isEmpty()) {
      try {
        db::ConnectionInfo info = cn->info();
        info.commandTimeout = TimeoutCmd;
        // The conflict key and backend pid must be read before ClearErrors below; the lookup works
        // from a copy of the settings, with the program's command timeout.
        if (const auto h = db::FindLockHolder(info, cn->LockConflictKey(), cn->backendPid())) {
          holder = QStringLiteral("\n\nDatabase Name: %1\nLoginName: %2\nHostName: %3").arg(h->database, h->login, h->host);
          if (UtService && !section.isEmpty()) holder += QLatin1Char('\n') + section.trimmed();
        }
      } catch (const MorvoError&) {
        // The holder cannot be named; the conflict is still reported as one.
      }
    }
    MsgBox(DizionMsg(87) + QLatin1Char('\n') + DizionMsg(136) + holder, vbOKOnly);
    if (cn) cn->ClearErrors();
    return -1;
  }

  const int result = e.number() == E_FAIL ? -1 : 0;
  QString list;
  // At most five errors are listed, and the list ends at the first one that repeats the number
  // before it: 7, 7, 9 shows only the first 7.
  for (int i = 0; i < errors.size() && i < 5; ++i) {
    const ProviderError& pe = errors[i];
    if (i > 0 && pe.number == errors[i - 1].number) break;
    list += QStringLiteral("Error %1 - %2\n   (Source: %3)\n   (SQL State: %4)\n   (NativeError: %5)\n")
                .arg(pe.number)
                .arg(pe.description, pe.source, pe.sqlState)
                .arg(pe.nativeError);
    if (!pe.helpFile.isEmpty())
      list += QStringLiteral("   (HelpFile: %1)\n   (HelpContext: %2)\n\n").arg(pe.helpFile).arg(pe.helpContext);
  }
  MsgBox(DizionMsg(227) + section + QLatin1Char('\n') + list + section, vbOKOnly);
  if (cn) cn->ClearErrors();
  return result;
}
