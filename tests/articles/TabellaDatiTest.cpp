// The article's table of values: kept from the card (layout and values created,
// edited and deleted, a picture attached) and picked from by row key and column.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileInfo>
#include <QFocusEvent>
#include <QTest>

#include "core/engine/MdDiz.h"
#include "core/engine/Globals.h"
#include "lookup/windows/pickers/frmPrdDB.h"
#include "printing/windows/MdStampanti.h"
#include "platform/forms/Modal.h"
#include "tests/articles/ArticoliTest.h"

using namespace morvo;

namespace {

// Exercises the table of values from both ends: the layout row in tbXConf and the value rows in
// tbXDati are edited through the card's window, then a cell is picked through VisPrdDB. Every test
// works on the one article inserted by SetUp, whose number keys both tables. The window is modal,
// so a test's steps run inside a hook installed before the window opens, and database checks
// mostly sit in that same callback. Answers to message boxes are queued before the click that
// raises them.
class TabellaDatiTest : public test::ArticoliTest {
 protected:
  void SetUp() override {
    ArticoliTest::SetUp();
    // The picture test depends on this drive: a path on C: is stored with RETE empty, one on E:
    // keeps its letter.
    UnitDati = "C";
    lamiera = articolo("LAM-1", "LAMIERA ZINCATA", 3);
  }
  // Both hooks are globals that may hold lambdas capturing a test's locals by reference, so they
  // are cleared before the base class tears down and cannot reach the next test.
  void TearDown() override {
    SetModalHook(nullptr);
    ScegliFileDB = nullptr;
    ArticoliTest::TearDown();
  }
  // Writes into the grid's current record: AbsolutePosition counts from 1 and model rows from 0. A
  // newly created row must therefore be current when this is called.
  static void cella(DataGrid* g, int col, const QString& text) {
    QAbstractItemModel* m = g->model();
    const int row = g->DataSource()->Recordset()->AbsolutePosition() - 1;
    ASSERT_TRUE(m->setData(m->index(row, col), text, Qt::EditRole)) << col;
  }
  // The column name is spliced into the statement because a bound parameter can only carry a
  // value, so pass literal column names only.
  QString conf(const char* column) {
    return valore(QString("SELECT %1 FROM tbXConf WHERE NUMERO = $1").arg(column), {qlonglong(lamiera)}).toString();
  }
  int valori() { return conta("SELECT count(*) FROM tbXDati WHERE NUMERO = $1", {qlonglong(lamiera)}); }
  // The card of the article open and its tool "DB" clicked; the user plays in `play`.
  // With `solaLettura` the window is the read-only article window, used from its list.
  void dalla_scheda(const std::function<void(frmPrdDB&)>& play, bool solaLettura = false) {
    ASSERT_TRUE(apriFinestra());
    if (solaLettura) w->SetSolaLettura();
    // Rewinding first makes the search independent of the row the window opened on.
    w->DatArticol->Recordset()->MoveFirst();
    w->DatArticol->Recordset()->Find("CODICE = 'LAM-1'");
    if (solaLettura) {
      ASSERT_FALSE(w->Editabile());
    } else {
      w->SSTab1->setCurrentIndex(1);
      // Checked because a page change can be refused, and the tool would then be clicked from the
      // list.
      ASSERT_EQ(w->SSTab1->currentIndex(), 1);
    }
    bool shown = false;
    // An ASSERT in here or in play leaves only that function, not the test. A window of another
    // type leaves shown false, which the check after the click reports.
    SetModalHook([&](QDialog* d) {
      auto* f = qobject_cast<frmPrdDB*>(d);
      ASSERT_TRUE(f);
      shown = true;
      play(*f);
      // Runs even when play stopped early at a failed ASSERT, so the window is not left open.
      if (f->isVisible()) QTest::keyClick(f, Qt::Key_Escape);
    });
    w->ActiveBar23->Bands("Principale")->Tools("DB")->Click();
    SetModalHook(nullptr);
    EXPECT_TRUE(shown);
  }
  static QString msg(int n) { return DizionMsg(n); }
  Tool* strumento(frmPrdDB& f, const char* name) { return f.ActiveBarPrc->Bands("Principale")->Tools(name); }
  long lamiera = 0;
};

TEST_F(TabellaDatiTest, TheCardCreatesEditsAndDeletesTheLayoutAndTheValues) {
  dalla_scheda([&](frmPrdDB& f) {
    EXPECT_FALSE(f.GridMov->isHidden());
    EXPECT_TRUE(f.MaskEdBox1->isHidden());
    EXPECT_FALSE(strumento(f, "Run")->Enabled());
    // No layout: "Cancella" and "Apre File" have nothing to work on.
    boxes->answer(vbOK, msg(5));
    strumento(f, "Cancella")->Click();
    boxes->answer(vbOK, msg(28));
    strumento(f, "Apre File")->Click();
    boxes->answer(vbYes, msg(3));
    // With no layout "Crea" makes the layout row; once it exists, the same tool adds value rows.
    strumento(f, "Crea")->Click();
    ASSERT_EQ(conta("SELECT count(*) FROM tbXConf WHERE NUMERO = $1", {qlonglong(lamiera)}), 1);
    EXPECT_EQ(conf("COLONNADIM"), QString("1000"));
    // Grid columns 0, 1 and 3 land in TITOLO, RIGA and COLONNADIM, and the captions start at
    // column 4 with CAMPO1. Title and row name come back in capitals, while a caption keeps its
    // case.
    cella(f.GridMov, 0, "lamiere");
    cella(f.GridMov, 1, "spessore");
    cella(f.GridMov, 2, "larghezza");
    cella(f.GridMov, 3, "abc");          // not a number: dropped
    cella(f.GridMov, 4, "100 mm e oltre");  // a caption keeps ten characters
    cella(f.GridMov, 5, "200");
    cella(f.GridMov, 7, "400");  // after a blank caption: not shown
    EXPECT_EQ(conf("TITOLO"), QString("LAMIERE"));
    EXPECT_EQ(conf("RIGA"), QString("SPESSORE"));
    EXPECT_EQ(conf("COLONNADIM"), QString("1000"));
    EXPECT_EQ(conf("CAMPO1"), QString("100 mm e o"));
    // The values grid takes the layout's captions as they are typed, without reopening.
    EXPECT_EQ(f.windowTitle(), QString("LAMIERE"));
    EXPECT_EQ(f.Command1->text(), QString("SPESSORE"));
    // Three columns are the row key plus captions "100 mm e o" and "200". Column 6 was left blank,
    // so the "400" after it is cut off.
    ASSERT_EQ(f.GridMovv->Columns().size(), 3);
    EXPECT_EQ(f.GridMovv->Column(2).Caption, QString("200"));

    // Two value rows.
    for (const char* key : {"1", "2"}) {
      strumento(f, "Crea")->Click();
      cella(f.GridMovv, 0, key);
      cella(f.GridMovv, 1, "12.5");
      cella(f.GridMovv, 2, QString("valore lungo %1").arg(key));
    }
    EXPECT_EQ(valori(), 2);
    // Values are cut to ten characters as captions are: "valore lungo 2" becomes "valore lun".
    EXPECT_EQ(valore("SELECT CAMPO2 FROM tbXDati WHERE NUMERO = $1 AND CAMPO0 = '2'", {qlonglong(lamiera)}).toString(), QString("valore lun"));

    // One value row a confirmation; the layout only once none is left.
    boxes->answer(vbNo, msg(3));
    strumento(f, "Cancella")->Click();
    EXPECT_EQ(valori(), 2);
    // Two rows go to one, then none, with the layout still there each time; only the next
    // confirmed deletion removes it.
    for (int expected : {1, 0}) {
      boxes->answer(vbYes, msg(3));
      strumento(f, "Cancella")->Click();
      EXPECT_EQ(valori(), expected);
      EXPECT_EQ(conta("SELECT count(*) FROM tbXConf WHERE NUMERO = $1", {qlonglong(lamiera)}), 1);
    }
    boxes->answer(vbYes, msg(3));
    strumento(f, "Cancella")->Click();
    EXPECT_EQ(conta("SELECT count(*) FROM tbXConf WHERE NUMERO = $1", {qlonglong(lamiera)}), 0);
  });
}

TEST_F(TabellaDatiTest, APictureOnAnotherDriveKeepsItsDriveAndACancelKeepsTheOldOne) {
  // The layout is inserted directly because "Apre File" needs one to attach the picture to.
  cn->execute("INSERT INTO tbXConf (NUMERO, TITOLO, CAMPO1) VALUES ($1, 'LAMIERE', '10')", {qlonglong(lamiera)});
  dalla_scheda([&](frmPrdDB& f) {
    QString answer = "E:\\IMMAGINI\\LAMIERA.JPG";
    // Captures answer by reference, so reassigning it changes what the next click on "Apre File"
    // receives.
    ScegliFileDB = [&](const QString&, const QString& folder) {
      EXPECT_TRUE(folder.endsWith("IMMAGINI"));
      return answer;
    };
    strumento(f, "Apre File")->Click();
    EXPECT_EQ(conf("RETE"), QString("E:"));
    EXPECT_EQ(conf("PATHH"), QString("\\IMMAGINI\\LAMIERA.JPG"));
    answer = "C:\\MORVOW\\IMMAGINI\\LAM2.JPG";
    strumento(f, "Apre File")->Click();
    // Going from E: to C: must also clear the old letter. An empty and a null QString compare
    // equal, so either passes.
    EXPECT_EQ(conf("RETE"), QString());
    EXPECT_EQ(conf("PATHH"), QString("\\MORVOW\\IMMAGINI\\LAM2.JPG"));
    // The file dialog answers with the machine's own folder: stored as the installation names it.
    answer = local("C:\\MORVOW\\IMMAGINI") + "/LAM3.JPG";
    strumento(f, "Apre File")->Click();
    EXPECT_EQ(conf("RETE"), QString());
    EXPECT_EQ(conf("PATHH"), QString("\\MORVOW\\IMMAGINI\\LAM3.JPG"));
    // An empty answer stands for a cancelled dialog.
    answer.clear();
    strumento(f, "Apre File")->Click();
    EXPECT_EQ(conf("PATHH"), QString("\\MORVOW\\IMMAGINI\\LAM3.JPG"));

    // "Stampa": the window's image, once the user says yes.
    boxes->answer(vbNo, msg(118));
    strumento(f, "Stampa")->Click();
    // Read after the refusal, so the difference checked below comes from the confirmed print.
    const QString before = Printer().LastOutput;
    boxes->answer(vbYes, msg(118));
    strumento(f, "Stampa")->Click();
    EXPECT_NE(Printer().LastOutput, before);
    EXPECT_TRUE(QFileInfo(Printer().LastOutput).size() > 0) << Printer().LastOutput.toStdString();
  });
}

// A read-only card opens the table read-only: nothing can be created, deleted or attached.
TEST_F(TabellaDatiTest, AReadOnlyCardOpensTheTableReadOnly) {
  cn->execute("INSERT INTO tbXConf (NUMERO, TITOLO, CAMPO1) VALUES ($1, 'LAMIERE', '10')", {qlonglong(lamiera)});
  dalla_scheda(
      [&](frmPrdDB& f) {
        for (const char* t : {"Crea", "Cancella", "Apre File"}) EXPECT_FALSE(strumento(f, t)->Enabled()) << t;
      },
      true);
  EXPECT_EQ(conf("TITOLO"), QString("LAMIERE"));
}

TEST_F(TabellaDatiTest, ThePickerFindsACellByItsRowAndColumn) {
  cn->execute("INSERT INTO tbXConf (NUMERO, TITOLO, RIGA, COLONNA, CAMPO1, CAMPO2, CAMPO3) VALUES ($1, 'T', 'R', 'C', '10', '20', '40')",
              {qlonglong(lamiera)});
  // The doubled quote stores the key L'A, which checks that a quote in a key does not break the
  // lookup.
  cn->execute("INSERT INTO tbXDati (NUMERO, CAMPO0, CAMPO1, CAMPO2, CAMPO3) VALUES ($1, 'L''A', '1', '2', '3'), ($1, '150', '4', '5', '6')",
              {qlonglong(lamiera)});
  auto article = std::make_shared<db::Recordset>();
  article->OpenParams("SELECT * FROM tbArticoli WHERE NUMERO = $1", {qlonglong(lamiera)}, info("ARTICOLI"));
  // setText moves no focus, so the event a user would cause by tabbing out is sent by hand.
  const auto leave = [](QWidget* b) {
    QFocusEvent e(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(b, &e);
  };
  const struct {
    const char* row;
    const char* column;
    Qt::Key key;
    const char* picked;
  } cases[] = {{"150", "20", Qt::Key_F2, "5"}, {"L'A", "40", Qt::Key_F2, "3"}, {"150", "20", Qt::Key_Escape, ""},
               {"150", "99", Qt::Key_F2, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.row) + " " + c.column);
    SetModalHook([&](QDialog* d) {
      auto* f = qobject_cast<frmPrdDB*>(d);
      ASSERT_TRUE(f);
      EXPECT_TRUE(f->GridMov->isHidden());
      EXPECT_FALSE(strumento(*f, "Crea")->Enabled());
      f->MaskEdBox1->setText(c.row);
      leave(f->MaskEdBox1);
      f->MaskEdBox2->setText(c.column);
      leave(f->MaskEdBox2);
      QTest::keyClick(f->GridMovv, c.key);
      // Closes the picker when the case's key left it open.
      if (f->isVisible()) QTest::keyClick(f->GridMovv, Qt::Key_Escape);
    });
    EXPECT_EQ(VisPrdDB(nullptr, article, false, true), QString(c.picked));
  }
  // Even the unknown column and the Escape pass without a message box.
  EXPECT_TRUE(boxes->boxes().isEmpty());
}

}  // namespace
