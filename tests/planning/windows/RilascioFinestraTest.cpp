// The release from the planning window as a user drives it after the demo plan's run:
// "Evasione" writes one purchase proposal per shown line with the customer orders
// behind it; a new run and "EvasSkip" go on to supplier orders with their traceability
// and leave the window on its criteria with an empty grid; "Ordini di Lavorazione"
// release into work orders with their customer order; with "Inserisce note" the customer's
// note is a line and a proposal of its own. Another workstation holding the
// plan for "Modify" refuses both tools at once, naming it.
#include <gtest/gtest.h>

#include <QProgressBar>

#include "core/engine/Globals.h"
#include "core/engine/MdDiz.h"
#include "core/windows/CollForm.h"
#include "core/windows/principale/Principale.h"
#include "planning/windows/frmInpP/VisInpP.h"
#include "planning/windows/frmInpP/frmInpP.h"
#include "planning/windows/frmPP/VisPP.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/Modal.h"
#include "stock/windows/RegistraFinestreSeekA.h"
#include "tests/planning/windows/FinestrePianifTest.h"
#include "tests/support/VerificaDati.h"
#include "warehouse/windows/InterfacceMagazzino.h"

using namespace morvo;

namespace {

class RilascioFinestraTest : public test::FinestrePianifTest {
 protected:
  void SetUp() override {
    SatellitiTest::SetUp();
    DataLav = "010426";
    AnnoSfx = "26";
    CnfNumDecD = 2;
    CnfNumDecQ = 3;
  }
  void TearDown() override {
    SetModalHook(nullptr);
    ApriPianificazione = nullptr;
    chiudi({QPointer<QWidget>(w), QPointer<QWidget>(secondo)});
    SatellitiTest::TearDown();
  }
  Tool* menu(const char* tool) { return main->MainBar()->FindTool("Pianificazione", tool); }
  frmInpP* apri() {
    if (!main) FinestrePianifTest::apriMenu({RegistraFinestreSeekA, RegistraPianificazione});
    w = apriDa<frmInpP>(menu("Pianificazione"), "Duemila");
    return w;
  }
  QVariant produz(const QString& sql, const QVariantList& p = {}) { return valoreIn("PRODUZ", sql, p); }
  // The demo plan's criteria at processing type `tipo`, bills exploded, traceability.
  void criteri(frmInpP* f, int tipo) {
    if (!f->Bloccato()) {
      f->Strumento("Modify")->Click();
      eventi();
    }
    ASSERT_TRUE(f->Bloccato());
    f->Combo1()->setCurrentIndex(tipo);
    f->Combo1_Click();
    f->MaskEdBox2->SetText("010126");
    f->MaskEdBox3->SetText("311226");
    f->SSTab2()->setCurrentIndex(1);
    eventi();
    if (!f->Check1->isChecked()) f->Check1->click();
    f->MaskEdBox15->SetText("3");
    if (!f->Check3->isChecked()) f->Check3->click();
    eventi();
  }
  void esegui(frmInpP* f, int tipo) {
    if (tipo == 0) {
      boxes->answer(vbYes, DizionMsg(1546));
      boxes->answer(vbYes, DizionMsg(126));
    }
    f->Command1->click();
    eventi();
    ASSERT_EQ(boxes->pending(), 0);
    ASSERT_EQ(f->SSTab1()->currentIndex(), 1);
  }
  // One Yes for each shown line whose procurement days go past its need date.
  void procurement(const QVector<int>& righe) {
    QStringList l;
    for (int s : righe) l << QString::number(s);
    const int n = produz("SELECT count(*) FROM tbPianiff WHERE SQZ = ANY(CAST($1 AS integer[])) AND COALESCE(TEMP_APPRV, 0) > 0 "
                         "AND DATE '2026-04-01' + CAST(TEMP_APPRV AS integer) > to_date(CAST(DATACONS AS text), 'DDMMYY')",
                         {"{" + l.join(',') + "}"})
                      .toInt();
    for (int i = 0; i < n; ++i) boxes->answer(vbYes, DizionMsg(709).left(30));
  }
  static QString lista(const QVector<int>& v) {
    QStringList l;
    for (int s : v) l << QString::number(s);
    return "{" + l.join(',') + "}";
  }
  QPointer<frmInpP> w, secondo;
};

TEST_F(RilascioFinestraTest, TheShownLinesBecomeProposalsThenSupplierOrdersThenWorkOrders) {
  frmInpP* f = apri();
  ASSERT_TRUE(f);
  ASSERT_NO_FATAL_FAILURE(criteri(f, 0));
  ASSERT_NO_FATAL_FAILURE(esegui(f, 0));
  EXPECT_TRUE(f->Strumento("Evasione")->Enabled());
  EXPECT_TRUE(f->Strumento("EvasSkip")->Enabled());
  const QVector<int> mostrate = f->RigheMostrate();
  ASSERT_FALSE(mostrate.isEmpty());
  const QString arr = lista(mostrate);
  // what the demo's run gives the release to meet: three suppliers, a line without one,
  // one whose procurement days pass its need date, one serving two orders
  const std::string linee =
      produz("SELECT string_agg(concat_ws('/', SQZ, CODART, CODICE_CF, DATACONS, TEMP_APPRV, NOTE, "
             "(SELECT string_agg(CAST(t.RIFORD AS text), '+') FROM tbTracc t WHERE t.SQZ = p.SQZ)), ' ' ORDER BY SQZ) "
             "FROM tbPianiff p WHERE SQZ = ANY(CAST($1 AS integer[]))",
             {arr})
          .toString()
          .toStdString();
  EXPECT_GE(produz("SELECT count(DISTINCT CODICE_CF) FROM tbPianiff WHERE SQZ = ANY(CAST($1 AS integer[])) AND CODICE_CF > 0", {arr})
                .toInt(),
            3)
      << linee;
  EXPECT_GE(produz("SELECT count(*) FROM tbPianiff WHERE SQZ = ANY(CAST($1 AS integer[])) AND COALESCE(CODICE_CF, 0) = 0", {arr}).toInt(), 1)
      << linee;
  EXPECT_GE(produz("SELECT count(*) FROM tbPianiff WHERE SQZ = ANY(CAST($1 AS integer[])) AND COALESCE(TEMP_APPRV, 0) > 0 "
                   "AND DATE '2026-04-01' + CAST(TEMP_APPRV AS integer) > to_date(CAST(DATACONS AS text), 'DDMMYY')",
                   {arr})
                .toInt(),
            1)
      << linee;
  EXPECT_GE(produz("SELECT count(*) FROM (SELECT SQZ FROM tbTracc WHERE SQZ = ANY(CAST($1 AS integer[])) GROUP BY SQZ "
                   "HAVING count(DISTINCT RIFORD) >= 2) x",
                   {arr})
                .toInt(),
            1)
      << linee;

  // "Evasione", Yes to 126: one proposal per shown line, with its trace rows
  boxes->answer(vbYes, DizionMsg(126));
  procurement(mostrate);
  boxes->answer(vbOK, DizionMsg(43));
  f->Strumento("Evasione")->Click();
  eventi();
  EXPECT_EQ(boxes->pending(), 0);
  EXPECT_EQ(produz("SELECT count(*) FROM tbOrdForn WHERE CODPIAN = 1").toInt(), mostrate.size());
  EXPECT_EQ(produz("SELECT count(*) FROM tbTracc1 WHERE CODPIAN = 1").toInt(),
            produz("SELECT count(*) FROM tbTracc WHERE SQZ = ANY(CAST($1 AS integer[]))", {arr}).toInt());
  EXPECT_GT(produz("SELECT count(*) FROM tbTracc1 WHERE CODPIAN = 1").toInt(), 0);
  EXPECT_EQ(produz("SELECT count(*) FROM tbPianiff WHERE SQZ = ANY(CAST($1 AS integer[])) AND ELAB = 1", {arr}).toInt(), mostrate.size());
  EXPECT_EQ(produz("SELECT ELAB1 || ' ' || DATAULT FROM tbPianoP WHERE CODICE = 1").toString(), "1 01/04/26");
  EXPECT_FALSE(f->Strumento("Evasione")->Enabled());
  EXPECT_FALSE(f->Strumento("EvasSkip")->Enabled());
  EXPECT_EQ(f->DatMovv->Recordset()->RecordCount(), 0) << "the released lines left the grid";
  EXPECT_EQ(main->ProgressBar1->value(), 0);

  // back to the criteria, a new run, "EvasSkip": supplier orders with their traceability
  f->Command7->click();
  eventi();
  EXPECT_FALSE(f->Strumento("Evasione")->Enabled());
  ASSERT_NO_FATAL_FAILURE(esegui(f, 0));
  const QVector<int> seconde = f->RigheMostrate();
  ASSERT_FALSE(seconde.isEmpty());
  // the lines without supplier get one, as "Fornitori" would give it
  produz("UPDATE tbPianiff SET CODICE_CF = (SELECT min(CODICE) FROM clienti.tbFornitori) "
         "WHERE SQZ = ANY(CAST($1 AS integer[])) AND COALESCE(CODICE_CF, 0) = 0 RETURNING 1",
         {lista(seconde)});
  const int ordiniPrima = valoreIn("MOVIMENT", "SELECT count(*) FROM tbMovOF").toInt();
  boxes->answer(vbYes, DizionMsg(1546));
  procurement(seconde);
  boxes->answer(vbOK, DizionMsg(1506));
  // the release and the supplier choice move the main window's progress bar
  int massimo = 0;
  const auto segui = QObject::connect(main->ProgressBar1, &QProgressBar::valueChanged, [&](int v) { massimo = std::max(massimo, v); });
  f->Strumento("EvasSkip")->Click();
  eventi();
  QObject::disconnect(segui);
  EXPECT_EQ(boxes->pending(), 0);
  EXPECT_GT(massimo, 0);
  EXPECT_EQ(main->ProgressBar1->value(), 0);
  const int fornitori =
      produz("SELECT count(DISTINCT CODICE_CF) FROM tbPianiff WHERE SQZ = ANY(CAST($1 AS integer[]))", {lista(seconde)}).toInt();
  EXPECT_GE(valoreIn("MOVIMENT", "SELECT count(*) FROM tbMovOF").toInt() - ordiniPrima, fornitori);
  EXPECT_EQ(produz("SELECT count(*) FROM tbOrdForn WHERE CODPIAN = 1 AND ELAB = 0").toInt(), 0);
  EXPECT_EQ(valoreIn("MOVIMENT", "SELECT count(*) FROM tbMovvOF v JOIN tbMovOF m ON m.NUMERO_DOC = v.NUMERO_DOC WHERE m.CODICE_CAUS = -1")
                .toInt(),
            seconde.size());
  EXPECT_EQ(valoreIn("MOVIMENT", "SELECT count(*) FROM tbTraccOrdOF t JOIN tbMovvOF v ON v.SQZ = t.SQZ "
                                 "JOIN tbMovOF m ON m.NUMERO_DOC = v.NUMERO_DOC WHERE m.CODICE_CAUS = -1")
                .toInt(),
            produz("SELECT count(*) FROM tbTracc WHERE SQZ = ANY(CAST($1 AS integer[]))", {lista(seconde)}).toInt());
  EXPECT_EQ(f->SSTab1()->currentIndex(), 0);
  EXPECT_EQ(f->DatMovv->Recordset()->RecordCount(), 0);

  // "Ordini di Lavorazione": work orders with their customer order and trace rows
  ASSERT_NO_FATAL_FAILURE(criteri(f, 1));
  ASSERT_NO_FATAL_FAILURE(esegui(f, 1));
  EXPECT_FALSE(f->Strumento("EvasSkip")->Enabled());
  const QVector<int> lav = f->RigheMostrate();
  ASSERT_FALSE(lav.isEmpty());
  boxes->answer(vbYes, DizionMsg(126));
  procurement(lav);
  boxes->answer(vbOK, DizionMsg(43));
  f->Strumento("Evasione")->Click();
  eventi();
  EXPECT_EQ(boxes->pending(), 0);
  EXPECT_EQ(produz("SELECT count(*) FROM tbOrdLav WHERE CODPIAN = 1").toInt(), lav.size());
  EXPECT_EQ(produz("SELECT count(*) FROM tbOrdLav o JOIN tbPianiff p ON p.CODART = o.CODICE AND p.SQZ = ANY(CAST($1 AS integer[])) "
                   "WHERE o.CODPIAN = 1 AND o.RIFORD = p.RIFORD AND p.RIFORD <> 0",
                   {lista(lav)})
                .toInt(),
            produz("SELECT count(*) FROM tbPianiff WHERE SQZ = ANY(CAST($1 AS integer[])) AND RIFORD <> 0", {lista(lav)}).toInt());
  EXPECT_EQ(produz("SELECT count(*) FROM tbTracc2 WHERE CODPIAN = 1").toInt(),
            produz("SELECT count(*) FROM tbTracc WHERE SQZ = ANY(CAST($1 AS integer[]))", {lista(lav)}).toInt());
  EXPECT_EQ(produz("SELECT ELAB2 FROM tbPianoP WHERE CODICE = 1").toInt(), 1);
  f->close();
  eventi();
  EXPECT_EQ(test::VerificaDati(*cn, "001", "26"), "");
}

// "Inserisce note" as the window allows it (one line a row, no explosion, which unticks
// the traceability): the customer's note under order 947's bolts is shown as a note line
// right after the bolts' line, to their supplier, and "Evasione" makes it a proposal
// without article carrying the note's text.
TEST_F(RilascioFinestraTest, TheDemoPlansNoteLineIsShownAfterItsArticleAndReleasedAsANoteProposal) {
  frmInpP* f = apri();
  ASSERT_TRUE(f);
  ASSERT_NO_FATAL_FAILURE(criteri(f, 0));
  f->SSTab2()->setCurrentIndex(1);
  eventi();
  if (f->Check1->isChecked()) f->Check1->click();
  if (!f->Check2->isChecked()) f->Check2->click();
  eventi();
  ASSERT_TRUE(f->Check14->isEnabled());
  if (!f->Check14->isChecked()) f->Check14->click();
  eventi();
  ASSERT_TRUE(f->Check14->isChecked());
  EXPECT_FALSE(f->Check3->isChecked());
  ASSERT_NO_FATAL_FAILURE(esegui(f, 0));
  const QVector<int> mostrate = f->RigheMostrate();
  const QString arr = lista(mostrate);
  const std::string nota =
      produz("SELECT string_agg(concat_ws(' / ', p.DESCRIZION, p.CODICE_CF, "
             "(SELECT concat_ws(' ', a.CODART, a.CODICE_CF) FROM tbPianiff a WHERE a.SQZ = ANY(CAST($1 AS integer[])) "
             "AND a.SQZ < p.SQZ ORDER BY a.SQZ DESC LIMIT 1)), ', ') "
             "FROM tbPianiff p WHERE p.SQZ = ANY(CAST($1 AS integer[])) AND trim(COALESCE(p.CODART, '')) = ''",
             {arr})
          .toString()
          .toStdString();
  EXPECT_EQ(nota, "IMBALLO IN SCATOLE DA 500 PEZZI / 5 / CM-VITE-M8X25 5");

  boxes->answer(vbYes, DizionMsg(126));
  procurement(mostrate);
  boxes->answer(vbOK, DizionMsg(43));
  f->Strumento("Evasione")->Click();
  eventi();
  EXPECT_EQ(boxes->pending(), 0);
  EXPECT_EQ(produz("SELECT count(*) FROM tbOrdForn WHERE CODPIAN = 1").toInt(), mostrate.size());
  EXPECT_EQ(produz("SELECT string_agg(concat_ws(' / ', DESCRIZION, CODICE_CF), ', ') FROM tbOrdForn "
                   "WHERE CODPIAN = 1 AND trim(COALESCE(CODICE, '')) = ''")
                .toString()
                .toStdString(),
            "IMBALLO IN SCATOLE DA 500 PEZZI / 5");
  f->close();
  eventi();
  EXPECT_EQ(test::VerificaDati(*cn, "001", "26"), "");
}

TEST_F(RilascioFinestraTest, AnotherWorkstationsModifyRefusesTheReleaseAndTheTotalRelease) {
  frmInpP* a = apri();
  ASSERT_TRUE(a);
  ASSERT_NO_FATAL_FAILURE(criteri(a, 0));
  ASSERT_NO_FATAL_FAILURE(esegui(a, 0));
  // A lets go of the plan; B takes it for Modify
  const int proposte = produz("SELECT count(*) FROM tbOrdForn").toInt();
  CollForm.Remove("Duemila");
  secondo = w;
  w = nullptr;
  come("BIANCHI", "PC-MAGAZZINO");
  frmInpP* b = nullptr;
  ASSERT_EQ(ElabPianiff(main, &b), 0);
  w = b;
  ASSERT_TRUE(a->Bloccato());
  // the plan's lock is A's while its window holds Modify: given back first
  a->Strumento("Modify")->SetEnabled(true);
  a->Modifica();
  eventi();
  ASSERT_FALSE(a->Bloccato());
  b->Strumento("Modify")->Click();
  eventi();
  ASSERT_TRUE(b->Bloccato());
  produz("UPDATE tbPianiff SET CODICE_CF = (SELECT min(CODICE) FROM clienti.tbFornitori) "
         "WHERE CODICE = $1 AND COALESCE(CODICE_CF, 0) = 0 RETURNING 1",
         {a->Impostazioni()});
  for (const char* tool : {"Evasione", "EvasSkip"}) {
    SCOPED_TRACE(tool);
    if (QString(tool) == "EvasSkip") boxes->answer(vbYes, DizionMsg(1546));
    if (QString(tool) == "Evasione") boxes->answer(vbYes, DizionMsg(126));
    procurement(a->RigheMostrate());
    boxes->answer(vbOK, "BIANCHI");
    a->Strumento(tool)->Click();
    eventi();
    EXPECT_EQ(boxes->pending(), 0);
    EXPECT_EQ(produz("SELECT count(*) FROM tbOrdForn").toInt(), proposte);
    EXPECT_EQ(produz("SELECT count(*) FROM tbPianiff WHERE CODICE = $1 AND ELAB = 1", {a->Impostazioni()}).toInt(), 0);
  }
}

}  // namespace
