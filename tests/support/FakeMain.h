#pragma once
// A main window as the windows and helpers see it: the bar, the image sets, the
// child area, the placement option and the Tag, without the program's menus.
#include <QMainWindow>
#include <QMdiArea>

#include "platform/forms/ActiveBar.h"
#include "platform/forms/ImageList.h"
#include "platform/forms/MainFrame.h"

namespace morvo::test {

class FakeMain : public QMainWindow, public MainFrame {
 public:
  FakeMain() : bar(this, "ActiveBarPrc") {
    setCentralWidget(area = new QMdiArea(this));
    for (int i = 0; i < 7; ++i) lists[i] = ImageList(QString("IL%1").arg(i));
  }
  ActiveBar* MainBar() override { return &bar; }
  ImageList* ImageSet(int set) override { return &lists[set >= 10 ? set - 10 : set]; }
  QMdiArea* ChildArea() override { return area; }
  int PlacementOption() const override { return 0; }
  QString MainTag() const override { return tag; }
  void SetMainTag(const QString& t) override { tag = t; }
  ActiveBar bar;
  QMdiArea* area;
  ImageList lists[7];
  QString tag;
};

}  // namespace morvo::test
