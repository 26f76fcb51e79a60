// The last sale prices of a customer and article: five kept, newest first.
#include <gtest/gtest.h>

#include "core/engine/ContestoDitta.h"
#include "core/windows/MdErr.h"
#include "core/engine/MdConn.h"
#include "core/windows/MdBloccoRecord.h"
#include "core/engine/MdDiz.h"
#include "core/engine/Globals.h"
#include "platform/db/Pool.h"
#include "platform/db/Transaction.h"
#include "stock/engine/ElabUltPVend.h"
#include "tests/stock/PrezziTest.h"

using namespace morvo;

namespace {

class UltVendTest : public test::PrezziTest {
 protected:
  void SetUp() override {
    PrezziTest::SetUp();
    art = articolo("UV-1", {{"VALORE1", 1.5}, {"VALORE2", 2}, {"PESONETTO", 0.25}});
    auto m = connect("MOVIMENT");
    m->execute("INSERT INTO tbMovOC (NUMERO, DATA, CODICE_CF, CODICE_PAG, VALUTA, CAMBIO) "
               "VALUES ('4711', '150324', 5, 3, 'DOLLARO USA DEL NORD', 1.08)");
    m->execute("INSERT INTO tbMovvOC (NUMERO_DOC, VAR, VAR1) VALUES (1, 'ROSSO', 'XL')");
    testata = std::make_shared<db::Recordset>();
    testata->Open("SELECT * FROM tbMovOC", InfoCatalogo("MOVIMENT"));
    righe = std::make_shared<db::Recordset>();
    righe->Open("SELECT * FROM tbMovvOC", InfoCatalogo("MOVIMENT"));
    rs = riga(art);
  }
  // Amounts as their digits are written.
  static Denaro importo(const QString& testo) { return Denaro::DaTesto(testo); }
  UltPVend vendita(const QString& netto) const {
    UltPVend v;
    v.cliente = "5";
    v.listino = importo("10.456");
    v.sconRicar = 10;
    v.netto = importo(netto);
    v.riferimento = importo("7");
    v.quantita = 3;
    v.tipoDoc = TipoDocUltPVend(ContestoDaGlobali(), "10");
    v.colonnaNumero = "NUMERO";
    v.codice1 = "CLI-1";
    return v;
  }
  // The recording as the line entry runs it: a failure handed back is told.
  int elab(db::Connection& c, int modo, const UltPVend& v) {
    Errore errore;
    const int r = ElabUltPVend(c, ContestoDaGlobali(), modo, v, *testata, righe.get(), *rs, errore);
    VisErrore(errore);
    return r;
  }
  int registra(const QString& netto, const QString& code = "10", bool tool = true) {
    UltPVend v = vendita(netto);
    v.tipoDoc = TipoDocUltPVend(ContestoDaGlobali(), code);
    Errore errore;
    const int r = UltPVendRiga(*cn, ContestoDaGlobali(), code, tool, v, *testata, righe.get(), *rs, errore);
    VisErrore(errore);
    return r;
  }
  // The net prices kept, newest first.
  QString prezzi() {
    const db::Result r = admin->execute(
        "SELECT string_agg(PREZZ_VEND::text, ' ' ORDER BY SSMA_TimeStamp DESC) FROM tbUltVend WHERE CODICE_CF = 5 AND NUMERO = $1",
        {qlonglong(art)});
    return r.text(0, 0);
  }
  long art = 0;
  std::shared_ptr<db::Recordset> testata, righe, rs;
};

TEST_F(UltVendTest, TheSixthSaleLeavesTheFiveNewest) {
  for (int i = 1; i <= 6; ++i) ASSERT_EQ(registra(QString::number(10 + i)), 1);
  EXPECT_EQ(prezzi(), QString("16 15 14 13 12"));
  // Another customer and another article keep theirs.
  UltPVend other = vendita("9");
  other.cliente = 6;
  ASSERT_EQ(elab(*cn, 2, other), 0);
  EXPECT_EQ(prezzi(), QString("16 15 14 13 12"));
  EXPECT_EQ(valore("SELECT count(*) FROM tbUltVend").toInt(), 6);
  EXPECT_TRUE(boxes->boxes().isEmpty());
}

TEST_F(UltVendTest, TheRowCarriesTheLineTheHeadAndTheUser) {
  CnfNoFatMlt = 3;
  UltPVend v = vendita("9.5");
  v.sconto1 = "2";
  v.sconto2 = "";
  ASSERT_EQ(elab(*cn, 2, v), 0);
  const db::Result r = admin->execute(
      "SELECT PREZZ_LIST, SCON_RICAR, SCONTO1, SCONTO2, FATMLT1, FATMLT2, FATMLT3, PREZZ_VEND, PREZZ_ORIG, RICARSCON, DATA,"
      " QUANTITA, TIPODOC, NUMDOC, CODICE_PAG, VALUTA, CAMBIO, CODICE1, VAR, VAR1, OPERATORE, NUMERO FROM tbUltVend");
  ASSERT_EQ(r.rows(), 1);
  EXPECT_DOUBLE_EQ(r.value(0, 0).toDouble(), 10.46);  // rounded to the price decimals
  EXPECT_DOUBLE_EQ(r.value(0, 1).toDouble(), 10);
  EXPECT_DOUBLE_EQ(r.value(0, 2).toDouble(), 2);
  EXPECT_DOUBLE_EQ(r.value(0, 3).toDouble(), 0);  // blank: as the database gives it
  EXPECT_DOUBLE_EQ(r.value(0, 4).toDouble(), 1.5);
  EXPECT_DOUBLE_EQ(r.value(0, 5).toDouble(), 2);
  EXPECT_DOUBLE_EQ(r.value(0, 6).toDouble(), 0.25);
  EXPECT_DOUBLE_EQ(r.value(0, 7).toDouble(), 9.5);
  EXPECT_DOUBLE_EQ(r.value(0, 8).toDouble(), 7);
  EXPECT_EQ(r.value(0, 9).toInt(), 1);
  EXPECT_EQ(r.text(0, 10), QString("15-03-24"));
  EXPECT_DOUBLE_EQ(r.value(0, 11).toDouble(), 3);
  EXPECT_EQ(r.text(0, 12), QString("Fattura Im"));
  EXPECT_EQ(r.value(0, 13).toInt(), 4711);
  EXPECT_EQ(r.value(0, 14).toInt(), 3);
  EXPECT_EQ(r.text(0, 15), QString("DOLLARO US"));
  EXPECT_DOUBLE_EQ(r.value(0, 16).toDouble(), 1.08);
  EXPECT_EQ(r.text(0, 17), QString("CLI-1"));
  EXPECT_EQ(r.text(0, 18), QString("ROSSO"));
  EXPECT_EQ(r.text(0, 19), QString("XL"));
  EXPECT_EQ(r.text(0, 20), QString("ROSSI"));
  EXPECT_EQ(r.value(0, 21).toLongLong(), qlonglong(art));

  // A factor of the line only in the factor modes that keep it.
  admin->execute("DELETE FROM tbUltVend");
  CnfNoFatMlt = 1;
  v.fatMlt1 = "1.5";
  ASSERT_EQ(elab(*cn, 2, v), 0);
  CnfNoFatMlt = 0;
  ASSERT_EQ(elab(*cn, 2, v), 0);
  EXPECT_EQ(valore("SELECT string_agg(FATMLT1::text, ' ' ORDER BY SSMA_TimeStamp) FROM tbUltVend").toString(), QString("1.5 0"));

  // A kind the dictionary lacks is not written; fulfilment dates by its note.
  admin->execute("DELETE FROM tbUltVend");
  v.tipoDoc = ">Messagge not found - Ref. 4242";
  ASSERT_EQ(elab(*cn, 2, v), 0);
  EXPECT_EQ(valore("SELECT TIPODOC FROM tbUltVend").toString(), QString());
  admin->execute("DELETE FROM tbUltVend");
  v.tipoDoc = DizionMsg(1527);
  v.nota = "020424";
  v.colonnaNumero = "NUMERO_DOC";
  ASSERT_EQ(elab(*cn, 2, v), 0);
  EXPECT_EQ(valore("SELECT DATA || ' ' || NUMDOC FROM tbUltVend").toString(), QString("02-04-24 1"));
}

TEST_F(UltVendTest, TheLineEntryRecordsOnlyNewPricesOfTheDocumentsThatKeepThem) {
  ASSERT_EQ(registra("12"), 1);
  // The same net price as the newest row: nothing.
  EXPECT_EQ(registra("12"), 0);
  EXPECT_EQ(prezzi(), QString("12"));
  // A price of 0, the documents that keep none, a disabled tool.
  EXPECT_EQ(registra("0"), 0);
  EXPECT_EQ(registra("0.004"), 0);
  for (const char* code : {"5", "6", "36", "37", "602"}) {
    SCOPED_TRACE(code);
    EXPECT_EQ(registra("13", code), 0);
  }
  EXPECT_EQ(registra("13", "10", false), 0);
  CnfAutoFatt = true;
  EXPECT_EQ(registra("13", "38"), 0);
  CnfAutoFatt = false;
  EXPECT_EQ(prezzi(), QString("12"));
  EXPECT_EQ(registra("13", "38"), 1);
  EXPECT_EQ(registra("12", "12"), 1);
  EXPECT_EQ(prezzi(), QString("12 13 12"));
  EXPECT_EQ(valore("SELECT TIPODOC FROM tbUltVend ORDER BY SSMA_TimeStamp DESC LIMIT 1").toString(), QString("DDT"));
  EXPECT_EQ(TipoDocUltPVend(ContestoDaGlobali(), "14"), QString());
}

TEST_F(UltVendTest, AwkwardAmountsAreWrittenByTheirDigits) {
  // 0.1 + 0.2 is 0.30000000000000004 in binary floating point: the list price (rounded
  // to the price decimals) and the reference price (not rounded) must be the server's
  // own sum, the net price 19.99 its own digits.
  UltPVend v = vendita("19.99");
  v.listino = importo("0.1") + importo("0.2");
  v.riferimento = importo("0.1") + importo("0.2");
  ASSERT_EQ(elab(*cn, 2, v), 0);
  const db::Result r = admin->execute(
      "SELECT PREZZ_LIST = (0.1 + 0.2)::numeric::float8, PREZZ_ORIG = (0.1 + 0.2)::numeric::float8,"
      " PREZZ_VEND = 19.99::numeric::float8, PREZZ_VEND::numeric::text FROM tbUltVend");
  ASSERT_EQ(r.rows(), 1);
  EXPECT_TRUE(r.value(0, 0).toBool());
  EXPECT_TRUE(r.value(0, 1).toBool());
  EXPECT_TRUE(r.value(0, 2).toBool());
  EXPECT_EQ(r.text(0, 3), QString("19.99"));
  // The line entry reads the newest net price back by its digits: 19.99 is the same
  // price, 19.991 at two decimals too, 19.995 rounds half up to a new one.
  EXPECT_EQ(registra("19.99"), 0);
  EXPECT_EQ(registra("19.991"), 0);
  EXPECT_EQ(registra("19.995"), 1);
  EXPECT_EQ(prezzi(), QString("19.995 19.99"));
}

TEST_F(UltVendTest, ModeOneRewritesTheNewestRowAndRaisesItsVersion) {
  ASSERT_EQ(registra("11"), 1);
  ASSERT_EQ(registra("12"), 1);
  const qlonglong before = valore("SELECT max(SSMA_TimeStamp) FROM tbUltVend").toLongLong();
  UltPVend v = vendita("12");
  v.quantita = 40;
  ASSERT_EQ(elab(*cn, 1, v), 0);
  EXPECT_EQ(valore("SELECT count(*) FROM tbUltVend").toInt(), 2);
  EXPECT_EQ(valore("SELECT QUANTITA FROM tbUltVend WHERE PREZZ_VEND = 12").toDouble(), 40.0);
  EXPECT_EQ(valore("SELECT QUANTITA FROM tbUltVend WHERE PREZZ_VEND = 11").toDouble(), 3.0);
  EXPECT_GT(valore("SELECT SSMA_TimeStamp FROM tbUltVend WHERE PREZZ_VEND = 12").toLongLong(), before);
  // Mode 1 without a row has nothing to rewrite.
  v.cliente = 77;
  boxes->answer(vbOK, "Sect. ElabUltPVend()");
  EXPECT_EQ(elab(*cn, 1, v), -1);
  EXPECT_EQ(valore("SELECT count(*) FROM tbUltVend").toInt(), 2);
}

TEST_F(UltVendTest, TwoWorkstationsRecordingAtOnceLeaveFive) {
  for (int i = 1; i <= 5; ++i) ASSERT_EQ(registra(QString::number(10 + i)), 1);
  // The first workstation's confirmation is still open with its sixth price.
  come("BIANCHI", "PC-MAGAZZINO");
  auto first = std::make_shared<db::Connection>();
  first->open(InfoCatalogo("ARTICOLI"));
  db::Transaction tx(*first);
  ASSERT_EQ(elab(*first, 2, vendita("21")), 0);
  // The second waits for it, as long as a lock wait lasts, and then refuses naming it.
  come("ROSSI", "PC-UFFICIO");
  db::LockWaitMs = 300;
  auto second = std::make_shared<db::Connection>();
  db::ConnectionInfo i = InfoCatalogo("ARTICOLI");
  i.lockTimeoutMs = 300;
  second->open(i);
  boxes->answer(vbOK, "LoginName: BIANCHI\nHostName: PC-MAGAZZINO");
  EXPECT_EQ(elab(*second, 2, vendita("22")), -1);
  tx.commit();
  EXPECT_EQ(prezzi(), QString("21 15 14 13 12"));
  // Once the first has finished, the second records, and five stay.
  ASSERT_EQ(elab(*second, 2, vendita("22")), 0);
  EXPECT_EQ(prezzi(), QString("22 21 15 14 13"));
  db::LockWaitMs = 2000;
}

TEST_F(UltVendTest, ARowAnotherWorkstationHoldsStaysWhenTrimming) {
  for (int i = 1; i <= 5; ++i) ASSERT_EQ(registra(QString::number(10 + i)), 1);
  come("BIANCHI", "PC-MAGAZZINO");
  db::Recordset held;
  held.Open("SELECT * FROM tbUltVend WHERE PREZZ_VEND = 11", InfoCatalogo("ARTICOLI"));
  int mode = 1;
  QString field = "SQZ";
  bool lock = false;
  ASSERT_EQ(BlockDBAdo(mode, held, field, lock), 0);
  come("ROSSI", "PC-UFFICIO");
  ASSERT_EQ(registra("16"), 1);
  EXPECT_EQ(prezzi(), QString("16 15 14 13 12 11"));
  int release = 1;
  SBlockDBAdo(held, release, lock);
  ASSERT_EQ(registra("17"), 1);
  EXPECT_EQ(prezzi(), QString("17 16 15 14 13"));
}

TEST_F(UltVendTest, InsideTheCallersOperationItGoesWithItsRollback) {
  ASSERT_EQ(registra("11"), 1);
  {
    db::Transaction tx(*cn);
    ASSERT_EQ(registra("12"), 1);
  }
  EXPECT_EQ(prezzi(), QString("11"));
}

}  // namespace
