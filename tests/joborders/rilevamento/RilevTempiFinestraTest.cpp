// The job-order time recording as a shop-floor user works it: the menu, a station's
// work centre, a job order read, F4, a start and a close read by bar code, the row
// then read only; two workstations on one row; the states of the bar-code fields;
// and the faults that must leave the row as it was.
#include <gtest/gtest.h>

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

#include <QDir>
#include <QImage>
#include <QTest>
#include <QTime>

#include "core/engine/Globals.h"
#include "core/engine/MdDiz.h"
#include "core/windows/CollForm.h"
#include "core/engine/Catalogo.h"
#include "engineering/windows/MdOreBox.h"
#include "joborders/windows/frmComm1.h"
#include "joborders/windows/frmCommRT.h"
#include "lookup/windows/dialogs/frmSqlPrd.h"
#include "lookup/windows/pickers/MdElabXXXRT.h"
#include "lookup/windows/pickers/frmProduz1.h"
#include "lookup/windows/pickers/frmSeekComm.h"
#include "platform/forms/Modal.h"
#include "platform/sys/Paths.h"
#include "platform/report/Export.h"
#include "printing/windows/MdStampRpt.h"
#include "printing/windows/frmSttpV.h"
#include "tests/engineering/IngegneriaTest.h"
#include "tests/support/Utenti.h"

using namespace morvo;

namespace {

// Fixture of the window tests below. It works the real window through its widgets and checks the
// result in the database, so a test must let pending events run (eventi) between an action and its
// check. The day, the table year, the user and the host are process-wide state, which SetUp and
// come() set.
class RilevTempiFinestraTest : public test::IngegneriaTest {
 protected:
  void SetUp() override {
    IngegneriaTest::SetUp();
    DataLav = "150326";
    // Must agree with the tables that the tests name directly: suffix 26 goes with tbCom26 and
    // tbComm26.
    AnnoSfx = "26";
    CnfNumDecQ = 2;
    CnfNumDecD = 2;
    CnfNnTerm = 1;
    // Set again for each test, because TheBarCodeFieldsOfEachState turns it on and does not turn
    // it off. While it is off, Return in a bar-code field is enough to fire the reading.
    CnfRicTab1 = false;
    // The station's centre in minutes; the users' operators.
    cn->execute("INSERT INTO articoli.tbCC (CODICE, DESCRIZION, UNITA_MIS1, TIPOLAV1, COSTOL1, COSTOL4) "
                "VALUES (12, 'TORNITURA', 'MIN.', 'TORNITURA CNC', 0.5, 12.5)");
    // Operator 4 is what the tests later find as UT_PRD, as CODICE_OPER of a new row and as the
    // name ESPOSITO ANNA. The centre's COSTOL1 of 0.5, not its COSTOL4 of 12.5, comes back as the
    // row's price.
    eseguiIn("DITTE", "UPDATE tbUtenti SET CODICE_OPER = 4 WHERE NOMINATIVO IN ('ROSSI', 'BIANCHI')");
  }
  // The windows go before the base fixture is torn down. A test may have closed its own window
  // already, or failed to open it; the QPointer is then null and the entry is skipped.
  void TearDown() override {
    for (QPointer<frmCommRT>& w : aperte)
      if (w) chiudi(w);
    IngegneriaTest::TearDown();
  }
  // The action has to be registered before the main window is loaded and its menu clicked.
  // CancellaAzioni first drops what an earlier test registered in the same process.
  void principale() {
    Principale::CancellaAzioni();
    RegistraRilevTempiComm();
    main = new Principale;
    CollForm.Add(main, "Zero");
    main->Load();
    main->show();
  }
  // Opens the window as the user does, by the menu, and then finds it in CollForm by its key. The
  // result is null when the window did not open, so callers assert it before use.
  frmCommRT* apriRT() {
    if (!main) principale();
    menu("Produzione", "Rilevamento Tempi Commesse")->Click();
    eventi();
    auto* w = dynamic_cast<frmCommRT*>(CollForm.Find("Tremilasei"));
    aperte << w;
    return w;
  }
  // Another workstation's window beside the first.
  frmCommRT* apriSeconda(const char* user, const char* host) {
    // Both workstations live in one process, so the first window's key is taken out of CollForm
    // while the window itself stays open. The menu tool is disabled as long as the first is open,
    // hence the direct call to ElabCommRT.
    CollForm.Remove("Tremilasei");
    come(user, host);
    frmCommRT* w = nullptr;
    ElabCommRT(main, &w);
    aperte << w;
    return w;
  }
  // Stands for a bar-code reader, which types its text and ends it with Return.
  static void leggi(MaskEdBox* b, const QString& text) {
    scrivi(b, text);
    QTest::keyClick(b, Qt::Key_Return);
    eventi();
  }
  // Also used for INSERT and UPDATE statements; their RETURNING clause gives the value that is
  // read back.
  QVariant comm(const QString& sql, const QVariantList& p = {}) const { return valoreIn("COMMESSE", sql, p); }
  // Key of the row the window's recordset stands on, so it needs a current row. Take it before
  // leaving the page when the row may be deleted or the list reread.
  static qlonglong sqz(frmCommRT* w) { return w->DatP->Recordset()->Value("SQZ").toLongLong(); }
  // A started row of job order 2 at centre 12.
  qlonglong iniziata(const QString& data, const QString& ora) {
    // DATAFIN gets the start date ($1 twice) and ORAFIN an empty string, not NULL. The expected
    // texts built with concat_ws rely on that, since concat_ws drops NULL but keeps an empty
    // string.
    return comm("INSERT INTO tbComm26 (NUMERO_DOC, TIPO, CODCENTRO, NUMLAV, UNITA_MIS1, PREZZ_ACQU, CODICE_IVA, STATO, DATAINIZ, "
                "ORAINIZ, DATAFIN, ORAFIN, CODICE_OPER) VALUES (2, 'L', 12, 1, 'MIN.', 0.5, 22, '1', $1, $2, $1, '', 4) RETURNING SQZ",
                {data, ora})
        .toLongLong();
  }
  // Types the station's centre before the job order, as the list shows only the order's rows at
  // that centre. If exactly one row matches, the window goes straight to its detail page, so
  // callers that need the list must call elenco first.
  frmCommRT* suCommessa2() {
    frmCommRT* w = apriRT();
    if (!w) return nullptr;
    scrivi(w->MaskEdBox0, "12");
    lascia(w->MaskEdBox0);
    leggi(w->MaskEdBox2, "2");
    return w;
  }
  QVector<QPointer<frmCommRT>> aperte;
};

// Minutes since midnight of a four-digit time: "0830" gives 8 * 60 + 30 = 510.
int minuti(const QString& hhmm) { return hhmm.left(2).toInt() * 60 + hhmm.mid(2, 2).toInt(); }

TEST_F(RilevTempiFinestraTest, TheRoadFromTheMenuToAClosedRecording) {
  // A user without right C9 is refused.
  test::CreaUtenteTest(*cn, "VERDI", "verdi-2026");
  eseguiIn("DITTE", "UPDATE tbUtenti SET C9 = 0 WHERE NOMINATIVO = 'VERDI'");
  principale();
  come("VERDI", "PC-REPARTO");
  // Answers are queued before the call that shows the box, because a message box blocks until it
  // is answered. pending() back at 0 then proves that the expected message did appear.
  boxes->answer(vbOK, msg(140));
  EXPECT_EQ(ElabCommRT(main), -1);
  EXPECT_EQ(boxes->pending(), 0);
  EXPECT_FALSE(CollForm.Contains("Tremilasei"));
  come("ROSSI", "PC-REPARTO");

  frmCommRT* w = apriRT();
  ASSERT_TRUE(w);
  EXPECT_EQ(w->windowTitle(), DizionMsg(1212));
  EXPECT_EQ(w->UT_PRD, 4);
  EXPECT_FALSE(menu("Produzione", "Rilevamento Tempi Commesse")->Enabled());
  EXPECT_EQ(w->Combo2->currentText(), "2026");
  // The station's centre 12, then job order 2: none of its rows is at centre 12.
  scrivi(w->MaskEdBox0, "12");
  lascia(w->MaskEdBox0);
  EXPECT_FALSE(w->MaskEdBox0->isEnabled());
  leggi(w->MaskEdBox2, "2");
  EXPECT_EQ(w->Text2->text(), "CARPENTERIA PER LINEA DI VERNICIATURA");
  ASSERT_TRUE(w->DatP->Recordset());
  EXPECT_EQ(w->DatP->Recordset()->RecordCount(), 0);
  // F4: a new recording at the station's centre, opened on its detail page.
  QTest::keyClick(w, Qt::Key_F4);
  eventi();
  ASSERT_TRUE(w->SchedaAperta());
  ASSERT_TRUE(w->LockFlag());
  // Kept now, so that the later checks read this very row by key whatever the window shows.
  const qlonglong n = sqz(w);
  EXPECT_EQ(comm("SELECT concat_ws('|', NUMERO_DOC, TIPO, STATO, CODCENTRO, NUMLAV, PREZZ_ACQU, CODICE_OPER, CODICE_IVA) FROM tbComm26 "
                 "WHERE SQZ = $1", {n}).toString(),
            "2|L|0|12|1|0.5|4|22");
  // State 0 takes only a start reading; the close field opens once the start is written.
  EXPECT_TRUE(w->MaskEdBoxBC1->isEnabled());
  EXPECT_FALSE(w->MaskEdBoxBC3->isEnabled());
  EXPECT_EQ(w->Label15->text(), "(MIN.)");
  EXPECT_EQ(w->Text7->text(), "ESPOSITO ANNA");
  // A reading into the start field, then into the close field.
  leggi(w->MaskEdBoxBC1, "A1B2C");
  EXPECT_EQ(comm("SELECT STATO FROM tbComm26 WHERE SQZ = $1", {n}).toString(), "1");
  EXPECT_TRUE(w->MaskEdBoxBC3->isEnabled());
  EXPECT_FALSE(w->MaskEdBoxBC1->isEnabled());
  leggi(w->MaskEdBoxBC3, "A1B2C");
  EXPECT_EQ(boxes->pending(), 0);
  EXPECT_FALSE(w->Frame1->isEnabled());
  // The row: closed, its period booked as its quantity and amount.
  const QString ini = comm("SELECT ORAINIZ FROM tbComm26 WHERE SQZ = $1", {n}).toString();
  const QString fin = comm("SELECT ORAFIN FROM tbComm26 WHERE SQZ = $1", {n}).toString();
  // The start and end minutes both count: a start at 0800 closed at 0802 gives 482 - 480 + 1 = 3,
  // and one closed within the same minute gives 1, never 0.
  const int t = minuti(fin) - minuti(ini) + 1;
  ASSERT_GE(t, 1);
  EXPECT_EQ(comm("SELECT concat_ws('|', STATO, DATAINIZ, DATAFIN, QUANTITA, QUANTITA1, QUANTITA2, COLLPES, CODICE_OPER) FROM tbComm26 "
                 "WHERE SQZ = $1", {n}).toString(),
            QString("2|150326|150326|%1|%1|%1|%1|4").arg(t));
  // Amount at 0.5 a minute, rounded to two decimals, then the same with 22 per cent VAT: for 3
  // minutes 1.50 and 1.83.
  EXPECT_DOUBLE_EQ(comm("SELECT PREZZ_VEND FROM tbComm26 WHERE SQZ = $1", {n}).toDouble(), std::round(t * 0.5 * 100) / 100);
  EXPECT_DOUBLE_EQ(comm("SELECT PREZZ_IVATO FROM tbComm26 WHERE SQZ = $1", {n}).toDouble(), std::round(t * 0.5 * 1.22 * 100) / 100);
  // The job order's totals are marked to be computed again by its card.
  EXPECT_EQ(comm("SELECT RICALCOLO FROM tbCom26 WHERE NUMERO_DOC = 2").toInt(), 1);
  // Entered again: read only, the end boxes answer 730.
  elenco(w);
  // Going back to the list gives up the row's lock.
  EXPECT_FALSE(w->LockFlag());
  scheda(w);
  ASSERT_TRUE(w->SchedaAperta());
  EXPECT_FALSE(w->Frame1->isEnabled());
  EXPECT_FALSE(w->Combo1->isEnabled());
  EXPECT_EQ(w->MaskEdBox1->text().replace(',', '.').toDouble(), t);
  boxes->answer(vbOK, msg(730));
  entra(w->MaskEdBox7);
  EXPECT_EQ(boxes->pending(), 0);
  elenco(w);
  // "Stampa" on the list: the job order's recordings.
  w->Strumento("Stampa")->Click();
  ASSERT_FALSE(AnteprimeAperte().isEmpty());
  frmSttpV* preview = AnteprimeAperte().last();
  const QString pdf = root() + "/rilevamenti.pdf";
  preview->CARViewer1->ExportTo(report::ExportFormat::Pdf, pdf);
  // The text of the report is checked only where the pdftotext tool is present; the export itself
  // runs in either case.
  if (pdftotext()) {
    const QString text = testoPdf(pdf);
    EXPECT_TRUE(text.contains("CARPENTERIA PER LINEA DI VERNICIATURA")) << text.toStdString();
    EXPECT_TRUE(text.contains("TORNITURA")) << text.toStdString();
    EXPECT_TRUE(text.contains("ESPOSITO ANNA")) << text.toStdString();
    EXPECT_TRUE(text.contains("150326 " + ini)) << text.toStdString();
    // The demo's other working rows of the job order are at other centres.
    EXPECT_TRUE(text.contains("SALDATURA TELAIO")) << text.toStdString();
  }
  chiudi(w);
  // Closing must undo both effects of opening: the disabled menu tool and the key in CollForm.
  EXPECT_TRUE(menu("Produzione", "Rilevamento Tempi Commesse")->Enabled());
  EXPECT_FALSE(CollForm.Contains("Tremilasei"));
}

TEST_F(RilevTempiFinestraTest, ARowHeldByOneWorkstationIsRefusedToTheOtherAtOnce) {
  // Inserted before the window opens, so that the job order has exactly one row at centre 12 and
  // the page opens by itself.
  const qlonglong n = iniziata("150326", "0800");
  come("ROSSI", "PC-UFFICIO");
  frmCommRT* a = suCommessa2();
  ASSERT_TRUE(a);
  ASSERT_EQ(a->DatP->Recordset()->RecordCount(), 1);
  // One row listed: its detail page opened at once, locked.
  ASSERT_TRUE(a->SchedaAperta());
  ASSERT_TRUE(a->LockFlag());
  frmCommRT* b = apriSeconda("BIANCHI", "PC-MAGAZZINO");
  ASSERT_TRUE(b);
  scrivi(b->MaskEdBox0, "12");
  lascia(b->MaskEdBox0);
  scrivi(b->MaskEdBox2, "2");
  // The refusal names the holder of the lock, user and host, so B must come in under a name and
  // host other than A's.
  boxes->answer(vbOK, "LoginName: ROSSI\nHostName: PC-UFFICIO");
  QTest::keyClick(b->MaskEdBox2, Qt::Key_Return);
  eventi();
  EXPECT_EQ(boxes->pending(), 0);
  EXPECT_FALSE(b->SchedaAperta());
  EXPECT_EQ(b->SSTab1->currentIndex(), 0);
  // Nor deleted meanwhile.
  ASSERT_EQ(b->DatP->Recordset()->RecordCount(), 1);
  // Two confirmations come first, 731 and then 3; the lock is tried only after both, and its
  // refusal leaves the row in place.
  boxes->answer(vbYes, msg(731));
  boxes->answer(vbYes, msg(3));
  boxes->answer(vbOK, "LoginName: ROSSI\nHostName: PC-UFFICIO");
  b->Strumento("Cancella")->Click();
  eventi();
  EXPECT_EQ(boxes->pending(), 0);
  EXPECT_EQ(comm("SELECT count(*) FROM tbComm26 WHERE SQZ = $1", {n}).toInt(), 1);
  // A stops a period typed as 30 minutes, then leaves: B sees it.
  come("ROSSI", "PC-UFFICIO");
  // A typed period is added to the start without the extra minute that two readings count: 0800
  // plus 30 gives 0830 and a quantity of 30.
  scrivi(a->MaskEdBox1, "30");
  lascia(a->MaskEdBox1);
  boxes->answer(vbYes, msg(727));
  a->Command4->click();
  eventi();
  EXPECT_EQ(boxes->pending(), 0);
  elenco(a);
  EXPECT_FALSE(a->LockFlag());
  come("BIANCHI", "PC-MAGAZZINO");
  // B's recordset was read before A stopped the row. Without the requery the page would open on
  // the old values.
  b->DatP->Recordset()->Requery();
  scheda(b);
  // B gets the lock this time because A let it go on leaving the page.
  ASSERT_TRUE(b->LockFlag());
  EXPECT_EQ(b->DatP->Recordset()->Value("ORAFIN").toString(), "0830");
  EXPECT_DOUBLE_EQ(b->DatP->Recordset()->Value("QUANTITA").toDouble(), 30);
  elenco(b);
}

// F4 and back to the list with nothing done: the recording goes, asking nothing, and the
// list has the job order's rows as before; a start, read by bar code or given by its
// button (which writes at once), keeps it.
TEST_F(RilevTempiFinestraTest, ANewRecordingLeftUntouchedGoesOneStartedStays) {
  const qlonglong existing = iniziata("150326", "0800");
  come("ROSSI", "PC-UFFICIO");
  frmCommRT* w = suCommessa2();
  ASSERT_TRUE(w);
  // The single existing row has opened its page; F4 is to be pressed from the list, as in the
  // later rounds.
  if (w->SchedaAperta()) elenco(w);
  ASSERT_EQ(w->DatP->Recordset()->RecordCount(), 1);
  // Each case acts on a fresh recording and says whether the row must outlive the return to the
  // list.
  const struct {
    const char* caso;
    std::function<void()> fa;
    bool resta;
  } casi[] = {
      {"untouched", [] {}, false},
      {"read by bar code", [&] { leggi(w->MaskEdBoxBC1, "A1B2C"); }, true},
      {"start button", [&] {
         w->Command3->click();
         eventi();
       }, true},
  };
  // Rows expected in the list, carried from case to case: 1 after the untouched one, then 2, then
  // 3.
  int righe = 1;
  for (const auto& c : casi) {
    QTest::keyClick(w, Qt::Key_F4);
    eventi();
    ASSERT_TRUE(w->SchedaAperta()) << c.caso;
    const qlonglong n = sqz(w);
    // Shows that F4 made a row of its own and did not open the existing one; otherwise the
    // deletion check below would look at the wrong row.
    ASSERT_NE(n, existing) << c.caso;
    c.fa();
    elenco(w);
    EXPECT_FALSE(w->SchedaAperta()) << c.caso;
    EXPECT_EQ(boxes->pending(), 0) << c.caso;
    righe += c.resta ? 1 : 0;
    EXPECT_EQ(comm("SELECT count(*) FROM tbComm26 WHERE SQZ = $1", {n}).toInt(), c.resta ? 1 : 0) << c.caso;
    if (c.resta) EXPECT_EQ(comm("SELECT STATO FROM tbComm26 WHERE SQZ = $1", {n}).toString(), "1") << c.caso;
    EXPECT_EQ(w->DatP->Recordset()->RecordCount(), righe) << c.caso;
  }
  EXPECT_EQ(comm("SELECT count(*) FROM tbComm26 WHERE SQZ = $1", {existing}).toInt(), 1);
}

TEST_F(RilevTempiFinestraTest, TheBarCodeFieldsOfEachState) {
  // Expected look of the page for one STATO. When frame is false the whole group is disabled, so
  // the three fields and the focus are not checked and fuoco may stay null.
  struct Caso {
    const char* stato;
    bool bc1, bc2, bc3;
    const char* fuoco;
    bool frame;
  };
  const Caso casi[] = {{"0", true, false, false, "MaskEdBoxBC1", true},
                       {"1", false, true, true, "MaskEdBoxBC3", true},
                       {"2", false, false, false, nullptr, false}};
  const qlonglong n = iniziata("150326", "0800");
  frmCommRT* w = suCommessa2();
  ASSERT_TRUE(w);
  for (const Caso& c : casi) {
    // The state is changed behind the window's back, so the page is left first, which releases the
    // row, and the recordset is read again before the page is reopened.
    elenco(w);
    comm("UPDATE tbComm26 SET STATO = $1 WHERE SQZ = $2 RETURNING 1", {c.stato, n});
    w->DatP->Recordset()->Requery();
    scheda(w);
    ASSERT_TRUE(w->SchedaAperta()) << c.stato;
    EXPECT_EQ(w->Frame1->isEnabled(), c.frame) << c.stato;
    if (c.frame) {
      EXPECT_EQ(w->MaskEdBoxBC1->isEnabled(), c.bc1) << c.stato;
      EXPECT_EQ(w->MaskEdBoxBC2->isEnabled(), c.bc2) << c.stato;
      EXPECT_EQ(w->MaskEdBoxBC3->isEnabled(), c.bc3) << c.stato;
      ASSERT_TRUE(w->focusWidget()) << c.stato;
      EXPECT_EQ(w->focusWidget()->objectName(), c.fuoco) << c.stato;
    }
  }
  // With CnfRicTab1 on a reading fires when its field is left, not before.
  elenco(w);
  // Back to a row not yet started, with no start date or time, so that only the reading below can
  // bring it to state 1.
  comm("UPDATE tbComm26 SET STATO = '0', DATAINIZ = NULL, ORAINIZ = NULL WHERE SQZ = $1 RETURNING 1", {n});
  w->DatP->Recordset()->Requery();
  CnfRicTab1 = true;
  scheda(w);
  scrivi(w->MaskEdBoxBC1, "12345");
  QTest::keyClick(w->MaskEdBoxBC1, Qt::Key_Return);
  eventi();
  EXPECT_EQ(comm("SELECT STATO FROM tbComm26 WHERE SQZ = $1", {n}).toString(), "0");
  // Leaving the field now does what Return does when CnfRicTab1 is off. The check just above,
  // still "0", shows that Return alone wrote nothing.
  lascia(w->MaskEdBoxBC1);
  EXPECT_EQ(comm("SELECT STATO FROM tbComm26 WHERE SQZ = $1", {n}).toString(), "1");
  elenco(w);
}

TEST_F(RilevTempiFinestraTest, FaultsLeaveTheRowAsItWas) {
  // A start of yesterday stopped today: 726, nothing written.
  const qlonglong ieri = iniziata("140326", "0800");
  frmCommRT* w = suCommessa2();
  ASSERT_TRUE(w);
  ASSERT_TRUE(w->SchedaAperta());
  // The order matters: the stop is confirmed (727) before the dates are compared and 726 refuses
  // it.
  boxes->answer(vbYes, msg(727));
  boxes->answer(vbOK, msg(726));
  w->Command4->click();
  eventi();
  EXPECT_EQ(boxes->pending(), 0);
  elenco(w);
  // The text ends in a bar because ORAFIN is an empty string, while QUANTITA, being NULL, is
  // dropped by concat_ws. A quantity written by mistake would add a fifth part.
  EXPECT_EQ(comm("SELECT concat_ws('|', STATO, DATAINIZ, DATAFIN, ORAFIN, QUANTITA) FROM tbComm26 WHERE SQZ = $1", {ieri}).toString(),
            "1|140326|140326|");

  // A close that fails midway: the row as before the close, also after leaving.
  comm("UPDATE tbComm26 SET DATAINIZ = '150326', DATAFIN = '150326' WHERE SQZ = $1 RETURNING 1", {ieri});
  cn->execute("CREATE FUNCTION commesse.rifiuta_chiusura() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
              "IF NEW.STATO = '2' THEN RAISE EXCEPTION 'closing refused'; END IF; RETURN NEW; END $$");
  cn->execute("CREATE TRIGGER rifiuta BEFORE UPDATE ON commesse.tbComm26 FOR EACH ROW EXECUTE FUNCTION commesse.rifiuta_chiusura()");
  w->DatP->Recordset()->Requery();
  scheda(w);
  ASSERT_TRUE(w->LockFlag());
  scrivi(w->MaskEdBox1, "20");
  lascia(w->MaskEdBox1);
  boxes->answer(vbOK);
  leggi(w->MaskEdBoxBC3, "ZZZZZ");
  EXPECT_EQ(boxes->pending(), 0);
  // The window's own recordset must be back to the old values too, not only the table; otherwise
  // leaving the page could write them after all.
  EXPECT_EQ(w->DatP->Recordset()->Value("STATO").toString(), "1");
  EXPECT_TRUE(w->DatP->Recordset()->Value("QUANTITA").isNull());
  elenco(w);
  // COALESCE turns NULL into -1 so that concat_ws shows it; the empty part between the two bars is
  // ORAFIN.
  EXPECT_EQ(comm("SELECT concat_ws('|', STATO, ORAFIN, COALESCE(QUANTITA, -1), COALESCE(PREZZ_VEND, -1)) FROM tbComm26 WHERE SQZ = $1",
                 {ieri}).toString(),
            "1||-1|-1");
  cn->execute("DROP TRIGGER rifiuta ON commesse.tbComm26");

  // The picker on 2025 with the year list on 2026: 2025's rows, the list on 2025.
  cn->execute("INSERT INTO commesse.tbCom25 (NUMERO_DOC, NUMERO, DATA, DESCRIZIONE, RUNDOC, QTAPROD, PERC_IVA) "
              "VALUES (2, 2, '100525', 'TELAI DEL 2025', 0, 5, 22)");
  cn->execute("INSERT INTO commesse.tbComm25 (NUMERO_DOC, TIPO, CODICE, CODCENTRO, STATO) VALUES (2, 'L', 'DEL-2025', 12, '0')");
  elenco(w);
  // The handler is set before the key is pressed, because the modal picker holds the key press
  // until it is closed.
  modale([](QDialog* d) {
    auto* p = qobject_cast<frmSeekComm*>(d);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->vrf, "2003");
    EXPECT_FALSE(p->Frame1->isEnabled());
    Tool* anni = p->ActiveBar21->Bands("Principale")->Tools("Anno");
    // Looks for the year by its text, as its place in the list is not fixed here.
    for (int i = 0; i < 10; ++i) {
      anni->SetListIndex(i);
      if (anni->Text() == "2025") break;
    }
    p->CambiaAnno();
    // Number 2 exists in both years, so only the year picked can tell them apart: the description
    // and CODICE checked below belong to the 2025 rows.
    vaiA(p->DatCom, "NUMERO_DOC", 2);
    p->Conferma();
  });
  QTest::keyClick(w, Qt::Key_F3);
  modale(nullptr);
  eventi();
  EXPECT_EQ(w->Combo2->currentText(), "2025");
  EXPECT_EQ(w->AnnoLista(), "25");
  ASSERT_EQ(w->DatP->Recordset()->RecordCount(), 1);
  EXPECT_EQ(w->DatP->Recordset()->Value("CODICE").toString(), "DEL-2025");
  EXPECT_EQ(w->Text2->text(), "TELAI DEL 2025");
}

TEST_F(RilevTempiFinestraTest, TheLookUpsByKind) {
  principale();
  // Counted from the tables, so the expected rows follow the demo data instead of repeating its
  // numbers.
  const int centri = conta("SELECT count(*) FROM tbCC", {}, "ARTICOLI");
  const int operatori = conta("SELECT count(*) FROM tbOperat", {}, "ARTICOLI");
  const int lanci = conta("SELECT count(*) FROM tbLanc WHERE STATO < 2", {}, "PRODUZ");
  // One kind of look-up: the record given as its context, the rows it must list, its first column
  // and its number of columns. For launch 2 the TIPO alone changes the result: "X" lists 1 centre,
  // "Qualità" 2.
  struct Caso {
    const char* kind;
    QVariantMap record;
    int righe;
    const char* campo;  // the first column
    int colonne;
  };
  const Caso casi[] = {
      {"Movimenti Produttivi (Produzione)", {}, lanci, "CODLANC", 4},
      {"Ricerca Lanci (Produzione)", {}, lanci, "CODLANC", 4},
      {"Centri (Produzione)", {{"CODLANC", 2}, {"TIPO", "X"}}, 1, "CODICE_CC", 3},
      {"Centri (Produzione)", {{"CODLANC", 2}, {"TIPO", QString::fromUtf8("Qualità")}}, 2, "CODICE_CC", 3},
      {"Ricerca Centri (Commesse)", {}, centri, "CODICE", 3},
      {"Ricerca Centri (Produzione)", {}, centri, "CODICE", 3},
      {"Operatori (Produzione)", {}, operatori, "CODICE", 4},
      {"Commesse/Operatori (Produzione)", {}, operatori, "CODICE", 4},
      {"Ricerca Operatori (Produzione)", {}, operatori, "CODICE", 4},
  };
  // The confirm tool's picture is in the pictures folder, the up tool's is not.
  QDir().mkpath(sys::LocalPath(PathImmag));
  QImage figura(16, 16, QImage::Format_RGB32);
  figura.fill(Qt::red);
  // Qt reads GIF but does not write it, so PNG data is saved under the .gif name; the image is
  // recognised by its content.
  ASSERT_TRUE(figura.save(sys::LocalPath(PathImmag + "Icon54.gif"), "PNG"));
  for (const Caso& c : casi) {
    modale([&c](QDialog* d) {
      auto* p = qobject_cast<frmProduz1*>(d);
      ASSERT_TRUE(p) << c.kind;
      EXPECT_FALSE(p->ActiveBar31.Bands("Principale")->Tools("Conferma")->Icon().isNull());
      EXPECT_TRUE(p->ActiveBar31.Bands("Principale")->Tools("Su")->Icon().isNull());
      EXPECT_EQ(p->Tag, c.kind);
      EXPECT_EQ(p->windowTitle(), DizionMsg(1212)) << c.kind;
      ASSERT_TRUE(p->DatXXX->Recordset()) << c.kind;
      EXPECT_EQ(p->DatXXX->Recordset()->RecordCount(), c.righe) << c.kind;
      EXPECT_EQ(p->GridXXX->Columns().size(), c.colonne) << c.kind;
      EXPECT_EQ(p->GridXXX->Columns()[0].DataField.toUpper(), c.campo) << c.kind;
      // Confirms the row the list stands on; the record that ElabXXXRT then returns must hold the
      // first column.
      p->Conferma();
    });
    const auto scelto = ElabXXXRT(c.kind, nullptr, c.record);
    modale(nullptr);
    ASSERT_TRUE(scelto) << c.kind;
    EXPECT_TRUE(scelto->contains(c.campo)) << c.kind;
  }
  // The two search boxes: a description the rows begin with, taken as text, and a
  // code; "Conferma" on an empty list answers 5 and keeps the window; Esc cancels.
  eseguiIn("ARTICOLI", "INSERT INTO tbOperat (CODICE, NOMINATIVO) VALUES (41, 'ROSSI_%'), (42, 'ROSSINI')");
  modale([this](QDialog* d) {
    auto* p = qobject_cast<frmProduz1*>(d);
    ASSERT_TRUE(p);
    scrivi(p->MaskEdBox1, "rossi");
    eventi();
    // The search ignores case and finds what begins with the text, so both inserted operators and
    // ROSSI MARIO count here.
    EXPECT_EQ(p->DatXXX->Recordset()->RecordCount(), conta("SELECT count(*) FROM tbOperat WHERE NOMINATIVO ILIKE 'rossi%'", {}, "ARTICOLI"));
    // As a pattern, "_" and "%" would also match ROSSINI; taken as plain characters they leave
    // only operator 41.
    scrivi(p->MaskEdBox1, "ROSSI_%");
    eventi();
    ASSERT_EQ(p->DatXXX->Recordset()->RecordCount(), 1);
    EXPECT_EQ(p->DatXXX->Recordset()->Value("CODICE").toInt(), 41);
    // The description is emptied first, so that the code is searched on its own.
    scrivi(p->MaskEdBox1, "");
    scrivi(p->MaskEdBox2, "42");
    eventi();
    ASSERT_EQ(p->DatXXX->Recordset()->RecordCount(), 1);
    EXPECT_EQ(p->DatXXX->Recordset()->Value("NOMINATIVO").toString(), "ROSSINI");
    scrivi(p->MaskEdBox2, "999");
    eventi();
    EXPECT_EQ(p->DatXXX->Recordset()->RecordCount(), 0);
    boxes->answer(vbOK, msg(5));
    p->ActiveBar31.Bands("Principale")->Tools("Conferma")->Click();
    EXPECT_EQ(boxes->pending(), 0);
    EXPECT_TRUE(p->isVisible());
    QTest::keyClick(p->GridXXX, Qt::Key_Escape);
  });
  EXPECT_FALSE(ElabXXXRT("Ricerca Operatori (Produzione)", nullptr));
  modale(nullptr);
  // The production search dialog: its three buttons fill its boxes.
  frmSqlPrd d;
  d.Tag = "Condizioni";
  d.show();
  // A button, the row to choose in its picker, the box it fills and the text expected there. The
  // pick is made by code, but the box shows the description.
  struct Bottone {
    QPushButton* bottone;
    const char* chiave;
    QVariant valore;
    MaskEdBox* casella;
    const char* atteso;
  } bottoni[] = {{d.Command2, "CODLANC", 2, d.MaskEdBox3, "SUPPORTI UCP204 SCORTA"},
                 {d.Command1, "CODICE", 1, d.MaskEdBox1, "TAGLIO LASER"},
                 {d.Command3, "CODICE", 1, d.MaskEdBox2, "ROSSI MARIO"}};
  for (const Bottone& b : bottoni) {
    ASSERT_TRUE(b.bottone->isEnabled()) << b.atteso;
    modale([&b](QDialog* x) {
      auto* p = qobject_cast<frmProduz1*>(x);
      ASSERT_TRUE(p);
      vaiA(p->DatXXX, b.chiave, b.valore);
      p->Conferma();
    });
    b.bottone->click();
    modale(nullptr);
    eventi();
    EXPECT_EQ(b.casella->text().trimmed(), b.atteso);
  }
  // A cancelled pick writes nothing.
  modale([](QDialog* x) { x->reject(); });
  d.Command1->click();
  modale(nullptr);
  EXPECT_EQ(d.MaskEdBox1->text().trimmed(), "TAGLIO LASER");
  // The users' operator picker, cancelled: the link goes (0).
  auto rs = std::make_shared<db::Recordset>();
  rs->OpenParams("SELECT * FROM tbUtenti WHERE NOMINATIVO = 'ROSSI'", {}, Catalogo::Ditte().info());
  modale([](QDialog* x) { x->reject(); });
  OperProduz(2, nullptr, rs.get());
  modale(nullptr);
  EXPECT_EQ(valoreIn("DITTE", "SELECT CODICE_OPER FROM tbUtenti WHERE NOMINATIVO = 'ROSSI'").toInt(), 0);
  // The time-recording window's buttons take the pictures that are there.
  ASSERT_TRUE(figura.save(sys::LocalPath(PathImmag + "Icon31.gif"), "PNG"));
  frmCommRT* w = apriRT();
  ASSERT_TRUE(w);
  EXPECT_FALSE(w->Command3->icon().isNull());
  EXPECT_TRUE(w->Command4->icon().isNull());
}

TEST_F(RilevTempiFinestraTest, ThePickerOfTheTimeRecordingKeepsItsQuantity) {
  // One job order with a quantity and one without, so that moving from 2 to 4 shows whether the
  // box keeps its 50.
  cn->execute("UPDATE commesse.tbCom26 SET QTAPROD = 50 WHERE NUMERO_DOC = 2");
  cn->execute("UPDATE commesse.tbCom26 SET QTAPROD = 0 WHERE NUMERO_DOC = 4");
  frmCommRT* w = apriRT();
  ASSERT_TRUE(w);
  modale([this](QDialog* d) {
    auto* p = qobject_cast<frmSeekComm*>(d);
    ASSERT_TRUE(p);
    EXPECT_FALSE(p->GridComm->isVisible());
    EXPECT_FALSE(p->ActiveBar21->Bands("Principale")->Tools("ALL")->Enabled());
    // The number box searches the open job orders that begin with it.
    scrivi(p->MaskEdBox3, "4");
    eventi();
    EXPECT_EQ(p->DatCom->Recordset()->RecordCount(), 1);
    scrivi(p->MaskEdBox3, "");
    eventi();
    vaiA(p->DatCom, "NUMERO_DOC", 2);
    EXPECT_EQ(p->MaskEdBox1->text().toDouble(), 50);
    // On to job order 4 (no quantity) as the user moves, from 2.
    p->DatCom->Recordset()->Find("NUMERO_DOC = 4");
    ASSERT_FALSE(p->DatCom->Recordset()->Eof());
    EXPECT_EQ(p->MaskEdBox1->text().toDouble(), 50);
    // No quantity: 736, the picker stays.
    p->MaskEdBox1->clear();
    boxes->answer(vbOK, msg(736));
    p->Conferma();
    EXPECT_EQ(boxes->pending(), 0);
    EXPECT_TRUE(p->isVisible());
    p->reject();
  });
  QTest::keyClick(w, Qt::Key_F3);
  modale(nullptr);
  eventi();
  // A rejected picker hands nothing over: the job order box of the window is still empty.
  EXPECT_TRUE(w->MaskEdBox2->ClipText().trimmed().isEmpty());
}

TEST_F(RilevTempiFinestraTest, TheTimeBoxesFollowTheCountry) {
  struct Caso {
    const char* paese;
    int lunghezza;
    const char* maschera;  // of the time boxes; the others keep theirs
  };
  const Caso casi[] = {{"IT", 5, "##:##"}, {"US", 8, "##:## &&"}, {"ES", 5, "##:##"}};
  for (const Caso& c : casi) {
    // A bare widget is enough, since DataOraIniz finds the time boxes among its children by name.
    // All three start with the same mask, so a change shows which ones it touched.
    QWidget w;
    auto* dal = new MaskEdBox(&w, "MaskDal1");
    auto* al = new MaskEdBox(&w, "MaskAl3");
    auto* altra = new MaskEdBox(&w, "MaskEdBox1");
    for (MaskEdBox* b : {dal, al, altra}) b->SetMask("##:##");
    CodIso = c.paese;
    // The result is the length of the mask: 5 for "##:##", and 8 for "##:## &&", which has room
    // for two more characters after a space.
    EXPECT_EQ(DataOraIniz(&w), c.lunghezza) << c.paese;
    EXPECT_EQ(dal->Mask(), c.maschera) << c.paese;
    EXPECT_EQ(al->Mask(), c.maschera) << c.paese;
    EXPECT_EQ(altra->Mask(), "##:##") << c.paese;
  }
  // CodIso is global and would otherwise stay on the last country of the list for the tests that
  // follow.
  CodIso = "IT";
}

}  // namespace

// "Uscita" closes the window whole: no empty frame stays in the main area, and the
// menu gets back only the tool that opened it, not the launches' own time recording.
TEST_F(RilevTempiFinestraTest, UscitaLeavesNoFrameAndGivesBackOnlyItsMenuTool) {
  principale();
  Tool* lanci = menu("Produzione", "Rilevamento Tempi");
  ASSERT_TRUE(lanci);
  // Remembered rather than assumed, because the point is that closing this window leaves the other
  // tool as it was, enabled or not.
  const bool lanciPrima = lanci->Enabled();
  frmCommRT* w = apriRT();
  ASSERT_TRUE(w);
  // In an MDI area the parent of a window is its frame. The QPointer turns null if the frame is
  // deleted, which the check below accepts as well as a hidden one.
  QPointer<QMdiSubWindow> cornice = qobject_cast<QMdiSubWindow*>(w->parentWidget());
  ASSERT_TRUE(cornice);
  EXPECT_FALSE(menu("Produzione", "Rilevamento Tempi Commesse")->Enabled());
  w->ActiveBar21->Bands("Principale")->Tools("Uscita")->Click();
  // Ordinary event processing may not carry out deleteLater, so the deferred deletions are sent by
  // hand; the second time is for those posted while eventi ran.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  eventi();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(CollForm.Contains("Tremilasei"));
  EXPECT_TRUE(cornice.isNull() || !cornice->isVisible()) << "an empty frame stays";
  // A frame whose content was deleted would still be in the list, with a null widget.
  for (QMdiSubWindow* s : main->ChildArea()->subWindowList()) EXPECT_TRUE(s->widget()) << "an empty frame stays";
  EXPECT_TRUE(menu("Produzione", "Rilevamento Tempi Commesse")->Enabled());
  EXPECT_EQ(lanci->Enabled(), lanciPrima) << "the launches' time recording given back";
}
