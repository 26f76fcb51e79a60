// The picking-list window as a user works it on the demo company: opened from the
// menu "Liste Prelievo" (one window, the menu tool greyed while it is open), a job
// order's card edited under its record lock, the first typed cell making the row and
// the quantity following the pieces and dimensions, "Crea" after the last drawing;
// opened from the job-order window read-only on that window's job order (not twice:
// the greyed menu entry refuses it); another workstation holding the job order keeps the card closed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollBar>
#include <QTabBar>
#include <QTest>
#include <latch>
#include <thread>

#include "core/engine/Globals.h"
#include "core/engine/MdDiz.h"
#include "core/engine/MdLock.h"
#include "core/windows/CollForm.h"
#include "core/windows/MdDatCtl.h"
#include "core/windows/principale/Principale.h"
#include "joborders/windows/frmComm/VisComm.h"
#include "joborders/windows/frmComm/frmComm.h"
#include "documents/windows/frmDetRigLista/frmDetRigLP.h"
#include "joborders/windows/frmVarieLista/frmVarieLista.h"
#include "platform/db/Pool.h"
#include "platform/db/Transaction.h"
#include "platform/forms/Modal.h"
#include "warehouse/windows/frmEvas.h"
#include "schema/Schema.h"
#include "tests/support/CellaDigitata.h"
#include "tests/support/FinestreCommesse.h"
#include "tests/support/Tagli.h"
#include "tests/support/MorvoTest.h"
#include "tests/support/Utenti.h"
#include "tests/support/TenutaRighe.h"

using namespace morvo;

namespace {

class ListePrelievoFinestraTest : public test::FinestreCommesse {
 protected:
  void SetUp() override {
    FinestreCommesse::SetUp();
    principale();
  }
  void Comandi() override {
    RegistraCommesse();
    RegistraListePrelievo();
  }
  Tool* menu() const { return main->ActiveBarPrc->Bands("Produzione")->Tools("Liste Prelievo"); }
  frmVarieLista* lista() const { return qobject_cast<frmVarieLista*>(CollForm.Contains("Tremiladue") ? CollForm.Item("Tremiladue") : nullptr); }
  static void attendi() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
  }
  // A cell of the rows grid typed into (the line after the last row is the new one):
  // the engine's write once the editor has gone.
  static void cella(frmVarieLista* w, int row, int col, const QString& testo) { test::DigitaCella(w->gridMovv, row, col, testo, attendi); }
};

TEST_F(ListePrelievoFinestraTest, FromTheMenuACardIsEditedUnderItsLockAndTheRowsFollowTheirPiecesAndDimensions) {
  ASSERT_TRUE(menu()->Enabled());
  menu()->Click();
  frmVarieLista* w = lista();
  ASSERT_TRUE(w);
  EXPECT_FALSE(menu()->Enabled()) << "one picking-list window";
  EXPECT_EQ(w->TBAnn, QString("26"));
  // job order 4 has no list yet
  vaiA(w, 4);
  w->SSTab1->SetTab(1);
  attendi();
  ASSERT_EQ(w->NumeroScheda(), 4);
  EXPECT_TRUE(w->LockFlag());
  EXPECT_EQ(w->SSTab1->TabCaption(1), QString("Scheda"));
  w->ComboTipo->setCurrentIndex(2);  // "PRELIEVO PER MONTAGGIO"
  cella(w, 0, listaprel::cPezzi, "4");
  attendi();
  EXPECT_EQ(valore("SELECT count(*) || '|' || min(UNITA_MIS11) || '|' || min(CODICE_TLP) || '|' || min(QUANTITA) FROM tbLista26 WHERE NUMERO_DOC = 4")
                .toString(),
            "1|mm|2|4");
  const qlonglong sqz = valore("SELECT SQZ FROM tbLista26 WHERE NUMERO_DOC = 4").toLongLong();
  cn->execute("UPDATE commesse.tbLista26 SET PESOSP = 7.85 WHERE SQZ = $1", {sqz});
  for (auto [c, t] : {std::pair{listaprel::cA, "100"}, {listaprel::cB, "50"}, {listaprel::cC, "2"}, {listaprel::cDisegno, "T1"}, {listaprel::cPosizione, "7"}}) {
    cella(w, 0, c, t);
    attendi();
  }
  EXPECT_DOUBLE_EQ(valore("SELECT QUANTITA FROM tbLista26 WHERE SQZ = $1", {sqz}).toDouble(), 0.32);
  EXPECT_TRUE(w->barPrc->Bands("Principale")->Tools("Evasione")->Enabled()) << "the fulfilment waited for the cells only";
  // "Crea" after T1 at position 7: T1 at position 8, its detail opened
  SetModalHook([](QDialog* d) { d->reject(); });
  w->barPrc->Bands("Principale")->Tools("Crea")->Click();
  attendi();
  EXPECT_EQ(valore("SELECT string_agg(CODICE1 || '/' || POSIZIONE, ',' ORDER BY SQZ) FROM tbLista26 WHERE NUMERO_DOC = 4").toString(), "T1/7,T1/8");
  // back to the list: the lock goes
  w->SSTab1->SetTab(0);
  attendi();
  EXPECT_FALSE(w->LockFlag());
  w->close();
  attendi();
  EXPECT_TRUE(menu()->Enabled());
  EXPECT_FALSE(CollForm.Contains("Tremiladue"));
}

// A word typed into a number of a row is refused with its message; the row keeps
// what it had.
// On an office workstation's screen the window opens as large as its controls: the
// list's columns all in sight, the bars whole on the list and on a job order's list
// with its rows, the codes whole.
TEST_F(ListePrelievoFinestraTest, OpensWithItsToolsAndGridsWhole) {
  test::PostoDiLavoro(main);
  attendi();
  menu()->Click();
  frmVarieLista* w = lista();
  ASSERT_TRUE(w);
  attendi();
  EXPECT_EQ(test::Tagli(w), QStringList()) << "list";
  EXPECT_EQ(w->GridMov->horizontalScrollBar()->maximum(), 0) << "the list's columns in sight";
  const long doc = valore("SELECT NUMERO_DOC FROM tbLista26 ORDER BY NUMERO_DOC LIMIT 1").toLongLong();
  ASSERT_GT(doc, 0);
  vaiA(w, doc);
  w->SSTab1->SetTab(1);
  attendi();
  ASSERT_EQ(w->NumeroScheda(), doc);
  ASSERT_GT(w->datMovv->Recordset()->RecordCount(), 0);
  EXPECT_EQ(test::Tagli(w), QStringList()) << "card";
}

TEST_F(ListePrelievoFinestraTest, AWordInANumberCellSaysSoAndChangesNothing) {
  menu()->Click();
  frmVarieLista* w = lista();
  ASSERT_TRUE(w);
  vaiA(w, 4);
  w->SSTab1->SetTab(1);
  attendi();
  ASSERT_TRUE(w->LockFlag());
  cella(w, 0, listaprel::cPezzi, "4");
  attendi();
  const QString riga = "SELECT concat_ws('|', PEZZI, AX, QUANTITA) FROM tbLista26 WHERE NUMERO_DOC = 4";
  const QString prima = valore(riga).toString();
  boxes->answer(vbOK, DizionMsg(223));
  cella(w, 0, listaprel::cA, "cento");
  attendi();
  EXPECT_EQ(boxes->pending(), 0) << "nothing was said";
  EXPECT_EQ(valore(riga).toString(), prima);
}

// A list shown read-only while another workstation saves a row: the double click that
// takes it shows the rows as they are now, not as they were read.
TEST_F(ListePrelievoFinestraTest, AListTakenAfterAnotherWorkstationSavedShowsItsRowsAsTheyAre) {
  CnfNnTerm = 2;
  const long doc = valore("SELECT min(NUMERO_DOC) FROM tbLista26").toInt();
  ASSERT_GT(doc, 0) << "the demo has a picking list";
  menu()->Click();
  frmVarieLista* w = lista();
  ASSERT_TRUE(w);
  vaiA(w, doc);
  w->SSTab1->SetTab(1);
  attendi();
  ASSERT_EQ(w->NumeroScheda(), doc);
  ASSERT_FALSE(w->LockFlag());
  db::Recordset& r = *w->datMovv->Recordset();
  ASSERT_GT(r.RecordCount(), 0);
  const qlonglong sqz = r.ValueAt(1, r.FieldIndex("SQZ")).toLongLong();
  valore("UPDATE tbLista26 SET DESCRIZION = 'CAMBIATA DA BIANCHI' WHERE SQZ = $1 RETURNING 1", {sqz});
  QTabBar* bar = w->SSTab1->tabBar();
  QTest::mouseDClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(1).center());
  attendi();
  ASSERT_TRUE(w->LockFlag());
  db::Recordset& dopo = *w->datMovv->Recordset();
  bool vista = false;
  for (int i = 1; i <= dopo.RecordCount(); ++i)
    if (dopo.ValueAt(i, dopo.FieldIndex("SQZ")).toLongLong() == sqz)
      vista = dopo.ValueAt(i, dopo.FieldIndex("DESCRIZION")).toString() == QLatin1String("CAMBIATA DA BIANCHI");
  EXPECT_TRUE(vista) << "the rows are as they were read";
  w->SSTab1->SetTab(0);
  attendi();
  EXPECT_FALSE(w->LockFlag());
}

TEST_F(ListePrelievoFinestraTest, AnotherWorkstationHoldingTheJobOrderKeepsTheCardClosed) {
  menu()->Click();
  frmVarieLista* w = lista();
  ASSERT_TRUE(w);
  vaiA(w, 2);
  {
    db::ConnectionInfo info = cn->info();
    info.catalog = "COMMESSE";
    test::TenutaRighe altro(info, "tbCom26", "NUMERO_DOC = 2", {}, {"NUMERO_DOC"});
    boxes->answer(vbOK);
    w->SSTab1->SetTab(1);
    attendi();
    EXPECT_EQ(w->SSTab1->Tab(), 0) << "refused: the user stays on the list";
    EXPECT_FALSE(w->LockFlag());
  }
  // once free, the card opens with the demo list
  boxes->clear();
  vaiA(w, 2);
  w->SSTab1->SetTab(1);
  attendi();
  ASSERT_EQ(w->SSTab1->Tab(), 1);
  EXPECT_EQ(w->datMovv->Recordset()->RecordCount(), 6);
}

// Several workstations: the double click that would take the job order another one
// holds is refused and the card stays read-only; the list comes back whole, on its job
// order, whether the lock was refused or taken later.
TEST_F(ListePrelievoFinestraTest, ARefusedDoubleClickKeepsTheCardReadOnlyAndTheListComesBackWhole) {
  CnfNnTerm = 2;
  menu()->Click();
  frmVarieLista* w = lista();
  ASSERT_TRUE(w);
  const int tutte = w->datMov->Recordset()->RecordCount();
  ASSERT_GT(tutte, 2);
  const auto corrente = [&] { return w->datMov->Recordset()->Value("NUMERO_DOC").toLongLong(); };
  const auto doppioClic = [&] {
    QTabBar* bar = w->SSTab1->tabBar();
    QTest::mouseDClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(1).center());
    attendi();
  };
  db::ConnectionInfo info = cn->info();
  info.catalog = "COMMESSE";
  for (const bool presaPoi : {false, true}) {
    vaiA(w, 2);
    w->SSTab1->SetTab(1);
    attendi();
    ASSERT_EQ(w->NumeroScheda(), 2) << presaPoi;
    ASSERT_FALSE(w->LockFlag());
    {
      test::TenutaRighe altro(info, "tbCom26", "NUMERO_DOC = 2", {}, {"NUMERO_DOC"});
      boxes->answer(vbOK);
      doppioClic();
      EXPECT_EQ(boxes->pending(), 0) << "the refusal is told";
      EXPECT_FALSE(w->LockFlag());
      EXPECT_EQ(w->SSTab1->Tab(), 1);
      EXPECT_EQ(w->SSTab1->TabCaption(1), TxtSchedaDC) << "still read-only";
    }
    if (presaPoi) {
      doppioClic();
      EXPECT_TRUE(w->LockFlag()) << "free again: the double click takes it";
      EXPECT_EQ(w->SSTab1->TabCaption(1), TxtScheda);
    }
    w->SSTab1->SetTab(0);
    attendi();
    EXPECT_FALSE(w->LockFlag()) << presaPoi;
    EXPECT_EQ(w->datMov->Recordset()->RecordCount(), tutte) << presaPoi;
    EXPECT_EQ(corrente(), 2) << presaPoi;
  }
}

// The list tab counts its job orders as every document window's list does, and follows
// the row the user moves to.
TEST_F(ListePrelievoFinestraTest, TheListSaysWhichJobOrderOfHowManyItStandsOn) {
  menu()->Click();
  frmVarieLista* w = lista();
  ASSERT_TRUE(w);
  attendi();
  db::Recordset& rs = *w->datMov->Recordset();
  const int tutte = rs.RecordCount();
  ASSERT_GT(tutte, 2);
  rs.MoveFirst();
  attendi();
  EXPECT_EQ(w->datMov->Caption(), DidascaliaRecord(1, tutte));
  rs.MoveNext();
  attendi();
  EXPECT_EQ(w->datMov->Caption(), DidascaliaRecord(2, tutte));
  EXPECT_TRUE(w->datMov->Caption().contains(QString::number(tutte))) << w->datMov->Caption().toStdString();
}

// A card another workstation may hold opens read-only: the tools that write its rows
// are off until the double click takes the job order, and stay off when another
// workstation holds it.
TEST_F(ListePrelievoFinestraTest, AReadOnlyCardHasItsWritingToolsOff) {
  CnfNnTerm = 2;
  menu()->Click();
  frmVarieLista* w = lista();
  ASSERT_TRUE(w);
  const auto accesi = [&] {
    QStringList on;
    for (const char* t : {"Crea", "Cancella", "Spazio", "Evasione", "Calcola"})
      if (w->barPrc->Bands("Principale")->Tools(t)->Enabled()) on << t;
    return on.join(',');
  };
  const auto doppioClic = [&] {
    QTabBar* bar = w->SSTab1->tabBar();
    QTest::mouseDClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(1).center());
    attendi();
  };
  vaiA(w, 2);
  w->SSTab1->SetTab(1);
  attendi();
  ASSERT_EQ(w->NumeroScheda(), 2);
  ASSERT_EQ(w->SSTab1->TabCaption(1), TxtSchedaDC);
  EXPECT_EQ(accesi(), "") << "read-only";
  EXPECT_FALSE(w->gridMovv->AllowUpdate);
  {
    db::ConnectionInfo info = cn->info();
    info.catalog = "COMMESSE";
    test::TenutaRighe altro(info, "tbCom26", "NUMERO_DOC = 2", {}, {"NUMERO_DOC"});
    boxes->answer(vbOK);
    doppioClic();
    ASSERT_FALSE(w->LockFlag());
    EXPECT_EQ(accesi(), "") << "held by another workstation";
  }
  doppioClic();
  ASSERT_TRUE(w->LockFlag());
  EXPECT_EQ(accesi(), "Crea,Cancella,Spazio,Evasione,Calcola") << "taken";
  EXPECT_TRUE(w->gridMovv->AllowUpdate);
  w->SSTab1->SetTab(0);
  attendi();
  EXPECT_EQ(accesi(), "") << "the list";
}

TEST_F(ListePrelievoFinestraTest, FromTheJobOrderWindowReadOnlyFollowingItsJobOrderAndNotOpenedTwice) {
  main->ActiveBarPrc->Bands("Produzione")->Tools("Commesse")->Click();
  auto* comm = qobject_cast<frmComm*>(CollForm.Item("Tremila"));
  ASSERT_TRUE(comm);
  db::Recordset& rs = *comm->DatMovCtl->Recordset();
  rs.MoveFirst();
  rs.Find("NUMERO_DOC = 2");
  ASSERT_FALSE(rs.Eof());
  comm->ActiveBar23->Bands("Principale")->Tools("Lista Prelievo")->Click();
  attendi();
  frmVarieLista* w = lista();
  ASSERT_TRUE(w);
  EXPECT_TRUE(w->Vista());
  EXPECT_EQ(w->NumeroScheda(), 2);
  EXPECT_EQ(w->SSTab1->Tab(), 1);
  EXPECT_FALSE(w->gridMovv->AllowUpdate);
  EXPECT_FALSE(w->barPrc->Bands("Principale")->Tools("Evasione")->Enabled());
  EXPECT_FALSE(w->barPrc->Bands("Principale")->Tools("Calcola")->Enabled());
  EXPECT_EQ(w->datMovv->Recordset()->RecordCount(), 6);
  // the job-order window moves: the list follows
  rs.MoveFirst();
  rs.Find("NUMERO_DOC = 4");
  attendi();
  EXPECT_EQ(w->NumeroScheda(), 4);
  EXPECT_EQ(w->datMovv->Recordset()->RecordCount(), 0);
  // a second opening
  boxes->answer(vbOK, DizionMsg(131).left(10));
  comm->ActiveBar23->Bands("Principale")->Tools("Lista Prelievo")->Click();
  attendi();
  EXPECT_EQ(CollForm.Item("Tremiladue"), w);
}


TEST_F(ListePrelievoFinestraTest, CalcolaWithTheRebuildSetsTheTotalAndTheWorkingRowsTimesAndCosts) {
  menu()->Click();
  frmVarieLista* w = lista();
  ASSERT_TRUE(w);
  vaiA(w, 2);
  w->SSTab1->SetTab(1);
  attendi();
  ASSERT_TRUE(w->LockFlag());
  SetModalHook([](QDialog* d) {
    auto* c = qobject_cast<frmVarieListaCalc*>(d);
    if (!c) return d->reject();
    c->Check2->setChecked(true);
    c->accept();
  });
  boxes->answer(vbOK, "823,43");
  w->barPrc->Bands("Principale")->Tools("Calcola")->Click();
  attendi();
  EXPECT_EQ(boxes->pending(), 0);
  EXPECT_DOUBLE_EQ(valore("SELECT COSTOMEDIO FROM tbCom26 WHERE NUMERO_DOC = 2").toDouble(), 823.43);
  // centre 1: rows 1 and 2; centre 5: the second centre of row 1 and the first of row 4
  EXPECT_EQ(valore("SELECT string_agg(CODCENTRO || ':' || TEMPOCNS || '/' || COSTOCNS, ',' ORDER BY CODCENTRO) FROM tbComm26 "
                   "WHERE NUMERO_DOC = 2 AND TIPO = 'L'")
                .toString(),
            "1:3.5/133,5:2.3/96.6");
}


TEST_F(ListePrelievoFinestraTest, EvasioneIntoASupplierOrderForTheFirstRowsSupplierMarksItsRows) {
  menu()->Click();
  frmVarieLista* w = lista();
  ASSERT_TRUE(w);
  vaiA(w, 2);
  w->SSTab1->SetTab(1);
  attendi();
  ASSERT_TRUE(w->LockFlag());
  SetModalHook([](QDialog* d) {
    auto* e = qobject_cast<frmEvas*>(d);
    if (!e) return d->reject();
    EXPECT_TRUE(e->Check2->isChecked()) << "the dimensions line is offered ticked";
    e->Opt3->setChecked(true);
    e->hide();
  });
  const qlonglong f001 = valoreIn("CLIENTI", "SELECT CODICE FROM tbFornitori WHERE CODICEPLUS = 'F001'").toLongLong();
  const int prima = valoreIn("MOVIMENT", "SELECT count(*) FROM tbMovOF WHERE CODICE_CF = $1", {f001}).toInt();
  boxes->answer(vbOK);  // the stock engine's note on the plate's layer
  boxes->answer(vbOK, DizionMsg(43));
  w->barPrc->Bands("Principale")->Tools("Evasione")->Click();
  attendi();
  EXPECT_EQ(valoreIn("MOVIMENT", "SELECT count(*) FROM tbMovOF WHERE CODICE_CF = $1", {f001}).toInt(), prima + 1);
  EXPECT_EQ(valore("SELECT string_agg(CODICE, ',' ORDER BY SQZ) FROM tbLista26 WHERE NUMERO_DOC = 2 AND ELAB = 1").toString(),
            "MP-LAM-S235-3,PF-STAFFA-90");
  EXPECT_EQ(valoreIn("MOVIMENT", "SELECT count(*) FROM tbMovvOF v WHERE v.NUMERO_DOC = (SELECT max(NUMERO_DOC) FROM tbMovOF) AND "
                                 "btrim(COALESCE(v.CODICE, '')) = ''")
                .toInt(),
            1)
      << "one dimensions line, for the plate";
}


TEST_F(ListePrelievoFinestraTest, SpazioInsertsAnEmptyRowAndCancellaAsksAgainForAnOrderedRow) {
  menu()->Click();
  frmVarieLista* w = lista();
  ASSERT_TRUE(w);
  vaiA(w, 2);
  w->SSTab1->SetTab(1);
  attendi();
  ASSERT_TRUE(w->LockFlag());
  db::Recordset& rs = *w->datMovv->Recordset();
  ASSERT_EQ(rs.RecordCount(), 6);
  rs.SetAbsolutePosition(2);
  w->barPrc->Bands("Principale")->Tools("Spazio")->Click();
  attendi();
  EXPECT_EQ(valore("SELECT count(*) FROM tbLista26 WHERE NUMERO_DOC = 2").toInt(), 7);
  EXPECT_EQ(valore("SELECT string_agg(COALESCE(NULLIF(CODICE1, ''), '-'), ',' ORDER BY SQZ) FROM tbLista26 WHERE NUMERO_DOC = 2").toString(),
            "TAV-101,-,TAV-101,TAV-102,TAV-102,TAV-103,TAV-103");
  // an ordered row: the second question too; No keeps it
  cn->execute("UPDATE commesse.tbLista26 SET ELAB = 1 WHERE NUMERO_DOC = 2 AND CODICE1 = 'TAV-103' AND POSIZIONE = '2'");
  w->datMovv->Refresh();
  w->datMovv->Recordset()->MoveLast();
  boxes->answer(vbYes, DizionMsg(3));
  boxes->answer(vbNo, DizionMsg(688).left(20));
  w->barPrc->Bands("Principale")->Tools("Cancella")->Click();
  attendi();
  EXPECT_EQ(valore("SELECT count(*) FROM tbLista26 WHERE NUMERO_DOC = 2").toInt(), 7);
  boxes->answer(vbYes, DizionMsg(3));
  boxes->answer(vbYes, DizionMsg(688).left(20));
  w->barPrc->Bands("Principale")->Tools("Cancella")->Click();
  attendi();
  EXPECT_EQ(valore("SELECT count(*) FROM tbLista26 WHERE NUMERO_DOC = 2 AND ELAB = 1").toInt(), 0);
  EXPECT_EQ(valore("SELECT count(*) FROM tbLista26 WHERE NUMERO_DOC = 2").toInt(), 6);
}

}  // namespace

// The row detail of a picking list: the dimensions and specific weight typed there,
// with the quantity they give, are in the row once the window is confirmed (F2);
// Esc drops them. The list reads its rows again either way.
TEST_F(ListePrelievoFinestraTest, TheRowDetailKeepsWhatIsTypedOnItsConfirmAndDropsItOnEsc) {
  menu()->Click();
  frmVarieLista* w = lista();
  ASSERT_TRUE(w);
  vaiA(w, 2);
  w->SSTab1->SetTab(1);
  attendi();
  ASSERT_TRUE(w->Editando());
  const qlonglong sqz = w->RigaCorrente()->Value("SQZ").toLongLong();
  const QString riga = "SELECT concat_ws('/', AX, BX, CX, PESOSP, QUANTITA) FROM tbLista26 WHERE SQZ = $1";
  // What the row's measures give, apart from the window: the quantity of one piece
  // rounded at the currency's decimals, times the pieces when more than one.
  const double attesa = valore("SELECT round(7.85 * 100 * 50 * 10 / 1000000.0, 2) * CASE WHEN PEZZI > 1 THEN PEZZI ELSE 1 END "
                               "FROM tbLista26 WHERE SQZ = $1",
                               {sqz})
                            .toDouble();
  const struct {
    int tasto;
    bool tenuta;
  } casi[] = {{Qt::Key_Escape, false}, {Qt::Key_F2, true}};
  for (const auto& c : casi) {
    SCOPED_TRACE(c.tenuta ? "F2" : "Esc");
    const QString prima = valore(riga, {sqz}).toString();
    bool vista = false;
    SetModalHook([&](QDialog* d) {
      auto* f = qobject_cast<frmDetRigLP*>(d);
      ASSERT_TRUE(f);
      vista = true;
      for (auto [box, testo] : {std::pair{f->MaskEdBox5, "100"}, {f->MaskEdBox6, "50"}, {f->MaskEdBox7, "10"}, {f->MaskEdBox8, "7.85"}}) {
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, testo);
        f->Lascia(box);
      }
      QTest::keyClick(f, Qt::Key(c.tasto));
    });
    w->barPP->Bands("Principale")->Tools("Dettaglio Riga")->Click();
    SetModalHook(nullptr);
    attendi();
    ASSERT_TRUE(vista);
    if (c.tenuta) {
      EXPECT_DOUBLE_EQ(valore("SELECT PESOSP FROM tbLista26 WHERE SQZ = $1", {sqz}).toDouble(), 7.85);
      EXPECT_DOUBLE_EQ(valore("SELECT QUANTITA FROM tbLista26 WHERE SQZ = $1", {sqz}).toDouble(), attesa);
      // and the list shows the row as saved
      ASSERT_TRUE(w->RigaCorrente());
      EXPECT_EQ(w->RigaCorrente()->Value("SQZ").toLongLong(), sqz);
      EXPECT_DOUBLE_EQ(w->RigaCorrente()->Value("QUANTITA").toDouble(), attesa);
    } else {
      EXPECT_EQ(valore(riga, {sqz}).toString(), prima);
    }
  }
}
