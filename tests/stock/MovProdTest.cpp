// The heads of production movements: every column for the causes of production,
// with and without the fiscal register and a batch; their numbers, inside the
// caller's transaction and from two workstations at once.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

#include "core/engine/ContestoDitta.h"
#include "core/windows/MdErr.h"
#include "core/engine/MdConn.h"
#include "core/engine/MdDiz.h"
#include "core/engine/Globals.h"
#include "platform/db/Pool.h"
#include "platform/db/Transaction.h"
#include "schema/Schema.h"
#include "stock/engine/MdMovProd.h"
#include "tests/stock/StockTest.h"
#include "tests/support/AttesaBlocco.h"

using namespace morvo;

namespace {

// Writes the heads of production movements through EsegueDistMv and reads the stored rows back to
// check them. The tests reach it through mv, which also passes the returned error to VisErrore, so
// the recorded boxes show what a user would be told. Heads are written on the pooled connection
// cn, alone or inside a db::Transaction opened by the test, and testa reads one back by its
// NUMERO_DOC. The globals CnfFiscMg and AnnoSfx steer the result, so a test sets them before it
// writes.
class MovProdTest : public test::StockTest {
 protected:
  void SetUp() override {
    StockTest::SetUp();
    // Taken after the base set-up and given back before the base tear-down, so cn lives strictly
    // inside the base fixture's lifetime.
    cn = db::Acquire(InfoCatalogo("MOVIMENT"));
  }
  void TearDown() override {
    cn.reset();
    StockTest::TearDown();
  }
  // Writes a head of cause 12 for load 15 on `c`.
  int scrivi(db::Connection& c, TestaMovimento& t, long cause = 12, const QString& batch = QString()) {
    // Dates are ddmmyy text. The Null warehouse and the empty log callback keep these calls to the
    // plainest head.
    return mv(c, cause, "CARICO DA PRODUZIONE", "150324", QVariant(), batch, "15", "PL", {}, t);
  }
  // The head as production writes it: a failure handed back is told.
  int mv(db::Connection& c, long cause, const QString& desc, const QString& data, const QVariant& deposito, const QString& lotto,
         const QString& rif, const QString& rifCL, const std::function<void(const QString&)>& log, TestaMovimento& t) {
    Errore errore;
    // The context is rebuilt from the globals on each call, which is why a change of CnfFiscMg or
    // AnnoSfx between two writes takes effect at once.
    const int r = EsegueDistMv(c, ContestoDaGlobali(), cause, desc, data, deposito, lotto, rif, rifCL, log, t, errore);
    // Runs after a success too, with an Errore nobody filled; the tests that expect no boxes rely
    // on this showing nothing.
    VisErrore(errore);
    return r;
  }
  db::Result testa(long numeroDoc) {
    auto c = connect("MOVIMENT");
    // The table name is fixed to year 24, so heads written under another suffix are not found
    // here. The cast is needed because a long converts ambiguously to QVariant.
    return c->execute("SELECT * FROM tbMov24 WHERE NUMERO_DOC = $1", {qlonglong(numeroDoc)});
  }
  std::shared_ptr<db::Connection> cn;
};

// Inputs come first, then the expected columns. The rows are brace-initialised by position, so a
// member added or moved here shifts the whole table. In the QVariant members a null expects SQL
// NULL, while "" expects a stored empty text.
struct Caso {
  const char* nome;
  long causa;
  bool fiscale;
  const char* lotto;
  const char* rifCL;
  // Expected: FATTFORN, RIFERIM (null for none), NOTE, FISCMG, CLFR_CAUS, TIPO_CAUS, DESC_CAUS.
  QVariant fattforn, riferim, note;
  int fiscmg;
  QVariant clfr, tipo, desc;
};

// Takes the wording from the same dictionary as the code under test, so a changed message text
// does not break the table; the batch follows it directly.
QVariant m(int n, const QString& tail = QString()) { return DizionMsg(n) + tail; }

// A column as expected: Null for a null expectation, the same text otherwise.
::testing::AssertionResult colonna(const char* col, const QVariant& got, const QVariant& want) {
  // Null is compared before the text because a null QVariant also gives an empty string; without
  // this, NULL and '' in CLFR_CAUS would pass for each other.
  const bool same = want.isNull() ? got.isNull() : !got.isNull() && got.toString() == want.toString();
  if (same) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << col << ": " << (got.isNull() ? "NULL" : got.toString().toStdString()) << " instead of "
                                       << (want.isNull() ? "NULL" : want.toString().toStdString());
}

TEST_F(MovProdTest, EveryColumnOfTheHeadByCauseRegisterAndBatch) {
  const QVariant null;
  // With the register on, causes 11 and 12 give FATTFORN "80-" plus the reference (80-15), NOTE
  // "FW-DOC. " plus rifCL, and a Null RIFERIM even when there is a batch. In the other rows a
  // batch decides: L24-7 gives FATTFORN 15 and message 1130 followed by L24-7, and no batch leaves
  // both Null. Cause 100 ignores the register, and cause 9 gets neither kind nor description.
  const Caso casi[] = {
      {"load with a batch", 12, false, "L24-7", "PP", "15", m(1130, "L24-7"), m(1081), 0, "", "C", "CARICO DA PRODUZIONE"},
      {"load without a batch", 12, false, "", "PL", null, null, m(1081), 0, "", "C", "CARICO DA PRODUZIONE"},
      {"unload with a batch", 11, false, "L1", "PL", "15", m(1130, "L1"), m(1081), 0, "", "S", "CARICO DA PRODUZIONE"},
      {"register load", 12, true, "", "PL", "80-15", null, "FW-DOC. PL", 1, "", "C", "CARICO DA PRODUZIONE"},
      {"register unload with a batch", 11, true, "L1", "PP", "80-15", null, "FW-DOC. PP", 1, "", "S", "CARICO DA PRODUZIONE"},
      {"release under the register is a plain one", 100, true, "L1", "PL", "15", m(1130, "L1"), m(1081), 0, "X", "S",
       "CARICO DA PRODUZIONE"},
      {"release without a batch", 100, false, "", "PL", null, null, m(1081), 0, "X", "S", "CARICO DA PRODUZIONE"},
      {"another cause has no description or kind", 9, true, "", "PL", null, null, m(1081), 0, "", null, null},
  };
  // The cases share one year table, so the numbers must run from 1 to 8 without gaps, whatever the
  // cause.
  long numero = 0;
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    CnfFiscMg = c.fiscale;
    TestaMovimento t;
    ASSERT_EQ(mv(*cn, c.causa, "CARICO DA PRODUZIONE", "150324", QVariant(), c.lotto, "15", c.rifCL, {}, t), 0);
    EXPECT_EQ(t.NUMERO, ++numero);
    const db::Result r = testa(t.NUMERO_DOC);
    ASSERT_EQ(r.rows(), 1);
    const auto v = [&](const char* col) { return r.value(0, r.column(col)); };
    EXPECT_EQ(v("NUMERO").toLongLong(), numero);
    EXPECT_TRUE(colonna("FATTFORN", v("FATTFORN"), c.fattforn));
    EXPECT_TRUE(colonna("RIFERIM", v("RIFERIM"), c.riferim));
    EXPECT_TRUE(colonna("NOTE", v("NOTE"), c.note));
    EXPECT_EQ(v("FISCMG").toInt(), c.fiscmg);
    EXPECT_TRUE(colonna("CLFR_CAUS", v("CLFR_CAUS"), c.clfr));
    EXPECT_TRUE(colonna("TIPO_CAUS", v("TIPO_CAUS"), c.tipo));
    EXPECT_TRUE(colonna("DESC_CAUS", v("DESC_CAUS"), c.desc));
    EXPECT_EQ(v("CODICE_CAUS").toLongLong(), c.causa);
    // What every head carries.
    EXPECT_EQ(v("DATA").toString(), QString("150324"));
    EXPECT_EQ(v("CODICE_CF").toInt(), 0);
    EXPECT_EQ(v("NOMIN_CF").toString(), QString(""));
    // The comparison above would also accept NULL, which reads as an empty string; this proves
    // that an empty text is stored.
    EXPECT_FALSE(v("NOMIN_CF").isNull());
    EXPECT_EQ(v("PREZZ_LIST").toString(), QString("1"));
    EXPECT_EQ(v("DEPOSITO").toInt(), 0);
    EXPECT_EQ(v("RICARSCON").toInt(), 1);
    EXPECT_EQ(v("CNT").toInt(), 0);
    EXPECT_EQ(v("CODICE_MRC").toInt(), 0);
    EXPECT_EQ(v("ALIQCOD").toInt(), 22);
    EXPECT_DOUBLE_EQ(v("PERC_IVA").toDouble(), 22);
    EXPECT_DOUBLE_EQ(v("PERC_IND").toDouble(), 0);
    EXPECT_EQ(v("ALIQIVA").toString(), Fisso("IVA 22%", 30));
    EXPECT_EQ(v("VALUTA").toString(), QString("EURO"));
    EXPECT_DOUBLE_EQ(v("CAMBIO").toDouble(), 1);
    EXPECT_EQ(v("NUMDEC").toInt(), 2);
  }
  EXPECT_TRUE(boxes->boxes().isEmpty());
}

TEST_F(MovProdTest, TheWarehouseIsWrittenOnlyFromTheSecondOn) {
  const struct {
    // Null, 0 and -1 are expected as 0, and 2 is kept as it is.
    QVariant deposito;
    int atteso;
  } casi[] = {{QVariant(), 0}, {0, 0}, {-1, 0}, {2, 2}};
  for (const auto& c : casi) {
    TestaMovimento t;
    ASSERT_EQ(mv(*cn, 11, "SCARICO PER PRODUZIONE", "150324", c.deposito, "", "7", "PL", {}, t), 0);
    EXPECT_EQ(testa(t.NUMERO_DOC).value(0, testa(t.NUMERO_DOC).column("DEPOSITO")).toInt(), c.atteso)
        << c.deposito.toString().toStdString();
  }
}

TEST_F(MovProdTest, TheFirstHeadOfAYearIsOneThenTheNewestPlusOne) {
  TestaMovimento t;
  ASSERT_EQ(scrivi(*cn, t), 0);
  EXPECT_EQ(t.NUMERO, 1);
  // A movement typed meanwhile with a higher number.
  exec("MOVIMENT", "INSERT INTO tbMov24 (NUMERO) VALUES (41)");
  // The next number follows from what the table holds, not from a counter in memory: after 1 and
  // the typed 41 it is 42.
  ASSERT_EQ(scrivi(*cn, t), 0);
  EXPECT_EQ(t.NUMERO, 42);
  // Another year starts again.
  schema::CreateYear(*admin, "001", "25");
  // The suffix picks the table, so the tables of year 25 have to exist before it changes. The
  // empty tbMov25 then starts again from 1.
  AnnoSfx = "25";
  ASSERT_EQ(scrivi(*cn, t), 0);
  EXPECT_EQ(t.NUMERO, 1);
  EXPECT_EQ(conta("MOVIMENT", "SELECT count(*) FROM tbMov25"), 1);
}

TEST_F(MovProdTest, TheHeadAndTheCallersRowsGoTogetherOrNotAtAll) {
  QString progress = "Evasione carico 15";
  TestaMovimento t;
  {
    // The head joins the transaction already open on cn. Leaving the block without commit() rolls
    // back both the head and the row that refers to it.
    db::Transaction tx(*cn);
    ASSERT_EQ(mv(*cn, 12, "CARICO DA PRODUZIONE", "150324", QVariant(), "", "15", "PL", [&](const QString& riga) { progress += riga; }, t), 0);
    cn->execute("INSERT INTO tbMovv24 (NUMERO_DOC, CODICE) VALUES ($1, 'ART-1')", {qlonglong(t.NUMERO_DOC)});
    // Not committed: the caller stops.
  }
  EXPECT_EQ(conta("MOVIMENT", "SELECT count(*) FROM tbMov24"), 0);
  EXPECT_EQ(conta("MOVIMENT", "SELECT count(*) FROM tbMovv24"), 0);
  // The progress text is plain memory, so the rollback does not take it back. The logged line
  // brings its own line break and indent.
  EXPECT_EQ(progress, QString("Evasione carico 15\n  Warehouse Mov.: CARICO DA PRODUZIONE"));
  {
    db::Transaction tx(*cn);
    ASSERT_EQ(scrivi(*cn, t), 0);
    cn->execute("INSERT INTO tbMovv24 (NUMERO_DOC, CODICE) VALUES ($1, 'ART-1')", {qlonglong(t.NUMERO_DOC)});
    tx.commit();
  }
  // The rolled-back head is no longer in the table the number is derived from, so 1 is given out
  // again.
  EXPECT_EQ(t.NUMERO, 1) << "the number of the head rolled back is free again";
  EXPECT_EQ(conta("MOVIMENT", "SELECT count(*) FROM tbMovv24 v JOIN tbMov24 m ON m.NUMERO_DOC = v.NUMERO_DOC"), 1);
}

TEST_F(MovProdTest, AHeadThatCannotBeWrittenLeavesNothingAndTheCallersWorkStands) {
  exec("MOVIMENT",
       "CREATE FUNCTION morvo_prova_guasto() RETURNS trigger LANGUAGE plpgsql AS "
       "$$ BEGIN RAISE EXCEPTION 'guasto'; END $$");
  // The WHEN clause limits the failure to the date 999999, so the insert itself fails for that
  // head and other heads are written normally.
  exec("MOVIMENT",
       "CREATE TRIGGER guasto BEFORE INSERT ON tbMov24 FOR EACH ROW WHEN (NEW.DATA = '999999') EXECUTE FUNCTION morvo_prova_guasto()");
  TestaMovimento t;
  {
    db::Transaction tx(*cn);
    // After an error PostgreSQL refuses further work in a transaction unless it goes back to a
    // savepoint. This row can therefore survive the commit below only if the failed head is undone
    // on its own.
    cn->execute("INSERT INTO tbMovv24 (NUMERO_DOC, CODICE) VALUES (0, 'GIA-SCRITTA')");
    // The report waits for the caller's transaction to end.
    boxes->answer(vbOK, "Sect. EsegueDistMv() - (" + msg(1090) + ": 12/15)");
    EXPECT_EQ(mv(*cn, 12, "CARICO DA PRODUZIONE", "999999", QVariant(), "", "15", "PL", {}, t), -1);
    // mv has already called VisErrore here, yet nothing is shown: a box waiting for the user would
    // keep the transaction and its locks open. It appears once the commit has ended the
    // transaction.
    EXPECT_TRUE(boxes->boxes().isEmpty());
    tx.commit();
  }
  EXPECT_EQ(boxes->boxes().size(), 1);
  EXPECT_EQ(conta("MOVIMENT", "SELECT count(*) FROM tbMov24"), 0);
  EXPECT_EQ(conta("MOVIMENT", "SELECT count(*) FROM tbMovv24"), 1);

  // A year suffix that is no year names no table.
  AnnoSfx = "2'";
  boxes->answer(vbOK, "Sect. EsegueDistMv()");
  // No transaction is open this time, so the box comes at once and the count rises to 2.
  EXPECT_EQ(scrivi(*cn, t), -1);
  EXPECT_EQ(boxes->boxes().size(), 2);
}

TEST_F(MovProdTest, TwoWorkstationsWritingAtOnceGetDifferentNumbers) {
  // Read once, so that the second workstation finds the texts at hand.
  for (int n : {1081, 1090, 1130}) DizionMsg(n);
  come("BIANCHI", "PC-MAGAZZINO");
  // Read between the two changes of user, so the second connection carries the identity of BIANCHI
  // while the test goes on as ROSSI.
  const db::ConnectionInfo other = InfoCatalogo("MOVIMENT");
  come("ROSSI", "PC-UFFICIO");
  TestaMovimento a, b;
  // Neither 0 nor -1, so a thread that never wrote cannot look like a success or a reported
  // failure.
  int rb = 99;
  bool attese = false;
  // Declared outside the block because the join must follow the commit: joined inside, the thread
  // would wait for a number that the open transaction holds back.
  std::thread second;
  {
    db::Transaction tx(*cn);
    // This ASSERT returns from the test on failure, so it has to stand before the thread starts;
    // destroying a thread that was not joined ends the program.
    ASSERT_EQ(scrivi(*cn, a), 0);
    // The second writes while the first has not committed: it waits for the number.
    std::promise<void> started;
    second = std::thread([&] {
      db::Connection c;
      c.open(other);
      // Signalled after the connection is open, so the wait for the lock does not count the time
      // spent connecting.
      started.set_value();
      rb = scrivi(c, b);
    });
    started.get_future().wait();
    // The commit follows only after this wait for the second session to block; committing earlier
    // could let it through without any contention.
    attese = test::AttendeBlocco(other);
    tx.commit();
  }
  second.join();
  EXPECT_TRUE(attese) << "the second workstation never waited for the number";
  // rb and b are written by the thread and may be read only after the join. Had the second not
  // waited, it could not have seen the uncommitted head and would have taken 1 as well.
  EXPECT_EQ(rb, 0);
  EXPECT_EQ(a.NUMERO, 1);
  EXPECT_EQ(b.NUMERO, 2);
  EXPECT_EQ(conta("MOVIMENT", "SELECT count(DISTINCT NUMERO) FROM tbMov24"), 2);
}

}  // namespace
