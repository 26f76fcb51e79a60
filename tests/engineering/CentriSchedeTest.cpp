// Work centres and work sheets driven as a user drives them: from the menu, a new
// centre with its labour levels and a customer, a sheet whose phase takes one of its
// levels, the print of the sheets; the searches; two workstations at the same centre
// or sheet.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFocusEvent>
#include <QTest>

#include "core/engine/Globals.h"
#include "core/engine/MdConn.h"
#include "core/windows/CollForm.h"
#include "core/windows/MdBloccoRecord.h"
#include "engineering/windows/VisIngegneria.h"
#include "engineering/windows/frmCalend.h"
#include "engineering/windows/frmOper.h"
#include "engineering/windows/frmPrdCC.h"
#include "engineering/windows/frmPrdFasi.h"
#include "engineering/windows/frmSqlOp.h"
#include "lookup/windows/dialogs/frmSeekX1.h"
#include "lookup/windows/frmSeekXXX/frmSeekXXX.h"
#include "parties/windows/frmSeekCF/frmSeekCF.h"
#include "platform/forms/Modal.h"
#include "platform/report/Export.h"
#include "printing/windows/MdStampRpt.h"
#include "printing/windows/frmSttpV.h"
#include "tests/engineering/IngegneriaTest.h"

using namespace morvo;

namespace {

class CentriSchedeTest : public test::IngegneriaTest {
 protected:
  static Tool* strumento(ActiveBar* bar, const char* name) { return bar->Bands("Principale")->Tools(QString::fromUtf8(name)); }
  // Plays the code-table picker: the row whose CODICE is `code`, confirmed.
  void scegliCentro(int code) {
    modale([code](QDialog* d) {
      auto* p = qobject_cast<frmSeekXXX*>(d);
      ASSERT_TRUE(p);
      vaiA(p->DatXXX, "CODICE", code);
      p->Conferma();
    });
  }
  // A cell of a grid typed as a user types it.
  static void cella(DataGrid* g, int row, int col, const QString& text) {
    ASSERT_TRUE(g->model()->setData(g->model()->index(row, col), text, Qt::EditRole)) << text.toStdString();
    eventi();
  }
  QVariant riga(const QString& sql, const QVariantList& p = {}) const { return valoreIn("ARTICOLI", sql, p); }
};

// ---- The road -------------------------------------------------------------------------

TEST_F(CentriSchedeTest, TheRoadFromANewCentreToThePrintedSheetOfItsPhase) {
  const int customer = valoreIn("CLIENTI", "SELECT min(CODICE) FROM tbClienti").toInt();
  apri();
  menu("Morvo", "Centri di Lavoro")->Click();
  frmPrdCC* cc = finestra<frmPrdCC>();
  ASSERT_TRUE(cc);
  EXPECT_EQ(CollForm.Find("Quattroccin"), cc);

  // 1. A new centre, on its own row: its unit the one of code 0.
  cc->Strumento("Crea")->Click();
  ASSERT_TRUE(cc->SchedaAperta());
  EXPECT_EQ(cc->SSTab1->currentIndex(), 1);
  EXPECT_FALSE(cc->Strumento("Crea")->Enabled());
  EXPECT_EQ(cc->Combo1->currentText(), QString("ORE"));
  const int code = cc->Text1->text().toInt();
  ASSERT_GT(code, 6);
  scrivi(cc->MaskEdBox1, "FRESATURA CNC");
  lascia(cc->MaskEdBox1);
  scrivi(cc->Tipo[0], "FRESATURA");
  lascia(cc->Tipo[0]);
  scrivi(cc->Costo[0], "12,50");
  lascia(cc->Costo[0]);
  // Page 2 shows types 6 to 10 in the same five rows.
  cc->VScroll2->setValue(2);
  EXPECT_EQ(cc->Label10->text(), msg(799));
  EXPECT_EQ(cc->Tipo[1]->DataField(), QString("TIPOLAV7"));
  scrivi(cc->Tipo[1], "FINITURA");
  lascia(cc->Tipo[1]);
  scrivi(cc->Costo[1], "30");
  lascia(cc->Costo[1]);
  // A customer row, its customer from the picker.
  strumento(cc->ActiveBar22, "Crea")->Click();
  ASSERT_EQ(cc->DatMov->Recordset()->RecordCount(), 1);
  SetModalHook([&](QDialog* d) {
    auto* p = qobject_cast<frmSeekCF*>(d);
    ASSERT_TRUE(p);
    p->MaskEdBox1->setText(QString::number(customer));
    p->Conferma();
  });
  strumento(cc->ActiveBar22, "Cod.Cli.")->Click();
  SetModalHook(nullptr);
  cella(cc->GridMov, 0, 1, "-2,5");
  cella(cc->GridMov, 0, 2, "CLIENTE CON SCONTO SUL CENTRO");
  elenco(cc);
  ASSERT_FALSE(cc->SchedaAperta());
  EXPECT_TRUE(cc->Strumento("Crea")->Enabled());
  EXPECT_EQ(riga("SELECT DESCRIZION || '|' || UNITA_MIS1 || '|' || TIPOLAV1 || '|' || COSTOL1 || '|' || TIPOLAV7 || '|' || COSTOL7 "
                 "FROM tbCC WHERE CODICE = $1",
                 {code})
                .toString(),
            QString("FRESATURA CNC|ORE|FRESATURA|12.5|FINITURA|30"));
  EXPECT_EQ(riga("SELECT CODICE_CF || '|' || SCON_RICAR || '|' || NOTE FROM tbCCSc WHERE CODICE = $1", {code}).toString(),
            QString("%1|-2.5|CLIENTE CON SCONTO S").arg(customer));

  // 2. A new sheet, its phase at the centre, on level 7.
  menu("Morvo", "Schede di Lavoro")->Click();
  frmPrdFasi* fs = finestra<frmPrdFasi>();
  ASSERT_TRUE(fs);
  fs->Strumento("Crea")->Click();
  ASSERT_TRUE(fs->SchedaAperta());
  const int sheet = fs->Text1->text().toInt();
  EXPECT_EQ(riga("SELECT DATAI || DATAC || '|' || DATAU FROM tbFas WHERE CODICE = $1", {sheet}).toString(), QString("150324150324|"));
  // No phase yet: its grid and the levels wait for the first one.
  Tool* levels = strumento(fs->ActiveBar22, "Num. Cent.");
  EXPECT_FALSE(levels->Enabled());
  EXPECT_FALSE(fs->GridFass->isEnabled());
  scrivi(fs->MaskEdBox1, "SCHEDA FRESATURA");
  lascia(fs->MaskEdBox1);
  scegliCentro(code);
  strumento(fs->ActiveBar22, "Work Center")->Click();
  SetModalHook(nullptr);
  ASSERT_EQ(fs->DatFass->Recordset()->RecordCount(), 1);
  EXPECT_TRUE(levels->Enabled());
  EXPECT_EQ(riga("SELECT NUMLAV_CC || '|' || COSTUNIT_CC || '|' || DESCRIZ_CC || '|' || UNITA_MIS1 FROM tbFass WHERE CODICE = $1", {sheet})
                .toString(),
            QString("1|12.5|FRESATURA CNC|ORE"));
  cella(fs->GridFass, 0, 5, "2");
  cella(fs->GridFass, 0, 6, "0,5");
  // Letters are no quantity: the cell keeps its value.
  EXPECT_FALSE(fs->GridFass->model()->setData(fs->GridFass->model()->index(0, 5), "DUE", Qt::EditRole));
  levels->Choose(6);  // "Lavoraz. 7"
  EXPECT_EQ(levels->ListIndex(), -1);
  elenco(fs);
  EXPECT_EQ(riga("SELECT NUMLAV_CC || '|' || COSTUNIT_CC || '|' || QUANT_CC || '|' || QUANT_SETUP FROM tbFass WHERE CODICE = $1", {sheet})
                .toString(),
            QString("7|30|2|0.5"));

  // 3. The centre's cost 7 becomes 35: the phase keeps the 30 it took.
  main->MdiArea->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(cc->parentWidget()));
  vaiA(cc->DatCC, "CODICE", code);
  scheda(cc);
  ASSERT_TRUE(cc->SchedaAperta());
  cc->VScroll2->setValue(2);
  scrivi(cc->Costo[1], "35");
  lascia(cc->Costo[1]);
  elenco(cc);
  EXPECT_EQ(riga("SELECT COSTOL7 FROM tbCC WHERE CODICE = $1", {code}).toDouble(), 35.0);
  EXPECT_EQ(riga("SELECT COSTUNIT_CC FROM tbFass WHERE CODICE = $1", {sheet}).toDouble(), 30.0);
  // "Cancella" on the centre: the sheet that uses it is named, and the centre stays.
  vaiA(cc->DatCC, "CODICE", code);
  boxes->answer(vbOK, msg(466) + QString(" %1!").arg(sheet));
  cc->Strumento("Cancella")->Click();
  EXPECT_EQ(boxes->pending(), 0);
  EXPECT_EQ(riga("SELECT count(*) FROM tbCC WHERE CODICE = $1", {code}).toInt(), 1);

  // 4. The sheets' list printed to PDF: the sheet and its phase.
  main->MdiArea->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(fs->parentWidget()));
  fs->Strumento("Stampa")->Click();
  ASSERT_FALSE(AnteprimeAperte().isEmpty());
  frmSttpV* preview = AnteprimeAperte().last();
  const QString pdf = root() + "/schede.pdf";
  preview->CARViewer1->ExportTo(report::ExportFormat::Pdf, pdf);
  if (!pdftotext()) GTEST_SKIP() << "pdftotext (poppler-utils) missing";
  const QString text = testoPdf(pdf);
  EXPECT_TRUE(text.contains("SCHEDA FRESATURA")) << text.toStdString();
  EXPECT_TRUE(text.contains("FRESATURA CNC")) << text.toStdString();
  EXPECT_TRUE(text.contains("30,00")) << text.toStdString();
}

// ---- The menu ------------------------------------------------------------------------------

TEST_F(CentriSchedeTest, EveryCommandOpensItsWindowAndGetsItBackWhenTheWindowCloses) {
  apri();
  struct Caso {
    const char* band;
    const char* tool;
    std::function<QWidget*()> window;
    const char* other;  // the same command on the tool bar
  } casi[] = {
      {"Morvo", "Centri di Lavoro", [&] { return static_cast<QWidget*>(finestra<frmPrdCC>()); }, nullptr},
      {"Morvo", "Schede di Lavoro", [&] { return static_cast<QWidget*>(finestra<frmPrdFasi>()); }, nullptr},
      {"Morvo", "Operatori", [&] { return static_cast<QWidget*>(finestra<frmOper>()); }, "zToolbar1"},
      {"Calendari e Barcode", "Calendari Produttivi", [&] { return static_cast<QWidget*>(finestra<frmCalend>()); }, "zToolbar1"},
      {"Produzione", "Operatori - Badge, Barcode", [&] { return static_cast<QWidget*>(finestra<frmSqlOp>()); }, nullptr},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.tool);
    Tool* t = menu(c.band, c.tool);
    ASSERT_TRUE(t->Enabled());
    t->Click();
    QWidget* w = c.window();
    ASSERT_TRUE(w);
    EXPECT_FALSE(t->Enabled());
    if (c.other) {
      EXPECT_FALSE(menu(c.other, c.tool)->Enabled());
    }
    chiudi(w);
    EXPECT_TRUE(t->Enabled());
    if (c.other) {
      EXPECT_TRUE(menu(c.other, c.tool)->Enabled());
    }
  }
  // The work centres and sheets are where the pickers find them only while open.
  EXPECT_FALSE(CollForm.Contains("Quattroccin"));
  EXPECT_FALSE(CollForm.Contains("Quattrocuno"));
  EXPECT_FALSE(CollForm.Contains("Duemilasette"));
}

// ---- Searches ------------------------------------------------------------------------------

TEST_F(CentriSchedeTest, TheSearchBoxesTakeTheTypedTextAsItself) {
  // The look-alikes come first: a wildcard would find them.
  const int five = centro("500 LASER", {10}), percent = centro("50% LASER", {10});
  const int plain = centro("AXB PIEGA", {10}), under = centro("A_B PIEGA", {10});
  (void)five;
  (void)plain;
  frmPrdCC* cc = nullptr;
  ASSERT_EQ(VisPrdCC(nullptr, QString(), &cc), 0);
  struct Caso {
    const char* typed;
    int found;
  } casi[] = {{"50%", percent}, {"A_", under}, {"LASER", 1}};
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.typed);
    cc->DatCC->Recordset()->MoveLast();
    cc->MaskEdBox9->clear();
    digita(cc->MaskEdBox9, c.typed);
    EXPECT_EQ(cc->DatCC->Recordset()->Value("CODICE").toInt(), c.found);
  }
  // A text nobody has: message 224, the last letter taken back.
  cc->MaskEdBox9->clear();
  boxes->answer(vbOK, msg(224));
  digita(cc->MaskEdBox9, "Z");
  EXPECT_EQ(cc->MaskEdBox9->text(), QString());
  chiudi(cc);
}

// ---- The leaving warning ----------------------------------------------------------------------

TEST_F(CentriSchedeTest, MovingAwayFromACentreWithoutUnitWarnsOnceAndMovesOn) {
  const int bad = centro("SENZA UNITA", {0}, QString());
  frmPrdCC* cc = nullptr;
  ASSERT_EQ(VisPrdCC(nullptr, QString(), &cc), 0);
  vaiA(cc->DatCC, "CODICE", bad);
  // No unit: 469, whatever the cost; the list goes on to the row clicked.
  boxes->answer(vbOK, msg(469));
  cc->DatCC->Recordset()->MoveFirst();
  EXPECT_EQ(boxes->pending(), 0);
  EXPECT_EQ(cc->DatCC->Recordset()->Value("CODICE").toInt(), 1);
  // A good centre left says nothing.
  cc->DatCC->Recordset()->MoveNext();
  chiudi(cc);
}

// ---- Two workstations ---------------------------------------------------------------------------

TEST_F(CentriSchedeTest, ACentreHeldOnOneWorkstationIsRefusedAtOnceOnTheOther) {
  frmPrdCC* a = nullptr;
  ASSERT_EQ(VisPrdCC(nullptr, QString(), &a), 0);
  vaiA(a->DatCC, "CODICE", 1);
  scheda(a);
  ASSERT_TRUE(a->SchedaAperta());

  come("BIANCHI", "PC-MAGAZZINO");
  frmPrdCC* b = nullptr;
  ASSERT_EQ(VisPrdCC(nullptr, QString(), &b), 0);
  vaiA(b->DatCC, "CODICE", 1);
  boxes->answer(vbOK, "PC-UFFICIO");
  scheda(b);
  EXPECT_EQ(boxes->pending(), 0);
  EXPECT_FALSE(b->SchedaAperta());
  EXPECT_EQ(b->SSTab1->currentIndex(), 0);
  // Another centre is free.
  vaiA(b->DatCC, "CODICE", 2);
  scheda(b);
  EXPECT_TRUE(b->SchedaAperta());
  chiudi(b);
  chiudi(a);
}

TEST_F(CentriSchedeTest, ASheetWithAPhaseHeldElsewhereIsNotDeletedAndTheHolderIsNamed) {
  // Workstation A holds the second phase of sheet 1 for an edit.
  auto phases = std::make_shared<db::Recordset>();
  phases->Open("SELECT * FROM tbFass WHERE CODICE = 1 ORDER BY SQZ", InfoCatalogo("ARTICOLI"));
  ASSERT_EQ(phases->RecordCount(), 5);
  phases->MoveNext();
  int lock = 1;
  bool held = false;
  QString field = "CODICE_CC";
  ASSERT_EQ(BlockDBAdo(lock, *phases, field, held), 0);

  come("BIANCHI", "PC-MAGAZZINO");
  frmPrdFasi* b = nullptr;
  ASSERT_EQ(VisPrdFasi(nullptr, QString(), &b), 0);
  vaiA(b->DatFas, "CODICE", 1);
  boxes->answer(vbYes, msg(3));
  boxes->answer(vbOK, "PC-UFFICIO");
  b->Strumento("Cancella")->Click();
  EXPECT_EQ(boxes->pending(), 0);
  EXPECT_EQ(riga("SELECT count(*) FROM tbFass WHERE CODICE = 1").toInt(), 5);
  EXPECT_EQ(riga("SELECT count(*) FROM tbFas WHERE CODICE = 1").toInt(), 1);
  EXPECT_TRUE(b->Strumento("Cancella")->Enabled());

  // Once A lets it go the sheet goes with every phase.
  int keep = 0;
  ASSERT_EQ(SBlockDBAdo(*phases, keep, held), 0);
  vaiA(b->DatFas, "CODICE", 1);
  boxes->answer(vbYes, msg(3));
  b->Strumento("Cancella")->Click();
  EXPECT_EQ(riga("SELECT count(*) FROM tbFass WHERE CODICE = 1").toInt(), 0);
  EXPECT_EQ(riga("SELECT count(*) FROM tbFas WHERE CODICE = 1").toInt(), 0);
  chiudi(b);
}

TEST_F(CentriSchedeTest, ASheetABillNamesStaysWithItsPhases) {
  // Sheet 1: the demo's bracket bill names sheet 2 already.
  eseguiIn("ARTICOLI", "INSERT INTO tbDist (CODICE, DESCRIZION, CODSCH) VALUES ('ARM-1000', 'ARMADIO', 1)");
  frmPrdFasi* f = nullptr;
  ASSERT_EQ(VisPrdFasi(nullptr, QString(), &f), 0);
  vaiA(f->DatFas, "CODICE", 1);
  boxes->answer(vbOK, msg(465) + " 'ARM-1000'!");
  f->Strumento("Cancella")->Click();
  EXPECT_EQ(boxes->pending(), 0);
  EXPECT_EQ(riga("SELECT count(*) FROM tbFass WHERE CODICE = 1").toInt(), 5);
  // The centre of its phases stays too.
  frmPrdCC* cc = nullptr;
  ASSERT_EQ(VisPrdCC(nullptr, QString(), &cc), 0);
  vaiA(cc->DatCC, "CODICE", 2);
  boxes->answer(vbOK, msg(466) + " 1!");
  cc->Strumento("Cancella")->Click();
  EXPECT_EQ(riga("SELECT count(*) FROM tbCC WHERE CODICE = 2").toInt(), 1);
  chiudi(cc);
  chiudi(f);
}

}  // namespace

namespace {
class GrigliaFasiTest : public test::IngegneriaTest {};

// A quantity typed into the phase grid's own editor, as a user types it.
TEST_F(GrigliaFasiTest, AQuantityTypedInThePhaseGridIsSaved) {
  frmPrdFasi* f = nullptr;
  ASSERT_EQ(VisPrdFasi(nullptr, QString(), &f), 0);
  f->show();
  vaiA(f->DatFas, "CODICE", 2);
  scheda(f);
  ASSERT_TRUE(f->SchedaAperta());
  ASSERT_TRUE(f->GridFass->isEnabled());
  const QModelIndex cell = f->GridFass->model()->index(0, 5);
  f->GridFass->setFocus();
  f->GridFass->setCurrentIndex(cell);
  f->GridFass->edit(cell);
  eventi();
  auto* editor = f->GridFass->findChild<QLineEdit*>("EditorCella");
  ASSERT_TRUE(editor);
  EXPECT_EQ(editor->text(), QString("0,02"));
  editor->selectAll();
  QTest::keyClicks(editor, "1,5");
  QTest::keyClick(editor, Qt::Key_Return);
  eventi();
  EXPECT_EQ(valoreIn("ARTICOLI", "SELECT QUANT_CC FROM tbFass WHERE CODICE = 2 ORDER BY SQZ LIMIT 1").toDouble(), 1.5);
  chiudi(f);
}
}  // namespace

namespace {
class ScaricaSchedeTest : public test::IngegneriaTest {};

// "Scarica": the range asked, every sheet of it gone with its phases, a bill's too.
TEST_F(ScaricaSchedeTest, ThePurgeOfARangeRemovesItsSheetsWithTheirPhasesEvenWhenABillNamesThem) {
  eseguiIn("ARTICOLI", "INSERT INTO tbDist (CODICE, CODSCH) VALUES ('ARM-1000', 2)");
  frmPrdFasi* f = nullptr;
  ASSERT_EQ(VisPrdFasi(nullptr, QString(), &f), 0);
  SetModalHook([](QDialog* d) {
    auto* x = qobject_cast<frmSeekX1*>(d);
    ASSERT_TRUE(x);
    QTest::keyClicks(x->MaskEdBox1, "1");
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(x->MaskEdBox1, &out);
    x->MaskEdBox2->clear();
    QTest::keyClicks(x->MaskEdBox2, "2");
    x->ActiveBar21->Bands("Principale")->Tools("Conferma")->Click();
  });
  boxes->answer(vbOK, msg(43));
  f->Strumento("Scarica")->Click();
  SetModalHook(nullptr);
  EXPECT_EQ(boxes->pending(), 0);
  // Sheets 1 and 2 go with their phases; the demo's sheet 6, outside the range, stays whole.
  EXPECT_EQ(valoreIn("ARTICOLI", "SELECT count(*) FROM tbFas WHERE CODICE <= 2").toInt(), 0);
  EXPECT_EQ(valoreIn("ARTICOLI", "SELECT count(*) FROM tbFass WHERE CODICE <= 2").toInt(), 0);
  EXPECT_EQ(valoreIn("ARTICOLI", "SELECT count(*) FROM tbFas WHERE CODICE = 6").toInt(), 1);
  EXPECT_EQ(valoreIn("ARTICOLI", "SELECT count(*) FROM tbFass WHERE CODICE = 6").toInt(), 2);
  EXPECT_EQ(f->DatFas->Recordset()->RecordCount(), 1);
  chiudi(f);
}
}  // namespace
