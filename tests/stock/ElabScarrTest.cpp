// The tool "Scarica" of the document windows: the range dialog and the purge it starts.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFocusEvent>
#include <QTest>

#include "lookup/windows/dialogs/frmSeekX1.h"
#include "platform/forms/Modal.h"
#include "stock/engine/MdScarica.h"
#include "stock/windows/VisScarica.h"
#include "tests/stock/StockTest.h"

using namespace morvo;

namespace {

// Works on four customer orders numbered 1, 2, 3 and 5. Order 2 has RUNDOC 0 and is the one a
// purge must leave; number 4 is missing, so a range may cover a gap.
class ElabScarrTest : public test::StockTest {
 protected:
  void SetUp() override {
    StockTest::SetUp();
    for (int n : {1, 2, 3, 5}) {
      exec("MOVIMENT", "INSERT INTO tbMovOC (NUMERO_DOC, NUMERO, RUNDOC) VALUES ($1, $2, $3)", {n, QString::number(n), n == 2 ? 0 : 1});
      exec("MOVIMENT", "INSERT INTO tbMovvOC (NUMERO_DOC, CODICE) VALUES ($1, 'A')", {n});
    }
    caller = std::make_unique<test::Chiamante>("Sei");
    head = caller->dati("DatMov", "SELECT * FROM tbMovOC ORDER BY NUMERO_DOC", "MOVIMENT");
  }
  void TearDown() override {
    // The hook captures this fixture, so it is removed before anything it could reach goes away.
    SetModalHook(nullptr);
    caller.reset();
    StockTest::TearDown();
  }
  // The user's part in the dialog: the two numbers, the check box, confirm or cancel.
  void utente(const QString& primo, const QString& ultimo, bool impegni = false, bool conferma = true) {
    // The arguments are captured by copy because the hook runs after utente() has returned, when
    // ElabScarr opens its dialog.
    SetModalHook([=, this](QDialog* d) {
      auto* x = qobject_cast<frmSeekX1*>(d);
      ASSERT_TRUE(x);
      ++mostrato;
      // isHidden() tells whether the box itself was hidden. isVisible() would also depend on the
      // dialog being on screen, which is not certain inside the hook.
      visibile = !x->Check1->isHidden();
      titolo = x->windowTitle();
      etichette = x->Label3->text() + "|" + x->Label1->text();
      maschere = x->MaskEdBox1->Mask() + "|" + x->MaskEdBox2->Mask();
      QTest::keyClicks(x->MaskEdBox1, primo);
      // Typing does not move the focus, so leaving the first field is sent by hand to run whatever
      // the dialog does at that moment.
      QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
      QApplication::sendEvent(x->MaskEdBox1, &out);
      // Emptied after the first field is left, so that only the digits typed next remain in it.
      x->MaskEdBox2->clear();
      QTest::keyClicks(x->MaskEdBox2, ultimo);
      if (impegni) x->Check1->setChecked(true);
      if (conferma)
        x->ActiveBar21->Bands("Principale")->Tools("Conferma")->Click();
      else
        x->ActiveBar21->Bands("Principale")->Tools("Uscita")->Click();
    });
  }
  QString ordini() {
    // With no orders left string_agg gives NULL, which reads here as an empty string.
    return valore("MOVIMENT", "SELECT string_agg(NUMERO_DOC::text, ',' ORDER BY NUMERO_DOC) FROM tbMovOC").toString();
  }
  std::unique_ptr<test::Chiamante> caller;
  DataControl* head = nullptr;
  int mostrato = 0;
  bool visibile = false;
  QString titolo, etichette, maschere;
};

TEST_F(ElabScarrTest, TheRangeTypedPurgesTheOrdersThatMayGo) {
  utente("1", "5");
  boxes->answer(vbOK, msg(256) + " (2)!");
  boxes->answer(vbOK, msg(43));
  QString text;
  ElabScarr(6, text, head);
  EXPECT_EQ(mostrato, 1);
  EXPECT_EQ(titolo, msg(845));
  EXPECT_EQ(etichette, msg(845) + "|" + msg(822));
  EXPECT_EQ(maschere, QString("######|######"));
  EXPECT_FALSE(visibile);
  // Of the range 1 to 5, orders 1, 3 and 5 are gone and 2 stays.
  EXPECT_EQ(ordini(), QString("2"));
  EXPECT_EQ(head->Recordset()->RecordCount(), 1);
  // The range is handed back in text only for a code below one; a purge leaves it empty.
  EXPECT_TRUE(text.isEmpty());
}

TEST_F(ElabScarrTest, TheCommitmentsBoxIsOfferedToLoadsAndLaunchesOnly) {
  for (int code : {2, 5, 6, 7, 203, 401, 402, 403, 2003, 4000}) {
    // Each round cancels, so ten codes can share the same orders and the list is still complete at
    // the end.
    utente("1", "1", false, false);
    QString text;
    ElabScarr(code, text, head);
    EXPECT_EQ(visibile, code == 402 || code == 2003) << code;
  }
  EXPECT_EQ(mostrato, 10);
  EXPECT_TRUE(boxes->boxes().isEmpty());
  EXPECT_EQ(ordini(), QString("1,2,3,5"));
}

TEST_F(ElabScarrTest, CancellingOrAnEmptyListDoesNothing) {
  utente("1", "5", false, false);
  QString text;
  ElabScarr(6, text, head);
  EXPECT_EQ(ordini(), QString("1,2,3,5"));
  EXPECT_TRUE(boxes->boxes().isEmpty());

  // The rows go before their headers, and Refresh() is needed because head was read in SetUp() and
  // would still show four orders.
  exec("MOVIMENT", "DELETE FROM tbMovvOC");
  exec("MOVIMENT", "DELETE FROM tbMovOC");
  head->Refresh();
  // The cancelled dialog above was counted, so the count starts again to show that an empty list
  // opens none.
  mostrato = 0;
  boxes->answer(vbOK, msg(4));
  ElabScarr(6, text, head);
  EXPECT_EQ(mostrato, 0);
  EXPECT_EQ(boxes->boxes().size(), 1);
}

TEST_F(ElabScarrTest, ACodeBelowOneOnlyGivesTheRangeBack) {
  utente("3", "7");
  QString text;
  ElabScarr(0, text, head);
  // Both numbers come back as typed, joined by a plus sign, though no order 7 exists; confirming
  // purges nothing.
  EXPECT_EQ(text, QString("3+7"));
  EXPECT_EQ(ordini(), QString("1,2,3,5"));
  EXPECT_TRUE(boxes->boxes().isEmpty());
}

TEST_F(ElabScarrTest, TheTickedBoxTakesTheLoadsCommitmentsWithThem) {
  // This test needs a list of loads, so the orders' caller is closed first and head must not be
  // used from here on.
  caller.reset();
  exec("ARTICOLI", "INSERT INTO tbArticoli (NUMERO, CODICE, DESCRIZION) VALUES (1, 'ART-1', 'X')");
  exec("ARTICOLI", "INSERT INTO tbArt (NUMERO, QTAPROD) VALUES (1, 9)");
  exec("ARTICOLI", "INSERT INTO tbCarP (CODICE, RUNDOC) VALUES (1, 1), (2, 1)");
  exec("ARTICOLI", "INSERT INTO tbImpProd (NUMERO, TIPO, RIFLANCCAR, QTAPROD) VALUES (1, 'C', 1, 4), (1, 'C', 2, 5), (1, 'C', 3, 2)");
  test::Chiamante loads("Quattrocdue");
  DataControl* dc = loads.dati("DatCarP", "SELECT * FROM tbCarP ORDER BY CODICE", "ARTICOLI");
  utente("1", "1");
  boxes->answer(vbOK, msg(43));
  QString text;
  ElabScarr(402, text, dc);
  EXPECT_EQ(conta("ARTICOLI", "SELECT count(*) FROM tbImpProd"), 3) << "not ticked: the commitments stay";
  // Load 1 went without its commitment; now load 2 is purged with the box ticked, and only the
  // commitment of load 2 disappears.
  utente("2", "2", true);
  boxes->answer(vbOK, msg(43));
  ElabScarr(402, text, dc);
  EXPECT_EQ(valore("ARTICOLI", "SELECT string_agg(RIFLANCCAR::text, ',' ORDER BY RIFLANCCAR) FROM tbImpProd").toString(),
            QString("1,3"));
  // The article's quantity is the sum of the commitments left, 4 + 2 = 6. Taking the 5 removed
  // from the 9 stored at the start would have given 4.
  EXPECT_DOUBLE_EQ(valore("ARTICOLI", "SELECT QTAPROD FROM tbArt WHERE NUMERO = 1").toDouble(), 6);
}

}  // namespace
