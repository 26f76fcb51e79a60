#include <gtest/gtest.h>

#include <QWidget>
#include <thread>

#include "core/engine/MdConn.h"
#include "core/windows/MdBloccoRecord.h"
#include "core/engine/MdDiz.h"
#include "core/engine/MdLock.h"
#include "core/windows/MdQuery.h"
#include "core/engine/Globals.h"
#include "platform/db/Pool.h"
#include "platform/db/Transaction.h"
#include "tests/support/TenutaRighe.h"
#include "tests/support/MorvoTest.h"

using namespace morvo;

namespace {

// Two workstations in one test: each opens its recordsets as its own user and host.
class LockTest : public test::MorvoDbTest {
 protected:
  void SetUp() override {
    // A refusal that must come at once cannot pass for one that waited: the lock wait
    // is long, the bound of the tests a few seconds.
    db::LockWaitMs = 30000;
    MorvoDbTest::SetUp();
    admin = connect("ARTICOLI");
    admin->executeScript(
        "CREATE TABLE tbDoc (NUMERO_DOC integer PRIMARY KEY, NUMEROBIS citext, NOTE citext);"
        "INSERT INTO tbDoc VALUES (1,'','prima'),(2,'','seconda'),(3,'','terza');"
        "CREATE TABLE tbSit (RIFMAG citext, SQZ integer, QUANTITA double precision, PRIMARY KEY (RIFMAG, SQZ));"
        "INSERT INTO tbSit VALUES ('M1',1,5),('M1',2,6),('M2',1,7);");
    // The dictionary: the lock box names its messages.
    apriDizionario();
  }
  void TearDown() override {
    ConnDiz.reset();
    admin.reset();
    db::DrainPool();
    qunsetenv("MORVO_WORKSTATION");
    db::LockWaitMs = 2000;
    MorvoDbTest::TearDown();
  }
  void as(const char* user, const char* host) {
    NomUtente = Fisso(user, 15);
    qputenv("MORVO_WORKSTATION", host);
  }
  std::shared_ptr<db::Recordset> docs(const char* user, const char* host) {
    as(user, host);
    auto rs = std::make_shared<db::Recordset>();
    rs->Open("SELECT * FROM tbDoc ORDER BY NUMERO_DOC", InfoCatalogo("ARTICOLI"));
    return rs;
  }
  std::unique_ptr<db::Connection> admin;
};

TEST_F(LockTest, SecondEditIsRefusedAtOnceAndNamesTheHolder) {
  auto a = docs("ROSSI", "PC-UFFICIO");
  auto b = docs("BIANCHI", "PC-MAGAZZINO");
  bool lockA = false, lockB = false;
  int mode = 1;
  QString field = "NUMEROBIS";
  ASSERT_EQ(BlockDBAdo(mode, *a, field, lockA), 0);
  EXPECT_TRUE(lockA);
  EXPECT_FALSE(admin->inTransaction());

  // Another record is free.
  b->MoveNext();
  ASSERT_EQ(BlockDBAdo(mode, *b, field, lockB), 0);
  int keep = 0;
  ASSERT_EQ(SBlockDBAdo(*b, keep, lockB), 0);
  b->MoveFirst();

  const auto started = std::chrono::steady_clock::now();
  boxes->answer(vbOK, "LoginName: ROSSI\nHostName: PC-UFFICIO");
  EXPECT_EQ(BlockDBAdo(mode, *b, field, lockB), -1);
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
  EXPECT_FALSE(lockB);
  EXPECT_TRUE(boxes->boxes().last().text.contains("Database Name: ARTICOLI"));

  // The first saves and leaves: the second sees the data and can lock.
  a->SetValue("NOTE", "cambiata da Rossi");
  ASSERT_EQ(SBlockDBAdo(*a, keep, lockA), 0);
  EXPECT_FALSE(lockA);
  EXPECT_EQ(admin->execute("SELECT NOTE FROM tbDoc WHERE NUMERO_DOC = 1").text(0, 0), QString("cambiata da Rossi"));
  ASSERT_EQ(BlockDBAdo(mode, *b, field, lockB), 0);
  EXPECT_EQ(b->Value("NOTE").toString(), QString("cambiata da Rossi"));
  ASSERT_EQ(SBlockDBAdo(*b, keep, lockB), 0);
}

TEST_F(LockTest, ACrashedHolderReleasesItsLock) {
  auto a = docs("ROSSI", "PC-UFFICIO");
  auto b = docs("BIANCHI", "PC-MAGAZZINO");
  bool lockA = false, lockB = false;
  int mode = 1;
  QString field = "NUMEROBIS";
  ASSERT_EQ(BlockDBAdo(mode, *a, field, lockA), 0);
  // Waits for the session to be gone, as a crash leaves it.
  admin->execute("SELECT pg_terminate_backend(pid, 5000) FROM pg_stat_activity WHERE application_name = 'ROSSI@PC-UFFICIO' AND datname = current_database()");
  ASSERT_EQ(BlockDBAdo(mode, *b, field, lockB), 0);
  EXPECT_TRUE(lockB);
}

TEST_F(LockTest, RefusedLockWithRefindShowsTheOthersData) {
  auto a = docs("ROSSI", "PC-UFFICIO");
  auto b = docs("BIANCHI", "PC-MAGAZZINO");
  bool lockA = false, lockB = false;
  a->MoveNext();
  int mode = 1;
  QString field = "NUMEROBIS";
  ASSERT_EQ(BlockDBAdo(mode, *a, field, lockA), 0);
  admin->execute("UPDATE tbDoc SET NOTE = 'salvata' WHERE NUMERO_DOC = 2");
  b->MoveLast();
  b->MovePrevious();
  int m100 = 100;
  QString crit = "NUMERO_DOC = 2+NUMEROBIS";
  boxes->answer(vbOK, "LoginName: ROSSI");
  EXPECT_EQ(BlockDBAdo(m100, *b, crit, lockB), -1);
  EXPECT_EQ(crit, QString("NUMEROBIS"));
  EXPECT_FALSE(lockB);
  EXPECT_EQ(b->Value("NUMERO_DOC").toInt(), 2);
  EXPECT_EQ(b->Value("NOTE").toString(), QString("salvata"));

  // The row has gone meanwhile: message 8 and the first row.
  int keep = 0;
  ASSERT_EQ(SBlockDBAdo(*a, keep, lockA), 0);
  admin->execute("DELETE FROM tbDoc WHERE NUMERO_DOC = 3");
  ASSERT_EQ(BlockDBAdo(mode, *a, field, lockA), 0);  // a now holds row 2 again
  b->MoveLast();
  QString crit3 = "NUMERO_DOC = 3+NUMEROBIS";
  b->MoveFirst();
  b->MoveNext();
  boxes->answer(vbOK, "LoginName: ROSSI");
  boxes->answer(vbOK);  // message 8
  EXPECT_EQ(BlockDBAdo(m100, *b, crit3, lockB), -1);
  EXPECT_EQ(b->Value("NUMERO_DOC").toInt(), 1);
}

TEST_F(LockTest, EdgeCasesOfTheRowLock) {
  auto a = docs("ROSSI", "PC-UFFICIO");
  bool lock = false;
  int mode = 1;
  QString none;
  // An empty lock field saves the pending edit and takes no lock.
  a->SetValue("NOTE", "solo salvata");
  EXPECT_EQ(BlockDBAdo(mode, *a, none, lock), 0);
  EXPECT_FALSE(lock);
  EXPECT_EQ(admin->execute("SELECT NOTE FROM tbDoc WHERE NUMERO_DOC = 1").text(0, 0), QString("solo salvata"));
  // Releasing without a lock does nothing.
  int keep = -1;
  EXPECT_EQ(SBlockDBAdo(*a, keep, lock), 0);
  // An empty recordset: nothing.
  db::Recordset empty;
  empty.Open("SELECT * FROM tbDoc WHERE NUMERO_DOC < 0", InfoCatalogo("ARTICOLI"));
  QString f = "NUMEROBIS";
  EXPECT_EQ(BlockDBAdo(mode, empty, f, lock), 0);
  int m100 = 100;
  QString c = "NUMERO_DOC = 1+NUMEROBIS";
  EXPECT_EQ(BlockDBAdo(m100, empty, c, lock), 0);
  // Locking another row releases the first; no repositioning leaves the first row.
  a->MoveLast();
  ASSERT_EQ(BlockDBAdo(mode, *a, f, lock), 0);
  a->MoveFirst();
  ASSERT_EQ(BlockDBAdo(mode, *a, f, lock), 0);
  a->MoveLast();
  keep = -1;
  ASSERT_EQ(SBlockDBAdo(*a, keep, lock), 0);
  EXPECT_EQ(a->AbsolutePosition(), 1);
  // Add and delete through the lock routine; a failed save returns -1.
  int add = 2, del = 3, save = 1;
  ASSERT_EQ(BlockDBAdo(add, *a, none, lock), 0);
  a->SetValue("NUMERO_DOC", 9);
  ASSERT_EQ(BlockDBAdo(save, *a, none, lock), 0);
  ASSERT_EQ(BlockDBAdo(add, *a, none, lock), 0);
  a->SetValue("NUMERO_DOC", 9);  // a key that is taken
  // The user is told in the program's words; the server's text goes to the log only.
  boxes->answer(vbOK, DizionMsg(159));
  EXPECT_EQ(BlockDBAdo(save, *a, none, lock), -1);
  EXPECT_FALSE(boxes->boxes().last().text.contains("duplicate key"));
  EXPECT_FALSE(boxes->boxes().last().text.contains("23505"));
  a->CancelUpdate();
  a->MoveLast();
  ASSERT_EQ(BlockDBAdo(del, *a, none, lock), 0);
  EXPECT_EQ(admin->execute("SELECT count(*) FROM tbDoc WHERE NUMERO_DOC = 9").value(0, 0).toInt(), 0);
}

// A lock is held only while it is told held: a row that cannot be read again
// (another workstation deleted it) lets its lock go at once, on the recordset's own
// connection too, and the flag says so.
TEST_F(LockTest, ALockWhoseRowIsGoneIsLetGo) {
  as("ROSSI", "PC-UFFICIO");
  auto own = std::shared_ptr<db::Connection>(connect("ARTICOLI").release());
  auto rs = std::make_shared<db::Recordset>();
  rs->Open("SELECT * FROM tbDoc ORDER BY NUMERO_DOC", own);
  admin->execute("DELETE FROM tbDoc WHERE NUMERO_DOC = 1");
  int mode = 1;
  QString field = "NUMEROBIS";
  bool lock = false;
  boxes->answer(vbOK, DizionMsg(9901));
  EXPECT_EQ(BlockDBAdo(mode, *rs, field, lock), -1);
  EXPECT_FALSE(lock);
  EXPECT_FALSE(rs->HoldsLocks());
  EXPECT_TRUE(own->heldLocks().isEmpty());
  EXPECT_EQ(admin->execute("SELECT count(*) FROM pg_locks WHERE locktype = 'advisory' AND pid = $1", {own->backendPid()})
                .value(0, 0)
                .toInt(),
            0);
}

// Without a record key the holder named is the session the statement waited for,
// never whichever session happens to hold some lock.
TEST_F(LockTest, TheHolderNamedIsTheOneThatBlocked) {
  db::ConnectionInfo i = InfoCatalogo("ARTICOLI");
  i.applicationName = db::ApplicationName("ESTRANEO", "PC-ALTRO");
  db::Connection stranger;
  stranger.open(i);
  stranger.execute("SELECT pg_advisory_lock(999)");  // holds a lock of nothing to do with it
  db::Connection mine;
  mine.open(InfoCatalogo("ARTICOLI"));
  EXPECT_FALSE(db::FindLockHolder(mine).has_value());

  i.applicationName = db::ApplicationName("VERDI", "PC-REPARTO");
  db::Connection blocker;
  blocker.open(i);
  blocker.execute("BEGIN");
  blocker.execute("SELECT * FROM tbDoc WHERE NUMERO_DOC = 2 FOR UPDATE");
  db::ConnectionInfo quick = InfoCatalogo("ARTICOLI");
  quick.lockTimeoutMs = 600;
  db::Connection waiting;
  waiting.open(quick);
  try {
    waiting.execute("UPDATE tbDoc SET NOTE = 'x' WHERE NUMERO_DOC = 2");
    FAIL() << "the row was held";
  } catch (const MorvoError& e) {
    EXPECT_EQ(e.nativeError(), NATIVE_LOCK_TIMEOUT);
    EXPECT_EQ(e.lockHolder().value(1), QString("VERDI"));
    EXPECT_EQ(e.lockHolder().value(2), QString("PC-REPARTO"));
  }
  const auto h = db::FindLockHolder(waiting);
  ASSERT_TRUE(h.has_value());
  EXPECT_EQ(h->login, QString("VERDI"));
  blocker.execute("ROLLBACK");
}

TEST_F(LockTest, LockingTheRecordOfADataControl) {
  as("ROSSI", "PC-UFFICIO");
  QWidget w;
  DataControl dc(&w, "DatDoc");
  auto list = std::make_shared<db::Recordset>();
  // The list and the record are read with values: the list comes back with its own.
  list->OpenParams("SELECT * FROM tbDoc WHERE NUMERO_DOC >= $1 ORDER BY NUMERO_DOC", {1}, InfoCatalogo("ARTICOLI"));
  dc.SetRecordset(list);
  std::shared_ptr<db::Connection> lockConn;
  bool lock = false;
  CondizioneSql saved;
  const CondizioneSql record{"SELECT * FROM tbDoc WHERE NUMERO_DOC = $1", {2}};
  ASSERT_EQ(BlockRdAdoTB(lockConn, &dc, saved, record, lock, QVariant()), 0);
  EXPECT_TRUE(lock);
  EXPECT_EQ(saved.sql, list->Source());
  EXPECT_EQ(saved.params, list->Params());
  ASSERT_EQ(dc.Recordset()->RecordCount(), 1);
  EXPECT_EQ(dc.Recordset()->Value("NUMERO_DOC").toInt(), 2);
  CondizioneSql saved2;
  EXPECT_EQ(BlockRdAdoTB(lockConn, &dc, saved2, record, lock, QVariant()), 0);  // already locked: nothing
  EXPECT_TRUE(saved2.sql.isEmpty());

  // The other workstation cannot lock it, and is told who holds it.
  auto other = docs("BIANCHI", "PC-MAGAZZINO");
  other->MoveNext();
  bool lockB = false;
  int mode = 1;
  QString field = "NUMEROBIS";
  boxes->answer(vbOK, "LoginName: ROSSI\nHostName: PC-UFFICIO");
  EXPECT_EQ(BlockDBAdo(mode, *other, field, lockB), -1);

  dc.Recordset()->SetValue("NOTE", "in modifica");
  QString key = "NUMERO_DOC";
  ASSERT_EQ(SBlockRdAdoTB(lockConn, &dc, saved, lock, key, QVariant()), 0);
  EXPECT_FALSE(lock);
  EXPECT_EQ(dc.Recordset()->RecordCount(), 3);
  EXPECT_EQ(dc.Recordset()->Value("NUMERO_DOC").toInt(), 2);
  EXPECT_EQ(dc.Recordset()->Value("NOTE").toString(), QString("in modifica"));
  EXPECT_EQ(BlockDBAdo(mode, *other, field, lockB), 0);
}

TEST_F(LockTest, LockedRowSetsAndBulkStatements) {
  as("ROSSI", "PC-UFFICIO");
  auto cn = std::shared_ptr<db::Connection>(connect("ARTICOLI").release());
  std::shared_ptr<db::Recordset> locked;
  bool lock = false;
  CondizioneSql sql{"SELECT * FROM tbSit WHERE RIFMAG = $1", {"M1"}};
  ASSERT_EQ(BlockRdAdoXX(cn, locked, sql, lock), 0);
  EXPECT_EQ(locked->RecordCount(), 2);

  // A bulk update passes over the rows another workstation holds.
  const QString skip = SaltaBloccati("ARTICOLI", "tbSit", {"RIFMAG", "SQZ"});
  auto other = connect("ARTICOLI");
  EXPECT_EQ(other->execute("UPDATE tbSit SET QUANTITA = 0 WHERE " + skip).affected(), 1);
  // A deletion with dependants fails whole instead.
  other->BeginTrans();
  EXPECT_THROW(BloccaRighe(*other, "ARTICOLI", "tbSit", {"RIFMAG", "SQZ"}, "QUANTITA >= 0"), MorvoError);
  EXPECT_EQ(other->Errors().first().nativeError, NATIVE_LOCK_TIMEOUT);
  other->RollbackTrans();

  // Released (mode 3: reopen and delete the found row; the main list is requeried).
  db::Recordset main;
  main.Open("SELECT * FROM tbSit ORDER BY RIFMAG, SQZ", cn->info());
  int mode = 3;
  QString crit = "SQZ = 2";
  ASSERT_EQ(SBlockRdAdoXX(mode, main, locked, crit, lock), 0);
  EXPECT_FALSE(lock);
  EXPECT_EQ(main.RecordCount(), 2);
  EXPECT_EQ(other->execute("UPDATE tbSit SET QUANTITA = 1 WHERE " + skip).affected(), 2);

  // Mode 3 when the locked row no longer exists: message 224, no deletion.
  ASSERT_EQ(BlockRdAdoXX(cn, locked, sql, lock), 0);
  admin->execute("DELETE FROM tbSit WHERE RIFMAG = 'M1'");
  crit = "SQZ = 1";
  mode = 3;
  boxes->answer(vbOK);
  EXPECT_EQ(SBlockRdAdoXX(mode, main, locked, crit, lock), 0);
  EXPECT_EQ(admin->execute("SELECT count(*) FROM tbSit").value(0, 0).toInt(), 1);
}

TEST_F(LockTest, RowsDeletedWithTheirLocksGoWholeOrNotAtAll) {
  // Another workstation holds the record of the row M1/2 (a window editing it).
  as("ROSSI", "PC-UFFICIO");
  // The holder works as the program does: its connection names user and workstation.
  auto cn = std::make_shared<db::Connection>();
  cn->open(InfoCatalogo("ARTICOLI"));
  std::shared_ptr<db::Recordset> locked;
  bool lock = false;
  const CondizioneSql sql{"SELECT * FROM tbSit WHERE RIFMAG = $1 AND SQZ = $2", {"M1", 2}};
  ASSERT_EQ(BlockRdAdoXX(cn, locked, sql, lock), 0);
  ASSERT_EQ(locked->RecordCount(), 1);

  const auto conta = [&] { return admin->execute("SELECT count(*) FROM tbSit").value(0, 0).toInt(); };
  auto other = connect("ARTICOLI");
  struct Caso {
    const char* where;
    const char* alsoWhere;
    bool refused;
    int left;
  } casi[] = {
      // A held row among those to go: nothing goes, not even the other table's rows.
      {"RIFMAG = $1", "RIFMAG = $2", true, 3},
      // Only free rows: they go, with the rows of the other table.
      {"RIFMAG = $1 AND SQZ = 1", "RIFMAG = $2", false, 1},
  };
  for (const Caso& c : casi) {
    other->BeginTrans();
    bool refused = false;
    try {
      CancellaBloccate(*other, "ARTICOLI", "tbSit", {"RIFMAG", "SQZ"}, c.where, {QString("M1"), QString("M2")}, "ARTICOLI.tbSit",
                       c.alsoWhere);
    } catch (const MorvoError& e) {
      refused = true;
      EXPECT_EQ(e.nativeError(), NATIVE_LOCK_TIMEOUT);
      EXPECT_EQ(other->Errors().first().nativeError, NATIVE_LOCK_TIMEOUT);
      ASSERT_EQ(e.lockHolder().size(), 3) << c.where;
      EXPECT_EQ(e.lockHolder()[1], QString("ROSSI"));
    }
    EXPECT_EQ(refused, c.refused) << c.where;
    if (refused)
      other->RollbackTrans();
    else
      other->CommitTrans();
    EXPECT_EQ(conta(), c.left) << c.where;
  }
  EXPECT_EQ(admin->execute("SELECT SQZ FROM tbSit WHERE RIFMAG = 'M1'").value(0, 0).toInt(), 2);
  // Outside a transaction nothing is deleted.
  EXPECT_THROW(CancellaBloccate(*other, "ARTICOLI", "tbSit", {"RIFMAG", "SQZ"}, "true", {}), MorvoError);
  EXPECT_EQ(conta(), 1);
}

// Writes under the record locks of the rows they touch, and the locks of a key of its
// own tried or waited for in a batch: another workstation's lock stops them whole,
// naming it; free, they run.
TEST_F(LockTest, WritesUnderTheLocksAndKeysOfTheirOwnThroughTheDoor) {
  db::LockWaitMs = 300;
  db::ConnectionInfo bi = InfoCatalogo("ARTICOLI");
  bi.applicationName = db::ApplicationName("BIANCHI", "PC-MAGAZZINO");
  auto cn = connect("ARTICOLI");
  const QStringList chiavi{"RIFMAG", "SQZ"};
  const auto scrivi = [&](const QString& where) {
    return ScriviBloccate(*cn, "ARTICOLI", "tbSit", chiavi, where,
                          {"fatte AS (UPDATE tbSit SET QUANTITA = QUANTITA + 100 WHERE (" + where + ") AND " + kLibere + " RETURNING 1)"},
                          {QString("M1")}, "(SELECT count(*) FROM fatte)");
  };
  const auto quantita = [&] { return admin->execute("SELECT sum(QUANTITA) FROM tbSit").value(0, 0).toDouble(); };
  {
    test::TenutaRighe tenuta(bi, "tbSit", "RIFMAG = 'M1' AND SQZ = 2", {}, chiavi);
    struct Caso {
      const char* nome;
      std::function<void()> fa;
    } casi[] = {
        {"the write under the locks", [&] { scrivi("RIFMAG = $1"); }},
        {"the write in a batch", [&] {
           db::Batch b(*cn);
           const int i = ScriviBloccate(b, *cn, "ARTICOLI", "tbSit", chiavi, "RIFMAG = $1",
                                        {"fatte AS (DELETE FROM tbSit WHERE RIFMAG = $1 AND " + kLibere + ")"}, {QString("M1")});
           EsitoBlocco(*cn, b.run()[size_t(i)]);
         }},
        {"the key tried", [&] {
           if (!ProvaBlocco(*cn, "articoli.tbSit", "M1|2")) throw RifiutoBlocco(cn.get());
         }},
        {"the key tried in a batch", [&] {
           db::Batch b(*cn);
           const int i = ProvaBlocco(b, "articoli.tbSit", "M1|2");
           if (!EsitoProva(*cn, b.run()[size_t(i)])) throw RifiutoBlocco(cn.get());
         }},
        {"the key waited for in a batch", [&] {
           db::Batch b(*cn);
           AttendiBlocco(b, "articoli.tbSit", "M1|2");
           b.add("UPDATE tbSit SET QUANTITA = 0");
           b.run();
         }},
    };
    for (const Caso& c : casi) {
      db::Transaction tx(*cn);
      try {
        c.fa();
        ADD_FAILURE() << c.nome << ": went through another workstation's lock";
      } catch (const MorvoError& e) {
        EXPECT_EQ(e.nativeError(), NATIVE_LOCK_TIMEOUT) << c.nome;
        EXPECT_TRUE(e.lockHolder().join(" ").contains("BIANCHI")) << c.nome << ": " << e.lockHolder().join(" ").toStdString();
      }
    }
    EXPECT_DOUBLE_EQ(quantita(), 18);
    // The rows nobody holds are written.
    db::Transaction tx(*cn);
    const db::Result r = scrivi("RIFMAG = $1 AND SQZ = 1");
    EXPECT_TRUE(r.isNull(0, 0));
    EXPECT_EQ(r.value(0, 1).toInt(), 1);
    EXPECT_TRUE(ProvaBlocco(*cn, "articoli.tbSit", "M2|1"));
    tx.commit();
  }
  EXPECT_DOUBLE_EQ(quantita(), 118);
  // Outside a transaction nothing is written.
  EXPECT_THROW(scrivi("true"), MorvoError);
  EXPECT_DOUBLE_EQ(quantita(), 118);
}

}  // namespace
