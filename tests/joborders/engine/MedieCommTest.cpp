// The averages of past job orders for a production quote: the job orders of the
// product over a range of years summed by the quote's centres, and the averages
// written into the quote, refused before anything is written when its working rows do
// not pair one to one with the centres.
#include <gtest/gtest.h>

#include "core/engine/Globals.h"
#include "core/engine/MdLock.h"
#include "joborders/engine/MdMedieComm.h"
#include "platform/db/Transaction.h"
#include "schema/Schema.h"
#include "tests/support/MotoreTest.h"

namespace morvo::test {
namespace {

using namespace commesse;

class MedieCommTest : public MotoreDbTest {
 protected:
  void SetUp() override {
    MotoreDbTest::SetUp();
    {
      auto admin = connect();
      schema::CreateYear(*admin, "001", "25");
      schema::CreateYear(*admin, "001", "26");
    }
    apriDizionario();
    cn = connect("COMMESSE");
    ditta = ContestoDaGlobali();
    ditta.CnfNumDecD = 2;
    ditta.CnfNumDecQ = 2;
    ditta.NumDec = 2;
    // Product NASTRO over two years: three job orders, the third without hours on
    // centre 5 and of another customer, a fourth of another product.
    comm("25", 1, "NASTRO-A", 7, "", 100, 20, {{1, 10}, {5, 4}, {1, 2}});
    comm("26", 1, "NASTRO-A", 7, "Non Conforme", 80, 0, {{1, 9}, {5, 6}});
    comm("26", 2, "NASTRO-B", 8, "", 60, 10, {{1, 6}});
    comm("26", 3, "RULLO", 7, "", 0, 0, {{1, 99}});
    centri = {{1, "TAGLIO"}, {5, "MONTAGGIO"}};
  }
  void TearDown() override {
    cn.reset();
    DizAperto = false;
    ConnDiz.reset();
    MotoreDbTest::TearDown();
  }
  void comm(const char* anno, long n, const char* prod, long cliente, const char* cnc, double medio, double vari,
            QList<QPair<long, double>> ore) {
    cn->execute(QString("INSERT INTO tbCom%1 (NUMERO_DOC, NUMERO, DATA, CODPROD, DESPROD, CODICE_CF, NOMIN_CF, CNC, COSTOMEDIO, "
                        "COSTIVARI, QTAPROD, EVASO) VALUES ($1, $1, '010126', $2, $2, $3, 'CLIENTE', $4, $5, $6, 1, 'Evaso')")
                    .arg(anno),
                {qlonglong(n), prod, qlonglong(cliente), QString(cnc).isEmpty() ? QVariant() : QVariant(cnc), medio, vari});
    for (const auto& [c, q] : ore)
      cn->execute(QString("INSERT INTO tbComm%1 (NUMERO_DOC, TIPO, CODCENTRO, QUANTITA) VALUES ($1, 'L', $2, $3)").arg(anno),
                  {qlonglong(n), qlonglong(c), q});
  }
  FiltroMedie filtro() const {
    FiltroMedie f;
    f.prodotto = "NASTRO";
    f.testoConforme = "Conforme";
    f.testoNonConforme = "Non Conforme";
    return f;
  }
  std::unique_ptr<db::Connection> cn;
  ContestoDitta ditta;
  QList<CentroMedie> centri;
};

TEST_F(MedieCommTest, ExtractionOverTheYearsAndItsFilters) {
  EsitoMedie out;
  ASSERT_EQ(EstraeComm(*cn, ditta, "2025", "2026", filtro(), centri, out), 0);
  ASSERT_EQ(out.righe.size(), 3);
  EXPECT_EQ(out.righe[0].anno, QString("25"));
  EXPECT_EQ(out.righe[0].valori.mid(0, 4), QVector<double>({12, 4, 100, 20}));
  EXPECT_EQ(out.righe[2].valori.mid(0, 4), QVector<double>({6, 0, 60, 10}));
  EXPECT_EQ(out.righe[2].valori.size(), 10);
  // The later year first: refused.
  EXPECT_EQ(EstraeComm(*cn, ditta, "2026", "2025", filtro(), centri, out), -1);
  EXPECT_EQ(out.rifiuto, 269);
  // The customer, the conformity (its first entry takes job orders without one) and the state.
  FiltroMedie f = filtro();
  f.cliente = 7;
  f.cnc = FiltroMedie::Conformita::Prima;
  EstraeComm(*cn, ditta, "25", "26", f, centri, out);
  ASSERT_EQ(out.righe.size(), 1);
  EXPECT_EQ(out.righe[0].anno, QString("25"));
  f.cnc = FiltroMedie::Conformita::Seconda;
  EstraeComm(*cn, ditta, "25", "26", f, centri, out);
  ASSERT_EQ(out.righe.size(), 1);
  EXPECT_EQ(out.righe[0].anno, QString("26"));
  f = filtro();
  f.stato = "Da Evadere";
  EstraeComm(*cn, ditta, "25", "26", f, centri, out);
  EXPECT_TRUE(out.righe.isEmpty());
  // A product text is itself: "%" matches no product.
  f = filtro();
  f.prodotto = "%";
  EstraeComm(*cn, ditta, "25", "26", f, centri, out);
  EXPECT_TRUE(out.righe.isEmpty());
  // A year without tables ends the extraction; what was read stays.
  EXPECT_EQ(EstraeComm(*cn, ditta, "26", "27", filtro(), centri, out), 0);
  EXPECT_TRUE(out.fermata);
  EXPECT_EQ(out.righe.size(), 2);
}

TEST_F(MedieCommTest, TheAveragesGoIntoTheQuoteOrNothingDoes) {
  cn->execute("INSERT INTO tbPrv26 (NUMERO_DOC, NUMERO, DATA, RICARSCON) VALUES (1, 1, '010326', 0)");
  const auto riga = [&](long centro, double prezzo) {
    return cn->execute("INSERT INTO tbPrvv26 (NUMERO_DOC, TIPO, CODCENTRO, PREZZ_ACQU, SCON_RICAR, VALUTA, CODICE_IVA, QUANTITA, "
                       "PREZZ_VEND) VALUES (1, 'L', $1, $2, 10, 1, 22, 1, 7) RETURNING SQZ",
                       {qlonglong(centro), prezzo})
        .value(0, 0)
        .toLongLong();
  };
  const qlonglong a = riga(1, 40), b = riga(5, 0);
  EsitoMedie estratte;
  ASSERT_EQ(EstraeComm(*cn, ditta, "25", "26", filtro(), centri, estratte), 0);
  const Tabelle t = TabelleDi(true, "26");
  EsitoConfMedie out;
  // No line: message 145.
  EXPECT_EQ(ConfMedie(*cn, ditta, t, 1, {a, b}, centri, {}, false, out), -1);
  EXPECT_EQ(out.rifiuto, 145);
  // A quote whose rows do not pair with the centres is refused before anything is written.
  const qlonglong c = riga(1, 40);
  EXPECT_EQ(ConfMedie(*cn, ditta, t, 1, {a, b, c}, centri, estratte.righe, false, out), -1);
  EXPECT_EQ(out.rifiuto, 9915);
  EXPECT_EQ(ConfMedie(*cn, ditta, t, 1, {b, a}, centri, estratte.righe, false, out), -1);
  EXPECT_EQ(out.rifiuto, 9915);
  EXPECT_DOUBLE_EQ(cn->execute("SELECT QUANTITA FROM tbPrvv26 WHERE SQZ = $1", {a}).value(0, 0).toDouble(), 1);
  cn->execute("DELETE FROM tbPrvv26 WHERE SQZ = $1", {c});
  {
    auto altro = connect("COMMESSE");
    db::Transaction tx(*altro);
    BloccaRighe(*altro, altro->DefaultDatabase(), "tbPrvv26", {"SQZ"}, "SQZ = $1", {b});
    EXPECT_EQ(ConfMedie(*cn, ditta, t, 1, {a, b}, centri, estratte.righe, false, out), -1);
    EXPECT_EQ(out.errore.errore.nativeError(), 1222);
    EXPECT_DOUBLE_EQ(cn->execute("SELECT QUANTITA FROM tbPrvv26 WHERE SQZ = $1", {a}).value(0, 0).toDouble(), 1);
  }
  ASSERT_EQ(ConfMedie(*cn, ditta, t, 1, {a, b}, centri, estratte.righe, false, out), 0);
  // (12 + 9 + 6) / 3 hours at 40 plus 10 %; centre 5 without hours in one of them
  // still counts it: (4 + 6 + 0) / 3; its price 0 keeps its total.
  const db::Result r = cn->execute("SELECT QUANTITA, QUANTITA1, QUANTITA2, PREZZ_SCONT, PREZZ_VEND, PREZZ_IVATO FROM tbPrvv26 ORDER BY SQZ");
  EXPECT_DOUBLE_EQ(r.value(0, 0).toDouble(), 9);
  EXPECT_DOUBLE_EQ(r.value(0, 2).toDouble(), 9);
  EXPECT_DOUBLE_EQ(r.value(0, 3).toDouble(), 44);
  EXPECT_DOUBLE_EQ(r.value(0, 4).toDouble(), 396);
  EXPECT_DOUBLE_EQ(r.value(0, 5).toDouble(), 483.12);
  EXPECT_DOUBLE_EQ(r.value(1, 0).toDouble(), 3.33);
  EXPECT_DOUBLE_EQ(r.value(1, 4).toDouble(), 7);
  const db::Result h = cn->execute("SELECT COSTOMEDIO, COSTIVARI FROM tbPrv26 WHERE NUMERO_DOC = 1");
  EXPECT_DOUBLE_EQ(h.value(0, 0).toDouble(), 80);
  EXPECT_DOUBLE_EQ(h.value(0, 1).toDouble(), 10);
  // More than eight centres cannot be averaged.
  QList<CentroMedie> nove;
  for (int i = 1; i <= 9; ++i) nove.append({i, QString("C%1").arg(i)});
  EXPECT_EQ(EstraeComm(*cn, ditta, "25", "26", filtro(), nove, estratte), -1);
  EXPECT_EQ(estratte.rifiuto, 9915);
  EXPECT_EQ(CentriDelPreventivo({{1, "A "}, {5, "B"}, {1, "A"}}).size(), 2);
}

}  // namespace
}  // namespace morvo::test
