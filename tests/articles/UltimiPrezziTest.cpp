// The card's last sale prices: the article's prices listed, nothing written; and
// the pruning of a customer's prices of an article to the five newest.
#include <gtest/gtest.h>

#include <QTest>

#include "core/windows/MdBloccoRecord.h"
#include "core/windows/CollForm.h"
#include "core/engine/ContestoDitta.h"
#include "core/engine/Globals.h"
#include "lookup/windows/pickers/MdUltimiPrezzi.h"
#include "lookup/windows/pickers/frmPrdUV.h"
#include "platform/db/Pool.h"
#include "platform/forms/Modal.h"
#include "tests/articles/ArticoliTest.h"

using namespace morvo;

namespace {

class UltimiPrezziTest : public test::ArticoliTest {
 protected:
  void SetUp() override {
    ArticoliTest::SetUp();
    vite = articolo("VITE-M8", "VITE INOX M8", 10);
    dado = articolo("DADO-M8", "DADO INOX M8", 10);
    connect("CLIENTI")->execute("INSERT INTO tbClienti (CODICE, NOMINATIVO) VALUES (7, 'ROSSI SPA'), (9, 'BIANCHI SRL')");
  }
  void TearDown() override {
    SetModalHook(nullptr);
    ArticoliTest::TearDown();
  }
  // A price of the customer for the article on a date ("dd-mm-yy"); its key.
  qlonglong prezzo(long cliente, long articolo, const char* data, double price, int ricarscon = 0) {
    return cn->execute("INSERT INTO tbUltVend (CODICE_CF, NUMERO, DATA, PREZZ_VEND, PREZZ_LIST, RICARSCON, TIPODOC, NUMDOC, OPERATORE) "
                       "VALUES ($1, $2, $3, $4, $4, $5, 'FT', 12, 'ROSSI') RETURNING SQZ",
                       {qlonglong(cliente), qlonglong(articolo), data, price, ricarscon})
        .value(0, 0)
        .toLongLong();
  }
  QString righe() {
    return valore("SELECT string_agg(SQZ || ':' || CODICE_CF || ':' || NUMERO || ':' || DATA || ':' || PREZZ_VEND, ',' ORDER BY SQZ) "
                  "FROM tbUltVend")
        .toString();
  }
  long vite = 0, dado = 0;
};

TEST_F(UltimiPrezziTest, TheCardListsTheArticlesPricesAndWritesNothing) {
  prezzo(7, vite, "10-01-24", 1.10);
  prezzo(9, vite, "12-02-24", 1.25);
  prezzo(7, vite, "15-03-24", 1.20);
  prezzo(7, dado, "15-03-24", 0.40);  // another article
  prezzo(7, vite, "16-03-24", 9.99, 1);  // a discount row: the card shows markup rows
  const QString before = righe();
  ASSERT_TRUE(apriFinestra());
  w->DatArticol->Recordset()->MoveFirst();
  w->DatArticol->Recordset()->Find("CODICE = 'VITE-M8'");
  w->SSTab1->setCurrentIndex(1);
  ASSERT_EQ(w->SSTab1->currentIndex(), 1);
  Tool* t = w->ActiveBar23->Bands("Principale")->Tools("Ultimi P.Vendita");
  ASSERT_TRUE(t->Enabled());
  bool shown = false;
  SetModalHook([&](QDialog* d) {
    auto* f = qobject_cast<frmPrdUV*>(d);
    ASSERT_TRUE(f);
    shown = true;
    EXPECT_EQ(CollForm.Find("Centocinqua"), f);
    EXPECT_EQ(f->Tag, QString("Ultimi Prezzi di Vendita (Magazzino)"));
    auto& rs = *f->DatUV->Recordset();
    rs.WaitFetched();
    QStringList seen;
    for (int i = 1; i <= rs.RecordCount(); ++i)
      seen << rs.ValueAt(i, rs.FieldIndex("X_CODICE_CF")).toString() + " " + rs.ValueAt(i, rs.FieldIndex("DATA")).toString();
    // By customer, then by date.
    EXPECT_EQ(seen, QStringList({"7 10-01-24", "7 15-03-24", "9 12-02-24"}));
    EXPECT_TRUE(f->Label1->text().contains("ROSSI SPA")) << f->Label1->text().toStdString();
    // The article's prices: nothing to choose, no bulk tools, no filters.
    Band* band = f->ActiveBarPrc->Bands("Principale");
    EXPECT_FALSE(band->Tools("Cancella")->Visible());
    for (const char* name : {"Scarica", "Scarica Corrisp.", "Stampa", "Nomin. Cli.", "Ins. Nomin."}) EXPECT_FALSE(band->Tools(name)->Visible()) << name;
    EXPECT_TRUE(band->Tools("Uscita")->Visible());
    EXPECT_FALSE(f->MaskEdBox52->isEnabled());
    QTest::mouseDClick(f->GridUV->viewport(), Qt::LeftButton);
    EXPECT_TRUE(f->isVisible());  // a double click chooses only from line entry
    QTest::keyClick(f, Qt::Key_Escape);
    EXPECT_FALSE(f->isVisible());
    EXPECT_TRUE(f->Tag.isEmpty());
  });
  t->Click();
  SetModalHook(nullptr);
  EXPECT_TRUE(shown);
  EXPECT_FALSE(CollForm.Find("Centocinqua"));
  EXPECT_EQ(righe(), before);
}

TEST_F(UltimiPrezziTest, PruningKeepsTheFiveNewestAndLeavesALockedRowIntact) {
  // Eight prices, keys not in date order; another customer's and another article's stay.
  const char* dates[] = {"05-01-24", "01-01-24", "20-03-24", "10-02-24", "03-01-24", "15-03-24", "01-04-24", "28-02-24"};
  QList<qlonglong> keys;
  for (int i = 0; i < 8; ++i) keys << prezzo(7, vite, dates[i], 1 + i);
  const qlonglong other = prezzo(9, vite, "01-01-23", 5);
  const qlonglong otherArticle = prezzo(7, dado, "01-01-23", 5);
  // The three oldest are 01-01, 03-01 and 05-01; another workstation edits 03-01.
  come("BIANCHI", "PC-MAGAZZINO");
  auto held = std::make_shared<db::Recordset>();
  held->Open("SELECT * FROM tbUltVend WHERE SQZ = " + QString::number(keys[4]), info("ARTICOLI"));
  int mode = 1;
  QString field = "SQZ";
  bool lock = false;
  ASSERT_EQ(BlockDBAdo(mode, *held, field, lock), 0);
  const QString heldRow = valore("SELECT row_to_json(t)::text FROM tbUltVend t WHERE SQZ = $1", {keys[4]}).toString();
  come("ROSSI", "PC-UFFICIO");

  auto c = db::Acquire(info("ARTICOLI"));
  EXPECT_EQ(PotaUltimiPrezzi(*c, 7, vite, ContestoDaGlobali()), 2);
  EXPECT_EQ(conta("SELECT count(*) FROM tbUltVend WHERE CODICE_CF = 7 AND NUMERO = $1", {qlonglong(vite)}), 6);
  for (int i : {0, 1}) EXPECT_EQ(conta("SELECT count(*) FROM tbUltVend WHERE SQZ = $1", {keys[i]}), 0) << dates[i];
  for (int i : {2, 3, 5, 6, 7}) EXPECT_EQ(conta("SELECT count(*) FROM tbUltVend WHERE SQZ = $1", {keys[i]}), 1) << dates[i];
  EXPECT_EQ(valore("SELECT row_to_json(t)::text FROM tbUltVend t WHERE SQZ = $1", {keys[4]}).toString(), heldRow);
  EXPECT_EQ(conta("SELECT count(*) FROM tbUltVend WHERE SQZ IN ($1, $2)", {other, otherArticle}), 2);

  // Once the other workstation lets go, the next pruning takes it too.
  int keep = 0;
  SBlockDBAdo(*held, keep, lock);
  EXPECT_EQ(PotaUltimiPrezzi(*c, 7, vite, ContestoDaGlobali()), 1);
  EXPECT_EQ(conta("SELECT count(*) FROM tbUltVend WHERE CODICE_CF = 7 AND NUMERO = $1", {qlonglong(vite)}), 5);
  EXPECT_EQ(PotaUltimiPrezzi(*c, 7, vite, ContestoDaGlobali()), 0);
}

}  // namespace
