// The server stops under an open window and comes back: the user gets the retries
// and one question, never two raw boxes; the next click works on new connections;
// the record lock that went with the old connection is told lost before any save;
// the dictionary keeps the texts it had.
#include <gtest/gtest.h>

#include <QDir>
#include <QWidget>

#include "core/windows/MdApri.h"
#include "core/engine/MdConn.h"
#include "core/windows/MdRete.h"
#include "core/windows/MdBloccoRecord.h"
#include "core/windows/MdDizForm.h"
#include "core/engine/Globals.h"
#include "platform/db/PgCluster.h"
#include "platform/db/Pool.h"
#include "platform/forms/DataControl.h"
#include "schema/Schema.h"
#include "tests/support/MorvoTest.h"

using namespace morvo;

namespace {

class RiavvioTest : public test::MorvoTest {
 protected:
  void SetUp() override {
    MorvoTest::SetUp();
    char tmpl[] = "/tmp/morvo-r-XXXXXX";
    ASSERT_TRUE(mkdtemp(tmpl));
    root = QString::fromLocal8Bit(tmpl);
    QFile::setPermissions(root, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                    QFileDevice::ExeGroup | QFileDevice::ExeOther);
    cluster = std::make_unique<db::PgCluster>(root + QStringLiteral("/data"));
    cluster->init(true);
    cluster->start();
    db::ConnectionInfo su;
    su.host = cluster->socketDir();
    su.user = db::PgCluster::superUser();
    su.database = QStringLiteral("postgres");
    {
      db::Connection admin;
      admin.open(su);
      admin.execute(QStringLiteral("CREATE DATABASE morvo"));
    }
    su.database = QStringLiteral("morvo");
    db::Connection cn;
    cn.open(su);
    schema::CreateInstallation(cn);
    cn.execute(QStringLiteral("INSERT INTO articoli.tbArticoli (NUMERO, CODICE, DESCRIZION) VALUES (1, 'VITE', 'VITE M8')"));
    cn.close();
    installDefaults();
    NomeDatabase = QStringLiteral("morvo");
    ServerLocaleDir = cluster->socketDir();
    PausaReteHook = [this](int tenths) { pauses.append(tenths); };
    QString path = PathAltro + QStringLiteral("DIZIONARI.mdf");
    ASSERT_EQ(DizionAC(1), 0);
  }
  void TearDown() override {
    ConnDiz.reset();
    RsDizForm.reset();
    RsDizMsg.reset();
    RsDizMemo.reset();
    db::DrainPool();
    if (cluster) cluster->destroy();
    QDir(root).removeRecursively();
    MorvoTest::TearDown();
  }
  int apri(std::shared_ptr<db::Recordset>& rs) {
    QWidget w;
    DataControl dc(&w);
    std::shared_ptr<db::Connection> cn;
    QString path = PathDitta + QStringLiteral("ARTICOLI.mdf"), sql = QStringLiteral("SELECT * FROM tbArticoli ORDER BY NUMERO");
    return ApriDBAdo(&w, &dc, path, sql, cn, rs);
  }
  QString root;
  std::unique_ptr<db::PgCluster> cluster;
  QList<int> pauses;
};

TEST_F(RiavvioTest, AServerStoppedAndStartedAgainUnderAnOpenWindow) {
  CnfReteTemp = 3;
  std::shared_ptr<db::Recordset> rs;
  ASSERT_EQ(apri(rs), 0);
  // The user edits the article under its record lock.
  int mode = 1;
  QString field = QStringLiteral("CODICE");
  bool lock = false;
  ASSERT_EQ(BlockDBAdo(mode, *rs, field, lock), 0);
  rs->SetValue(QStringLiteral("DESCRIZION"), QStringLiteral("VITE M10"));

  cluster->stop();
  // Two quiet retries, then the question in the user's words: the dictionary has
  // its texts though its server is away.
  boxes->answer(vbNo, DizionMsg(232));
  std::shared_ptr<db::Recordset> other;
  EXPECT_EQ(apri(other), -1);
  EXPECT_EQ(pauses.size(), 2);
  EXPECT_EQ(boxes->boxes().size(), 1);
  EXPECT_FALSE(boxes->boxes().last().text.contains(QStringLiteral("not found")));

  cluster->start();
  // The next click works: the dead pooled connections are dropped, new ones opened.
  pauses.clear();
  std::shared_ptr<db::Recordset> again;
  EXPECT_EQ(apri(again), 0);
  EXPECT_TRUE(pauses.isEmpty());
  EXPECT_EQ(again->RecordCount(), 1);

  // The lock went with the old connection: the window says so, and does not save.
  boxes->answer(vbOK, DizionMsg(9902));
  int keep = 0;
  EXPECT_EQ(SBlockDBAdo(*rs, keep, lock), -1);
  EXPECT_FALSE(lock);
  std::shared_ptr<db::Recordset> check;
  ASSERT_EQ(apri(check), 0);
  EXPECT_EQ(check->Value(QStringLiteral("DESCRIZION")).toString(), QStringLiteral("VITE M8"));
  // And the next edit takes a lock again.
  mode = 1;
  EXPECT_EQ(BlockDBAdo(mode, *check, field, lock), 0);
  EXPECT_TRUE(lock);
  keep = 0;
  EXPECT_EQ(SBlockDBAdo(*check, keep, lock), 0);
}

// A card in edit under its record lock loses its server, and the server is still
// away when the card is left: one message, the lock lost and nothing saved.
TEST_F(RiavvioTest, ACardInEditThatLosesItsServerGivesOneMessage) {
  QWidget w;
  DataControl dc(&w);
  auto list = std::make_shared<db::Recordset>();
  list->Open(QStringLiteral("SELECT * FROM tbArticoli ORDER BY NUMERO"), InfoCatalogo(QStringLiteral("ARTICOLI")));
  dc.SetRecordset(list);
  std::shared_ptr<db::Connection> lockConn;
  bool lock = false;
  CondizioneSql saved;
  const CondizioneSql record{QStringLiteral("SELECT * FROM tbArticoli WHERE NUMERO = $1"), {1}};
  ASSERT_EQ(BlockRdAdoTB(lockConn, &dc, saved, record, lock, QVariant()), 0);
  ASSERT_TRUE(lock);
  dc.Recordset()->SetValue(QStringLiteral("DESCRIZION"), QStringLiteral("VITE M10"));
  cluster->stop();
  boxes->answer(vbOK, DizionMsg(9902));
  QString key = QStringLiteral("NUMERO");
  EXPECT_EQ(SBlockRdAdoTB(lockConn, &dc, saved, lock, key, QVariant()), -1);
  EXPECT_FALSE(lock);
  EXPECT_EQ(boxes->boxes().size(), 1);
  cluster->start();
  db::DrainPool();
  std::shared_ptr<db::Recordset> check;
  ASSERT_EQ(apri(check), 0);
  EXPECT_EQ(check->Value(QStringLiteral("DESCRIZION")).toString(), QStringLiteral("VITE M8"));
}

}  // namespace
