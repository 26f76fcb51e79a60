/*
 * Builds the preview window around a report viewer, puts its captions into the user's language and
 * answers its help, refresh and failed-export signals. The code that opens the window supplies the
 * report path in Text1, which Help reads, and the rerun function, which Refresh calls for new
 * pages.
 */
#include "printing/windows/frmSttpV.h"

#include <QComboBox>
#include <QDateTime>
#include <QFileInfo>
#include <QToolButton>
#include <QVBoxLayout>
#include <iterator>

#include "core/windows/MdErr.h"
#include "core/engine/MdDiz.h"
#include "core/engine/Globals.h"
#include "platform/forms/MsgBox.h"
#include "platform/sys/Paths.h"

using namespace morvo;

frmSttpV::frmSttpV(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmSttpV"));
  setWindowTitle(QStringLiteral("Anteprima"));
  // The window deletes itself when closed, so it must be created with new and not used after
  // closing.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
  auto* v = new QVBoxLayout(this);
  v->setContentsMargins(0, 0, 0, 0);
  CARViewer1 = new report::ReportView(this);
  CARViewer1->setObjectName(QStringLiteral("CARViewer1"));
  v->addWidget(CARViewer1);
  Text1 = new QLineEdit(this);
  Text1->setObjectName(QStringLiteral("Text1"));
  Text1->hide();
  DatCryst = new DataControl(this, QStringLiteral("DatCryst"));
  DatCryst->hide();
  CARViewer1->pageText = [](int p, int n) { return DizionMsg(1043) + QStringLiteral(" %1 / %2").arg(p).arg(n); };
  // The zoom's fits and the buttons' tips in the user's language.
  const QStringList fits = DizionMsg(9995).split(QLatin1Char('\n'));
  // Message 9995 holds one caption per line; with fewer than two, the remaining entry keeps its
  // own text.
  for (int i = 0; i < fits.size() && i < 2; ++i) CARViewer1->Zoom->setItemText(i, fits[i]);
  const QStringList tips = DizionMsg(9996).split(QLatin1Char('\n'));
  QToolButton* const buttons[] = {CARViewer1->First, CARViewer1->Prev, CARViewer1->Next,    CARViewer1->Last, CARViewer1->Print,
                                  CARViewer1->Pdf,   CARViewer1->ExportBtn, CARViewer1->Refresh, CARViewer1->Help};
  // The lines of message 9996 are matched to the buttons by position, so the array order must
  // follow the message.
  for (int i = 0; i < tips.size() && i < int(std::size(buttons)); ++i) buttons[i]->setToolTip(tips[i]);
  // Where the theme has no icon the button shows its caption: Print, Export, Refresh.
  for (int i : {4, 6, 7})
    if (i < tips.size()) buttons[i]->setText(tips[i]);
  connect(CARViewer1, &report::ReportView::HelpRequested, this, &frmSttpV::Help);
  connect(CARViewer1, &report::ReportView::RefreshRequested, this, &frmSttpV::Refresh);
  // The viewer sends only a text; wrapping it in a MorvoError shows it through the same error
  // display as other failures.
  connect(CARViewer1, &report::ReportView::ExportFailed, this,
          [](const QString& t) { VisErrSect(MorvoError(ERR_PATH_FILE_ACCESS, QStringLiteral("Report"), t), QStringLiteral("Report")); });
  resize(1100, 800);
}

void frmSttpV::Help() {
  ErrSection s(QStringLiteral("Report\n\n[") + Text1->text() + QLatin1Char(']'));
  s.run([&] {
    const QFileInfo fi(sys::LocalPath(Text1->text()));
    // A missing file gives an invalid time, which formats as empty text, so the box still opens
    // with the date blank.
    const QDateTime t = fi.lastModified();
    const QString date = t.toString(CodIso == QLatin1String("US") ? QStringLiteral("MM/dd/yy") : QStringLiteral("dd/MM/yy"));
    MsgBox(DizionMsg(960) + QStringLiteral(":\n") + Text1->text() + QStringLiteral("\nLast Modified: ") + date +
               QLatin1Char(' ') + t.toString(QStringLiteral("hh:mm")),
           vbInformation, kProgramTitle);
    return 0;
  });
}

void frmSttpV::Refresh() {
  // Calling an empty std::function would throw, so without a rerun the button does nothing.
  if (!rerun) return;
  ErrSection s(QStringLiteral("Report"));
  s.run([&] {
    // The new document is complete before the viewer receives it, so if rerun throws, the old
    // pages stay.
    CARViewer1->SetDocument(rerun());
    return 0;
  });
}
