// "Calcola" of the bill-of-materials editor as a user runs it on the demo company:
// the welded frame's card with every level below it (the flange, then the folded
// sheet, then the frame), the list's run with its two questions, and a second
// workstation holding a sub-assembly's card, which stops the run at once, naming it,
// with nothing changed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QProcess>
#include <QStandardPaths>
#include <QTabBar>
#include <QTest>

#include "articles/windows/frmPrdArt/VisPrdArt.h"
#include "articles/windows/frmPrdArt/frmPrdArt.h"
#include "articles/windows/InterfacceArticoli.h"
#include "core/engine/Globals.h"
#include "core/engine/MdDiz.h"
#include "core/windows/CollForm.h"
#include "core/windows/principale/Principale.h"
#include "engineering/windows/frmPrdDist/VisPrdDist.h"
#include "engineering/windows/frmPrdDist/frmPrdDist.h"
#include "engineering/windows/frmPrdDist1.h"
#include "platform/db/Pool.h"
#include "lookup/windows/dialogs/frmSqlXX.h"
#include "platform/forms/Modal.h"
#include "platform/report/Export.h"
#include "printing/engine/MdDefinizioni.h"
#include "printing/windows/MdStampRpt.h"
#include "printing/windows/frmSttpV.h"
#include "schema/Schema.h"
#include "tests/support/FinestreDistinte.h"
#include "stock/windows/RegistraFinestreSeekA.h"
#include "tests/support/MorvoTest.h"
#include "tests/support/Utenti.h"

using namespace morvo;

namespace {

class DistinteCalcolaTest : public test::FinestreDistinte {
 protected:
  void SetUp() override {
    FinestreDistinte::SetUp();
    CnfNumDecD = 2;
  }
  void PrimaDiChiudere() override {
    for (const auto& w : AnteprimeAperte())
      if (w) {
        w->NumTent = 0;
        w->close();
      }
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  frmPrdDist* apri(bool articoli = false) {
    principale(articoli)->ActiveBarPrc->Bands("Morvo")->Tools("Distinte Basi")->Click();
    a = qobject_cast<frmPrdDist*>(CollForm.Find("Quattrocento"));
    return a.data();
  }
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
        "lp AS (SELECT round(3.8 * (SELECT v FROM p WHERE CODICE = 'MP-LAM-INOX-2') + 2 * (SELECT v FROM fl), 2) + "
        "(SELECT round(SUM((CAST(f.QUANT_CC AS numeric) + CAST(COALESCE(f.QUANT_SETUP, 0) AS numeric)) * CAST(f.COSTUNIT_CC AS numeric)), 2) "
        "FROM tbFass f JOIN tbDist d ON d.CODSCH = f.CODICE WHERE d.CODICE = 'SL-LAMIERA-PIEG') AS v) "
        "SELECT CAST(CAST(round(9 * (SELECT v FROM p WHERE CODICE = 'MP-TUBO-40X40') + 32 * (SELECT v FROM p WHERE CODICE = 'MP-LAM-S235-3') "
        "+ 24 * (SELECT v FROM p WHERE CODICE = 'CM-VITE-M8X25') + (SELECT v FROM lp), 2) AS float8) AS numeric)::text");
  }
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
  // The folded sheet's labour of the demo: 0.2 h at 85 and (0.4 + 0.1) h at 60.
  EXPECT_EQ(testo("SELECT CAST(COST_LAV AS numeric)::text FROM tbDist WHERE CODICE = 'SL-LAMIERA-PIEG'"), "47");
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

// "Stampa" on the frame's card: the valued explosion to depth 4 at the layers' prices
// with progressive costs, its rows and its preview; the implosion of the card's first
// line; "Lista Distinte" from the list.
TEST_F(DistinteCalcolaTest, StampaEsplosioneEImplosione) {
  NumUtente = 1;
  bool ok = false;
  InstallaDefinizioni(local(PathStampe), true, &ok);
  ASSERT_TRUE(ok);
  frmPrdDist* w = apri();
  ASSERT_TRUE(w);
  ASSERT_TRUE(w->Strumento("Stampa")->Enabled());
  vaiA(w, "PF-TELAIO-MAC");
  w->SSTab1->SetTab(1);
  eventi();
  bool regole = false;
  SetModalHook([&](QDialog* d) {
    auto* f = qobject_cast<frmSqlXX*>(d);
    ASSERT_TRUE(f);
    // On the card the explosion comes first; the list's prints are off.
    regole = f->Opt2()->isChecked() && !f->Opt1()->isEnabled() && !f->Combo2->isVisibleTo(f);
    f->Opt3()->setChecked(true);
    regole = regole && f->Combo2->isVisibleTo(f) && !f->Check2->isEnabled();
    f->Combo1->setCurrentIndex(3);
    regole = regole && f->Check2->isEnabled();
    f->Combo2->setCurrentIndex(1);
    f->Check2->SetValue(1);
    // A validity date that is not one: 222, and the dialog stays.
    f->MaskEdBox2->SetText("321326");
    boxes->answer(vbOK, DizionMsg(222));
    f->Conferma(false);
    regole = regole && f->Tag == "Stampe Distinte" && boxes->pending() == 0;
    f->MaskEdBox2->SetText("311226");
    f->Conferma(false);
  });
  w->Strumento("Stampa")->Click();
  SetModalHook(nullptr);
  eventi();
  EXPECT_TRUE(regole);
  EXPECT_EQ(boxes->pending(), 0);
  const auto dist = [&](const QString& sql) { return valoreIn("DITTE", sql, {}); };
  // The flange's bar: 1 frame x 1 folded sheet x 2 flanges x 2.9 at level 3.
  EXPECT_EQ(dist("SELECT LIVELLO || '|' || CAST(QUANTITA AS numeric)::text FROM tbStampDist WHERE NUMEROUT = 1 AND "
                 "btrim(CODICE) = 'MP-TON-C40-50'").toString(),
            QString("3]|5.8"));
  EXPECT_EQ(dist("SELECT count(*) FROM tbStampDist WHERE NUMEROUT = 1 AND DESCRIZION = '" + DizionMsg(10208) + "'").toInt(), 1);
  ASSERT_FALSE(AnteprimeAperte().isEmpty());
  if (!QStandardPaths::findExecutable("pdftotext").isEmpty()) {
    const QString pdf = root() + "/esplosione.pdf";
    AnteprimeAperte().last()->CARViewer1->ExportTo(report::ExportFormat::Pdf, pdf);
    QProcess p;
    p.start("pdftotext", {"-layout", pdf, "-"});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(text.contains("MP-TON-C40-50")) << text.toStdString();
    EXPECT_TRUE(text.contains(DizionMsg(10208))) << text.toStdString();
    EXPECT_TRUE(text.contains("PF-TELAIO-MAC")) << text.toStdString();
  }

  // The implosion of the card's current line: the line's article, then the card's bill.
  w->DatDisttCtl->Recordset()->MoveFirst();
  const QString riga = w->DatDisttCtl->Recordset()->Value("CODICE").toString().trimmed();
  SetModalHook([&](QDialog* d) {
    auto* f = qobject_cast<frmSqlXX*>(d);
    ASSERT_TRUE(f);
    f->Opt4()->setChecked(true);
    EXPECT_EQ(f->Combo1->currentIndex(), 3);
    EXPECT_EQ(f->MaskEdBox5->text().trimmed(), riga);
    f->Conferma(false);
  });
  w->Strumento("Stampa")->Click();
  SetModalHook(nullptr);
  eventi();
  EXPECT_EQ(dist("SELECT string_agg(btrim(CODICE), ',' ORDER BY SQZ) FROM tbStampDist WHERE NUMEROUT = 1").toString(),
            riga + ",*PF-TELAIO-MAC");

  // The lists of the card's bill: each one previewed, no error told.
  for (int o : {5, 6, 7, 9}) {
    SCOPED_TRACE(o);
    const int prima = AnteprimeAperte().size();
    SetModalHook([&](QDialog* d) {
      auto* f = qobject_cast<frmSqlXX*>(d);
      ASSERT_TRUE(f);
      ASSERT_TRUE(f->Opt[o - 1]->isEnabled());
      f->Opt[o - 1]->setChecked(true);
      f->Conferma(false);
    });
    w->Strumento("Stampa")->Click();
    SetModalHook(nullptr);
    eventi();
    EXPECT_EQ(boxes->pending(), 0);
    EXPECT_EQ(AnteprimeAperte().size(), prima + 1);
  }

  // "Lista Distinte" from the list: its preview.
  w->SSTab1->SetTab(0);
  eventi();
  const int anteprime = AnteprimeAperte().size();
  SetModalHook([&](QDialog* d) {
    auto* f = qobject_cast<frmSqlXX*>(d);
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->Opt1()->isChecked());
    EXPECT_FALSE(f->Opt2()->isEnabled());
    f->Conferma(false);
  });
  w->Strumento("Stampa")->Click();
  SetModalHook(nullptr);
  eventi();
  EXPECT_EQ(boxes->pending(), 0);
  EXPECT_EQ(AnteprimeAperte().size(), anteprime + 1);

  // After a search by component: each bill's quantity of the components that begin
  // with the code, and the code in the heading.
  w->FiltroComponente = "MP-TON";
  SetModalHook([&](QDialog* d) {
    auto* f = qobject_cast<frmSqlXX*>(d);
    ASSERT_TRUE(f);
    f->Conferma(false);
  });
  w->Strumento("Stampa")->Click();
  SetModalHook(nullptr);
  eventi();
  EXPECT_EQ(boxes->pending(), 0);
  ASSERT_FALSE(AnteprimeAperte().isEmpty());
  if (!QStandardPaths::findExecutable("pdftotext").isEmpty()) {
    const QString pdf = root() + "/lista.pdf";
    AnteprimeAperte().last()->CARViewer1->ExportTo(report::ExportFormat::Pdf, pdf);
    QProcess p;
    p.start("pdftotext", {"-layout", pdf, "-"});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(text.contains("Query [MP-TON]")) << text.toStdString();
    QString flangia;
    for (const QString& l : text.split('\n'))
      if (l.contains("SL-FLANGIA-D120")) flangia = l;
    EXPECT_TRUE(flangia.contains("2,9")) << flangia.toStdString();
  }
  w->FiltroComponente.clear();

  // "Inventario Distinte" from the list: the frame in stock, on the cell print.
  eseguiIn("ARTICOLI", "UPDATE tbArt SET QUANTITA = 3 WHERE NUMERO = (SELECT NUMERO FROM tbArticoli WHERE CODICE = 'PF-TELAIO-MAC')");
  SetModalHook([&](QDialog* d) {
    auto* f = qobject_cast<frmSqlXX*>(d);
    ASSERT_TRUE(f);
    ASSERT_TRUE(f->Opt[7]->isEnabled());
    f->Opt[7]->setChecked(true);
    f->Conferma(false);
  });
  w->Strumento("Stampa")->Click();
  SetModalHook(nullptr);
  eventi();
  EXPECT_EQ(boxes->pending(), 0);
  // One product on one page: the lines made of its cells, with the title.
  const auto linee = [&](const QString& like) {
    return valoreIn("DITTE", "SELECT count(*) FROM tbStamp1 WHERE NUMEROUT = 1 AND DATI LIKE $1", {like}).toInt();
  };
  EXPECT_EQ(linee("% PF-TELAIO-MAC %"), 1);
  EXPECT_EQ(linee("%" + DizionMsg(1294) + " (" + DizionMsg(1468) + ")%"), 1);
  EXPECT_FALSE(AnteprimeAperte().isEmpty());
}

// The article card's "D.B.": the list of materials of the article's bill, previewed.
TEST_F(DistinteCalcolaTest, DBDellaSchedaArticolo) {
  CnfNnTerm = 2;
  bool ok = false;
  InstallaDefinizioni(local(PathStampe), true, &ok);
  ASSERT_TRUE(ok);
  frmPrdDist* w = apri(true);
  ASSERT_TRUE(w);
  w->show();
  vaiA(w, "PF-TELAIO-MAC");
  w->SSTab1->SetTab(1);
  eventi();
  // The folded sheet's line opens its article.
  db::Recordset& righe = *w->DatDisttCtl->Recordset();
  righe.MoveFirst();
  righe.Find("CODICE = 'SL-LAMIERA-PIEG'");
  ASSERT_FALSE(righe.Eof());
  w->ArticoloDellaRiga();
  eventi();
  auto* art = qobject_cast<frmPrdArt*>(CollForm.Find("Uno"));
  ASSERT_TRUE(art);
  const int prima = AnteprimeAperte().size();
  ASSERT_EQ(art->DatArticol->Recordset()->Value("CODICE").toString().trimmed(), QString("SL-LAMIERA-PIEG"));
  art->StampaDistinta();
  eventi();
  EXPECT_EQ(boxes->pending(), 0);
  ASSERT_EQ(AnteprimeAperte().size(), prima + 1);
  if (!QStandardPaths::findExecutable("pdftotext").isEmpty()) {
    const QString pdf = root() + "/db.pdf";
    AnteprimeAperte().last()->CARViewer1->ExportTo(report::ExportFormat::Pdf, pdf);
    QProcess p;
    p.start("pdftotext", {"-layout", pdf, "-"});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(text.contains("SL-FLANGIA-D120")) << text.toStdString();
    EXPECT_TRUE(text.contains("MP-LAM-INOX-2")) << text.toStdString();
    EXPECT_FALSE(text.contains("MP-TUBO-40X40")) << text.toStdString();  // the frame's own line
  }
  art->close();
  eventi();
}

}  // namespace
