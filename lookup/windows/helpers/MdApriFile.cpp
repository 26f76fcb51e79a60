/*
 * Runs the file dialog and translates between the installation's conventions and Qt's: the start
 * folder and the type list are converted on the way in, the chosen path on the way out.
 */
#include "lookup/windows/helpers/MdApriFile.h"

#include <QDir>
#include <QFileDialog>
#include <QStringList>

#include "platform/forms/Modal.h"
#include "platform/sys/Paths.h"

using namespace morvo;

// Takes the parts in pairs: "TXT (*.Txt)|*.Txt|Images|*.bmp;*.jpg" becomes "TXT (*.Txt);;Images
// (*.bmp *.jpg)". A last part without a partner is dropped.
QString FiltroDialogo(const QString& filter) {
  const QStringList parts = filter.split(QLatin1Char('|'));
  QStringList out;
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    const QString name = parts[i].trimmed(), pattern = parts[i + 1].trimmed();
    if (pattern.isEmpty()) continue;
    // The dialog reads the patterns from the name's parentheses.
    const QString patterns = QString(pattern).replace(QLatin1Char(';'), QLatin1Char(' '));
    // A name that already has a parenthesis is kept as it stands, so its own patterns count and
    // not those of the pair.
    out << (name.contains(QLatin1Char('(')) ? name : name + QStringLiteral(" (") + patterns + QLatin1Char(')'));
  }
  return out.join(QStringLiteral(";;"));
}

QString DocApriFile(const QString& mode, const QString& filter, const QString& title, const QString& folder,
                    QWidget* window) {
  const QString start = sys::LocalPath(folder);
  // A folder that does not exist is replaced by an empty one, which leaves the start to Qt.
  QFileDialog dlg(window, title, sys::DirExists(start) ? start : QString());
  const QString m = mode.trimmed().toUpper();
  if (m == QLatin1String("S")) {
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    dlg.setFileMode(QFileDialog::AnyFile);
  } else if (m == QLatin1String("D")) {
    dlg.setFileMode(QFileDialog::Directory);
    dlg.setOption(QFileDialog::ShowDirsOnly);
  } else {
    dlg.setFileMode(QFileDialog::ExistingFile);
  }
  if (!filter.isEmpty() && m != QLatin1String("D")) dlg.setNameFilter(FiltroDialogo(filter));
  if (ShowModal(&dlg) != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return QString();
  const QString chosen = QDir::cleanPath(dlg.selectedFiles().first());
  // A file of a mapped drive is kept as the installation names it.
  const QChar drive = sys::DriveOfLocal(chosen);
  if (drive.isNull()) return chosen;
  const QString rel = QDir(sys::DriveFolder(drive)).relativeFilePath(chosen);
  // With drive C mapped to /srv/c, the file /srv/c/MORVOW/a.txt is returned as C:\MORVOW\a.txt.
  return QString(drive) + QStringLiteral(":\\") + QString(rel).replace(QLatin1Char('/'), QLatin1Char('\\'));
}
