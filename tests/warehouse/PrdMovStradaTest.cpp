// The warehouse-document window as a user works it: each menu command opens its own
// kind on that kind's tables; "Crea" with the kind's defaults; lines posted through
// the line entry and a deleted line given back; two workstations on one document.
#include <gtest/gtest.h>

#include <QScopeGuard>

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QTabBar>
#include <QPointer>
#include <QProcess>
#include <QTest>
#include <QDir>

#include "core/engine/Globals.h"
#include "core/engine/MdConn.h"
#include "core/engine/MdDiz.h"
#include "core/windows/CollForm.h"
#include "core/windows/MdBloccoRecord.h"
#include "parties/windows/frmAXXX.h"
#include "parties/windows/frmSeekCF/frmSeekCF.h"
#include "platform/forms/Modal.h"
#include "printing/engine/MdDefinizioni.h"
#include "stock/windows/RegistraFinestreArticoli.h"
#include "stock/windows/RegistraFinestreSeekA.h"
#include "stock/windows/frmSeekA/ConfermaRiga.h"
#include "stock/windows/frmSeekA/frmSeekA.h"
#include "tests/documents/DoppioClicGriglia.h"
#include "tests/parties/SatellitiPartiTest.h"
#include "tests/support/Tagli.h"
#include "tests/warehouse/AltraPostazione.h"
#include "documents/windows/frmGestDocc/frmGestDocc.h"
#include "warehouse/windows/frmCausali/frmCausali.h"
#include "warehouse/windows/frmPrdMov/VisPrdMov.h"
#include "warehouse/windows/frmPrdMov/frmPrdMov.h"
#include "warehouse/windows/frmEvas.h"
#include "joborders/engine/MdTotComm.h"
#include "lookup/windows/dialogs/frmSqlXX.h"
#include "printing/windows/MdStampRpt.h"
#include "platform/report/ReportView.h"
#include "printing/windows/frmSttpV.h"

using namespace morvo;

namespace {

class PrdMovStradaTest : public test::SatellitiTest {
 protected:
  void SetUp() override {
    SatellitiTest::SetUp();
    DataLav = "100226";
    AnnoSfx = "26";
    NumDec = 2;
    CnfNumDecQ = 2;
    CnfNumDecD = 2;
    bool ok = false;
    InstallaDefinizioni(local(PathStampe), true, &ok);
    ASSERT_TRUE(ok);
  }
  void TearDown() override {
    SetModalHook(nullptr);
    if (main)
      for (QWidget* w : main->findChildren<frmPrdMov*>()) w->close();
    SatellitiTest::TearDown();
  }
  void apriMenu() {
    Principale::CancellaAzioni();
    RegistraTabelle();
    RegistraSeekCF();
    RegistraFinestreArticoliSeekA();
    RegistraPostingRighe();
    RegistraFinestreSeekA();
    RegistraCausali();
    RegistraPrdMov();
    main = new Principale;
    CollForm.Add(main, "Zero");
    main->Load();
    main->show();
    eventi();
  }
  frmPrdMov* apri(const char* band, const char* tool, const char* key) {
    if (!main) apriMenu();
    Tool* t = main->MainBar()->FindTool(band, tool);
    EXPECT_TRUE(t) << tool;
    if (!t) return nullptr;
    EXPECT_TRUE(t->Enabled()) << tool;
    t->Click();
    eventi();
    return qobject_cast<frmPrdMov*>(CollForm.Find(key));
  }
  void crea(frmPrdMov* w) {
    w->barPrc->FindTool("Principale", "Crea")->Click();
    eventi();
  }
  void parte(frmPrdMov* w, const QString& nome) {
    bool scelto = false;
    boxes->answer(vbNo, QStringLiteral("secondo indirizzo"));
    SetModalHook([&](QDialog* d) {
      if (auto* p = qobject_cast<frmSeekCF*>(d)) {
        digita(p->MaskEdBox2, nome);
        eventi();
        scelto = true;
        p->Conferma();
      } else {
        d->close();
      }
    });
    w->SceltaCFMov(QStringLiteral("C"));
    SetModalHook(nullptr);
    eventi();
    EXPECT_TRUE(scelto);
  }
  void riga(frmPrdMov* w, const QString& codice, const QString& quantita) {
    bool fatta = false;
    SetModalHook([&](QDialog* d) {
      if (auto* f = qobject_cast<frmSeekA*>(d)) {
        f->activateWindow();
        eventi();
        digita(f->MaskEdBox6, codice);
        eventi();
        f->MaskEdBox1->setFocus(Qt::MouseFocusReason);
        f->MaskEdBox1->selectAll();
        QTest::keyClicks(f->MaskEdBox1, quantita);
        tasto(f->MaskEdBox1, Qt::Key_Tab);
        tasto(QApplication::focusWidget(), Qt::Key_F2);
        fatta = true;
        if (f->isVisible()) f->close();
      } else {
        d->close();
      }
    });
    tasto(w->gridMovv, Qt::Key_F2);
    SetModalHook(nullptr);
    eventi();
    EXPECT_TRUE(fatta);
  }
  void elenco(frmPrdMov* w) {
    w->SSTab1->setCurrentIndex(0);
    eventi();
  }
  static void tasto(QWidget* w, int key) {
    if (!w) w = QApplication::activeWindow();
    QTest::keyClick(w, Qt::Key(key));
    eventi();
  }
  void doppioClicScheda(frmPrdMov* w) {
    QTabBar* b = w->SSTab1->tabBar();
    const QPoint at = b->tabRect(1).center();
    QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(b, Qt::LeftButton, Qt::NoModifier, at);
    eventi();
  }
  QVariant in(const char* catalog, const QString& sql, const QVariantList& params = {}) const { return valoreIn(catalog, sql, params); }
  double giacenza(const char* codice) {
    return in("ARTICOLI", "SELECT t.QUANTITA FROM tbArt t JOIN tbArticoli a USING (NUMERO) WHERE a.CODICE = $1", {codice}).toDouble();
  }
};

TEST_F(PrdMovStradaTest, EachCommandOpensItsOwnKindOnItsTables) {
  const struct {
    const char* band;
    const char* tool;
    const char* key;
    int kind;
    const char* tag;
    const char* table;
    bool scarica;
  } casi[] = {{"Produzione", "Movimenti", "Due", 2, "Movimenti di Magazzino", "tbmov26", true},
              {"Documenti", "D.D.T.", "Dodici", 12, "D.D.T. di Vendita", "tbmov26", false},
              {"Documenti", "D.D.T. di Carico", "Otto", 8, "Bolle di Carico", "tbmovcar26", false},
              {"zToolbar1", "Fatture Accompagn.", "Tredici", 13, "Fatture Accompagnatorie", "tbmovac26", false}};
  for (const auto& c : casi) {
    SCOPED_TRACE(c.tool);
    frmPrdMov* w = apri(c.band, c.tool, c.key);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->Kind, c.kind);
    EXPECT_EQ(w->vrf->text(), QString::number(c.kind));
    EXPECT_EQ(w->Tag, QString::fromUtf8(c.tag));
    EXPECT_TRUE(w->SqlFAD0.sql.toLower().contains(QString("from \"%1\"").arg(c.table)) ||
                w->SqlFAD0.sql.toLower().contains(QString("from %1 ").arg(c.table)))
        << w->SqlFAD0.sql.toStdString();
    if (c.kind == 2) EXPECT_EQ(w->windowTitle(), DizionMsg(1391) + "  '26");
    // A goods-received note's tag does not begin with "D": its dates are not checked as a delivery note's.
    EXPECT_EQ(w->Tag.startsWith('D'), c.kind == 12);
    EXPECT_EQ(w->barPrc->FindTool("Principale", "Scarica")->Visible(), c.scarica);
    EXPECT_EQ(w->barPrc->FindTool("Principale", "Recup. Num.")->Visible(), c.kind != 2);
    EXPECT_EQ(w->barPrc->FindTool("Principale", "Bollettari")->Visible(), c.kind == 12);
    EXPECT_EQ(!w->MaskEdBox47->isHidden(), c.kind == 13);
    if (c.kind == 12) {
      // The books of the year: the second one lists its own delivery notes.
      Tool* libri = w->barPrc->FindTool("Principale", "Bollettari");
      ASSERT_EQ(libri->ListCount(), 2);
      const int base = w->Testa()->RecordCount();
      libri->Choose(1);
      eventi();
      EXPECT_EQ(w->SpcBoll, "2");
      EXPECT_TRUE(w->SqlFAD0.sql.toLower().contains("tbmov226")) << w->SqlFAD0.sql.toStdString();
      EXPECT_EQ(w->Testa()->RecordCount(), 1);
      EXPECT_EQ(w->Testa()->Value("NOMIN_CF").toString(), in("BOLLE", "SELECT NOMIN_CF FROM tbMov226").toString());
      libri->Choose(0);
      eventi();
      EXPECT_EQ(w->SpcBoll, "");
      EXPECT_EQ(w->Testa()->RecordCount(), base);
    }
    // The open items of a document cannot be looked at yet: the tool says so.
    if (c.kind != 2) {
      boxes->answer(vbOK, DizionMsg(w->Testa()->RecordCount() > 0 ? 9203 : 5));
      w->barPrc->FindTool("Principale", "Chiude Partite")->Click();
      eventi();
      EXPECT_EQ(boxes->pending(), 0);
    }
    // Its command waits for the window to close.
    EXPECT_FALSE(main->MainBar()->FindTool(c.band, c.tool)->Enabled());
    w->close();
    eventi();
    EXPECT_TRUE(main->MainBar()->FindTool(c.band, c.tool)->Enabled());
  }
}

// On an office workstation's screen every kind opens as large as its tools: its bars
// whole on the list and on a document's card, the codes of the rows whole, the
// captions the user's words, not the design's.
TEST_F(PrdMovStradaTest, EveryKindOpensWithItsToolsAndCodesWholeOnTheListAndTheCard) {
  apriMenu();
  test::PostoDiLavoro(main);
  eventi();
  const struct {
    const char* band;
    const char* tool;
    const char* key;
  } casi[] = {{"Produzione", "Movimenti", "Due"}, {"Documenti", "D.D.T.", "Dodici"}, {"Documenti", "D.D.T. di Carico", "Otto"},
              {"zToolbar1", "Fatture Accompagn.", "Tredici"}};
  bool conRighe = false;
  for (const auto& c : casi) {
    SCOPED_TRACE(c.tool);
    frmPrdMov* w = apri(c.band, c.tool, c.key);
    ASSERT_TRUE(w);
    EXPECT_EQ(test::Tagli(w), QStringList()) << "list";
    EXPECT_FALSE(w->check1->isVisibleTo(w));
    EXPECT_EQ(w->barPP->FindTool("Principale", "FE_Note")->Caption(), QString("Note FE"));
    if (w->Testa()->RecordCount() > 0) {
      w->Testa()->MoveFirst();
      w->SSTab1->setCurrentIndex(1);
      eventi();
      ASSERT_EQ(w->SSTab1->currentIndex(), 1);
      conRighe = conRighe || w->Righe()->RecordCount() > 0;
      EXPECT_EQ(test::Tagli(w), QStringList()) << "card";
      elenco(w);
    }
    w->close();
    eventi();
  }
  // The demo's documents have rows: the codes were looked at.
  EXPECT_TRUE(conRighe);
}

TEST_F(PrdMovStradaTest, CreaGivesEachKindItsDefaultsAndTheGoodsLeaveWithTheLines) {
  CnfNnTerm = 1;
  frmPrdMov* m = apri("Produzione", "Movimenti", "Due");
  ASSERT_TRUE(m);
  crea(m);
  ASSERT_EQ(m->SSTab1->currentIndex(), 1);
  EXPECT_TRUE(m->SSTab1->tabText(1).endsWith("..."));
  EXPECT_TRUE(m->Testa()->Value("CODICE_CAUS").isNull());
  elenco(m);
  m->close();
  eventi();

  frmPrdMov* c = apri("Documenti", "D.D.T. di Carico", "Otto");
  ASSERT_TRUE(c);
  crea(c);
  ASSERT_EQ(c->SSTab1->currentIndex(), 1);
  EXPECT_EQ(c->Testa()->Value("CODICE_CAUS").toInt(), 3);
  EXPECT_EQ(c->Testa()->Value("TIPO_CAUS").toString(), "C");
  EXPECT_EQ(c->Testa()->Value("CLFR_CAUS").toString(), "F");
  elenco(c);
  c->close();
  eventi();

  // A delivery note: the customer, then a line posted through the line entry.
  frmPrdMov* d = apri("Documenti", "D.D.T.", "Dodici");
  ASSERT_TRUE(d);
  crea(d);
  ASSERT_EQ(d->SSTab1->currentIndex(), 1);
  const qlonglong doc = d->NumeroDocCorrente();
  parte(d, "CARPENTERIA");
  ASSERT_TRUE(d->Modifica()) << "a delivery note with its party and cause is edited";
  const double prima = giacenza("CM-VITE-M10X40");
  riga(d, "CM-VITE-M10X40", "10");
  ASSERT_EQ(in("BOLLE", "SELECT count(*) FROM tbMovv26 WHERE NUMERO_DOC = $1", {doc}).toInt(), 1);
  EXPECT_DOUBLE_EQ(giacenza("CM-VITE-M10X40"), prima - 10);
  // The deleted line gives its goods back.
  d->Righe()->MoveFirst();
  boxes->answer(vbYes, DizionMsg(3));
  d->CancRigaMov();
  eventi();
  EXPECT_EQ(boxes->pending(), 0);
  EXPECT_EQ(in("BOLLE", "SELECT count(*) FROM tbMovv26 WHERE NUMERO_DOC = $1", {doc}).toInt(), 0);
  EXPECT_DOUBLE_EQ(giacenza("CM-VITE-M10X40"), prima);
  EXPECT_TRUE(d->check2->isChecked());
  elenco(d);
  EXPECT_EQ(d->NumeroDocCorrente(), doc) << "back on the list, on the new document";
}

TEST_F(PrdMovStradaTest, ADocumentAnotherWorkstationEditsIsReadOnlyAndCannotBeDeleted) {
  CnfNnTerm = 2;
  frmPrdMov* w = apri("Documenti", "D.D.T.", "Dodici");
  ASSERT_TRUE(w);
  crea(w);
  const qlonglong doc = w->NumeroDocCorrente();
  ASSERT_GT(doc, 0);
  EXPECT_TRUE(w->LockFlag()) << "a new document is held from its creation";
  elenco(w);
  EXPECT_FALSE(w->LockFlag());
  EXPECT_EQ(w->SSTab1->currentIndex(), 0);
  // Workstation A edits the document.
  test::AltraPostazione altra("BOLLE", w->SqlFAD0);
  ASSERT_EQ(altra.blocca({"SELECT * FROM tbMov26 WHERE NUMERO_DOC = $1", {doc}}), 0);
  ASSERT_TRUE(altra.bloccata);

  // B: the card reads it; the double click names A, and the fields stay locked.
  w->Testa()->FindKey("NUMERO_DOC", doc);
  w->SSTab1->setCurrentIndex(1);
  eventi();
  ASSERT_EQ(w->SSTab1->currentIndex(), 1);
  EXPECT_EQ(w->SSTab1->tabText(1), TxtSchedaDC.isEmpty() ? QString("Scheda (doppio-click)") : TxtSchedaDC);
  boxes->answer(vbOK, "BIANCHI");
  doppioClicScheda(w);
  EXPECT_EQ(boxes->pending(), 0);
  EXPECT_TRUE(boxes->boxes().last().text.contains("PC-MAGAZZINO")) << boxes->boxes().last().text.toStdString();
  EXPECT_FALSE(w->Modifica());
  EXPECT_FALSE(w->MaskEdBox1->isEnabled());
  elenco(w);
  // B's "Cancella" changes nothing and names A.
  w->Testa()->FindKey("NUMERO_DOC", doc);
  boxes->answer(vbYes, DizionMsg(985));
  boxes->answer(vbOK, "BIANCHI");
  w->CancMov();
  eventi();
  EXPECT_EQ(boxes->pending(), 0);
  EXPECT_EQ(in("BOLLE", "SELECT count(*) FROM tbMov26 WHERE NUMERO_DOC = $1", {doc}).toInt(), 1);

  // A goes back to its list: B may edit.
  ASSERT_EQ(altra.rilascia(), 0);
  w->Testa()->FindKey("NUMERO_DOC", doc);
  w->SSTab1->setCurrentIndex(1);
  eventi();
  doppioClicScheda(w);
  EXPECT_TRUE(w->LockFlag());
  elenco(w);
  EXPECT_FALSE(w->LockFlag());
}

TEST_F(PrdMovStradaTest, TheListSearchesFilterAndCreaWaitsForTheFilterToGo) {
  CnfRicTab = false;
  frmPrdMov* w = apri("Documenti", "D.D.T.", "Dodici");
  ASSERT_TRUE(w);
  const int tutti = w->Testa()->RecordCount();
  ASSERT_GT(tutti, 0);
  const QString nome = w->Testa()->Value("NOMIN_CF").toString();
  Tool* crea = w->barPrc->FindTool("Principale", "Crea");
  // A name search: the documents of that party, "Crea" off while it stands.
  digita(w->MaskEdBox39, nome.left(6) + "'");
  eventi();
  EXPECT_EQ(w->Testa()->RecordCount(), 0) << "a quote in the typed name is a character like the others";
  scrivi(w->MaskEdBox39, nome.left(6));
  eventi();
  EXPECT_GE(w->Testa()->RecordCount(), 1);
  EXPECT_FALSE(crea->Enabled());
  scrivi(w->MaskEdBox39, "");
  eventi();
  EXPECT_EQ(w->Testa()->RecordCount(), tutti);
  EXPECT_TRUE(crea->Enabled());
  // The number: the document of that number; an emptied box lists them all again.
  scrivi(w->MaskEdBox22, "1");
  lascia(w->MaskEdBox22);
  eventi();
  EXPECT_EQ(w->Testa()->RecordCount(), 1);
  scrivi(w->MaskEdBox22, "");
  eventi();
  EXPECT_EQ(w->Testa()->RecordCount(), tutti);
}

TEST_F(PrdMovStradaTest, TheExportWritesTheListedDocuments) {
  frmPrdMov* w = apri("Documenti", "D.D.T. di Carico", "Otto");
  ASSERT_TRUE(w);
  ASSERT_EQ(w->Testa()->RecordCount(), 1);
  boxes->answer(vbYes, DizionMsg(580));
  w->barPrc->FindTool("Principale", "Exp. Html")->Click();
  eventi();
  EXPECT_EQ(boxes->pending(), 0);
  QFile html(local("C:\\MORVOW\\CONDIVISA\\Documenti\\Moviment.html"));
  ASSERT_TRUE(html.open(QIODevice::ReadOnly));
  const QString h = QString::fromUtf8(html.readAll());
  EXPECT_TRUE(h.contains(w->Testa()->Value("NOMIN_CF").toString())) << h.left(400).toStdString();
  EXPECT_TRUE(h.contains(valoreIn("BOLLE", "SELECT DESC_CAUS FROM tbMovCar26").toString().trimmed()));
}

TEST_F(PrdMovStradaTest, CancellaAsksFirstThenDeletesTheDocumentWithItsStock) {
  CnfNnTerm = 1;
  frmPrdMov* d = apri("Documenti", "D.D.T.", "Dodici");
  ASSERT_TRUE(d);
  crea(d);
  const qlonglong doc = d->NumeroDocCorrente();
  parte(d, "CARPENTERIA");
  const double prima = giacenza("CM-VITE-M10X40");
  riga(d, "CM-VITE-M10X40", "4");
  ASSERT_DOUBLE_EQ(giacenza("CM-VITE-M10X40"), prima - 4);
  elenco(d);
  ASSERT_GT(d->Testa()->RecordCount(), 1);
  // The first of the list: message 531 first; No keeps it.
  d->Testa()->MoveFirst();
  const qlonglong primo = d->NumeroDocCorrente();
  boxes->answer(vbNo, DizionMsg(531));
  d->barPrc->FindTool("Principale", "Cancella")->Click();
  eventi();
  EXPECT_EQ(boxes->pending(), 0);
  EXPECT_EQ(in("BOLLE", "SELECT count(*) FROM tbMov26 WHERE NUMERO_DOC = $1", {primo}).toInt(), 1);
  // The new one: the confirmation, then the document, its line and its stock go together.
  d->Testa()->FindKey("NUMERO_DOC", doc);
  boxes->answer(vbNo, DizionMsg(985));
  d->barPrc->FindTool("Principale", "Cancella")->Click();
  eventi();
  EXPECT_EQ(in("BOLLE", "SELECT count(*) FROM tbMov26 WHERE NUMERO_DOC = $1", {doc}).toInt(), 1);
  d->Testa()->FindKey("NUMERO_DOC", doc);
  boxes->answer(vbYes, DizionMsg(985));
  d->barPrc->FindTool("Principale", "Cancella")->Click();
  eventi();
  EXPECT_EQ(boxes->pending(), 0);
  EXPECT_EQ(in("BOLLE", "SELECT count(*) FROM tbMov26 WHERE NUMERO_DOC = $1", {doc}).toInt(), 0);
  EXPECT_EQ(in("BOLLE", "SELECT count(*) FROM tbMovv26 WHERE NUMERO_DOC = $1", {doc}).toInt(), 0);
  EXPECT_DOUBLE_EQ(giacenza("CM-VITE-M10X40"), prima);
  // "Recup. Num." is a check tool that "Crea" clears once it used it.
  d->barPrc->FindTool("Principale", "Recup. Num.")->Click();
  EXPECT_TRUE(d->barPrc->FindTool("Principale", "Recup. Num.")->Checked());
  crea(d);
  EXPECT_EQ(d->SSTab1->currentIndex(), 1);
  EXPECT_FALSE(d->barPrc->FindTool("Principale", "Recup. Num.")->Checked());
  elenco(d);
}

TEST_F(PrdMovStradaTest, AMovementWithoutItsCauseOpensOnlyTheFieldsThatCompleteIt) {
  CnfNnTerm = 1;
  frmPrdMov* m = apri("Produzione", "Movimenti", "Due");
  ASSERT_TRUE(m);
  crea(m);
  ASSERT_EQ(m->SSTab1->currentIndex(), 1);
  // No cause yet: the date, the reference and the cause button, not the lines.
  EXPECT_TRUE(m->MaskEdBox1->isEnabled());
  EXPECT_TRUE(m->MaskEdBox35->isEnabled());
  EXPECT_TRUE(m->Command10->isEnabled());
  EXPECT_FALSE(m->MaskEdBox28->isEnabled());
  EXPECT_FALSE(m->barPP->FindTool("Principale", "Articoli")->Enabled());
  EXPECT_FALSE(m->Modifica());
  // The sale cause picked: the customer button opens, the supplier's stays closed,
  // and the lines wait for the customer.
  SetModalHook([&](QDialog* d) {
    if (auto* c = qobject_cast<frmCausali*>(d)) {
      const auto& rs = c->DatCaus->Recordset();
      ASSERT_TRUE(rs && rs->RecordCount() > 0);
      rs->FindKey("CODICE_CAUS", 5);
      ASSERT_FALSE(rs->Eof());
      c->Strumento("Nuovo")->Click();  // the confirmation
    } else {
      d->close();
    }
  });
  m->Command10_Click();
  SetModalHook(nullptr);
  eventi();
  EXPECT_EQ(m->Testa()->Value("CODICE_CAUS").toInt(), 5);
  EXPECT_TRUE(m->Command2->isEnabled());
  EXPECT_FALSE(m->Command3->isEnabled());
  EXPECT_FALSE(m->barPP->FindTool("Principale", "Articoli")->Enabled());
  EXPECT_EQ(m->gridMovv->Column(5).Caption, DizionMsg(1314));
  elenco(m);
}

TEST_F(PrdMovStradaTest, WithTheFiscalRegisterTheMovementsGoByTheirKey) {
  CnfFiscMg = true;
  CnfAccesso = false;
  frmPrdMov* m = apri("Produzione", "Movimenti", "Due");
  ASSERT_TRUE(m);
  EXPECT_EQ(m->GridMov->Column(0).DataField, QString("NUMERO_DOC"));
  EXPECT_FALSE(m->CheckMF->isHidden());
  m->close();
  eventi();
  CnfFiscMg = false;
  CnfAccesso = true;
  m = apri("Produzione", "Movimenti", "Due");
  ASSERT_TRUE(m);
  EXPECT_TRUE(m->CheckMF->isHidden());
}

TEST_F(PrdMovStradaTest, AllegatiOpensTheDocumentsAttachments) {
  frmPrdMov* w = apri("Documenti", "D.D.T.", "Dodici");
  ASSERT_TRUE(w);
  ASSERT_GT(w->NumeroDocCorrente(), 0);
  QString tipo, tabella;
  qlonglong chiave = 0;
  SetModalHook([&](QDialog* d) {
    if (auto* g = qobject_cast<frmGestDocc*>(d)) {
      tipo = g->proprietario.tipo;
      tabella = g->proprietario.tabella;
      chiave = g->proprietario.chiave;
    }
    d->close();
  });
  w->ActiveBar21->FindTool("Principale", "Allegati")->Click();
  SetModalHook(nullptr);
  eventi();
  EXPECT_EQ(tabella, "tbDocc26");
  EXPECT_EQ(tipo, "26");
  EXPECT_EQ(chiave, w->NumeroDocCorrente());
  EXPECT_FALSE(w->LockFlag()) << "the lock the list took for it is gone";
}

}  // namespace

// The goods-received note on its card: "Stampa" shows its head and rows; "Evasione"
// asks "Evasione DDT Carico?" and "Fattura Acquisto" makes the purchase invoice with
// the note's rows unchanged and the note fulfilled.
TEST_F(PrdMovStradaTest, AGoodsReceivedNotePrintedThenInvoiced) {
  // The demo's note without its supplier's payment.
  eseguiIn("BOLLE", "UPDATE tbMovCar26 SET CODICE_CAUS = 3, TIPO_CAUS = 'C', CLFR_CAUS = 'F', RUNDOC = 0, CODICE_PAG = NULL, TIPO = NULL");
  frmPrdMov* w = apri("Documenti", "D.D.T. di Carico", "Otto");
  ASSERT_TRUE(w);
  ASSERT_EQ(w->Testa()->RecordCount(), 1);
  const qlonglong nota = w->NumeroDocCorrente();
  w->SSTab1->setCurrentIndex(1);
  eventi();
  const int prima = AnteprimeAperte().size();
  w->barPrc->FindTool("Principale", "Stampa")->Click();
  eventi();
  ASSERT_EQ(AnteprimeAperte().size(), prima + 1);
  {
    const QString pdf = QDir::temp().filePath(QStringLiteral("prdmov-%1.pdf").arg(QCoreApplication::applicationPid()));
    AnteprimeAperte().last()->CARViewer1->ExportTo(report::ExportFormat::Pdf, pdf);
    QProcess p;
    p.start("pdftotext", {"-layout", pdf, "-"});
    ASSERT_TRUE(p.waitForFinished(30000));
    QFile::remove(pdf);
    const QString testo = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(testo.contains(w->Testa()->Value("NOMIN_CF").toString().trimmed())) << testo.toStdString();
    const QString codice = valoreIn("BOLLE", "SELECT CODICE FROM tbMovvCar26 WHERE NUMERO_DOC = $1 AND CODICE IS NOT NULL ORDER BY SQZ LIMIT 1",
                                    {nota})
                               .toString();
    EXPECT_TRUE(testo.contains(codice)) << codice.toStdString();
  }
  // Esc on the preview closes the preview alone: the window stays with its card
  {
    QPointer<frmSttpV> anteprima = AnteprimeAperte().last();
    QPointer<frmPrdMov> finestra = w;
    QTest::keyClick(anteprima->CARViewer1, Qt::Key_Escape);
    eventi();
    EXPECT_TRUE(!anteprima || !anteprima->isVisible());
    ASSERT_TRUE(finestra);
    EXPECT_TRUE(finestra->isVisible());
    EXPECT_EQ(finestra->SSTab1->currentIndex(), 1);
  }
  for (const auto& v : AnteprimeAperte())
    if (v) v->close();
  const int fatture = valoreIn("FATTURE", "SELECT count(*) FROM tbMovFA26").toInt();
  bool visto = false;
  // the note has no payment: the invoice goes without instalments, and says so after the run
  boxes->answer(vbOK, DizionMsg(208));
  boxes->answer(vbOK, DizionMsg(43));
  SetModalHook([&](QDialog* d) {
    auto* e = qobject_cast<frmEvas*>(d);
    if (!e) {
      d->close();
      return;
    }
    visto = true;
    EXPECT_EQ(e->Label1->text(), "Evasione DDT Carico?");
    EXPECT_EQ(e->Opt1->text(), "Fattura Acquisto");
    EXPECT_TRUE(e->Opt1->isEnabled());
    EXPECT_EQ(e->Opt4->text(), "Aggiorna Prezzi Costo su Magazzino");
    e->Opt1->click();
    e->MaskEdBox16->SetText("28-12-26");
    e->MaskEdBox2->SetText("28-12-26");
    e->MaskEdBox3->SetText("F-77");
    e->Conferma();
  });
  w->barPrc->FindTool("Principale", "Evasione")->Click();
  SetModalHook(nullptr);
  eventi();
  EXPECT_TRUE(visto);
  EXPECT_EQ(boxes->pending(), 0);
  ASSERT_EQ(valoreIn("FATTURE", "SELECT count(*) FROM tbMovFA26").toInt(), fatture + 1);
  const int fattura = valoreIn("FATTURE", "SELECT max(NUMERO_DOC) FROM tbMovFA26").toInt();
  EXPECT_EQ(valoreIn("FATTURE", "SELECT string_agg(concat_ws('/', CODICE, QUANTITA, PREZZ_VEND), ' ' ORDER BY SQZ) FROM tbMovvFA26 WHERE NUMERO_DOC = $1",
                     {fattura})
                .toString(),
            valoreIn("BOLLE", "SELECT string_agg(concat_ws('/', CODICE, QUANTITA, PREZZ_VEND), ' ' ORDER BY SQZ) FROM tbMovvCar26 WHERE NUMERO_DOC = $1",
                     {nota})
                .toString());
  EXPECT_EQ(valoreIn("FATTURE", "SELECT FATTFORN FROM tbMovFA26 WHERE NUMERO_DOC = $1", {fattura}).toString(), "F-77");
  EXPECT_EQ(valoreIn("BOLLE", "SELECT RUNDOC FROM tbMovCar26 WHERE NUMERO_DOC = $1", {nota}).toInt(), 1);
  EXPECT_TRUE(w->CheckEvs->isChecked());
}

// "Evasione" of the goods-received note into a job order of the year chosen: the option
// offered where the company keeps job orders, its years listed; the rows at the note's
// own prices, the note left open.
TEST_F(PrdMovStradaTest, AGoodsReceivedNoteBecomesAJobOrder) {
  // the job orders' totals, as the program's start gives them
  frmEvas::TotaliCommessa = [](db::Connection& cn, const ContestoDitta& d, const QString& anno, db::Recordset& t) {
    commesse::RicalcolaTotali(cn, d, commesse::TabelleDi(false, anno), t);
  };
  const auto togli = qScopeGuard([] { frmEvas::TotaliCommessa = {}; });
  eseguiIn("BOLLE", "UPDATE tbMovCar26 SET CODICE_CAUS = 3, TIPO_CAUS = 'C', CLFR_CAUS = 'F', RUNDOC = 0");
  frmPrdMov* w = apri("Documenti", "D.D.T. di Carico", "Otto");
  ASSERT_TRUE(w);
  const qlonglong nota = w->NumeroDocCorrente();
  w->SSTab1->setCurrentIndex(1);
  eventi();
  const int prima = valoreIn("COMMESSE", "SELECT count(*) FROM tbCom26").toInt();
  bool visto = false;
  boxes->answer(vbOK, DizionMsg(43));
  SetModalHook([&](QDialog* d) {
    auto* e = qobject_cast<frmEvas*>(d);
    if (!e) {
      d->close();
      return;
    }
    visto = true;
    EXPECT_EQ(e->Opt3->text(), "Commessa Cliente");
    EXPECT_TRUE(e->Opt3->isEnabled());
    e->Opt3->click();
    EXPECT_TRUE(e->Combo1->isEnabled());
    EXPECT_GE(e->Combo1->findText("2026"), 0);
    e->Combo1->setCurrentIndex(e->Combo1->findText("2026"));
    // the picker of an existing job order goes with "Utilizza Documento già esistente ..."
    e->Check1->setChecked(true);
    EXPECT_TRUE(e->Command20->isEnabled());
    e->Check1->setChecked(false);
    e->MaskEdBox16->SetText("28-12-26");
    e->Conferma();
  });
  w->barPrc->FindTool("Principale", "Evasione")->Click();
  SetModalHook(nullptr);
  eventi();
  EXPECT_TRUE(visto);
  EXPECT_EQ(boxes->pending(), 0);
  ASSERT_EQ(valoreIn("COMMESSE", "SELECT count(*) FROM tbCom26").toInt(), prima + 1);
  const int commessa = valoreIn("COMMESSE", "SELECT max(NUMERO_DOC) FROM tbCom26").toInt();
  EXPECT_EQ(valoreIn("COMMESSE", "SELECT string_agg(concat_ws('/', CODICE, QUANTITA, PREZZ_ACQU, PREZZ_VEND), ' ' ORDER BY SQZ) FROM tbComm26 "
                                 "WHERE NUMERO_DOC = $1",
                     {commessa})
                .toString(),
            valoreIn("BOLLE", "SELECT string_agg(concat_ws('/', CODICE, QUANTITA, PREZZ_SCONT, PREZZ_VEND), ' ' ORDER BY SQZ) FROM tbMovvCar26 "
                              "WHERE NUMERO_DOC = $1",
                     {nota})
                .toString());
  // the job order's total is the note's rows' value
  EXPECT_DOUBLE_EQ(valoreIn("COMMESSE", "SELECT TOTXXX FROM tbCom26 WHERE NUMERO_DOC = $1", {commessa}).toDouble(),
                   valoreIn("BOLLE", "SELECT sum(PREZZ_VEND) FROM tbMovvCar26 WHERE NUMERO_DOC = $1", {nota}).toDouble());
  EXPECT_EQ(valoreIn("BOLLE", "SELECT RUNDOC FROM tbMovCar26 WHERE NUMERO_DOC = $1", {nota}).toInt(), 0);
}

// The movements' list prints: by article with the period typed, then the warehouse
// journal, marked as printed after the two questions on the period's movements of the
// warehouse chosen.
TEST_F(PrdMovStradaTest, TheMovementsByArticleAndTheJournalMarkedAsPrinted) {
  CnfFiscMg = true;
  frmPrdMov* w = apri("Produzione", "Movimenti", "Due");
  ASSERT_TRUE(w);
  ASSERT_GT(w->Testa()->RecordCount(), 0);
  const auto stampa = [&](int opzione) {
    SetModalHook([&](QDialog* d) {
      if (auto* x = qobject_cast<frmSqlXX*>(d)) {
        EXPECT_EQ(x->Opt[4]->isEnabled(), true);
        x->Opt[opzione - 1]->setChecked(true);
        x->MaskEdBox1->SetText("01-01-26");
        x->MaskEdBox2->SetText("31-12-26");
        x->Combo500->setCurrentIndex(0);
        x->Conferma(false);
      } else {
        d->close();
      }
    });
    const int prima = AnteprimeAperte().size();
    w->barPrc->FindTool("Principale", "Stampa")->Click();
    SetModalHook(nullptr);
    eventi();
    EXPECT_EQ(AnteprimeAperte().size(), prima + 1) << opzione;
  };
  stampa(2);
  const int tutti = valoreIn("MOVIMENT", "SELECT count(*) FROM tbMov26 WHERE COALESCE(DEPOSITO, 0) = 0 AND morvo.data_iso(DATA, 0) "
                                         "BETWEEN '2026-01-01' AND '2026-12-31'")
                        .toInt();
  ASSERT_GT(tutti, 0);
  // No to the second question: nothing marked
  boxes->answer(vbYes, DizionMsg(416));
  boxes->answer(vbNo, DizionMsg(625));
  stampa(5);
  EXPECT_EQ(boxes->pending(), 0);
  EXPECT_EQ(valoreIn("MOVIMENT", "SELECT count(*) FROM tbMov26 WHERE STMPMGFS = 1").toInt(), 0);
  boxes->answer(vbYes, DizionMsg(416));
  boxes->answer(vbYes, DizionMsg(625));
  stampa(5);
  EXPECT_EQ(boxes->pending(), 0);
  EXPECT_EQ(valoreIn("MOVIMENT", "SELECT count(*) FROM tbMov26 WHERE STMPMGFS = 1").toInt(), tutti);
  for (const auto& v : AnteprimeAperte())
    if (v) v->close();
  CnfFiscMg = false;
}

namespace {

// "Evasione" of a sales delivery note, such as the fulfilment of an order leaves it (its
// head marked CNT 1, its cause the sale one, which has no inverse movement): message 87
// at once, no dialog opened and nothing written.
TEST_F(PrdMovStradaTest, ASalesDeliveryNoteIsRefusedWith87BeforeAnyDialog) {
  CnfNnTerm = 1;
  eseguiIn("BOLLE", "UPDATE tbMov26 SET CNT = 1, RUNDOC = 0 WHERE CODICE_CAUS = 5");
  const qlonglong nota = in("BOLLE", "SELECT min(NUMERO_DOC) FROM tbMov26 WHERE CODICE_CAUS = 5").toLongLong();
  ASSERT_GT(nota, 0);
  frmPrdMov* w = apri("Documenti", "D.D.T.", "Dodici");
  ASSERT_TRUE(w);
  w->Testa()->FindKey("NUMERO_DOC", nota);
  ASSERT_FALSE(w->Testa()->Eof());
  w->SSTab1->setCurrentIndex(1);
  eventi();
  const int fatture = in("FATTURE", "SELECT count(*) FROM tbMovFA26").toInt();
  bool dialogo = false;
  SetModalHook([&](QDialog* d) {
    if (qobject_cast<frmEvas*>(d)) dialogo = true;
    d->close();
  });
  boxes->answer(vbOK, DizionMsg(87));
  w->barPrc->FindTool("Principale", "Evasione")->Click();
  SetModalHook(nullptr);
  eventi();
  EXPECT_EQ(boxes->pending(), 0);
  EXPECT_FALSE(dialogo);
  EXPECT_EQ(in("FATTURE", "SELECT count(*) FROM tbMovFA26").toInt(), fatture);
  EXPECT_EQ(in("BOLLE", "SELECT RUNDOC FROM tbMov26 WHERE NUMERO_DOC = $1", {nota}).toInt(), 0);
}

// A delivery note whose lines all came from the line entry (F2): leaving the card saves
// its taxable and VAT as the lines give them.
TEST_F(PrdMovStradaTest, LinesFromTheLineEntryAloneLeaveTheHeadTotalsSaved) {
  CnfNnTerm = 1;
  frmPrdMov* d = apri("Documenti", "D.D.T.", "Dodici");
  ASSERT_TRUE(d);
  crea(d);
  const qlonglong doc = d->NumeroDocCorrente();
  parte(d, "CARPENTERIA");
  riga(d, "CM-VITE-M10X40", "10");
  riga(d, "CM-CUSC-6205", "2");
  ASSERT_EQ(in("BOLLE", "SELECT count(*) FROM tbMovv26 WHERE NUMERO_DOC = $1", {doc}).toInt(), 2);
  elenco(d);
  const double righe = in("BOLLE", "SELECT sum(PREZZ_VEND) FROM tbMovv26 WHERE NUMERO_DOC = $1 AND COALESCE(ESCL, 0) = 0", {doc}).toDouble();
  const double iva = in("BOLLE", "SELECT sum(i) FROM (SELECT round(CAST(sum(PREZZ_VEND) * CODICE_IVA / 100 AS numeric), 2) AS i FROM tbMovv26 "
                                 "WHERE NUMERO_DOC = $1 AND COALESCE(ESCL, 0) = 0 GROUP BY CODICE_IVA) x",
                     {doc})
                         .toDouble();
  ASSERT_GT(righe, 0);
  EXPECT_NEAR(in("BOLLE", "SELECT TOTXXX FROM tbMov26 WHERE NUMERO_DOC = $1", {doc}).toDouble(), righe, 0.005);
  EXPECT_NEAR(in("BOLLE", "SELECT TOTIVA FROM tbMov26 WHERE NUMERO_DOC = $1", {doc}).toDouble(), iva, 0.005);
}

// A double click on the fourth row's description of a delivery note opens that row's
// window; its arrows take it to the first row; typed into the grid afterwards, the
// text goes into the row the grid then stands on, and into no other.
TEST_F(PrdMovStradaTest, ARowWindowMovingTheRowsLeavesNoCellEditorOnAnotherRow) {
  CnfNnTerm = 1;
  frmPrdMov* d = apri("Documenti", "D.D.T.", "Dodici");
  ASSERT_TRUE(d);
  crea(d);
  const qlonglong doc = d->NumeroDocCorrente();
  parte(d, "CARPENTERIA");
  for (const char* c : {"CM-CUSC-6205", "PF-CERN-INOX60", "CM-VITE-M10X40", "CM-CUSC-6206"}) riga(d, c, "2");
  const auto righe = [&] {
    return in("BOLLE",
              "SELECT string_agg(concat_ws('/', SQZ, CODICE, DESCRIZION, QUANTITA, PREZZ_ACQU, PREZZ_VEND), '|' ORDER BY SQZ) "
              "FROM tbMovv26 WHERE NUMERO_DOC = $1",
              {doc})
        .toString()
        .split('|');
  };
  const QStringList prima = righe();
  ASSERT_EQ(prima.size(), 4);
  const auto codice = [&](int i) {
    return in("BOLLE", "SELECT CODICE FROM tbMovv26 WHERE NUMERO_DOC = $1 ORDER BY SQZ OFFSET $2 LIMIT 1", {doc, i}).toString();
  };

  const test::DoppioClic c = test::DoppioClicEScrivi(d->gridMovv, 3, 3, "ZZZ", [] { eventi(); });
  EXPECT_EQ(c.codiceFinestra, codice(3));
  EXPECT_EQ(c.codiceDopo, codice(0));
  elenco(d);
  const QStringList dopo = righe();
  ASSERT_EQ(dopo.size(), 4);
  EXPECT_EQ(in("BOLLE", "SELECT DESCRIZION FROM tbMovv26 WHERE NUMERO_DOC = $1 ORDER BY SQZ LIMIT 1", {doc}).toString(), QString("ZZZ"));
  for (int i = 1; i < 4; ++i) EXPECT_EQ(dopo[i], prima[i]) << i;
  EXPECT_FALSE(c.avvisi.join('\n').contains("commitData")) << c.avvisi.join('\n').toStdString();
  EXPECT_FALSE(c.avvisi.join('\n').contains("closeEditor")) << c.avvisi.join('\n').toStdString();
}

// Two workstations on one delivery note: this one shows the card read-only while the
// other holds it; the other changes a row and the totals and lets it go; the double
// click that takes the card here shows the note as the other saved it. A key typed
// into the quantity of an article row then says where it changes.
TEST_F(PrdMovStradaTest, ACardTakenAfterAnotherWorkstationReleasedItShowsItsCurrentTotals) {
  CnfNnTerm = 2;
  frmPrdMov* w = apri("Documenti", "D.D.T.", "Dodici");
  ASSERT_TRUE(w);
  crea(w);
  const qlonglong doc = w->NumeroDocCorrente();
  parte(w, "CARPENTERIA");
  riga(w, "CM-VITE-M10X40", "10");
  elenco(w);
  ASSERT_FALSE(w->LockFlag());
  const auto salvato = [&](const char* espressione) {
    return in("BOLLE", QString("SELECT %1 FROM tbMov26 WHERE NUMERO_DOC = $1").arg(espressione), {doc}).toDouble();
  };
  const auto comeSalvati = [&](const TotaliTestata& t) {
    EXPECT_NEAR(t.costo.comeDouble(), salvato("TOTACQ"), 0.005);
    EXPECT_NEAR(t.imponibile.comeDouble(), salvato("TOTXXX"), 0.005);
    EXPECT_NEAR(t.iva.comeDouble(), salvato("TOTIVA"), 0.005);
    EXPECT_NEAR(t.totale.comeDouble(), salvato("TOTXXX + TOTIVA"), 0.005);
  };

  test::AltraPostazione altra("BOLLE", w->SqlFAD0);
  ASSERT_EQ(altra.blocca({"SELECT * FROM tbMov26 WHERE NUMERO_DOC = $1", {doc}}), 0);
  ASSERT_TRUE(altra.bloccata);

  w->Testa()->FindKey("NUMERO_DOC", doc);
  w->SSTab1->setCurrentIndex(1);
  eventi();
  ASSERT_EQ(w->SSTab1->currentIndex(), 1);
  EXPECT_FALSE(w->Modifica());
  const TotaliTestata prima = w->TotaliMostrati();
  comeSalvati(prima);

  altra.cn->execute("UPDATE tbMovv26 SET DESCRIZION = 'CAMBIATA DA BIANCHI' WHERE NUMERO_DOC = $1", {doc});
  altra.cn->execute("UPDATE tbMov26 SET TOTACQ = TOTACQ + 10, TOTXXX = TOTXXX + 100, TOTIVA = TOTIVA + 22 WHERE NUMERO_DOC = $1", {doc});
  ASSERT_EQ(altra.rilascia(), 0);
  ASSERT_FALSE(altra.bloccata);

  doppioClicScheda(w);
  ASSERT_TRUE(w->LockFlag());
  ASSERT_TRUE(w->Modifica());
  const TotaliTestata dopo = w->TotaliMostrati();
  EXPECT_NEAR(dopo.imponibile.comeDouble(), prima.imponibile.comeDouble() + 100, 0.005);
  comeSalvati(dopo);
  w->Righe()->MoveFirst();
  EXPECT_EQ(w->gridMovv->model()->index(0, 3).data().toString(), QString("CAMBIATA DA BIANCHI"));

  // The posted quantity of the article row takes no key, and says so.
  auto* g = w->gridMovv;
  g->setFocus();
  g->setCurrentIndex(g->model()->index(0, 5));
  eventi();
  boxes->answer(vbOK, DizionMsg(9072));
  QTest::keyClick(g, '7');
  eventi();
  EXPECT_EQ(boxes->pending(), 0);
  EXPECT_FALSE(g->InModifica());
  elenco(w);
  EXPECT_FALSE(w->LockFlag());
  EXPECT_DOUBLE_EQ(in("BOLLE", "SELECT QUANTITA FROM tbMovv26 WHERE NUMERO_DOC = $1", {doc}).toDouble(), 10);
}

}  // namespace
