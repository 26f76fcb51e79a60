#include <gtest/gtest.h>

#include "core/windows/MdErr.h"
#include "core/engine/Globals.h"
#include "platform/db/Connection.h"
#include "platform/forms/MousePointer.h"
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
    return c->execute("SELECT STRINGA1 FROM tbMessage WHERE NUMERO = $1", {n}).text(0, 0).replace('&', '\n');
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
  const MorvoError e(13, "MdStd", "Type mismatch");
  boxes->answer(vbOK);
  boxes->answer(vbOK);
  EXPECT_EQ(VisErr(e), -1);
  EXPECT_EQ(VisErrSect(e, QString()), -1);  // an empty trail adds no line
  EXPECT_EQ(boxes->boxes()[0].text, QString("Error No. 13\nSource: MdStd\nType mismatch"));
  EXPECT_EQ(boxes->boxes()[1].text, boxes->boxes()[0].text);
  EXPECT_EQ(boxes->boxes()[0].title, kProgramTitle);

  openDictionary();
  NomUtente = Fisso("ROSSI", 15);
  boxes->answer(vbOK);
  EXPECT_EQ(VisErrSect(e, "Sect. QueryDB3()"), -1);
  EXPECT_EQ(boxes->boxes()[2].text,
            msg(154) + QString(" 13 (User ROSSI)\nSource: MdStd\nType mismatch\nSect. QueryDB3()"));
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
  EXPECT_EQ(boxes->boxes()[1].text, msg(154) + " 5 - " + ErrorText(5) + "\n[Sect. BlockDBAdo()]");

  n = -5;  // a negative number without provider errors shows nothing
  EXPECT_EQ(VisErrAdo(nullptr, MorvoError(n, "x", "y"), n, lock, section), 0);
  EXPECT_EQ(boxes->boxes().size(), 2);
}

TEST_F(MdErrTest, VisErrAdoListsAtMostFiveProviderErrors) {
  openDictionary();
  auto cn = connect("VARIE");
  int32_t n = 0;
  bool lock = false;
  try {
    cn->execute("SELECT * FROM tbNonCe");
  } catch (const MorvoError& e) {
    n = e.number();
    QString section = "SBlockDBAdo()";
    boxes->answer(vbOK);
    EXPECT_EQ(VisErrAdo(cn.get(), e, n, lock, section), 0);
    const QString text = boxes->boxes()[0].text;
    EXPECT_TRUE(text.startsWith(msg(227) + " [Sect. SBlockDBAdo()]\nError " + QString::number(DB_E_ERRORSINCOMMAND)));
    EXPECT_TRUE(text.contains("(SQL State: 42P01)"));
    EXPECT_TRUE(text.contains("(NativeError: 208)"));
    EXPECT_TRUE(text.endsWith(" [Sect. SBlockDBAdo()]"));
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
