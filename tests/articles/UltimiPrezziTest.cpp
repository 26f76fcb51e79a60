// The card's last sale prices: the article's prices listed, nothing written; and
// the pruning of a customer's prices of an article to the five newest.
#include <gtest/gtest.h>

#include <QTest>

#include "core/windows/MdBloccoRecord.h"
#include "core/windows/CollForm.h"
#include "core/engine/ContestoDitta.h"
#include "core/engine/Globals.h"
#include "lookup/windows/pickers/VisUltimiPrezzi.h"
#include "lookup/windows/pickers/frmPrdUV.h"
#include "platform/db/Pool.h"
#include "platform/forms/Modal.h"
#include "platform/forms/MsgBox.h"
#include "core/engine/MdConn.h"
#include "core/engine/MdDiz.h"
#include "lookup/engine/MdUltimiPrezzi.h"
#include "tests/articles/ArticoliTest.h"

using namespace morvo;

namespace {

// Each test starts with articles vite and dado and customers 7 and 9. The tests add price rows
// through prezzo and compare the table before and after through righe or counts.
class UltimiPrezziTest : public test::ArticoliTest {
 protected:
  void SetUp() override {
    ArticoliTest::SetUp();
    vite = articolo("VITE-M8", "VITE INOX M8", 10);
    dado = articolo("DADO-M8", "DADO INOX M8", 10);
    connect("CLIENTI")->execute("INSERT INTO tbClienti (CODICE, NOMINATIVO) VALUES (7, 'ROSSI SPA'), (9, 'BIANCHI SRL')");
  }
  // The hook goes before the base fixture is torn down. It can hold references to a test's local
  // variables, and a test left early would not have cleared it itself.
  void TearDown() override {
    SetModalHook(nullptr);
    ArticoliTest::TearDown();
  }
  // A price of the customer for the article on a date ("dd-mm-yy"); its key.
  qlonglong prezzo(long cliente, long articolo, const char* data, double price, int ricarscon = 0) {
    // One price fills both PREZZ_VEND and PREZZ_LIST, so a new row starts with its total equal to
    // its list price. RICARSCON 0 makes a markup row, 1 a discount row. The fixed document and
    // operator values are read back in Label4 by the menu test.
    return cn->execute("INSERT INTO tbUltVend (CODICE_CF, NUMERO, DATA, PREZZ_VEND, PREZZ_LIST, RICARSCON, TIPODOC, NUMDOC, OPERATORE) "
                       "VALUES ($1, $2, $3, $4, $4, $5, 'FT', 12, 'ROSSI') RETURNING SQZ",
                       {qlonglong(cliente), qlonglong(articolo), data, price, ricarscon})
        .value(0, 0)
        .toLongLong();
  }
  // A snapshot of the table as one text, ordered by key so that two snapshots compare directly. It
  // covers key, customer, article, date and total; a change to another column does not show in it.
  QString righe() {
    return valore("SELECT string_agg(SQZ || ':' || CODICE_CF || ':' || NUMERO || ':' || DATA || ':' || PREZZ_VEND, ',' ORDER BY SQZ) "
                  "FROM tbUltVend")
        .toString();
  }
  long vite = 0, dado = 0;
};

TEST_F(UltimiPrezziTest, TheCardListsTheArticlesPricesAndWritesNothing) {
  // Customers are entered as 7, 9, 7, so the order of entry differs from the order expected in the
  // list.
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
  // The checks on the window run inside the hook, during Click. If no window came up they would be
  // skipped silently, so this flag is tested afterwards.
  bool shown = false;
  SetModalHook([&](QDialog* d) {
    auto* f = qobject_cast<frmPrdUV*>(d);
    // A failed ASSERT leaves only the lambda, not the test. The flag then stays false and the
    // check after Click fails too.
    ASSERT_TRUE(f);
    shown = true;
    // While open from the card the window is registered under this key, and it must be gone from
    // CollForm after closing. The window opened from the menu uses another key, "Cinquecento".
    EXPECT_EQ(CollForm.Find("Centocinqua"), f);
    EXPECT_EQ(f->Tag, QString("Ultimi Prezzi di Vendita (Magazzino)"));
    auto& rs = *f->DatUV->Recordset();
    // Rows arrive in the background, so the count is complete only after this wait. Positions in
    // the recordset run from 1.
    rs.WaitFetched();
    QStringList seen;
    for (int i = 1; i <= rs.RecordCount(); ++i)
      seen << rs.ValueAt(i, rs.FieldIndex("X_CODICE_CF")).toString() + " " + rs.ValueAt(i, rs.FieldIndex("DATA")).toString();
    // By customer, then by date.
    EXPECT_EQ(seen, QStringList({"7 10-01-24", "7 15-03-24", "9 12-02-24"}));
    // The current row is the first of the list, which belongs to customer 7.
    EXPECT_TRUE(f->Label1->text().contains("ROSSI SPA")) << f->Label1->text().toStdString();
    // The article's prices: nothing to choose, no bulk tools, no filters.
    Band* band = f->ActiveBarPrc->Bands("Principale");
    EXPECT_FALSE(band->Tools("Cancella")->Visible());
    for (const char* name : {"Scarica", "Scarica Corrisp.", "Stampa", "Nomin. Cli.", "Ins. Nomin."}) EXPECT_FALSE(band->Tools(name)->Visible()) << name;
    EXPECT_TRUE(band->Tools("Uscita")->Visible());
    EXPECT_FALSE(f->MaskEdBox52->isEnabled());
    QTest::mouseDClick(f->GridUV->viewport(), Qt::LeftButton);
    EXPECT_TRUE(f->isVisible());  // a double click chooses only from line entry
    // Escape must both close the window and clear its Tag, the text that marked it as opened from
    // the card.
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
  // Neither keys nor prices follow the dates. The three lowest keys are indexes 0, 1 and 2, while
  // the three oldest dates are indexes 1, 4 and 0, so pruning by key or by price would fail the
  // checks below.
  for (int i = 0; i < 8; ++i) keys << prezzo(7, vite, dates[i], 1 + i);
  const qlonglong other = prezzo(9, vite, "01-01-23", 5);
  const qlonglong otherArticle = prezzo(7, dado, "01-01-23", 5);
  // The three oldest are 01-01, 03-01 and 05-01; another workstation edits 03-01.
  come("BIANCHI", "PC-MAGAZZINO");
  // The row is locked under the identity set just before. This recordset and the lock variable
  // must live until SBlockDBAdo, which releases the lock through both of them.
  auto held = std::make_shared<db::Recordset>();
  held->Open("SELECT * FROM tbUltVend WHERE SQZ = " + QString::number(keys[4]), info("ARTICOLI"));
  int mode = 1;
  QString field = "SQZ";
  bool lock = false;
  ASSERT_EQ(BlockDBAdo(mode, *held, field, lock), 0);
  // The whole row is captured after locking, so anything the lock itself writes is already in the
  // text. The later comparison then shows only what the pruning did.
  const QString heldRow = valore("SELECT row_to_json(t)::text FROM tbUltVend t WHERE SQZ = $1", {keys[4]}).toString();
  come("ROSSI", "PC-UFFICIO");

  auto c = db::Acquire(info("ARTICOLI"));
  // The result is the number of rows deleted. Three of the eight are due, the locked one is
  // skipped without an error, so 2 go and 6 stay.
  EXPECT_EQ(PotaUltimiPrezzi(*c, 7, vite, ContestoDaGlobali()), 2);
  EXPECT_EQ(conta("SELECT count(*) FROM tbUltVend WHERE CODICE_CF = 7 AND NUMERO = $1", {qlonglong(vite)}), 6);
  for (int i : {0, 1}) EXPECT_EQ(conta("SELECT count(*) FROM tbUltVend WHERE SQZ = $1", {keys[i]}), 0) << dates[i];
  // The five newest: 20-03, 10-02, 15-03, 01-04 and 28-02. The locked index 4 is checked
  // separately, column by column.
  for (int i : {2, 3, 5, 6, 7}) EXPECT_EQ(conta("SELECT count(*) FROM tbUltVend WHERE SQZ = $1", {keys[i]}), 1) << dates[i];
  EXPECT_EQ(valore("SELECT row_to_json(t)::text FROM tbUltVend t WHERE SQZ = $1", {keys[4]}).toString(), heldRow);
  EXPECT_EQ(conta("SELECT count(*) FROM tbUltVend WHERE SQZ IN ($1, $2)", {other, otherArticle}), 2);

  // Once the other workstation lets go, the next pruning takes it too.
  int keep = 0;
  SBlockDBAdo(*held, keep, lock);
  EXPECT_EQ(PotaUltimiPrezzi(*c, 7, vite, ContestoDaGlobali()), 1);
  EXPECT_EQ(conta("SELECT count(*) FROM tbUltVend WHERE CODICE_CF = 7 AND NUMERO = $1", {qlonglong(vite)}), 5);
  // With five rows left there is nothing more to prune, so a repeated call deletes nothing.
  EXPECT_EQ(PotaUltimiPrezzi(*c, 7, vite, ContestoDaGlobali()), 0);
}

// ---- The window of every customer's prices ---------------------------------------------

TEST(TotaleUltimaVenditaTest, TheTotalFollowsThePricingMode) {
  // Amounts are built from text, so 0.1 and 19.99 do not pass through a binary double first.
  const auto D = [](const char* testo) { return Denaro::DaTesto(QString::fromLatin1(testo)); };
  // In each case p holds the list price, the rate, true for discount or false for markup, three
  // percentages and three factors. A factor of 0 counts as absent, not as a multiplication by
  // zero: 100 plus 10% is 110, times 2 is 220. Discounts apply one after another: 200 less 50% is
  // 100, less 10% is 90, less 10% is 81.
  struct Caso {
    const char* what;
    PrezziUltimaVendita p;
    const char* totale;
  } casi[] = {
      {"markup 10 then factor 2", {D("100"), 1, false, 10, std::nullopt, std::nullopt, 2, 0, 0}, "220"},
      {"discount 10 then 5, third empty", {D("100"), 1, true, 10, 5.0, std::nullopt, 0, 0, 0}, "85.5"},
      {"first percentage empty: base times factors", {D("100"), 1, true, 0, std::nullopt, std::nullopt, 2, 1.5, 0}, "300"},
      {"markup ignores the second and third discounts", {D("100"), 1, false, 10, 50.0, 50.0, 0, 0, 0}, "110"},
      {"rate times list, rounded half up", {D("10"), 1.2345, true, 0, std::nullopt, std::nullopt, 0, 0, 0}, "12.35"},
      {"all three discounts", {D("200"), 1, true, 50, 10.0, 10.0, 0, 0, 0}, "81"},
      {"0.1 + 0.2 at 1/3 discount", {D("0.1") + D("0.2"), 1, true, 100.0 / 3, std::nullopt, std::nullopt, 0, 0, 0}, "0.2"},
      {"19.99 at rate 1.005, half up", {D("19.99"), 1.005, true, 0, std::nullopt, std::nullopt, 0, 0, 0}, "20.09"},
  };
  // The total is rounded to 2 decimals and compared as text without trailing zeros, so 85.50 is
  // expected as "85.5" and 220.00 as "220".
  for (const Caso& c : casi) EXPECT_EQ(TotaleUltimaVendita(c.p, 2).testo(), QString(c.totale)) << c.what;
}

// The same data, with the window opened from the main menu. That window is not modal, so a test
// drives it directly after apriMenu returns, without a modal hook, and closes it itself.
class UltimiPrezziMenuTest : public UltimiPrezziTest {
 protected:
  // The main window must exist before its tool can be clicked, and RegistraUltimiPrezzi comes
  // before the click. The result is null when no such window is registered, so callers assert it
  // first.
  frmPrdUV* apriMenu() {
    apriPrincipale();
    RegistraUltimiPrezzi();
    menuTool()->Click();
    return qobject_cast<frmPrdUV*>(CollForm.Find("Cinquecento"));
  }
  Tool* menuTool() { return main->ActiveBarPrc->Bands("Mag-Ord")->Tools("Ultimi Prezzi Vendita"); }
  // The keys of the listed rows, in the list's own order. The wait is needed because RecordCount
  // is read right after.
  static QStringList elenco(frmPrdUV* f) {
    auto& rs = *f->DatUV->Recordset();
    rs.WaitFetched();
    QStringList out;
    for (int i = 1; i <= rs.RecordCount(); ++i) out << rs.ValueAt(i, rs.FieldIndex("SQZ")).toString();
    return out;
  }
  // The wait lets FindKey look through the complete list. Moving the recordset also refreshes the
  // labels and column captions, which the tests read straight afterwards.
  static void vai(frmPrdUV* f, qlonglong sqz) {
    f->DatUV->Recordset()->WaitFetched();
    f->DatUV->Recordset()->FindKey("SQZ", sqz);
  }
  // Another workstation editing one price row.
  std::shared_ptr<db::Recordset> tieni(qlonglong sqz) {
    // The lock is taken as one workstation, then the identity is switched back, so that the window
    // under test meets a lock that is not its own.
    come("BIANCHI", "PC-MAGAZZINO");
    auto held = std::make_shared<db::Recordset>();
    held->Open("SELECT * FROM tbUltVend WHERE SQZ = " + QString::number(sqz), InfoCatalogo("ARTICOLI"));
    int mode = 1;
    QString field = "SQZ";
    // EXPECT rather than ASSERT, because an ASSERT cannot be used in a function that returns a
    // value.
    EXPECT_EQ(BlockDBAdo(mode, *held, field, heldLock), 0);
    come("ROSSI", "PC-UFFICIO");
    return held;
  }
  // Needs the recordset that tieni returned, together with the flag tieni passed when locking.
  void lascia(std::shared_ptr<db::Recordset>& held) {
    int keep = 0;
    SBlockDBAdo(*held, keep, heldLock);
  }
  // Shared by tieni and lascia. There is one flag, so a test holds one row at a time.
  bool heldLock = false;
};

TEST_F(UltimiPrezziMenuTest, OpenedFromItsMenuToolTheWindowShowsTheRowAndGivesTheToolBack) {
  // The street has 31 characters, more than the label shows. The cut falls inside the second VIA,
  // leaving "VIA ROMA 1 ANGOLO VI".
  connect("CLIENTI")->execute("UPDATE tbClienti SET CAP = '20100', INDIRIZZO = 'VIA ROMA 1 ANGOLO VIA MILANO 22', LOCALITA = 'MILANO', "
                              "PROVINCIA = 'MI', PERS_RIF = 'MARIO', TELEFONO = '02 123456' WHERE CODICE = 7");
  // A province of blanks must count as empty, or the address label would show empty brackets.
  connect("CLIENTI")->execute("UPDATE tbClienti SET PROVINCIA = '  ' WHERE CODICE = 9");
  const qlonglong pag = connect("VARIE")->execute("INSERT INTO tbPagam (TIPO) VALUES ('RIMESSA DIRETTA') RETURNING CODICE_PAG").value(0, 0).toLongLong();
  const qlonglong a = prezzo(7, vite, "10-01-24", 1.10, 1);
  const qlonglong b = prezzo(9, dado, "12-02-24", 0.40, 0);
  // Customer 0 has no record in tbClienti. Its name and address must be blank, while the document
  // and payment still show.
  const qlonglong none = prezzo(0, vite, "15-03-24", 2.00, 1);
  cn->execute("UPDATE tbUltVend SET CODICE_PAG = $1 WHERE SQZ IN ($2, $3)", {pag, a, none});
  frmPrdUV* f = apriMenu();
  ASSERT_TRUE(f);
  EXPECT_TRUE(f->Menu());
  EXPECT_FALSE(f->isModal());
  // The tool is disabled while its window is open and must be enabled again once the window has
  // closed.
  EXPECT_FALSE(menuTool()->Enabled());
  EXPECT_EQ(elenco(f).size(), 3);
  Band* band = f->ActiveBarPrc->Bands("Principale");
  for (const char* t : {"Cancella", "Scarica", "Scarica Corrisp.", "Stampa", "Ins. Nomin.", "Uscita"}) EXPECT_TRUE(band->Tools(t)->Visible()) << t;

  vai(f, a);
  EXPECT_EQ(f->Label1->text(), "ROSSI SPA");
  EXPECT_EQ(f->Label2->text(), "20100 VIA ROMA 1 ANGOLO VI MILANO (MI)");  // 20 characters of the street
  EXPECT_EQ(f->Label3->text(), "MARIO - 02 123456");
  EXPECT_EQ(f->Label4->text(), DizionMsg(1015) + " FT  " + DizionMsg(952) + " 12 - 10-01-24 (ROSSI)");
  EXPECT_EQ(f->Label6->text(), "RIMESSA DIRETTA");
  EXPECT_TRUE(f->Label5->text().isEmpty());
  // The columns depend on the current row's RICARSCON. Row a has 1, so column 3 carries message
  // 1114 and column 5 shows; row b has 0, so the captions change and columns 5 and 6 are hidden.
  EXPECT_EQ(f->GridUV->Column(3).Caption, DizionMsg(1114));
  EXPECT_TRUE(f->GridUV->Column(5).Visible);
  // A row of the other pricing mode, whose customer has a province of blanks and no payment.
  vai(f, b);
  EXPECT_EQ(f->Label1->text(), "BIANCHI SRL");
  EXPECT_FALSE(f->Label2->text().contains("("));
  EXPECT_TRUE(f->Label6->text().isEmpty());
  EXPECT_EQ(f->GridUV->Column(3).Caption, DizionMsg(1116));
  EXPECT_EQ(f->GridUV->Column(4).Caption, DizionMsg(1117));
  EXPECT_FALSE(f->GridUV->Column(5).Visible);
  EXPECT_FALSE(f->GridUV->Column(6).Visible);
  // And back: the columns follow every move.
  vai(f, none);
  EXPECT_TRUE(f->Label1->text().isEmpty());
  EXPECT_TRUE(f->Label2->text().isEmpty());
  EXPECT_EQ(f->Label6->text(), "RIMESSA DIRETTA");
  EXPECT_TRUE(f->Label4->text().contains("15-03-24"));
  EXPECT_EQ(f->GridUV->Column(3).Caption, DizionMsg(1114));
  EXPECT_TRUE(f->GridUV->Column(5).Visible);

  // The pointer turns null when the window is destroyed, which tells a deleted window from a
  // merely hidden one. After the click f must not be used.
  QPointer<frmPrdUV> gone(f);
  band->Tools("Uscita")->Click();
  // A deferred deletion normally waits for the event loop. This carries it out now, so the next
  // line can check it.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(gone.isNull());
  EXPECT_FALSE(CollForm.Find("Cinquecento"));
  EXPECT_TRUE(menuTool()->Enabled());
}

TEST_F(UltimiPrezziMenuTest, TheFiltersAreValuesAndTypedWildcardsMatchOnlyThemselves) {
  CnfQrySel = true;
  const qlonglong v1 = prezzo(7, vite, "10-01-24", 1.10);
  const qlonglong v2 = prezzo(9, vite, "20-02-24", 1.20);
  const qlonglong d1 = prezzo(7, dado, "15-03-24", 0.40);
  frmPrdUV* f = apriMenu();
  ASSERT_TRUE(f);
  // Dates are typed as day, month and year without separators. The range 010224 to 310324 takes
  // 20-02-24 and 15-03-24 and leaves out 10-01-24. In the last case the filters combine: the code
  // leaves v1 and v2, and customer 9 leaves v2 alone.
  const struct {
    const char *code, *descr, *from, *to, *customer;
    QStringList rows;
  } casi[] = {
      {"VITE", "", "", "", "", {QString::number(v1), QString::number(v2)}},
      {"VITE_", "", "", "", "", {}},  // "_" is no wildcard: "VITE-M8" does not begin with "VITE_"
      {"", "DADO INOX", "", "", "", {QString::number(d1)}},
      {"", "INOX M8", "", "", "", {}},  // the first word is the beginning of the description
      {"", "VITE' OR 1=1 --", "", "", "", {}},
      {"", "", "010224", "310324", "", {QString::number(v2), QString::number(d1)}},
      {"", "", "010124", "", "", {QString::number(v1), QString::number(v2), QString::number(d1)}},  // half a range filters nothing
      {"", "", "", "", "7", {QString::number(v1), QString::number(d1)}},
      {"VITE", "", "010124", "311224", "9", {QString::number(v2)}},
  };
  for (const auto& c : casi) {
    // Each round sets all five boxes, the empty ones too, so no filter carries over from the
    // previous case.
    f->MaskEdBox52->setText(c.code);
    f->MaskEdBox53->setText(c.descr);
    f->MaskEdBox1->SetText(c.from);
    f->MaskEdBox2->SetText(c.to);
    f->Text2->setText(c.customer);
    ASSERT_TRUE(f->VerSql()) << c.code << "/" << c.descr;
    // Both sides are sorted as text, because which rows are listed is tested here, not their
    // order.
    QStringList got = elenco(f);
    got.sort();
    QStringList want = c.rows;
    want.sort();
    EXPECT_EQ(got, want) << c.code << "/" << c.descr << "/" << c.from << "/" << c.customer;
  }
  // A bad date is told and the list stays as it was.
  const QStringList before = elenco(f);
  f->MaskEdBox52->clear();
  // 31 February and 45 February do not exist. The answer to the message is queued before VerSql,
  // since the box comes up during the call.
  f->MaskEdBox1->SetText("310224");
  f->MaskEdBox2->SetText("450224");
  boxes->answer(vbOK, DizionMsg(222));
  EXPECT_FALSE(f->VerSql());
  EXPECT_EQ(elenco(f), before);
  // With the fast search on, nothing asked lists nothing.
  CnfFastExe = true;
  // Customer 9 is still set from the last case, so Text2 is cleared as well. Earlier, with the
  // fast search off, half a range and nothing else listed all three rows.
  for (MaskEdBox* b : {f->MaskEdBox52, f->MaskEdBox53, f->MaskEdBox1, f->MaskEdBox2}) b->clear();
  f->Text2->clear();
  ASSERT_TRUE(f->VerSql());
  EXPECT_TRUE(elenco(f).isEmpty());
  f->Uscita();
}

TEST_F(UltimiPrezziMenuTest, EditingAPriceRecomputesTheTotalUnderTheRowsLock) {
  const qlonglong k = prezzo(7, vite, "10-01-24", 1.10, 0);  // markup mode
  // A markup of 10 and a factor of 0, which means no factor: a list price of 100 must give 110,
  // not 0.
  cn->execute("UPDATE tbUltVend SET SCON_RICAR = 10, FATMLT1 = 0 WHERE SQZ = $1", {k});
  frmPrdUV* f = apriMenu();
  ASSERT_TRUE(f);
  vai(f, k);
  // The recordset counts its rows from 1, the grid's model from 0.
  const int row = f->DatUV->Recordset()->AbsolutePosition() - 1;
  QAbstractItemModel* m = f->GridUV->model();
  // The edit goes through the model, as from a grid cell. The results are then read from the
  // table, which shows that both the list price and the recomputed total were written.
  ASSERT_TRUE(m->setData(m->index(row, 3), "100", Qt::EditRole));
  EXPECT_DOUBLE_EQ(valore("SELECT PREZZ_VEND FROM tbUltVend WHERE SQZ = $1", {k}).toDouble(), 110);
  EXPECT_DOUBLE_EQ(valore("SELECT PREZZ_LIST FROM tbUltVend WHERE SQZ = $1", {k}).toDouble(), 100);
  // A factor multiplies the total.
  m->setData(m->index(row, 7), "2", Qt::EditRole);
  EXPECT_DOUBLE_EQ(valore("SELECT PREZZ_VEND FROM tbUltVend WHERE SQZ = $1", {k}).toDouble(), 220);
  // A letter in a number cell keeps the old value and writes nothing.
  EXPECT_FALSE(m->setData(m->index(row, 3), "1O0", Qt::EditRole));
  EXPECT_DOUBLE_EQ(valore("SELECT PREZZ_LIST FROM tbUltVend WHERE SQZ = $1", {k}).toDouble(), 100);
  // A row another workstation edits is refused, naming it.
  auto held = tieni(k);
  // Had the edit gone through, 300 plus 10% times 2 would have given 660. The total must still be
  // 220.
  boxes->answer(vbOK, "PC-MAGAZZINO");
  EXPECT_FALSE(m->setData(m->index(row, 3), "300", Qt::EditRole));
  EXPECT_DOUBLE_EQ(valore("SELECT PREZZ_VEND FROM tbUltVend WHERE SQZ = $1", {k}).toDouble(), 220);
  lascia(held);
  f->Uscita();
}

TEST_F(UltimiPrezziMenuTest, ScaricaIsRefusedWholeWhileAnotherWorkstationEditsARow) {
  QList<qlonglong> keys;
  for (const char* d : {"10-01-24", "11-01-24", "12-01-24"}) keys << prezzo(7, vite, d, 1.10);
  frmPrdUV* f = apriMenu();
  ASSERT_TRUE(f);
  // The middle row is held, so a deletion that went row by row and stopped at the lock would
  // already have removed one.
  auto held = tieni(keys[1]);
  // The boxes are answered in this order: two confirmations, then the refusal naming the
  // workstation. No answer left pending means that all three came up.
  boxes->answer(vbYes, DizionMsg(529));
  boxes->answer(vbYes, DizionMsg(531));
  boxes->answer(vbOK, "PC-MAGAZZINO");
  f->ActiveBarPrc->Bands("Principale")->Tools("Scarica")->Click();
  EXPECT_EQ(conta("SELECT count(*) FROM tbUltVend"), 3) << "nothing deleted";
  EXPECT_EQ(boxes->pending(), 0);
  // "Scarica Corrisp." the same.
  auto c = db::Acquire(info("ARTICOLI"));
  // Called directly, the function reports the lock by throwing instead of showing a box, and it
  // too must leave all three rows.
  EXPECT_THROW(ScaricaCorrispUltimiPrezzi(*c, ContestoDaGlobali()), MorvoError);
  EXPECT_EQ(conta("SELECT count(*) FROM tbUltVend"), 3);
  // Once it lets go, every listed row goes.
  lascia(held);
  boxes->answer(vbYes, DizionMsg(529));
  boxes->answer(vbYes, DizionMsg(531));
  boxes->answer(vbOK, DizionMsg(43));
  f->ActiveBarPrc->Bands("Principale")->Tools("Scarica")->Click();
  EXPECT_EQ(conta("SELECT count(*) FROM tbUltVend"), 0);
  EXPECT_EQ(f->DatUV->Recordset()->RecordCount(), 0);
  // With the list already empty the tool shows message 4 at once and asks neither confirmation.
  boxes->answer(vbOK, DizionMsg(4));
  f->ActiveBarPrc->Bands("Principale")->Tools("Scarica")->Click();
  EXPECT_EQ(boxes->pending(), 0);
  f->Uscita();
}

TEST_F(UltimiPrezziMenuTest, ScaricaCorrispKeepsOneRowPerRoundedPrice) {
  // One customer and article: 10.004, 10.000 and 10.001 all round to 10.00; the row
  // of 10.004 comes last in price order and stays.
  const qlonglong p4 = prezzo(7, vite, "05-01-24", 10.004);
  // These two go although one of them, 09-01, is newer than the row of 10.004: among prices that
  // round alike, the unrounded price decides before the date.
  prezzo(7, vite, "01-01-24", 10.000);
  prezzo(7, vite, "09-01-24", 10.001);
  // Equal prices on two dates, another price between them: the newest of the equal ones stays.
  prezzo(7, dado, "01-02-24", 5.00);
  // The row of 6.00 lies between the two of 5.00 both in key and in date. Comparing neighbours in
  // either order would miss that the two are equal.
  const qlonglong six = prezzo(7, dado, "10-02-24", 6.00);
  const qlonglong newest = prezzo(7, dado, "20-02-24", 5.00);
  // Across a year the date, not the text, tells the newest.
  prezzo(9, dado, "31-12-23", 7.00);
  // Compared as text, "31-12-23" would come after "02-01-24" and the older row would be kept.
  const qlonglong jan = prezzo(9, dado, "02-01-24", 7.00);
  const qlonglong alone = prezzo(9, vite, "12-02-24", 1.25);
  prezzo(0, vite, "12-02-24", 3.00);  // no customer: it goes
  frmPrdUV* f = apriMenu();
  ASSERT_TRUE(f);
  // The filter is set to customer 7, yet customer 9's older row of 7.00 must go as well: the tool
  // works on the whole table, not on the listed rows.
  f->Text2->setText("7");
  boxes->answer(vbYes, DizionMsg(3));
  boxes->answer(vbOK, DizionMsg(43));
  f->ActiveBarPrc->Bands("Principale")->Tools("Scarica Corrisp.")->Click();
  EXPECT_EQ(boxes->pending(), 0);
  // Ten rows went in and five stay, one for each customer, article and rounded price. The expected
  // keys are written in the order of entry, which is also the order of SQZ.
  EXPECT_EQ(valore("SELECT string_agg(SQZ::text, ',' ORDER BY SQZ) FROM tbUltVend").toString(),
            QStringList({QString::number(p4), QString::number(six), QString::number(newest), QString::number(jan), QString::number(alone)})
                .join(","));
  // The row that stays is also rewritten with its rounded price, 10.004 becoming 10.00.
  EXPECT_DOUBLE_EQ(valore("SELECT PREZZ_VEND FROM tbUltVend WHERE SQZ = $1", {p4}).toDouble(), 10.00);
  // The customer filter went with it; the list shows every row left.
  EXPECT_TRUE(f->Text2->text().isEmpty());
  EXPECT_EQ(elenco(f).size(), 5);
  f->Uscita();
}

}  // namespace
