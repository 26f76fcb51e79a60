// The range dialog in its purge mode: what it checks, what it hands back.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFocusEvent>
#include <QTest>

#include "core/windows/MdBloccoRecord.h"
#include "core/engine/Globals.h"
#include "lookup/windows/dialogs/frmSeekX1.h"
#include "platform/db/Pool.h"
#include "tests/lookup/LookupTest.h"

using namespace morvo;

namespace {

class SeekX1Test : public test::LookupTest {
 protected:
  void SetUp() override {
    LookupTest::SetUp();
    d = std::make_unique<frmSeekX1>();
    // vrf carries the mode the dialog works in: 2 for the purge, 100 for the measures further
    // down.
    d->vrf->setText("2");
    d->MaskEdBox1->SetMask("######");
    d->MaskEdBox2->SetMask("######");
    d->show();
  }
  void TearDown() override {
    // The dialog goes while the surroundings set up by the base fixture still exist.
    d.reset();
    LookupTest::TearDown();
  }
  // Sends only the event; the dialog reacts to it as to a box being left, though the focus itself
  // may not have moved.
  static void lascia(QWidget* w) {
    QFocusEvent e(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(w, &e);
  }
  void digita(MaskEdBox* b, const QString& text) {
    b->clear();
    // Typing in a masked box starts at the cursor, so it is put back on the first position.
    b->setCursorPosition(0);
    QTest::keyClicks(b, text);
    lascia(b);
  }
  Tool* tool(const char* name) { return d->ActiveBar21->Bands("Principale")->Tools(name); }
  std::unique_ptr<frmSeekX1> d;
};

// Leaving the first box with 5 puts 5 into the empty second one, which saves typing for a range of
// one number. From 10 to 5 is then refused on confirming, and an emptied box counts as 0.
TEST_F(SeekX1Test, TheFirstNumberIsCopiedIntoTheSecondAndAWrongOrderEmptiesBoth) {
  EXPECT_TRUE(d->Check1->isHidden());
  EXPECT_FALSE(tool("DB")->Visible());
  digita(d->MaskEdBox1, "5");
  EXPECT_EQ(d->MaskEdBox2->ClipText(), QString("5"));
  digita(d->MaskEdBox1, "10");
  digita(d->MaskEdBox2, "5");
  boxes->answer(vbOK, msg(269));
  tool("Conferma")->Click();
  EXPECT_TRUE(d->isVisible());
  EXPECT_EQ(d->MaskEdBox1->ClipText(), QString());
  EXPECT_EQ(d->MaskEdBox2->ClipText(), QString());
  EXPECT_EQ(frmSeekX1::Valore(d->MaskEdBox1), 0);
}

// An empty box and a 0 are refused alike. The good range is compared as numbers: as text "3" would
// come after "120". The dialog is only hidden, so its opener can still read both values, and the
// three boxes counted are those of the refused ranges.
TEST_F(SeekX1Test, BothNumbersAreNeededAndAGoodRangeHidesTheDialogWithItsValues) {
  const struct {
    const char* primo;
    const char* ultimo;
  } casi[] = {{"", "4"}, {"3", "0"}, {"0", "0"}};
  for (const auto& c : casi) {
    digita(d->MaskEdBox1, c.primo);
    digita(d->MaskEdBox2, c.ultimo);
    boxes->answer(vbOK, msg(99));
    tool("Conferma")->Click();
    EXPECT_TRUE(d->isVisible()) << c.primo << "-" << c.ultimo;
  }
  digita(d->MaskEdBox1, "3");
  digita(d->MaskEdBox2, "120");
  QTest::keyClick(d->MaskEdBox2, Qt::Key_F2);
  EXPECT_FALSE(d->isVisible());
  EXPECT_EQ(frmSeekX1::Valore(d->MaskEdBox1), 3);
  EXPECT_EQ(frmSeekX1::Valore(d->MaskEdBox2), 120);
  EXPECT_EQ(boxes->boxes().size(), 3);
}

TEST_F(SeekX1Test, CancellingAlwaysHandsBackTwoEmptyBoxes) {
  for (int way = 0; way < 2; ++way) {
    // The first way of leaving has hidden the dialog, so it is shown again for the second.
    d->show();
    digita(d->MaskEdBox1, "7");
    digita(d->MaskEdBox2, "9");
    if (way == 0)
      tool("Uscita")->Click();
    else
      QTest::keyClick(d->MaskEdBox1, Qt::Key_Escape);
    EXPECT_FALSE(d->isVisible()) << way;
    EXPECT_EQ(d->MaskEdBox1->ClipText(), QString()) << way;
    EXPECT_EQ(d->MaskEdBox2->ClipText(), QString()) << way;
  }
}

// The measures mode: the dialog bound to an article row, its measure table looked up.
class SeekX1MisureTest : public test::LookupTest {
 protected:
  void SetUp() override {
    LookupTest::SetUp();
    CnfNoFatMlt = 5;
    auto cn = connect("ARTICOLI");
    numero = cn->execute("INSERT INTO tbArticoli (CODICE, DESCRIZION, VALORE1, VALORE2, PESONETTO, UNITA_MISP) "
                         "VALUES ('LAM-1', 'LAMIERA', 7, 8, 1.5, 'MQ') RETURNING NUMERO").value(0, 0).toLongLong();
    // Rows step the first measure by 100, 150, 200; the columns the second by 10, 20, 40.
    cn->execute("INSERT INTO tbXConf (NUMERO, TITOLO, CAMPO1, CAMPO2, CAMPO3) VALUES ($1, 'LAMIERE', '10', '20', '40')", {numero});
    // The rows go in out of order (200, 100, 150), so a lookup that trusted the stored order would
    // round up to the wrong step.
    cn->execute("INSERT INTO tbXDati (NUMERO, CAMPO0, CAMPO1, CAMPO2, CAMPO3) VALUES "
                "($1, '200', '5', '6', '7'), ($1, '100', '1', '2', '3'), ($1, '150', '2.5', '4', '7.5')", {numero});
    d = std::make_unique<frmSeekX1>();
    d->vrf->setText("100");
    rs = std::make_shared<db::Recordset>();
    rs->Open("SELECT * FROM tbArticoli WHERE NUMERO = " + QString::number(numero), info("ARTICOLI"));
    d->DatArticol->SetRecordset(rs);
    auto tab = std::make_shared<db::Recordset>();
    // The table starts on NUMERO 0 and not on the article; the results below come out only if the
    // dialog fetches the article's rows itself.
    tab->Open("SELECT * FROM tbXDati WHERE NUMERO = 0", info("ARTICOLI"));
    d->DatDB->SetRecordset(tab);
    d->Text1->show();
    d->show();
  }
  void TearDown() override {
    d.reset();
    // The row is shared with the dialog's data control. Both let go of it before the pool is
    // drained.
    rs.reset();
    db::DrainPool();
    LookupTest::TearDown();
  }
  void digita(MaskEdBox* b, const QString& text) {
    b->setFocus();
    // The boxes already show the stored 7 and 8; with the text selected, typing replaces it and
    // does not add to it.
    b->selectAll();
    QTest::keyClicks(b, text);
    QFocusEvent e(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(b, &e);
  }
  // Reads through a connection of its own, so it sees what was saved and not what the dialog's row
  // holds in memory. A column name cannot be a bound parameter, hence the text substitution.
  QVariant salvato(const char* column) {
    return connect("ARTICOLI")->execute(QString("SELECT %1 FROM tbArticoli WHERE NUMERO = $1").arg(column), {numero}).value(0, 0);
  }
  qlonglong numero = 0;
  std::shared_ptr<db::Recordset> rs;
  std::unique_ptr<frmSeekX1> d;
};

// Each measure goes up to the next step, and an exact hit stays: 120 x 30 becomes row 150 and
// heading 40, the third column, where the table has 7.5. A measure above the last step has no
// result: the label is hidden and the column is 0.
TEST_F(SeekX1MisureTest, TheMeasuresRoundUpToTheStepsOfTheTable) {
  EXPECT_EQ(d->MaskEdBox1->ClipText().trimmed(), QString("7"));  // the stored measures shown
  const struct {
    const char* first;
    const char* second;
    const char* shown;  // empty: no result
    int column;
  } cases[] = {{"120", "30", "[150  x 40] -> 7.5", 3}, {"100", "10", "[100  x 10] -> 1", 1}, {"90", "11", "[100  x 20] -> 2", 2},
               {"120", "50", "", 0},   // beyond every heading
               {"250", "10", "", 0}};  // beyond every row
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.first) + " x " + c.second);
    digita(d->MaskEdBox1, c.first);
    digita(d->MaskEdBox2, c.second);
    EXPECT_EQ(d->Mis1Mis2->isHidden(), QString(c.shown).isEmpty());
    if (!QString(c.shown).isEmpty()) EXPECT_EQ(d->Mis1Mis2->text(), QString(c.shown));
    EXPECT_EQ(d->Mis1Mis2Tag, c.column);
  }
  EXPECT_TRUE(boxes->boxes().isEmpty());
}

TEST_F(SeekX1MisureTest, ZeroMeasuresCancelOneZeroStaysOpenAndTheConfirmSavesOnlyTheMeasures) {
  // Written by another connection after the dialog has read the row, so the dialog's copy of this
  // column is out of date when it saves.
  connect("ARTICOLI")->execute("UPDATE tbArticoli SET DESCRIZION = 'LAMIERA ZINCATA' WHERE NUMERO = $1", {numero});
  // One zero is an unfinished entry: the confirm does nothing and says nothing. Two zeros, further
  // down, close the dialog like a cancel and leave the saved 2 as it is.
  digita(d->MaskEdBox1, "0");
  digita(d->MaskEdBox2, "4");
  QTest::keyClick(d->MaskEdBox2, Qt::Key_F2);
  EXPECT_TRUE(d->isVisible());
  EXPECT_TRUE(boxes->boxes().isEmpty());
  digita(d->MaskEdBox1, "2");
  digita(d->MaskEdBox2, "3");
  QTest::keyClick(d->MaskEdBox2, Qt::Key_F2);
  EXPECT_FALSE(d->isVisible());
  EXPECT_DOUBLE_EQ(salvato("VALORE1").toDouble(), 2);
  EXPECT_DOUBLE_EQ(salvato("VALORE2").toDouble(), 3);
  EXPECT_DOUBLE_EQ(salvato("PESONETTO").toDouble(), 1.5);
  // A column the dialog does not edit keeps what another workstation wrote.
  EXPECT_EQ(salvato("DESCRIZION").toString(), QString("LAMIERA ZINCATA"));

  d->show();
  digita(d->MaskEdBox1, "0");
  digita(d->MaskEdBox2, "0");
  QTest::keyClick(d->MaskEdBox2, Qt::Key_F2);
  EXPECT_FALSE(d->isVisible());
  EXPECT_TRUE(d->MaskEdBox1->ClipText().trimmed().isEmpty());
  EXPECT_DOUBLE_EQ(salvato("VALORE1").toDouble(), 2);
}

// The dialog works on the opener's own row, so emptying the boxes is not enough: the typed 9 must
// not stay in the row, and the empty boxes must not reach it as zeros. Both the table and the row
// in memory must still say 7.
TEST_F(SeekX1MisureTest, CancelDropsWhatWasTypedAndALaterSaveKeepsTheMeasures) {
  digita(d->MaskEdBox1, "9");
  digita(d->MaskEdBox2, "9");
  QTest::keyClick(d->MaskEdBox1, Qt::Key_Escape);
  EXPECT_FALSE(d->isVisible());
  EXPECT_TRUE(d->MaskEdBox1->ClipText().trimmed().isEmpty());
  EXPECT_TRUE(d->MaskEdBox2->ClipText().trimmed().isEmpty());
  // The opener's next save of the row writes no zeros.
  if (rs->EditMode() != db::adEditNone) rs->Update();
  EXPECT_DOUBLE_EQ(salvato("VALORE1").toDouble(), 7);
  EXPECT_DOUBLE_EQ(salvato("VALORE2").toDouble(), 8);
  EXPECT_DOUBLE_EQ(rs->Value("VALORE1").toDouble(), 7);
}

TEST_F(SeekX1MisureTest, TheSaveIsRefusedWhileAnotherWorkstationEditsTheArticle) {
  auto other = std::make_shared<db::Recordset>();
  // A separate application name makes this connection a second workstation, and the refusal is
  // expected to name its user.
  db::ConnectionInfo bianchi = info("ARTICOLI");
  bianchi.applicationName = db::ApplicationName("BIANCHI", "PC-MAGAZZINO");
  other->Open("SELECT * FROM tbArticoli WHERE NUMERO = " + QString::number(numero), bianchi);
  int mode = 1;
  QString field = "NUMERO";
  bool otherLock = false;
  // The lock must really be held, or the refusal below would prove nothing; 0 means it was
  // obtained.
  ASSERT_EQ(BlockDBAdo(mode, *other, field, otherLock), 0);
  digita(d->MaskEdBox1, "2");
  digita(d->MaskEdBox2, "3");
  boxes->answer(vbOK, "BIANCHI");
  QTest::keyClick(d->MaskEdBox2, Qt::Key_F2);
  EXPECT_TRUE(d->isVisible());
  EXPECT_DOUBLE_EQ(salvato("VALORE1").toDouble(), 7);
  int keep = 0;
  // The measures typed before the refusal are still in the boxes, so after the release F2 alone is
  // enough to save the 2.
  SBlockDBAdo(*other, keep, otherLock);
  // Once the other workstation has let go, the same confirm saves.
  QTest::keyClick(d->MaskEdBox2, Qt::Key_F2);
  EXPECT_FALSE(d->isVisible());
  EXPECT_DOUBLE_EQ(salvato("VALORE1").toDouble(), 2);
}

}  // namespace
