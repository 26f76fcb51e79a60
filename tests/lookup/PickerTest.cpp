/*
 * Plays the user against a modal picker. The opener blocks while the picker is up, so a test hands
 * its user part to whileShown first, then opens the picker, and the modal hook runs that part
 * inside the modal loop. The static helpers find the picker's controls by object name and send
 * them Qt key and mouse events.
 */
#include "tests/lookup/PickerTest.h"

#include <QTest>

#include "core/engine/MdConn.h"
#include "core/windows/CollForm.h"
#include "platform/forms/Modal.h"
#include "schema/Schema.h"

namespace morvo::test {

void PickerTest::SetUp() {
  LookupTest::SetUp();
  main = new PickerMain;
  CollForm.Add(main, "Zero");
  usaDemo();
  cn = connect();
}

// The hook captures this fixture, so it is cleared first; a modal window shown later would
// otherwise call into a destroyed object.
void PickerTest::TearDown() {
  SetModalHook(nullptr);
  delete main;
  LookupTest::TearDown();
}

std::shared_ptr<db::Recordset> PickerTest::open(const QString& catalog, const QString& sql) const {
  auto rs = std::make_shared<db::Recordset>();
  rs->Open(sql, InfoCatalogo(catalog));
  return rs;
}

void PickerTest::whileShown(std::function<void(QDialog*)> user) {
  SetModalHook([this, user](QDialog* d) {
    ++shown;
    user(d);
  });
}

MaskEdBox* PickerTest::searchBox(QDialog* d, const char* name) {
  auto* b = d->findChild<MaskEdBox*>(name);
  EXPECT_TRUE(b) << name;
  return b;
}

DataGrid* PickerTest::listGrid(QDialog* d) {
  auto* g = d->findChild<DataGrid*>("GridXXX");
  EXPECT_TRUE(g);
  return g;
}

// Throws instead of recording an expectation, since there is no recordset to refer to. The
// reference is good only while the data control keeps its recordset.
db::Recordset& PickerTest::listRows(QDialog* d) {
  auto* dc = d->findChild<DataControl*>("DatXXX");
  if (!dc || !dc->Recordset()) throw MorvoError(3704, "PickerTest", "the picker has no list");
  return *dc->Recordset();
}

void PickerTest::typeInto(QWidget* w, const QString& text) {
  w->setFocus();
  QTest::keyClicks(w, text);
}

void PickerTest::pressF2(QDialog* d) { QTest::keyClick(d, Qt::Key_F2); }

void PickerTest::pressEsc(QDialog* d) { QTest::keyClick(d, Qt::Key_Escape); }

void PickerTest::doubleClickCurrentRow(QDialog* d) {
  DataGrid* g = listGrid(d);
  db::Recordset& rs = listRows(d);
  // AbsolutePosition counts from 1 and model rows from 0, so position 3 gives row 2; with no
  // current row the first row is taken.
  const int row = rs.Eof() || rs.Bof() ? 0 : rs.AbsolutePosition() - 1;
  const QModelIndex i = g->model()->index(row, 0);
  g->scrollTo(i);
  const QPoint at = g->visualRect(i).center();
  // The first click of a double click lands on the row the list stands on already.
  QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, at);
  ASSERT_EQ(rs.AbsolutePosition(), row + 1);
  QTest::mouseDClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

void PickerTest::keyDown(QDialog* d) { QTest::keyClick(listGrid(d), Qt::Key_Down); }

}  // namespace morvo::test
