// The supplier-order issue window as a user drives it from the menu: the plan's
// settings row held for the criteria (a second workstation refused, told who holds
// it), the search of the open proposals by the criteria, the grid's discount from a
// typed total, and the two steps that make one supplier order a supplier.
#include <gtest/gtest.h>

#include <QTest>

#include "core/engine/Globals.h"
#include "core/engine/MdDiz.h"
#include "core/windows/CollForm.h"
#include "core/windows/principale/Principale.h"
#include "platform/forms/Modal.h"
#include "tests/parties/SatellitiPartiTest.h"
#include "tests/planning/windows/FinestrePianifTest.h"
#include "core/engine/MdConn.h"
#include "core/windows/MdBloccoRecord.h"
#include "documents/windows/frmDetRigVxx.h"
#include "lookup/windows/frmDetPnf.h"
#include "parties/windows/frmSeekCF/frmSeekCF.h"
#include "platform/forms/DataControl.h"
#include "stock/windows/RegistraFinestreSeekA.h"
#include "stock/windows/frmSeekA/frmSeekA.h"
#include "stock/windows/frmSeekAF/frmSeekAF.h"
#include "printing/engine/MdDefinizioni.h"
#include "printing/windows/MdStampRpt.h"
#include "printing/windows/frmSttpV.h"
#include "warehouse/windows/frmEvas.h"
#include "planning/windows/frmOForn/VisOForn.h"
#include "planning/windows/frmOForn/frmOForn.h"

using namespace morvo;

namespace {

// Each test starts from the rows SetUp writes, and most of the expected counts and sums below
// depend on them. The fixture keeps the windows in guarded pointers, so TearDown can close what a
// test left open and skip what is already gone.
class OFornFinestraTest : public test::FinestrePianifTest {
 protected:
  void SetUp() override {
    SatellitiTest::SetUp();
    CnfNumDecD = 2;
    CnfNoFatMlt = 0;
    CnfDC = false;
    // Emptied whole, not just for plan 4, because the tests count orders without naming a plan:
    // two rows in tbMovOF means two made by the run.
    for (const char* t : {"tbOrdForn", "tbTracc1", "tbPianif", "tbPianoP"}) eseguiIn("PRODUZ", QString("DELETE FROM %1").arg(t));
    for (const char* t : {"tbMovvOF", "tbMovOF", "tbMovvRC", "tbMovRC"}) eseguiIn("MOVIMENT", QString("DELETE FROM %1").arg(t));
    // Written only when code 9 is missing, so a row already there stays as it is.
    eseguiIn("VARIE",
             "INSERT INTO tbCausaliMg (CODICE_CAUS, DESC_CAUS, TIPOLOGIA, CLIENT_FORN) SELECT 9, 'ORDINE FORNITORE', 'X', 'F' "
             "WHERE NOT EXISTS (SELECT 1 FROM tbCausaliMg WHERE CODICE_CAUS = 9)");
    eseguiIn("CLIENTI", "DELETE FROM tbFornitori WHERE CODICE IN (801, 802)");
    // The two suppliers differ on purpose: 801 has a full address for the labels of the order
    // list, while 802 has nulls for street, postcode and province.
    eseguiIn("CLIENTI",
             "INSERT INTO tbFornitori (CODICE, NOMINATIVO, INDIRIZZO, CAP, LOCALITA, PROVINCIA) VALUES "
             "(801, 'ACCIAI NORD', 'VIA FERRO 1', '20100', 'MILANO', 'MI'), (802, 'TUBI SUD', NULL, NULL, 'BARI', NULL)");
    for (const char* c : {"OF-ART-A", "OF-ART-B"}) {
      eseguiIn("ARTICOLI", "DELETE FROM tbArticoli WHERE CODICE = $1", {QString(c)});
      // $1 fills both code and description, so an article's description equals its code. The
      // proposals below carry their own descriptions, 'A' and 'B'.
      eseguiIn("ARTICOLI", "INSERT INTO tbArticoli (CODICE, DESCRIZION, UNITA_MIS1) VALUES ($1, $1, 'PZ.')", {QString(c)});
    }
    // The insert gives no NUMERO, so it is read back here and bound into the stock, proposal and
    // article-supplier rows.
    a = valoreIn("ARTICOLI", "SELECT NUMERO FROM tbArticoli WHERE CODICE = 'OF-ART-A'");
    b = valoreIn("ARTICOLI", "SELECT NUMERO FROM tbArticoli WHERE CODICE = 'OF-ART-B'");
    // the article window lists the articles with their stock
    eseguiIn("ARTICOLI", "INSERT INTO tbArt (NUMERO, QUANTITA) VALUES ($1, 0), ($2, 0)", {a, b});
    RegistraFinestreSeekA();
    RegistraFornitoriArticolo();
    // OFLANCCAR starts at 0 so that the issue can be seen to set it to 1.
    eseguiIn("PRODUZ", "INSERT INTO tbPianoP (CODICE, DESCRIZION1, OFLANCCAR) VALUES (4, 'PIANO APRILE', 0)");
    // Notes are off in this settings row (INSNOTE 0); conNote turns them on for the tests that
    // need note rows.
    eseguiIn("PRODUZ", "INSERT INTO tbPianif (CODPIAN, UNICOLANC, RAGGRUP, RAGGCODP, INSNOTE, DEPOSITO) VALUES (4, 1, 0, 0, 0, 0)");
    // two proposals for one supplier, one for another, one processed already, and
    // one of another plan
    eseguiIn("PRODUZ",
             "INSERT INTO tbOrdForn (CODPIAN, CODICE, DESCRIZION, CODICE_CF, NUMERO, QUANTITA, VALUTA, PREZZ_ACQU, SCON_RICAR, "
             "SCONTO1, SCONTO2, PREZZ_VEND, DATACONS, ELAB) VALUES "
             "(4, 'OF-ART-A', 'A', 801, $1, 1, 0, 100, 0, 0, 0, 100, '100426', 0), "
             "(4, 'OF-ART-B', 'B', 801, $2, 2, 1, 10, 0, 0, 0, 20, '200426', 0), "
             "(4, 'OF-ART-B', 'B', 802, $2, 3, 1, 10, 0, 0, 0, 30, '150526', 0), "
             "(4, 'OF-ART-A', 'A', 802, $1, 5, 1, 10, 0, 0, 0, 50, '150426', 1), "
             "(5, 'OF-ART-A', 'A', 801, $1, 5, 1, 10, 0, 0, 0, 50, '150426', 0)",
             {a, b});
  }
  void TearDown() override {
    // The hooks the tests install may hold references to their local variables, so none may
    // outlive the test.
    SetModalHook(nullptr);
    NewFrmSeekA = nullptr;
    NewFrmSeekAF = nullptr;
    // The criteria pickers test turns this on in its second case; it is put back so that later
    // tests start from false.
    CnfLimitMg = false;
    // Done before the base tear-down. A window never opened, or already destroyed, is a null
    // pointer here and chiudi passes over it.
    chiudi({QPointer<QWidget>(w), QPointer<QWidget>(secondo)});
    SatellitiTest::TearDown();
  }
  // This name hides the base's apriMenu, so the base one has to be called with its class name.
  void apriMenu() { FinestrePianifTest::apriMenu({RegistraOForn}); }
  Tool* menu() { return main->MainBar()->FindTool("Pianificazione", "Emiss. Ordini Fornitore"); }
  // Builds the main window on the first call only. The result is null when the tool is missing or
  // no frmOForn is registered under the key, so callers assert it before use.
  frmOForn* apri() {
    if (!main) apriMenu();
    w = apriDa<frmOForn>(menu(), "Duemilauno");
    return w;
  }
  // Gives one "article/supplier" entry a row, read from the grid's cells and so as the user sees
  // them. Grid rows count from 1, and a note row without a code gives "/801". A missing or empty
  // recordset gives an empty list.
  QStringList codici(frmOForn* f) {
    QStringList out;
    const auto& rs = f->DatMovv->Recordset();
    if (!rs || rs->RecordCount() == 0) return out;
    for (int i = 1; i <= rs->RecordCount(); ++i) out << f->GridOF->CellText(i, 2).trimmed() + "/" + f->GridOF->CellText(i, 13).trimmed();
    return out;
  }
  // The plan's proposals with their note rows, listed as they were made (the plan's
  // notes option on): proposal A with two notes, proposal B with one, all of 801.
  void conNote() {
    // Call this before the window lists the plan. Only plan 4 is replaced; the row of plan 5
    // stays.
    eseguiIn("PRODUZ", "DELETE FROM tbOrdForn WHERE CODPIAN = 4");
    eseguiIn("PRODUZ", "UPDATE tbPianif SET INSNOTE = 1 WHERE CODPIAN = 4");
    // The order of these rows matters: a note has no column naming its proposal and belongs to the
    // article row it follows. One note has a null code and the other an empty one, so both forms
    // of a missing code are covered.
    eseguiIn("PRODUZ",
             "INSERT INTO tbOrdForn (CODPIAN, CODICE, DESCRIZION, CODICE_CF, NUMERO, QUANTITA, VALUTA, PREZZ_ACQU, SCON_RICAR, "
             "SCONTO1, SCONTO2, PREZZ_VEND, DATACONS, ELAB) VALUES "
             "(4, 'OF-ART-A', 'A', 801, $1, 1, 1, 100, 0, 0, 0, 100, '100426', 0), "
             "(4, NULL, 'NOTA A1', 801, NULL, 0, 1, 0, 0, 0, 0, 0, '100426', 0), "
             "(4, '', 'NOTA A2', 801, NULL, 0, 1, 0, 0, 0, 0, 0, '100426', 0), "
             "(4, 'OF-ART-B', 'B', 801, $2, 2, 1, 10, 0, 0, 0, 20, '200426', 0), "
             "(4, NULL, 'NOTA B1', 801, NULL, 0, 1, 0, 0, 0, 0, 0, '200426', 0)",
             {a, b});
  }
  // The suppliers of the plan's rows, in the order they were made.
  QString fornitori() {
    // Reads the table and not the window, so it shows what was really saved. After conNote it
    // gives "801,801,801,801,801".
    return valoreIn("PRODUZ", "SELECT string_agg(CODICE_CF::text, ',' ORDER BY SQZ) FROM tbOrdForn WHERE CODPIAN = 4").toString();
  }
  // Opens the window in edit mode and lists the plan's proposals.
  frmOForn* risultati() {
    frmOForn* f = apri();
    if (!f) return nullptr;
    // Modify has to come first: the search button is disabled until then, and a click on a
    // disabled button does nothing.
    f->Strumento("Modify")->Click();
    eventi();
    f->Command3->click();
    eventi();
    // An EXPECT, because gtest's ASSERT macros cannot be used in a function that returns a value.
    EXPECT_EQ(f->SSTab1->currentIndex(), 1);
    return f;
  }
  // Plays the user in the party picker: the supplier `codice` chosen and confirmed.
  // The picker's caption and whether its list has the short columns are kept.
  void sceltaFornitore(long codice, QString* titolo = nullptr, bool* corta = nullptr) {
    // Call this before the click that opens the picker, since the dialog runs inside that click.
    // The lambda runs after this function has returned, so it copies the code and the two
    // pointers; references to the parameters would dangle.
    modale([=](QDialog* d) {
      auto* p = qobject_cast<frmSeekCF*>(d);
      // Any other dialog is closed, so that the click which opened it can return and the test's
      // later checks fail instead of waiting.
      if (!p) {
        d->close();
        return;
      }
      const auto& rs = p->DatSeekCF->Recordset();
      ASSERT_TRUE(rs && rs->IsOpen());
      if (titolo) *titolo = p->windowTitle();
      // The short list is known by its fields: no TELEFONO, but NOMINATIVO and INDIRIZZO1 present.
      if (corta) *corta = !rs->HasField("TELEFONO") && rs->HasField("NOMINATIVO") && rs->HasField("INDIRIZZO1");
      // The search starts from the first record, wherever the picker had placed itself; Eof
      // afterwards means the supplier is not listed.
      rs->MoveFirst();
      rs->Find(QString("CODICE = %1").arg(codice));
      ASSERT_FALSE(rs->Eof());
      p->Conferma();
    });
  }
  // Reads the recordset's current row, the one the supplier and article tools act on. A null field
  // gives an empty string.
  QString corrente(frmOForn* f, const char* campo) { return f->DatMovv->Recordset()->Value(campo).toString().trimmed(); }
  QVariant a, b;
  QPointer<frmOForn> w, secondo;
};

// Follows the window through its three tabs: criteria (0), results (1) and order list (2). The
// same Evasione tool prepares the list when clicked on the results and issues the orders when
// clicked on the list.
TEST_F(OFornFinestraTest, FromTheMenuTheCriteriaListTheProposalsAndTheRunMakesOneOrderASupplier) {
  come("ROSSI", "PC-UFFICIO");
  frmOForn* f = apri();
  ASSERT_TRUE(f);
  // The menu tool stays disabled while the window is open and is enabled again once it is left, as
  // checked at the end.
  EXPECT_FALSE(menu()->Enabled());
  EXPECT_EQ(f->DBCombo1->Text(), "PIANO APRILE");
  // the criteria wait for Modify
  EXPECT_FALSE(f->Command3->isEnabled());
  EXPECT_FALSE(f->SSTab1->isTabEnabled(1));
  f->Strumento("Modify")->Click();
  eventi();
  ASSERT_TRUE(f->Bloccato());
  EXPECT_TRUE(f->Command3->isEnabled());
  EXPECT_FALSE(f->DBCombo1->isEnabled());

  // The expected rows are in codici's form. The date case tells real dates from text: the row of
  // 802 is due '150526', which as text falls between '010426' and '300426' but as a date is in
  // May, so it must be left out. The processed row and the one of plan 5 appear in no case.
  struct Caso {
    const char* nome;
    const char* dal;
    const char* al;
    const char* articolo;
    QStringList attesi;
  } casi[] = {
      {"the plan's open proposals, by supplier", "", "", "", {"OF-ART-A/801", "OF-ART-B/801", "OF-ART-B/802"}},
      {"the delivery dates, by their real date", "01-04-26", "30-04-26", "", {"OF-ART-A/801", "OF-ART-B/801"}},
      {"one date alone does not filter", "", "30-04-26", "", {"OF-ART-A/801", "OF-ART-B/801", "OF-ART-B/802"}},
      {"an article", "", "", "OF-ART-B", {"OF-ART-B/801", "OF-ART-B/802"}},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    // All three fields are set in each case, the empty ones too, so nothing typed for the case
    // before stays in the search.
    f->MaskEdBox2->SetText(c.dal);
    f->MaskEdBox4->SetText(c.al);
    f->MaskEdBox5->setText(c.articolo);
    f->Command3->click();
    eventi();
    ASSERT_EQ(f->SSTab1->currentIndex(), 1);
    EXPECT_FALSE(f->SSTab1->isTabEnabled(0));
    EXPECT_EQ(codici(f), c.attesi);
    // With the results shown the criteria tab is disabled, and this button is the way back to it
    // for the next case.
    f->Command7->click();
    ASSERT_EQ(f->SSTab1->currentIndex(), 0);
  }
  // The last case left an article in the criteria; without it the search gives the three open rows
  // again, which the edits below need.
  f->MaskEdBox5->clear();
  f->Command3->click();
  eventi();
  ASSERT_EQ(codici(f).size(), 3);

  // a total of 80 typed on a price of 100 (factor 0, counted as 1) is a first discount of 20
  QAbstractItemModel* m = f->GridOF->model();
  // the user's click puts the recordset on the row, then the cell is typed
  f->GridOF->setCurrentIndex(m->index(0, 11));
  ASSERT_TRUE(m->setData(m->index(0, 11), "80", Qt::EditRole));
  eventi();
  // ELAB = 0 picks the row of 801, because supplier 802 has a processed row for the same article.
  EXPECT_DOUBLE_EQ(valoreIn("PRODUZ", "SELECT SCON_RICAR FROM tbOrdForn WHERE CODPIAN = 4 AND CODICE = 'OF-ART-A' AND ELAB = 0").toDouble(), 20.0);
  // a discount typed recomputes the total; letters keep the old value
  f->GridOF->setCurrentIndex(m->index(1, 8));
  eventi();
  // The row has price 10 and quantity 2, so a discount of 50 takes the total from 20 to 10 * 2 *
  // 0.5 = 10.
  ASSERT_TRUE(m->setData(m->index(1, 8), "50", Qt::EditRole));
  eventi();
  EXPECT_DOUBLE_EQ(valoreIn("PRODUZ", "SELECT PREZZ_VEND FROM tbOrdForn WHERE CODPIAN = 4 AND CODICE_CF = 801 AND CODICE = 'OF-ART-B'").toDouble(), 10.0);
  EXPECT_FALSE(m->setData(m->index(1, 8), "abc", Qt::EditRole));

  // Prepara: one order a supplier in the list
  f->Strumento("Evasione")->Click();
  eventi();
  ASSERT_EQ(f->SSTab1->currentIndex(), 2);
  // Three open rows make two groups: two rows for 801 and one for 802.
  ASSERT_EQ(f->Gruppi().size(), 2);
  EXPECT_EQ(f->FGrid1->item(0, 0)->text(), "801");
  EXPECT_EQ(f->FGrid1->item(1, 1)->text().trimmed(), "TUBI SUD");
  // The labels describe the first group's supplier; the second line joins postcode, town and
  // province.
  EXPECT_EQ(f->Label18->text(), "ACCIAI NORD");
  EXPECT_EQ(f->Label20->text(), "20100 MILANO (MI)");

  // Emetti: supplier orders chosen in the dialog
  bool visto = false;
  // Set before the click, because the dialog opens and is confirmed inside it. The flag proves
  // that the dialog did appear.
  modale([&](QDialog* d) {
    auto* e = qobject_cast<frmEvas*>(d);
    if (!e) {
      d->close();
      return;
    }
    visto = true;
    EXPECT_EQ(e->Opt1->text(), "Ordini Fornitore");
    e->Opt1->click();
    e->Conferma();
  });
  // The reply to the message box is prepared beforehand too; nothing pending afterwards shows that
  // the box came up and used it.
  boxes->answer(vbOK, msg(43));
  f->Strumento("Evasione")->Click();
  SetModalHook(nullptr);
  eventi();
  EXPECT_TRUE(visto);
  EXPECT_EQ(boxes->pending(), 0);
  EXPECT_EQ(conta("SELECT count(*) FROM tbMovOF", {}, "MOVIMENT"), 2);
  EXPECT_EQ(valoreIn("MOVIMENT", "SELECT string_agg(CODICE_CF::text, ',' ORDER BY CODICE_CF) FROM tbMovOF").toString(), "801,802");
  // Three order rows with an article code, one for each open proposal; rows without a code are not
  // counted.
  EXPECT_EQ(conta("SELECT count(*) FROM tbMovvOF WHERE CODICE IS NOT NULL", {}, "MOVIMENT"), 3);
  // The three proposals just issued and the one that was processed from the start make four.
  EXPECT_EQ(conta("SELECT count(*) FROM tbOrdForn WHERE CODPIAN = 4 AND ELAB = 1", {}, "PRODUZ"), 4);
  EXPECT_EQ(conta("SELECT count(*) FROM tbOrdForn WHERE CODPIAN = 5 AND ELAB = 0", {}, "PRODUZ"), 1);
  // Here conta gives the value of the column, not a number of rows: the plan's flag has gone from
  // 0 to 1.
  EXPECT_EQ(conta("SELECT OFLANCCAR FROM tbPianoP WHERE CODICE = 4", {}, "PRODUZ"), 1);
  // issued: the run cannot be repeated from this window
  EXPECT_FALSE(f->Strumento("Evasione")->Enabled());
  EXPECT_FALSE(f->Command4->isEnabled());

  f->Strumento("Uscita")->Click();
  eventi();
  EXPECT_FALSE(CollForm.Contains("Duemilauno"));
  EXPECT_TRUE(menu()->Enabled());
}

// Both workstations live in one process: come changes the user and machine names before each
// window is opened, and the refusal must show the first pair.
TEST_F(OFornFinestraTest, ASecondWorkstationsModifyIsRefusedNamingTheHolder) {
  come("ROSSI", "PC-UFFICIO");
  frmOForn* f = apri();
  ASSERT_TRUE(f);
  f->Strumento("Modify")->Click();
  eventi();
  ASSERT_TRUE(f->Bloccato());

  // the second workstation's window beside the first
  CollForm.Remove("Duemilauno");
  come("BIANCHI", "PC-MAGAZZINO");
  secondo = new frmOForn;
  // Opened directly, because the menu tool is disabled while the first window is open. The fixture
  // holds the pointer, so TearDown closes this window as well.
  ASSERT_EQ(ElabOForn(secondo, main), 0);
  boxes->answer(vbOK, "LoginName: ROSSI\nHostName: PC-UFFICIO");
  secondo->Strumento("Modify")->Click();
  eventi();
  EXPECT_EQ(boxes->pending(), 0);
  ASSERT_FALSE(boxes->boxes().isEmpty());
  EXPECT_TRUE(boxes->boxes().last().text.startsWith(DizionMsg(87)));
  // The refused window stays as it was before Modify: search disabled, plan still free to choose.
  EXPECT_FALSE(secondo->Bloccato());
  EXPECT_FALSE(secondo->Command3->isEnabled());
  EXPECT_TRUE(secondo->DBCombo1->isEnabled());

  // the first leaves edit mode: the second gets the row
  f->Strumento("Modify")->Click();
  eventi();
  EXPECT_FALSE(f->Bloccato());
  EXPECT_FALSE(f->Command3->isEnabled());
  secondo->Strumento("Modify")->Click();
  eventi();
  EXPECT_TRUE(secondo->Bloccato());
}

}  // namespace

namespace {

TEST_F(OFornFinestraTest, ThePlanDetailShowsTheCustomerOrdersAProposalServesUpToOneThatIsGone) {
  // Both numbers are deleted but only 7101 is written again, so 7102 is certain not to exist.
  eseguiIn("MOVIMENT", "DELETE FROM tbMovOC WHERE NUMERO_DOC IN (7101, 7102)");
  eseguiIn("MOVIMENT", "INSERT INTO tbMovOC (NUMERO_DOC, NUMERO, DATA, CODICE_CF, NOMIN_CF) VALUES (7101, 'OF-7101', '050426', 55, 'CLIENTE UNO')");
  // The trace rows refer to a proposal by its SQZ, which the insert in SetUp did not set and which
  // is read back here.
  const QVariant sqz = valoreIn("PRODUZ", "SELECT SQZ FROM tbOrdForn WHERE CODPIAN = 4 AND CODICE = 'OF-ART-A' AND ELAB = 0");
  // the second row's order no longer exists, the third is never shown
  eseguiIn("PRODUZ", "INSERT INTO tbTracc1 (SQZ1, CODPIAN, SQZ, RIFORD, QUANTITA) VALUES (901, 4, $1, 7101, 1), (902, 4, $1, 7102, 2), (903, 4, $1, 7101, 3)",
           {sqz});
  come("ROSSI", "PC-UFFICIO");
  frmOForn* f = apri();
  ASSERT_TRUE(f);
  f->Strumento("Modify")->Click();
  f->Command3->click();
  eventi();
  ASSERT_EQ(f->SSTab1->currentIndex(), 1);
  ASSERT_EQ(f->GridOF->CellText(1, 2).trimmed(), "OF-ART-A");
  QStringList nodi;
  bool visto = false;
  // The texts are copied while the dialog is open: first the proposal's node, then one for each
  // customer order under it.
  modale([&](QDialog* d) {
    auto* t = qobject_cast<frmDetPnf*>(d);
    if (!t) {
      d->close();
      return;
    }
    visto = true;
    QTreeWidgetItem* root = t->Nodo("A");
    ASSERT_TRUE(root);
    nodi << root->text(0);
    for (int i = 0; i < root->childCount(); ++i) nodi << root->child(i)->text(0);
    d->close();
  });
  boxes->answer(vbOK, msg(1015) + " 7102");
  f->Strumento("Dettaglio Pianif.")->Click();
  SetModalHook(nullptr);
  eventi();
  EXPECT_TRUE(visto);
  EXPECT_EQ(boxes->pending(), 0);
  // The proposal and order 7101. The listing stops at 7102, so the third trace row, though it
  // names 7101 again, adds no node.
  ASSERT_EQ(nodi.size(), 2);
  EXPECT_TRUE(nodi[0].startsWith("OF-ART-A A  1")) << nodi[0].toStdString();
  EXPECT_TRUE(nodi[1].contains("ACCIAI NORD")) << nodi[1].toStdString();
  EXPECT_TRUE(nodi[1].contains("  7101  05-04-26    55 CLIENTE UNO")) << nodi[1].toStdString();

  // the prints: the listed proposals, and the plan's open proposals with their orders
  bool ok = false;
  InstallaDefinizioni(local(PathStampe), true, &ok);
  ASSERT_TRUE(ok);
  // Gathers the text of all pages of a preview, one piece a line, so that a search cannot match
  // across two neighbouring pieces.
  const auto testi = [](frmSttpV* v) {
    QStringList t;
    for (const report::Page& p : v->CARViewer1->document().pages)
      for (const report::Op& op : p.ops)
        if (op.kind == report::Op::Text) t << op.text;
    return t.join('\n');
  };
  f->Strumento("Stampa")->Click();
  eventi();
  auto aperte = AnteprimeAperte();
  ASSERT_EQ(aperte.size(), 1);
  QString t = testi(aperte.first());
  EXPECT_TRUE(t.contains("OF-ART-A") && t.contains("OF-ART-B")) << t.toStdString();
  EXPECT_TRUE(f->Strumento("Stampa")->Enabled());
  // Closed before the next print, so that the list of open previews again holds just one.
  aperte.first()->close();
  eventi();
  f->Strumento("Tracciabilità")->Click();
  eventi();
  aperte = AnteprimeAperte();
  ASSERT_EQ(aperte.size(), 1);
  t = testi(aperte.first());
  // only the proposal with traceability, once a trace row; another plan's never
  EXPECT_TRUE(t.contains("CLIENTE UNO")) << t.toStdString();
  EXPECT_FALSE(t.contains("OF-ART-B")) << t.toStdString();
  // Three trace rows give three lines, the one of the missing order 7102 included: unlike the
  // detail window, the print does not stop there.
  EXPECT_EQ(t.count("OF-ART-A"), 3) << t.toStdString();
  aperte.first()->close();
  eventi();
}

}  // namespace

namespace {

TEST_F(OFornFinestraTest, ANewSupplierGoesToTheProposalAndItsNotesUpToTheNextArticleAndTheOrderListIsPreparedAgain) {
  conNote();
  come("ROSSI", "PC-UFFICIO");
  frmOForn* f = risultati();
  ASSERT_TRUE(f);
  ASSERT_EQ(f->DatMovv->Recordset()->RecordCount(), 5);
  // the order list prepared: it can be shown
  f->Strumento("Evasione")->Click();
  eventi();
  ASSERT_EQ(f->SSTab1->currentIndex(), 2);
  f->Command4->click();
  eventi();
  ASSERT_EQ(f->SSTab1->currentIndex(), 1);
  ASSERT_TRUE(f->Command6->isEnabled());
  // The supplier change starts from the current row, so the test first makes sure that this is
  // proposal A.
  ASSERT_EQ(corrente(f, "DESCRIZION"), "A");

  QString titolo;
  bool corta = false;
  sceltaFornitore(802, &titolo, &corta);
  // From A the change goes on through the rows without an article code, NOTA A1 and NOTA A2, and
  // stops at B, which has one.
  f->Strumento("Fornitori")->Click();
  SetModalHook(nullptr);
  eventi();
  EXPECT_EQ(titolo, DizionMsg(940));
  EXPECT_TRUE(corta) << "the picker lists the suppliers' short columns";
  // the proposal and its two notes; proposal B and its note keep their supplier
  EXPECT_EQ(fornitori(), "802,802,802,801,801");
  // the grid shows them as saved, without a new search
  EXPECT_EQ(codici(f), QStringList({"OF-ART-A/802", "/802", "/802", "OF-ART-B/801", "/801"}));
  EXPECT_FALSE(f->Command6->isEnabled()) << "the order list was made with the old supplier";
  // on the last row written, its supplier shown
  EXPECT_EQ(corrente(f, "DESCRIZION"), "NOTA A2");
  EXPECT_EQ(f->MaskEdBox7->text(), "TUBI SUD");

  // a note row changes alone
  f->DatMovv->Recordset()->MoveLast();
  ASSERT_EQ(corrente(f, "DESCRIZION"), "NOTA B1");
  sceltaFornitore(802);
  f->Strumento("Fornitori")->Click();
  SetModalHook(nullptr);
  eventi();
  // Only the last value differs from before: starting on a note, the change does not go back to
  // its proposal B.
  EXPECT_EQ(fornitori(), "802,802,802,801,802");
  // leaving the picker writes nothing
  f->DatMovv->Recordset()->MoveFirst();
  // The picker is left without a choice, and on A, where a confirmed choice would have written
  // three rows.
  modale([](QDialog* d) {
    if (auto* p = qobject_cast<frmSeekCF*>(d))
      p->Uscita();
    else
      d->close();
  });
  f->Strumento("Fornitori")->Click();
  SetModalHook(nullptr);
  eventi();
  EXPECT_EQ(fornitori(), "802,802,802,801,802");
  EXPECT_TRUE(boxes->problems().isEmpty()) << boxes->problems().join('\n').toStdString();
}

TEST_F(OFornFinestraTest, ARowHeldByAnotherWorkstationKeepsEveryRowsSupplierAndTheHolderIsNamed) {
  conNote();
  // the second note of proposal A is held on another workstation
  come("BIANCHI", "PC-MAGAZZINO");
  auto held = std::make_shared<db::Recordset>();
  // The recordset holds just the note A2, the third row of the plan, so the lock meets the change
  // after A and A1.
  held->Open("SELECT * FROM tbOrdForn WHERE CODPIAN = 4 AND DESCRIZION = 'NOTA A2'", InfoCatalogo("PRODUZ"));
  int mode = 1;
  bool lock = false;
  QString field = "SQZ";
  // Taken while BIANCHI is the current user, which is the name the refusal must show later. The
  // recordset has to stay open until the lock is released below.
  ASSERT_EQ(BlockDBAdo(mode, *held, field, lock), 0);
  ASSERT_TRUE(lock);

  come("ROSSI", "PC-UFFICIO");
  frmOForn* f = risultati();
  ASSERT_TRUE(f);
  ASSERT_EQ(corrente(f, "DESCRIZION"), "A");
  sceltaFornitore(802);
  boxes->answer(vbOK, "LoginName: BIANCHI\nHostName: PC-MAGAZZINO");
  f->Strumento("Fornitori")->Click();
  SetModalHook(nullptr);
  eventi();
  EXPECT_EQ(boxes->pending(), 0);
  ASSERT_FALSE(boxes->boxes().isEmpty());
  EXPECT_TRUE(boxes->boxes().last().text.startsWith(DizionMsg(87)));
  // nothing written, not even the rows before the held one
  EXPECT_EQ(fornitori(), "801,801,801,801,801");
  EXPECT_EQ(corrente(f, "CODICE_CF"), "801");

  // released, the change goes through
  int keep = 0;
  ASSERT_EQ(SBlockDBAdo(*held, keep, lock), 0);
  // Back to A, so that the second try covers the same three rows as the refused one.
  f->DatMovv->Recordset()->MoveFirst();
  sceltaFornitore(802);
  f->Strumento("Fornitori")->Click();
  SetModalHook(nullptr);
  eventi();
  EXPECT_EQ(fornitori(), "802,802,802,801,801");
}

TEST_F(OFornFinestraTest, TheCriteriaPickersFillTheSupplierAndTheArticleTheSearchUses) {
  come("ROSSI", "PC-UFFICIO");
  frmOForn* f = apri();
  ASSERT_TRUE(f);
  // changed only in edit mode
  EXPECT_FALSE(f->Command1->isEnabled());
  EXPECT_FALSE(f->Command5->isEnabled());
  f->Strumento("Modify")->Click();
  eventi();
  ASSERT_TRUE(f->Bloccato());
  EXPECT_TRUE(f->Command1->isEnabled());
  EXPECT_TRUE(f->Command5->isEnabled());

  sceltaFornitore(802);
  f->Command1->click();
  SetModalHook(nullptr);
  eventi();
  EXPECT_EQ(f->Text1->text(), "802");
  EXPECT_EQ(f->MaskEdBox3->text().trimmed(), "TUBI SUD");

  // CnfLimitMg decides which article window the button opens; each case names the one expected,
  // and both must fill the same two fields.
  struct Caso {
    const char* nome;
    bool limitMg;
    const char* finestra;
  } casi[] = {{"the article window with its stock", false, "frmSeekA"}, {"the plain article list", true, "DatXXX"}};
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    CnfLimitMg = c.limitMg;
    // Emptied so that the second case cannot pass on the values the first one left.
    f->MaskEdBox5->clear();
    f->MaskEdBox6->clear();
    QString vista;
    modale([&](QDialog* d) {
      if (auto* s = qobject_cast<frmSeekA*>(d)) {
        vista = "frmSeekA";
        d->activateWindow();
        eventi();
        const auto& rs = s->DatSeekA->Recordset();
        ASSERT_TRUE(rs && rs->RecordCount() > 0);
        rs->MoveFirst();
        rs->Find("CODICE = 'OF-ART-B'");
        ASSERT_FALSE(rs->Eof());
        // Checked first because clicking a disabled button would do nothing, and the dialog would
        // stay open.
        ASSERT_TRUE(s->Cmd1->isEnabled());
        s->Cmd1->click();
      } else if (auto* dc = d->findChild<DataControl*>("DatXXX")) {
        // The plain list is recognised by its data control's name, and F2 confirms the row where
        // the other window uses a button.
        vista = "DatXXX";
        const auto& rs = dc->Recordset();
        ASSERT_TRUE(rs && rs->RecordCount() > 0);
        rs->MoveFirst();
        rs->Find("CODICE = 'OF-ART-B'");
        ASSERT_FALSE(rs->Eof());
        QTest::keyClick(d, Qt::Key_F2);
      } else {
        d->close();
      }
    });
    f->Command5->click();
    SetModalHook(nullptr);
    eventi();
    EXPECT_EQ(vista, c.finestra);
    EXPECT_EQ(f->MaskEdBox5->text().trimmed(), "OF-ART-B");
    // The description field shows the same text as the code, because SetUp wrote the articles that
    // way.
    EXPECT_EQ(f->MaskEdBox6->text().trimmed(), "OF-ART-B");
  }
  // the search by the supplier and the article picked
  f->Command3->click();
  eventi();
  ASSERT_EQ(f->SSTab1->currentIndex(), 1);
  // Supplier 802 and article B together leave one row; its other row, for article A, is already
  // processed.
  EXPECT_EQ(codici(f), QStringList{"OF-ART-B/802"});
  EXPECT_TRUE(boxes->problems().isEmpty()) << boxes->problems().join('\n').toStdString();
}

TEST_F(OFornFinestraTest, TheArticlesSuppliersAndTheRowsVariantsOpenOnTheCurrentProposal) {
  // One supplier for each article, so a list opened on proposal A must hold AN-1 and not TS-9.
  eseguiIn("ARTICOLI", "INSERT INTO tbArtForn (NUMERO, CODICE_CF, NOMINATIVO, CODICE1, PREZZ_LIST) VALUES ($1, 801, 'ACCIAI NORD', 'AN-1', 90), "
                       "($2, 802, 'TUBI SUD', 'TS-9', 9)",
           {a, b});
  come("ROSSI", "PC-UFFICIO");
  frmOForn* f = risultati();
  ASSERT_TRUE(f);
  ASSERT_EQ(corrente(f, "CODICE"), "OF-ART-A");
  QStringList condizioni;
  bool chiusa = false;
  modale([&](QDialog* d) {
    auto* s = qobject_cast<frmSeekAF*>(d);
    if (!s) {
      d->close();
      return;
    }
    const auto& rs = s->DatSeekAF()->Recordset();
    ASSERT_TRUE(rs && rs->IsOpen());
    for (int i = 1; i <= rs->RecordCount(); ++i) condizioni << rs->ValueAt(i, rs->FieldIndex("CODICE1")).toString();
    // a confirmation hides the window and writes nothing into the proposal
    rs->MoveFirst();
    s->Conferma();
    // Visibility is read inside the hook, while the window still exists; if the confirmation did
    // not hide it, it is closed here so that the click can return.
    chiusa = !s->isVisible();
    if (!chiusa) d->close();
  });
  f->Strumento("Forn. Art.")->Click();
  SetModalHook(nullptr);
  eventi();
  EXPECT_EQ(condizioni, QStringList{"AN-1"});
  EXPECT_TRUE(chiusa);
  // The proposal keeps its supplier: this window only shows the article's suppliers, unlike the
  // picker behind Fornitori.
  EXPECT_EQ(corrente(f, "CODICE_CF"), "801");

  // F9 on the results: the row's quantities by variant, editable
  bool varianti = false;
  modale([&](QDialog* d) {
    if (auto* v = qobject_cast<frmDetRigVxx*>(d)) {
      varianti = true;
      EXPECT_TRUE(v->GridMovv->AllowUpdate);
      EXPECT_EQ(v->DatMovv->Recordset()->Value("CODICE").toString(), "OF-ART-A");
    }
    // Closed whichever dialog it is, so that the key press returns; the flag tells whether it was
    // the variants window.
    d->close();
  });
  f->GridOF->setFocus();
  QTest::keyClick(f->GridOF, Qt::Key_F9);
  SetModalHook(nullptr);
  eventi();
  EXPECT_TRUE(varianti);
  EXPECT_TRUE(boxes->problems().isEmpty()) << boxes->problems().join('\n').toStdString();
}

}  // namespace
