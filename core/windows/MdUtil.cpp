#include "core/windows/MdUtil.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLabel>
#include <QPixmap>
#include <QProcess>
#include <QTabWidget>
#include <cctype>
#include <csignal>
#include <sys/types.h>

#include "core/engine/MdConn.h"
#include "core/windows/MdErr.h"
#include "core/engine/MdDiz.h"
#include "core/windows/CollForm.h"
#include "core/engine/Globals.h"
#include "platform/db/Pool.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/MsgBox.h"
#include "platform/sys/Indirizzi.h"
#include "platform/sys/Paths.h"

using namespace morvo;

namespace {

const QString kMorvo = QStringLiteral("Morvo");

// A program of a command text: its first word (a path of the installation is
// mapped to this machine), the other words its arguments. Never a shell line.
QProcess* nuovoProcesso(const QString& command) {
  QStringList words = QProcess::splitCommand(command);
  if (words.isEmpty()) return nullptr;
  const QString program = sys::LocalPath(words.takeFirst());
  if (program.isEmpty()) return nullptr;
  // The application owns it, so a program still running when the caller stops
  // waiting goes on; it is freed when it ends.
  auto* p = new QProcess(QCoreApplication::instance());
  p->setProgram(program);
  p->setArguments(words);
  p->setProcessChannelMode(QProcess::ForwardedChannels);
  p->setInputChannelMode(QProcess::ForwardedInputChannel);
  return p;
}

// Frees a process once it has ended (at once when it has ended already).
void liberaAllaFine(QProcess* p) {
  if (p->state() == QProcess::NotRunning)
    p->deleteLater();
  else
    QObject::connect(p, &QProcess::finished, p, &QObject::deleteLater);
}

// The version behind the marker in a file: digits, letters, dots, "-" and "+".
QString versioneNelFile(const QString& localPath) {
  QFile f(localPath);
  if (!f.open(QIODevice::ReadOnly)) return QString();
  const QByteArray marker("MORVO-VERSION:");
  constexpr qint64 kBlock = 1 << 20;
  constexpr int kTail = 64;  // room for the marker and its text across two blocks
  QByteArray buf;
  for (;;) {
    const QByteArray next = f.read(kBlock);
    buf += next;
    qsizetype from = 0;
    for (;;) {
      const qsizetype at = buf.indexOf(marker, from);
      if (at < 0) break;
      qsizetype e = at + marker.size();
      while (e < buf.size() && (std::isalnum(static_cast<unsigned char>(buf.at(e))) || buf.at(e) == '.' ||
                                buf.at(e) == '-' || buf.at(e) == '+'))
        ++e;
      const bool whole = e < buf.size() || next.isEmpty();
      if (!whole) break;  // the text may go on in the next block
      const QByteArray v = buf.mid(at + marker.size(), e - at - marker.size());
      // The marker's own text in a program that searches for it has no version behind it.
      if (!v.isEmpty() && std::isdigit(static_cast<unsigned char>(v.at(0)))) return QString::fromLatin1(v);
      from = at + 1;
    }
    if (next.isEmpty()) return QString();
    if (buf.size() > kTail) buf = buf.right(kTail);
  }
}

// Programs this process started, by name, with their process ids.
QHash<QString, qint64>& avviati() {
  static QHash<QString, qint64> h;
  return h;
}

// A process that ended but was not reaped yet ("Z" in its status) runs no more.
bool inEsecuzione(qint64 pid) {
  if (pid <= 0 || ::kill(pid_t(pid), 0) != 0) return false;
  QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
  if (!stat.open(QIODevice::ReadOnly)) return true;
  const QByteArray s = stat.readAll();
  const qsizetype close = s.lastIndexOf(')');
  return close < 0 || close + 2 >= s.size() || s.at(close + 2) != 'Z';
}

}  // namespace

int VrfFormDoc(int& code, bool& refresh, db::Recordset& orders) {
  const bool hourglass = MousePointer() == vbDefault;
  if (hourglass) SetMousePointer(vbHourglass);
  ErrSection sect(QStringLiteral("Sect. VrfFormDoc()"));
  const int r = sect.run([&] {
    if (code != 2000) return 0;
    frmInpPMembri* w = nullptr;
    QWidget* window = nullptr;
    for (int i = 1; i <= CollForm.Count() && !w; ++i) {
      QWidget* f = CollForm.Item(i);
      if (f && f->objectName() == QLatin1String("frmInpP")) {
        window = f;
        w = dynamic_cast<frmInpPMembri*>(f);
      }
    }
    if (!w) return 0;
    if (refresh) {
      w->SSTab1()->setCurrentIndex(0);
      w->SSTab2()->setCurrentIndex(0);
      w->Combo1()->setCurrentIndex(0);
      bool release = true;
      w->Modd(release);
      DoEvents();
    }
    bool release = false;
    w->Modd(release);
    w->Check13()->SetValue(1);
    const QString number = orders.Value(QStringLiteral("NUMERO_DOC")).toString();
    w->MaskEdBoxOC1()->SetText(number);
    w->MaskEdBoxOC2()->SetText(number);
    w->Check17()->SetValue(1);
    w->Check17()->Tag = QStringLiteral("1");
    MaskEdBox* date = w->MaskEdBox1();
    date->SetText(DataLav);
    date->setFocus();
    date->SetSelStart(0);
    date->SetSelLength(8);
    window->raise();
    window->activateWindow();
    return 0;
  });
  if (hourglass && r == 0) SetMousePointer(vbDefault);
  return r;
}

Esito CaricaImmagine(QWidget* control, QString& folder, QString& file) {
  try {
    bool forced = false, silent = false;
    if (folder.startsWith(QLatin1Char('*'))) {
      forced = true;
      folder.remove(0, 1);
    }
    while (folder.startsWith(QLatin1Char('#'))) {
      silent = true;
      folder.remove(0, 1);
    }
    if (folder.isEmpty()) folder = PathImmag;
    file = folder + file;
    if (sys::FileExists(file)) {
      auto* label = qobject_cast<QLabel*>(control);
      auto* button = qobject_cast<QAbstractButton*>(control);
      const bool empty = label ? label->pixmap().isNull() : (button ? button->icon().isNull() : true);
      if (forced || empty) {
        QPixmap pic;
        if (!pic.load(sys::LocalPath(file)))
          throw MorvoError(481, QStringLiteral("VerifUDF"), QStringLiteral("Invalid picture [%1]").arg(file));
        if (label) label->setPixmap(pic);
        if (button) button->setIcon(QIcon(pic));
      }
      return Esito::Si;
    }
    if (!silent)
      MsgBox(DizionMsg(581) + QStringLiteral("\n\n[") + file + QLatin1Char(']'), vbInformation, kMorvo);
    return Esito::No;
  } catch (const MorvoError& e) {
    VisErrSect(e, QStringLiteral("Sect. VerifUDF()"));
    return Esito::Guasto;
  }
}

int VerifUDF(QWidget* control, QString& folder, QString& file) {
  return CaricaImmagine(control, folder, file) == Esito::Si ? -1 : 0;
}

int VerifUnitDir(int& mode, QString& path) {
  if (sys::FileExists(path)) return -1;
  if (mode == 1) MsgBox(DizionMsg(581) + QStringLiteral("\n\n[") + path + QLatin1Char(']'), vbInformation, kMorvo);
  return 0;
}

int VerifDiRR(const QString& path) { return sys::DirExists(path) ? -1 : 0; }

QString VerifVersFile(QString& path, int& full) {
  // A file that cannot be read has no version: "0.0", as for a file without one.
  QString v;
  const QString local = sys::LocalPath(path);
  if (!local.isEmpty() && QFileInfo(local).isFile()) v = versioneNelFile(local);
  if (v.isEmpty()) v = QStringLiteral("0.0");
  return full == -1 ? v : v.left(3);
}

Esito AttendiProgramma(const QString& command, long timeoutMs) {
  try {
    QProcess* p = nuovoProcesso(command);
    if (!p) return Esito::Guasto;
    p->start();
    if (!p->waitForStarted()) {
      p->deleteLater();
      return Esito::Guasto;
    }
    DoEvents();
    Esito result = Esito::Si;
    if (p->state() != QProcess::NotRunning && !p->waitForFinished(int(timeoutMs)) && p->state() != QProcess::NotRunning)
      result = Esito::No;
    liberaAllaFine(p);
    return result;
  } catch (const MorvoError& e) {
    VisErrSect(e, QStringLiteral("Sect. EsegShellWait0()"));
    return Esito::Guasto;
  }
}

int EsegShellWait0(QString& command, long& timeoutMs, long& /*style*/) {
  return AttendiProgramma(command, timeoutMs) == Esito::Si ? -1 : 0;
}

void EsegShellWait(QString& command, QString& /*folder*/, long& /*style*/) {
  try {
    QProcess* p = nuovoProcesso(command);
    if (p) p->start();
    if (!p || !p->waitForStarted()) {
      if (p) p->deleteLater();
      throw MorvoError(ERR_FILE_NOT_FOUND, QStringLiteral("EsegShellWait"),
                       ErrorText(ERR_FILE_NOT_FOUND) + QStringLiteral(" [") + command + QLatin1Char(']'));
    }
    DoEvents();
    int passes = 0;
    while (p->state() != QProcess::NotRunning) {
      DoEvents();
      p->waitForFinished(PassoAttesaMs);
      if (p->state() == QProcess::NotRunning) break;
      if (++passes > 6000 && MsgBox(DizionMsg(1546), vbYesNo + vbQuestion, kMorvo) == vbNo) break;
    }
    liberaAllaFine(p);
  } catch (const MorvoError& e) {
    VisErrSect(e, QStringLiteral("Sect. EsegShellWait()"));
  }
}

void ElabMorvoProd(QString& /*title*/, QString& name) {
  try {
    const QString key = name.trimmed().toUpper();
    if (inEsecuzione(avviati().value(key))) return;
    avviati().remove(key);
    const QString path = PathRoot + name + QStringLiteral(".EXE");
    qint64 pid = 0;
    if (sys::FileExists(path)) {
      const QString local = sys::LocalPath(path);
      // A program of its own: it goes on when this one ends.
      if (!QProcess::startDetached(local, {}, QFileInfo(local).absolutePath(), &pid)) pid = 0;
    }
    if (pid > 0) {
      avviati().insert(key, pid);
      return;
    }
    MsgBox(DizionMsg(131) + QStringLiteral("\n\n[") + PathRoot + name + QStringLiteral(".exe]"), vbInformation, kMorvo);
  } catch (const MorvoError& e) {
    VisErrSect(e, QStringLiteral("Sect. ElabMorvoProd()"));
  }
}

bool StessaMacchina(const QString& client, const QString& server) {
  if (client.trimmed().isEmpty()) return true;  // a local socket
  const auto c = sys::LeggiIndirizzo(client);
  if (!c) return false;
  if (sys::Loopback(*c)) return true;
  const auto s = sys::LeggiIndirizzo(server);
  return s && *s == *c;
}

int VerifPcUt(int& mode, std::shared_ptr<db::Connection>& cn) {
  try {
    QString detail;
    bool refused = false;
    const QString user = NomUtente.trimmed().toUpper();
    if (mode == 1) {
      refused = user != QLatin1String("ADMIN") && user != QLatin1String("SERVICE");
    } else if (!UtService) {
      if (!cn || !cn->isOpen()) throw MorvoError(ERR_OBJECT_CLOSED, QStringLiteral("VerifPcUt"), ErrorText(ERR_OBJECT_CLOSED));
      // Where the connection comes from, as the server sees it.
      db::ConnectionInfo info = cn->info();
      info.commandTimeout = TimeoutCmd;
      QString client, server;
      if (IndirizziConnessione(info, client, server)) {
        if (IndirizziPcUtHook) IndirizziPcUtHook(client, server);
        if (!StessaMacchina(client, server)) {
          refused = true;
          detail = QLatin1Char(' ') + NomeWorkstation() + QLatin1Char('/') + NomeUnit;
        }
      }
    }
    if (!refused) return 0;
    if (mode != 3) {
      const bool it = CodIso.trimmed().isEmpty() || CodIso.trimmed().toUpper() == QLatin1String("IT");
      MsgBox((it ? QStringLiteral("L'utente non ha privilegi! [VerifPcUt()") : QStringLiteral("The user has no privileges! [VerifPcUt()")) +
                 detail + QLatin1Char(']'),
             vbInformation, kMorvo);
    }
    return -1;
  } catch (const MorvoError& e) {
    VisErr(e);
    return -1;
  }
}
