#pragma once
// What the main window lends to every other window: its bar, its image lists, its
// area for child windows, its placement option and its Tag. The shared window
// helpers reach the main window through this, under the registry key "Zero".
#include <QMdiArea>
#include <QString>

#include "platform/forms/ActiveBar.h"
#include "platform/forms/ImageList.h"

namespace morvo {

class MainFrame {
 public:
  virtual ~MainFrame() = default;
  virtual ActiveBar* MainBar() = 0;
  // The image list of an icon set (0..6, and 10..16 for the same lists).
  virtual ImageList* ImageSet(int set) = 0;
  virtual QMdiArea* ChildArea() = 0;
  // The placement option: 1 when new windows are centred.
  virtual int PlacementOption() const = 0;
  virtual QString MainTag() const = 0;
  virtual void SetMainTag(const QString& tag) = 0;
};

}  // namespace morvo
