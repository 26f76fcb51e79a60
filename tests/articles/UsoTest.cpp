// What a user met in the article window, driven as the user drove it: apostrophes
// in the searches, an empty code, a card that could not be left, numbers too long
// or below zero, the separators, the page caption of the price lists, the look of
// the read-only card, the clock, the list of many articles.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QMdiSubWindow>
#include <QStyle>
#include <QTabBar>
#include <QTest>
#include <QTime>
#include <QToolBar>
#include <QToolButton>

#include "articles/engine/MdArticoli.h"
#include "core/windows/principale/BarraPrincipale.h"
#include "core/engine/MdDiz.h"
#include "core/engine/Globals.h"
#include "core/windows/principale/IconaMorvo.h"
#include "platform/sys/Format.h"
#include "tests/articles/ArticoliTest.h"

using namespace morvo;

namespace {

const QString kTipografico = QString::fromUtf8("\u2019");

class UsoTest : public test::ArticoliTest {
 protected:
  void SetUp() override {
    ArticoliTest::SetUp();
    dado = articolo("DADO-M8", "DADO INOX M8", 40);
    vite = articolo("VITE-M8", "VITE INOX M8X20 TE", 10);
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
  void apriScheda(const QString& code) {
    vaiA(code);
    w->SSTab1->setCurrentIndex(1);
    ASSERT_EQ(w->SSTab1->currentIndex(), 1);
  }
  // A click on a tab, as the mouse gives it.
  void clicTab(int i) {
    QTabBar* bar = w->SSTab1->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(i).center());
  }
  // The list as the user needs it: its tab and grid usable, its searches answering.
  void elencoUsabile() {
    EXPECT_EQ(w->SSTab1->currentIndex(), 0);
    EXPECT_TRUE(w->SSTab1->isTabEnabled(0));
    EXPECT_TRUE(w->SSTab1->widget(0)->isEnabled());  // not greyed
    EXPECT_TRUE(w->GridArt->isEnabled());
    EXPECT_TRUE(tool(w, "Crea")->Enabled());
    w->MaskEdBox52->clear();
    digita(w->MaskEdBox52, "VI");
    EXPECT_EQ(elenco().Value("CODICE").toString(), QString("VITE-M8"));
    w->MaskEdBox52->clear();
  }
  long dado = 0, vite = 0;
};

TEST_F(UsoTest, AnApostropheFindsTheTextWhateverApostropheItWasStoredWith) {
  const long plain = articolo("CH-1", "CHIAVE D'ARRESTO", 1);
  articolo("CH-2", "CHIAVE D" + kTipografico + "ARRESTO INOX", 1);
  articolo("CH-3", "CHIAVE INGLESE", 1);
  struct Case {
    bool selection, words;
  } cases[] = {{true, false}, {true, true}, {false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(QString("selection %1 words %2").arg(c.selection).arg(c.words).toStdString());
    CnfQrySel = CnfFastExe = c.selection;
    CnfLimitMgTop = 10;
    CnfRicIA = !c.words;
    ASSERT_TRUE(apriFinestra());
    digita(w->MaskEdBox53, "CHIAVE D'");
    // The box shows the typographic apostrophe, as the search normalises it.
    EXPECT_EQ(w->MaskEdBox53->text(), "CHIAVE D" + kTipografico);
    if (c.selection)
      EXPECT_EQ(codici(), (QStringList{"CH-1", "CH-2"}));
    else
      EXPECT_EQ(elenco().Value("CODICE").toString(), QString("CH-1"));  // moved there, no message
    w->close();
    QApplication::processEvents();
  }
  // What is stored stays as it was stored.
  EXPECT_EQ(valore("SELECT DESCRIZION FROM tbArticoli WHERE NUMERO = $1", {qlonglong(plain)}).toString(), QString("CHIAVE D'ARRESTO"));
  // The search is answered by the index on the text as searches compare it.
  auto c = connect("ARTICOLI");
  c->execute("SET enable_seqscan = off");
  const db::Result r = c->execute("EXPLAIN SELECT NUMERO FROM tbArticoli WHERE " +
                                  ColonnaComeSql("DESCRIZION", db::QuoteLiteral("CHIAVE D" + kTipografico + "A%")) + " ORDER BY " +
                                  OrdineArticoli("DESCRIZION") + " LIMIT 10");
  QString plan;
  for (int i = 0; i < r.rows(); ++i) plan += r.text(i, 0) + "\n";
  EXPECT_TRUE(plan.contains("tbarticoli_descrizion_ordine")) << plan.toStdString();
  EXPECT_TRUE(plan.contains("Index Cond")) << plan.toStdString();
  EXPECT_FALSE(plan.contains("Sort")) << plan.toStdString();
}

TEST_F(UsoTest, AnEmptyCodeIsRefusedOnEveryPathAndByTheTable) {
  ASSERT_TRUE(apriFinestra());
  tool(w, "Crea")->Click();
  ASSERT_EQ(w->SSTab1->currentIndex(), 1);
  const long n = numero(w->MaskEdBox36->text());
  // A code already used: 159, and the automatic code back in the box.
  w->MaskEdBox36->SetText("VITE-M8");
  boxes->answer(vbOK, DizionMsg(159));
  lascia(w->MaskEdBox36);
  EXPECT_TRUE(w->MaskEdBox36->text().startsWith("NUOVO"));
  // Then emptied, on every way out of the box and of the card.
  const struct {
    const char* way;
    std::function<void()> act;
  } ways[] = {
      {"Tab", [&] { lascia(w->MaskEdBox36); }},
      {"Esc", [&] { QTest::keyClick(w->MaskEdBox36, Qt::Key_Escape); }},
      {"the list tab", [&] { clicTab(0); }},
      {"the window's close", [&] { w->close(); }},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.way);
    w->MaskEdBox36->setFocus();
    w->MaskEdBox36->SetText("");
    boxes->answer(vbOK, DizionMsg(183));
    way.act();
    QApplication::processEvents();
    EXPECT_EQ(w->SSTab1->currentIndex(), 1);
    EXPECT_TRUE(w->MaskEdBox36->text().startsWith("NUOVO"));
    EXPECT_EQ(conta("SELECT count(*) FROM tbArticoli WHERE btrim(CAST(CODICE AS text)) = ''"), 0);
  }
  EXPECT_EQ(boxes->boxes().size(), 5);
  // A good code is saved with the card.
  w->MaskEdBox36->SetText("BULLONE-M8");
  QTest::keyClick(w->MaskEdBox36, Qt::Key_Escape);
  EXPECT_EQ(w->SSTab1->currentIndex(), 0);
  EXPECT_EQ(numero("BULLONE-M8"), n);
  // The table refuses an empty code whoever writes it.
  int32_t refused = 0;
  try {
    cn->execute("UPDATE tbArticoli SET CODICE = '  ' WHERE NUMERO = $1", {qlonglong(dado)});
  } catch (const MorvoError& e) {
    refused = e.number();
  }
  EXPECT_NE(refused, 0);
  EXPECT_EQ(numero("DADO-M8"), dado);
}

TEST_F(UsoTest, TheCardIsLeftAfterAnEditWithAndWithoutAFailedCreationFirst) {
  for (const bool failedFirst : {false, true}) {
    SCOPED_TRACE(failedFirst ? "after a failed creation" : "at once");
    ASSERT_TRUE(apriFinestra());
    if (failedFirst) {
      // The server refuses the counter row of a warehouse: nothing is created, and the
      // window is as it was.
      const int before = conta("SELECT count(*) FROM tbArticoli");
      cn->execute("ALTER TABLE tbArt12 ADD CONSTRAINT rifiuta CHECK (NUMERO < 0) NOT VALID");
      boxes->answer(vbOK, DizionMsg(223));  // the program's words, the server's only in the log
      tool(w, "Crea")->Click();
      cn->execute("ALTER TABLE tbArt12 DROP CONSTRAINT rifiuta");
      EXPECT_EQ(conta("SELECT count(*) FROM tbArticoli"), before);
      EXPECT_EQ(w->SSTab1->currentIndex(), 0);
      EXPECT_TRUE(w->GridArt->isEnabled());
      EXPECT_TRUE(w->SSTab1->isTabEnabled(0));
      EXPECT_TRUE(tool(w, "Crea")->Enabled());
    }
    // Edit, Tab, Esc.
    apriScheda("DADO-M8");
    w->MaskEdBox38->setFocus();
    w->MaskEdBox38->selectAll();
    QTest::keyClicks(w->MaskEdBox38, "DADO A2 M8");
    QTest::keyClick(w->MaskEdBox38, Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), w->MaskEdBox38);
    EXPECT_TRUE(w->SSTab1->isTabEnabled(0));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    elencoUsabile();
    EXPECT_EQ(valore("SELECT DESCRIZION FROM tbArticoli WHERE NUMERO = $1", {qlonglong(dado)}).toString(), QString("DADO A2 M8"));
    // Edit, and the list tab at once: the field is left, its change written, the list back.
    apriScheda("DADO-M8");
    w->MaskEdBox38->setFocus();
    w->MaskEdBox38->selectAll();
    QTest::keyClicks(w->MaskEdBox38, "DADO A4 M8");
    clicTab(0);
    elencoUsabile();
    EXPECT_EQ(valore("SELECT DESCRIZION FROM tbArticoli WHERE NUMERO = $1", {qlonglong(dado)}).toString(), QString("DADO A4 M8"));
    // Edit, and Esc while still in the field.
    apriScheda("DADO-M8");
    w->MaskEdBox38->setFocus();
    QTest::keyClicks(w->MaskEdBox38, "!");
    QTest::keyClick(w->MaskEdBox38, Qt::Key_Escape);
    elencoUsabile();
    EXPECT_EQ(valore("SELECT DESCRIZION FROM tbArticoli WHERE NUMERO = $1", {qlonglong(dado)}).toString(), QString("DADO A4 M8!"));
    // Edit, and the window's close: the list comes back usable, the window stays.
    apriScheda("DADO-M8");
    w->MaskEdBox38->setFocus();
    QTest::keyClicks(w->MaskEdBox38, "?");
    w->close();
    ASSERT_FALSE(w.isNull());
    elencoUsabile();
    EXPECT_FALSE(w->LockFlag());
    w->close();
    QApplication::processEvents();
  }
}

TEST_F(UsoTest, ANumberTheBoxCannotHoldOrAPriceBelowZeroIsRefusedAndTheNetPricesFollow) {
  cn->execute("UPDATE tbArticoli SET PREZZ_VEN1 = 50, RICARICO1 = 30, PREZZ_VEN10 = 100, SCONTO10 = 10 WHERE NUMERO = $1",
              {qlonglong(vite)});
  ASSERT_TRUE(apriFinestra());
  apriScheda("VITE-M8");
  w->Option1->click();  // the markup view
  EXPECT_EQ(w->Netto[0]->text(), QString("65,00"));
  const struct {
    MaskEdBox* box;
    QString typed, back;
  } refused[] = {
      {w->Sconto3[0], QString(20, QChar('9')), "30,00"},  // twenty nines in a markup box
      {w->Prezzo[0], "-50", "50,00"},                      // a base cost below zero
  };
  for (const auto& r : refused) {
    SCOPED_TRACE(r.typed.toStdString());
    r.box->setFocus();
    r.box->clear();
    QTest::keyClicks(r.box, r.typed);
    EXPECT_EQ(r.box->text(), r.typed);  // typing is not cut
    boxes->answer(vbOK, DizionMsg(223));
    lascia(r.box);
    EXPECT_EQ(r.box->text(), r.back);
    EXPECT_EQ(w->Netto[0]->text(), QString("65,00"));
  }
  // A good change recomputes what depends on it.
  w->Prezzo[0]->clear();
  digita(w->Prezzo[0], "60");
  lascia(w->Prezzo[0]);
  EXPECT_EQ(w->Netto[0]->text(), QString("78,00"));
  EXPECT_EQ(w->Prezzo[0]->text(), QString("60,00"));
  // A list price below zero in the discount view.
  w->Option2->click();
  w->Prezzo[0]->clear();
  digita(w->Prezzo[0], "-1");
  boxes->answer(vbOK, DizionMsg(223));
  lascia(w->Prezzo[0]);
  EXPECT_EQ(w->Prezzo[0]->text(), QString("100,00"));
  EXPECT_EQ(w->Netto[0]->text(), QString("90,00"));
  QTest::keyClick(w, Qt::Key_Escape);
  EXPECT_DOUBLE_EQ(valore("SELECT RICARICO1 FROM tbArticoli WHERE NUMERO = $1", {qlonglong(vite)}).toDouble(), 30.0);
  EXPECT_DOUBLE_EQ(valore("SELECT PREZZ_VEN1 FROM tbArticoli WHERE NUMERO = $1", {qlonglong(vite)}).toDouble(), 60.0);
  EXPECT_DOUBLE_EQ(valore("SELECT PREZZ_VEN10 FROM tbArticoli WHERE NUMERO = $1", {qlonglong(vite)}).toDouble(), 100.0);
}

TEST_F(UsoTest, EveryNumberBoxShowsAndTakesTheConfiguredSeparators) {
  cn->execute("UPDATE tbArticoli SET PREZZ_VEN1 = 2.35, RICARICO1 = 12.5, PREZZ_VEN10 = 1234.5, SCONTO10 = 4.6 WHERE NUMERO = $1",
              {qlonglong(vite)});
  cn->execute("UPDATE tbArt SET QUANTITA = 1234 WHERE NUMERO = $1", {qlonglong(vite)});
  CnfPrdFSc = true;  // the card opens on the discount view
  ASSERT_TRUE(apriFinestra());
  vaiA("VITE-M8");
  EXPECT_EQ(w->GridArt->CellText(elenco().AbsolutePosition(), 3), QString("1.234,00"));
  apriScheda("VITE-M8");
  EXPECT_EQ(w->Prezzo[0]->text(), QString("1.234,50"));
  EXPECT_EQ(w->Sconto1[0]->text(), QString("4,60"));
  w->Option1->click();
  EXPECT_EQ(w->Prezzo[0]->text(), QString("2,35"));  // the base cost as the prices beside it
  EXPECT_EQ(w->Sconto3[0]->text(), QString("12,50"));
  EXPECT_EQ(w->Netto[0]->text(), QString("2,64"));
  // What the box shows is taken back as typed, thousands and decimals.
  w->Option2->click();
  w->Prezzo[0]->clear();
  digita(w->Prezzo[0], "1.234,75");
  lascia(w->Prezzo[0]);
  EXPECT_EQ(w->Prezzo[0]->text(), QString("1.234,75"));
  QTest::keyClick(w, Qt::Key_Escape);
  EXPECT_DOUBLE_EQ(valore("SELECT PREZZ_VEN10 FROM tbArticoli WHERE NUMERO = $1", {qlonglong(vite)}).toDouble(), 1234.75);
}

TEST_F(UsoTest, TheSecondPageOfThePriceListsSaysWhichListsItShows) {
  ASSERT_TRUE(apriFinestra());
  apriScheda("VITE-M8");
  for (const int page : {1, 2}) {
    w->VScroll2->setValue(page);
    const QString text = DizionMsg(page == 1 ? 798 : 799);
    EXPECT_EQ(w->Label3->text(), text);
    EXPECT_LE(w->Label3->fontMetrics().horizontalAdvance(text), w->Label3->width()) << page;
  }
  EXPECT_EQ(DizionMsg(799), QString("6 - 10"));
}

// The code and description searches sit over their columns, also once the window is
// maximised (the description column then takes the width gained); the window carries
// the program's picture; a code found out of sight shows at the top of the list.
TEST_F(UsoTest, TheSearchBoxesSitOverTheirColumnsAndAFoundRowShowsAtTheTop) {
  cn->execute("INSERT INTO tbArticoli (CODICE, DESCRIZION) SELECT 'BU-' || lpad(g::text, 4, '0'), 'BULLONE ' || lpad(g::text, 4, '0') "
              "FROM generate_series(1, 300) g");
  for (const char* t : {"tbArt", "tbArt2", "tbArt12"})
    cn->execute(QString("INSERT INTO %1 (NUMERO) SELECT NUMERO FROM tbArticoli WHERE CODICE LIKE 'BU-%'").arg(t));
  ASSERT_TRUE(apriFinestra());
  auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget());
  ASSERT_NE(sub, nullptr);
  EXPECT_EQ(sub->windowIcon().pixmap(16).toImage(), IconaMorvo().pixmap(16).toImage());
  QHeaderView* h = w->GridArt->horizontalHeader();
  const auto over = [&](const char* when) {
    QApplication::processEvents();
    const MaskEdBox* boxes[] = {w->MaskEdBox52, w->MaskEdBox53};
    for (int c = 0; c < 2; ++c) {
      const int box = boxes[c]->mapTo(w, QPoint(0, 0)).x();
      const int column = w->GridArt->viewport()->mapTo(w, QPoint(h->sectionViewportPosition(c), 0)).x();
      EXPECT_EQ(box, column) << when << " column " << c;
      EXPECT_EQ(boxes[c]->width(), h->sectionSize(c)) << when << " column " << c;
    }
  };
  over("as opened");
  const int designed = h->sectionSize(1);
  main->resize(1600, 1000);
  sub->showMaximized();
  QTRY_VERIFY(sub->isMaximized());
  over("maximised");
  EXPECT_GT(h->sectionSize(1), designed);
  // A code far down the list: its row is the first the list shows.
  w->MaskEdBox52->clear();
  digita(w->MaskEdBox52, "BU-0250");
  QTRY_COMPARE_WITH_TIMEOUT(elenco().Value("CODICE").toString(), QString("BU-0250"), 60000);
  QApplication::processEvents();
  const QModelIndex found = w->GridArt->currentIndex();
  // At the top at once, or as soon as the rows below it have come.
  QTRY_COMPARE_WITH_TIMEOUT(w->GridArt->rowAt(0), found.row(), 60000);
  // A move of one row within sight scrolls nothing.
  const int top = w->GridArt->rowAt(0);
  elenco().MoveNext();
  QApplication::processEvents();
  EXPECT_EQ(w->GridArt->rowAt(0), top);
  sub->showNormal();
}

// A markup of four figures shows whole in its box, and a zero in the list reads 0,00.
TEST_F(UsoTest, ALargeMarkupShowsWholeAndAZeroReadsZero) {
  cn->execute("UPDATE tbArticoli SET RICARICO1 = 1234.5 WHERE NUMERO = $1", {qlonglong(vite)});
  cn->execute("UPDATE tbArt SET ORDINATO = 0 WHERE NUMERO = $1", {qlonglong(vite)});
  ASSERT_TRUE(apriFinestra());
  w->show();
  vaiA("VITE-M8");
  EXPECT_EQ(w->GridArt->CellText(elenco().AbsolutePosition(), 4), QString("0,00"));
  apriScheda("VITE-M8");
  w->Option1->click();
  MaskEdBox* m = w->Sconto3[0];
  EXPECT_EQ(m->text(), QString("1.234,50"));
  // The text, the frame on both sides and the box's own margin of 2 on both sides.
  const int frame = m->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, m);
  EXPECT_LE(m->fontMetrics().horizontalAdvance(m->text()) + 2 * frame + 4, m->width()) << m->width();
  // Back to the discounts: the box is a discount's again.
  w->Option2->click();
  EXPECT_EQ(m->width(), 800 / 15);
}

TEST_F(UsoTest, TheReadOnlyCardLooksReadOnly) {
  CnfNnTerm = 2;
  ASSERT_TRUE(apriFinestra());
  apriScheda("VITE-M8");
  ASSERT_EQ(w->SSTab1->tabText(1), QString("Scheda (doppio-click)"));
  QList<QWidget*> shown{w->Text3, w->MaskEdBox38, w->Command13};
  for (int r = 0; r < 5; ++r) shown << w->Netto[r] << w->Ivato[r] << w->Prezzo[r];
  for (QWidget* c : shown) EXPECT_FALSE(c->isEnabled()) << c->objectName().toStdString();
  doppioClicScheda(w);
  ASSERT_TRUE(w->LockFlag());
  for (QWidget* c : shown) EXPECT_TRUE(c->isEnabled()) << c->objectName().toStdString();
}

TEST_F(UsoTest, TheStatusBarClockKeepsTheTime) {
  apriPrincipale();
  Tool* clock = main->ActiveBarPrc->Bands("zStatusBar")->Tools("SB3");
  clock->SetCaption("99:99");
  QTRY_COMPARE_WITH_TIMEOUT(clock->Caption(), Format(QTime::currentTime(), "hh:mm"), 5000);
}

TEST_F(UsoTest, AListOfManyArticlesShowsItsFirstScreenAtOnceAndTheRestWhileTheUserWorks) {
  cn->execute("INSERT INTO tbArticoli (CODICE, DESCRIZION) SELECT 'BU-' || lpad(g::text, 4, '0'), 'BULLONE ' || lpad(g::text, 4, '0') "
              "FROM generate_series(1, 598) g");
  for (const char* t : {"tbArt", "tbArt2", "tbArt12"})
    cn->execute(QString("INSERT INTO %1 (NUMERO) SELECT NUMERO FROM tbArticoli WHERE CODICE LIKE 'BU-%'").arg(t));
  ASSERT_TRUE(apriFinestra());
  db::Recordset& rs = elenco();
  // The first screenful is there; the grid shows the rows that have come, and the
  // caption says that more follow while they do.
  EXPECT_GE(rs.FetchedCount(), frmPrdArt::kPrimaSchermata);
  EXPECT_EQ(w->GridArt->model()->rowCount(), rs.FetchedCount());
  if (rs.Fetching()) EXPECT_TRUE(w->DatArticol->Caption().endsWith("+")) << w->DatArticol->Caption().toStdString();
  // The user reads and types while the rest comes.
  digita(w->MaskEdBox52, "BU-0003");
  EXPECT_EQ(rs.Value("CODICE").toString(), QString("BU-0003"));
  QTRY_VERIFY_WITH_TIMEOUT(!rs.Fetching(), 10000);
  EXPECT_EQ(w->GridArt->model()->rowCount(), 600);
  EXPECT_TRUE(w->DatArticol->Caption().endsWith("di 600"));
  // A whole code deep in the list: the server says which article, the list moves there.
  w->MaskEdBox52->clear();
  digita(w->MaskEdBox52, "BU-0590");
  EXPECT_EQ(rs.Value("CODICE").toString(), QString("BU-0590"));
  EXPECT_EQ(rs.AbsolutePosition(), 590);
  // The card opened from there comes back to the same row.
  w->SSTab1->setCurrentIndex(1);
  ASSERT_EQ(w->SSTab1->currentIndex(), 1);
  EXPECT_EQ(w->MaskEdBox38->text(), QString("BULLONE 0590"));
  w->SSTab1->setCurrentIndex(0);
  EXPECT_EQ(elenco().Value("CODICE").toString(), QString("BU-0590"));
  EXPECT_EQ(elenco().RecordCount(), 600);
}

// On a long list the keys act as they are typed while the rest of the list comes: a
// code whose row is there moves the list at once, one whose row has not come yet
// moves it when the row comes, and neither waits for the whole list. Driven by the
// rows that come, not by the clock.
TEST_F(UsoTest, KeysTypedWhileALongListComesActAtOnce) {
  // Making the long list is the fixture, not what is tested: on a loaded machine it
  // may take longer than a user's statement is allowed to.
  // made in parts, so that no one statement outlasts the connection's own bound either
  cn->execute("SET statement_timeout = 0");
  for (int da = 1; da <= 200000; da += 25000) {
    const QString parte = QString("BETWEEN 'LL-%1' AND 'LL-%2'").arg(da, 6, 10, QChar('0')).arg(da + 24999, 6, 10, QChar('0'));
    cn->execute(QString("INSERT INTO tbArticoli (CODICE, DESCRIZION) SELECT 'LL-' || lpad(g::text, 6, '0'), 'LUNGA ' || g "
                        "FROM generate_series(%1, %2) g")
                    .arg(da)
                    .arg(da + 24999));
    for (const char* t : {"tbArt", "tbArt2", "tbArt12"})
      cn->execute(QString("INSERT INTO %1 (NUMERO) SELECT NUMERO FROM tbArticoli WHERE CODICE %2").arg(t, parte));
  }
  cn->execute("RESET statement_timeout");
  ASSERT_TRUE(apriFinestra());
  db::Recordset& rs = elenco();
  ASSERT_TRUE(rs.Fetching());  // the premise: most of the list is still to come
  const int come = rs.FetchedCount();
  ASSERT_LT(come, 100000);
  // A code among the rows that came: the list is on it at once.
  const QString near = rs.ValueAt(5, rs.FieldIndex("CODICE")).toString().trimmed();
  digita(w->MaskEdBox52, near);
  EXPECT_EQ(rs.Value("CODICE").toString().trimmed(), near);
  EXPECT_EQ(rs.AbsolutePosition(), 5);
  EXPECT_TRUE(rs.Fetching()) << "the search waited for the whole list";
  // A code deep in the list: every key is taken at once, the list goes on coming.
  w->MaskEdBox52->clear();
  digita(w->MaskEdBox52, "LL-1999");
  EXPECT_EQ(w->MaskEdBox52->text(), QString("LL-1999"));
  EXPECT_TRUE(rs.Fetching()) << "the search waited for the whole list";
  EXPECT_TRUE(boxes->boxes().isEmpty());
  // The list moves there as soon as the row has come.
  QTRY_VERIFY_WITH_TIMEOUT(rs.Value("CODICE").toString() == "LL-199900", 300000);
  QTRY_VERIFY_WITH_TIMEOUT(!rs.Fetching(), 300000);
  EXPECT_EQ(rs.Value("CODICE").toString(), QString("LL-199900"));
  EXPECT_EQ(w->GridArt->currentIndex().row() + 1, rs.AbsolutePosition());
  EXPECT_TRUE(boxes->boxes().isEmpty());
}

}  // namespace

namespace {

// Every button of the tool bars shows an icon of the theme or its caption: never a
// drawn stand-in.
void iconaODidascalia(QToolBar* bar) {
  for (QAction* a : bar->actions()) {
    if (a->isSeparator()) continue;
    auto* b = qobject_cast<QToolButton*>(bar->widgetForAction(a));
    if (!b) continue;  // a combo or a box of the bar
    SCOPED_TRACE((bar->objectName() + "/" + a->text()).toStdString());
    if (!b->icon().isNull()) {
      EXPECT_FALSE(b->icon().name().isEmpty());  // from the theme, by name
      EXPECT_FALSE(b->icon().pixmap(22).isNull());
    } else {
      EXPECT_FALSE(b->text().trimmed().isEmpty());
    }
  }
}

}  // namespace

TEST_F(UsoTest, EveryToolOfTheMainAndTheArticleWindowShowsAThemeIconOrItsCaption) {
  apriPrincipale();
  ImmaginiBarrePrincipali(*main->ActiveBarPrc);
  int icons = 0;
  for (const char* band : {"zToolbar1", "zToolbarA", "zToolbarQ"}) {
    QToolBar* tb = main->findChild<QToolBar*>(band);
    ASSERT_TRUE(tb) << band;
    iconaODidascalia(tb);
    for (QAction* a : tb->actions()) icons += a->icon().isNull() ? 0 : 1;
  }
  EXPECT_GT(icons, 20);
  ASSERT_TRUE(apriFinestra());
  for (ActiveBar* bar : {w->ActiveBarPrc, w->ActiveBar23, w->ActiveBar24}) {
    iconaODidascalia(bar->Bands("Principale")->toolBar(nullptr));
  }
  // By meaning: a few of them.
  const struct {
    const char* tool;
    const char* icon;
  } meant[] = {{"Crea", "document-new"}, {"Duplica", "edit-copy"}, {"Cancella", "edit-delete"},
               {"Stampa", "document-print"}, {"Exp. Excel", "x-office-spreadsheet"}, {"Uscita", "application-exit"}};
  for (const auto& m : meant) EXPECT_EQ(tool(w, m.tool)->Icon().name(), QString(m.icon)) << m.tool;
  EXPECT_EQ(w->ActiveBar24->Bands("Principale")->Tools("Immagine")->Icon().name(), QString("image-x-generic"));
  EXPECT_EQ(w->ActiveBar23->Bands("Principale")->Tools("Fornitori")->Icon().name(), QString("office-address-book"));
}
