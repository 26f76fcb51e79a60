// Two workstations on the same articles: the card's lock and the deletion's.
#include <gtest/gtest.h>

#include <QApplication>
#include <QSet>
#include <chrono>
#include <condition_variable>
#include <latch>
#include <mutex>
#include <thread>

#include "platform/db/Pool.h"

#include "articles/engine/MdArticoli.h"
#include "articles/windows/frmPrdArt/VisPrdArt.h"
#include "core/engine/MdConn.h"
#include "core/windows/MdBloccoRecord.h"
#include "core/engine/MdDiz.h"
#include "core/windows/CollForm.h"
#include "core/engine/Globals.h"
#include "platform/db/Transaction.h"
#include "tests/articles/ArticoliTest.h"

using namespace morvo;

namespace {

class PostazioniTest : public test::ArticoliTest {
 protected:
  void SetUp() override {
    // A refusal that must come at once cannot pass for one that waited: the lock wait
    // is long, the bound of the tests a few seconds.
    db::LockWaitMs = 30000;
    ArticoliTest::SetUp();
    CnfNnTerm = 2;
    dado = articolo("DADO-M8", "DADO INOX M8", 40);
    vite = articolo("VITE-M8", "VITE INOX M8X20 TE", 10);
  }
  void TearDown() override {
    if (b) {
      b->SSTab1->setCurrentIndex(0);
      b->close();
      delete b.data();
    }
    db::LockWaitMs = 2000;
    ArticoliTest::TearDown();
  }
  // The second workstation's window, beside the first one's.
  frmPrdArt* apriSeconda() {
    CollForm.Remove("Uno");
    come("BIANCHI", "PC-MAGAZZINO");
    auto* f = new frmPrdArt;
    b = f;
    if (VisPrdArt("PR", f, QString(), main) != 0) return nullptr;
    return f;
  }
  static void vaiA(frmPrdArt* f, const QString& code) {
    db::Recordset& rs = *f->DatArticol->Recordset();
    rs.MoveFirst();
    rs.Find("CODICE = '" + code + "'");
  }
  long dado = 0, vite = 0;
  QPointer<frmPrdArt> b;
};

TEST_F(PostazioniTest, TheSecondEditIsRefusedAtOnceAndSucceedsOnceTheFirstLeaves) {
  frmPrdArt* a = apriFinestra();
  ASSERT_TRUE(a);
  vaiA(a, "DADO-M8");
  a->SSTab1->setCurrentIndex(1);
  ASSERT_EQ(a->SSTab1->currentIndex(), 1);
  // Several workstations: the card opens read-only.
  EXPECT_EQ(a->SSTab1->tabText(1), QString("Scheda (doppio-click)"));
  EXPECT_FALSE(a->MaskEdBox38->isEnabled());
  EXPECT_FALSE(a->Prezzo[0]->isEnabled());
  EXPECT_FALSE(a->LockFlag());
  doppioClicScheda(a);
  EXPECT_EQ(a->SSTab1->tabText(1), QString("Scheda"));
  EXPECT_TRUE(a->MaskEdBox38->isEnabled());
  EXPECT_TRUE(a->LockFlag());

  frmPrdArt* s = apriSeconda();
  ASSERT_TRUE(s);
  vaiA(s, "DADO-M8");
  s->SSTab1->setCurrentIndex(1);
  ASSERT_EQ(s->SSTab1->currentIndex(), 1);
  const auto started = std::chrono::steady_clock::now();
  boxes->answer(vbOK, "LoginName: ROSSI\nHostName: PC-UFFICIO");
  doppioClicScheda(s);
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
  EXPECT_TRUE(boxes->boxes().last().text.startsWith(DizionMsg(87)));
  EXPECT_EQ(s->SSTab1->tabText(1), QString("Scheda (doppio-click)"));
  EXPECT_FALSE(s->MaskEdBox38->isEnabled());
  EXPECT_FALSE(s->LockFlag());

  // The first changes the description and leaves the card: saved and released.
  a->MaskEdBox38->clear();
  digita(a->MaskEdBox38, "DADO INOX A2 M8");
  a->SSTab1->setCurrentIndex(0);
  EXPECT_FALSE(a->LockFlag());
  EXPECT_EQ(valore("SELECT DESCRIZION FROM tbArticoli WHERE NUMERO = $1", {qlonglong(dado)}).toString(), QString("DADO INOX A2 M8"));
  doppioClicScheda(s);
  EXPECT_EQ(s->SSTab1->tabText(1), QString("Scheda"));
  EXPECT_TRUE(s->LockFlag());
  EXPECT_EQ(s->MaskEdBox38->text(), QString("DADO INOX A2 M8"));  // what the first saved
  // Now the first is refused, naming the second.
  vaiA(a, "DADO-M8");
  a->SSTab1->setCurrentIndex(1);
  boxes->answer(vbOK, "LoginName: BIANCHI\nHostName: PC-MAGAZZINO");
  doppioClicScheda(a);
  EXPECT_FALSE(a->LockFlag());
  a->SSTab1->setCurrentIndex(0);
  s->SSTab1->setCurrentIndex(0);
  EXPECT_FALSE(s->LockFlag());
}

TEST_F(PostazioniTest, ANewArticleIsEditableAtOnceOnSeveralWorkstations) {
  frmPrdArt* a = apriFinestra();
  ASSERT_TRUE(a);
  tool(a, "Crea")->Click();
  ASSERT_EQ(a->SSTab1->currentIndex(), 1);
  EXPECT_EQ(a->SSTab1->tabText(1), QString("Scheda"));
  EXPECT_TRUE(a->LockFlag());
  EXPECT_TRUE(a->MaskEdBox36->isEnabled());
}

TEST_F(PostazioniTest, ADeletionThatMeetsALockedDependantChangesNothing) {
  cn->execute("INSERT INTO tbArtForn (NUMERO, CODICE_CF, NOMINATIVO, CODICE1) VALUES ($1, 2, 'FORNITORE', 'F-1')", {qlonglong(vite)});
  cn->execute("INSERT INTO tbLingArt (NUMERO, LINGUA, DESCRIZIONE) VALUES ($1, 'GR', 'SCREW')", {qlonglong(vite)});
  // The first workstation edits a supplier condition of the article.
  auto forn = std::make_shared<db::Recordset>();
  forn->Open("SELECT * FROM tbArtForn ORDER BY SQZ", InfoCatalogo("ARTICOLI"));
  bool lockA = false;
  int mode = 1;
  QString field = "CODICE1";
  ASSERT_EQ(BlockDBAdo(mode, *forn, field, lockA), 0);

  ASSERT_TRUE(apriFinestra());
  frmPrdArt* s = apriSeconda();
  ASSERT_TRUE(s);
  vaiA(s, "VITE-M8");
  boxes->answer(vbYes, DizionMsg(3));
  boxes->answer(vbOK, "LoginName: ROSSI\nHostName: PC-UFFICIO");
  tool(s, "Cancella")->Click();
  const QVariantList n{qlonglong(vite)};
  EXPECT_EQ(numero("VITE-M8"), vite);
  for (const char* t : {"tbArtForn", "tbLingArt", "tbArt", "tbArt2", "tbArt12"})
    EXPECT_EQ(conta(QString("SELECT count(*) FROM %1 WHERE NUMERO = $1").arg(t), n), 1) << t;
  EXPECT_EQ(s->DatArticol->Recordset()->Value("CODICE").toString(), QString("VITE-M8"));
  EXPECT_TRUE(s->GridArt->isEnabled());

  // The first's card on the article stops it too; once it is left, the deletion goes through.
  int keep = 0;
  ASSERT_EQ(SBlockDBAdo(*forn, keep, lockA), 0);
  frmPrdArt* a = w.data();
  vaiA(a, "VITE-M8");
  a->SSTab1->setCurrentIndex(1);
  doppioClicScheda(a);
  ASSERT_TRUE(a->LockFlag());
  vaiA(s, "VITE-M8");
  boxes->answer(vbYes, DizionMsg(3));
  boxes->answer(vbOK, "LoginName: ROSSI\nHostName: PC-UFFICIO");
  tool(s, "Cancella")->Click();
  EXPECT_EQ(numero("VITE-M8"), vite);
  a->SSTab1->setCurrentIndex(0);
  vaiA(s, "VITE-M8");
  boxes->answer(vbYes, DizionMsg(3));
  tool(s, "Cancella")->Click();
  EXPECT_EQ(numero("VITE-M8"), 0);
  for (const char* t : {"tbArtForn", "tbLingArt", "tbArt", "tbArt2", "tbArt12"})
    EXPECT_EQ(conta(QString("SELECT count(*) FROM %1 WHERE NUMERO = $1").arg(t), n), 0) << t;
}

// A row held by a session outside the program (psql, another tool) keeps the
// deletion waiting only as long as the lock wait lasts: then the lock report names
// it, and nothing is deleted.
TEST_F(PostazioniTest, ADeletionMeetingARowHeldOutsideTheProgramEndsInTheLockReport) {
  // This deletion waits by design: a short wait of its own, and no bound on the clock.
  db::LockWaitMs = 500;
  db::DrainPool();
  // The other program, in a thread of its own as in a process of its own.
  db::ConnectionInfo outside = InfoCatalogo("ARTICOLI");
  outside.applicationName = QStringLiteral("psql");
  std::mutex m;
  std::condition_variable cv;
  bool holding = false, done = false;
  std::thread psql([&] {
    db::Connection c;
    c.open(outside);
    c.execute("BEGIN");
    c.execute("SELECT * FROM tbArticoli WHERE NUMERO = $1 FOR UPDATE", {qlonglong(vite)});
    std::unique_lock<std::mutex> l(m);
    holding = true;
    cv.notify_all();
    cv.wait(l, [&] { return done; });
    c.execute("ROLLBACK");
  });
  {
    std::unique_lock<std::mutex> l(m);
    cv.wait(l, [&] { return holding; });
  }

  frmPrdArt* a = apriFinestra();
  ASSERT_TRUE(a);
  vaiA(a, "VITE-M8");
  boxes->answer(vbYes, DizionMsg(3));
  boxes->answer(vbOK, "LoginName: psql");
  tool(a, "Cancella")->Click();
  EXPECT_TRUE(boxes->boxes().last().text.startsWith(DizionMsg(87)));
  EXPECT_EQ(numero("VITE-M8"), vite);
  for (const char* t : {"tbArt", "tbArt2", "tbArt12"})
    EXPECT_EQ(conta(QString("SELECT count(*) FROM %1 WHERE NUMERO = $1").arg(t), {qlonglong(vite)}), 1) << t;
  {
    std::lock_guard<std::mutex> l(m);
    done = true;
  }
  cv.notify_all();
  psql.join();
}

// Two workstations creating and duplicating at the same moment never propose the
// same code: both take the article numbering lock before they build one.
TEST_F(PostazioniTest, CreaAndDuplicaAtOnceGiveTwoCodes) {
  const db::ConnectionInfo info = InfoCatalogo("ARTICOLI");
  QStringList made;
  std::mutex m;
  const ContestoDitta ditta = ContestoDaGlobali();
  auto crea = [&] {
    db::Connection c;
    c.open(info);
    for (int i = 0; i < 15; ++i) {
      db::Transaction tx(c);
      const long n = ProssimoNumeroArticolo(c);
      QString code = CodiceBase(ditta, n);
      AutoCodArt(ditta, code, n);
      NuovoArticolo a;
      a.codice = code;
      InserisciArticolo(c, ditta, n, a);
      tx.commit();
      std::lock_guard<std::mutex> l(m);
      made.append(code);
    }
  };
  auto duplica = [&] {
    db::Connection c;
    c.open(info);
    for (int i = 0; i < 15; ++i) {
      db::Transaction tx(c);
      const long n = ProssimoNumeroArticolo(c);
      const QString code = CodiceDuplicato(ditta, n);
      ASSERT_FALSE(code.isEmpty());
      ASSERT_FALSE(CodiceUsato(c, code)) << code.toStdString();
      DuplicaArticolo(c, ditta, dado, n, code);
      tx.commit();
      std::lock_guard<std::mutex> l(m);
      made.append(code);
    }
  };
  std::thread x(crea), y(duplica);
  x.join();
  y.join();
  EXPECT_EQ(made.size(), 30);
  EXPECT_EQ(QSet<QString>(made.begin(), made.end()).size(), 30);
  EXPECT_EQ(conta("SELECT count(*) FROM tbArticoli"), conta("SELECT count(DISTINCT CODICE) FROM tbArticoli"));
}

TEST_F(PostazioniTest, CreaOnBothWorkstationsAtOnceGivesTwoArticles) {
  // Each workstation's "Crea" on its own connection, started together.
  const db::ConnectionInfo a = InfoCatalogo("ARTICOLI");
  const ContestoDitta ditta = ContestoDaGlobali();
  db::ConnectionInfo b = a;
  b.applicationName = db::ApplicationName("BIANCHI", "PC-MAGAZZINO");
  std::latch start(2);
  ArticoloCreato made[2];
  QString failed[2];
  const auto crea = [&](int i, db::ConnectionInfo info) {
    try {
      db::Connection c;
      c.open(info);
      start.arrive_and_wait();
      made[i] = CreaArticolo(c, ditta, 0);
    } catch (const MorvoError& e) {
      failed[i] = e.description();
    }
  };
  std::thread one(crea, 0, a), two(crea, 1, b);
  one.join();
  two.join();
  ASSERT_TRUE(failed[0].isEmpty()) << failed[0].toStdString();
  ASSERT_TRUE(failed[1].isEmpty()) << failed[1].toStdString();
  EXPECT_NE(made[0].numero, made[1].numero);
  EXPECT_NE(made[0].codice, made[1].codice);
  for (const ArticoloCreato& m : made) {
    EXPECT_EQ(numero(m.codice), m.numero) << m.codice.toStdString();
    EXPECT_EQ(conta("SELECT count(*) FROM tbArt12 WHERE NUMERO = $1", {qlonglong(m.numero)}), 1);
  }
  // And through the windows, one after the other: the second gets the next code.
  frmPrdArt* first = apriFinestra();
  ASSERT_TRUE(first);
  tool(first, "Crea")->Click();
  const QString c1 = first->MaskEdBox36->text();
  frmPrdArt* second = apriSeconda();
  ASSERT_TRUE(second);
  tool(second, "Crea")->Click();
  EXPECT_NE(second->MaskEdBox36->text(), c1);
  EXPECT_GT(numero(second->MaskEdBox36->text()), numero(c1));
}

TEST_F(PostazioniTest, AnEditOnOneAndADeletionOnTheOtherGiveTheLockReportAtOnce) {
  frmPrdArt* a = apriFinestra();
  ASSERT_TRUE(a);
  vaiA(a, "DADO-M8");
  a->SSTab1->setCurrentIndex(1);
  doppioClicScheda(a);
  ASSERT_TRUE(a->LockFlag());
  frmPrdArt* s = apriSeconda();
  ASSERT_TRUE(s);
  vaiA(s, "DADO-M8");
  boxes->answer(vbYes, DizionMsg(3));
  boxes->answer(vbOK, "LoginName: ROSSI\nHostName: PC-UFFICIO");
  const auto started = std::chrono::steady_clock::now();
  tool(s, "Cancella")->Click();
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
  EXPECT_TRUE(boxes->boxes().last().text.startsWith(DizionMsg(87)));
  EXPECT_EQ(numero("DADO-M8"), dado);
  EXPECT_TRUE(s->GridArt->isEnabled());
  EXPECT_TRUE(tool(s, "Cancella")->Enabled());
}

}  // namespace
