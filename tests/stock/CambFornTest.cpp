// The change of supplier of a posted line on the layers of a warehouse: what moves
// out of the old layer and into the new one, with the detail rows by order, for
// each kind of cause; and a failure half way that leaves everything as it was.
#include <gtest/gtest.h>

#include "core/engine/ContestoDitta.h"
#include "core/windows/MdErr.h"
#include "core/engine/MdConn.h"
#include "core/engine/MdDiz.h"
#include "core/engine/Globals.h"
#include "platform/db/Pool.h"
#include "platform/db/Recordset.h"
#include "stock/engine/CambForn.h"
#include "tests/stock/PrezziTest.h"

using namespace morvo;

namespace {

class CambFornTest : public test::PrezziTest {
 protected:
  void SetUp() override {
    PrezziTest::SetUp();
    art = articolo("TUBO-40X40");
  }
  // A header of a document (the supplier-order table) and its line, as the caller's
  // data controls hold them.
  void documento(const QString& tipo, const QString& lato, const QVariantMap& line, int ricarscon = 0) {
    doc = admin->execute("INSERT INTO moviment.tbMovOF (DATA, DATACONS, TIPO_CAUS, CLFR_CAUS, RICARSCON, DEPOSITO) "
                         "VALUES ('150324', '300324', $1, $2, $3, 0) RETURNING NUMERO_DOC",
                         {tipo, lato, ricarscon})
              .value(0, 0)
              .toLongLong();
    QVariantMap v{{"NUMERO_DOC", doc}, {"NUMERO", qlonglong(art)}, {"VALUTA", 1.0}, {"CODICE_CF", 120}};
    for (auto it = line.cbegin(); it != line.cend(); ++it) v.insert(it.key(), it.value());
    inserisci("moviment.tbMovvOF", v);
    testata = std::make_shared<db::Recordset>();
    testata->OpenParams("SELECT * FROM tbMovOF WHERE NUMERO_DOC = $1", {doc}, InfoCatalogo("MOVIMENT"));
    riga = std::make_shared<db::Recordset>();
    riga->OpenParams("SELECT * FROM tbMovvOF WHERE NUMERO_DOC = $1", {doc}, InfoCatalogo("MOVIMENT"));
  }
  long strato(double qta, double ordinato, double impegnato, double prezzo, int fornitore, double valuta = 1,
              const QString& var = QString()) {
    return long(admin->execute("INSERT INTO tbSituaz (NUMERO, QUANTITA, ORDINATO, IMPEGNATO, PREZZ_ACQU, VALUTA, CODICE_CF, VAR, DATA) "
                               "VALUES ($1, $2, $3, $4, $5, $6, $7, $8, '2024-01-10') RETURNING SQZ",
                               {qlonglong(art), qta, ordinato, impegnato, prezzo, valuta, fornitore, var})
                    .value(0, 0)
                    .toLongLong());
  }
  void dettaglio(long sqz, const QString& tipo, qlonglong ordine, double q) {
    inserisci("tbSituaz0", {{"RIFMAG", ""}, {"SQZ", qlonglong(sqz)}, {"NUMERO", qlonglong(art)}, {"TIPO", tipo}, {"RIFORD", ordine},
                            {"DATA", "2024-03-30"}, {"QUANTITA", q}});
  }
  // A layer's three quantities, "-" when it is gone.
  QString quantita(long sqz) {
    const db::Result r = admin->execute("SELECT QUANTITA, ORDINATO, IMPEGNATO FROM tbSituaz WHERE SQZ = $1", {qlonglong(sqz)});
    if (r.rows() == 0) return "-";
    return QString("%1/%2/%3").arg(r.value(0, 0).toDouble()).arg(r.value(0, 1).toDouble()).arg(r.value(0, 2).toDouble());
  }
  double detQ(long sqz, const QString& tipo, qlonglong ordine) {
    const QVariant v = valore("SELECT QUANTITA FROM tbSituaz0 WHERE SQZ = $1 AND TIPO = $2 AND RIFORD = $3", {qlonglong(sqz), tipo, ordine});
    return v.isNull() ? -1 : v.toDouble();
  }
  int strati() { return valore("SELECT count(*) FROM tbSituaz WHERE NUMERO = $1", {qlonglong(art)}).toInt(); }
  QVariant prezzoOrig() { return valore("SELECT PREZZ_ORIG FROM moviment.tbMovvOF WHERE NUMERO_DOC = $1", {doc}); }
  // The move as the window runs it: a failure handed back is told.
  // The new price as its decimal text.
  int sposta(int code, const QString& price, long oldCF, long newCF) {
    Errore errore;
    const int r = CambForn(*cn, ContestoDaGlobali(), code, *testata, *riga, QString(), Denaro::DaTesto(price), oldCF, newCF, errore);
    VisErrore(errore);
    return r;
  }

  long art = 0;
  qlonglong doc = 0;
  std::shared_ptr<db::Recordset> testata, riga;
};

TEST_F(CambFornTest, ASupplierOrderMovesItsOrderedQuantityAndItsDetail) {
  documento("X", "F", {{"QUANTITA", 4.0}, {"PREZZ_VEND", 20.0}});
  const long old = strato(0, 10, 0, 5.0, 120);
  dettaglio(old, "F", doc, 10);
  const long target = strato(1, 3, 0, 4.5, 121);
  dettaglio(target, "F", 999, 3);
  ASSERT_EQ(sposta(7, "4.5", 120, 121), 0);
  EXPECT_EQ(quantita(old), QString("0/6/0"));
  EXPECT_DOUBLE_EQ(detQ(old, "F", doc), 6);
  EXPECT_EQ(quantita(target), QString("1/7/0"));
  EXPECT_DOUBLE_EQ(detQ(target, "F", doc), 4);
  EXPECT_DOUBLE_EQ(detQ(target, "F", 999), 3);  // another order's detail is its own
  EXPECT_EQ(valore("SELECT DATA::date FROM tbSituaz WHERE SQZ = $1", {qlonglong(target)}).toDate(), QDate(2024, 3, 15));
  EXPECT_DOUBLE_EQ(prezzoOrig().toDouble(), 4.5);
}

TEST_F(CambFornTest, AnEmptiedLayerGoesWithItsDetailAndANewLayerTakesTheVariants) {
  documento("X", "F", {{"QUANTITA", 10.0}, {"PREZZ_VEND", 50.0}, {"VAR", "ROSSO "}});
  const long old = strato(0, 10, 0, 5.0, 120, 1, "ROSSO");
  dettaglio(old, "F", doc, 10);
  ASSERT_EQ(sposta(7, "4.8", 120, 121), 0);
  EXPECT_EQ(quantita(old), QString("-"));
  EXPECT_EQ(valore("SELECT count(*) FROM tbSituaz0 WHERE SQZ = $1", {qlonglong(old)}).toInt(), 0);
  ASSERT_EQ(strati(), 1);
  const long target = long(valore("SELECT SQZ FROM tbSituaz WHERE NUMERO = $1", {qlonglong(art)}).toLongLong());
  EXPECT_EQ(quantita(target), QString("0/10/0"));
  EXPECT_EQ(valore("SELECT VAR FROM tbSituaz WHERE SQZ = $1", {qlonglong(target)}).toString(), QString("ROSSO"));
  EXPECT_EQ(valore("SELECT CODICE_CF FROM tbSituaz WHERE SQZ = $1", {qlonglong(target)}).toInt(), 121);
  EXPECT_DOUBLE_EQ(detQ(target, "F", doc), 10);
}

TEST_F(CambFornTest, AnUnloadToASupplierWithoutALayerLeavesOneBelowZero) {
  documento("S", "C", {{"QUANTITA", 3.0}, {"PREZZ_ACQU", 5.0}, {"VAR", "BLU"}, {"VAR1", "XL"}});
  const long old = strato(20, 0, 0, 5.0, 120, 1, "BLU");
  admin->execute("UPDATE tbSituaz SET VAR1 = 'XL' WHERE SQZ = $1", {qlonglong(old)});
  ASSERT_EQ(sposta(5, "6.0", 120, 122), 0);
  EXPECT_EQ(quantita(old), QString("23/0/0"));
  const db::Result r = admin->execute("SELECT QUANTITA, PREZZ_ACQU, CODICE_CF, VAR, VAR1, DATA::date FROM tbSituaz WHERE SQZ <> $1",
                                      {qlonglong(old)});
  ASSERT_EQ(r.rows(), 1);
  EXPECT_DOUBLE_EQ(r.value(0, 0).toDouble(), -3);
  EXPECT_DOUBLE_EQ(r.value(0, 1).toDouble(), 6.0);
  EXPECT_EQ(r.value(0, 2).toInt(), 122);
  EXPECT_EQ(r.text(0, 3), QString("BLU"));
  EXPECT_EQ(r.text(0, 4), QString("XL"));
  EXPECT_EQ(r.value(0, 5).toDate(), QDate(2024, 3, 15));
}

TEST_F(CambFornTest, ACustomerOrderOfAnotherPriceTakesTheFirstLayerThatCoversItElseTheLast) {
  const struct {
    double committed[3];
    int taken;  // 0-based layer whose commitment falls
  } cases[] = {{{2, 5, 8}, 1}, {{2, 3, 1}, 2}, {{6, 9, 9}, 0}};
  for (const auto& c : cases) {
    admin->execute("DELETE FROM tbSituaz");
    documento("X", "C", {{"QUANTITA", 4.0}, {"PREZZ_ACQU", 9.0}});
    long s[3];
    for (int i = 0; i < 3; ++i) s[i] = strato(10, 0, c.committed[i], 5.0 + i, i == 1 ? 0 : 120);
    ASSERT_EQ(sposta(6, "9.5", 120, 121), 0);
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(quantita(s[i]), QString("10/0/%1").arg(c.committed[i] - (i == c.taken ? 4 : 0))) << c.taken << " " << i;
  }
}

// A line's stock quantity is its quantity times its factor, at its price divided by
// it, as the posting and the reversal of the line count it.
TEST_F(CambFornTest, AFactorOfHalfAndOfTwoMoveTheQuantityTimesTheFactor) {
  const struct {
    double factor, prezzo;  // the line's factor and price per line unit
    double mosso;           // the stock quantity the change moves
  } cases[] = {{0.5, 2.5, 5}, {2.0, 10.0, 20}};
  for (const auto& c : cases) {
    admin->execute("DELETE FROM tbSituaz");
    documento("S", "C", {{"QUANTITA", 10.0}, {"PREZZ_ACQU", c.prezzo}, {"UNITA_MIS2", c.factor}});
    const long old = strato(20, 0, 0, 5.0, 120);
    strato(20, 0, 0, c.prezzo, 120);  // the line's own price is not the layer's
    ASSERT_EQ(sposta(5, "5.0", 120, 120), 0) << c.factor;
    // Out of the layer at 5 and back into it.
    EXPECT_EQ(quantita(old), QString("20/0/0")) << c.factor;
    EXPECT_EQ(strati(), 2) << c.factor;
    admin->execute("DELETE FROM tbSituaz");
    documento("S", "C", {{"QUANTITA", 10.0}, {"PREZZ_ACQU", c.prezzo}, {"UNITA_MIS2", c.factor}});
    const long back = strato(20, 0, 0, 5.0, 120);
    ASSERT_EQ(sposta(5, "7.0", 120, 121), 0) << c.factor;
    EXPECT_EQ(quantita(back), QString("%1/0/0").arg(20 + c.mosso)) << c.factor;
    EXPECT_DOUBLE_EQ(valore("SELECT QUANTITA FROM tbSituaz WHERE PREZZ_ACQU = 7").toDouble(), -c.mosso) << c.factor;
  }
}

// The new price is kept at the price decimals (two here): the layer and the line take
// it so, and a later move at a price the same there goes into that layer, not into a
// second one.
TEST_F(CambFornTest, TheNewPriceIsKeptAtThePriceDecimalsAndItsLayerFoundAgain) {
  const struct {
    const char* prezzo;  // the price handed in
    const char* tenuto;  // the server's numeric of it at two decimals
    const char* stesso;  // another price the same at two decimals
  } cases[] = {{"3.33333333", "round(10::numeric / 3, 2)", "3.3299"},
               {"0.30000001", "round(0.1 + 0.2, 2)", "0.2951"},
               {"5.005", "round(1001 * 0.005, 2)", "5.0149"}};
  for (const auto& c : cases) {
    admin->execute("DELETE FROM tbSituaz");
    documento("S", "C", {{"QUANTITA", 3.0}, {"PREZZ_ACQU", 5.0}});
    const long old = strato(20, 0, 0, 5.0, 120);
    ASSERT_EQ(sposta(5, c.prezzo, 120, 121), 0) << c.prezzo;
    const QString atteso = valore(QString("SELECT (%1)::text").arg(c.tenuto)).toString();
    const db::Result r = admin->execute("SELECT SQZ, CAST(PREZZ_ACQU AS numeric)::text, QUANTITA FROM tbSituaz WHERE SQZ <> $1",
                                        {qlonglong(old)});
    ASSERT_EQ(r.rows(), 1) << c.prezzo;
    EXPECT_EQ(Denaro::DaTesto(r.text(0, 1)), Denaro::DaTesto(atteso)) << c.prezzo;
    EXPECT_EQ(Denaro::DaValore(prezzoOrig()), Denaro::DaTesto(atteso)) << c.prezzo;
    // Another line of the same article moved at a price the same at the decimals: the same layer.
    documento("S", "C", {{"QUANTITA", 2.0}, {"PREZZ_ACQU", 5.0}});
    ASSERT_EQ(sposta(5, c.stesso, 120, 121), 0) << c.prezzo;
    EXPECT_EQ(strati(), 2) << c.prezzo;
    EXPECT_EQ(quantita(r.value(0, 0).toLongLong()), QString("-5/0/0")) << c.prezzo;
    EXPECT_EQ(quantita(old), QString("25/0/0")) << c.prezzo;
  }
}

TEST_F(CambFornTest, ACauseWithoutStockEffectChangesNothing) {
  documento("P", "C", {{"QUANTITA", 4.0}, {"PREZZ_ACQU", 5.0}});
  const long old = strato(10, 0, 0, 5.0, 120);
  EXPECT_EQ(sposta(5, "6.0", 120, 121), 0);
  EXPECT_EQ(quantita(old), QString("10/0/0"));
  EXPECT_EQ(strati(), 1);
  EXPECT_TRUE(prezzoOrig().isNull());
}

TEST_F(CambFornTest, WithoutAnOldLayerInTheLinesCurrencyNothingMoves) {
  documento("S", "C", {{"QUANTITA", 4.0}, {"PREZZ_ACQU", 5.0}, {"VALUTA", 1.1}});
  const long other = strato(10, 0, 0, 5.0, 120, 1.0);
  const long foreign = strato(10, 0, 0, 5.0, 121, 1.1);  // a layer of another supplier
  EXPECT_EQ(sposta(5, "6.0", 120, 121), 257);
  EXPECT_EQ(quantita(other), QString("10/0/0"));
  EXPECT_EQ(quantita(foreign), QString("10/0/0"));
  EXPECT_TRUE(prezzoOrig().isNull());
  // The layer written with the line's currency, in single precision, is found again.
  const long own = strato(10, 0, 0, 5.0, 120, 1.1);
  EXPECT_EQ(sposta(5, "6.0", 120, 121), 0);
  EXPECT_EQ(quantita(own), QString("14/0/0"));
  EXPECT_DOUBLE_EQ(valore("SELECT QUANTITA FROM tbSituaz WHERE PREZZ_ACQU = 6 AND VALUTA = 1.1::real").toDouble(), -4);
}

TEST_F(CambFornTest, AFailureHalfWayLeavesEveryLayerAndTheLineAsTheyWere) {
  documento("X", "F", {{"QUANTITA", 4.0}, {"PREZZ_VEND", 20.0}});
  const long old = strato(0, 10, 0, 5.0, 120);
  dettaglio(old, "F", doc, 10);
  const long target = strato(0, 2, 0, 4.5, 121);
  dettaglio(target, "F", doc, 2);
  // Another workstation holds the new layer's detail row of this order: the move has
  // changed the old layer, its detail and the new layer when it meets it.
  db::ConnectionInfo b = InfoCatalogo("ARTICOLI");
  b.applicationName = db::ApplicationName("BIANCHI", "PC-MAGAZZINO");
  db::Connection bianchi;
  bianchi.open(b);
  const QString key = valore("SELECT SQZ1 FROM tbSituaz0 WHERE SQZ = $1", {qlonglong(target)}).toString();
  ASSERT_TRUE(bianchi.TryLock(db::RecordKey(bianchi, "articoli.tbsituaz0", key)));
  boxes->answer(vbOK, "PC-MAGAZZINO");
  EXPECT_EQ(sposta(7, "4.5", 120, 121), -1);
  EXPECT_EQ(quantita(old), QString("0/10/0"));
  EXPECT_DOUBLE_EQ(detQ(old, "F", doc), 10);
  EXPECT_EQ(quantita(target), QString("0/2/0"));
  EXPECT_DOUBLE_EQ(detQ(target, "F", doc), 2);
  EXPECT_TRUE(prezzoOrig().isNull());
  EXPECT_TRUE(boxes->boxes().last().text.contains(DizionMsg(87)));
}

}  // namespace
