// The engines of production engineering with no window: the checks and layouts given
// in numbers, the phase cost level, the calendars' days and weekends (all
// or nothing, one row a day whoever marks it), the deletions and their refusals, the
// searches, and the pages of the badges.
#include <gtest/gtest.h>

#include <QDate>
#include <QThread>

#include "core/engine/MdLock.h"
#include "engineering/engine/MdBadge.h"
#include "engineering/engine/MdCalend.h"
#include "engineering/engine/MdCentri.h"
#include "engineering/engine/MdOperat.h"
#include "engineering/engine/MdSchede.h"
#include "engineering/engine/MdStdImpProd.h"
#include "platform/db/Pool.h"
#include "platform/db/Transaction.h"
#include "tests/support/MotoreTest.h"

namespace morvo::test {
namespace {

// Runs the engineering engines against the ARTICOLI and PRODUZ connections and checks what they
// return as well as what they leave in the tables. The fixture opens both connections and fills
// the company context that many engine calls take; its helpers insert work centres and phases
// directly by SQL, so that a test controls its starting rows. The layout tests need no rows from
// the database: they build their input in memory and compare text, cells or page elements. The
// badge tests derive from the same fixture and add helpers that pick page elements by type. Tests
// that need a conflict open further connections of their own.
class IngegneriaMotoreTest : public MotoreDbTest {
 protected:
  // The base set-up runs first because connect() comes from it. Later expectations rest on the
  // values given here: NUOVO is the description of a new calendar and a new operator, 24 makes the
  // working year 2024, and the two paths combine into the pictures folder of the photo test.
  void SetUp() override {
    MotoreDbTest::SetUp();
    art = connect("ARTICOLI");
    prod = connect("PRODUZ");
    ditta.CnfAutoCdA = "NUOVO";
    ditta.AnnoSfx = "24";
    ditta.FmtData = "ddmmyy";
    ditta.CodIso = "IT";
    ditta.PathCondiv = "C:\\MORVOW\\CONDIVISA\\";
    ditta.PathDitta = "C:\\MORVOW\\DITTE\\DITTA001\\";
  }
  // Undoes SetUp in reverse: the fixture's own connections are dropped, then the pool is drained,
  // and the base tears down last.
  void TearDown() override {
    art.reset();
    prod.reset();
    db::DrainPool();
    MotoreDbTest::TearDown();
  }
  // Reads the first cell as a number. A NULL there would also read as 0, so it suits count(*)
  // queries, which always return a figure.
  int conta(db::Connection& cn, const QString& sql, const QVariantList& p = {}) { return cn.execute(sql, p).value(0, 0).toInt(); }
  // Inserts a centre whose costs fill COSTOL1 upwards, one column per list entry, and returns its
  // generated code. A null entry stores NULL, which the level tests tell apart from a cost of 0;
  // columns past the end of the list are left out of the INSERT.
  int centro(const QVariantList& costs, const QString& desc = "CENTRO") {
    QStringList cols{"DESCRIZION", "UNITA_MIS1"}, marks{"$1", "$2"};
    QVariantList values{desc, "ORE"};
    for (int i = 0; i < costs.size(); ++i) {
      cols << QString("COSTOL%1").arg(i + 1);
      values << costs[i];
      // The value is appended before its mark is made, so the size of the list is already the
      // parameter's number: the first cost is the third value and gets $3.
      marks << QString("$%1").arg(values.size());
    }
    return art->execute(QString("INSERT INTO tbCC (%1) VALUES (%2) RETURNING CODICE").arg(cols.join(", "), marks.join(", ")), values)
        .value(0, 0)
        .toInt();
  }
  // One phase row alone, on its own recordset.
  std::unique_ptr<db::Recordset> fase(int sheet, int centre, int level, double cost) {
    // SQZ identifies the single phase, while CODICE is shared by the phases of a sheet. Selecting
    // by SQZ keeps the recordset to one row even when a test gives a sheet two phases.
    const int sqz = art->execute("INSERT INTO tbFass (CODICE, CODICE_CC, NUMLAV_CC, COSTUNIT_CC) VALUES ($1, $2, $3, $4) RETURNING SQZ",
                                 {sheet, centre, level, cost})
                        .value(0, 0)
                        .toInt();
    auto rs = std::make_unique<db::Recordset>();
    rs->OpenParams("SELECT * FROM tbFass WHERE SQZ = $1", {sqz}, info("ARTICOLI"));
    return rs;
  }
  // Reads the level and cost back from the table and not from the recordset, so it shows what was
  // really stored: level 3 at cost 33 reads "3|33". If either column were NULL the concatenation
  // would be NULL and the text empty.
  QString livello(int sqz) {
    return art->execute("SELECT NUMLAV_CC || '|' || COSTUNIT_CC FROM tbFass WHERE SQZ = $1", {sqz}).value(0, 0).toString();
  }
  std::unique_ptr<db::Connection> art, prod;
  ContestoDitta ditta;
};

// ---- The checks and layouts in numbers -----------------------------------------------------

TEST_F(IngegneriaMotoreTest, TheLeavingWarningIsTheLastOfTypeCostAndUnitThatApplies) {
  // A null stands for a field never filled in, which the cases below keep apart from an empty text
  // and from a cost of 0.
  const QVariant none;
  // A later check overrides an earlier one: a blank type gives 467, a cost of 0 gives 468, a
  // missing unit gives 469. So an empty type with cost 0 and unit ORE ends at 468, not 467. A null
  // cost raises nothing, which is why TAGLIO with no cost and ORE gives 0, and a type of spaces
  // counts as blank.
  struct Caso {
    QVariant tipo, costo, unita;
    int avviso;
  } casi[] = {
      {none, none, none, 469},        {"TAGLIO", 5.0, "", 469},      {"", 0.0, "ORE", 468},
      {none, none, "ORE", 467},       {"TAGLIO", 0.0, "ORE", 468},   {"TAGLIO", none, "ORE", 0},
      {"TAGLIO", 5.0, "ORE", 0},      {"   ", 5.0, "ORE", 467},      {"TAGLIO", 0.0, none, 469},
  };
  for (const Caso& c : casi)
    EXPECT_EQ(AvvisoCentro(c.tipo, c.costo, c.unita), c.avviso) << c.tipo.toString().toStdString() << "/" << c.costo.toString().toStdString()
                                                               << "/" << c.unita.toString().toStdString();
}

// The line is the centre code right-aligned in 4 places, two spaces, the description cut or padded
// to 20, two more spaces, then the unit, with the quantity starting six places after the unit
// does. A centre of 0 prints as blanks, an empty unit still takes its room, and decimals use a
// comma.
TEST_F(IngegneriaMotoreTest, APhaseLineAlignsTheCentreDescriptionUnitAndQuantity) {
  struct Caso {
    QVariant centre;
    QVariant desc, unit, qty;
    QString line;
  } casi[] = {
      {7, "TAGLIO LASER FIBRA 4KW", "ORE", 0.5, "   7  TAGLIO LASER FIBRA 4  ORE   0,5"},
      {0, "ESTERNO", QVariant(), 2.0, "      ESTERNO                     2"},
      {1234, "X", "MQ", 12.25, "1234  X                     MQ    12,25"},
  };
  for (const Caso& c : casi) {
    db::Recordset rs;
    // The rows live in memory. Names, type numbers and cells correspond by position, so a column
    // added to one list must be added to the others.
    rs.OpenRows({"CODICE", "CODICE_CC", "DESCRIZ_CC", "UNITA_MIS1", "QUANT_CC"}, {23, 23, 25, 25, 701},
                {{1, c.centre, c.desc, c.unit, c.qty}}, "tbFass");
    rs.MoveFirst();
    QString text;
    Errore e;
    RigaArtDist1(text, rs, e);
    EXPECT_FALSE(e.presente());
    EXPECT_EQ(text, c.line);
  }
  // A column the row lacks: the error with its trail, the line as far as it came.
  db::Recordset part;
  part.OpenRows({"CODICE", "CODICE_CC", "DESCRIZ_CC"}, {23, 23, 25}, {{5, 7, "SALDATURA"}}, "tbFass");
  part.MoveFirst();
  QString text;
  Errore e;
  RigaArtDist1(text, part, e);
  EXPECT_TRUE(e.presente());
  // The 5 in brackets is the row's CODICE, so the trail tells which sheet the failing phase
  // belongs to.
  EXPECT_EQ(e.sezione, QString("Sect. RigaArtDist1() (5)"));
  // The text is filled as the columns are read: the 9 letters of SALDATURA are already padded to
  // 20 when the missing unit stops the line.
  EXPECT_EQ(text, QString("   7  SALDATURA           "));
}

TEST_F(IngegneriaMotoreTest, ACostLevelChangesThePhaseOnlyForANewLevel) {
  // The fourth cost is NULL on purpose, to give the failing case below a level without a cost. The
  // choice passed to ElabLavCentro counts from 0 and the stored level from 1, so choice 2 is level
  // 3 and reads COSTOL3.
  const int c = centro({10.0, 20.0, 33.0, QVariant()});
  auto rs = fase(1, c, 1, 10);
  const int sqz = rs->Value("SQZ").toInt();
  Errore e;
  // Level 3: its cost.
  ASSERT_EQ(ElabLavCentro(*art, 2, *rs, e), 0);
  EXPECT_EQ(livello(sqz), QString("3|33"));
  // The level the phase has changes nothing, even with the centre's cost changed since.
  art->execute("UPDATE tbCC SET COSTOL3 = 40 WHERE CODICE = $1", {c});
  ASSERT_EQ(ElabLavCentro(*art, 2, *rs, e), 0);
  EXPECT_EQ(livello(sqz), QString("3|33"));
  // No choice: nothing.
  ASSERT_EQ(ElabLavCentro(*art, -1, *rs, e), 0);
  EXPECT_EQ(livello(sqz), QString("3|33"));
  // A level never given a cost: the error, the row as it was.
  EXPECT_EQ(ElabLavCentro(*art, 3, *rs, e), -1);
  EXPECT_EQ(e.errore.number(), 94);
  EXPECT_EQ(e.sezione, QString("Sect. ElabLavCentro()"));
  EXPECT_EQ(livello(sqz), QString("3|33"));
  // The open recordset must keep level 3 as well as the table; otherwise a later save from it
  // could write the refused level.
  EXPECT_EQ(rs->Value("NUMLAV_CC").toInt(), 3);
  // A centre that is gone gives the level at cost 0.
  auto orphan = fase(1, 999, 1, 10);
  // A fresh error object, because e still carries the failure above.
  Errore e2;
  // Choice 4 is level 5. No centre has code 999, and that gives a cost of 0, unlike an existing
  // centre whose cost is NULL, which is an error.
  ASSERT_EQ(ElabLavCentro(*art, 4, *orphan, e2), 0);
  EXPECT_EQ(livello(orphan->Value("SQZ").toInt()), QString("5|0"));
}

// Columns run from 0 for Monday to 6 for Sunday, and the number of rows is the first column plus
// the days, divided by 7 and rounded up. August 2026 gives 5 + 31 = 36, so 6 rows; March 2024
// gives 4 + 31 = 35, which just fits in 5.
TEST_F(IngegneriaMotoreTest, MonthsOfTwentyEightToThirtyOneDaysFillFourToSixWeekRows) {
  struct Caso {
    int year, month, rows, firstColumn;
  } casi[] = {
      {2027, 2, 4, 0},  // 28 days from a Monday
      {2026, 2, 5, 6},  // 28 days from a Sunday
      {2024, 2, 5, 3},  // 29 days from a Thursday
      {2026, 4, 5, 2},  // 30 days from a Wednesday
      {2024, 3, 5, 4},  // 31 days from a Friday
      {2026, 8, 6, 5},  // 31 days from a Saturday
      {2026, 3, 6, 6},  // 31 days from a Sunday
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(QString("%1-%2").arg(c.year).arg(c.month).toStdString());
    const QVector<CellaMese> cells = CelleMese(c.year, c.month);
    // An assertion that stops the case, since first() and last() below need a list that is not
    // empty.
    ASSERT_EQ(cells.size(), QDate(c.year, c.month, 1).daysInMonth());
    EXPECT_EQ(cells.first().riga, 0);
    EXPECT_EQ(cells.first().colonna, c.firstColumn);
    EXPECT_EQ(cells.last().riga + 1, c.rows);
    // Every Sunday closes its row.
    for (const CellaMese& m : cells) EXPECT_EQ(m.colonna, QDate(c.year, c.month, m.giorno).dayOfWeek() - 1);
  }
}

// An accepted time has four digits, with or without a separator, hours up to 23 and minutes up to
// 59, and is stored with a point: both 08:30 and 0830 become 08.30. A missing digit refuses it,
// whether the text is short as in 8.3 or holds an underscore as in 07:3_.
TEST_F(IngegneriaMotoreTest, HoursMustBeTimesOfTheDay) {
  struct Caso {
    const char* typed;
    const char* stored;  // nullptr: refused
  } casi[] = {{"8.3", nullptr},    {"25.70", nullptr}, {"12.60", nullptr}, {"", nullptr},       {"ab:cd", nullptr},
              {"08:30", "08.30"}, {"0830", "08.30"}, {"23.59", "23.59"}, {"00.00", "00.00"}, {"07:3_", nullptr}};
  for (const Caso& c : casi) {
    QString stored;
    const bool ok = LeggiOra(QString::fromLatin1(c.typed), stored);
    EXPECT_EQ(ok, c.stored != nullptr) << c.typed;
    // The stored text is compared only after an acceptance; what a refusal leaves in it is not
    // fixed by this test.
    if (ok) EXPECT_EQ(stored, QString::fromLatin1(c.stored)) << c.typed;
  }
}

// Five is a least width, filled with leading zeros, and not a limit.
TEST_F(IngegneriaMotoreTest, TheBarCodeOfAnOperatorIsFiveDigitsAndALongerNumberWhole) {
  EXPECT_EQ(CodiceBarre(7), QString("00007"));
  EXPECT_EQ(CodiceBarre(12), QString("00012"));
  EXPECT_EQ(CodiceBarre(99999), QString("99999"));
  // Cut to five, 123456 would be 12345, another operator's code.
  EXPECT_EQ(CodiceBarre(123456), QString("123456"));
  EXPECT_NE(CodiceBarre(123456), CodiceBarre(12345));
}

// ---- Calendars ----------------------------------------------------------------------------------

TEST_F(IngegneriaMotoreTest, ANewCalendarHasTheDefaultHoursAndExactlyTheWorkingYearsWeekends) {
  const QVariant cal = NuovoCalendario(*prod, ditta);
  // The four hours follow the description with no separator: 08.30, 12.30, 14.00 and 18.00.
  EXPECT_EQ(prod->execute("SELECT DESCRIZION || ORAAM1 || ORAAM2 || ORAPM1 || ORAPM2 FROM tbCalend WHERE CODICE = $1", {cal}).value(0, 0).toString(),
            QString("NUOVO08.3012.3014.0018.00"));
  QStringList expected;
  // The expected days come from QDate alone, independent of the engine. 2024 has 52 Saturdays and
  // 52 Sundays, hence the 104 that other tests count.
  for (QDate d(2024, 1, 1); d.year() == 2024; d = d.addDays(1))
    if (d.dayOfWeek() >= 6) expected << d.toString("dd-MM-yy");
  // DATA is day-first text, so sorting it as it stands would put 01-06 before 02-03. Converting it
  // to a date gives the order in which the expected list was built.
  const db::Result r = prod->execute("SELECT CAST(DATA AS text), TIPO, ORAAM1 FROM tbCalendd WHERE CODICE = $1 ORDER BY to_date(CAST(DATA AS text), 'DD-MM-YY')",
                                     {cal});
  QStringList found;
  for (int i = 0; i < r.rows(); ++i) {
    found << r.text(i, 0);
    EXPECT_EQ(r.value(i, 1).toInt(), 1);
    EXPECT_EQ(r.text(i, 2), QString("08.30"));
  }
  EXPECT_EQ(found, expected);
  // Month first where the company writes dates so.
  EXPECT_EQ(TestoGiorno(QDate(2024, 3, 5), false), QString("05-03-24"));
  EXPECT_EQ(TestoGiorno(QDate(2024, 3, 5), true), QString("03-05-24"));
}

TEST_F(IngegneriaMotoreTest, MarkingAYearAgainReplacesItsDaysAndLeavesTheOtherYears) {
  const QVariant cal = NuovoCalendario(*prod, ditta);
  MarcaNonLavorativo(*prod, cal, "13-03-24");
  MarcaNonLavorativo(*prod, cal, "13-03-25");
  // The 104 weekend days plus the two marks. 13 March is a weekday in both 2024 and 2025, so
  // neither mark falls on a row that already exists.
  ASSERT_EQ(conta(*prod, "SELECT count(*) FROM tbCalendd WHERE CODICE = $1", {cal}), 106);
  EXPECT_EQ(ElabSD(*prod, cal, 2024, false), 104);
  EXPECT_EQ(conta(*prod, "SELECT count(*) FROM tbCalendd WHERE CODICE = $1 AND DATA = '13-03-24'", {cal}), 0);
  EXPECT_EQ(conta(*prod, "SELECT count(*) FROM tbCalendd WHERE CODICE = $1 AND DATA = '13-03-25'", {cal}), 1);
  // Another calendar's days stay too.
  EXPECT_EQ(conta(*prod, "SELECT count(*) FROM tbCalendd WHERE CODICE = 1"), 0);
}

TEST_F(IngegneriaMotoreTest, AMarkingThatFailsOnItsFiftiethDayLeavesTheYearAsItWas) {
  const QVariant cal = NuovoCalendario(*prod, ditta);
  // This weekday mark is not among the days ElabSD writes, so its survival shows that the removal
  // of the old days was undone along with the new inserts.
  MarcaNonLavorativo(*prod, cal, "13-03-24");
  const QString before =
      prod->execute("SELECT string_agg(CAST(DATA AS text), ',' ORDER BY DATA) FROM tbCalendd WHERE CODICE = $1", {cal}).value(0, 0).toString();
  auto admin = connect();
  // The counter and trigger come after the calendar is made, otherwise its own 104 inserts would
  // reach the fiftieth row and fail first. The trigger draws one number for each inserted row, so
  // the exception falls partway through ElabSD.
  admin->execute("CREATE SEQUENCE produz.prova_righe");
  admin->execute("CREATE FUNCTION produz.prova_cinquanta() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                 "IF nextval('produz.prova_righe') = 50 THEN RAISE EXCEPTION 'the fiftieth day'; END IF; RETURN NEW; END $$");
  admin->execute("CREATE TRIGGER prova_cinquanta BEFORE INSERT ON produz.tbCalendd FOR EACH ROW EXECUTE FUNCTION produz.prova_cinquanta()");
  EXPECT_THROW(ElabSD(*prod, cal, 2024, false), MorvoError);
  // The caller must get the connection back with no transaction open, or its next statements would
  // fall inside the failed one.
  EXPECT_FALSE(prod->inTransaction());
  const QString after =
      prod->execute("SELECT string_agg(CAST(DATA AS text), ',' ORDER BY DATA) FROM tbCalendd WHERE CODICE = $1", {cal}).value(0, 0).toString();
  EXPECT_EQ(after, before);
  EXPECT_TRUE(after.contains("13-03-24"));
}

TEST_F(IngegneriaMotoreTest, ADayIsMarkedOnceWhoeverMarksItAndAnOvertimeDayKeepsItsKind) {
  const QVariant cal = NuovoCalendario(*prod, ditta);
  MarcaNonLavorativo(*prod, cal, "13-03-24");
  MarcaNonLavorativo(*prod, cal, "13-03-24");
  EXPECT_EQ(conta(*prod, "SELECT count(*) FROM tbCalendd WHERE CODICE = $1 AND DATA = '13-03-24'", {cal}), 1);
  // Two workstations at once: A has marked the day and not committed yet; B marks it
  // too and finds A's row once A commits.
  auto a = connect("PRODUZ");
  auto b = connect("PRODUZ");
  // The explicit transaction keeps A's row uncommitted while the second thread starts. The thread
  // may reach its insert before or after the commit; in both orders one row must result and no
  // error.
  db::Transaction tx(*a);
  MarcaNonLavorativo(*a, cal, "14-03-24");
  QString failure;
  QThread* other = QThread::create([&] {
    // An exception must not leave the thread's function, so the failure is carried out as text. It
    // is read only after wait(), when the thread has finished writing it.
    try {
      MarcaNonLavorativo(*b, cal, "14-03-24");
    } catch (const MorvoError& e) {
      failure = e.description();
    }
  });
  other->start();
  // The commit has to come before the wait: if B is held up by A's uncommitted row, waiting first
  // would block both sides for good.
  tx.commit();
  other->wait();
  delete other;
  EXPECT_EQ(failure, QString());
  EXPECT_EQ(conta(*prod, "SELECT count(*) FROM tbCalendd WHERE CODICE = $1 AND DATA = '14-03-24'", {cal}), 1);
  // An overtime day stays overtime; a working day again loses its row.
  prod->execute("INSERT INTO tbCalendd (CODICE, DATA, TIPO) VALUES ($1, '15-03-24', 2)", {cal});
  MarcaNonLavorativo(*prod, cal, "15-03-24");
  EXPECT_EQ(TipoGiorno(*prod, cal, "15-03-24"), 2);
  MarcaLavorativo(*prod, cal, "15-03-24");
  // A type of 0 means that the day has no row, that is, an ordinary working day.
  EXPECT_EQ(TipoGiorno(*prod, cal, "15-03-24"), 0);
  // The month's days in one query.
  const QHash<int, int> days = GiorniMese(*prod, cal, 2024, 3, false);
  EXPECT_EQ(days.value(13), 1);
  EXPECT_EQ(days.value(2), 1);  // a Saturday
  // Tested with contains() because value() would give 0 for an absent day as well as for a stored
  // 0.
  EXPECT_FALSE(days.contains(15));
}

TEST_F(IngegneriaMotoreTest, CalendarOneTheOnlyOneAndOneAPlanNamesAreKept) {
  // Calendar 1 is refused by its number, with the same 119 that the last remaining calendar gets
  // at the end of this test.
  EXPECT_EQ(RifiutoCalendario(*prod, 1), 119);
  EXPECT_EQ(CancellaCalendario(*prod, 1), 119);
  const QVariant planned = NuovoCalendario(*prod, ditta);
  prod->execute("INSERT INTO tbPianoP (DESCRIZION1, CODCALEND) VALUES ('PIANO', $1)", {planned});
  EXPECT_EQ(RifiutoCalendario(*prod, planned), 47);
  // Refused in the deletion's own transaction too, with its days.
  EXPECT_EQ(CancellaCalendario(*prod, planned), 47);
  // All 104 weekend days are still there, so the refusal left nothing half deleted.
  EXPECT_EQ(conta(*prod, "SELECT count(*) FROM tbCalendd WHERE CODICE = $1", {planned}), 104);
  const QVariant free = NuovoCalendario(*prod, ditta);
  EXPECT_EQ(CancellaCalendario(*prod, free), 0);
  EXPECT_EQ(conta(*prod, "SELECT count(*) FROM tbCalend WHERE CODICE = $1", {free}), 0);
  EXPECT_EQ(conta(*prod, "SELECT count(*) FROM tbCalendd WHERE CODICE = $1", {free}), 0);
  // The only calendar left stays.
  prod->execute("DELETE FROM tbPianoP");
  // With the plan's row gone, the refusal 47 no longer applies, and the 119 below comes from this
  // being the last calendar.
  prod->execute("DELETE FROM tbCalend WHERE CODICE <> $1", {planned});
  EXPECT_EQ(RifiutoCalendario(*prod, planned), 119);
  // A description keeps 20 characters; calendar 1 keeps its own.
  DescrizioneCalendario(*prod, planned, "TURNO PRODUZIONE ESTIVO 2");
  EXPECT_EQ(prod->execute("SELECT DESCRIZION FROM tbCalend WHERE CODICE = $1", {planned}).value(0, 0).toString(), QString("TURNO PRODUZIONE EST"));
}

// ---- Work centres and sheets ------------------------------------------------------------------

TEST_F(IngegneriaMotoreTest, ACentreAPhaseNamesIsKeptAndAFreeOneGoesLeavingItsCustomers) {
  const int used = centro({10.0}), free = centro({12.0});
  const QVariant sheet = NuovaScheda(*art, "150324");
  fase(sheet.toInt(), used, 1, 10);
  const EsitoCancCentro kept = CancellaCentro(*art, used);
  EXPECT_EQ(kept.rifiuto, 466);
  // Besides the number, the refusal names the sheet whose phase uses the centre.
  EXPECT_EQ(kept.scheda, sheet);
  EXPECT_EQ(conta(*art, "SELECT count(*) FROM tbCC WHERE CODICE = $1", {used}), 1);
  NuovaRigaCliente(*art, free);
  EXPECT_EQ(CancellaCentro(*art, free).rifiuto, 0);
  EXPECT_EQ(conta(*art, "SELECT count(*) FROM tbCC WHERE CODICE = $1", {free}), 0);
  // The customer row in tbCCSc deliberately outlives its centre; a cascading delete would break
  // this expectation.
  EXPECT_EQ(conta(*art, "SELECT count(*) FROM tbCCSc WHERE CODICE = $1", {free}), 1);
}

TEST_F(IngegneriaMotoreTest, ASheetGoesWithItsPhasesUnlessABillNamesItOrAPhaseIsHeld) {
  const int c = centro({10.0});
  const QVariant sheet = NuovaScheda(*art, "150324");
  // The third date is an empty text and not NULL, since a NULL would empty the whole
  // concatenation.
  EXPECT_EQ(art->execute("SELECT DATAI || '|' || DATAC || '|' || DATAU FROM tbFas WHERE CODICE = $1", {sheet}).value(0, 0).toString(),
            QString("150324|150324|"));
  // Two phases, so that the lock below can hold the second while the first is free.
  auto first = fase(sheet.toInt(), c, 1, 10);
  auto second = fase(sheet.toInt(), c, 1, 10);
  // A bill of materials given the sheet keeps it.
  art->execute("INSERT INTO tbDist (CODICE, CODSCH) VALUES ('PRODOTTO', $1)", {sheet});
  EXPECT_EQ(RifiutoScheda(*art, sheet).distinta, QString("PRODOTTO"));
  const EsitoCancScheda named = CancellaScheda(*art, sheet);
  EXPECT_EQ(named.rifiuto, 465);
  EXPECT_EQ(conta(*art, "SELECT count(*) FROM tbFass WHERE CODICE = $1", {sheet}), 2);
  // The bill goes first, so that what stops the next attempt is the lock and not refusal 465.
  art->execute("DELETE FROM tbDist");
  // Another session holds the second phase: nothing goes.
  auto holder = connect("ARTICOLI");
  // The key is made from the lower-case table name and the phase's SQZ, and must match the one the
  // deletion asks for. The lock belongs to the session and lasts until it is released below, with
  // no transaction needed.
  holder->execute("SELECT pg_advisory_lock(morvo.record_key('articoli.tbfass', CAST($1 AS text)))", {second->Value("SQZ")});
  EXPECT_THROW(CancellaScheda(*art, sheet), MorvoError);
  // Both phases remain, including the one nobody held: the deletion takes everything or nothing.
  EXPECT_EQ(conta(*art, "SELECT count(*) FROM tbFass WHERE CODICE = $1", {sheet}), 2);
  EXPECT_EQ(conta(*art, "SELECT count(*) FROM tbFas WHERE CODICE = $1", {sheet}), 1);
  holder->execute("SELECT pg_advisory_unlock_all()");
  EXPECT_EQ(CancellaScheda(*art, sheet).rifiuto, 0);
  EXPECT_EQ(conta(*art, "SELECT count(*) FROM tbFass WHERE CODICE = $1", {sheet}), 0);
  EXPECT_EQ(conta(*art, "SELECT count(*) FROM tbFas WHERE CODICE = $1", {sheet}), 0);
}

TEST_F(IngegneriaMotoreTest, SearchesFindTheTypedTextAsItselfWhateverApostrophe) {
  // The look-alikes come first: a wildcard would find them.
  const int fifty = centro({1.0}, "500 LASER"), percent = centro({1.0}, "50% LASER");
  // An unescaped underscore stands for any one character, so A_ would match AXB, which has the
  // lower code.
  const int axb = centro({1.0}, "AXB"), under = centro({1.0}, "A_B");
  // The stored text has the typographic apostrophe U+2019, while the search below types the plain
  // one.
  const int apostrophe = centro({1.0}, QString("L") + QChar(0x2019) + "OFFICINA");
  (void)fifty;
  (void)axb;
  // The text is sought anywhere in the description, ignoring case, and the first match is
  // returned: laser is in both 500 LASER and 50% LASER and gives the first. No match gives a null
  // value.
  struct Caso {
    const char* typed;
    QVariant found;
  } casi[] = {{"50%", percent}, {"A_", under}, {"L'OFF", apostrophe}, {"laser", fifty}, {"NESSUNO", QVariant()}};
  for (const Caso& c : casi) EXPECT_EQ(PrimoCentro(*art, false, QString::fromUtf8(c.typed)), c.found) << c.typed;
  // With true the typed text is taken as the centre's code instead of its description.
  EXPECT_EQ(PrimoCentro(*art, true, QString::number(under)), QVariant(under));
  // Operators and sheets the same way.
  art->execute("INSERT INTO tbOperat (NOMINATIVO) VALUES ('ROSSI 1000'), ('ROSSI 100_')");
  // ROSSI 1000 was inserted first, so an underscore read as a wildcard would return it instead.
  EXPECT_EQ(art->execute("SELECT NOMINATIVO FROM tbOperat WHERE CODICE = $1", {PrimoOperatore(*art, "100_")}).value(0, 0).toString(),
            QString("ROSSI 100_"));
  const QVariant op = NuovoOperatore(*art, ditta);
  EXPECT_EQ(art->execute("SELECT NOMINATIVO FROM tbOperat WHERE CODICE = $1", {op}).value(0, 0).toString(), QString("NUOVO"));
}

// ---- Badges -------------------------------------------------------------------------------------

class BadgeTest : public IngegneriaMotoreTest {
 protected:
  // Codes run from 1 to n and the photo is left empty, so pages made from this list have no photo
  // element.
  static QVector<OperatoreBadge> operatori(int n) {
    QVector<OperatoreBadge> v;
    for (int i = 1; i <= n; ++i) v.append({i, QString("OPERATORE %1").arg(i), QString()});
    return v;
  }
  // The word Pagina matters to the list test, which recognises the page numbers by it.
  static TestiBadge testi() { return {"BADGE", "CODICI", "Pagina", "Data", "Codice Nominativo"}; }
  // The pointers refer to elements inside the page, so the page must outlive the result and its
  // list must not change meanwhile. Passing a temporary page would leave them dangling.
  static QVector<const ElementoBadge*> di(const PaginaBadge& p, ElementoBadge::Tipo t) {
    QVector<const ElementoBadge*> v;
    for (const ElementoBadge& e : p.elementi)
      if (e.tipo == t) v.append(&e);
    return v;
  }
};

TEST_F(BadgeTest, EightOperatorsFillTwoPagesOfBadgesOnLines5_18_31_44) {
  ImpostazioniBC bc;
  // The settings give the symbol's size in inches, while the page elements use 1440 units to the
  // inch.
  bc.larghezza = 1.5;
  bc.altezza = 0.5;
  const QVector<PaginaBadge> pages = ImpaginaBadge(operatori(8), "MORVO DEMO", bc, true, testi(), "15-03-24", ditta);
  ASSERT_EQ(pages.size(), 2);
  for (const PaginaBadge& p : pages) {
    QVector<double> lines;
    for (const ElementoBadge& e : p.elementi)
      if (e.tipo == ElementoBadge::Testo && e.testo == "MORVO DEMO") lines << e.y / 240;
    // A line is 240 units high and a badge starts every 13 lines, four to a page. The positions
    // are whole multiples of 240, so the division is exact and the doubles can be compared for
    // equality.
    EXPECT_EQ(lines, (QVector<double>{5, 18, 31, 44}));
    EXPECT_EQ(di(p, ElementoBadge::Simbolo).size(), 4);
    EXPECT_EQ(di(p, ElementoBadge::Cornice).size(), 4);
    EXPECT_TRUE(di(p, ElementoBadge::Foto).isEmpty());
  }
  // The first badge: its symbol 1.5 x 0.5 inches on line 10, its frame around it.
  const ElementoBadge* s = di(pages[0], ElementoBadge::Simbolo).first();
  EXPECT_EQ(QString("%1 %2 %3 %4 %5").arg(s->x).arg(s->y).arg(s->w).arg(s->h).arg(s->testo), QString("720 2400 2160 720 00001"));
  const ElementoBadge* f = di(pages[0], ElementoBadge::Cornice).first();
  EXPECT_EQ(QString("%1 %2 %3 %4").arg(f->x).arg(f->y).arg(f->x + f->w).arg(f->y + f->h), QString("480 960 5520 3840"));
  // The symbol's text just below it, in the printer's own font.
  bool under = false;
  for (const ElementoBadge& e : pages[0].elementi)
    if (e.tipo == ElementoBadge::Testo && !e.courier && e.testo == "00001" && e.x == 720 && e.y == 2400 + 720) under = true;
  EXPECT_TRUE(under);
}

TEST_F(BadgeTest, FifteenOperatorsFillThreeListPagesOfSevenSevenAndOne) {
  // The false asks for the list instead of badges.
  const QVector<PaginaBadge> pages = ImpaginaBadge(operatori(15), QString(), ImpostazioniBC(), false, testi(), "15-03-24", ditta);
  ASSERT_EQ(pages.size(), 3);
  QVector<int> rows;
  QStringList numbers;
  for (const PaginaBadge& p : pages) {
    rows << int(di(p, ElementoBadge::Simbolo).size());
    for (const ElementoBadge& e : p.elementi)
      if (e.tipo == ElementoBadge::Testo && e.testo.startsWith("Pagina")) numbers << e.testo;
    EXPECT_TRUE(di(p, ElementoBadge::Cornice).isEmpty());
  }
  EXPECT_EQ(rows, (QVector<int>{7, 7, 1}));
  EXPECT_EQ(numbers, (QStringList{"Pagina 1", "Pagina 2", "Pagina 3"}));
  QVector<double> lines;
  for (const ElementoBadge* s : di(pages[0], ElementoBadge::Simbolo)) lines << s->y / 240;
  // Seven rows, 8 lines apart: 7 + 6 x 8 = 55 is the last.
  EXPECT_EQ(lines, (QVector<double>{7, 15, 23, 31, 39, 47, 55}));
  // Operator 7 is 00007 on the list as on his badge.
  EXPECT_EQ(di(pages[0], ElementoBadge::Simbolo)[6]->testo, QString("00007"));
  const QVector<PaginaBadge> badge = ImpaginaBadge(operatori(7), "X", ImpostazioniBC(), true, testi(), "15-03-24", ditta);
  // Badges go four to a page, so operator 7 is the third on the second page, at index 2.
  EXPECT_EQ(di(badge[1], ElementoBadge::Simbolo)[2]->testo, QString("00007"));
  // No operators, no pages.
  EXPECT_TRUE(ImpaginaBadge({}, "X", ImpostazioniBC(), true, testi(), "15-03-24", ditta).isEmpty());
}

TEST_F(BadgeTest, ThePhotoIsThePathKeptOrANameInThePicturesFolderAndTheSettingsComeFromTheirFirstRow) {
  // A bare name is joined to the shared folder, the last folder of the company's path and
  // IMMAGINI; a name with its own path is kept as it is, and one of spaces counts as no photo.
  EXPECT_EQ(FotoOperatore(ditta, "rossi.jpg"), QString("C:\\MORVOW\\CONDIVISA\\DITTA001\\IMMAGINI\\rossi.jpg"));
  EXPECT_EQ(FotoOperatore(ditta, "D:\\FOTO\\rossi.jpg"), QString("D:\\FOTO\\rossi.jpg"));
  EXPECT_EQ(FotoOperatore(ditta, "  "), QString());
  const QVector<PaginaBadge> pages =
      ImpaginaBadge({{3, "VERDI", "verdi.png"}}, "X", ImpostazioniBC(), true, testi(), "15-03-24", ditta);
  ASSERT_EQ(di(pages[0], ElementoBadge::Foto).size(), 1);
  const ElementoBadge* f = di(pages[0], ElementoBadge::Foto).first();
  // The photo's right edge is 3240 + 2160 = 5400 and its bottom 1200 + 2400 = 3600, both inside
  // the badge frame that ends at 5520 and 3840.
  EXPECT_EQ(QString("%1 %2 %3 %4").arg(f->x).arg(f->y).arg(f->w).arg(f->h), QString("3240 1200 2160 2400"));
  // Settings: the defaults without a row, the first row's values, a blank value's default.
  ImpostazioniBC none = LeggiImpostazioniBC(*prod);
  EXPECT_EQ(none.stile, 20);
  // The second row differs from the first in every column, so reading the wrong one would show.
  // The NULL height checks that a default replaces a single missing value without discarding the
  // rest of the row.
  prod->execute("INSERT INTO tbBC (STILE, LARGH, ALTEZ) VALUES (8, 2, NULL), (58, 1, 1)");
  const ImpostazioniBC first = LeggiImpostazioniBC(*prod);
  EXPECT_EQ(first.stile, 8);
  EXPECT_EQ(first.larghezza, 2.0);
  EXPECT_EQ(first.altezza, ImpostazioniBC().altezza);
  // The operators read by number: one of them, or all.
  art->execute("INSERT INTO tbOperat (NOMINATIVO, PATHH) VALUES ('A', 'a.png'), ('B', NULL)");
  EXPECT_EQ(LeggiOperatoriBadge(*art, 0).size(), 2);
  // Code 0 asks for all operators. The last of them must be B, so this line also relies on the
  // rows coming in the order of their codes.
  const QVector<OperatoreBadge> one = LeggiOperatoriBadge(*art, LeggiOperatoriBadge(*art, 0).last().codice);
  ASSERT_EQ(one.size(), 1);
  EXPECT_EQ(one.first().nominativo, QString("B"));
  // A code that does not exist gives an empty list and does not fall back to all operators.
  EXPECT_TRUE(LeggiOperatoriBadge(*art, 99999).isEmpty());
}

}  // namespace
}  // namespace morvo::test
