// The stock situation window as a user drives it: the layers of an article edited,
// added and deleted by hand, their detail and the production commitments, the
// recomputation of the warehouse row when the window closes changed, the modes of
// its callers, and the production confirmation.
#include "tests/stock/SeekStTest.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QTest>

#include "articles/windows/InterfacceArticoli.h"
#include "articles/windows/frmPrdArt/VisPrdArt.h"
#include "articles/windows/frmPrdArt/frmPrdArt.h"
#include "core/engine/MdDiz.h"
#include "core/windows/CollForm.h"
#include "core/engine/Globals.h"
#include "platform/db/Pool.h"
#include "platform/forms/Modal.h"
#include "stock/windows/frmSeekSt/VisSeekSt.h"
#include "tests/support/UtenteAlBox.h"

namespace morvo::test {

// CnfVarSet is a global, so it is put back to 0 for each test, after the base SetUp so that
// nothing done there can override it.
void SeekStTest::SetUp() {
  SeekATest::SetUp();
  CnfVarSet = 0;
}

// The hook can hold references to a test's local variables, so it is removed before the base takes
// the fixture apart and could bring up a dialog.
void SeekStTest::TearDown() {
  SetModalHook(nullptr);
  SeekATest::TearDown();
}

// The suffix completes the table name, which SQL cannot take as a parameter; the values are bound.
// "" writes to tbSituaz and "2" to tbSituaz2. The SQZ comes back from the INSERT itself, ready to
// be passed to dettaglio().
long SeekStTest::strato(long numero, double q, double o, double i, int cf, const QString& var, const QString& var1,
                        double prezzo, const QString& data, const char* suffix) {
  return long(cn->execute(QString("INSERT INTO tbSituaz%1 (NUMERO, QUANTITA, ORDINATO, IMPEGNATO, CODICE_CF, VAR, VAR1, "
                                  "PREZZ_ACQU, VALUTA, UNITA_MIS1, DATA) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, 1, 'PZ.', $9) RETURNING SQZ")
                          .arg(suffix),
                      {qlonglong(numero), q, o, i, cf, var, var1, prezzo, data})
                  .value(0, 0)
                  .toLongLong());
}

// The detail rows of all warehouses share tbSituaz0, so a layer is identified by `rifmag` and
// `sqz` together; the same SQZ can exist in two warehouses. The date is fixed at 20 March 2024,
// which the detail grid test relies on. Returns the row's own key, SQZ1.
long SeekStTest::dettaglio(const char* rifmag, long sqz, long numero, const char* kind, long order, double q) {
  return long(cn->execute("INSERT INTO tbSituaz0 (RIFMAG, SQZ, NUMERO, TIPO, RIFORD, DATA, QUANTITA) "
                          "VALUES ($1, $2, $3, $4, $5, '2024-03-20', $6) RETURNING SQZ1",
                          {rifmag, qlonglong(sqz), qlonglong(numero), kind, qlonglong(order), q})
                  .value(0, 0)
                  .toLongLong());
}

// Reads the stored row again through the fixture's connection, so a test sees what was written and
// not what the window displays. Expected vectors must keep the column order of this SELECT.
QVector<double> SeekStTest::contatori(long numero, const char* suffix) {
  const db::Result r = cn->execute(QString("SELECT QUANTITA, ORDINATO, IMPEGNATO, QTAPROD FROM tbArt%1 WHERE NUMERO = $1").arg(suffix),
                                   {qlonglong(numero)});
  return {r.value(0, 0).toDouble(), r.value(0, 1).toDouble(), r.value(0, 2).toDouble(), r.value(0, 3).toDouble()};
}

// Plants counters that disagree with the layers, such as 99, so that a test can tell a recomputed
// row from an untouched one. It is an UPDATE on warehouse 1 only: the row must already exist, or
// nothing is written.
void SeekStTest::contatoriA(long numero, double q, double o, double i, double p) {
  cn->execute("UPDATE tbArt SET QUANTITA = $2, ORDINATO = $3, IMPEGNATO = $4, QTAPROD = $5 WHERE NUMERO = $1",
              {qlonglong(numero), q, o, i, p});
}

std::shared_ptr<db::Recordset> SeekStTest::rigaArticolo(long numero) {
  auto rs = std::make_shared<db::Recordset>();
  rs->OpenParams("SELECT * FROM tbArticoli WHERE NUMERO = $1", {qlonglong(numero)}, info("ARTICOLI"));
  return rs;
}

// VisSeekSt does not return until the window is done with, so the test's actions run inside the
// modal hook, in `play`. What the window writes while closing can be checked once this method has
// returned. A caller that needs the window must assert the result, because `play` is not run when
// no window appears.
bool SeekStTest::apri(const QString& code, const QString& suffix, long numero, std::shared_ptr<db::Recordset> caller,
                      const std::function<void(frmSeekSt*)>& play) {
  bool shown = false;
  SetModalHook([&](QDialog* d) {
    // The hook receives other dialogs too. Those go to `other` when a test has set it, and are
    // closed otherwise, so that none waits for a user who is not there.
    auto* w = qobject_cast<frmSeekSt*>(d);
    if (!w) {
      if (other) other(d);
      else d->close();
      return;
    }
    shown = true;
    // `play` may close the window, and the window may be destroyed with it. The guarded pointer
    // and the visibility test keep the hook from touching a dead window or closing it twice.
    QPointer<frmSeekSt> guard(w);
    w->show();
    attiva(w);
    play(w);
    if (guard && guard->isVisible()) guard->close();
  });
  VisSeekSt(code, suffix, numero, std::move(caller));
  // The lambda refers to `shown` and `play`, which end with this call, so the hook must not
  // outlive it.
  SetModalHook(nullptr);
  QApplication::processEvents();
  return shown;
}

// Refuses to click a tool that the user could not click, hidden or disabled. A failed ASSERT
// leaves only this helper: the test is marked as failed but its next steps still run.
void SeekStTest::strumento(frmSeekSt* w, const char* bar, const char* name) {
  Tool* t = w->Strumento(bar, QString::fromUtf8(name));
  ASSERT_TRUE(t) << name;
  ASSERT_TRUE(t->Visible() && t->Enabled()) << name;
  t->Click();
  QApplication::processEvents();
}

// Rows count from 1 here and from 0 in the model. The current column is kept, or column 0 is taken
// when the grid has no current cell yet.
void SeekStTest::vaiRiga(DataGrid* g, int row) {
  g->setCurrentIndex(g->model()->index(row - 1, g->currentIndex().isValid() ? g->currentIndex().column() : 0));
  QApplication::processEvents();
}

// Goes through the real cell editor, so the grid's own tests on the typed value run as they do for
// a user. A message box raised by the value appears during this call, so its answer must be queued
// before it.
void SeekStTest::cella(DataGrid* g, int row, int col, const QString& text) {
  const QModelIndex idx = g->model()->index(row - 1, col);
  g->setFocus();
  g->setCurrentIndex(idx);
  g->edit(idx);
  QApplication::processEvents();
  // The editor exists only while a cell is being edited and is found by its object name. None is
  // found when the grid refuses editing, and the ASSERT then reports the column.
  auto* ed = g->findChild<QLineEdit*>("EditorCella");
  ASSERT_TRUE(ed) << "no editor in column " << col;
  // With the old content selected, the first key typed replaces it instead of adding to it.
  ed->selectAll();
  QTest::keyClicks(ed, text);
  QTest::keyClick(ed, Qt::Key_Return);
  QApplication::processEvents();
}

// Gives the text as displayed, not the stored value: a quantity of 10 is "10,00" in the expected
// lists.
QStringList SeekStTest::colonna(DataGrid* g, int col) {
  QStringList l;
  for (int r = 1; r <= g->model()->rowCount(); ++r) l << g->CellText(r, col);
  return l;
}

namespace {

using SeekStWindowTest = SeekStTest;

TEST_F(SeekStWindowTest, EditingALayerQuantityAndClosingBringsTheCountersToTheLayers) {
  const long n = articolo("PERNO", "PERNO 10");
  // None of these counters agrees with the layers below. After the edit the sums are 20 + 3 = 23,
  // 5 + 0 = 5 and 2 + 1 = 3, while QTAPROD keeps its 7.
  contatoriA(n, 99, 99, 99, 7);
  strato(n, 10, 5, 2, 0, "", "", 2.5, "2024-01-10");
  strato(n, 3, 0, 1, 0, "", "", 3, "2024-02-10");
  ASSERT_TRUE(apri("", "", n, rigaArticolo(n), [&](frmSeekSt* w) {
    EXPECT_EQ(w->Tag(), QString("Situazione Carico"));
    EXPECT_EQ(w->windowTitle(), DizionMsg(1302));
    EXPECT_EQ(CollForm.Find("Duecento"), w);
    EXPECT_FALSE(w->Strumento("ActiveBar21", "Conferma")->Visible());
    EXPECT_EQ(colonna(w->GridSeekST, 7), QStringList({"10,00", "3,00"}));
    strumento(w, "ActiveBar21", "Modifica");
    EXPECT_TRUE(w->Modificata());
    cella(w->GridSeekST, 1, 7, "20");
    tasto(Qt::Key_Escape);
  }));
  // The name is free again once the window has closed; a name still taken would keep the window
  // from opening the next time.
  EXPECT_FALSE(CollForm.Contains("Duecento"));
  EXPECT_EQ(conta("SELECT count(*) FROM tbSituaz WHERE QUANTITA = 20"), 1);
  EXPECT_EQ(contatori(n), QVector<double>({23, 5, 3, 7})) << "the commitments were not opened";
  EXPECT_TRUE(boxes->boxes().isEmpty());
}

// The planted 99s differ from the layer's 10, 5 and 2, so a recomputation on closing would show.
// Moving to a row and using the detail tool must not count as a change.
TEST_F(SeekStWindowTest, ClosingWithoutAChangeLeavesTheCountersAsTheyWere) {
  const long n = articolo("PERNO", "PERNO 10");
  contatoriA(n, 99, 99, 99, 7);
  strato(n, 10, 5, 2);
  ASSERT_TRUE(apri("", "", n, rigaArticolo(n), [&](frmSeekSt* w) {
    vaiRiga(w->GridSeekST, 1);
    strumento(w, "ActiveBar21", "Dettaglio Riga");
    strumento(w, "ActiveBar21", "Dettaglio Riga");
    EXPECT_FALSE(w->Modificata());
    strumento(w, "ActiveBar21", "Uscita");
  }));
  EXPECT_EQ(contatori(n), QVector<double>({99, 99, 99, 7}));
}

TEST_F(SeekStWindowTest, AVariantSearchNarrowsTheListButTheCountersComeFromTheTable) {
  const long n = articolo("TELO", "TELO");
  strato(n, 10, 0, 0, 0, "ROSSO");
  strato(n, 5, 0, 0, 0, "BLU");
  strato(n, 1, 0, 0, 0, "A_B");
  ASSERT_TRUE(apri("", "", n, rigaArticolo(n), [&](frmSeekSt* w) {
    // The search matches the start of the variant and narrows the list at each key.
    digita(w->MaskEdBox1, "ROS");
    EXPECT_EQ(colonna(w->GridSeekST, 4), QStringList({"ROSSO"}));
    strumento(w, "ActiveBar21", "Modifica");
    cella(w->GridSeekST, 1, 7, "12");
    // Entering the box again clears it: every layer is listed again.
    clic(w->MaskEdBox1);
    EXPECT_EQ(w->MaskEdBox1->text(), QString());
    EXPECT_EQ(w->GridSeekST->model()->rowCount(), 3);
    // A text no layer has: message 224 and the last character taken back.
    digita(w->MaskEdBox1, "RO");
    // The answer is queued just before the key that raises the message, since the box opens while
    // the key is being handled.
    boxes->answer(vbOK, DizionMsg(224));
    digita(w->MaskEdBox1, "Z");
    EXPECT_EQ(w->MaskEdBox1->text(), QString("RO"));
    EXPECT_EQ(colonna(w->GridSeekST, 4), QStringList({"ROSSO"}));
    tasto(Qt::Key_Escape);
  }));
  EXPECT_EQ(contatori(n)[0], 18) << "12 + 5 + 1, whatever the search left in the list";
  ASSERT_TRUE(apri("", "", n, rigaArticolo(n), [&](frmSeekSt* w) {
    // The underscore is typed as part of the variant A_B. Below, a leading asterisk lets the text
    // stand anywhere: "*B" finds both BLU, where B comes first, and A_B, where it comes last.
    digita(w->MaskEdBox1, "A_");
    EXPECT_EQ(colonna(w->GridSeekST, 4), QStringList({"A_B"}));
    w->MaskEdBox1->clear();
    digita(w->MaskEdBox1, "*B");
    EXPECT_EQ(colonna(w->GridSeekST, 4), QStringList({"BLU", "A_B"}));
    tasto(Qt::Key_Escape);
  }));
  EXPECT_EQ(boxes->pending(), 0);
}

TEST_F(SeekStWindowTest, DeletingALayerTakesItsOwnDetailRowsOnly) {
  const long n = articolo("PERNO", "PERNO 10");
  const long other = articolo("VITE", "VITE 8");
  const long a = strato(n, 0, 5, 2, 0, "", "", 0, "2024-01-01");
  const long b = strato(n, 4, 0, 1, 0, "", "", 0, "2024-02-01");
  // Orders 100 and 101 belong to the layer deleted below and must go with it. Order 102 hangs on
  // the other layer, and 103 has the same SQZ under another RIFMAG, so both must remain.
  dettaglio("", a, n, "F", 100, 5);
  dettaglio("", a, n, "C", 101, 2);
  dettaglio("", b, n, "C", 102, 1);
  dettaglio("2", a, other, "C", 103, 9);  // another warehouse's layer with the same number
  boxes->answer(vbYes, DizionMsg(3));
  ASSERT_TRUE(apri("", "", n, rigaArticolo(n), [&](frmSeekSt* w) {
    vaiRiga(w->GridSeekST, 1);
    strumento(w, "ActiveBar21", "Download");
    EXPECT_EQ(w->GridSeekST->model()->rowCount(), 1);
    EXPECT_TRUE(w->Modificata());
    tasto(Qt::Key_Escape);
  }));
  EXPECT_EQ(conta(QString("SELECT count(*) FROM tbSituaz WHERE SQZ = %1").arg(a)), 0);
  EXPECT_EQ(cn->execute("SELECT string_agg(RIFORD::text, ',' ORDER BY RIFORD) FROM tbSituaz0").value(0, 0).toString(), QString("102,103"));
  // Only the second layer is left, so the counters are its own 4, 0 and 1; the 5 on order and the
  // 2 committed went with the first.
  EXPECT_EQ(contatori(n), QVector<double>({4, 0, 1, 0}));
  // No: nothing goes.
  boxes->answer(vbNo, DizionMsg(3));
  // The actions here leave the window open, and the hook in apri() closes it.
  apri("", "", n, rigaArticolo(n), [&](frmSeekSt* w) {
    strumento(w, "ActiveBar21", "Download");
    EXPECT_FALSE(w->Modificata());
  });
  EXPECT_EQ(conta("SELECT count(*) FROM tbSituaz"), 1);
}

TEST_F(SeekStWindowTest, ALayerWhoseDetailAnotherWorkstationHoldsIsNotDeleted) {
  const long n = articolo("PERNO", "PERNO 10");
  contatoriA(n, 99, 0, 0, 0);
  const long a = strato(n, 0, 5, 0);
  const long held = dettaglio("", a, n, "F", 100, 5);
  // A second connection with its own application name plays the other workstation. The lock is on
  // the detail row, not on the layer, so the deletion has to look at the details before it removes
  // anything.
  db::ConnectionInfo i = info("ARTICOLI");
  i.applicationName = db::ApplicationName("BIANCHI", "PC-MAGAZZINO");
  db::Connection bianchi;
  bianchi.open(i);
  ASSERT_TRUE(bianchi.TryLock(db::RecordKey(bianchi, "articoli.tbsituaz0", QString::number(held))));
  boxes->answer(vbYes, DizionMsg(3));
  // The confirmation comes first and the message about the holder second; the answers are queued
  // in that order.
  boxes->answer(vbOK, "BIANCHI");
  ASSERT_TRUE(apri("", "", n, rigaArticolo(n), [&](frmSeekSt* w) {
    strumento(w, "ActiveBar21", "Download");
    EXPECT_EQ(w->GridSeekST->model()->rowCount(), 1);
    tasto(Qt::Key_Escape);
  }));
  EXPECT_EQ(boxes->pending(), 0);
  bool named = false;
  // One single box must name both the user and the workstation, so the two texts are looked for in
  // the same record.
  for (const BoxRecord& b : boxes->boxes()) named = named || (b.text.contains("BIANCHI") && b.text.contains("PC-MAGAZZINO"));
  EXPECT_TRUE(named);
  EXPECT_EQ(conta("SELECT count(*) FROM tbSituaz"), 1);
  EXPECT_EQ(conta("SELECT count(*) FROM tbSituaz0"), 1);
  // The layer holds 0, so a recomputation would have replaced the planted 99.
  EXPECT_EQ(contatori(n)[0], 99) << "nothing changed, nothing to recompute";
}

TEST_F(SeekStWindowTest, TheDetailAndCommitmentGridsTestWhatIsTyped) {
  const long n = articolo("PERNO", "PERNO 10");
  const long a = strato(n, 0, 5, 2);
  dettaglio("", a, n, "F", 100, 5);
  cn->execute("INSERT INTO tbImpProd (NUMERO, TIPO, RIFLANCCAR, DATAIMP, DATACONS, QTAPROD) VALUES ($1, 'L', 7, '2024-03-01', "
              "'2024-04-01', 4)",
              {qlonglong(n)});
  ASSERT_TRUE(apri("", "", n, rigaArticolo(n), [&](frmSeekSt* w) {
    strumento(w, "ActiveBar21", "Dettaglio Riga");
    ASSERT_TRUE(w->Dettaglio());
    EXPECT_EQ(w->height(), 9705 / 15);
    ASSERT_EQ(w->GridDC->model()->rowCount(), 1);
    EXPECT_EQ(w->GridDC->CellText(1, 2), QString("20-03-24"));
    // Editing is switched on separately for each tool bar: this covers the layers and their
    // detail, while the commitments have their own tool further down, named "Modify".
    strumento(w, "ActiveBar21", "Modifica");
    // A kind other than C or F becomes C after message 276.
    boxes->answer(vbOK, DizionMsg(276) + " (C-F)!");
    // The row starts as F, so the C read back shows that the wrong kind was replaced and not
    // simply refused.
    cella(w->GridDC, 1, 0, "X");
    EXPECT_EQ(w->GridDC->CellText(1, 0), QString("C"));
    // A date of 7 characters is refused with 223, a wrong one with 222.
    boxes->answer(vbOK, DizionMsg(223));
    cella(w->GridDC, 1, 2, "1-04-24");
    boxes->answer(vbOK, DizionMsg(222));
    // This text has the full 8 characters, so it passes the length test and fails only because
    // February has no 31st. The earlier date stays in the cell.
    cella(w->GridDC, 1, 2, "31-02-24");
    EXPECT_EQ(w->GridDC->CellText(1, 2), QString("20-03-24"));
    cella(w->GridDC, 1, 2, "05-04-24");
    // No number: 223; zero becomes 1.
    boxes->answer(vbOK, DizionMsg(223));
    cella(w->GridDC, 1, 3, "molti");
    // The zero is accepted without a message; the 1 it turns into is read back from the table
    // after closing.
    cella(w->GridDC, 1, 3, "0");
    // The commitments: a kind other than L or C is refused after message 276.
    strumento(w, "ActiveBar22", "Modify");
    boxes->answer(vbOK, DizionMsg(276) + " (L-C)!");
    // Unlike the detail grid, this one keeps the old kind, L, when it refuses. The lower-case "c"
    // typed next is accepted and stored as a capital.
    cella(w->GridImpP, 1, 0, "x");
    EXPECT_EQ(w->GridImpP->CellText(1, 0), QString("L"));
    cella(w->GridImpP, 1, 0, "c");
    cella(w->GridImpP, 1, 5, "6");
    // Focus leaves the commitments grid before Esc closes the window with its last edit, the
    // quantity of 6 that the counters must show.
    w->GridSeekST->setFocus();
    tasto(Qt::Key_Escape);
  }));
  EXPECT_EQ(boxes->pending(), 0);
  const db::Result d = cn->execute("SELECT TIPO, DATA::date, QUANTITA FROM tbSituaz0");
  EXPECT_EQ(d.text(0, 0), QString("C"));
  EXPECT_EQ(d.value(0, 1).toDate(), QDate(2024, 4, 5));
  EXPECT_EQ(d.value(0, 2).toDouble(), 1);
  EXPECT_EQ(cn->execute("SELECT TIPO FROM tbImpProd").text(0, 0), QString("C"));
  // The commitment list was opened: the recomputation took them too.
  EXPECT_EQ(contatori(n), QVector<double>({0, 5, 2, 6}));
}

TEST_F(SeekStWindowTest, LoadAddsALayerADetailRowAndACommitmentOfTheArticle) {
  const long n = articolo("PERNO", "PERNO 10");
  // Changed before rigaArticolo() reads the row, so the window is lent an article in KG. and the
  // new layer must take that unit.
  cn->execute("UPDATE tbArticoli SET UNITA_MIS1 = 'KG.' WHERE NUMERO = $1", {qlonglong(n)});
  ASSERT_TRUE(apri("", "2", n, rigaArticolo(n), [&](frmSeekSt* w) {
    strumento(w, "ActiveBar21", "Load");
    ASSERT_EQ(w->GridSeekST->model()->rowCount(), 1);
    EXPECT_TRUE(w->GridSeekST->AllowUpdate);
    EXPECT_EQ(w->GridSeekST->Col(), 1);
    cella(w->GridSeekST, 1, 7, "8");
    strumento(w, "ActiveBar21", "Dettaglio Riga");
    // With the detail open, the same tool adds a detail row and no second layer; the single row
    // found in tbSituaz2 below confirms it.
    strumento(w, "ActiveBar21", "Load");
    ASSERT_EQ(w->GridDC->model()->rowCount(), 1);
    cella(w->GridDC, 1, 1, "55");
    strumento(w, "ActiveBar22", "Load");
    ASSERT_EQ(w->GridImpP->model()->rowCount(), 1);
    cella(w->GridImpP, 1, 5, "3");
    w->GridSeekST->setFocus();
    tasto(Qt::Key_Escape);
  }));
  const db::Result l = cn->execute("SELECT NUMERO, UNITA_MIS1, DATA::date, VALUTA, QUANTITA, SQZ FROM tbSituaz2");
  ASSERT_EQ(l.rows(), 1);
  EXPECT_EQ(l.value(0, 0).toLongLong(), n);
  EXPECT_EQ(l.text(0, 1), QString("KG."));
  // No date was typed, so 15 March is the one Load put in by itself, as it does for the commitment
  // further down.
  EXPECT_EQ(l.value(0, 2).toDate(), QDate(2024, 3, 15));
  EXPECT_EQ(l.value(0, 3).toDouble(), 1);
  const db::Result d = cn->execute("SELECT RIFMAG, SQZ, NUMERO, TIPO, RIFORD, DATA::date FROM tbSituaz0");
  ASSERT_EQ(d.rows(), 1);
  EXPECT_EQ(d.text(0, 0), QString("2"));
  // The detail row is tied to its layer by the warehouse in RIFMAG and by the layer's own SQZ,
  // which here is read from tbSituaz2.
  EXPECT_EQ(d.value(0, 1), l.value(0, 5));
  EXPECT_EQ(d.text(0, 3), QString("C"));
  EXPECT_EQ(d.value(0, 4).toLongLong(), 55);
  const db::Result c = cn->execute("SELECT TIPO, DATAIMP, DATACONS, QTAPROD FROM tbImpProd WHERE NUMERO = $1", {qlonglong(n)});
  ASSERT_EQ(c.rows(), 1);
  EXPECT_EQ(c.text(0, 0), QString("C"));
  EXPECT_EQ(c.value(0, 1).toDate(), QDate(2024, 3, 15));
  // Warehouse 2's row from its layers, with the commitments.
  EXPECT_EQ(contatori(n, "2"), QVector<double>({8, 0, 0, 3}));
  // Warehouse 1 has no layers here and its row must stay at 0, whatever was loaded in warehouse 2.
  EXPECT_EQ(contatori(n)[0], 0);
}

TEST_F(SeekStWindowTest, TheLayerTestsRefuseWhatIsNoValueOfTheirColumn) {
  const long n = articolo("PERNO", "PERNO 10");
  strato(n, 10, 0, 0, 120, "", "", 2.5);
  ASSERT_TRUE(apri("", "", n, rigaArticolo(n), [&](frmSeekSt* w) {
    strumento(w, "ActiveBar21", "Modifica");
    cella(w->GridSeekST, 1, 3, "0");                       // currency 0 is 1
    cella(w->GridSeekST, 1, 4, "rosso scarlatto e brillante");  // cut to 15, capitals
    cella(w->GridSeekST, 1, 8, "");                        // empty is 0
    boxes->answer(vbOK, DizionMsg(223));
    // A refused text leaves the old value, so the quantity read back at the end is still 10.
    cella(w->GridSeekST, 1, 7, "dieci");
    boxes->answer(vbOK, DizionMsg(223));
    // Six characters are refused as too short; the full form with two digits for each part is then
    // accepted.
    cella(w->GridSeekST, 1, 10, "1-3-24");
    cella(w->GridSeekST, 1, 10, "12-03-24");
    w->GridSeekST->clearFocus();
    tasto(Qt::Key_Escape);
  }));
  EXPECT_EQ(boxes->pending(), 0);
  const db::Result r = cn->execute("SELECT VALUTA, VAR, ORDINATO, QUANTITA, DATA::date FROM tbSituaz");
  EXPECT_EQ(r.value(0, 0).toDouble(), 1);
  // "ROSSO SCARLATTO" is exactly 15 characters: 5, a space and 9.
  EXPECT_EQ(r.text(0, 1), QString("ROSSO SCARLATTO"));
  EXPECT_EQ(r.value(0, 2).toDouble(), 0);
  EXPECT_EQ(r.value(0, 3).toDouble(), 10);
  EXPECT_EQ(r.value(0, 4).toDate(), QDate(2024, 3, 12));
}

// Each quantity identifies its layer. The list starts in date order as 1, 2, 3; by supplier and
// then variant it becomes 100/A, 100/Z, 300/B, which is 3, 2, 1.
TEST_F(SeekStWindowTest, TheSupplierHeadingOrdersTheLayersBySupplierAndVariants) {
  const long n = articolo("PERNO", "PERNO 10");
  strato(n, 1, 0, 0, 300, "B", "", 0, "2024-01-01");
  strato(n, 2, 0, 0, 100, "Z", "", 0, "2024-02-01");
  strato(n, 3, 0, 0, 100, "A", "", 0, "2024-03-01");
  apri("", "", n, rigaArticolo(n), [&](frmSeekSt* w) {
    EXPECT_EQ(colonna(w->GridSeekST, 7), QStringList({"1,00", "2,00", "3,00"}));
    emit w->GridSeekST->horizontalHeader()->sectionClicked(1);
    EXPECT_EQ(colonna(w->GridSeekST, 7), QStringList({"3,00", "2,00", "1,00"}));
  });
}

TEST_F(SeekStWindowTest, TheCallersModesListTheirLayers) {
  const long n = articolo("PERNO", "PERNO 10");
  strato(n, 10, 0, 0, 100);       // stock only
  strato(n, 0, 5, 0, 100);        // on order from 100
  strato(n, 0, 4, 0, 200);        // on order from 200
  strato(n, 3, 0, 2, 100);        // committed, 100
  strato(n, 3, 0, 1, 200);        // committed, 200
  strato(n, 7, 0, 0, 100, {}, {}, 0, "2024-03-01", "2");   // warehouse 2
  test::ChiamanteProva* doc = documento("Sei", "tbMovOC");
  // `supplier` goes into the caller's row as CODICE_CF, and 0 means no supplier. Codes 6 and 7
  // with 0 list the committed and the ordered layers of both suppliers; 6 with 200 keeps only that
  // supplier's. Code 5 lists every layer of the warehouse even with 200 given.
  struct Case {
    const char* code;
    int supplier;
    const char* suffix;
    QStringList quantities;
    int caption;
  } cases[] = {
      {"6", 0, "", {"3,00", "3,00"}, 1302},        {"6", 200, "", {"3,00"}, 1302},
      {"7", 0, "", {"0,00", "0,00"}, 1302},      {"5", 200, "", {"10,00", "0,00", "0,00", "3,00", "3,00"}, 1302},
      {"100", 0, "", {"0,00", "0,00"}, 1331},    {"4000", 0, "2", {"7,00"}, 1302},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.code) + " " + std::to_string(c.supplier));
    auto row = std::make_shared<db::Recordset>();
    // A row with just the two columns stands in for the caller's. The casts give the bare
    // parameters an integer type, which a SELECT list would not do by itself.
    row->OpenParams("SELECT $1::integer AS CODICE_CF, $2::integer AS NUMERO", {c.supplier, qlonglong(n)}, info("ARTICOLI"));
    ASSERT_TRUE(apri(c.code, c.suffix, n, row, [&](frmSeekSt* w) {
      EXPECT_EQ(w->windowTitle(), DizionMsg(c.caption));
      EXPECT_EQ(w->Tag(), QString(c.code) == "100" ? QString("Ordinato a Fornitori") : "*" + QString::number(n));
      EXPECT_EQ(colonna(w->GridSeekST, 7), c.quantities);
      EXPECT_FALSE(w->Strumento("ActiveBar21", "Conferma")->Visible());
      // In these modes the window is for consultation: the tools that change or print are hidden
      // and only the detail can be opened.
      for (const char* t : {"Load", "Modifica", "Download", "Stampa"}) EXPECT_FALSE(w->Strumento("ActiveBar21", t)->Visible()) << t;
      EXPECT_TRUE(w->Strumento("ActiveBar21", "Dettaglio Riga")->Visible());
      strumento(w, "ActiveBar21", "Dettaglio Riga");
      EXPECT_FALSE(w->findChild<QWidget*>("BarraImpegni")->isVisible());
      // Compares the pointers: code 100 works on the very recordset the caller lent, the other
      // modes on a different one.
      EXPECT_EQ(w->DatArt()->Recordset() == row, QString(c.code) == "100");
    }));
  }
  (void)doc;
  // No article, no window.
  EXPECT_FALSE(apri("6", "", 0, nullptr, [](frmSeekSt*) {}));
}

// The one satellite slot already taken: the registry's error 457 is reported, no
// window is shown, and the slot's owner keeps it.
TEST_F(SeekStWindowTest, ATakenSatelliteSlotShowsNothing) {
  const long n = articolo("PERNO", "PERNO 10");
  QWidget altra;
  // Takes the name under which the stock window registers itself, so its own registration must
  // fail.
  CollForm.Add(&altra, "Duecento");
  boxes->answer(vbOK, "Sect. VisSeekSt()");
  EXPECT_FALSE(apri("6", "", n, nullptr, [](frmSeekSt*) {}));
  EXPECT_EQ(boxes->pending(), 0);
  EXPECT_EQ(CollForm.Find("Duecento"), &altra);
  // The registry would otherwise keep a pointer to a widget that is destroyed at the end of this
  // test.
  CollForm.Remove("Duecento");
}

TEST_F(SeekStWindowTest, ProductionModeGivesEachComponentTheVariantsOfItsLayer) {
  const long prod = articolo("TAVOLO", "TAVOLO");
  const long gamba = articolo("GAMBA", "GAMBA");
  // One table takes 4 legs, so the 3 tables of the load rows need 4 x 3 = 12.
  cn->execute("INSERT INTO tbDistt (NUMERO, NUMERO1, CODICE, DESCRIZION, QUANTITA, UNITA_MIS1) VALUES ($1, $2, 'GAMBA', 'GAMBA', 4, 'PZ.')",
              {qlonglong(prod), qlonglong(gamba)});
  strato(gamba, 50, 0, 0, 0, "NOCE", "", 0, "2024-01-01");
  // Of the 5 in this layer 2 are committed, which leaves 3 free and too few for the 12; the 50 of
  // NOCE are enough.
  strato(gamba, 5, 0, 2, 0, "ROVERE", "LUCIDO", 0, "2024-02-01");
  // The load rows: 3 tables to load.
  auto load = std::make_shared<db::Recordset>();
  load->OpenParams("SELECT 3::double precision AS QUANTITA, $1::integer AS NUMERO", {qlonglong(prod)}, info("ARTICOLI"));
  // The same question is asked twice, and the answers are used in this order: No for the first F2,
  // Yes for the second.
  boxes->answer(vbNo, DizionMsg(491));
  boxes->answer(vbYes, DizionMsg(491));
  ASSERT_TRUE(apri("402", "", prod, load, [&](frmSeekSt* w) {
    EXPECT_EQ(w->windowTitle(), DizionMsg(1193));
    EXPECT_TRUE(w->GridDistt->isVisible());
    EXPECT_FALSE(w->GridImpP->isVisible());
    EXPECT_TRUE(w->Strumento("ActiveBar21", "Conferma")->Visible());
    EXPECT_EQ(w->Strumento("ActiveBar21", "Conferma")->ToolTipText(), DizionMsg(823));
    // The layers listed are those of the current component, so its row is chosen before the list
    // is read.
    vaiRiga(w->GridDistt, 1);
    ASSERT_EQ(colonna(w->GridSeekST, 4), QStringList({"NOCE", "ROVERE"}));
    // 4 x 3 = 12 needed, 3 free in ROVERE: asked; No leaves the row, Yes writes it.
    vaiRiga(w->GridSeekST, 2);
    tasto(Qt::Key_F2);
    EXPECT_EQ(w->GridDistt->CellText(1, 5), QString());
    tasto(Qt::Key_F2);
    EXPECT_EQ(w->GridDistt->CellText(1, 5), QString("ROVERE"));
    // Enough in NOCE: no question.
    vaiRiga(w->GridSeekST, 1);
    // Replaces the ROVERE just written. NOCE has no second variant, so the LUCIDO of the earlier
    // choice must be emptied too, as the last check shows.
    tasto(Qt::Key_F2);
    strumento(w, "ActiveBar21", "Uscita");
  }));
  EXPECT_EQ(boxes->pending(), 0);
  const db::Result r = cn->execute("SELECT VAR, VAR1 FROM tbDistt");
  EXPECT_EQ(r.text(0, 0), QString("NOCE"));
  EXPECT_EQ(r.text(0, 1), QString());
}

}  // namespace
}  // namespace morvo::test

namespace morvo::test {
namespace {

// The article window's "Situazione" tool opens the window on the article it stands on.
TEST_F(SeekStWindowTest, TheArticleWindowsToolOpensTheWindowAndShowsTheNewCounters) {
  const long n = articolo("PERNO", "PERNO 10");
  strato(n, 10, 0, 0);
  // Called before the article window is created, whose "Situazione" tool is then expected to be
  // enabled.
  RegistraSituazione();
  QPointer<frmPrdArt> art = new frmPrdArt;
  ASSERT_EQ(VisPrdArt("PR", art, QString(), main), 0);
  Tool* tool = art->ActiveBar23->ToolById(9);
  EXPECT_TRUE(tool->Enabled());
  auto list = art->DatArticol->Recordset();
  // The list is filled in the background, so the search waits until its rows are all there.
  list->WaitFetched();
  list->FindKey("NUMERO", qlonglong(n));
  ASSERT_FALSE(list->Eof());
  EXPECT_EQ(list->Value("QUANTITA").toDouble(), 0) << "the counters are out of step with the layer";
  bool held = false;
  // The tool opens the window itself, so apri() cannot be used and the test sets its own hook.
  // `held` is filled in there and checked after the click.
  SetModalHook([&](QDialog* d) {
    auto* w = qobject_cast<frmSeekSt*>(d);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->Articolo(), n);
    EXPECT_EQ(w->Suffisso(), QString());
    // Another workstation meanwhile finds the article held.
    db::ConnectionInfo i = info("ARTICOLI");
    i.applicationName = db::ApplicationName("BIANCHI", "PC-MAGAZZINO");
    db::Connection bianchi;
    bianchi.open(i);
    // TryLock fails while another connection holds the record, so its refusal shows that the
    // article is locked for as long as the window is open.
    held = !bianchi.TryLock(db::RecordKey(bianchi, "articoli.tbarticoli", QString::number(n)));
    w->show();
    strumento(w, "ActiveBar21", "Modifica");
    cella(w->GridSeekST, 1, 7, "15");
    w->close();
  });
  // The click returns only when the window has been closed, so the edit and the recomputation are
  // done by the next line.
  tool->Click();
  SetModalHook(nullptr);
  EXPECT_TRUE(held);
  // The lock went with the tool; the list row shows the recomputed counters.
  db::Connection again;
  // A new connection holds no locks of its own, so getting this one proves that the tool has
  // released it.
  again.open(info("ARTICOLI"));
  EXPECT_TRUE(again.TryLock(db::RecordKey(again, "articoli.tbarticoli", QString::number(n))));
  again.UnlockAll();
  // The recordset is asked for again, since the one read before the click need not be the one now
  // shown. It must still stand on the same article, with 15 in place of the earlier 0.
  auto shown = art->DatArticol->Recordset();
  shown->WaitFetched();
  ASSERT_EQ(shown->Value("NUMERO").toLongLong(), n);
  EXPECT_EQ(shown->Value("QUANTITA").toDouble(), 15);
  art->close();
  delete art.data();
  // This global record of the article windows outlives the test, so it is emptied once the window
  // has been deleted.
  FinestreFrmPrdArt = FinestreArticoli{};
}

}  // namespace
}  // namespace morvo::test
