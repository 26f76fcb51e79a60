#include <gtest/gtest.h>

#include "core/windows/MdApri.h"
#include "core/engine/Globals.h"
#include "platform/db/Pool.h"
#include "tests/support/MorvoTest.h"
#include "tests/support/TestCluster.h"

using namespace morvo;

namespace {

// A database outside the installation: here the test's own database, reached as a
// machine's database would be, through PostgreSQL directly and through its ODBC driver.
class VVTest : public test::MorvoDbTest {
 protected:
  void SetUp() override {
    MorvoDbTest::SetUp();
    auto c = std::make_unique<db::Connection>();
    // Another maker's table, outside the program's catalogs.
    c->open(test::ClusterAdminInfo(database()));
    c->executeScript(
        "CREATE TABLE public.tbMacchina (ID integer PRIMARY KEY, PEZZO text, TEMPO double precision, FATTO boolean, "
        "GIORNO date);"
        "INSERT INTO public.tbMacchina VALUES (1, 'PIASTRA D''ACCIAIO', 12.5, true, '2026-03-01'), (2, 'STAFFA', 3, false, NULL);"
        "GRANT ALL ON public.tbMacchina TO PUBLIC;");
    path = "C:\\MACCHINE\\" + database() + ".mdf";
  }
  QString path;
};

TEST_F(VVTest, OdbcDriverReadsTheMachinesRows) {
  QString source = "SELECT ID, PEZZO, TEMPO, FATTO, GIORNO FROM tbMacchina ORDER BY ID";
  QString provider = "PostgreSQL Unicode", server = test::ClusterSocket(), auth = "O", user = "morvo", psw = "nessuna";
  VVConn cn;
  std::shared_ptr<db::Recordset> rs;
  QString text;
  ASSERT_EQ(ApriDBVVAdo(path, source, provider, server, auth, user, psw, cn, rs, text), 0);
  ASSERT_TRUE(cn.odbc && cn.odbc->isOpen());
  EXPECT_FALSE(text.contains("nessuna"));
  ASSERT_EQ(rs->RecordCount(), 2);
  EXPECT_EQ(rs->Value("PEZZO").toString(), QString("PIASTRA D'ACCIAIO"));
  EXPECT_DOUBLE_EQ(rs->Value("TEMPO").toDouble(), 12.5);
  EXPECT_EQ(rs->Value("GIORNO").toDate(), QDate(2026, 3, 1));
  rs->MoveNext();
  EXPECT_TRUE(rs->Value("GIORNO").isNull());
  EXPECT_EQ(cn.odbc->execute("UPDATE tbMacchina SET TEMPO = 4 WHERE ID = 2").affected, 1);

  // A statement error of the driver is reported with the trail.
  QString bad = "SELECT * FROM tbNonCe";
  VVConn c2;
  boxes->answer(vbOK, "Sect. ApriDBVVAdo()");
  EXPECT_EQ(ApriDBVVAdo(path, bad, provider, server, auth, user, psw, c2, rs, text), -1);
  // A server that is not there: the question is asked at once, No gives up.
  QString away = "/nonexistent", empty;
  VVConn c3;
  boxes->answer(vbNo, "Network Unit not available, do I try the connection?");
  EXPECT_EQ(ApriDBVVAdo(path, empty, provider, away, auth, user, psw, c3, rs, text), -1);
  // The step and the server's text are the log's, not the question's.
  EXPECT_FALSE(boxes->boxes().last().text.contains("Defining connection"));
  // The driver's values cannot add keys to the connection string.
  EXPECT_EQ(db::OdbcConnectionString("D", "s;x=1", "d}b", "u", "p"),
            QString("Driver={D};Server={s;x=1};Database={d}}b};Uid=u;Pwd=p"));
  // Without a provider the driver is PostgreSQL's own, as for the old default's code.
  qunsetenv("MORVO_ODBC_DRIVER");
  for (const char* given : {"", "SQLNCLI10.1"}) {
    QString p = given;
    VVConn c4;
    ASSERT_EQ(ApriDBVVAdo(path, source, p, server, auth, user, psw, c4, rs, text), 0) << given;
    EXPECT_TRUE(text.startsWith("Driver={PostgreSQL Unicode};")) << text.toStdString();
    EXPECT_EQ(rs->RecordCount(), 2);
  }
}

TEST_F(VVTest, AnotherPostgreSQLServer) {
  QString source = "SELECT * FROM public.tbMacchina", provider, server = test::ClusterSocket(), auth = "S",
          user = test::kPasswordRole, psw = "giusta";
  VVConn cn;
  std::shared_ptr<db::Recordset> rs;
  QString text;
  ASSERT_EQ(ApriDBVVAdo(path, source, provider, server, auth, user, psw, cn, rs, text), 0);
  EXPECT_EQ(provider, QString("Default"));
  EXPECT_EQ(rs->RecordCount(), 2);
  EXPECT_FALSE(text.contains("giusta"));
  psw = "sbagliata";
  VVConn c2;
  boxes->answer(vbOK, "[Defining connection ...(2)]");
  EXPECT_EQ(ApriDBVVAdo(path, source, provider, server, auth, user, psw, c2, rs, text), -1);
  db::DrainPool();
}

}  // namespace
