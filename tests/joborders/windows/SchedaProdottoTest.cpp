// The product sheet as a user works it from the job-order window on the demo company:
// the bracket chosen as the job order's product with three pieces, its four bill lines
// and two phases become rows, the pieces and unit price of the notes record, the totals
// written back into the product, the product taken off again; a production quote's
// sheet without the machine data; the machine data exchange's sheet that changes
// nothing; and the list's "L.S." from the card.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFocusEvent>
#include <QTest>

#include "core/engine/Globals.h"
#include "core/engine/MdDiz.h"
#include "core/windows/CollForm.h"
#include "core/windows/principale/Principale.h"
#include "joborders/windows/frmComm/VisComm.h"
#include "joborders/windows/frmComm/frmComm.h"
#include "joborders/windows/frmCommLS/frmCommLS.h"
#include "joborders/windows/frmCommSP/frmCommSP.h"
#include "platform/db/Pool.h"
#include "platform/forms/Modal.h"
#include "platform/sys/Format.h"
#include "schema/Schema.h"
#include "stock/windows/frmSeekA/frmSeekA.h"
#include "tests/support/FinestreCommesse.h"
#include "tests/support/MorvoTest.h"
#include "tests/support/TestiGlossario.h"
#include "tests/support/Utenti.h"

using namespace morvo;

namespace {

// Drives the product sheet and the special price list through the windows that open them, then
// compares the widgets with the database rows. A test opens the card with scheda(), installs a
// modal hook that plays the user inside each dialog, and clicks the tool. Question boxes come up
// during those calls, so their answers are queued beforehand. Counters captured by the hooks prove
// that the dialogs opened at all.
class SchedaProdottoTest : public test::FinestreCommesse {
 protected:
  void SetUp() override {
    // The base fixture is set up first, so the globals below keep the values given here whatever
    // it loads.
    FinestreCommesse::SetUp();
    CnfIvaCod = 22;
    PercIva = 22;
    CnfNumDecD = 2;
    // The base right is what leaves "AggDat" enabled on the sheet that can change nothing else.
    AbilBase = true;
  }
  // AbilBase is a global: left true, it would carry the right over into whatever test runs next in
  // the process.
  void Ripulisci() override { AbilBase = false; }
  // The job-order window ("Commesse", or "Preventivi Produz.") from the main window,
  // on the card of document `doc`.
  frmComm* scheda(const char* menu, const char* chiave, long doc) {
    // Null comes back when the window does not open, the document is not among its rows or
    // LockFlag() is false after the card tab is chosen, so callers assert the pointer before using
    // it.
    w = apri(menu, chiave);
    if (!w) return nullptr;
    db::Recordset& rs = *w->DatMovCtl->Recordset();
    rs.MoveFirst();
    rs.Find(QString("NUMERO_DOC = %1").arg(doc));
    if (rs.Eof()) return nullptr;
    w->SSTab1->SetTab(1);
    return w->LockFlag() ? w.data() : nullptr;
  }
  // Types as a user would: the old text is selected and deleted, the new one goes in key by key,
  // and the box is then told it has lost the focus. The checks that follow rely on what the sheet
  // does when a field is left, such as a quantity of 0 becoming 1.
  static void scrivi(MaskEdBox* b, const QString& testo) {
    b->setFocus();
    QApplication::processEvents();
    b->selectAll();
    QTest::keyClick(b, Qt::Key_Delete);
    QTest::keyClicks(b, testo);
    // The event is sent directly, so its handlers have run when sendEvent returns, although the
    // focus itself has not moved to another widget.
    QFocusEvent e(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(b, &e);
    QApplication::processEvents();
  }
  // The article picker: the article of `code` with `quantity` pieces.
  static void scegli(frmSeekA* f, const QString& code, const QString& quantity) {
    // An ASSERT that fails here leaves only this helper, not the test that called it; the caller
    // notices through its own checks on the sheet and the rows.
    const auto& rs = f->DatSeekA->Recordset();
    ASSERT_TRUE(rs);
    rs->WaitFetched();
    rs->MoveFirst();
    rs->Find("CODICE = '" + code + "'");
    ASSERT_FALSE(rs->Eof()) << code.toStdString();
    ASSERT_TRUE(f->MaskEdBox1->isEnabled());
    f->MaskEdBox1->setText(quantity);
    // The button is checked after the quantity is typed, because a click on a disabled button
    // would do nothing and the failure would show up much later.
    ASSERT_TRUE(f->Cmd1->isEnabled());
    QTest::mouseClick(f->Cmd1, Qt::LeftButton);
    QApplication::processEvents();
  }
  int conta(const QString& sql, const QVariantList& p = {}) const { return valore(sql, p).toInt(); }

  // A QPointer turns null by itself if the window is destroyed, so it never dangles between steps.
  QPointer<frmComm> w;
};

TEST_F(SchedaProdottoTest, TheProductsBillAndCycleBecomeTheJobOrdersRows) {
  // Known totals for "AggDat" to write back later: 100 of material and 20.5 of labour must give a
  // product price of 120.5.
  cn->execute("UPDATE commesse.tbCom26 SET COLLPES1 = 1, TARA = '0', TOTXXX = 100, TOTLXXX = 20.5 WHERE NUMERO_DOC = 2");
  // 200 pieces on the bill differ from the 120 typed on the sheet further down, so the check after
  // the choice shows that the bill's figure replaced the typed one.
  cn->execute("UPDATE articoli.tbDist SET PEZZI = 200 WHERE CODICE = 'PF-STAFFA-90'");
  const qlonglong prodotto = valoreIn("ARTICOLI", "SELECT NUMERO FROM tbArticoli WHERE CODICE = 'PF-STAFFA-90'").toLongLong();
  const int prima = conta("SELECT count(*) FROM tbComm26 WHERE NUMERO_DOC = 2");
  frmComm* c = scheda("Commesse", "Tremila", 2);
  ASSERT_TRUE(c);
  // ASSERT inside the hook returns from the lambda only, so these counts are checked after the
  // click; without them a sheet that never opened would pass unnoticed.
  int fogli = 0, scelte = 0;
  // Read by the hook at each picker: false picks the bracket, true closes the picker without a
  // choice.
  bool annulla = false;
  // One hook serves both dialogs. It is entered again while the sheet's own call is still running,
  // because Command1_Click opens the picker; the picker's branch therefore comes first and
  // returns.
  SetModalHook([&](QDialog* d) {
    if (auto* f = qobject_cast<frmSeekA*>(d)) {
      ++scelte;
      if (annulla) {
        d->reject();
        return;
      }
      scegli(f, "PF-STAFFA-90", "3");
      return;
    }
    auto* sp = qobject_cast<frmCommSP*>(d);
    ASSERT_TRUE(sp);
    ++fogli;
    EXPECT_EQ(sp->windowTitle(), DizionMsg(1378));
    // A job order's notes record has a blank or null TIPO, while a quote's is kept under 'P'.
    EXPECT_EQ(conta("SELECT count(*) FROM tbListaNote26 WHERE NUMERO_DOC = 2 AND (TIPO IS NULL OR btrim(TIPO) = '')"), 1)
        << "the notes record made when the sheet opens";
    EXPECT_TRUE(sp->MaskEdBox3->isEnabled());
    EXPECT_FALSE(sp->Command10->isHidden());
    // A requested quantity of 0 is one piece, and the sheet is marked.
    const auto numero = [](MaskEdBox* b) {
      // Starting from -1 keeps text that yields no number from passing for an expected 1 or 3.
      double v = -1;
      ReadNumber(b->text(), v);
      return v;
    };
    scrivi(sp->MaskEdBox2, "0");
    EXPECT_DOUBLE_EQ(numero(sp->MaskEdBox2), 1);
    EXPECT_TRUE(sp->windowTitle().endsWith("+++"));
    // Pieces without a unit price invoice nothing.
    scrivi(sp->MaskEdBox14, "120");
    EXPECT_EQ(sp->Label5->text().trimmed(), "0,00");

    // The product chosen: the bill's rows, then the cycle's.
    boxes->answer(vbYes, DizionMsg(670));
    boxes->answer(vbYes, DizionMsg(458));
    ASSERT_EQ(sp->Command1_Click(), 0);
    EXPECT_EQ(scelte, 1);
    EXPECT_EQ(sp->MaskEdBox24->text().trimmed(), "PF-STAFFA-90");
    EXPECT_DOUBLE_EQ(numero(sp->MaskEdBox2), 3);
    // Six more rows: four components of the bill and two phases of the cycle.
    EXPECT_EQ(sp->DatMovv->Recordset()->RecordCount(), prima + 6) << "the caller's rows read again";
    const db::Result h =
        cn->execute("SELECT NUMPROD, CODPROD, QTAPROD, TARA FROM commesse.tbCom26 WHERE NUMERO_DOC = 2");
    EXPECT_EQ(h.value(0, 0).toLongLong(), prodotto);
    EXPECT_EQ(h.text(0, 1), "PF-STAFFA-90");
    EXPECT_DOUBLE_EQ(h.value(0, 2).toDouble(), 3);
    double netto = 0;
    EXPECT_TRUE(ReadNumber(h.text(0, 3), netto));
    EXPECT_GT(netto, 0) << "the components' weights reach the header";
    // The product's own price for the job order's markup mode: its first layer's price,
    // or its PREZZ_VEN1, plus its markup of the job order's price list (its customer's, 2).
    ASSERT_EQ(valore("SELECT PREZZ_LIST FROM tbCom26 WHERE NUMERO_DOC = 2").toString().trimmed(), "2");
    // The expected price is worked out in SQL, apart from the sheet's own code. A layer price of
    // 100 with a RICARICO2 of 25 would give 100 * (1 + 25 / 100) = 125; a null markup counts as 0,
    // and PREZZ_VEN1 stands in when there is no layer price.
    const double atteso =
        valoreIn("ARTICOLI", "SELECT round(CAST(COALESCE((SELECT s.PREZZ_ACQU FROM tbSituaz s WHERE s.NUMERO = a.NUMERO ORDER BY s.SQZ "
                             "LIMIT 1), a.PREZZ_VEN1) * (1 + COALESCE(a.RICARICO2, 0) / 100) AS numeric), 4) FROM tbArticoli a "
                             "WHERE a.NUMERO = $1",
                 {prodotto})
            .toDouble();
    EXPECT_NEAR(valore("SELECT PREZZ_PROD FROM tbListaNote26 WHERE NUMERO_DOC = 2").toDouble(), atteso, 0.0001);
    double pezzi = 0, prezzo = 0, mostrato = 0;
    ASSERT_TRUE(ReadNumber(sp->MaskEdBox14->text(), pezzi));
    ASSERT_TRUE(ReadNumber(sp->MaskEdBox66->text(), prezzo));
    ASSERT_TRUE(ReadNumber(sp->Label5->text(), mostrato));
    EXPECT_DOUBLE_EQ(pezzi, 200) << "the bill's pieces";
    // The label shows two decimals, hence the tolerance of one cent on pieces times unit price.
    EXPECT_NEAR(mostrato, pezzi * prezzo, 0.01);

    // "AggDat": the job order's totals into the product and its bill.
    boxes->answer(vbYes, DizionMsg(461));
    boxes->answer(vbOK, DizionMsg(43));
    // Called while the product is still on the job order, since the totals go into that product's
    // records.
    EXPECT_EQ(sp->AggDat(), 0);

    // The picker closed without a choice takes the product off, once confirmed.
    annulla = true;
    boxes->answer(vbYes, DizionMsg(668));
    boxes->answer(vbNo, DizionMsg(669));
    // -1 reports that the second question was refused; the same steps answered with Yes twice
    // return 0.
    EXPECT_EQ(sp->Command1_Click(), -1);
    EXPECT_EQ(valore("SELECT CODPROD FROM tbCom26 WHERE NUMERO_DOC = 2").toString(), "PF-STAFFA-90") << "No keeps the product";
    boxes->answer(vbYes, DizionMsg(668));
    boxes->answer(vbYes, DizionMsg(669));
    EXPECT_EQ(sp->Command1_Click(), 0);
    // No queued answer is left over, so every expected question was really asked.
    EXPECT_EQ(boxes->pending(), 0);
    QTest::keyClick(sp, Qt::Key_Escape);
  });
  c->ActiveBar23->Bands("Principale")->Tools("Scheda Prodotto")->Click();
  // The hook captures locals of this test by reference, so it is removed before they go out of
  // scope.
  SetModalHook(nullptr);
  ASSERT_EQ(fogli, 1);
  // One picker for the choice and two closed without one, the first refused and the second
  // confirmed.
  EXPECT_EQ(scelte, 3);
  EXPECT_TRUE(c->RicalcoloSegnato()) << "a changed sheet marks the totals";
  EXPECT_TRUE(c->OptTutte->isChecked());

  // The last six SQZ values are the rows the sheet added, which keeps out any components the job
  // order already had. They are still there although the product has been taken off.
  const db::Result a = cn->execute("SELECT CODICE, QUANTITA, NUMERO FROM commesse.tbComm26 WHERE NUMERO_DOC = 2 AND TIPO = 'A' "
                                   "AND SQZ > (SELECT max(SQZ) - 6 FROM commesse.tbComm26 WHERE NUMERO_DOC = 2) ORDER BY SQZ");
  ASSERT_EQ(a.rows(), 4);
  const char* codici[] = {"MP-LAM-S235-5", "CM-VITE-M8X25", "CM-VITE-M10X40", "CM-DADO-M10"};
  // Quantities are for the three pieces chosen: 6 screws are 2 for each product, and 1.86 of sheet
  // metal is 0.62 each.
  const double quantita[] = {1.86, 6, 6, 6};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(a.text(i, 0), QString(codici[i]));
    EXPECT_NEAR(a.value(i, 1).toDouble(), quantita[i], 0.0001) << "three products' components";
    EXPECT_GT(a.value(i, 2).toLongLong(), 0);
  }
  const db::Result l = cn->execute("SELECT DESCRIZION, QUANTITA, PREZZ_ACQU, PREZZ_VEND, NUMERO FROM commesse.tbComm26 "
                                   "WHERE NUMERO_DOC = 2 AND TIPO = 'L' AND DESCRIZION IN ('TAGLIO LASER', 'PIEGATURA') ORDER BY SQZ");
  ASSERT_EQ(l.rows(), 2);
  EXPECT_EQ(l.text(0, 0), "TAGLIO LASER");
  EXPECT_NEAR(l.value(0, 1).toDouble(), 0.06, 0.0001);
  EXPECT_DOUBLE_EQ(l.value(0, 2).toDouble(), 85);
  // The sale price covers the whole phase: 0.06 at 85 makes 5.1.
  EXPECT_NEAR(l.value(0, 3).toDouble(), 5.1, 0.0001);
  EXPECT_EQ(l.value(1, 4).toInt(), 0);
  // The product taken off: pieces and unit price 0.
  const db::Result h = cn->execute("SELECT NUMPROD, CODPROD FROM commesse.tbCom26 WHERE NUMERO_DOC = 2");
  EXPECT_EQ(h.value(0, 0).toInt(), 0);
  EXPECT_TRUE(h.text(0, 1).trimmed().isEmpty());
  EXPECT_DOUBLE_EQ(valore("SELECT PEZZI FROM tbListaNote26 WHERE NUMERO_DOC = 2").toDouble(), 0);
  // "AggDat" wrote the totals.
  const db::Result d = cn->execute("SELECT PREZZ_VEN1, COST_MAT, COST_LAV, DATAU FROM articoli.tbDist WHERE NUMERO = $1", {prodotto});
  EXPECT_DOUBLE_EQ(d.value(0, 0).toDouble(), 120.5);
  EXPECT_DOUBLE_EQ(d.value(0, 1).toDouble(), 100);
  EXPECT_DOUBLE_EQ(d.value(0, 2).toDouble(), 20.5);
  EXPECT_EQ(d.text(0, 3), "150326");
  // The article's own record takes the same 120.5 as its bill.
  EXPECT_DOUBLE_EQ(valoreIn("ARTICOLI", "SELECT PREZZ_VEN1 FROM tbArticoli WHERE NUMERO = $1", {prodotto}).toDouble(), 120.5);
}

TEST_F(SchedaProdottoTest, AQuotesSheetHasNoMachineDataAndSpeaksTheUsersLanguage) {
  {
    // A sheet with no caller is enough to compare its texts with the glossary, and the block
    // destroys it before the real one opens.
    frmCommSP f;
    test::OgniTestoNelGlossario(&f, GlossarioSchedaProdotto());
  }
  frmComm* q = scheda("Preventivi Produz.", "Tremilauno", 1);
  ASSERT_TRUE(q);
  // The language changes only after the quote's window is open, so the sheet is the dialog built
  // in English. Both globals are put back after the click, or later tests would run in English.
  DizUtente = "English";
  IdxLingua = "2";
  int fogli = 0;
  SetModalHook([&](QDialog* d) {
    auto* sp = qobject_cast<frmCommSP*>(d);
    ASSERT_TRUE(sp);
    ++fogli;
    // An empty DataField means the box is bound to no column, so nothing can be read or written
    // through it.
    EXPECT_TRUE(sp->MaskEdBox3->DataField().isEmpty()) << "no machine data on a quote";
    EXPECT_FALSE(sp->MaskEdBox3->isEnabled());
    EXPECT_TRUE(sp->Command10->isHidden());
    EXPECT_TRUE(sp->MaskEdBox24->isEnabled());
    test::NessunTestoItaliano(sp, GlossarioSchedaProdotto(), "2");
    EXPECT_EQ(sp->Label24->text(), "Product");
    QTest::keyClick(sp, Qt::Key_Escape);
  });
  q->ActiveBar23->Bands("Principale")->Tools("Scheda Prodotto")->Click();
  SetModalHook(nullptr);
  DizUtente = "Default";
  IdxLingua = "1";
  EXPECT_EQ(fogli, 1);
  EXPECT_EQ(conta("SELECT count(*) FROM tbListaNote26 WHERE NUMERO_DOC = 1 AND TIPO = 'P'"), 1);
  EXPECT_FALSE(q->RicalcoloSegnato()) << "an unchanged sheet leaves the totals alone";
}

TEST_F(SchedaProdottoTest, FromTheMachineDataExchangeNothingCanBeChanged) {
  frmComm* c = scheda("Commesse", "Tremila", 2);
  ASSERT_TRUE(c);
  // The caller's side of the sheet: window, header and row data, connection, caption and the
  // callback for a changed sheet. The callback fails the test if it ever runs.
  ChiamanteSchedaProdotto chi{c, c->DatMovCtl, c->DatMovvCtl, c->ConnessioneScheda(), "Invio Dati 4.0 ...", [] {
                                ADD_FAILURE() << "nothing was changed";
                              }};
  int fogli = 0;
  SetModalHook([&](QDialog* d) {
    auto* sp = qobject_cast<frmCommSP*>(d);
    ASSERT_TRUE(sp);
    ++fogli;
    for (QWidget* b : QList<QWidget*>{sp->Command1, sp->Command2, sp->Command3, sp->Command10})
      EXPECT_TRUE(b->isHidden()) << b->objectName().toStdString();
    for (QWidget* b : QList<QWidget*>{sp->MaskEdBox24, sp->MaskEdBox2, sp->MaskEdBox14, sp->MaskEdBox3, sp->Text2})
      EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    // "AggDat" stays available because it writes to the product and not to the job order; SetUp
    // granted the right it needs.
    EXPECT_TRUE(sp->Strumento("AggDat")->Enabled()) << "for users with the base right";
    QTest::keyClick(sp, Qt::Key_Escape);
  });
  ElabCommSP(new frmCommSP(c), chi, "3000", "2026", false);
  SetModalHook(nullptr);
  EXPECT_EQ(fogli, 1);
}

// "L.S." of the card: the list of the job order's call type on its row; one price
// staged and confirmed reaches the job order's rows.
TEST_F(SchedaProdottoTest, TheCardsSpecialListsAddTheChosenPrice) {
  const int prima = conta("SELECT count(*) FROM tbComm26 WHERE NUMERO_DOC = 2");
  frmComm* c = scheda("Commesse", "Tremila", 2);
  ASSERT_TRUE(c);
  int viste = 0;
  SetModalHook([&](QDialog* d) {
    auto* f = qobject_cast<frmCommLS*>(d);
    ASSERT_TRUE(f);
    ++viste;
    EXPECT_EQ(f->DatMov->Recordset()->Value("CODICE_TC").toInt(), 1) << "the list of the job order's call type";
    EXPECT_EQ(f->DatMovv->Recordset()->Value("CODDES").toString(), "CARP-01") << "on the job order's row";
    const int col = frmCommLS::ColonnaDi(f->GridMovv, "CAMPO4");
    // A column of 0 or less is refused here, before it could be used to build the index below.
    ASSERT_GT(col, 0);
    // The current cell is the choice: its row gives the article and its column which of the prices
    // is taken, here CAMPO4.
    f->GridMovv->setCurrentIndex(f->GridMovv->model()->index(f->GridMovv->currentIndex().row(), col));
    // Staging comes first and asks nothing; Esegui then puts its question and writes the staged
    // price to the job order.
    EXPECT_EQ(f->EseguiConf(), 0);
    boxes->answer(vbYes, DizionMsg(3));
    EXPECT_EQ(f->Esegui(), 0);
  });
  c->ActiveBar21->Bands("Principale")->Tools("L.S.")->Click();
  SetModalHook(nullptr);
  EXPECT_EQ(viste, 1);
  EXPECT_EQ(boxes->pending(), 0);
  EXPECT_EQ(c->DatMovvCtl->Recordset()->RecordCount(), prima + 1) << "the card's rows read again";
  // The highest SQZ is the row just added, so the check does not depend on how many rows the demo
  // job order has.
  const db::Result r = cn->execute("SELECT TIPO, CODICE, PREZZ_VEND FROM commesse.tbComm26 WHERE NUMERO_DOC = 2 ORDER BY SQZ DESC LIMIT 1");
  EXPECT_EQ(r.text(0, 0), "V");
  EXPECT_EQ(r.text(0, 1), "CARP-TELAIO");
  EXPECT_DOUBLE_EQ(r.value(0, 2).toDouble(), 2150);
}

}  // namespace
