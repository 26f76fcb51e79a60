// The variant quantities grid, driven as a user drives it in a test line-entry
// dialog: the grid replaces the entry frame, quantities are typed into its cells,
// OK sums them against the free stock of those variants.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "core/engine/MdDiz.h"
#include "core/engine/Globals.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DataGrid.h"
#include "tests/stock/PrezziTest.h"
#include "tests/stock/TestSeekA.h"

using namespace morvo;

namespace {

using test::px;
using test::TestSeekA;

// Each test gives an article two variant lists, runs ElabVariante on a shown dialog, and checks
// the grid, its cell store and the dialog's fields. The first list becomes the column captions and
// the second the row captions. Quantities go in as real key presses, and OK sums them into the
// quantity field. The fixture must bind the article before ElabVariante runs, and an expected
// message box needs its answer queued before the step that raises it.
class VariantiTest : public test::PrezziTest {
 protected:
  void SetUp() override {
    PrezziTest::SetUp();
    // With this switch on, the default sale line opens the grid. The test that needs the variants
    // button or the pack turns it off itself.
    CnfCarScar = true;
    CnfVarSet = 0;
    dlg = new TestSeekA;
    dlg->show();
    QApplication::setActiveWindow(dlg);
    // Key presses are sent to the application's focus widget, so the window must be active before
    // a test types or checks focus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(dlg));
  }
  void TearDown() override {
    // The dialog goes first, because its data control still holds a recordset opened on the data
    // the base fixture set up.
    delete dlg;
    PrezziTest::TearDown();
  }
  // An article with its two lists of variants.
  long conVarianti(const QString& code, const QStringList& prima, const QStringList& seconda, const QVariantMap& cols = {}) {
    // Extra columns such as VARVARQTA or QTAPACKS go straight into the article row, where they
    // select the grid's special cases.
    const long a = articolo(code, cols);
    int ord = 0;
    for (const QString& v : prima)
      inserisci("tbVarianti", {{"NUMERO", qlonglong(a)}, {"VAR", v}, {"ORD", ++ord}});
    // ORD restarts at 1, so each list has its own order.
    ord = 0;
    for (const QString& v : seconda)
      inserisci("tbVarianti1", {{"NUMERO", qlonglong(a)}, {"VAR", v}, {"ORD", ++ord}});
    // Binding the article's row makes it the dialog's current article, so a test with two articles
    // would work on the last one created.
    dlg->dat.SetRecordset(riga(a));
    return a;
  }
  // The user types a quantity into a cell and leaves it with Enter.
  void digita(int row, int col, const QString& text) {
    // The first key goes to the grid and opens the cell editor, which then takes the focus. The
    // remaining keys and Enter therefore go to the focus widget. For "12" the grid receives 1 and
    // the editor 2. The text must not be empty, since its first character is read unconditionally.
    GridVar& g = dlg->grid;
    g.setFocus();
    g.setCurrentIndex(g.model()->index(row, col));
    QTest::keyClick(&g, text.at(0).toLatin1());
    QTest::keyClicks(QApplication::focusWidget(), text.mid(1));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
  }
  // Saves a picture of the dialog only when MORVO_SHOTS names a folder; otherwise it does nothing,
  // and no check depends on it.
  void shot(const QString& name) {
    const QString dir = qEnvironmentVariable("MORVO_SHOTS");
    if (dir.isEmpty()) return;
    QDir().mkpath(dir);
    dlg->grab().save(dir + "/" + name + ".png");
  }
  TestSeekA* dlg = nullptr;
};

TEST_F(VariantiTest, ThreeByFourVariantsMakeTenColumnsAndFourRows) {
  conVarianti("T-34", {"S", "M", "L"}, {"ROSSO", "BLU", "VERDE", "NERO"});
  ElabVariante(dlg);
  ASSERT_TRUE(dlg->grid.isVisible());
  EXPECT_FALSE(dlg->frame->isVisible());
  EXPECT_FALSE(dlg->list.isEnabled());
  EXPECT_TRUE(dlg->ok->isEnabled());
  EXPECT_FALSE(dlg->check4->isChecked());  // a sale
  EXPECT_EQ(dlg->grid.model()->columnCount(), 10);
  EXPECT_EQ(dlg->grid.model()->rowCount(), 4);
  // Column 0 holds the row captions, so three variants fill columns 1 to 3 and six blank captions
  // bring the grid up to ten columns.
  EXPECT_EQ(dlg->celle.colonne, (QStringList{"", "S", "M", "L", "", "", "", "", "", ""}));
  EXPECT_EQ(dlg->grid.model()->headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), QString("M"));
  EXPECT_EQ(dlg->grid.model()->data(dlg->grid.model()->index(3, 0), Qt::DisplayRole).toString(), QString("NERO"));
  EXPECT_EQ(dlg->grid.model()->data(dlg->grid.model()->index(1, 2), Qt::DisplayRole).toString(), QString("0"));
  EXPECT_EQ(dlg->grid.currentIndex(), dlg->grid.model()->index(0, 1));
  EXPECT_EQ(dlg->grid.columnWidth(0), px(2000));
  EXPECT_EQ(dlg->grid.columnWidth(9), px(1100));
  shot("variants-3x4");
  EXPECT_TRUE(boxes->boxes().isEmpty());
}

TEST_F(VariantiTest, TheGridHasAtMostOneHundredColumnsAndThirtyRows) {
  QStringList prima, seconda;
  // Zero-padded names make the cut visible: the caption column counts towards the hundred, so V099
  // is the last of the 120 to get a column.
  for (int i = 1; i <= 120; ++i) prima.append(QString("V%1").arg(i, 3, 10, QChar('0')));
  for (int i = 1; i <= 40; ++i) seconda.append(QString("R%1").arg(i, 2, 10, QChar('0')));
  conVarianti("T-120", prima, seconda);
  ElabVariante(dlg);
  ASSERT_TRUE(dlg->grid.isVisible());
  EXPECT_EQ(dlg->celle.Colonne(), 100);
  EXPECT_EQ(dlg->celle.righe, 30);
  EXPECT_EQ(dlg->celle.colonne[1], QString("V001"));
  EXPECT_EQ(dlg->celle.colonne[99], QString("V099"));
  EXPECT_EQ(dlg->celle.Riga(29), QString("R30"));
  EXPECT_EQ(dlg->grid.model()->columnCount(), 100);
  EXPECT_EQ(dlg->grid.model()->rowCount(), 30);
  shot("variants-120x40");
}

TEST_F(VariantiTest, AVariantQuantitiesArticleHasTenColumnsAndOneRowAndItsWholeFreeStock) {
  // Eleven sizes meet nine quantity columns, so 44 is the last one shown, and the second list's
  // two colours still give a single row.
  const long a = conVarianti("T-VQ", {"36", "37", "38", "39", "40", "41", "42", "43", "44", "45", "46"}, {"ROSSO", "BLU"},
                             {{"VARVARQTA", 1}});
  strato(a, 4, 1, 120, "2024-01-01", "36");
  // Variant 99 is in neither list, yet its 6 count: 4 + 6 = 10 free. Counting only the typed sizes
  // 36 and 38 would leave 4 against 9 and raise the question.
  strato(a, 6, 1, 120, "2024-01-02", "99");
  ElabVariante(dlg);
  ASSERT_TRUE(dlg->grid.isVisible());
  EXPECT_EQ(dlg->celle.Colonne(), 10);
  EXPECT_EQ(dlg->celle.righe, 1);
  EXPECT_EQ(dlg->celle.colonne[9], QString("44"));
  digita(0, 1, "4");
  digita(0, 3, "5");
  dlg->ok->click();
  // 9 against the article's 10 free: no question.
  EXPECT_FALSE(dlg->grid.isVisible());
  EXPECT_EQ(dlg->qty->text(), QString("9,00"));
  // One value per quantity column; an untouched cell stays an invalid QVariant, not a 0.
  EXPECT_EQ(dlg->celle.Vx(), (QVector<QVariant>{4, QVariant(), 5, QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant()}));
  EXPECT_TRUE(boxes->boxes().isEmpty());
}

TEST_F(VariantiTest, TwelveAgainstFourteenFreeGoesOnSeventeenAsks) {
  const long a = conVarianti("T-FREE", {"S", "M", "L"}, {"ROSSO", "BLU", "VERDE", "NERO"});
  strato(a, 4, 1, 120, "2024-01-01", "M", "ROSSO");
  strato(a, 10, 1, 120, "2024-01-02", "L", "BLU");
  strato(a, 50, 1, 120, "2024-01-03", "L", "ROSSO");  // another pair
  ElabVariante(dlg);
  // The 5 exceeds the 4 free of M / ROSSO alone, but OK compares totals: 5 + 7 = 12 against 4 + 10
  // = 14. The 50 of L / ROSSO stay out because that cell is empty.
  digita(0, 2, "5");  // M / ROSSO
  digita(1, 3, "7");  // L / BLU
  shot("variants-12-of-14");
  dlg->ok->click();
  EXPECT_FALSE(dlg->grid.isVisible());
  EXPECT_TRUE(dlg->frame->isVisible());
  EXPECT_TRUE(dlg->list.isEnabled());
  EXPECT_EQ(dlg->qty->text(), QString("12,00"));
  EXPECT_EQ(dlg->controlli, QStringList{"12,00"});
  EXPECT_TRUE(dlg->price->hasFocus());
  EXPECT_TRUE(boxes->boxes().isEmpty());

  // Again, 5 and 12: 17 against 14 asks; No keeps the grid.
  dlg->controlli.clear();
  ElabVariante(dlg);
  digita(0, 2, "5");
  digita(1, 3, "12");
  boxes->answer(vbNo, DizionMsg(238).left(20));
  dlg->ok->click();
  EXPECT_EQ(boxes->boxes().size(), 1);
  EXPECT_TRUE(dlg->grid.isVisible());
  // After No, the dialog's follow-up check has not run; it runs once Yes lets the quantity
  // through.
  EXPECT_TRUE(dlg->controlli.isEmpty());
  boxes->answer(vbYes, DizionMsg(238).left(20));
  dlg->ok->click();
  EXPECT_FALSE(dlg->grid.isVisible());
  EXPECT_EQ(dlg->controlli, QStringList{"17,00"});
  // What the posting writes: one line per filled cell, column by column.
  const QVector<CelleVarianti::Cella> piene = dlg->celle.Piene();
  ASSERT_EQ(piene.size(), 2);
  EXPECT_EQ(piene[0].var + "/" + piene[0].var1, QString("M/ROSSO"));
  EXPECT_EQ(piene[1].var + "/" + piene[1].var1, QString("L/BLU"));
  EXPECT_DOUBLE_EQ(piene[1].quantita, 12);
}

TEST_F(VariantiTest, ALoadLineNeverAsksAboutTheFreeStock) {
  conVarianti("T-LOAD", {"S", "M"}, {"ROSSO"});
  // Kind C with F makes the line a load. No stock layer is entered for this article, and 2,5 still
  // passes without a question.
  dlg->tipo = "C";
  dlg->clfr = "F";
  ElabVariante(dlg);
  EXPECT_TRUE(dlg->check4->isChecked());
  digita(0, 1, "2,5");
  dlg->ok->click();
  EXPECT_FALSE(dlg->grid.isVisible());
  EXPECT_EQ(dlg->qty->text(), QString("2,50"));
  EXPECT_TRUE(boxes->boxes().isEmpty());
}

TEST_F(VariantiTest, AColumnWithoutCaptionTakesNoQuantityAndAnEmptyGridNone) {
  conVarianti("T-236", {"S", "M", "L"}, {"ROSSO", "BLU"});
  ElabVariante(dlg);
  boxes->answer(vbOK, DizionMsg(236));
  // Three captions fill columns 1 to 3, so column 5 is blank. The refused 3 goes back to 0 in the
  // store and on screen, which is why OK then finds nothing to sum.
  digita(0, 5, "3");
  QApplication::processEvents();
  EXPECT_EQ(boxes->boxes().size(), 1);
  EXPECT_DOUBLE_EQ(dlg->celle.Quantita(0, 5), 0);
  EXPECT_EQ(dlg->grid.model()->data(dlg->grid.model()->index(0, 5), Qt::DisplayRole).toString(), QString("0"));
  shot("variants-no-caption");
  // Nothing typed: message 237 and the grid stays.
  boxes->answer(vbOK, DizionMsg(237));
  dlg->ok->click();
  EXPECT_EQ(boxes->boxes().size(), 2);
  EXPECT_TRUE(dlg->grid.isVisible());
  // A text that is no number is 0.
  digita(1, 1, "x");
  EXPECT_DOUBLE_EQ(dlg->celle.Quantita(1, 1), 0);
}

TEST_F(VariantiTest, ASaleWithoutTheGridSwitchOffersTheVariantsButtonOrThePack) {
  // With the grid switch off, CnfVarSet decides for a sale: 0 shows the variants button and leaves
  // the quantity at 1, while 2 hides the button and proposes the sale pack of 6, selected so that
  // typing replaces it.
  CnfCarScar = false;
  conVarianti("T-SALE", {"S", "M"}, {}, {{"QTAPACKS", 6}, {"QTAPACKC", 24}});
  dlg->qty->setText("1");
  ElabVariante(dlg);
  EXPECT_FALSE(dlg->grid.isVisible());
  EXPECT_TRUE(dlg->variants->isVisible());
  EXPECT_EQ(dlg->variants->text(), QString("Variants"));
  EXPECT_EQ(dlg->qty->text(), QString("1"));
  CnfVarSet = 2;
  ElabVariante(dlg);
  EXPECT_FALSE(dlg->variants->isVisible());
  EXPECT_EQ(dlg->qty->text(), QString("6,00"));
  EXPECT_EQ(dlg->qty->selectedText(), QString("6,00"));
  // A load proposes the purchase pack.
  dlg->tipo = "C";
  dlg->clfr = "F";
  ElabVariante(dlg);
  EXPECT_EQ(dlg->qty->text(), QString("24,00"));
}

TEST_F(VariantiTest, AHeaderWithoutCauseKindGetsMessageSixtyAndNothingElse) {
  conVarianti("T-60", {"S", "M"}, {"ROSSO"}, {{"QTAPACKS", 6}});
  // A null kind stops ElabVariante after the message: no grid opens and the quantity keeps its 1.
  dlg->tipo = QVariant();
  dlg->qty->setText("1");
  boxes->answer(vbOK, DizionMsg(60) + "\n[" + DizionMsg(1090) + " ... ]");
  ElabVariante(dlg);
  EXPECT_EQ(boxes->boxes().size(), 1);
  EXPECT_FALSE(dlg->grid.isVisible());
  EXPECT_EQ(dlg->qty->text(), QString("1"));
  // The bill-of-materials codes do not need one, and never get the grid.
  dlg->code = "401";
  ElabVariante(dlg);
  EXPECT_FALSE(dlg->grid.isVisible());
  EXPECT_TRUE(dlg->variants->isVisible());
}

TEST_F(VariantiTest, SharedVariantListsForAVarVarArticle) {
  // ORD runs against the insertion order, so GRANDE coming first proves the sort. The article's
  // own PROPRIA must not appear, since VARVAR takes both lists from the shared tables.
  admin->execute("INSERT INTO varie.tbVarianti (XXX, ORD) VALUES ('PICCOLO', 2), ('GRANDE', 1)");
  admin->execute("INSERT INTO varie.tbVarianti1 (XXX, ORD) VALUES ('ORO', 1)");
  conVarianti("T-VV", {"PROPRIA"}, {}, {{"VARVAR", 1}});
  ElabVariante(dlg);
  EXPECT_EQ(dlg->celle.colonne.mid(1, 2), (QStringList{"GRANDE", "PICCOLO"}));
  EXPECT_EQ(dlg->celle.righe, 1);
  EXPECT_EQ(dlg->celle.Riga(0), QString("ORO"));
}

TEST_F(VariantiTest, ADoubleClickShowsTheArticleListUnderTheGridAndBack) {
  conVarianti("T-DBL", {"S", "M"}, {"ROSSO", "BLU"});
  ElabVariante(dlg);
  // The list starts hidden so that the first double click has something to show and the second
  // something to hide.
  dlg->list.hide();
  QTest::mouseDClick(dlg->grid.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(30, 30));
  // Top and height swap their values, so the lower edge stays put: 1230 + 3660 and 3660 + 1230
  // both give 4890 before px converts them.
  EXPECT_EQ(dlg->grid.geometry().top(), px(3660));
  EXPECT_EQ(dlg->grid.height(), px(1230));
  EXPECT_TRUE(dlg->list.isVisible());
  shot("variants-list-shown");
  QTest::mouseDClick(dlg->grid.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(30, 30));
  EXPECT_EQ(dlg->grid.geometry().top(), px(1230));
  EXPECT_EQ(dlg->grid.height(), px(3660));
  EXPECT_FALSE(dlg->list.isVisible());
  EXPECT_TRUE(dlg->grid.hasFocus());
}

}  // namespace
