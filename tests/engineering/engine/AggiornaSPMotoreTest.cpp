// What the production sheets feed, with no window: the special prices (closed and
// deleted earlier rows, an article listed twice, a missing customer, a held price row,
// the simulation), the mark-up over the list in the worked numbers, and a work
// centre's line added to every listed sheet all or nothing.
#include <gtest/gtest.h>

#include "core/engine/MdLock.h"
#include "engineering/engine/MdAggiornaSP.h"
#include "platform/db/Pool.h"
#include "tests/support/MotoreTest.h"

namespace morvo::test {
namespace {

// Runs the price, mark-up and work-centre routines on database rows and reads the outcome back as
// joined text, so one comparison covers several columns or a whole list of rows. The helpers
// insert sheets in PRODUZ and price rows in ARTICOLI, each test passes the sheet numbers to a
// routine through the shared connection, and other helpers then turn the stored rows into strings.
// Customers 40 and 41 exist for every test, while 77 and 99 do not, and one test relies on 77
// being absent. Refusals are checked twice, by the returned code and by the rows being as before.
class AggiornaSPMotoreTest : public MotoreDbTest {
 protected:
  // The base set-up has to run first, since connecting and inserting rely on it. The material's
  // code is generated by the insert, so it is kept in a field instead of being written as a
  // constant.
  void SetUp() override {
    MotoreDbTest::SetUp();
    prod = connect("PRODUZ");
    ditta.PathDitta = "C:\\MORVOW\\DITTE\\DITTA001\\";
    ditta.PathAltro = "C:\\MORVOW\\ALTRO\\";
    ditta.DataLav = "150326";
    ditta.NumDec = 2;
    acciaio = valoreIn("VARIE", "INSERT INTO tbMateriali (XXX, SPESS, PESOSP, COSTO) VALUES ('ACCIAIO', 2, 7.85, 1.2) RETURNING CODICE").toInt();
    eseguiIn("CLIENTI", "INSERT INTO tbClienti (CODICE, NOMINATIVO) VALUES (40, 'ROSSI SPA'), (41, 'VERDI SRL')");
  }
  // Goes in the reverse order of the set-up: the fixture's connection is given up, the pool
  // drained, and the base class comes last.
  void TearDown() override {
    prod.reset();
    db::DrainPool();
    MotoreDbTest::TearDown();
  }
  // A confirmed sheet of an article for a customer, priced and batched.
  qlonglong foglio(int articolo, int cliente, double prezzo, double lotto, int confermata = 1) {
    // The first parameter serves both as article number and as part of the code (7 gives ART7),
    // hence its two casts. Passing 0 as the last argument makes an unconfirmed sheet.
    return prod->execute("INSERT INTO tbSdPrd (NUMERO, CODICE, CODICE_CF, CONFIRM, TOTCONC, LOTTO) VALUES ($1::integer, 'ART' || $1::text, $2, $3, $4, $5) "
                         "RETURNING NUMERO_DOC",
                         {articolo, cliente, confermata, prezzo, lotto})
        .value(0, 0)
        .toLongLong();
  }
  // A sheet of the mark-up example: no blank, no lines, COSTO1 100, so the partial total is 100.
  qlonglong ricarico(double incr = 20, double costo1 = 100) {
    // The stored total is derived from the same parameters, so the sheet starts consistent: 100 +
    // 100 x 20 / 100 = 120. Its date, 010126, differs from the working date 150326, so a test can
    // tell whether a run stamped it.
    return prod->execute("INSERT INTO tbSdPrd (NUMERO, CODICE, CODICE_MAT, LOTTO, LOTTOFRZ, COSTO1, INCRTOT, TOTPARZ, TOTXXX, DATA) "
                         "VALUES (7, 'STAFFA', $1, 1, 0, $2::float8, $3::float8, $2::float8, $2::float8 + $2::float8 * $3::float8 / 100, '010126') RETURNING NUMERO_DOC",
                         {acciaio, costo1, incr})
        .value(0, 0)
        .toLongLong();
  }
  QString listini(int articolo) {
    // concat_ws drops nulls but keeps empty strings, so NULLIF removes an empty name or end date
    // from the text. An open row reads 40/010126/1/0/0 and the same row closed reads
    // 40/010126/010426/1/0/0. Ordering by SQZ puts new rows after the old ones.
    return valoreIn("ARTICOLI", "SELECT string_agg(concat_ws('/', CODICE_CF, NULLIF(NOMINATIVO, ''), DATA1, NULLIF(DATA2, ''), LISTINO, QUANTITA, SIMUL), "
                                "' ' ORDER BY SQZ) FROM tbListP WHERE NUMERO = $1",
                    {articolo})
        .toString();
  }
  // An empty data2 leaves the price open. The list price is fixed at 1 and no customer name is
  // stored, which tells these rows apart from the ones a run writes.
  void prezzo(int articolo, int cliente, const QString& data1, const QString& data2, int simul) {
    eseguiIn("ARTICOLI", "INSERT INTO tbListP (NUMERO, CODICE_CF, DATA1, DATA2, LISTINO, SIMUL) VALUES ($1, $2, $3, $4, 1, $5)",
             {articolo, cliente, data1, data2, simul});
  }
  // The column list is pasted into the statement, so pass only literal column names. A null column
  // vanishes from the result together with its separator, while an empty string leaves the bar, as
  // in "0|".
  QString sheet(qlonglong n, const char* cols) {
    return prod->execute(QString("SELECT concat_ws('|', %1) FROM tbSdPrd WHERE NUMERO_DOC = $1").arg(cols), {n}).value(0, 0).toString();
  }
  // Opens a separate session under another user and machine name, so its locks collide with the
  // fixture's connection and the error can name PC-MAGAZZINO as the holder.
  std::unique_ptr<db::Connection> altraPostazione(const QString& catalog) {
    db::ConnectionInfo altra = info(catalog);
    altra.applicationName = db::ApplicationName("BIANCHI", "PC-MAGAZZINO");
    auto c = std::make_unique<db::Connection>();
    c->open(altra);
    return c;
  }
  std::unique_ptr<db::Connection> prod;
  ContestoDitta ditta;
  int acciaio = 0;
};

TEST_F(AggiornaSPMotoreTest, ARealRunClosesTheArticlesPricesAndMarksTheSheets) {
  prezzo(7, 40, "010126", "", 0);        // current, this customer
  prezzo(7, 99, "010226", "", 0);        // current, another customer: closed too
  prezzo(7, 40, "010125", "311225", 0);  // closed: deleted
  prezzo(7, 40, "010326", "", 1);        // a simulation: left alone
  // The last sheet is unconfirmed, so two of the three are written and nc keeps its mark at 0.
  const qlonglong a = foglio(7, 40, 12.5, 100), b = foglio(7, 41, 10, 500), nc = foglio(7, 41, 9, 50, 0);
  // Read before the run, because the run closes this row. The answer is customer 40's own open
  // price, neither the later one of customer 99 nor the simulated one of 010326.
  EXPECT_EQ(InizioPrezzoCorrente(*prod, ditta, a), "010126");
  EsitoPrezziSpeciali out;
  ASSERT_EQ(ElabSpecialPrices(*prod, ditta, {{a, b, nc}, false, "010426"}, out), 0) << out.errore.errore.description().toStdString();
  EXPECT_EQ(out.scritte, 2);
  // Closed rows take the new start date as their end date, and the row that had already ended is
  // gone. New rows carry the customer's name, the sheet's price and its batch as quantity.
  EXPECT_EQ(listini(7), "40/010126/010426/1/0/0 99/010226/010426/1/0/0 40/010326/1/0/1 "
                        "40/ROSSI SPA/010426/12.5/100/0 41/VERDI SRL/010426/10/500/0");
  EXPECT_EQ(sheet(a, "SPPR, DATASP"), "1|010426");
  EXPECT_EQ(sheet(b, "SPPR, DATASP"), "1|010426");
  EXPECT_EQ(sheet(nc, "SPPR, DATASP"), "0|");
}

TEST_F(AggiornaSPMotoreTest, AnArticleListedTwiceKeepsBothNewRows) {
  prezzo(7, 40, "010126", "", 0);
  // Article 7 comes first and third, with article 8 between. If earlier prices were closed again
  // at the third sheet, the row just written for the first would be closed too.
  const qlonglong a1 = foglio(7, 40, 12, 100), b = foglio(8, 40, 5, 10), a2 = foglio(7, 41, 11, 500);
  EsitoPrezziSpeciali out;
  ASSERT_EQ(ElabSpecialPrices(*prod, ditta, {{a1, b, a2}, false, "010426"}, out), 0);
  EXPECT_EQ(listini(7), "40/010126/010426/1/0/0 40/ROSSI SPA/010426/12/100/0 41/VERDI SRL/010426/11/500/0");
  EXPECT_EQ(listini(8), "40/ROSSI SPA/010426/5/10/0");
}

TEST_F(AggiornaSPMotoreTest, AMissingCustomerOrAHeldPriceRowWritesNothing) {
  prezzo(7, 40, "010126", "", 0);
  const QString prima = listini(7);
  // The sheet with the unknown customer is last, so unchanged prices show that the two good sheets
  // before it left nothing behind.
  const qlonglong a = foglio(7, 40, 12, 100), b = foglio(7, 41, 10, 500), c = foglio(7, 77, 9, 50);
  EsitoPrezziSpeciali out;
  EXPECT_EQ(ElabSpecialPrices(*prod, ditta, {{a, b, c}, false, "010426"}, out), -1);
  EXPECT_EQ(out.rifiuto, 9074);  // "Cliente non trovato", never the article's message
  EXPECT_EQ(out.cliente, 77);
  EXPECT_EQ(listini(7), prima);
  EXPECT_EQ(sheet(a, "SPPR"), "0");

  const qlonglong held = valoreIn("ARTICOLI", "SELECT SQZ FROM tbListP WHERE NUMERO = 7").toLongLong();
  auto other = altraPostazione("ARTICOLI");
  // The key is built from the table name and the row's SQZ, and it must match the one the run
  // takes or the two sessions would not collide.
  ASSERT_TRUE(other->TryLock(db::RecordKey(*other, "articoli.tblistp", QString::number(held))));
  EXPECT_EQ(ElabSpecialPrices(*prod, ditta, {{a, b}, false, "010426"}, out), -1);
  ASSERT_TRUE(out.errore.presente());
  EXPECT_EQ(out.errore.errore.nativeError(), 1222);
  EXPECT_TRUE(out.errore.errore.lockHolder().join(" ").contains("PC-MAGAZZINO"));
  EXPECT_EQ(listini(7), prima);
  EXPECT_EQ(sheet(a, "SPPR"), "0");
  // Released before the next call, so that the refusal there comes from the blank date and not
  // from the lock.
  other->UnlockAll();
  // No date: 509.
  EXPECT_EQ(ElabSpecialPrices(*prod, ditta, {{a, b}, false, " "}, out), -1);
  EXPECT_EQ(out.rifiuto, 509);
}

TEST_F(AggiornaSPMotoreTest, TheSimulationReplacesOnlyItsOwnRows) {
  prezzo(7, 40, "010126", "", 0);
  prezzo(7, 40, "010125", "311225", 0);
  prezzo(7, 40, "010326", "", 1);
  const qlonglong a = foglio(7, 40, 12, 100);
  EsitoPrezziSpeciali out;
  ASSERT_EQ(ElabSpecialPrices(*prod, ditta, {{a}, true, "010426"}, out), 0);
  // Only the earlier simulated row is replaced. The price ended on 311225 stays, though a real run
  // deletes such rows, and the sheet is left unmarked.
  EXPECT_EQ(listini(7), "40/010126/1/0/0 40/010125/311225/1/0/0 40/ROSSI SPA/010426/12/100/1");
  EXPECT_EQ(sheet(a, "SPPR, DATASP"), "0|");
}

TEST_F(AggiornaSPMotoreTest, TheMarkUpInTheWorkedNumbers) {
  // The arithmetic: 132 / 32, discount 108 / 8, the target below the partial total none.
  const auto d = [](const char* t) { return Denaro::DaTesto(t); };
  // The percentage applies to the total and the result is measured on the partial total: 120 + 12
  // = 132, which is 32 % above 100. With 105 less 10 % the target is 94.5, below 100, so there is
  // no value; a zero partial total gives none either.
  EXPECT_DOUBLE_EQ(NuovoIncremento(d("120"), d("100"), 10).value(), 32);
  EXPECT_DOUBLE_EQ(NuovoIncremento(d("120"), d("100"), -10).value(), 8);
  EXPECT_FALSE(NuovoIncremento(d("105"), d("100"), -10).has_value());
  EXPECT_FALSE(NuovoIncremento(d("105"), d("0"), 10).has_value());
  // Costs as a percentage of the work: 120 x 100 / 200 = 60. With the flag false the work is
  // multiplied by the batch (100 x 2), with it true the figure is taken as it stands.
  EXPECT_DOUBLE_EQ(RapportoLavoroMateriale(d("200"), 1, false, d("120")).value(), 60);
  EXPECT_DOUBLE_EQ(RapportoLavoroMateriale(d("100"), 2, false, d("120")).value(), 60);
  EXPECT_DOUBLE_EQ(RapportoLavoroMateriale(d("200"), 2, true, d("120")).value(), 60);
  EXPECT_FALSE(RapportoLavoroMateriale(d("0"), 1, false, d("120")).has_value());

  const qlonglong s = ricarico(), sotto = ricarico(5), concordato = ricarico();
  // TOTCONC1 set to 1 makes the run leave the sheet wholly alone, its date included.
  prod->execute("UPDATE tbSdPrd SET TOTCONC1 = 1, TOTCONC = 99 WHERE NUMERO_DOC = $1", {concordato});
  const QString primaConc = sheet(concordato, "INCRTOT, TOTXXX, TOTCONC, DATA");
  IngressoRicarico in{{s, sotto, concordato}, 0, OpzioneRicarico::Percentuale, 10, 0, 0};
  EsitoRicarico out;
  ASSERT_EQ(CalcRicSco(*prod, ditta, in, out), 0) << out.errore.errore.description().toStdString();
  EXPECT_EQ(sheet(s, "INCRTOT, INCRTOT1, TOTPARZ, TOTXXX, DATA"), "32|20|100|132|150326");
  EXPECT_EQ(sheet(concordato, "INCRTOT, TOTXXX, TOTCONC, DATA"), primaConc);
  // +10 % of 105 is above 100: 15.5; the discount below passes it over.
  EXPECT_EQ(sheet(sotto, "INCRTOT"), "15.5");
  in.percentuale = -20;
  in.schede = {s, sotto};
  EsitoRicarico sconto;
  ASSERT_EQ(CalcRicSco(*prod, ditta, in, sconto), 0);
  // 132 - 26.4 = 105.6: 5.6; 115.5 - 23.1 = 92.4 is below 100: passed over, not the previous sheet's 5.6.
  EXPECT_EQ(sheet(s, "INCRTOT, INCRTOT1, TOTXXX"), "5.6|32|105.6");
  // A sheet passed over keeps its previous increment as well: INCRTOT1 is still the 5 saved by the
  // first run.
  EXPECT_EQ(sheet(sotto, "INCRTOT, INCRTOT1"), "15.5|5");
  EXPECT_EQ(sconto.saltate, 1);
  // Restore: INCRTOT1 back, INCRTOT1 and the date kept.
  in.opzione = OpzioneRicarico::Ripristina;
  in.schede = {s};
  // The date is put back first, otherwise a restore that stamped it could not be told from one
  // that kept it. The percentage is still -20 in the input and has no effect on this option or the
  // next.
  prod->execute("UPDATE tbSdPrd SET DATA = '010126' WHERE NUMERO_DOC = $1", {s});
  ASSERT_EQ(CalcRicSco(*prod, ditta, in, out), 0);
  EXPECT_EQ(sheet(s, "INCRTOT, INCRTOT1, TOTXXX, DATA"), "32|32|132|010126");
  // A value: INCRTOT 20, the old in INCRTOT1.
  in.opzione = OpzioneRicarico::Valore;
  in.valore = 20;
  ASSERT_EQ(CalcRicSco(*prod, ditta, in, out), 0);
  EXPECT_EQ(sheet(s, "INCRTOT, INCRTOT1, TOTXXX"), "20|32|120");
}

// Awkward amounts through the mark-up: the new increment equals the server's numeric
// arithmetic of the same totals to the hundredth, and a target that reaches the
// partial total exactly (0.3 + 10 % = 0.33) is no target below it.
TEST_F(AggiornaSPMotoreTest, TheMarkUpOfAwkwardAmountsAsTheServersNumeric) {
  // Amounts are held as text so that both sides start from the same decimal digits, with no
  // rounding through a double.
  struct Caso {
    const char *totXXX, *totParz;
    double percentuale;
  };
  const Caso casi[] = {{"0.3", "0.1", 10},    {"0.3", "0.33", 10},   {"19.99", "10.005", 22},
                       {"100", "33.3333", 0}, {"5.005", "5", 0},     {"19.99", "19.99", 4},
                       {"1234.56", "0.01", 33.333333333333}, {"0.1", "0.3", 10}};
  for (const Caso& c : casi) {
    SCOPED_TRACE(QString("%1 over %2 at %3").arg(c.totXXX, c.totParz).arg(c.percentuale).toStdString());
    // The amounts go in unquoted, so the server reads them as numeric literals. Fourteen
    // significant digits are enough to carry 33.333333333333 whole.
    const QString obiettivo = QString("(%1 + %1 * %2 / 100)").arg(c.totXXX).arg(c.percentuale, 0, 'g', 14);
    const db::Result r = prod->execute(QString("SELECT CASE WHEN %1 < %2 THEN NULL ELSE round(100 * (%1 - %2) / %2, 2)::text END")
                                           .arg(obiettivo, c.totParz));
    const std::optional<double> v = NuovoIncremento(Denaro::DaTesto(c.totXXX), Denaro::DaTesto(c.totParz), c.percentuale);
    ASSERT_EQ(v.has_value(), !r.isNull(0, 0));
    // Both sides pass through Denaro, so a difference in trailing zeros, such as 10 against 10.00,
    // does not count.
    if (v) EXPECT_EQ(Denaro::Di(*v).testo(), Denaro::DaTesto(r.text(0, 0)).testo());
  }
}

TEST_F(AggiornaSPMotoreTest, TheRatioLimitAFailedSheetAndAHeldOne) {
  // Lines summing to 200, batch 1, costs 120: X = 60 above 50, passed over.
  const qlonglong x = ricarico(20, 120);
  prod->execute("INSERT INTO tbSdPrdd (NUMERO_DOC, CODICE_CC, COSTUNIT_CC, QUANT_CC, TOTXXX) VALUES ($1, 1, 200, 1, 200)", {x});
  const QString primaX = sheet(x, "INCRTOT, TOTXXX");
  EsitoRicarico out;
  ASSERT_EQ(CalcRicSco(*prod, ditta, {{x}, 0, OpzioneRicarico::Percentuale, 10, 50, 0}, out), 0);
  EXPECT_EQ(out.saltate, 1);
  EXPECT_EQ(sheet(x, "INCRTOT, TOTXXX"), primaX);
  // Limit 70: 60 passes.
  ASSERT_EQ(CalcRicSco(*prod, ditta, {{x}, 0, OpzioneRicarico::Percentuale, 10, 70, 0}, out), 0);
  EXPECT_NE(sheet(x, "INCRTOT, TOTXXX"), primaX);
  // Costs of 0.1 and 0.2 over lines of 1: X is 30 exactly, not above a limit of 30.
  const qlonglong esatta = ricarico(20, 0.1);
  // In doubles 0.1 + 0.2 comes out slightly above 0.3, which would put the ratio over 30 and skip
  // the sheet; the costs must be summed as decimals.
  prod->execute("UPDATE tbSdPrd SET COSTO2 = 0.2 WHERE NUMERO_DOC = $1", {esatta});
  prod->execute("INSERT INTO tbSdPrdd (NUMERO_DOC, CODICE_CC, COSTUNIT_CC, QUANT_CC, TOTXXX) VALUES ($1, 1, 1, 1, 1)", {esatta});
  EsitoRicarico limite;
  ASSERT_EQ(CalcRicSco(*prod, ditta, {{esatta}, 0, OpzioneRicarico::Percentuale, 10, 30, 0}, limite), 0);
  EXPECT_EQ(limite.saltate, 0);
  EXPECT_EQ(limite.calcolate, 1);

  // A line without unit cost fails the computation: that sheet unchanged, the run stopped there.
  const qlonglong a = ricarico(), guasta = ricarico(), c = ricarico();
  prod->execute("INSERT INTO tbSdPrdd (NUMERO_DOC, CODICE_CC, COSTUNIT_CC, QUANT_CC) VALUES ($1, 1, NULL, 1)", {guasta});
  const QString primaG = sheet(guasta, "INCRTOT, INCRTOT1, TOTXXX, DATA"), primaC = sheet(c, "INCRTOT");
  EsitoRicarico f;
  EXPECT_EQ(CalcRicSco(*prod, ditta, {{a, guasta, c}, 0, OpzioneRicarico::Percentuale, 10, 0, 0}, f), -1);
  // The index of the failed sheet counts from zero within the list. The sheet before it keeps its
  // new increment, since each sheet stands on its own.
  EXPECT_EQ(f.fallita, 1);
  EXPECT_EQ(sheet(guasta, "INCRTOT, INCRTOT1, TOTXXX, DATA"), primaG);
  EXPECT_EQ(sheet(a, "INCRTOT"), "32");
  EXPECT_EQ(sheet(c, "INCRTOT"), primaC);
  EsitoRicarico dopo;
  // Resumes just after the failed sheet, at index 2. Starting again from 0 would mark up the first
  // sheet twice: 132 + 13.2 = 145.2, an increment of 45.2 instead of 32.
  ASSERT_EQ(CalcRicSco(*prod, ditta, {{a, guasta, c}, f.fallita + 1, OpzioneRicarico::Percentuale, 10, 0, 0}, dopo), 0);
  EXPECT_EQ(sheet(c, "INCRTOT"), "32");

  // B holds a sheet: the run stops there, naming B.
  const qlonglong d = ricarico(), tenuta = ricarico();
  auto other = altraPostazione("PRODUZ");
  ASSERT_TRUE(other->TryLock(db::RecordKey(*other, "produz.tbsdprd", QString::number(tenuta))));
  EsitoRicarico h;
  EXPECT_EQ(CalcRicSco(*prod, ditta, {{d, tenuta}, 0, OpzioneRicarico::Percentuale, 10, 0, 0}, h), -1);
  EXPECT_EQ(h.errore.errore.nativeError(), 1222);
  EXPECT_TRUE(h.errore.errore.lockHolder().join(" ").contains("PC-MAGAZZINO"));
  EXPECT_EQ(sheet(d, "INCRTOT"), "32");
  EXPECT_EQ(sheet(tenuta, "INCRTOT"), "20");
  other->UnlockAll();
}

TEST_F(AggiornaSPMotoreTest, AWorkCentreLineOnEverySheetOrNone) {
  const int centro = valoreIn("ARTICOLI", "INSERT INTO tbCC (DESCRIZION, UNITA_MIS1) VALUES ('PIEGATURA', 'H') RETURNING CODICE").toInt();
  // One sheet without the centre, one that already holds it and one excluded through ESCL, so with
  // the switch off only the first gains a line.
  const qlonglong a = ricarico(), ha = ricarico(), escl = ricarico();
  prod->execute("UPDATE tbSdPrd SET ESCL = 1 WHERE NUMERO_DOC = $1", {escl});
  prod->execute("INSERT INTO tbSdPrdd (NUMERO_DOC, CODICE_CC, COSTUNIT_CC, QUANT_CC, TOTXXX) VALUES ($1, $2, 1, 1, 1)", {ha, centro});
  const auto linee = [&](qlonglong n) {
    return prod->execute("SELECT string_agg(concat_ws('/', CODICE_CC, DESCRIZ_CC, UNITA_MIS1, NUMLAV_CC, FI, COSTUNIT_CC, QUANT_CC, "
                         "QUANT_SETUP, ESCL, TOTXXX), ' ' ORDER BY SQZ) FROM tbSdPrdd WHERE NUMERO_DOC = $1",
                         {n})
        .value(0, 0)
        .toString();
  };
  // 12.5 x (0.4 + 0.1) = 6.25, whatever total the dialog showed.
  IngressoCentri in{{a, ha, escl}, centro, 12.5, 0.4, 0.1, 1, false};
  EsitoCentri out;
  ASSERT_EQ(ElabCentriSP(*prod, ditta, in, out), 0) << out.errore.errore.description().toStdString();
  EXPECT_EQ(out.totale.testo(), QString("6.25"));
  EXPECT_EQ(out.aggiunte, 1);
  EXPECT_EQ(linee(a), QString("%1/PIEGATURA/H/1/1/12.5/0.4/0.1/1/6.25").arg(centro));
  // Nine parts instead of ten, because a null column is dropped; the line inserted by hand is
  // untouched.
  EXPECT_EQ(linee(ha), QString("%1///0//1/1/0/1").arg(centro));
  EXPECT_EQ(linee(escl), "");
  // The switch on: the sheet that holds the centre is updated, no second line.
  in.aggiorna = true;
  in.escluso = 0;
  ASSERT_EQ(ElabCentriSP(*prod, ditta, in, out), 0);
  // Both sheets count, since the first received its line in the previous run. The excluded one is
  // still left out.
  EXPECT_EQ(out.aggiornate, 2);
  // The update replaces cost, quantities, exclusion flag and total, and leaves the description and
  // unit empty as they were.
  EXPECT_EQ(linee(ha), QString("%1///0//12.5/0.4/0.1/0/6.25").arg(centro));
  // A centre deleted meanwhile, or none: 676, nothing written.
  const qlonglong b = ricarico();
  eseguiIn("ARTICOLI", "DELETE FROM tbCC WHERE CODICE = $1", {centro});
  // A new sheet is used so that an empty list of lines can only mean that nothing was written.
  in.schede = {b};
  EXPECT_EQ(ElabCentriSP(*prod, ditta, in, out), -1);
  EXPECT_EQ(out.rifiuto, 676);
  EXPECT_EQ(linee(b), "");
  in.centro = 0;
  EXPECT_EQ(ElabCentriSP(*prod, ditta, in, out), -1);
  EXPECT_EQ(out.rifiuto, 676);
}

}  // namespace
}  // namespace morvo::test
