// What a job order makes: the price of a component for the job order's list and
// price mode, the job order's rows from its product's bill of materials and work
// cycle (asked before, written whole or not at all, the weights following the rows'
// quantities), and the totals written back into the product.
#include <gtest/gtest.h>

#include "core/engine/Globals.h"
#include "core/engine/MdLock.h"
#include "joborders/engine/MdProdottoComm.h"
#include "platform/db/Transaction.h"
#include "platform/sys/Format.h"
#include "schema/Schema.h"
#include "stock/engine/Scorta.h"
#include "tests/support/MotoreTest.h"

namespace morvo::test {
namespace {

// The answers given, by question.
Risposte rispondi(std::initializer_list<std::pair<int, bool>> date) {
  // An answer is kept under its question's number. Tests pass 670 for the article rows and 458 for
  // the work rows, and a question left out of the list counts as not yet answered.
  Risposte r;
  for (const auto& [domanda, si] : date) r.registra(domanda, si);
  return r;
}

using namespace commesse;

// Holds one database connection, the company settings and the year's table names for the tests,
// plus helpers that insert articles, a product with its bill and cycle, and job orders. The
// expected figures further down come from the helpers' fixed amounts (price 40, markup 25,
// quantities 2.5 and 1), so a change to one of those moves the results of several tests.
class ProdottoCommTest : public MotoreDbTest {
 protected:
  void SetUp() override {
    MotoreDbTest::SetUp();
    {
      // The year's tables have to be there before anything names them. They are made on a
      // connection of their own, which the inner block closes before the working connection opens.
      auto admin = connect();
      schema::CreateYear(*admin, "001", "26");
    }
    apriDizionario();
    cn = connect("COMMESSE");
    ditta = ContestoDaGlobali();
    ditta.NumDec = 2;
    ditta.CnfNumDecD = 2;
    ditta.CnfNumDecQ = 3;
    // The company's 22 differs on purpose from the 10 that commessa() puts into the header: a
    // row's CODICE_IVA then shows which of the two rates it was given.
    ditta.PercIva = 22;
    ditta.CnfIvaCod = 1;
    // The working date; the totals test expects it back as DATA_ACQUI of the article and DATAU of
    // the bill.
    ditta.DataLav = "150326";
    t = TabelleDi(false, "26");
  }
  // The working connection goes first and the dictionary's flag and connection are cleared by
  // hand, all before the base class takes down what they stand on.
  void TearDown() override {
    cn.reset();
    DizAperto = false;
    ConnDiz.reset();
    MotoreDbTest::TearDown();
  }
  int conta(const QString& sql, const QVariantList& p = {}) { return cn->execute(sql, p).value(0, 0).toInt(); }
  QVariant val(const QString& sql, const QVariantList& p = {}) { return cn->execute(sql, p).value(0, 0); }
  // The code also serves as the description. Only PREZZ_VEN1 and RICARICO1 are filled, so in
  // markup mode an article of price 40 sells at 40 + 25% = 50, while in discount mode it has no
  // list price until a test sets one.
  qlonglong articolo(qlonglong n, const char* codice, double prezzo, double peso) {
    cn->execute("INSERT INTO articoli.tbArticoli (NUMERO, CODICE, DESCRIZION, UNITA_MIS1, PREZZ_VEN1, PESONETTO, RICARICO1) "
                "VALUES ($1, $2, $2, 'PZ.', $3, $4, 25)",
                {n, codice, prezzo, peso});
    return n;
  }
  // A product (900) with a bill of `righe` lines (component 901.. of quantity 2.5, 1, 1 ...)
  // and a cycle of two phases.
  void prodotto(int righe) {
    // The product's own price, 500 plus the 25% markup, is the 625 expected later as PREZZ_PROD;
    // its weight of 0 leaves the net weight to the components.
    articolo(900, "PROD", 500, 0);
    // CODSCH 7 is the link to the work cycle: the phases below carry the same 7 as their CODICE.
    // PEZZI 120 is what should reach the job order's notes row.
    cn->execute("INSERT INTO articoli.tbDist (NUMERO, CODICE, CODSCH, ORD, PEZZI) VALUES (900, 'PROD', 7, 0, 120)");
    for (int i = 1; i <= righe; ++i) {
      articolo(900 + i, qPrintable(QString("C%1").arg(i)), 40, 2);
      // The first line alone takes 2.5. A fractional quantity tells apart a row that was
      // multiplied by the product's quantity from one that was merely copied.
      cn->execute("INSERT INTO articoli.tbDistt (NUMERO, NUMERO1, CODICE, DESCRIZION, UNITA_MIS1, QUANTITA) VALUES (900, $1, $2, $2, 'PZ.', $3)",
                  {900 + i, QString("C%1").arg(i), i == 1 ? 2.5 : 1.0});
    }
    cn->execute("INSERT INTO articoli.tbFass (CODICE, CODICE_CC, DESCRIZ_CC, UNITA_MIS1, QUANT_CC, COSTUNIT_CC, NUMLAV_CC) VALUES "
                "(7, 10, 'TAGLIO', 'H', 0.5, 30, 1), (7, 20, 'MONTAGGIO', 'H', 2, 25, 2)");
  }
  // The number given is both the document key and the visible number, so each test needs its own.
  // RICARSCON 0 means markup mode on list 1; tests of the discount mode update the header
  // afterwards.
  long commessa(int n) {
    cn->execute("INSERT INTO tbCom26 (NUMERO_DOC, NUMERO, DATA, DATACONS, PERC_IVA, ALIQCOD, RICARSCON, PREZZ_LIST, COLLPES1) "
                "VALUES ($1, $1, '010326', '300326', 10, 3, 0, 1, 1)",
                {n});
    return n;
  }
  std::unique_ptr<db::Connection> cn;
  ContestoDitta ditta;
  Tabelle t;
};

// The price of each rule, and awkward amounts through them (a numeric column's digits,
// a third off three times, 0.1 + 0.2, VAT-like markups on 19.99): to the cent what the
// server's numeric arithmetic of the same steps gives.
TEST_F(ProdottoCommTest, ThePricesOfTheRules) {
  // The server works the expression out in numeric and rounds it once, at the end. Its text goes
  // through Denaro so that both sides are written alike: 85.50 and 85.5 must compare equal as
  // strings.
  const auto server = [&](const QString& espressione) {
    return Denaro::DaTesto(cn->execute("SELECT round(" + espressione + ", 2)::text").value(0, 0).toString()).testo();
  };
  const QString terzo = "33.333333333333";  // a third as a rate keeps it, to its twelfth decimal
  // Takes an expression and returns a larger one, in brackets so that it can be nested without
  // changing precedence. Three nested calls on 19.99 leave about 5.923 unrounded, hence 5.92;
  // rounding between the steps could give another cent.
  const auto meno = [&](const QString& a) { return QString("(%1 - %1 * %2 / 100)").arg(a, terzo); };
  // The columns follow the list number by ranges. The price and first discount are column 10 for
  // list 1, 30 for list 6 and 34 for list 10; the other two discounts are 99 and 109 plus the
  // list, so 105 and 115 for list 6. The markup is column 1 for list 1, 21 for list 7 and 24 for
  // list 10.
  const struct {
    const char* caso;
    bool ricarScon;
    QVariant lista;
    QHash<QString, QVariant> articolo;
    // The cost of a stock layer. When present it replaces PREZZ_VEN1 as the base of the markup: 40
    // + 25% gives 50 although the article's price is 99. Without one the article's price is used.
    std::optional<Denaro> strato;
    QString atteso;  // the server's arithmetic
  } casi[] = {
      {"list 100 less 10, 5, 0", true, 1, {{"PREZZ_VEN10", 100}, {"SCONTO10", 10}, {"SCONTO100", 5}, {"SCONTO110", 0}}, std::nullopt, "85.5"},
      {"no list price", true, 1, {{"SCONTO10", 10}}, std::nullopt, "0"},
      {"list 0 reads list 10", true, 0, {{"PREZZ_VEN34", 50}, {"SCONTO34", 10}, {"SCONTO109", 0}, {"SCONTO119", 0}}, std::nullopt, "45"},
      {"list 6", true, 6, {{"PREZZ_VEN30", 20}, {"SCONTO30", 50}, {"SCONTO105", 0}, {"SCONTO115", 0}}, std::nullopt, "10"},
      {"markup on the layer", false, 1, {{"PREZZ_VEN1", 99}, {"RICARICO1", 25}}, Denaro::DaTesto("40"), "50"},
      {"markup without layer", false, 1, {{"PREZZ_VEN1", 30}, {"RICARICO1", 25}}, std::nullopt, "37.5"},
      {"markup of list 7", false, 7, {{"PREZZ_VEN1", 10}, {"RICARICO21", 10}}, std::nullopt, "11"},
      {"19.99 less a third three times", true, 1,
       {{"PREZZ_VEN10", "19.99"}, {"SCONTO10", 100.0 / 3}, {"SCONTO100", 100.0 / 3}, {"SCONTO110", 100.0 / 3}}, std::nullopt,
       meno(meno(meno("19.99")))},
      {"0.1 + 0.2 with no markup", false, 1, {{"PREZZ_VEN1", 0.1 + 0.2}, {"RICARICO1", 0}}, std::nullopt, "0.1 + 0.2"},
      {"19.99 and 22 %", false, 1, {{"PREZZ_VEN1", "19.99"}, {"RICARICO1", 22}}, std::nullopt, "19.99 + 19.99 * 22 / 100"},
      {"a layer of 19.99 and 4 %", false, 1, {{"PREZZ_VEN1", 1}, {"RICARICO1", 4}}, Denaro::DaTesto("19.99"), "19.99 + 19.99 * 4 / 100"},
      {"a fifteen-digit list price less a third", true, 1,
       {{"PREZZ_VEN10", "123456789012345.67"}, {"SCONTO10", 100.0 / 3}, {"SCONTO100", 0}, {"SCONTO110", 0}}, std::nullopt,
       meno("123456789012345.67")},
  };
  for (const auto& c : casi) {
    Prezzo p;
    QString col;
    // Mode 2 only works out the price, so no record is passed. Discounts apply one after another,
    // not summed: 100 less 10% is 90, less 5% is 85.5, where a single 15% would give 85.
    ElabPrezz(2, c.ricarScon, c.lista, c.articolo, c.strato, nullptr, p, col);
    EXPECT_EQ(p.prezzo.arrotondato(2).testo(), server(c.atteso)) << c.caso;
  }
  QString col;
  Prezzo p;
  // Mode 3 prices nothing and names the columns that a query has to read, with a leading comma so
  // that the text can follow other columns. A blank list counts as list 1.
  ElabPrezz(3, true, QVariant(), {}, std::nullopt, nullptr, p, col);
  EXPECT_EQ(col, ", PREZZ_VEN10, SCONTO10, SCONTO100, SCONTO110");
  // Emptied so that the next comparison sees the text of one call alone.
  col.clear();
  ElabPrezz(3, false, 10, {}, std::nullopt, nullptr, p, col);
  EXPECT_EQ(col, ", RICARICO24");
  // Mode 1 writes the base and the discounts into the row.
  const auto r = mg::RecordDi(cn->execute("SELECT (CAST(NULL AS tbComm26)).*"), 0);
  // The record comes from a null cast to the row type of tbComm26: it has the table's columns, all
  // null, and nothing is inserted. It has to stand on its row before mode 1 writes into it.
  r->MoveFirst();
  ElabPrezz(1, true, 1, {{"PREZZ_VEN10", 100}, {"SCONTO10", 10}, {"SCONTO100", 5}, {"SCONTO110", 2}}, std::nullopt, r.get(), p, col);
  EXPECT_EQ(r->Value("PREZZ_ACQU").toDouble(), 100);
  EXPECT_EQ(r->Value("SCON_RICAR").toDouble(), 10);
  EXPECT_EQ(r->Value("SCONTO1").toDouble(), 5);
  EXPECT_EQ(r->Value("SCONTO2").toDouble(), 2);
  // The sheet's values.
  EXPECT_EQ(QuantitaProdotto(0), 1);
  // Null and zero both count as one product, so a quantity left blank does not bring every row to
  // zero; other amounts, fractions included, pass unchanged.
  EXPECT_EQ(QuantitaProdotto(QVariant()), 1);
  EXPECT_EQ(QuantitaProdotto(2.5), 2.5);
  EXPECT_TRUE(FatturatoPezzi(120, QVariant()).zero());
  EXPECT_EQ(FatturatoPezzi(120, 1.5).testo(), "180");
  // 1001 pieces at 0.005 as the box holds the price: 5.005, 5.01 at the cent.
  EXPECT_EQ(FatturatoPezzi(1001, "0.005").testo(), "5.005");
  // 5.005 is an exact tie, which the server's numeric rounds away from zero to 5.01. As a binary
  // double it lies just below the tie and would come out as 5.00.
  EXPECT_EQ(FatturatoPezzi(1001, "0.005").arrotondato(2).testo(), server("1001 * 0.005"));
}

// Covers the whole exchange: a call that lacks an answer returns with the question's number in
// out.domanda, the caller records the answer and calls again, and the rows are written only when
// no question is left.
TEST_F(ProdottoCommTest, TheRowsComeFromTheBillAndTheCycleAfterTheQuestions) {
  prodotto(2);
  const long c = commessa(1);
  IngressoProdotto in;
  in.numeroDoc = c;
  in.articolo = 900;
  in.quantita = 3;
  EsitoProdotto out;
  // A return of 0 does not mean that rows were written: it also comes back with a question
  // pending, so out.domanda has to be read as well.
  ASSERT_EQ(RigheDaProdotto(*cn, ditta, t, in, out), 0);
  EXPECT_EQ(out.domanda, 670);
  EXPECT_EQ(conta("SELECT count(*) FROM tbComm26"), 0) << "nothing before the answer";
  EXPECT_EQ(val("SELECT NUMPROD FROM tbCom26 WHERE NUMERO_DOC = 1").toInt(), 0);
  // No to the articles still asks for the work rows.
  in.risposte.registra(670, false);
  ASSERT_EQ(RigheDaProdotto(*cn, ditta, t, in, out), 0);
  EXPECT_EQ(out.domanda, 458);
  // Starts again from no answers, so that the No just recorded for 670 has no part in the run that
  // writes.
  in.risposte = Risposte{};
  in.risposte.registra(670, true);
  in.risposte.registra(458, true);
  ASSERT_EQ(RigheDaProdotto(*cn, ditta, t, in, out), 0);
  EXPECT_EQ(out.domanda, 0);
  EXPECT_EQ(out.righeArticolo, 2);
  EXPECT_EQ(out.righeLavoro, 2);
  // Ordered by SQZ, the rows come back in the order of the bill, which lets the checks below
  // address C1 as row 0.
  const db::Result a = cn->execute("SELECT CODICE, QUANTITA, PREZZ_ACQU, SCON_RICAR, PREZZ_SCONT, PREZZ_VEND, CODICE_IVA, PREZZ_ORIG, "
                                   "DATACONS, NUMERO FROM tbComm26 WHERE TIPO = 'A' ORDER BY SQZ");
  ASSERT_EQ(a.rows(), 2);
  EXPECT_EQ(a.value(0, 0).toString(), "C1");
  EXPECT_DOUBLE_EQ(a.value(0, 1).toDouble(), 7.5) << "QTAPROD 3 times 2.5";
  EXPECT_DOUBLE_EQ(a.value(0, 2).toDouble(), 40) << "markup mode without layer: PREZZ_VEN1";
  EXPECT_DOUBLE_EQ(a.value(0, 3).toDouble(), 25);
  EXPECT_DOUBLE_EQ(a.value(0, 4).toDouble(), 50);
  EXPECT_DOUBLE_EQ(a.value(0, 5).toDouble(), 375) << "7.5 times the unit price";
  EXPECT_DOUBLE_EQ(a.value(0, 6).toDouble(), 22) << "the company's VAT for an article without its own";
  EXPECT_DOUBLE_EQ(a.value(0, 7).toDouble(), 40);
  EXPECT_EQ(a.value(0, 8).toString(), "300326");
  EXPECT_EQ(a.value(0, 9).toInt(), 901);
  const db::Result l = cn->execute("SELECT CODCENTRO, NUMLAV, QUANTITA, PREZZ_ACQU, PREZZ_VEND, CODICE_IVA, ALIQCOD, NUMERO, DATACONS "
                                   "FROM tbComm26 WHERE TIPO = 'L' ORDER BY SQZ");
  ASSERT_EQ(l.rows(), 2);
  EXPECT_EQ(l.value(0, 0).toInt(), 10);
  // Hours of the phase times the products: 0.5 × 3 = 1.5, at 30 an hour 45. The second phase gives
  // 2 × 3 = 6 hours at 25, the 150 below.
  EXPECT_DOUBLE_EQ(l.value(0, 2).toDouble(), 1.5);
  EXPECT_DOUBLE_EQ(l.value(0, 3).toDouble(), 30);
  EXPECT_DOUBLE_EQ(l.value(0, 4).toDouble(), 45);
  EXPECT_DOUBLE_EQ(l.value(0, 5).toDouble(), 10) << "the job order's VAT (its code is not 7)";
  EXPECT_EQ(l.value(1, 1).toInt(), 2);
  EXPECT_DOUBLE_EQ(l.value(1, 4).toDouble(), 150);
  const db::Result h = cn->execute("SELECT NUMPROD, CODPROD, DESPROD, QTAPROD, TARA FROM tbCom26 WHERE NUMERO_DOC = 1");
  EXPECT_EQ(h.value(0, 0).toInt(), 900);
  EXPECT_EQ(h.value(0, 1).toString(), "PROD");
  EXPECT_DOUBLE_EQ(h.value(0, 3).toDouble(), 3);
  // The net weight of every piece: 2 kg each, 7.5 + 3 pieces.
  double netto = 0;
  // TARA holds text, so it is parsed rather than converted; an unreadable value stops the test
  // here instead of passing on as 0.
  ASSERT_TRUE(ReadNumber(h.value(0, 4).toString(), netto)) << h.value(0, 4).toString().toStdString();
  EXPECT_DOUBLE_EQ(netto, 21);
  const db::Result n = cn->execute("SELECT PEZZI, PREZZ_PROD FROM tbListaNote26 WHERE NUMERO_DOC = 1");
  ASSERT_EQ(n.rows(), 1);
  // The bill's 120 pieces are copied as they are, not multiplied by the job order's quantity of 3.
  EXPECT_DOUBLE_EQ(n.value(0, 0).toDouble(), 120);
  EXPECT_DOUBLE_EQ(n.value(0, 1).toDouble(), 625) << "the product's own price: 500 plus 25%";
  // Taken off: the product and its pieces and price go.
  in.articolo = 0;
  ASSERT_EQ(RigheDaProdotto(*cn, ditta, t, in, out), 0);
  EXPECT_EQ(val("SELECT NUMPROD FROM tbCom26 WHERE NUMERO_DOC = 1").toInt(), 0);
  EXPECT_DOUBLE_EQ(val("SELECT PEZZI FROM tbListaNote26 WHERE NUMERO_DOC = 1").toDouble(), 0);
  EXPECT_EQ(conta("SELECT count(*) FROM tbListaNote26 WHERE NUMERO_DOC = 1"), 1);
}

TEST_F(ProdottoCommTest, TheWeightsFollowTheRowsQuantity) {
  prodotto(1);
  const long c = commessa(2);
  // Both answers are given beforehand, so one call goes straight to writing; the No to 458 leaves
  // out the work rows.
  IngressoProdotto in{c, 900, 4, rispondi({{670, true}, {458, false}})};
  EsitoProdotto out;
  ASSERT_EQ(RigheDaProdotto(*cn, ditta, t, in, out), 0);
  EXPECT_EQ(out.righeLavoro, 0);
  double netto = 0;
  ASSERT_TRUE(ReadNumber(val("SELECT TARA FROM tbCom26 WHERE NUMERO_DOC = 2").toString(), netto));
  EXPECT_DOUBLE_EQ(netto, 4 * 2.5 * 2) << "four products' components, not one";
}

TEST_F(ProdottoCommTest, AFailingRowOrAHeldJobOrderAddsNothing) {
  prodotto(3);
  const long c = commessa(3);
  IngressoProdotto in{c, 900, 1, rispondi({{670, true}, {458, true}})};
  EsitoProdotto out;
  // The trigger refuses only C3, the last of the three components. The failure therefore strikes
  // in the middle of the bill, and the two lines before it, like the header's NUMPROD, have to be
  // undone with it.
  cn->execute("CREATE FUNCTION rifiuta_terza() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
              "IF NEW.CODICE = 'C3' THEN RAISE EXCEPTION 'refused'; END IF; RETURN NEW; END $$");
  cn->execute("CREATE TRIGGER rifiuta BEFORE INSERT ON tbComm26 FOR EACH ROW EXECUTE FUNCTION rifiuta_terza()");
  EXPECT_THROW(RigheDaProdotto(*cn, ditta, t, in, out), MorvoError);
  EXPECT_EQ(conta("SELECT count(*) FROM tbComm26"), 0) << "a bill whose third line fails adds no row";
  EXPECT_EQ(val("SELECT NUMPROD FROM tbCom26 WHERE NUMERO_DOC = 3").toInt(), 0);
  cn->execute("DROP TRIGGER rifiuta ON tbComm26");
  {
    auto b = connect("COMMESSE");
    db::Transaction tb(*b);
    // A second connection holds the header row in an open transaction. Leaving the block ends the
    // transaction before its connection goes, since it was declared later, and that frees the row
    // for the last call.
    BloccaRighe(*b, b->DefaultDatabase(), "tbCom26", {"NUMERO_DOC"}, "NUMERO_DOC = $1", {qlonglong(c)});
    // Caught by hand because the error's number matters, not just its type. A call that returns
    // normally reaches ADD_FAILURE and cannot pass unnoticed.
    try {
      RigheDaProdotto(*cn, ditta, t, in, out);
      ADD_FAILURE() << "a held job order got rows";
    } catch (const MorvoError& e) {
      EXPECT_EQ(e.nativeError(), 1222);
    }
  }
  EXPECT_EQ(conta("SELECT count(*) FROM tbComm26"), 0);
  ASSERT_EQ(RigheDaProdotto(*cn, ditta, t, in, out), 0);
  // Three components and two phases: the same request succeeds once the trigger and the lock are
  // gone, so the failed attempts left nothing behind.
  EXPECT_EQ(conta("SELECT count(*) FROM tbComm26"), 5);
}

TEST_F(ProdottoCommTest, TheRoundTripsDoNotGrowWithTheBill) {
  prodotto(2);
  // One job order for each run: 5 warms up the prepared statements, 6 is measured with two lines
  // and 7 with forty.
  for (int n : {5, 6, 7}) commessa(n);
  IngressoProdotto in{5, 900, 2, rispondi({{670, true}, {458, true}})};
  EsitoProdotto out;
  // The first run prepares the statements.
  ASSERT_EQ(RigheDaProdotto(*cn, ditta, t, in, out), 0);
  // Counts the server waits of one run as the difference of the connection's counter. Creating the
  // job orders beforehand and reading rows afterwards stay outside the measure.
  const auto giri = [&](long doc) {
    in.numeroDoc = doc;
    const qint64 prima = cn->roundTrips();
    EXPECT_EQ(RigheDaProdotto(*cn, ditta, t, in, out), 0);
    return cn->roundTrips() - prima;
  };
  // Has to be measured before the loop below lengthens the bill of the same product.
  const qint64 due = giri(6);
  for (int i = 3; i <= 40; ++i) {
    articolo(900 + i, qPrintable(QString("C%1").arg(i)), 40, 2);
    cn->execute("INSERT INTO articoli.tbDistt (NUMERO, NUMERO1, CODICE, DESCRIZION, UNITA_MIS1, QUANTITA) VALUES (900, $1, $2, $2, 'PZ.', 1)",
                {900 + i, QString("C%1").arg(i)});
  }
  const qint64 quaranta = giri(7);
  EXPECT_EQ(out.righeArticolo, 40);
  EXPECT_EQ(conta("SELECT count(*) FROM tbComm26 WHERE NUMERO_DOC = 7 AND TIPO = 'A'"), 40);
  // A single query per line would already make the second figure larger by 38.
  EXPECT_EQ(quaranta, due) << "a bill of 40 lines waits for the server as often as one of 2";
}

TEST_F(ProdottoCommTest, TheLevyOfTheRowsWithTheCustomersExemption) {
  prodotto(2);
  // The material code is spelled acc, ACC and Acc in the three tables: the levy and the exemption
  // have to be found whatever the case.
  cn->execute("UPDATE articoli.tbArticoli SET SOGGCONAI = 1, CODMATCONAI = 'acc', UNITA_MISP = 'KG.' WHERE NUMERO = 901");
  cn->execute("UPDATE articoli.tbArticoli SET SOGGCONAI = 1, CODMATCONAI = 'ACC', UNITA_MISP = 'GR.', PESONETTO = 0 WHERE NUMERO = 902");
  cn->execute("INSERT INTO anni.tbCnMateriali (CODMAT, MATERIALE, CONTRIBUTO) VALUES ('ACC', 'ACCIAIO', 100)");
  // Customer 8's exemption of 90 for the same material must not be picked up by a job order of
  // customer 7.
  cn->execute("INSERT INTO anni.tbCnCliEsen (CODICE_CF, CODMATCONAI, ESENCONAI) VALUES (7, 'Acc', 33.6), (8, 'ACC', 90)");
  const long c = commessa(4);
  cn->execute("UPDATE tbCom26 SET SOGGCONAI = 1, CODICE_CF = 7 WHERE NUMERO_DOC = 4");
  IngressoProdotto in{c, 900, 3, rispondi({{670, true}, {458, false}})};
  EsitoProdotto out;
  ASSERT_EQ(RigheDaProdotto(*cn, ditta, t, in, out), 0);
  const db::Result r = cn->execute("SELECT PESONETTO, CONTRIBCONAI, QUANTITACONAI, PREZZ_CONAI FROM tbComm26 WHERE NUMERO_DOC = 4 "
                                   "ORDER BY SQZ");
  ASSERT_EQ(r.rows(), 2);
  EXPECT_DOUBLE_EQ(r.value(0, 0).toDouble(), 2);
  EXPECT_DOUBLE_EQ(r.value(0, 1).toDouble(), 100);
  // The exemption of 33.6 counts as a whole 34: 7.5 × 2 = 15 kg less 34% is 9.9, where 33.6 would
  // leave 9.96. At 100 per 1000 kg the levy is 0.99.
  EXPECT_DOUBLE_EQ(r.value(0, 2).toDouble(), 9.9) << "7.5 pieces of 2 kg less the customer's 34%";
  EXPECT_DOUBLE_EQ(r.value(0, 3).toDouble(), 0.99);
  EXPECT_TRUE(r.isNull(1, 2)) << "weighed in grams without a weight: no levy";
  // The component without a weight does not stop the job order: its row is written without a levy
  // and the warning names its code.
  ASSERT_EQ(out.avvisi.size(), 1);
  EXPECT_TRUE(out.avvisi[0].contains("/CONAI: C2)")) << out.avvisi[0].toStdString();
  // Not subject: no levy at all.
  const long d = commessa(9);
  in.numeroDoc = d;
  ASSERT_EQ(RigheDaProdotto(*cn, ditta, t, in, out), 0);
  EXPECT_EQ(conta("SELECT count(*) FROM tbComm26 WHERE NUMERO_DOC = 9 AND QUANTITACONAI IS NOT NULL"), 0);
  // The same out is used again, so this also checks that the warning of the previous call does not
  // linger.
  EXPECT_TRUE(out.avvisi.isEmpty());
}

TEST_F(ProdottoCommTest, DiscountModeRowsPriceByTheListsColumns) {
  prodotto(2);
  // List 0 is read as list 10, whose columns are 34 for the price and first discount, 109 and 119
  // for the others.
  cn->execute("UPDATE articoli.tbArticoli SET PREZZ_VEN34 = 100, SCONTO34 = 10, SCONTO109 = 5, SCONTO119 = 0 WHERE NUMERO = 901");
  // The second component has no price of list 10: 0 and no discounts.
  cn->execute("UPDATE articoli.tbArticoli SET PREZZ_VEN34 = NULL, SCONTO34 = 50 WHERE NUMERO = 902");
  const long c = commessa(11);
  cn->execute("UPDATE tbCom26 SET RICARSCON = 1, PREZZ_LIST = 0 WHERE NUMERO_DOC = 11");
  IngressoProdotto in{c, 900, 2, rispondi({{670, true}, {458, false}})};
  EsitoProdotto out;
  ASSERT_EQ(RigheDaProdotto(*cn, ditta, t, in, out), 0);
  const db::Result r = cn->execute("SELECT PREZZ_ACQU, SCON_RICAR, SCONTO1, SCONTO2, PREZZ_SCONT, PREZZ_VEND FROM tbComm26 "
                                   "WHERE NUMERO_DOC = 11 ORDER BY SQZ");
  ASSERT_EQ(r.rows(), 2);
  EXPECT_DOUBLE_EQ(r.value(0, 0).toDouble(), 100);
  EXPECT_DOUBLE_EQ(r.value(0, 1).toDouble(), 10);
  EXPECT_DOUBLE_EQ(r.value(0, 2).toDouble(), 5);
  EXPECT_DOUBLE_EQ(r.value(0, 3).toDouble(), 0);
  EXPECT_DOUBLE_EQ(r.value(0, 4).toDouble(), 85.5) << "list 0 reads list 10: 100 less 10% less 5%";
  EXPECT_DOUBLE_EQ(r.value(0, 5).toDouble(), 427.5) << "two products of 2.5 each";
  EXPECT_DOUBLE_EQ(r.value(1, 0).toDouble(), 0);
  // The article's discount of 50 is not carried into the row when there is no price to take it
  // from.
  EXPECT_DOUBLE_EQ(r.value(1, 1).toDouble(), 0);
  EXPECT_DOUBLE_EQ(r.value(1, 4).toDouble(), 0);
}

TEST_F(ProdottoCommTest, TheHeadersMultiplierOnlyWhereTheSettingTakesIt) {
  prodotto(1);
  const struct {
    int impostazione;
    double prezzo;
    bool fattore;
  } casi[] = {{0, 50, false}, {1, 100, true}, {4, 50, false}, {6, 50, false}};
  long doc = 20;
  // Each setting gets a job order of its own, numbered from 21, because rows of an earlier pass
  // would otherwise be counted with the new ones.
  for (const auto& k : casi) {
    SCOPED_TRACE(k.impostazione);
    ditta.CnfNoFatMlt = k.impostazione;
    const long c = commessa(++doc);
    cn->execute("UPDATE tbCom26 SET FATMLT = 2 WHERE NUMERO_DOC = $1", {qlonglong(c)});
    IngressoProdotto in{c, 900, 1, rispondi({{670, true}, {458, false}})};
    EsitoProdotto out;
    ASSERT_EQ(RigheDaProdotto(*cn, ditta, t, in, out), 0);
    const db::Result r = cn->execute("SELECT PREZZ_SCONT, FATMLT1 FROM tbComm26 WHERE NUMERO_DOC = $1", {qlonglong(c)});
    ASSERT_EQ(r.rows(), 1);
    EXPECT_DOUBLE_EQ(r.value(0, 0).toDouble(), k.prezzo) << "40 plus 25%, times the header's 2 only with setting 1";
    // FATMLT1 stays null where the setting ignores the header's multiplier, so a row shows whether
    // the factor went into its price.
    EXPECT_EQ(!r.isNull(0, 1), k.fattore);
  }
}

TEST_F(ProdottoCommTest, AProductWithoutABillTakesTheCycleOfCodeZero) {
  articolo(800, "SENZA", 10, 0);
  cn->execute("INSERT INTO articoli.tbFass (CODICE, CODICE_CC, DESCRIZ_CC, UNITA_MIS1, QUANT_CC, COSTUNIT_CC, NUMLAV_CC) VALUES "
              "(0, 30, 'COLLAUDO', 'H', 1, 20, 1)");
  const long c = commessa(10);
  cn->execute("UPDATE tbCom26 SET RICARSCON = 1, PREZZ_LIST = 0 WHERE NUMERO_DOC = 10");
  // No answers and a null quantity: the first call must come back with a question, and the
  // quantity has to end up as 1.
  IngressoProdotto in{c, 800, QVariant(), {}};
  EsitoProdotto out;
  ASSERT_EQ(RigheDaProdotto(*cn, ditta, t, in, out), 0);
  EXPECT_EQ(out.domanda, 458) << "no lines: the article rows are not asked";
  in.risposte.registra(458, true);
  ASSERT_EQ(RigheDaProdotto(*cn, ditta, t, in, out), 0);
  EXPECT_EQ(out.righeArticolo, 0);
  EXPECT_EQ(out.righeLavoro, 1);
  EXPECT_EQ(conta("SELECT count(*) FROM tbComm26 WHERE NUMERO_DOC = 10 AND TIPO = 'L' AND CODCENTRO = 30"), 1);
  EXPECT_DOUBLE_EQ(val("SELECT QTAPROD FROM tbCom26 WHERE NUMERO_DOC = 10").toDouble(), 1) << "a blank quantity is one";
  // Without a bill the pieces and unit price stay as they were.
  EXPECT_DOUBLE_EQ(val("SELECT COALESCE(PEZZI, 0) FROM tbListaNote26 WHERE NUMERO_DOC = 10").toDouble(), 0);
}

TEST_F(ProdottoCommTest, TheTotalsGoBackIntoTheProduct) {
  // The product is written through this connection and read back through cn, so the checks see
  // only what has been committed.
  auto ar = connect("ARTICOLI");
  // The result is the number of a message: 459 for a blank code, 145 when both totals are zero,
  // 253 when the article or its bill is not found, 43 when both are updated.
  EXPECT_EQ(AggiornaProdotto(*ar, ditta, "  ", Denaro::DaTesto("10"), Denaro::DaTesto("5")), 459);
  EXPECT_EQ(AggiornaProdotto(*ar, ditta, "PROD", Denaro::DaTesto("0"), Denaro::DaTesto("0")), 145);
  EXPECT_EQ(AggiornaProdotto(*ar, ditta, "PROD", Denaro::DaTesto("10"), Denaro::DaTesto("5")), 253);
  articolo(900, "PROD", 1, 0);
  // An article without a bill keeps its update and is told 253.
  EXPECT_EQ(AggiornaProdotto(*ar, ditta, "prod", Denaro::DaTesto("10"), Denaro::DaTesto("5")), 253);
  // The price is the sum of the two totals, 10 + 5, and is kept despite the 253. The lower-case
  // code found the article PROD.
  EXPECT_DOUBLE_EQ(val("SELECT PREZZ_VEN1 FROM articoli.tbArticoli WHERE NUMERO = 900").toDouble(), 15);
  EXPECT_EQ(val("SELECT DATA_ACQUI FROM articoli.tbArticoli WHERE NUMERO = 900").toString(), "150326");
  cn->execute("INSERT INTO articoli.tbDist (NUMERO, CODICE) VALUES (900, 'PROD')");
  EXPECT_EQ(AggiornaProdotto(*ar, ditta, "PROD", Denaro::DaTesto("100"), Denaro::DaTesto("20.5")), 43);
  const db::Result d = cn->execute("SELECT PREZZ_VEN1, COST_MAT, COST_LAV, DATAU FROM articoli.tbDist WHERE CODICE = 'PROD'");
  EXPECT_DOUBLE_EQ(d.value(0, 0).toDouble(), 120.5);
  EXPECT_DOUBLE_EQ(d.value(0, 1).toDouble(), 100);
  EXPECT_DOUBLE_EQ(d.value(0, 2).toDouble(), 20.5);
  EXPECT_EQ(d.value(0, 3).toString(), "150326");
  // 0.1 + 0.2 of a product is 0.3, not its binary neighbour 0.30000000000000004.
  EXPECT_EQ(AggiornaProdotto(*ar, ditta, "PROD", Denaro::DaTesto("0.1"), Denaro::DaTesto("0.2")), 43);
  // Compared as text because EXPECT_DOUBLE_EQ accepts values a few binary steps apart and would
  // take 0.30000000000000004 for 0.3.
  EXPECT_EQ(val("SELECT PREZZ_VEN1::text FROM articoli.tbDist WHERE CODICE = 'PROD'").toString(), "0.3");
  EXPECT_EQ(val("SELECT PREZZ_VEN1::text FROM articoli.tbArticoli WHERE NUMERO = 900").toString(), "0.3");
  // A code that would match as a pattern is only itself.
  EXPECT_EQ(AggiornaProdotto(*ar, ditta, "PRO%", Denaro::DaTesto("10"), Denaro::DaTesto("5")), 253);
}

}  // namespace
}  // namespace morvo::test
