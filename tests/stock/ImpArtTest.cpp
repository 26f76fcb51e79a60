// The production commitments window: the recount of an article's total, the checks
// of typed commitment cells, and the card as a user drives it.
#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "core/engine/ContestoDitta.h"
#include "core/engine/MdDiz.h"
#include "core/windows/CollForm.h"
#include "core/engine/Globals.h"
#include "platform/db/Pool.h"
#include "stock/engine/MdImpArt.h"
#include "stock/windows/frmImpArt.h"
#include "tests/stock/SeekATest.h"

namespace morvo::test {
namespace {

// The fixture drives one commitments window through its grid, tools and tabs, and checks the
// result in the database as well as on screen. Rows are put in by SQL or typed into cells, and the
// article's total is read back from the warehouse table.
class ImpArtTest : public SeekATest {
 protected:
  // Returning to the list first lets the window leave its card the usual way, which recounts the
  // total and lets go of the article's lock. The window must be gone before the base fixture tears
  // down. Tests that open no window, or delete it themselves, leave w null and skip this.
  void TearDown() override {
    if (w) {
      if (w->SSTab1->currentIndex() == 1) w->SSTab1->setCurrentIndex(0);
      w->close();
      delete w.data();
    }
    SeekATest::TearDown();
  }
  void impegno(long n, const char* kind, long rif, double q, long ordine = 0) {
    esegui("INSERT INTO tbImpProd (NUMERO, TIPO, RIFLANCCAR, QTAPROD, RIFORDCLI, DATACONS) VALUES ($1, $2, $3, $4, $5, '2026-02-01')",
           {qlonglong(n), kind, qlonglong(rif), q, qlonglong(ordine)});
  }
  QVariant qtaProd(long n, const char* suffix = "") {
    return valore(QString("SELECT QTAPROD FROM tbArt%1 WHERE NUMERO = $1").arg(suffix), {qlonglong(n)});
  }
  void apri() {
    ASSERT_EQ(VisImpArt(main, "Impegni degli Articoli"), 0);
    w = qobject_cast<frmImpArt*>(CollForm.Find("Impegni degli Articoli"));
    ASSERT_TRUE(w);
  }
  // The list must stand on the article before a test switches to the card.
  void vaiA(long n) {
    w->DatArticol->Recordset()->FindKey("NUMERO", qlonglong(n));
    ASSERT_FALSE(w->DatArticol->Recordset()->Eof());
  }
  // Rows count from 1 and columns from 0, so cella(1, 5, "-4") types into model row 0, column 5.
  // The editor exists only once the edit has started, hence the events processed before it is
  // looked up. Selecting everything makes the text replace the old value, and Return commits it.
  void cella(int row, int col, const QString& text) {
    DataGrid* g = w->GridImpP;
    const QModelIndex idx = g->model()->index(row - 1, col);
    g->setFocus();
    g->setCurrentIndex(idx);
    g->edit(idx);
    QApplication::processEvents();
    auto* ed = g->findChild<QLineEdit*>("EditorCella");
    ASSERT_TRUE(ed);
    ed->selectAll();
    QTest::keyClicks(ed, text);
    QTest::keyClick(ed, Qt::Key_Return);
    QApplication::processEvents();
  }
  QPointer<frmImpArt> w;
};

TEST_F(ImpArtTest, TheRecountWritesTheSumIntoTheFirstWarehouseAndZeroForNone) {
  const long a = articolo("PERNO", "PERNO", 0, {}, {{"QTAPROD", 7}});
  const long b = articolo("VITE", "VITE", 0, {}, {{"QTAPROD", 7}});
  impegno(a, "L", 1, 3);
  impegno(a, "C", 2, 4.5);
  impegno(b, "L", 3, 100);
  // The article keeps its old total of 7 but has no commitment left, so the recount must overwrite
  // it with 0.
  esegui("DELETE FROM tbImpProd WHERE NUMERO = $1", {qlonglong(b)});
  auto c = db::Acquire(info("ARTICOLI"));
  // Both kinds count towards the sum: 3 of "L" and 4.5 of "C" give 7.5.
  EXPECT_EQ(RicontaQtaProd(*c, ContestoDaGlobali(), a), 7.5);
  EXPECT_EQ(qtaProd(a).toDouble(), 7.5);
  EXPECT_EQ(RicontaQtaProd(*c, ContestoDaGlobali(), b), 0);
  ASSERT_FALSE(qtaProd(b).isNull());
  EXPECT_EQ(qtaProd(b).toDouble(), 0);
  EXPECT_NE(qtaProd(a, "2").toDouble(), 7.5);
}

TEST_F(ImpArtTest, TypedCommitmentCellsAreCheckedBeforeTheyAreWritten) {
  frmImpArt f;
  struct Caso {
    int col;
    const char* typed;
    bool accepted;
    QVariant stored;
    int message;  // 0 for none
  };
  // Kinds come down to one capital letter: "Lancio" becomes "L", while "x" brings message 733 and
  // is still accepted as "L". An empty column 4 becomes 0 and a quantity loses its sign. Dates
  // need a two-digit day that exists, so "1-06-26" and "31-02-26" are both refused.
  const QVector<Caso> casi{
      {0, "x", true, "L", 733},          {0, "c", true, "C", 0},       {0, "Lancio", true, "L", 0},
      {1, "12", true, qlonglong(12), 0}, {1, "abc", false, {}, 223},   {4, "", true, qlonglong(0), 0},
      {5, "-4", true, 4.0, 0},           {5, "2,5", true, 2.5, 0},     {5, "x", false, {}, 223},
      {2, "01-06-26", true, QDate(2026, 6, 1), 0},                     {2, "1-06-26", false, {}, 223},
      {3, "31-02-26", false, {}, 223},   {3, "", false, {}, 223},
  };
  for (const Caso& k : casi) {
    SCOPED_TRACE(QString("%1 '%2'").arg(k.col).arg(k.typed).toStdString());
    // The answer is queued beforehand because the box opens inside the call below.
    if (k.message) boxes->answer(vbOK, DizionMsg(k.message));
    QVariant v = QString(k.typed);
    // ProvaColonna replaces v with the converted value, which is compared only when the cell is
    // accepted.
    EXPECT_EQ(f.ProvaColonna(k.col, v), k.accepted);
    if (k.accepted) EXPECT_EQ(v, k.stored);
  }
  // A busy grid checks nothing.
  f.GridImpP->Tag = "X";
  QVariant v = QString("zz");
  EXPECT_TRUE(f.ProvaColonna(0, v));
}

TEST_F(ImpArtTest, TheCardAddsCorrectsAndDeletesCommitmentsAndRecountsOnLeaving) {
  // With a single workstation the card can be edited at once, without taking the lock through
  // OnOff.
  CnfNnTerm = 1;
  // The starting total of 9 matches no commitment, so the 4 found later can only come from the
  // recount.
  const long a = articolo("PERNO", "PERNO 10", 0, {}, {{"QTAPROD", 9}});
  apri();
  vaiA(a);
  w->SSTab1->setCurrentIndex(1);
  ASSERT_EQ(w->SSTab1->currentIndex(), 1);
  EXPECT_EQ(w->MaskEdBox36->Text(), QString("PERNO"));
  // No row: "Modify" does nothing, a double click says so.
  w->ActiveBar21->FindTool("Principale", "Modify")->Click();
  EXPECT_EQ(w->Check1->Value(), 0);
  boxes->answer(vbOK, DizionMsg(5));
  w->DoppioClicImpegno();
  // "Load": a row of the article; its quantity typed negative is kept positive.
  w->ActiveBar21->FindTool("Principale", "Load")->Click();
  EXPECT_EQ(w->Check1->Value(), 1);
  ASSERT_EQ(w->DatImpP->Recordset()->RecordCount(), 1);
  cella(1, 5, "-4");
  cella(1, 0, "l");
  EXPECT_EQ(valore("SELECT QTAPROD FROM tbImpProd WHERE NUMERO = $1", {qlonglong(a)}).toDouble(), 4);
  EXPECT_EQ(valore("SELECT TIPO FROM tbImpProd WHERE NUMERO = $1", {qlonglong(a)}).toString(), QString("L"));
  boxes->answer(vbOK, DizionMsg(734));
  w->DoppioClicImpegno();
  // Filling column 1 changes the double click's answer from message 734 to 735.
  cella(1, 1, "12");
  boxes->answer(vbOK, DizionMsg(735));
  w->DoppioClicImpegno();
  // Back to the list: the total follows the rows.
  w->SSTab1->setCurrentIndex(0);
  EXPECT_EQ(qtaProd(a).toDouble(), 4);
  EXPECT_EQ(w->Check1->Value(), 0);
  // The open list shows the new total too, not just the table.
  EXPECT_EQ(w->DatArticol->Recordset()->Value("QTAPROD").toDouble(), 4);
  // Deleting the last row leaves a total of 0.
  w->SSTab1->setCurrentIndex(1);
  boxes->answer(vbYes, DizionMsg(3));
  w->ActiveBar21->FindTool("Principale", "Download")->Click();
  EXPECT_EQ(w->DatImpP->Recordset()->RecordCount(), 0);
  w->SSTab1->setCurrentIndex(0);
  ASSERT_FALSE(qtaProd(a).isNull());
  EXPECT_EQ(qtaProd(a).toDouble(), 0);
}

TEST_F(ImpArtTest, TheListShowsOnlyArticlesWithACommitmentWhenAsked) {
  // No commitment row is inserted here: the filter goes by the article's stored total.
  const long a = articolo("PERNO", "PERNO", 0, {}, {{"QTAPROD", 5}});
  articolo("VITE", "VITE");
  apri();
  EXPECT_EQ(w->DatArticol->Recordset()->RecordCount(), 2);
  Tool* t = w->ActiveBar22->FindTool("Principale", "Articoli con Impegno");
  t->Click();
  ASSERT_EQ(w->DatArticol->Recordset()->RecordCount(), 1);
  EXPECT_EQ(w->DatArticol->Recordset()->Value("NUMERO").toLongLong(), a);
  t->Click();
  EXPECT_EQ(w->DatArticol->Recordset()->RecordCount(), 2);
}

// The check boxes' captions are the dictionary's, in the user's language.
TEST_F(ImpArtTest, TheCheckBoxesSpeakTheUsersLanguage) {
  const struct {
    const char *dizionario, *indice, *ricalcolo, *assieme;
  } lingue[] = {{"Default", "1", "Controllo x ricalc.totale Q.tà Prod.", "A S S I E M E"},
                {"English", "2", "Recount the production total", "A S S E M B L Y"},
                {"Spanish", "3", "Recalcular el total de producción", "C O N J U N T O"}};
  for (const auto& l : lingue) {
    // The language has to be set before the window opens, and each pass deletes its window so that
    // the next one is built afresh.
    DizUtente = l.dizionario;
    IdxLingua = l.indice;
    apri();
    EXPECT_EQ(w->Check1->text(), QString::fromUtf8(l.ricalcolo)) << l.dizionario;
    EXPECT_EQ(w->Check3->text(), QString::fromUtf8(l.assieme)) << l.dizionario;
    w->close();
    delete w.data();
  }
  // These globals outlive the test, so the default language is put back for those that follow.
  DizUtente = "Default";
  IdxLingua = "1";
}

// Several workstations: the card opens for reading; a double click on its tab locks
// the article, and another workstation holding it keeps the card for reading.
TEST_F(ImpArtTest, SeveralWorkstationsEditTheCardOnlyUnderTheArticlesLock) {
  CnfNnTerm = 3;
  const long a = articolo("PERNO", "PERNO");
  apri();
  vaiA(a);
  w->SSTab1->setCurrentIndex(1);
  EXPECT_FALSE(w->ActiveBar21->FindTool("Principale", "Load")->Enabled());
  db::ConnectionInfo i = info("ARTICOLI");
  // The second connection carries its own user name, which the refusal box must show.
  i.applicationName = db::ApplicationName("BIANCHI", "PC-MAGAZZINO");
  db::Connection bianchi;
  bianchi.open(i);
  ASSERT_TRUE(bianchi.TryLock(db::RecordKey(bianchi, "articoli.tbarticoli", QString::number(a))));
  boxes->answer(vbOK, "BIANCHI");
  w->OnOff(true);
  EXPECT_FALSE(w->ActiveBar21->FindTool("Principale", "Load")->Enabled());
  bianchi.UnlockAll();
  w->OnOff(true);
  EXPECT_TRUE(w->ActiveBar21->FindTool("Principale", "Load")->Enabled());
  // A failed TryLock from the other connection proves that the window now holds the article.
  EXPECT_FALSE(bianchi.TryLock(db::RecordKey(bianchi, "articoli.tbarticoli", QString::number(a))));
  w->SSTab1->setCurrentIndex(0);
  // Going back to the list releases the lock, so the other workstation can take it.
  EXPECT_TRUE(bianchi.TryLock(db::RecordKey(bianchi, "articoli.tbarticoli", QString::number(a))));
  bianchi.UnlockAll();
}

}  // namespace
}  // namespace morvo::test
