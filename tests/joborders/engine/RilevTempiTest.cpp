// Time recording against job-order working rows, with no window: start, stop and
// close on a row's values and their refusals, the pricing of a centre and of a labour
// type, the hours of a period of the production helpers, and the list, the new row
// and the deletion on the tables.
#include <gtest/gtest.h>

#include "core/engine/Globals.h"
#include "core/engine/MdLock.h"
#include "engineering/engine/MdStdImpProdOre.h"
#include "joborders/engine/MdRilevTempi.h"
#include "joborders/engine/MdTotComm.h"
#include "platform/db/Transaction.h"
#include "schema/Schema.h"
#include "tests/support/MotoreTest.h"

namespace morvo::test {
namespace {

using namespace commesse;

// Company settings shared by the tests without a database: Italian country code, two decimals for
// prices, quantities and amounts, and 15 March 2026 as working date, written day first. The
// expected dates and rounded amounts below depend on these values, so changing one here shifts the
// results of several tests.
ContestoDitta dittaIT() {
  ContestoDitta d;
  d.DataLav = "150326";
  d.FmtData = "ddmmyy";
  d.CodIso = "IT";
  d.CnfNumDecD = 2;
  d.CnfNumDecQ = 2;
  d.NumDec = 2;
  return d;
}

// A row already running: state 1, started on the working date, no end time and no quantity yet, at
// a cost of 30 with VAT at 22 %. The null quantity matters, because it lets a test see the first
// booked period become the whole quantity. A test that needs a row in another state overwrites
// single keys of this map.
QVariantMap rigaIniziata(const QString& unita, const QString& ora = "0800") {
  return {{"SQZ", 1},          {"STATO", "1"},        {"CODCENTRO", 12},     {"CODICE_OPER", 4}, {"UNITA_MIS1", unita},
          {"DATAINIZ", "150326"}, {"ORAINIZ", ora},  {"DATAFIN", "150326"}, {"ORAFIN", ""},     {"QUANTITA", QVariant()},
          {"PREZZ_ACQU", 30.0}, {"CODICE_IVA", 22.0}, {"TEMPOCNS", QVariant()}, {"COSTOCNS", QVariant()}};
}

// Builds the command as if the boxes showed the row unchanged, so a row must be altered before
// this is called or the boxes keep the old values. A null cell gives an empty box, and the command
// then falls back on `adesso` or the working date. `parolaOre` is the unit text that makes a row
// count in hours; the "MIN." rows are counted in minutes.
ComandoTempi comando(ComandoTempi::Tipo t, const QString& adesso, const QVariantMap& r) {
  ComandoTempi c;
  c.tipo = t;
  c.dataLav = "150326";
  c.adesso = adesso;
  c.parolaOre = "ORE";
  c.daLettura = true;
  c.boxDataIniz = r.value("DATAINIZ").toString();
  c.boxOraIniz = r.value("ORAINIZ").toString();
  c.boxDataFin = r.value("DATAFIN").toString();
  c.boxOraFin = r.value("ORAFIN").toString();
  return c;
}

// Both ends of a clocked period count: 08:00 to 08:59 is 59 minutes apart but books 60, or 1 hour
// on an hours row. A typed period goes the other way: the current time is ignored and the end is
// worked out from the start, so 1.5 hours from 10:00 ends at 11:30 although `adesso` is 15:00.
TEST(RilevTempi, PeriodsBookedIntoTheRow) {
  const ContestoDitta d = dittaIT();
  // `t` is the expected period in the row's own unit, minutes or hours, and `oraFin` the end time
  // written. `prevCons` chooses which pair of fields receives the period and its cost.
  struct Caso {
    const char* nome;
    const char* unita;
    const char* inizio;
    const char* adesso;
    const char* tempo;  // typed period
    bool prevCons;
    double t;
    const char* oraFin;
  };
  const Caso casi[] = {
      {"08:00 to 08:59 in minutes", "MIN.", "0800", "0859", "", false, 60, "0859"},
      {"08:00 to 08:59 in hours", "ORE", "0800", "0859", "", false, 1, "0859"},
      {"the hours word trimmed, any case", " ore ", "0800", "0859", "", false, 1, "0859"},
      {"1.5 typed on an hours row from 10:00", "ORE", "1000", "1500", "1.5", false, 1.5, "1130"},
      {"20 typed on a minutes row", "MIN.", "1000", "1500", "20", false, 20, "1020"},
      {"quote-versus-actual", "ORE", "0800", "0859", "", true, 1, "0859"},
  };
  for (const Caso& c : casi) {
    const QVariantMap r = rigaIniziata(c.unita, c.inizio);
    ComandoTempi k = comando(ComandoTempi::Chiusura, c.adesso, r);
    k.boxTempo = c.tempo;
    k.prevCons = c.prevCons;
    // The command works on plain values: it takes the row as a const map and gives back the fields
    // to write. The row passed in stays as it was, so what is checked is the returned map.
    const EsitoTempi e = EseguiComandoTempi(d, r, k);
    ASSERT_EQ(e.rifiuto, 0) << c.nome;
    ASSERT_EQ(e.domanda, 0) << c.nome;
    EXPECT_EQ(e.valori.value("STATO").toString(), "2") << c.nome;
    EXPECT_EQ(e.valori.value("ORAFIN").toString(), c.oraFin) << c.nome;
    EXPECT_EQ(e.valori.value("DATAFIN").toString(), "150326") << c.nome;
    // A normal close books the period as quantity and prices it: 1.5 hours at 30 give 45.00, and
    // 54.90 with VAT. In the quote-versus-actual case the same period goes to TEMPOCNS and
    // COSTOCNS instead, and the quantity must be missing from the result, or saving it would
    // overwrite the quoted one.
    if (!c.prevCons) {
      // A row without a quantity yet: the first period is its quantity.
      for (const char* q : {"QUANTITA", "QUANTITA1", "QUANTITA2", "COLLPES"}) EXPECT_DOUBLE_EQ(e.valori.value(q).toDouble(), c.t) << c.nome << q;
      EXPECT_DOUBLE_EQ(e.valori.value("PREZZ_VEND").toDouble(), 30 * c.t) << c.nome;
      EXPECT_DOUBLE_EQ(e.valori.value("PREZZ_IVATO").toDouble(), std::round(30 * c.t * 1.22 * 100) / 100) << c.nome;
      EXPECT_FALSE(e.valori.contains("TEMPOCNS")) << c.nome;
    } else {
      EXPECT_DOUBLE_EQ(e.valori.value("TEMPOCNS").toDouble(), c.t) << c.nome;
      EXPECT_DOUBLE_EQ(e.valori.value("COSTOCNS").toDouble(), 30 * c.t) << c.nome;
      EXPECT_FALSE(e.valori.contains("QUANTITA")) << c.nome;
    }
  }
  // A stop adds to what the row holds and leaves it started.
  QVariantMap r = rigaIniziata("MIN.");
  // With 15 minutes already held, 08:00 to 08:29 adds 30, both ends counted, and the row reaches
  // 45. `tempo` reports the period of this command alone, not the new total.
  r["QUANTITA"] = 15.0;
  const EsitoTempi e = EseguiComandoTempi(d, r, comando(ComandoTempi::Sosta, "0829", r));
  EXPECT_EQ(e.valori.value("STATO").toString(), "1");
  EXPECT_DOUBLE_EQ(e.valori.value("QUANTITA").toDouble(), 45);
  EXPECT_EQ(e.tempo, "30");
}

// A command can end in three ways: done, refused with a message number, or waiting for an answer
// with a question number. In the last two the returned values must be empty, so a caller that
// writes whatever comes back cannot store half a command.
TEST(RilevTempi, RefusalsAndQuestionsChangeNothing) {
  const ContestoDitta d = dittaIT();
  // Each case changes at most one cell of the started row and expects either a message or a
  // question, the other number being 0. An empty `campo` leaves the row alone, for the cases where
  // the boxes or the absent reading are what matters.
  struct Caso {
    const char* nome;
    ComandoTempi::Tipo tipo;
    const char* campo;  // a value changed on the started row
    QVariant valore;
    const char* boxDataFin;
    const char* boxOraFin;
    const char* dataLav;
    bool lettura;
    int messaggio, domanda;
  };
  const Caso casi[] = {
      {"stop of a row not started", ComandoTempi::Sosta, "STATO", "0", "", "", "150326", true, 725, 0},
      {"close of a row without a state", ComandoTempi::Chiusura, "STATO", QVariant(), "", "", "150326", true, 725, 0},
      {"stop of a closed row", ComandoTempi::Sosta, "STATO", "2", "", "", "150326", true, 306, 0},
      {"an end date typed on another day", ComandoTempi::Chiusura, "", QVariant(), "160326", "0900", "150326", true, 726, 0},
      {"started yesterday, stopped today", ComandoTempi::Sosta, "DATAINIZ", "140326", "", "", "150326", true, 726, 0},
      {"an end before the start on the same date", ComandoTempi::Chiusura, "", QVariant(), "150326", "0700", "150326", true, 9600, 0},
      {"a stop without a reading asks", ComandoTempi::Sosta, "", QVariant(), "", "", "150326", false, 0, 727},
      {"a close without a reading asks", ComandoTempi::Chiusura, "", QVariant(), "", "", "150326", false, 0, 728},
      {"a start without a centre", ComandoTempi::Inizio, "CODCENTRO", 0, "", "", "150326", true, 99, 0},
      {"a start without an operator asks", ComandoTempi::Inizio, "CODICE_OPER", 0, "", "", "150326", true, 0, 723},
  };
  for (const Caso& c : casi) {
    QVariantMap r = rigaIniziata("MIN.");
    // Moving the start to the day before moves the row's end date with it, so the row itself is
    // consistent and the refusal comes from the working date being another day. The end box is
    // emptied further down, which makes the command take the working date as its end.
    if (QString(c.campo) == "DATAINIZ") r["DATAFIN"] = c.valore;
    if (*c.campo) r[c.campo] = c.valore;
    // A start is tried on a row not yet started. Left at state 1, the row would ask 1582 about
    // starting again, and the cases on the centre and the operator would no longer test what they
    // name.
    if (c.tipo == ComandoTempi::Inizio) {
      r["STATO"] = "0";
      r["ORAINIZ"] = QVariant();
      r["DATAINIZ"] = QVariant();
    }
    ComandoTempi k = comando(c.tipo, "0900", r);
    k.dataLav = c.dataLav;
    k.daLettura = c.lettura;
    // The end boxes copied from the row are replaced by those of the case. Empty ones mean the end
    // is now, 09:00 on the working date; filled ones stand for an end typed by hand, which is
    // checked against the working date and the start.
    k.boxDataFin = c.boxDataFin;
    k.boxOraFin = c.boxOraFin;
    if (c.tipo == ComandoTempi::Inizio) k.boxDataIniz = k.boxOraIniz = QString();
    const EsitoTempi e = EseguiComandoTempi(d, r, k);
    EXPECT_EQ(e.rifiuto, c.messaggio) << c.nome;
    EXPECT_EQ(e.domanda, c.domanda) << c.nome;
    EXPECT_TRUE(e.valori.isEmpty()) << c.nome;
  }
}

// A start writes the state, the start date and time, and the same day as end date, while the end
// time stays empty until a stop or a close. The start time comes from the box if one is filled,
// otherwise from `adesso`.
TEST(RilevTempi, StartWritesTheStartAndAsksBeforeStartingAgain) {
  const ContestoDitta d = dittaIT();
  QVariantMap r = rigaIniziata("MIN.");
  r["STATO"] = QVariant();
  r["DATAINIZ"] = r["ORAINIZ"] = r["DATAFIN"] = QVariant();
  ComandoTempi k = comando(ComandoTempi::Inizio, "0805", r);
  EsitoTempi e = EseguiComandoTempi(d, r, k);
  EXPECT_EQ(e.valori.value("STATO").toString(), "1");
  EXPECT_EQ(e.valori.value("DATAINIZ").toString(), "150326");
  EXPECT_EQ(e.valori.value("DATAFIN").toString(), "150326");
  EXPECT_EQ(e.valori.value("ORAINIZ").toString(), "0805");
  EXPECT_EQ(e.valori.value("ORAFIN").toString(), "");
  EXPECT_TRUE(e.leggiOperatore);
  // A start typed in advance on a row not started.
  k.boxDataIniz = "150326";
  // The typed 07:30 wins over the current time 08:05, and its colon is dropped before storing. The
  // row is still the one not started, since the first call returned its values without changing
  // `r`.
  k.boxOraIniz = "07:30";
  e = EseguiComandoTempi(d, r, k);
  EXPECT_EQ(e.valori.value("ORAINIZ").toString(), "0730");
  // A started row asks 1582: Yes starts now, No keeps the boxes.
  r = rigaIniziata("MIN.", "0700");
  // The row runs since 07:00, so the command is built again to bring that time into the boxes.
  // Without an answer the command returns question 1582; it is then run again with the answer
  // recorded: Yes gives 10:00 from the clock, No gives 07:00 from the box.
  k = comando(ComandoTempi::Inizio, "1000", r);
  e = EseguiComandoTempi(d, r, k);
  EXPECT_EQ(e.domanda, 1582);
  k.risposte.registra(1582, true);
  EXPECT_EQ(EseguiComandoTempi(d, r, k).valori.value("ORAINIZ").toString(), "1000");
  // The answers start from empty, so the Yes just recorded cannot influence the run that tests No.
  k.risposte = Risposte{};
  k.risposte.registra(1582, false);
  EXPECT_EQ(EseguiComandoTempi(d, r, k).valori.value("ORAINIZ").toString(), "0700");
}

TEST(RilevTempi, CentreAndLabourTypePriced) {
  const ContestoDitta d = dittaIT();
  CentroTempi c;
  c.codice = 12;
  c.descrizione = "PIEGATURA";
  c.unita = "ORE";
  c.costo[0] = 20.0;
  c.tipo[3] = QVariant();
  c.costo[3] = 12.5;
  c.tipo[4] = "SALDATURA TIG";
  c.costo[4] = QVariant();
  const QVariantMap r{{"QUANTITA", 3.0}, {"CODICE_IVA", 22.0}, {"DESCRIZION", "PIEGA"}, {"PREZZ_ACQU", 9.0}};
  QVariantMap v = CentroInRiga(d, r, c);
  EXPECT_DOUBLE_EQ(v.value("PREZZ_VEND").toDouble(), 60);
  EXPECT_DOUBLE_EQ(v.value("PREZZ_IVATO").toDouble(), 73.2);
  EXPECT_EQ(v.value("NUMLAV").toInt(), 1);
  EXPECT_EQ(v.value("CODCENTRO").toInt(), 12);
  EXPECT_EQ(v.value("UNITA_MIS1").toString(), "ORE");
  // Labour type 4: no name, a cost of 12.5.
  v = TipoLavoroInRiga(d, r, c, 4);
  // A null name must leave DESCRIZION out of the result, so the row keeps its own text. The cost
  // is given, so the price follows it: 3 times 12.5 is 37.50.
  EXPECT_FALSE(v.contains("DESCRIZION"));
  EXPECT_DOUBLE_EQ(v.value("PREZZ_ACQU").toDouble(), 12.5);
  EXPECT_DOUBLE_EQ(v.value("PREZZ_VEND").toDouble(), 37.5);
  EXPECT_EQ(v.value("NUMLAV").toInt(), 4);
  // Labour type 5: its name, no cost given: the row keeps its cost.
  v = TipoLavoroInRiga(d, r, c, 5);
  EXPECT_EQ(v.value("DESCRIZION").toString(), "SALDATURA TIG");
  EXPECT_DOUBLE_EQ(v.value("PREZZ_ACQU").toDouble(), 9);
  // Type 11 is refused with an exception instead of returning values.
  EXPECT_THROW(TipoLavoroInRiga(d, r, c, 11), MorvoError);
}

// Here a period is the plain difference of the two times, unlike the booking on a job-order row,
// which also counts the last minute: 08:00 to 08:20 is 20 minutes, 0.3333 hours at four decimals.
// The result is text, so that a missing end can give an empty string, distinct from zero hours.
// The minimum raises short periods but leaves negative ones as they are.
TEST(RilevTempi, HoursOfAPeriod) {
  struct Caso {
    const char* nome;
    const char* paese;
    const char* da;
    const char* a;
    double minimo;
    int messaggio;
    const char* ore;
  };
  const Caso casi[] = {
      {"0800-1015", "IT", "0800", "1015", 0, 0, "2.25"},
      {"0800-0820", "IT", "0800", "0820", 0, 0, "0.3333"},
      {"0800-0820, minimum 1", "IT", "0800", "0820", 1, 0, "1"},
      {"negative hours keep no minimum", "IT", "1000", "0900", 1, 0, "-1"},
      {"no end", "IT", "0800", "", 0, 0, ""},
      {"2500", "IT", "2500", "2600", 0, 223, ""},
      {"US 1300", "US", "1300", "1400", 0, 223, ""},
      {"minutes 70", "IT", "0870", "0900", 0, 223, ""},
      {"other countries follow IT", "ES", "1300", "1430", 0, 0, "1.5"},
  };
  ContestoDitta d = dittaIT();
  for (const Caso& c : casi) {
    d.CodIso = c.paese;
    IngressoOre in;
    in.inizio = c.da;
    in.fine = c.a;
    in.minimo = c.minimo;
    const EsitoOre e = CalcolaOre(d, in);
    EXPECT_EQ(e.rifiuto, c.messaggio) << c.nome;
    EXPECT_EQ(e.ore, c.ore) << c.nome;
  }
  // US: "AM" appended before the computation.
  d.CodIso = "US";
  // The working date is written month first here, to go with the US country code. The settings are
  // rebuilt before the bound cases so that neither the country nor this date carries over.
  d.DataLav = "031526";
  IngressoOre us;
  us.inizio = "0830";
  us.fine = "0930";
  EsitoOre e = CalcolaOre(d, us);
  EXPECT_EQ(e.inizio, "0830AM");
  EXPECT_EQ(e.ore, "1");
  // Bound to a record: 20 minutes, a minimum of 1, priced.
  d = dittaIT();
  // With `legato` set, the result also goes into a record: the tags name the fields for the two
  // date-times and `bersaglio` the one for the hours. The times alone are typed, and the working
  // date completes them. The 20 minutes are raised to the minimum of 1 hour, OREMINFATT marks
  // that, and the total is 1 x 30 + 5 = 35.
  IngressoOre r;
  r.legato = true;
  r.inizio = "0800";
  r.fine = "0820";
  r.tagInizio = "DATAORAINI";
  r.tagFine = "DATAORAFIN";
  r.bersaglio = "DURATA";
  r.costo = QString();
  r.minimo = 1;
  r.record = {{"FORZAVAL", false}, {"COSTORIS", 30.0}, {"COSTOFIX", 5.0}, {"DATAORAINI", QVariant()}, {"DATAORAFIN", QVariant()}};
  e = CalcolaOre(d, r);
  EXPECT_DOUBLE_EQ(e.scritti.value("DURATA").toDouble(), 1);
  EXPECT_EQ(e.scritti.value("OREMINFATT").toInt(), 1);
  EXPECT_DOUBLE_EQ(e.scritti.value("TOTXXX").toDouble(), 35);
  EXPECT_EQ(e.scritti.value("DATAORAINI").toString(), "15/03/26 08:00:00");
  // The same date-times already there: nothing written, nothing priced.
  r.record["DATAORAINI"] = "15/03/26 08:00:00";
  r.record["DATAORAFIN"] = "15/03/26 08:20:00";
  // Unchanged date-times stop the whole write. Otherwise opening and leaving the fields would
  // price the record again and replace a total already stored.
  EXPECT_TRUE(CalcolaOre(d, r).scritti.isEmpty());
  // FORZAVAL: half an hour stays half an hour, and the mark says so.
  r.record = {{"FORZAVAL", true}, {"COSTORIS", 0.0}};
  // The minimum of 1 is still set in `r`, so the 0.5 proves that FORZAVAL switches it off, not
  // that it is missing.
  r.fine = "0830";
  e = CalcolaOre(d, r);
  EXPECT_DOUBLE_EQ(e.scritti.value("DURATA").toDouble(), 0.5);
  EXPECT_EQ(e.scritti.value("OREMINFATT").toInt(), 0);
}

// Tests on real tables: each gets the tables of year 26 and an open connection to the job orders.
// The settings come from the globals, with the working date and decimals fixed here so that
// expected texts and amounts do not depend on them.
class RilevTempiDbTest : public MotoreDbTest {
 protected:
  void SetUp() override {
    MotoreDbTest::SetUp();
    {
      // The connection that creates the year lives in this inner block only, so it is closed
      // before the one used by the tests is opened.
      auto admin = connect();
      schema::CreateYear(*admin, "001", "26");
    }
    cn = connect("COMMESSE");
    ditta = ContestoDaGlobali();
    ditta.DataLav = "150326";
    ditta.FmtData = "ddmmyy";
    ditta.CnfNumDecD = 2;
    ditta.CnfNumDecQ = 2;
  }
  void TearDown() override {
    // Members are destroyed after TearDown has run, so without this reset the connection would
    // still be open while the base class cleans up.
    cn.reset();
    MotoreDbTest::TearDown();
  }
  std::unique_ptr<db::Connection> cn;
  ContestoDitta ditta;
};

TEST_F(RilevTempiDbTest, TheListKeepsItsJobOrderAndTakesTheArticleAsText) {
  // The codes are chosen so that a wildcard would show: read as a pattern, "A_1%" would also match
  // AB1X and A_12. The article row (type A) has the same code as a working row and must not
  // appear, and the row with a null state belongs to job order 2.
  cn->execute("INSERT INTO tbComm26 (NUMERO_DOC, TIPO, CODICE, CODCENTRO, STATO) VALUES "
              "(1, 'L', 'A_1%X', 12, '0'), (1, 'L', 'AB1X', 12, '1'), (1, 'L', 'A_12', 12, '2'), (2, 'L', 'A_1%X', 12, NULL), "
              "(1, 'A', 'A_1%X', 12, '0')");
  const auto codici = [&](const FiltroTempi& f) {
    const CondizioneSql q = ElencoRigheTempi(f);
    // The list's query is wrapped as a subquery with its own parameters, so the numbering of its
    // placeholders stays valid. Ordering by SQZ makes the joined text comparable.
    const db::Result r = cn->execute("SELECT string_agg(NUMERO_DOC || ':' || CODICE, ' ' ORDER BY SQZ) FROM (" + q.sql + ") x", q.params);
    return r.value(0, 0).toString();
  };
  FiltroTempi f;
  f.anno = "26";
  f.commessa = 1;
  f.articolo = "A_1%";
  EXPECT_EQ(codici(f), "1:A_1%X");
  f.articolo = "a_1";
  EXPECT_EQ(codici(f), "1:A_1%X 1:A_12");
  f.articolo.clear();
  // State 1 asks for the rows still open: not started, running, or without a state, as the null
  // row of job order 2 shows further down. State 2 asks for the closed ones.
  f.stato = 1;
  EXPECT_EQ(codici(f), "1:A_1%X 1:AB1X");
  f.stato = 2;
  EXPECT_EQ(codici(f), "1:A_12");
  f = FiltroTempi{};
  f.anno = "26";
  f.stato = 1;
  EXPECT_EQ(codici(f), "1:A_1%X 1:AB1X 2:A_1%X");
  // The year is part of the table name, which cannot be passed as a query parameter. A text that
  // is no year must therefore be refused before it enters the SQL.
  f.anno = "2;";
  EXPECT_THROW(ElencoRigheTempi(f), MorvoError);
}

TEST_F(RilevTempiDbTest, ANewRowAndADeletionAnotherWorkstationStops) {
  CentroTempi c;
  c.codice = 12;
  c.descrizione = "PIEGATURA";
  c.unita = "ORE";
  c.costo[0] = 20.0;
  NuovaRigaTempi n;
  n.anno = "26";
  n.commessa = 7;
  n.testata = {{"PERC_IVA", 22.0}, {"ALIQCOD", 22}, {"PERC_IND", 0.0}};
  n.centro = c;
  n.operatore = 4;
  const qlonglong sqz = InserisciRigaTempi(*cn, ditta, n);
  // The new row is not started, has labour type 1 and the centre's cost, and is priced at 0
  // because no time is booked yet. concat_ws skips nulls, so a column left null would shorten the
  // text and fail the comparison.
  EXPECT_EQ(cn->execute("SELECT concat_ws('|', NUMERO_DOC, TIPO, STATO, CODCENTRO, NUMLAV, PREZZ_ACQU, PREZZ_VEND, CODICE_IVA, "
                        "CODICE_OPER, UNITA_MIS1, DATACONS, FI) FROM tbComm26 WHERE SQZ = $1",
                        {sqz})
                .value(0, 0)
                .toString(),
            "7|L|0|12|1|20|0|22|4|ORE|150326|1");
  auto b = connect("COMMESSE");
  {
    // The second connection plays the other workstation and holds the row until `tb` leaves the
    // block. The deletion must fail with 1222, the number a held row is reported with, rather than
    // wait, and the same call must succeed once the block has ended.
    db::Transaction tb(*b);
    BloccaRighe(*b, b->DefaultDatabase(), "tbComm26", {"SQZ"}, "SQZ = $1", {sqz});
    try {
      CancellaRigaTempi(*cn, ditta, "26", sqz);
      FAIL() << "a held row went";
    } catch (const MorvoError& e) {
      EXPECT_EQ(e.nativeError(), 1222);
    }
  }
  EXPECT_EQ(cn->execute("SELECT count(*) FROM tbComm26 WHERE SQZ = $1", {sqz}).value(0, 0).toInt(), 1);
  CancellaRigaTempi(*cn, ditta, "26", sqz);
  EXPECT_EQ(cn->execute("SELECT count(*) FROM tbComm26 WHERE SQZ = $1", {sqz}).value(0, 0).toInt(), 0);
}

// A start and a close written at once on a saved row; a row another workstation
// holds refuses the command and keeps its values.
TEST_F(RilevTempiDbTest, ACommandOnASavedRowIsWrittenAtOnceUnlessHeld) {
  CentroTempi c;
  c.codice = 12;
  c.descrizione = "PIEGATURA";
  c.unita = "ORE";
  c.costo[0] = 37.5;
  NuovaRigaTempi n;
  n.anno = "26";
  n.commessa = 7;
  n.testata = {{"PERC_IVA", 22.0}, {"ALIQCOD", 22}, {"PERC_IND", 0.0}};
  n.centro = c;
  const qlonglong sqz = InserisciRigaTempi(*cn, ditta, n);
  ComandoTempi k;
  k.dataLav = "150326";
  k.parolaOre = "ORE";
  k.daLettura = true;
  k.utPrd = 4;
  k.adesso = "1300";
  // Unlike concat_ws, array_to_string with an empty third argument keeps a place for each null, so
  // the position of every value in the expected text is fixed.
  const auto riga = [&] {
    return cn->execute("SELECT array_to_string(ARRAY[STATO::text, DATAINIZ::text, ORAINIZ::text, DATAFIN::text, ORAFIN::text, "
                       "CODICE_OPER::text, QUANTITA::text, COLLPES::text, PREZZ_VEND::text, PREZZ_IVATO::text], '|', '') "
                       "FROM tbComm26 WHERE SQZ = $1",
                       {sqz})
        .value(0, 0)
        .toString();
  };
  // A close before the start is refused and writes nothing.
  k.tipo = ComandoTempi::Chiusura;
  // The command has no boxes filled, so the times come from `adesso`. The operator is taken from
  // `utPrd` at the start: the row was inserted without one and shows 4 only after it.
  EXPECT_EQ(RegistraComandoTempi(*cn, ditta, "26", sqz, k).rifiuto, 725);
  EXPECT_EQ(riga(), "0||||||||0|0");
  k.tipo = ComandoTempi::Inizio;
  EXPECT_EQ(RegistraComandoTempi(*cn, ditta, "26", sqz, k).rifiuto, 0);
  EXPECT_EQ(riga(), "1|150326|1300|150326||4|||0|0");
  // Held by another workstation: refused at once, the row as it was.
  k.tipo = ComandoTempi::Chiusura;
  k.adesso = "1414";
  auto b = connect("COMMESSE");
  {
    db::Transaction tb(*b);
    BloccaRighe(*b, b->DefaultDatabase(), "tbComm26", {"SQZ"}, "SQZ = $1", {sqz});
    try {
      RegistraComandoTempi(*cn, ditta, "26", sqz, k);
      FAIL() << "a held row was written";
    } catch (const MorvoError& e) {
      EXPECT_EQ(e.nativeError(), 1222);
    }
  }
  EXPECT_EQ(riga(), "1|150326|1300|150326||4|||0|0");
  // Free again: 75 minutes are 1.25 hours at 37.5, 46.88 and 57.19 with VAT.
  const EsitoTempi e = RegistraComandoTempi(*cn, ditta, "26", sqz, k);
  EXPECT_EQ(e.rifiuto, 0);
  // 13:00 to 14:14 is 74 minutes on the clock and 75 booked, since the last minute counts. 1.25 x
  // 37.5 = 46.875 is stored as 46.88.
  EXPECT_EQ(riga(), "2|150326|1300|150326|1414|4|1.25|1.25|46.88|57.19");
  EXPECT_EQ(RegistraComandoTempi(*cn, ditta, "26", sqz, k).rifiuto, 306);
}

// The job order's mark that its totals are to be computed again: a start books nothing,
// a stop books a period, the totals computed clear it, and the deletion of a priced
// row marks them again; the detail page's save of a new cost marks them too.
TEST_F(RilevTempiDbTest, ABookedPeriodAndADeletedPricedRowMarkTheJobOrdersTotals) {
  // This test needs a real job-order header, because the mark RICALCOLO is kept there and not on
  // the row. A mark never written is read as 0.
  const qlonglong doc = cn->execute("INSERT INTO tbCom26 (NUMERO, DATA) VALUES (1, '010326') RETURNING NUMERO_DOC").value(0, 0).toLongLong();
  const auto segnata = [&] { return cn->execute("SELECT COALESCE(RICALCOLO, 0) FROM tbCom26 WHERE NUMERO_DOC = $1", {doc}).value(0, 0).toInt(); };
  CentroTempi c;
  c.codice = 12;
  c.descrizione = "PIEGATURA";
  c.unita = "ORE";
  c.costo[0] = 40.0;
  NuovaRigaTempi n;
  n.anno = "26";
  n.commessa = doc;
  n.testata = {{"PERC_IVA", 22.0}, {"ALIQCOD", 1}, {"PERC_IND", 0.0}};
  n.centro = c;
  const qlonglong sqz = InserisciRigaTempi(*cn, ditta, n);
  ComandoTempi k;
  k.dataLav = "150326";
  k.parolaOre = "ORE";
  k.daLettura = true;
  k.utPrd = 4;
  k.tipo = ComandoTempi::Inizio;
  k.adesso = "0900";
  ASSERT_EQ(RegistraComandoTempi(*cn, ditta, "26", sqz, k).rifiuto, 0);
  EXPECT_EQ(segnata(), 0);
  k.tipo = ComandoTempi::Sosta;
  // 09:00 to 09:29 books 30 minutes, half an hour at 40, hence the labour total of 20 that CalcTot
  // writes before clearing the mark.
  k.adesso = "0929";
  ASSERT_EQ(RegistraComandoTempi(*cn, ditta, "26", sqz, k).rifiuto, 0);
  EXPECT_EQ(segnata(), 1);
  Errore e;
  ASSERT_EQ(CalcTot(*cn, ditta, TabelleDi(false, "26"), long(doc), e), 0) << e.errore.description().toStdString();
  EXPECT_EQ(segnata(), 0);
  EXPECT_DOUBLE_EQ(cn->execute("SELECT TOTLXXX FROM tbCom26 WHERE NUMERO_DOC = $1", {doc}).value(0, 0).toDouble(), 20);
  // The detail page gives the row another cost: saved with the mark.
  db::Recordset riga;
  riga.OpenParams("SELECT * FROM tbComm26 WHERE SQZ = $1", {sqz}, info("COMMESSE"));
  riga.MoveFirst();
  QVariantMap v;
  v.insert("PREZZ_ACQU", 50.0);
  v.insert("PREZZ_VEND", 25.0);
  // The row holds 0.5 hours, so the new cost of 50 goes with a price of 25. The recordset must
  // stand on the row before the save, hence the MoveFirst above.
  SalvaRigaTempi(riga, ditta, "26", v);
  EXPECT_DOUBLE_EQ(cn->execute("SELECT PREZZ_VEND FROM tbComm26 WHERE SQZ = $1", {sqz}).value(0, 0).toDouble(), 25);
  EXPECT_EQ(segnata(), 1);
  // The totals are computed once more to clear the mark set by the save; otherwise the last check
  // would pass even if the deletion marked nothing.
  ASSERT_EQ(CalcTot(*cn, ditta, TabelleDi(false, "26"), long(doc), e), 0);
  CancellaRigaTempi(*cn, ditta, "26", sqz);
  EXPECT_EQ(segnata(), 1);
}

// A station keeping the row as it wrote it: each command one round trip; a change
// made elsewhere in between is still found (the command runs on what the row holds
// now), and a row another workstation holds is refused, the row as it was.
TEST_F(RilevTempiDbTest, ACommandOnTheRowAsLastWrittenStillFindsChangesAndHolders) {
  // `RigaTempi` is the station's own copy of a row: its key, its values and a version. The
  // insertion fills it and each command brings it up to date, so the next one can start from it
  // without reading the row first. The copy is a shortcut and not the authority: when the table
  // differs, the table wins.
  CentroTempi c;
  c.codice = 12;
  c.descrizione = "PIEGATURA";
  c.unita = "ORE";
  c.costo[0] = 37.5;
  NuovaRigaTempi n;
  n.anno = "26";
  n.commessa = 7;
  n.testata = {{"PERC_IVA", 22.0}, {"ALIQCOD", 22}, {"PERC_IND", 0.0}};
  n.centro = c;
  const auto riga = [&](qlonglong sqz) {
    return cn->execute("SELECT array_to_string(ARRAY[STATO::text, DATAINIZ::text, ORAINIZ::text, ORAFIN::text, "
                       "CODICE_OPER::text, QUANTITA::text, PREZZ_VEND::text], '|', '') FROM tbComm26 WHERE SQZ = $1",
                       {sqz})
        .value(0, 0)
        .toString();
  };
  ComandoTempi k;
  k.dataLav = "150326";
  k.parolaOre = "ORE";
  k.daLettura = true;
  k.utPrd = 4;
  auto b = connect("COMMESSE");

  // Start and close, one round trip each once their statements are planned (the
  // second row).
  for (int volta = 0; volta < 2; ++volta) {
    RigaTempi nota;
    const qlonglong sqz = InserisciRigaTempi(*cn, ditta, n, &nota);
    EXPECT_EQ(nota.sqz, sqz);
    EXPECT_FALSE(nota.versione.isEmpty());
    k.tipo = ComandoTempi::Inizio;
    k.adesso = "1300";
    // Round trips are counted as a difference around each command, and checked in the second pass
    // only, because the first also pays for planning the statements.
    qint64 giri = cn->roundTrips();
    EXPECT_EQ(RegistraComandoTempi(*cn, ditta, "26", nota, k).rifiuto, 0);
    if (volta == 1) EXPECT_EQ(cn->roundTrips() - giri, 1);
    k.tipo = ComandoTempi::Chiusura;
    k.adesso = "1414";
    giri = cn->roundTrips();
    EXPECT_EQ(RegistraComandoTempi(*cn, ditta, "26", nota, k).rifiuto, 0);
    if (volta == 1) EXPECT_EQ(cn->roundTrips() - giri, 1);
    EXPECT_EQ(riga(sqz), "2|150326|1300|1414|4|1.25|46.88");
    EXPECT_EQ(nota.valori.value("STATO").toString().trimmed(), "2");
  }

  // Started elsewhere at 12:00 after the station's write: the close counts from 12:00.
  RigaTempi altra;
  const qlonglong sqz2 = InserisciRigaTempi(*cn, ditta, n, &altra);
  k.tipo = ComandoTempi::Inizio;
  k.adesso = "1300";
  EXPECT_EQ(RegistraComandoTempi(*cn, ditta, "26", altra, k).rifiuto, 0);
  // The change bypasses `altra`, whose start is still 13:00. The close must notice it and book
  // 12:00 to 14:14, which is 135 minutes: 2.25 x 37.5 = 84.375, stored as 84.38.
  b->execute("UPDATE tbComm26 SET ORAINIZ = '1200' WHERE SQZ = $1", {sqz2});
  k.tipo = ComandoTempi::Chiusura;
  k.adesso = "1414";
  EXPECT_EQ(RegistraComandoTempi(*cn, ditta, "26", altra, k).rifiuto, 0);
  EXPECT_EQ(riga(sqz2), "2|150326|1200|1414|4|2.25|84.38");

  // Known as new (nothing to close) but started elsewhere: the close is not refused
  // on the old values.
  RigaTempi terza;
  const qlonglong sqz3 = InserisciRigaTempi(*cn, ditta, n, &terza);
  // By its own copy the station would refuse this close with 725, the row being not started there.
  // A refusal too must therefore be decided on the current row. The operator stays empty in the
  // result, since a close does not fill it in.
  b->execute("UPDATE tbComm26 SET STATO = '1', DATAINIZ = '150326', ORAINIZ = '0800', DATAFIN = '150326' WHERE SQZ = $1", {sqz3});
  k.adesso = "0859";
  EXPECT_EQ(RegistraComandoTempi(*cn, ditta, "26", terza, k).rifiuto, 0);
  EXPECT_EQ(riga(sqz3), "2|150326|0800|0859||1|37.5");
  // Closed already: 306, on the row as it is.
  EXPECT_EQ(RegistraComandoTempi(*cn, ditta, "26", terza, k).rifiuto, 306);

  // Held by another workstation: refused at once, the row as it was.
  RigaTempi quarta;
  const qlonglong sqz4 = InserisciRigaTempi(*cn, ditta, n, &quarta);
  k.tipo = ComandoTempi::Inizio;
  {
    db::Transaction tb(*b);
    BloccaRighe(*b, b->DefaultDatabase(), "tbComm26", {"SQZ"}, "SQZ = $1", {sqz4});
    try {
      RegistraComandoTempi(*cn, ditta, "26", quarta, k);
      FAIL() << "a held row was written";
    } catch (const MorvoError& e) {
      EXPECT_EQ(e.nativeError(), 1222);
    }
  }
  EXPECT_EQ(riga(sqz4), "0||||||0");
  // The same copy is used again after the refusal: a failed command must leave it fit for a retry.
  // The start takes 08:59, the time still set in `k`.
  EXPECT_EQ(RegistraComandoTempi(*cn, ditta, "26", quarta, k).rifiuto, 0);
  EXPECT_EQ(riga(sqz4), "1|150326|0859||4||0");
}

}  // namespace
}  // namespace morvo::test
