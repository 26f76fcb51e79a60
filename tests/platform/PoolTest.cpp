#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <poll.h>

#include "platform/db/Pool.h"
#include "schema/Schema.h"
#include "tests/support/TestCluster.h"

using namespace morvo;
using namespace morvo::db;

namespace {

// The catalogs are schemas of one database, and the pool hands out one connection for
// any of them: each holder must still read its own catalog's tables.
class PoolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DrainPool();
    name = test::CreateTestDatabase();
    articoli = test::ClusterInfo(name, "ARTICOLI");
    varie = test::ClusterInfo(name, "VARIE");
    counter.open(test::ClusterInfo(name));
    counter.executeScript(
        "CREATE TABLE articoli.tbPool (QUALE text); INSERT INTO articoli.tbPool VALUES ('articoli');"
        "CREATE TABLE varie.tbPool (QUALE text); INSERT INTO varie.tbPool VALUES ('varie');");
  }
  void TearDown() override {
    counter.close();
    DrainPool();
    test::DropTestDatabase(name);
  }
  static QString quale(Connection& c) { return c.execute("SELECT QUALE FROM tbPool").text(0, 0); }
  // The sessions open on the test database besides the counting one.
  int sessions() {
    return counter
        .execute("SELECT count(*) FROM pg_stat_activity WHERE datname = $1 AND pid <> pg_backend_pid()", {name})
        .value(0, 0)
        .toInt();
  }
  QString name;
  ConnectionInfo articoli, varie;
  Connection counter;
};

TEST_F(PoolTest, CatalogsShareAConnectionAndEachReadsItsOwnTables) {
  int pid = 0;
  {
    auto a = Acquire(articoli);
    pid = a->backendPid();
    EXPECT_EQ(quale(*a), "articoli");
  }
  {
    auto v = Acquire(varie);
    EXPECT_EQ(v->backendPid(), pid);
    EXPECT_EQ(v->DefaultDatabase(), "VARIE");
    EXPECT_EQ(quale(*v), "varie");
    // A statement that moves the search path itself: the connection still goes back
    // working in its own catalog.
    v->execute("SELECT set_config('search_path', 'articoli', false)");
  }
  {
    auto v = Acquire(varie);
    EXPECT_EQ(v->backendPid(), pid);
    EXPECT_EQ(quale(*v), "varie");
  }
  {
    auto a = Acquire(articoli);
    EXPECT_EQ(a->backendPid(), pid);
    EXPECT_EQ(a->DefaultDatabase(), "ARTICOLI");
    EXPECT_EQ(quale(*a), "articoli");
    // Two holders at once: a connection each, each in its catalog.
    auto v = Acquire(varie);
    EXPECT_NE(v->backendPid(), pid);
    EXPECT_EQ(quale(*v), "varie");
    EXPECT_EQ(quale(*a), "articoli");
  }
  DrainPool();
  {
    auto a = Acquire(articoli);
    pid = a->backendPid();
  }
  // A catalog the database does not have is refused as a new connection refuses it;
  // the idle connection asked for it is left as it was.
  ConnectionInfo missing = test::ClusterInfo(name, "ARTICOLI002");
  try {
    Acquire(missing);
    ADD_FAILURE() << "a missing catalog was given a connection";
  } catch (const MorvoError& e) {
    EXPECT_EQ(e.number(), DB_E_ERRORSINCOMMAND);
    EXPECT_EQ(e.nativeError(), 4060);
  }
  auto a = Acquire(articoli);
  EXPECT_EQ(a->backendPid(), pid);
  EXPECT_EQ(a->DefaultDatabase(), "ARTICOLI");
  EXPECT_EQ(quale(*a), "articoli");
}

TEST_F(PoolTest, AScriptOfTheSchemaLeavesAPooledConnectionInItsCatalog) {
  int pid = 0;
  {
    auto a = Acquire(articoli);
    pid = a->backendPid();
  }
  // The connection opened for one catalog now works in another; the yearly tables'
  // scripts set their own search path and must put this one back, not the one the
  // connection was opened with.
  auto v = Acquire(varie);
  ASSERT_EQ(v->backendPid(), pid);
  schema::CreateYear(*v, "001", "49");
  EXPECT_EQ(v->execute("SELECT current_setting('search_path')").text(0, 0), "varie,morvo,public");
  EXPECT_EQ(quale(*v), "varie");
}

// A connection's return costs no wait: its reset goes out as it comes back, and its
// answer, there by the time the connection is handed out again, is read then.
TEST_F(PoolTest, AReturnedConnectionIsResetWithoutAWait) {
  Connection* raw = nullptr;
  qint64 trips = 0;
  {
    auto a = Acquire(articoli);
    raw = a.get();
    a->execute("SET work_mem = '7MB'");
    a->execute("SELECT set_config('search_path', 'varie', false)");
    trips = a->roundTrips();
  }
  EXPECT_EQ(raw->roundTrips(), trips) << "the return waited for the server";
  // Until the server has answered the reset.
  PGconn* h = raw->handle();
  while (PQconsumeInput(h) && PQisBusy(h)) {
    pollfd pfd{PQsocket(h), POLLIN, 0};
    poll(&pfd, 1, 1000);
  }
  auto a = Acquire(articoli);
  ASSERT_EQ(a.get(), raw);
  EXPECT_EQ(a->roundTrips(), trips) << "the same catalog, the answer already there: no wait";
  EXPECT_TRUE(a->execute("SELECT setting = reset_val FROM pg_settings WHERE name = 'work_mem'").value(0, 0).toBool());
  EXPECT_EQ(quale(*a), "articoli");
}

TEST_F(PoolTest, ConnectionsOpenedAheadServeTheFirstHolders) {
  OpenAhead(articoli, 2);
  auto a = Acquire(articoli);
  auto v = Acquire(varie);
  EXPECT_EQ(quale(*a), "articoli");
  EXPECT_EQ(quale(*v), "varie");
  // Both came from those opened ahead: none was opened besides them.
  EXPECT_EQ(sessions(), 2);
  a.reset();
  v.reset();
  EXPECT_EQ(PooledCount(), 2);
}

// What a connection opened ahead runs first is only a head start: one that fails
// leaves the connection as usable as the others.
TEST_F(PoolTest, AConnectionOpenedAheadRunsItsWarmUpAndServesEvenWhenItFailed) {
  OpenAhead(articoli, 1, {"SELECT * FROM articoli.tbNonEsiste LIMIT 0", "SELECT * FROM articoli.tbPool LIMIT 0"});
  auto a = Acquire(articoli);
  EXPECT_EQ(sessions(), 1);
  EXPECT_GE(a->statementsRun(), 2) << "the warm-up ran on it";
  EXPECT_FALSE(a->inTransaction());
  EXPECT_EQ(quale(*a), "articoli");
}

}  // namespace
