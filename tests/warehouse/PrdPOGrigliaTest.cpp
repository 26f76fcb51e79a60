// The rows grid of the quote and order window as a user types into it: what is typed
// lands in the row the grid stands on, also after a row window moved the rows.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <functional>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabBar>
#include <QTest>

#include "core/engine/Globals.h"
#include "core/engine/MdConn.h"
#include "core/engine/MdDiz.h"
#include "core/windows/CollForm.h"
#include "core/windows/MdBloccoRecord.h"
#include "documents/windows/frmDetRig/frmDetRig.h"
#include "platform/forms/Modal.h"
#include "tests/documents/DoppioClicGriglia.h"
#include "tests/support/UtenteAlBox.h"
#include "tests/warehouse/AltraPostazione.h"
#include "tests/warehouse/PrdPOFinestraTest.h"
#include "warehouse/engine/MdPrdPO.h"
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
  // The card of a document of the list, as a click on its tab opens it.
  void scheda(frmPrdPO* w, qlonglong doc) {
    if (w->SchedaAperta()) elenco(w);
    w->Testa()->FindKey("NUMERO_DOC", doc);
    ASSERT_FALSE(w->Testa()->Eof()) << doc;
    w->SSTab1->setCurrentIndex(1);
    eventi();
    ASSERT_EQ(w->SSTab1->currentIndex(), 1);
  }
  // The four boxes (cost, taxable, VAT, total) against the saved head of `doc`.
  void comeSalvati(const TotaliTestata& mostrati, int kind, qlonglong doc) {
    const auto salvato = [&](const char* espressione) {
      return mov(QString("SELECT %1 FROM %2 WHERE NUMERO_DOC = $1").arg(espressione, TestaPO(kind)), {doc}).toDouble();
    };
    EXPECT_NEAR(mostrati.costo.comeDouble(), salvato("TOTACQ"), 0.005);
    EXPECT_NEAR(mostrati.imponibile.comeDouble(), salvato("TOTXXX"), 0.005);
    EXPECT_NEAR(mostrati.iva.comeDouble(), salvato("TOTIVA"), 0.005);
    EXPECT_NEAR(mostrati.totale.comeDouble(), salvato("TOTXXX + TOTIVA"), 0.005);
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

// A demo supplier order as it is opened, after "Calcola" and after the deletion of a
// row: its total boxes are the head that leaving the card saves.
TEST_F(PrdPOGrigliaTest, ASavedOrdersTotalBoxesAreItsSavedHead) {
  const qlonglong doc = 942;
  frmPrdPO* w = apri("Morvo", "Ordini Fornitore", "Sette");
  ASSERT_TRUE(w);
  const std::pair<const char*, std::function<void()>> casi[] = {
      {"opened", [] {}},
      {"Calcola", [&] { w->barPP->FindTool("Principale", "Calcola")->Click(); }},
      {"a row deleted",
       [&] {
         w->Righe()->MoveFirst();
         boxes->answer(vbYes, DizionMsg(3));
         w->CancellaRiga();
       }},
  };
  for (const auto& [cosa, fai] : casi) {
    SCOPED_TRACE(cosa);
    scheda(w, doc);
    ASSERT_TRUE(w->Modifica());
    fai();
    eventi();
    EXPECT_EQ(boxes->pending(), 0);
    const TotaliTestata mostrati = w->TotaliMostrati();
    elenco(w);
    ASSERT_EQ(w->SSTab1->currentIndex(), 0);
    comeSalvati(mostrati, 7, doc);
  }
  EXPECT_EQ(mov("SELECT count(*) FROM tbMovvOF WHERE NUMERO_DOC = $1", {doc}).toInt(), 1) << "the row was not deleted";
}

// Two workstations on one order: this one shows the card read-only while the other
// holds it; the other changes a row and the totals and lets it go; the double click
// that takes the card here shows the order as the other saved it, rows and totals.
TEST_F(PrdPOGrigliaTest, ACardTakenAfterAnotherWorkstationReleasedItShowsItsCurrentTotals) {
  CnfNnTerm = 2;
  const qlonglong doc = 942;
  frmPrdPO* w = apri("Morvo", "Ordini Fornitore", "Sette");
  ASSERT_TRUE(w);
  test::AltraPostazione altra("MOVIMENT", w->SqlFAD0);
  ASSERT_EQ(altra.blocca({"SELECT * FROM tbMovOF WHERE NUMERO_DOC = $1", {doc}}), 0);
  ASSERT_TRUE(altra.bloccata);

  scheda(w, doc);
  EXPECT_FALSE(w->Modifica());
  const TotaliTestata prima = w->TotaliMostrati();
  comeSalvati(prima, 7, doc);

  // The other workstation: a row's quantity and the totals it gives, then its list.
  altra.cn->execute("UPDATE tbMovvOF SET DESCRIZION = 'CAMBIATA DA BIANCHI' WHERE NUMERO_DOC = $1", {doc});
  altra.cn->execute("UPDATE tbMovOF SET TOTACQ = TOTACQ + 10, TOTXXX = TOTXXX + 100, TOTIVA = TOTIVA + 22 WHERE NUMERO_DOC = $1", {doc});
  ASSERT_EQ(altra.rilascia(), 0);
  ASSERT_FALSE(altra.bloccata);

  doppioClicScheda(w);
  ASSERT_TRUE(w->LockFlag());
  ASSERT_TRUE(w->Modifica());
  const TotaliTestata dopo = w->TotaliMostrati();
  EXPECT_NEAR(dopo.imponibile.comeDouble(), prima.imponibile.comeDouble() + 100, 0.005);
  comeSalvati(dopo, 7, doc);
  w->Righe()->MoveFirst();
  EXPECT_EQ(w->Righe()->Value("DESCRIZION").toString(), QString("CAMBIATA DA BIANCHI"));
  EXPECT_EQ(w->gridMovv->model()->index(0, 3).data().toString(), QString("CAMBIATA DA BIANCHI"));
  elenco(w);
  EXPECT_FALSE(w->LockFlag());
}

// The base price ("Listino", column 8) of an article row typed over as a user types
// into the grid, on a quote and on a customer order: asked first (message 3), then the
// row's value and the total boxes follow it, and leaving the card saves what they show.
TEST_F(PrdPOGrigliaTest, TheBasePriceTypedOverChangesTheRowAndTheTotals) {
  const struct {
    const char* tool;
    const char* key;
    int kind;
  } casi[] = {{"Preventivi", "Cinque", 5}, {"Ordini Cliente", "Sei", 6}};
  for (const auto& c : casi) {
    SCOPED_TRACE(c.tool);
    frmPrdPO* w = apri("Morvo", c.tool, c.key);
    ASSERT_TRUE(w);
    crea(w);
    const qlonglong doc = w->NumeroDocCorrente();
    parte(w, "CARPENTERIA", true);
    riga(w, "CM-CUSC-6205", "4");
    const QString tabella = RighePO(c.kind);
    const auto rigaSalvata = [&](const char* campo) {
      return mov(QString("SELECT %1 FROM %2 WHERE NUMERO_DOC = $1").arg(campo, tabella), {doc}).toDouble();
    };
    const double valorePrima = rigaSalvata("PREZZ_VEND");
    const TotaliTestata prima = w->TotaliMostrati();
    ASSERT_GT(valorePrima, 0);
    ASSERT_NE(rigaSalvata("PREZZ_ACQU"), 37.5);

    auto* g = w->gridMovv;
    g->setFocus();
    g->setCurrentIndex(g->model()->index(0, 8));
    eventi();
    {
      // The question comes up on the first key; the user answers it with Enter (Yes).
      test::UtenteAlBox utente(boxes);
      QTest::keyClick(g, '3');
      test::Attendi([&] { return !utente.letti().isEmpty() && QApplication::activeModalWidget() == nullptr; }, 5000);
      eventi();
      ASSERT_EQ(utente.letti().size(), 1);
      EXPECT_EQ(utente.letti()[0], DizionMsg(3));
      ASSERT_TRUE(g->InModifica()) << "the base price opened no editor";
      auto* e = qobject_cast<QLineEdit*>(QApplication::focusWidget());
      ASSERT_TRUE(e) << "the keys are not in the cell's editor";
      EXPECT_EQ(e->text(), QString("3")) << "the first key was lost";
      for (const char* k : {"7", ",", "5"}) QTest::keyClick(e, k[0]);
      QTest::keyClick(e, Qt::Key_Return);
      eventi();
    }
    // The row and the boxes by the row's difference.
    EXPECT_NEAR(w->Righe()->Value("PREZZ_ACQU").toDouble(), 37.5, 0.005);
    const double valoreDopo = w->Righe()->Value("PREZZ_VEND").toDouble();
    EXPECT_NEAR(valoreDopo, 150, 0.005);
    const TotaliTestata dopo = w->TotaliMostrati();
    EXPECT_NEAR((dopo.imponibile - prima.imponibile).comeDouble(), valoreDopo - valorePrima, 0.005);
    EXPECT_GT(dopo.totale, prima.totale);
    elenco(w);
    EXPECT_NEAR(rigaSalvata("PREZZ_ACQU"), 37.5, 0.005);
    EXPECT_NEAR(rigaSalvata("PREZZ_VEND"), valoreDopo, 0.005);
    comeSalvati(dopo, c.kind, doc);
    w->close();
    eventi();
  }
}

// A key typed into a cell its rule refuses gives the reason and leaves the row as it
// was: the posted quantity of an article row, any cell of a fulfilled row.
TEST_F(PrdPOGrigliaTest, ACellARuleRefusesSaysWhy) {
  frmPrdPO* w = apri("Morvo", "Ordini Cliente", "Sei");
  ASSERT_TRUE(w);
  crea(w);
  const qlonglong doc = w->NumeroDocCorrente();
  parte(w, "CARPENTERIA", true);
  riga(w, "CM-CUSC-6205", "4");
  const QString riga0 = "SELECT concat_ws('/', DESCRIZION, QUANTITA, QUANTITA1, QUANTITA2) FROM tbMovvOC WHERE NUMERO_DOC = $1";
  const QString prima = mov(riga0, {doc}).toString();
  const struct {
    const char* cosa;
    int colonna;
    int messaggio;
    bool evasa;
  } casi[] = {{"the residual quantity of an article row", 6, 9072, false}, {"the description of a fulfilled row", 3, 9071, true}};
  for (const auto& c : casi) {
    SCOPED_TRACE(c.cosa);
    if (c.evasa) {
      boxes->answer(vbYes, DizionMsg(74));
      w->Segno(0);
      eventi();
      ASSERT_TRUE(w->barPP->FindTool("Principale", "Eseguito")->Checked());
    }
    auto* g = w->gridMovv;
    g->setFocus();
    g->setCurrentIndex(g->model()->index(0, c.colonna));
    eventi();
    boxes->answer(vbOK, DizionMsg(c.messaggio));
    QTest::keyClick(g, '9');
    eventi();
    EXPECT_EQ(boxes->pending(), 0) << "nothing was said";
    EXPECT_FALSE(g->InModifica());
  }
  elenco(w);
  EXPECT_EQ(mov(riga0, {doc}).toString(), prima);
}

}  // namespace
