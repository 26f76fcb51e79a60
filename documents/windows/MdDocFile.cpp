/*
 * Asks for one path and hands it back, or an empty text when there is none to use. Blank arguments
 * are first replaced by defaults in the caller's own variables, and the filter pairs are turned
 * into Qt's form. Then either the test hook or a real QFileDialog supplies the path, and both
 * answers go through the same trimming, folder slash and length limit.
 */
#include "documents/windows/MdDocFile.h"

#include <QDir>
#include <QFileDialog>
#include <QStringList>

#include "core/engine/Globals.h"
#include "core/engine/MdDiz.h"
#include "core/windows/MdErr.h"
#include "lookup/windows/helpers/MdStd.h"
#include "platform/forms/MainFrame.h"
#include "platform/forms/Modal.h"
#include "platform/forms/MousePointer.h"
#include "platform/forms/MsgBox.h"
#include "platform/sys/Paths.h"

using namespace morvo;

namespace {

constexpr int kPathMax = 255;

// "Caption|pattern|Caption|pattern" as the dialog's filters ("Caption (pattern)").
QString filtri(const QString& pairs) {
  // Qt takes the patterns from the parentheses, so a caption's own are cut off and rebuilt: "Tiff
  // (*.Tif)|*.Tif;*.Tiff" becomes "Tiff (*.Tif *.Tiff)". A last caption without a pattern is
  // dropped by the loop's bound.
  const QStringList parts = pairs.split(QLatin1Char('|'));
  QStringList out;
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    QString caption = parts[i].trimmed();
    const QString pattern = QString(parts[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' '));
    if (!caption.contains(QLatin1Char('('))) caption += QStringLiteral(" (") + pattern + QLatin1Char(')');
    else caption = caption.left(caption.indexOf(QLatin1Char('('))).trimmed() + QStringLiteral(" (") + pattern + QLatin1Char(')');
    out << caption;
  }
  return out.join(QStringLiteral(";;"));
}

}  // namespace

QString DocApriFile(QString& mode, QString& filter, QString& title, QString& folder, QWidget* window, bool* refused) {
  QString chosen;
  if (refused) *refused = false;
  ErrSection s(QStringLiteral("Sect. DocApriFile() - Filter setting ..."));
  s.run([&] {
    if (filter.trimmed().isEmpty())
      filter = QStringLiteral("Bitmap (*.Bmp)|*.Bmp|Tiff (*.Tif)|*.Tif|JPeg (*.Jpg)|*.Jpg|... (*.*)|*.*");
    s.step(QStringLiteral("Sect. DocApriFile() - Defining parameters ..."));
    if (title.trimmed().isEmpty()) title = QStringLiteral("Morvo: File");
    // The shared folder is proposed only while it exists; otherwise the dialog starts from the
    // root folder.
    if (folder.trimmed().isEmpty()) folder = sys::DirExists(PathCondiv) ? PathCondiv : PathRoot;
    const QString local = sys::LocalPath(folder);
    const QString qtFilter = filtri(filter);
    QWidget* owner = window ? window : dynamic_cast<QWidget*>(Zero());
    SetMousePointer(vbDefault);
    if (DocApriFileHook) {
      chosen = DocApriFileHook(mode, qtFilter, title, local);
    } else {
      QFileDialog dlg(owner, title, local, qtFilter);
      if (mode == QLatin1String("O")) {
        s.step(QStringLiteral("Sect. DocApriFile() - Open modality ..."));
        dlg.setFileMode(QFileDialog::ExistingFile);
        dlg.setAcceptMode(QFileDialog::AcceptOpen);
        // Every file, as the last of the default filters is chosen.
        if (filter.endsWith(QLatin1String("*.*"))) dlg.selectNameFilter(qtFilter.split(QStringLiteral(";;")).last());
      } else if (mode == QLatin1String("D")) {
        s.step(QStringLiteral("Sect. DocApriFile() - Save modality ..."));
        dlg.setFileMode(QFileDialog::Directory);
        dlg.setOption(QFileDialog::ShowDirsOnly);
      } else {
        s.step(QStringLiteral("Sect. DocApriFile() - Save modality ..."));
        dlg.setAcceptMode(QFileDialog::AcceptSave);
      }
      // A cancel leaves the text empty, and the closing steps below then change nothing and show
      // no message.
      if (ShowModal(&dlg) == QDialog::Accepted && !dlg.selectedFiles().isEmpty()) chosen = dlg.selectedFiles().first();
    }
    s.step(QStringLiteral("Sect. DocApriFile() - Ending operations ..."));
    chosen = chosen.trimmed();
    // The slash is added before the length is measured, so it counts: a folder of 255 characters
    // becomes 256 and is refused.
    if (!chosen.isEmpty() && mode == QLatin1String("D") && !chosen.endsWith(QLatin1Char('/'))) chosen += QLatin1Char('/');
    if (chosen.size() > kPathMax) {
      MsgBox(DizionMsg(587), vbInformation, QStringLiteral("Morvo"));
      chosen.clear();
      if (refused) *refused = true;
    }
    return 0;
  });
  return chosen;
}
