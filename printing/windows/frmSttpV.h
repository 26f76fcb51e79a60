#pragma once
// The report preview: a window of its own for every run, so several stand open at
// once, shown modally or not; maximised when the configuration says so.
#include <QDialog>
#include <QLineEdit>
#include <functional>

#include "platform/forms/DataControl.h"
#include "platform/report/ReportView.h"

class frmSttpV : public QDialog {
  Q_OBJECT
 public:
  explicit frmSttpV(QWidget* parent = nullptr);

  morvo::report::ReportView* CARViewer1;
  QLineEdit* Text1;            // the report path, lower case
  morvo::DataControl* DatCryst;  // the rows of the text-grid reports
  int NumTent = 0;             // 1 once the runner has shown the window

  // Lays the report out again (the refresh button); the pages are in twips, so a
  // resize only scales them and reads nothing again.
  std::function<morvo::report::Document()> rerun;

  void Help();
  void Refresh();

};
