// The accounting pickers on the demo chart of accounts and analytic accounting:
// what they list for the caller's field and filter, what a confirm writes back and
// what a cancel leaves.
#include <gtest/gtest.h>

#include <QDialog>

#include "core/engine/Globals.h"
#include "lookup/windows/pickers/MdSeekConti.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DataGrid.h"
#include "platform/forms/MousePointer.h"
#include "tests/lookup/PickerTest.h"

using namespace morvo;

namespace {

class FakeCausWindow : public QDialog, public CausCaller {
 public:
  FakeCausWindow() {
    text1 = new TextBox(this, "Text1");
    text2 = new TextBox(this, "Text2");
    box1 = new MaskEdBox(this, "MaskEdBox1");
  }
  TextBox* Text1() override { return text1; }
  TextBox* Text2() override { return text2; }
  MaskEdBox* MaskEdBox1() override { return box1; }
  TextBox *text1, *text2;
  MaskEdBox* box1;
};

// Each test begins with two blank document lines, a few extra rows with apostrophes in their text,
// and rows as the caller's data control. The tests first line up what happens inside the dialog or
// message box, then call the picker, and then look at the field, the recordset or the table.
class AccountPickersTest : public test::PickerTest {
 protected:
  void SetUp() override {
    PickerTest::SetUp();
    account.SetMask("######");
    auto ct = connect("CONTAB");
    // Document lines as the line-detail window keeps them.
    ct->execute(
        "CREATE TABLE tbProvaRighe (SQZ integer PRIMARY KEY, CODCONTO citext, TIPOCONTO citext, TIPOCOSTO citext, "
        "SPECIFCOSTO citext, CODCENTROC integer, DATACONS citext, NOTE citext)");
    // CODCENTROC starts at 0 and the other columns at NULL, so a line that was written can be told
    // from one that was left alone.
    ct->execute("INSERT INTO tbProvaRighe (SQZ, CODCENTROC) VALUES (1, 0), (2, 0)");
    // The doubled quote is SQL's way of storing one apostrophe. This account is also the fourth
    // that the condition CodConto LIKE '2%' finds in the article test.
    ct->execute("INSERT INTO tbXPConti (CODCONTO, DESCR1, TIPOCONTO, TIPOCOSTO, SPECIFCOSTO, CODCENTROC) VALUES "
                "('200401', 'MANUTENZIONE DELL''OFFICINA', 'C', 'I', 'F', 1)");
    ct->execute("INSERT INTO tbXCdC (CENTRO) VALUES ('QUALITA'' E COLLAUDO')");
    ct->execute("INSERT INTO tbXCaus (CAUSALE, TIPOCAUS) VALUES ('IMPUTAZIONE DELL''ESERCIZIO', 'C')");
    rows = new DataControl(&window, "DatMovv");
    rows->SetRecordset(open("CONTAB", "SELECT * FROM tbProvaRighe ORDER BY SQZ"));
  }
  // Asks the table and not the recordset behind rows, so a value shows up here only once it has
  // been saved.
  QVariant stored(int sqz, const char* field) const {
    return valoreIn("CONTAB", QString("SELECT %1 FROM tbProvaRighe WHERE SQZ = %2").arg(field).arg(sqz));
  }
  // Every code the picker lists, in order.
  static QStringList codes(QDialog* d) {
    // Positions run from 1 to RecordCount. Reading the list must not move the current row: the
    // class nine test confirms right after this call and expects the first account, 900100.
    db::Recordset& rs = listRows(d);
    QStringList l;
    for (int p = 1; p <= rs.RecordCount(); ++p) l << rs.ValueAt(p, rs.FieldIndex("CODCONTO")).toString().trimmed();
    return l;
  }
  QDialog window;
  // Built with window as its parent, so window must stay declared above it: members are
  // constructed in this order and destroyed in reverse.
  MaskEdBox account{&window, "MaskEdBox16"};
  DataControl* rows = nullptr;
};

// ---- Sub-accounts -------------------------------------------------------------

TEST_F(AccountPickersTest, AFieldWithTheFirstDigitsListsTheSubAccountsBeginningWithThem) {
  // With "8001" the list has a single row, so the step down stays on 800100. With "800" it has
  // three, and the step goes from 800100 to 800200.
  struct Case {
    const char* typed;
    QStringList listed;
    const char* chosen;  // after one row down
  } cases[] = {{"8001", {"800100"}, "800100"}, {"800", {"800100", "800200", "800300"}, "800200"}};
  for (const Case& c : cases) {
    account.SetText(c.typed);
    QStringList listed;
    // Set up before SeekPConti is called, because the dialog opens and closes within that call.
    // The captured list is therefore filled by the time the call returns.
    whileShown([&](QDialog* d) {
      EXPECT_EQ(d->windowTitle(), msg(1126));
      EXPECT_FALSE(searchBox(d, "MaskEdBox2")->isHidden());
      listed = codes(d);
      keyDown(d);
      pressF2(d);
    });
    // SeekPConti takes both by reference and may write to them: order comes back as the sort
    // column. They are declared inside the loop so that one case does not see what the previous
    // one left.
    QString filter, order;
    SeekPConti(&account, filter, order);
    EXPECT_EQ(listed, c.listed) << c.typed;
    EXPECT_EQ(account.ClipText(), QString(c.chosen)) << c.typed;
    EXPECT_EQ(order, QString("CODCONTO"));
  }
}

TEST_F(AccountPickersTest, InTypedSearchModeTheWholeChartOpensOnTheDigits) {
  // With this switch on, the typed digits no longer narrow the list beforehand but arrive in the
  // dialog's code box. It has to be set before the picker opens.
  CnfQrySel1 = true;
  account.SetText("3410");
  whileShown([&](QDialog* d) {
    EXPECT_EQ(searchBox(d, "MaskEdBox2")->ClipText(), QString("3410"));
    // The code box searches as it changes: the list is the matching sub-accounts.
    EXPECT_EQ(listRows(d).Value("CODCONTO").toString(), QString("341000"));
    pressF2(d);
  });
  QString filter, order;
  SeekPConti(&account, filter, order);
  EXPECT_EQ(account.ClipText(), QString("341000"));
}

TEST_F(AccountPickersTest, TheDescriptionBoxFindsAnAccountWithAnApostrophe) {
  QString description;
  whileShown([&](QDialog* d) {
    // Typed in lower case and matched in the middle of the text. The closing "da" matters: 341000,
    // RITENUTE D'ACCONTO SUBITE, also contains "d'acconto" and would otherwise match too.
    typeInto(searchBox(d, "MaskEdBox1"), "d'acconto da");
    EXPECT_EQ(listRows(d).Value("CODCONTO").toString(), QString("760001"));
    doubleClickCurrentRow(d);
  });
  // "*": the whole chart, and the chosen account's description comes back.
  QString filter = "*", order;
  SeekPConti(&account, filter, order);
  EXPECT_EQ(account.ClipText(), QString("760001"));
  EXPECT_EQ(filter, QString("RITENUTE D'ACCONTO DA VERSARE"));
}

TEST_F(AccountPickersTest, AFieldOutsideItsClassIsEmptiedWithoutAPicker) {
  account.SetText("900100");
  // The answer is lined up first, as the message appears inside the call. The account begins with
  // 9 and the filter asks for class 8, so the message quotes the filter and the field is emptied.
  boxes->answer(vbOK, msg(225) + " '8'!");
  QString filter = "8", order;
  SeekPConti(&account, filter, order);
  EXPECT_EQ(shown, 0);
  EXPECT_EQ(account.ClipText(), QString());
  EXPECT_EQ(boxes->boxes().last().title, QString("Morvo"));
}

TEST_F(AccountPickersTest, ACompleteSubAccountStandsAsTyped) {
  account.SetText("420002");
  QString filter = "", order;
  SeekPConti(&account, filter, order);
  EXPECT_EQ(shown, 0);
  EXPECT_EQ(account.ClipText(), QString("420002"));
}

TEST_F(AccountPickersTest, ClassNineListsTheRevenueAccountsWithTheOrderingOptions) {
  QStringList listed;
  bool frame = false;
  whileShown([&](QDialog* d) {
    listed = codes(d);
    // Read while the dialog is open. findChild gives null when there is no such child, so the
    // first half guards the call to isHidden.
    frame = d->findChild<QWidget*>("Frame1") && !d->findChild<QWidget*>("Frame1")->isHidden();
    pressF2(d);
  });
  // The filter also works as a mode: "**" gives the class nine list, "*" in the description test
  // the whole chart, and a digit such as "8" the class the field must belong to.
  QString filter = "**", order;
  SeekPConti(&account, filter, order);
  EXPECT_EQ(listed, QStringList({"900100", "900200", "900300", "901000", "901100", "901200", "901300", "901400", "902000"}));  // without 999999
  EXPECT_TRUE(frame);
  EXPECT_EQ(account.ClipText(), QString("900100"));
}

TEST_F(AccountPickersTest, CancellingOffersToEmptyAFilledField) {
  struct Case {
    int answer;
    const char* left;
  } cases[] = {{vbYes, ""}, {vbNo, "80"}};
  for (const Case& c : cases) {
    account.SetText("80");
    whileShown([&](QDialog* d) { pressEsc(d); });
    boxes->answer(c.answer, msg(230));
    QString filter, order;
    SeekPConti(&account, filter, order);
    EXPECT_EQ(account.ClipText(), QString(c.left));
  }
  // An empty field asks nothing.
  account.SetText("");
  // No answer is lined up for a message box here, since no question is expected.
  whileShown([&](QDialog* d) { pressEsc(d); });
  QString filter, order;
  SeekPConti(&account, filter, order);
  EXPECT_EQ(account.ClipText(), QString());
}

TEST_F(AccountPickersTest, OnAGridTheWholeChartOfSubAccountsAndTheCurrentCell) {
  // The recordset from SetUp was opened before this column existed, so a new one is opened that
  // includes PCPART.
  connect("CONTAB")->execute("ALTER TABLE tbProvaRighe ADD COLUMN PCPART citext");
  rows->SetRecordset(open("CONTAB", "SELECT SQZ, PCPART FROM tbProvaRighe ORDER BY SQZ"));
  DataGrid grid(&window, "GridMovv");
  grid.SetColumns({GridColumn::Of("Riga", "SQZ", 600), GridColumn::Of("Conto", "PCPART", 900)});
  grid.SetDataSource(rows);
  rows->Recordset()->MoveLast();
  grid.SetCol(1);
  QStringList listed;
  whileShown([&](QDialog* d) {
    // Taken before the search text is typed, because typing changes what the list shows.
    listed = codes(d);
    typeInto(searchBox(d, "MaskEdBox1"), "lavorazioni");
    pressF2(d);
  });
  QString filter, order;
  SeekPConti(&grid, filter, order);
  EXPECT_EQ(listed.size(), 34);  // every six-character account but 999999, in code order
  EXPECT_EQ(listed.first(), QString("300000"));
  EXPECT_EQ(listed.last(), QString("902000"));
  EXPECT_FALSE(listed.contains("999999"));
  EXPECT_EQ(rows->Recordset()->Value("PCPART").toString(), QString("800300"));
  EXPECT_EQ(rows->Recordset()->Value("SQZ").toInt(), 2);
}

// ---- Analytic accounts and cost centres ----------------------------------------------

TEST_F(AccountPickersTest, AnAnalyticAccountForTheArticle) {
  const int number = valoreIn("ARTICOLI", "SELECT NUMERO FROM tbArticoli WHERE CODICE = 'MP-TON-C40-30'").toInt();
  DataControl articol(&window, "DatArticol");
  articol.SetRecordset(open("ARTICOLI", QString("SELECT * FROM tbArticoli WHERE NUMERO = %1").arg(number)));
  QStringList listed;
  whileShown([&](QDialog* d) {
    EXPECT_EQ(d->windowTitle(), msg(1171));
    listed = codes(d);
    // Finds MANUTENZIONE DELL'OFFICINA, the 200401 added in SetUp, which is last of the four
    // listed.
    typeInto(searchBox(d), "dell'off");
    pressF2(d);
  });
  // The caller's condition narrows the accounts longer than four characters.
  QString extra = "CodConto LIKE '2%'";
  // Mode 3 puts the code into ANALIT of the current record without saving it, while mode 4 in the
  // next test fills several columns of a line and saves them.
  SeekXPConti(3, extra, &articol, &articol, &window);
  EXPECT_EQ(listed, QStringList({"200101", "200201", "200301", "200401"}));
  EXPECT_EQ(articol.Recordset()->Value("ANALIT").toString(), QString("200401"));
  // Left for the article window to save.
  EXPECT_EQ(valoreIn("ARTICOLI", QString("SELECT ANALIT FROM tbArticoli WHERE NUMERO = %1").arg(number)).toString(), QString());
}

TEST_F(AccountPickersTest, AnAnalyticAccountForADocumentLineIsSaved) {
  rows->Recordset()->MoveLast();
  whileShown([&](QDialog* d) {
    typeInto(searchBox(d), "trasporti");
    doubleClickCurrentRow(d);
  });
  QString extra;
  SeekXPConti(4, extra, rows, rows, nullptr);
  EXPECT_EQ(stored(2, "CODCONTO").toString(), QString("200201"));
  EXPECT_EQ(stored(2, "TIPOCONTO").toString(), QString("C"));
  EXPECT_EQ(stored(2, "TIPOCOSTO").toString(), QString("I"));
  EXPECT_EQ(stored(2, "SPECIFCOSTO").toString(), QString("V"));
  EXPECT_EQ(stored(2, "CODCENTROC").toInt(), 2);
  EXPECT_EQ(stored(2, "DATACONS").toString(), DataLav);
  EXPECT_TRUE(stored(1, "CODCONTO").isNull());
  // A cancel writes nothing.
  rows->Recordset()->MoveFirst();
  whileShown([&](QDialog* d) { pressEsc(d); });
  SeekXPConti(4, extra, rows, rows, nullptr);
  EXPECT_TRUE(stored(1, "CODCONTO").isNull());
  EXPECT_TRUE(stored(1, "DATACONS").isNull());
}

TEST_F(AccountPickersTest, ACostCentreForTheCurrentLine) {
  const int quality = valoreIn("CONTAB", "SELECT NUMERO FROM tbXCdC WHERE CENTRO = 'QUALITA'' E COLLAUDO'").toInt();
  whileShown([&](QDialog* d) {
    EXPECT_EQ(d->windowTitle(), msg(1041));
    typeInto(searchBox(d), "qualita'");
    EXPECT_EQ(listRows(d).Value("NUMERO").toInt(), quality);
    pressF2(d);
  });
  SeekXCdC(3, rows, nullptr);
  EXPECT_EQ(stored(1, "CODCENTROC").toInt(), quality);
  EXPECT_EQ(stored(2, "CODCENTROC").toInt(), 0);
}

TEST_F(AccountPickersTest, NoLineNoCostCentre) {
  // The rows are deleted behind the recordset's back, so it must be queried again before it is
  // seen to be empty.
  connect("CONTAB")->execute("DELETE FROM tbProvaRighe");
  rows->Recordset()->Requery();
  boxes->answer(vbOK, msg(229));
  // Set so that the last check means something: the pointer must return to the default even when
  // the picker gives up before opening.
  SetMousePointer(vbHourglass);
  SeekXCdC(3, rows, nullptr);
  EXPECT_EQ(shown, 0);
  EXPECT_EQ(MousePointer(), vbDefault);
}

// ---- Analytic causes and account descriptions ---------------------------------------

TEST_F(AccountPickersTest, AnAnalyticCauseIntoTheCallersBoxes) {
  const QString number = valoreIn("CONTAB", "SELECT NUMERO FROM tbXCaus WHERE CAUSALE = 'IMPUTAZIONE DELL''ESERCIZIO'").toString();
  FakeCausWindow frm;
  // SeekXCaus takes this pointer by reference and sets it to null when done. The window itself
  // stays reachable through frm, and the pointer is set again before every further call.
  CausCaller* caller = &frm;
  whileShown([&](QDialog* d) {
    EXPECT_EQ(d->windowTitle(), msg(1163));
    typeInto(searchBox(d), "dell'es");
    pressF2(d);
  });
  SeekXCaus(0, caller);
  EXPECT_EQ(caller, nullptr);
  EXPECT_EQ(frm.text1->Text(), number);
  EXPECT_EQ(frm.box1->Text(), QString("IMPUTAZIONE DELL'ESERCIZIO"));
  // Mode 1: the number into Text2; a cancel empties it again.
  caller = &frm;
  whileShown([&](QDialog* d) {
    typeInto(searchBox(d), "storno");
    pressF2(d);
  });
  SeekXCaus(1, caller);
  EXPECT_EQ(frm.text2->Text(), QString("7"));
  caller = &frm;
  // Text2 still holds the 7 from the call before, so an empty box afterwards shows that the cancel
  // cleared it. Text1 keeps its number, as mode 1 does not touch it.
  whileShown([&](QDialog* d) { pressEsc(d); });
  SeekXCaus(1, caller);
  EXPECT_EQ(frm.text2->Text(), QString());
  EXPECT_EQ(frm.text1->Text(), number);
}

TEST_F(AccountPickersTest, TheDescriptionOfAnAccount) {
  // Opened on the cost centres on purpose: the account descriptions expected below are not in it,
  // so DescrPConti has to run its own query whatever the recordset held.
  std::shared_ptr<db::Recordset> rs = open("CONTAB", "SELECT * FROM tbXCdC");
  struct Case {
    QVariant code;
    const char* description;
  } cases[] = {
      {QVariant(), ""},
      {QString("   "), ""},
      {QString("341000"), "RITENUTE D'ACCONTO SUBITE"},
      {QString("123456"), ""},
      {QString("34'0"), ""},  // a quote in the code is a value like any other
  };
  for (const Case& c : cases) EXPECT_EQ(DescrPConti(c.code, rs), QString(c.description)) << c.code.toString().toStdString();
  // Without a recordset of the caller, the company's chart.
  std::shared_ptr<db::Recordset> none;
  EXPECT_EQ(DescrPConti(QString("410000"), none), QString("CASSA CONTANTI"));
  // ASSERT and not EXPECT, because the next line dereferences the pointer. DescrPConti has filled
  // the caller's empty pointer with a recordset holding the one account found.
  ASSERT_TRUE(none);
  EXPECT_EQ(none->RecordCount(), 1);
}

}  // namespace
