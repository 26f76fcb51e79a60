#include "core/windows/MdErr.h"

#include "core/engine/MdDiz.h"
#include "core/engine/Globals.h"
#include "core/engine/MdLock.h"
#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/MsgBoxDettaglio.h"
#include "platform/sys/Log.h"

using namespace morvo;

namespace {

constexpr int kMsgOperazioneFallita = 10400;
// Before the dictionary opens (the log-in) the box speaks the seed's English.
constexpr const char* kOperazioneFallitaEn =
    "The operation did not go through. Try again; if it happens again, call support: the details are in Morvo.log.";

// A report met inside an operation is shown once its transaction has ended (rolled
// back as a rule): no box waits for the user while the operation holds its locks.
void show(const QString& text, int style, const QString& title = QString(), const QString& detail = QString()) {
  db::AfterTransactions([=] { MsgBoxDettaglio(text, style, title, detail); });
}

QString sqlStateOf(const MorvoError& e) {
  return e.providerErrors().isEmpty() ? QString() : e.providerErrors().first().sqlState;
}

// A failure the program has no words of its own for: the user is told that the
// operation did not go through and what to do; its number, source, the server's
// text and the section (with a statement it ran) go to the log.
void failure(const MorvoError& e, const QString& details) {
  const QString logged = QStringLiteral("Error %1 (%2) [%3] %4 | User %5 | %6")
                             .arg(e.number())
                             .arg(e.source(), sqlStateOf(e), e.description(), NomUtente.trimmed(), details.trimmed());
  sys::Log(logged);
  show(DizAperto ? DizionMsg(kMsgOperazioneFallita) : QString::fromUtf8(kOperazioneFallitaEn), vbExclamation,
       QStringLiteral("Morvo"), logged);
}

// A message taken for the user puts the mouse pointer back to the arrow.
const bool kFrecciaAiMessaggi = (RegistraLetturaMessaggio([] {
                                   if (MousePointer() != vbDefault) SetMousePointer(vbDefault);
                                 }),
                                 true);

}  // namespace

namespace {
QString holderText(const QStringList& h) {
  return QStringLiteral("\n\nDatabase Name: %1\nLoginName: %2\nHostName: %3").arg(h.value(0), h.value(1), h.value(2));
}

// A lock another workstation holds is the lock report, whoever meets it.
bool lockReport(const MorvoError& e, const QString& trail) {
  if (e.nativeError() != NATIVE_LOCK_TIMEOUT) return false;
  QString text = DizionMsg(87) + QLatin1Char('\n') + DizionMsg(136);
  if (!e.lockHolder().isEmpty()) text += holderText(e.lockHolder());
  if (UtService && !trail.isEmpty()) text += QLatin1Char('\n') + trail.trimmed();
  show(text, vbOKOnly);
  return true;
}

// The operation of a trail ("Sect. CancMov() - Lock record ..." gives "CancMov").
QString operazioneDi(const QString& trail) {
  QString t = trail.trimmed();
  if (t.startsWith(QLatin1String("[Sect. "))) t = t.mid(7);
  if (t.startsWith(QLatin1String("Sect. "))) t = t.mid(6);
  const qsizetype fine = t.indexOf(QLatin1Char('('));
  return (fine > 0 ? t.left(fine) : t).trimmed();
}

// An error the user caused gets the program's own words; the server's go to the log.
bool explained(const MorvoError& e, const QString& trail) {
  if (lockReport(e, trail)) return true;
  const int n = MessaggioUtente(e);
  if (n == 0) return false;
  const QString logged = QStringLiteral("%1 [%2] %3 %4").arg(e.source(), sqlStateOf(e), e.description(), trail);
  sys::Log(logged);
  // The operation given up is named: the user knows what to do again.
  if (n == 9815 && !trail.trimmed().isEmpty())
    show(DizionMsg(n) + QLatin1Char('\n') + operazioneDi(trail), vbInformation, QStringLiteral("Morvo"), logged);
  else
    show(DizionMsg(n), vbInformation, QStringLiteral("Morvo"), logged);
  return true;
}
}  // namespace

int VisErr(const MorvoError& e) {
  SetMousePointer(vbDefault);
  if (e.number() == 0) return 0;
  if (explained(e, QString())) return -1;
  failure(e, QString());
  return -1;
}

int VisErrSect(const MorvoError& e, const QString& trail) {
  SetMousePointer(vbDefault);
  if (e.number() == 0) return 0;
  if (explained(e, trail)) return -1;
  failure(e, trail);
  return -1;
}

int VisErrAdo(db::Connection* cn, const MorvoError& e, int32_t& number, bool& lockFlag, QString& section) {
  SetMousePointer(vbDefault);
  if (e.number() == 0 && number == 0) return 0;
  if (!section.isEmpty()) section = QStringLiteral(" [Sect. ") + section + QLatin1Char(']');

  QVector<ProviderError> errors = cn ? cn->Errors() : QVector<ProviderError>();
  if (errors.isEmpty()) errors = e.providerErrors();
  if (errors.isEmpty()) {
    if (!section.isEmpty()) section = QLatin1Char('\n') + section.trimmed();
    if (explained(e, section)) return 0;
    if (number == ERR_NO_CURRENT_RECORD)
      show(DizionMsg(8), vbInformation, QStringLiteral("Morvo"));
    else if (number > 0)
      failure(MorvoError(number, e.source(), ErrorText(number) + QStringLiteral(" / ") + e.description()), section);
    return 0;
  }

  if (errors.first().nativeError == NATIVE_LOCK_TIMEOUT) {
    // The lock was not had: the flag goes down. A transaction open on the connection
    // is its owner's to end (its commit or rollback follows); the box waits for it.
    lockFlag = false;
    QString holder;
    if (!e.lockHolder().isEmpty()) {
      holder = holderText(e.lockHolder());
      if (UtService && !section.isEmpty()) holder += QLatin1Char('\n') + section.trimmed();
    } else if (cn && !cn->DefaultDatabase().isEmpty()) {
      // The holder cannot always be named; the conflict is still reported as one.
      if (const QStringList h = DetentoreBlocco(*cn); !h.isEmpty()) {
        holder = holderText(h);
        if (UtService && !section.isEmpty()) holder += QLatin1Char('\n') + section.trimmed();
      }
    }
    show(DizionMsg(87) + QLatin1Char('\n') + DizionMsg(136) + holder, vbOKOnly);
    if (cn) cn->ClearErrors();
    return -1;
  }

  const int result = e.number() == E_FAIL ? -1 : 0;
  if (explained(e, section)) {
    if (cn) cn->ClearErrors();
    return result;
  }
  QString list;
  for (int i = 0; i < errors.size() && i < 5; ++i) {
    const ProviderError& pe = errors[i];
    if (i > 0 && pe.number == errors[i - 1].number) break;
    list += QStringLiteral(" | Error %1 - %2 (Source: %3) (SQL State: %4) (NativeError: %5)")
                .arg(pe.number)
                .arg(pe.description, pe.source, pe.sqlState)
                .arg(pe.nativeError);
  }
  failure(e, section + list);
  if (cn) cn->ClearErrors();
  return result;
}

void VisErrDati(int number, const QString& text) {
  if (number == 383 || number == 7007) return;
  VisErr(MorvoError(number, QStringLiteral("DataControl"), text));
}

int VisErrore(const Errore& e) { return e.presente() ? VisErrSect(e.errore, e.sezione) : 0; }
