// The article window driven as a user drives it: the list, its searches, the
// warehouse switch, and creating, duplicating, editing and deleting articles.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include "articles/engine/MdArticoli.h"
#include "articles/windows/frmPrdArt/VisPrdArt.h"
#include "core/engine/ContestoDitta.h"
#include "core/engine/MdDiz.h"
#include "core/windows/CollForm.h"
#include "core/engine/Globals.h"
#include "platform/sys/Paths.h"
#include "tests/articles/ArticoliTest.h"
#include "tests/support/UtenteAlBox.h"
#include "tests/support/Utenti.h"

using namespace morvo;

namespace {

class FinestraTest : public test::ArticoliTest {
 protected:
  void SetUp() override {
    ArticoliTest::SetUp();
    dado = articolo("DADO-M8", "DADO INOX M8", 40);
    staffa = articolo("STAFFA-L", "STAFFA A L ZINCATA", 5);
    vite = articolo("VITE-M8", "VITE INOX M8X20 TE", 10);
    vite10 = articolo("VITE-M10", "VITE ZINCATA M10X40", 0);
    cn->execute("UPDATE tbArt2 SET QUANTITA = 7 WHERE NUMERO = $1", {qlonglong(staffa)});
  }
  db::Recordset& elenco() { return *w->DatArticol->Recordset(); }
  QStringList codici() {
    QStringList l;
    db::Recordset& rs = elenco();
    for (int i = 1; i <= rs.RecordCount(); ++i) l << rs.ValueAt(i, rs.FieldIndex("CODICE")).toString();
    return l;
  }
  void vaiA(const QString& code) {
    elenco().MoveFirst();
    elenco().Find("CODICE = '" + code + "'");
    ASSERT_FALSE(elenco().Eof()) << code.toStdString();
  }
  void scegliDeposito(int index) { tool(w, "Deposito")->Choose(index); }
  long dado = 0, staffa = 0, vite = 0, vite10 = 0;
};

TEST_F(FinestraTest, TheMenuOpensTheListOnceAndItsCloseGivesTheMenuBack) {
  ASSERT_TRUE(apriFinestra());
  EXPECT_EQ(w->Tag, QString("Articoli di magazzino"));
  EXPECT_EQ(w->windowTitle(), DizionMsg(1393));
  EXPECT_EQ(w->StrAdo0, QString("CODICE, DESCRIZION, UNITA_MIS1, QUANTITA, ORDINATO, IMPEGNATO, QTAPROD, tbArticoli.NUMERO"));
  // Ordered by description, with the counters of the first warehouse.
  EXPECT_EQ(codici(), (QStringList{"DADO-M8", "STAFFA-L", "VITE-M8", "VITE-M10"}));
  elenco().MoveFirst();
  EXPECT_EQ(elenco().Value("QUANTITA").toDouble(), 40.0);
  EXPECT_EQ(w->DatArticol->Caption(), QString("    Record 1 di 4"));
  EXPECT_EQ(tool(w, "Deposito")->ListCount(), 3);
  EXPECT_EQ(tool(w, "Deposito")->List(2), QString("12 CONTO LAVORO"));
  EXPECT_EQ(tool(w, "Deposito")->Text(), QString(" 1 MAGAZZINO"));
  // A window kind is open once.
  Tool* menu = main->ActiveBarPrc->Bands("Morvo")->Tools("Articoli");
  Tool* bar = main->ActiveBarPrc->Bands("zToolbar1")->Tools("Articoli");
  EXPECT_FALSE(menu->Enabled());
  EXPECT_FALSE(bar->Enabled());
  EXPECT_EQ(CollForm.Find("Uno"), w.data());
  tool(w, "Uscita")->Click();
  QApplication::processEvents();
  EXPECT_TRUE(menu->Enabled());
  EXPECT_TRUE(bar->Enabled());
  EXPECT_EQ(CollForm.Find("Uno"), nullptr);
  // Ordering by code puts the articles in that order; the tool bar's tool opens it too.
  CnfOrdCD = 1;
  bar->Click();
  w = qobject_cast<frmPrdArt*>(CollForm.Find("Uno"));
  ASSERT_TRUE(w);
  EXPECT_FALSE(menu->Enabled());
  EXPECT_EQ(codici(), (QStringList{"DADO-M8", "STAFFA-L", "VITE-M10", "VITE-M8"}));
  // "Ordina" turns to the other order and back.
  tool(w, "Ordina")->Click();
  EXPECT_TRUE(tool(w, "Ordina")->Checked());
  EXPECT_EQ(codici(), (QStringList{"DADO-M8", "STAFFA-L", "VITE-M8", "VITE-M10"}));
  tool(w, "Ordina")->Click();
  EXPECT_EQ(codici(), (QStringList{"DADO-M8", "STAFFA-L", "VITE-M10", "VITE-M8"}));
}

TEST_F(FinestraTest, TheQuickListOpensOnTheNewest26Articles) {
  for (int i = 1; i <= 30; ++i) articolo(QString("BULLONE-%1").arg(i, 2, 10, QChar('0')), "BULLONE", 1);
  CnfAccesso = true;
  ASSERT_TRUE(apriFinestra());
  const QStringList l = codici();
  ASSERT_EQ(l.size(), 26);
  EXPECT_EQ(l.first(), QString("BULLONE-30"));
  EXPECT_EQ(l.last(), QString("BULLONE-05"));
  // A search reads the table, older articles included; emptied, the quick list is back.
  digita(w->MaskEdBox52, "DADO");
  EXPECT_EQ(codici(), QStringList{"DADO-M8"});
  for (int i = 0; i < 4; ++i) QTest::keyClick(w->MaskEdBox52, Qt::Key_Backspace);
  EXPECT_TRUE(w->MaskEdBox52->text().isEmpty());
  EXPECT_EQ(codici().size(), 26);
  // So does another warehouse.
  scegliDeposito(1);
  EXPECT_EQ(codici().size(), 26);
}

TEST_F(FinestraTest, AUserWithoutTheRightGetsNoWindow) {
  test::CreaUtenteTest(*connect(), "VERDI", "verdi-2024", {{"C2", 0}});
  come("VERDI", "PC-UFFICIO");
  boxes->answer(vbOK, DizionMsg(140));
  EXPECT_EQ(apriFinestra(), nullptr);
  // The tool stays usable for another try.
  EXPECT_TRUE(main->ActiveBarPrc->Bands("Morvo")->Tools("Articoli")->Enabled());
}

TEST_F(FinestraTest, EachWarehouseListsItsOwnCounters) {
  // An article without a row in warehouse 2 is not listed there.
  cn->execute("DELETE FROM tbArt2 WHERE NUMERO = $1", {qlonglong(vite10)});
  ASSERT_TRUE(apriFinestra());
  EXPECT_EQ(elenco().RecordCount(), 4);
  scegliDeposito(1);
  EXPECT_EQ(w->Suffisso(), QString("2"));
  EXPECT_EQ(codici(), (QStringList{"DADO-M8", "STAFFA-L", "VITE-M8"}));
  vaiA("STAFFA-L");
  EXPECT_EQ(elenco().Value("QUANTITA").toDouble(), 7.0);
  scegliDeposito(2);
  EXPECT_EQ(elenco().RecordCount(), 4);
  scegliDeposito(0);
  EXPECT_EQ(elenco().RecordCount(), 4);
  vaiA("STAFFA-L");
  EXPECT_EQ(elenco().Value("QUANTITA").toDouble(), 5.0);
}

TEST_F(FinestraTest, AnArticleCodeOpensOnThatArticleWhateverTheCompanyCondition) {
  auto anni = connect("ANNI");
  anni->execute("UPDATE tbConf1 SET QRYINTEGRART = 'WHERE tbArticoli.DESCRIZION LIKE ''VITE%'''");
  ASSERT_TRUE(apriFinestra());
  EXPECT_EQ(codici(), (QStringList{"VITE-M8", "VITE-M10"}));
  w->close();
  QApplication::processEvents();
  auto* f = new frmPrdArt;
  w = f;
  ASSERT_EQ(VisPrdArt("PR", f, "STAFFA-L", main), 0);
  EXPECT_EQ(codici(), (QStringList{"STAFFA-L"}));
  // A code with a quote in it is a value, not SQL.
  w->close();
  QApplication::processEvents();
  f = new frmPrdArt;
  w = f;
  ASSERT_EQ(VisPrdArt("PR", f, "X' OR ''='", main), 0);
  EXPECT_EQ(elenco().RecordCount(), 0);
}

TEST_F(FinestraTest, ACompanyConditionThatWouldWriteIsRefused) {
  auto anni = connect("ANNI");
  anni->execute("UPDATE tbConf1 SET QRYINTEGRART = 'WHERE nextval(pg_get_serial_sequence(''tbarticoli'', ''numero'')) > 0'");
  const qlonglong before = valore("SELECT last_value FROM tbarticoli_numero_seq").toLongLong();
  // It runs as the role that can only read: the server refuses.
  boxes->answer(vbOK, "soltanto leggere");  // the program's words, not the server's
  apriFinestra();
  QApplication::processEvents();
  EXPECT_TRUE(w.isNull());
  EXPECT_EQ(CollForm.Find("Uno"), nullptr);
  EXPECT_EQ(valore("SELECT last_value FROM tbarticoli_numero_seq").toLongLong(), before);
}

TEST_F(FinestraTest, WithTheFastOpeningTheListWaitsForASearch) {
  CnfFastExe = CnfQrySel = true;
  CnfLimitMgTop = 1;
  ASSERT_TRUE(apriFinestra());
  EXPECT_EQ(elenco().RecordCount(), 0);
  digita(w->MaskEdBox52, "vi");  // upper-cased by the box
  EXPECT_EQ(w->MaskEdBox52->text(), QString("VI"));
  EXPECT_EQ(codici(), (QStringList{"VITE-M10"}));  // at most CnfLimitMgTop, by code
  CnfLimitMgTop = 10;
  digita(w->MaskEdBox52, "T");
  EXPECT_EQ(codici(), (QStringList{"VITE-M10", "VITE-M8"}));
  // The description search: every word anywhere.
  w->MaskEdBox52->clear();
  digita(w->MaskEdBox53, "VITE INOX");
  EXPECT_EQ(codici(), (QStringList{"VITE-M8"}));
  w->MaskEdBox53->clear();
  digita(w->MaskEdBox53, "INOX");
  EXPECT_EQ(codici(), (QStringList{"DADO-M8", "VITE-M8"}));
}

TEST_F(FinestraTest, WithoutTheSelectionTheSearchMovesTheListOrRefuses) {
  ASSERT_TRUE(apriFinestra());
  digita(w->MaskEdBox52, "ST");
  EXPECT_EQ(elenco().Value("CODICE").toString(), QString("STAFFA-L"));
  EXPECT_EQ(elenco().RecordCount(), 4);
  boxes->answer(vbOK, DizionMsg(193));
  digita(w->MaskEdBox52, "X");
  EXPECT_EQ(w->MaskEdBox52->text(), QString("ST"));  // the last character typed taken back
  // With the search on leaving, a refused text empties the box.
  CnfRicTab = true;
  w->MaskEdBox52->setText("ZZ");
  boxes->answer(vbOK, DizionMsg(193));
  lascia(w->MaskEdBox52);
  EXPECT_EQ(w->MaskEdBox52->text(), QString());
  // The supplier's code of an article.
  cn->execute("INSERT INTO tbArtForn (NUMERO, CODICE_CF, NOMINATIVO, CODICE1) VALUES ($1, 3, 'FORNITORE', 'F-778')", {qlonglong(dado)});
  w->MaskEdBox1->setText("F-778");
  lascia(w->MaskEdBox1);
  EXPECT_EQ(codici(), (QStringList{"DADO-M8"}));
  w->MaskEdBox1->setText("F-000");
  boxes->answer(vbOK, DizionMsg(192));
  lascia(w->MaskEdBox1);
  w->MaskEdBox1->clear();
  // The customer's code of an article (the composite search, by default).
  cn->execute("INSERT INTO tbCodAlt (NUMERO, CODICE_CF, NOMINATIVO, CODALT) VALUES ($1, 9, 'CLIENTE', 'CLI-STF')", {qlonglong(staffa)});
  scegliDeposito(0);
  CnfRicTab = false;
  digita(w->MaskEdBox15, "CLI-S");
  EXPECT_EQ(elenco().Value("CODICE").toString(), QString("STAFFA-L"));
  boxes->answer(vbOK, DizionMsg(192));
  digita(w->MaskEdBox15, "Q");
  EXPECT_EQ(w->MaskEdBox15->text(), QString("CLI-S"));
}

TEST_F(FinestraTest, TheCodeSearchMatchesAnyCaseAndIsAnsweredFromTheIndex) {
  // A code saved in lower case is found by the box, which types upper case.
  articolo("vite-m12", "VITE ZINCATA M12", 3);
  ASSERT_TRUE(apriFinestra());
  digita(w->MaskEdBox52, "VITE-M1");
  EXPECT_EQ(elenco().Value("CODICE").toString(), QString("VITE-M10"));  // the first of the list's order
  digita(w->MaskEdBox52, "2");
  EXPECT_EQ(elenco().Value("CODICE").toString(), QString("vite-m12"));
  EXPECT_EQ(elenco().RecordCount(), 5);
  w->close();
  QApplication::processEvents();
  CnfFastExe = CnfQrySel = true;
  CnfLimitMgTop = 10;
  ASSERT_TRUE(apriFinestra());
  digita(w->MaskEdBox52, "VITE-M1");
  EXPECT_EQ(codici(), (QStringList{"VITE-M10", "vite-m12"}));
  // "_" and "%" typed in the box keep their meaning.
  w->MaskEdBox52->clear();
  digita(w->MaskEdBox52, "V_TE-M%2");
  EXPECT_EQ(codici(), (QStringList{"vite-m12"}));
  // The condition is one an index answers: the server need not read every article.
  auto c = connect("ARTICOLI");
  c->execute("SET enable_seqscan = off");
  QString plan;
  const db::Result r = c->execute("EXPLAIN SELECT NUMERO FROM tbArticoli WHERE " + CodiceComeSql(db::QuoteLiteral("vite-M1%")));
  for (int i = 0; i < r.rows(); ++i) plan += r.text(i, 0) + "\n";
  EXPECT_TRUE(plan.contains("tbarticoli_codice_inizio")) << plan.toStdString();
  EXPECT_TRUE(plan.contains("Index Cond")) << plan.toStdString();
  EXPECT_EQ(conta("SELECT count(*) FROM tbArticoli WHERE " + CodiceComeSql("$1"), {"vite-M1%"}), 2);
}

TEST_F(FinestraTest, TheCompositeSearchFindsACodeFollowedByAVariant) {
  CnfQrySel = true;
  CnfFindA = 4;
  cn->execute("INSERT INTO tbVarianti (NUMERO, CODICE, VAR, ORD) VALUES ($1, 4, 'RED', 1)", {qlonglong(staffa)});
  ASSERT_TRUE(apriFinestra());
  EXPECT_EQ(w->MaskEdBox15->toolTip(), DizionMsg(902));
  digita(w->MaskEdBox15, "STAFFA-LRE");
  EXPECT_EQ(codici(), (QStringList{"STAFFA-L"}));
  boxes->answer(vbOK, DizionMsg(191));
  w->MaskEdBox15->setText("STAFFA-LBL");
  w->VerSqlMask15();
  EXPECT_EQ(w->MaskEdBox15->text(), QString("STAFFA-LB"));
}

TEST_F(FinestraTest, CreaGivesANewArticleWithItsCounterRowsInEveryWarehouse) {
  ASSERT_TRUE(apriFinestra());
  QTest::keyClick(w, Qt::Key_F4);
  ASSERT_EQ(w->SSTab1->currentIndex(), 1);
  const long n = numero(w->MaskEdBox36->text());
  ASSERT_GT(n, vite10);
  EXPECT_EQ(w->MaskEdBox36->text(), QString("NUOVO%1").arg(n));
  EXPECT_TRUE(w->MaskEdBox36->isEnabled());
  EXPECT_EQ(w->MaskEdBox36->selectedText(), w->MaskEdBox36->text());
  EXPECT_TRUE(w->LockFlag());
  EXPECT_EQ(w->SSTab1->tabText(1), QString("Scheda"));
  for (const char* t : {"tbArt", "tbArt2", "tbArt12"})
    EXPECT_EQ(conta(QString("SELECT count(*) FROM %1 WHERE NUMERO = $1 AND QUANTITA = 0 AND ORDINATO = 0 AND IMPEGNATO = 0 AND QTAPROD = 0").arg(t),
                    {qlonglong(n)}),
              1)
        << t;
  const db::Result r = cn->execute(
      "SELECT DESCRIZION, DATA_ACQUI, QUANT_RIOR, VALUTA_TIP, INVENTARIO, UNITA_MIS0, UNITA_MIS1, UNITA_MIS2, FATTMOLTP, "
      "CODICE_IVA, PERC_IVA, CODICE_IV1, PERC_IV1, VALUTA, PREZZ_VEN10, SCONTO119 FROM tbArticoli WHERE NUMERO = $1",
      {qlonglong(n)});
  EXPECT_EQ(r.text(0, 0), QString());
  EXPECT_EQ(r.text(0, 1), QString("150324"));
  EXPECT_EQ(r.value(0, 2).toDouble(), 1.0);
  EXPECT_EQ(r.text(0, 3), QString("EURO"));
  EXPECT_EQ(r.value(0, 4).toInt(), 1);
  for (int c : {5, 6, 7}) EXPECT_EQ(r.text(0, c), QString("PZ."));
  EXPECT_EQ(r.value(0, 8).toDouble(), 1.0);
  EXPECT_EQ(r.value(0, 9).toInt(), 22);
  EXPECT_EQ(r.value(0, 12).toDouble(), 22.0);
  EXPECT_EQ(r.value(0, 13).toDouble(), 1.0);
  EXPECT_EQ(r.value(0, 14).toDouble(), 0.0);
  // Leaving the code as it came is accepted; the card's edits are saved with it.
  entra(w->MaskEdBox36);
  EXPECT_FALSE(w->SSTab1->isTabEnabled(0));
  lascia(w->MaskEdBox36);
  EXPECT_TRUE(w->SSTab1->isTabEnabled(0));
  digita(w->MaskEdBox38, "BULLONE NUOVO");
  w->SSTab1->setCurrentIndex(0);
  EXPECT_FALSE(w->LockFlag());
  EXPECT_EQ(valore("SELECT DESCRIZION FROM tbArticoli WHERE NUMERO = $1", {qlonglong(n)}).toString(), QString("BULLONE NUOVO"));
  EXPECT_EQ(elenco().Value("NUMERO").toLongLong(), n);
  EXPECT_FALSE(w->MaskEdBox36->isEnabled());
}

TEST_F(FinestraTest, OnlyTheFirstWarehouseCreatesAndDeletes) {
  ASSERT_TRUE(apriFinestra());
  scegliDeposito(1);
  const int before = conta("SELECT count(*) FROM tbArticoli");
  boxes->answer(vbOK, DizionMsg(186));
  tool(w, "Crea")->Click();
  vaiA("DADO-M8");
  boxes->answer(vbOK, DizionMsg(186));
  tool(w, "Cancella")->Click();
  EXPECT_EQ(conta("SELECT count(*) FROM tbArticoli"), before);
  // The duplicate is allowed, with counter rows in every warehouse.
  boxes->answer(vbYes, DizionMsg(3));
  tool(w, "Duplica")->Click();
  ASSERT_EQ(w->SSTab1->currentIndex(), 1);
  const long n = numero(w->MaskEdBox36->text());
  for (const char* t : {"tbArt", "tbArt2", "tbArt12"})
    EXPECT_EQ(conta(QString("SELECT count(*) FROM %1 WHERE NUMERO = $1").arg(t), {qlonglong(n)}), 1) << t;
}

TEST_F(FinestraTest, TheLengthOfTheAutomaticCode) {
  CnfAutoCdA = "AR";
  ASSERT_TRUE(apriFinestra());
  EXPECT_FALSE(w->Check1->isHidden());
  // The check box shows the length box; a length above 15 is refused.
  w->Check1->click();
  ASSERT_FALSE(w->MaskEdBox2->isHidden());
  w->MaskEdBox2->setText("22");
  boxes->answer(vbOK, DizionMsg(276) + " (Max. 15)!");
  lascia(w->MaskEdBox2);
  EXPECT_EQ(w->MaskEdBox2->text(), QString("15"));
  struct Case {
    const char* length;
    long numero;
    const char* code;
  } cases[] = {{"8", 37, "AR000037"}, {"4", 41, "AR41"}};
  for (const Case& c : cases) {
    w->MaskEdBox2->setText(c.length);
    cn->execute("SELECT setval(pg_get_serial_sequence('tbarticoli', 'numero'), $1)", {qlonglong(c.numero - 1)});
    tool(w, "Crea")->Click();
    ASSERT_EQ(w->SSTab1->currentIndex(), 1);
    EXPECT_EQ(w->MaskEdBox36->text(), QString(c.code));
    EXPECT_EQ(numero(c.code), c.numero);
    if (c.numero == 37) {
      // A prefix typed in the code box is completed to the length by the check box.
      w->MaskEdBox36->SetText("BU");
      w->Check1->click();
      EXPECT_TRUE(w->Check1->isChecked());
      EXPECT_EQ(w->MaskEdBox36->text(), QString("BU000037"));
      lascia(w->MaskEdBox36);
    }
    w->SSTab1->setCurrentIndex(0);
  }
  EXPECT_EQ(numero("BU000037"), 37);
  // A pattern in the configuration hides the check box.
  CnfAutoCdA = "ART  0000";
  w->close();
  QApplication::processEvents();
  ASSERT_TRUE(apriFinestra());
  EXPECT_TRUE(w->Check1->isHidden());
  cn->execute("SELECT setval(pg_get_serial_sequence('tbarticoli', 'numero'), 26)");
  tool(w, "Crea")->Click();
  EXPECT_EQ(w->MaskEdBox36->text(), QString("ART0027"));
}

// A refused code gives back the code "Crea" gave, or the next automatic code no
// article has (once an article had the code "NUOVO2", the old proposal of the
// list's count plus one was refused again at every Tab).
TEST_F(FinestraTest, ARefusedCodeGivesBackACodeNoArticleHas) {
  articolo("NUOVO2", "GIA' IN USO");
  ASSERT_TRUE(apriFinestra());
  tool(w, "Crea")->Click();
  ASSERT_EQ(w->SSTab1->currentIndex(), 1);
  const QString own = w->MaskEdBox36->text();
  const long n = numero(own);
  ASSERT_GT(n, 0);
  EXPECT_EQ(own, QString("NUOVO%1").arg(n));
  struct Case {
    const char* typed;
    int message;
  } cases[] = {{"", 183}, {"NUOVO", 183}, {"VITE-M8", 159}, {"NUOVO2", 159}};
  for (const Case& c : cases) {
    w->MaskEdBox36->SetText(c.typed);
    boxes->answer(vbOK, DizionMsg(c.message));
    lascia(w->MaskEdBox36);
    QApplication::processEvents();
    EXPECT_EQ(w->MaskEdBox36->text(), own) << c.typed;
    EXPECT_EQ(w->MaskEdBox36->selectedText(), own) << c.typed;
    // What is proposed passes the check: no second box.
    const int before = boxes->boxes().size();
    lascia(w->MaskEdBox36);
    EXPECT_EQ(boxes->boxes().size(), before) << c.typed;
  }
  w->MaskEdBox36->SetText("BULLONE-M8");
  lascia(w->MaskEdBox36);
  w->SSTab1->setCurrentIndex(0);
  EXPECT_EQ(numero("BULLONE-M8"), n);
  // An article whose automatic code another article took: the next code no article has.
  cn->execute("UPDATE tbArticoli SET CODICE = $1 WHERE NUMERO = $2", {QString("NUOVO%1").arg(dado), qlonglong(staffa)});
  auto c = connect("ARTICOLI");
  const QString libero = CodiceProposto(*c, ContestoDaGlobali(), dado);
  EXPECT_TRUE(libero.startsWith("NUOVO")) << libero.toStdString();
  EXPECT_NE(libero, QString("NUOVO%1").arg(dado));
  EXPECT_EQ(conta("SELECT count(*) FROM tbArticoli WHERE CODICE = $1", {libero}), 0) << libero.toStdString();
}

// With the real box: the code and its selection come back once the box has gone,
// and the keys typed next replace the proposed code.
TEST_F(FinestraTest, AfterTheRefusalTheKeysGoIntoTheCodeOnceTheBoxHasGone) {
  ASSERT_TRUE(apriFinestra());
  tool(w, "Crea")->Click();
  ASSERT_EQ(w->SSTab1->currentIndex(), 1);
  const QString own = w->MaskEdBox36->text();
  w->window()->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w->window()));
  {
    test::UtenteAlBox user(boxes);
    w->MaskEdBox36->setFocus();
    w->MaskEdBox36->selectAll();
    QTest::keyClicks(w->MaskEdBox36, "VITE-M8");
    QTest::keyClick(w->MaskEdBox36, Qt::Key_Tab);
    EXPECT_TRUE(test::Attendi([&] {
      return !user.letti().isEmpty() && QApplication::activeWindow() == w->window() && w->MaskEdBox36->hasSelectedText();
    }));
    EXPECT_EQ(user.letti(), QStringList{DizionMsg(159)});
    ASSERT_EQ(QApplication::focusWidget(), w->MaskEdBox36);
    EXPECT_EQ(w->MaskEdBox36->selectedText(), own);
    QTest::keyClicks(QApplication::focusWidget(), "BULLONE-M10");
    EXPECT_EQ(w->MaskEdBox36->text(), QString("BULLONE-M10"));
  }
}

// The same, the user typing on while the box is up: the space does not close it and
// the rest is not typed into the code.
TEST_F(FinestraTest, KeysTypedWhileTheRefusalIsUpDoNotReachTheCode) {
  ASSERT_TRUE(apriFinestra());
  tool(w, "Crea")->Click();
  ASSERT_EQ(w->SSTab1->currentIndex(), 1);
  const QString own = w->MaskEdBox36->text();
  w->window()->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w->window()));
  SetBoxService(nullptr);
  bool upAfterTheKeys = false;
  QTimer user;
  user.setInterval(20);
  QObject::connect(&user, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    // The user types once the box has the keys.
    if (!box || !box->isVisible() || box->property("typed").toBool() || !QApplication::focusWidget() ||
        !box->isAncestorOf(QApplication::focusWidget()))
      return;
    box->setProperty("typed", true);
    for (const char k : QByteArray(" FALLITO"))
      if (QWidget* f = QApplication::focusWidget()) QTest::keyClick(f, k);
    upAfterTheKeys = box->isVisible();
    if (upAfterTheKeys) QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : box, Qt::Key_Return);
  });
  user.start();
  w->MaskEdBox36->setFocus();
  w->MaskEdBox36->selectAll();
  QTest::keyClicks(w->MaskEdBox36, "VITE-M8");
  QTest::keyClick(w->MaskEdBox36, Qt::Key_Tab);
  EXPECT_TRUE(test::Attendi([&] {
    return upAfterTheKeys && QApplication::activeModalWidget() == nullptr && QApplication::activeWindow() == w->window() &&
           w->MaskEdBox36->hasSelectedText();
  }));
  user.stop();
  SetBoxService(boxes);
  EXPECT_TRUE(upAfterTheKeys);
  EXPECT_EQ(w->MaskEdBox36->text(), own);
}

// A "Crea" left with nothing typed into the card leaves no article, and the list the
// user was on comes back; one left with a change keeps its article.
TEST_F(FinestraTest, ACreaLeftUntouchedLeavesNoArticleAndTheListAsItWas) {
  ASSERT_TRUE(apriFinestra());
  vaiA("VITE-M8");
  const int articoli = conta("SELECT count(*) FROM tbArticoli");
  const QStringList lista = codici();
  struct Caso {
    const char* descrizione;  // typed into the card, nothing when empty
    bool chiude;              // the window closed rather than the list tab clicked
    bool resta;
  } casi[] = {{"", false, false}, {"", true, false}, {"BULLONE NUOVO", false, true}};
  for (const Caso& c : casi) {
    if (!w || !w->isVisible()) ASSERT_TRUE(apriFinestra());
    tool(w, "Crea")->Click();
    ASSERT_EQ(w->SSTab1->currentIndex(), 1);
    const long n = numero(w->MaskEdBox36->text());
    ASSERT_GT(n, 0);
    if (*c.descrizione) digita(w->MaskEdBox38, c.descrizione);
    if (c.chiude) {
      w->close();
      QApplication::processEvents();
    } else {
      w->SSTab1->setCurrentIndex(0);
      ASSERT_EQ(w->SSTab1->currentIndex(), 0) << c.descrizione;
    }
    EXPECT_EQ(conta("SELECT count(*) FROM tbArticoli WHERE NUMERO = $1", {qlonglong(n)}), c.resta ? 1 : 0) << c.descrizione;
    for (const char* t : {"tbArt", "tbArt2", "tbArt12"})
      EXPECT_EQ(conta(QString("SELECT count(*) FROM %1 WHERE NUMERO = $1").arg(t), {qlonglong(n)}), c.resta ? 1 : 0) << t;
    if (!c.resta) {
      EXPECT_EQ(conta("SELECT count(*) FROM tbArticoli"), articoli);
      if (w && w->isVisible()) {
        EXPECT_EQ(codici(), lista);
        EXPECT_EQ(elenco().Value("CODICE").toString(), QString("VITE-M8"));
      }
    }
  }
}

TEST_F(FinestraTest, DuplicaCopiesEveryColumnTheDescriptionsAndTheCounters) {
  cn->execute("ALTER TABLE tbArticoli ADD COLUMN PARTX1 citext DEFAULT ''");
  cn->execute("UPDATE tbArticoli SET PREZZ_VEN10 = 12.5, SCONTO31 = 4, RICARICO24 = 60, PREZZ_VEN1 = 7.25, NOTE = 'LOTTO', "
              "PARTX1 = 'PERSONALE', DATA_ACQUI = '010123', CODICE1 = 'ALT-8' WHERE NUMERO = $1",
              {qlonglong(vite)});
  cn->execute("INSERT INTO tbLingArt (NUMERO, LINGUA, DESCRIZIONE) VALUES ($1, 'GR', 'STAINLESS SCREW'), ($1, 'D', 'SCHRAUBE')",
              {qlonglong(vite)});
  ASSERT_TRUE(apriFinestra());
  vaiA("VITE-M8");
  boxes->answer(vbNo, DizionMsg(3));
  tool(w, "Duplica")->Click();
  EXPECT_EQ(w->SSTab1->currentIndex(), 0);
  // A creation rolled back elsewhere has used a number: the code still ends with the
  // number the copy is written under.
  const qlonglong max = valore("SELECT MAX(NUMERO) FROM tbArticoli").toLongLong();
  valore("SELECT setval(pg_get_serial_sequence('tbarticoli', 'numero'), $1)", {max + 1});
  boxes->answer(vbYes, DizionMsg(3));
  tool(w, "Duplica")->Click();
  ASSERT_EQ(w->SSTab1->currentIndex(), 1);
  const long n = numero(w->MaskEdBox36->text());
  ASSERT_GT(n, 0);
  EXPECT_EQ(n, max + 2);
  EXPECT_EQ(w->MaskEdBox36->text(), QString("NUOVO%1").arg(n));
  EXPECT_NE(n, vite);
  EXPECT_EQ(valore("SELECT DATA_ACQUI FROM tbArticoli WHERE NUMERO = $1", {qlonglong(n)}).toString(), QString("150324"));
  // Every other column equal to the source's, the custom one and the price lists included.
  const QString row = "SELECT to_jsonb(a) - 'numero' - 'codice' - 'data_acqui' FROM tbArticoli a WHERE NUMERO = $1";
  EXPECT_EQ(valore(row, {qlonglong(n)}).toString(), valore(row, {qlonglong(vite)}).toString());
  EXPECT_EQ(valore("SELECT PARTX1 FROM tbArticoli WHERE NUMERO = $1", {qlonglong(n)}).toString(), QString("PERSONALE"));
  EXPECT_EQ(conta("SELECT count(*) FROM tbLingArt WHERE NUMERO = $1", {qlonglong(n)}), 2);
  EXPECT_EQ(valore("SELECT DESCRIZIONE FROM tbLingArt WHERE NUMERO = $1 AND LINGUA = 'D'", {qlonglong(n)}).toString(), QString("SCHRAUBE"));
  for (const char* t : {"tbArt", "tbArt2", "tbArt12"})
    EXPECT_EQ(conta(QString("SELECT count(*) FROM %1 WHERE NUMERO = $1").arg(t), {qlonglong(n)}), 1) << t;
  w->SSTab1->setCurrentIndex(0);
  EXPECT_EQ(codici(), QStringList{QString("NUOVO%1").arg(n)});  // the list of the new article
  // A duplicate whose automatic code exists already creates nothing.
  const qlonglong top = n;
  cn->execute("UPDATE tbArticoli SET CODICE = $1 WHERE NUMERO = $2", {QString("NUOVO%1").arg(top + 1), qlonglong(staffa)});
  const int before = conta("SELECT count(*) FROM tbArticoli");
  scegliDeposito(0);
  vaiA("DADO-M8");
  boxes->answer(vbYes, DizionMsg(3));
  boxes->answer(vbOK, DizionMsg(190) + QString(" NUOVO%1!").arg(top + 1));
  tool(w, "Duplica")->Click();
  EXPECT_EQ(w->SSTab1->currentIndex(), 0);
  EXPECT_EQ(conta("SELECT count(*) FROM tbArticoli"), before);
  EXPECT_TRUE(tool(w, "Duplica")->Enabled());
  EXPECT_TRUE(w->GridArt->isEnabled());
}

TEST_F(FinestraTest, ArticlesWithStockLayersOrBillsOfMaterialsAreNotDeleted) {
  ASSERT_TRUE(apriFinestra());
  struct Case {
    const char* setup;
    int message;
  } cases[] = {
      {"INSERT INTO tbSituaz2 (NUMERO, QUANTITA) VALUES ($1, 0)", 188},              // a layer with nothing in it
      {"INSERT INTO tbDistt (NUMERO, NUMERO1, QUANTITA) VALUES (999, $1, 2)", 189},  // a component only
      {"INSERT INTO tbDist (NUMERO) VALUES ($1)", 189},                             // a bill still without lines
  };
  for (const Case& c : cases) {
    cn->execute("DELETE FROM tbSituaz2");
    cn->execute("DELETE FROM tbDistt");
    cn->execute("DELETE FROM tbDist");
    cn->execute(c.setup, {qlonglong(dado)});
    vaiA("DADO-M8");
    boxes->answer(vbOK, DizionMsg(c.message));
    tool(w, "Cancella")->Click();
    EXPECT_EQ(numero("DADO-M8"), dado) << c.setup;
    EXPECT_TRUE(w->GridArt->isEnabled());
    EXPECT_TRUE(tool(w, "Cancella")->Enabled());
  }
  // Refused at the question: nothing.
  cn->execute("DELETE FROM tbDist");
  vaiA("DADO-M8");
  boxes->answer(vbNo, DizionMsg(3));
  tool(w, "Cancella")->Click();
  EXPECT_EQ(numero("DADO-M8"), dado);
}

TEST_F(FinestraTest, DeletingTakesTheDependantsAndThenTheFiles) {
  const QVariantList n{qlonglong(vite)};
  cn->execute("UPDATE tbArticoli SET IMMAGINE = '.JPG' WHERE NUMERO = $1", n);
  cn->execute("INSERT INTO tbArtForn (NUMERO, CODICE1) VALUES ($1, 'F-1')", n);
  cn->execute("INSERT INTO tbLingArt (NUMERO, LINGUA, DESCRIZIONE) VALUES ($1, 'GR', 'SCREW')", n);
  cn->execute("INSERT INTO tbListP (NUMERO, CODICE, CODICE_CF) VALUES ($1, 'VITE-M8', 4)", n);
  cn->execute("INSERT INTO tbVarianti (NUMERO, VAR) VALUES ($1, 'ROSSO')", n);
  cn->execute("INSERT INTO tbVarianti1 (NUMERO, VAR) VALUES ($1, 'GRANDE')", n);
  cn->execute("INSERT INTO tbCodAlt (NUMERO, CODALT) VALUES ($1, 'C-8')", n);
  cn->execute("INSERT INTO tbCodici (NUMERO, CODICE, QUANTITA) VALUES ($1, 'SCATOLA-100', 100)", n);
  cn->execute("INSERT INTO tbDocc (TIPOSQL, NUMERO_DOC, PATHH) VALUES ('A', $1, '\\MORVOW\\DOCUMENTI\\vite.pdf'), "
              "('F', $1, '\\MORVOW\\DOCUMENTI\\listino.pdf'), ('A', $1, '\\MORVOW\\ALTRO\\Morvo.ini'), ('P', $1, '')",
              n);
  auto produz = connect("PRODUZ");
  const qlonglong sheet = produz->execute("INSERT INTO tbSdPrd (NUMERO) VALUES ($1) RETURNING NUMERO_DOC", n).value(0, 0).toLongLong();
  produz->execute("INSERT INTO tbSdPrdd (NUMERO_DOC, CODICE_CC) VALUES ($1, 1), ($1, 2)", {sheet});
  writeIni(standardIni());
  for (const char* f : {"C:\\MORVOW\\CONDIVISA\\DITTA001\\IMMAGINI\\VITE-M8.JPG", "C:\\MORVOW\\CONDIVISA\\DITTA001\\IMMAGINI\\VITE-M8.TXT",
                        "C:\\MORVOW\\DOCUMENTI\\vite.pdf", "C:\\MORVOW\\DOCUMENTI\\listino.pdf"})
    writeFile(f, "x");
  ASSERT_TRUE(apriFinestra());
  vaiA("VITE-M8");
  boxes->answer(vbYes, DizionMsg(3));
  tool(w, "Cancella")->Click();
  EXPECT_EQ(numero("VITE-M8"), 0);
  for (const char* t : {"tbArtForn", "tbLingArt", "tbListP", "tbVarianti", "tbVarianti1", "tbCodAlt", "tbCodici", "tbArt", "tbArt2", "tbArt12"})
    EXPECT_EQ(conta(QString("SELECT count(*) FROM %1 WHERE NUMERO = $1").arg(t), n), 0) << t;
  EXPECT_EQ(conta("SELECT count(*) FROM tbDocc WHERE NUMERO_DOC = $1", n), 1);  // a production load's own
  EXPECT_EQ(conta("SELECT count(*) FROM tbSdPrd WHERE NUMERO = $1", n, "PRODUZ"), 0);
  EXPECT_EQ(conta("SELECT count(*) FROM tbSdPrdd WHERE NUMERO_DOC = $1", {sheet}, "PRODUZ"), 0);
  for (const char* f : {"C:\\MORVOW\\CONDIVISA\\DITTA001\\IMMAGINI\\VITE-M8.JPG", "C:\\MORVOW\\CONDIVISA\\DITTA001\\IMMAGINI\\VITE-M8.TXT",
                        "C:\\MORVOW\\DOCUMENTI\\vite.pdf", "C:\\MORVOW\\DOCUMENTI\\listino.pdf"})
    EXPECT_FALSE(QFile::exists(local(f))) << f;
  // A path outside the document folders is never deleted.
  EXPECT_TRUE(QFile::exists(local("C:\\MORVOW\\ALTRO\\Morvo.ini")));
  // The other articles stay, the list on its last row.
  EXPECT_EQ(elenco().RecordCount(), 3);
  EXPECT_EQ(elenco().AbsolutePosition(), 3);
  EXPECT_EQ(numero("DADO-M8"), dado);
}

TEST_F(FinestraTest, TheCardKeepsOnlyItsToolsAndEscapeGoesBack) {
  ASSERT_TRUE(apriFinestra());
  for (const char* t : {"Crea", "Cancella", "Duplica", "Ricerca", "Calcola", "Stampa", "Ordina", "Deposito", "Exp. Word",
                        "Exp. Excel", "Exp. Html", "Uscita"})
    EXPECT_TRUE(tool(w, t)->Enabled()) << t;
  // The card's tools work on the list's article too: those whose window is built.
  for (const StrumentoArticoli& s : frmPrdArt::Strumenti()) {
    if (QLatin1String(s.barra) == QLatin1String("ActiveBarPrc")) continue;
    ActiveBar* bar = QLatin1String(s.barra) == QLatin1String("ActiveBar23") ? w->ActiveBar23 : w->ActiveBar24;
    EXPECT_EQ(bar->Bands("Principale")->Tools(QString::fromUtf8(s.nome))->Enabled(), bool(s.azione) && (!s.disponibile || s.disponibile())) << s.nome;
  }
  for (const char* t : {"S.C.", "Listini Q.tà", "Codici Vari", "Listini Cliente", "Fornitori", "Acquisto +++", "DB", "Ultimi P.Vendita"})
    EXPECT_TRUE(w->ActiveBar23->Bands("Principale")->Tools(QString::fromUtf8(t))->Enabled()) << t;
  for (const char* t : {"Immagine", "Note", "Other", "CP"}) EXPECT_TRUE(w->ActiveBar24->Bands("Principale")->Tools(t)->Enabled()) << t;
  // Those of windows still to come stay disabled.
  for (const char* t : {"Allegati", "Etichette"}) EXPECT_FALSE(w->ActiveBar23->Bands("Principale")->Tools(t)->Enabled()) << t;
  for (const char* t : {"Diagramma", "Scheda Produzione", "Scheda Disegno"})
    EXPECT_FALSE(w->ActiveBar24->Bands("Principale")->Tools(t)->Enabled()) << t;
  vaiA("STAFFA-L");
  w->SSTab1->setCurrentIndex(1);
  ASSERT_EQ(w->SSTab1->currentIndex(), 1);
  EXPECT_EQ(w->MaskEdBox38->text(), QString("STAFFA A L ZINCATA"));
  EXPECT_FALSE(w->MaskEdBox36->isEnabled());  // an existing article keeps its code
  for (Tool* t : w->ActiveBarPrc->Bands("Principale")->tools())
    if (t->kind() != Tool::Separator) {
      // The card prints the window's image.
      EXPECT_EQ(t->Enabled(), t->Name() == "Uscita" || t->Name() == "Stampa") << t->Name().toStdString();
    }
  // One workstation: the row is locked at once.
  auto other = connect("ARTICOLI");
  EXPECT_FALSE(other->TryLock(db::RecordKey(*other, "articoli.tbarticoli", QString::number(staffa))));
  // Closing the window while the card is shown goes back to the list first.
  w->close();
  EXPECT_FALSE(w.isNull());
  EXPECT_EQ(w->SSTab1->currentIndex(), 0);
  EXPECT_EQ(elenco().Value("CODICE").toString(), QString("STAFFA-L"));
  EXPECT_TRUE(other->TryLock(db::RecordKey(*other, "articoli.tbarticoli", QString::number(staffa))));
  other->UnlockAll();
  w->SSTab1->setCurrentIndex(1);
  QTest::keyClick(w, Qt::Key_Escape);
  EXPECT_EQ(w->SSTab1->currentIndex(), 0);
  EXPECT_TRUE(tool(w, "Crea")->Enabled());
  QTest::keyClick(w, Qt::Key_Escape);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(w.isNull());
}

TEST_F(FinestraTest, TheReadOnlyViewHasNoCardAndNoTools) {
  apriPrincipale();
  auto* f = new frmPrdArt;
  w = f;
  ASSERT_EQ(VisPrdArt("A", f, QString(), main), 0);
  EXPECT_FALSE(w->SSTab1->isTabVisible(1));
  for (const char* t : {"Crea", "Cancella", "Duplica", "Calcola"}) EXPECT_FALSE(tool(w, t)->Enabled()) << t;
  EXPECT_TRUE(tool(w, "Uscita")->Enabled());
  // Its band is "Mag-Ord"; the tool bar's tool waits for it too.
  EXPECT_FALSE(main->ActiveBarPrc->Bands("zToolbar1")->Tools("Articoli")->Enabled());
}

}  // namespace
