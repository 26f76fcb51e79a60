// Mail, web addresses and documents, and the process log as the windows use it.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QRegularExpression>
#include <QUrl>

#include "core/windows/MdErr.h"
#include "core/engine/MdDiz.h"
#include "core/engine/ContestoDitta.h"
#include "core/engine/Globals.h"
#include "core/windows/MdConf.h"
#include "lookup/windows/helpers/MdStd.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/MsgBox.h"
#include "platform/office/SmtpMail.h"
#include "platform/sys/Desktop.h"
#include "platform/sys/MorvoError.h"
#include "platform/sys/Paths.h"
#include "platform/sys/TextFile.h"

using namespace morvo;

namespace {

const QString kMorvo = QStringLiteral("Morvo");

// ---- Mail settings ----

office::SmtpTls tlsMode(const QString& value) {
  const QString v = value.trimmed().toLower();
  if (v.isEmpty() || v == QLatin1String("starttls")) return office::SmtpTls::StartTls;
  if (v == QLatin1String("none")) return office::SmtpTls::None;
  if (v == QLatin1String("tls") || v == QLatin1String("ssl") || v == QLatin1String("smtps"))
    return office::SmtpTls::Implicit;
  throw MorvoError(ERR_INVALID_CALL, QStringLiteral("Morvo-Mail.ini"),
                   QStringLiteral("tls must be none, starttls or tls, not \"%1\"").arg(value.trimmed()));
}

QStringList splitRecipients(const QString& recipient) {
  QStringList out;
  for (const QString& a : recipient.split(QRegularExpression(QStringLiteral("[;,]")), Qt::SkipEmptyParts))
    if (!a.trimmed().isEmpty()) out << a.trimmed();
  return out;
}

// ---- Documents ----

bool executableType(const QMimeType& t) {
  static const char* const kTypes[] = {
      "application/x-executable",   "application/x-pie-executable", "application/x-sharedlib",
      "application/x-shellscript",  "application/x-desktop",        "application/x-ms-dos-executable",
      "application/x-msdownload",   "application/vnd.microsoft.portable-executable",
      "application/x-msi",          "application/x-ms-shortcut",    "application/x-bat",
      "application/x-java-archive", "application/vnd.appimage",     "application/x-perl",
      "text/x-python",              "text/x-python3",               "application/x-ruby",
      "application/x-csh",          "application/javascript",       "text/javascript"};
  for (const char* name : kTypes) {
    const QString n = QLatin1String(name);
    if (t.name() == n || t.inherits(n)) return true;
  }
  return false;
}

bool inside(const QString& path, const QString& root) {
  return path == root || path.startsWith(root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/'));
}

MorvoError refused() {
  return MorvoError(ERR_PERMISSION_DENIED, QStringLiteral("BrowserInternet"),
                    QStringLiteral("Permission denied: only web and mail addresses and the documents of the "
                                   "document folders are opened"));
}

struct Target {
  QUrl url;
  int code = kShellOpened;  // a shell code instead of an address when not opened
};

Target target(const QString& address) {
  static const QRegularExpression scheme(QStringLiteral("^([A-Za-z][A-Za-z0-9+.\\-]+):"));
  const QRegularExpressionMatch m = scheme.match(address);
  if (m.hasMatch()) {
    const QString s = m.captured(1).toLower();
    const QUrl u(address, QUrl::StrictMode);
    if ((s == QLatin1String("http") || s == QLatin1String("https")) && u.isValid() && !u.host().isEmpty())
      return {u};
    if (s == QLatin1String("mailto") && u.isValid() && !u.path().isEmpty()) return {u};
    throw refused();
  }
  if (address.startsWith(QLatin1String("www."), Qt::CaseInsensitive)) {
    const QUrl u(QStringLiteral("http://") + address, QUrl::StrictMode);
    if (u.isValid() && !u.host().isEmpty()) return {u};
    throw refused();
  }

  // A document: under one of the document folders or the shared folder, and not a program.
  const QString local = sys::LocalPath(address);
  if (local.isEmpty()) return {QUrl(), kShellFileNotFound};
  const QString path = QDir::cleanPath(QFileInfo(local).absoluteFilePath());
  QStringList roots;
  for (const QString* r : {&PathDocGen, &PathDocOrd, &PathDocPrd, &PathCondiv}) {
    if (r->trimmed().isEmpty()) continue;
    const QString rl = sys::LocalPath(r->trimmed());
    if (!rl.isEmpty()) roots << QDir::cleanPath(QFileInfo(rl).absoluteFilePath());
  }
  const auto under = [&](const QString& p, bool canonical) {
    for (const QString& r : roots) {
      const QString root = canonical ? QFileInfo(r).canonicalFilePath() : r;
      if (!root.isEmpty() && inside(p, root)) return true;
    }
    return false;
  };
  if (!under(path, false)) throw refused();
  const QFileInfo fi(path);
  if (!fi.exists()) return {QUrl(), kShellFileNotFound};
  const QString real = fi.canonicalFilePath();
  if (real.isEmpty() || !under(real, true)) throw refused();  // a link that leads out
  if (QFileInfo(real).isFile()) {
    const QMimeDatabase db;
    if (executableType(db.mimeTypeForFile(real, QMimeDatabase::MatchExtension)) ||
        executableType(db.mimeTypeForFile(real, QMimeDatabase::MatchContent)))
      throw refused();
  }
  return {QUrl::fromLocalFile(real)};
}

}  // namespace

office::SmtpSettings ReadMailSettings() {
  const QString winPath = PathAltro + QStringLiteral("Morvo-Mail.ini");
  const QString local = sys::LocalPath(winPath);
  bool ok = false;
  const QStringList lines = local.isEmpty() ? QStringList() : sys::ReadLines(local, &ok);
  if (!ok)
    throw MorvoError(ERR_FILE_NOT_FOUND, QStringLiteral("Morvo-Mail.ini"),
                     ErrorText(ERR_FILE_NOT_FOUND) + QStringLiteral(": ") + winPath);
  office::SmtpSettings s;
  QString tls;
  for (const QString& raw : lines) {
    const QString line = raw.trimmed();
    if (line.isEmpty() || line.startsWith(QLatin1Char('#')) || line.startsWith(QLatin1Char(';'))) continue;
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    if (eq <= 0) continue;
    const QString key = line.left(eq).trimmed().toLower();
    const QString value = line.mid(eq + 1).trimmed();
    if (key == QLatin1String("server")) s.server = value;
    else if (key == QLatin1String("port")) {
      bool n = false;
      s.port = value.toInt(&n);
      if (!n || s.port < 1 || s.port > 65535)
        throw MorvoError(ERR_INVALID_CALL, QStringLiteral("Morvo-Mail.ini"), QStringLiteral("Invalid port: ") + value);
    } else if (key == QLatin1String("tls")) tls = value;
    else if (key == QLatin1String("user")) s.user = value;
    else if (key == QLatin1String("password")) s.password = UnscramblePsw(value);
    else if (key == QLatin1String("sender")) s.sender = value;
  }
  s.tls = tlsMode(tls);
  if (s.server.isEmpty())
    throw MorvoError(ERR_INVALID_CALL, QStringLiteral("Morvo-Mail.ini"), QStringLiteral("No mail server in ") + winPath);
  return s;
}

void Email(const QString& recipient, const QString& subject, const QString& body) {
  if (MousePointer() == vbDefault) SetMousePointer(vbHourglass);
  ErrSection sect{QString()};
  const auto step = [&](const QString& s) {
    sect.step(QStringLiteral("Sect. Email() - ") + s + QStringLiteral(" (") + recipient + QLatin1Char(')'));
  };
  step(QStringLiteral("Starting ..."));
  sect.run([&] {
    if (recipient.trimmed().isEmpty()) {
      MsgBox(DizionMsg(226), vbInformation, kMorvo);
      return 0;
    }
    const bool hasSubject = !subject.trimmed().isEmpty();
    const bool hasBody = !body.trimmed().isEmpty();
    const bool send = hasSubject && hasBody;

    step(QStringLiteral("Logon & Sync session ..."));
    office::SmtpSettings server;
    if (send) server = ReadMailSettings();

    step(QStringLiteral("Message definition ..."));
    QString html;
    if (hasBody) html = QStringLiteral("<html><head></head><body>") + body + QStringLiteral("</body></html>");

    step(QStringLiteral("Parameters definition ..."));
    office::MailMessage m;
    m.to = splitRecipients(recipient);
    if (hasSubject) m.subject = subject;
    m.htmlBody = html;

    step(QStringLiteral("Processing email ..."));
    if (send)
      office::SendMail(server, m);
    else
      office::ShowMail(PercorsoLocale(CartellaTemp(PathCondiv)), QStringLiteral("Email_") + UtentePerFile(NomUtente) + QLatin1Char('_') + MarcaTempo(),
                       m);
    DoEvents();
    return 0;
  });
  SetMousePointer(vbDefault);
}

int BrowserInternet(const QString& address) {
  if (address.trimmed().isEmpty()) {
    MsgBox(DizionMsg(45), vbInformation, kMorvo);
    return 0;
  }
  int result = 0;
  ErrSection sect(QStringLiteral("Sect. BrowserInternet()\n\n[") + address + QLatin1Char(']'));
  sect.run([&] {
    const Target t = target(address.trimmed());
    if (t.url.isEmpty())
      result = t.code;
    else
      result = sys::OpenWithDesktop(t.url) ? kShellOpened : kShellNoAssociation;
    DoEvents();
    return 0;
  });
  return result;
}

void LogFile_Open(int process, const QVariant& title, QString& section, int fileNumber) {
  Errore e;
  if (LogFile_Open(process, title, section, fileNumber, ContestoDaGlobali(), e) != 0) VisErrore(e);
}

void LogFile_Close(int show, int fileNumber) {
  Errore e;
  const QString path = LogFile_Close(fileNumber, e);
  if (VisErrore(e) != 0) return;
  if (show != 0) MsgBox(DizionMsg(552) + QStringLiteral("!\n\n[") + path + QLatin1Char(']'), vbInformation);
}
