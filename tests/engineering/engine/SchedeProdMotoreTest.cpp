// The production sheets with no window: the cost arithmetic on worked numbers, the
// recalculation of a list (passed over, renamed colours, new thicknesses, a failed
// sheet that keeps its values, a sheet another workstation holds), the copy and the
// deletion all or nothing, the search conditions run on rows, the presets and the
// phases of a bill.
#include <gtest/gtest.h>

#include "core/engine/MdLock.h"
#include "engineering/engine/MdCalcoloSP.h"
#include "engineering/engine/MdSchedeProd.h"
#include "platform/db/Pool.h"
#include "platform/db/Transaction.h"
#include "tests/support/MotoreTest.h"

namespace morvo::test {
namespace {

const QVariant kNull;

// ---- The arithmetic, on worked numbers ----------------------------------------------------

// The batch table of the worked examples.
QVector<LottoSP> lotti() { return {{100, 1}, {500, 5}, {1000, 10}}; }
// The two lines of the examples: (30, 0.1, 2) and (20, 0.05, empty).
QVector<RigaSP> righe() { return {{30.0, 0.1, 2.0, false}, {20.0, 0.05, kNull, false}}; }

NumeriSP foglio() {
  NumeriSP n;
  n.ax = 500.0;
  n.bx = 400.0;
  n.cx = 2.0;
  n.incrMat = 10.0;
  n.lotto = 250.0;
  n.lottoFrz = true;
  n.qtaDiv = 0.0;
  n.costoCol = 5.0;
  n.costoCol1 = 2.0;
  n.costoMat = 0.0;
  n.costoVer = 0.0;
  n.costo1 = 0.0;
  n.costo2 = 0.0;
  n.incrTot = 0.0;
  return n;
}

double d(const QVariant& v) { return v.toDouble(); }
// An amount the step gave (0 when it gave none).
double d(const std::optional<Denaro>& v) { return v ? v->comeDouble() : 0; }

TEST(CalcoloSchedaTest, TheWorkedNumbersOfTheSheet) {
  const MaterialeSP acciaio{2.0, 7.85, 1.2};
  // The blank: f = 0.4, PESO 3.14, c = 3.768 + 0.3768, COSTOMAT 4.14; painted with 5 and 2: 1.40.
  EsitoSP e;
  ASSERT_EQ(CalcMask1(0, foglio(), righe(), lotti(), &acciaio, 2, QString(), e), 0) << e.errore.sezione.toStdString();
  EXPECT_DOUBLE_EQ(d(e.peso), 3.14);
  EXPECT_DOUBLE_EQ(d(e.costoMat), 4.14);
  EXPECT_DOUBLE_EQ(d(e.costoVer), 1.40);
  // Forced batch 250 in the table: d = 5, r = 4, u = 12; the sheet's divisor becomes 5.
  EXPECT_DOUBLE_EQ(d(e.totParz), 4.14 + 4 + 12 + 1.40);
  EXPECT_DOUBLE_EQ(d(e.qtaDiv), 5);
  EXPECT_TRUE(e.marcaTolta);

  // Y not given: f = X/1000 times Z.
  NumeriSP n = foglio();
  n.bx = 0.0;
  EsitoSP e2;
  ASSERT_EQ(CalcMask1(0, n, {}, lotti(), &acciaio, 2, QString(), e2), 0);
  EXPECT_DOUBLE_EQ(d(e2.peso), 7.85);
  // No X: no weight, whatever Y and Z.
  n = foglio();
  n.ax = 0.0;
  EsitoSP e3;
  ASSERT_EQ(CalcMask1(0, n, {}, lotti(), &acciaio, 2, QString(), e3), 0);
  EXPECT_DOUBLE_EQ(d(e3.peso), 0);
  EXPECT_DOUBLE_EQ(d(e3.costoVer), 0);
}

TEST(CalcoloSchedaTest, LabourAndSetUpOverTheBatch) {
  struct Caso {
    const char* nome;
    int mode;
    bool forzato;
    double lotto;
    QVariant divisore;  // the sheet's QTADIV
    QVector<RigaSP> righe;
    double r, u;        // run and set-up cost, as the partial total shows them
    QVariant nuovoDivisore;
  } casi[] = {
      {"forced batch 250: d = 5 from the table", 0, true, 250, 0.0, righe(), 4, 12, 5.0},
      {"forced batch 2000: the last row, d = 10", 0, true, 2000, 0.0, righe(), 4, 6, 10.0},
      {"a divisor of 4 on the sheet wins outside mode 2", 0, true, 250, 4.0, righe(), 4, 15, kNull},
      {"in mode 2 the table's 5 wins and replaces the 4", 2, true, 250, 4.0, righe(), 4, 12, 5.0},
      {"without the forced batch the whole batch's labour and one set-up", 0, false, 250, 0.0, righe(), 1000, 60, 5.0},
      {"an excluded line counts nothing", 0, true, 250, 5.0, {{30.0, 0.1, 2.0, false}, {99.0, 9.0, 9.0, true}}, 3, 12, kNull},
      {"no lines: nothing, and an empty divisor takes the table's", 0, true, 250, 0.0, {}, 0, 0, 5.0},
      {"no lines keep a divisor outside mode 2", 0, true, 250, 4.0, {}, 0, 0, kNull},
  };
  for (const Caso& c : casi) {
    NumeriSP n = foglio();
    n.lottoFrz = c.forzato;
    n.lotto = c.lotto;
    n.qtaDiv = c.divisore;
    EsitoSP e;
    ASSERT_EQ(CalcMask3(c.mode, n, c.righe, lotti(), 2, QString(), e), 0) << c.nome;
    EXPECT_DOUBLE_EQ(d(e.totParz), c.r + c.u) << c.nome;
    EXPECT_DOUBLE_EQ(d(e.totXXX), c.r + c.u) << c.nome;
    EXPECT_EQ(e.qtaDiv.isNull(), c.nuovoDivisore.isNull()) << c.nome;
    if (!c.nuovoDivisore.isNull()) EXPECT_DOUBLE_EQ(d(e.qtaDiv), d(c.nuovoDivisore)) << c.nome;
  }
}

TEST(CalcoloSchedaTest, AMissingDivisorOrMaterialIsRefusedAndNothingIsComputed) {
  // Forced batch 0 and a first row without divisor: 1107, nothing, the mark stays.
  NumeriSP n = foglio();
  n.lotto = 0.0;
  EsitoSP e;
  EXPECT_EQ(CalcMask3(0, n, righe(), {{100, 0}, {500, 5}}, 2, QString(), e), -1);
  EXPECT_EQ(e.rifiuto, 1107);
  EXPECT_TRUE(!e.totParz.has_value());
  EXPECT_TRUE(!e.totXXX.has_value());
  EXPECT_TRUE(e.qtaDiv.isNull());
  EXPECT_FALSE(e.marcaTolta);
  // An empty batch table with the forced batch: the same.
  EsitoSP e2;
  EXPECT_EQ(CalcMask3(0, foglio(), righe(), {}, 2, QString(), e2), -1);
  EXPECT_EQ(e2.rifiuto, 1107);
  // The whole computation keeps the weight it reached, and the mark.
  const MaterialeSP acciaio{2.0, 7.85, 1.2};
  EsitoSP e3;
  EXPECT_EQ(CalcMask1(0, n, righe(), {{100, 0}}, &acciaio, 2, QString(), e3), -1);
  EXPECT_DOUBLE_EQ(d(e3.peso), 3.14);
  EXPECT_TRUE(!e3.totParz.has_value());
  EXPECT_FALSE(e3.marcaTolta);
  // No material chosen: 87 on the sheet, before anything.
  EsitoSP e4;
  EXPECT_EQ(CalcMask1(0, foglio(), righe(), lotti(), nullptr, 2, QString(), e4), -1);
  EXPECT_EQ(e4.rifiuto, 87);
  EXPECT_TRUE(e4.peso.isNull());
  // An empty unit cost cannot be multiplied: the step fails with its trail.
  EsitoSP e5;
  EXPECT_EQ(CalcMask3(1, foglio(), {{kNull, 0.1, 2.0, false}}, lotti(), 2, QStringLiteral("STAFFA"), e5), -1);
  EXPECT_EQ(e5.errore.errore.number(), 94);
  EXPECT_EQ(e5.errore.sezione, QString("Sect. CalcMask3() - [Phase 2/STAFFA]"));
  EXPECT_TRUE(!e5.totParz.has_value());
  // And an empty colour cost in the painting.
  NumeriSP n6 = foglio();
  n6.costoCol1 = kNull;
  EsitoSP e6;
  EXPECT_EQ(CalcMask2(0, n6, 2, QString(), e6), -1);
  EXPECT_EQ(e6.errore.sezione, QString("Sect. CalcMask2()"));
}

TEST(CalcoloSchedaTest, TheTotalsTheMarkUpAndTheAgreedPrice) {
  NumeriSP n = foglio();
  n.costoMat = 60.0;
  n.costoVer = 40.0;
  n.incrTot = 12.345;
  // 100 and 12.345 % are 112.345 exactly: half up gives 112.35, as the money type keeps it.
  EsitoSP e;
  ASSERT_EQ(CalcMask3(0, n, {}, lotti(), 2, QString(), e), 0);
  EXPECT_DOUBLE_EQ(d(e.totParz), 100);
  EXPECT_DOUBLE_EQ(d(e.totXXX), 112.35);
  EXPECT_DOUBLE_EQ(d(e.totConc), 112.35);
  // The partial total is not rounded; an agreed price keeps its amount.
  n.costo1 = 0.004;
  n.totConc1 = true;
  n.incrTot = 10.0;
  EsitoSP e2;
  ASSERT_EQ(CalcMask3(0, n, {}, lotti(), 2, QString(), e2), 0);
  EXPECT_DOUBLE_EQ(d(e2.totParz), 100.004);
  EXPECT_DOUBLE_EQ(d(e2.totXXX), 110);
  EXPECT_TRUE(!e2.totConc.has_value());
  // Painting off (colour costs 0): the painting goes out of the total at once.
  const MaterialeSP acciaio{2.0, 7.85, 1.2};
  NumeriSP p = foglio();
  EsitoSP dipinta, spenta;
  ASSERT_EQ(CalcMask1(0, p, righe(), lotti(), &acciaio, 2, QString(), dipinta), 0);
  p.costoCol = 0.0;
  p.costoCol1 = 0.0;
  ASSERT_EQ(CalcMask1(0, p, righe(), lotti(), &acciaio, 2, QString(), spenta), 0);
  EXPECT_NEAR(d(dipinta.totParz) - d(spenta.totParz), 1.40, 1e-9);
  EXPECT_DOUBLE_EQ(d(spenta.costoVer), 0);
  // A line's total: (quantity + set-up) times the unit cost, rounded.
  EXPECT_EQ(TotaleRigaSP(30.0, 0.1, 2.0, 2).testo(), QString("63"));
  EXPECT_EQ(TotaleRigaSP(20.0, 0.05, kNull, 2).testo(), QString("1"));
  EXPECT_EQ(TotaleRigaSP(0.333, 1.0, 0.0, 2).testo(), QString("0.33"));
}

// ---- On the database -------------------------------------------------------------------------

class SchedeProdMotoreTest : public MotoreDbTest {
 protected:
  void SetUp() override {
    MotoreDbTest::SetUp();
    prod = connect("PRODUZ");
    ditta.PathDitta = "C:\\MORVOW\\DITTE\\DITTA001\\";
    ditta.PathAltro = "C:\\MORVOW\\ALTRO\\";
    ditta.DataLav = "150324";
    ditta.NumDec = 2;
    eseguiIn("VARIE", "INSERT INTO tbLotti (QUANTITA, QTADIV) VALUES (100, 1), (500, 5), (1000, 10)");
    acciaio = valoreIn("VARIE", "INSERT INTO tbMateriali (XXX, SPESS, PESOSP, COSTO) VALUES ('ACCIAIO', 2, 7.85, 1.2) RETURNING CODICE").toInt();
    eseguiIn("VARIE", "INSERT INTO tbColori (XXX, COSTO) VALUES ('ROSSO', 5), ('BLU ''NOTTE''', 2)");
  }
  void TearDown() override {
    prod.reset();
    db::DrainPool();
    MotoreDbTest::TearDown();
  }
  // A sheet of the worked example, its two lines.
  int scheda(const QString& codice = "STAFFA", int cliente = 40, const QVariant& materiale = QVariant()) {
    const int n = prod->execute("INSERT INTO tbSdPrd (NUMERO, CODICE, CODICE_CF, CONFIRM, LOTTO, LOTTOFRZ, QTADIV, AX, BX, CX, CODICE_MAT, "
                                "INCRMAT, VERNIC, COLOR, COLOR1, COSTOCOL, COSTOCOL1, INCRTOT, DATA) VALUES "
                                "(7, $1, $2, 1, 250, 1, 0, 500, 400, 1, $3, 10, 1, 'ROSSO', 'BLU ''NOTTE''', 0, 0, 0, '010124') "
                                "RETURNING NUMERO_DOC",
                                {codice, cliente, materiale.isNull() ? QVariant(acciaio) : materiale})
                      .value(0, 0)
                      .toInt();
    prod->execute("INSERT INTO tbSdPrdd (NUMERO_DOC, CODICE_CC, COSTUNIT_CC, QUANT_CC, QUANT_SETUP) VALUES ($1, 1, 30, 0.1, 2), ($1, 2, 20, 0.05, NULL)",
                  {n});
    return n;
  }
  QString riga(int n) {
    return prod->execute("SELECT concat_ws('|', DATA, CX, PESO, COSTOMAT, COSTOCOL, COSTOCOL1, COSTOVER, TOTPARZ, TOTXXX, TOTCONC, QTADIV) "
                         "FROM tbSdPrd WHERE NUMERO_DOC = $1",
                         {n})
        .value(0, 0)
        .toString();
  }
  int conta(const QString& sql, const QVariantList& p = {}) { return prod->execute(sql, p).value(0, 0).toInt(); }
  // A connection of another workstation, BIANCHI at PC-MAGAZZINO.
  std::unique_ptr<db::Connection> altraPostazione() {
    db::ConnectionInfo altra = info("PRODUZ");
    altra.applicationName = db::ApplicationName("BIANCHI", "PC-MAGAZZINO");
    auto c = std::make_unique<db::Connection>();
    c->open(altra);
    return c;
  }
  std::unique_ptr<db::Connection> prod;
  ContestoDitta ditta;
  int acciaio = 0;
};

// Awkward amounts through the sheet's costing equal the server's numeric arithmetic
// of the same figures to the cent; amounts given as text (as an exact read gives
// them) keep digits a double would lose, and a total beyond what an amount holds is
// refused, never cut.
TEST_F(SchedeProdMotoreTest, AwkwardAmountsCostAsTheServersNumericDoes) {
  const auto server = [&](const QString& espressione) {
    return Denaro::DaTesto(prod->execute("SELECT (" + espressione + ")::text").value(0, 0).toString()).testo();
  };
  const auto base = [] {
    NumeriSP n;
    n.lotto = 1.0;
    n.qtaDiv = 0.0;
    n.costoMat = 0.0;
    n.costoVer = 0.0;
    n.costo1 = 0.0;
    n.costo2 = 0.0;
    n.incrTot = 0.0;
    return n;
  };
  struct Caso {
    const char* nome;
    NumeriSP n;
    QVector<RigaSP> righe;
    const char* parziale;  // the server's figures
    const char* totale;
  };
  QVector<Caso> casi;
  {
    NumeriSP n = base();
    n.costoMat = 0.1;
    n.costoVer = 0.2;
    casi.append({"0.1 + 0.2", n, {}, "0.1 + 0.2", "round(0.1 + 0.2, 2)"});
  }
  {
    // a set-up of 1 spread over a divisor of 3 pieces, at 10.00 an hour
    NumeriSP n = base();
    n.lotto = 3.0;
    n.lottoFrz = true;
    n.qtaDiv = 3.0;
    casi.append({"a third of the set-up", n, {{10.0, 0.0, 1.0, false}}, "round(10 * 1 / 3.0, 2)", "round(10 * 1 / 3.0, 2)"});
  }
  casi.append({"1001 x 0.005", base(), {{0.005, 1001.0, kNull, false}}, "round(1001 * 0.005, 2)", "round(1001 * 0.005, 2)"});
  {
    NumeriSP n = base();
    n.costoMat = 19.99;
    n.incrTot = 22.0;
    casi.append({"19.99 at 22 %", n, {}, "19.99", "round(19.99 + 19.99 * 22 / 100, 2)"});
    n.incrTot = 4.0;
    casi.append({"19.99 at 4 %", n, {}, "19.99", "round(19.99 + 19.99 * 4 / 100, 2)"});
  }
  {
    QVector<RigaSP> mille;
    for (int i = 0; i < 1000; ++i) mille.append({0.01, 1.0, kNull, false});
    casi.append({"a thousand lines of 0.01", base(), mille, "(SELECT sum(0.01) FROM generate_series(1, 1000))",
                 "(SELECT sum(0.01) FROM generate_series(1, 1000))"});
  }
  {
    // 16 digits: a double holds 99999999999999.98 of the first
    NumeriSP n = base();
    n.costoMat = QString("99999999999999.99");
    n.costo1 = QString("0.01");
    n.incrTot = 0.0;
    casi.append({"near the refused limit", n, {}, "99999999999999.99 + 0.01", "99999999999999.99 + 0.01"});
  }
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    EsitoSP e;
    ASSERT_EQ(CalcMask3(0, c.n, c.righe, lotti(), 2, QString(), e), 0) << e.errore.errore.description().toStdString();
    ASSERT_TRUE(e.totParz && e.totXXX);
    EXPECT_EQ(e.totParz->arrotondato(2).testo(), server(QString("round(%1, 2)").arg(c.parziale)));
    EXPECT_EQ(e.totXXX->testo(), server(c.totale));
  }
  // Beyond 15 whole digits: refused, nothing computed.
  NumeriSP oltre = base();
  oltre.costoMat = QString("999999999999999.99");
  oltre.costo1 = QString("0.01");
  EsitoSP e;
  EXPECT_EQ(CalcMask3(0, oltre, {}, lotti(), 2, QString(), e), -1);
  EXPECT_TRUE(e.errore.presente());
  EXPECT_FALSE(e.totXXX.has_value());

  // And the list run writes what it computed: 1001 x 0.005 of a line, 19.99 of
  // painting, 22 % of mark-up over the sheet.
  const int n = scheda("ARROT");
  prod->execute("UPDATE tbSdPrdd SET COSTUNIT_CC = 0.005, QUANT_CC = 1001, QUANT_SETUP = NULL WHERE NUMERO_DOC = $1 AND CODICE_CC = 1", {n});
  prod->execute("DELETE FROM tbSdPrdd WHERE NUMERO_DOC = $1 AND CODICE_CC = 2", {n});
  prod->execute("UPDATE tbSdPrd SET LOTTOFRZ = 1, LOTTO = 1, AX = 0, BX = 0, INCRTOT = 22, COSTO1 = 19.99 WHERE NUMERO_DOC = $1", {n});
  EsitoCalcoloSchede out;
  ASSERT_EQ(CalcolaSchede(*prod, ditta, {{n}, 0}, out), 0) << out.errore.errore.description().toStdString();
  ASSERT_EQ(out.calcolate, 1);
  const db::Result scritto = prod->execute("SELECT TOTPARZ, TOTXXX FROM tbSdPrd WHERE NUMERO_DOC = $1", {n});
  EXPECT_EQ(Denaro::DaCella(scritto, 0, 0).testo(), server("round(1001 * 0.005, 2) + 19.99"));
  EXPECT_EQ(Denaro::DaCella(scritto, 0, 1).testo(), server("round((round(1001 * 0.005, 2) + 19.99) * 1.22, 2)"));
}

TEST_F(SchedeProdMotoreTest, TheListRunTakesTheMasterDataOfToday) {
  const int a = scheda("A"), b = scheda("B"), senza = scheda("C", 40, 0), rinominato = scheda("D");
  // The material got thicker: the run writes the new thickness, and the weight follows.
  eseguiIn("VARIE", "UPDATE tbMateriali SET SPESS = 2 WHERE CODICE = $1", {acciaio});
  // A colour renamed after the sheet was made costs nothing any more.
  prod->execute("UPDATE tbSdPrd SET COLOR1 = 'VERDE' WHERE NUMERO_DOC = $1", {rinominato});
  const QString prima = riga(senza);
  EsitoCalcoloSchede out;
  ASSERT_EQ(CalcolaSchede(*prod, ditta, {{a, senza, b, rinominato}, 0}, out), 0) << out.errore.errore.description().toStdString();
  EXPECT_EQ(out.calcolate, 3);
  EXPECT_EQ(out.saltate, 1);
  // 4.14 + 4 + 12 + 1.40 = 21.54.
  EXPECT_EQ(riga(a), QString("150324|2|3.14|4.14|5|2|1.4|21.54|21.54|21.54|5"));
  EXPECT_EQ(riga(b), riga(a));
  // Without material the sheet is passed over as it was.
  EXPECT_EQ(riga(senza), prima);
  EXPECT_EQ(riga(rinominato), QString("150324|2|3.14|4.14|5|0|1|21.14|21.14|21.14|5"));
}

TEST_F(SchedeProdMotoreTest, ASheetWhoseComputationFailsKeepsEveryValueAndTheRunCanGoOn) {
  const int a = scheda("A"), guasta = scheda("B"), c = scheda("C");
  prod->execute("UPDATE tbSdPrdd SET COSTUNIT_CC = NULL WHERE NUMERO_DOC = $1 AND CODICE_CC = 1", {guasta});
  const QString prima = riga(guasta), primaC = riga(c);
  EsitoCalcoloSchede out;
  EXPECT_EQ(CalcolaSchede(*prod, ditta, {{a, guasta, c}, 0}, out), -1);
  EXPECT_EQ(out.fallita, 1);
  EXPECT_EQ(out.calcolo.errore.errore.number(), 94);
  EXPECT_TRUE(out.calcolo.errore.sezione.contains("/B]")) << out.calcolo.errore.sezione.toStdString();
  EXPECT_FALSE(out.errore.presente());
  EXPECT_EQ(out.calcolate, 1);
  // The failed sheet has no new colour costs, thickness or date beside stale totals.
  EXPECT_EQ(riga(guasta), prima);
  EXPECT_TRUE(riga(a).startsWith("150324|"));
  EXPECT_EQ(riga(c), primaC);
  // Let pass: the run goes on from the next one; no transaction stays open.
  EXPECT_FALSE(prod->inTransaction());
  EsitoCalcoloSchede again;
  ASSERT_EQ(CalcolaSchede(*prod, ditta, {{a, guasta, c}, out.fallita + 1}, again), 0);
  EXPECT_EQ(again.calcolate, 1);
  EXPECT_EQ(riga(c), riga(a));
  EXPECT_EQ(riga(guasta), prima);
}

TEST_F(SchedeProdMotoreTest, ASheetHeldElsewhereStopsTheRunThereNamingTheHolder) {
  const int a = scheda("A"), tenuta = scheda("B"), c = scheda("C");
  auto other = altraPostazione();
  ASSERT_TRUE(other->TryLock(db::RecordKey(*other, "produz.tbsdprd", QString::number(tenuta))));
  const QString primaB = riga(tenuta), primaC = riga(c);
  EsitoCalcoloSchede out;
  EXPECT_EQ(CalcolaSchede(*prod, ditta, {{a, tenuta, c}, 0}, out), -1);
  ASSERT_TRUE(out.errore.presente());
  EXPECT_EQ(out.errore.errore.nativeError(), 1222);
  EXPECT_TRUE(out.errore.errore.lockHolder().join(" ").contains("PC-MAGAZZINO")) << out.errore.errore.lockHolder().join(" ").toStdString();
  EXPECT_EQ(out.calcolate, 1);
  EXPECT_TRUE(riga(a).startsWith("150324|"));
  EXPECT_EQ(riga(tenuta), primaB);
  EXPECT_EQ(riga(c), primaC);
  // The window that holds its sheet computes it under its own lock.
  EsitoCalcoloSchede own;
  ASSERT_EQ(CalcolaSchede(*other, ditta, {{tenuta}, 0}, own), 0) << own.errore.errore.description().toStdString();
  EXPECT_EQ(riga(tenuta), riga(a));
  other->UnlockAll();
}

TEST_F(SchedeProdMotoreTest, TheDeletionTakesHeadAndLinesOrNothing) {
  const int n = scheda();
  const int sqz = conta("SELECT max(SQZ) FROM tbSdPrdd WHERE NUMERO_DOC = $1", {n});
  auto other = altraPostazione();
  ASSERT_TRUE(other->TryLock(db::RecordKey(*other, "produz.tbsdprdd", QString::number(sqz))));
  try {
    CancellaSchedaProd(*prod, n);
    FAIL() << "a held line let the sheet go";
  } catch (const MorvoError& e) {
    EXPECT_EQ(e.nativeError(), 1222);
    EXPECT_TRUE(e.lockHolder().join(" ").contains("PC-MAGAZZINO"));
  }
  EXPECT_EQ(conta("SELECT count(*) FROM tbSdPrd WHERE NUMERO_DOC = $1", {n}), 1);
  EXPECT_EQ(conta("SELECT count(*) FROM tbSdPrdd WHERE NUMERO_DOC = $1", {n}), 2);
  other->UnlockAll();
  CancellaSchedaProd(*prod, n);
  EXPECT_EQ(conta("SELECT count(*) FROM tbSdPrd WHERE NUMERO_DOC = $1", {n}), 0);
  EXPECT_EQ(conta("SELECT count(*) FROM tbSdPrdd WHERE NUMERO_DOC = $1", {n}), 0);
}

TEST_F(SchedeProdMotoreTest, TheCopyTakesEveryLineOrLeavesNoCopy) {
  const int n = scheda();
  prod->execute("INSERT INTO tbSdPrdd (NUMERO_DOC, CODICE_CC, DESCRIZ_CC, COSTUNIT_CC, QUANT_CC, FI) VALUES ($1, 3, 'TERZA', 5, 1, '1')", {n});
  const int copia = int(DuplicaSchedaProd(*prod, n, "  VERDI  ", "200324"));
  EXPECT_NE(copia, n);
  EXPECT_EQ(prod->execute("SELECT OPERATORE || '|' || DATA || '|' || CODICE || '|' || LOTTO FROM tbSdPrd WHERE NUMERO_DOC = $1", {copia})
                .value(0, 0)
                .toString(),
            QString("VERDI|200324|STAFFA|250"));
  EXPECT_EQ(prod->execute("SELECT string_agg(CODICE_CC || ':' || COSTUNIT_CC || ':' || FI, ',' ORDER BY SQZ) FROM tbSdPrdd WHERE NUMERO_DOC = $1",
                          {copia})
                .value(0, 0)
                .toString(),
            QString("1:30:,2:20:,3:5:1"));
  // A database that refuses the third line of a copy: no head, no line of it stays.
  eseguiIn("PRODUZ", "CREATE FUNCTION rifiuta_terza() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                     "IF (SELECT count(*) FROM tbSdPrdd WHERE NUMERO_DOC = NEW.NUMERO_DOC) >= 2 AND NEW.NUMERO_DOC <> " +
                         QString::number(n) + " THEN RAISE EXCEPTION 'terza riga rifiutata'; END IF; RETURN NEW; END $$");
  eseguiIn("PRODUZ", "CREATE TRIGGER rifiuta_terza BEFORE INSERT ON tbSdPrdd FOR EACH ROW EXECUTE FUNCTION rifiuta_terza()");
  const int teste = conta("SELECT count(*) FROM tbSdPrd"), righe = conta("SELECT count(*) FROM tbSdPrdd");
  EXPECT_THROW(DuplicaSchedaProd(*prod, n, "VERDI", "200324"), MorvoError);
  EXPECT_EQ(conta("SELECT count(*) FROM tbSdPrd"), teste);
  EXPECT_EQ(conta("SELECT count(*) FROM tbSdPrdd"), righe);
  EXPECT_FALSE(prod->inTransaction());
}

TEST_F(SchedeProdMotoreTest, TheSearchConditionsEachFindTheirSheets) {
  const int rosso = scheda("A", 40), blu = scheda("B", 41), altro = scheda("C", 40, 99);
  prod->execute("UPDATE tbSdPrd SET COLOR = 'BLU ''NOTTE''', TOTCONC1 = 1 WHERE NUMERO_DOC = $1", {blu});
  prod->execute("UPDATE tbSdPrdd SET CODICE_CC = 7 WHERE NUMERO_DOC = $1 AND CODICE_CC = 2", {altro});
  const auto trova = [&](const CondizioniSP& c) {
    const CondizioneSql q = CondizioneSchedeProd(c);
    const QString where = q.vuota() ? QString() : " WHERE " + q.sql;
    const db::Result r = prod->execute("SELECT string_agg(NUMERO_DOC::text, ',' ORDER BY NUMERO_DOC) FROM tbSdPrd" + where, q.params);
    return r.value(0, 0).toString();
  };
  const QString tutte = QString("%1,%2,%3").arg(rosso).arg(blu).arg(altro);
  struct Caso {
    const char* nome;
    CondizioniSP c;
    QString trovate;
  } casi[] = {
      {"nothing filled", {}, tutte},
      {"a customer of 0 is none", {0, kNull, "", 0, false}, tutte},
      {"the customer", {40, kNull, "", 0, false}, QString("%1,%2").arg(rosso).arg(altro)},
      {"the material", {0, 99, "", 0, false}, QString::number(altro)},
      {"the beginning of a colour, its quote included", {0, kNull, "blu 'n", 0, false}, QString::number(blu)},
      {"a work centre of a line", {0, kNull, "", 7, false}, QString::number(altro)},
      {"the agreed price", {0, kNull, "", 0, true}, QString::number(blu)},
      {"customer and colour together", {40, kNull, "ROS", 0, false}, QString("%1,%2").arg(rosso).arg(altro)},
  };
  for (const Caso& c : casi) EXPECT_EQ(trova(c.c), c.trovate) << c.nome;
  EXPECT_EQ(CondizioneSchedeProd({0, kNull, "", 0, true}).sql, QString("TOTCONC1 = 1"));
  // The customer and the colour joined in that order, the codes as values.
  const CondizioneSql q = CondizioneSchedeProd({40, kNull, "X", 0, false});
  EXPECT_TRUE(q.sql.startsWith("CODICE_CF = $1 AND ")) << q.sql.toStdString();
  EXPECT_EQ(q.params, QVariantList{qlonglong(40)});
}

TEST_F(SchedeProdMotoreTest, ThePresetOfTheCustomerAndTheLinesOfABill) {
  prod->execute("INSERT INTO tbSdPrdIncr (CODICE_CF, LOTTO, QTADIV, LOTTOFRZ, CODICE_MAT, INCRMAT, INCRTOT, DATA2) VALUES "
                "(40, 500, 5, 1, 0, 0, 20, ''), (40, 500, 5, 0, 0, 0, 99, '311223'), (41, 500, 5, 1, 3, 4, 8, '')");
  // The general preset applies to any material.
  std::optional<PresetSP> p = PresetIncrementoSP(*prod, 40, 500, 5, acciaio);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->materiale, 0);
  EXPECT_DOUBLE_EQ(p->incrTot, 20);
  EXPECT_TRUE(p->lottoFrz);
  // One of the material wins over the general one; another material's is not taken.
  prod->execute("INSERT INTO tbSdPrdIncr (CODICE_CF, LOTTO, QTADIV, LOTTOFRZ, CODICE_MAT, INCRMAT, INCRTOT) VALUES (40, 500, 5, 0, $1, 3, 15)",
                {acciaio});
  p = PresetIncrementoSP(*prod, 40, 500, 5, acciaio);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->materiale, acciaio);
  EXPECT_DOUBLE_EQ(p->incrTot, 15);
  EXPECT_FALSE(PresetIncrementoSP(*prod, 41, 500, 5, acciaio));
  EXPECT_FALSE(PresetIncrementoSP(*prod, 40, 1000, 10, acciaio));

  // The phases of a bill's work sheet, times the quantity, in the bill's order.
  const int n = scheda();
  eseguiIn("ARTICOLI", "INSERT INTO tbFas (CODICE, DESCRIZION) VALUES (50, 'CICLO')");
  eseguiIn("ARTICOLI", "INSERT INTO tbFass (CODICE, CODICE_CC, DESCRIZ_CC, NUMLAV_CC, COSTUNIT_CC, QUANT_CC, QUANT_SETUP, UNITA_MIS1, ORD, FI) "
                       "VALUES (50, 1, 'TAGLIO', 2, 30, 0.5, 1, 'ORE', 20, 1), (50, 2, 'PIEGA', 1, 20, 0.25, NULL, 'ORE', 10, 0)");
  eseguiIn("ARTICOLI", "INSERT INTO tbDist (NUMERO, CODICE, CODSCH, ORD) VALUES (77, 'BILL', 50, 1)");
  EXPECT_EQ(FasiDistintaSP(*prod, ditta, n, 78, 2), 0);
  EXPECT_EQ(FasiDistintaSP(*prod, ditta, n, 77, 2), 2);
  EXPECT_EQ(prod->execute("SELECT string_agg(concat_ws(':', CODICE_CC, NUMLAV_CC, QUANT_CC, QUANT_SETUP, TOTXXX, FI), ',' ORDER BY SQZ) "
                          "FROM tbSdPrdd WHERE NUMERO_DOC = $1 AND SQZ > (SELECT min(SQZ) + 1 FROM tbSdPrdd WHERE NUMERO_DOC = $1)",
                          {n})
                .value(0, 0)
                .toString(),
            QString("2:1:0.5:10:0,1:2:1:1:60:1"));
}

}  // namespace
}  // namespace morvo::test
