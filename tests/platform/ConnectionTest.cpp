#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <csignal>
#include <functional>
#include <sys/types.h>

#include <sys/wait.h>
#include <unistd.h>

#include "platform/db/Connection.h"
#include "platform/db/PgCluster.h"
#include "tests/support/TestCluster.h"

using namespace morvo;
using namespace morvo::db;

namespace {

class ConnectionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    name = test::CreateTestDatabase();
    cn.open(test::ClusterInfo(name, "VARIE"));
  }
  void TearDown() override {
    cn.close();
    test::DropTestDatabase(name);
  }
  QString name;
  Connection cn;
};

TEST_F(ConnectionTest, ValuesTravelAsParametersWithTheirTypes) {
  cn.execute("CREATE TABLE tbProva (N integer, T citext, D double precision, G date, F smallint, C numeric(19,4))");
  cn.execute("INSERT INTO tbProva VALUES ($1, $2, $3, $4, $5, $6)",
             {7, QString("D'ANGELO; DROP TABLE tbProva --"), 2.5, QDate(2024, 2, 29), true, 12.3456});
  cn.execute("INSERT INTO tbProva VALUES ($1, $2, $3, $4, $5, $6)", {QVariant(), QVariant(), QVariant(), QVariant(), false, 0});
  Result r = cn.execute("SELECT N, T, D, G, F, C FROM tbProva WHERE T = $1", {QString("d'angelo; drop table tbprova --")});
  ASSERT_EQ(r.rows(), 1);  // texts compare without regard to case
  EXPECT_EQ(r.value(0, 0), QVariant(7));
  EXPECT_EQ(r.value(0, 1).toString(), QString("D'ANGELO; DROP TABLE tbProva --"));
  EXPECT_DOUBLE_EQ(r.value(0, 2).toDouble(), 2.5);
  EXPECT_EQ(r.value(0, 3).toDate(), QDate(2024, 2, 29));
  EXPECT_TRUE(r.value(0, 4).toBool());
  EXPECT_DOUBLE_EQ(r.value(0, 5).toDouble(), 12.3456);
  EXPECT_EQ(r.column("t"), 1);
  EXPECT_EQ(r.column("MISSING"), -1);
  Result n = cn.execute("SELECT N, T FROM tbProva WHERE N IS NULL");
  ASSERT_EQ(n.rows(), 1);
  EXPECT_TRUE(n.value(0, 0).isNull());
  EXPECT_EQ(cn.execute("UPDATE tbProva SET F = 1").affected(), 2);
}

TEST_F(ConnectionTest, ServerErrorsBecomeTheNumbersTheProceduresTest) {
  cn.execute("CREATE TABLE tbK (K integer PRIMARY KEY)");
  cn.execute("INSERT INTO tbK VALUES (1)");
  struct Case {
    const char* sql;
    int32_t number;
    const char* state;
    int32_t native;
  } cases[] = {
      {"SELEC 1", DB_E_ERRORSINCOMMAND, "42601", 102},
      {"SELECT * FROM tbNonCe", DB_E_ERRORSINCOMMAND, "42P01", 208},
      {"INSERT INTO tbK VALUES (1)", DB_E_INTEGRITYVIOLATION, "23505", 2627},
      {"SELECT 'x'::integer", DB_E_CANTCONVERTVALUE, "22P02", 0},
      {"SET statement_timeout = 50; SELECT pg_sleep(2)", DB_E_ABORTLIMITREACHED, "57014", -2},
  };
  for (const Case& c : cases) {
    try {
      cn.executeScript(c.sql);
      ADD_FAILURE() << "no error for " << c.sql;
    } catch (const MorvoError& e) {
      EXPECT_EQ(e.number(), c.number) << c.sql;
      ASSERT_EQ(cn.Errors().size(), 1);
      EXPECT_EQ(cn.Errors()[0].sqlState, QString(c.state)) << c.sql;
      EXPECT_EQ(cn.Errors()[0].nativeError, c.native) << c.sql;
    }
    cn.executeScript("RESET statement_timeout");
  }
}

TEST_F(ConnectionTest, OpeningFailuresByKind) {
  ConnectionInfo missing = test::ClusterInfo(name, "ARTICOLI015");
  Connection c;
  try {
    c.open(missing);
    ADD_FAILURE() << "a catalog that does not exist opened";
  } catch (const MorvoError& e) {
    EXPECT_EQ(e.number(), DB_E_ERRORSINCOMMAND);
    EXPECT_EQ(e.nativeError(), 4060);
  }
  ConnectionInfo role = test::ClusterInfo(name);
  role.user = "nessuno";
  EXPECT_THROW(
      {
        try {
          c.open(role);
        } catch (const MorvoError& e) {
          EXPECT_EQ(e.number(), DB_SEC_E_AUTH_FAILED);
          throw;
        }
      },
      MorvoError);
  ConnectionInfo away = test::ClusterInfo(name);
  away.host = "/nonexistent-socket-folder";
  try {
    c.open(away);
    ADD_FAILURE() << "an unreachable server answered";
  } catch (const MorvoError& e) {
    EXPECT_EQ(e.number(), E_FAIL);
    EXPECT_FALSE(e.description().isEmpty());
  }
  EXPECT_FALSE(c.isOpen());
  EXPECT_THROW(c.execute("SELECT 1"), MorvoError);
}

TEST_F(ConnectionTest, ConnectionTextHoldsNoPassword) {
  ConnectionInfo i = test::ClusterInfo(name, "VARIE");
  i.password = "segreto";
  EXPECT_FALSE(i.displayText().contains("segreto"));
  EXPECT_TRUE(i.displayText().contains("catalog=VARIE"));
}

TEST_F(ConnectionTest, TransactionsAndApplicationName) {
  ConnectionInfo i = test::ClusterInfo(name, "VARIE");
  i.applicationName = ApplicationName("ROSSI   ", "PC-UFFICIO");
  Connection c;
  c.open(i);
  EXPECT_EQ(c.execute("SELECT current_setting('application_name')").text(0, 0), QString("ROSSI@PC-UFFICIO"));
  c.execute("CREATE TABLE tbT (K integer)");
  c.BeginTrans();
  EXPECT_TRUE(c.inTransaction());
  c.execute("INSERT INTO tbT VALUES (1)");
  c.RollbackTrans();
  EXPECT_FALSE(c.inTransaction());
  EXPECT_EQ(c.execute("SELECT count(*) FROM tbT").value(0, 0).toInt(), 0);
  QString u, h;
  SplitApplicationName("ROSSI@PC-UFFICIO", u, h);
  EXPECT_EQ(u, QString("ROSSI"));
  EXPECT_EQ(h, QString("PC-UFFICIO"));
}

// Names built at run time: only the shapes the program builds pass, quoted as the
// server folded the created names.
TEST(SafeName, AcceptsOnlyTheShapesTheProgramBuilds) {
  RegisterKnownCatalogs({"articoli([0-9]{3})?", "moviment([0-9]{3})?"});
  RegisterKnownTables({"tbarticoli", "tbmov[0-9]{2}", "tbart(?:[2-9]|[1-9][0-9]{1,2})?"});
  EXPECT_EQ(SafeName("tbMov24"), QString("\"tbmov24\""));
  EXPECT_EQ(SafeName("articoli002.tbArticoli"), QString("\"articoli002\".\"tbarticoli\""));
  EXPECT_EQ(SafeName("tbArt12"), QString("\"tbart12\""));
  EXPECT_EQ(CheckedTableName("ARTICOLI.tbArt"), QString("articoli.tbart"));
  for (const char* bad : {"tb;DROP", "a b", "", "1tb", "x.y.z", "tb'", "tbMov2", "tbMov145", "tbMov0245", "tbMovXX", "tbArt1",
                          "tbNonEsiste", "altro.tbArticoli", "articoli02.tbArticoli", "pg_catalog.pg_authid",
                          "tbArticoli\"; DROP TABLE x; --"})
    EXPECT_THROW(SafeName(bad), MorvoError) << bad;
  EXPECT_FALSE(KnownTable("tbNonDefinita"));
  EXPECT_EQ(SafeColumn("DESCRIZION"), QString("\"descrizion\""));
  for (const char* bad : {"a.b", "x y", "c\"", ""}) EXPECT_THROW(SafeColumn(bad), MorvoError) << bad;
  EXPECT_EQ(QuoteLiteral("D'ANGELO"), QString("'D''ANGELO'"));
}

// The same shapes registered by family, as the program's start registers its names.
TEST(SafeName, FamiliesTakeOnlyTheirOwnSuffixes) {
  RegisterCatalogFamilies({{"vendite", NameSuffix::Company}, {"comune"}});
  RegisterTableFamilies({{"tbfam"}, {"tbfamanno", NameSuffix::Year}, {"tbfamdep", NameSuffix::Warehouse},
                         {"tbfamlib", NameSuffix::BookYear}, {"tbfam9", NameSuffix::Year}});
  struct Case {
    const char* name;
    bool known;
  } cases[] = {
      {"tbFam", true},           {"vendite.tbFam", true},   {"vendite002.tbfam", true}, {"comune.tbfam", true},
      {"comune002.tbfam", false}, {"vendite02.tbfam", false}, {"tbFam24", false},        {"tbFamAnno24", true},
      {"tbFamAnno", false},      {"tbFamAnno2", false},     {"tbFamAnno245", false},   {"tbFamDep", true},
      {"tbFamDep2", true},       {"tbFamDep12", true},      {"tbFamDep999", true},     {"tbFamDep1", false},
      {"tbFamDep02", false},     {"tbFamDep1000", false},   {"tbFamLib224", true},     {"tbFamLib1224", true},
      {"tbFamLib124", false},    {"tbFamLib24", false},     {"tbFamLib024", false},    {"tbFamLib", false},
      {"tbfam924", true},        {"tbfam9", false},         {"tbFam;x", false},        {"altro.tbFam", false},
  };
  for (const Case& c : cases) EXPECT_EQ(KnownTable(c.name), c.known) << c.name;
  EXPECT_EQ(SafeName("vendite002.tbFamDep12"), QString("\"vendite002\".\"tbfamdep12\""));
}

// A private cluster of its own: created, started on a socket in its folder with
// no TCP port, and stopped cleanly.
TEST(PgCluster, PrivateClusterLifecycle) {
  QTemporaryDir tmp("/tmp/morvo-pc-XXXXXX");
  ASSERT_TRUE(tmp.isValid());
  QFile::setPermissions(tmp.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                        QFileDevice::ExeGroup | QFileDevice::ExeOther);
  PgCluster cluster(tmp.path() + "/pg");
  EXPECT_FALSE(cluster.initialised());
  cluster.init(true);
  EXPECT_TRUE(cluster.initialised());
  cluster.start();
  EXPECT_TRUE(cluster.running());
  EXPECT_TRUE(QFileInfo::exists(cluster.socketDir() + "/.s.PGSQL.5432"));
  ConnectionInfo i;
  i.host = cluster.socketDir();
  i.database = "postgres";
  i.user = PgCluster::superUser();
  {
    Connection c;
    c.open(i);
    EXPECT_EQ(c.execute("SHOW listen_addresses").text(0, 0), QString());
  }
  cluster.start();  // already running: nothing happens
  const QString pidFile = cluster.dataDir() + "/postmaster.pid";
  QFile running(pidFile);
  ASSERT_TRUE(running.open(QIODevice::ReadOnly));
  const QByteArray live = running.readAll();
  running.close();
  EXPECT_EQ(live.split('\n').value(7).trimmed(), QByteArray("ready"));
  cluster.stop();
  EXPECT_FALSE(cluster.running());

  // The lock file of a server that died: its number is a process that has ended, or
  // one the system gave to another program since. Neither is a running server, and
  // the cluster starts again.
  const pid_t ended = fork();
  if (ended == 0) _exit(0);
  ASSERT_GT(ended, 0);
  waitpid(ended, nullptr, 0);
  for (const QByteArray& pid : {QByteArray::number(getpid()), QByteArray::number(ended), QByteArray("0"), QByteArray("x")}) {
    QFile stale(pidFile);
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly | QIODevice::Truncate));
    stale.write(pid + live.mid(live.indexOf('\n')));
    stale.close();
    EXPECT_FALSE(cluster.running()) << pid.constData();
  }
  QFile stale(pidFile);
  ASSERT_TRUE(stale.open(QIODevice::WriteOnly | QIODevice::Truncate));
  stale.write(QByteArray::number(ended) + live.mid(live.indexOf('\n')));
  stale.close();
  cluster.start();
  EXPECT_TRUE(cluster.running());
  cluster.stop();
  EXPECT_FALSE(cluster.running());
  cluster.destroy();
  EXPECT_FALSE(QFileInfo::exists(tmp.path() + "/pg"));
}

TEST(PgCluster, InstallationClusterFolder) {
  const QString dir = PrivateClusterDir("/home/u/.local/share/morvo-demo");
  if (RunningAsRoot())
    EXPECT_TRUE(dir.startsWith("/var/lib/morvo/pg-"));
  else
    EXPECT_EQ(dir, QString("/home/u/.local/share/morvo-demo/MORVOW/PGDATA"));
}

}  // namespace

namespace {

TEST_F(ConnectionTest, ReusedStatementsArePreparedOnceAndAnswerAsBefore) {
  cn.execute("CREATE TABLE tbR (K integer PRIMARY KEY, T text)");
  // Outside the scope nothing is kept.
  cn.execute("INSERT INTO tbR VALUES ($1, $2)", {1, QString("uno")});
  EXPECT_EQ(cn.preparedCount(), 0);
  {
    ReusedStatements reuse(cn);
    for (int k = 2; k <= 4; ++k) cn.execute("INSERT INTO tbR VALUES ($1, $2)", {k, QString::number(k)});
    EXPECT_EQ(cn.preparedCount(), 1);
    Result r = cn.execute("SELECT T FROM tbR WHERE K = $1", {3});
    ASSERT_EQ(r.rows(), 1);
    EXPECT_EQ(r.value(0, 0).toString(), QString("3"));
    // Statements the server cannot prepare run as always and are not kept.
    cn.execute("SET application_name = 'prova'");
    EXPECT_EQ(cn.preparedCount(), 2);

    // A failing statement answers with its own error, inside a transaction too.
    struct Case {
      const char* sql;
      QVariantList params;
      const char* state;
      int32_t native;
    } cases[] = {
        {"SELECT * FROM tbNonCe WHERE K = $1", {1}, "42P01", 208},
        {"INSERT INTO tbR VALUES ($1, $2)", {2, QString("doppio")}, "23505", 2627},
        {"SELECT T FROM tbR WHERE K = $1", {QString("x")}, "22P02", 0},
    };
    for (const Case& c : cases) {
      for (bool inTx : {false, true}) {
        if (inTx) cn.BeginTrans();
        try {
          cn.execute(c.sql, c.params);
          ADD_FAILURE() << "no error for " << c.sql;
        } catch (const MorvoError&) {
          ASSERT_EQ(cn.Errors().size(), 1);
          EXPECT_EQ(cn.Errors()[0].sqlState, QString(c.state)) << c.sql << " in a transaction: " << inTx;
          EXPECT_EQ(cn.Errors()[0].nativeError, c.native) << c.sql;
        }
        if (inTx) cn.RollbackTrans();
      }
    }
    EXPECT_EQ(cn.execute("SELECT count(*) FROM tbR").value(0, 0).toLongLong(), 4);

    // A table whose columns change: the statement fails once, then is prepared again.
    cn.execute("SELECT * FROM tbR WHERE K = $1", {1});
    cn.execute("ALTER TABLE tbR ADD COLUMN N integer");
    try {
      cn.execute("SELECT * FROM tbR WHERE K = $1", {1});
    } catch (const MorvoError&) {
      // the server may refuse the prepared form once
    }
    Result again = cn.execute("SELECT * FROM tbR WHERE K = $1", {1});
    EXPECT_EQ(again.columns(), 3);
  }
  // The prepared statements stay for the connection's life, and go with it.
  const int kept = cn.preparedCount();
  EXPECT_GT(kept, 0);
  cn.execute("INSERT INTO tbR VALUES ($1, $2)", {9, QString("nove")});
  EXPECT_EQ(cn.preparedCount(), kept);
  cn.close();
  EXPECT_EQ(cn.preparedCount(), 0);
  cn.open(test::ClusterInfo(name, "VARIE"));
}

}  // namespace

namespace {

// A wait on a lock another session holds ends at the lock wait with the holder
// named, asked on one side connection that the next wait uses again.
TEST_F(ConnectionTest, LockWaitsShareOneProbeAndEndWithTheHolderNamed) {
  ConnectionInfo i = test::ClusterInfo(name, "VARIE");
  i.applicationName = ApplicationName("VERDI", "PC-REPARTO");
  Connection holder;
  holder.open(i);
  holder.execute("SELECT pg_advisory_lock(4242)");
  ConnectionInfo quick = test::ClusterInfo(name, "VARIE");
  quick.lockTimeoutMs = 300;
  Connection waiting;
  waiting.open(quick);
  const int before = ProbeConnectionsOpened();
  for (int k = 0; k < 2; ++k) {
    try {
      waiting.execute("SELECT pg_advisory_lock(4242)");
      FAIL() << "the lock was held";
    } catch (const MorvoError& e) {
      EXPECT_EQ(e.nativeError(), NATIVE_LOCK_TIMEOUT);
      EXPECT_EQ(e.lockHolder().value(1), QString("VERDI"));
      EXPECT_EQ(e.lockHolder().value(2), QString("PC-REPARTO"));
    }
  }
  EXPECT_LE(ProbeConnectionsOpened() - before, 1);
  EXPECT_TRUE(waiting.isOpen());
}

// A server process that stops answering (stopped, as a dead link would leave it) is
// given up after the statement time-out and a few seconds: the statement fails as a
// lost connection, never hangs, and the connection is closed.
TEST_F(ConnectionTest, AServerThatStopsAnsweringIsGivenUpAsALostConnection) {
  ConnectionInfo i = test::ClusterInfo(name, "VARIE");
  i.commandTimeout = 1;
  Connection c;
  c.open(i);
  const int pid = c.backendPid();
  ASSERT_EQ(::kill(pid, SIGSTOP), 0) << "the test needs to stop a server process";
  try {
    c.execute("SELECT 1");
    ADD_FAILURE() << "a stopped server answered";
  } catch (const MorvoError& e) {
    EXPECT_EQ(e.number(), E_FAIL);
  }
  ::kill(pid, SIGCONT);
  EXPECT_FALSE(c.isOpen());
  // A server over the network gets keepalives, a local socket none.
  ConnectionInfo net = i;
  net.host = "db.example.com";
  const LibpqParams p = ToLibpq(net);
  EXPECT_TRUE(p.keys.contains("keepalives_idle"));
  EXPECT_TRUE(p.keys.contains("tcp_user_timeout"));
  ConnectionInfo local = i;
  local.host = "/var/run/postgresql";
  EXPECT_FALSE(ToLibpq(local).keys.contains("tcp_user_timeout"));
}

}  // namespace

namespace {

// A batch is one round trip; each statement keeps its own answer, and after a failed
// one the rest is not run (outside a transaction nothing of the batch is kept).
TEST_F(ConnectionTest, ABatchIsOneRoundTripWithAnAnswerPerStatement) {
  cn.execute("CREATE TABLE tbB (K integer PRIMARY KEY, T text)");
  const qint64 trips = cn.roundTrips(), statements = cn.statementsRun();
  Batch b(cn);
  b.add("INSERT INTO tbB SELECT g, 'r' || g FROM unnest(CAST($1 AS integer[])) g", {QString("{1,2,3}")});
  b.add("UPDATE tbB SET T = $1 WHERE K = $2", {QString("due"), 2});
  b.add("SELECT K, T FROM tbB ORDER BY K");
  std::vector<Result> r = b.run();
  EXPECT_EQ(cn.roundTrips() - trips, 1);
  EXPECT_EQ(cn.statementsRun() - statements, 3);
  ASSERT_EQ(r.size(), 3u);
  EXPECT_EQ(r[0].affected(), 3);
  EXPECT_EQ(r[1].affected(), 1);
  ASSERT_EQ(r[2].rows(), 3);
  EXPECT_EQ(r[2].text(1, 1), QString("due"));
  EXPECT_TRUE(b.empty());

  b.add("INSERT INTO tbB VALUES (10, 'x')");
  b.add("INSERT INTO tbB VALUES (1, 'duplicate')");
  b.add("INSERT INTO tbB VALUES (11, 'y')");
  std::vector<Batch::Answer> a = b.send();
  EXPECT_EQ(b.failed(), 1);
  ASSERT_EQ(a.size(), 3u);
  EXPECT_FALSE(a[0].error);
  ASSERT_TRUE(a[1].error);
  EXPECT_EQ(a[1].error->providerErrors().value(0).sqlState, QString("23505"));
  EXPECT_FALSE(a[2].run);
  EXPECT_EQ(cn.execute("SELECT count(*) FROM tbB").value(0, 0).toLongLong(), 3);
  EXPECT_FALSE(cn.inTransaction());
  EXPECT_THROW(
      {
        b.add("SELECT 1");
        b.add("SELECT * FROM tbMissing");
        b.run();
      },
      MorvoError);
  EXPECT_EQ(b.failed(), 1);
  EXPECT_EQ(cn.execute("SELECT 2").value(0, 0).toInt(), 2);
}

// A record lock found and taken in one round trip is the lock RecordKey and TryLock
// give: another session is refused it, this session holds it once (one release lets
// the other session take it), and the statements sent with it are answered in the same
// round trip whether the lock was given or not.
TEST_F(ConnectionTest, ARecordLockAndItsReadsGoInOneRoundTrip) {
  Connection other;
  other.open(test::ClusterInfo(name, "VARIE"));
  const QString table = "varie.tbprova", key = "7";
  const qint64 expected = RecordKey(cn, table, key);
  qint64 k = 0;
  qint64 trips = cn.roundTrips();
  std::vector<Batch::Answer> answers;
  ASSERT_TRUE(cn.TryLockRecordThen(table, key, k, {{"SELECT $1::int + 1", {1}}, {"SELECT 'b'", {}}}, answers));
  EXPECT_EQ(cn.roundTrips() - trips, 1);
  EXPECT_EQ(k, expected);
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_EQ(answers[0].result.value(0, 0).toInt(), 2);
  EXPECT_EQ(answers[1].result.text(0, 0), QString("b"));
  EXPECT_EQ(cn.heldLocks(), QList<qint64>({expected}));

  // Refused to another session, with the key it was refused.
  qint64 refused = 0;
  trips = other.roundTrips();
  EXPECT_FALSE(other.TryLockRecordThen(table, key, refused, {{"SELECT 3", {}}}, answers));
  EXPECT_EQ(other.roundTrips() - trips, 1);
  EXPECT_EQ(refused, expected);
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0].result.value(0, 0).toInt(), 3);
  EXPECT_TRUE(other.heldLocks().isEmpty());

  // Asked again by the session that holds it: held, and still once on the server.
  EXPECT_TRUE(cn.TryLockRecord(table, key, k));
  EXPECT_EQ(cn.heldLocks().size(), 1);
  cn.Unlock(expected);
  EXPECT_TRUE(other.TryLock(expected));
  other.Unlock(expected);
}

// Under ReusedStatements a batch's statements are prepared on their first run, in the
// same round trip, and reused by the next batch; a statement that fails to prepare is
// its own answer and is not kept, and the rest of the batch is not run.
TEST_F(ConnectionTest, ABatchUnderReusedStatementsIsPreparedOnceInItsRoundTrip) {
  cn.execute("CREATE TABLE tbBP (K integer PRIMARY KEY, T text)");
  const auto serverPrepared = [&](const char* sql) {
    return cn.execute("SELECT count(*) FROM pg_prepared_statements WHERE statement = $1", {QString(sql)}).value(0, 0).toInt();
  };
  {
    ReusedStatements reuse(cn);
    for (int run = 0; run < 2; ++run) {
      const qint64 trips = cn.roundTrips();
      Batch b(cn);
      b.add("INSERT INTO tbBP VALUES ($1, $2)", {run * 10 + 1, QString("a")});
      b.add("INSERT INTO tbBP VALUES ($1, $2)", {run * 10 + 2, QString("b")});
      b.add("SELECT T FROM tbBP WHERE K = $1", {run * 10 + 2});
      b.add("SET application_name = 'lotto'");
      std::vector<Result> r = b.run();
      EXPECT_EQ(cn.roundTrips() - trips, 1) << run;
      ASSERT_EQ(r.size(), 4u);
      EXPECT_EQ(r[1].affected(), 1);
      ASSERT_EQ(r[2].rows(), 1);
      EXPECT_EQ(r[2].text(0, 0), QString("b"));
      EXPECT_EQ(cn.preparedCount(), 2) << run;  // the insert once, the select; not the SET
    }
    struct Case {
      const char* sql;
      const char* state;
      int kept;
    } cases[] = {
        {"SELECT * FROM tbNonCe WHERE K = $1", "42P01", 0},       // refused when prepared
        {"INSERT INTO tbBP VALUES ($1, 'doppio')", "23505", 1},  // refused when run
    };
    for (const Case& c : cases) {
      const int before = cn.preparedCount();
      Batch b(cn);
      b.add("SELECT T FROM tbBP WHERE K = $1", {1});
      b.add(c.sql, {1});
      b.add("INSERT INTO tbBP VALUES ($1, $2)", {99, QString("mai")});
      std::vector<Batch::Answer> a = b.send();
      ASSERT_EQ(a.size(), 3u);
      EXPECT_FALSE(a[0].error);
      EXPECT_EQ(a[0].result.text(0, 0), QString("a"));
      ASSERT_TRUE(a[1].error) << c.sql;
      EXPECT_TRUE(a[1].run);
      EXPECT_EQ(a[1].error->providerErrors().value(0).sqlState, QString(c.state)) << c.sql;
      EXPECT_FALSE(a[2].run);
      EXPECT_EQ(cn.preparedCount() - before, c.kept) << c.sql;
    }
    EXPECT_EQ(cn.execute("SELECT count(*) FROM tbBP WHERE K = 99").value(0, 0).toInt(), 0);

    // A table whose columns change: the batch may fail once, then is prepared again.
    Batch b(cn);
    b.add("SELECT * FROM tbBP WHERE K = $1", {1});
    b.run();
    cn.execute("ALTER TABLE tbBP ADD COLUMN N integer");
    b.add("SELECT * FROM tbBP WHERE K = $1", {1});
    b.send();
    b.add("SELECT * FROM tbBP WHERE K = $1", {1});
    EXPECT_EQ(b.run()[0].columns(), 3);
  }
  // On the server: the insert run four times in two batches prepared once, the
  // statement that failed to prepare not at all.
  EXPECT_EQ(serverPrepared("INSERT INTO tbBP VALUES ($1, $2)"), 1);
  EXPECT_EQ(serverPrepared("SELECT * FROM tbNonCe WHERE K = $1"), 0);
  EXPECT_GE(serverPrepared("SELECT * FROM tbBP WHERE K = $1"), 1);
}

// A batch sent with start() and read with finish() answers as one sent with send():
// one round trip, each statement its own answer, whatever the connection is asked to do
// between the two steps (a statement runs only after the batch's answers are read, and
// finish() then gives them; a closed connection makes them its error), and a started
// batch that is never finished is read when it goes.
TEST_F(ConnectionTest, ABatchSentAndReadInTwoStepsAnswersAsInOne) {
  cn.execute("CREATE TABLE tbDue (K integer PRIMARY KEY, T text)");
  struct Case {
    const char* name;
    // What the caller does while the server answers: the rows of tbDue it then sees
    // (-1: nothing read).
    std::function<int(Connection&)> between;
    int seen;
    bool closed;  // the connection closed between the two steps
  } cases[] = {
      {"nothing between", [](Connection&) { return -1; }, -1, false},
      {"a statement between", [](Connection& c) { return c.execute("SELECT count(*) FROM tbDue").value(0, 0).toInt(); }, 2, false},
      {"a transaction between",
       [](Connection& c) {
         c.BeginTrans();
         c.execute("INSERT INTO tbDue VALUES (100, 'tx')");
         c.CommitTrans();
         return c.execute("SELECT count(*) FROM tbDue").value(0, 0).toInt();
       },
       3, false},
      {"the connection closed between", [](Connection& c) {
         c.close();
         return -1;
       }, -1, true},
  };
  int key = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (!cn.isOpen()) cn.open(test::ClusterInfo(name, "VARIE"));
    cn.execute("DELETE FROM tbDue");
    cn.execute("INSERT INTO tbDue VALUES (0, 'zero')");
    const qint64 trips = cn.roundTrips();
    ++key;
    Batch b(cn);
    b.add("INSERT INTO tbDue VALUES ($1, 'due')", {key});
    b.add("SELECT T FROM tbDue WHERE K = $1", {key});
    b.start();
    EXPECT_TRUE(b.started());
    EXPECT_TRUE(b.empty());
    EXPECT_EQ(cn.roundTrips() - trips, 1);
    // What runs between sees what the batch did: its answers were read first.
    EXPECT_EQ(c.between(cn), c.seen);
    std::vector<Batch::Answer> a = b.finish();
    EXPECT_FALSE(b.started());
    ASSERT_EQ(a.size(), 2u);
    if (c.closed) {
      EXPECT_TRUE(a[0].error);
      EXPECT_TRUE(a[1].error);
      EXPECT_EQ(b.failed(), 0);
      continue;
    }
    EXPECT_FALSE(a[0].error);
    EXPECT_EQ(a[0].result.affected(), 1);
    ASSERT_FALSE(a[1].error);
    ASSERT_EQ(a[1].result.rows(), 1);
    EXPECT_EQ(a[1].result.text(0, 0), QString("due"));
    EXPECT_EQ(b.failed(), -1);
    EXPECT_EQ(cn.execute("SELECT count(*) FROM tbDue WHERE K = $1", {key}).value(0, 0).toInt(), 1);
  }
  if (!cn.isOpen()) cn.open(test::ClusterInfo(name, "VARIE"));

  // A failure on the way is the failed statement's answer, and the rest is not run.
  {
    Batch b(cn);
    b.add("INSERT INTO tbDue VALUES (500, 'x')");
    b.add("INSERT INTO tbDue VALUES (500, 'duplicate')");
    b.add("INSERT INTO tbDue VALUES (501, 'y')");
    b.start();
    std::vector<Batch::Answer> a = b.finish();
    ASSERT_EQ(a.size(), 3u);
    EXPECT_EQ(b.failed(), 1);
    ASSERT_TRUE(a[1].error);
    EXPECT_EQ(a[1].error->providerErrors().value(0).sqlState, QString("23505"));
    EXPECT_FALSE(a[2].run);
    EXPECT_EQ(cn.execute("SELECT count(*) FROM tbDue WHERE K >= 500").value(0, 0).toInt(), 0);
  }
  // Started and never finished: its answers are read as it goes, and the connection
  // serves the next statement.
  {
    Batch b(cn);
    b.add("INSERT INTO tbDue VALUES (600, 'left')");
    b.start();
  }
  EXPECT_EQ(cn.execute("SELECT T FROM tbDue WHERE K = 600").text(0, 0), QString("left"));
  // Inside a transaction: the batch on its way belongs to it, and goes with its rollback.
  cn.BeginTrans();
  {
    Batch b(cn);
    b.add("INSERT INTO tbDue VALUES (700, 'tx')");
    b.start();
    EXPECT_TRUE(cn.inTransaction());
    EXPECT_FALSE(b.finish()[0].error);
  }
  cn.RollbackTrans();
  EXPECT_FALSE(cn.inTransaction());
  EXPECT_EQ(cn.execute("SELECT count(*) FROM tbDue WHERE K = 700").value(0, 0).toInt(), 0);
  // finish() with nothing started gives nothing.
  Batch idle(cn);
  EXPECT_TRUE(idle.finish().empty());
}

// A record lock sent ahead (StartLockRecordThen) is counted held as soon as its answer
// is read, by whoever reads it: a statement run between the two steps, or the finish.
// The session holds it once on the server (one release lets another session take it),
// and another session asking for it is refused with the key.
TEST_F(ConnectionTest, ARecordLockSentAheadIsHeldOnceItsAnswerIsRead) {
  Connection other;
  other.open(test::ClusterInfo(name, "VARIE"));
  const QString table = "varie.tbprova", key = "42";
  const qint64 expected = RecordKey(cn, table, key);
  for (bool readBetween : {false, true}) {
    SCOPED_TRACE(readBetween ? "read by a lock asked between" : "read by the finish");
    Batch b(cn);
    const qint64 trips = cn.roundTrips();
    cn.StartLockRecordThen(b, table, key, {{"SELECT $1::int * 2", {21}}});
    qint64 k = 0;
    if (readBetween) {
      // The same record asked again before the answers were taken: held already.
      EXPECT_TRUE(cn.TryLockRecord(table, key, k));
      EXPECT_EQ(k, expected);
      EXPECT_EQ(cn.heldLocks(), QList<qint64>({expected}));
    }
    std::vector<Batch::Answer> answers;
    EXPECT_TRUE(cn.FinishLockRecordThen(b, k, answers));
    EXPECT_EQ(cn.roundTrips() - trips, readBetween ? 2 : 1);
    EXPECT_EQ(k, expected);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].result.value(0, 0).toInt(), 42);
    EXPECT_EQ(cn.heldLocks(), QList<qint64>({expected}));

    // Refused to the other session, told with the key.
    Batch ob(other);
    other.StartLockRecordThen(ob, table, key, {});
    qint64 refused = 0;
    std::vector<Batch::Answer> none;
    EXPECT_FALSE(other.FinishLockRecordThen(ob, refused, none));
    EXPECT_EQ(refused, expected);
    EXPECT_TRUE(other.heldLocks().isEmpty());

    // One release: the other session takes it.
    cn.Unlock(expected);
    EXPECT_TRUE(cn.heldLocks().isEmpty());
    EXPECT_TRUE(other.TryLock(expected));
    other.Unlock(expected);
  }
}

// What the connection does with writes kept back, by what runs next.
struct Kept : Deferred {
  QStringList log;
  bool failing = false;
  Touch touches(const QByteArray& sql) const override {
    if (!sql.contains("tbkept")) return Touch::No;
    return sql.startsWith("SELECT") ? Touch::Reads : Touch::Changes;
  }
  void flush(Connection& cn) override {
    log.append("flush");
    cn.execute("INSERT INTO tbkept VALUES (1)");
    if (failing) cn.execute("INSERT INTO tbkept VALUES ('not a number')");
  }
  void forget() override { log.append("forget"); }
};

TEST_F(ConnectionTest, WritesKeptBackAreWrittenBeforeWhatNeedsThem) {
  cn.execute("CREATE TABLE tbkept (N integer)");
  auto k = std::make_shared<Kept>();
  cn.BeginTrans();
  cn.setDeferred(k);
  cn.execute("SELECT 1");
  EXPECT_TRUE(k->log.isEmpty());
  EXPECT_EQ(cn.execute("SELECT count(*) FROM tbkept").value(0, 0).toInt(), 1);
  EXPECT_EQ(k->log, QStringList{"flush"});
  cn.execute("DELETE FROM tbkept");
  EXPECT_EQ(k->log, (QStringList{"flush", "flush", "forget"}));
  k->log.clear();
  cn.BeginTrans();  // a savepoint: written first
  cn.RollbackTrans();
  EXPECT_EQ(k->log, (QStringList{"flush", "forget"}));
  k->log.clear();
  cn.CommitTrans();  // written, then let go of with the transaction
  EXPECT_EQ(k->log, (QStringList{"flush", "forget"}));
  EXPECT_EQ(cn.deferred(), nullptr);
  EXPECT_EQ(cn.execute("SELECT count(*) FROM tbkept").value(0, 0).toInt(), 2);

  // A rollback forgets without writing; a write that fails lets go of them and fails
  // the statement that needed them.
  auto g = std::make_shared<Kept>();
  cn.BeginTrans();
  cn.setDeferred(g);
  cn.RollbackTrans();
  EXPECT_FALSE(g->log.contains("flush"));
  EXPECT_TRUE(g->log.contains("forget"));
  EXPECT_EQ(cn.deferred(), nullptr);
  auto f = std::make_shared<Kept>();
  f->failing = true;
  cn.BeginTrans();
  cn.setDeferred(f);
  EXPECT_THROW(cn.execute("SELECT * FROM tbkept"), MorvoError);
  EXPECT_EQ(cn.deferred(), nullptr);
  cn.RollbackTrans();
  EXPECT_EQ(cn.execute("SELECT count(*) FROM tbkept").value(0, 0).toInt(), 2);
}

// Writes kept back while a savepoint waits for its statement are kept inside it: going
// back to it forgets them, though the savepoint itself never reached the server; a
// savepoint begun while writes are kept writes them first, and goes with the next
// statement.
struct Tenute : Deferred {
  QStringList log;
  bool tenute = true;
  Touch touches(const QByteArray&) const override { return Touch::Reads; }
  void flush(Connection& cn) override {
    if (!tenute) return;
    log.append("flush");
    cn.execute("INSERT INTO tbtenute VALUES (1)");
    tenute = false;
  }
  bool pending() const override { return tenute; }
  void forget() override {
    log.append("forget");
    tenute = false;
  }
};

TEST_F(ConnectionTest, ASavepointTakesBackWhatWasKeptInsideIt) {
  cn.execute("CREATE TABLE tbtenute (N integer)");
  cn.BeginTrans();
  cn.execute("SELECT 1");
  cn.BeginTrans();  // nothing kept yet: the savepoint waits for the next statement
  auto dentro = std::make_shared<Tenute>();
  cn.setDeferred(dentro);
  cn.RollbackTrans();
  EXPECT_EQ(dentro->log, QStringList{"forget"});
  // kept before the savepoint: written first, then the savepoint costs no round trip
  auto prima = std::make_shared<Tenute>();
  cn.setDeferred(prima);
  cn.BeginTrans();
  EXPECT_EQ(prima->log, QStringList{"flush"});
  const qint64 viaggi = cn.roundTrips();
  cn.execute("SELECT 1");
  EXPECT_EQ(cn.roundTrips(), viaggi + 1);
  cn.RollbackTrans();
  cn.CommitTrans();
  EXPECT_EQ(cn.execute("SELECT count(*) FROM tbtenute").value(0, 0).toInt(), 1);
}

}  // namespace
