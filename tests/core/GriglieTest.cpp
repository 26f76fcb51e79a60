/*
 * Tests the stored grid layouts in two steps: PersGridCP1 copies the rows of a layout table into
 * global arrays, and PersGridCP2 applies those arrays to the grids of the window it is given. Kind
 * "P" uses the GrPrv arrays, "C" and "L" the GrCom ones; grid number 1 stands for the list GridMov
 * and 2 for the lines GridMovv. The arrays outlive a test, so SetUp clears them, and a layout has
 * to be loaded before it can be applied.
 */
#include <gtest/gtest.h>

#include "core/engine/MdConn.h"
#include "core/engine/MdDiz.h"
#include "core/engine/Globals.h"
#include "core/windows/MdGriglie.h"
#include "platform/db/Pool.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DataGrid.h"
#include "tests/support/MorvoTest.h"

using namespace morvo;

namespace {

// A window with the grids and boxes of the job-order window: GridMov with 13
// columns L0..L12, GridMovv with 30 columns on the fields F0..F29.
struct JobOrderWindow {
  // Must stay the first member: members are constructed in declaration order, and the controls
  // below take it as their parent.
  QWidget w;
  DataGrid* GridMov = new DataGrid(&w, "GridMov");
  DataGrid* GridMovv = new DataGrid(&w, "GridMovv");
  MaskEdBox* MaskEdBox20 = new MaskEdBox(&w, "MaskEdBox20");
  MaskEdBox* MaskEdBox40 = new MaskEdBox(&w, "MaskEdBox40");
  JobOrderWindow() {
    QVector<GridColumn> list, lines;
    for (int i = 0; i < 13; ++i) list << GridColumn::Of(QString("Col %1").arg(i), QString("L%1").arg(i), 1000);
    for (int i = 0; i < 30; ++i) lines << GridColumn::Of(QString("Riga %1").arg(i), QString("F%1").arg(i), 1000);
    GridMov->SetColumns(list);
    GridMovv->SetColumns(lines);
  }
  const GridColumn& list(int i) const { return GridMov->Columns().at(i); }
  const GridColumn& line(int i) const { return GridMovv->Columns().at(i); }
};

class GriglieTest : public test::MorvoDbTest {
 protected:
  void SetUp() override {
    MorvoDbTest::SetUp();
    apriDizionario();
    commesse = connect("COMMESSE");
    AzzeraGriglieCP();
  }
  void TearDown() override {
    ConnDiz.reset();
    commesse.reset();
    db::DrainPool();
    MorvoDbTest::TearDown();
  }
  // Layout rows: grid, caption, field; width 100 * (n + 1), format and alignment by row.
  void layout(const char* table, const QVector<std::tuple<int, QString, QString>>& rows) {
    commesse->execute(QString("DELETE FROM %1").arg(table));
    // n runs on across both grids and decides the rest of the row: row 0 has width 100, no format
    // and alignment 0; row 1 is locked, with width 200, a format and alignment 1; row 3 has no
    // format again. The blanks around caption and format let the tests see that loading trims
    // them.
    int n = 0;
    for (const auto& [grid, caption, field] : rows) {
      commesse->execute(QString("INSERT INTO %1 (GRIGLIA, COLONNA, INTESTAZIONE, CAMPO, BLOCCATO, LARGHEZZA, FORMATO, "
                                "ALLINEAM) VALUES ($1, $2, $3, $4, $5, $6, $7, $8)")
                            .arg(table),
                        {grid, n, " " + caption + " ", field, n % 2, 100 * (n + 1),
                         n % 3 == 0 ? QVariant() : QVariant(" #,##0.00 "), n % 3});
      ++n;
    }
  }
  int load(const char* kind, const char* table) {
    db::Recordset rs;
    // The sort puts the list rows before the line rows, whatever order they were inserted in. The
    // kind chooses the arrays and the table the rows, so the caller must pass a matching pair.
    rs.Open(QString("SELECT GRIGLIA, INTESTAZIONE, CAMPO, BLOCCATO, LARGHEZZA, FORMATO, ALLINEAM FROM %1 "
                    "ORDER BY GRIGLIA, COLONNA")
                .arg(table),
            InfoCatalogo("COMMESSE"));
    return PersGridCP1(kind, rs);
  }
  std::unique_ptr<db::Connection> commesse;
};

TEST_F(GriglieTest, LoadsTheRowsIntoTheArrays) {
  layout("tbComCnf", {{1, "Numero", "NUMERO"}, {1, "Cliente", "NOMIN_CF"}, {2, "Codice", "CODICE"}});
  // Row 0 has a Null format, so this element survives the load. Unless the arrays are cleared, a
  // format from an earlier layout can therefore carry over into the next.
  GrComFormato[0] = "kept";
  ASSERT_EQ(load("C", "tbComCnf"), 0);
  EXPECT_EQ(GrComGriglia.mid(0, 4), (QVariantList{1, 1, 2, 0}));
  EXPECT_EQ(GrComIntest.mid(0, 4), (QVariantList{"Numero", "Cliente", "Codice", ""}));
  EXPECT_EQ(GrComCampo.mid(0, 3), (QVariantList{"NUMERO", "NOMIN_CF", "CODICE"}));
  EXPECT_EQ(GrComBlocc.mid(0, 3), (QVariantList{false, true, false}));
  EXPECT_EQ(GrComLargh.mid(0, 3), (QVariantList{100, 200, 300}));
  EXPECT_EQ(GrComFormato.mid(0, 3), (QVariantList{"kept", "#,##0.00", "#,##0.00"}));  // Null keeps the element
  EXPECT_EQ(GrComAllin.mid(0, 3), (QVariantList{0, 1, 2}));
  for (const QVariantList* a : {&GrComGriglia, &GrComIntest, &GrPrvGriglia, &GrPrvCampo}) EXPECT_EQ(a->size(), 20);
  EXPECT_EQ(GrPrvGriglia.at(0).toInt(), 0);
  // Any other kind: the production-quote arrays.
  layout("tbPrvCnf", {{2, "Descrizione", "DESCRIZION"}});
  ASSERT_EQ(load("P", "tbPrvCnf"), 0);
  EXPECT_EQ(GrPrvGriglia.at(0).toInt(), 2);
  EXPECT_EQ(GrPrvCampo.at(0).toString(), QString("DESCRIZION"));
  EXPECT_EQ(GrComCampo.at(0).toString(), QString("NUMERO"));
}

TEST_F(GriglieTest, MoreThanTwentyRowsStopAtTheTwentyFirst) {
  QVector<std::tuple<int, QString, QString>> rows;
  for (int i = 0; i < 22; ++i) rows.append({2, QString("C%1").arg(i), QString("F%1").arg(i)});
  layout("tbComCnf", rows);
  // Rows 0 to 19 fill the arrays; the next one finds no element, so the load is reported and
  // returns -1, with the twenty already copied left in place.
  boxes->answer(vbOK, "Sect. PersGridCP1()");
  EXPECT_EQ(load("C", "tbComCnf"), -1);
  EXPECT_EQ(GrComCampo.size(), 20);
  EXPECT_EQ(GrComCampo.at(19).toString(), QString("F19"));
}

TEST_F(GriglieTest, NoLayoutLeavesTheWindowAlone) {
  JobOrderWindow j;
  // The flag is true here and false further down: without a layout, PersGridCP2 must leave either
  // value as it is.
  GrComPers = true;
  ASSERT_EQ(PersGridCP2("C", &j.w), 0);
  EXPECT_TRUE(GrComPers);
  EXPECT_FALSE(j.MaskEdBox20->isHidden());
  for (int i = 0; i < 13; ++i) EXPECT_TRUE(j.list(i).Visible);
  EXPECT_EQ(j.list(1).Caption, QString("Col 1"));
  GrComPers = false;
  ASSERT_EQ(PersGridCP2("P", &j.w), 0);
  EXPECT_FALSE(GrComPers);
}

TEST_F(GriglieTest, ListAndLinesFollowTheLayout) {
  layout("tbComCnf", {{1, "Numero", "NUMERO"}, {1, "Cliente", "NOMIN_CF"}, {2, "Cod.", "F2"}, {2, "Qta", "F5"}});
  ASSERT_EQ(load("C", "tbComCnf"), 0);
  JobOrderWindow j;
  // List rows go by position: row i is written to column i + 1 and its field is rebound. Line rows
  // go by field: the search for F2 starts at column 1 and hides it, then the one for F5 starts at
  // column 3 and hides 3 and 4.
  ASSERT_EQ(PersGridCP2("C", &j.w), 0);
  EXPECT_TRUE(j.MaskEdBox20->isHidden());
  EXPECT_TRUE(j.MaskEdBox40->isHidden());
  // The list: column 0 untouched, 1 and 2 from the layout, 3 to 11 hidden, 12 as designed.
  EXPECT_EQ(j.list(0).Caption, QString("Col 0"));
  EXPECT_TRUE(j.list(0).Visible);
  EXPECT_EQ(j.list(1).Caption, QString("Numero"));
  EXPECT_EQ(j.list(1).DataField, QString("NUMERO"));
  EXPECT_EQ(j.list(1).Width, 100);
  EXPECT_EQ(j.list(1).NumberFormat, QString());
  EXPECT_EQ(j.list(2).DataField, QString("NOMIN_CF"));
  EXPECT_EQ(j.list(2).NumberFormat, QString("#,##0.00"));
  EXPECT_EQ(j.list(2).Alignment, 1);
  EXPECT_TRUE(j.list(2).Visible);
  for (int i = 3; i <= 11; ++i) EXPECT_FALSE(j.list(i).Visible) << i;
  EXPECT_TRUE(j.list(12).Visible);
  // The lines: matched in design order; the unmatched and the columns after the layout hidden.
  EXPECT_TRUE(GrComPers);
  EXPECT_TRUE(j.line(0).Visible);
  EXPECT_FALSE(j.line(1).Visible);
  EXPECT_TRUE(j.line(2).Visible);
  EXPECT_EQ(j.line(2).Caption, QString("Cod."));
  EXPECT_EQ(j.line(2).Width, 300);
  EXPECT_FALSE(j.line(3).Visible);
  EXPECT_FALSE(j.line(4).Visible);
  EXPECT_TRUE(j.line(5).Visible);
  EXPECT_EQ(j.line(5).Caption, QString("Qta"));
  EXPECT_EQ(j.line(5).DataField, QString("F5"));  // never rebound
  for (int i = 6; i < 30; ++i) EXPECT_FALSE(j.line(i).Visible) << i;
  EXPECT_EQ(j.GridMov->isColumnHidden(3), true);
}

TEST_F(GriglieTest, OnlyLinesRowsAndFieldsOutOfOrder) {
  // F7 before F3: the walk hides up to F7, then never finds F3 again.
  layout("tbPrvCnf", {{2, "Sette", "F7"}, {2, "Tre", "F3"}});
  ASSERT_EQ(load("P", "tbPrvCnf"), 0);
  JobOrderWindow j;
  ASSERT_EQ(PersGridCP2("P", &j.w), 0);
  for (int i = 0; i < 13; ++i) EXPECT_TRUE(j.list(i).Visible) << i;
  EXPECT_EQ(j.list(1).Caption, QString("Col 1"));
  // Columns 1 to 6 are hidden on the way to F7, and 8 to 29 in the vain search for F3, which lies
  // behind the point already reached.
  for (int i = 1; i < 30; ++i) EXPECT_EQ(j.line(i).Visible, i == 7) << i;
  EXPECT_EQ(j.line(7).Caption, QString("Sette"));
  EXPECT_EQ(j.line(3).Caption, QString("Riga 3"));

  // A field no column shows: every column from there on is hidden.
  layout("tbPrvCnf", {{2, "Uno", "F1"}, {2, "Nessuno", "NONCE"}});
  ASSERT_EQ(load("P", "tbPrvCnf"), 0);
  JobOrderWindow k;
  ASSERT_EQ(PersGridCP2("P", &k.w), 0);
  EXPECT_TRUE(k.line(1).Visible);
  for (int i = 2; i < 30; ++i) EXPECT_FALSE(k.line(i).Visible) << i;
}

TEST_F(GriglieTest, TwelveListColumnsAtMostAndFiveForPickingLists) {
  QVector<std::tuple<int, QString, QString>> rows;
  for (int i = 0; i < 14; ++i) rows.append({1, QString("Lista %1").arg(i), QString("L%1").arg(i)});
  layout("tbComCnf", rows);
  ASSERT_EQ(load("C", "tbComCnf"), 0);
  // The list takes elements 0 to 11 for columns 1 to 12. The line search then begins with L12 from
  // element 12, runs off the last column and so never gets to the F1 put here.
  GrComGriglia[14] = 2;  // a lines row after the list rows
  GrComCampo[14] = "F1";
  JobOrderWindow j;
  ASSERT_EQ(PersGridCP2("C", &j.w), 0);
  for (int i = 1; i <= 12; ++i) EXPECT_EQ(j.list(i).Caption, QString("Lista %1").arg(i - 1)) << i;
  // The lines start at the thirteenth row: L12 and L13 match no line column.
  EXPECT_TRUE(GrComPers);
  for (int i = 1; i < 30; ++i) EXPECT_FALSE(j.line(i).Visible) << i;

  JobOrderWindow p;
  // The call above left the flag true. Kind "L" reads the same arrays, but fills five list columns
  // and neither touches the lines nor sets the flag.
  GrComPers = false;
  ASSERT_EQ(PersGridCP2("L", &p.w), 0);
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(p.list(i).Caption, QString("Lista %1").arg(i - 1)) << i;
  for (int i = 6; i <= 11; ++i) EXPECT_FALSE(p.list(i).Visible) << i;
  EXPECT_EQ(p.list(6).Caption, QString("Col 6"));
  for (int i = 0; i < 30; ++i) EXPECT_TRUE(p.line(i).Visible) << i;
  EXPECT_FALSE(GrComPers);
}

TEST_F(GriglieTest, DiscountCaptionsKeepTheWindowsOwnSetUp) {
  layout("tbComCnf", {{2, "Codice", "F1"}, {2, DizionMsg(1210), "F2"}});
  ASSERT_EQ(load("C", "tbComCnf"), 0);
  JobOrderWindow j;
  ASSERT_EQ(PersGridCP2("C", &j.w), 0);
  // Line rows otherwise set this flag, as in ListAndLinesFollowTheLayout; a caption equal to
  // message 1210 keeps it false, although the layout is still applied.
  EXPECT_FALSE(GrComPers);
  EXPECT_EQ(j.line(2).Caption, DizionMsg(1210));
}

TEST_F(GriglieTest, AFieldTheWindowsDataLacksIsReported) {
  layout("tbComCnf", {{1, "Numero", "NUMERO"}, {1, "Inesistente", "NESSUNO"}});
  ASSERT_EQ(load("C", "tbComCnf"), 0);
  JobOrderWindow j;
  DataControl dc(&j.w, "DatMov");
  auto rs = std::make_shared<db::Recordset>();
  rs->OpenRows({"NUMERO", "NOMIN_CF"}, {23, 25}, {{1, "ROSSI"}}, "tbCom");
  dc.SetRecordset(rs);
  // With a data source attached, a field its recordset lacks is an error. Column 1 takes NUMERO,
  // then NESSUNO fails for column 2; column 3 is already hidden by then, and nothing is rolled
  // back.
  j.GridMov->SetDataSource(&dc);
  boxes->answer(vbOK, "Sect. PersGridCP2()");
  EXPECT_EQ(PersGridCP2("C", &j.w), -1);
  EXPECT_EQ(j.list(1).Caption, QString("Numero"));  // what was set stays
  EXPECT_FALSE(j.list(3).Visible);
  // A window without the grids.
  QWidget bare;
  // The box names the grid that was not found, and the call returns -1 instead of throwing.
  boxes->answer(vbOK, "GridMov");
  EXPECT_EQ(PersGridCP2("C", &bare), -1);
}

}  // namespace
