// "Calcola" of the bill-of-materials editor as a user runs it on the demo company:
// the welded frame's card with every level below it (the flange, then the folded
// sheet, then the frame), the list's run with its two questions, and a second
// workstation holding a sub-assembly's card, which stops the run at once, naming it,
// with nothing changed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTabBar>

#include "core/engine/Globals.h"
#include "core/engine/MdDiz.h"
#include "core/windows/CollForm.h"
#include "core/windows/principale/Principale.h"
#include "engineering/windows/frmPrdDist/VisPrdDist.h"
#include "engineering/windows/frmPrdDist/frmPrdDist.h"
#include "engineering/windows/frmPrdDist1.h"
#include "platform/db/Pool.h"
#include "platform/forms/Modal.h"
#include "schema/Schema.h"
#include "stock/windows/RegistraFinestreSeekA.h"
#include "tests/support/MorvoTest.h"
#include "tests/support/Utenti.h"

using namespace morvo;

namespace {

class DistinteCalcolaTest : public test::MorvoDbTest {
 protected:
  void SetUp() override {
    db::LockWaitMs = 30000;
    MorvoDbTest::SetUp();
    cn = connect();
    schema::CreateCompany(*cn, "002");
    schema::LoadDemoData(*cn);
    test::CreaUtenteTest(*cn, "VERDI", "verdi-2026");
    test::CreaUtenteTest(*cn, "BIANCHI", "bianchi-2026");
    ConnDiz = std::shared_ptr<db::Connection>(connect("DIZIONARI").release());
    DizAperto = true;
    come("VERDI", "PC-UFFICIO");
    DataLav = "150326";
    AnnoSfx = "26";
    CnfNnTerm = 1;
    NumDec = 2;
    CnfNumDecD = 2;
    TxtScheda = "Scheda";
    TxtSchedaDC = "Scheda (doppio-click)";
    RegistraFinestreSeekA();
  }
  void TearDown() override {
    SetModalHook(nullptr);
    for (QPointer<frmPrdDist>* f : {&b, &a})
      if (*f) {
        (*f)->SSTab1->SetTab(0);
        (*f)->close();
        delete f->data();
      }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (main) {
      main->MdiArea->closeAllSubWindows();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      CollForm.Clear();
      delete main;
    }
    CollForm.Clear();
    Principale::CancellaAzioni();
    cn.reset();
    ConnDiz.reset();
    db::DrainPool();
    db::LockWaitMs = 2000;
    MorvoDbTest::TearDown();
  }
  frmPrdDist* apri() {
    if (!main) {
      Principale::CancellaAzioni();
      RegistraDistinte();
      main = new Principale;
      CollForm.Add(main, "Zero");
      main->Load();
      main->show();
    }
    main->ActiveBarPrc->Bands("Morvo")->Tools("Distinte Basi")->Click();
    a = qobject_cast<frmPrdDist*>(CollForm.Find("Quattrocento"));
    return a.data();
  }
  frmPrdDist* apriSeconda() {
    CollForm.Remove("Quattrocento");
    come("BIANCHI", "PC-MAGAZZINO");
    frmPrdDist* w = nullptr;
    ElabDist(main, 2, "Distinte Basi", &w);
    b = w;
    return w;
  }
  static void eventi() {
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
  }
  static void vaiA(frmPrdDist* w, const QString& code) {
    db::Recordset& rs = *w->DatDistCtl->Recordset();
    rs.MoveFirst();
    rs.Find("CODICE = '" + code + "'");
    ASSERT_FALSE(rs.Eof()) << code.toStdString();
  }
  QVariant valore(const QString& sql, const QVariantList& p = {}) const { return valoreIn("ARTICOLI", sql, p); }
  QString testo(const QString& sql, const QVariantList& p = {}) const { return valore(sql, p).toString(); }
  // The costing face played: every level when asked, then its "Calcola".
  void faccia(bool tuttiLivelli, bool* vista = nullptr) {
    SetModalHook([=](QDialog* d) {
      auto* f = qobject_cast<frmPrdDist1*>(d);
      ASSERT_TRUE(f);
      if (vista) *vista = f->Frame2->isVisibleTo(f) && !f->Frame1->isVisibleTo(f) && f->Check2->isEnabled() == tuttiLivelli;
      if (tuttiLivelli) f->Check2->SetValue(1);
      f->ActiveBar21->Bands("Principale")->Tools("Calcola")->Click();
    });
  }
  // The frame's expected price by the rule, in exact numeric: each component at its
  // price rounded to the price decimals, the sub-assemblies at their own.
  QString attesoTelaio() const {
    return testo(
        "WITH p AS (SELECT CODICE, round(CAST(PREZZ_VEN1 AS numeric), 2) AS v FROM tbArticoli), "
        "fl AS (SELECT round(2.9 * (SELECT v FROM p WHERE CODICE = 'MP-TON-C40-50') + 4 * (SELECT v FROM p WHERE CODICE = 'CM-VITE-M12X50'), 2) AS v), "
        "lp AS (SELECT round(3.8 * (SELECT v FROM p WHERE CODICE = 'MP-LAM-INOX-2') + 2 * (SELECT v FROM fl), 2) AS v) "
        "SELECT CAST(CAST(round(9 * (SELECT v FROM p WHERE CODICE = 'MP-TUBO-40X40') + 32 * (SELECT v FROM p WHERE CODICE = 'MP-LAM-S235-3') "
        "+ 24 * (SELECT v FROM p WHERE CODICE = 'CM-VITE-M8X25') + (SELECT v FROM lp), 2) AS float8) AS numeric)::text");
  }
  std::unique_ptr<db::Connection> cn;
  Principale* main = nullptr;
  QPointer<frmPrdDist> a, b;
};

TEST_F(DistinteCalcolaTest, CalcolaTuttiILivelliSullaScheda) {
  frmPrdDist* w = apri();
  ASSERT_TRUE(w);
  ASSERT_TRUE(w->Strumento("Calcola")->Enabled());
  vaiA(w, "PF-TELAIO-MAC");
  w->SSTab1->SetTab(1);
  eventi();
  ASSERT_TRUE(w->LockFlag());
  const QString atteso = attesoTelaio();
  bool vista = false;
  faccia(true, &vista);
  boxes->answer(vbYes, DizionMsg(461));                       // the dialog's confirmation
  boxes->answer(vbYes, DizionMsg(876) + "(2)");               // the two sub-assemblies
  boxes->answer(vbOK, DizionMsg(43) + " (");
  w->Strumento("Calcola")->Click();
  SetModalHook(nullptr);
  eventi();
  EXPECT_TRUE(vista);
  EXPECT_EQ(boxes->pending(), 0);
  EXPECT_EQ(testo("SELECT CAST(PREZZ_VEN1 AS numeric)::text FROM tbArticoli WHERE CODICE = 'PF-TELAIO-MAC'"), atteso);
  EXPECT_EQ(testo("SELECT CAST(PREZZ_VEN1 AS numeric)::text FROM tbDist WHERE CODICE = 'PF-TELAIO-MAC'"), atteso);
  // The sub-assemblies by code (their update date stamped), the card's bill as the editor's.
  EXPECT_EQ(testo("SELECT string_agg(DATAU, ',' ORDER BY CODICE) FROM tbDist WHERE CODICE IN ('SL-FLANGIA-D120', 'SL-LAMIERA-PIEG')"),
            "150326,150326");
  EXPECT_NE(testo("SELECT DATAU FROM tbDist WHERE CODICE = 'PF-TELAIO-MAC'"), "150326");
  EXPECT_GT(valore("SELECT PREZZ_VEN1 FROM tbDist WHERE CODICE = 'SL-FLANGIA-D120'").toDouble(), 0);
  // The card still holds its bill and shows the new price.
  EXPECT_TRUE(w->LockFlag());
  EXPECT_EQ(w->SSTab1->currentIndex(), 1);
}

TEST_F(DistinteCalcolaTest, UnaSecondaPostazioneFermaIlCalcolo) {
  frmPrdDist* w = apri();
  ASSERT_TRUE(w);
  frmPrdDist* s = apriSeconda();
  ASSERT_TRUE(s);
  // B holds the folded sheet's card.
  vaiA(s, "SL-LAMIERA-PIEG");
  s->SSTab1->SetTab(1);
  eventi();
  ASSERT_TRUE(s->LockFlag());
  const QString datau = testo("SELECT DATAU FROM tbDist WHERE CODICE = 'SL-FLANGIA-D120'");
  const QString prima = testo("SELECT string_agg(CODICE || '=' || CAST(PREZZ_VEN1 AS numeric)::text, ',' ORDER BY CODICE) FROM tbDist");
  CollForm.Remove("Quattrocento");
  CollForm.Add(w, "Quattrocento");
  come("VERDI", "PC-UFFICIO");
  vaiA(w, "PF-TELAIO-MAC");
  w->SSTab1->SetTab(1);
  eventi();
  ASSERT_TRUE(w->LockFlag());
  faccia(true);
  boxes->answer(vbYes, DizionMsg(461));
  boxes->answer(vbYes, DizionMsg(876) + "(2)");
  boxes->answer(vbOK, "LoginName: BIANCHI");
  w->Strumento("Calcola")->Click();
  SetModalHook(nullptr);
  eventi();
  EXPECT_EQ(boxes->pending(), 0);
  EXPECT_EQ(testo("SELECT string_agg(CODICE || '=' || CAST(PREZZ_VEN1 AS numeric)::text, ',' ORDER BY CODICE) FROM tbDist"), prima);
  EXPECT_EQ(testo("SELECT DATAU FROM tbDist WHERE CODICE = 'SL-FLANGIA-D120'"), datau);
  // From the list: the two questions, then the same refusal for the whole list.
  w->SSTab1->SetTab(0);
  eventi();
  faccia(false);
  boxes->answer(vbYes, DizionMsg(461));
  boxes->answer(vbYes, DizionMsg(1546));
  boxes->answer(vbYes, DizionMsg(529));
  boxes->answer(vbOK, "LoginName: BIANCHI");
  w->Strumento("Calcola")->Click();
  SetModalHook(nullptr);
  eventi();
  EXPECT_EQ(boxes->pending(), 0);
  EXPECT_EQ(testo("SELECT string_agg(CODICE || '=' || CAST(PREZZ_VEN1 AS numeric)::text, ',' ORDER BY CODICE) FROM tbDist"), prima);
  // B gone: the list is costed, and told without a price.
  s->SSTab1->SetTab(0);
  eventi();
  faccia(false);
  boxes->answer(vbYes, DizionMsg(461));
  boxes->answer(vbYes, DizionMsg(1546));
  boxes->answer(vbYes, DizionMsg(529));
  boxes->answer(vbOK, DizionMsg(43));
  w->Strumento("Calcola")->Click();
  SetModalHook(nullptr);
  eventi();
  EXPECT_EQ(boxes->pending(), 0);
  EXPECT_EQ(testo("SELECT DATAU FROM tbDist WHERE CODICE = 'SL-FLANGIA-D120'"), datau);
  EXPECT_GT(valore("SELECT PREZZ_VEN1 FROM tbDist WHERE CODICE = 'SL-FLANGIA-D120'").toDouble(), 0);
}

}  // namespace
