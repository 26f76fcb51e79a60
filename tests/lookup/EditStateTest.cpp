// The "being edited" mark of list-and-record windows, the saving of an edited grid
// row, and the check boxes bound to flag fields.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QWidget>

#include "core/engine/MdDiz.h"
#include "core/engine/Globals.h"
#include "lookup/windows/helpers/MdStd.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/TabControl.h"
#include "tests/lookup/LookupTest.h"

using namespace morvo;

namespace {

// A list-and-record window: the list on tab 0, the record's fields on tab 1.
struct Card {
  QWidget window;
  TabControl* tab = new TabControl(&window);
  TextBox* name = new TextBox(&window, "Text1");
  TextBox* searchName = new TextBox(&window, "TextNom1");
  MaskEdBox* price = new MaskEdBox(&window, "MaskEdBox3");
  QComboBox* combo = new QComboBox(&window);
  QWidget* label = new QWidget(&window);
  Card() {
    tab->addTab(new QWidget, "Elenco");
    tab->addTab(new QWidget, "Scheda");
    window.show();
  }
  bool marked() const { return !tab->TabEnabled(0); }
};

}  // namespace

class EditStateTest : public test::LookupTest {};

TEST_F(EditStateTest, AChangedFieldMarksTheCardWhenTheUserReachesForTheTabs) {
  Card c;
  // Nothing changed: no mark.
  VrfSSTab(c.name, c.tab);
  EXPECT_FALSE(c.marked());
  EXPECT_TRUE(c.tab->Tag.isEmpty());
  // A search-name box never marks, a control that takes no data neither.
  c.searchName->SetText("ROSSI");
  VrfSSTab(c.searchName, c.tab);
  c.label->setProperty("DataChanged", true);
  VrfSSTab(c.label, c.tab);
  VrfSSTab(nullptr, c.tab);
  EXPECT_FALSE(c.marked());
  // A changed combo box marks like a bound box.
  c.combo->setObjectName("Combo1");
  c.combo->setProperty("DataChanged", true);
  VrfSSTab(c.combo, c.tab);
  EXPECT_TRUE(c.marked());
  EXPECT_EQ(c.tab->Tag, QString("Combo1"));
  // Once marked, reaching the tabs from another control records that control.
  VrfSSTab(c.price, c.tab);
  EXPECT_EQ(c.tab->Tag, QString("MaskEdBox3"));
}

TEST_F(EditStateTest, LeavingAFieldKeepsTheMarkOnlyForTheFieldThatSetIt) {
  Card c;
  c.name->SetText("VITE M8");
  VrfSSTab(c.name, c.tab);
  ASSERT_TRUE(c.marked());
  // The changed field loses the focus: it gets it back and the mark stays.
  VrfSSTab0(2, c.tab, c.name);
  EXPECT_TRUE(c.marked());
  EXPECT_EQ(c.tab->Tag, QString("Text1"));
  EXPECT_TRUE(c.name->hasFocus() || !QApplication::focusWindow());
  // Any other field clears it.
  VrfSSTab0(2, c.tab, c.price);
  EXPECT_FALSE(c.marked());
  EXPECT_TRUE(c.tab->Tag.isEmpty());
  // A record move (mode 1) clears it too.
  VrfSSTab(c.name, c.tab);
  ASSERT_TRUE(c.marked());
  VrfSSTab0(1, c.tab, nullptr);
  EXPECT_FALSE(c.marked());
  EXPECT_TRUE(c.tab->Tag.isEmpty());
}

TEST_F(EditStateTest, AWindowWithoutAListTabNeverClearsTheMark) {
  Card c;
  c.name->SetText("X");
  VrfSSTab(c.name, c.tab);
  c.tab->SetTabVisible(0, false);
  VrfSSTab0(1, c.tab, nullptr);
  VrfSSTab0(2, c.tab, c.price);
  EXPECT_TRUE(c.marked());
  EXPECT_EQ(c.tab->Tag, QString("Text1"));
}

class EditGridTest : public test::LookupTest {
 protected:
  void SetUp() override {
    LookupTest::SetUp();
    auto admin = connect("VARIE");
    admin->execute("CREATE TABLE tbProva (ID integer PRIMARY KEY, DESCR citext, QTA double precision CHECK (QTA >= 0), FLAG boolean)");
    admin->execute("INSERT INTO tbProva VALUES (1, 'VITE', 10, true), (2, 'DADO', 5, false), (3, 'RONDELLA', 1, NULL)");
    cn = std::make_shared<db::Connection>();
    cn->open(info("VARIE"));
    rs = std::make_shared<db::Recordset>();
    rs->Open("SELECT * FROM tbProva ORDER BY ID", cn);
    dc.SetRecordset(rs);
    grid.SetDataSource(&dc);
    dc.SetTag("1");
  }
  void TearDown() override {
    rs.reset();
    LookupTest::TearDown();
  }
  double stored(int id) {
    return connect("VARIE")->execute("SELECT QTA FROM tbProva WHERE ID = $1", {id}).value(0, 0).toDouble();
  }

  std::shared_ptr<db::Connection> cn;
  std::shared_ptr<db::Recordset> rs;
  DataControl dc;
  DataGrid grid{nullptr, "GridRighe"};
};

TEST_F(EditGridTest, AnEditedRowIsSavedAndAnUneditedOneIsLeft) {
  EXPECT_EQ(VerifGridEdt(&dc, &grid), 0);  // nothing being edited
  rs->SetValue("QTA", 12);
  EXPECT_EQ(VerifGridEdt(&dc, &grid), 0);
  EXPECT_EQ(rs->EditMode(), db::adEditNone);
  EXPECT_DOUBLE_EQ(stored(1), 12);
}

TEST_F(EditGridTest, TextStillInACellIsSavedWithTheRow) {
  grid.AllowUpdate = true;
  grid.show();
  const QModelIndex cell = grid.model()->index(0, 1);  // DESCR of the first row
  grid.setCurrentIndex(cell);
  grid.edit(cell);
  ASSERT_TRUE(grid.DataChanged());
  auto* editor = qobject_cast<QLineEdit*>(grid.focusWidget());
  ASSERT_NE(editor, nullptr);
  editor->setText("VITE TCEI");
  EXPECT_EQ(VerifGridEdt(&dc, &grid), 0);
  EXPECT_FALSE(grid.DataChanged());
  EXPECT_EQ(connect("VARIE")->execute("SELECT DESCR FROM tbProva WHERE ID = 1").value(0, 0).toString(), QString("VITE TCEI"));
}

TEST_F(EditGridTest, NoSaveWithoutARecordPosition) {
  rs->SetValue("QTA", 7);
  for (const char* tag : {"", "*", "0", "-1"}) {
    dc.SetTag(tag);
    EXPECT_EQ(VerifGridEdt(&dc, &grid), 0) << tag;
    EXPECT_EQ(rs->EditMode(), db::adEditInProgress) << tag;
  }
  EXPECT_DOUBLE_EQ(stored(1), 10);
  EXPECT_EQ(VerifGridEdt(nullptr, &grid), 0);
}

TEST_F(EditGridTest, AFailedSaveIsReportedAndTheRowStaysInEdit) {
  rs->SetValue("QTA", -3);
  // A value the table refuses is told in the program's words.
  boxes->answer(vbOK, DizionMsg(223));
  EXPECT_EQ(VerifGridEdt(&dc, &grid), -1);
  EXPECT_EQ(rs->EditMode(), db::adEditInProgress);
  EXPECT_DOUBLE_EQ(rs->Value("QTA").toDouble(), -3) << "what was typed is kept";
  // Put right, the row is saved by the next check.
  rs->SetValue("QTA", 3);
  EXPECT_EQ(VerifGridEdt(&dc, &grid), 0);
  EXPECT_DOUBLE_EQ(stored(1), 3);
}

TEST_F(EditGridTest, ALostConnectionIsReportedNotSwallowed) {
  connect("VARIE")->execute("SELECT pg_terminate_backend($1)", {qlonglong(cn->backendPid())});
  rs->SetValue("DESCR", "VITE ZINCATA");
  boxes->answer(vbOK, "Sect. VerifGridEdt() - GridRighe");
  EXPECT_EQ(VerifGridEdt(&dc, &grid), -1);
  EXPECT_EQ(rs->EditMode(), db::adEditInProgress);
  EXPECT_EQ(rs->Value("DESCR").toString(), QString("VITE ZINCATA"));
}

TEST_F(EditGridTest, ACheckBoxAsksBeforeAChangeAndPutsItselfBackOnNo) {
  CheckBox box;
  // The box agrees with the field: no question.
  box.SetValue(1);
  EXPECT_FALSE(VrfCheckBox(&box, "FLAG", 3, *rs));
  // A change confirmed.
  box.SetValue(0);
  boxes->answer(vbYes, DizionMsg(3));
  EXPECT_TRUE(VrfCheckBox(&box, "FLAG", 3, *rs));
  EXPECT_EQ(box.Value(), 0);
  // Refused: checked (or grey) goes back to unchecked, unchecked to checked.
  boxes->answer(vbNo, DizionMsg(3));
  EXPECT_FALSE(VrfCheckBox(&box, "FLAG", 3, *rs));
  EXPECT_EQ(box.Value(), 1);
  rs->MoveNext();  // FLAG false
  box.SetValue(2);
  boxes->answer(vbNo, DizionMsg(3));
  EXPECT_FALSE(VrfCheckBox(&box, "FLAG", 3, *rs));
  EXPECT_EQ(box.Value(), 0);
  ASSERT_EQ(boxes->boxes().size(), 3);
  EXPECT_EQ(boxes->boxes()[0].title, QString("Morvo"));
  // No current record: no question.
  rs->MoveLast();
  rs->MoveNext();
  box.SetValue(1);
  EXPECT_FALSE(VrfCheckBox(&box, "FLAG", 3, *rs));
}

TEST_F(EditGridTest, ACheckBoxTakesItsFieldAndIsWrittenOnlyWhenItDiffers) {
  CheckBox box;
  int clicks = 0;
  QObject::connect(&box, &QCheckBox::stateChanged, [&] { ++clicks; });
  box.setEnabled(false);
  EXPECT_EQ(InsCheckBox(&box, "FLAG", 0, *rs), 0);
  EXPECT_EQ(box.Value(), 1);
  EXPECT_FALSE(box.isEnabled()) << "enable flag 0 leaves it";
  EXPECT_EQ(InsCheckBox(&box, "FLAG", 0, *rs), 0);
  EXPECT_EQ(clicks, 1);
  rs->MoveNext();
  EXPECT_EQ(InsCheckBox(&box, "FLAG", 1, *rs), 0);
  EXPECT_EQ(box.Value(), 0);
  EXPECT_TRUE(box.isEnabled());
  // A Null field leaves the box.
  rs->MoveNext();
  EXPECT_EQ(InsCheckBox(&box, "FLAG", 0, *rs), 0);
  EXPECT_EQ(box.Value(), 0);
  EXPECT_EQ(clicks, 2);
  // A field that is not there is an error.
  boxes->answer(vbOK, "Sect. InsCheckBox()");
  EXPECT_EQ(InsCheckBox(&box, "NONCE", 0, *rs), -1);
}
