// "Ricerca" on the article list: the condition dialog driven as a user drives it,
// and the list it leaves behind.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <functional>

#include "core/windows/CollForm.h"
#include "core/engine/Globals.h"
#include "lookup/windows/dialogs/frmSqlA.h"
#include "platform/forms/Modal.h"
#include "tests/articles/ArticoliTest.h"

using namespace morvo;

namespace {

// Drives the article list's condition dialog through its widgets and compares the codes left in
// the list with those expected. SetUp stores five articles with their group, brand and category
// rows, then opens the window. Each test passes ricerca a function that fills the dialog; it runs
// inside the modal hook, while the click on the tool is still in progress. Once the dialog has
// gone, codici reads the window's recordset back.
class CondizioniArticoliTest : public test::ArticoliTest {
 protected:
  void SetUp() override {
    ArticoliTest::SetUp();
    auto varie = connect("VARIE");
    // Runs an INSERT with RETURNING and gives the new row's key, the first column of its first
    // row.
    const auto id = [&](const char* sql) { return varie->execute(sql).value(0, 0).toLongLong(); };
    const qlonglong gruppo = id("INSERT INTO tbGrpMrc (TIPO) VALUES ('MINUTERIA') RETURNING CODICE_MRC");
    id("INSERT INTO tbGrpMrc (TIPO) VALUES ('TUBI') RETURNING CODICE_MRC");
    const qlonglong marca = id("INSERT INTO tbMarche (MARCA) VALUES ('FERRAMENTA NORD') RETURNING CODICE");
    const qlonglong categoria = id("INSERT INTO tbSettori (XXX) VALUES ('INOX') RETURNING CODICE");
    id("INSERT INTO tbSettori (XXX, SOTTOCATEGORIA) VALUES ('INOX A2', 'INOX') RETURNING CODICE");
    articolo("AB-1", "DADO INOX M8", 5);
    articolo("AB-2", "VITE INOX M8", 0);
    articolo("AC-1", "L'ALBERO MOTORE", 0);
    articolo("B-1", "A\\B RACCORDO", 0);
    const long bc = articolo("BC-9", "BULLONE", 0);
    // Only BC-9 gets a group, a brand and a category, so each of those three cases must list this
    // one article.
    cn->execute("UPDATE tbArticoli SET CODICE_MRC = $1, CODICE_MARC = $2, CODICE_CAT = $3 WHERE NUMERO = $4",
                {gruppo, marca, categoria, qlonglong(bc)});
    apriFinestra();
    ASSERT_TRUE(w);
  }
  void TearDown() override {
    SetModalHook(nullptr);
    ArticoliTest::TearDown();
  }
  QStringList codici() {
    QStringList l;
    db::Recordset& rs = *w->DatArticol->Recordset();
    rs.WaitFetched();
    for (int i = 1; i <= rs.RecordCount(); ++i) l << rs.ValueAt(i, rs.FieldIndex("CODICE")).toString();
    // Sorted so that the expected lists don't depend on the window's order; "-" sorts before "C",
    // so B-1 comes before BC-9.
    l.sort();
    return l;
  }
  // "Ricerca" clicked; the user fills the dialog and ends it with `key`.
  void ricerca(const std::function<void(frmSqlA&)>& fill, Qt::Key key = Qt::Key_F2) {
    bool shown = false;
    SetModalHook([&](QDialog* dlg) {
      auto* d = qobject_cast<frmSqlA*>(dlg);
      // A failed ASSERT leaves only this lambda, not the test; shown then stays false and the
      // check after the click fails too.
      ASSERT_TRUE(d);
      shown = true;
      EXPECT_EQ(CollForm.Find("Duecentouno"), d);
      EXPECT_FALSE(d->Check1->isEnabled());
      fill(*d);
      QWidget* focus = QApplication::focusWidget();
      // The key goes to the box that has the focus, as a user's would, or to the dialog itself
      // when the focus is outside it.
      QTest::keyClick(focus && d->isAncestorOf(focus) ? focus : static_cast<QWidget*>(d), key);
    });
    tool(w, "Ricerca")->Click();
    // The hook holds shown and fill by reference, so it must be removed before this method
    // returns.
    SetModalHook(nullptr);
    EXPECT_TRUE(shown);
    EXPECT_FALSE(CollForm.Find("Duecentouno"));
    EXPECT_TRUE(w->GridArt->Tag.isEmpty());
  }
  // The focus stays in the last box written, which then receives the key that ends the dialog.
  static void scrivi(MaskEdBox* b, const QString& text) {
    b->setFocus();
    QTest::keyClicks(b, text);
  }
};

TEST_F(CondizioniArticoliTest, EachConditionListsExactlyItsArticles) {
  EXPECT_TRUE(tool(w, "Ricerca")->Enabled());
  // A lower code alone is a prefix, and the upper end of a range takes in its whole prefix: AB to
  // AC includes AC-1, B to B gives B-1 and BC-9. An upper code alone limits nothing.
  const struct Case {
    const char* what;
    std::function<void(frmSqlA&)> fill;
    QStringList expected;
  } cases[] = {
      {"code prefix", [](frmSqlA& d) { scrivi(d.MaskEdBox4, "AB"); }, {"AB-1", "AB-2"}},
      {"code range", [](frmSqlA& d) { scrivi(d.MaskEdBox4, "AB"); scrivi(d.MaskEdBox2, "AC"); }, {"AB-1", "AB-2", "AC-1"}},
      {"range by one letter", [](frmSqlA& d) { scrivi(d.MaskEdBox4, "B"); scrivi(d.MaskEdBox2, "B"); }, {"B-1", "BC-9"}},
      {"only the upper code", [](frmSqlA& d) { scrivi(d.MaskEdBox2, "AB"); }, {"AB-1", "AB-2", "AC-1", "B-1", "BC-9"}},
      {"apostrophe", [](frmSqlA& d) { scrivi(d.MaskEdBox5, "L'ALB"); }, {"AC-1"}},
      {"backslash", [](frmSqlA& d) { scrivi(d.MaskEdBox5, "A\\"); }, {"B-1"}},
      {"wildcard", [](frmSqlA& d) { scrivi(d.MaskEdBox5, "%INOX"); }, {"AB-1", "AB-2"}},
      {"group", [](frmSqlA& d) { EXPECT_TRUE(d.DBCombo7->Scegli("MINUTERIA")); }, {"BC-9"}},
      {"brand", [](frmSqlA& d) { EXPECT_TRUE(d.DBCombo1->Scegli("FERRAMENTA NORD")); }, {"BC-9"}},
      {"category", [](frmSqlA& d) {
         // The article list offers the top-level categories only.
         EXPECT_EQ(d.DBCombo2->findText("INOX A2"), -1);
         EXPECT_TRUE(d.DBCombo2->Scegli("INOX"));
       }, {"BC-9"}},
      {"stock above zero", [](frmSqlA& d) { d.Check3->setChecked(true); }, {"AB-1"}},
      {"prefix and stock", [](frmSqlA& d) { scrivi(d.MaskEdBox4, "AB"); d.Check3->setChecked(true); }, {"AB-1"}},
      {"inventory not counted", [](frmSqlA& d) { d.Combo1->setCurrentIndex(0); }, {}},
      {"inventory, third entry", [](frmSqlA& d) { d.Combo1->setCurrentIndex(2); }, {"AB-1", "AB-2", "AC-1", "B-1", "BC-9"}},
      {"nothing filled", [](frmSqlA&) {}, {"AB-1", "AB-2", "AC-1", "B-1", "BC-9"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one window, so each must replace the condition before it: "wildcard" expects
    // AB-1 and AB-2 right after "backslash" has left only B-1.
    ricerca(c.fill);
    EXPECT_EQ(codici(), c.expected);
  }
}

TEST_F(CondizioniArticoliTest, EscAfterTypingLeavesTheListAsItWas) {
  // Narrows the list first, so that a list left alone can be told from one reset to all five
  // articles.
  ricerca([](frmSqlA& d) { scrivi(d.MaskEdBox4, "AB"); });
  ASSERT_EQ(codici(), QStringList({"AB-1", "AB-2"}));
  const QString sql = w->DatArticol->RecordSource();
  ricerca([](frmSqlA& d) { scrivi(d.MaskEdBox5, "BULL"); }, Qt::Key_Escape);
  EXPECT_EQ(codici(), QStringList({"AB-1", "AB-2"}));
  // Equal rows could also come from a changed query; comparing the source text rules that out.
  EXPECT_EQ(w->DatArticol->RecordSource(), sql);
}

}  // namespace
