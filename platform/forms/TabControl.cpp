#include "platform/forms/TabControl.h"

#include <QSignalBlocker>
#include <QTabBar>

#include "platform/sys/MorvoError.h"

namespace morvo {

TabControl::TabControl(QWidget* parent, const QString& name) : QTabWidget(parent) {
  setObjectName(name);
  // The bar's change is heard here before the control switches its pages: the
  // control's own handler is connected again after this one.
  const bool propria = QObject::disconnect(tabBar(), SIGNAL(currentChanged(int)), this, SLOT(_q_showTab(int)));
  connect(tabBar(), &QTabBar::currentChanged, this, [this](int i) { annuncia(i); });
  if (propria) QObject::connect(tabBar(), SIGNAL(currentChanged(int)), this, SLOT(_q_showTab(int)));
  // Made: the next change is told again (also while the control's signals are blocked).
  connect(tabBar(), &QTabBar::currentChanged, this, [this] { annunciata_ = -1; });
}

void TabControl::annuncia(int i) {
  if (i == annunciata_) return;
  annunciata_ = i;
  emit Cambiando(i);
}

void TabControl::check(int i) const {
  if (i < 0 || i >= count())
    throw MorvoError(ERR_SUBSCRIPT, QStringLiteral("TabControl"),
                     ErrorText(ERR_SUBSCRIPT) + QStringLiteral(" (%1: tab %2)").arg(objectName()).arg(i));
}

QString TabControl::TabCaption(int i) const {
  check(i);
  return tabText(i);
}

void TabControl::SetTabCaption(int i, const QString& caption) {
  check(i);
  // The bar measures and lays out every tab again at each caption set, even the same.
  if (tabText(i) == caption) return;
  setTabText(i, caption);
}

bool TabControl::TabEnabled(int i) const {
  check(i);
  return isTabEnabled(i);
}

void TabControl::SetTabEnabled(int i, bool enabled) {
  check(i);
  // The tab bar moves off a tab it disables; the window's tab stays where it was,
  // and the window hears of no change of tab.
  const QSignalBlocker block(this);
  const int current = currentIndex();
  setTabEnabled(i, enabled);
  if (currentIndex() != current) setCurrentIndex(current);
}

bool TabControl::TabVisible(int i) const {
  check(i);
  return isTabVisible(i);
}

void TabControl::SetTabVisible(int i, bool visible) {
  check(i);
  setTabVisible(i, visible);
}

void TabControl::SetTab(int i) {
  check(i);
  // Told before the incoming page is shown below.
  if (i != currentIndex()) annuncia(i);
  QWidget* prima = currentWidget();
  QWidget* dopo = widget(i);
  QWidget* fuoco = window()->focusWidget();
  // Hiding the page that holds the focus makes the toolkit walk the focus chain for a
  // widget to take it, and the page shown looks for one again: the focus is moved
  // straight to where it ends up, the incoming page's own focus widget, before the
  // outgoing page is hidden.
  QWidget* meta = dopo && dopo != prima ? dopo->focusWidget() : nullptr;
  if (meta && fuoco && prima && prima->isAncestorOf(fuoco) && meta->isEnabled() && meta->isVisibleTo(dopo)) {
    // The pages share one place; the layout sizes only the current one. Nothing is
    // painted before the tab changes below (painting waits for the event loop), so the
    // two pages are never seen together and the updates need not be switched off (that
    // walks every widget of both pages twice and repaints the whole control).
    dopo->setGeometry(prima->geometry());
    dopo->show();
    meta->setFocus(Qt::OtherFocusReason);
  }
  setCurrentIndex(i);
  if (annunciata_ != -1) {
    // Told and not made (the bar kept its tab): the tab that stays is told.
    annunciata_ = -1;
    emit Cambiando(currentIndex());
  }
}

}  // namespace morvo
