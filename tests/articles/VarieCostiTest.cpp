// The sundry costs of a job order, driven as a user drives the window: creating,
// the row total, deleting, closing into the job order's total, a fulfilled job
// order, and two workstations on one cost row.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFocusEvent>
#include <QTest>
#include <functional>

#include "articles/engine/MdVarieCosti.h"
#include "articles/windows/frmVarieCosti.h"
#include "core/engine/MdConn.h"
#include "core/engine/MdDiz.h"
#include "core/windows/CollForm.h"
#include "core/engine/Globals.h"
#include "platform/db/Pool.h"
#include "platform/forms/Modal.h"
#include "printing/engine/MdDefinizioni.h"
#include "printing/windows/MdStampRpt.h"
#include "printing/windows/frmSttpV.h"
#include "schema/Schema.h"
#include "tests/support/MorvoTest.h"

using namespace morvo;

namespace {

// The window under test works with two others: the product sheet that opens it, and the job-order
// window, whose recordset receives the total. Each test hands apri a script of user actions,
// queues the expected answers in boxes, and then looks at the table, the recordset and the sheet's
// title.
class VarieCostiTest : public test::MorvoDbTest {
 protected:
  void SetUp() override {
    MorvoDbTest::SetUp();
    // The dictionary has to be open before msg can fetch the texts that the boxes are compared
    // with.
    apriDizionario();
    come("ROSSI", "PC-UFFICIO");
    DataLav = "150324";
    AnnoSfx = "24";
    // The description a new row starts with.
    CnfAutoCdA = "NUOVO";
    TxtScheda = "Scheda";
    TxtSchedaDC = "Scheda (doppio-click)";
    auto admin = connect();
    schema::CreateYear(*admin, "001", "24");
    // Three cases of job order: 10 is open with a total of 120, 11 is fulfilled (RUNDOC 1) with a
    // total of 50, and 12 is open with no total at all.
    eseguiIn("COMMESSE", "INSERT INTO tbCom24 (NUMERO_DOC, NUMERO, RUNDOC, COSTIVARI) VALUES (10, 1, 0, 120), (11, 2, 1, 50), (12, 3, 0, NULL)");
    commessa(10);
    // The title is checked afterwards: it gains " +++" when the costs have changed and stays as it
    // is when the window was refused.
    sheet.setWindowTitle("Scheda Prodotto");
  }
  void TearDown() override {
    SetModalHook(nullptr);
    // The collection is emptied before the window it lists is destroyed, so it does not keep a
    // pointer to a dead widget.
    CollForm.Clear();
    job.reset();
    ConnDiz.reset();
    db::DrainPool();
    MorvoDbTest::TearDown();
  }
  QString msg(int n) { return DizionMsg(n); }
  // The job-order window on one job order.
  void commessa(long numeroDoc) {
    // Also called in the middle of a test to change job order. The old window leaves the
    // collection before the assignment below destroys it, and its data control goes with it, so
    // head is set anew each time.
    CollForm.Clear();
    job = std::make_unique<QWidget>();
    job->setObjectName("frmComm");
    head = new DataControl(job.get(), "DatMov");
    auto rs = std::make_shared<db::Recordset>();
    rs->Open(QString("SELECT * FROM tbCom24 WHERE NUMERO_DOC = %1").arg(numeroDoc), InfoCatalogo("COMMESSE"));
    head->SetRecordset(rs);
    CollForm.Add(job.get(), "Tremila");
  }
  // The value in the job-order window's recordset, which can differ from the table as long as that
  // window has not saved.
  QVariant costiVari() const { return head->Recordset()->Value("COSTIVARI"); }
  // The window opened from the product sheet, played by `user`.
  int apri(std::function<void(frmVarieCosti*)> user, long numeroDoc = 10, bool editable = true, const QString& year = "2024") {
    // Counted afresh at each call, so after several calls shown speaks of the last one only.
    shown = 0;
    SetModalHook([this, user](QDialog* d) {
      auto* w = qobject_cast<frmVarieCosti*>(d);
      ASSERT_TRUE(w);
      ++shown;
      user(w);
      // The user's last action closed the window (the opener would wait otherwise).
      EXPECT_FALSE(w->isVisible());
    });
    return VisVarieCosti(&sheet, year, numeroDoc, editable);
  }
  // Sends the focus-out event directly, so the box's leave handling runs even when the test window
  // does not really have the focus.
  static void lascia(QWidget* w) {
    QFocusEvent e(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(w, &e);
  }
  // The old text is selected so that typing replaces it. Leaving the box is part of the step,
  // because the row total is checked right after it.
  static void digita(MaskEdBox* b, const QString& text) {
    b->selectAll();
    QTest::keyClicks(b, text);
    lascia(b);
  }
  static Tool* tool(frmVarieCosti* w, const char* name) { return w->ToolNamed(name); }
  static int righe(frmVarieCosti* w) { return w->DatCV->Recordset()->RecordCount(); }
  // Writes the row straight into the table, past the window and its locks. The row total is worked
  // out here: 2 at 350 is stored as 700.
  void costo(long doc, const char* descr, double q, double p) {
    eseguiIn("COMMESSE", "INSERT INTO tbCostiVari24 (NUMERO_DOC, DESCRIZION, QUANTITA, PREZZ_ACQU, PREZZ_VEND) VALUES ($1, $2, $3, $4, $5)",
         {qlonglong(doc), descr, q, p, q * p});
  }

  std::unique_ptr<QWidget> job;
  // Not owned here: the control is a child of job and is deleted with it.
  DataControl* head = nullptr;
  QWidget sheet;
  int shown = 0;
};

TEST_F(VarieCostiTest, ANewRowOpensOnTheCardLockedWithTheDefaultDescription) {
  // A row of another job order, which must not turn up in the list.
  costo(99, "ALTRA COMMESSA", 1, 1);
  ASSERT_EQ(apri([&](frmVarieCosti* w) {
              EXPECT_EQ(w->windowTitle(), msg(1384));
              EXPECT_EQ(righe(w), 0) << "the rows of this job order only";
              EXPECT_TRUE(tool(w, "Stampa")->Enabled());
              // F4 on the list creates the row and goes straight to its card, already locked for
              // this user.
              QTest::keyClick(w->GridCV, Qt::Key_F4);
              ASSERT_EQ(w->SSTab1->currentIndex(), 1);
              EXPECT_TRUE(w->LockFlag());
              EXPECT_EQ(w->MaskEdBox3->text(), QString("NUOVO"));
              // The default text is selected, so the first key typed replaces it.
              EXPECT_EQ(w->MaskEdBox3->selectedText(), QString("NUOVO"));
              EXPECT_FALSE(tool(w, "Crea")->Enabled());
              EXPECT_FALSE(tool(w, "Cancella")->Enabled());
              EXPECT_FALSE(tool(w, "Stampa")->Enabled());
              // F4 on the card only goes back to the list.
              QTest::keyClick(w->MaskEdBox3, Qt::Key_F4);
              EXPECT_EQ(w->SSTab1->currentIndex(), 0);
              EXPECT_FALSE(w->LockFlag());
              EXPECT_TRUE(tool(w, "Crea")->Enabled());
              EXPECT_EQ(righe(w), 1);
              EXPECT_EQ(w->DatCV->Recordset()->Value("DESCRIZION").toString(), QString("NUOVO"));
              // Job order 10 already has a total of 120, so closing asks before it is replaced.
              boxes->answer(vbYes, msg(684));
              tool(w, "Uscita")->Click();
            }),
            0);
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(valoreIn("COMMESSE", "SELECT count(*) FROM tbCostiVari24 WHERE NUMERO_DOC = 10 AND DESCRIZION = 'NUOVO'").toInt(), 1);
  EXPECT_EQ(sheet.windowTitle(), QString("Scheda Prodotto +++"));
}

TEST_F(VarieCostiTest, TheRowTotalFollowsQuantityAndUnitCostAndABadNumberCountsAsZero) {
  costo(10, "TRASPORTO", 1, 10);
  apri([&](frmVarieCosti* w) {
    w->SSTab1->setCurrentIndex(1);
    ASSERT_TRUE(w->LockFlag());
    digita(w->MaskEdBox1, "3");
    digita(w->MaskEdBox2, "2,5");
    // 3 times 2,5 gives 7,50. Numbers are typed and shown with a decimal comma.
    EXPECT_EQ(w->Text1->text(), QString("7,50"));
    // Typed in lower case; the row is expected to hold "ORE".
    digita(w->MaskEdBox4, "ore");
    // Leaving the box with "tre" in it raises message 223. The quantity then counts as zero, so
    // the total falls to 0,00 while the unit cost stays 2,5.
    boxes->answer(vbOK, msg(223));
    digita(w->MaskEdBox1, "tre");
    EXPECT_EQ(w->Text1->text(), QString("0,00"));
    digita(w->MaskEdBox1, "4");
    // Esc on the card saves the row and goes back to the list.
    QTest::keyClick(w->MaskEdBox1, Qt::Key_Escape);
    EXPECT_EQ(w->SSTab1->currentIndex(), 0);
    boxes->answer(vbYes, msg(684));
    tool(w, "Uscita")->Click();
  });
  const db::Result r = connect("COMMESSE")->execute("SELECT QUANTITA, PREZZ_ACQU, PREZZ_VEND, UNITA_MIS1 FROM tbCostiVari24");
  EXPECT_DOUBLE_EQ(r.value(0, 0).toDouble(), 4);
  EXPECT_DOUBLE_EQ(r.value(0, 1).toDouble(), 2.5);
  EXPECT_DOUBLE_EQ(r.value(0, 2).toDouble(), 10);
  EXPECT_EQ(r.text(0, 3), QString("ORE"));
  // The only row is now 4 times 2,5, so the job order's total goes from 120 to 10.
  EXPECT_DOUBLE_EQ(costiVari().toDouble(), 10);
}

TEST_F(VarieCostiTest, DeletingAsksFirstAndLeavesTheListOnItsLastRow) {
  costo(10, "UNO", 1, 1);
  costo(10, "DUE", 1, 2);
  costo(10, "TRE", 1, 3);
  apri([&](frmVarieCosti* w) {
    // Starts from "UNO" so that the row deleted is not the last one. The two rows left are "DUE"
    // and "TRE", and the list must stand on "TRE", not on the one that followed.
    w->DatCV->Recordset()->MoveFirst();
    // Each answer is tied to a message: 3 is the question before deleting, and No leaves all three
    // rows.
    boxes->answer(vbNo, msg(3));
    tool(w, "Cancella")->Click();
    EXPECT_EQ(righe(w), 3);
    boxes->answer(vbYes, msg(3));
    QTest::keyClick(w->GridCV, Qt::Key_F5);
    EXPECT_EQ(righe(w), 2);
    EXPECT_EQ(w->DatCV->Recordset()->Value("DESCRIZION").toString(), QString("TRE"));
    boxes->answer(vbYes, msg(3));
    tool(w, "Cancella")->Click();
    boxes->answer(vbYes, msg(3));
    tool(w, "Cancella")->Click();
    EXPECT_EQ(righe(w), 0);
    // With the list empty there is nothing to confirm: message 5 comes in place of the question.
    boxes->answer(vbOK, msg(5));
    tool(w, "Cancella")->Click();
    boxes->answer(vbYes, msg(684));
    tool(w, "Uscita")->Click();
  });
  EXPECT_EQ(valoreIn("COMMESSE", "SELECT count(*) FROM tbCostiVari24").toInt(), 0);
  // No rows left: the total becomes 0, once the user agrees to replace 120.
  EXPECT_DOUBLE_EQ(costiVari().toDouble(), 0);
  EXPECT_FALSE(costiVari().isNull());
  EXPECT_EQ(valoreIn("COMMESSE", "SELECT COSTIVARI FROM tbCom24 WHERE NUMERO_DOC = 10").toDouble(), 120) << "the job-order window saves it";
}

TEST_F(VarieCostiTest, ClosingCountsTheRowsOfEveryWorkstationAndNoKeepsTheTotal) {
  costo(10, "MIO", 2, 3);
  boxes->answer(vbNo, msg(684));
  apri([&](frmVarieCosti* w) {
    // Added to the table after the window has loaded its rows, as another workstation would do.
    // The total must come from the table: 2 times 3 plus 1 times 4 is 10, where the window's own
    // row gives 6.
    costo(10, "DI UN ALTRO", 1, 4);
    tool(w, "Uscita")->Click();
  });
  // The answer was No, so the 120 stays even though the rows add up to 10.
  EXPECT_DOUBLE_EQ(costiVari().toDouble(), 120);

  boxes->answer(vbYes, msg(684));
  apri([&](frmVarieCosti* w) { QTest::keyClick(w->GridCV, Qt::Key_Escape); });
  EXPECT_DOUBLE_EQ(costiVari().toDouble(), 10);

  // A job order without a total is not asked.
  commessa(12);
  apri([&](frmVarieCosti* w) { tool(w, "Uscita")->Click(); }, 12);
  EXPECT_DOUBLE_EQ(costiVari().toDouble(), 0);
  // The two boxes are those answered above, so closing on job order 12 raised none.
  EXPECT_EQ(boxes->boxes().size(), 2);
}

TEST_F(VarieCostiTest, AFulfilledJobOrderOrASheetThatMayNotChangeShowsTheCostsOnly) {
  costo(11, "TRASPORTO", 1, 30);
  commessa(11);
  // Job order 11 is fulfilled, so the window is read-only even when the sheet allows changes.
  for (bool editable : {true, false}) {
    apri(
        [&](frmVarieCosti* w) {
          EXPECT_TRUE(w->SolaLettura());
          EXPECT_EQ(righe(w), 1);
          EXPECT_FALSE(tool(w, "Crea")->Enabled());
          EXPECT_FALSE(tool(w, "Cancella")->Enabled());
          EXPECT_FALSE(w->SSTab1->TabVisible(1));
          // On an open job order F4 creates and F5 deletes. Here the keys and the double click
          // must leave the list as it is, with no lock taken.
          QTest::keyClick(w->GridCV, Qt::Key_F3);
          QTest::keyClick(w->GridCV, Qt::Key_F4);
          QTest::keyClick(w->GridCV, Qt::Key_F5);
          QTest::mouseDClick(w->GridCV->viewport(), Qt::LeftButton);
          EXPECT_EQ(w->SSTab1->currentIndex(), 0);
          EXPECT_FALSE(w->LockFlag());
          tool(w, "Uscita")->Click();
        },
        11, editable);
  }
  EXPECT_EQ(shown, 1);
  // No question on closing either, although the one row is worth 30 and the stored total is 50.
  EXPECT_TRUE(boxes->boxes().isEmpty());
  EXPECT_DOUBLE_EQ(costiVari().toDouble(), 50);
  // The job-order window must not be left with an edit begun on its record.
  EXPECT_EQ(head->Recordset()->EditMode(), db::adEditNone);
  // An open job order from a sheet that may not change: read-only too.
  commessa(10);
  apri([&](frmVarieCosti* w) {
    EXPECT_TRUE(w->SolaLettura());
    tool(w, "Uscita")->Click();
  }, 10, false);
  EXPECT_DOUBLE_EQ(costiVari().toDouble(), 120);
}

TEST_F(VarieCostiTest, TwoUsersOnOneCostRowTheSecondIsRefusedAndTold) {
  costo(10, "TRASPORTO", 1, 30);
  const long sqz = valoreIn("COMMESSE", "SELECT SQZ FROM tbCostiVari24").toLongLong();
  apri([&](frmVarieCosti* a) {
    a->SSTab1->setCurrentIndex(1);
    ASSERT_TRUE(a->LockFlag());
    // The second workstation opens the same job order's costs meanwhile.
    come("BIANCHI", "PC-MAGAZZINO");
    // Built by hand, not through VisVarieCosti, so that it can stand beside the first without a
    // second modal call. The year, the job order and the recordset therefore have to be filled in
    // here.
    frmVarieCosti b;
    b.Anno = "24";
    b.NumeroDoc = 10;
    auto rs = std::make_shared<db::Recordset>();
    rs->Open("SELECT * FROM tbCostiVari24 WHERE NUMERO_DOC = 10 ORDER BY SQZ", InfoCatalogo("COMMESSE"));
    b.DatCV->SetRecordset(rs);
    b.show();
    boxes->answer(vbOK, "LoginName: ROSSI\nHostName: PC-UFFICIO");
    b.SSTab1->setCurrentIndex(1);
    // A refused lock sends the window back to the list, unlike the read-only card of the articles.
    EXPECT_EQ(b.SSTab1->currentIndex(), 0);
    EXPECT_FALSE(b.LockFlag());
    EXPECT_EQ(righe(&b), 1);
    // Nor may it delete the row the first has on its card.
    boxes->answer(vbYes, msg(3));
    boxes->answer(vbOK, "LoginName: ROSSI\nHostName: PC-UFFICIO");
    b.Cancella();
    EXPECT_EQ(valoreIn("COMMESSE", "SELECT count(*) FROM tbCostiVari24 WHERE SQZ = $1", {qlonglong(sqz)}).toInt(), 1);
    b.hide();
    // The first user's identity comes back before his window leaves the card, so the lock is given
    // up under the name that took it.
    come("ROSSI", "PC-UFFICIO");
    a->SSTab1->setCurrentIndex(0);
    EXPECT_FALSE(a->LockFlag());
    boxes->answer(vbYes, msg(684));
    tool(a, "Uscita")->Click();
  });
  EXPECT_TRUE(boxes->boxes()[0].text.startsWith(msg(87)));
  EXPECT_DOUBLE_EQ(costiVari().toDouble(), 30);
}

TEST_F(VarieCostiTest, ThePrintShowsTheCostsOfTheJobOrderInItsYear) {
  bool ok = false;
  // The print needs its report definitions in place before F8 is pressed.
  InstallaDefinizioni(local(PathStampe), true, &ok);
  ASSERT_TRUE(ok);
  costo(10, "TRASFERTA MONTAGGIO", 2, 350);
  costo(10, "NOLEGGIO GRU", 4, 95);
  costo(11, "DI UN'ALTRA COMMESSA", 1, 999);
  QStringList pages;
  int previews = 0;
  // One hook serves both windows. F8 opens the preview while the cost window's script is still
  // running, so the lambda is entered a second time and tells the two apart by type.
  SetModalHook([&](QDialog* d) {
    if (auto* p = qobject_cast<frmSttpV*>(d)) {
      ++previews;
      // The texts drawn on a page are joined into one string, so that the checks can search it
      // whatever their position.
      for (const report::Page& pg : p->CARViewer1->document().pages) {
        QStringList t;
        for (const report::Op& op : pg.ops)
          if (op.kind == report::Op::Text) t << op.text;
        pages << t.join('\n');
      }
      return;
    }
    auto* w = qobject_cast<frmVarieCosti*>(d);
    ASSERT_TRUE(w);
    QTest::keyClick(w->GridCV, Qt::Key_F8);
    // Not from the card.
    w->SSTab1->setCurrentIndex(1);
    EXPECT_FALSE(tool(w, "Stampa")->Enabled());
    // F8 on the card acts like F4 there: it goes back to the list and prints nothing, which is why
    // previews must end at 1.
    QTest::keyClick(w->MaskEdBox3, Qt::Key_F8);
    EXPECT_EQ(w->SSTab1->currentIndex(), 0);
    EXPECT_TRUE(tool(w, "Stampa")->Enabled());
    boxes->answer(vbYes, msg(684));
    tool(w, "Uscita")->Click();
    EXPECT_FALSE(w->isVisible());
  });
  ASSERT_EQ(VisVarieCosti(&sheet, "2024", 10, true), 0);
  EXPECT_EQ(previews, 1);
  ASSERT_EQ(pages.size(), 1);
  const QString page = pages[0];
  EXPECT_TRUE(page.contains("TRASFERTA MONTAGGIO")) << page.toStdString();
  EXPECT_TRUE(page.contains("NOLEGGIO GRU"));
  // 2 times 350 is 700,00. With 4 times 95, which is 380, the job order comes to 1.080,00; the 999
  // of job order 11 must stay out.
  EXPECT_TRUE(page.contains("700,00"));
  EXPECT_TRUE(page.contains("1.080,00")) << "the job order's total";
  EXPECT_FALSE(page.contains("ALTRA COMMESSA"));
  // The list of open previews can hold null entries, which are skipped.
  for (const auto& w : AnteprimeAperte())
    if (w) w->close();
}

TEST_F(VarieCostiTest, AYearThatIsNoTwoDigitsNamesNoTable) {
  // The bad year is reported in a box and VisVarieCosti returns -1 before any window is shown, so
  // the empty script never runs.
  boxes->answer(vbOK, "Sect. VisVarieCosti()");
  EXPECT_EQ(apri([](frmVarieCosti*) {}, 10, true, "2024x"), -1);
  EXPECT_EQ(shown, 0);
  // The year becomes part of a table name, so anything other than digits has to be stopped before
  // it reaches the SQL.
  EXPECT_THROW(TabellaCostiVari("2;"), MorvoError);
  EXPECT_EQ(TabellaCostiVari("24"), QString("tbcostivari24"));
  EXPECT_EQ(sheet.windowTitle(), QString("Scheda Prodotto"));
}

}  // namespace
