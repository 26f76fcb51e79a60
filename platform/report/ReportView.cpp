/*
 * Shows one page of a laid-out Document at a time as a picture in a scroll area, with a button bar
 * above it. Every change of document, page or zoom ends in render(), which reads doc_, page_ and
 * the zoom choice, updates the label and the page buttons and paints the page anew. Printing,
 * exporting and the page label go through the replaceable functions askFile, print and pageText,
 * which the constructor fills with defaults. An export that throws a MorvoError reaches the owner
 * as the signal ExportFailed.
 */
#include "platform/report/ReportView.h"

#include <QComboBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QEvent>

#include "platform/report/Render.h"

namespace morvo::report {

namespace {
// Indexed by the position in the Zoom box, so the two lists must keep the same order. The first
// two entries stand for the fitting zooms, whose factor ZoomFactor() works out from the viewport.
const double kZooms[] = {0, 0, 0.5, 0.75, 1.0, 1.5, 2.0, 4.0};
constexpr double kScreenDpi = 96.0;
}  // namespace

ReportView::ReportView(QWidget* parent) : QWidget(parent) {
  auto* v = new QVBoxLayout(this);
  v->setContentsMargins(0, 0, 0, 0);
  auto* bar = new QHBoxLayout();
  auto button = [&](const char* name, const char* text, const char* icon) {
    auto* b = new QToolButton(this);
    b->setObjectName(QLatin1String(name));
    b->setText(QString::fromUtf8(text));
    b->setToolTip(QString::fromUtf8(text));
    if (icon) b->setIcon(QIcon::fromTheme(QLatin1String(icon)));
    b->setToolButtonStyle(icon ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextOnly);
    bar->addWidget(b);
    return b;
  };
  First = button("First", "|<", "go-first");
  Prev = button("Prev", "<", "go-previous");
  PageLabel = new QLabel(this);
  PageLabel->setObjectName(QStringLiteral("PageLabel"));
  PageLabel->setMinimumWidth(90);
  PageLabel->setAlignment(Qt::AlignCenter);
  bar->addWidget(PageLabel);
  Next = button("Next", ">", "go-next");
  Last = button("Last", ">|", "go-last");
  Zoom = new QComboBox(this);
  Zoom->setObjectName(QStringLiteral("Zoom"));
  Zoom->addItems({QStringLiteral("Fit width"), QStringLiteral("Fit page"), QStringLiteral("50 %"), QStringLiteral("75 %"),
                  QStringLiteral("100 %"), QStringLiteral("150 %"), QStringLiteral("200 %"), QStringLiteral("400 %")});
  bar->addWidget(Zoom);
  Print = button("Print", "Print", "document-print");
  Pdf = button("Pdf", "PDF", "application-pdf");
  ExportBtn = button("Export", "Export", "document-export");
  Refresh = button("Refresh", "Refresh", "view-refresh");
  Help = button("Help", "?", "help-about");
  bar->addStretch(1);
  v->addLayout(bar);
  area_ = new QScrollArea(this);
  area_->setObjectName(QStringLiteral("PageArea"));
  area_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  area_->setBackgroundRole(QPalette::Dark);
  // Made without a parent because setWidget() hands it to the scroll area. The area does not
  // resize its widget by itself, so render() sizes the label to each picture.
  PageImage = new QLabel;
  PageImage->setObjectName(QStringLiteral("PageImage"));
  area_->setWidget(PageImage);
  // The vertical bar stays, so fitting the width never makes it come and go.
  area_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // The viewport can change size without this widget doing so, and its resize events do not reach
  // resizeEvent(); the filter catches them.
  area_->viewport()->installEventFilter(this);
  v->addWidget(area_, 1);

  auto* menu = new QMenu(ExportBtn);
  const QList<QPair<QString, ExportFormat>> formats{{QStringLiteral("Word (.docx)"), ExportFormat::Docx},
                                                    {QStringLiteral("Excel (.xlsx)"), ExportFormat::Xlsx},
                                                    {QStringLiteral("HTML (.html)"), ExportFormat::Html},
                                                    {QStringLiteral("OpenDocument (.odt)"), ExportFormat::Odt},
                                                    {QStringLiteral("CSV (.csv)"), ExportFormat::Csv}};
  for (const auto& f : formats) {
    QAction* a = menu->addAction(f.first);
    a->setObjectName(QStringLiteral("Export") + ExtensionOf(f.second));
    // Copied out of the local list, since the lambda runs long after the constructor has returned.
    const ExportFormat fmt = f.second;
    connect(a, &QAction::triggered, this, [this, fmt] { exportAs(fmt); });
  }
  ExportBtn->setMenu(menu);
  ExportBtn->setPopupMode(QToolButton::InstantPopup);

  // A cancelled dialog returns an empty string, which exportAs() takes as "do nothing".
  askFile = [this](ExportFormat f) {
    return QFileDialog::getSaveFileName(this, QString(), doc_.name + QLatin1Char('.') + ExtensionOf(f),
                                        QStringLiteral("*.") + ExtensionOf(f));
  };
  print = [this](const Document& d) {
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dlg(&printer, this);
    // The dialog's upper limit is kept at 1 for a document without pages, so the range never runs
    // backwards.
    dlg.setMinMax(1, std::max(1, int(d.pages.size())));
    if (dlg.exec() != QDialog::Accepted) return;
    // PrintDocument counts pages from 1 and takes 0, 0 as the whole document, so choices other
    // than a range or the current page print everything.
    int from = 0, to = 0;
    if (dlg.printRange() == QAbstractPrintDialog::PageRange) {
      from = dlg.fromPage();
      to = dlg.toPage();
    } else if (dlg.printRange() == QAbstractPrintDialog::CurrentPage) {
      from = to = page_ + 1;
    }
    PrintDocument(d, printer, from, to);
  };
  pageText = [](int p, int n) { return QStringLiteral("%1 / %2").arg(p).arg(n); };

  connect(First, &QToolButton::clicked, this, [this] { SetPage(0); });
  connect(Prev, &QToolButton::clicked, this, [this] { SetPage(page_ - 1); });
  connect(Next, &QToolButton::clicked, this, [this] { SetPage(page_ + 1); });
  connect(Last, &QToolButton::clicked, this, [this] { SetPage(PageCount() - 1); });
  connect(Zoom, &QComboBox::currentIndexChanged, this, [this] { render(); });
  // The member is called through `this` at the click, so a `print` replaced after construction is
  // the one used.
  connect(Print, &QToolButton::clicked, this, [this] { print(doc_); });
  connect(Pdf, &QToolButton::clicked, this, [this] { exportAs(ExportFormat::Pdf); });
  connect(Refresh, &QToolButton::clicked, this, &ReportView::RefreshRequested);
  connect(Help, &QToolButton::clicked, this, &ReportView::HelpRequested);
  Zoom->setCurrentIndex(0);
}

void ReportView::SetDocument(Document doc) {
  doc_ = std::move(doc);
  // The reader stays on the same page after a refresh where possible: on index 7 of a document
  // that now has 3 pages, page_ becomes 2. The inner max keeps the upper bound at 0 for an empty
  // document, as clamp needs bounds in order.
  page_ = std::clamp(page_, 0, std::max(0, PageCount() - 1));
  render();
}

// Takes any index and clamps it, so the buttons pass page_ - 1 or page_ + 1 unchecked. The same
// page is not painted again unless no picture is shown yet.
void ReportView::SetPage(int index) {
  index = std::clamp(index, 0, std::max(0, PageCount() - 1));
  if (index == page_ && !PageImage->pixmap().isNull()) return;
  page_ = index;
  render();
}

void ReportView::SetZoomIndex(int index) { Zoom->setCurrentIndex(index); }

double ReportView::ZoomFactor() const {
  const int i = Zoom->currentIndex();
  if (i >= 2 && i < int(std::size(kZooms))) return kZooms[i];
  if (doc_.pageWidth <= 0) return 1;
  // The page in pixels at 100 %: A4 is 11906 twips wide, 11906 * 96 / 1440 = 793.7. In a viewport
  // 620 wide, less 24 of room, fit width gives 596 / 793.7 = 0.75. The floor of 0.1 keeps the
  // factor positive while the viewport is still tiny.
  const double pw = doc_.pageWidth * kScreenDpi / 1440.0, ph = doc_.pageHeight * kScreenDpi / 1440.0;
  const QSize vp = area_->viewport()->size() - QSize(24, 24);
  const double fw = std::max(0.1, vp.width() / pw);
  if (i == 0) return fw;
  return std::max(0.1, std::min(fw, vp.height() / ph));
}

void ReportView::SetRefreshEnabled(bool on) { Refresh->setEnabled(on); }
bool ReportView::RefreshEnabled() const { return Refresh->isEnabled(); }

void ReportView::render() {
  const int n = PageCount();
  PageLabel->setText(pageText(n ? page_ + 1 : 0, n));
  First->setEnabled(page_ > 0);
  Prev->setEnabled(page_ > 0);
  Next->setEnabled(page_ + 1 < n);
  Last->setEnabled(page_ + 1 < n);
  if (n == 0) {
    PageImage->clear();
    return;
  }
  // The namespace is spelled out because the member PageImage hides the function of that name.
  const QImage img = report::PageImage(doc_, page_, kScreenDpi * ZoomFactor());
  PageImage->setPixmap(QPixmap::fromImage(img));
  PageImage->resize(img.size());
}

void ReportView::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  if (Zoom->currentIndex() < 2) render();
}

bool ReportView::eventFilter(QObject* o, QEvent* e) {
  // The fitting zooms follow the room the page has, once the layout has given it.
  if (o == area_->viewport() && e->type() == QEvent::Resize && Zoom->currentIndex() < 2)
    QMetaObject::invokeMethod(this, [this] { render(); }, Qt::QueuedConnection);
  return QWidget::eventFilter(o, e);
}

void ReportView::ExportTo(ExportFormat f, const QString& path) { Export(doc_, f, path); }

// Shared by the PDF button and the export menu. ExportTo() throws to its caller; here a MorvoError
// becomes a signal, since it must not leave a slot run by the event loop.
void ReportView::exportAs(ExportFormat f) {
  const QString path = askFile ? askFile(f) : QString();
  if (path.isEmpty()) return;
  try {
    ExportTo(f, path);
  } catch (const MorvoError& e) {
    emit ExportFailed(e.description());
  }
}

}  // namespace morvo::report
