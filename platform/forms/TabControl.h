#pragma once
// The tabbed control of a window (SSTab1 in the window designs): tabs addressed by
// their 0-based index, with caption, enabled and visible states, the current tab
// and a tag. Windows use TabEnabled(0) False as their "unsaved changes" mark, so
// disabling a tab never moves the user off the tab being shown.
#include <QString>
#include <QTabWidget>

namespace morvo {

class TabControl : public QTabWidget {
  Q_OBJECT
 public:
  explicit TabControl(QWidget* parent = nullptr, const QString& name = QStringLiteral("SSTab1"));

  int Tabs() const { return count(); }
  // An index outside the tabs is error 9.
  QString TabCaption(int i) const;
  void SetTabCaption(int i, const QString& caption);
  bool TabEnabled(int i) const;
  void SetTabEnabled(int i, bool enabled);
  bool TabVisible(int i) const;
  void SetTabVisible(int i, bool visible);
  // The current tab.
  int Tab() const { return currentIndex(); }
  void SetTab(int i);

  QString Tag;

 signals:
  // Tab `i` is about to be shown: heard once for each change of tab, whatever makes it
  // (SetTab, a click or a key on the tab strip), before either page is shown or hidden
  // and before currentChanged. A window can start what the new page needs (a read sent
  // to the server) and take it up when the page is shown. A change told by SetTab that
  // the tab strip then does not make is followed by the notice of the tab that stays.
  void Cambiando(int i);

 private:
  void check(int i) const;
  void annuncia(int i);
  int annunciata_ = -1;  // the change already heard of, until it is made
};

}  // namespace morvo
