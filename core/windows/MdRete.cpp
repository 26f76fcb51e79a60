#include "core/windows/MdRete.h"

#include <QEventLoop>
#include <QTimer>

#include "core/engine/Globals.h"
#include "core/engine/MdDiz.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/MsgBox.h"
#include "platform/sys/Log.h"

using namespace morvo;

void PausaRete(int divisor, int extra) {
  DoEvents();
  const int tenths = (divisor != 0 ? TimeoutCmd / divisor : 0) + extra;
  if (PausaReteHook) {
    PausaReteHook(tenths);
  } else if (tenths > 0) {
    QEventLoop loop;
    QTimer::singleShot(tenths * 100, &loop, &QEventLoop::quit);
    loop.exec();
  }
  DoEvents();
}

int RetryRete(const std::function<void()>& attempt, const std::function<RetryText(const MorvoError&)>& text,
              bool* askedNone) {
  int counter = 0;
  if (askedNone) *askedNone = false;
  for (;;) {
    try {
      attempt();
      return 0;
    } catch (const MorvoError& e) {
      if (e.number() != E_FAIL) throw;
      ++counter;
      if (counter < CnfReteTemp) {
        PausaRete(2, 0);
        continue;
      }
      SetMousePointer(vbDefault);
      const RetryText t = text(e);
      // The user reads the program's words; the server's text, the path and the
      // statement go to the log only.
      sys::Log(QStringLiteral("Network retry: ") + QString(t.detail).replace(QLatin1Char('\n'), QLatin1Char(' ')).simplified());
      if (CnfReteTemp == 0 && !t.alwaysAsk) {
        const bool it = CodIso.isEmpty() || CodIso == QLatin1String("IT");
        MsgBox(it ? QStringLiteral("Unità rete non disponibile, verificare connessione!")
                  : QStringLiteral("Network drive not available, verify the connection!"));
        if (askedNone) *askedNone = true;
        return -1;
      }
      if (t.silent) return -1;
      const QString q = DizAperto ? DizionMsg(232) : QStringLiteral("Network Unit not available, do I try the connection?");
      if (MsgBox(q, vbYesNo | vbQuestion, QStringLiteral("Morvo")) != vbYes) return -1;
    }
  }
}

