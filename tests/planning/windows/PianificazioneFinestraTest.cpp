// The production plans and the planning window as a user drives them from the menu: a
// plan created with its settings row and another deleted with everything hanging on
// it, the planning window's options by processing type, its settings row held by one
// workstation at a time (the supplier-order issue's lock), the run from the demo
// plan's criteria to its lines and the customer orders behind them, the refresh-only
// second click, the hand-over of a customer order, and an opening that fails leaving
// nothing behind.
#include <gtest/gtest.h>

#include <QProgressBar>
#include <QTest>

#include "articles/windows/frmPrdArt/VisPrdArt.h"
#include "articles/windows/frmPrdArt/frmPrdArt.h"
#include "core/engine/Globals.h"
#include "core/engine/MdDiz.h"
#include "core/engine/MdNumera.h"
#include "core/windows/CollForm.h"
#include "core/windows/principale/Principale.h"
#include "lookup/windows/frmDetPnf.h"
#include "parties/windows/frmSeekCF/frmSeekCF.h"
#include "stock/windows/frmSeekAF/frmSeekAF.h"
#include "planning/windows/frmInpP/VisInpP.h"
#include "planning/windows/frmInpP/frmInpP.h"
#include "planning/windows/frmOForn/VisOForn.h"
#include "planning/windows/frmOForn/frmOForn.h"
#include "planning/windows/frmPP/VisPP.h"
#include "planning/windows/frmPP/frmPP.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/Modal.h"
#include "printing/engine/MdDefinizioni.h"
#include "printing/windows/MdStampRpt.h"
#include "printing/windows/frmSttpV.h"
#include "stock/windows/RegistraFinestreSeekA.h"
#include "tests/parties/SatellitiPartiTest.h"
#include "tests/planning/windows/FinestrePianifTest.h"
#include "tests/support/TenutaRighe.h"
#include "tests/support/VerificaDati.h"
#include "warehouse/windows/InterfacceMagazzino.h"
#include "warehouse/windows/frmPrdPO/VisPrdPO.h"
#include "warehouse/windows/frmPrdPO/frmPrdPO.h"

using namespace morvo;

namespace {

class PianificazioneFinestraTest : public test::FinestrePianifTest {
 protected:
  void SetUp() override {
    SatellitiTest::SetUp();
    // the demo's year, whose orders the demo plan plans
    DataLav = "010426";
    AnnoSfx = "26";
    CnfNumDecD = 2;
    CnfNumDecQ = 3;
  }
  void TearDown() override {
    SetModalHook(nullptr);
    ApriPianificazione = nullptr;
    DettaglioPianifRiga = nullptr;
    NewFrmSeekAF = nullptr;
    chiudi({QPointer<QWidget>(w), QPointer<QWidget>(secondo), QPointer<QWidget>(piani), QPointer<QWidget>(oforn)});
    SatellitiTest::TearDown();
  }
  void apriMenu() {
    FinestrePianifTest::apriMenu(
        {RegistraFinestreSeekA, RegistraPrdPO, RegistraOForn, RegistraPianificazione, RegistraFornitoriArticolo, RegistraArticoli});
  }
  Tool* menu(const char* tool) { return main->MainBar()->FindTool("Pianificazione", tool); }
  frmInpP* apri() {
    if (!main) apriMenu();
    w = apriDa<frmInpP>(menu("Pianificazione"), "Duemila");
    return w;
  }
  QVariant produz(const QString& sql, const QVariantList& p = {}) { return valoreIn("PRODUZ", sql, p); }
  // The open lines of settings row `codice` and type 1, as "code/quantity/need date".
  QStringList righe(int codice) {
    const QString t = produz("SELECT string_agg(CODART || '/' || QUANTITA::text || '/' || DATACONS, ',' ORDER BY SQZ) FROM tbPianiff "
                             "WHERE CODICE = $1 AND TIPOELAB = 1 AND ELAB = 0",
                             {codice})
                          .toString();
    return t.isEmpty() ? QStringList() : t.split(',');
  }
  // Modify, "Ordini Fornitori", the bills exploded to `livelli` levels, traceability,
  // the delivery window of the demo's orders.
  void criteriDemo(frmInpP* f, int livelli = 3) {
    f->Strumento("Modify")->Click();
    eventi();
    ASSERT_TRUE(f->Bloccato());
    f->Combo1()->setCurrentIndex(0);
    f->Combo1_Click();
    f->MaskEdBox2->SetText("010126");
    f->MaskEdBox3->SetText("311226");
    f->SSTab2()->setCurrentIndex(1);
    eventi();
    if (!f->Check1->isChecked()) f->Check1->click();
    f->MaskEdBox15->SetText(QString::number(livelli));
    if (!f->Check3->isChecked()) f->Check3->click();
    eventi();
  }
  void esegui(frmInpP* f) {
    boxes->answer(vbYes, DizionMsg(1546));
    boxes->answer(vbYes, DizionMsg(126));
    ASSERT_TRUE(f->Command1->isEnabled());
    f->Command1->click();
    eventi();
  }
  // Plays the user in the supplier picker: supplier `codice` chosen and confirmed; the
  // picker's caption and whether it lists the suppliers' short columns are kept.
  QString titoloPicker;
  bool listaCorta = false;
  void sceltaFornitore(long codice) {
    modale([=, this](QDialog* d) {
      auto* p = qobject_cast<frmSeekCF*>(d);
      if (!p) {
        d->close();
        return;
      }
      const auto& rs = p->DatSeekCF->Recordset();
      ASSERT_TRUE(rs && rs->IsOpen());
      titoloPicker = p->windowTitle();
      listaCorta = !rs->HasField("TELEFONO") && rs->HasField("NOMINATIVO") && rs->HasField("INDIRIZZO1");
      rs->MoveFirst();
      rs->Find(QString("CODICE = %1").arg(codice));
      ASSERT_FALSE(rs->Eof()) << codice;
      p->Conferma();
    });
  }
  // A cell of the grid typed and left, as its editor gives it to the grid.
  static void digita(frmInpP* f, int riga, int colonna, const QString& testo) {
    QAbstractItemModel* m = f->GridMovv->model();
    f->GridMovv->setCurrentIndex(m->index(riga, colonna));
    m->setData(m->index(riga, colonna), testo, Qt::EditRole);
  }
  QPointer<frmInpP> w, secondo;
  QPointer<frmPP> piani;
  QPointer<frmOForn> oforn;
};

// "Crea" makes a plan described by the working date and its own code, on calendar 1,
// with its settings row; "Cancella" of another plan takes its settings, lines,
// proposals, work orders and trace rows with it, and leaves the other plans alone.
TEST_F(PianificazioneFinestraTest, APlanIsCreatedWithItsSettingsAndAnotherDeletedWithEverythingOnIt) {
  apriMenu();
  // another plan with something of everything hanging on it
  eseguiIn("PRODUZ", "INSERT INTO tbPianoP (CODICE, DESCRIZION1) VALUES (77, 'DA CANCELLARE')");
  eseguiIn("PRODUZ", "INSERT INTO tbPianif (CODICE, CODPIAN) VALUES (77, 77), (78, 77)");
  eseguiIn("PRODUZ", "INSERT INTO tbPianiff (CODICE, CODART, QUANTITA, TIPOELAB) VALUES (77, 'X', 1, 1), (78, 'Y', 2, 1), (1, 'Z', 3, 1)");
  eseguiIn("PRODUZ", "INSERT INTO tbTracc (CODPIAN, SQZ, RIFORD, QUANTITA) VALUES (77, 1, 907, 1), (1, 1, 907, 1)");
  eseguiIn("PRODUZ", "INSERT INTO tbTracc1 (CODPIAN, SQZ, RIFORD, QUANTITA) VALUES (77, 1, 907, 1)");
  eseguiIn("PRODUZ", "INSERT INTO tbTracc2 (CODPIAN, SQZ, RIFORD, QUANTITA) VALUES (77, 1, 907, 1)");
  eseguiIn("PRODUZ", "INSERT INTO tbOrdForn (CODPIAN, CODICE, QUANTITA) VALUES (77, 'X', 1)");
  eseguiIn("PRODUZ", "INSERT INTO tbOrdLav (CODPIAN, CODICE, QUANTITA) VALUES (77, 'X', 1)");
  const auto resti = [&](int piano) {
    return produz("SELECT (SELECT count(*) FROM tbPianoP WHERE CODICE = $1) + (SELECT count(*) FROM tbPianif WHERE CODPIAN = $1) + "
                  "(SELECT count(*) FROM tbPianiff WHERE CODICE IN (77, 78)) * ($1 = 77)::int + "
                  "(SELECT count(*) FROM tbTracc WHERE CODPIAN = $1) + (SELECT count(*) FROM tbTracc1 WHERE CODPIAN = $1) + "
                  "(SELECT count(*) FROM tbTracc2 WHERE CODPIAN = $1) + (SELECT count(*) FROM tbOrdForn WHERE CODPIAN = $1) + "
                  "(SELECT count(*) FROM tbOrdLav WHERE CODPIAN = $1)",
                  {piano})
        .toInt();
  };
  const int primaUno = resti(1);

  Tool* t = menu("Piani Produttivi");
  ASSERT_TRUE(t && t->Enabled());
  t->Click();
  eventi();
  EXPECT_FALSE(t->Enabled());
  for (QWidget* x : QApplication::allWidgets())
    if (auto* p = qobject_cast<frmPP*>(x)) piani = p;
  ASSERT_TRUE(piani);

  piani->Strumento("Crea")->Click();
  eventi();
  ASSERT_TRUE(piani->SchedaAperta());
  const int nuovo = produz("SELECT max(CODICE) FROM tbPianoP WHERE CODICE <> 77").toInt();
  EXPECT_EQ(produz("SELECT DESCRIZION1 FROM tbPianoP WHERE CODICE = $1", {nuovo}).toString(),
            "MRP 01-04-26  " + DizionMsg(952) + QString::number(nuovo));
  EXPECT_EQ(produz("SELECT CODCALEND FROM tbPianoP WHERE CODICE = $1", {nuovo}).toInt(), 1);
  EXPECT_EQ(produz("SELECT DATA || '/' || DATAULT FROM tbPianoP WHERE CODICE = $1", {nuovo}).toString(), "010426/010426");
  EXPECT_EQ(produz("SELECT string_agg(DATA, ',') FROM tbPianif WHERE CODPIAN = $1", {nuovo}).toString(), "010426");
  // on the card the list's tools wait and the notes are at hand
  for (const char* x : {"Crea", "Cancella", "Stampa"}) EXPECT_FALSE(piani->Strumento(x)->Enabled()) << x;
  EXPECT_TRUE(piani->Strumento("Note")->Enabled());
  // back to the list, as a click on its tab
  piani->SSTab1->setCurrentIndex(0);
  eventi();
  ASSERT_FALSE(piani->SchedaAperta());
  EXPECT_EQ(piani->DatPP->Recordset()->Value("CODICE").toInt(), nuovo);
  EXPECT_FALSE(piani->Strumento("Note")->Enabled());

  // the plan another workstation runs or edits is not deleted under it
  auto& rs = *piani->DatPP->Recordset();
  rs.MoveFirst();
  rs.Find("CODICE = 77");
  ASSERT_FALSE(rs.Eof());
  {
    test::TenutaRighe b(info("PRODUZ"), "tbPianif", "CODPIAN = $1", {77}, {"CODICE"});
    boxes->answer(vbYes, DizionMsg(3));
    boxes->answer(vbOK, DizionMsg(87));
    piani->Strumento("Cancella")->Click();
    eventi();
    EXPECT_EQ(boxes->pending(), 0);
  }
  EXPECT_EQ(resti(77), 10);

  rs.MoveFirst();
  rs.Find("CODICE = 77");
  ASSERT_FALSE(rs.Eof());
  boxes->answer(vbYes, DizionMsg(3));
  piani->Strumento("Cancella")->Click();
  eventi();
  EXPECT_EQ(boxes->pending(), 0);
  EXPECT_EQ(resti(77), 0);
  EXPECT_EQ(resti(1), primaUno);
  EXPECT_EQ(produz("SELECT count(*) FROM tbPianiff WHERE CODICE = 1").toInt(), 1);

  // "Stampa" previews the plans as they stand
  bool ok = false;
  InstallaDefinizioni(local(PathStampe), true, &ok);
  ASSERT_TRUE(ok);
  ASSERT_EQ(piani->SSTab1->currentIndex(), 0);
  ASSERT_FALSE(piani->SchedaAperta());
  piani->Strumento("Stampa")->Click();
  eventi();
  auto aperte = AnteprimeAperte();
  ASSERT_EQ(aperte.size(), 1);
  QStringList testi;
  for (const report::Page& p : aperte.first()->CARViewer1->document().pages)
    for (const report::Op& op : p.ops)
      if (op.kind == report::Op::Text) testi << op.text;
  const QString stampato = testi.join('\n');
  EXPECT_TRUE(stampato.contains("PIANO N. 1") && stampato.contains("MRP 01-04-26") && !stampato.contains("DA CANCELLARE"))
      << stampato.toStdString();
  aperte.first()->close();
  eventi();

  piani->close();
  eventi();
  EXPECT_TRUE(t->Enabled());
  EXPECT_EQ(test::VerificaDati(*cn, "001", "26"), "");
}

// An opening that cannot find its plan, or its plan's settings, says so and leaves no
// window registered, and the menu tool usable.
TEST_F(PianificazioneFinestraTest, AFailedOpeningLeavesNothingRegisteredAndTheToolUsable) {
  apriMenu();
  struct Caso {
    const char* nome;
    const char* prima;
  } casi[] = {{"a first plan without its settings row", "INSERT INTO tbPianoP (CODICE, DESCRIZION1) VALUES (0, 'SENZA IMPOSTAZIONI')"},
              {"no plan at all", "DELETE FROM tbPianoP"}};
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    eseguiIn("PRODUZ", c.prima);
    boxes->answer(vbOK, DizionMsg(10));
    menu("Pianificazione")->Click();
    eventi();
    EXPECT_EQ(boxes->pending(), 0);
    EXPECT_FALSE(CollForm.Contains("Duemila"));
    EXPECT_TRUE(menu("Pianificazione")->Enabled());
    for (QWidget* x : QApplication::allWidgets()) EXPECT_FALSE(qobject_cast<frmInpP*>(x) && x->isVisible());
  }
}

// The options each processing type allows (the options' rules by type), in edit mode:
// what is ticked, what can be used, and the caption of the demand mode.
TEST_F(PianificazioneFinestraTest, TheOptionsFollowTheProcessingType) {
  eseguiIn("PRODUZ", "UPDATE tbPianif SET ESPLODDB = 1, NOMAG = 1, NOSCORT = 0, NOORDFL = 1, UNICOLANC = 0, RAGGCODP = 0 WHERE CODPIAN = 1");
  frmInpP* f = apri();
  ASSERT_TRUE(f);
  f->Strumento("Modify")->Click();
  eventi();
  ASSERT_TRUE(f->Bloccato());
  struct Caso {
    int pos;
    bool scorte;  // "Sole Scorte min." chosen
    bool esplodi, esplodiAbil, noMag, noMagAbil, forniture, fornitureAbil, tracciaAbil, deposito, carico;
    int opzione;  // caption of the demand mode
    int rilascio;  // caption of "Carico da Produzione" when shown
  } casi[] = {
      // supplier orders: the stored options, the supply boxes off while NOORDFL holds
      {0, false, true, true, true, true, false, false, true, true, false, 867, 0},
      // work orders: no explosion, no warehouse options; the supply boxes off but usable
      {1, false, false, false, false, false, false, true, true, false, false, 867, 0},
      // simulations: requirement documents, no traceability, the release mode shown
      {2, false, true, true, true, true, true, true, false, false, true, 868, 1018},
      {3, false, true, true, true, true, true, true, false, false, true, 868, 1018},
      // minimum stocks only: both supply boxes on
      {0, true, true, true, false, false, true, true, false, true, false, 867, 0},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(testing::Message() << "position " << c.pos << (c.scorte ? " minimum stock" : ""));
    f->Option1->click();
    f->Combo1()->setCurrentIndex(c.pos);
    f->Combo1_Click();
    if (c.scorte) f->Option2->click();
    eventi();
    EXPECT_EQ(f->Check1->isChecked(), c.esplodi);
    EXPECT_EQ(f->Check1->isEnabled(), c.esplodiAbil);
    EXPECT_EQ(f->Check12->isChecked(), c.noMag);
    EXPECT_EQ(f->Check12->isEnabled(), c.noMagAbil);
    EXPECT_EQ(f->Check7->isChecked(), c.forniture);
    EXPECT_EQ(f->Check8->isChecked(), c.forniture);
    EXPECT_EQ(f->Check7->isEnabled(), c.fornitureAbil);
    EXPECT_EQ(f->Check3->isEnabled(), c.tracciaAbil);
    EXPECT_EQ(f->Strumento("Deposito")->Enabled(), c.deposito);
    EXPECT_EQ(f->Option1->text(), DizionMsg(c.opzione));
    EXPECT_EQ(!f->Check17()->isHidden(), c.carico);
    if (c.carico) EXPECT_EQ(f->Check17()->text(), DizionMsg(c.rilascio));
    // the delivery window is cleared by every change of type
    EXPECT_TRUE(f->MaskEdBox2->ClipText().trimmed().isEmpty());
    EXPECT_EQ(f->Command1->text(), DizionMsg(865));
  }
  // "Tutte le modalità": type fixed at its first position, no warehouse choice
  f->Check5->click();
  eventi();
  EXPECT_EQ(f->Combo1()->currentIndex(), 0);
  EXPECT_FALSE(f->Combo1()->isEnabled());
  EXPECT_FALSE(f->Strumento("Deposito")->Enabled());
}

// One workstation holds the plan's settings: the other's "Modify", in this window and in
// the supplier-order issue, and its run are refused at once naming the holder, and
// nothing of the plan changes.
TEST_F(PianificazioneFinestraTest, AnotherWorkstationsModifyAndRunAreRefusedNamingTheHolder) {
  come("BIANCHI", "PC-MAGAZZINO");
  frmInpP* b = apri();
  ASSERT_TRUE(b);
  b->Strumento("Modify")->Click();
  eventi();
  ASSERT_TRUE(b->Bloccato());
  const QVariant righePrima = produz("SELECT count(*) FROM tbPianiff");

  // the first workstation's windows beside it
  CollForm.Remove("Duemila");
  come("ROSSI", "PC-UFFICIO");
  secondo = w;
  frmInpP* a = nullptr;
  ASSERT_EQ(ElabPianiff(main, &a), 0);
  w = a;
  boxes->answer(vbOK, "LoginName: BIANCHI\nHostName: PC-MAGAZZINO");
  a->Strumento("Modify")->Click();
  eventi();
  EXPECT_EQ(boxes->pending(), 0);
  ASSERT_FALSE(boxes->boxes().isEmpty());
  EXPECT_TRUE(boxes->boxes().last().text.startsWith(DizionMsg(87)));
  EXPECT_FALSE(a->Bloccato());

  oforn = new frmOForn;
  CollForm.Remove("Duemila");
  ASSERT_EQ(ElabOForn(oforn, main), 0);
  boxes->answer(vbOK, "LoginName: BIANCHI\nHostName: PC-MAGAZZINO");
  oforn->Strumento("Modify")->Click();
  eventi();
  EXPECT_EQ(boxes->pending(), 0);
  EXPECT_FALSE(oforn->Bloccato());

  // nor is the warehouse saved under it outside the edit
  Tool* dep = a->Strumento("Deposito");
  ASSERT_GT(dep->ListCount(), 1);
  ASSERT_TRUE(dep->Enabled());
  const QVariant deposito = produz("SELECT DEPOSITO FROM tbPianif WHERE CODPIAN = 1");
  boxes->answer(vbOK, "BIANCHI");
  dep->Choose(dep->ListIndex() == 0 ? 1 : 0);
  eventi();
  EXPECT_EQ(boxes->pending(), 0);
  EXPECT_EQ(produz("SELECT DEPOSITO FROM tbPianif WHERE CODPIAN = 1"), deposito);

  // the run takes the same lock for its whole length
  a->DBCombo1_Click();
  a->MaskEdBox2->SetText("010126");
  a->MaskEdBox3->SetText("311226");
  boxes->answer(vbYes, DizionMsg(1546));
  boxes->answer(vbYes, DizionMsg(126));
  boxes->answer(vbOK, "BIANCHI");
  boxes->answer(vbOK, DizionMsg(10520));
  a->Command1->click();
  eventi();
  EXPECT_EQ(boxes->pending(), 0);
  EXPECT_EQ(a->SSTab1()->currentIndex(), 0);
  EXPECT_EQ(produz("SELECT count(*) FROM tbPianiff"), righePrima);
}

// The road of the demo plan: Modify, supplier orders with the bills exploded to three
// levels and traceability, a delivery window, "RUN >>" with its two confirmations; the
// progress moves, the results show the plan's open lines and a double click the
// customer orders behind one; a second click only reads them again, a change of the
// summing days asks for a new run; "Copia Dominio" on a customer order puts that order
// into both order boxes.
TEST_F(PianificazioneFinestraTest, TheDemoPlansRunFromTheCriteriaToItsLinesAndTheOrdersBehindThem) {
  frmInpP* f = apri();
  ASSERT_TRUE(f);
  EXPECT_FALSE(menu("Pianificazione")->Enabled());
  EXPECT_FALSE(f->SSTab1()->isTabEnabled(1));
  ASSERT_NO_FATAL_FAILURE(criteriDemo(f));
  // a No to either confirmation runs nothing
  const QVariant primaDelNo = produz("SELECT string_agg(SQZ::text, ',' ORDER BY SQZ) FROM tbPianiff");
  for (int no : {1546, 126}) {
    SCOPED_TRACE(no);
    if (no == 126) boxes->answer(vbYes, DizionMsg(1546));
    boxes->answer(vbNo, DizionMsg(no));
    f->Command1->click();
    eventi();
    EXPECT_EQ(boxes->pending(), 0);
    EXPECT_EQ(f->SSTab1()->currentIndex(), 0);
    EXPECT_TRUE(f->Command1->isEnabled());
    EXPECT_EQ(f->Command1->text(), DizionMsg(865));
    EXPECT_EQ(produz("SELECT string_agg(SQZ::text, ',' ORDER BY SQZ) FROM tbPianiff"), primaDelNo);
  }
  int massimo = 0;
  QObject::connect(main->ProgressBar1, &QProgressBar::valueChanged, [&](int v) { massimo = std::max(massimo, v); });
  esegui(f);
  EXPECT_EQ(boxes->pending(), 0);
  ASSERT_EQ(f->SSTab1()->currentIndex(), 1) << f->UltimoEsito().errore.errore.description().toStdString();
  EXPECT_FALSE(f->SSTab1()->isTabEnabled(0));
  EXPECT_GT(massimo, 0);
  EXPECT_EQ(main->ProgressBar1->value(), 0);
  EXPECT_EQ(f->Command1->text(), DizionMsg(866));
  const int codice = f->Impostazioni();
  const QStringList scritte = righe(codice);
  ASSERT_FALSE(scritte.isEmpty());
  // the grid shows the plan's open lines of the type, editable while the plan is held
  EXPECT_EQ(f->DatMovv->Recordset()->RecordCount(), scritte.size());
  EXPECT_TRUE(f->GridMovv->AllowUpdate);
  // the release of the shown lines, and at supplier orders the one step to the orders
  for (const char* t : {"Evasione", "EvasSkip"}) EXPECT_TRUE(f->Strumento(t)->Enabled()) << t;
  for (const char* t : {"Stampa", "Ordinato", "Ricerca"}) EXPECT_TRUE(f->Strumento(t)->Enabled()) << t;

  // a double click on a line that serves customer orders shows them
  const int sqz = produz("SELECT min(SQZ) FROM tbTracc WHERE CODPIAN = 1").toInt();
  ASSERT_GT(sqz, 0);
  const int riford = produz("SELECT RIFORD FROM tbTracc WHERE CODPIAN = 1 AND SQZ = $1 ORDER BY SQZ1 LIMIT 1", {sqz}).toInt();
  auto& rs = *f->DatMovv->Recordset();
  rs.MoveFirst();
  rs.Find(QString("SQZ = %1").arg(sqz));
  ASSERT_FALSE(rs.Eof());
  QStringList nodi;
  modale([&](QDialog* d) {
    if (auto* t = qobject_cast<frmDetPnf*>(d))
      for (QTreeWidgetItem* i : t->findChildren<QTreeWidget*>().value(0)->findItems("*", Qt::MatchWildcard | Qt::MatchRecursive))
        nodi << i->text(0);
    d->close();
  });
  f->DettPianif();
  eventi();
  ASSERT_GE(nodi.size(), 2);
  EXPECT_TRUE(nodi[1].contains(QString::number(riford))) << nodi[1].toStdString();

  // the second click reads the lines again and runs nothing
  f->Command1->click();
  eventi();
  EXPECT_EQ(righe(codice), scritte);
  f->Command7->click();
  eventi();
  EXPECT_EQ(f->SSTab1()->currentIndex(), 0);
  EXPECT_EQ(f->Command1->text(), DizionMsg(866));
  f->SSTab2()->setCurrentIndex(0);
  f->MaskEdBox4->setFocus();
  QTest::keyClicks(f->MaskEdBox4, "5");
  f->MaskEdBox2->setFocus();
  eventi();
  EXPECT_EQ(f->Command1->text(), DizionMsg(865));

  // a customer order handed over: the open window back on its criteria, the order in both boxes
  Tool* oc = main->MainBar()->FindTool("Morvo", "Ordini Cliente");
  ASSERT_TRUE(oc && oc->Enabled());
  oc->Click();
  eventi();
  auto* ordini = qobject_cast<frmPrdPO*>(CollForm.Find("Sei"));
  ASSERT_TRUE(ordini);
  Tool* copia = ordini->barPrc->FindTool("Principale", "Copia Dominio");
  ASSERT_TRUE(copia->Enabled());
  const QString numeroDoc = ordini->Testa()->Value("NUMERO_DOC").toString();
  copia->Click();
  eventi();
  EXPECT_EQ(CollForm.Find("Duemila"), f);
  EXPECT_EQ(f->SSTab1()->currentIndex(), 0);
  EXPECT_TRUE(f->Check13()->isChecked());
  EXPECT_EQ(f->MaskEdBoxOC1()->text().trimmed(), numeroDoc);
  EXPECT_EQ(f->MaskEdBoxOC2()->text().trimmed(), numeroDoc);
  EXPECT_TRUE(f->Check17()->isChecked());
  EXPECT_TRUE(f->Bloccato());

  // with the planning window closed, the hand-over opens it
  f->close();
  eventi();
  ASSERT_FALSE(CollForm.Contains("Duemila"));
  copia->Click();
  eventi();
  w = qobject_cast<frmInpP*>(CollForm.Find("Duemila"));
  ASSERT_TRUE(w);
  EXPECT_EQ(w->MaskEdBoxOC1()->text().trimmed(), numeroDoc);
  EXPECT_EQ(w->MaskEdBoxOC2()->text().trimmed(), numeroDoc);
  ordini->close();
  w->close();
  eventi();
  EXPECT_EQ(test::VerificaDati(*cn, "001", "26"), "");
}


// While the run works: Esc asks its question in the run box, as no box may open over
// the run's transaction, and Yes stops the run, which keeps nothing (the plan keeps the
// lines of its run before, and the window says so); "Block Next Phase" ends it after the
// phase it finished, with that phase's lines kept and shown.
TEST_F(PianificazioneFinestraTest, EscStopsTheRunKeepingThePreviousLinesAndBlockNextPhaseKeepsThePhaseDone) {
  frmInpP* f = apri();
  ASSERT_TRUE(f);
  ASSERT_NO_FATAL_FAILURE(criteriDemo(f));
  esegui(f);
  ASSERT_EQ(f->SSTab1()->currentIndex(), 1);
  const int codice = f->Impostazioni();
  const QStringList prima = righe(codice);
  ASSERT_FALSE(prima.isEmpty());

  struct Caso {
    const char* nome;
    bool esc;
  } casi[] = {{"Esc, and Yes to the question", true}, {"Block Next Phase", false}};
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    f->Command7->click();
    f->Pronto();
    bool fatto = false;
    const auto conn = QObject::connect(main->ProgressBar1, &QProgressBar::valueChanged, [&](int) {
      if (fatto || !f->Label1->isVisibleTo(f)) return;
      fatto = true;
      if (c.esc) {
        QTest::keyClick(f->Command1, Qt::Key_Escape);
        EXPECT_TRUE(f->Label706->isVisibleTo(f));
        EXPECT_EQ(f->Label706->text(), DizionMsg(706));
        f->Command706Si->click();
      } else {
        f->Check100->setChecked(true);
      }
    });
    boxes->answer(vbYes, DizionMsg(1546));
    boxes->answer(vbYes, DizionMsg(126));
    if (c.esc) boxes->answer(vbOK, DizionMsg(10520));
    f->Command1->click();
    eventi();
    QObject::disconnect(conn);
    EXPECT_TRUE(fatto);
    EXPECT_EQ(boxes->pending(), 0);
    EXPECT_FALSE(f->Label706->isVisibleTo(f));
    EXPECT_FALSE(f->InCorso());
    if (c.esc) {
      EXPECT_TRUE(f->UltimoEsito().fermata);
      EXPECT_EQ(righe(codice), prima);
      EXPECT_EQ(f->SSTab1()->currentIndex(), 0);
      EXPECT_EQ(f->Command1->text(), DizionMsg(865));
      EXPECT_TRUE(f->Command1->isEnabled());
    } else {
      EXPECT_TRUE(f->UltimoEsito().bloccata);
      EXPECT_EQ(f->SSTab1()->currentIndex(), 1);
      EXPECT_EQ(f->DatMovv->Recordset()->RecordCount(), righe(codice).size());
      EXPECT_NE(righe(codice), prima);
    }
  }
  EXPECT_EQ(test::VerificaDati(*cn, "001", "26"), "");
}

// Outside the edit the options wait and nothing is stored, another plan keeps the ticks
// and a plan without settings is told, and "Default" does nothing;
// in the edit "Default" puts the criteria back, saved as the edit ends.
TEST_F(PianificazioneFinestraTest, OutsideTheEditNothingIsStoredAndDefaultPutsTheCriteriaBackInIt) {
  eseguiIn("PRODUZ", "UPDATE tbPianif SET FORZATOT = 0, RAGGRUP = 9, DELTA = 7, DATA1 = '010126', DATA2 = '311226', MGCODPAD = 1 "
                     "WHERE CODPIAN = 1");
  frmInpP* f = apri();
  ASSERT_TRUE(f);
  ASSERT_FALSE(f->Bloccato());
  // the options tab waits for the edit; a tick the run reads, set from outside it,
  // stores nothing
  EXPECT_FALSE(f->SSTab2()->isTabEnabled(1));
  f->Check10->setChecked(true);
  EXPECT_TRUE(f->Scelte().forzaTot);
  EXPECT_EQ(produz("SELECT FORZATOT FROM tbPianif WHERE CODPIAN = 1").toInt(), 0);

  // the demo's second plan has no settings row
  ASSERT_GE(f->DBCombo1->count(), 2);
  boxes->answer(vbOK, DizionMsg(10));
  f->DBCombo1->setCurrentIndex(1);
  f->DBCombo1_Click();
  eventi();
  EXPECT_EQ(boxes->pending(), 0);
  EXPECT_TRUE(f->Check10->isChecked());
  f->DBCombo1->setCurrentIndex(0);
  f->DBCombo1_Click();
  eventi();
  EXPECT_EQ(f->Impostazioni(), 1);

  f->Default();
  EXPECT_EQ(f->MaskEdBox4->text().trimmed(), "9");

  f->Strumento("Modify")->Click();
  eventi();
  ASSERT_TRUE(f->Bloccato());
  f->Check13()->setChecked(true);
  f->MaskEdBoxOC1()->SetText("907");
  f->Command2->click();
  eventi();
  EXPECT_EQ(f->MaskEdBox4->text().trimmed(), "3");
  EXPECT_EQ(f->MaskEdBox20->text().trimmed(), "2");
  EXPECT_TRUE(f->MaskEdBox2->ClipText().trimmed().isEmpty());
  EXPECT_FALSE(f->Check13()->isChecked());
  EXPECT_TRUE(f->MaskEdBoxOC1()->text().trimmed().isEmpty());
  f->Strumento("Modify")->Click();
  eventi();
  ASSERT_FALSE(f->Bloccato());
  EXPECT_EQ(produz("SELECT RAGGRUP || '/' || DELTA || '/' || COALESCE(DATA1, '') || '/' || MGCODPAD FROM tbPianif WHERE CODPIAN = 1")
                .toString(),
            "3/2//0");
  // the operation date of another year became the working date
  EXPECT_EQ(produz("SELECT DATA FROM tbPianif WHERE CODPIAN = 1").toString(), "010426");
}

}  // namespace

namespace {

// The road's first step after the demo plan's run: a quantity and a list price typed
// on one line, a value typed on another (the first discount worked back), one supplier
// for every open line, then another supplier for one line, re-priced from that
// supplier's condition; every amount checked against the table's own arithmetic.
TEST_F(PianificazioneFinestraTest, TheLinesAreCorrectedAndGivenTheirSuppliers) {
  CnfDC = false;
  CnfNoFatMlt = 0;
  frmInpP* f = apri();
  ASSERT_TRUE(f);
  ASSERT_NO_FATAL_FAILURE(criteriDemo(f));
  esegui(f);
  ASSERT_EQ(f->SSTab1()->currentIndex(), 1) << f->UltimoEsito().errore.errore.description().toStdString();
  const int codice = f->Impostazioni();
  // the recordset the grid shows now: a requery gives it a new one
  const auto rsp = [f]() -> db::Recordset& { return *f->DatMovv->Recordset(); };
  // three article lines of the grid
  QVector<int> righe, sqz;
  for (int p = 1; p <= rsp().RecordCount() && righe.size() < 3; ++p) {
    rsp().SetAbsolutePosition(p);
    if (rsp().Value("NUMERO").toInt() > 0) {
      righe << p - 1;
      sqz << rsp().Value("SQZ").toInt();
    }
  }
  ASSERT_EQ(righe.size(), 3);
  const auto riga = [&](int i) {
    rsp().SetAbsolutePosition(righe[i] + 1);
    eventi();
  };
  const long s1 = valoreIn("CLIENTI", "SELECT min(CODICE) FROM tbFornitori").toLongLong();
  const long s2 = valoreIn("CLIENTI", "SELECT min(CODICE) FROM tbFornitori WHERE CODICE > $1", {qlonglong(s1)}).toLongLong();
  ASSERT_GT(s2, 0);
  const auto linea = [&](int i, const QString& condizione) {
    return produz("SELECT " + condizione + " FROM tbPianiff WHERE CODICE = $1 AND SQZ = $2", {codice, sqz[i]});
  };
  // the first supplier has no condition for the first line's article; the second one
  // a condition for the third line's
  rsp().SetAbsolutePosition(righe[2] + 1);
  const qlonglong numero3 = rsp().Value("NUMERO").toLongLong();
  rsp().SetAbsolutePosition(righe[0] + 1);
  eseguiIn("ARTICOLI", "DELETE FROM tbArtForn WHERE CODICE_CF = $1 AND NUMERO = $2", {qlonglong(s1), rsp().Value("NUMERO")});
  eseguiIn("ARTICOLI", "DELETE FROM tbArtForn WHERE CODICE_CF = $1 AND NUMERO = $2", {qlonglong(s2), numero3});
  eseguiIn("ARTICOLI", "INSERT INTO tbArtForn (NUMERO, CODICE_CF, CODICE1, PREZZ_LIST, SCONTO) VALUES ($1, $2, 'SUO-3', 8, 10)",
           {numero3, qlonglong(s2)});

  // the first line's supplier, then the same supplier for every open line
  riga(0);
  const QVariant prezzo1 = linea(0, "PREZZ_ACQU");
  sceltaFornitore(s1);
  f->Strumento("Fornitori")->Click();
  SetModalHook(nullptr);
  eventi();
  EXPECT_EQ(titoloPicker, DizionMsg(940));
  EXPECT_TRUE(listaCorta) << "the suppliers' short columns";
  EXPECT_EQ(linea(0, "CODICE_CF").toLongLong(), s1);
  EXPECT_EQ(linea(0, "PREZZ_ACQU"), prezzo1) << "without a condition the line keeps its price";
  EXPECT_EQ(f->MaskEdBox7->text().trimmed(), valoreIn("CLIENTI", "SELECT NOMINATIVO FROM tbFornitori WHERE CODICE = $1", {qlonglong(s1)}).toString().trimmed());
  riga(0);
  boxes->answer(vbYes, DizionMsg(708));
  f->Strumento("Stesso Fornitore")->Click();
  eventi();
  EXPECT_EQ(produz("SELECT count(*) FROM tbPianiff WHERE CODICE = $1 AND TIPOELAB = 1 AND ELAB = 0 AND CODICE_CF <> $2", {codice, qlonglong(s1)})
                .toInt(),
            0);

  // the third line with the second supplier, priced from its condition
  riga(2);
  sceltaFornitore(s2);
  f->Strumento("Fornitori")->Click();
  SetModalHook(nullptr);
  eventi();
  EXPECT_TRUE(linea(2, QStringLiteral("CODICE_CF = %1 AND PREZZ_ACQU = 8 AND SCON_RICAR = 10 AND CODART1 = 'SUO-3' AND "
                                      "PREZZ_VEND = round(round(8 * COALESCE(NULLIF(VALUTA, 0), 1) * 0.9, 2) * QUANTITA, 2)")
                        .arg(s2))
                  .toBool())
      << linea(2, "CODICE_CF || ' ' || PREZZ_ACQU || ' ' || SCON_RICAR || ' ' || PREZZ_VEND").toString().toStdString();
  EXPECT_EQ(produz("SELECT count(*) FROM tbPianiff WHERE CODICE = $1 AND TIPOELAB = 1 AND ELAB = 0 AND CODICE_CF = $2", {codice, qlonglong(s2)})
                .toInt(),
            1);

  // a list price (asked first) and a quantity on the first line
  riga(0);
  boxes->answer(vbYes, DizionMsg(3));
  digita(f, righe[0], 6, "12");
  digita(f, righe[0], 5, "7");
  eventi();
  EXPECT_TRUE(linea(0, "QUANTITA = 7 AND PREZZ_ACQU = 12 AND PREZZ_VEND = round(round(12 * COALESCE(NULLIF(VALUTA, 0), 1) * "
                       "(1 - COALESCE(SCON_RICAR, 0) / 100) * (1 - COALESCE(SCONTO1, 0) / 100) * (1 - COALESCE(SCONTO2, 0) / 100), 2) * 7, 2)")
                  .toBool())
      << linea(0, "QUANTITA || ' ' || PREZZ_ACQU || ' ' || PREZZ_VEND").toString().toStdString();
  EXPECT_EQ(rsp().Value("QUANTITA").toDouble(), 7) << "the grid shows the line as written";
  // a list price refused at message 3 changes nothing
  boxes->answer(vbNo, DizionMsg(3));
  digita(f, righe[0], 6, "99");
  eventi();
  EXPECT_EQ(linea(0, "PREZZ_ACQU").toDouble(), 12);
  // a value typed on the second line: the first discount that gives it
  riga(1);
  boxes->answer(vbYes, DizionMsg(3));
  digita(f, righe[1], 6, "50");
  digita(f, righe[1], 5, "4");
  digita(f, righe[1], 11, "150");
  eventi();
  EXPECT_TRUE(linea(1, "PREZZ_VEND = 150 AND SCONTO1 = 0 AND SCONTO2 = 0 AND "
                       "SCON_RICAR = round(abs(100 * 150 / (COALESCE(NULLIF(VALUTA, 0), 1) * 4 * 50) - 100), 2)")
                  .toBool())
      << linea(1, "PREZZ_VEND || ' ' || SCON_RICAR").toString().toStdString();
  // letters in a number cell: the old value stays
  digita(f, righe[1], 5, "abc");
  eventi();
  EXPECT_EQ(linea(1, "QUANTITA").toDouble(), 4);
  // "Forn. Art.": the second list of a condition of the second supplier for the article
  rsp().SetAbsolutePosition(righe[1] + 1);
  const qlonglong numero2 = rsp().Value("NUMERO").toLongLong();
  const int cond = valoreIn("ARTICOLI",
                            "INSERT INTO tbArtForn (NUMERO, CODICE_CF, CODICE1, PREZZ_LIST, ACQ2B, PREZZ_LIS2, SCONTO2) "
                            "VALUES ($1, $2, 'SUO-2', 7, 1, 6, 5) RETURNING SQZ",
                            {numero2, qlonglong(s2)})
                       .toInt();
  riga(1);
  bool scelta = false;
  modale([&](QDialog* d) {
    auto* a = qobject_cast<frmSeekAF*>(d);
    if (!a) {
      d->close();
      return;
    }
    const auto& r = a->DatSeekAF()->Recordset();
    ASSERT_TRUE(r && r->IsOpen());
    r->MoveFirst();
    r->Find(QString("SQZ = %1").arg(cond));
    ASSERT_FALSE(r->Eof());
    a->Strumento("Listino Acquisto")->SetListIndex(1);
    a->Conferma();
    scelta = !a->isVisible();
    if (!scelta) d->close();
  });
  f->Strumento("Forn. Art.")->Click();
  SetModalHook(nullptr);
  eventi();
  EXPECT_TRUE(scelta);
  EXPECT_TRUE(linea(1, QStringLiteral("CODICE_CF = %1 AND PREZZ_ACQU = 6 AND SCON_RICAR = 5 AND CODART1 = 'SUO-2' AND "
                                      "PREZZ_VEND = round(round(6 * COALESCE(NULLIF(VALUTA, 0), 1) * 0.95, 2) * 4, 2)")
                        .arg(s2))
                  .toBool())
      << linea(1, "CODICE_CF || ' ' || PREZZ_ACQU || ' ' || SCON_RICAR || ' ' || PREZZ_VEND").toString().toStdString();
  // "Cancella" (asked first): the line goes, its trace rows stay
  const int traccePrima = produz("SELECT count(*) FROM tbTracc WHERE SQZ = $1", {sqz[1]}).toInt();
  riga(1);
  boxes->answer(vbYes, DizionMsg(3));
  f->Strumento("Cancella")->Click();
  eventi();
  EXPECT_EQ(linea(1, "count(*)").toInt(), 0);
  EXPECT_EQ(produz("SELECT count(*) FROM tbTracc WHERE SQZ = $1", {sqz[1]}).toInt(), traccePrima);
  EXPECT_EQ(boxes->pending(), 0);
  EXPECT_TRUE(boxes->problems().isEmpty()) << boxes->problems().join('\n').toStdString();
  f->close();
  eventi();
  EXPECT_EQ(test::VerificaDati(*cn, "001", "26"), "");
}

// A line another workstation changed since the window read it: the edit is refused
// naming the change, nothing written, and the grid shows the line as it is now; a
// late line blinks the procurement warning without moving its need date.
TEST_F(PianificazioneFinestraTest, ALineChangedElsewhereIsToldAndReadAgainAndALateLineIsWarned) {
  frmInpP* f = apri();
  ASSERT_TRUE(f);
  ASSERT_NO_FATAL_FAILURE(criteriDemo(f));
  esegui(f);
  ASSERT_EQ(f->SSTab1()->currentIndex(), 1);
  // the recordset the grid shows now: a requery gives it a new one
  const auto rsp = [f]() -> db::Recordset& { return *f->DatMovv->Recordset(); };
  rsp().MoveFirst();
  const int sqz = rsp().Value("SQZ").toInt();
  // another workstation saves another quantity meanwhile
  produz("UPDATE tbPianiff SET QUANTITA = 321 WHERE SQZ = $1 RETURNING SQZ", {sqz});
  boxes->answer(vbOK, DizionMsg(10622));
  digita(f, 0, 12, "nota mia");
  eventi();
  EXPECT_EQ(boxes->pending(), 0) << "the change is named";
  EXPECT_EQ(produz("SELECT COALESCE(NOTE, '') FROM tbPianiff WHERE SQZ = $1", {sqz}).toString(), QString());
  EXPECT_EQ(rsp().Value("QUANTITA").toDouble(), 321) << "the line read again";
  // the same note now goes in
  digita(f, 0, 12, "nota mia");
  eventi();
  EXPECT_EQ(produz("SELECT NOTE FROM tbPianiff WHERE SQZ = $1", {sqz}).toString(), "nota mia");

  // procurement days beyond the need date
  const QString consegna = rsp().Value("DATACONS").toString();
  const QDate lav = DataTestoMemorizzato(DataLav, FmtData), c = DataTestoMemorizzato(consegna, FmtData);
  ASSERT_TRUE(c.isValid());
  const int giorni = int(lav.daysTo(c)) + 5;
  produz("UPDATE tbPianiff SET TEMP_APPRV = $2 WHERE SQZ = $1 RETURNING SQZ", {sqz, giorni});
  f->DatMovv->Refresh();
  rsp().MoveFirst();
  rsp().Find(QString("SQZ = %1").arg(sqz));
  eventi();
  EXPECT_EQ(f->Label11->text(), DizionMsg(869) + " " + QString::number(giorni));
  EXPECT_TRUE(f->Timer1->isActive());
  EXPECT_EQ(produz("SELECT DATACONS FROM tbPianiff WHERE SQZ = $1", {sqz}).toString(), consegna) << "the need date stays";

  // "Anagrafica Articolo": the article card opens; with it open the tool does nothing
  Tool* articoli = main->MainBar()->FindTool("Morvo", "Articoli");
  ASSERT_TRUE(articoli && articoli->Enabled());
  f->Strumento("Anagrafica Articolo")->Click();
  eventi();
  QPointer<frmPrdArt> scheda = qobject_cast<frmPrdArt*>(CollForm.Find("Uno"));
  ASSERT_TRUE(scheda);
  EXPECT_FALSE(articoli->Enabled());
  f->Strumento("Anagrafica Articolo")->Click();
  eventi();
  EXPECT_EQ(CollForm.Find("Uno"), scheda.data());
  EXPECT_EQ(main->findChildren<frmPrdArt*>().size(), 1);
  scheda->close();
  eventi();
  f->close();
  eventi();
  EXPECT_EQ(test::VerificaDati(*cn, "001", "26"), "");
}

}  // namespace
