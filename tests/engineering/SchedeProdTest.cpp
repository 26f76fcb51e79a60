// The production sheets driven as a user drives them: from the article card, a new
// sheet priced from its blank, painting, work centres and a bill, duplicated, printed,
// searched and deleted from the menu; the boxes and their recalculation; two
// workstations at the same sheet; "Calcola" over the shown sheet and over the list.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTabBar>
#include <QTest>

#include "articles/windows/InterfacceArticoli.h"
#include "articles/windows/frmPrdArt/VisPrdArt.h"
#include "articles/windows/frmPrdArt/frmPrdArt.h"
#include "core/engine/ContestoDitta.h"
#include "core/engine/Globals.h"
#include "core/windows/CollForm.h"
#include "core/windows/MdBloccoRecord.h"
#include "engineering/windows/VisIngegneria.h"
#include "engineering/windows/frmProdArt/VisAnalisiSdPrd.h"
#include "engineering/windows/frmProdArt/frmProdArt.h"
#include "engineering/windows/frmProdArt/frmSeekProdArt.h"
#include "lookup/windows/frmSeekXXX/frmSeekXXX.h"
#include "parties/windows/frmSeekCF/frmSeekCF.h"
#include "platform/forms/Modal.h"
#include "platform/report/Export.h"
#include "printing/windows/MdStampRpt.h"
#include "printing/windows/frmSttpV.h"
#include "stock/windows/frmSeekA/frmSeekA.h"
#include "tests/engineering/IngegneriaTest.h"
#include "tests/support/Utenti.h"

using namespace morvo;

namespace {

class SchedeProdTest : public test::IngegneriaTest {
 protected:
  void SetUp() override {
    IngegneriaTest::SetUp();
    NomUtente = "ADMIN";
    // The road's material (thickness 2, weight 7.85, cost 1.2), its colours of 5 and 2, two centres.
    materiale = valoreIn("VARIE", "INSERT INTO tbMateriali (XXX, SPESS, PESOSP, COSTO) VALUES ('ACCIAIO PROVA', 2, 7.85, 1.2) RETURNING CODICE").toInt();
    eseguiIn("VARIE", "INSERT INTO tbColori (XXX, COSTO) VALUES ('GIALLO PROVA', 5), ('VERDE PROVA', 2)");
    trenta = centro("CENTRO TRENTA", {30});
    venti = centro("CENTRO VENTI", {20});
    cliente = valoreIn("CLIENTI", "SELECT CODICE FROM tbClienti ORDER BY CODICE OFFSET 2 LIMIT 1").toInt();
    // A bill of the pillow block with a work sheet of one phase (10 an hour, 0.5 a piece).
    eseguiIn("ARTICOLI", "INSERT INTO tbFas (CODICE, DESCRIZION) VALUES (90, 'CICLO PROVA')");
    eseguiIn("ARTICOLI", "INSERT INTO tbFass (CODICE, CODICE_CC, DESCRIZ_CC, UNITA_MIS1, NUMLAV_CC, COSTUNIT_CC, QUANT_CC, FI) "
                         "VALUES (90, 1, 'FASE PROVA', 'ORE', 1, 10, 0.5, 1)");
    eseguiIn("ARTICOLI", "UPDATE tbDist SET CODSCH = 90 WHERE CODICE = 'PF-SUPP-UCP204'");
    eseguiIn("ARTICOLI", "UPDATE tbArticoli SET DIST = 1 WHERE CODICE = 'PF-SUPP-UCP204'");
    staffa = valoreIn("ARTICOLI", "SELECT NUMERO FROM tbArticoli WHERE CODICE = 'PF-STAFFA-90'").toInt();
  }
  void TearDown() override {
    FinestreFrmPrdArt = FinestreArticoli{};
    IngegneriaTest::TearDown();
  }
  // The main window with the articles' and the sheets' commands.
  void apriMenu() {
    Principale::CancellaAzioni();
    RegistraIngegneria();
    RegistraSchedeProduzione();
    RegistraArticoli();
    main = new Principale;
    CollForm.Add(main, "Zero");
    main->Load();
    main->show();
  }
  static Tool* strumento(ActiveBar* bar, const char* name) { return bar->Bands("Principale")->Tools(QString::fromUtf8(name)); }
  static void cella(DataGrid* g, int row, int col, const QString& text) {
    ASSERT_TRUE(g->model()->setData(g->model()->index(row, col), text, Qt::EditRole)) << text.toStdString();
    eventi();
  }
  // A number typed into a box and left.
  static void numero(MaskEdBox* b, const QString& text) {
    scrivi(b, text);
    lascia(b);
  }
  static void materia(frmProdArt* w, const QString& text) {
    const int i = w->DBCombo2->findText(text);
    ASSERT_GE(i, 0) << text.toStdString();
    w->DBCombo2->setCurrentIndex(i);
    emit w->DBCombo2->activated(i);
    eventi();
  }
  // The code-table picker plays the row whose `field` is `value`, confirmed.
  void scegliXXX(const char* field, const QVariant& value) {
    modale([field, value](QDialog* d) {
      auto* p = qobject_cast<frmSeekXXX*>(d);
      ASSERT_TRUE(p);
      vaiA(p->DatXXX, field, value);
      p->Conferma();
    });
  }
  void scegliCliente(int code) {
    modale([code](QDialog* d) {
      auto* p = qobject_cast<frmSeekCF*>(d);
      ASSERT_TRUE(p);
      p->MaskEdBox1->setText(QString::number(code));
      p->Conferma();
    });
  }
  QVariant sp(const QString& sql, const QVariantList& p = {}) const { return valoreIn("PRODUZ", sql, p); }
  // The sheets' window opened on its own (no main window), for every sheet or an article's.
  frmProdArt* finestraSchede(qlonglong articolo = 0, bool editabile = false) {
    auto* w = new frmProdArt();
    EXPECT_EQ(VisAnalisiSdPrd(w, articolo, "PF-STAFFA-90", "STAFFA", editabile, nullptr), 0);
    return w;
  }
  int materiale = 0, trenta = 0, venti = 0, cliente = 0, staffa = 0;
};

// ---- The road ---------------------------------------------------------------------------------

TEST_F(SchedeProdTest, TheRoadFromTheArticleCardToAPricedSheetPrintedSearchedAndDeleted) {
  CnfNnTerm = 1;
  apriMenu();
  // 1. The article card open for editing, then its production sheets.
  auto* art = new frmPrdArt();
  ASSERT_EQ(VisPrdArt("PR", art, "PF-STAFFA-90", main), 0);
  art->SSTab1->setCurrentIndex(1);
  eventi();
  ASSERT_TRUE(art->Editabile());
  Tool* tool = strumento(art->ActiveBar24, "Scheda Produzione");
  ASSERT_TRUE(tool->Enabled());
  tool->Click();
  frmProdArt* w = finestra<frmProdArt>();
  ASSERT_TRUE(w);
  EXPECT_EQ(CollForm.Find("Duemilaventi"), w);
  EXPECT_EQ(w->RifArt, staffa);
  EXPECT_FALSE(menu("Analisi", "Schede Produzione")->Enabled());
  EXPECT_EQ(w->DatMovCtl->Recordset()->RecordCount(), 2);
  // Opened for an editable card: new and duplicate are there, the searches and the list run are not.
  EXPECT_TRUE(w->Strumento(0)->Visible());
  EXPECT_TRUE(w->Strumento(5)->Visible());
  EXPECT_FALSE(w->Strumento(7)->Visible());
  EXPECT_FALSE(w->Strumento(6)->Enabled());
  EXPECT_FALSE(w->MaskEdBox52->isEnabled());

  // 2. "Neww": the sheet opens to be edited, its customer from the picker.
  w->Strumento(0)->Click();
  ASSERT_TRUE(w->SchedaAperta());
  EXPECT_EQ(w->SSTab1->tabText(1), QString("Scheda..."));
  EXPECT_TRUE(w->Modificabile());
  const int n = w->SchedaCorrente();
  EXPECT_EQ(sp("SELECT CODICE || '|' || CONFIRM || '|' || LOTTO || '|' || LOTTOFRZ || '|' || DATA || '|' || OPERATORE FROM tbSdPrd "
                "WHERE NUMERO_DOC = $1",
                {n})
                .toString(),
            QString("PF-STAFFA-90|1|1|1|150324|ADMIN"));
  scegliCliente(cliente);
  w->Command2->click();
  modale(nullptr);
  EXPECT_EQ(w->MaskEdBox7->text().trimmed(), QString::number(cliente));
  EXPECT_EQ(w->Label31->text(), valoreIn("CLIENTI", "SELECT NOMINATIVO FROM tbClienti WHERE CODICE = $1", {cliente}).toString().trimmed());

  // 3. The blank, its material and painting.
  numero(w->MaskEdBox12, "500");
  numero(w->MaskEdBox13, "400");
  EXPECT_TRUE(w->Marcata());
  materia(w, "ACCIAIO PROVA");
  EXPECT_EQ(w->MaskEdBox14->text(), QString("2,00"));
  numero(w->MaskEdBox15, "10");
  w->Check1->click();
  EXPECT_TRUE(w->Command3->isEnabled());
  scegliXXX("XXX", "GIALLO PROVA");
  w->Command3->click();
  scegliXXX("XXX", "VERDE PROVA");
  w->Command4->click();
  modale(nullptr);
  EXPECT_EQ(w->Text5->text(), QString("GIALLO PROVA"));
  EXPECT_EQ(w->Text6->text(), QString("VERDE PROVA"));

  // 4. Two work centres and the phases of a bill.
  scegliXXX("CODICE", trenta);
  strumento(w->ActiveBar22, "Work Center")->Click();
  cella(w->GridSdPrdd, 0, 5, "0,1");
  cella(w->GridSdPrdd, 0, 6, "2");
  scegliXXX("CODICE", venti);
  strumento(w->ActiveBar22, "Work Center")->Click();
  modale(nullptr);
  ASSERT_EQ(w->DatMovv->Recordset()->RecordCount(), 2);
  cella(w->GridSdPrdd, 1, 5, "0,05");
  modale([](QDialog* d) {
    auto* f = qobject_cast<frmSeekA*>(d);
    ASSERT_TRUE(f);
    vaiA(f->DatSeekA, "CODICE", "PF-SUPP-UCP204");
    f->MaskEdBox1->setText("2");
    f->MaskEdBox1_Change();
    f->Cmd1->setEnabled(true);
    f->Cmd1->click();
  });
  boxes->answer(vbOK, msg(43));
  strumento(w->ActiveBar22, "Distinta base")->Click();
  modale(nullptr);
  EXPECT_EQ(boxes->pending(), 0);
  ASSERT_EQ(w->DatMovv->Recordset()->RecordCount(), 3);

  // 5. Batch 250, forced: its divisor from the batch table; the mark-up.
  numero(w->MaskEdBox10, "250");
  EXPECT_EQ(w->MaskEdBox11->text(), QString("5,00"));
  numero(w->MaskEdBox22, "12,345");
  elenco(w);
  ASSERT_FALSE(w->SchedaAperta());
  EXPECT_FALSE(w->Marcata());
  EXPECT_EQ(w->SSTab1->tabText(1), QString("Scheda"));

  // The sheet as stored: 3.14 kg, 4.14 of material, 1.40 of painting; labour 3 + 1 + 10 a
  // piece, set-up 30 x 2 / 5; 31.54 plus 12.345 %.
  EXPECT_EQ(sp("SELECT concat_ws('|', CODICE_CF, AX, BX, CX, CODICE_MAT, PESO, INCRMAT, COSTOMAT, VERNIC, COLOR, COLOR1, COSTOCOL, "
               "COSTOCOL1, COSTOVER, LOTTO, LOTTOFRZ, QTADIV, TOTPARZ, INCRTOT, TOTXXX, TOTCONC) FROM tbSdPrd WHERE NUMERO_DOC = $1",
               {n})
                .toString(),
            QString("%1|500|400|2|%2|3.14|10|4.14|1|GIALLO PROVA|VERDE PROVA|5|2|1.4|250|1|5|31.54|12.345|35.43|35.43")
                .arg(cliente)
                .arg(materiale));
  EXPECT_EQ(sp("SELECT string_agg(concat_ws(':', CODICE_CC, DESCRIZ_CC, NUMLAV_CC, COSTUNIT_CC, QUANT_CC, QUANT_SETUP, TOTXXX, FI), ',' "
               "ORDER BY SQZ) FROM tbSdPrdd WHERE NUMERO_DOC = $1",
               {n})
                .toString(),
            QString("%1:CENTRO TRENTA:1:30:0.1:2:63:1,%2:CENTRO VENTI:1:20:0.05:1:1,1:FASE PROVA:1:10:1:10:1").arg(trenta).arg(venti));

  // 6. "Duplica": the copy opens to be edited, and back to the list.
  boxes->answer(vbYes, msg(989));
  w->Strumento(5)->Click();
  ASSERT_TRUE(w->SchedaAperta());
  const int copia = w->SchedaCorrente();
  EXPECT_NE(copia, n);
  EXPECT_EQ(w->SSTab1->tabText(1), QString("Scheda..."));
  elenco(w);
  EXPECT_EQ(sp("SELECT count(*) FROM tbSdPrdd WHERE NUMERO_DOC = $1", {copia}).toInt(), 3);
  EXPECT_EQ(sp("SELECT TOTCONC FROM tbSdPrd WHERE NUMERO_DOC = $1", {copia}).toDouble(), 35.43);
  // "Stampa": the list's sheets to PDF.
  w->Strumento(2)->Click();
  ASSERT_FALSE(AnteprimeAperte().isEmpty());
  frmSttpV* preview = AnteprimeAperte().last();
  const QString pdf = root() + "/schedeprod.pdf";
  preview->CARViewer1->ExportTo(report::ExportFormat::Pdf, pdf);
  if (pdftotext()) {
    const QString text = testoPdf(pdf);
    EXPECT_TRUE(text.contains("PF-STAFFA-90")) << text.toStdString();
    EXPECT_TRUE(text.contains("35,43")) << text.toStdString();
    EXPECT_TRUE(text.contains("ADMIN")) << text.toStdString();
  }
  preview->close();
  chiudi(w);
  EXPECT_TRUE(menu("Analisi", "Schede Produzione")->Enabled());
  EXPECT_FALSE(CollForm.Contains("Duemilaventi"));
  chiudi(art);

  // 7. From the menu: a user without right C7 is refused.
  test::CreaUtenteTest(*cn, "VERDI", "verdi-2024", {{"C7", 0}});
  NomUtente = "VERDI";
  boxes->answer(vbOK, msg(140));
  menu("Analisi", "Schede Produzione")->Click();
  EXPECT_EQ(boxes->pending(), 0);
  EXPECT_FALSE(finestra<frmProdArt>());
  // ADMIN sees every sheet, with the searches and the runs, and no new sheet.
  NomUtente = "ADMIN";
  menu("Analisi", "Schede Produzione")->Click();
  w = finestra<frmProdArt>();
  ASSERT_TRUE(w);
  EXPECT_EQ(w->DatMovCtl->Recordset()->RecordCount(), 5);
  for (int id : {7, 8, 11}) EXPECT_TRUE(w->Strumento(id)->Visible()) << id;
  for (int id : {0, 5}) EXPECT_FALSE(w->Strumento(id)->Visible()) << id;
  EXPECT_TRUE(w->Strumento(6)->Enabled());
  // The runs over the list are there; the planning tool of a window still to come is not.
  for (int id : {4, 8, 11}) EXPECT_TRUE(w->Strumento(id)->Enabled()) << id;
  EXPECT_FALSE(w->Strumento(10)->Enabled());
  // "Ricerca" by customer and colour: the sheet and its copy.
  modale([this](QDialog* d) {
    auto* c = qobject_cast<frmSeekProdArt*>(d);
    ASSERT_TRUE(c);
    EXPECT_EQ(CollForm.Find("Duemilatrent"), c);
    c->MaskCF1->setText(QString::number(cliente));
    c->Text5->setText("giallo");
    c->Conferma();
  });
  w->Strumento(7)->Click();
  modale(nullptr);
  EXPECT_EQ(w->DatMovCtl->Recordset()->RecordCount(), 2);
  EXPECT_EQ(w->Check9->Value(), 1);
  EXPECT_FALSE(CollForm.Contains("Duemilatrent"));
  // "Cancc": the copy goes with its lines.
  vaiA(w->DatMovCtl, "NUMERO_DOC", copia);
  boxes->answer(vbYes, msg(3));
  w->Strumento(1)->Click();
  EXPECT_EQ(boxes->pending(), 0);
  EXPECT_EQ(sp("SELECT count(*) FROM tbSdPrd WHERE NUMERO_DOC = $1", {copia}).toInt(), 0);
  EXPECT_EQ(sp("SELECT count(*) FROM tbSdPrdd WHERE NUMERO_DOC = $1", {copia}).toInt(), 0);
  EXPECT_EQ(sp("SELECT count(*) FROM tbSdPrdd WHERE NUMERO_DOC = $1", {n}).toInt(), 3);
  chiudi(w);
}

// ---- Two workstations -------------------------------------------------------------------------

TEST_F(SchedeProdTest, OneWorkstationLocksTheSheetAtOnceAndTheOtherIsRefusedNamingIt) {
  CnfNnTerm = 1;
  frmProdArt* a = finestraSchede(staffa, true);
  vaiA(a->DatMovCtl, "NUMERO_DOC", 1);
  scheda(a);
  ASSERT_TRUE(a->SchedaAperta());
  EXPECT_TRUE(a->LockFlag());
  EXPECT_EQ(a->SSTab1->tabText(1), QString("Scheda"));
  EXPECT_TRUE(a->MaskEdBox12->isEnabled());

  come("BIANCHI", "PC-MAGAZZINO");
  frmProdArt* b = finestraSchede();
  vaiA(b->DatMovCtl, "NUMERO_DOC", 1);
  boxes->answer(vbOK, "PC-UFFICIO");
  scheda(b);
  EXPECT_EQ(boxes->pending(), 0);
  EXPECT_FALSE(b->SchedaAperta());
  EXPECT_EQ(b->SSTab1->currentIndex(), 0);
  // The deletion meets A's lock: nothing goes, and A is named.
  boxes->answer(vbYes, msg(3));
  boxes->answer(vbOK, "PC-UFFICIO");
  b->Strumento(1)->Click();
  EXPECT_EQ(boxes->pending(), 0);
  EXPECT_EQ(sp("SELECT count(*) FROM tbSdPrd WHERE NUMERO_DOC = 1").toInt(), 1);
  EXPECT_EQ(sp("SELECT count(*) FROM tbSdPrdd WHERE NUMERO_DOC = 1").toInt(), 2);
  // So does the list run: the sheets before A's are done, A's and those after it are not.
  const QString prima1 = sp("SELECT DATA FROM tbSdPrd WHERE NUMERO_DOC = 1").toString();
  eseguiIn("PRODUZ", "UPDATE tbSdPrd SET DATA = '010124' WHERE NUMERO_DOC IN (2, 3)");
  boxes->answer(vbYes, msg(684));
  boxes->answer(vbYes, msg(1546));
  boxes->answer(vbOK, "PC-UFFICIO");
  b->Strumento(6)->Click();
  EXPECT_EQ(boxes->pending(), 0);
  // The list in code order: PF-STAFFA-90 (1, 2) before SL-LAMIERA-PIEG (3); 1 is held.
  EXPECT_EQ(sp("SELECT DATA FROM tbSdPrd WHERE NUMERO_DOC = 1").toString(), prima1);
  EXPECT_EQ(sp("SELECT DATA FROM tbSdPrd WHERE NUMERO_DOC = 2").toString(), QString("010124"));
  EXPECT_EQ(sp("SELECT DATA FROM tbSdPrd WHERE NUMERO_DOC = 3").toString(), QString("010124"));
  chiudi(b);
  come("ROSSI", "PC-UFFICIO");
  chiudi(a);
}

TEST_F(SchedeProdTest, SeveralWorkstationsShowTheSheetReadOnlyUntilItIsTaken) {
  CnfNnTerm = 2;
  frmProdArt* a = finestraSchede(staffa, true);
  vaiA(a->DatMovCtl, "NUMERO_DOC", 2);
  scheda(a);
  ASSERT_TRUE(a->SchedaAperta());
  EXPECT_FALSE(a->LockFlag());
  EXPECT_EQ(a->SSTab1->tabText(1), QString("Scheda (doppio-click)"));
  EXPECT_FALSE(a->MaskEdBox12->isEnabled());
  EXPECT_FALSE(a->Command2->isEnabled());
  // A double click on the tab strip takes the sheet: read again under its lock.
  emit a->SSTab1->tabBar()->tabBarDoubleClicked(1);
  eventi();
  EXPECT_TRUE(a->LockFlag());
  EXPECT_TRUE(a->Modificabile());
  EXPECT_EQ(a->SSTab1->tabText(1), QString("Scheda"));
  EXPECT_TRUE(a->MaskEdBox12->isEnabled());

  // B, from the menu's list, sees it read only and cannot take it.
  come("BIANCHI", "PC-MAGAZZINO");
  frmProdArt* b = finestraSchede();
  vaiA(b->DatMovCtl, "NUMERO_DOC", 2);
  scheda(b);
  ASSERT_TRUE(b->SchedaAperta());
  EXPECT_FALSE(b->Modificabile());
  emit b->SSTab1->tabBar()->tabBarDoubleClicked(1);
  eventi();
  EXPECT_FALSE(b->LockFlag());
  elenco(b);

  // A changes the description and returns to the list; B sees the change.
  scrivi(a->MaskEdBox6, "STAFFA PER LOTTI GRANDI");
  lascia(a->MaskEdBox6);
  elenco(a);
  EXPECT_FALSE(a->LockFlag());
  vaiA(b->DatMovCtl, "NUMERO_DOC", 2);
  scheda(b);
  EXPECT_EQ(b->MaskEdBox6->text(), QString("STAFFA PER LOTTI GRANDI"));
  elenco(b);
  chiudi(b);
  come("ROSSI", "PC-UFFICIO");
  chiudi(a);
}

// ---- The sheet's boxes -------------------------------------------------------------------------

TEST_F(SchedeProdTest, TheBoxesRefuseBadNumbersAndRecomputeWhatTheirChangeMoves) {
  CnfNnTerm = 1;
  frmProdArt* w = finestraSchede(staffa, true);
  vaiA(w->DatMovCtl, "NUMERO_DOC", 1);
  scheda(w);
  ASSERT_TRUE(w->Modificabile());
  // A batch that is no number: 223 and 1 back; a dimension: 0 back.
  boxes->answer(vbOK, msg(223));
  numero(w->MaskEdBox10, "MOLTI");
  EXPECT_EQ(boxes->pending(), 0);
  EXPECT_EQ(w->MaskEdBox10->text(), QString("1,00"));
  boxes->answer(vbOK, msg(223));
  numero(w->MaskEdBox12, "DUE");
  EXPECT_EQ(w->MaskEdBox12->text(), QString("0,00"));
  numero(w->MaskEdBox12, "200");
  // The batch into another row of the batch table: its divisor at once (mode 2), and the totals.
  numero(w->MaskEdBox10, "1000");
  EXPECT_EQ(w->MaskEdBox11->text(), QString("10,00"));
  EXPECT_EQ(w->MaskEdBox21->text(), QString("7,16"));
  EXPECT_TRUE(w->Marcata());
  // Marked: a further cost changes nothing until the whole computation.
  numero(w->MaskEdBox19, "5");
  EXPECT_EQ(w->MaskEdBox21->text(), QString("7,16"));
  w->Marca(false);
  numero(w->MaskEdBox19, "6");
  EXPECT_EQ(w->MaskEdBox21->text(), QString("13,16"));
  // The same colour again on a painted sheet recomputes nothing; another colour does.
  numero(w->MaskEdBox19, "0");
  EXPECT_EQ(w->MaskEdBox21->text(), QString("7,16"));
  w->MaskEdBox21->ShowValue(99.99);
  scegliXXX("XXX", "RAL 9010 BIANCO PURO");
  w->Command3->click();
  EXPECT_EQ(w->MaskEdBox21->text(), QString("99,99"));
  scegliXXX("XXX", "GIALLO PROVA");
  w->Command3->click();
  modale(nullptr);
  // 200 x 80 mm painted at 5 instead of 8.5: 0.08 in place of 0.14.
  EXPECT_EQ(w->MaskEdBox18->text(), QString("0,08"));
  EXPECT_EQ(w->MaskEdBox21->text(), QString("7,10"));
  // Painting off: the colours go, and their cost with them.
  w->Check1->click();
  EXPECT_TRUE(w->Text5->text().isEmpty());
  EXPECT_EQ(w->MaskEdBox18->text(), QString("0,00"));
  EXPECT_EQ(w->MaskEdBox21->text(), QString("7,02"));
  EXPECT_FALSE(w->Command3->isEnabled());
  elenco(w);
  EXPECT_EQ(sp("SELECT COALESCE(COLOR, '') || '|' || COSTOCOL || '|' || COSTOVER || '|' || TOTPARZ || '|' || QTADIV FROM tbSdPrd "
               "WHERE NUMERO_DOC = 1")
                .toString(),
            QString("|0|0|7.02|10"));
  // A box still being typed in when the list is asked for is checked first: a bad number
  // keeps the sheet open, a good one is stored and computed with the rest.
  scheda(w);
  ASSERT_TRUE(w->Modificabile());
  // An active window, so that the focus moves as on the screen when the tab changes.
  w->window()->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w->window()));
  boxes->answer(vbOK, msg(223));
  scrivi(w->MaskEdBox12, "TRE");
  elenco(w);
  EXPECT_EQ(boxes->pending(), 0);
  EXPECT_TRUE(w->SchedaAperta());
  scrivi(w->MaskEdBox12, "400");
  elenco(w);
  EXPECT_FALSE(w->SchedaAperta());
  EXPECT_EQ(sp("SELECT concat_ws('|', AX, BX, CX, PESO, COSTOVER) FROM tbSdPrd WHERE NUMERO_DOC = 1").toString(), QString("400|80|1.5|0.38|0"));
  chiudi(w);
}

// "Neww" and back to the list with nothing typed: the sheet goes with its lines, asking
// nothing, and the list has its sheets as before, on the one it stood on; one with its
// description typed stays; a copy "Duplica" made (asked for) stays untouched.
TEST_F(SchedeProdTest, ANewSheetLeftUntouchedGoesOneTypedIntoAndACopyStay) {
  CnfNnTerm = 1;
  frmProdArt* w = finestraSchede(staffa, true);
  const auto schede = [w] {
    QList<qlonglong> l;
    db::Recordset& rs = *w->DatMovCtl->Recordset();
    for (int i = 1; i <= rs.RecordCount(); ++i) l << rs.ValueAt(i, rs.FieldIndex("NUMERO_DOC")).toLongLong();
    return l;
  };
  vaiA(w->DatMovCtl, "NUMERO_DOC", 1);
  const QList<qlonglong> prima = schede();
  ASSERT_FALSE(prima.isEmpty());
  const int tutte = sp("SELECT count(*) FROM tbSdPrd").toInt();
  const struct {
    const char* caso;
    std::function<void()> fa;
    bool resta;
  } casi[] = {
      {"untouched", [] {}, false},
      {"description typed", [&] {
         scrivi(w->MaskEdBox6, "STAFFA ZINCATA");
         lascia(w->MaskEdBox6);
       }, true},
      {"copy", [] {}, true},
  };
  int resti = 0;
  for (const auto& c : casi) {
    vaiA(w->DatMovCtl, "NUMERO_DOC", 1);
    if (QLatin1String(c.caso) == QLatin1String("copy")) {
      boxes->answer(vbYes, msg(989));
      w->Strumento(5)->Click();
    } else {
      w->Strumento(0)->Click();
    }
    ASSERT_TRUE(w->SchedaAperta()) << c.caso;
    const qlonglong n = w->SchedaCorrente();
    ASSERT_FALSE(prima.contains(n)) << c.caso;
    c.fa();
    elenco(w);
    EXPECT_FALSE(w->SchedaAperta()) << c.caso;
    EXPECT_EQ(boxes->pending(), 0) << c.caso;
    EXPECT_EQ(sp("SELECT count(*) FROM tbSdPrd WHERE NUMERO_DOC = $1", {n}).toInt(), c.resta ? 1 : 0) << c.caso;
    resti += c.resta ? 1 : 0;
    if (!c.resta) {
      EXPECT_EQ(schede(), prima) << c.caso;
      EXPECT_EQ(w->SchedaCorrente(), 1) << c.caso;
    } else {
      EXPECT_TRUE(schede().contains(n)) << c.caso;
    }
  }
  EXPECT_EQ(sp("SELECT count(*) FROM tbSdPrd").toInt(), tutte + resti);
  EXPECT_EQ(sp("SELECT count(*) FROM tbSdPrdd sd LEFT JOIN tbSdPrd s USING (NUMERO_DOC) WHERE s.NUMERO_DOC IS NULL").toInt(), 0);
  chiudi(w);
}

TEST_F(SchedeProdTest, ThePresetOfTheCustomerGivesTheIncrementAndTheSheetIsComputedAndSaved) {
  CnfNnTerm = 1;
  frmProdArt* w = finestraSchede(staffa, true);
  vaiA(w->DatMovCtl, "NUMERO_DOC", 1);
  scheda(w);
  ASSERT_TRUE(w->Command5->isEnabled());
  // The customer's preset for 500 / 5, valid for any material: 20 %; the sheet at 10 % before.
  eseguiIn("PRODUZ", "UPDATE tbSdPrdIncr SET INCRTOT = 25");
  boxes->answer(vbYes, msg(1188));
  w->Command5->click();
  EXPECT_EQ(boxes->pending(), 0);
  EXPECT_TRUE(w->LockFlag());
  // Saved at once, under the window's own lock: 10.48 plus 25 %.
  EXPECT_EQ(sp("SELECT INCRTOT || '|' || TOTXXX || '|' || CODICE_MAT FROM tbSdPrd WHERE NUMERO_DOC = 1").toString(), QString("25|13.1|1"));
  // Without a customer the preset is not looked for.
  w->DatMovCtl->Recordset()->SetValue("CODICE_CF", 0);
  boxes->answer(vbOK, msg(99));
  w->Command5->click();
  EXPECT_EQ(boxes->pending(), 0);
  w->DatMovCtl->Recordset()->SetValue("CODICE_CF", 1);
  elenco(w);
  chiudi(w);
}

// ---- "Calcola" --------------------------------------------------------------------------------

TEST_F(SchedeProdTest, CalcolaOnTheShownSheetFromItsValuesOrFromTodaysMasterData) {
  CnfNnTerm = 1;
  // The colour's cost and the material's thickness changed since the sheet was made.
  eseguiIn("VARIE", "UPDATE tbColori SET COSTO = 10 WHERE XXX = 'RAL 9010 BIANCO PURO'");
  eseguiIn("VARIE", "UPDATE tbMateriali SET SPESS = 3 WHERE CODICE = 1");
  frmProdArt* w = finestraSchede(staffa, true);
  vaiA(w->DatMovCtl, "NUMERO_DOC", 1);
  scheda(w);
  ASSERT_TRUE(w->Strumento(6)->Enabled());
  // "TOT" off: the shown sheet from what it holds, saved under the lock.
  numero(w->MaskEdBox19, "1");
  w->Strumento(6)->Click();
  EXPECT_TRUE(w->LockFlag());
  EXPECT_EQ(sp("SELECT CX || '|' || COSTOCOL || '|' || TOTPARZ || '|' || DATA FROM tbSdPrd WHERE NUMERO_DOC = 1").toString(),
            QString("1.5|8.5|11.48|080124"));
  // "TOT" on: from today's colours and material, dated today; no 43.
  w->Strumento(9)->Click();
  EXPECT_TRUE(w->Strumento(9)->Checked());
  boxes->answer(vbYes, msg(684));
  w->Strumento(6)->Click();
  EXPECT_EQ(boxes->pending(), 0);
  EXPECT_EQ(sp("SELECT CX || '|' || COSTOCOL || '|' || COSTOVER || '|' || DATA FROM tbSdPrd WHERE NUMERO_DOC = 1").toString(),
            QString("3|10|0.16|150324"));
  EXPECT_EQ(w->MaskEdBox14->text(), QString("3,00"));
  EXPECT_TRUE(w->LockFlag());
  // An excluded sheet is not computed.
  w->Check5->click();
  lascia(w->Check5);
  boxes->answer(vbOK, msg(9970));
  w->Strumento(6)->Click();
  EXPECT_EQ(boxes->pending(), 0);
  elenco(w);
  chiudi(w);
}

TEST_F(SchedeProdTest, TheListRunAsksWhetherToGoOnPastASheetThatCannotBeComputed) {
  eseguiIn("PRODUZ", "UPDATE tbSdPrdd SET COSTUNIT_CC = NULL WHERE NUMERO_DOC = 1 AND CODICE_CC = 1");
  eseguiIn("PRODUZ", "UPDATE tbSdPrd SET DATA = '010124'");
  const QString prima = sp("SELECT concat_ws('|', DATA, CX, COSTOCOL, TOTPARZ) FROM tbSdPrd WHERE NUMERO_DOC = 1").toString();
  frmProdArt* w = finestraSchede();
  // While the run asks, the sheet tab is shut: no sheet can be opened under it.
  struct TabAllaDomanda : BoxService {
    std::shared_ptr<ScriptedBoxes> poi;
    frmProdArt* w;
    QStringList visti;
    int msgBox(const BoxRecord& b) override {
      visti << QString::number(w->SSTab1->TabEnabled(1));
      return poi->msgBox(b);
    }
    std::optional<QString> inputBox(const BoxRecord& b, const QString& d) override { return poi->inputBox(b, d); }
  };
  auto spia = std::make_shared<TabAllaDomanda>();
  spia->poi = boxes;
  spia->w = w;
  SetBoxService(spia);
  boxes->answer(vbYes, msg(684));
  boxes->answer(vbYes, msg(1546));
  boxes->answer(vbOK, "Invalid use of Null");
  // No: the run goes on past it.
  boxes->answer(vbNo, msg(706));
  boxes->answer(vbOK, msg(43));
  w->Strumento(6)->Click();
  SetBoxService(boxes);
  EXPECT_EQ(boxes->pending(), 0);
  EXPECT_EQ(spia->visti.join(""), QString("00000"));
  EXPECT_TRUE(w->SSTab1->TabEnabled(1));
  EXPECT_EQ(sp("SELECT concat_ws('|', DATA, CX, COSTOCOL, TOTPARZ) FROM tbSdPrd WHERE NUMERO_DOC = 1").toString(), prima);
  EXPECT_EQ(sp("SELECT DATA FROM tbSdPrd WHERE NUMERO_DOC = 2").toString(), QString("150324"));
  EXPECT_EQ(sp("SELECT DATA FROM tbSdPrd WHERE NUMERO_DOC = 3").toString(), QString("150324"));
  // Yes stops there.
  eseguiIn("PRODUZ", "UPDATE tbSdPrd SET DATA = '010124'");
  boxes->answer(vbYes, msg(684));
  boxes->answer(vbYes, msg(1546));
  boxes->answer(vbOK, "Invalid use of Null");
  boxes->answer(vbYes, msg(706));
  w->Strumento(6)->Click();
  EXPECT_EQ(boxes->pending(), 0);
  EXPECT_EQ(sp("SELECT DATA FROM tbSdPrd WHERE NUMERO_DOC = 2").toString(), QString("010124"));
  chiudi(w);
}

// ---- The demo -------------------------------------------------------------------------------

TEST_F(SchedeProdTest, TheDemoSheetsHoldWhatTheComputationGives) {
  const QString campi = "string_agg(concat_ws('|', NUMERO_DOC, CX, PESO, COSTOMAT, COSTOVER, TOTPARZ, TOTXXX, TOTCONC, QTADIV), ',' ORDER BY NUMERO_DOC)";
  const QString prima = sp("SELECT " + campi + " FROM tbSdPrd").toString();
  ContestoDitta ditta = ContestoDaGlobali();
  auto cn = connect("PRODUZ");
  EsitoCalcoloSchede out;
  ASSERT_EQ(CalcolaSchede(*cn, ditta, {{1, 2, 3}, 0}, out), 0);
  EXPECT_EQ(out.calcolate, 3);
  EXPECT_EQ(sp("SELECT " + campi + " FROM tbSdPrd").toString(), prima);
  // The batch table and the customer's preset are there.
  EXPECT_EQ(valoreIn("VARIE", "SELECT string_agg(QUANTITA || ':' || QTADIV, ',' ORDER BY CODICE) FROM tbLotti").toString(),
            QString("100:1,500:5,1000:10"));
  EXPECT_EQ(sp("SELECT count(*) FROM tbSdPrdIncr WHERE CODICE_CF = 1 AND COALESCE(DATA2, '') = ''").toInt(), 1);
}

}  // namespace
