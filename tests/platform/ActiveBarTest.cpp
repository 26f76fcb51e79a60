#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QProgressBar>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include "platform/forms/ActiveBar.h"
#include "platform/sys/MorvoError.h"

using namespace morvo;

TEST(ActiveBar, ACheckToolOfAToolBarShowsWhetherItIsTicked) {
  QWidget w;
  ActiveBar bar(&w, "ActiveBar31");
  Band* cmd = bar.AddBand("Comandi", Band::ToolBar);
  Tool* ok = cmd->Add(3, "OK");
  Tool* single = cmd->Add(5, "Single_User", "Single User", Tool::Check);
  Tool* order = cmd->Add(12, "Ordina", QString(), Tool::Check);
  QToolBar* tb = bar.ToolBarOf("Comandi", &w);
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  auto* button = qobject_cast<QToolButton*>(tb->widgetForAction(single->action()));
  ASSERT_TRUE(button);
  EXPECT_EQ(button->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);  // the caption stays beside the box
  EXPECT_EQ(button->text(), QString("Single User"));
  const auto shown = [&] { return button->icon().pixmap(16).toImage(); };
  ASSERT_FALSE(button->icon().isNull());
  const QImage off = shown();
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_TRUE(single->Checked());
  const QImage on = shown();
  EXPECT_NE(on, off);
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_FALSE(single->Checked());
  EXPECT_EQ(shown(), off);
  single->SetChecked(true);  // set by the program
  EXPECT_EQ(shown(), on);
  single->Click();
  EXPECT_EQ(shown(), off);
  EXPECT_TRUE(ok->Icon().isNull());  // a plain button is left as it is

  // A check tool with a picture of its own shows that picture, as its bar shows buttons.
  QPixmap red(16, 16);
  red.fill(Qt::red);
  order->SetIcon(QIcon(red));
  order->Click();
  auto* orderButton = qobject_cast<QToolButton*>(tb->widgetForAction(order->action()));
  ASSERT_TRUE(orderButton);
  EXPECT_EQ(orderButton->icon().pixmap(16).toImage(), red.toImage());
  EXPECT_EQ(orderButton->toolButtonStyle(), tb->toolButtonStyle());
}

TEST(ActiveBar, BandsToolsAndClicks) {
  QMainWindow w;
  ActiveBar bar(&w, "ActiveBarPrc");
  Band* menu = bar.AddBand("zPrincipale", Band::MenuBar);
  menu->AddMenu(1, "Morvo", "Morvo");
  menu->Add(7, "Uscita");
  auto* pb = new QProgressBar;
  menu->Add(97, "PB", QString(), Tool::Custom)->SetCustom(pb);
  Band* morvo = bar.AddBand("Morvo", Band::Popup);
  morvo->Add(11, "Distinte Basi");
  morvo->AddSeparator();
  morvo->Add(145, "Tipologie LP", "Tipologie Liste Prelievo");
  morvo->AddMenu(48, "Altro", "A-1Altro");
  bar.AddBand("A-1Altro", Band::Popup)->Add(49, "mnupelab1", ".....");
  Band* tb = bar.AddBand("zToolbar1", Band::ToolBar);
  Tool* art = tb->Add(151, "Articoli");
  art->SetToolTipText("Articoli di Magazzino");
  art->Tag = "Articles--2";
  Band* imp = bar.AddBand("Impostazioni", Band::Popup);
  Tool* barra = imp->Add(69, "Barra principale", "Barra Principale", Tool::Mark);
  Tool* single = imp->Add(70, "Single_User", "Single User", Tool::Check);
  Band* status = bar.AddBand("zStatusBar", Band::StatusBar);
  status->Add(99, "SB2")->SetToolTipText("Azienda corrente");
  bar.Attach(&w);

  QStringList clicks;
  QObject::connect(&bar, &ActiveBar::ToolClick, [&](Tool* t) { clicks << t->band()->Name() + "/" + t->Name(); });

  EXPECT_EQ(bar.Bands("morvo")->Tools("tipologie lp")->Caption(), QString("Tipologie Liste Prelievo"));
  EXPECT_EQ(bar.ToolById(49)->Caption(), QString("....."));
  EXPECT_EQ(bar.ToolById(151), art);
  EXPECT_EQ(morvo->Tools(1)->kind(), Tool::Separator);
  EXPECT_THROW(bar.Bands("Nessuna"), MorvoError);
  EXPECT_THROW(morvo->Tools("Nessuno"), MorvoError);
  EXPECT_EQ(w.menuBar()->cornerWidget(), pb);

  // Menu titles open their bands; a nested title opens its own.
  const auto titles = w.menuBar()->actions();
  ASSERT_GE(titles.size(), 2);
  ASSERT_TRUE(titles[0]->menu());
  EXPECT_EQ(titles[0]->menu()->actions().size(), 4);
  EXPECT_TRUE(titles[0]->menu()->actions()[3]->menu());

  // A disabled tool does nothing; a check tool toggles; a mark is set by its command.
  art->SetEnabled(false);
  EXPECT_FALSE(art->action()->isEnabled());
  art->Click();
  art->SetEnabled(true);
  art->action()->trigger();
  barra->Click();
  EXPECT_FALSE(barra->Checked());
  barra->action()->trigger();
  EXPECT_FALSE(barra->action()->isChecked());
  barra->SetChecked(true);
  EXPECT_TRUE(barra->action()->isChecked());
  single->Click();
  EXPECT_TRUE(single->Checked());
  single->action()->trigger();
  EXPECT_FALSE(single->Checked());
  EXPECT_EQ(clicks, (QStringList{"zToolbar1/Articoli", "Impostazioni/Barra principale", "Impostazioni/Barra principale",
                                 "Impostazioni/Single_User", "Impostazioni/Single_User"}));

  // The tool bar's button and the menu entry of the same name are apart.
  Tool* menuArt = morvo->Add(20, "Articoli");
  menuArt->SetEnabled(false);
  EXPECT_TRUE(art->Enabled());

  tb->SetVisible(false);
  EXPECT_FALSE(tb->toolBar(&w)->isVisibleTo(&w));
  Tool* sb2 = status->Tools("SB2");
  sb2->SetCaption("[ Server local ]");
  auto* pane = w.statusBar()->findChild<QLabel*>("SB2");
  ASSERT_TRUE(pane);
  EXPECT_EQ(pane->text(), QString("[ Server local ]"));
}

TEST(ActiveBar, ComboAndEditTools) {
  QWidget w;
  ActiveBar bar(&w, "ActiveBar21");
  Band* b = bar.AddBand("Principale", Band::ToolBar);
  Tool* lingua = b->Add(3, "Lingua", QString(), Tool::Combo);
  lingua->AddItem("Italiano");
  lingua->AddItem("English");
  Tool* anno = b->Add(4, "Anno", QString(), Tool::Edit);
  anno->SetText("2026");
  QToolBar* t = bar.ToolBarOf("Principale", &w);
  ASSERT_TRUE(t);
  lingua->SetListIndex(1);
  EXPECT_EQ(lingua->Text(), QString("English"));
  EXPECT_EQ(lingua->ListCount(), 2);
  EXPECT_EQ(anno->Text(), QString("2026"));
  lingua->Clear();
  EXPECT_EQ(lingua->ListCount(), 0);
  // A hidden combo or edit tool leaves the bar; shown again it comes back.
  w.show();
  auto* combo = t->findChild<QComboBox*>();
  auto* edit = t->findChild<QLineEdit*>();
  ASSERT_TRUE(combo && edit);
  EXPECT_TRUE(combo->isVisible());
  lingua->SetVisible(false);
  anno->SetVisible(false);
  QApplication::processEvents();
  EXPECT_FALSE(combo->isVisible());
  EXPECT_FALSE(edit->isVisible());
  lingua->SetVisible(true);
  QApplication::processEvents();
  EXPECT_TRUE(combo->isVisible());
}

// A combo of a closed list takes only its entries: the keys typed into it choose one,
// they never make a year of five digits.
TEST(ActiveBar, AComboOfAClosedListTakesOnlyItsEntries) {
  QWidget w;
  ActiveBar bar(&w, "ActiveBar21");
  Band* b = bar.AddBand("Principale", Band::ToolBar);
  Tool* anno = b->Add(5, "Anno", QString(), Tool::Combo);
  for (const char* y : {"2026", "2025"}) anno->AddItem(y);
  anno->SetSoloVoci(true);
  QToolBar* t = bar.ToolBarOf("Principale", &w);
  anno->SetListIndex(1);
  w.show();
  auto* combo = t->findChild<QComboBox*>();
  ASSERT_TRUE(combo);
  combo->setFocus();
  QTest::keyClicks(combo, "20264");
  EXPECT_TRUE(anno->Text() == "2026" || anno->Text() == "2025") << anno->Text().toStdString();
  EXPECT_GE(anno->ListIndex(), 0);
}

TEST(ActiveBar, PickingAComboEntryIsTold) {
  QWidget w;
  ActiveBar bar(&w, "ActiveBarPrc");
  Band* b = bar.AddBand("Principale", Band::ToolBar);
  Tool* dep = b->Add(11, "Deposito", QString(), Tool::Combo);
  for (const char* e : {" 1 MAGAZZINO", " 2 PRODOTTI"}) dep->AddItem(e);
  QList<QString> told;
  QObject::connect(&bar, &ActiveBar::ComboSelChange, [&](Tool* t) { told << t->Name() + "=" + t->Text(); });
  QToolBar* t = bar.ToolBarOf("Principale", &w);
  // Set from code: nothing is told.
  dep->SetListIndex(0);
  EXPECT_TRUE(told.isEmpty());
  // Picked by the user in the combo, or as a user would.
  auto* combo = t->findChild<QComboBox*>();
  ASSERT_TRUE(combo);
  combo->setCurrentIndex(1);
  emit combo->activated(1);
  dep->Choose(0);
  EXPECT_EQ(told, (QList<QString>{"Deposito= 2 PRODOTTI", "Deposito= 1 MAGAZZINO"}));
  // A disabled tool or an entry that is not there: nothing.
  dep->Choose(5);
  dep->SetEnabled(false);
  dep->Choose(1);
  EXPECT_EQ(told.size(), 2);
  EXPECT_EQ(dep->ListIndex(), 0);
}
