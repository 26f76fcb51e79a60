// The supplier-conditions window as the article window's user works it: a new row
// whose supplier is chosen, a second one made main, the lists typed on the detail
// page under the row's lock, Esc and the title bar there, and a deletion that the
// attachments stop.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "articles/windows/frmPrdArt/frmPrdArt.h"
#include "core/engine/MdConn.h"
#include "core/engine/MdDiz.h"
#include "core/windows/CollForm.h"
#include "core/engine/Globals.h"
#include "platform/db/Pool.h"
#include "platform/db/Recordset.h"
#include "platform/forms/MsgBox.h"
#include "stock/windows/frmSeekAF/frmSeekAF.h"
#include "tests/stock/PrezziTest.h"
#include "tests/support/UtenteAlBox.h"

using namespace morvo;

namespace {

class FinestraFornitoriTest : public test::PrezziTest {
 protected:
  void SetUp() override {
    PrezziTest::SetUp();
    CnfAutoCdA = "NUOVO";
    art = articolo("LAM-2MM");
    // The article window on the article, as its card holds it.
    articoli = new frmPrdArt();
    auto rs = std::make_shared<db::Recordset>();
    rs->OpenParams("SELECT * FROM tbArticoli WHERE NUMERO = $1", {qlonglong(art)}, InfoCatalogo("ARTICOLI"));
    articoli->DatArticol->SetRecordset(rs);
    CollForm.Add(articoli, "Uno");
    w = new frmSeekAF;
    w->SetVrf("1");
    w->SetVrf1(QString::number(art));
    w->EnableCustomerSearch();
    apri();
    // The party picker: the supplier written into the current row, its conditions reset.
    w->ScegliParte = [this](const QString&) {
      db::Recordset& r = righe();
      r.SetValue("CODICE_CF", prossimo);
      r.SetValue("NOMINATIVO", QString("FORNITORE %1").arg(prossimo));
      r.Update();
    };
  }
  void TearDown() override {
    delete w;
    CollForm.Clear();
    delete articoli;
    PrezziTest::TearDown();
  }
  void apri() {
    auto rs = std::make_shared<db::Recordset>();
    rs->OpenParams("SELECT * FROM tbArtForn WHERE NUMERO = $1 ORDER BY NOMINATIVO", {qlonglong(art)}, InfoCatalogo("ARTICOLI"));
    w->DatSeekAF()->SetRecordset(rs);
    w->DatSeekAF()->SetRecordSource(QString("SELECT * FROM tbArtForn WHERE NUMERO = %1 ORDER BY NOMINATIVO").arg(art));
  }
  db::Recordset& righe() { return *w->DatSeekAF()->Recordset(); }
  db::Recordset& schedaArticolo() { return *articoli->DatArticol->Recordset(); }
  QString segno(long sqz) { return valore("SELECT CNT FROM tbArtForn WHERE SQZ = $1", {qlonglong(sqz)}).toString(); }
  long riga(const QVariantMap& values) {
    QVariantMap v = values;
    v.insert("NUMERO", qlonglong(art));
    inserisci("tbArtForn", v);
    return long(valore("SELECT max(SQZ) FROM tbArtForn").toLongLong());
  }
  std::shared_ptr<db::Connection> altra() {
    db::ConnectionInfo i = InfoCatalogo("ARTICOLI");
    i.applicationName = db::ApplicationName("BIANCHI", "PC-MAGAZZINO");
    auto c = std::make_shared<db::Connection>();
    c->open(i);
    return c;
  }
  void mostra() {
    w->show();
    QApplication::setActiveWindow(w);
    test::Attendi([this] { return w->isActiveWindow(); });
  }
  // Types into a box of the detail page and leaves it, as Tab does.
  void digita(MaskEdBox* box, MaskEdBox* next, const QString& text) {
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
    next->setFocus();
    QApplication::processEvents();
    QApplication::processEvents();
  }

  long art = 0;
  int prossimo = 120;
  frmPrdArt* articoli = nullptr;
  frmSeekAF* w = nullptr;
};

TEST_F(FinestraFornitoriTest, TheFirstSupplierAddedBecomesMainOnceChosen) {
  EXPECT_EQ(w->Fornitori(), 0);
  const long first = long(valore("SELECT min(SQZ) FROM tbArtForn").toLongLong());
  EXPECT_EQ(segno(first), QString("x"));
  EXPECT_EQ(schedaArticolo().Value("CODICE_CF").toInt(), 120);
  // A second one is not main.
  prossimo = 121;
  EXPECT_EQ(w->Fornitori(), 0);
  EXPECT_EQ(valore("SELECT count(*) FROM tbArtForn WHERE CNT = 'x'").toInt(), 1);
  EXPECT_EQ(segno(first), QString("x"));
  EXPECT_EQ(schedaArticolo().Value("CODICE_CF").toInt(), 120);
}

TEST_F(FinestraFornitoriTest, ASecondRowMadeMainTakesTheMarkAndTheArticleItsLists) {
  const long a = riga({{"CODICE_CF", 120}, {"NOMINATIVO", "ACCIAI SPA"}, {"CNT", "x"}, {"PREZZ_LIST", 5.0}, {"PREZZ_ACQU", 5.0}});
  const long b = riga({{"CODICE_CF", 121}, {"NOMINATIVO", "INOX SRL"}, {"CNT", " "}, {"PREZZ_LIST", 100.0}, {"SCONTO", 10.0},
                       {"PREZZ_ACQU", 90.0}, {"ACQ2B", 50}, {"PREZZ_LIS2", 95.0}, {"SCONTO2", 5.0}, {"PREZZ_ACQ2", 90.25},
                       {"DATA", "010324"}});
  apri();
  righe().MoveFirst();
  righe().Find("SQZ = " + QString::number(b));
  w->GridSeekAF_DblClick();
  EXPECT_EQ(segno(a), QString(" "));
  EXPECT_EQ(segno(b), QString("x"));
  db::Recordset& r = schedaArticolo();
  EXPECT_EQ(r.Value("CODICE_CF").toInt(), 121);
  EXPECT_DOUBLE_EQ(r.Value("PREZZ_LIST").toDouble(), 100);
  EXPECT_DOUBLE_EQ(r.Value("SCONTO").toDouble(), 10);
  EXPECT_DOUBLE_EQ(r.Value("ACQ2B").toDouble(), 50);
  EXPECT_DOUBLE_EQ(r.Value("PREZZ_LIS2").toDouble(), 95);
  EXPECT_DOUBLE_EQ(r.Value("PREZZ_VEN1").toDouble(), 90);
  EXPECT_DOUBLE_EQ(r.Value("PREZZ_ACQU").toDouble(), 90);
  EXPECT_DOUBLE_EQ(r.Value("PREZZ_ACQ2").toDouble(), 0);  // the nets of lists 2 to 4 stay
}

TEST_F(FinestraFornitoriTest, ListsTypedOnTheDetailPageUnderTheRowsLock) {
  const long a = riga({{"CODICE_CF", 120}, {"NOMINATIVO", "ACCIAI SPA"}, {"CNT", "x"}});
  apri();
  mostra();
  w->SSTab1->setCurrentIndex(1);
  ASSERT_TRUE(w->DettaglioAperto());
  ASSERT_TRUE(w->LockFlag());
  // Another workstation cannot take the row meanwhile.
  auto bianchi = altra();
  EXPECT_FALSE(bianchi->TryLock(db::RecordKey(*bianchi, "articoli.tbartforn", QString::number(a))));
  digita(w->Lordo[1], w->Sconto1[1], "100");
  digita(w->Sconto1[1], w->Sconto2[1], "10");
  digita(w->Sconto2[1], w->Sconto3[1], "5");
  digita(w->Sconto3[1], w->Soglia[2], "2");
  EXPECT_NEAR(righe().Value("PREZZ_ACQU").toDouble(), 83.79, 1e-9);
  // The title bar cannot close the window while the row is edited.
  EXPECT_FALSE(w->close());
  EXPECT_TRUE(w->isVisible());
  // Esc goes back to the list, saves and releases the row.
  QTest::keyClick(w, Qt::Key_Escape);
  QApplication::processEvents();
  EXPECT_FALSE(w->DettaglioAperto());
  EXPECT_FALSE(w->LockFlag());
  EXPECT_TRUE(w->isVisible());
  EXPECT_NEAR(valore("SELECT PREZZ_ACQU FROM tbArtForn WHERE SQZ = $1", {qlonglong(a)}).toDouble(), 83.79, 1e-9);
  EXPECT_DOUBLE_EQ(valore("SELECT PREZZ_LIST FROM tbArtForn WHERE SQZ = $1", {qlonglong(a)}).toDouble(), 100);
  EXPECT_TRUE(bianchi->TryLock(db::RecordKey(*bianchi, "articoli.tbartforn", QString::number(a))));
  bianchi->UnlockAll();
}

TEST_F(FinestraFornitoriTest, MakingMainWhileAnotherWorkstationHoldsARowFailsWholeAndNamesIt) {
  const long a = riga({{"CODICE_CF", 120}, {"NOMINATIVO", "ACCIAI SPA"}, {"CNT", "x"}});
  const long b = riga({{"CODICE_CF", 121}, {"NOMINATIVO", "INOX SRL"}, {"CNT", " "}});
  apri();
  auto bianchi = altra();
  ASSERT_TRUE(bianchi->TryLock(db::RecordKey(*bianchi, "articoli.tbartforn", QString::number(a))));
  righe().MoveFirst();
  righe().Find("SQZ = " + QString::number(b));
  boxes->answer(vbOK, "BIANCHI");
  EXPECT_EQ(w->FornitorePrincipale(), -1);
  EXPECT_EQ(segno(a), QString("x"));
  EXPECT_EQ(segno(b), QString(" "));
  EXPECT_EQ(schedaArticolo().Value("CODICE_CF").toInt(), 0);
}

TEST_F(FinestraFornitoriTest, ARowWhoseAttachmentsCannotGoStays) {
  const long a = riga({{"CODICE_CF", 120}, {"NOMINATIVO", "ACCIAI SPA"}, {"CNT", "x"}});
  inserisci("tbDocc", {{"TIPOSQL", "F"}, {"NUMERO_DOC", qlonglong(art)}, {"CODICE_CF", 120}, {"PATHH", "offerta.pdf"}});
  const long doc = long(valore("SELECT max(SQZ) FROM tbDocc").toLongLong());
  apri();
  auto bianchi = altra();
  ASSERT_TRUE(bianchi->TryLock(db::RecordKey(*bianchi, "articoli.tbdocc", QString::number(doc))));
  boxes->answer(vbYes, DizionMsg(3));
  boxes->answer(vbOK, "BIANCHI");
  EXPECT_EQ(w->Cancella(), -1);
  EXPECT_EQ(valore("SELECT count(*) FROM tbArtForn WHERE SQZ = $1", {qlonglong(a)}).toInt(), 1);
  EXPECT_EQ(valore("SELECT count(*) FROM tbDocc").toInt(), 1);
  // Once free, the row goes with its attachment.
  // The other workstation lets the row go (a closed connection frees it only once its server process ends).
  bianchi->UnlockAll();
  bianchi.reset();
  boxes->answer(vbYes, DizionMsg(3));
  EXPECT_EQ(w->Cancella(), 0);
  EXPECT_EQ(valore("SELECT count(*) FROM tbArtForn").toInt(), 0);
  EXPECT_EQ(valore("SELECT count(*) FROM tbDocc").toInt(), 0);
}

}  // namespace
