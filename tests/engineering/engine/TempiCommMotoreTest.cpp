// The time records over job orders with no window: the shares in the worked numbers,
// "Evasione" all or nothing (a row without an eligible line, a line held by another
// workstation, hours that add up to 0, the question of alike lines), the simulation,
// the new record and the deletion under the record locks; the job order's totals
// marked to be computed again by the time charged to it.
#include <gtest/gtest.h>

#include "core/engine/MdLock.h"
#include "engineering/engine/MdTempiComm.h"
#include "platform/db/Pool.h"
#include "schema/Schema.h"
#include "tests/support/MotoreTest.h"

namespace morvo::test {
namespace {

// Fixture for a company with year 26 in place, one job order in tbCom26 and two connections,
// `prod` for the time records and `comm` for the job-order lines. A test usually builds a sheet
// with scheda(), a job-order line with linea() and a record with record() and riga(), runs the
// engine on `prod`, then compares the tables through linee(), quote(), rundoc() and ricalcolo().
// The code and the sheet number must agree between linea() and riga(), since they tie a row to its
// line.
class TempiCommMotoreTest : public MotoreDbTest {
 protected:
  // The base class comes first, then the tables of year 26, and only then the INSERT into tbCom26,
  // which needs them. The inner block closes the administrative connection before the working ones
  // are opened.
  void SetUp() override {
    MotoreDbTest::SetUp();
    {
      auto admin = connect();
      schema::CreateYear(*admin, "001", "26");
    }
    prod = connect("PRODUZ");
    comm = connect("COMMESSE");
    ditta.PathDitta = "C:\\MORVOW\\DITTE\\DITTA001\\";
    ditta.PathAltro = "C:\\MORVOW\\ALTRO\\";
    // Dates are text as day, month, year in two digits each: "150326" is 15 March 2026. The last
    // two digits pick the year's tables.
    ditta.DataLav = "150326";
    ditta.NumDec = 2;
    // One decimal for the shares: 10 hours over three equal rows give 3.3, not 3.33.
    ditta.CnfNumDecQ = 1;
    ditta.CnfNumDecD = 2;
    // Padded with spaces on purpose: the new record is expected to show plain "ROSSI".
    ditta.NomUtente = "ROSSI          ";
    ditta.NumUtente = 3;
    ditta.CnfAutoCdA = "RILEVAMENTO";
    commessa = comm->execute("INSERT INTO tbCom26 (DATA, RUNDOC) VALUES ('100326', 0) RETURNING NUMERO_DOC").value(0, 0).toLongLong();
  }
  // The fixture's own connections are closed first, then the pool is drained, so that neither is
  // still open when the base class tears down.
  void TearDown() override {
    prod.reset();
    comm.reset();
    db::DrainPool();
    MotoreDbTest::TearDown();
  }
  // A sheet whose line of centre 5 foresees `ore` hours.
  qlonglong scheda(double ore, int centro = 5) {
    const qlonglong n = prod->execute("INSERT INTO tbSdPrd (NUMERO, CODICE, CONFIRM) VALUES (7, 'STAFFA', 1) RETURNING NUMERO_DOC").value(0, 0).toLongLong();
    // `centro` defaults to 5, the centre that record() sets; another value gives a sheet that
    // foresees no hours for the record's centre.
    prod->execute("INSERT INTO tbSdPrdd (NUMERO_DOC, CODICE_CC, QUANT_CC) VALUES ($1, $2, $3)", {n, centro, ore});
    return n;
  }
  // An eligible job-order line of centre 5 priced by `sp`, 20 an hour.
  qlonglong linea(qlonglong sp, const QString& codice, const QString& dataCons = "300326", qlonglong doc = 0) {
    // RUN 0, ESCL 0 and STATO '0' make the line eligible. It starts with 1 hour and 10 of cost
    // already charged, so the expected values show that time is added to what is there and not
    // written over it. With `doc` 0 the line goes to the fixture's job order.
    return comm->execute("INSERT INTO tbComm26 (NUMERO_DOC, CODICE, CODCENTRO, RIFSP, RUN, ESCL, STATO, PREZZ_ACQU, TEMPOCNS, COSTOCNS, "
                         "QUANTITA1, DATACONS) VALUES ($1, $2, 5, $3, 0, 0, '0', 20, 1, 10, 4, $4) RETURNING SQZ",
                         {doc ? doc : commessa, codice, sp, dataCons})
        .value(0, 0)
        .toLongLong();
  }
  // A record of centre 5 sharing `tempo`, by ROSSI.
  qlonglong record(double tempo) {
    // The record is made by the engine's own call, which takes neither centre nor time, so both
    // are set afterwards.
    const qlonglong n = NuovoTempoComm(*prod, ditta, "26", "APERTO");
    prod->execute("UPDATE tbProduzCm26 SET CODICE_CC = 5, TEMPOTOT = $2 WHERE NUMERO_DOC = $1", {n, tempo});
    return n;
  }
  void riga(qlonglong rec, qlonglong sp, const QString& codice, const QString& dataCons = "300326", qlonglong doc = 0) {
    // QUANTITA1, the share, is left out and reads as 0 until a run writes it. DATADOC holds the
    // job order's date, whose year tells which tables hold its lines.
    prod->execute("INSERT INTO tbProduzCmm26 (NUMERO_DOC, RIFCOMM, DATADOC, CODICE, RIFSP, DATACONS) VALUES ($1, $2, '100326', $3, $4, $5)",
                  {rec, doc ? doc : commessa, codice, sp, dataCons});
  }
  QString linee() {
    // Reads the whole table in SQZ order, whatever the job order. concat_ws skips NULL, so a line
    // without an operator shows three parts, "1/10/0", and a charged one four, "3/50/3/3".
    return comm->execute("SELECT string_agg(concat_ws('/', TEMPOCNS, COSTOCNS, STATO, CODICE_OPER), ' ' ORDER BY SQZ) FROM tbComm26")
        .value(0, 0)
        .toString();
  }
  QString quote(qlonglong rec) {
    return prod->execute("SELECT string_agg(QUANTITA1::text, ' ' ORDER BY SQZ) FROM tbProduzCmm26 WHERE NUMERO_DOC = $1", {rec})
        .value(0, 0)
        .toString();
  }
  // The job order's mark that its totals are to be computed again.
  int ricalcolo() { return comm->execute("SELECT COALESCE(RICALCOLO, 0) FROM tbCom26 WHERE NUMERO_DOC = $1", {commessa}).value(0, 0).toInt(); }
  // 0 while the record is open, 1 once a run has fulfilled it.
  int rundoc(qlonglong rec) { return prod->execute("SELECT RUNDOC FROM tbProduzCm26 WHERE NUMERO_DOC = $1", {rec}).value(0, 0).toInt(); }
  // A session of its own under another user and machine name, so that its locks conflict with the
  // engine's and the name can be found in the error. The caller must keep the pointer for as long
  // as the lock is to hold.
  std::unique_ptr<db::Connection> altraPostazione(const QString& catalog) {
    db::ConnectionInfo altra = info(catalog);
    altra.applicationName = db::ApplicationName("BIANCHI", "PC-MAGAZZINO");
    auto c = std::make_unique<db::Connection>();
    c->open(altra);
    return c;
  }
  // No answer is registered here; a test that expects a question adds it to `risposte` before
  // calling again.
  IngressoEvasione ingresso(qlonglong rec, bool simulazione = false) {
    IngressoEvasione in;
    in.anno = "26";
    in.numeroDoc = rec;
    in.simulazione = simulazione;
    in.testoEvaso = "EVASO";
    return in;
  }
  std::unique_ptr<db::Connection> prod, comm;
  ContestoDitta ditta;
  qlonglong commessa = 0;
};

// Each share is the record's time multiplied by the row's foreseen hours over their sum: 10 * 2 /
// 8 = 2.5 and 10 * 6 / 8 = 7.5. Shares are rounded one by one, so three of 3.3 make 9.9 and the
// missing 0.1 is given to no row.
TEST_F(TempiCommMotoreTest, TheSharesOfTheWorkedNumbers) {
  struct Caso {
    const char* nome;
    double tempo;
    QVector<double> ore;
    QString quote;
  } casi[] = {
      {"2 and 6 hours share 10 as 2.5 and 7.5", 10, {2, 6}, "2.5 7.5"},
      {"three of 1 hour share 10 as 3.3 each, no correction", 10, {1, 1, 1}, "3.3 3.3 3.3"},
  };
  for (const Caso& c : casi) {
    // Removes the previous case's lines, so that linee() after the loop shows the last case alone.
    comm->execute("DELETE FROM tbComm26");
    const qlonglong rec = record(c.tempo);
    for (int i = 0; i < c.ore.size(); ++i) {
      const qlonglong sp = scheda(c.ore[i]);
      const QString cod = QString("ART%1").arg(i);
      linea(sp, cod);
      riga(rec, sp, cod);
    }
    EsitoEvasione out;
    ASSERT_EQ(EvasioneTempiComm(*prod, ditta, ingresso(rec), out), 0) << c.nome << out.rifiuto << out.errore.errore.description().toStdString();
    EXPECT_EQ(quote(rec), c.quote) << c.nome;
    EXPECT_EQ(rundoc(rec), 1) << c.nome;
  }
  // The last case's lines: 1 + 3.3 hours, 10 + 66 of cost, state 3 (the record's state 2), the operator 3.
  EXPECT_EQ(linee(), "4.3/76/3/3 4.3/76/3/3 4.3/76/3/3");
}

// Rows A and B have good lines, yet the failure of C must leave them untouched. The same record is
// then run again, which works because the refusal left it open.
TEST_F(TempiCommMotoreTest, ARowWithoutAnEligibleLineWritesNothingAndTheFixedRunChargesOnce) {
  const qlonglong rec = record(10);
  const qlonglong a = scheda(2), b = scheda(6), c = scheda(2);
  linea(a, "A");
  linea(b, "B");
  const qlonglong cc = linea(c, "C");
  comm->execute("UPDATE tbComm26 SET RUN = 1 WHERE SQZ = $1", {cc});  // done: no longer eligible
  riga(rec, a, "A");
  riga(rec, b, "B");
  riga(rec, c, "C");
  const QString prima = linee();
  EsitoEvasione out;
  EXPECT_EQ(EvasioneTempiComm(*prod, ditta, ingresso(rec), out), -1);
  EXPECT_EQ(out.rifiuto, 947);
  // The refusal also names the job order whose line was not found.
  EXPECT_EQ(out.rifComm, commessa);
  EXPECT_EQ(linee(), prima);
  EXPECT_EQ(rundoc(rec), 0);
  EXPECT_EQ(quote(rec), "0 0 0");
  // Fixed: one run charges each line once, a second is refused with 67.
  comm->execute("UPDATE tbComm26 SET RUN = 0 WHERE SQZ = $1", {cc});
  ASSERT_EQ(EvasioneTempiComm(*prod, ditta, ingresso(rec), out), 0);
  // The hours 2, 6 and 2 add up to 10, as does the time, so each share equals its hours. Line B
  // goes from 1 to 1 + 6 = 7 hours and from 10 to 10 + 6 * 20 = 130 of cost.
  EXPECT_EQ(quote(rec), "2 6 2");
  EXPECT_EQ(linee(), "3/50/3/3 7/130/3/3 3/50/3/3");
  EXPECT_EQ(EvasioneTempiComm(*prod, ditta, ingresso(rec), out), -1);
  EXPECT_EQ(out.rifiuto, 67);
  EXPECT_EQ(linee(), "3/50/3/3 7/130/3/3 3/50/3/3");
}

TEST_F(TempiCommMotoreTest, RefusalsBeforeAnyWrite) {
  // A sheet without the record's centre: 1542 with the code and the sheet.
  {
    const qlonglong rec = record(10);
    // The sheet foresees centre 9 only, while the line and the record are of centre 5.
    const qlonglong sp = scheda(2, 9);
    linea(sp, "A");
    riga(rec, sp, "A");
    EsitoEvasione out;
    EXPECT_EQ(EvasioneTempiComm(*prod, ditta, ingresso(rec), out), -1);
    EXPECT_EQ(out.rifiuto, 1542);
    EXPECT_EQ(out.dettaglio, "A");
    EXPECT_EQ(out.rifSp, sp);
  }
  // Hours that add up to 0: 99, the record stays open.
  {
    const qlonglong rec = record(10);
    const qlonglong sp = scheda(0);
    linea(sp, "Z");
    riga(rec, sp, "Z");
    EsitoEvasione out;
    EXPECT_EQ(EvasioneTempiComm(*prod, ditta, ingresso(rec), out), -1);
    EXPECT_EQ(out.rifiuto, 99);
    EXPECT_EQ(rundoc(rec), 0);
  }
  // No rows 4; no time 99; no centre 99; a year without tables 947.
  {
    const qlonglong rec = record(10);
    EsitoEvasione out;
    EXPECT_EQ(EvasioneTempiComm(*prod, ditta, ingresso(rec), out), -1);
    EXPECT_EQ(out.rifiuto, 4);
    // This sheet has no job-order line at all, so the two answers of 99 below also show that time
    // and centre are checked before a missing line is reported.
    const qlonglong sp = scheda(1);
    riga(rec, sp, "A");
    prod->execute("UPDATE tbProduzCm26 SET TEMPOTOT = 0 WHERE NUMERO_DOC = $1", {rec});
    EXPECT_EQ(EvasioneTempiComm(*prod, ditta, ingresso(rec), out), -1);
    EXPECT_EQ(out.rifiuto, 99);
    // The time is put back to 1, so that the centre alone causes the refusal.
    prod->execute("UPDATE tbProduzCm26 SET TEMPOTOT = 1, CODICE_CC = 0 WHERE NUMERO_DOC = $1", {rec});
    EXPECT_EQ(EvasioneTempiComm(*prod, ditta, ingresso(rec), out), -1);
    EXPECT_EQ(out.rifiuto, 99);
    prod->execute("UPDATE tbProduzCm26 SET CODICE_CC = 5 WHERE NUMERO_DOC = $1", {rec});
    // Year 99, taken from the row's date, has no tables. This comes back in `errore`, not in
    // `rifiuto`.
    prod->execute("UPDATE tbProduzCmm26 SET DATADOC = '100399' WHERE NUMERO_DOC = $1", {rec});
    EXPECT_EQ(EvasioneTempiComm(*prod, ditta, ingresso(rec), out), -1);
    EXPECT_EQ(out.errore.errore.number(), 947);
    IngressoEvasione fuori = ingresso(rec);
    // The year becomes part of table names, so text that is not a year must be turned down before
    // it reaches a statement.
    fuori.anno = "2;DROP";
    EXPECT_EQ(EvasioneTempiComm(*prod, ditta, fuori, out), -1);
    EXPECT_EQ(out.errore.errore.number(), 947);
  }
  // The two lines of the first blocks, still as linea() wrote them.
  EXPECT_EQ(linee(), "1/10/0 1/10/0");
}

// A question comes back as -1 with its number in `domanda`; the caller registers the answer and
// calls again from the start. No gives up, Yes goes on with the first of the alike lines.
TEST_F(TempiCommMotoreTest, AlikeLinesAskFirstAndTheSimulationWritesOnlyTheShares) {
  const qlonglong rec = record(10);
  const qlonglong sp = scheda(4);
  // Same code, sheet and centre, and neither date is the row's 300326, so the row does not tell
  // which line is meant.
  linea(sp, "A", "010426");
  linea(sp, "A", "020426");
  riga(rec, sp, "A", "300326");
  EsitoEvasione out;
  EXPECT_EQ(EvasioneTempiComm(*prod, ditta, ingresso(rec), out), -1);
  EXPECT_EQ(out.domanda, 275);
  EXPECT_EQ(quote(rec), "0");
  // Answered No: given up, nothing written.
  const auto prima = linee();
  IngressoEvasione no = ingresso(rec);
  no.risposte.registra(275, false);
  EXPECT_EQ(EvasioneTempiComm(*prod, ditta, no, out), -1);
  EXPECT_TRUE(out.rinuncia);
  EXPECT_EQ(out.domanda, 0);
  EXPECT_EQ(quote(rec), "0");
  EXPECT_EQ(linee(), prima);
  EXPECT_EQ(rundoc(rec), 0);
  // The simulation, answered Yes: the shares only.
  IngressoEvasione sim = ingresso(rec, true);
  sim.risposte.registra(275, true);
  ASSERT_EQ(EvasioneTempiComm(*prod, ditta, sim, out), 0);
  // The only row takes the whole time, 10 hours. The record stays open, so the real run can
  // follow.
  EXPECT_EQ(quote(rec), "10");
  EXPECT_EQ(linee(), "1/10/0 1/10/0");
  EXPECT_EQ(rundoc(rec), 0);
  EXPECT_EQ(ricalcolo(), 0);
  // For real: the first line; the job order's totals to be computed again.
  IngressoEvasione vero = ingresso(rec);
  vero.risposte.registra(275, true);
  ASSERT_EQ(EvasioneTempiComm(*prod, ditta, vero, out), 0);
  // 1 + 10 = 11 hours and 10 + 10 * 20 = 210 of cost on the first line; the second keeps its
  // values.
  EXPECT_EQ(linee(), "11/210/3/3 1/10/0");
  EXPECT_EQ(ricalcolo(), 1);
  EXPECT_EQ(prod->execute("SELECT EVASO FROM tbProduzCm26 WHERE NUMERO_DOC = $1", {rec}).value(0, 0).toString(), "EVASO");
}

TEST_F(TempiCommMotoreTest, ALineHeldElsewhereChangesNothingNamingTheHolder) {
  const qlonglong rec = record(10);
  const qlonglong a = scheda(2), b = scheda(6);
  linea(a, "A");
  const qlonglong tenuta = linea(b, "B");
  riga(rec, a, "A");
  riga(rec, b, "B");
  auto other = altraPostazione("COMMESSE");
  // The key must be built from the same table name and SQZ that the engine uses, otherwise the two
  // locks would never meet.
  ASSERT_TRUE(other->TryLock(db::RecordKey(*other, "commesse.tbcomm26", QString::number(tenuta))));
  EsitoEvasione out;
  EXPECT_EQ(EvasioneTempiComm(*prod, ditta, ingresso(rec), out), -1);
  ASSERT_TRUE(out.errore.presente());
  EXPECT_EQ(out.errore.errore.nativeError(), 1222);
  EXPECT_TRUE(out.errore.errore.lockHolder().join(" ").contains("PC-MAGAZZINO")) << out.errore.errore.lockHolder().join(" ").toStdString();
  // Line A was free and is unchanged too: one held line stops the whole record.
  EXPECT_EQ(linee(), "1/10/0 1/10/0");
  EXPECT_EQ(rundoc(rec), 0);
  EXPECT_EQ(quote(rec), "0 0");
  // The failed run must not leave its transaction open on the caller's connection.
  EXPECT_FALSE(prod->inTransaction());
  other->UnlockAll();
}

TEST_F(TempiCommMotoreTest, TheNewRecordTheAddedLinesAndTheDeletionUnderItsLocks) {
  const qlonglong rec = NuovoTempoComm(*prod, ditta, "26", "APERTO");
  EXPECT_EQ(prod->execute("SELECT concat_ws('|', DATA, DESCRIZIONE, CODICE_OPER, OPERATORE, STATO, RUNDOC, EVASO) FROM tbProduzCm26 "
                          "WHERE NUMERO_DOC = $1",
                          {rec})
                .value(0, 0)
                .toString(),
            "150326|RILEVAMENTO|3|ROSSI|2|0|APERTO");
  // "Commessa" with ALL: the eligible lines of centre 5, the fulfilment date from the first.
  const qlonglong sp = scheda(1);
  linea(sp, "A", "010426");
  linea(sp, "B", "020426");
  // A line of centre 9 on the same job order, which must not be among those returned.
  comm->execute("INSERT INTO tbComm26 (NUMERO_DOC, CODICE, CODCENTRO, RIFSP, STATO) VALUES ($1, 'ALTRO', 9, $2, '0')", {commessa, sp});
  const QVector<RigaCommessa> l = RigheEleggibili(*prod, ditta, "26", commessa, 5);
  ASSERT_EQ(l.size(), 2);
  EXPECT_EQ(AggiungiRigheTempi(*prod, ditta, "26", rec, "26", l), 2);
  // DATADOC is the job order's date, 100326, not the record's 150326, and QUANTITA is the line's
  // quantity of 4.
  EXPECT_EQ(prod->execute("SELECT string_agg(concat_ws('/', RIFCOMM = $2, DATADOC, CODICE, QUANTITA, DATACONS), ' ' ORDER BY SQZ) "
                          "FROM tbProduzCmm26 WHERE NUMERO_DOC = $1",
                          {rec, commessa})
                .value(0, 0)
                .toString(),
            "t/100326/A/4/010426 t/100326/B/4/020426");
  EXPECT_EQ(prod->execute("SELECT DATACONS FROM tbProduzCm26 WHERE NUMERO_DOC = $1", {rec}).value(0, 0).toString(), "010426");
  EXPECT_THROW(RigheEleggibili(*prod, ditta, "99", commessa, 5), MorvoError);

  // A row held elsewhere keeps head and rows.
  const qlonglong sqz = prod->execute("SELECT max(SQZ) FROM tbProduzCmm26 WHERE NUMERO_DOC = $1", {rec}).value(0, 0).toLongLong();
  auto other = altraPostazione("PRODUZ");
  ASSERT_TRUE(other->TryLock(db::RecordKey(*other, "produz.tbproduzcmm26", QString::number(sqz))));
  // The exception's content is examined, hence try and catch instead of EXPECT_THROW. FAIL leaves
  // the test at once if the deletion goes through.
  try {
    CancellaTempoComm(*prod, ditta, "26", rec);
    FAIL() << "a held row let the record go";
  } catch (const MorvoError& e) {
    EXPECT_EQ(e.nativeError(), 1222);
    EXPECT_TRUE(e.lockHolder().join(" ").contains("PC-MAGAZZINO"));
  }
  // Only the row with the highest SQZ was held, but the other one stays as well. Once the lock is
  // released the same call removes rows and head.
  EXPECT_EQ(prod->execute("SELECT count(*) FROM tbProduzCmm26 WHERE NUMERO_DOC = $1", {rec}).value(0, 0).toInt(), 2);
  other->UnlockAll();
  CancellaTempoComm(*prod, ditta, "26", rec);
  EXPECT_EQ(prod->execute("SELECT count(*) FROM tbProduzCmm26 WHERE NUMERO_DOC = $1", {rec}).value(0, 0).toInt(), 0);
  EXPECT_EQ(prod->execute("SELECT count(*) FROM tbProduzCm26 WHERE NUMERO_DOC = $1", {rec}).value(0, 0).toInt(), 0);
}

// Typed text is matched literally: wildcards and quotes in it have no special meaning.
TEST_F(TempiCommMotoreTest, TheListSearchesTakeTheTextAsItself) {
  const qlonglong a = NuovoTempoComm(*prod, ditta, "26", "APERTO");
  const qlonglong b = NuovoTempoComm(*prod, ditta, "26", "APERTO");
  prod->execute("UPDATE tbProduzCm26 SET DESCRIZIONE = '50% SCONTO' WHERE NUMERO_DOC = $1", {a});
  prod->execute("UPDATE tbProduzCm26 SET DESCRIZIONE = '500 PEZZI' WHERE NUMERO_DOC = $1", {b});
  const auto lista = [&](const ElencoTempi& e) {
    const CondizioneSql c = QueryElencoTempi(ditta, e);
    const db::Result r = prod->execute(c.sql, c.params);
    QStringList l;
    for (int i = 0; i < r.rows(); ++i) l << r.value(i, 0).toString();
    return l.join(",");
  };
  ElencoTempi e;
  e.anno = "26";
  EXPECT_EQ(lista(e), QString("%1,%2").arg(a).arg(b));
  e.descrizione = "50%";
  // Taken as a pattern, "50%" would also find "500 PEZZI"; only the record with a real percent
  // sign may come back.
  EXPECT_EQ(lista(e), QString::number(a));
  e.descrizione.clear();
  e.numero = QString::number(b);
  EXPECT_EQ(lista(e), QString::number(b));
  e.numero = "1'";
  // The quote gives an empty list, not an SQL error.
  EXPECT_EQ(lista(e), "");
  e.numero.clear();
  prod->execute("UPDATE tbProduzCm26 SET RUNDOC = 1 WHERE NUMERO_DOC = $1", {a});
  // With no other filter set, a fulfilled record drops out of the list.
  EXPECT_EQ(lista(e), QString::number(b));
  e.anno = "x1";
  EXPECT_THROW(QueryElencoTempi(ditta, e), MorvoError);
  EXPECT_EQ(AnniTempiComm(*prod).value(0), "26");
}

}  // namespace
}  // namespace morvo::test
