// The customers' loyalty cards: kept in their window, picked for a document.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <chrono>

#include "core/engine/MdConn.h"
#include "core/windows/MdBloccoRecord.h"
#include "core/windows/CollForm.h"
#include "core/engine/Globals.h"
#include "parties/engine/MdTessere.h"
#include "parties/windows/frmClientiTS.h"
#include "parties/windows/frmSeekCF/frmSeekCF.h"
#include "platform/forms/Modal.h"
#include "tests/parties/SatellitiPartiTest.h"
#include "tests/support/FakeMain.h"

using namespace morvo;

namespace {

// The card window is modal, so SeekTessere comes back once it has closed. That is why the lambda
// given to modale is set before the call: it runs while the window is up, works its controls and
// closes it, and what it leaves in the test's locals is checked afterwards.
class TessereTest : public test::SatellitiTest {
 protected:
  void SetUp() override {
    SatellitiTest::SetUp();
    fake = new test::FakeMain;
    CollForm.Add(fake, "Zero");
    rizzi = cliente("IDROTERMICA RIZZI SAS");
    maffei = cliente("TORNERIA DI PRECISIONE MAFFEI SNC");
  }
  // The hook goes first, since its lambda may refer to locals of a test that is over. The
  // collection is emptied before the main form is deleted, so it is not left holding a pointer to
  // a dead object.
  void TearDown() override {
    SetModalHook(nullptr);
    CollForm.Clear();
    delete fake;
    SatellitiTest::TearDown();
  }
  int cliente(const char* name) {
    return valoreIn("CLIENTI", "SELECT CODICE FROM tbClienti WHERE NOMINATIVO = $1", {QString(name)}).toInt();
  }
  // Gives the row key SQZ of a card, which the tests use to find the row again whatever the window
  // does to it.
  int tessera(const QString& number) {
    return valoreIn("CLIENTI", "SELECT SQZ FROM tbTess WHERE NUMTESS = $1", {number}).toInt();
  }
  // Writes a card straight into the table and returns its SQZ. $3 serves twice, so DATA and
  // DATADAL are the same day; an empty `to` is a card without a last day.
  int carta(int customer, const QString& number, const QString& from, const QString& to) {
    return valoreIn("CLIENTI",
                    "INSERT INTO tbTess (CODICE, NOMINATIVO, NUMTESS, DATA, DATADAL, DATAAL) VALUES ($1, 'X', $2, $3, $3, $4) "
                    "RETURNING SQZ",
                    {customer, number, from, to})
        .toInt();
  }
  // A customer order, as the document that picks a card holds its header.
  std::shared_ptr<db::Recordset> ordine(int customer) {
    // An aggregate without GROUP BY gives one row even over an empty table, so the insert works
    // for the first order too: NUMERO 1, then 2, and so on. The order is reopened by the
    // NUMERO_DOC that the insert returns.
    const int n = valoreIn("MOVIMENT",
                           "INSERT INTO tbMovOC (NUMERO, DATA, CODICE_CF) SELECT count(*) + 1, '150324', $1 FROM tbMovOC "
                           "RETURNING NUMERO_DOC",
                           {customer})
                      .toInt();
    auto rs = std::make_shared<db::Recordset>();
    rs->Open(QString("SELECT * FROM tbMovOC WHERE NUMERO_DOC = %1").arg(n), InfoCatalogo("MOVIMENT"));
    return rs;
  }
  // Makes a given card the current record, the one the window's tools then act on. It has to
  // return void for ASSERT_FALSE to compile, and a failed search leaves this helper, not the
  // calling test.
  static void vaiA(frmClientiTS* f, const QString& criterion) {
    db::Recordset& rs = *f->DatMov->Recordset();
    rs.MoveFirst();
    rs.Find(criterion);
    ASSERT_FALSE(rs.Eof()) << criterion.toStdString();
  }
  test::FakeMain* fake = nullptr;
  int rizzi = 0, maffei = 0;
};

// "Scarica" purges the cards' documents through the stock engine, which the program
// lends the window at start-up: without it the tool stays off, with it the tool
// hands the engine the cards' own code and list.
TEST_F(TessereTest, ScaricaHandsThePurgeTheCardsCodeAndList) {
  ScaricoTessere = nullptr;
  // Starts as true, so the check below fails if the window was never shown and the lambda never
  // ran.
  bool enabled = true;
  modale([&](QDialog* d) {
    auto* f = qobject_cast<frmClientiTS*>(d);
    enabled = f->Strumento("Scarica")->Enabled();
    f->reject();
  });
  // The arguments after the window are 0 to keep the cards or 1 to pick one, the customer (0 for
  // all), the header that receives the picked card, and whether changes are allowed.
  SeekTessere(new frmClientiTS, 0, 0, nullptr, true);
  EXPECT_FALSE(enabled);

  int code = 0;
  DataControl* list = nullptr;
  ScaricoTessere = [&](int c, QString&, DataControl* head) {
    code = c;
    list = head;
  };
  DataControl* shown = nullptr;
  modale([&](QDialog* d) {
    auto* f = qobject_cast<frmClientiTS*>(d);
    EXPECT_TRUE(f->Strumento("Scarica")->Enabled());
    shown = f->DatMov;
    f->Strumento("Scarica")->Click();
    f->reject();
  });
  SeekTessere(new frmClientiTS, 0, 0, nullptr, true);
  EXPECT_EQ(code, 203);
  // Two addresses are compared and neither is followed, since the window that owned the list has
  // closed by now.
  EXPECT_EQ(list, shown);
  // A read-only list purges nothing.
  modale([&](QDialog* d) {
    EXPECT_FALSE(qobject_cast<frmClientiTS*>(d)->Strumento("Scarica")->Enabled());
    d->reject();
  });
  SeekTessere(new frmClientiTS, 0, 0, nullptr, false);
  // The function set above captures this test's locals by reference, and the global outlives them,
  // so it must be cleared before they go.
  ScaricoTessere = nullptr;
}

TEST_F(TessereTest, ACardIsPickedOnlyWhileValidOnTheWorkingDate) {
  // The working date is 15 March 2024, and both ends of the validity count. A card from the 16th
  // is too early and one ending on the 14th is over, while one starting or ending on the 15th
  // itself is good.
  struct Case {
    const char* from;
    const char* to;
    bool valid;
  } cases[] = {{"160324", "", false}, {"010324", "140324", false}, {"150324", "", true}, {"010324", "150324", true}};
  for (const Case& c : cases) {
    // Removes the customer's own card and the one of the previous round, so that the list holds
    // just the card under test, as the count in the window expects.
    eseguiIn("CLIENTI", "DELETE FROM tbTess WHERE CODICE = $1", {maffei});
    carta(maffei, "PROVA-1", c.from, c.to);
    auto head = ordine(maffei);
    bool shown = false;
    modale([&](QDialog* d) {
      shown = true;
      auto* f = qobject_cast<frmClientiTS*>(d);
      ASSERT_TRUE(f);
      EXPECT_EQ(f->Tag, QString("Seleziona Tessera Cliente"));
      EXPECT_EQ(f->windowTitle(), msg(1248));
      EXPECT_EQ(CollForm.Find("Duecentotre"), f);
      EXPECT_FALSE(f->SSTab1->TabVisible(1));
      EXPECT_FALSE(f->Strumento("Cancella")->Visible());
      // When picking, "Nuovo" creates nothing: it is the tool that takes the current card, so it
      // bears another caption and answers to F2.
      EXPECT_EQ(f->Strumento("Nuovo")->Caption(), msg(953));
      EXPECT_EQ(f->Strumento("Nuovo")->ToolTipText(), msg(997) + " (F2)");
      ASSERT_EQ(f->DatMov->Recordset()->RecordCount(), 1);  // the customer's cards
      // The answer is queued before the key is pressed because the message box opens inside the
      // key's handling. A good card raises no box, so none is queued for it.
      if (!c.valid) boxes->answer(vbOK, msg(991));
      QTest::keyClick(f, Qt::Key_F2);
      // Taking a good card closes the window by itself. A refused one leaves it open, and it must
      // then be rejected or SeekTessere would not return.
      EXPECT_EQ(f->isVisible(), !c.valid) << c.from << "-" << c.to;
      if (f->isVisible()) f->reject();
    });
    SeekTessere(new frmClientiTS, 1, 0, head.get(), true);
    // Without this check a window that never appeared would skip the expectations in the lambda
    // without a failure.
    EXPECT_TRUE(shown);
    EXPECT_EQ(head->Value("NUMTESS").toString(), c.valid ? QString("PROVA-1") : QString()) << c.from << "-" << c.to;
    EXPECT_FALSE(CollForm.Contains("Duecentotre"));
  }
}

TEST_F(TessereTest, ADocumentWithoutItsCustomerTakesTheCardsOne) {
  auto head = ordine(0);
  modale([&](QDialog* d) {
    auto* f = qobject_cast<frmClientiTS*>(d);
    // The order has customer 0, so nothing narrows the list and it holds the cards of the whole
    // table.
    EXPECT_EQ(f->DatMov->Recordset()->RecordCount(), conta("SELECT count(*) FROM tbTess", {}, "CLIENTI"));
    vaiA(f, "NUMTESS = 'FID-000212'");
    f->Strumento("Nuovo")->Click();
  });
  SeekTessere(new frmClientiTS, 1, 0, head.get(), true);
  EXPECT_EQ(head->Value("CODICE_CF").toInt(), maffei);
  EXPECT_EQ(head->Value("NOMIN_CF").toString(), QString("TORNERIA DI PRECISIONE MAFFEI SNC"));
  EXPECT_EQ(head->Value("NUMTESS").toString(), QString("FID-000212"));
}

TEST_F(TessereTest, ACustomerWithoutCardsShowsNoWindow) {
  auto head = ordine(cliente("OFFICINE MECCANICHE BRESCIANE SRL"));
  bool shown = false;
  // This hook closes nothing; it is there to notice a window that should not open.
  modale([&](QDialog*) { shown = true; });
  SeekTessere(new frmClientiTS, 1, 0, head.get(), true);
  EXPECT_FALSE(shown);
  EXPECT_TRUE(head->Value("NUMTESS").isNull());
}

TEST_F(TessereTest, ACardOnAReceiptOfTheWorkingYearStays) {
  const int used24 = tessera("FID-000120");
  const int used23 = tessera("FID-000121");
  // The two cards differ in the year of the receipts table that names them. FID-000120 is in the
  // table of 24, the working year, and has to stay; FID-000121 is in that of 23 and may go.
  eseguiIn("FATTURE", "INSERT INTO tbMovSC24 (NUMERO, DATA, CODICE_CF, NUMTESS) VALUES (1, '100324', $1, 'FID-000120')", {rizzi});
  eseguiIn("FATTURE", "INSERT INTO tbMovSC23 (NUMERO, DATA, CODICE_CF, NUMTESS) VALUES (7, '101123', $1, 'FID-000121')", {rizzi});
  modale([&](QDialog* d) {
    auto* f = qobject_cast<frmClientiTS*>(d);
    ASSERT_EQ(f->DatMov->Recordset()->RecordCount(), 2);
    vaiA(f, QString("SQZ = %1").arg(used24));
    // The boxes are answered in the order they come: first the question whether to delete, then
    // the refusal. The second card below gets the question alone.
    boxes->answer(vbYes, msg(3));
    boxes->answer(vbOK, msg(47));
    f->Strumento("Cancella")->Click();
    vaiA(f, QString("SQZ = %1").arg(used23));
    boxes->answer(vbYes, msg(3));
    f->Strumento("Cancella")->Click();
    EXPECT_EQ(f->DatMov->Recordset()->RecordCount(), 1);
    f->reject();
  });
  SeekTessere(new frmClientiTS, 0, rizzi, nullptr, true);
  EXPECT_EQ(conta("SELECT count(*) FROM tbTess WHERE SQZ = $1", {used24}, "CLIENTI"), 1);
  EXPECT_EQ(conta("SELECT count(*) FROM tbTess WHERE SQZ = $1", {used23}, "CLIENTI"), 0);
}

TEST_F(TessereTest, UsedPointsCannotExceedThoseCollected) {
  const int card = tessera("FID-000307");
  // Gives the card 10 points carried over, 50 collected and none used, so 60 can be spent. Using
  // 60 leaves 0, while 61 is refused and the field returns to 60.
  eseguiIn("CLIENTI", "UPDATE tbTess SET TOTPUNTIPR = 10, TOTPUNTI = 50, TOTPUNTIUT = 0 WHERE SQZ = $1", {card});
  modale([&](QDialog* d) {
    auto* f = qobject_cast<frmClientiTS*>(d);
    // Opening the second tab opens the current card and locks it. The customer has a single card,
    // so no search is needed before this.
    f->SSTab1->setCurrentIndex(1);
    ASSERT_TRUE(f->LockFlag());
    EXPECT_EQ(f->Text3->text(), QString("60"));
    scrivi(f->MaskEdBox5, "60");
    lascia(f->MaskEdBox5);
    EXPECT_EQ(f->Text3->text(), QString("0"));
    scrivi(f->MaskEdBox5, "61");
    boxes->answer(vbOK, msg(223));
    lascia(f->MaskEdBox5);
    EXPECT_EQ(f->MaskEdBox5->ClipText(), QString("60"));
    // Going back to the first tab stores the card; the 60 read from the table after the window was
    // rejected shows that the rejection does not undo it.
    f->SSTab1->setCurrentIndex(0);
    eventi();
    f->reject();
  });
  SeekTessere(new frmClientiTS, 0, cliente("LAVORAZIONI LAMIERA TONOLI SRL"), nullptr, true);
  EXPECT_EQ(valoreIn("CLIENTI", "SELECT TOTPUNTIUT FROM tbTess WHERE SQZ = $1", {card}).toInt(), 60);
}

TEST_F(TessereTest, TheNumberSearchFindsItAnywhere) {
  carta(maffei, "XX-1299", "010124", "");
  carta(maffei, "AB-7777", "010124", "");
  modale([&](QDialog* d) {
    auto* f = qobject_cast<frmClientiTS*>(d);
    EXPECT_TRUE(f->MaskEdBox9->isVisible());
    digita(f->MaskEdBox9, "12");
    QStringList numbers;
    db::Recordset& rs = *f->DatMov->Recordset();
    // Rows are counted from 1 here, up to and including RecordCount.
    for (int i = 1; i <= rs.RecordCount(); ++i) numbers << rs.ValueAt(i, rs.FieldIndex("NUMTESS")).toString();
    numbers.sort();
    // "12" is found in the middle of FID-000120, at the end of FID-000212 and right after the dash
    // in XX-1299; AB-7777 is left out. The numbers were sorted first, so the order of the list
    // does not matter.
    EXPECT_EQ(numbers, (QStringList{"FID-000120", "FID-000121", "FID-000212", "XX-1299"}));
    f->reject();
  });
  SeekTessere(new frmClientiTS, 0, 0, nullptr, true);
}

TEST_F(TessereTest, ANewCardTakesTheCustomerAndANumberNoOtherCardHas) {
  modale([&](QDialog* d) {
    auto* f = qobject_cast<frmClientiTS*>(d);
    ASSERT_TRUE(f);
    EXPECT_FALSE(f->MaskEdBox9->isVisible());  // one customer's cards
    EXPECT_FALSE(f->Strumento("Scarica")->Enabled());
    EXPECT_TRUE(f->Label6->text().endsWith("  (2023)"));
    f->Strumento("Nuovo")->Click();
    ASSERT_TRUE(f->SchedaAperta());
    db::Recordset& rs = *f->DatMov->Recordset();
    // The key is taken now because the card's number is about to change, and the later queries
    // need something that stays.
    const int sqz = rs.Value("SQZ").toInt();
    EXPECT_EQ(rs.Value("CODICE").toInt(), maffei);
    EXPECT_EQ(rs.Value("NOMINATIVO").toString(), QString("TORNERIA DI PRECISIONE MAFFEI SNC"));
    EXPECT_EQ(rs.Value("DATA").toString(), QString("150324"));
    EXPECT_EQ(rs.Value("DATADAL").toString(), QString("150324"));
    EXPECT_EQ(f->MaskEdBox1->text(), QString("NUOVO"));
    EXPECT_FALSE(f->MaskEdBox1->isReadOnly());
    // A number of another card is refused.
    scrivi(f->MaskEdBox1, "fid-000120");
    boxes->answer(vbOK, msg(159));
    lascia(f->MaskEdBox1);
    EXPECT_EQ(f->MaskEdBox1->text(), QString("NUOVO"));
    scrivi(f->MaskEdBox1, "FID-000999");
    lascia(f->MaskEdBox1);
    // 4.125 has an exact binary form, so this is a true tie at the third decimal. The expected
    // 4.13 means the half goes up; rounding to the even digit would give 4.12.
    scrivi(f->MaskEdBox10, "4.125");
    lascia(f->MaskEdBox10);
    f->SSTab1->setCurrentIndex(0);
    eventi();
    EXPECT_EQ(valoreIn("CLIENTI", "SELECT NUMTESS FROM tbTess WHERE SQZ = $1", {sqz}).toString(), QString("FID-000999"));
    EXPECT_DOUBLE_EQ(valoreIn("CLIENTI", "SELECT CONTRIB FROM tbTess WHERE SQZ = $1", {sqz}).toDouble(), 4.13);
    // Its number, once given, stays.
    f->SSTab1->setCurrentIndex(1);
    EXPECT_TRUE(f->MaskEdBox1->isReadOnly());
    f->SSTab1->setCurrentIndex(0);
    f->reject();
  });
  SeekTessere(new frmClientiTS, 0, maffei, nullptr, true);
  EXPECT_EQ(conta("SELECT count(*) FROM tbTess WHERE CODICE = $1", {maffei}, "CLIENTI"), 2);
}

TEST_F(TessereTest, ANewCardWithoutACustomerAsksTheCustomerPicker) {
  const int tonoli = cliente("LAVORAZIONI LAMIERA TONOLI SRL");
  for (bool pick : {false, true}) {
    // One hook serves both dialogs, told apart by their type. The card window comes first, and the
    // click on "Nuovo" inside it opens the customer picker, so the lambda is entered again before
    // that click returns.
    modale([&](QDialog* d) {
      if (auto* p = qobject_cast<frmSeekCF*>(d)) {
        EXPECT_EQ(p->vrf1->text(), QString("C"));
        if (!pick) {
          QTest::keyClick(p, Qt::Key_Escape);
          return;
        }
        db::Recordset& list = *p->DatSeekCF->Recordset();
        list.MoveFirst();
        list.Find(QString("CODICE = %1").arg(tonoli));
        p->Conferma();
        return;
      }
      auto* f = qobject_cast<frmClientiTS*>(d);
      f->Strumento("Nuovo")->Click();
      EXPECT_EQ(f->SchedaAperta(), pick);
      if (pick) {
        EXPECT_EQ(f->DatMov->Recordset()->Value("CODICE").toInt(), tonoli);
        // The new row is in the table as soon as the card opens, hence 2 here. The count after the
        // loop is back to 1, since the first round created nothing and the second left its card
        // untouched.
        EXPECT_EQ(conta("SELECT count(*) FROM tbTess WHERE CODICE = $1", {tonoli}, "CLIENTI"), 2);
        // Left with nothing typed, the new card goes.
        f->SSTab1->setCurrentIndex(0);
      }
      f->reject();
    });
    SeekTessere(new frmClientiTS, 0, 0, nullptr, true);
  }
  EXPECT_EQ(conta("SELECT count(*) FROM tbTess WHERE CODICE = $1", {tonoli}, "CLIENTI"), 1);
}

TEST_F(TessereTest, ShownOnlyNothingChanges) {
  modale([&](QDialog* d) {
    auto* f = qobject_cast<frmClientiTS*>(d);
    EXPECT_TRUE(f->OnOff);
    EXPECT_FALSE(f->Strumento("Nuovo")->Enabled());
    EXPECT_FALSE(f->Strumento("Cancella")->Enabled());
    EXPECT_FALSE(f->MaskEdBox5->isEnabled());
    f->reject();
  });
  SeekTessere(new frmClientiTS, 0, rizzi, nullptr, false);
}

TEST_F(TessereTest, TheSecondWorkstationOnACardIsRefusedAtOnceNamingTheFirst) {
  const int card = tessera("FID-000212");
  come("BIANCHI", "PC-MAGAZZINO");
  // The lock is taken on this recordset under the first user's name, and it is kept until the end
  // of the test so that it covers the whole visit of the second.
  auto held = std::make_shared<db::Recordset>();
  held->Open(QString("SELECT * FROM tbTess WHERE SQZ = %1").arg(card), InfoCatalogo("CLIENTI"));
  int mode = 1;
  bool lock = false;
  QString field = "NUMTESS";
  ASSERT_EQ(BlockDBAdo(mode, *held, field, lock), 0);
  come("ROSSI", "PC-UFFICIO");
  modale([&](QDialog* d) {
    auto* f = qobject_cast<frmClientiTS*>(d);
    boxes->answer(vbOK, "LoginName: BIANCHI\nHostName: PC-MAGAZZINO");
    // The time limit tells a refusal from a wait: a second workstation that queued for the lock
    // until some timeout would still end up refused, but too late.
    const auto started = std::chrono::steady_clock::now();
    f->SSTab1->setCurrentIndex(1);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2));
    EXPECT_EQ(f->SSTab1->currentIndex(), 0);
    // Nor is it deleted under the first's hands.
    boxes->answer(vbYes, msg(3));
    // The question comes before the lock is met, so a confirmed deletion is still refused, with
    // the same text naming the holder.
    boxes->answer(vbOK, "LoginName: BIANCHI\nHostName: PC-MAGAZZINO");
    f->Strumento("Cancella")->Click();
    f->reject();
  });
  SeekTessere(new frmClientiTS, 0, maffei, nullptr, true);
  EXPECT_EQ(conta("SELECT count(*) FROM tbTess WHERE SQZ = $1", {card}, "CLIENTI"), 1);
  int keep = 0;
  SBlockDBAdo(*held, keep, lock);
}

// Plain functions of their arguments, so no fixture is needed. Dates are read by the FmtData of
// the context, and dashes in them are accepted. An empty last day means no end, but an empty first
// day makes the card invalid.
TEST(TessereDate, ValidityAndPoints) {
  ContestoDitta ditta;
  ditta.FmtData = "ddmmyy";
  ditta.DataLav = "150324";
  EXPECT_TRUE(TesseraValida("150324", "", ditta));
  EXPECT_FALSE(TesseraValida("160324", "", ditta));
  EXPECT_FALSE(TesseraValida("010324", "140324", ditta));
  EXPECT_TRUE(TesseraValida("01-03-24", "15-03-24", ditta));
  EXPECT_FALSE(TesseraValida("", "", ditta));
  ditta.FmtData = "mmddyy";
  // Month first now, so 031524 is 15 March, the same working day as above, and 031624 is the day
  // after.
  ditta.DataLav = "031524";
  EXPECT_TRUE(TesseraValida("031524", "", ditta));
  EXPECT_FALSE(TesseraValida("031624", "", ditta));
  // Carried over plus collected less used: 10 + 50 - 60 = 0 and 20 + 180 - 60 = 140.
  EXPECT_EQ(PuntiDisponibili(10, 50, 60), 0);
  EXPECT_EQ(PuntiDisponibili(20, 180, 60), 140);
}

}  // namespace
