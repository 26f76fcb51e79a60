/*
 * Plays the user's part at a modal picker. play installs a hook that receives the dialog when it
 * is shown, counts it and passes it to the test's callback, so it must be called before the picker
 * opens. The row helpers turn list rows into real mouse clicks. SetUp registers the main window in
 * CollForm, and TearDown clears that registry before deleting the window.
 */
#include "tests/lookup/SeekXXXFixture.h"

#include "core/windows/CollForm.h"
#include "core/engine/Globals.h"
#include "platform/db/Pool.h"
#include "platform/forms/Modal.h"
#include "schema/Schema.h"

namespace morvo::test {

void SeekXXXTest::SetUp() {
  LookupTest::SetUp();
  main = new PickerMain;
  CollForm.Add(main, "Zero");
  AnnoSfx = "24";
}

void SeekXXXTest::TearDown() {
  SetModalHook(nullptr);
  CollForm.Clear();
  delete main;
  db::DrainPool();
  LookupTest::TearDown();
}

void SeekXXXTest::play(std::function<void(frmSeekXXX*)> user) {
  SetModalHook([this, user](QDialog* d) {
    auto* f = qobject_cast<frmSeekXXX*>(d);
    ASSERT_NE(f, nullptr);
    ++shown;
    user(f);
  });
}

QPoint SeekXXXTest::rowPoint(frmSeekXXX* f, int row) {
  const QModelIndex i = f->GridXXX->model()->index(row, 0);
  f->GridXXX->scrollTo(i);
  return f->GridXXX->visualRect(i).center();
}

void SeekXXXTest::clickRow(frmSeekXXX* f, int row) {
  QTest::mouseClick(f->GridXXX->viewport(), Qt::LeftButton, Qt::NoModifier, rowPoint(f, row));
}

void SeekXXXTest::doubleClickRow(frmSeekXXX* f, int row) {
  const QPoint p = rowPoint(f, row);
  QTest::mouseClick(f->GridXXX->viewport(), Qt::LeftButton, Qt::NoModifier, p);
  QTest::mouseDClick(f->GridXXX->viewport(), Qt::LeftButton, Qt::NoModifier, p);
}

void SeekXXXTest::selectRow(frmSeekXXX* f, const QString& field, const QVariant& value) {
  auto& rs = *f->DatXXX->Recordset();
  for (int row = 0; row < rs.RecordCount(); ++row) {
    // View rows count from 0 and records from 1, so row 0 is record 1. Values are compared as
    // text, which lets a number such as 7 match a column of either kind; the first match wins.
    if (rs.ValueAt(row + 1, rs.FieldIndex(field)).toString() == value.toString()) {
      clickRow(f, row);
      ASSERT_EQ(rs.AbsolutePosition(), row + 1) << "the click did not move the list";
      return;
    }
  }
  ADD_FAILURE() << "no row with " << field.toStdString() << " = " << value.toString().toStdString();
}

QString SeekXXXTest::current(frmSeekXXX* f, const QString& field) {
  auto& rs = *f->DatXXX->Recordset();
  if (rs.Eof() || rs.Bof()) return QStringLiteral("<none>");
  return rs.Value(field).toString();
}

void SeekXXXTest::loadDemo() {
  usaDemo();
  auto cn = connect();
}

}  // namespace morvo::test
