// The production commitments of many source rows at once: what the one-row form gives
// row by row, every column of the commitment rows and stock records alike, in round
// trips that do not grow with the rows, and the same wait for a stock record another
// workstation is changing.
#include <gtest/gtest.h>

#include <QDate>
#include <functional>
#include <future>
#include <thread>

#include "platform/db/Pool.h"
#include "platform/db/Transaction.h"
#include "platform/sys/MorvoError.h"
#include "stock/engine/MdImpProd.h"
#include "tests/support/AttesaBlocco.h"
#include "tests/support/MotoreTest.h"

namespace morvo::test {
namespace {

// A source row of a case: the article (or, in modes 9 and 10, nothing: the article is
// the case's), its base quantity (QUANTITA, or QUANTITA2 in modes 6 and 8), whether it
// is an assembly, and the units it is taken for.
struct Fonte {
  const char* codice;
  double base;
  bool assieme;
  double quantita;
};

class ImpegniRigheTest : public MotoreDbTest {
 protected:
  void SetUp() override {
    MotoreDbTest::SetUp();
    art = connect("ARTICOLI");
    ditta.FmtData = "ddmmyy";
    ditta.DataLav = "150326";
    ditta.CnfNumDecQ = 3;
    ditta.PathDitta = "C:\\MORVOW\\DITTE\\DITTA001\\";
  }
  void TearDown() override {
    art.reset();
    db::DrainPool();
    MotoreDbTest::TearDown();
  }
  qlonglong articolo(const QString& code, bool scorta = true) {
    const qlonglong a = art->execute("INSERT INTO tbArticoli (CODICE, DESCRIZION, UNITA_MIS1) VALUES ($1, $2, 'PZ.') RETURNING NUMERO",
                                     {code, "ARTICOLO " + code})
                            .value(0, 0)
                            .toLongLong();
    if (scorta) art->execute("INSERT INTO tbArt (NUMERO) VALUES ($1)", {a});
    codici[a] = code;
    numeri[code] = a;
    return a;
  }
  void linea(const QString& padre, const QString& figlio, double q, const QString& data2 = QString(), bool assieme = false) {
    art->execute("INSERT INTO tbDistt (NUMERO, NUMERO1, CODICE, QUANTITA, DATA2, ASSIEME) VALUES ($1, $2, $3, $4, $5, $6)",
                 {numeri[padre], numeri[figlio], figlio, q, data2, assieme ? 1 : 0});
  }
  void impegno(const QString& code, const QString& tipo, qlonglong rif, qlonglong ordine, double q) {
    art->execute("INSERT INTO tbImpProd (NUMERO, TIPO, RIFLANCCAR, RIFORDCLI, DATAIMP, DATACONS, QTAPROD) "
                 "VALUES ($1, $2, $3, $4, '2026-01-10', '2026-01-10', $5)",
                 {numeri[code], tipo, rif, ordine, q});
    art->execute("UPDATE tbArt SET QTAPROD = COALESCE(QTAPROD, 0) + $2 WHERE NUMERO = $1", {numeri[code], q});
  }
  // The product P, whose bill holds a valid line with a blank end, an ended line, a
  // component without a stock record, a component on two lines and an assembly of its
  // own; the assembly G, whose only line ended; the commitments of launch 60 (two rows
  // of C1, one with customer order 7), of launch 61 and of load 50.
  void fixture() {
    for (const char* c : {"C1", "C2", "C3"}) articolo(c);
    articolo("C4", false);
    for (const char* c : {"A", "S", "P", "G"}) articolo(c);
    linea("P", "C2", 0.5, "  ");
    linea("P", "C1", 2);
    linea("P", "C3", 1, "010126");
    linea("P", "C4", 3);
    linea("P", "C1", 1);
    linea("P", "A", 1, QString(), true);
    linea("A", "C1", 7);
    linea("G", "C1", 1, "311299");
    impegno("C1", "L", 60, 7, 5);
    impegno("C1", "L", 60, 0, 4);
    impegno("C2", "L", 60, 0, 1);
    impegno("C1", "L", 61, 0, 10);
    impegno("C1", "C", 50, 0, 6);
    ultimaChiave = art->execute("SELECT max(SQZ) FROM tbImpProd").value(0, 0).toLongLong();
  }
  QVector<FonteImpegno> fonti(int mode, const std::vector<Fonte>& righe) {
    QVector<FonteImpegno> out;
    for (const Fonte& f : righe) {
      FonteImpegno x;
      if (mode == 9 || mode == 10) {
        x.riga.quantita = f.base;
      } else if (mode == 6 || mode == 8) {
        x.riga.numero = numeri.value(f.codice);
        x.riga.quantita2 = f.base;
        x.riga.assieme = f.assieme;
      } else {
        x.riga.numero1 = numeri.value(f.codice);
        x.riga.quantita = f.base;
        x.riga.assieme = f.assieme;
      }
      x.quantita = f.quantita;
      out.append(x);
    }
    return out;
  }
  // Every column of every commitment row and stock record; a row added after the
  // fixture shows its place among the added rows instead of its key.
  QStringList fotografia() {
    QStringList out;
    const db::Result i = art->execute("SELECT * FROM tbImpProd ORDER BY SQZ");
    int nuove = 0;
    for (int r = 0; r < i.rows(); ++r) {
      QStringList c;
      for (int k = 0; k < i.columns(); ++k) {
        if (i.name(k) == "sqz" && i.value(r, k).toLongLong() > ultimaChiave)
          c << QString("+%1").arg(nuove++);
        else
          c << i.name(k) + "=" + (i.isNull(r, k) ? QString("null") : i.text(r, k));
      }
      out << "tbImpProd " + c.join(' ');
    }
    const db::Result a = art->execute("SELECT * FROM tbArt ORDER BY NUMERO");
    for (int r = 0; r < a.rows(); ++r) {
      QStringList c;
      for (int k = 0; k < a.columns(); ++k) c << a.name(k) + "=" + (a.isNull(r, k) ? QString("null") : a.text(r, k));
      out << "tbArt " + c.join(' ');
    }
    return out;
  }
  // The commitment rows in key order, as "article kind+launch/order quantity date".
  QStringList impegni() {
    QStringList out;
    const db::Result r = art->execute("SELECT NUMERO, TIPO, RIFLANCCAR, RIFORDCLI, QTAPROD, DATAIMP, DATACONS FROM tbImpProd ORDER BY SQZ");
    for (int i = 0; i < r.rows(); ++i) {
      EXPECT_EQ(r.value(i, 5), r.value(i, 6)) << "the delivery date is the commitment's";
      out << QString("%1 %2%3/%4 %5 %6")
                 .arg(codici.value(r.value(i, 0).toLongLong()), r.text(i, 1), r.text(i, 2), r.text(i, 3))
                 .arg(r.value(i, 4).toDouble())
                 .arg(r.value(i, 5).toDate().toString("ddMMyy"));
    }
    return out;
  }
  // The stock records' QTAPROD that are not 0, in article order.
  QString scorte() {
    QStringList out;
    const db::Result r = art->execute("SELECT NUMERO, COALESCE(QTAPROD, 0) FROM tbArt ORDER BY NUMERO");
    for (int i = 0; i < r.rows(); ++i)
      if (r.value(i, 1).toDouble() != 0) out << QString("%1 %2").arg(codici.value(r.value(i, 0).toLongLong())).arg(r.value(i, 1).toDouble());
    return out.join(", ");
  }
  // The stock records are the sums of their commitment rows.
  int fuoriSomma() {
    return art->execute("SELECT count(*) FROM tbArt a WHERE COALESCE(a.QTAPROD, 0) <> "
                        "COALESCE((SELECT SUM(QTAPROD) FROM tbImpProd i WHERE i.NUMERO = a.NUMERO), 0)")
        .value(0, 0)
        .toInt();
  }
  db::ConnectionInfo come(const char* user, const char* host, int attesaMs = 0) {
    db::ConnectionInfo i = info("ARTICOLI");
    i.applicationName = db::ApplicationName(user, host);
    i.lockTimeoutMs = attesaMs;
    return i;
  }

  std::unique_ptr<db::Connection> art;
  ContestoDitta ditta;
  QHash<qlonglong, QString> codici;
  QHash<QString, qlonglong> numeri;
  qlonglong ultimaChiave = 0;
};

// The rows of the fixture that a case leaves as they were.
const QStringList r1{"C1 L60/7 5 100126"}, r2{"C1 L60/0 4 100126"}, r3{"C2 L60/0 1 100126"}, r4{"C1 L61/0 10 100126"},
    r5{"C1 C50/0 6 100126"};

TEST_F(ImpegniRigheTest, AListGivesWhatItsRowsGiveOneAtATime) {
  fixture();
  struct Caso {
    const char* nome;
    int mode;
    qlonglong rif;
    qlonglong ordine;        // the customer order; modes 9 and 10: 0 and the article below
    const char* perRiga;     // modes 9 and 10: the article, "-" before an assembly
    const char* prima;       // a change of the fixture first ($1 is C1)
    std::vector<Fonte> righe;
    QStringList impegni;
    QString scorte;
  } casi[] = {
      {"an assembly commits its valid components one level down, a component is also a source row, no stock record no commitment, "
       "new rows keyed in the order of the rows",
       5, 60, 0, "", "", {{"S", 1, false, 2}, {"P", 1, true, 10}, {"C1", 1, false, 3}, {"C4", 1, false, 1}},
       QStringList{"C1 L60/7 38 150326"} + r2 + QStringList{"C2 L60/0 6 150326"} + r4 + r5 + QStringList{"S L60/0 2 150326", "A L60/0 10 150326"},
       "C1 58, C2 6, A 10, S 2"},
      {"a customer order joins only its own rows and gives its new rows its number",
       5, 60, 7, "", "", {{"P", 1, true, 10}, {"C1", 1, false, 3}, {"S", 1, false, 2}},
       QStringList{"C1 L60/7 38 150326"} + r2 + r3 + r4 + r5 + QStringList{"C2 L60/7 5 150326", "A L60/7 10 150326", "S L60/7 2 150326"},
       "C1 58, C2 6, A 10, S 2"},
      {"the same article on several rows, zero quantities, a negative one taken by its size, amounts rounding to nothing",
       5, 60, 0, "", "",
       {{"S", 1, false, 1}, {"S", 1, false, 2}, {"P", 1, true, 0}, {"S", 1, false, -2}, {"C2", 1, false, 0.0004},
        {"S", 1, false, 0.0004}, {"S", 1, false, 0.0004}, {"S", 1, false, 0.0004}},
       r1 + r2 + r3 + r4 + r5 + QStringList{"S L60/0 5 150326"}, "C1 25, C2 1, S 5"},
      {"each amount rounded at the quantity decimals before it is added",
       5, 60, 0, "", "", {{"C2", 1, false, 1.23456}, {"P", 1, true, 0.3334}},
       QStringList{"C1 L60/7 6 150326"} + r2 + QStringList{"C2 L60/0 2.402 150326"} + r4 + r5 + QStringList{"A L60/0 0.333 150326"},
       "C1 26, C2 2.402, A 0.333"},
      {"an assembly whose lines all ended commits nothing; an assembly not marked commits itself",
       5, 60, 0, "", "", {{"G", 1, true, 5}, {"P", 1, false, 1}},
       r1 + r2 + r3 + r4 + r5 + QStringList{"P L60/0 1 150326"}, "C1 25, C2 1, P 1"},
      {"job-order lines commit their own article, never opened",
       6, 60, 0, "", "", {{"P", 2, true, 4}, {"C1", 1.5, false, 4}, {"C1", 0.5, false, 4}},
       QStringList{"C1 L60/7 13 150326"} + r2 + r3 + r4 + r5 + QStringList{"P L60/0 8 150326"}, "C1 33, C2 1, P 8"},
      {"a release takes from the first row until it is gone, then from the next; what it exceeds is not carried over",
       7, 60, 0, "", "", {{"P", 1, true, 2}, {"C1", 1, false, 4}},
       r4 + r5, "C1 16"},
      {"a release of more than the stock record holds leaves it at 0; an article without rows keeps its record",
       8, 60, 0, "", "UPDATE tbArt SET QTAPROD = 2 WHERE NUMERO = $1",
       {{"C1", 3, false, 1}, {"C1", 3, false, 1}, {"C1", 10, false, 1}, {"S", 1, false, 1}},
       r3 + r4 + r5, "C2 1"},
      {"a load's commitments are added to its own rows", 2, 50, 0, "", "", {{"P", 1, true, 1}},
       r1 + r2 + r3 + r4 + QStringList{"C1 C50/0 9 150326", "C2 C50/0 0.5 150326", "A C50/0 1 150326"}, "C1 28, C2 1.5, A 1"},
      {"a load's commitments are released from its own rows", 3, 50, 0, "", "", {{"P", 1, true, 1}, {"C1", 1, false, 4}},
       r1 + r2 + r3 + r4, "C1 19, C2 1"},
      {"open launch rows of an assembly, one added and one released: a row added and released again is never written",
       10, 60, 0, "-P", "", {{"", 2, false, 1}, {"", 3, false, -1}},
       QStringList{"C1 L60/7 2 150326"} + r2 + QStringList{"C2 L60/0 0.5 150326"} + r4 + r5, "C1 22, C2 0.5"},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    qlonglong ordine = c.ordine;
    if (*c.perRiga) {
      const QString a = QString(c.perRiga);
      ordine = a.startsWith('-') ? -numeri.value(a.mid(1)) : numeri.value(a);
    }
    const QVector<FonteImpegno> righe = fonti(c.mode, c.righe);
    QStringList unaAllaVolta;
    {
      db::Transaction tx(*art);
      if (*c.prima) art->execute(c.prima, {numeri["C1"]});
      for (const FonteImpegno& f : righe) ElabPIP(*art, ditta, c.mode, f.riga, c.rif, ordine, f.quantita);
      unaAllaVolta = fotografia();
    }
    db::Transaction tx(*art);
    if (*c.prima) art->execute(c.prima, {numeri["C1"]});
    ElabPIPRighe(*art, ditta, c.mode, righe, c.rif, ordine);
    EXPECT_EQ(impegni(), c.impegni);
    EXPECT_EQ(scorte(), c.scorte);
    EXPECT_EQ(fotografia(), unaAllaVolta);
    if (!*c.prima) {
      EXPECT_EQ(fuoriSomma(), 0);
    }
  }
}

TEST_F(ImpegniRigheTest, TheRoundTripsOfAListDoNotGrowWithItsRows) {
  // 200 assemblies of three components each out of 50, and 50 articles committed
  // themselves; the same run over 10 rows and over 200.
  art->execute("INSERT INTO tbArticoli (CODICE, DESCRIZION, UNITA_MIS1) SELECT 'X' || g, 'ARTICOLO', 'PZ.' FROM generate_series(1, 300) g");
  art->execute("INSERT INTO tbArt (NUMERO) SELECT NUMERO FROM tbArticoli");
  art->execute("INSERT INTO tbDistt (NUMERO, NUMERO1, CODICE, QUANTITA) "
               "SELECT p.NUMERO, c.NUMERO, c.CODICE, k FROM generate_series(1, 200) g CROSS JOIN generate_series(1, 3) k "
               "JOIN tbArticoli p ON p.CODICE = 'X' || g JOIN tbArticoli c ON c.CODICE = 'X' || (200 + (g * 7 + k * 13) % 50 + 1)");
  const db::Result a = art->execute("SELECT NUMERO FROM tbArticoli ORDER BY NUMERO");
  const auto giri = [&](int n) {
    QVector<FonteImpegno> righe;
    for (int i = 0; i < n; ++i) {
      FonteImpegno f;
      f.riga.numero1 = a.value(i, 0).toLongLong();
      f.riga.quantita = 1;
      f.riga.assieme = true;
      f.quantita = 2;
      righe.append(f);
      FonteImpegno s;
      s.riga.numero1 = a.value(250 + i % 50, 0).toLongLong();
      s.riga.quantita = 1;
      s.quantita = 1;
      righe.append(s);
    }
    db::Transaction tx(*art);
    const qint64 t0 = art->roundTrips();
    ElabPIPRighe(*art, ditta, 5, righe, 70, 0);
    const qint64 g = art->roundTrips() - t0;
    // Each assembly commits 2 x (1 + 2 + 3) and each article row 1.
    EXPECT_DOUBLE_EQ(art->execute("SELECT SUM(QTAPROD) FROM tbImpProd WHERE RIFLANCCAR = 70").value(0, 0).toDouble(), n * 13.0);
    EXPECT_EQ(fuoriSomma(), 0);
    return g;
  };
  const qint64 dieci = giri(10), duecento = giri(200);
  EXPECT_EQ(dieci, duecento);
  EXPECT_GT(dieci, 0);
}

TEST_F(ImpegniRigheTest, AStockRecordAnotherWorkstationChangesIsWaitedForAndThenRefusedNamingIt) {
  fixture();
  const qlonglong c2 = numeri["C2"];
  const QVector<FonteImpegno> righe = fonti(5, {{"P", 1, true, 10}});
  // Both forms, one after the other on what the one before left.
  const std::function<void(db::Connection&)> forme[] = {
      [&](db::Connection& cn) {
        for (const FonteImpegno& f : righe) ElabPIP(cn, ditta, 5, f.riga, 60, 0, f.quantita);
      },
      [&](db::Connection& cn) { ElabPIPRighe(cn, ditta, 5, righe, 60, 0); }};
  int k = 0;
  for (const auto& forma : forme) {
    SCOPED_TRACE(k == 0 ? "one row at a time" : "the list");
    ++k;
    // Another workstation's launch commits C2 and holds its stock record until it
    // commits: the run waits for it and adds to what it left.
    std::promise<void> tenuto, via;
    std::thread altra([&] {
      db::Connection c;
      c.open(come("BIANCHI", "PC-MAGAZZINO"));
      db::Transaction tx(c);
      c.execute("INSERT INTO tbImpProd (NUMERO, TIPO, RIFLANCCAR, RIFORDCLI, QTAPROD) VALUES ($1, 'L', 90, 0, 1)", {c2});
      c.execute("UPDATE tbArt SET QTAPROD = QTAPROD + 1 WHERE NUMERO = $1", {c2});
      tenuto.set_value();
      via.get_future().wait();
      tx.commit();
    });
    tenuto.get_future().wait();
    std::thread noi([&] {
      db::Connection c;
      c.open(come("ROSSI", "PC-UFFICIO"));
      db::Transaction tx(c);
      forma(c);
      tx.commit();
    });
    const bool attese = AttendeBlocco(info("ARTICOLI"), db::ApplicationName("ROSSI", "PC-UFFICIO"));
    via.set_value();
    altra.join();
    noi.join();
    EXPECT_TRUE(attese) << "the run never waited for the stock record";
    EXPECT_DOUBLE_EQ(art->execute("SELECT QTAPROD FROM tbArt WHERE NUMERO = $1", {c2}).value(0, 0).toDouble(), 1 + 6 * k);
    EXPECT_EQ(fuoriSomma(), 0);

    // Held past the wait: refused naming the holder, and the run changes nothing.
    const QStringList prima = fotografia();
    {
      db::Connection b;
      b.open(come("BIANCHI", "PC-MAGAZZINO"));
      db::Transaction tb(b);
      b.execute("SELECT 1 FROM tbArt WHERE NUMERO = $1 FOR UPDATE", {c2});
      db::Connection c;
      c.open(come("ROSSI", "PC-UFFICIO", 300));
      try {
        db::Transaction tx(c);
        forma(c);
        tx.commit();
        ADD_FAILURE() << "a held stock record was changed";
      } catch (const MorvoError& e) {
        EXPECT_EQ(e.nativeError(), NATIVE_LOCK_TIMEOUT);
        EXPECT_EQ(e.lockHolder().value(1), QString("BIANCHI")) << e.lockHolder().join(' ').toStdString();
        EXPECT_EQ(e.lockHolder().value(2), QString("PC-MAGAZZINO")) << e.lockHolder().join(' ').toStdString();
      }
    }
    EXPECT_EQ(fotografia(), prima);
  }
}

TEST_F(ImpegniRigheTest, TwoListsOverTheSameArticlesInOppositeOrdersWaitForEachOtherInsteadOfInACircle) {
  // A third workstation holds S's stock record. The first list (S, then C1) takes C1
  // and waits for S; the second (C1, then S) waits for C1. Once S is let go both end:
  // taken in the order of their rows, the first would hold S waiting for C1 while the
  // second held C1 waiting for S.
  fixture();
  const qlonglong s = numeri["S"];
  const auto corsa = [&](const char* user, const char* host, const std::vector<Fonte>& righe, qlonglong lancio, QString& errore) {
    return std::thread([=, this, &errore] {
      try {
        db::Connection c;
        c.open(come(user, host));
        db::Transaction tx(c);
        ElabPIPRighe(c, ditta, 5, fonti(5, righe), lancio, 0);
        tx.commit();
      } catch (const MorvoError& e) {
        errore = e.description();
      }
    });
  };
  QString primo, secondo;
  std::thread uno, due;
  bool attesoUno = false, attesoDue = false;
  {
    db::Connection z;
    z.open(come("VERDI", "PC-REPARTO"));
    db::Transaction tz(z);
    z.execute("SELECT 1 FROM tbArt WHERE NUMERO = $1 FOR UPDATE", {s});
    uno = corsa("ROSSI", "PC-UFFICIO", {{"S", 1, false, 1}, {"C1", 1, false, 1}}, 60, primo);
    attesoUno = AttendeBlocco(info("ARTICOLI"), db::ApplicationName("ROSSI", "PC-UFFICIO"));
    due = corsa("BIANCHI", "PC-MAGAZZINO", {{"C1", 1, false, 2}, {"S", 1, false, 2}}, 61, secondo);
    attesoDue = AttendeBlocco(info("ARTICOLI"), db::ApplicationName("BIANCHI", "PC-MAGAZZINO"));
  }
  uno.join();
  due.join();
  EXPECT_TRUE(attesoUno);
  EXPECT_TRUE(attesoDue);
  EXPECT_EQ(primo, "");
  EXPECT_EQ(secondo, "");
  EXPECT_EQ(scorte(), "C1 28, C2 1, S 3");
  EXPECT_EQ(fuoriSomma(), 0);
}

}  // namespace
}  // namespace morvo::test
