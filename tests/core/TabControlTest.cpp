// The tabbed control of the windows: tabs by index, the edit mark on tab 0.
#include <gtest/gtest.h>

#include <QSignalBlocker>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>
#include <functional>

#include "platform/forms/TabControl.h"
#include "platform/sys/MorvoError.h"

using namespace morvo;

namespace {

struct Tabs {
  Tabs() {
    for (const char* t : {"Elenco", "Scheda", "Note"}) tab.addTab(new QWidget, t);
  }
  TabControl tab;
};

TEST(TabControl, CaptionsStatesAndTag) {
  Tabs t;
  EXPECT_EQ(t.tab.objectName(), QString("SSTab1"));
  EXPECT_EQ(t.tab.Tabs(), 3);
  t.tab.SetTabCaption(1, "Card");
  EXPECT_EQ(t.tab.TabCaption(1), QString("Card"));
  EXPECT_EQ(t.tab.tabText(1), QString("Card"));
  EXPECT_TRUE(t.tab.TabEnabled(2));
  t.tab.SetTabEnabled(2, false);
  EXPECT_FALSE(t.tab.TabEnabled(2));
  t.tab.SetTabVisible(2, false);
  EXPECT_FALSE(t.tab.TabVisible(2));
  EXPECT_TRUE(t.tab.TabVisible(1));
  t.tab.SetTab(1);
  EXPECT_EQ(t.tab.Tab(), 1);
  t.tab.Tag = "MaskEdBox1";
  EXPECT_EQ(t.tab.Tag, QString("MaskEdBox1"));
}

TEST(TabControl, TheEditMarkKeepsTheTabShown) {
  for (int shown : {0, 1}) {
    Tabs t;
    t.tab.SetTab(shown);
    QSignalSpy changed(&t.tab, &QTabWidget::currentChanged);
    t.tab.SetTabEnabled(0, false);  // the record has unsaved changes
    EXPECT_FALSE(t.tab.TabEnabled(0));
    EXPECT_EQ(t.tab.Tab(), shown);
    EXPECT_EQ(t.tab.currentWidget(), t.tab.widget(shown));
    EXPECT_EQ(changed.count(), 0);
    t.tab.SetTabEnabled(0, true);
    EXPECT_TRUE(t.tab.TabEnabled(0));
    EXPECT_EQ(t.tab.Tab(), shown);
    // Moving to another tab is still heard.
    t.tab.SetTab(2);
    EXPECT_EQ(changed.count(), 1);
  }
}

// A change of tab is told (Cambiando) once, before either page is shown or hidden and
// before currentChanged, whatever makes it; a tab set to itself is not told, and a
// change the control's own signals did not report leaves the next one told as well.
TEST(TabControl, AChangeOfTabIsToldOnceBeforeItsPageIsShown) {
  struct Way {
    const char* name;
    std::function<void(TabControl&, int)> go;
  } ways[] = {
      {"SetTab", [](TabControl& t, int i) { t.SetTab(i); }},
      {"a click on the tab strip",
       [](TabControl& t, int i) { QTest::mouseClick(t.tabBar(), Qt::LeftButton, {}, t.tabBar()->tabRect(i).center()); }},
      {"the control's own index", [](TabControl& t, int i) { t.setCurrentIndex(i); }},
  };
  for (const Way& w : ways) {
    SCOPED_TRACE(w.name);
    Tabs t;
    t.tab.resize(400, 300);
    t.tab.show();
    struct Told {
      int tab;
      bool incomingShown, outgoingShown;
      int changedSoFar;
    };
    QList<Told> told;
    QSignalSpy changed(&t.tab, &QTabWidget::currentChanged);
    QObject::connect(&t.tab, &TabControl::Cambiando, [&](int i) {
      told.append({i, t.tab.widget(i)->isVisible(), t.tab.currentWidget()->isVisible(), int(changed.count())});
    });
    w.go(t.tab, 2);
    ASSERT_EQ(told.size(), 1);
    EXPECT_EQ(told[0].tab, 2);
    EXPECT_FALSE(told[0].incomingShown);
    EXPECT_TRUE(told[0].outgoingShown);
    EXPECT_EQ(told[0].changedSoFar, 0);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(t.tab.Tab(), 2);
    EXPECT_TRUE(t.tab.widget(2)->isVisible());

    w.go(t.tab, 2);  // already shown
    EXPECT_EQ(told.size(), 1);
    {
      const QSignalBlocker quiet(&t.tab);
      t.tab.setCurrentIndex(0);
    }
    EXPECT_EQ(told.size(), 1);
    w.go(t.tab, 2);
    ASSERT_EQ(told.size(), 2);
    EXPECT_EQ(told[1].tab, 2);
    EXPECT_FALSE(told[1].incomingShown);
  }
}

TEST(TabControl, AnIndexOutsideTheTabsIsError9) {
  Tabs t;
  const std::function<void()> calls[] = {
      [&] { t.tab.TabCaption(3); },          [&] { t.tab.SetTabCaption(-1, "x"); },
      [&] { t.tab.TabEnabled(7); },          [&] { t.tab.SetTabEnabled(3, false); },
      [&] { t.tab.TabVisible(3); },          [&] { t.tab.SetTabVisible(-2, true); },
      [&] { t.tab.SetTab(3); },
  };
  for (const auto& call : calls) {
    try {
      call();
      ADD_FAILURE() << "no error";
    } catch (const MorvoError& e) {
      EXPECT_EQ(e.number(), ERR_SUBSCRIPT);
    }
  }
  EXPECT_EQ(t.tab.Tab(), 0);
}

}  // namespace
