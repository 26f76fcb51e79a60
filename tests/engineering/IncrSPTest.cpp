// The production-sheet increments by customer as a user works them: a new row of a
// customer edited under its lock (another workstation refused, naming the holder), a
// note cut to 20 characters and an emptied start date, the deletion.
#include <gtest/gtest.h>

#include "core/engine/Globals.h"
#include "core/windows/CollForm.h"
#include "engineering/windows/frmProdArtSPIN.h"
#include "tests/engineering/IngegneriaTest.h"

using namespace morvo;

namespace {

class IncrSPTest : public test::IngegneriaTest {
 protected:
  void SetUp() override {
    IngegneriaTest::SetUp();
    NomUtente = "ADMIN";
    DataLav = "150326";
  }
  QVariant prod(const QString& sql, const QVariantList& p = {}) const { return valoreIn("PRODUZ", sql, p); }
  static void cella(DataGrid* g, int row, int col, const QString& text) {
    ASSERT_TRUE(g->model()->setData(g->model()->index(row, col), text, Qt::EditRole)) << text.toStdString();
    eventi();
  }
};

TEST_F(IncrSPTest, ANewIncrementEditedUnderItsLockKeepsTwentyCharactersAndAStartDate) {
  apri();
  menu("Utilità", "Schede Produzione Increm.")->Click();
  eventi();
  auto* w = finestra<frmProdArtSPIN>();
  ASSERT_TRUE(w);
  EXPECT_EQ(CollForm.Find("Duemilaventd"), w);
  EXPECT_FALSE(menu("Utilità", "Schede Produzione Increm.")->Enabled());
  EXPECT_FALSE(w->Strumento("Aggiorna")->Enabled());
  vaiA(w->DatCF, "CODICE", 2);
  eventi();
  // The demo's two rows of customer 2.
  EXPECT_EQ(w->DatIncr->Recordset()->RecordCount(), 2);

  w->Strumento("Neww")->Click();
  eventi();
  ASSERT_TRUE(w->Editando());
  EXPECT_FALSE(w->GridCF->isEnabled());
  EXPECT_FALSE(w->Strumento("Neww")->Enabled());
  const qlonglong sqz = w->DatIncr->Recordset()->Value("SQZ").toLongLong();
  EXPECT_EQ(prod("SELECT concat_ws('|', CODICE_CF, DATA1) FROM tbSdPrdIncr WHERE SQZ = $1", {sqz}).toString(), "2|150326");
  // Another workstation cannot take the row.
  auto other = connect("PRODUZ");
  EXPECT_FALSE(other->TryLock(db::RecordKey(*other, "produz.tbsdprdincr", QString::number(sqz))));
  // A 25-character note and an emptied start of validity, then "Modifica" saves.
  const int r = w->DatIncr->Recordset()->AbsolutePosition() - 1;
  cella(w->GridIncr, r, 6, "NOTA DI VENTICINQUE CARAT");
  // A start of validity that is no date keeps the cell's value; one typed with dashes
  // is kept as its six digits.
  boxes->answer(vbOK, msg(222));
  EXPECT_FALSE(w->GridIncr->model()->setData(w->GridIncr->model()->index(r, 4), "310226", Qt::EditRole));
  EXPECT_EQ(boxes->pending(), 0);
  cella(w->GridIncr, r, 4, "01-04-26");
  EXPECT_EQ(w->DatIncr->Recordset()->Value("DATA1").toString(), "010426");
  cella(w->GridIncr, r, 4, "");
  w->Strumento("Modifica")->Click();
  eventi();
  EXPECT_FALSE(w->Editando());
  EXPECT_EQ(prod("SELECT concat_ws('|', NOTE, DATA1) FROM tbSdPrdIncr WHERE SQZ = $1", {sqz}).toString(), "NOTA DI VENTICINQUE |150326");
  EXPECT_TRUE(other->TryLock(db::RecordKey(*other, "produz.tbsdprdincr", QString::number(sqz))));
  other->UnlockAll();
  // The deletion.
  ASSERT_TRUE(VaiA(*w->DatIncr->Recordset(), "SQZ", sqz));
  boxes->answer(vbYes, msg(3));
  w->Strumento("Cancc")->Click();
  EXPECT_EQ(boxes->pending(), 0);
  EXPECT_EQ(prod("SELECT count(*) FROM tbSdPrdIncr WHERE SQZ = $1", {sqz}).toInt(), 0);
  chiudi(w);
  EXPECT_TRUE(menu("Utilità", "Schede Produzione Increm.")->Enabled());
}

TEST_F(IncrSPTest, WithoutTheSearchStatementTheLoadedCustomerListIsSearchedInPlace) {
  CnfQrySelCF = false;
  apri();
  menu("Utilità", "Schede Produzione Increm.")->Click();
  eventi();
  auto* w = finestra<frmProdArtSPIN>();
  ASSERT_TRUE(w);
  const int clienti = w->DatCF->Recordset()->RecordCount();
  ASSERT_GT(clienti, 1);
  const QString nome = valoreIn("CLIENTI", "SELECT NOMINATIVO FROM tbClienti WHERE CODICE = 2").toString();
  ASSERT_FALSE(nome.isEmpty());
  w->MaskFF2->setText(nome.left(6));
  w->ElabRic(w->MaskFF2, "NOMINATIVO");
  eventi();
  // The list keeps every customer and stands on the first one of that name.
  EXPECT_EQ(w->DatCF->Recordset()->RecordCount(), clienti);
  EXPECT_TRUE(w->DatCF->Recordset()->Value("NOMINATIVO").toString().startsWith(nome.left(6), Qt::CaseInsensitive));
  // The customer's increments follow.
  const qlonglong codice = w->DatCF->Recordset()->Value("CODICE").toLongLong();
  EXPECT_EQ(w->DatIncr->Recordset()->RecordCount(), prod("SELECT count(*) FROM tbSdPrdIncr WHERE CODICE_CF = $1", {codice}).toInt());
  chiudi(w);
}

}  // namespace
