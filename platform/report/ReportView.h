#pragma once
// The viewer of a laid-out report: page buttons and "page n of m", zoom (fit width,
// fit page, 50 to 400 per cent), print through the print dialog, PDF and the other
// exports, refresh and a help button. The page shown is painted by the same routine
// as the printer and the PDF.
#include <QWidget>
#include <functional>

#include "platform/report/Export.h"
#include "platform/report/Report.h"

class QComboBox;
class QLabel;
class QScrollArea;
class QToolButton;

namespace morvo::report {

class ReportView : public QWidget {
  Q_OBJECT
 public:
  explicit ReportView(QWidget* parent = nullptr);

  void SetDocument(Document doc);
  const Document& document() const { return doc_; }
  int CurrentPage() const { return page_; }  // 0-based
  int PageCount() const { return int(doc_.pages.size()); }
  void SetPage(int index);
  // Zoom choices: 0 fit width, 1 fit page, then 50, 75, 100, 150, 200, 400 per cent.
  void SetZoomIndex(int index);
  double ZoomFactor() const;  // the scale of the page shown, 1 = 100 %
  void SetRefreshEnabled(bool on);
  bool RefreshEnabled() const;

  // Where an export goes: asks the user (a save dialog) unless replaced (tests).
  std::function<QString(ExportFormat)> askFile;
  // Prints: the print dialog, then the printer (replaced by tests).
  std::function<void(const Document&)> print;
  // The text "page n of m" (translated by the caller).
  std::function<QString(int page, int pages)> pageText;

  QToolButton *First, *Prev, *Next, *Last, *Print, *Pdf, *ExportBtn, *Refresh, *Help;
  QLabel* PageLabel;
  QComboBox* Zoom;
  QLabel* PageImage;

  // Writes the document in a format to a path (errors thrown).
  void ExportTo(ExportFormat f, const QString& path);

 signals:
  void HelpRequested();
  void RefreshRequested();
  void ExportFailed(const QString& text);

 protected:
  void resizeEvent(QResizeEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void render();
  void exportAs(ExportFormat f);
  Document doc_;
  int page_ = 0;
  QScrollArea* area_;
};

}  // namespace morvo::report
