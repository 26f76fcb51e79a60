// The rows grid of the quote and order window as a user types into it: what is typed
// lands in the row the grid stands on, also after a row window moved the rows.
#include <gtest/gtest.h>

#include <QApplication>
#include <functional>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

#include "core/engine/Globals.h"
#include "core/engine/MdDiz.h"
#include "documents/windows/frmDetRig/frmDetRig.h"
#include "platform/forms/Modal.h"
#include "tests/documents/DoppioClicGriglia.h"
#include "tests/support/UtenteAlBox.h"
#include "tests/warehouse/PrdPOFinestraTest.h"
#include "warehouse/windows/frmPrdPO/frmPrdPO.h"

using namespace morvo;

namespace {

class PrdPOGrigliaTest : public test::PrdPOFinestraTest {
 protected:
  void SetUp() override {
    PrdPOFinestraTest::SetUp();
    CnfNnTerm = 1;
  }
  // Every row of a document as a query beside the program reads it, in its order.
  QStringList righe(const char* tabella, qlonglong doc) {
    return mov(QString("SELECT string_agg(concat_ws('/', SQZ, CODICE, DESCRIZION, QUANTITA2, PREZZ_ACQU, PREZZ_VEND), '|' ORDER BY SQZ) "
                       "FROM %1 WHERE NUMERO_DOC = $1")
                   .arg(tabella),
               {doc})
        .toString()
        .split('|');
  }
};

// A double click on the fourth row's description opens that row's window; its arrows
// take it to the first row; typed into the grid afterwards, the text goes into the
// row the grid then stands on, and into no other.
TEST_F(PrdPOGrigliaTest, ARowWindowMovingTheRowsLeavesNoCellEditorOnAnotherRow) {
  frmPrdPO* w = apri("Morvo", "Preventivi", "Cinque");
  ASSERT_TRUE(w);
  crea(w);
  const qlonglong doc = w->NumeroDocCorrente();
  parte(w, "CARPENTERIA", true);
  for (const char* c : {"CM-CUSC-6205", "PF-CERN-INOX60", "CM-VITE-M10X40", "CM-CUSC-6206"}) riga(w, c, "2");
  const QStringList prima = righe("tbMovvPR", doc);
  ASSERT_EQ(prima.size(), 4);
  const auto codice = [&](int i) {
    return mov("SELECT CODICE FROM tbMovvPR WHERE NUMERO_DOC = $1 ORDER BY SQZ OFFSET $2 LIMIT 1", {doc, i}).toString();
  };

  const test::DoppioClic d = test::DoppioClicEScrivi(w->gridMovv, 3, 3, "ZZZ", [] { eventi(); });
  EXPECT_EQ(d.codiceFinestra, codice(3));
  EXPECT_EQ(d.codiceDopo, codice(0));
  elenco(w);
  const QStringList dopo = righe("tbMovvPR", doc);
  ASSERT_EQ(dopo.size(), 4);
  EXPECT_EQ(mov("SELECT DESCRIZION FROM tbMovvPR WHERE NUMERO_DOC = $1 ORDER BY SQZ LIMIT 1", {doc}).toString(), QString("ZZZ"));
  for (int i = 1; i < 4; ++i) EXPECT_EQ(dopo[i], prima[i]) << i;
  EXPECT_FALSE(d.avvisi.join('\n').contains("commitData")) << d.avvisi.join('\n').toStdString();
  EXPECT_FALSE(d.avvisi.join('\n').contains("closeEditor")) << d.avvisi.join('\n').toStdString();
}

// The row detail of a quote: a note typed there is in the row once the window is
// confirmed (F2), and dropped by Esc.
TEST_F(PrdPOGrigliaTest, TheRowDetailKeepsWhatIsTypedOnItsConfirmAndDropsItOnEsc) {
  frmPrdPO* w = apri("Morvo", "Preventivi", "Cinque");
  ASSERT_TRUE(w);
  crea(w);
  const qlonglong doc = w->NumeroDocCorrente();
  parte(w, "CARPENTERIA", true);
  riga(w, "CM-CUSC-6205", "2");
  const QVariant sqz = w->Righe()->Value("SQZ");
  const struct {
    int tasto;
    const char* nota;
    const char* salvata;
  } casi[] = {{Qt::Key_Escape, "DA NON TENERE", ""}, {Qt::Key_F2, "CONSEGNA A MANO", "CONSEGNA A MANO"}};
  for (const auto& c : casi) {
    SCOPED_TRACE(c.nota);
    bool vista = false;
    SetModalHook([&](QDialog* d) {
      auto* f = qobject_cast<frmDetRig*>(d);
      ASSERT_TRUE(f);
      vista = true;
      scrivi(f->MaskEdBox2, c.nota);
      lascia(f->MaskEdBox2);
      QTest::keyClick(f, Qt::Key(c.tasto));
    });
    w->DettaglioRiga();
    SetModalHook(nullptr);
    eventi();
    ASSERT_TRUE(vista);
    EXPECT_EQ(mov("SELECT COALESCE(NOTE, '') FROM tbMovvPR WHERE SQZ = $1", {sqz}).toString(), QString(c.salvata));
    EXPECT_EQ(w->Righe()->Value("NOTE").toString().trimmed(), QString(c.salvata));
  }
  elenco(w);
  EXPECT_EQ(mov("SELECT COALESCE(NOTE, '') FROM tbMovvPR WHERE NUMERO_DOC = $1", {doc}).toString(), QString("CONSEGNA A MANO"));
}

// A box answered in "Ordini Cliente" with "Preventivi" open behind it: the window that
// asked stays in front, with the keys.
TEST_F(PrdPOGrigliaTest, AfterABoxTheWindowThatAskedStaysInFront) {
  frmPrdPO* preventivi = apri("Morvo", "Preventivi", "Cinque");
  ASSERT_TRUE(preventivi);
  frmPrdPO* ordini = apri("Morvo", "Ordini Cliente", "Sei");
  ASSERT_TRUE(ordini);
  QMdiArea* area = main->ChildArea();
  auto* sub = qobject_cast<QMdiSubWindow*>(ordini->parentWidget());
  ASSERT_TRUE(sub);
  area->setActiveSubWindow(sub);
  ordini->GridMov->setFocus();
  test::Attendi([&] { return area->activeSubWindow() == sub; }, 2000);
  ASSERT_EQ(area->activeSubWindow(), sub);
  {
    test::UtenteAlBox utente(boxes);
    // "Cancella" with the list past its last document: message 5, answered with Enter.
    ordini->Testa()->MoveLast();
    ordini->Testa()->MoveNext();
    ordini->barPrc->FindTool("Principale", "Cancella")->Click();
    test::Attendi([&] { return !utente.letti().isEmpty() && QApplication::activeModalWidget() == nullptr; }, 5000);
    eventi();
  }
  eventi();
  EXPECT_EQ(area->activeSubWindow(), sub) << "another window came to the front";
  EXPECT_TRUE(ordini->isAncestorOf(QApplication::focusWidget())) << "the keys went elsewhere";
}

// The total boxes after "Calcola", a row changed in its detail and the deletion of
// the only row of a head with charges: what the card shows is what leaving it saves.
TEST_F(PrdPOGrigliaTest, TheTotalBoxesShowWhatLeavingTheCardSaves) {
  frmPrdPO* w = apri("Morvo", "Preventivi", "Cinque");
  ASSERT_TRUE(w);
  const std::pair<const char*, std::function<void()>> casi[] = {
      {"Calcola", [&] { w->barPP->FindTool("Principale", "Calcola")->Click(); }},
      {"a quantity changed in the row's detail",
       [&] {
         SetModalHook([&](QDialog* d) {
           auto* f = qobject_cast<frmDetRig*>(d);
           ASSERT_TRUE(f);
           scrivi(f->MaskEdBox5, "7");
           lascia(f->MaskEdBox5);
           f->Chiudi();
         });
         w->DettaglioRiga();
         SetModalHook(nullptr);
       }},
      {"the only row deleted",
       [&] {
         boxes->answer(vbYes, DizionMsg(3));
         w->CancellaRiga();
       }},
  };
  for (const auto& [cosa, fai] : casi) {
    SCOPED_TRACE(cosa);
    crea(w);
    const qlonglong doc = w->NumeroDocCorrente();
    parte(w, "CARPENTERIA", true);
    riga(w, "CM-CUSC-6205", "4");
    // The collection charges and the stamps of the head, as the commercial conditions set them.
    w->Testa()->SetValue("INCASSO", 23);
    w->Testa()->SetValue("BOLLI", 2);
    fai();
    eventi();
    EXPECT_EQ(boxes->pending(), 0);
    const QString mostrati = QStringList{w->MaskEdBox5->text(), w->MaskEdBox6->text(), w->MaskEdBox101->text(), w->MaskEdBox100->text()}.join(' ');
    elenco(w);
    const QString salvati = mov("SELECT concat_ws(' ', to_char(TOTACQ, 'FM999990D00'), to_char(TOTXXX, 'FM999990D00'), to_char(TOTIVA, 'FM999990D00'), "
                                "to_char(TOTXXX + TOTIVA, 'FM999990D00')) FROM tbMovPR WHERE NUMERO_DOC = $1",
                                {doc})
                                .toString()
                                .replace('.', ',');
    EXPECT_EQ(mostrati, salvati);
  }
}

}  // namespace
