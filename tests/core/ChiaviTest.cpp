#include <gtest/gtest.h>

#include <QSet>
#include <algorithm>

#include "core/engine/MdChiavi.h"
#include "platform/db/Pool.h"
#include "platform/db/Transaction.h"
#include "tests/support/MorvoTest.h"

using namespace morvo;

namespace {

// The keys of the supplier orders' heads (an identity column), taken ahead.
class ChiaviTest : public test::MorvoDbTest {
 protected:
  void TearDown() override {
    db::DrainPool();
    MorvoDbTest::TearDown();
  }
  static QString testa() { return QStringLiteral("moviment.tbMovOF"); }
  // A head of its own number (a number is unique in its year), with the column's
  // default key or the one given.
  qlonglong inserisci(db::Connection& cn, const QVariant& chiave = QVariant()) {
    const QString numero = QStringLiteral("N%1").arg(++inseriti);
    return (chiave.isNull() ? cn.execute("INSERT INTO moviment.tbMovOF (NUMERO, DATA) VALUES ($1, '010126') RETURNING NUMERO_DOC", {numero})
                            : cn.execute("INSERT INTO moviment.tbMovOF (NUMERO_DOC, NUMERO, DATA) VALUES ($1, $2, '010126') "
                                         "RETURNING NUMERO_DOC",
                                         {chiave, numero}))
        .value(0, 0)
        .toLongLong();
  }
  int inseriti = 0;
};

TEST_F(ChiaviTest, TwoWorkstationsTakingKeysAheadNeverMeetAndARollbackBreaksNothing) {
  auto a = connect("MOVIMENT");
  auto b = connect("MOVIMENT");
  QVector<qlonglong> ka, kb;
  {
    // Both transactions open at once: A takes five, B three in a batch, A rolls back.
    db::Transaction ta(*a);
    ka = ChiaviAvanti(*a, testa(), "NUMERO_DOC", 5);
    db::Transaction tb(*b);
    db::Batch batch(*b);
    const int i = ChiaviAvanti(batch, testa(), "NUMERO_DOC", 3);
    kb = ChiaviDa(batch.run()[size_t(i)]);
    for (const qlonglong k : kb) inserisci(*b, k);
    tb.commit();
  }
  ASSERT_EQ(ka.size(), 5);
  ASSERT_EQ(kb.size(), 3);
  EXPECT_TRUE(std::is_sorted(ka.begin(), ka.end()));
  EXPECT_TRUE(std::is_sorted(kb.begin(), kb.end()));
  const QSet<qlonglong> sa(ka.begin(), ka.end()), sb(kb.begin(), kb.end());
  EXPECT_EQ(sa.size(), 5);
  EXPECT_FALSE(sa.intersects(sb));
  // A's keys went with its rollback as gaps: the next row with the column's default
  // takes a key after every one taken, and the rows B wrote are there.
  const qlonglong dopo = inserisci(*a);
  EXPECT_GT(dopo, std::max(ka.last(), kb.last()));
  EXPECT_EQ(a->execute("SELECT count(*) FROM moviment.tbMovOF WHERE NUMERO_DOC = ANY(CAST($1 AS integer[]))", {db::ArrayText(kb)})
                .value(0, 0)
                .toInt(),
            3);
  // A key taken ahead and written by hand later is never met by the default either.
  const QVector<qlonglong> una = ChiaviAvanti(*a, testa(), "NUMERO_DOC", 1);
  ASSERT_EQ(una.size(), 1);
  EXPECT_EQ(inserisci(*a), una[0] + 1);
  EXPECT_EQ(inserisci(*a, una[0]), una[0]);
}

TEST_F(ChiaviTest, CountsNamesAndTheKeyOfTheInsertItself) {
  auto cn = connect("MOVIMENT");
  EXPECT_TRUE(ChiaviAvanti(*cn, testa(), "NUMERO_DOC", 0).isEmpty());
  for (int i = 0; i < 4; ++i) inserisci(*cn);
  // The count worked out by the server: the rows a condition counts plus $1.
  db::Batch b(*cn);
  const int i = ChiaviAvanti(b, testa(), "NUMERO_DOC", "(SELECT count(*) FROM moviment.tbMovOF WHERE DATA = $2) + $1", {2, "010126"});
  EXPECT_EQ(ChiaviDa(b.run()[size_t(i)]).size(), 6);
  // One key inside the statement that writes its row: the head's key as its number too.
  const db::Result r = cn->execute(QStringLiteral("INSERT INTO moviment.tbMovOF (NUMERO_DOC, NUMERO, DATA) SELECT k, k::text, '010126' "
                                                  "FROM (SELECT %1 AS k) s RETURNING NUMERO_DOC, NUMERO")
                                       .arg(ChiaveNuova(testa(), "NUMERO_DOC")));
  EXPECT_EQ(r.text(0, 0), r.text(0, 1).trimmed());
  EXPECT_GT(inserisci(*cn), r.value(0, 0).toLongLong());
  // A name the program does not know goes nowhere near the server.
  const struct {
    const char* tabella;
    const char* colonna;
  } cattivi[] = {{"moviment.tbNessuna", "NUMERO_DOC"}, {"moviment.tbMovOF", "NUMERO_DOC'); DROP TABLE x; --"}, {"x;y", "SQZ"}};
  for (const auto& c : cattivi) EXPECT_THROW(ChiaviAvanti(*cn, c.tabella, c.colonna, 1), MorvoError) << c.tabella << " " << c.colonna;
}

}  // namespace
