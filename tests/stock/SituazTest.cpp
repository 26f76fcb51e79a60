// The layers and the counters they make: the recomputation of one article and
// warehouse, and the check that reports the counters and layers out of step.
#include <gtest/gtest.h>

#include "core/engine/ContestoDitta.h"
#include "core/engine/Globals.h"
#include "platform/db/Connection.h"
#include "platform/db/Pool.h"
#include "platform/db/Transaction.h"
#include "schema/Schema.h"
#include "stock/engine/MdSituaz.h"
#include "tests/support/MorvoTest.h"

namespace morvo::test {
namespace {

// Tests share one connection to the ARTICOLI catalog, so unqualified names such as tbSituaz or
// tbArt2 resolve there. An empty suffix stands for warehouse 1 and "2" for the second one, both in
// the helpers and in the calls to the engine.
class SituazTest : public MorvoDbTest {
 protected:
  void SetUp() override {
    MorvoDbTest::SetUp();
    auto admin = connect();
    // Warehouse 2 is entered before its tables are made. The tests below need tbArt2 and tbSituaz2
    // to exist.
    admin->execute("INSERT INTO articoli.tbDepositi (CODICE, TIPO) VALUES (2, 'PRODOTTI FINITI')");
    schema::CreateWarehousesOf(*admin, "001");
    cn = connect("ARTICOLI");
  }
  void TearDown() override {
    // The fixture's own connection closes first, then the pooled ones, and only then does the base
    // fixture tear down.
    cn.reset();
    db::DrainPool();
    MorvoDbTest::TearDown();
  }
  // Gives the article a row in both warehouses. Warehouse 1 takes the counters passed in plus a
  // QTAPROD of 7, a marker that shows whether a recomputation touched that column; warehouse 2
  // gets only the key, so its counters start at the column defaults.
  long articolo(const QString& code, double q = 0, double o = 0, double i = 0) {
    const long n = long(
        cn->execute("INSERT INTO tbArticoli (CODICE, DESCRIZION) VALUES ($1, $1) RETURNING NUMERO", {code}).value(0, 0).toLongLong());
    cn->execute("INSERT INTO tbArt (NUMERO, QUANTITA, ORDINATO, IMPEGNATO, QTAPROD) VALUES ($1, $2, $3, $4, 7)",
                {qlonglong(n), q, o, i});
    cn->execute("INSERT INTO tbArt2 (NUMERO) VALUES ($1)", {qlonglong(n)});
    return n;
  }
  // Returns the SQZ the server assigned, which detail rows need in order to refer to this layer.
  long strato(long n, double q, double o, double i, const char* suffix = "") {
    return long(cn->execute(QString("INSERT INTO tbSituaz%1 (NUMERO, QUANTITA, ORDINATO, IMPEGNATO) VALUES ($1, $2, $3, $4) RETURNING SQZ")
                                .arg(suffix),
                            {qlonglong(n), q, o, i})
                    .value(0, 0)
                    .toLongLong());
  }
  // One detail table serves both warehouses, with RIFMAG telling them apart, so an SQZ alone does
  // not identify a layer. The SQZ is not checked here: the tests pass 999999 to make a row that
  // belongs to no layer.
  void dettaglio(const char* rifmag, long sqz, long n, const char* kind, long order, double q) {
    cn->execute("INSERT INTO tbSituaz0 (RIFMAG, SQZ, NUMERO, TIPO, RIFORD, QUANTITA) VALUES ($1, $2, $3, $4, $5, $6)",
                {rifmag, qlonglong(sqz), qlonglong(n), kind, qlonglong(order), q});
  }
  // The result is indexed 0 quantity, 1 ordered, 2 committed, 3 QTAPROD. A NULL counter reads as
  // 0, so this helper cannot tell the two apart.
  QVector<double> contatori(long n, const char* suffix = "") {
    const db::Result r = cn->execute(QString("SELECT QUANTITA, ORDINATO, IMPEGNATO, QTAPROD FROM tbArt%1 WHERE NUMERO = $1").arg(suffix),
                                     {qlonglong(n)});
    return {r.value(0, 0).toDouble(), r.value(0, 1).toDouble(), r.value(0, 2).toDouble(), r.value(0, 3).toDouble()};
  }
  int conta(const QString& sql) { return cn->execute(sql).value(0, 0).toInt(); }
  std::unique_ptr<db::Connection> cn;
};

TEST_F(SituazTest, RicalcGivesTheCountersTheSumsOfTheWarehousesLayers) {
  struct Case {
    const char* title;
    QVector<QVector<double>> layers;  // quantity, ordered, committed
    double q, o, i;
  } cases[] = {
      {"no layer: zero", {}, 0, 0, 0},
      {"one layer", {{10, 5, 2}}, 10, 5, 2},
      {"two layers, one negative", {{10, 0, 0}, {-4, 3, 1}}, 6, 3, 1},
      {"decimals", {{0.1, 0.2, 0}, {0.2, 0.1, 0.3}}, 0.1 + 0.2, 0.2 + 0.1, 0.3},
  };
  int k = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    // Counters start at 99, a figure no case expects, so even the case without layers has
    // something to write. The running k keeps the article codes distinct.
    const long n = articolo(QString("A%1").arg(k++), 99, 99, 99);
    for (const auto& l : c.layers) strato(n, l[0], l[1], l[2]);
    // The same article's layers of another warehouse and another article's count nothing.
    strato(n, 1000, 1000, 1000, "2");
    const EsitoRicalc e = Ricalc(*cn, ContestoDaGlobali(), "", n);
    EXPECT_TRUE(e.trovato);
    EXPECT_TRUE(e.scritto);
    EXPECT_DOUBLE_EQ(e.quantita, c.q);
    const auto v = contatori(n);
    EXPECT_DOUBLE_EQ(v[0], c.q);
    EXPECT_DOUBLE_EQ(v[1], c.o);
    EXPECT_DOUBLE_EQ(v[2], c.i);
    EXPECT_EQ(v[3], 7) << "the commitments are not asked for";
  }
  // Warehouse 2 from its own layers.
  const long n = articolo("B");
  strato(n, 4, 0, 0, "2");
  strato(n, 5, 1, 0, "2");
  // 4 + 5 = 9 goes to tbArt2 alone, while the row in tbArt keeps its 0.
  EXPECT_TRUE(Ricalc(*cn, ContestoDaGlobali(), "2", n).scritto);
  EXPECT_EQ(contatori(n, "2")[0], 9);
  EXPECT_EQ(contatori(n, "")[0], 0) << "warehouse 1 untouched";
}

// The layers add up to the stored counters (10 + 3 = 13, 5 + 0 = 5, 2 + 1 = 3), so the row is
// found but not written. "Found" and "written" are separate answers, and a caller must not take
// one for the other.
TEST_F(SituazTest, RicalcWritesNothingWhenTheCountersAgreeAndFindsNoRowWithoutOne) {
  const long n = articolo("A", 13, 5, 3);
  strato(n, 10, 5, 2);
  strato(n, 3, 0, 1);
  cn->execute("UPDATE tbArt SET DATA_ULTCR = '010324' WHERE NUMERO = $1", {qlonglong(n)});
  const EsitoRicalc e = Ricalc(*cn, ContestoDaGlobali(), "", n);
  EXPECT_TRUE(e.trovato);
  EXPECT_FALSE(e.scritto);
  // A Null counter is a difference.
  cn->execute("UPDATE tbArt SET ORDINATO = NULL WHERE NUMERO = $1", {qlonglong(n)});
  EXPECT_TRUE(Ricalc(*cn, ContestoDaGlobali(), "", n).scritto);
  EXPECT_EQ(contatori(n)[1], 5);
  // No row in the warehouse: nothing found, nothing written.
  cn->execute("DELETE FROM tbArt2 WHERE NUMERO = $1", {qlonglong(n)});
  // The layer exists but its counter row does not. The recomputation must not insert one, hence
  // the count of 0 below.
  strato(n, 8, 0, 0, "2");
  const EsitoRicalc none = Ricalc(*cn, ContestoDaGlobali(), "2", n);
  EXPECT_FALSE(none.trovato);
  EXPECT_FALSE(none.scritto);
  EXPECT_EQ(conta("SELECT count(*) FROM tbArt2"), 0);
}

TEST_F(SituazTest, RicalcTakesTheCommitmentsWhenAsked) {
  const long n = articolo("A");
  const long other = articolo("B");
  // Both kinds of commitment count, 2 + 3 = 5, and the other article's 50 stays out.
  cn->execute("INSERT INTO tbImpProd (NUMERO, TIPO, RIFLANCCAR, QTAPROD) VALUES ($1, 'L', 4, 2), ($1, 'C', 5, 3), ($2, 'L', 6, 50)",
              {qlonglong(n), qlonglong(other)});
  // The first flag asks for the commitments to be summed into QTAPROD, the second for zero detail
  // and empty layers to be cleared away.
  EXPECT_TRUE(Ricalc(*cn, ContestoDaGlobali(), "", n, {true, false}).scritto);
  EXPECT_EQ(contatori(n)[3], 5);
  // Without commitments the sum is 0.
  cn->execute("DELETE FROM tbImpProd WHERE NUMERO = $1", {qlonglong(n)});
  // SQL's sum over no rows is NULL, yet the result and the stored counter must both be 0.
  EXPECT_EQ(Ricalc(*cn, ContestoDaGlobali(), "", n, {true, false}).qtaProd, 0);
  EXPECT_EQ(contatori(n)[3], 0);
}

TEST_F(SituazTest, RicalcEmptiesZeroDetailAndEmptyLayersOnlyOfItsArticleAndWarehouse) {
  const long n = articolo("A");
  const long other = articolo("B");
  const long kept = strato(n, 5, 3, 2);
  // A layer counts as empty with all three quantities at zero.
  const long empty = strato(n, 0, 0, 0);
  const long otherEmpty = strato(other, 0, 0, 0);
  dettaglio("", kept, n, "F", 100, 3);
  dettaglio("", kept, n, "C", 101, 0);      // at zero: deleted
  dettaglio("", empty, n, "C", 102, 0);     // of the empty layer: deleted
  dettaglio("", 999999, n, "F", 103, 4);    // of no layer: deleted
  dettaglio("2", empty, n, "C", 104, 6);    // same SQZ, other warehouse: kept
  dettaglio("", otherEmpty, other, "C", 105, 0);  // other article: kept
  const EsitoRicalc e = Ricalc(*cn, ContestoDaGlobali(), "", n, {false, true});
  EXPECT_EQ(e.dettagliEliminati, 3);
  EXPECT_EQ(e.stratiEliminati, 1);
  EXPECT_EQ(conta("SELECT count(*) FROM tbSituaz"), 2);
  EXPECT_EQ(conta(QString("SELECT count(*) FROM tbSituaz WHERE SQZ = %1").arg(kept)), 1);
  // Joining the surviving order numbers into one string checks in a single comparison which rows
  // are left, not just how many.
  EXPECT_EQ(cn->execute("SELECT string_agg(RIFORD::text, ',' ORDER BY RIFORD) FROM tbSituaz0").value(0, 0).toString(),
            QString("100,104,105"));
  EXPECT_EQ(contatori(n)[0], 5);
}

TEST_F(SituazTest, RicalcStopsWholeOnARowAnotherWorkstationHolds) {
  const long n = articolo("A", 99);
  strato(n, 5, 0, 0);
  const long empty = strato(n, 0, 0, 0);
  dettaglio("", empty, n, "C", 7, 0);
  // SQZ1 identifies the detail row, and the record lock below is taken on it.
  const long sqz1 = cn->execute("SELECT SQZ1 FROM tbSituaz0").value(0, 0).toLongLong();
  // The other workstation holds the detail row.
  db::ConnectionInfo i = info("ARTICOLI");
  // A different user and workstation name, on a connection opened directly, makes this a second
  // holder of locks.
  i.applicationName = db::ApplicationName("BIANCHI", "PC-MAGAZZINO");
  db::Connection other;
  other.open(i);
  // Without this lock the refusal below would prove nothing, so the test stops here if it is not
  // obtained.
  ASSERT_TRUE(other.TryLock(db::RecordKey(other, "articoli.tbsituaz0", QString::number(sqz1))));
  try {
    Ricalc(*cn, ContestoDaGlobali(), "", n, {false, true});
    FAIL() << "no refusal";
  } catch (const MorvoError& e) {
    EXPECT_EQ(e.nativeError(), NATIVE_LOCK_TIMEOUT);
  }
  // The detail row, the empty layer and the old counter of 99 are all still there: a lock met
  // partway leaves no partial cleaning behind.
  EXPECT_EQ(conta("SELECT count(*) FROM tbSituaz"), 2);
  EXPECT_EQ(conta("SELECT count(*) FROM tbSituaz0"), 1);
  EXPECT_EQ(contatori(n)[0], 99) << "the counters waited for the whole";
  // Inside the caller's transaction the failure leaves the caller to roll back.
  other.UnlockAll();
  {
    // With the lock released the recomputation goes through, but tx leaves its scope without a
    // commit and the old figures return. Ricalc therefore works inside the caller's transaction
    // and does not commit it.
    db::Transaction tx(*cn);
    Ricalc(*cn, ContestoDaGlobali(), "", n, {false, true});
  }
  EXPECT_EQ(contatori(n)[0], 99);
  EXPECT_EQ(conta("SELECT count(*) FROM tbSituaz"), 2);
}

TEST_F(SituazTest, ARefusedSuffixIsNoTable) {
  const long n = articolo("A");
  // Warehouse 1 is written as the empty suffix, so "1" is refused, and "0" would lead to
  // tbSituaz0, the detail table. Trailing text after a valid number refuses the whole suffix.
  for (const char* bad : {"x", "1", "0", "2; DROP TABLE tbArt", "100"}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(Ricalc(*cn, ContestoDaGlobali(), bad, n), MorvoError);
    EXPECT_THROW(ControllaStrati(*cn, ContestoDaGlobali(), bad), MorvoError);
  }
}

// Invariant 1 compares an article's counters with the sums of its layers. Invariant 3 compares a
// layer's ordered and committed quantities with its detail rows of kind "F" and "C".
TEST_F(SituazTest, TheCheckReportsTheBreaksOfCountersAndDetail) {
  const long good = articolo("OK", 10, 3, 2);
  const long gs = strato(good, 10, 3, 2);
  dettaglio("", gs, good, "F", 1, 1);
  dettaglio("", gs, good, "F", 2, 2);  // two orders of one supplier: two rows, 3 in all
  dettaglio("", gs, good, "C", 3, 2);
  // The counters 10, 0, 0 stand against layer sums of 8, 4, 1, so all three columns break.
  const long bad = articolo("KO", 10, 0, 0);
  const long bs = strato(bad, 8, 4, 1);
  dettaglio("", bs, bad, "F", 4, 3);  // 3 of the 4 ordered
  // (no "C" row for the 1 committed)
  dettaglio("", 999999, bad, "C", 5, 2);  // of no layer
  const long missing = long(cn->execute("INSERT INTO tbArticoli (CODICE) VALUES ('SENZA') RETURNING NUMERO").value(0, 0).toLongLong());
  strato(missing, 1, 0, 0);  // a layer of an article without a warehouse row
  // The same SQZ in warehouse 2's detail is no detail of warehouse 1's layer.
  dettaglio("2", gs, good, "F", 6, 50);
  const auto all = ControllaStrati(*cn, ContestoDaGlobali(), "");
  // Breaks of invariant 1 concern the whole article and carry an SQZ of 0. A null reg means there
  // is no registered figure to compare with, which differs from a registered 0: the article
  // without a row is reported even where its sum is 0.
  struct Expect {
    int inv;
    long numero, sqz;
    const char* col;
    double somma;
    QVariant reg;
  } expected[] = {
      {1, bad, 0, "QUANTITA", 8, 10.0},    {1, bad, 0, "ORDINATO", 4, 0.0},    {1, bad, 0, "IMPEGNATO", 1, 0.0},
      {1, missing, 0, "QUANTITA", 1, {}},  {1, missing, 0, "ORDINATO", 0, {}}, {1, missing, 0, "IMPEGNATO", 0, {}},
      {3, bad, bs, "ORDINATO", 3, 4.0},    {3, bad, bs, "IMPEGNATO", 0, 1.0},  {3, bad, 999999, "IMPEGNATO", 2, {}},
  };
  // The rows are compared by position, so the order of the report is checked too: by invariant,
  // then article, then layer. A different length would send the loop past the table, hence the
  // ASSERT.
  ASSERT_EQ(all.size(), int(std::size(expected)));
  for (int i = 0; i < all.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(all[i].invariante, expected[i].inv);
    EXPECT_EQ(all[i].numero, expected[i].numero);
    EXPECT_EQ(all[i].sqz, expected[i].sqz);
    EXPECT_EQ(all[i].colonna, QString(expected[i].col));
    EXPECT_DOUBLE_EQ(all[i].somma, expected[i].somma);
    EXPECT_EQ(all[i].registrato.isNull(), expected[i].reg.isNull());
    if (!expected[i].reg.isNull()) {
      EXPECT_DOUBLE_EQ(all[i].registrato.toDouble(), expected[i].reg.toDouble());
    }
  }
  // One article: only its own breaks; the good one has none.
  EXPECT_TRUE(ControllaStrati(*cn, ContestoDaGlobali(), "", good).isEmpty());
  // Three breaks of invariant 1 and three of invariant 3, the row of no layer included because it
  // names this article.
  EXPECT_EQ(ControllaStrati(*cn, ContestoDaGlobali(), "", bad).size(), 6);
  // Warehouse 2: the detail row of a layer it does not have.
  const auto w2 = ControllaStrati(*cn, ContestoDaGlobali(), "2");
  ASSERT_EQ(w2.size(), 1);
  EXPECT_EQ(w2[0].invariante, 3);
  EXPECT_EQ(w2[0].colonna, QString("ORDINATO"));
  // After the recomputation invariant 1 holds; invariant 3 is for the repair of the detail.
  Ricalc(*cn, ContestoDaGlobali(), "", bad);
  for (const RotturaStrati& r : ControllaStrati(*cn, ContestoDaGlobali(), "", bad)) EXPECT_EQ(r.invariante, 3);
}

// In binary 0.1 + 0.2 gives 0.30000000000000004, not 0.3. An exact comparison of doubles would
// report a break here.
TEST_F(SituazTest, SumsOfDecimalsAreNoBreak) {
  const long n = articolo("A", 0.3, 0, 0);
  strato(n, 0.1, 0, 0);
  strato(n, 0.2, 0, 0);
  EXPECT_TRUE(ControllaStrati(*cn, ContestoDaGlobali(), "").isEmpty());
}

}  // namespace
}  // namespace morvo::test
