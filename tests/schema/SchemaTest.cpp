#include <gtest/gtest.h>

#include <QDate>

#include "platform/db/Connection.h"
#include "platform/sys/MorvoError.h"
#include "schema/Schema.h"
#include "tests/support/TestCluster.h"

using namespace morvo;

namespace {

class SchemaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    name = test::CreateTestDatabase();
    cn.open(test::ClusterInfo(name));
  }
  void TearDown() override {
    cn.close();
    test::DropTestDatabase(name);
  }
  QVariant dataIso(const QString& text, int style, const char* order = "ddmmyy") {
    cn.execute(QString("SET morvo.dateorder = '%1'").arg(order));
    return cn.execute("SELECT morvo.data_iso($1, $2)", {text, style}).value(0, 0);
  }
  QString name;
  db::Connection cn;
};

TEST_F(SchemaTest, StoredDateTextsReadByStyle) {
  struct Case {
    const char* text;
    int style;
    const char* order;
    QDate expected;  // null: not a date
  } cases[] = {
      {"010324", 0, "ddmmyy", QDate(2024, 3, 1)},
      {"010324", 0, "mmddyy", QDate(2024, 1, 3)},
      {"010324", 3, "mmddyy", QDate(2024, 3, 1)},
      {"010324", 103, "ddmmyy", QDate(2024, 3, 1)},
      {"010324", 1, "ddmmyy", QDate(2024, 1, 3)},
      {"01/03/24", 3, "ddmmyy", QDate(2024, 3, 1)},
      {"01-03-2024", 103, "ddmmyy", QDate(2024, 3, 1)},
      {"01032024", 0, "ddmmyy", QDate(2024, 3, 1)},
      {"311299", 0, "ddmmyy", QDate(1999, 12, 31)},  // two-digit years from 50 are 19yy
      {"010149", 0, "ddmmyy", QDate(2049, 1, 1)},
      {"010130", 0, "ddmmyy", QDate(2030, 1, 1)},
      {"290224", 0, "ddmmyy", QDate(2024, 2, 29)},
      {"20240301", 112, "ddmmyy", QDate(2024, 3, 1)},
      {"290223", 0, "ddmmyy", QDate()},  // no 29 February in 2023
      {"011324", 0, "ddmmyy", QDate()},  // month 13
      {"011324", 0, "mmddyy", QDate(2024, 1, 13)},
      {"130124", 0, "mmddyy", QDate()},
      {"", 0, "ddmmyy", QDate()},
      {"01-03", 0, "ddmmyy", QDate()},
      {"ab0324", 0, "ddmmyy", QDate()},
  };
  for (const Case& c : cases) {
    const QVariant v = dataIso(c.text, c.style, c.order);
    if (c.expected.isValid())
      EXPECT_EQ(v.toDate(), c.expected) << c.text << " style " << c.style << " " << c.order;
    else
      EXPECT_TRUE(v.isNull()) << c.text << " style " << c.style << " gave " << v.toString().toStdString();
  }
}

TEST_F(SchemaTest, TheInstallationHasItsSharedAndCompanyCatalogs) {
  for (const QString& c : schema::SharedCatalogs()) EXPECT_TRUE(schema::CatalogExists(cn, c)) << c.toStdString();
  for (const QString& c : schema::CompanyCatalogs()) EXPECT_TRUE(schema::CatalogExists(cn, c)) << c.toStdString();
  EXPECT_FALSE(schema::CatalogExists(cn, "ARTICOLI002"));
  // Dictionary tables are there and seeded.
  EXPECT_GT(cn.execute("SELECT count(*) FROM dizionari.tbMessage").value(0, 0).toInt(), 0);
}

// The start registers the names the program may build from the definition scripts:
// every table those scripts create, in every company, year and warehouse, passes,
// and the name of a family alone passes only where the family takes no suffix.
TEST_F(SchemaTest, EveryTableTheScriptsCreateIsANameTheProgramAccepts) {
  schema::CreateCompany(cn, "002");
  const auto rows = cn.execute(
      "SELECT schemaname::text, tablename::text FROM pg_tables WHERE schemaname NOT IN ('pg_catalog', 'information_schema', "
      "'morvo', 'public') ORDER BY 1, 2");
  ASSERT_GT(rows.rows(), 150);
  int yearly = 0;
  for (int r = 0; r < rows.rows(); ++r) {
    const QString name = rows.text(r, 0) + "." + rows.text(r, 1);
    EXPECT_NO_THROW(db::CheckedTableName(name)) << name.toStdString();
    if (rows.text(r, 1).startsWith("tbmovv") && rows.text(r, 1).size() == 8) ++yearly;
  }
  EXPECT_GT(yearly, 0);
  // tbMovv alone is a table of its own (the job orders' staging of price cells), so
  // the yearly family's name is tried with a suffix that no year has.
  for (const char* bad : {"tbMovv2", "tbMovv024", "tbMov2", "tbArt0", "tbArt1", "tbArt1000", "articoli01.tbArticoli"})
    EXPECT_FALSE(db::KnownTable(bad)) << bad;
  EXPECT_TRUE(db::KnownTable("tbMovv"));
}

TEST_F(SchemaTest, CompanyCatalogsCarryTheCompanyCode) {
  EXPECT_EQ(schema::CompanyCatalog("ARTICOLI", "001"), QString("ARTICOLI"));
  EXPECT_EQ(schema::CompanyCatalog("ARTICOLI", "002"), QString("ARTICOLI002"));
  EXPECT_EQ(schema::CompanyCatalog("VARIE", "002"), QString("VARIE"));
  schema::CreateCompany(cn, "002");
  for (const QString& c : schema::CompanyCatalogs())
    EXPECT_TRUE(schema::CatalogExists(cn, c + "002")) << c.toStdString();
  EXPECT_THROW(schema::CreateCompany(cn, "2; DROP"), MorvoError);
  EXPECT_THROW(schema::CreateYear(cn, "001", "2024"), MorvoError);
  EXPECT_THROW(schema::CreateWarehouse(cn, "001", 0), MorvoError);
}

}  // namespace

// The query role reads and does nothing else: no temporary table, no advisory lock
// (neither the server's functions nor the program's test of a record lock, which
// takes one), so that a typed query can never hold a key the windows lock records
// with. The program's role keeps them all.
TEST_F(SchemaTest, TheQueryRoleCanNeitherCreateTemporaryTablesNorTakeAdvisoryLocks) {
  db::ConnectionInfo qi = test::ClusterInfo(name);
  qi.user = schema::kRuoloQuery;
  db::Connection q;
  q.open(qi);
  const char* statements[] = {
      "CREATE TEMPORARY TABLE t_prova (x integer)",
      "SELECT pg_advisory_lock(morvo.record_key('articoli.tbarticoli', '1'))",
      "SELECT pg_advisory_lock(1, 2)",
      "SELECT pg_advisory_lock_shared(1)",
      "SELECT pg_try_advisory_lock(1)",
      "SELECT pg_try_advisory_lock_shared(1, 2)",
      "SELECT pg_advisory_xact_lock(1)",
      "SELECT pg_advisory_xact_lock_shared(1)",
      "SELECT pg_try_advisory_xact_lock(1)",
      "SELECT pg_try_advisory_xact_lock_shared(1, 2)",
      "SELECT pg_advisory_unlock(1)",
      "SELECT pg_advisory_unlock_all()",
      "SELECT morvo.record_free('articoli.tbarticoli', '1')",
  };
  for (const char* sql : statements) {
    bool refused = false;
    try {
      q.execute(QString::fromLatin1(sql));
    } catch (const MorvoError& e) {
      // Refused for want of the right (insufficient_privilege), not for anything else.
      refused = !e.providerErrors().isEmpty() && e.providerErrors().first().sqlState == QLatin1String("42501");
      EXPECT_TRUE(refused) << sql << ": " << e.description().toStdString();
    }
    EXPECT_TRUE(refused) << sql;
  }
  // Nothing it tried holds a lock now.
  EXPECT_EQ(cn.execute("SELECT count(*) FROM pg_locks l JOIN pg_database d ON d.oid = l.database "
                       "WHERE l.locktype = 'advisory' AND d.datname = current_database()")
                .value(0, 0)
                .toInt(),
            0);
  // The program's own role still takes them.
  cn.execute("CREATE TEMPORARY TABLE t_prova (x integer)");
  EXPECT_TRUE(cn.execute("SELECT pg_try_advisory_lock(morvo.record_key('articoli.tbarticoli', '1'))").value(0, 0).toBool());
  EXPECT_TRUE(cn.execute("SELECT morvo.record_free('articoli.tbarticoli', '2')").value(0, 0).toBool());
  cn.execute("SELECT pg_advisory_unlock_all()");
}
