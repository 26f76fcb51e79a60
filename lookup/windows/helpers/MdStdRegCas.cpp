// The command-and-answer dialogue with a cash register on a serial port.
#include <QColor>
#include <QEventLoop>
#include <QPalette>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTimer>

#include "core/windows/MdErr.h"
#include "core/engine/MdDiz.h"
#include "lookup/windows/helpers/MdStd.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/MsgBox.h"
#include "platform/serial/SerialPort.h"
#include "platform/sys/FileNumbers.h"
#include "platform/sys/MorvoError.h"
#include "platform/sys/TextFile.h"

using namespace morvo;

namespace {

// The monitor's light grey: control characters are shown as their codes on it.
const QColor kMonitorGrey(0xC0, 0xC0, 0xC0);

QString hexOf(uchar code) { return QString::number(code, 16).toUpper(); }

// The hexadecimal codes of the characters, without leading zeros, one after the other.
QString hexCodes(const QString& text) {
  QString out;
  for (char c : sys::EncodeCp1252(text)) out += hexOf(uchar(c));
  return out;
}

QString shownAnswer(const QString& answer, const QPlainTextEdit* mon) {
  if (mon->palette().color(QPalette::Base) != kMonitorGrey) return answer;
  QString out;
  for (QChar c : answer) out += c.unicode() < 32 ? hexOf(uchar(c.unicode())) : QString(c);
  return out;
}

void appendMonitor(QPlainTextEdit* mon, const QString& text) {
  if (mon) mon->setPlainText(mon->toPlainText() + text);
}

// The ready signal as it goes out: a text, or one character written CHR(n).
QString readySignal(const QString& setting) {
  if (!setting.contains(QLatin1String("CHR"), Qt::CaseInsensitive)) return setting;
  static const QRegularExpression chr(QStringLiteral("CHR\\s*\\(\\s*(\\d{1,3})\\s*\\)"),
                                      QRegularExpression::CaseInsensitiveOption);
  const QRegularExpressionMatch m = chr.match(setting);
  const int code = m.hasMatch() ? m.captured(1).toInt() : -1;
  if (code < 0 || code > 255)
    throw MorvoError(ERR_TYPE_MISMATCH, QStringLiteral("WaitRegCas"),
                     ErrorText(ERR_TYPE_MISMATCH) + QStringLiteral(": READYNOT ") + setting);
  return sys::DecodeCp1252(QByteArray(1, char(code)));
}

// One waiting period, with the window system running.
void waitPeriod(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

QString asText(const QVariant& v, const QString& what) {
  if (v.isNull()) return QString();
  if (!v.canConvert<QString>())
    throw MorvoError(ERR_TYPE_MISMATCH, what, ErrorText(ERR_TYPE_MISMATCH));
  return v.toString();
}

}  // namespace

int WaitRegCas(RegCasWindow& frm, const QVariant& expected, QVariant& command, int monitorMode, int fileNumber) {
  ErrSection sect{QString()};
  const auto step = [&](const QString& s) { sect.step(QStringLiteral("Sect. WaitRegCas() [ ") + s + QStringLiteral(" ]")); };
  step(QStringLiteral("Starting ..."));
  const int r = sect.run([&] {
    const QString cmd = asText(command, QStringLiteral("WaitRegCas"));
    if (fileNumber >= 1) {
      sys::FilePrint(fileNumber, cmd);
      return 0;
    }
    if (!frm.MSComm1)
      throw MorvoError(ERR_INVALID_CALL, QStringLiteral("WaitRegCas"), QStringLiteral("The window has no serial port"));
    serial::SerialPort& port = *frm.MSComm1;
    const int interval = frm.TEMPATT.toInt() > 0 ? frm.TEMPATT.toInt() : 400;
    const QString want = asText(expected, QStringLiteral("WaitRegCas")).trimmed().toUpper();
    const bool shown = monitorMode != 0 && frm.TextMon;
    const auto logOn = [&] { return monitorMode != 0 && monitorMode != -1 && frm.LogChecked && frm.LogChecked(); };

    port.Output(cmd);
    step(QStringLiteral("Command send to the cash register"));
    if (logOn()) appendMonitor(frm.TextMon, QStringLiteral("\n>") + cmd);

    QString answer;
    int attempt = 0;
    for (;;) {
      if (attempt > 1) {
        QString q = DizionMsg(231);
        if (!answer.trimmed().isEmpty()) q += QStringLiteral("\n(") + answer + QLatin1Char(')');
        const int choice = MsgBox(q, vbYesNoCancel | vbQuestion | vbDefaultButton2, QStringLiteral("Morvo"));
        SetMousePointer(vbHourglass);
        if (choice == vbCancel) {
          SetMousePointer(vbDefault);
          return -1;
        }
        if (choice != vbYes) return 0;  // stop waiting, without an answer
        port.Output(cmd);
        if (logOn()) appendMonitor(frm.TextMon, QStringLiteral("\n>") + cmd);
      }

      waitPeriod(interval);
      ++attempt;
      step(QStringLiteral("Wait the answer (%1)").arg(attempt));

      if (port.InBufferCount() > 0) {
        port.setInputLen(0);
        answer = port.Input();
        step(QStringLiteral("Data of cash register: ") + answer);
        if (shown) {
          const QString s = shownAnswer(answer, frm.TextMon);
          if (logOn())
            appendMonitor(frm.TextMon, QStringLiteral("\n<") + s);
          else
            frm.TextMon->setPlainText(s);
        }
        step(QStringLiteral("View the monitor (%1)").arg(attempt));
      }

      // Nothing received yet is no answer, not even for "any answer".
      if (!answer.isEmpty()) {
        if (want.isEmpty()) break;
        QString got = hexCodes(answer.right(want.size()));
        if (got != want && answer.size() > 1) got = hexCodes(answer.left(1));
        if (got == want) break;
      }
      step(QStringLiteral("Other loop (%1)").arg(attempt));
    }

    command = answer;
    step(QStringLiteral("Signal to confirm the ready"));
    const QString ready = asText(frm.READYNOT, QStringLiteral("WaitRegCas"));
    if (!ready.trimmed().isEmpty()) {
      port.Output(readySignal(ready));
      if (logOn()) appendMonitor(frm.TextMon, QStringLiteral("\n>") + ready);
    }
    DoEvents();
    return 0;
  });
  SetMousePointer(vbDefault);
  return r;
}

void CalcLungBuff(const QVariant& value, QString& text, int32_t& mode) {
  ErrSection sect(QStringLiteral("Sect. CalcLungBuff()"));
  sect.run([&] {
    const QByteArray codes = sys::EncodeCp1252(asText(value, QStringLiteral("CalcLungBuff")));
    int32_t sum = 0;
    uchar x = 0;
    for (char c : codes) {
      sum += uchar(c);
      x ^= uchar(c);
    }
    if (mode == -1) {
      mode = sum;
    } else if (mode == -5) {
      mode = x;
      text = QString::number(x, 16).toUpper().rightJustified(2, QLatin1Char('0'));
    } else {
      const QString hex = QString::number(sum, 16).toUpper();
      mode = int32_t(hex.size());
      text = hex.rightJustified(4, QLatin1Char('0'));
    }
    return 0;
  });
}
