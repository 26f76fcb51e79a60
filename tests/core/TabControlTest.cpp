// The tabbed control of the windows: tabs by index, the edit mark on tab 0.
#include <gtest/gtest.h>

#include <QSignalSpy>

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
