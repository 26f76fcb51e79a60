// The working rows a working sheet writes into a job order or production quote: one
// per operator and period, the centre's note after each, the customer's rate, the
// analytic account, all of it in one transaction; and the sheet's own readings.
#include <gtest/gtest.h>

#include "core/engine/Globals.h"
#include "core/engine/MdLock.h"
#include "joborders/engine/MdLavComm.h"
#include "platform/db/Transaction.h"
#include "schema/Schema.h"
#include "tests/support/MotoreTest.h"

namespace morvo::test {
namespace {

using namespace commesse;

// The month's-end rule handed to the sheet as a function: it keeps year and month and puts the
// month's length in place of the day, so 28 February 2026 gives 28 and 28 March 2026 gives 31.
QDate fineMese(const QDate& d) { return QDate(d.year(), d.month(), d.daysInMonth()); }

// The sheet and header set up here are a plain baseline (3 hours at 48, 22 % VAT, no operators, no
// periods, no note); a test changes the fields it is about and leaves the rest.
class LavCommTest : public MotoreDbTest {
 protected:
  // The year's tables must exist before headers can be put in them, so the schema comes first, on
  // an administration connection that ends with its braces.
  void SetUp() override {
    MotoreDbTest::SetUp();
    {
      auto admin = connect();
      schema::CreateYear(*admin, "001", "26");
    }
    apriDizionario();
    cn = connect("COMMESSE");
    ditta = ContestoDaGlobali();
    // The settings the expected dates and amounts rest on are written over what the globals gave:
    // date text as day, month, two-digit year, and two decimals for amounts.
    ditta.DataLav = "150326";
    ditta.FmtData = "ddmmyy";
    ditta.CnfDC = false;
    ditta.CnfNumDecD = 2;
    ditta.NumDec = 2;
    // Job order and production quote both get a document number 1, so a test can go from one to
    // the other by changing in.t alone.
    for (const char* t : {"tbCom26", "tbPrv26"})
      cn->execute(QString("INSERT INTO %1 (NUMERO_DOC, NUMERO, DATA, PERC_IVA, ALIQCOD, PERC_IND, RICARSCON) "
                          "VALUES (1, 1, '010326', 22, 22, 0, 0)")
                      .arg(t));
    in.t = TabelleDi(false, "26");
    in.numeroDoc = 1;
    // The card shows the header as it is stored.
    in.testa.percIva = 22.0;
    in.testa.aliqCod = 22;
    in.testa.percInd = 0.0;
    in.testa.ricarScon = false;
    in.fineMese = fineMese;
    // The last day of a 31-day month, chosen because adding a month has to shorten it in February.
    s.data = QDate(2026, 1, 31);
    s.centro = 3;
    s.descrizione = "SALDATURA";
    s.tipoLavoro = 1;
    s.nomeTipo = "SALDATURA MIG";
    s.costo = Denaro::DaTesto("48");
    s.quantita = 3;
    s.unita = "ORE";
  }
  // The dictionary flag and its connection are globals and outlive the fixture object, so they are
  // put back here for the next test, before the base class takes its own part down.
  void TearDown() override {
    cn.reset();
    DizAperto = false;
    ConnDiz.reset();
    MotoreDbTest::TearDown();
  }
  // Reads the first cell of the first row as an integer, so the statement must be one that returns
  // a row, as a count does.
  int conta(const QString& sql, const QVariantList& p = {}) { return cn->execute(sql, p).value(0, 0).toInt(); }
  // The column numbers used on the result follow the list passed in, not the table. Rows come in
  // SQZ order, which is what lets a test speak of the first or second row, and the table is the
  // one in.t names at that moment.
  db::Result righe(const char* cols = "TIPO, DATACONS, CODICE_OPER, PREZZ_ACQU, PREZZ_VEND, NUMLAV, DESCRIZION") {
    return cn->execute(QString("SELECT %1 FROM %2 WHERE NUMERO_DOC = 1 ORDER BY SQZ").arg(cols, in.t.righe));
  }
  std::unique_ptr<db::Connection> cn;
  ContestoDitta ditta;
  IngressoLavorazioni in;
  SchedaLavoro s;
};

// With no operators and no periods the sheet still gives one working row, type L, and the note
// follows as a row of its own, type V. The amounts are 3 x 48 = 144 and 144 + 31.68 VAT = 175.68.
TEST_F(LavCommTest, OneCentreOneRowAndItsNoteForAJobOrderOnly) {
  s.nota = "PORTARE I DPI";
  s.oraInizio = "0800";
  s.oraFine = "1115";
  s.testoInizio = "Dalle ore";
  s.testoFine = "Alle ore";
  EsitoLavorazioni out;
  // The error's description is printed on failure, as the return value alone would not say what
  // the database refused.
  ASSERT_EQ(InsLavCentro(*cn, ditta, in, s, out), 0) << out.errore.errore.description().toStdString();
  db::Result r = righe("TIPO, QUANTITA, PREZZ_ACQU, PREZZ_VEND, PREZZ_IVATO, NOTE, DESCRIZION, DATACONS, FI, ESCL, CODICE_IVA, NUMLAV");
  ASSERT_EQ(r.rows(), 2);
  EXPECT_EQ(r.text(0, 0), "L");
  EXPECT_DOUBLE_EQ(r.value(0, 1).toDouble(), 3);
  EXPECT_DOUBLE_EQ(r.value(0, 3).toDouble(), 144);
  EXPECT_DOUBLE_EQ(r.value(0, 4).toDouble(), 175.68);
  // The two times, cut to 25 characters.
  EXPECT_EQ(r.text(0, 5), QString("Dalle ore 08:00 Alle ore "));
  // The sheet's own description, not the labour type's name "SALDATURA MIG": nomeDaTipo is not set
  // here.
  EXPECT_EQ(r.text(0, 6), "SALDATURA");
  EXPECT_EQ(r.text(0, 7), "310126");
  EXPECT_EQ(r.value(0, 8).toInt(), 1);
  EXPECT_EQ(r.value(0, 11).toInt(), 1);
  EXPECT_EQ(r.text(1, 0), "V");
  EXPECT_EQ(r.text(1, 6), "PORTARE I DPI");
  EXPECT_EQ(r.value(1, 9).toInt(), 0);
  EXPECT_DOUBLE_EQ(r.value(1, 10).toDouble(), 22);
  // The note row counts among the rows reported back, not just the working row.
  EXPECT_EQ(out.righe.size(), 2);
  // A production quote gets no note row.
  in.t = TabelleDi(true, "26");
  ASSERT_EQ(InsLavCentro(*cn, ditta, in, s, out), 0);
  // The sheet still carries its note at this point, so a count of 1 shows that the kind of
  // document, not an empty note, left the second row out.
  EXPECT_EQ(conta("SELECT count(*) FROM tbPrvv26"), 1);
}

// Rounding comes before pricing: 48 x 0.33 is 15.84, while 48 x 0.3333 rounded at the end would
// give 16.00.
TEST_F(LavCommTest, HoursAndTheArticlesQuantityAreKeptAtTheQuantityDecimals) {
  // Twenty minutes are 0.3333 hours; at two quantity decimals the row holds 0.33 and
  // is priced for them.
  ditta.CnfNumDecQ = 2;
  s.quantita = 0.3333;
  // As a double, 1.005 lies slightly below its written value, so rounding the binary number would
  // give 1.00; the expected 1.01 asks for rounding of the decimal figure.
  s.qtaArticolo = 1.005;
  EsitoLavorazioni out;
  ASSERT_EQ(InsLavCentro(*cn, ditta, in, s, out), 0);
  const db::Result r = righe("QUANTITA, QUANTITA1, QUANTITA2, COLLPES, QTAARTLAV, PREZZ_VEND");
  ASSERT_EQ(r.rows(), 1);
  for (int c = 0; c < 4; ++c) EXPECT_DOUBLE_EQ(r.value(0, c).toDouble(), 0.33) << c;
  EXPECT_DOUBLE_EQ(r.value(0, 4).toDouble(), 1.01);
  EXPECT_DOUBLE_EQ(r.value(0, 5).toDouble(), 15.84);  // 48 x 0.33
}

// Periods are the outer loop and operators the inner one, so three months with two operators give
// six rows in pairs of one date.
TEST_F(LavCommTest, EveryPeriodRepeatsEveryOperatorEachWithItsOwnCost) {
  s.operatori = {{11, "ROSSI", Denaro::DaTesto("30")}, {12, "BIANCHI", Denaro::DaTesto("26")}};
  // With this set, the unit cost is the operator's: 3 hours give 90 at 30 and 78 at 26.
  s.costoOperatore = true;
  s.periodicita = true;
  s.periodo = Periodo::Mese;
  s.periodi = 3;
  EsitoLavorazioni out;
  ASSERT_EQ(InsLavCentro(*cn, ditta, in, s, out), 0);
  db::Result r = righe();
  ASSERT_EQ(r.rows(), 6);
  // A date is counted from the one before it, not from the start: 31 January goes to 28 February,
  // and from there to 28 March rather than the 31st.
  const char* date[] = {"310126", "310126", "280226", "280226", "280326", "280326"};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(r.text(i, 1), QString(date[i])) << i;
    EXPECT_EQ(r.value(i, 2).toInt(), i % 2 == 0 ? 11 : 12) << i;
    EXPECT_DOUBLE_EQ(r.value(i, 3).toDouble(), i % 2 == 0 ? 30 : 26) << i;
    EXPECT_DOUBLE_EQ(r.value(i, 4).toDouble(), i % 2 == 0 ? 90 : 78) << i;
  }
  // At the end of every month; without "Costo Operatore" the sheet's cost for all.
  cn->execute("DELETE FROM tbComm26");
  // The month's-end rule brings the third date back to 31 March, where plain monthly steps gave
  // the 28th.
  s.fineMese = true;
  s.costoOperatore = false;
  // The operator still has a cost of 30, so the 48 checked below shows that it is passed over.
  s.operatori = {{11, "ROSSI", Denaro::DaTesto("30")}};
  ASSERT_EQ(InsLavCentro(*cn, ditta, in, s, out), 0);
  r = righe();
  ASSERT_EQ(r.rows(), 3);
  EXPECT_EQ(r.text(0, 1), "310126");
  EXPECT_EQ(r.text(1, 1), "280226");
  EXPECT_EQ(r.text(2, 1), "310326");
  EXPECT_DOUBLE_EQ(r.value(2, 3).toDouble(), 48);
  // A sheet asking for the month's end with no rule for it writes nothing.
  in.fineMese = nullptr;
  EXPECT_EQ(InsLavCentro(*cn, ditta, in, s, out), -1);
  EXPECT_TRUE(out.errore.presente());
  // These are the three rows of the call before; the refused call neither added to them nor
  // removed them.
  EXPECT_EQ(conta("SELECT count(*) FROM tbComm26"), 3);
}

// A card whose customer was changed and not yet saved: its VAT code and its price mode
// (discounts taken off the cost), not those of the stored header.
TEST_F(LavCommTest, TheRowsTakeTheVatAndThePriceModeOfTheCardAsItIsEdited) {
  // The stored header keeps code 22 and only the card's copy is changed, so a 1 in the rows can
  // have come from nowhere else.
  in.testa.aliqCod = 1;
  in.testa.percIva = 22.0;
  in.testa.percInd = 0.0;
  // This flag decides the sign of sconRicar: here 10 is taken off, 144 to 129.60, while with the
  // flag off the same 10 is added, 144 to 158.40.
  in.testa.ricarScon = true;
  s.sconRicar = 10;
  s.nota = "PORTARE I DPI";
  EsitoLavorazioni out;
  ASSERT_EQ(InsLavCentro(*cn, ditta, in, s, out), 0) << out.errore.errore.description().toStdString();
  const db::Result r = righe("TIPO, ALIQCOD, CODICE_IVA, PERC_IND, PREZZ_VEND");
  ASSERT_EQ(r.rows(), 2);
  // Row 1 is the note, which must carry the card's VAT code and rate like the working row.
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(r.value(i, 1).toInt(), 1) << r.text(i, 0).toStdString();
    EXPECT_DOUBLE_EQ(r.value(i, 2).toDouble(), 22) << r.text(i, 0).toStdString();
  }
  // 3 hours at 48 less 10 %, computed apart.
  EXPECT_DOUBLE_EQ(r.value(0, 4).toDouble(), cn->execute("SELECT round(3 * 48 * 0.9, 2)::float8").value(0, 0).toDouble());
}

// A labour type's number is its place among the pairs of the centre's record, counted from 1, and
// that number is what a row stores in NUMLAV.
TEST_F(LavCommTest, LabourTypesKeepTheirNumbersAndCosts) {
  auto art = connect("ARTICOLI");
  art->execute("INSERT INTO tbCC (CODICE, DESCRIZION, TIPOLAV1, COSTOL1, TIPOLAV2, COSTOL2, TIPOLAV3, COSTOL3) "
               "VALUES (3, 'SALDATURA', 'MIG', 48, '  ', 99, 'ROBOT', 70)");
  // Blank and null names are dropped without renumbering the others: two types remain, and the
  // second still has number 3. Numbering by place in the result would read the cost of the blank
  // pair, 99 instead of 70.
  const QList<TipoLavoro> tipi = TipiLavoro({"MIG", "  ", "ROBOT", QVariant()});
  ASSERT_EQ(tipi.size(), 2);
  EXPECT_EQ(tipi[1].numero, 3);
  EXPECT_EQ(tipi[1].nome, QString("ROBOT"));
  EXPECT_EQ(CostoTipoLavoro(*cn, ditta, 3, 3), std::optional<Denaro>(Denaro::DaTesto("70")));
  // A centre that does not exist is an ordinary answer, no cost, whereas a type number outside 1
  // to 10 is an error and throws.
  EXPECT_EQ(CostoTipoLavoro(*cn, ditta, 99, 1), std::nullopt);
  // Only the ten pairs there are.
  EXPECT_THROW(CostoTipoLavoro(*cn, ditta, 3, 11), MorvoError);
  EXPECT_THROW(CostoTipoLavoro(*cn, ditta, 3, 0), MorvoError);
  s.tipoLavoro = 3;
  s.nomeTipo = "ROBOT";
  // The description now comes from the type's name, so the row reads "ROBOT" although
  // s.descrizione is still "SALDATURA".
  s.nomeDaTipo = true;
  s.costo = Denaro::DaTesto("70");
  EsitoLavorazioni out;
  ASSERT_EQ(InsLavCentro(*cn, ditta, in, s, out), 0);
  const db::Result r = righe();
  EXPECT_EQ(r.value(0, 5).toInt(), 3);
  EXPECT_EQ(r.text(0, 6), "ROBOT");
}

// Both kinds of failure return -1. A sheet that is refused has its message number in out.rifiuto;
// a database failure is reported in out.errore.
TEST_F(LavCommTest, RefusalsAndAFailureHalfwayWriteNothing) {
  EsitoLavorazioni out;
  // One field is spoiled at a time and put right before the next, so the number returned can be
  // tied to a single cause.
  s.centro = 0;
  EXPECT_EQ(InsLavCentro(*cn, ditta, in, s, out), -1);
  EXPECT_EQ(out.rifiuto, 676);
  s.centro = 3;
  s.periodicita = true;
  // Zero periods are refused only because periodicita is on; the baseline sheet leaves it off and
  // sets no number.
  s.periodi = 0;
  EXPECT_EQ(InsLavCentro(*cn, ditta, in, s, out), -1);
  EXPECT_EQ(out.rifiuto, 677);
  s.periodicita = false;
  s.data = QDate();
  EXPECT_EQ(InsLavCentro(*cn, ditta, in, s, out), -1);
  EXPECT_EQ(out.rifiuto, 222);
  s.data = QDate(2026, 1, 31);
  s.periodicita = true;
  EXPECT_EQ(conta("SELECT count(*) FROM tbComm26"), 0);
  // The fourth row of a sheet fails: none of the six is there.
  cn->executeScript("CREATE FUNCTION commesse.ferma4() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                    "IF (SELECT count(*) FROM commesse.tbComm26) >= 3 THEN RAISE EXCEPTION 'fermata'; END IF; RETURN NEW; END $$;"
                    "CREATE TRIGGER ferma BEFORE INSERT ON tbComm26 FOR EACH ROW EXECUTE FUNCTION commesse.ferma4();");
  // Three periods with two operators make six rows. The trigger counts the rows already there,
  // lets three in and raises on the fourth, so the final count of 0 means those three were rolled
  // back.
  s.periodi = 3;
  s.operatori = {{11, "ROSSI", {}}, {12, "BIANCHI", {}}};
  EXPECT_EQ(InsLavCentro(*cn, ditta, in, s, out), -1);
  EXPECT_TRUE(out.errore.presente());
  EXPECT_EQ(conta("SELECT count(*) FROM tbComm26"), 0);
}

// The working rows come from one call but land in two places: the first is written over the empty
// row and keeps its SQZ, the second is added at the end.
TEST_F(LavCommTest, TheEmptyCurrentRowTakesTheFirstWorkingRowAndTheAccountItsData) {
  auto contab = connect("CONTAB");
  contab->execute("INSERT INTO tbXPConti (CODCONTO, TIPOCONTO, TIPOCOSTO, SPECIFCOSTO, CODCENTROC) VALUES ('100102', 'C', 'D', 'L', 4)");
  const qlonglong vuota =
      cn->execute("INSERT INTO tbComm26 (NUMERO_DOC, TIPO, CODICE, DESCRIZION, VX1) VALUES (1, 'V', '', '', 1) RETURNING SQZ")
          .value(0, 0)
          .toLongLong();
  // This row stands between the two places. Without it, an empty row filled in and a new row added
  // at the end would look alike in SQZ order.
  cn->execute("INSERT INTO tbComm26 (NUMERO_DOC, TIPO, DESCRIZION) VALUES (1, 'V', 'DOPO')");
  in.rigaVuota = vuota;
  s.analit = "100102";
  s.sconRicar = 10;
  s.operatori = {{11, "ROSSI", {}}, {12, "BIANCHI", {}}};
  EsitoLavorazioni out;
  ASSERT_EQ(InsLavCentro(*cn, ditta, in, s, out), 0);
  const db::Result r = righe("SQZ, TIPO, CODICE_OPER, CODCONTO, TIPOCOSTO, CODCENTROC, SCON_RICAR, PREZZ_VEND, VX1");
  // Three rows and not four: the filled row, the one reading "DOPO", and the second operator's.
  ASSERT_EQ(r.rows(), 3);
  EXPECT_EQ(r.value(0, 0).toLongLong(), vuota);
  EXPECT_EQ(r.text(0, 1), "L");
  EXPECT_EQ(r.value(0, 2).toInt(), 11);
  EXPECT_EQ(r.text(0, 3), "100102");
  // Cost type and cost centre are not on the sheet; they are read from the account's record, which
  // holds D and 4.
  EXPECT_EQ(r.text(0, 4), "D");
  EXPECT_EQ(r.value(0, 5).toInt(), 4);
  EXPECT_DOUBLE_EQ(r.value(0, 6).toDouble(), 10);
  EXPECT_DOUBLE_EQ(r.value(0, 7).toDouble(), 158.4);  // 3 x 48, plus 10 %
  EXPECT_EQ(r.value(0, 8).toInt(), 1);               // what the row had stays
  EXPECT_EQ(r.value(2, 2).toInt(), 12);
  // An account that is not there gives the row no account data; the centre's cost
  // centre comes after the account's.
  cn->execute("DELETE FROM tbComm26 WHERE TIPO = 'L'");
  // Zero means there is no empty row to fill, so the working row is added after "DOPO" and is
  // found at index 1.
  in.rigaVuota = 0;
  s.analit = "999999";
  s.centroCosto = 2;
  s.operatori.clear();
  ASSERT_EQ(InsLavCentro(*cn, ditta, in, s, out), 0);
  const db::Result q = righe("CODCONTO, CODCENTROC");
  // The account code itself is left null too, not stored as the unknown "999999".
  EXPECT_TRUE(q.isNull(1, 0));
  // With no account to supply a cost centre, the sheet's own, 2, is used.
  EXPECT_EQ(q.value(1, 1).toInt(), 2);
  // A row another workstation holds as the empty row to fill: nothing written.
  cn->execute("DELETE FROM tbComm26 WHERE TIPO = 'L'");
  const qlonglong altra =
      cn->execute("INSERT INTO tbComm26 (NUMERO_DOC, TIPO) VALUES (1, 'V') RETURNING SQZ").value(0, 0).toLongLong();
  in.rigaVuota = altra;
  // The lock has to belong to another session, since a session is not held up by its own locks.
  // The transaction stays open to the end of the test and keeps the row held through the call.
  auto b = connect("COMMESSE");
  db::Transaction tb(*b);
  BloccaRighe(*b, b->DefaultDatabase(), "tbComm26", {"SQZ"}, "SQZ = $1", {altra});
  EXPECT_EQ(InsLavCentro(*cn, ditta, in, s, out), -1);
  // The held row comes back as a return value with the lock's error number inside out.errore;
  // InsLavCentro does not let the exception through.
  EXPECT_EQ(out.errore.errore.nativeError(), 1222);
  EXPECT_EQ(conta("SELECT count(*) FROM tbComm26 WHERE TIPO = 'L'"), 0);
}

// Awkward amounts through the sheet's total and the working row it writes: each equals
// the server's numeric arithmetic of the same steps to the cent (1001 x 0.005 is 5.01,
// a third off 19.99 is 13.33, 19.99 with 22 % and 4 % VAT 24.39 and 20.79).
TEST_F(LavCommTest, AwkwardAmountsAsTheServersNumeric) {
  // The server's result goes through the same reading and writing as the program's amount, so the
  // texts compare equal whatever trailing zeros the server prints.
  const auto server = [&](const QString& espressione) {
    return Denaro::DaTesto(cn->execute("SELECT (" + espressione + ")::text").value(0, 0).toString()).testo();
  };
  struct Caso {
    const char* nome;
    const char* costo;
    double quantita, iva;
    bool sconto;           // discount mode, a third off
    const char* prezzo;    // the row's unit price as the server computes it
  };
  // In the first case the sheet's total and the row differ on purpose. The total rounds once, 1001
  // x 0.005 = 5.005 to 5.01; the row rounds the unit price first, 0.005 to 0.01, and sells at
  // 10.01.
  const Caso casi[] = {
      {"1001 x 0.005", "0.005", 1001, 22, false, "round(0.005, 2)"},
      {"0.1 three times", "0.1", 3, 22, false, "0.1"},
      {"19.99 at 22 %", "19.99", 1, 22, false, "19.99"},
      {"19.99 at 4 %", "19.99", 1, 4, false, "19.99"},
      {"a third off 19.99", "19.99", 1, 22, true, "round(19.99 - 19.99 * 33.333333333333 / 100, 2)"},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    // The rows of the previous case must go, as the check below expects exactly one.
    cn->execute("DELETE FROM tbComm26");
    const QString q = QString::number(c.quantita), iva = QString::number(c.iva);
    EXPECT_EQ(TotaleScheda(ditta, Denaro::DaTesto(c.costo), c.quantita).testo(), server(QString("round(%1 * %2, 2)").arg(c.costo, q)));
    s.costo = Denaro::DaTesto(c.costo);
    s.quantita = c.quantita;
    // A third is passed as a double and written with twelve decimals in the server's expression;
    // the difference is far too small to move 13.3267 off 13.33.
    s.sconRicar = c.sconto ? 100.0 / 3 : 0;
    in.testa.ricarScon = c.sconto;
    in.testa.percIva = c.iva;
    EsitoLavorazioni out;
    ASSERT_EQ(InsLavCentro(*cn, ditta, in, s, out), 0);
    const db::Result r = righe("PREZZ_ACQU::text, PREZZ_VEND::text, PREZZ_IVATO::text");
    ASSERT_EQ(r.rows(), 1);
    const QString vend = QString("round(%1 * %2, 2)").arg(c.prezzo, q);
    // The cost is stored as typed, 0.005, without rounding to two decimals; that happens in the
    // sale price.
    EXPECT_EQ(Denaro::DaTesto(r.text(0, 0)).testo(), server(c.costo));
    EXPECT_EQ(Denaro::DaTesto(r.text(0, 1)).testo(), server(vend));
    // VAT is worked out on the sale amount already rounded, then the sum is rounded again: 19.99 +
    // 4.3978 = 24.3878, stored as 24.39.
    EXPECT_EQ(Denaro::DaTesto(r.text(0, 2)).testo(), server(QString("round(%1 + %1 * %2 / 100, 2)").arg(vend, iva)));
  }
}

// A reading has three outcomes: hours, an empty period when a time is missing, or refusal 223 when
// a time cannot be read.
TEST_F(LavCommTest, HoursOfAPeriodAndTheSheetsTotal) {
  struct Caso {
    const char* paese;
    const char* da;
    const char* a;
    double minimo;
    bool vuoto, rifiutato;
    double ore;
  };
  // A minimum of 1 lifts twenty minutes to a full hour but leaves an end before the start at -1.
  // The country decides the clock: "1300" is refused for US, and "0930PM" is 21:30, thirteen hours
  // after 08:30.
  const Caso casi[] = {{"IT", "0800", "1015", 0, false, false, 2.25},   {"IT", "0800", "0820", 0, false, false, 0.3333},
                       {"IT", "0800", "0820", 1, false, false, 1},      {"IT", "1000", "0900", 1, false, false, -1},
                       {"IT", "0800", "", 0, true, false, 0},           {"IT", "2500", "2600", 0, false, true, 0},
                       {"IT", "0870", "0900", 0, false, true, 0},       {"US", "1300", "1400", 0, false, true, 0},
                       {"US", "0830", "0930PM", 0, false, false, 13},   {"IT", "08:00", "10:15", 0, false, false, 2.25}};
  for (const Caso& c : casi) {
    ditta.CodIso = c.paese;
    const OrePeriodo o = CalcolaOre(ditta, c.da, c.a, QString(), c.minimo);
    EXPECT_EQ(o.vuoto, c.vuoto) << c.da << "-" << c.a;
    // A missing time is not a refusal: the number stays 0 and only vuoto tells it apart.
    EXPECT_EQ(o.rifiuto, c.rifiutato ? 223 : 0) << c.da << "-" << c.a;
    if (!c.vuoto && !c.rifiutato) EXPECT_DOUBLE_EQ(o.ore, c.ore) << c.da << "-" << c.a;
  }
  EXPECT_EQ(TotaleScheda(ditta, Denaro::DaTesto("12.5"), 4).testo(), "50");
  // Two months are added in one step, so the 31st survives; going through February would have cut
  // it to the 28th.
  EXPECT_EQ(PeriodoSeguente(QDate(2026, 1, 31), Periodo::Bimestre), QDate(2026, 3, 31));
  EXPECT_EQ(PeriodoSeguente(QDate(2026, 1, 31), Periodo::Settimana), QDate(2026, 2, 7));
}

}  // namespace
}  // namespace morvo::test
