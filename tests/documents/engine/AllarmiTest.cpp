// The deadline alarms: which kinds of alarm fall within the window of days around
// today, every date compared as a date with the bounds included.
#include <gtest/gtest.h>

#include <functional>

#include "core/engine/ContestoDitta.h"
#include "core/engine/Globals.h"
#include "documents/engine/MdAllarmi.h"
#include "tests/support/MotoreTest.h"

using namespace morvo;

namespace {

// Each test stores alarm settings and dated rows in the test database, runs AllarmCnt for a chosen
// day and compares the raised flags with a list of indices. The day is passed in, so no result
// depends on the clock. The tables are the shared state: svuota empties the dated ones and
// impostazioni replaces the settings row, and both come before the rows a case adds. The flags
// come back in EsitoAllarmi, which indici turns into a list that can be compared.
class AllarmiTest : public test::MotoreDbTest {
 public:
  // The settings row: on, the window, every group switched on.
  void impostazioni(int onoff, int ritardo, bool avanti) {
    // The old row goes first, so that the table holds a single settings row and a test can change
    // the window halfway by calling this again. The personal alarms in tbAllarm1 stay as they are.
    eseguiIn("XIMPOSTAZ", "DELETE FROM tbAllarm");
    eseguiIn("XIMPOSTAZ", "INSERT INTO tbAllarm (ONOFF, RITARDO, PIUMENO, SCADFIS, SCADPERS, ORDCLI, ORDFOR, SCADVEND, SCADACQ, SALVDAT) "
                          "VALUES ($1, $2, $3, 1, 1, 1, 1, 1, 1, 1)",
             {onoff, ritardo, avanti ? 1 : 0});
  }
  // The settings row in tbAllarm is not touched here. Detail rows are deleted before the headers
  // they refer to by NUMERO_DOC.
  void svuota() {
    for (const char* t : {"tbSosp", "tbSospA", "tbScadd", "tbScad"}) eseguiIn("ANNI", QString("DELETE FROM ") + t);
    // The row of tbConf1 is kept and only its date is cleared, because the backup test sets that
    // date with an UPDATE, which would change nothing in an empty table.
    eseguiIn("ANNI", "UPDATE tbConf1 SET SALVDATA = NULL");
    for (const char* t : {"tbMovvOC", "tbMovOC", "tbMovvOF", "tbMovOF"}) eseguiIn("MOVIMENT", QString("DELETE FROM ") + t);
    eseguiIn("XIMPOSTAZ", "DELETE FROM tbAllarm1");
  }
  // Six digits without separators: 14 June 2024 becomes "140624". Texts of this form do not sort
  // in date order.
  static QString ggmmaa(const QDate& d) { return d.toString("ddMMyy"); }
  // Instalments carry their date with slashes, "17/06/24", unlike the other tables, so both forms
  // of date get read.
  void rata(const char* table, const QDate& d) {
    eseguiIn("ANNI", QString("INSERT INTO %1 (CNT, NUMERO, DATA_SCAD) VALUES ('V', 1, $1)").arg(table), {d.toString("dd/MM/yy")});
  }
  // The header goes in first because the database assigns its NUMERO_DOC, which the row then
  // needs. The due date sits on the row and the fulfilled mark, RUNDOC, on the header.
  void riga(const char* kind, const QDate& d, int rundoc = 0) {
    const QString h = QString("tbMov") + kind, r = QString("tbMovv") + kind;
    const QVariant doc = valoreIn("MOVIMENT", QString("INSERT INTO %1 (RUNDOC) VALUES ($1) RETURNING NUMERO_DOC").arg(h), {rundoc});
    eseguiIn("MOVIMENT", QString("INSERT INTO %1 (NUMERO_DOC, DATACONS) VALUES ($1, $2)").arg(r), {doc, ggmmaa(d)});
  }
  // The category is on the header and the date on the detail row, joined by the number the first
  // INSERT returns.
  void scadenza(const char* categoria, const QDate& d) {
    const QVariant n = valoreIn("ANNI", "INSERT INTO tbScad (CATEGORIA) VALUES ($1) RETURNING NUMERO_DOC", {categoria});
    eseguiIn("ANNI", "INSERT INTO tbScadd (NUMERO_DOC, DATA) VALUES ($1, $2)", {n, ggmmaa(d)});
  }
  // The catalogs come from the globals even when another company is passed, so a test can change
  // the company's folder and still read the same tables.
  EsitoAllarmi esegui(const QDate& oggi, const ContestoDitta& d = ContestoDaGlobali()) {
    auto cn = connect("XIMPOSTAZ");
    return AllarmCnt(*cn, d, oggi, CataloghiAllarmi::Di(ContestoDaGlobali()));
  }
  // The indices come out in ascending order, so the expected lists must be written that way too.
  static QList<int> indici(const EsitoAllarmi& e) {
    QList<int> l;
    for (int i = 0; i < kAllarmi; ++i)
      if (e.trovati[i]) l << i;
    return l;
  }
};

// Looking 7 days ahead from 14 June covers 14 to 21 June: the 21st counts, the 13th and the 24th
// do not. Looking back 5 covers 9 to 14 June. Fiscal and personal deadlines return every year, so
// 16 June 2019 counts as 16 June 2024.
TEST_F(AllarmiTest, EachGroupFallsWithinItsWindowAsADate) {
  const QDate t(2024, 6, 14);
  struct Caso {
    const char* what;
    QDate oggi;
    int ritardo;
    bool avanti;
    // A function and not ready data, because the rows must be inserted inside the loop, after
    // svuota has emptied the tables.
    std::function<void(AllarmiTest*)> dati;
    QList<int> attesi;
  } casi[] = {
      {"instalment in 3 days, ahead 7", t, 7, true, [&](AllarmiTest* x) { x->rata("tbSosp", t.addDays(3)); }, {4}},
      {"instalment in 10 days, ahead 7", t, 7, true, [&](AllarmiTest* x) { x->rata("tbSosp", t.addDays(10)); }, {}},
      {"instalment on the last day of the window", t, 7, true, [&](AllarmiTest* x) { x->rata("tbSosp", t.addDays(7)); }, {4}},
      {"instalment yesterday, ahead", t, 7, true, [&](AllarmiTest* x) { x->rata("tbSosp", t.addDays(-1)); }, {}},
      {"purchase instalment today", t, 7, true, [&](AllarmiTest* x) { x->rata("tbSospA", t); }, {5}},
      {"instalment of 2 January seen on 28 December", QDate(2024, 12, 28), 7, true,
       [](AllarmiTest* x) { x->rata("tbSosp", QDate(2025, 1, 2)); }, {4}},
      // As texts "201224" lies between "010125" and "150125"; as dates it does not.
      {"instalment of December outside a January window", QDate(2025, 1, 1), 14, true,
       [](AllarmiTest* x) { x->rata("tbSosp", QDate(2024, 12, 20)); }, {}},
      {"customer order row due two days ago, back 5", t, 5, false, [&](AllarmiTest* x) { x->riga("OC", t.addDays(-2)); }, {2}},
      {"supplier order row due five days ago, back 5", t, 5, false, [&](AllarmiTest* x) { x->riga("OF", t.addDays(-5)); }, {3}},
      {"a fulfilled order's row", t, 5, false, [&](AllarmiTest* x) { x->riga("OC", t.addDays(-2), 1); }, {}},
      {"order row due in two days, looking back", t, 5, false, [&](AllarmiTest* x) { x->riga("OC", t.addDays(2)); }, {}},
      {"fiscal deadline of an earlier year on 16 June", t, 7, true, [](AllarmiTest* x) { x->scadenza("F", QDate(2019, 6, 16)); }, {0}},
      {"personal deadline", t, 7, true, [](AllarmiTest* x) { x->scadenza("P", QDate(2020, 6, 20)); }, {1}},
      {"29 February counts on 28 February", QDate(2023, 2, 25), 3, true,
       [](AllarmiTest* x) { x->scadenza("F", QDate(2020, 2, 29)); }, {0}},
      {"29 February in a leap year is outside a window ending on the 28th", QDate(2024, 2, 25), 3, true,
       [](AllarmiTest* x) { x->scadenza("F", QDate(2020, 2, 29)); }, {}},
      {"a deadline of early January across the year's end", QDate(2024, 12, 30), 5, true,
       [](AllarmiTest* x) { x->scadenza("F", QDate(2020, 1, 2)); }, {0}},
  };
  for (const Caso& c : casi) {
    svuota();
    impostazioni(1, c.ritardo, c.avanti);
    c.dati(this);
    const EsitoAllarmi e = esegui(c.oggi);
    EXPECT_EQ(indici(e), c.attesi) << c.what;
    // Each case raises one kind of alarm at most, so the count can only be 0 or 1.
    EXPECT_EQ(e.conta, c.attesi.isEmpty() ? 0 : 1) << c.what;
  }
}

TEST_F(AllarmiTest, TheBackupIsTheFirstCompanysOnly) {
  const QDate t(2024, 6, 14);
  impostazioni(1, 7, true);
  eseguiIn("ANNI", "UPDATE tbConf1 SET SALVDATA = $1", {ggmmaa(t.addDays(3))});
  // The rest of the test means something only if the test company's folder is the first one, so
  // this is checked before anything else.
  ASSERT_TRUE(ContestoDaGlobali().PathDitta.endsWith("001\\"));
  EXPECT_EQ(indici(esegui(t)), QList<int>({6}));
  ContestoDitta d = ContestoDaGlobali();
  // Only the folder differs from the call above: date, window and tables are the same, so the
  // alarm can disappear for no other reason.
  d.PathDitta = "C:\\MORVOW\\DITTE\\DITTA002\\";
  EXPECT_TRUE(indici(esegui(t, d)).isEmpty());
  // A backup planned further off than the window.
  eseguiIn("ANNI", "UPDATE tbConf1 SET SALVDATA = $1", {ggmmaa(t.addDays(8))});
  // The window ends on 21 June and the backup is now planned for the 22nd, one day too late.
  EXPECT_TRUE(indici(esegui(t)).isEmpty());
}

TEST_F(AllarmiTest, PersonalAlarmsAndTheMainSwitch) {
  const QDate t(2024, 6, 14);
  impostazioni(1, 7, true);
  eseguiIn("XIMPOSTAZ", "INSERT INTO tbAllarm1 (ONOFF, RITARDO, DATASCAD) VALUES (1, 1, $1)", {ggmmaa(t)});
  EsitoAllarmi e = esegui(t);
  EXPECT_EQ(indici(e), QList<int>({7}));
  EXPECT_EQ(e.conta, 1);
  rata("tbSosp", t.addDays(1));
  e = esegui(t);
  // The personal alarm stays raised beside the instalment of 15 June, and the count follows the
  // number of kinds raised.
  EXPECT_EQ(indici(e), QList<int>({4, 7}));
  EXPECT_EQ(e.conta, 2);
  // A window of 0 days: only the personal alarms.
  impostazioni(1, 0, true);
  EXPECT_EQ(indici(esegui(t)), QList<int>({7}));
  // Alarms off: nothing, not even the personal ones.
  impostazioni(0, 7, true);
  e = esegui(t);
  EXPECT_TRUE(indici(e).isEmpty());
  EXPECT_EQ(e.conta, 0);
  // Looking back, a personal alarm of tomorrow is skipped; one of two days ago with
  // a window of its own of 2 is raised ((2 - 1) < 2).
  svuota();
  impostazioni(1, 7, false);
  // The row's own window of 5 days would reach tomorrow, so it is the backward direction that
  // excludes it.
  eseguiIn("XIMPOSTAZ", "INSERT INTO tbAllarm1 (ONOFF, RITARDO, DATASCAD) VALUES (1, 5, $1)", {ggmmaa(t.addDays(1))});
  EXPECT_TRUE(indici(esegui(t)).isEmpty());
  eseguiIn("XIMPOSTAZ", "INSERT INTO tbAllarm1 (ONOFF, RITARDO, DATASCAD) VALUES (1, 2, $1)", {ggmmaa(t.addDays(-2))});
  // Tomorrow's row is still in the table, so this alarm comes from the row of two days ago alone.
  EXPECT_EQ(indici(esegui(t)), QList<int>({7}));
  // Switched off rows and no settings row at all.
  eseguiIn("XIMPOSTAZ", "UPDATE tbAllarm1 SET ONOFF = 0");
  EXPECT_TRUE(indici(esegui(t)).isEmpty());
  eseguiIn("XIMPOSTAZ", "DELETE FROM tbAllarm");
  EXPECT_TRUE(indici(esegui(t)).isEmpty());
}

}  // namespace
