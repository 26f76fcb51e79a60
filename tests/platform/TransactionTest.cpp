// The one transaction type, the pool that hands out connections as new, record locks
// that cannot leak, and what a recordset writes: whole or not at all, exact, never
// reported as done when nothing was written.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <thread>

#include "platform/db/Pool.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/forms/Modal.h"
#include "platform/forms/MsgBox.h"
#include "tests/support/TestCluster.h"

using namespace morvo;
using namespace morvo::db;

namespace {

class TransactionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    name = test::CreateTestDatabase();
    info = test::ClusterInfo(name, "ARTICOLI");
    cn.open(info);
    cn.executeScript(
        "CREATE TABLE tbA (NUMERO integer PRIMARY KEY, CODICE citext UNIQUE, PREZZO numeric(19,4));"
        "CREATE TABLE tbB (NUMERO integer PRIMARY KEY, QUANTITA double precision CHECK (QUANTITA >= 0));"
        "CREATE TABLE tbNoKey (X integer, PREZZO numeric(19,4));"
        "INSERT INTO tbA VALUES (1, 'A1', 1.5), (2, 'A2', 2.35);"
        "INSERT INTO tbB VALUES (1, 10), (2, 20);");
  }
  void TearDown() override {
    SetBoxService(nullptr);
    cn.close();
    DrainPool();
    test::DropTestDatabase(name);
  }
  int count(const QString& sql) { return cn.execute(sql).value(0, 0).toInt(); }
  QString name;
  ConnectionInfo info;
  Connection cn;
};

// A large import lifts the statement bound for its own transaction alone: the lock
// wait stays bounded, the bound comes back with the transaction's end, committed or
// rolled back, and outside a transaction nothing is lifted.
TEST_F(TransactionTest, AnImportLiftsTheStatementBoundForItsOwnTransactionOnly) {
  Connection op;
  op.open(info);
  const auto valore = [&](const char* nome) { return op.execute(QStringLiteral("SELECT current_setting('%1')").arg(QLatin1String(nome))).text(0, 0); };
  op.execute("SET statement_timeout = 50");
  const QString attesa = valore("lock_timeout"), percorso = valore("search_path");
  ASSERT_NE(attesa, "0");
  for (const bool commit : {true, false}) {
    {
      Transaction tx(op);
      SenzaLimiteTempo(op, commit ? QString("public") : QString());
      EXPECT_EQ(valore("statement_timeout"), "0");
      EXPECT_EQ(valore("lock_timeout"), attesa);
      EXPECT_EQ(valore("search_path"), commit ? QString("public") : percorso);
      if (commit) tx.commit();
    }
    EXPECT_EQ(valore("statement_timeout"), "50ms") << commit;
    EXPECT_EQ(valore("search_path"), percorso) << commit;
  }
  EXPECT_THROW(SenzaLimiteTempo(op), MorvoError);
  EXPECT_EQ(valore("statement_timeout"), "50ms");
}

TEST_F(TransactionTest, ANestedBeginIsASavepointThatNeverCommitsTheCallersWork) {
  Connection op;
  op.open(info);
  {
    Transaction outer(op);
    op.execute("INSERT INTO tbA VALUES (3, 'A3', 1)");
    {
      Transaction inner(op);
      EXPECT_TRUE(inner.nested());
      op.execute("INSERT INTO tbA VALUES (4, 'A4', 1)");
      inner.commit();  // releases the savepoint: nothing is committed yet
    }
    EXPECT_EQ(count("SELECT count(*) FROM tbA"), 2) << "another session sees nothing of it";
    {
      Transaction inner(op);
      op.execute("INSERT INTO tbA VALUES (5, 'A5', 1)");
      // Left without commit: only the inner work goes.
    }
    EXPECT_TRUE(op.inTransaction());
    outer.commit();
  }
  EXPECT_EQ(count("SELECT count(*) FROM tbA"), 4);
  EXPECT_EQ(count("SELECT count(*) FROM tbA WHERE NUMERO = 5"), 0);
  EXPECT_EQ(OpenTransactions(), 0);
  // The old begin-inside-begin commits nothing early either.
  op.BeginTrans();
  op.BeginTrans();
  op.execute("INSERT INTO tbA VALUES (6, 'A6', 1)");
  op.CommitTrans();
  EXPECT_EQ(count("SELECT count(*) FROM tbA WHERE NUMERO = 6"), 0);
  op.RollbackTrans();
  EXPECT_EQ(count("SELECT count(*) FROM tbA WHERE NUMERO = 6"), 0);
}

// BEGIN, SAVEPOINT and RELEASE travel with the next statement: a transaction pays no
// round trip of its own for them, one nothing ran in pays none, and what each level
// keeps or takes back is as before.
TEST_F(TransactionTest, BeginAndSavepointsTravelWithTheNextStatement) {
  Connection op;
  op.open(info);
  qint64 at = op.roundTrips();
  {
    Transaction tx(op);
    EXPECT_TRUE(op.inTransaction());
    EXPECT_EQ(OpenTransactions(), 1);
    Transaction inner(op);
    inner.commit();
    tx.commit();
  }
  EXPECT_EQ(op.roundTrips() - at, 0) << "nothing ran in it";
  EXPECT_FALSE(op.inTransaction());
  EXPECT_EQ(OpenTransactions(), 0);

  at = op.roundTrips();
  {
    Transaction tx(op);
    op.execute("INSERT INTO tbA VALUES (3, 'A3', 1)");  // with the BEGIN
    {
      Transaction inner(op);
      op.execute("INSERT INTO tbA VALUES (4, 'A4', 1)");  // with the savepoint
      inner.commit();
    }
    {
      Transaction inner(op);  // the release before and this savepoint go with the insert
      EXPECT_THROW(op.execute("INSERT INTO tbA VALUES (5, 'A1', 1)"), MorvoError);
    }  // back to the savepoint: one round trip, its release owed
    EXPECT_TRUE(op.inTransaction());
    op.execute("INSERT INTO tbA VALUES (6, 'A6', 1)");
    EXPECT_EQ(count("SELECT count(*) FROM tbA"), 2) << "another session sees nothing yet";
    tx.commit();
  }
  EXPECT_EQ(op.roundTrips() - at, 6) << "five statements and the commit";
  EXPECT_EQ(count("SELECT count(*) FROM tbA"), 5);
  EXPECT_EQ(count("SELECT count(*) FROM tbA WHERE NUMERO = 5"), 0);

  // A savepoint left in a failed transaction fails where it is released, as the
  // caller expects, and going back to it still works.
  op.BeginTrans();
  op.execute("INSERT INTO tbA VALUES (7, 'A7', 1)");
  op.BeginTrans();
  EXPECT_THROW(op.execute("SELECT 1/0"), MorvoError);
  EXPECT_THROW(op.CommitTrans(), MorvoError);
  op.RollbackTrans();
  op.CommitTrans();
  EXPECT_EQ(count("SELECT count(*) FROM tbA WHERE NUMERO = 7"), 1);
}

// One write sent with the connection's next statement.
void Later(Connection& cn, const char* sql, const QVariantList& params = {}) {
  Batch b(cn);
  b.add(QString::fromUtf8(sql), params);
  b.later();
}

// A write sent later travels with the next statement or the commit: it costs no round
// trip of its own, the next statement sees it, a failure of it is the next statement's
// (or the commit's) and nothing of the transaction is kept; going back to a savepoint
// drops what was owed inside it and keeps what came before.
TEST_F(TransactionTest, AWriteSentLaterGoesWithTheNextStatementOrTheCommit) {
  Connection op;
  op.open(info);
  qint64 at = op.roundTrips();
  {
    Transaction tx(op);
    Later(op, "UPDATE tbA SET PREZZO = $1 WHERE NUMERO = $2", {7, 1});
    EXPECT_EQ(op.roundTrips() - at, 0);
    EXPECT_EQ(op.execute("SELECT PREZZO FROM tbA WHERE NUMERO = 1").value(0, 0).toDouble(), 7.0) << "the statement after it sees it";
    Later(op, "UPDATE tbA SET PREZZO = 8 WHERE NUMERO = 2");
    tx.commit();
  }
  EXPECT_EQ(op.roundTrips() - at, 2) << "one statement and the commit";
  EXPECT_EQ(count("SELECT count(*) FROM tbA WHERE NUMERO = 1 AND PREZZO = 7"), 1);
  EXPECT_EQ(count("SELECT count(*) FROM tbA WHERE NUMERO = 2 AND PREZZO = 8"), 1);

  // failing with the commit: the commit fails, nothing of the transaction is kept
  {
    Transaction tx(op);
    op.execute("INSERT INTO tbA VALUES (3, 'A3', 1)");
    Later(op, "UPDATE tbB SET QUANTITA = -1 WHERE NUMERO = 1");
    EXPECT_THROW(tx.commit(), MorvoError);
  }
  EXPECT_FALSE(op.inTransaction());
  EXPECT_EQ(count("SELECT count(*) FROM tbA WHERE NUMERO = 3"), 0);
  EXPECT_EQ(count("SELECT count(*) FROM tbB WHERE QUANTITA < 0"), 0);

  // failing with the next statement: that statement reports it
  {
    Transaction tx(op);
    Later(op, "UPDATE tbB SET QUANTITA = -1 WHERE NUMERO = 2");
    EXPECT_THROW(op.execute("SELECT 1"), MorvoError);
  }
  EXPECT_EQ(count("SELECT count(*) FROM tbB WHERE QUANTITA < 0"), 0);

  // inside a savepoint taken back: the inner write goes, the outer one stays
  {
    Transaction tx(op);
    Later(op, "UPDATE tbA SET PREZZO = 9 WHERE NUMERO = 1");
    {
      Transaction inner(op);
      Later(op, "UPDATE tbA SET PREZZO = 10 WHERE NUMERO = 2");
    }  // left without commit
    tx.commit();
  }
  EXPECT_EQ(count("SELECT count(*) FROM tbA WHERE NUMERO = 1 AND PREZZO = 9"), 1);
  EXPECT_EQ(count("SELECT count(*) FROM tbA WHERE NUMERO = 2 AND PREZZO = 8"), 1);

  // a transaction left open: nothing of it reaches the table
  {
    Transaction tx(op);
    Later(op, "UPDATE tbA SET PREZZO = 11 WHERE NUMERO = 1");
  }
  EXPECT_EQ(count("SELECT count(*) FROM tbA WHERE NUMERO = 1 AND PREZZO = 9"), 1);

  // where statements are kept prepared, the same write owed document after document
  // is prepared once
  {
    ReusedStatements reuse(op);
    const int prima = op.preparedCount();
    for (int volta = 0; volta < 3; ++volta) {
      Transaction tx(op);
      Later(op, "UPDATE tbA SET PREZZO = $1 WHERE NUMERO = 1", {20 + volta});
      tx.commit();
    }
    EXPECT_EQ(op.preparedCount() - prima, 1);
    EXPECT_EQ(count("SELECT count(*) FROM tbA WHERE NUMERO = 1 AND PREZZO = 22"), 1);
  }

  // outside a transaction it is written at once
  Later(op, "UPDATE tbA SET PREZZO = 12 WHERE NUMERO = 1");
  EXPECT_EQ(count("SELECT count(*) FROM tbA WHERE NUMERO = 1 AND PREZZO = 12"), 1);

  // the writes of one batch go together with the next statement, in its round trip;
  // outside a transaction they go at once, together
  for (const bool inTx : {true, false}) {
    std::optional<Transaction> tx;
    if (inTx) tx.emplace(op);
    Batch b(op);
    b.add("UPDATE tbA SET PREZZO = 30 WHERE NUMERO = 1");
    b.add("UPDATE tbA SET PREZZO = 31 WHERE NUMERO = 2");
    const qint64 da = op.roundTrips();
    b.later();
    EXPECT_TRUE(b.empty());
    EXPECT_EQ(op.roundTrips() - da, inTx ? 0 : 1) << inTx;
    EXPECT_EQ(op.execute("SELECT sum(PREZZO) FROM tbA WHERE NUMERO IN (1, 2)").value(0, 0).toDouble(), 61.0) << inTx;
    EXPECT_EQ(op.roundTrips() - da, inTx ? 1 : 2) << inTx;
    if (tx) tx->commit();
  }
  op.execute("UPDATE tbA SET PREZZO = 12 WHERE NUMERO = 1");
  op.execute("UPDATE tbA SET PREZZO = 8 WHERE NUMERO = 2");

  // a row changed by UpdateLater keeps what was set and is written with the commit
  {
    Transaction tx(op);
    Recordset rs;
    rs.OpenParams("SELECT * FROM tbA WHERE NUMERO = $1", {2}, op);
    rs.Resync();  // the table's key is known from here on
    const qint64 prima = op.roundTrips();
    rs.SetValue("PREZZO", 13);
    rs.UpdateLater();
    EXPECT_EQ(op.roundTrips() - prima, 0);
    EXPECT_DOUBLE_EQ(rs.Value("PREZZO").toDouble(), 13.0);
    EXPECT_EQ(rs.Value("CODICE").toString(), QString("A2"));
    tx.commit();
  }
  EXPECT_EQ(count("SELECT count(*) FROM tbA WHERE NUMERO = 2 AND PREZZO = 13"), 1);
}

TEST_F(TransactionTest, CommittingAnAbortedTransactionIsAFailure) {
  Connection op;
  op.open(info);
  Transaction tx(op);
  op.execute("INSERT INTO tbA VALUES (3, 'A3', 1)");
  EXPECT_THROW(op.execute("INSERT INTO tbA VALUES (4, 'A1', 1)"), MorvoError);  // a used code
  EXPECT_THROW(tx.commit(), MorvoError);
  EXPECT_FALSE(op.inTransaction());
  EXPECT_EQ(count("SELECT count(*) FROM tbA"), 2);
  // The raw commit says so too.
  op.BeginTrans();
  EXPECT_THROW(op.execute("SELECT 1/0"), MorvoError);
  EXPECT_THROW(op.CommitTrans(), MorvoError);
}

TEST_F(TransactionTest, LeavingTheScopeOrAnExceptionRollsBack) {
  Connection op;
  op.open(info);
  {
    Transaction tx(op);
    op.execute("UPDATE tbB SET QUANTITA = 0");
  }
  EXPECT_EQ(count("SELECT sum(QUANTITA) FROM tbB"), 30);
  auto work = [&] {
    Transaction tx(op);
    op.execute("UPDATE tbB SET QUANTITA = 0");
    throw MorvoError(ERR_INVALID_CALL, "Test", "half way");
  };
  EXPECT_THROW(work(), MorvoError);  // passes on
  EXPECT_FALSE(op.inTransaction());
  EXPECT_EQ(count("SELECT sum(QUANTITA) FROM tbB"), 30);
}

// The box service refuses, in tests, a box while the thread holds a transaction;
// an action held back for the end of the transaction runs once it has ended.
TEST_F(TransactionTest, NoBoxWhileATransactionIsOpen) {
  auto boxes = std::make_shared<ScriptedBoxes>();
  SetBoxService(boxes);
  Connection op;
  op.open(info);
  bool after = false;
  {
    Transaction tx(op);
    EXPECT_EQ(OpenTransactions(), 1);
    boxes->answer(vbOK);
    MsgBox("Confermi?");
    AfterTransactions([&] { after = true; });
    EXPECT_FALSE(after);
  }
  EXPECT_TRUE(after);
  ASSERT_EQ(boxes->problems().size(), 1);
  EXPECT_TRUE(boxes->problems().first().contains("while a transaction is open"));
  boxes->answer(vbOK);
  MsgBox("Fatto.");
  EXPECT_EQ(boxes->problems().size(), 1);
}

// A modal window waits for the user as a box does: while the thread holds a
// transaction a debug build stops at once, a release build opens nothing.
TEST_F(TransactionTest, NoModalWindowWhileATransactionIsOpen) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  Connection op;
  op.open(info);
  int shown = 0;
  SetModalHook([&](QDialog*) { ++shown; });
  QDialog d;
  {
    Transaction tx(op);
#ifndef QT_NO_DEBUG
    EXPECT_DEATH(ShowModal(&d), "modal window while a transaction is open");
#else
    EXPECT_EQ(ShowModal(&d), int(QDialog::Rejected));
#endif
  }
  EXPECT_EQ(shown, 0);
  ShowModal(&d);  // once it has ended the window opens
  EXPECT_EQ(shown, 1);
  SetModalHook(nullptr);
}

// A connection comes back from the pool as a new one would be: its settings reset;
// one that still holds an advisory lock is closed instead of handed on.
TEST_F(TransactionTest, ThePoolHandsOutConnectionsAsNew) {
  int pid = 0;
  {
    auto c = Acquire(info);
    pid = c->backendPid();
    c->execute("SELECT set_config('search_path', 'moviment', false)");
  }
  {
    auto c = Acquire(info);
    EXPECT_EQ(c->backendPid(), pid) << "the same connection, reused";
    EXPECT_TRUE(c->execute("SELECT current_setting('search_path')").text(0, 0).startsWith("articoli"));
    c->execute("SELECT pg_advisory_lock(4242)");  // taken behind the layer's back
  }
  // The server ends the closed connection's session on its own time.
  int held = 1;
  for (int i = 0; i < 100 && held != 0; ++i) {
    held = count("SELECT count(*) FROM pg_locks WHERE locktype = 'advisory' AND objid = 4242");
    if (held != 0) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  EXPECT_EQ(held, 0) << "a connection holding a lock is closed, and the lock with it";
  auto c = Acquire(info);
  EXPECT_NE(c->backendPid(), pid);

  // A recordset reopened on another catalog lets its old pinned connection go.
  ConnectionInfo other = test::ClusterInfo(name, "MOVIMENT");
  cn.execute("CREATE TABLE moviment.tbA (NUMERO integer PRIMARY KEY, CODICE citext)");
  cn.execute("INSERT INTO moviment.tbA VALUES (9, 'M9')");
  Recordset rs;
  rs.Open("SELECT * FROM tbA ORDER BY NUMERO", info);
  rs.Pin();
  rs.Open("SELECT * FROM tbA ORDER BY NUMERO", other);
  EXPECT_EQ(rs.RecordCount(), 1);
  EXPECT_EQ(rs.Value("CODICE").toString(), QString("M9"));
}

// The hand-back asks the server for a forgotten lock only after a statement that could
// take one outside the lock door; whichever way a session lock was taken, it does not
// outlive the hand-back, and the connection that kept one behind the door's back goes.
TEST_F(TransactionTest, AHandedBackConnectionKeepsNoLockWhicheverWayItWasTaken) {
  struct Case {
    const char* what;
    std::function<void(Connection&)> run;
    bool reused;
  };
  const Case cases[] = {
      {"nothing locked", [](Connection& c) { c.execute("SELECT 1"); }, true},
      {"through the lock door, let go of",
       [](Connection& c) {
         ASSERT_TRUE(c.TryLock(4250));
         c.Unlock(4250);
       },
       true},
      {"a lock of the transaction", [](Connection& c) { c.execute("SELECT pg_try_advisory_xact_lock(4251)"); }, true},
      {"by a statement", [](Connection& c) { c.execute("SELECT pg_advisory_lock(4252)"); }, false},
      {"in capitals, shared", [](Connection& c) { c.execute("SELECT PG_TRY_ADVISORY_LOCK_SHARED(4253)"); }, false},
      {"in a script", [](Connection& c) { c.executeScript("SELECT 1; SELECT pg_advisory_lock(4254)"); }, false},
      {"in a batch",
       [](Connection& c) {
         Batch b(c);
         b.add("SELECT 1");
         b.add("SELECT pg_try_advisory_lock(4255)");
         b.start();
         b.finish();
       },
       false},
      {"taken and let go of by statements",
       [](Connection& c) { c.execute("SELECT pg_advisory_lock(4256), pg_advisory_unlock(4256)"); }, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    DrainPool();
    int pid = 0;
    {
      auto c = Acquire(info);
      pid = c->backendPid();
      k.run(*c);
    }
    auto c = Acquire(info);
    EXPECT_EQ(c->backendPid() == pid, k.reused);
    // A reused session holds nothing; a closed one's locks go when the server ends it.
    int held = 1;
    for (int i = 0; i < 100 && held != 0; ++i) {
      held = count(QStringLiteral("SELECT count(*) FROM pg_locks WHERE locktype = 'advisory' AND objid BETWEEN 4250 AND 4256"));
      if (held != 0) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_EQ(held, 0);
  }
}

// A key leaves the connection's list only once the server released it; a lock that
// cannot be given back closes the connection, which frees it.
TEST_F(TransactionTest, ALockThatCannotBeReleasedDoesNotOutliveTheFailure) {
  Connection a;
  a.open(info);
  ASSERT_TRUE(a.TryLock(77));
  ASSERT_TRUE(a.heldLocks().contains(77));
  // The server ends the session under it (an administrator, a restart).
  cn.execute("SELECT pg_terminate_backend($1)", {a.backendPid()});
  EXPECT_THROW(a.Unlock(77), MorvoError);
  EXPECT_FALSE(a.isOpen());
  EXPECT_TRUE(a.heldLocks().isEmpty());
  Connection b;
  b.open(info);
  EXPECT_TRUE(b.TryLock(77)) << "nobody holds it any more";
}

TEST_F(TransactionTest, AJoinedRowIsWrittenWholeOrNotAtAll) {
  Recordset rs;
  rs.Open("SELECT tbA.NUMERO, tbA.CODICE, tbB.NUMERO AS NB, tbB.QUANTITA FROM tbA JOIN tbB ON tbB.NUMERO = tbA.NUMERO "
          "ORDER BY tbA.NUMERO",
          info);
  rs.SetValue("CODICE", QString("A1-NUOVO"));
  rs.SetValue("QUANTITA", -5.0);  // the second table refuses it
  EXPECT_THROW(rs.Update(), MorvoError);
  EXPECT_EQ(count("SELECT count(*) FROM tbA WHERE CODICE = 'A1-NUOVO'"), 0);
  rs.SetValue("QUANTITA", 5.0);
  rs.Update();
  EXPECT_EQ(count("SELECT count(*) FROM tbA WHERE CODICE = 'A1-NUOVO'"), 1);
  EXPECT_EQ(count("SELECT QUANTITA FROM tbB WHERE NUMERO = 1"), 5);
}

TEST_F(TransactionTest, ADeletionThatMeetsNoRowIsAFailure) {
  Recordset rs;
  rs.Open("SELECT * FROM tbA ORDER BY NUMERO", info);
  cn.execute("DELETE FROM tbA WHERE NUMERO = 1");  // another workstation got there first
  try {
    rs.Delete();
    FAIL() << "a deletion of nothing was reported as done";
  } catch (const MorvoError& e) {
    EXPECT_EQ(e.number(), DB_E_ROWCHANGED);
  }
}

// Amounts keep their decimal value both ways: a row without a key is found again by
// what was read, and a value beyond the column is refused, never cut.
TEST_F(TransactionTest, AmountsAreExactAndNeverCut) {
  cn.execute("INSERT INTO tbNoKey VALUES (1, 1234567.8912), (2, 0.1)");
  Recordset rs;
  rs.Open("SELECT X, PREZZO FROM tbNoKey ORDER BY X", info);
  EXPECT_DOUBLE_EQ(rs.Value("PREZZO").toDouble(), 1234567.8912);
  rs.SetValue("X", 10);
  rs.Update();  // found again by the server's own decimal text
  EXPECT_EQ(count("SELECT count(*) FROM tbNoKey WHERE X = 10 AND PREZZO = 1234567.8912"), 1);
  rs.MoveNext();
  rs.SetValue("PREZZO", 2.35);
  rs.Update();
  EXPECT_EQ(cn.execute("SELECT PREZZO::text FROM tbNoKey WHERE X = 2").text(0, 0), QString("2.3500"));
  Recordset a;
  a.Open("SELECT * FROM tbA ORDER BY NUMERO", info);
  for (double bad : {1e15, -1e16, 99999999999999999999.0}) {
    try {
      a.SetValue("PREZZO", bad);
      FAIL() << "accepted " << bad;
    } catch (const MorvoError& e) {
      EXPECT_EQ(e.number(), DB_E_CANTCONVERTVALUE);
    }
  }
  EXPECT_THROW(a.SetValue("NUMERO", QString("99999999999999999999")), MorvoError);
  EXPECT_EQ(a.EditMode(), adEditNone);
  a.SetValue("PREZZO", 999999999999999.0);  // the largest whole amount the column holds
  a.Update();
}

}  // namespace
