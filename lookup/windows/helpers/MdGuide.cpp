/*
 * Opens a guide from its local file or else from its web page, and composes and mails the support
 * request. File names and addresses come from the web settings and are checked before the desktop
 * gets them. Both actions run inside an error section, whose step texts name the file or address
 * being tried.
 */
#include "lookup/windows/helpers/MdGuide.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>
#include <QWidget>

#include "core/engine/Globals.h"
#include "core/engine/MdDiz.h"
#include "core/windows/MdErr.h"
#include "core/windows/MdFinestre.h"
#include "core/windows/principale/MdComandi.h"
#include "core/windows/principale/Principale.h"
#include "lookup/windows/helpers/MdStd.h"
#include "platform/forms/MainFrame.h"
#include "platform/forms/MsgBox.h"
#include "platform/sys/Desktop.h"
#include "platform/sys/Paths.h"

using namespace morvo;

QString FileGuida(const QString& cartella, const QString& nome) {
  const QString n = nome.trimmed();
  // A plain file name: no folder, no way up.
  if (n.isEmpty() || n.contains(QLatin1Char('/')) || n.contains(QLatin1Char('\\')) || n.contains(QLatin1Char(':')) ||
      n == QLatin1String("..") || n == QLatin1String(".") || n.size() > 200)
    return QString();
  const QString root = QDir::cleanPath(cartella);
  const QString path = QDir::cleanPath(root + QLatin1Char('/') + n);
  // The slash belongs to the comparison: without it a sibling such as "Documenti2" would pass as
  // lying in "Documenti".
  if (!path.startsWith(root + QLatin1Char('/'))) return QString();
  return path;
}

// Tries the local file first and goes on to the web address when the file is missing, lies
// elsewhere or cannot be opened by the desktop.
void ElabBIGT(int guida, QWidget* button) {
  if (button) button->setEnabled(false);
  QString target;
  ErrSection s(QStringLiteral("Sect. ElabBIGT() - Initialization ..."));
  s.run([&] {
    const QString key = QStringLiteral("guida%1").arg(guida);
    const QString docs = PathCondiv + (CodIso == QLatin1String("US") ? QStringLiteral("Documents\\") : QStringLiteral("Documenti\\"));
    const QString local = FileGuida(sys::LocalPath(docs), IndirizzoWeb(key));
    // The file as it really lies (a link followed) must be in the folder too.
    const QString real = local.isEmpty() ? QString() : QFileInfo(local).canonicalFilePath();
    // The folder is resolved as well, since it may be reached through a link itself and the two
    // paths would then never match. Qt gives an empty path for something that does not exist,
    // hence the tests for empty below.
    const QString root = QFileInfo(sys::LocalPath(docs)).canonicalFilePath();
    if (!real.isEmpty() && !root.isEmpty() && real.startsWith(root + QLatin1Char('/')) && QFileInfo(real).isFile()) {
      target = local;
      s.step(QStringLiteral("Sect. ElabBIGT() - Local File ... [") + local + QLatin1Char(']'));
      if (sys::OpenWithDesktop(QUrl::fromLocalFile(local))) return 0;
    }
    // For the US the English page comes first; when it is not set, the general address serves.
    QString web = CodIso == QLatin1String("US") ? IndirizzoWeb(key + QStringLiteral("webus")) : QString();
    if (web.isEmpty()) web = IndirizzoWeb(key + QStringLiteral("web"));
    target = web;
    s.step(QStringLiteral("Sect. ElabBIGT() - Remote File ... [") + web + QLatin1Char(']'));
    const QUrl url(web, QUrl::StrictMode);
    if (web.isEmpty() || !url.isValid() || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")) ||
        url.host().isEmpty()) {
      // Without a web address the message shows the file setting instead, so the user sees which
      // guide file was looked for.
      MsgBox(DizionMsg(562) + QStringLiteral("\n\n> ") + (web.isEmpty() ? IndirizzoWeb(key) : web) + QStringLiteral(" <"), vbInformation,
             QStringLiteral("Morvo"));
      return 0;
    }
    // The web page as the manuals open theirs, through the desktop.
    sys::OpenWithDesktop(url);
    return 0;
  });
  // Each return inside the section only leaves the lambda, so control comes back here and the
  // button is usable again.
  if (button) button->setEnabled(true);
}

QString TestoRichiestaSupporto(const QString& caption, bool multiUser) {
  const QString c = caption.trimmed();
  QStringList lines;
  // The sender and version are cut from fixed places of the trimmed window title, counted from 0:
  // 20 characters from 74 and 5 from 22. A shorter title gives empty texts, not an error. Changing
  // the layout of the title means changing these numbers.
  lines << QStringLiteral("Sender: ") + c.mid(74, 20) << QString()
        << QStringLiteral("Morvo ") + c.mid(22, 5) + QStringLiteral("  Patch ") + QStringLiteral(" (") + QStringLiteral(MORVO_VERSION_LOOKUP) +
               QStringLiteral(") - ") + (multiUser ? QStringLiteral("Multi-User") : QStringLiteral("Single User"))
        << QString(78, QLatin1Char('-')) << QStringLiteral("Description of the problem or other necessity:");
  return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

void InvioRichiestaSupporto() {
  ErrSection s(QStringLiteral("Sect. InvioRichiestaSupporto()"));
  s.run([&] {
    QString caption;
    if (MainFrame* main = Zero())
      if (auto* w = dynamic_cast<QWidget*>(main)) caption = w->windowTitle();
    // Escaped before the line breaks are turned into tags; the other way round the tags themselves
    // would be escaped and shown as text.
    QString body = TestoRichiestaSupporto(caption, MultiUt).toHtmlEscaped();
    body.replace(QLatin1Char('\n'), QStringLiteral("<br>\n"));
    Email(IndirizzoWeb(QStringLiteral("supporto")), QStringLiteral("Support request"), body);
    return 0;
  });
}

// Has to run before the user can reach the support request from the main window, as it ties the
// action's name to its handler.
void RegistraGuide() {
  Principale::RegistraAzione(QStringLiteral("Richiesta Supporto"),
                             [](Principale*, Tool*, const QString&) {
                               InvioRichiestaSupporto();
                               return 0;
                             },
                             false);
}
