// The demo installation's prices: each source of a price proposal wins somewhere.
#include <gtest/gtest.h>

#include "core/engine/MdConn.h"
#include "platform/db/Pool.h"
#include "core/engine/Globals.h"
#include "platform/db/Transaction.h"
#include "schema/Schema.h"
#include "stock/engine/MaterDist.h"
#include "stock/engine/PrezCar.h"
#include "stock/engine/PrezScar.h"
#include "tests/stock/PrezziTest.h"

using namespace morvo;

namespace {

// Prices are asked of the demo's own data, so the expected figures below are tied to the rows the
// demo loads; a change to those rows has to be followed here.
class DemoPrezziTest : public test::PrezziTest {
 protected:
  void SetUp() override {
    PrezziTest::SetUp();
    // The fixture's connections go to the demo's database.
    admin.reset();
    // Both connections are let go before usaDemo() and obtained again after it, so every later
    // query through admin or cn reads the demo. A handle kept from the base SetUp() would still
    // belong to the connection opened before the switch.
    cn.reset();
    usaDemo();
    admin = connect("ARTICOLI");
    cn = db::Acquire(InfoCatalogo("ARTICOLI"));
  }
  int cliente(const QString& name) {
    auto c = connect("CLIENTI");
    return c->execute("SELECT CODICE FROM tbClienti WHERE NOMINATIVO = $1", {name}).value(0, 0).toInt();
  }
  int fornitore(const QString& name) {
    auto c = connect("CLIENTI");
    return c->execute("SELECT CODICE FROM tbFornitori WHERE NOMINATIVO = $1", {name}).value(0, 0).toInt();
  }
  long numero(const QString& code) {
    return long(valore("SELECT NUMERO FROM tbArticoli WHERE CODICE = $1", {code}).toLongLong());
  }
  // The sale proposal for a customer as its document header holds it.
  CampiRiga vendi(const QString& code, const QString& customer, double q, IngressoPrezzo in = IngressoPrezzo()) {
    auto c = connect("CLIENTI");
    const db::Result p = c->execute("SELECT CODICE, CODICE_MRC, PREZZ_LIST FROM tbClienti WHERE NOMINATIVO = $1", {customer});
    // An input whose codice is empty is replaced whole by vendita(). A test that wants to change a
    // setting must therefore start from vendita() itself, or its change is lost here.
    if (in.codice.isEmpty()) in = vendita();
    // These three header fields come from the customer's row even when the test passes its own
    // input, so the customer named in the call decides.
    in.testata.CODICE_CF = p.value(0, 0);
    in.testata.CODICE_MRC = p.value(0, 1);
    in.testata.PREZZ_LIST = p.value(0, 2).toString();
    CampiRiga f;
    f.quantita = q;
    auto rs = riga(numero(code));
    Errore errore;
    // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that returns a
    // value. The callback only counts the layers offered and accepts them with the fields
    // untouched.
    EXPECT_EQ(PrezScar(
                  *cn, in, *rs, f,
                  [this](std::shared_ptr<db::Recordset> s, CampiRiga&) {
                    strati = s->RecordCount();
                    return true;
                  },
                  errore),
              0);
    return f;
  }
  // Set only when PrezScar calls back with a choice, and not cleared between calls: read it just
  // after the vendi() that should have offered layers.
  int strati = 0;
};

TEST_F(DemoPrezziTest, EachSourceOfTheSalePriceWinsSomewhere) {
  const QString omb = "OFFICINE MECCANICHE BRESCIANE SRL";
  // The customer's own rows, by quantity; the ended and the future price do not count.
  EXPECT_EQ(vendi("PF-STAFFA-90", omb, 1).prezzo.testo(), QString("6.3"));
  // Only the quantity changes from one call to the next: 1 piece gives 6.3, 100 give 6 and 600
  // give 5.7 with a discount of 2.
  EXPECT_EQ(vendi("PF-STAFFA-90", omb, 100).prezzo.testo(), QString("6"));
  const CampiRiga big = vendi("PF-STAFFA-90", omb, 600);
  EXPECT_EQ(big.prezzo.testo(), QString("5.7"));
  EXPECT_DOUBLE_EQ(big.sconto, 2);
  EXPECT_EQ(big.avvisoPrezzo, 600);
  // The resellers' group row.
  const CampiRiga cern = vendi("PF-CERN-INOX60", "TECNOSTAMPI VENETA SRL", 10);
  EXPECT_EQ(cern.prezzo.testo(), QString("5"));
  EXPECT_DOUBLE_EQ(cern.sconto, 10);
  // Another customer: its list (list 1) of the article.
  const CampiRiga list = vendi("PF-CERN-INOX60", "D'ANGELO MACCHINE UTENSILI SRL", 10);
  EXPECT_EQ(list.prezzo.testo(), QString("5.6"));
  // In this test avvisoPrezzo is 0 where the plain list price is taken, against 600 for the
  // customer's own row above and 610 for the group discount below.
  EXPECT_EQ(list.avvisoPrezzo, 0);
  // Group discounts on the screws: the resellers', and the customer's own.
  const CampiRiga rive = vendi("CM-VITE-M8X25", "TECNOSTAMPI VENETA SRL", 10);
  // The two group discounts stay in separate fields, 15 and then 5; they are not merged into one
  // figure.
  EXPECT_DOUBLE_EQ(rive.sconto, 15);
  EXPECT_DOUBLE_EQ(rive.sconto2, 5);
  EXPECT_EQ(rive.avvisoPrezzo, 610);
  EXPECT_DOUBLE_EQ(vendi("CM-VITE-M8X25", omb, 10).sconto, 20);
  // The cost kept for the customer beside the price.
  IngressoPrezzo in = vendita();
  // With this setting on, the proposal also fills costo. value_or() turns a missing cost into a
  // default amount, so the comparison fails with a readable text.
  in.ditta.CnfLstVndSpp = true;
  EXPECT_EQ(vendi("PF-MANIGLIA-AL", omb, 10, in).costo.value_or(Denaro()).testo(), QString("4.6"));
  EXPECT_EQ(vendi("PF-MANIGLIA-AL", "TECNOSTAMPI VENETA SRL", 10, in).costo.value_or(Denaro()).testo(), QString("4.95"));
  // Markup mode: the bearings' two layers of two suppliers are offered.
  in = vendita();
  // The input was taken afresh from vendita(), so the cost setting above is off again and only the
  // mode differs.
  in.ricarScon = false;
  vendi("CM-CUSC-6204", "D'ANGELO MACCHINE UTENSILI SRL", 10, in);
  EXPECT_EQ(strati, 2);
}

TEST_F(DemoPrezziTest, TheBearingsTwoSuppliersAndTheirLevels) {
  auto rs = riga(numero("CM-CUSC-6204"));
  const int riva = fornitore("CUSCINETTI E TRASMISSIONI RIVA SRL");
  IngressoPrezzo in = ordineFornitore();
  in.testata.CODICE_CF = riva;
  CampiRiga f;
  f.quantita = 120;
  Errore errore;
  // The supplier is named, so there is nothing to choose and no callback is passed.
  ASSERT_EQ(PrezCar(*cn, in, QString::number(riva), *rs, f, nullptr, errore), 0);
  EXPECT_DOUBLE_EQ(f.sconto, 5);
  EXPECT_EQ(f.noteFornitore, QString("CONSEGNA 5 GG+CERTIFICATO DI CONFORMITA"));
  int choices = 0;
  in.TIPO_CAUS = "C";
  in.CLFR_CAUS = "C";
  // f still carries what the first proposal wrote; only the quantity is set again. With the
  // supplier argument empty, the conditions of both suppliers come to the callback.
  f.quantita = 10;
  ASSERT_EQ(PrezCar(
                *cn, in, "", *rs, f,
                [&](std::shared_ptr<db::Recordset> r, CampiRiga&) {
                  choices = r->RecordCount();
                  return true;
                },
                errore),
            0);
  EXPECT_EQ(choices, 2);
  // 10 pieces were asked for. The callback returns true without moving the recordset, so the
  // condition it stands on applies and raises the quantity to 50.
  EXPECT_DOUBLE_EQ(f.quantita, 50);  // the first condition's minimum order
}

TEST_F(DemoPrezziTest, ThePillowBlocksNotesInItalian) {
  auto mov = db::Acquire(InfoCatalogo("MOVIMENT"));
  // a new quote, beside the demo's own
  const int doc = mov->execute("INSERT INTO tbMovPR (DATA) VALUES ('150324') RETURNING NUMERO_DOC").value(0, 0).toInt();
  auto testata = std::make_shared<db::Recordset>();
  testata->OpenParams("SELECT * FROM tbMovPR WHERE NUMERO_DOC = $1", {doc}, mov);
  auto righe = std::make_shared<db::Recordset>();
  righe->OpenParams("SELECT * FROM tbMovvPR WHERE NUMERO_DOC = $1 ORDER BY SQZ", {doc}, mov);
  IngressoDist in;
  in.codiceChiamante = "5";
  in.codice = "PF-SUPP-UCP204";
  // The transaction is on the same connection as the two recordsets. If the assertion below fails,
  // the test returns before commit().
  db::Transaction tx(*mov);
  Errore errore;
  ASSERT_EQ(NoteDist(*mov, ContestoDaGlobali(), in, *testata, *righe, errore), 0);
  tx.commit();
  // The quote was created above without rows, so the three counted here are the ones NoteDist
  // added.
  EXPECT_EQ(mov->execute("SELECT count(*) FROM tbMovvPR WHERE NUMERO_DOC = $1", {doc}).value(0, 0).toInt(), 3);
}

}  // namespace
