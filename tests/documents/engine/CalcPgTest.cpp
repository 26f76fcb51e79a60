// The payment schedule: the split of the amount, the due dates by the payment's
// rules and the party's excluded months, the header fields, the questions, the
// purge, the journal's open items and its unpaid re-issue.
#include <gtest/gtest.h>

#include "core/engine/Globals.h"
#include "core/engine/MdLock.h"
#include "platform/db/Pool.h"
#include "platform/db/Transaction.h"
#include "schema/Schema.h"
#include "tests/documents/engine/ScadenzeTest.h"

namespace morvo::test {
namespace {

// Runs the schedule calculation against a real database and compares the stored rows and the
// header with values worked out by hand. A typical test sets the payment terms, writes a header
// row, builds an input from it and calls calcola; it then reads back the instalments with rate()
// and the header's pairs with testataRate(). A run returns 0 when it has finished and -1 when it
// stops on an unanswered question or an error. Later runs in a test start from the rows of earlier
// ones, so the order of steps matters. The last test plans the demo invoices without writing and
// compares the plan with the stored schedules.
class CalcPgTest : public ScadenzeTest {};

// One table of cases, each checked on its rows and on the header's fields.
TEST_F(CalcPgTest, SplitsAndDueDatesLandOnTheRowsAndTheHeader) {
  // In t come the number of instalments, the rule and value for the first due date, the rule and
  // value for the following ones, then the flags. So {3, 1, 30, 1, 30} on 15/03/24 is three
  // instalments 30 days apart: 14/04, 14/05 and 13/06. The last one takes the rounding remainder:
  // 1000 - 2 x 333.33 = 333.34.
  struct Caso {
    const char* nome;
    const char* codice;
    const char* data;
    double imponibile, iva, acconto;
    Termini t;
    // A due date in an excluded month moves to the given day of the next month. The pairs are
    // tried once each, in order: with {8, 10, 9, 20}, 31/08 becomes 10/09 and then 20/10, while
    // {9, 20, 8, 10} stops at 10/09. Month 0 excludes nothing.
    std::array<int, 5> escl;  // excluded month 1, its day, month 2, its day, extra days
    QStringList attese;       // "amount|due date" in instalment order
  };
  // Moves and extra days touch only the date written, not the chain: with 10 extra days 31/08 is
  // stored as 10/09, yet the next instalment counts from 31/08 and gives 30/09, stored as 10/10.
  // As a first rule, 2 stays in the document's month (15/03 gives 31/03); as a following rule it
  // goes to the end of the next one (30/04 gives 31/05). A day the month lacks falls back to its
  // last day.
  const Caso casi[] = {
      {"1000.00 in three, no VAT rule", "13", "150324", 1000, 0, 0, {3, 1, 30, 1, 30}, {}, {"333.33|14/04/24", "333.33|14/05/24", "333.34|13/06/24"}},
      {"the VAT on the first instalment", "13", "150324", 1000, 220, 0, {2, 3, 0, 2, 0, true}, {}, {"720.00|30/04/24", "500.00|31/05/24"}},
      {"the first instalment the VAT alone", "13", "150324", 1000, 220, 0, {2, 3, 0, 2, 0, false, true}, {}, {"220.00|30/04/24", "1000.00|31/05/24"}},
      {"a credit note is negative", "14", "150324", 500, 0, 0, {2, 3, 0, 2, 0}, {}, {"-250.00|30/04/24", "-250.00|31/05/24"}},
      {"ten instalments", "13", "150324", 1000, 0, 0, {10, 1, 30, 1, 30}, {},
       {"100.00|14/04/24", "100.00|14/05/24", "100.00|13/06/24", "100.00|13/07/24", "100.00|12/08/24", "100.00|11/09/24",
        "100.00|11/10/24", "100.00|10/11/24", "100.00|10/12/24", "100.00|09/01/25"}},
      {"one month then month end, then a month", "13", "150324", 1000, 0, 0, {2, 3, 0, 2, 0}, {}, {"500.00|30/04/24", "500.00|31/05/24"}},
      {"February of a leap year", "13", "150124", 100, 0, 0, {1, 3, 0}, {}, {"100.00|29/02/24"}},
      {"February of another year", "13", "150125", 100, 0, 0, {1, 3, 0}, {}, {"100.00|28/02/25"}},
      {"thirty days from 31 January, leap year", "13", "310124", 100, 0, 0, {1, 1, 30}, {}, {"100.00|01/03/24"}},
      {"thirty days from 31 January", "13", "310125", 100, 0, 0, {1, 1, 30}, {}, {"100.00|02/03/25"}},
      {"August excluded, the chain counts from 31 August", "13", "100724", 300, 0, 0, {3, 3, 0, 2, 0}, {8, 10, 0, 0, 0},
       {"100.00|10/09/24", "100.00|30/09/24", "100.00|31/10/24"}},
      {"August then September excluded", "13", "310824", 100, 0, 0, {1, 2, 0}, {8, 10, 9, 20, 0}, {"100.00|20/10/24"}},
      {"the pairs swapped move it once", "13", "310824", 100, 0, 0, {1, 2, 0}, {9, 20, 8, 10, 0}, {"100.00|10/09/24"}},
      {"December excluded moves into the next year", "13", "311224", 100, 0, 0, {1, 2, 0}, {12, 10, 0, 0, 0}, {"100.00|10/01/25"}},
      {"a fixed day the month lacks", "13", "050424", 100, 0, 0, {1, 7, 31}, {}, {"100.00|30/04/24"}},
      {"a fixed day already passed", "13", "150324", 100, 0, 0, {1, 7, 10}, {}, {"100.00|10/04/24"}},
      {"a replacement day the month lacks", "13", "150124", 100, 0, 0, {1, 1, 0}, {1, 31, 0, 0, 0}, {"100.00|29/02/24"}},
      {"extra days", "13", "100724", 300, 0, 0, {3, 3, 0, 2, 0}, {0, 0, 0, 0, 10}, {"100.00|10/09/24", "100.00|10/10/24", "100.00|10/11/24"}},
      {"the payment ignores the party's exclusions", "13", "100724", 100, 0, 0, {1, 3, 0, 0, 0, false, false, true},
       {8, 10, 0, 0, 10}, {"100.00|31/08/24"}},
      {"an advance is not scheduled", "13", "150324", 1000, 0, 200, {1, 2, 0}, {}, {"800.00|31/03/24"}},
      {"first day of the next month", "13", "200524", 100, 0, 0, {1, 8, 0}, {}, {"100.00|01/06/24"}},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    termini(c.t);
    esclusioni(cliente, c.escl[0], c.escl[1], c.escl[2], c.escl[3], c.escl[4]);
    // Wrapping the literal in QString compares the text; two const char pointers would be compared
    // by address.
    const QString table = c.codice == QString("14") ? "fatture.tbMovNA24" : "fatture.tbMovAC24";
    // Each case takes a fresh number, so the rows of earlier cases do not show up in its result.
    // SCADTOT1 and SCADDAT1 start with stale values that the run has to replace.
    testata(table, {{"NUMERO", prossimo++}, {"DATA", c.data}, {"CODICE_CF", cliente}, {"NOMIN_CF", "OFFICINE ROSSETTI SRL"},
                    {"CODICE_PAG", 90}, {"TOTXXX", c.imponibile}, {"TOTIVA", c.iva}, {"ACCONTO", c.acconto},
                    {"SCADTOT1", 999}, {"SCADDAT1", "01/01/24"}});
    IngressoCalcPg in = ingresso(c.codice);
    EsitoCalcPg out;
    ASSERT_EQ(calcola(in, out), 0) << out.errore.errore.description().toStdString();
    const QString letter = c.codice == QString("14") ? "N" : "A";
    EXPECT_EQ(rate("tbSosp", in.numero, letter), c.attese);
    // The header has room for five pairs only, so the case with ten instalments finds its first
    // five there and all ten in tbSosp.
    EXPECT_EQ(testataRate(), c.attese.mid(0, 5));
  }
}

// A sales invoice subject to withholding schedules what the customer pays: the
// taxable less the withholding, plus the VAT.
TEST_F(CalcPgTest, WithholdingComesOffTheTaxableOnly) {
  // RITIMP 100 and RITACC 20 work as percentages: 20% of 100% of 1000 is 200, so the customer pays
  // 1000 - 200 + 220 = 1020. Withholding on the total with VAT would give 976 instead.
  termini({1, 2, 0});
  esegui("UPDATE clienti.tbClienti SET RITENUTA = 1 WHERE CODICE = $1", {cliente});
  testata("fatture.tbMovFV24", {{"NUMERO", 1}, {"DATA", "150324"}, {"CODICE_CF", cliente}, {"CODICE_PAG", 90}, {"TOTXXX", 1000},
                                {"TOTIVA", 220}, {"RITIMP", 100}, {"RITACC", 20}});
  IngressoCalcPg in = ingresso("10");
  EsitoCalcPg out;
  ASSERT_EQ(calcola(in, out), 0);
  EXPECT_EQ(rate("tbSosp", 1, "V"), QStringList{"1020.00|31/03/24"});
  // A credit note is never subject to it.
  testata("fatture.tbMovNA24", {{"NUMERO", 2}, {"DATA", "150324"}, {"CODICE_CF", cliente}, {"CODICE_PAG", 90}, {"TOTXXX", 1000},
                                {"TOTIVA", 220}, {"RITIMP", 100}, {"RITACC", 20}});
  // The customer still has RITENUTA set and the header has the same percentages, so only the
  // document kind can explain the full -1220.
  IngressoCalcPg nc = ingresso("14");
  ASSERT_EQ(calcola(nc, out), 0);
  EXPECT_EQ(rate("tbSosp", 2, "N"), QStringList{"-1220.00|31/03/24"});
}

// A purchase invoice of an EU supplier schedules no VAT, in the suppliers' table,
// with the supplier's invoice number.
TEST_F(CalcPgTest, AnEuSuppliersInvoiceLeavesTheVatOut) {
  termini({1, 2, 0});
  // The header carries 220 of VAT together with ESTERO and CEE, so a schedule that took the VAT in
  // would show 1220.
  testata("fatture.tbMovFA24", {{"NUMERO", 7}, {"DATA", "150324"}, {"CODICE_CF", fornitore}, {"CODICE_PAG", 90}, {"TOTXXX", 1000},
                                {"TOTIVA", 220}, {"ESTERO", 1}, {"CEE", 1}, {"FATTFORN", "FA-118"}});
  IngressoCalcPg in = ingresso("11");
  EsitoCalcPg out;
  ASSERT_EQ(calcola(in, out), 0);
  // rate() gets no letter here because the suppliers' rows leave CNT null, as checked below.
  EXPECT_EQ(rate("tbSospA", 7), QStringList{"1000.00|31/03/24"});
  EXPECT_EQ(valore("SELECT FATTFORN FROM anni.tbSospA WHERE NUMERO = 7").toString(), QString("FA-118"));
  EXPECT_TRUE(valore("SELECT CNT FROM anni.tbSospA WHERE NUMERO = 7").isNull());
}

// The questions come before anything changes, and each answer has its effect.
TEST_F(CalcPgTest, TheQuestionsComeFirstAndTheirAnswersHold) {
  termini({2, 3, 0, 2, 0});
  testata("fatture.tbMovAC24", {{"NUMERO", 5}, {"DATA", "150324"}, {"CODICE_CF", cliente}, {"CODICE_PAG", 90}, {"TOTXXX", 1000},
                                {"SCADTOT1", 999}, {"SCADDAT1", "01/01/24"}});
  // No instalments yet: 209. No clears the header's instalments and writes none.
  IngressoCalcPg in = ingresso("13");
  // With questions on, the run stops at the first one without an answer. The caller registers the
  // answer in risposte and calls again with the same input.
  in.senzaDomande = false;
  EsitoCalcPg out;
  EXPECT_EQ(calcola(in, out), -1);
  EXPECT_EQ(out.domanda, 209);
  // The stale 999 is still in the header, which shows that the question came before the header was
  // cleared.
  EXPECT_EQ(testataRate(), QStringList{"999.00|01/01/24"});
  in.risposte = Risposte{};
  in.risposte.registra(209, false);
  ASSERT_EQ(calcola(in, out), 0);
  // A No is a finished run, not a failure: the result is 0 and interrotto tells the caller that no
  // schedule was made.
  EXPECT_TRUE(out.interrotto);
  EXPECT_TRUE(testataRate().isEmpty());
  EXPECT_TRUE(rate("tbSosp", 5, "A").isEmpty());
  // Yes writes them.
  in.risposte = Risposte{};
  in.risposte.registra(209, true);
  ASSERT_EQ(calcola(in, out), 0);
  EXPECT_EQ(rate("tbSosp", 5, "A").size(), 2);
  // An instalment already processed: 210; No gives the header its old payment back.
  esegui("UPDATE anni.tbSosp SET CONTROLLO = '*' WHERE NUMERO = 5 AND NUMRATA = 1");
  esegui("UPDATE fatture.tbMovAC24 SET CODICE_PAG = 90, TIPO = 'NUOVO' WHERE NUMERO = 5");
  // head holds the row as it was read, so a direct UPDATE reaches the calculation only after a
  // Requery.
  head->Requery();
  in = ingresso("13");
  in.senzaDomande = false;
  // The payment and type the document had before the change, which a No to 210 puts back: 90 and
  // NUOVO become 4 and BONIFICO again.
  in.codicePagPrima = 4;
  in.tipoPrima = "BONIFICO";
  EXPECT_EQ(calcola(in, out), -1);
  EXPECT_EQ(out.domanda, 210);
  in.risposte.registra(210, false);
  ASSERT_EQ(calcola(in, out), 0);
  EXPECT_EQ(valore("SELECT CODICE_PAG FROM fatture.tbMovAC24 WHERE NUMERO = 5").toInt(), 4);
  EXPECT_EQ(valore("SELECT TIPO FROM fatture.tbMovAC24 WHERE NUMERO = 5").toString(), QString("BONIFICO"));
  // The processed instalment survives the refusal; a purge before the question would have lost it.
  EXPECT_EQ(conta("SELECT count(*) FROM anni.tbSosp WHERE NUMERO = 5 AND CONTROLLO = '*'"), 1);
}

// A payment the terms do not hold, or one without instalments: the old items go,
// none comes, and the header keeps no instalment the items do not have.
TEST_F(CalcPgTest, NoInstalmentsPurgesAndClears) {
  termini({2, 3, 0, 2, 0});
  testata("fatture.tbMovAC24", {{"NUMERO", 6}, {"DATA", "150324"}, {"CODICE_CF", cliente}, {"CODICE_PAG", 90}, {"TOTXXX", 1000}});
  IngressoCalcPg in = ingresso("13");
  EsitoCalcPg out;
  ASSERT_EQ(calcola(in, out), 0);
  ASSERT_EQ(rate("tbSosp", 6, "A").size(), 2);
  // An unknown payment is reported by message 208, while terms with zero instalments give no
  // message and set senzaRate. Both runs still return 0.
  struct Caso {
    const char* nome;
    int pagamento, rate;
    QVector<int> messaggi;
    bool senzaRate;
  } casi[] = {{"unknown payment", 77, 2, {208}, false}, {"no instalments", 90, 0, {}, true}};
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    // Each case first writes the two instalments of payment 90 again, so that there is something
    // to purge and clear; the end of the loop puts the payment and the terms back for this.
    ASSERT_EQ(calcola(in = ingresso("13"), out), 0);
    termini({c.rate, 3, 0, 2, 0});
    esegui("UPDATE fatture.tbMovAC24 SET CODICE_PAG = $1 WHERE NUMERO = 6", {c.pagamento});
    head->Requery();
    in = ingresso("13");
    ASSERT_EQ(calcola(in, out), 0);
    EXPECT_EQ(out.messaggi, c.messaggi);
    EXPECT_EQ(out.senzaRate, c.senzaRate);
    EXPECT_TRUE(rate("tbSosp", 6, "A").isEmpty());
    EXPECT_TRUE(testataRate().isEmpty());
    termini({2, 3, 0, 2, 0});
    esegui("UPDATE fatture.tbMovAC24 SET CODICE_PAG = 90 WHERE NUMERO = 6");
    head->Requery();
  }
}

// The purge takes the document's own items: not those of another suffix, another
// year or another kind.
TEST_F(CalcPgTest, ThePurgeKeepsToItsDocument) {
  termini({1, 2, 0});
  // The amounts serve as labels: 11 has another suffix, 22 another year, 33 another kind, and 44
  // belongs to the document itself. An empty suffix counts the same as a null one, so 44 must go
  // although the header sets no NUMEROBIS.
  esegui("INSERT INTO anni.tbSosp (CNT, NUMERO, NUMEROBIS, DATA, NUMRATA, TOTXXX) VALUES "
         "('A', 8, 'B', '150324', 1, 11), ('A', 8, NULL, '150323', 1, 22), ('V', 8, NULL, '150324', 1, 33), "
         "('A', 8, '', '150324', 1, 44)");
  testata("fatture.tbMovAC24", {{"NUMERO", 8}, {"DATA", "150324"}, {"CODICE_CF", cliente}, {"CODICE_PAG", 90}, {"TOTXXX", 100}});
  IngressoCalcPg in = ingresso("13");
  EsitoCalcPg out;
  ASSERT_EQ(calcola(in, out), 0);
  const db::Result r = admin->execute("SELECT TOTXXX::float8 FROM anni.tbSosp WHERE NUMERO = 8 ORDER BY TOTXXX");
  QStringList left;
  for (int i = 0; i < r.rows(); ++i) left << QString::number(r.value(i, 0).toDouble());
  // The 100 is the new instalment, written in place of the 44.
  EXPECT_EQ(left, (QStringList{"11", "22", "33", "100"}));
}

// A journal registration: open items in tbPartite, on the side and with the
// reference the registration gives.
TEST_F(CalcPgTest, AJournalRegistrationWritesItsOpenItems) {
  termini({2, 3, 0, 2, 0});
  testata("contabpn.tbPNota24", {{"NUMREG", 57}, {"DATADOC", "150324"}, {"NUMDOC", "1234"}, {"TOTIVA", 200}, {"CAMBIO", 1}});
  auto items = std::make_shared<db::Recordset>();
  // The recordset starts empty, as registration 57 has no items yet. The run adds its rows through
  // it, which is why RecordCount is 2 afterwards.
  items->OpenParams("SELECT * FROM anni.tbPartite WHERE NUMREG = $1", {57}, cn);
  // A journal registration uses some input fields for other things than an invoice does: numero is
  // the registration, codiceCF the document number, nominCF the side, codicePagPrima the party's
  // code and tipoPrima the note of the items. Filling them as for an invoice would put the items
  // on the wrong party.
  IngressoCalcPg in;
  in.codice = "1001";
  in.numero = 57;
  in.data = "150324";
  in.codiceCF = 1234;
  in.nominCF = "D";
  in.codicePag = 90;
  in.codicePagPrima = cliente;
  in.tipoPrima = "FATTURA 1234";
  in.importo = Denaro::Di(1200);
  in.iva = Denaro::Di(200);
  in.rate = items.get();
  in.testa = head.get();
  in.causale = 1;
  in.protocollo = 12;
  EsitoCalcPg out;
  ASSERT_EQ(calcola(in, out), 0);
  EXPECT_EQ(out.codice, QString("1000"));
  EXPECT_EQ(items->RecordCount(), 2);
  const db::Result r = admin->execute(
      "SELECT NUMPART, DARE::float8, AVERE, TOTDOC::float8, TOTIMP::float8, DATA_SCAD, SOGGETTO, CODICE_CF, NOMIN_CF, NUMCAUS, "
      "NUMPROT, NOTE FROM anni.tbPartite WHERE NUMREG = 57 ORDER BY NUMRATA");
  ASSERT_EQ(r.rows(), 2);
  // The reference is the document number padded to six digits, a slash and the year of the date:
  // 1234 of 150324 gives 001234/24.
  EXPECT_EQ(r.value(0, 0).toString(), QString("001234/24"));
  // Side D fills DARE and leaves AVERE null. Each of the two items takes half of 1200.
  EXPECT_DOUBLE_EQ(r.value(0, 1).toDouble(), 600);
  EXPECT_TRUE(r.value(0, 2).isNull());
  EXPECT_DOUBLE_EQ(r.value(0, 3).toDouble(), 600);
  EXPECT_DOUBLE_EQ(r.value(0, 4).toDouble(), 400);  // 1200 / 2 less the registration's VAT
  // Due dates are stored here as six digits without slashes, unlike the 30/04/24 form of tbSosp.
  EXPECT_EQ(r.value(0, 5).toString(), QString("300424"));
  EXPECT_EQ(r.value(1, 5).toString(), QString("310524"));
  EXPECT_EQ(r.value(0, 6).toInt(), 0);
  EXPECT_EQ(r.value(0, 7).toInt(), cliente);
  // The input holds no name, since nominCF carries the side; the name is looked up through the
  // party's code.
  EXPECT_EQ(r.value(0, 8).toString(), QString("OFFICINE ROSSETTI SR"));  // the first 20 characters
  EXPECT_EQ(r.value(0, 9).toInt(), 1);
  EXPECT_EQ(r.value(0, 10).toInt(), 12);
  EXPECT_EQ(r.value(0, 11).toString(), QString("FATTURA 1234"));
  // A paid item: 211 before it goes; No keeps it.
  esegui("UPDATE anni.tbPartite SET PAGATO = 1 WHERE NUMREG = 57 AND NUMRATA = 1");
  // The code and the answers are set again so that this run starts as the first one did, this time
  // with a paid item in place.
  in.codice = "1001";
  in.risposte = Risposte{};
  EXPECT_EQ(calcola(in, out), -1);
  EXPECT_EQ(out.domanda, 211);
  in.risposte.registra(211, false);
  ASSERT_EQ(calcola(in, out), 0);
  EXPECT_EQ(conta("SELECT count(*) FROM anni.tbPartite WHERE NUMREG = 57 AND PAGATO = 1"), 1);
}

// The re-issue of an unpaid instalment takes the place of the suspended one with the
// latest due date.
TEST_F(CalcPgTest, AnUnpaidReissueReplacesTheLatestSuspendedInstalment) {
  // The terms ask for three instalments, but a re-issue ignores the split and writes one row for
  // the whole 300.
  termini({3, 1, 30, 1, 30});
  // Instalment 3 falls due last but is not suspended, so the choice is between 1 and 2, and 2 wins
  // with 15/03/24 against 15/02/24.
  esegui("INSERT INTO anni.tbPartite (NUMREG, NUMDOC, DATADOC, SOGGETTO, CODICE_CF, NUMRATA, DATA_SCAD, SOSPESA) VALUES "
         "(40, 88, '150124', 0, $1, 1, '150224', 1), (40, 88, '150124', 0, $1, 2, '150324', 1), "
         "(40, 88, '150124', 0, $1, 3, '150424', 0)",
         {cliente});
  testata("contabpn.tbPNota24", {{"NUMREG", 61}, {"DATADOC", "150124"}, {"NUMDOC", "88"}, {"CAMBIO", 1}});
  auto items = std::make_shared<db::Recordset>();
  items->OpenParams("SELECT * FROM anni.tbPartite WHERE NUMREG = 61", {}, cn);
  IngressoCalcPg in;
  in.codice = "1001";
  in.numero = 61;
  in.data = "150124";
  // The document number, the date and the party match the items of registration 40; through them
  // the run finds the instalment to replace.
  in.codiceCF = 88;
  in.nominCF = "D";
  in.codicePag = 90;
  in.codicePagPrima = cliente;
  in.importo = Denaro::Di(300);
  in.rate = items.get();
  in.testa = head.get();
  in.causale = 1;
  in.insoluto = true;
  EsitoCalcPg out;
  ASSERT_EQ(calcola(in, out), 0);
  EXPECT_TRUE(out.messaggi.isEmpty());
  const db::Result r = admin->execute("SELECT NUMRATA, RIFSQZ, INSOLUTO, TOTDOC::float8 FROM anni.tbPartite WHERE NUMREG = 61");
  ASSERT_EQ(r.rows(), 1);
  EXPECT_EQ(r.value(0, 0).toInt(), 2);
  // The new row takes over the instalment number and points to the replaced row by its SQZ. The
  // replaced row stays in registration 40 and is marked INSOLUTO as well.
  EXPECT_EQ(r.value(0, 1).toInt(), valore("SELECT SQZ FROM anni.tbPartite WHERE NUMREG = 40 AND NUMRATA = 2").toInt());
  EXPECT_EQ(r.value(0, 2).toInt(), 1);
  EXPECT_DOUBLE_EQ(r.value(0, 3).toDouble(), 300);
  EXPECT_EQ(conta("SELECT count(*) FROM anni.tbPartite WHERE NUMREG = 40 AND INSOLUTO = 1"), 1);
  // conta() returns the first value of the query, here the number of the marked instalment and not
  // a count.
  EXPECT_EQ(conta("SELECT NUMRATA FROM anni.tbPartite WHERE NUMREG = 40 AND INSOLUTO = 1"), 2);
}

// A locked instalment of another workstation stops the run whole: nothing purged,
// nothing written, the header as it was.
TEST_F(CalcPgTest, AnInstalmentAnotherWorkstationHoldsStopsTheRun) {
  termini({3, 1, 30, 1, 30});
  testata("fatture.tbMovAC24", {{"NUMERO", 9}, {"DATA", "150324"}, {"CODICE_CF", cliente}, {"CODICE_PAG", 90}, {"TOTXXX", 900}});
  IngressoCalcPg in = ingresso("13");
  EsitoCalcPg out;
  ASSERT_EQ(calcola(in, out), 0);
  const QStringList before = rate("tbSosp", 9, "A");
  const QStringList headBefore = testataRate();
  db::ConnectionInfo other = info("ANNI");
  // The application name identifies the session in the database; the holder reported in the error
  // is read from it.
  other.applicationName = db::ApplicationName("BIANCHI", "PC-MAGAZZINO");
  auto b = std::make_unique<db::Connection>();
  b->open(other);
  const QString sqz = valore("SELECT SQZ FROM anni.tbSosp WHERE NUMERO = 9 AND NUMRATA = 2").toString();
  // An advisory lock belongs to the session that took it, so it lasts as long as b stays open. The
  // key is built from the table and the SQZ of the second instalment, one of the rows the run must
  // purge.
  ASSERT_TRUE(b->execute("SELECT pg_try_advisory_lock(morvo.record_key('anni.tbsosp', $1))", {sqz}).value(0, 0).toBool());
  // The lock stops a run that only plans as well as one that writes.
  for (bool scrivi : {true, false}) {
    SCOPED_TRACE(scrivi);
    // Two instalments instead of three: a run that went through would change both the rows and the
    // header.
    termini({2, 3, 0, 2, 0});
    in = ingresso("13");
    in.scrivi = scrivi;
    EXPECT_EQ(calcola(in, out), -1);
    EXPECT_EQ(out.errore.errore.nativeError(), 1222);
    EXPECT_TRUE(out.errore.errore.lockHolder().join(" ").contains("BIANCHI")) << out.errore.errore.lockHolder().join(" ").toStdString();
    EXPECT_EQ(rate("tbSosp", 9, "A"), before);
    EXPECT_EQ(testataRate(), headBefore);
  }
}

// A failure at the third new instalment leaves the old ones.
TEST_F(CalcPgTest, AFailureHalfWayChangesNothing) {
  termini({3, 1, 30, 1, 30});
  testata("fatture.tbMovAC24", {{"NUMERO", 10}, {"DATA", "150324"}, {"CODICE_CF", cliente}, {"CODICE_PAG", 90}, {"TOTXXX", 900}});
  IngressoCalcPg in = ingresso("13");
  EsitoCalcPg out;
  ASSERT_EQ(calcola(in, out), 0);
  const QStringList before = rate("tbSosp", 10, "A");
  // The trigger refuses the third insert, when the old rows are already purged and two new ones
  // written. Finding the old rows again proves that all of it was undone together.
  esegui("CREATE FUNCTION anni.rifiuta_terza() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
         "IF NEW.NUMRATA = 3 THEN RAISE EXCEPTION 'terza rata'; END IF; RETURN NEW; END $$");
  esegui("CREATE TRIGGER rifiuta_terza BEFORE INSERT ON anni.tbSosp FOR EACH ROW EXECUTE FUNCTION anni.rifiuta_terza()");
  // The new total would give 400 each instead of 300, so rows left by the failed run could not
  // pass for the old ones.
  esegui("UPDATE fatture.tbMovAC24 SET TOTXXX = 1200 WHERE NUMERO = 10");
  head->Requery();
  in = ingresso("13");
  EXPECT_EQ(calcola(in, out), -1);
  // A question also returns -1; the error present here tells the two apart.
  EXPECT_TRUE(out.errore.presente());
  EXPECT_EQ(rate("tbSosp", 10, "A"), before);
}

// The credit check of a sales document against its customer's limit: an exposure
// above it is told (996) once the run is over, and so is one that cannot be read, with
// its error; the schedule is written either way. A credit note, a customer without a
// limit and a company that keeps no limits are not checked.
TEST_F(CalcPgTest, TheCustomersLimitIsCheckedOnItsExposure) {
  termini({1, 2, 0});
  // Another invoice of the customer still open: an exposure of 1500.00.
  esegui("INSERT INTO anni.tbSosp (CNT, NUMERO, DATA, NUMRATA, DATA_SCAD, TOTXXX, CODICE_CF) "
         "VALUES ('A', 900, '010324', 1, '31/03/24', 1500, $1)",
         {cliente});
  // The comparison is strict, and the document being scheduled is not part of the exposure: a
  // limit of 1500 against 1500 open gives no warning, although this invoice adds 122. A null limit
  // and a limit of 0 both mean no check.
  struct Caso {
    const char* nome;
    bool gestFido;
    QVariant fido;
    const char* codice;
    bool illeggibile;
    bool avviso, errore;
  } casi[] = {
      {"within the limit", true, 2000, "13", false, false, false},
      {"at the limit", true, 1500, "13", false, false, false},
      {"above the limit", true, 1000, "13", false, true, false},
      {"a sales invoice above it", true, 1000, "10", false, true, false},
      {"no limit", true, QVariant(), "13", false, false, false},
      {"a limit of 0", true, 0, "13", false, false, false},
      {"the company keeps no limits", false, 1000, "13", false, false, false},
      {"a credit note is not checked", true, 1000, "14", false, false, false},
      {"an exposure that cannot be read", true, 2000, "13", true, true, true},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    CnfGestFido = c.gestFido;
    esegui("UPDATE clienti.tbClienti SET FIDO = $1 WHERE CODICE = $2", {c.fido, cliente});
    // The exposure also reads bolle.tbMov24, so renaming the table makes the reading fail. That
    // case has a limit of 2000, above the 1500 open, so its warning can come only from the
    // failure.
    if (c.illeggibile) esegui("ALTER TABLE bolle.tbMov24 RENAME TO tbMovAltrove");
    const QString code = c.codice;
    const QString table = code == "14" ? "fatture.tbMovNA24" : code == "10" ? "fatture.tbMovFV24" : "fatture.tbMovAC24";
    testata(table, {{"NUMERO", prossimo++}, {"DATA", "150324"}, {"CODICE_CF", cliente}, {"NOMIN_CF", "OFFICINE ROSSETTI SRL"},
                    {"CODICE_PAG", 90}, {"TOTXXX", 100}, {"TOTIVA", 22}});
    IngressoCalcPg in = ingresso(code);
    EsitoCalcPg out;
    ASSERT_EQ(calcola(in, out), 0) << out.errore.errore.description().toStdString();
    EXPECT_EQ(out.messaggi.contains(996), c.avviso);
    // A failed check has its own error field. errore stays empty and the result is 0, because the
    // schedule itself was written.
    EXPECT_EQ(out.erroreFido.presente(), c.errore);
    EXPECT_FALSE(out.errore.presente());
    EXPECT_EQ(rate("tbSosp", in.numero).size(), 1);
    if (c.illeggibile) esegui("ALTER TABLE bolle.tbMovAltrove RENAME TO tbMov24");
    // The schedules written here are no part of the next case's exposure.
    esegui("DELETE FROM anni.tbSosp WHERE NUMERO <> 900");
  }
}

// A job order's instalments go into its own rows, with no question and no purge.
TEST_F(CalcPgTest, AJobOrdersInstalmentsGoIntoItsRows) {
  termini({2, 3, 0, 2, 0});
  esegui("CREATE TABLE commesse.tbCommxx (SQZ integer GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY, NUMERO_DOC integer, "
         "NUMERO integer, DATA citext, NUMRATA integer, DATA_SCAD citext, TOTXXX numeric(19,4), TOTVALUTA numeric(19,4), "
         "TOTSALDO numeric(19,4), CNT citext, CODICE_PAG integer, TIPO citext, CONTROLLO citext, BANCAINC citext)");
  // The exchange rate of 2 is there to show up: any conversion would change the 500 expected for
  // each instalment.
  testata("moviment.tbMovOC", {{"NUMERO", 31}, {"DATA", "150324"}, {"CODICE_CF", cliente}, {"CODICE_PAG", 90}, {"TOTXXX", 1000},
                               {"CAMBIO", 2}});
  auto rows = std::make_shared<db::Recordset>();
  rows->OpenParams("SELECT * FROM commesse.tbCommxx WHERE NUMERO_DOC = $1", {head->Value("NUMERO_DOC")}, cn);
  IngressoCalcPg in = ingresso("3000");
  // The rows are tied to the order by NUMERO_DOC, through the recordset opened above, and need no
  // document number.
  in.numero = 0;
  in.rate = rows.get();
  EsitoCalcPg out;
  ASSERT_EQ(calcola(in, out), 0);
  const db::Result r = admin->execute("SELECT NUMERO_DOC, TOTXXX::float8, DATA_SCAD, CNT FROM commesse.tbCommxx ORDER BY NUMRATA");
  ASSERT_EQ(r.rows(), 2);
  EXPECT_EQ(r.value(0, 0), head->Value("NUMERO_DOC"));
  EXPECT_DOUBLE_EQ(r.value(0, 1).toDouble(), 500);  // no exchange rate for a job order
  EXPECT_EQ(r.value(1, 2).toString(), QString("31/05/24"));
  EXPECT_EQ(r.value(0, 3).toString(), QString("V"));
}

}  // namespace
}  // namespace morvo::test

namespace morvo::test {
namespace {

// The demo's invoices carry the schedules the engine computes for them.
class DemoScadenzeTest : public MotoreDbTest {};

// Plans each demo invoice afresh and expects the plan to equal the stored rows, amount and due
// date in instalment order. If the calculation or the demo data changes alone, this test fails.
TEST_F(DemoScadenzeTest, TheDemoInstalmentsAreTheEnginesOwn) {
  usaDemo();
  auto admin = connect();
  apriDizionario();
  // The formats and the decimals are globals, and ContestoDaGlobali builds the context from them,
  // so they must be set before the first calculation.
  FmtData = "ddmmyy";
  StileData = 3;
  NumDec = 2;
  auto cn = std::shared_ptr<db::Connection>(connect("FATTURE").release());
  const db::Result docs = admin->execute("SELECT NUMERO_DOC FROM fatture.tbMovAC26 ORDER BY NUMERO");
  // Without this check an empty table would skip the loop and the test would pass without
  // comparing anything.
  ASSERT_EQ(docs.rows(), 2);
  for (int d = 0; d < docs.rows(); ++d) {
    auto head = std::make_shared<db::Recordset>();
    head->OpenParams("SELECT * FROM fatture.tbMovAC26 WHERE NUMERO_DOC = $1", {docs.value(d, 0)}, cn);
    SCOPED_TRACE(head->Value("NUMERO").toString().toStdString());
    IngressoCalcPg in;
    in.codice = "13";
    in.numero = head->Value("NUMERO").toLongLong();
    in.data = head->Value("DATA").toString();
    in.codiceCF = head->Value("CODICE_CF").toLongLong();
    in.nominCF = head->Value("NOMIN_CF").toString();
    in.codicePag = head->Value("CODICE_PAG").toLongLong();
    // The amount passed in includes the VAT, which is also given apart in iva.
    in.importo = Denaro::DaValore(head->Value("TOTXXX")) + Denaro::DaValore(head->Value("TOTIVA"));
    in.iva = Denaro::DaValore(head->Value("TOTIVA"));
    in.testa = head.get();
    in.senzaDomande = true;
    // With scrivi false the rows are only planned: they come back in out.piano and the table keeps
    // the stored ones for the comparison. The transaction around the call is rolled back in any
    // case.
    in.scrivi = false;
    EsitoCalcPg out;
    db::Transaction tx(*cn);
    ASSERT_EQ(CalcPg(*cn, ContestoDaGlobali(), in, out), 0) << out.errore.errore.description().toStdString();
    tx.rollback();
    // The plan's rows are plain lists of values, so the positions are looked up by column name.
    const int amount = int(out.piano.colonne.indexOf("TOTXXX")), due = int(out.piano.colonne.indexOf("DATA_SCAD"));
    QStringList planned, stored;
    // Both sides are written with two decimals, so that amounts of different database and C++
    // types compare as text.
    for (const QVariantList& r : out.piano.righe)
      planned << QString("%1|%2").arg(QString::number(r[amount].toDouble(), 'f', 2), r[due].toString());
    const db::Result rows = admin->execute("SELECT TOTXXX, DATA_SCAD FROM anni.tbSosp WHERE CNT = 'A' AND NUMERO = $1 AND DATA = $2 "
                                           "ORDER BY NUMRATA",
                                           {qlonglong(in.numero), in.data});
    for (int i = 0; i < rows.rows(); ++i)
      stored << QString("%1|%2").arg(QString::number(rows.value(i, 0).toDouble(), 'f', 2), rows.value(i, 1).toString());
    EXPECT_EQ(planned, stored);
    // The header's pairs are the stored ones.
    for (int i = 1; i <= 3; ++i) {
      // head still holds the values the run set in memory, while the query reads the stored row.
      // coalesce turns a missing third date into an empty string, which is also what a null value
      // gives through toString.
      EXPECT_EQ(head->Value(QString("SCADDAT%1").arg(i)).toString(),
                admin->execute(QString("SELECT coalesce(SCADDAT%1, '') FROM fatture.tbMovAC26 WHERE NUMERO_DOC = $1").arg(i),
                               {docs.value(d, 0)}).text(0, 0));
    }
    // Drops the header changes still pending in the recordset, so that the demo invoice is not
    // updated.
    head->CancelUpdate();
  }
  // The dictionary connection is a global opened by apriDizionario; it is closed here so that it
  // does not outlive the test.
  ConnDiz.reset();
}

}  // namespace
}  // namespace morvo::test
