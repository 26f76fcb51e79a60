#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "core/engine/MdConn.h"
#include "core/engine/MdNumera.h"
#include "core/windows/MdNumerazione.h"
#include "core/engine/Globals.h"
#include "platform/db/Pool.h"
#include "platform/db/Transaction.h"
#include "tests/support/AttesaBlocco.h"
#include "tests/support/MorvoTest.h"

using namespace morvo;

namespace {

class NumeraTest : public test::MorvoDbTest {
 protected:
  void SetUp() override {
    MorvoDbTest::SetUp();
    c = connect("MOVIMENT");
    c->executeScript("CREATE TABLE tbGap (NUMERO integer PRIMARY KEY);");
    apriDizionario();
    DataLav = "150326";
    AnnoSfx = "26";
  }
  void TearDown() override {
    c.reset();
    ConnDiz.reset();
    db::DrainPool();
    MorvoDbTest::TearDown();
  }
  // A number as an inserting operation takes it: inside its transaction.
  long rif(QString& table, QString& key, QString& series, bool& coll, QVariant& date, int& gap, int& ser) {
    db::Transaction tx(*c);
    return RifRec00(InfoCatalogo("MOVIMENT"), table, key, series, coll, date, gap, ser, c.get());
  }
  long next(const QString& table, QString key, int gap = 0, int series = 0) {
    QString t = table, s = series == -1 ? QString("NUMEROBIS") : QString();
    bool coll = false;
    QVariant d;
    return rif(t, key, s, coll, d, gap, series);
  }
  std::unique_ptr<db::Connection> c;
};

TEST_F(NumeraTest, NextNumbersByTheRules) {
  QString table = "tbMovOC", key = "NUMERO_DOC", series = "NUMEROBIS";
  bool coll = true;
  QVariant date = "x";
  int gap = 0, ser = 0;
  EXPECT_EQ(rif(table, key, series, coll, date, gap, ser), 1);  // an empty table
  EXPECT_FALSE(coll);
  EXPECT_EQ(series, QString());

  c->execute("INSERT INTO tbMovOC (NUMERO_DOC, NUMERO, NUMEROBIS, DATA, COLLPES1) VALUES (40, '157/A', 'B', '100326', 1)");
  series = "NUMEROBIS";
  coll = true;
  EXPECT_EQ(rif(table, key, series, coll, date, gap, ser), 158);
  EXPECT_TRUE(coll);
  EXPECT_EQ(series, QString("B"));
  EXPECT_EQ(date.toDate(), QDate(2026, 3, 10));
  c->execute("UPDATE tbMovOC SET DATA = '311225'");
  EXPECT_EQ(next("tbMovOC", "NUMERO_DOC"), 1);  // a new year starts from 1

  c->execute("UPDATE tbMovOC SET NUMERO = 'AB-0012', DATA = '010126'");
  QString k = "NUMERO_DOC*4", s;
  bool no = false;
  QVariant nd;
  EXPECT_EQ(rif(table, k, s, no, nd, gap, ser), 13);
  EXPECT_EQ(k, QString("AB-"));

  c->execute("INSERT INTO tbGap VALUES (10),(9),(7),(6)");
  EXPECT_EQ(next("tbGap", "NUMERO", -1), 8);
  c->executeScript("DELETE FROM tbGap; INSERT INTO tbGap VALUES (3),(2),(1)");
  EXPECT_EQ(next("tbGap", "NUMERO", -1), 4);
  EXPECT_EQ(next("tbGap", "NUMERO"), 4);
}

// The newest header dated in another year restarts the numbers only when the working
// year has none yet in the series: a back-dated document does not make the next
// creation take a number the year already has.
TEST_F(NumeraTest, ABackDatedNewestHeaderContinuesTheYearsNumbers) {
  c->execute("INSERT INTO tbMovOC (NUMERO_DOC, NUMERO, NUMEROBIS, DATA) VALUES (1, '1', 'B', '050326'), (2, '7/X', 'B', '100326'), "
             "(3, '12', 'C', '150326'), (4, '3', 'B', '301225')");
  const QString bis = CnfNumeroBis;
  const struct {
    const char* suffisso;
    int serie;
    long atteso;
  } casi[] = {
      {"", 0, 13},   // no series: the year's highest of any suffix
      {"B", -1, 8},  // series B: B's highest of the year (the leading digits of "7/X")
      {"C", -1, 13},
  };
  for (const auto& k : casi) {
    SCOPED_TRACE(k.suffisso);
    CnfNumeroBis = k.suffisso;
    EXPECT_EQ(next("tbMovOC", "NUMERO_DOC", 0, k.serie), k.atteso);
  }
  // The number handed back is one the year does not have: the unique index takes it.
  c->execute("INSERT INTO tbMovOC (NUMERO_DOC, NUMERO, NUMEROBIS, DATA) VALUES (5, '8', 'B', '160326')");
  // A series whose only header is of last year starts again from 1.
  c->execute("INSERT INTO tbMovOC (NUMERO_DOC, NUMERO, NUMEROBIS, DATA) VALUES (6, '30', 'E', '201225')");
  CnfNumeroBis = "E";
  EXPECT_EQ(next("tbMovOC", "NUMERO_DOC", 0, -1), 1);
  // Formatted numbers go on from the digits at their position.
  c->execute("UPDATE tbMovOC SET NUMERO = 'AB-00' || NUMERO WHERE NUMERO_DOC IN (1, 3)");
  CnfNumeroBis = "";
  QString table = "tbMovOC", key = "NUMERO_DOC*4", s;
  bool no = false;
  QVariant nd;
  int gap = 0, ser = 0;
  EXPECT_EQ(rif(table, key, s, no, nd, gap, ser), 13);
  CnfNumeroBis = bis;
}

// A number is never read outside the transaction that inserts it, and a failure
// is never a number: -1, with the report, and the caller stops.
TEST_F(NumeraTest, NoNumberWithoutTheTransactionOrTheLock) {
  QString table = "tbGap", key = "NUMERO", series;
  bool coll = false;
  QVariant d;
  int gap = 0, ser = 0;
  boxes->answer(vbOK, "inside the transaction that inserts the row");
  EXPECT_EQ(RifRec00(InfoCatalogo("MOVIMENT"), table, key, series, coll, d, gap, ser, c.get()), -1);
  boxes->answer(vbOK, "inside the transaction that inserts the row");
  EXPECT_EQ(RifRec00(InfoCatalogo("MOVIMENT"), table, key, series, coll, d, gap, ser), -1);

  // Another workstation numbering the same table: the wait is bounded and the
  // holder is named.
  db::ConnectionInfo other = InfoCatalogo("MOVIMENT");
  other.applicationName = db::ApplicationName("ROSSI", "PC-UFFICIO");
  db::Connection holder;
  holder.open(other);
  db::Transaction held(holder);
  holder.execute("SELECT pg_advisory_xact_lock(morvo.record_key($1, 'numbering'))", {NumberingKey("MOVIMENT", "tbGap")});
  db::ConnectionInfo mine = InfoCatalogo("MOVIMENT");
  mine.lockTimeoutMs = 300;
  db::Connection me;
  me.open(mine);
  boxes->answer(vbOK, "PC-UFFICIO");
  long n = 0;
  {
    db::Transaction tx(me);
    n = RifRec00(mine, table, key, series, coll, d, gap, ser, &me);
  }
  EXPECT_EQ(n, -1);
}

// What engines call shows nothing: a failure is thrown for the engine to hand on, a
// lock refusal naming the workstation that holds the lock.
TEST_F(NumeraTest, TheEnginesFormsThrowNamingTheHolderAndShowNothing) {
  QString table = "tbGap", key = "NUMERO", series;
  bool coll = false;
  QVariant d;
  int gap = 0, ser = 0;
  EXPECT_THROW(NumeroSeguente(ContestoDaGlobali(), InfoCatalogo("MOVIMENT"), table, key, series, coll, d, gap, ser, c.get()), MorvoError);

  db::ConnectionInfo other = InfoCatalogo("MOVIMENT");
  other.applicationName = db::ApplicationName("ROSSI", "PC-UFFICIO");
  db::Connection holder;
  holder.open(other);
  db::Transaction held(holder);
  holder.execute("SELECT pg_advisory_xact_lock(morvo.record_key($1, 'numbering'))", {NumberingKey("MOVIMENT", "tbGap")});
  db::ConnectionInfo mine = InfoCatalogo("MOVIMENT");
  mine.lockTimeoutMs = 300;
  db::Connection me;
  me.open(mine);
  QStringList named;
  {
    db::Transaction tx(me);
    try {
      NumeroSeguente(ContestoDaGlobali(), mine, table, key, series, coll, d, gap, ser, &me);
      ADD_FAILURE() << "a number under another workstation's lock";
    } catch (const MorvoError& e) {
      EXPECT_EQ(e.nativeError(), NATIVE_LOCK_TIMEOUT);
      named = e.lockHolder();
    }
  }
  EXPECT_EQ(named.value(1), QString("ROSSI"));
  EXPECT_EQ(named.value(2), QString("PC-UFFICIO"));

  // A stock-situation row another workstation holds stops the change, nothing changed.
  auto a = connect("ARTICOLI");
  a->execute("INSERT INTO tbSituaz0 (RIFMAG, SQZ, TIPO, RIFORD, QUANTITA) VALUES ('', 3, 'C', 1, 4)");
  db::ConnectionInfo otherA = InfoCatalogo("ARTICOLI");
  otherA.applicationName = db::ApplicationName("BIANCHI", "PC-MAGAZZINO");
  db::Connection holderA;
  holderA.open(otherA);
  ASSERT_TRUE(holderA.TryLock(holderA.execute("SELECT morvo.record_key('articoli.tbsituaz0', SQZ1::text) FROM tbSituaz0")
                                  .value(0, 0)
                                  .toLongLong()));
  db::Connection op;
  op.open(InfoCatalogo("ARTICOLI"));
  std::shared_ptr<db::Recordset> rs;
  QString kind = "C";
  named.clear();
  try {
    AggiornaDettaglio(ContestoDaGlobali(), "", 7, 3, kind, 1, QVariant(), op, rs, 0);
    ADD_FAILURE() << "a detail row deleted under another workstation's lock";
  } catch (const MorvoError& e) {
    EXPECT_EQ(e.nativeError(), NATIVE_LOCK_TIMEOUT);
    named = e.lockHolder();
  }
  EXPECT_EQ(named.value(2), QString("PC-MAGAZZINO"));
  EXPECT_EQ(a->execute("SELECT count(*) FROM tbSituaz0").value(0, 0).toInt(), 1);
  EXPECT_TRUE(boxes->boxes().isEmpty());
}

// Statements riding with the number: sent before and after the read in its round trip,
// their answers handed back; when another workstation holds the lock they are sent
// again once it is had, and see what the holder committed, as the number does.
TEST_F(NumeraTest, StatementsRidingWithTheNumberSeeWhatTheLockHolderCommitted) {
  c->execute("INSERT INTO tbGap VALUES (4)");
  const db::ConnectionInfo cs = InfoCatalogo("MOVIMENT");
  const auto numera = [&](db::Connection& cn, std::vector<db::Result>& answers) {
    QString table = "tbGap", key = "NUMERO", series;
    bool coll = false;
    QVariant d;
    int gap = 0, ser = 0;
    return NumeroSeguente(ContestoDaGlobali(), cs, table, key, series, coll, d, gap, ser, &cn,
                          [](db::Batch& b) { b.add("SELECT set_config('morvo.prova', 'prima', true)"); },
                          [](db::Batch& b) {
                            b.add("SELECT max(NUMERO), current_setting('morvo.prova', true) FROM tbGap");
                            b.add("SELECT count(*) FROM tbGap");
                          },
                          answers);
  };
  db::Connection me;
  me.open(cs);
  {
    // the lock free: one round trip (the BEGIN with it), the answers of the caller's
    // statements alone, those before the read first
    db::Transaction tx(me);
    std::vector<db::Result> a;
    const qint64 viaggi = me.roundTrips();
    EXPECT_EQ(numera(me, a), 5);
    EXPECT_EQ(me.roundTrips() - viaggi, 1);
    ASSERT_EQ(a.size(), 3u);
    EXPECT_EQ(a[0].text(0, 0), QString("prima"));
    EXPECT_EQ(a[1].value(0, 0).toInt(), 4);
    EXPECT_EQ(a[1].text(0, 1), QString("prima"));
    EXPECT_EQ(a[2].value(0, 0).toInt(), 1);
  }
  // another workstation holds the lock and writes 9; the number waits for its commit
  db::Connection holder;
  holder.open(cs);
  auto held = std::make_unique<db::Transaction>(holder);
  holder.execute("SELECT pg_advisory_xact_lock(morvo.record_key($1, 'numbering'))", {NumberingKey("MOVIMENT", "tbGap")});
  holder.execute("INSERT INTO tbGap VALUES (9)");
  long n = 0;
  std::vector<db::Result> a;
  std::thread t([&] {
    db::Connection other;
    other.open(cs);
    db::Transaction tx(other);
    try {
      n = numera(other, a);
    } catch (const MorvoError&) {
      n = -1;
    }
  });
  // the holder commits once the other is seen waiting for the lock
  const bool attende = test::AttendeBlocco(cs);
  held->commit();
  t.join();
  ASSERT_TRUE(attende);
  EXPECT_EQ(n, 10);
  ASSERT_EQ(a.size(), 3u);
  EXPECT_EQ(a[1].value(0, 0).toInt(), 9);
  EXPECT_EQ(a[1].text(0, 1), QString("prima"));
  EXPECT_EQ(a[2].value(0, 0).toInt(), 2);
}

TEST_F(NumeraTest, TwoWorkstationsNeverGetTheSameNumber) {
  const db::ConnectionInfo cs = InfoCatalogo("MOVIMENT");
  QVector<long> got(2 * 10);
  auto worker = [&](int w) {
    db::Connection tx;
    tx.open(cs);
    for (int i = 0; i < 10; ++i) {
      db::Transaction t(tx);
      QString table = "tbGap", key = "NUMERO", series;
      bool coll = false;
      QVariant d;
      int gap = 0, ser = 0;
      const long n = RifRec00(cs, table, key, series, coll, d, gap, ser, &tx);
      tx.execute("INSERT INTO tbGap VALUES ($1)", {qlonglong(n)});
      t.commit();
      got[w * 10 + i] = n;
    }
  };
  std::thread a(worker, 0), b(worker, 1);
  a.join();
  b.join();
  std::sort(got.begin(), got.end());
  for (int i = 0; i < got.size(); ++i) EXPECT_EQ(got[i], i + 1);
}

TEST_F(NumeraTest, StockSituationRowsFollowTheLine) {
  auto a = connect("ARTICOLI");
  const db::ConnectionInfo cs = InfoCatalogo("ARTICOLI");
  std::shared_ptr<db::Recordset> rs;
  QString mag = "", kind = "C";
  long num = 7, sqz = 3, ord = 100;
  double q = 5;
  ASSERT_EQ(BlockDB0(mag, num, sqz, kind, ord, QVariant("200326"), cs, rs, q), 0);
  EXPECT_EQ(a->execute("SELECT QUANTITA, DATA::date FROM tbSituaz0").value(0, 1).toDate(), QDate(2026, 3, 20));
  q = -2;
  ASSERT_EQ(BlockDB0(mag, num, sqz, kind, ord, QVariant(), cs, rs, q), 0);
  EXPECT_DOUBLE_EQ(a->execute("SELECT QUANTITA FROM tbSituaz0").value(0, 0).toDouble(), 3.0);
  kind = "C1";  // re-date only
  q = 1;
  ASSERT_EQ(BlockDB0(mag, num, sqz, kind, ord, QVariant("010426"), cs, rs, q), 0);
  EXPECT_EQ(kind, QString("C"));
  EXPECT_EQ(a->execute("SELECT DATA::date FROM tbSituaz0").value(0, 0).toDate(), QDate(2026, 4, 1));
  q = -3;  // down to exactly 0: the row goes
  ASSERT_EQ(BlockDB0(mag, num, sqz, kind, ord, QVariant(), cs, rs, q), 0);
  EXPECT_EQ(a->execute("SELECT count(*) FROM tbSituaz0").value(0, 0).toInt(), 0);
  q = -1;  // a negative quantity with no row: nothing
  ASSERT_EQ(BlockDB0(mag, num, sqz, kind, ord, QVariant(), cs, rs, q), 0);
  EXPECT_EQ(a->execute("SELECT count(*) FROM tbSituaz0").value(0, 0).toInt(), 0);
  // Quantity 0 deletes every row of the line, whatever kind and order.
  a->execute("INSERT INTO tbSituaz0 (RIFMAG, SQZ, TIPO, RIFORD, QUANTITA) VALUES ('', 3, 'C', 1, 1), ('', 3, 'F', 2, 1), ('', 4, 'C', 1, 1)");
  q = 0;
  ASSERT_EQ(BlockDB0(mag, num, sqz, kind, ord, QVariant(), cs, rs, q), 0);
  EXPECT_EQ(a->execute("SELECT count(*) FROM tbSituaz0").value(0, 0).toInt(), 1);
}

// On the operation's connection the change is part of its transaction; a detail
// row another workstation holds stops it whole, naming the holder.
TEST_F(NumeraTest, StockSituationRowsChangeInTheOperationOrNotAtAll) {
  auto a = connect("ARTICOLI");
  a->execute("INSERT INTO tbSituaz0 (RIFMAG, SQZ, TIPO, RIFORD, QUANTITA) VALUES ('', 3, 'C', 1, 4), ('', 3, 'F', 2, 1)");
  db::Connection op;
  op.open(InfoCatalogo("ARTICOLI"));
  std::shared_ptr<db::Recordset> rs;
  QString mag = "", kind = "C";
  long num = 7, sqz = 3, ord = 1;
  double q = 2;
  {
    db::Transaction tx(op);
    ASSERT_EQ(BlockDB0(mag, num, sqz, kind, ord, QVariant(), op, rs, q), 0);
    EXPECT_DOUBLE_EQ(rs->Value("QUANTITA").toDouble(), 6.0);
    // Left without commit: the operation's rollback takes the change back.
  }
  EXPECT_DOUBLE_EQ(a->execute("SELECT QUANTITA FROM tbSituaz0 WHERE TIPO = 'C'").value(0, 0).toDouble(), 4.0);

  db::ConnectionInfo other = InfoCatalogo("ARTICOLI");
  other.applicationName = db::ApplicationName("ROSSI", "PC-UFFICIO");
  db::Connection holder;
  holder.open(other);
  const qint64 key = holder.execute("SELECT morvo.record_key('articoli.tbsituaz0', SQZ1::text) FROM tbSituaz0 WHERE TIPO = 'F'")
                         .value(0, 0)
                         .toLongLong();
  ASSERT_TRUE(holder.TryLock(key));
  q = 0;
  boxes->answer(vbOK, "PC-UFFICIO");
  EXPECT_EQ(BlockDB0(mag, num, sqz, kind, ord, QVariant(), op, rs, q), -1);
  EXPECT_EQ(a->execute("SELECT count(*) FROM tbSituaz0").value(0, 0).toInt(), 2);
}

TEST_F(NumeraTest, TableUtilities) {
  int drop = 0, test = 1;
  QString t = "tbNonCe";
  EXPECT_EQ(CancTBAdo(*c, t, drop), 0);
  t = "tbgap";
  EXPECT_EQ(CancTBAdo(*c, t, test), -1);
  // The existence check's core tells a failure from an absent table; mode 1 of the
  // old procedure folds the failure into "absent", after reporting it.
  db::Connection closed;
  for (int old : {0, 1}) {
    boxes->answer(vbOK, "CancTBAdo");
    if (old) {
      EXPECT_EQ(CancTBAdo(closed, t, test), 0);
    } else {
      EXPECT_EQ(EsisteTabellaAdo(closed, t), Esito::Guasto);
    }
  }
  EXPECT_EQ(EsisteTabellaAdo(*c, "tbgap"), Esito::Si);
  EXPECT_EQ(EsisteTabellaAdo(*c, "tbNonCe"), Esito::No);
  auto target = connect("DOCTRANSF");
  c->execute("CREATE TABLE tbDef (NUMERO integer GENERATED BY DEFAULT AS IDENTITY, NOTE citext DEFAULT 'x', PARNM1 integer, "
             "PARTX1 citext, PARNM2 integer, PARBL1 smallint)");
  QString src = "tbDef", dst = "tbDefCopia";
  CreaTBAdo(*c, src, *target, dst);
  target->execute("INSERT INTO tbDefCopia (PARNM1) VALUES (1)");
  EXPECT_EQ(target->execute("SELECT NOTE FROM tbDefCopia").text(0, 0), QString("x"));
  EXPECT_EQ(CancTBAdo(*target, dst, drop), 0);
  EXPECT_EQ(CancTBAdo(*target, dst, test), 0);

  QString db = "MOVIMENT", fields = "NUMERO";
  EXPECT_EQ(CP_SQL(db, src, fields), 0);
  EXPECT_EQ(fields, QString("NUMERO, PARNM1, PARNM2, PARTX1, PARBL1"));
}

TEST_F(NumeraTest, YearsOfATableFamilyAfter2029) {
  QString script;
  for (int y : {15, 17, 19, 21, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33}) script += QString("CREATE TABLE tbComm%1 (X integer);").arg(y);
  connect("COMMESSE")->executeScript(script + "CREATE TABLE tbCommXX (X integer);");
  QString db = "COMMESSE";
  ELabAnnTbs(db, "tbComm");
  EXPECT_EQ(ListAnniTb, (QStringList{"2033", "2032", "2031", "2030", "2029", "2028", "2027", "2026", "2025", "2024"}));
}

}  // namespace
