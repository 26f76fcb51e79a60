#pragma once
// The fixture of the picker tests: the helper fixture with a main window under
// "Zero" (the code-table picker's PickerMain, for the tool pictures), the demo
// rows of company 001, and helpers to open recordsets like the windows that call
// the pickers.
#include <QDialog>
#include <QMainWindow>
#include <QMdiArea>
#include <functional>
#include <memory>

#include "platform/db/Recordset.h"
#include "platform/forms/ActiveBar.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/ImageList.h"
#include "platform/forms/MainFrame.h"
#include "tests/lookup/LookupTest.h"
#include "tests/lookup/SeekXXXFixture.h"  // PickerMain

namespace morvo::test {

class PickerTest : public LookupTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A recordset on a catalog of the company, as a window's data control holds it.
  std::shared_ptr<db::Recordset> open(const QString& catalog, const QString& sql) const;
  // The user's part while a picker is shown modally.
  void whileShown(std::function<void(QDialog*)> user);
  // How many times a modal window was shown.
  int shown = 0;

  // The code-table picker as the user meets it, by the names of its members.
  static MaskEdBox* searchBox(QDialog* d, const char* name = "MaskEdBox1");
  static DataGrid* listGrid(QDialog* d);
  static db::Recordset& listRows(QDialog* d);
  // Typing into a box, one key after the other, as the user types.
  static void typeInto(QWidget* w, const QString& text);
  // The user's ways of confirming and of leaving.
  static void pressF2(QDialog* d);
  static void pressEsc(QDialog* d);
  static void doubleClickCurrentRow(QDialog* d);
  // Moves the list one row down with the cursor key.
  static void keyDown(QDialog* d);

  PickerMain* main = nullptr;
  std::unique_ptr<db::Connection> cn;
};

}  // namespace morvo::test
