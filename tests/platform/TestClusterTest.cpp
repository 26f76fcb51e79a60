// The cluster the tests share against the private cluster of an installation: the
// first gives up crash safety for speed, the second must keep it; and every test
// still gets a database of its own, copied from the template.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <string>

#include "platform/db/Connection.h"
#include "platform/db/PgCluster.h"
#include "schema/Schema.h"
#include "tests/support/TestCluster.h"

#include <sched.h>

using namespace morvo;
using namespace morvo::db;

namespace {

struct Setting {
  const char* name;
  const char* installation;  // what a cluster of the program runs with
  const char* test;          // what the test cluster runs with
};

const Setting kSettings[] = {
    {"fsync", "on", "off"},
    {"full_page_writes", "on", "off"},
    {"synchronous_commit", "on", "off"},
    {"wal_level", "replica", "minimal"},
    {"autovacuum", "on", "off"},
};

std::string show(Connection& cn, const char* name) {
  return cn.execute(QStringLiteral("SHOW %1").arg(QLatin1String(name))).text(0, 0).toStdString();
}

TEST(TestCluster, OnlyTheTestClusterTradesCrashSafetyForSpeed) {
  QTemporaryDir tmp("/tmp/morvo-pc-XXXXXX");
  ASSERT_TRUE(tmp.isValid());
  QFile::setPermissions(tmp.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                        QFileDevice::ExeGroup | QFileDevice::ExeOther);
  PgCluster installation(tmp.path() + "/pg");
  installation.init();  // as morvo-setup creates it
  installation.start();
  {
    ConnectionInfo i;
    i.host = installation.socketDir();
    i.database = "postgres";
    i.user = PgCluster::superUser();
    Connection own;
    own.open(i);
    Connection shared;
    shared.open(test::ClusterInfo("postgres"));
    for (const Setting& s : kSettings) {
      EXPECT_EQ(show(own, s.name), s.installation) << s.name;
      EXPECT_EQ(show(shared, s.name), s.test) << s.name;
    }
    // Room for the parallel run: ctest runs two test cases a core, each with a few connections.
    cpu_set_t cpus;
    ASSERT_EQ(sched_getaffinity(0, sizeof cpus, &cpus), 0);
    EXPECT_GE(std::stoi(show(shared, "max_connections")), 20 * CPU_COUNT(&cpus));
  }
  installation.destroy();
}

TEST(TestCluster, EachTestDatabaseIsAFreshCopyOfTheTemplateNoOtherSees) {
  const QString a = test::CreateTestDatabase();
  const QString b = test::CreateTestDatabase();
  EXPECT_NE(a, b);
  {
    Connection ca;
    ca.open(test::ClusterInfo(a));
    Connection cb;
    cb.open(test::ClusterInfo(b));
    const QString count = "SELECT count(*) FROM dizionari.tbMessage";
    const int seed = cb.execute(count).value(0, 0).toInt();
    EXPECT_GT(seed, 0);
    for (Connection* c : {&ca, &cb}) EXPECT_TRUE(schema::CatalogExists(*c, "ARTICOLI"));

    // What one test does stays in its database.
    ca.execute("DELETE FROM dizionari.tbMessage");
    ca.execute("CREATE TABLE varie.tbSoloQui (N integer)");
    EXPECT_EQ(cb.execute(count).value(0, 0).toInt(), seed);
    EXPECT_EQ(cb.execute("SELECT to_regclass('varie.tbSoloQui') IS NULL").value(0, 0), QVariant(true));
  }
  // A later database is again the template's, whatever the earlier ones did.
  const QString c = test::CreateTestDatabase();
  {
    Connection cc;
    cc.open(test::ClusterInfo(c));
    EXPECT_GT(cc.execute("SELECT count(*) FROM dizionari.tbMessage").value(0, 0).toInt(), 0);
    EXPECT_EQ(cc.execute("SELECT to_regclass('varie.tbSoloQui') IS NULL").value(0, 0), QVariant(true));
  }
  for (const QString& name : {a, b, c}) test::DropTestDatabase(name);
  Connection admin;
  admin.open(test::ClusterAdminInfo("postgres"));
  EXPECT_EQ(admin.execute("SELECT count(*) FROM pg_database WHERE datname IN ($1, $2, $3)", {a, b, c}).value(0, 0).toInt(), 0);
}

// The connection on which a test process creates and drops its databases lives as
// long as the process; one that the server ended is opened again.
TEST(TestCluster, TheAdminConnectionOutlivesItsServerProcess) {
  const QString a = test::CreateTestDatabase();
  Connection other;
  other.open(test::ClusterAdminInfo("postgres"));
  const QString app = test::AdminInfo().applicationName;
  EXPECT_EQ(other.execute("SELECT count(*) FROM pg_stat_activity WHERE application_name = $1", {app}).value(0, 0).toInt(), 1);
  ASSERT_EQ(other.execute("SELECT bool_and(pg_terminate_backend(pid, 10000)) FROM pg_stat_activity "
                          "WHERE application_name = $1", {app}).value(0, 0), QVariant(true));
  const QString b = test::CreateTestDatabase();
  test::DropTestDatabase(a);
  test::DropTestDatabase(b);
  EXPECT_EQ(other.execute("SELECT count(*) FROM pg_database WHERE datname IN ($1, $2)", {a, b}).value(0, 0).toInt(), 0);
}

}  // namespace
