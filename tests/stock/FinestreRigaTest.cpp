// The lookup windows the line-entry dialog opens for the line: the customer's last
// sale prices (pruned to the five newest, a chosen one carried into the line) and the
// article's table of values (a picked cell becomes the price).
#include <gtest/gtest.h>

#include <QTest>

#include "lookup/windows/pickers/MdSeekAA.h"
#include "lookup/windows/pickers/frmPrdDB.h"
#include "lookup/windows/pickers/frmPrdUV.h"
#include "stock/windows/InterfacceStock.h"
#include "stock/windows/RegistraFinestreSeekA.h"
#include "stock/windows/frmSeekA/SeekAInterno.h"
#include "stock/windows/frmSeekA/frmSeekA.h"
#include "tests/stock/SeekATest.h"

using namespace morvo;

namespace {

// Both tests set `other` to a handler that works the dialog opened on top of the line entry. It
// runs inside the click that opens the dialog, so the checks placed after that click read what the
// dialog carried back into the line.
class FinestreRigaTest : public test::SeekATest {
 protected:
  void SetUp() override {
    SeekATest::SetUp();
    vite = articolo("VITE-M8", "VITE INOX M8", 10);
    RegistraFinestreSeekA();
  }
  void TearDown() override {
    // NewFrmSeekA is global: left set, it would outlive this test and reach the next one in the
    // same process.
    NewFrmSeekA = nullptr;
    SeekATest::TearDown();
  }
  long vite = 0;
};

TEST_F(FinestreRigaTest, TheLastSalePricesKeepTheFiveNewestAndTheChosenPriceGoesIntoTheLine) {
  // Neither inserted in date order nor sortable as text. Compared as text the five highest would
  // include 05-01-24 and leave out 01-03-24, so the pruning has to compare real dates.
  const char* dates[] = {"05-01-24", "01-01-24", "20-03-24", "10-02-24", "03-01-24", "15-03-24", "01-03-24", "28-02-24"};
  // The price 1.5 + i tells the rows apart: 20-03-24 has i = 2 and so 3.5.
  for (int i = 0; i < 8; ++i)
    esegui("INSERT INTO tbUltVend (CODICE_CF, NUMERO, DATA, PREZZ_LIST, SCON_RICAR, SCONTO1, SCONTO2, PREZZ_VEND, RICARSCON) "
           "VALUES (5, $1, $2, $3, 10, 5, 0, $3, 1)",
           {qlonglong(vite), dates[i], 1.5 + i});
  test::ChiamanteProva* doc =
      documento("Sei", "tbMovOC", {{"TIPO_CAUS", "X"}, {"CLFR_CAUS", "C"}, {"RICARSCON", 1}, {"ULTVEND", 1}, {"CODICE_CF", 5}});
  bool listed = false;
  other = [&](QDialog* d) {
    auto* f = qobject_cast<frmPrdUV*>(d);
    ASSERT_TRUE(f);
    listed = true;
    EXPECT_EQ(f->Tag, QString("Ultimi Prezzi di Vendita (Articoli)"));
    auto& rs = *f->DatUV->Recordset();
    // The count and the move to the last row need the whole set, so the fetch is awaited first.
    rs.WaitFetched();
    EXPECT_EQ(rs.RecordCount(), 5);
    rs.MoveLast();  // the newest: 20-03-24, list price 3.5
    EXPECT_EQ(rs.Value("DATA").toString(), QString("20-03-24"));
    // Despite its name, clicking the tool Cancella here takes the current row's price into the
    // line.
    Tool* choose = f->ActiveBarPrc->Bands("Principale")->Tools("Cancella");
    ASSERT_TRUE(choose->Visible());
    choose->Click();
  };
  scegli(doc, "6", [&](frmSeekA* f) {
    digita(f->MaskEdBox6, "VITE");
    quantita(f, "2");
    f->Strumento("Ultimi P. Vend.")->Click();
    EXPECT_TRUE(listed);
    EXPECT_DOUBLE_EQ(seeka::Numero(f->MaskEdBox2->text()), 3.5);
    EXPECT_DOUBLE_EQ(seeka::Numero(f->MaskEdBox3->text()), 10);
    EXPECT_DOUBLE_EQ(seeka::Numero(f->MaskEdBox9->text()), 5);
    tasto(Qt::Key_Escape);
  });
  // Eight rows went in, so the pruning is done in the table itself and not just in the list shown.
  EXPECT_EQ(conta("SELECT count(*) FROM tbUltVend WHERE CODICE_CF = 5 AND NUMERO = $1", {qlonglong(vite)}), 5);
  EXPECT_EQ(conta("SELECT count(*) FROM tbUltVend WHERE DATA IN ('01-01-24', '03-01-24', '05-01-24')"), 0);
}

TEST_F(FinestreRigaTest, ACellOfTheTableOfValuesBecomesThePrice) {
  esegui("INSERT INTO tbXConf (NUMERO, TITOLO, RIGA, COLONNA, CAMPO1, CAMPO2) VALUES ($1, 'PREZZI', 'LUNGHEZZA', 'DIAMETRO', '6', '8')",
         {qlonglong(vite)});
  // CAMPO0 holds the row heading and CAMPO1 and CAMPO2 the cells under 6 and 8. Row 30, column 8
  // is the text '0,21', which must reach the line as 0.21.
  esegui("INSERT INTO tbXDati (NUMERO, CAMPO0, CAMPO1, CAMPO2) VALUES ($1, '20', '0,12', '0,15'), ($1, '30', '0,18', '0,21')",
         {qlonglong(vite)});
  test::ChiamanteProva* doc = documento("Sei", "tbMovOC", {{"TIPO_CAUS", "X"}, {"CLFR_CAUS", "C"}, {"RICARSCON", 1}, {"CODICE_CF", 5}});
  other = [&](QDialog* d) {
    auto* f = qobject_cast<frmPrdDB*>(d);
    ASSERT_TRUE(f);
    f->MaskEdBox1->setText("30");
    f->MaskEdBox2->setText("8");
    // CercaCella has to come before F2: it finds the cell for 30 and 8, and the key then takes
    // that cell.
    f->CercaCella();
    QTest::keyClick(f->GridMovv, Qt::Key_F2);
  };
  scegli(doc, "6", [&](frmSeekA* f) {
    digita(f->MaskEdBox6, "VITE");
    ASSERT_TRUE(f->Command1->isEnabled());
    f->Command1->click();
    EXPECT_DOUBLE_EQ(seeka::Numero(f->MaskEdBox2->text()), 0.21);
    EXPECT_DOUBLE_EQ(seeka::Numero(f->MaskEdBox1->text()), 1);
    tasto(Qt::Key_Escape);
  });
}

}  // namespace
