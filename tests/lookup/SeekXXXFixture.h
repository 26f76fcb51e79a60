#pragma once
// The fixture of the code-table picker tests: a main window under "Zero", small
// caller windows that lend the picker their boxes and data controls by name, and
// the user's part at the modal picker (typing, moving, F2, double click, Esc).
#include <QComboBox>
#include <QMainWindow>
#include <QMdiArea>
#include <QTest>
#include <functional>
#include <memory>

#include "core/engine/MdConn.h"
#include "lookup/windows/frmSeekXXX/MdSeekXXX.h"
#include "lookup/windows/Chiamanti.h"
#include "lookup/windows/frmSeekXXX/frmSeekXXX.h"
#include "platform/forms/ImageList.h"
#include "platform/forms/MainFrame.h"
#include "tests/lookup/LookupTest.h"
#include "tests/support/FakeMain.h"

namespace morvo::test {

// A main window as the pickers see it.
using PickerMain = FakeMain;

// A caller window: its members are its children, found by their names.
class FakeCaller : public QWidget, public SeekXXXCaller {
 public:
  explicit FakeCaller(const QString& name, const QString& tag = QString()) : tag_(tag) { setObjectName(name); }
  QWidget* CallerWindow() override { return this; }
  QString CallerTag() const override { return tag_; }

  TextBox* text(const QString& name, const QString& value = QString()) {
    auto* t = new TextBox(this, name);
    t->setText(value);
    return t;
  }
  MaskEdBox* mask(const QString& name, const QString& value = QString()) {
    auto* m = new MaskEdBox(this, name);
    m->setText(value);
    return m;
  }
  CheckBox* check(const QString& name) { return new CheckBox(QString(), this, name); }
  QComboBox* combo(const QString& name) {
    auto* c = new QComboBox(this);
    c->setObjectName(name);
    return c;
  }
  // A data control on a statement of a catalog, positioned on its first row.
  DataControl* data(const QString& name, const QString& sql, const QString& catalog) {
    auto* dc = new DataControl(this, name);
    auto rs = std::make_shared<db::Recordset>();
    rs->Open(sql, InfoCatalogo(catalog));
    if (rs->RecordCount() > 0) rs->MoveFirst();
    dc->SetRecordset(rs);
    return dc;
  }
  ActiveBar* bar(const QString& name) { return new ActiveBar(this, name); }

 private:
  QString tag_;
};

class SeekXXXTest : public LookupTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The user's part at the next picker shown.
  void play(std::function<void(frmSeekXXX*)> user);
  // The point of a row of the list, for clicks (0-based row).
  static QPoint rowPoint(frmSeekXXX* f, int row);
  static void clickRow(frmSeekXXX* f, int row);
  static void doubleClickRow(frmSeekXXX* f, int row);
  // Moves the list's cursor to the row whose column holds the text.
  static void selectRow(frmSeekXXX* f, const QString& field, const QVariant& value);
  static QString current(frmSeekXXX* f, const QString& field);
  static void confirm(frmSeekXXX* f) { QTest::keyClick(f->GridXXX, Qt::Key_F2); }
  static void cancel(frmSeekXXX* f) { QTest::keyClick(f->GridXXX, Qt::Key_Escape); }

  void loadDemo();

  PickerMain* main = nullptr;
  int shown = 0;  // pickers shown so far
};

}  // namespace morvo::test
