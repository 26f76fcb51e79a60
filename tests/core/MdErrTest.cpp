#include <gtest/gtest.h>

#include "core/windows/MdErr.h"
#include "core/engine/Globals.h"
#include "platform/db/Connection.h"
#include "platform/forms/MousePointer.h"
#include "platform/sys/Log.h"
#include <QFile>
#include "tests/support/MorvoTest.h"
#include "tests/support/TestCluster.h"

using namespace morvo;

namespace {

class MdErrTest : public test::MorvoDbTest {
 protected:
  void openDictionary() {
    apriDizionario();
  }
  QString msg(int n) {
    auto c = connect("DIZIONARI");
    // The numbers from 10000 are the second table's.
    const char* sql = n >= 10000 ? "SELECT STRINGA1 FROM tbMessageStmp WHERE NUMERO = $1 - 10000"
                                 : "SELECT STRINGA1 FROM tbMessage WHERE NUMERO = $1";
    return c->execute(sql, {n}).text(0, 0).replace('&', '\n');
  }
};

TEST_F(MdErrTest, NoPendingErrorShowsNothingAndResetsThePointer) {
  SetMousePointer(vbHourglass);
  EXPECT_EQ(VisErr(MorvoError::none()), 0);
  EXPECT_EQ(MousePointer(), vbDefault);
  SetMousePointer(vbHourglass);
  EXPECT_EQ(VisErrSect(MorvoError::none(), "Sect. QueryDB3()"), 0);
  EXPECT_EQ(MousePointer(), vbDefault);
  EXPECT_TRUE(boxes->boxes().isEmpty());
}

TEST_F(MdErrTest, BoxTextsWithTheDictionaryClosedAndOpen) {
  // The user is told in the program's words; number, source, text and section are
  // the log's.
  const QString log = root() + "/Morvo.log";
  sys::SetLogFile(log);
  const MorvoError e(13, "MdStd", "Type mismatch");
  boxes->answer(vbOK);
  boxes->answer(vbOK);
  EXPECT_EQ(VisErr(e), -1);
  EXPECT_EQ(VisErrSect(e, QString()), -1);
  const QString english =
      "The operation did not go through. Try again; if it happens again, call support: the details are in Morvo.log.";
  EXPECT_EQ(boxes->boxes()[0].text, english);
  EXPECT_EQ(boxes->boxes()[1].text, english);
  EXPECT_EQ(boxes->boxes()[0].title, QString("Morvo"));

  openDictionary();
  NomUtente = Fisso("ROSSI", 15);
  boxes->answer(vbOK);
  EXPECT_EQ(VisErrSect(e, "Sect. QueryDB3() - SELECT * FROM tbArt WHERE X = 1"), -1);
  EXPECT_EQ(boxes->boxes()[2].text, msg(10400));
  sys::SetLogFile(QString());
  QFile f(log);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QString logged = QString::fromUtf8(f.readAll());
  for (const char* part : {"Error 13", "MdStd", "Type mismatch", "User ROSSI", "Sect. QueryDB3()", "SELECT * FROM tbArt"})
    EXPECT_TRUE(logged.contains(part)) << part << "\n" << logged.toStdString();
}

// What the server says of a failure the user can meet never reaches the box: each
// case gives the program's message and leaves the server's text in the log.
TEST_F(MdErrTest, ServerFailuresAreToldInTheProgramsWords) {
  openDictionary();
  auto cn = connect("VARIE");
  const QString log = root() + "/Morvo.log";
  sys::SetLogFile(log);
  struct Caso {
    const char* sql;
    QVariantList params;
    int message;
    const char* server;  // the server's text, which only the log holds
  };
  const Caso casi[] = {
      // A report's query of two statements.
      {"SELECT 1; SELECT 2", {}, 10402, "multiple commands"},
      {"SELECT $1::int; SELECT 2", {1}, 10402, "multiple commands"},
      {"SELEC 1", {}, 10402, "syntax error"},
      // A failure the program has no words of its own for.
      {"SELECT * FROM tbNonCe", {}, 10400, "tbnonce"},
  };
  for (const Caso& c : casi) {
    try {
      cn->execute(c.sql, c.params);
      ADD_FAILURE() << c.sql;
    } catch (const MorvoError& e) {
      boxes->answer(vbOK);
      EXPECT_EQ(VisErrSect(e, "Report - Sect.3.5 Query"), -1);
      const QString text = boxes->boxes().last().text;
      EXPECT_EQ(text, msg(c.message)) << c.sql;
      EXPECT_FALSE(text.contains("PostgreSQL") || text.contains("Sect.")) << c.sql;
    }
  }
  // The reporter of the data controls' Error signal the same way.
  boxes->answer(vbOK);
  VisErrDati(-2147467259, "server closed the connection unexpectedly");
  EXPECT_EQ(boxes->boxes().last().text, msg(10400));
  VisErrDati(383, "read-only");  // not a failure: no box
  EXPECT_EQ(boxes->pending(), 0);
  // A value the computation needs is empty.
  boxes->answer(vbOK);
  VisErrSect(MorvoError(94, "CalcMask3", "Invalid use of Null"), "Sect. CalcMask3() - [Phase 2/STAFFA]");
  EXPECT_EQ(boxes->boxes().last().text, msg(10401));
  sys::SetLogFile(QString());
  QFile f(log);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QString logged = QString::fromUtf8(f.readAll());
  for (const Caso& c : casi) EXPECT_TRUE(logged.contains(c.server)) << c.server << "\n" << logged.toStdString();
  for (const char* part : {"server closed the connection", "Invalid use of Null", "Phase 2/STAFFA", "Sect.3.5 Query"})
    EXPECT_TRUE(logged.contains(part)) << part;
}

TEST_F(MdErrTest, SectionGuardReportsWithTheCurrentStep) {
  boxes->answer(vbOK, "Sect. Open recordset");
  ErrSection s("Sect. Prova()");
  const int r = s.run([&] {
    s.step("Sect. Open recordset");
    throw MorvoError(5, "Prova", "boom");
    return 0;
  });
  EXPECT_EQ(r, -1);
  EXPECT_EQ(s.run([] { return 0; }), 0);
}

TEST_F(MdErrTest, VisErrAdoWithoutProviderErrors) {
  openDictionary();
  int32_t n = ERR_NO_CURRENT_RECORD;
  bool lock = false;
  QString section = "BlockDBAdo()";
  boxes->answer(vbOK);
  EXPECT_EQ(VisErrAdo(nullptr, MorvoError(n, "ADODB", "BOF or EOF"), n, lock, section), 0);
  EXPECT_EQ(boxes->boxes()[0].text, msg(8));  // only message 8, titled Morvo
  EXPECT_EQ(boxes->boxes()[0].title, QString("Morvo"));
  EXPECT_EQ(boxes->boxes()[0].icon, vbInformation);

  n = ERR_INVALID_CALL;
  section = "BlockDBAdo()";
  boxes->answer(vbOK);
  EXPECT_EQ(VisErrAdo(nullptr, MorvoError(n, "x", "y"), n, lock, section), 0);
  EXPECT_EQ(boxes->boxes()[1].text, msg(10400));

  n = -5;  // a negative number without provider errors shows nothing
  EXPECT_EQ(VisErrAdo(nullptr, MorvoError(n, "x", "y"), n, lock, section), 0);
  EXPECT_EQ(boxes->boxes().size(), 2);
}

TEST_F(MdErrTest, VisErrAdoListsAtMostFiveProviderErrors) {
  openDictionary();
  auto cn = connect("VARIE");
  int32_t n = 0;
  bool lock = false;
  const QString log = root() + "/Morvo.log";
  sys::SetLogFile(log);
  try {
    cn->execute("SELECT * FROM tbNonCe");
  } catch (const MorvoError& e) {
    n = e.number();
    QString section = "SBlockDBAdo()";
    boxes->answer(vbOK);
    EXPECT_EQ(VisErrAdo(cn.get(), e, n, lock, section), 0);
    // The box in the program's words, the provider's errors in the log.
    EXPECT_EQ(boxes->boxes()[0].text, msg(10400));
    sys::SetLogFile(QString());
    QFile f(log);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString logged = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(logged.contains("[Sect. SBlockDBAdo()] | Error " + QString::number(DB_E_ERRORSINCOMMAND)));
    EXPECT_TRUE(logged.contains("(SQL State: 42P01)"));
    EXPECT_TRUE(logged.contains("(NativeError: 208)"));
    EXPECT_TRUE(cn->Errors().isEmpty());
  }
  // A network failure gives -1.
  const MorvoError net(E_FAIL, "PostgreSQL", "server closed the connection");
  try {
    cn->execute("SELECT pg_terminate_backend(pg_backend_pid())");
  } catch (const MorvoError& e) {
    n = e.number();
    EXPECT_EQ(n, E_FAIL);
    QString section;
    boxes->answer(vbOK);
    EXPECT_EQ(VisErrAdo(cn.get(), e, n, lock, section), -1);
  }
}

TEST_F(MdErrTest, LockConflictNamesTheHolderAndEndsTheLock) {
  openDictionary();
  db::ConnectionInfo a = info("ARTICOLI");
  a.applicationName = db::ApplicationName("BIANCHI", "PC-MAGAZZINO");
  db::Connection holder;
  holder.open(a);
  const qint64 key = (qint64(77) << 32) | 1234;
  holder.execute("SELECT pg_advisory_lock($1)", {key});

  db::ConnectionInfo b = info("ARTICOLI");
  b.applicationName = db::ApplicationName("ROSSI", "PC-UFFICIO");
  db::Connection mine;
  mine.open(b);
  mine.BeginTrans();
  ASSERT_FALSE(mine.execute("SELECT pg_try_advisory_lock($1)", {key}).value(0, 0).toBool());
  mine.SetLockConflict(key);
  int32_t n = DB_E_ABORTLIMITREACHED;
  bool lock = true;
  QString section = "BlockDBAdo()";
  boxes->answer(vbOK);
  EXPECT_EQ(VisErrAdo(&mine, MorvoError(n, "PostgreSQL", "lock"), n, lock, section), -1);
  EXPECT_FALSE(lock);
  // The transaction is its owner's: the report leaves it open, the owner's commit
  // ends it, and the box comes after.
  EXPECT_TRUE(mine.inTransaction());
  EXPECT_TRUE(boxes->boxes().isEmpty());
  EXPECT_NO_THROW(mine.CommitTrans());
  ASSERT_EQ(boxes->boxes().size(), 1);
  EXPECT_EQ(boxes->boxes()[0].text, msg(87) + "\n" + msg(136) +
                                        "\n\nDatabase Name: ARTICOLI\nLoginName: BIANCHI\nHostName: PC-MAGAZZINO");

  // The lock was never taken: nothing to roll back, the holder is still named.
  mine.SetLockConflict(key);
  lock = false;
  boxes->answer(vbOK, "LoginName: BIANCHI");
  EXPECT_EQ(VisErrAdo(&mine, MorvoError(n, "PostgreSQL", "lock"), n, lock, section), -1);

  // Once the holder has gone, the conflict is still reported as one.
  const int holderPid = holder.backendPid();
  holder.close();
  test::WaitForBackendEnd(holderPid);
  mine.SetLockConflict(key);
  boxes->answer(vbOK);
  EXPECT_EQ(VisErrAdo(&mine, MorvoError(n, "PostgreSQL", "lock"), n, lock, section), -1);
  EXPECT_EQ(boxes->boxes()[2].text, msg(87) + "\n" + msg(136));
}

}  // namespace
