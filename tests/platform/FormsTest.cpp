#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QHeaderView>

#include <QTest>

#include "platform/db/Pool.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DataGrid.h"
#include "platform/sys/Format.h"
#include "tests/platform/ValoriMostrati.h"
#include "tests/support/TestCluster.h"

using namespace morvo;

namespace {

class FormsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    name = test::CreateTestDatabase();
    info = test::ClusterInfo(name, "ARTICOLI");
    cn.open(info);
    cn.executeScript(
        "CREATE TABLE tbA (NUMERO integer PRIMARY KEY, CODICE citext, PREZZO double precision, STOCK smallint DEFAULT 0);"
        "INSERT INTO tbA VALUES (1,'A1',1.5,0),(2,'A2',1234.5,1),(3,'B1',0.1,0);");
  }
  void TearDown() override {
    cn.close();
    db::DrainPool();
    test::DropTestDatabase(name);
  }
  QString name;
  db::ConnectionInfo info;
  db::Connection cn;
};

TEST_F(FormsTest, GridAndBoundBoxesFollowTheRecordset) {
  QWidget w;
  DataControl dc(&w, "DatA");
  DataGrid grid(&w, "GridA");
  TextBox code(&w, "Text1");
  CheckBox stock("Scorta", &w, "Check1");
  GridColumn price = GridColumn::Of("Prezzo", "PREZZO", 1500);
  price.Locked = true;
  price.NumberFormat = "#,##0.00";
  price.Alignment = dbgRight;
  GridColumn flag = GridColumn::Of("Scorta", "STOCK", 600);
  flag.TextFalse = "No";
  flag.TextTrue = "Sì";
  grid.SetColumns({GridColumn::Of("Codice", "CODICE"), price, flag});
  grid.SetDataSource(&dc);
  code.SetDataSource(&dc, "CODICE");
  stock.SetDataSource(&dc, "STOCK");
  auto rs = std::make_shared<db::Recordset>();
  rs->Open("SELECT * FROM tbA ORDER BY NUMERO", info);
  dc.SetRecordset(rs);

  EXPECT_EQ(grid.model()->rowCount(), 3);
  EXPECT_EQ(grid.CellText(2, 1), QString("1.234,50"));
  EXPECT_EQ(grid.CellText(2, 2), QString("Sì"));
  EXPECT_EQ(grid.model()->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), QString("Prezzo"));
  EXPECT_EQ(code.Text(), QString("A1"));

  // The cursor moves: grid and boxes follow.
  rs->MoveLast();
  EXPECT_EQ(grid.currentIndex().row(), 2);
  EXPECT_EQ(code.Text(), QString("B1"));
  EXPECT_EQ(stock.Value(), 0);
  // A row chosen in the grid moves the cursor.
  grid.setCurrentIndex(grid.model()->index(1, 0));
  EXPECT_EQ(rs->AbsolutePosition(), 2);
  EXPECT_EQ(stock.Value(), 1);

  // What the user types into a bound box goes into the row and is saved on the move.
  QTest::keyClicks(&code, "X");
  EXPECT_TRUE(code.DataChanged());
  dc.CommitBound();
  EXPECT_EQ(rs->EditMode(), db::adEditInProgress);
  rs->MoveFirst();
  EXPECT_EQ(cn.execute("SELECT CODICE FROM tbA WHERE NUMERO = 2").text(0, 0), QString("A2X"));
  EXPECT_FALSE(code.DataChanged());

  // A cell typed into writes its field; a locked column does not take input.
  grid.AllowUpdate = true;
  EXPECT_FALSE(grid.model()->flags(grid.model()->index(0, 1)) & Qt::ItemIsEditable);
  ASSERT_TRUE(grid.model()->setData(grid.model()->index(2, 0), "B9", Qt::EditRole));
  rs->Update();
  EXPECT_EQ(cn.execute("SELECT CODICE FROM tbA WHERE NUMERO = 3").text(0, 0), QString("B9"));
  // The check before the update may change the value or refuse it: a refused value
  // leaves the row as it was.
  int checked = -1;
  grid.BeforeColUpdate = [&](int col, QVariant& v) {
    checked = col;
    if (v.toString() == "NO") return false;
    v = v.toString() + "!";
    return true;
  };
  ASSERT_TRUE(grid.model()->setData(grid.model()->index(2, 0), "B8", Qt::EditRole));
  EXPECT_EQ(checked, 0);
  EXPECT_EQ(rs->Value("CODICE").toString(), QString("B8!"));
  rs->Update();
  EXPECT_FALSE(grid.model()->setData(grid.model()->index(2, 0), "NO", Qt::EditRole));
  EXPECT_EQ(rs->Value("CODICE").toString(), QString("B8!"));
  EXPECT_EQ(rs->EditMode(), db::adEditNone);
  grid.BeforeColUpdate = nullptr;

  // A new row appears once saved.
  rs->AddNew();
  rs->SetValue("NUMERO", 4);
  rs->SetValue("CODICE", "C1");
  rs->Update();
  EXPECT_EQ(grid.model()->rowCount(), 4);
  EXPECT_EQ(grid.currentIndex().row(), 3);
}

// The table of shown values through a grid's cells and a bound box, at the patterns
// of the windows' designs; a narrow amount column is as wide as its widest value.
TEST_F(FormsTest, AmountsInCellsAndBoxesAreWrittenByTheOneFunction) {
  cn.executeScript("CREATE TABLE tbV (N integer PRIMARY KEY, V double precision)");
  int n = 0;
  for (const test::ValoreMostrato& c : test::kValori) cn.execute("INSERT INTO tbV VALUES ($1, $2)", {++n, c.value});
  QWidget w;
  DataControl dc(&w, "DatV");
  DataGrid grid(&w, "GridV");
  GridColumn due = GridColumn::Of("Importo", "V", 300), libero = GridColumn::Of("Q.tà", "V", 300);
  due.NumberFormat = "#,###.#0";
  libero.NumberFormat = "#,##0.###";
  grid.SetColumns({due, libero});
  grid.SetDataSource(&dc);
  MaskEdBox box(&w, "MaskEdBox1");
  box.setProperty("Format", "#,###.#0");
  box.SetDataSource(&dc, "V");
  auto rs = std::make_shared<db::Recordset>();
  rs->Open("SELECT N, V FROM tbV ORDER BY N", info);
  dc.SetRecordset(rs);
  grid.ReBind();
  int row = 0;
  for (const test::ValoreMostrato& c : test::kValori) {
    SCOPED_TRACE(c.value);
    rs->SetAbsolutePosition(++row);
    EXPECT_EQ(grid.CellText(row, 0), QString(c.due));
    EXPECT_EQ(grid.CellText(row, 1), QString(c.libero));
    EXPECT_GE(grid.columnWidth(0), grid.fontMetrics().horizontalAdvance(c.due));
    EXPECT_EQ(box.text(), QString(c.due));
    // What the box shows reads back as the value at its places.
    EXPECT_NEAR(box.EditedValue().toDouble(), c.value, 0.0051);
  }
}

// An amount of a numeric column is shown from the digits the server keeps, in the
// user's form, in a grid's cell and in a bound box alike: fifteen whole digits show to
// the cent (through a double 999999999999999.99 showed as ...999,88), halves go away
// from zero, and a formatted text is the same function's.
TEST_F(FormsTest, ANumericAmountShowsAsItIsStoredToTheCent) {
  cn.executeScript("CREATE TABLE tbN (N integer PRIMARY KEY, V numeric(19,4))");
  const struct {
    const char* stored;
    const char* due;     // "#,##0.00"
    const char* libero;  // "#,##0.###"
  } casi[] = {
      {"999999999999999.99", "999.999.999.999.999,99", "999.999.999.999.999,99"},
      {"123456789012345.6650", "123.456.789.012.345,67", "123.456.789.012.345,665"},
      {"-123456789012345.6649", "-123.456.789.012.345,66", "-123.456.789.012.345,665"},
      {"999999999999999.9950", "1.000.000.000.000.000,00", "999.999.999.999.999,995"},
      {"1.005", "1,01", "1,005"},
      {"-0.005", "-0,01", "-0,005"},
      {"-0.0049", "0,00", "-0,005"},
      {"0.1", "0,10", "0,1"},
      {"0", "0,00", "0"},
  };
  int n = 0;
  for (const auto& c : casi) cn.execute("INSERT INTO tbN VALUES ($1, CAST($2 AS numeric))", {++n, QString(c.stored)});
  QWidget w;
  DataControl dc(&w, "DatN");
  DataGrid grid(&w, "GridN");
  GridColumn due = GridColumn::Of("Importo", "V", 300), libero = GridColumn::Of("Q.tà", "V", 300);
  due.NumberFormat = "#,##0.00";
  libero.NumberFormat = "#,##0.###";
  grid.SetColumns({due, libero});
  grid.SetDataSource(&dc);
  MaskEdBox box(&w, "MaskEdBox1");
  box.setProperty("Format", "#,##0.00");
  box.SetDataSource(&dc, "V");
  auto rs = std::make_shared<db::Recordset>();
  rs->Open("SELECT N, V FROM tbN ORDER BY N", info);
  dc.SetRecordset(rs);
  grid.ReBind();
  int row = 0;
  for (const auto& c : casi) {
    SCOPED_TRACE(c.stored);
    rs->SetAbsolutePosition(++row);
    EXPECT_EQ(grid.CellText(row, 0), QString(c.due));
    EXPECT_EQ(grid.CellText(row, 1), QString(c.libero));
    EXPECT_EQ(box.text(), QString(c.due));
    EXPECT_EQ(Format(QString(c.stored), "#,##0.00"), QString(c.due));
  }
  // What the user types into the box is saved as typed, to the cent.
  rs->SetAbsolutePosition(1);
  box.selectAll();
  QTest::keyClicks(&box, "999.999.999.999.999,98");
  ASSERT_TRUE(box.DataChanged());
  dc.CommitBound();
  rs->Update();
  EXPECT_EQ(cn.execute("SELECT CAST(V AS text) FROM tbN WHERE N = 1").text(0, 0), QString("999999999999999.9800"));
  // Sixteen whole digits are refused, never cut; fifteen and four decimals are held.
  rs->SetAbsolutePosition(2);
  EXPECT_THROW(rs->SetValue("V", QString("1000000000000000")), MorvoError);
  rs->SetValue("V", QString("-999999999999999.9999"));
  rs->Update();
  EXPECT_EQ(cn.execute("SELECT CAST(V AS text) FROM tbN WHERE N = 2").text(0, 0), QString("-999999999999999.9999"));
}

// A narrow column shows its whole heading and a whole date; a wide one keeps its width.
TEST_F(FormsTest, ANarrowColumnShowsItsWholeHeadingAndAWholeDate) {
  QWidget w;
  DataControl dc(&w, "DatA");
  DataGrid grid(&w, "GridA");
  grid.SetDataSource(&dc);
  GridColumn date = GridColumn::Of("Inizio Val.", "CODICE", 300);
  date.NumberFormat = "0#-##-##";
  grid.SetColumns({GridColumn::Of("2°Sc.%", "PREZZO", 200), date, GridColumn::Of("Cod.", "NUMERO", 3000)});
  auto rs = std::make_shared<db::Recordset>();
  rs->Open("SELECT NUMERO, CODICE, PREZZO FROM tbA ORDER BY NUMERO", info);
  dc.SetRecordset(rs);
  grid.ReBind();
  const QFontMetrics headFont(grid.horizontalHeader()->font());
  EXPECT_GE(grid.columnWidth(0), headFont.horizontalAdvance("2°Sc.%"));
  EXPECT_GE(grid.columnWidth(1), headFont.horizontalAdvance("Inizio Val."));
  EXPECT_GE(grid.columnWidth(1), grid.fontMetrics().horizontalAdvance("10-01-25"));
  EXPECT_EQ(grid.columnWidth(2), 3000 / 15);
}

TEST(MaskEdBox, MasksAsTheWindowsDesignThem) {
  MaskEdBox date(nullptr, "MaskEdBox1");
  date.SetMask("##-##-##");
  EXPECT_EQ(date.Text(), QString("__-__-__"));
  EXPECT_EQ(date.ClipText(), QString());
  QTest::keyClicks(&date, "010324");
  EXPECT_EQ(date.Text(), QString("01-03-24"));
  EXPECT_EQ(date.ClipText(), QString("010324"));
  EXPECT_TRUE(date.DataChanged());
  date.ShowValue(QString("311299"));
  EXPECT_EQ(date.Text(), QString("31-12-99"));
  EXPECT_FALSE(date.DataChanged());

  MaskEdBox search(nullptr, "MaskEdBox2");
  search.SetMask(">");
  QTest::keyClicks(&search, "d'angelo");
  EXPECT_EQ(search.Text(), QString("D'ANGELO"));

  MaskEdBox code(nullptr, "MaskEdBox3");
  code.SetMask(">&&&&");
  QTest::keyClicks(&code, "ab1c9");
  EXPECT_EQ(code.ClipText(), QString("AB1C"));

  // A blank typed between two words stays in the text; unfilled places do not.
  MaskEdBox words(nullptr, "MaskEdBox4");
  words.SetMask(">" + QString(20, '&'));
  QTest::keyClicks(&words, "iva 10");
  EXPECT_EQ(words.text(), QString("IVA 10"));
  EXPECT_EQ(words.ClipText(), QString("IVA 10"));
  EXPECT_EQ(words.Text(), QString("IVA 10") + QString(14, '_'));
}

}  // namespace
