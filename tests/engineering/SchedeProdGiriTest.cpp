// The runs of the production-sheet window over its list, driven as a user drives them:
// "WC" with F2 in the set-up box, "RicScon" and its restoring, "Special Prices" for
// real, and a sheet another workstation holds.
#include <gtest/gtest.h>

#include <QTest>

#include "core/engine/Globals.h"
#include "core/windows/CollForm.h"
#include "engineering/windows/frmProdArt/VisAnalisiSdPrd.h"
#include "engineering/windows/frmProdArt/frmProdArt.h"
#include "engineering/windows/frmProdArt/frmProdArtSP.h"
#include "warehouse/windows/frmEvas.h"
#include "lookup/windows/frmSeekXXX/frmSeekXXX.h"
#include "platform/forms/Modal.h"
#include "tests/engineering/IngegneriaTest.h"

using namespace morvo;

namespace {

class SchedeProdGiriTest : public test::IngegneriaTest {
 protected:
  void SetUp() override {
    IngegneriaTest::SetUp();
    NomUtente = "ADMIN";
  }
  // Typing alone does not finish an entry: leaving the box is what makes the window take the
  // number, so the two steps stay together.
  static void numero(MaskEdBox* b, const QString& text) {
    scrivi(b, text);
    lascia(b);
  }
  QVariant sp(const QString& sql, const QVariantList& p = {}) const { return valoreIn("PRODUZ", sql, p); }
  frmProdArt* finestraSchede() {
    // The window is opened with no article given, so its list holds the sheets of every article.
    auto* w = new frmProdArt();
    EXPECT_EQ(VisAnalisiSdPrd(w, 0, QString(), QString(), false, nullptr), 0);
    return w;
  }
};

TEST_F(SchedeProdGiriTest, WorkCentreOnEverySheetWithTheTotalOfTheBoxesAtF2) {
  const int c = centro("CENTRO GIRI", {12.5});
  frmProdArt* w = finestraSchede();
  ASSERT_TRUE(w->Strumento(8)->Visible());
  // One handler serves two dialogs. Command1 opens the centre search while the handler is still
  // busy with the set-up dialog, so it is entered a second time; the search is recognised first,
  // confirmed on centre `c`, and control returns to the line after the click.
  modale([&](QDialog* d) {
    if (auto* p = qobject_cast<frmSeekXXX*>(d)) {
      vaiA(p->DatXXX, "CODICE", c);
      p->Conferma();
      return;
    }
    auto* s = qobject_cast<frmProdArtSP*>(d);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->Tag, "WC");
    s->Command1->click();
    // The centre picked in the nested search must have come back into the dialog's box.
    EXPECT_EQ(s->MaskEdBox5->ClipText().trimmed(), QString::number(c));
    // Cost 12.5, quantity 0.4 and set-up 0.1 make (0.4 + 0.1) x 12.5 = 6.25, the total looked for
    // in the rows.
    numero(s->MaskEdBox1, "12,5");
    numero(s->MaskEdBox2, "0,4");
    // The set-up typed and F2 before leaving it: the total follows all three.
    scrivi(s->MaskEdBox4, "0,1");
    // The key goes to the box still being edited, so its 0,1 has to be taken in before the total
    // is worked out; without it the total would be 5.
    QTest::keyClick(s->MaskEdBox4, Qt::Key_F2);
  });
  boxes->answer(vbOK, msg(43));
  w->Strumento(8)->Click();
  // The handler captures this test's locals by reference, so it is removed once the dialogs are
  // over.
  modale(nullptr);
  EXPECT_EQ(boxes->pending(), 0);
  // Sheets are counted, not rows, and compared with those whose ESCL is null or 0: the centre has
  // to reach each of these with all its values.
  EXPECT_EQ(sp("SELECT count(DISTINCT NUMERO_DOC) FROM tbSdPrdd WHERE CODICE_CC = $1 AND TOTXXX = 6.25 AND FI = '1' "
               "AND COSTUNIT_CC = 12.5 AND QUANT_CC = 0.4 AND QUANT_SETUP = 0.1",
               {c})
                .toInt(),
            sp("SELECT count(*) FROM tbSdPrd WHERE COALESCE(ESCL, 0) = 0").toInt());
  chiudi(w);
}

TEST_F(SchedeProdGiriTest, WorkCentreDialogWithoutCentreStaysOpenAndEscChangesNothing) {
  frmProdArt* w = finestraSchede();
  // The count taken before the dialog shows afterwards that neither the refused F2 nor Esc added
  // or removed a row.
  const int prima = sp("SELECT count(*) FROM tbSdPrdd").toInt();
  modale([&](QDialog* d) {
    auto* s = qobject_cast<frmProdArtSP*>(d);
    ASSERT_TRUE(s);
    // Queued inside the handler, right before the key that brings the message up; the dialog must
    // survive it and still take Esc.
    boxes->answer(vbOK, msg(676));
    QTest::keyClick(s, Qt::Key_F2);
    EXPECT_TRUE(s->isVisible());
    QTest::keyClick(s, Qt::Key_Escape);
  });
  w->Strumento(8)->Click();
  modale(nullptr);
  EXPECT_EQ(boxes->pending(), 0);
  EXPECT_EQ(sp("SELECT count(*) FROM tbSdPrdd").toInt(), prima);
  chiudi(w);
}

TEST_F(SchedeProdGiriTest, MarkUpOfTenPercentThenTheRestoring) {
  // Sheet 1 of the demo: TOTPARZ 10.48, INCRTOT 20, TOTXXX 12.58; sheet 3 has an agreed price.
  const QString conc = sp("SELECT concat_ws('|', INCRTOT, TOTXXX, TOTCONC) FROM tbSdPrd WHERE NUMERO_DOC = 3").toString();
  frmProdArt* w = finestraSchede();
  // The number of sheets is part of the last question's text, so it is read from the table and not
  // written as a constant.
  const int n = sp("SELECT count(*) FROM tbSdPrd").toInt();
  // One whole run of the command. Option 3 is clicked for the restoring, another value leaves the
  // dialog's default choice, and an empty percentage leaves its box alone.
  const auto giro = [&](int opzione, const QString& percento) {
    modale([&](QDialog* d) {
      auto* s = qobject_cast<frmProdArtSP*>(d);
      ASSERT_TRUE(s);
      // The run keeps the sheet tab shut until it ends.
      EXPECT_FALSE(w->SSTab1->TabEnabled(1));
      EXPECT_EQ(s->Tag, "WW");
      EXPECT_FALSE(s->ActiveBarPrc->Bands("Principale")->Tools("Aggiorna")->Visible());
      if (opzione == 3) s->Option3->click();
      if (!percento.isEmpty()) numero(s->MaskEdBox7, percento);
      s->Conferma();
    });
    // The answers are queued in the order the run asks: two questions, then the one with the sheet
    // count, then the closing message.
    boxes->answer(vbYes, msg(684));
    boxes->answer(vbYes, msg(1546));
    boxes->answer(vbYes, msg(684) + "  [" + msg(1562) + " " + QString::number(n) + "]");
    boxes->answer(vbOK, msg(43));
    w->Strumento(11)->Click();
    modale(nullptr);
    EXPECT_EQ(boxes->pending(), 0);
    // Both the sheet tab and the command must be usable again, or the second run could not start.
    EXPECT_TRUE(w->SSTab1->TabEnabled(1));
    EXPECT_TRUE(w->Strumento(11)->Enabled());
  };
  giro(1, "10");
  // 12.58 + 1.258 = 13.838 over 10.48: 32.04; the total of the recomputed sheet follows it.
  EXPECT_EQ(sp("SELECT concat_ws('|', INCRTOT, INCRTOT1) FROM tbSdPrd WHERE NUMERO_DOC = 1").toString(), "32.04|20");
  // The factor is 1 + 32.04 / 100. On a TOTPARZ of 10.48 it gives 13.8378, rounded to 13.84.
  EXPECT_EQ(sp("SELECT TOTXXX = round(CAST(TOTPARZ * 1.3204 AS numeric), 2) FROM tbSdPrd WHERE NUMERO_DOC = 1").toBool(), true);
  // The sheet with an agreed price keeps its increment, its total and the agreed price through the
  // run.
  EXPECT_EQ(sp("SELECT concat_ws('|', INCRTOT, TOTXXX, TOTCONC) FROM tbSdPrd WHERE NUMERO_DOC = 3").toString(), conc);
  // The restoring brings INCRTOT back to the 20 that the first run kept in INCRTOT1.
  giro(3, QString());
  EXPECT_EQ(sp("SELECT concat_ws('|', INCRTOT, INCRTOT1) FROM tbSdPrd WHERE NUMERO_DOC = 1").toString(), "20|20");
  chiudi(w);
}

TEST_F(SchedeProdGiriTest, SpecialPricesForRealCloseTheEarlierOnesAndMarkTheSheets) {
  // Sheet 2 gets an agreed price, so that the run has one price of each kind to write: the
  // computed total of sheet 1 and the agreed 8.59 of this one.
  eseguiIn("PRODUZ", "UPDATE tbSdPrd SET CONFIRM = 1, TOTCONC = 8.59 WHERE NUMERO_DOC = 2");
  const int art = sp("SELECT NUMERO FROM tbSdPrd WHERE NUMERO_DOC = 1").toInt();
  // The article's prices are cleared first, so the text compared at the end holds just the two
  // rows below and those the run adds.
  eseguiIn("ARTICOLI", "DELETE FROM tbListP WHERE NUMERO = $1", {art});
  eseguiIn("ARTICOLI", "INSERT INTO tbListP (NUMERO, CODICE_CF, DATA1, LISTINO) VALUES ($1, 1, '010124', 11), ($1, 2, '010124', 10)", {art});
  frmProdArt* w = finestraSchede();
  modale([&](QDialog* d) {
    auto* e = qobject_cast<frmEvas*>(d);
    ASSERT_TRUE(e);
    EXPECT_FALSE(w->SSTab1->TabEnabled(1));
    EXPECT_EQ(e->vrf(), "00");
    EXPECT_FALSE(e->Opt3->isEnabled());
    // Dates are day, month and year in two digits each: the new prices start on 1 April 2026.
    scrivi(e->MaskEdBox16, "010426");
    e->Conferma();
  });
  boxes->answer(vbYes, msg(531));
  // The question quotes the start of the earlier prices, 010124, written with dashes.
  boxes->answer(vbYes, msg(1027) + "!\n\n" + msg(1467) + ": 01-01-24");
  boxes->answer(vbOK, msg(43));
  w->Strumento(4)->Click();
  modale(nullptr);
  EXPECT_EQ(boxes->pending(), 0);
  EXPECT_TRUE(w->SSTab1->TabEnabled(1));
  // concat_ws leaves out nulls and NULLIF makes an empty DATA2 null, so a closed price shows five
  // parts and an open one four. Both earlier prices end on 010426, customer 2's included, and the
  // new ones are 12.58 from 500 pieces and 8.59 from 1000.
  EXPECT_EQ(valoreIn("ARTICOLI", "SELECT string_agg(concat_ws('/', CODICE_CF, DATA1, NULLIF(DATA2, ''), LISTINO, QUANTITA), ' ' ORDER BY SQZ) "
                                 "FROM tbListP WHERE NUMERO = $1",
                     {art})
                .toString(),
            "1/010124/010426/11/0 2/010124/010426/10/0 1/010426/12.58/500 1/010426/8.59/1000");
  // The first two sheets carry the mark and the date. The third shows 0 and a bare slash: its
  // DATASP is empty, not null, or the slash would be missing too.
  EXPECT_EQ(sp("SELECT string_agg(concat_ws('/', SPPR, DATASP), ' ' ORDER BY NUMERO_DOC) FROM tbSdPrd").toString(), "1/010426 1/010426 0/");
  // The window still lists every article's sheets.
  EXPECT_EQ(w->RifArt, 0);
  chiudi(w);
}

TEST_F(SchedeProdGiriTest, SpecialPricesOverMoreThanAHundredSheetsAskBeforeWriting) {
  const int art = sp("SELECT NUMERO FROM tbSdPrd WHERE NUMERO_DOC = 1").toInt();
  // 100 more confirmed sheets of the bracket: 101 listed.
  eseguiIn("PRODUZ", "INSERT INTO tbSdPrd (NUMERO, CODICE, CODICE_CF, CONFIRM, TOTCONC, LOTTO) "
                     "SELECT $1, 'PF-STAFFA-90', 1, 1, 10 + g, g FROM generate_series(1, 100) g",
           {art});
  // The prices are counted before the run, since the demo may already have some.
  const int prima = valoreIn("ARTICOLI", "SELECT count(*) FROM tbListP").toInt();
  frmProdArt* w = finestraSchede();
  modale([&](QDialog* d) {
    auto* e = qobject_cast<frmEvas*>(d);
    ASSERT_TRUE(e);
    e->Conferma();
  });
  boxes->answer(vbYes, msg(531));
  // No to the second question has to stop the run with nothing written.
  boxes->answer(vbNo, msg(1546));
  w->Strumento(4)->Click();
  modale(nullptr);
  EXPECT_EQ(boxes->pending(), 0);
  // The list is already narrowed to the sheets concerned when the question comes, and stays so
  // after the No.
  EXPECT_EQ(w->DatMovCtl->Recordset()->RecordCount(), 101);
  EXPECT_EQ(valoreIn("ARTICOLI", "SELECT count(*) FROM tbListP").toInt(), prima);
  // No sheet may be marked either: a mark without its price would make the sheet look already
  // handled.
  EXPECT_EQ(sp("SELECT count(*) FROM tbSdPrd WHERE SPPR = 1").toInt(), 0);
  chiudi(w);
}

}  // namespace
