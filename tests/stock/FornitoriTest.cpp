// The supplier conditions of an article as computations and operations: the net
// prices of the lists through their shown values, the threshold order, the list of a
// quantity, what the article takes from its main supplier, and the main supplier,
// the new row and the deletion on the database, with a second workstation.
#include <gtest/gtest.h>

#include <QFile>

#include "core/engine/ContestoDitta.h"
#include "core/engine/MdConn.h"
#include "core/engine/Globals.h"
#include "platform/db/Pool.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "stock/engine/MdFornitori.h"
#include "tests/stock/PrezziTest.h"

using namespace morvo;

namespace {

// A supplier row on the client: the four lists and the dates.
std::shared_ptr<db::Recordset> rigaLibera(const QVariantMap& values) {
  // The columns are built from ColonnaListino, the same naming the code under test uses. It
  // returns an empty name where a list has no such part, and those are skipped so that the row
  // gets no nameless column.
  QStringList names{"DATA", "DATA1"};
  for (int k = 1; k <= 4; ++k)
    for (ParteListino p : {ParteListino::Soglia, ParteListino::Lordo, ParteListino::Sconto1, ParteListino::Sconto2, ParteListino::Sconto3,
                           ParteListino::Netto})
      if (!ColonnaListino(k, p).isEmpty()) names << ColonnaListino(k, p);
  QVector<unsigned> types;
  QVector<QVariant> row;
  for (const QString& n : names) {
    // 25 and 701 are PostgreSQL's type OIDs for text and float8. Both date columns start with DATA
    // and are text; the other columns are numbers.
    const bool text = n.startsWith("DATA");
    types << (text ? 25u : 701u);
    // A column the test doesn't name gets an empty text or 0.0, never null. A test that needs a
    // null discount has to set it afterwards.
    row << values.value(n, text ? QVariant(QString()) : QVariant(0.0));
  }
  auto rs = std::make_shared<db::Recordset>();
  rs->OpenRows(names, types, {row}, "tbArtForn");
  return rs;
}

TEST(NettoListinoTest, EachStepIsReadBackAsTheFieldShowsIt) {
  // The discounts apply one after the other, each to the rounded result of the step before: 100
  // less 10 is 90, less 5 is 85.50, less 2 is 83.79. Adding them up to 17 would give 83. A step of
  // 100 brings the price to 0 and the later steps leave it there. `dec` is the number of decimals
  // kept at each step, so 0.0000004 with six decimals ends as 0.
  const struct {
    double lordo, sc1, sc2, sc3;
    int dec;
    double netto;
  } cases[] = {
      {100, 10, 0, 0, 2, 90.00},  {100, 10, 5, 0, 2, 85.50},   {100, 10, 5, 2, 2, 83.79},  // the three steps of the example
      {12.345, 0, 0, 0, 2, 12.35},                                                          // no discount: rounded
      {12.345, 0, 0, 0, 3, 12.345},  {80, 100, 0, 0, 2, 0},       {80, 10, 100, 5, 2, 0},    // a discount of 100
      {100, -10, 0, 0, 2, 110},      {100, 10, -5, 0, 2, 94.50},                              // a negative discount raises
      // 6.6667 is shown 6.67: the second step starts from it (unrounded it would give 4.44).
      {10, 33.333, 33.333, 0, 2, 4.45}, {10, 33.333, 33.333, 0, 4, 4.4445},
      {0.000004, 0, 0, 0, 6, 0.000004}, {0.0000004, 0, 0, 0, 6, 0},
  };
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(NettoListino(c.lordo, c.sc1, c.sc2, c.sc3, c.dec), c.netto) << c.lordo << " " << c.sc1 << " " << c.sc2 << " " << c.sc3;
}

TEST(RicalcolaTest, AListWithoutThresholdLosesItsPriceAndTheDatesFollowTheList) {
  // List 2 has threshold 10 and price 50 less 20, list 3 has a price of 40 but no ACQ3B, and list
  // 4 has both its threshold and its price. DATA and DATA1 start from older dates so that a new
  // stamp can be seen.
  auto rs = rigaLibera({{"PREZZ_LIST", 100.0}, {"SCONTO", 10.0}, {"SCONTO200", 5.0}, {"SCONTO204", 2.0}, {"ACQ2B", 10.0},
                        {"PREZZ_LIS2", 50.0}, {"SCONTO2", 20.0}, {"PREZZ_LIS3", 40.0}, {"ACQ4B", 100.0}, {"PREZZ_LIS4", 30.0},
                        {"DATA", "010124"}, {"DATA1", "01-01-24"}});
  // The first 2 is the list to recompute, the second the decimals. The net of list 2 becomes 50
  // less 20 percent, 40, while the check on missing thresholds reaches list 3 as well.
  Ricalcola(*rs, 2, 2, "150324");
  EXPECT_DOUBLE_EQ(rs->Value("PREZZ_ACQ2").toDouble(), 40.0);
  // List 3 has no threshold: its price goes, whatever was typed; list 4 keeps its own.
  EXPECT_DOUBLE_EQ(rs->Value("PREZZ_LIS3").toDouble(), 0.0);
  EXPECT_DOUBLE_EQ(rs->Value("PREZZ_LIS4").toDouble(), 30.0);
  // Recomputing list 2 stamps DATA1, written with dashes; DATA belongs to list 1, is written
  // without them and must stay as it was.
  EXPECT_EQ(rs->Value("DATA1").toString(), QString("15-03-24"));
  EXPECT_EQ(rs->Value("DATA").toString(), QString("010124"));
  EXPECT_DOUBLE_EQ(rs->Value("PREZZ_ACQU").toDouble(), 0.0);  // list 1 not recomputed

  // List 1 goes through its three discounts, 90, 85.50 and 83.79, and this time DATA takes the
  // working date.
  Ricalcola(*rs, 1, 2, "150324");
  EXPECT_DOUBLE_EQ(rs->Value("PREZZ_ACQU").toDouble(), 83.79);
  EXPECT_EQ(rs->Value("DATA").toString(), QString("150324"));

  // Empty discounts count as 0.
  auto empty = rigaLibera({{"PREZZ_LIST", 19.999}});
  // A null variant, unlike the 0.0 that rigaLibera fills in, stands for a discount field left
  // empty. The price then passes through undiscounted and is just rounded, 19.999 to 20.00.
  empty->SetValue("SCONTO", QVariant());
  Ricalcola(*empty, 1, 2, "150324");
  EXPECT_DOUBLE_EQ(empty->Value("PREZZ_ACQU").toDouble(), 20.0);
}

TEST(SoglieTest, TheThresholdsKeepTheirOrderAsEachFieldSeesIt) {
  // `k` is the threshold being checked, and `msg` the number of the refusal message, 0 when it is
  // accepted. A threshold of 0 counts as not set and is not compared. Equality depends on the
  // side: ACQ3B must be above ACQ2B when checked itself, yet ACQ2B may equal ACQ3B, and ACQ4B may
  // equal ACQ3B. With 5, 20, 10, checking ACQ3B fails because it passes ACQ4B.
  const struct {
    int k;
    double a2, a3, a4;
    int msg;
  } cases[] = {
      {3, 10, 10, 0, 264},   // ACQ3B equal to ACQ2B, from ACQ3B's side
      {2, 10, 10, 0, 0},     // ACQ2B equal to ACQ3B, from ACQ2B's side
      {2, 20, 10, 0, 263},   {2, 20, 0, 0, 0},    {3, 5, 20, 10, 264}, {3, 5, 10, 10, 0},
      {3, 5, 0, 10, 0},      {4, 5, 10, 10, 0},   {4, 5, 10, 8, 265},  {4, 5, 10, 0, 0},
      {3, 30, 25, 0, 264},   {2, 0, 0, 0, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(RifiutoSoglia(c.k, c.a2, c.a3, c.a4), c.msg) << c.k << ": " << c.a2 << " " << c.a3 << " " << c.a4;
}

TEST(SoglieTest, AQuantityTakesTheHighestListItReaches) {
  // A threshold is reached when the quantity equals it: 9.99 stays on list 1 and 10 takes list 2.
  // A third threshold of 0 is skipped, so 100 still reaches list 4. A second threshold of 0 keeps
  // even 5000 on list 1, whatever the others hold.
  const struct {
    double q, a2, a3, a4;
    int list;
  } cases[] = {
      {9.99, 10, 50, 100, 1}, {10, 10, 50, 100, 2}, {49.9, 10, 50, 100, 2}, {50, 10, 50, 100, 3},
      {99, 10, 50, 100, 3},   {100, 10, 50, 100, 4}, {5000, 10, 50, 100, 4}, {5000, 0, 50, 100, 1},
      {60, 10, 0, 100, 2},    {100, 10, 0, 100, 4},  {0, 10, 50, 100, 1},
  };
  for (const auto& c : cases) EXPECT_EQ(ListinoPerQuantita(c.q, c.a2, c.a3, c.a4), c.list) << c.q;
}

TEST(SoglieTest, TheWorkingDateWithDashes) {
  // The date may come with or without dashes, so converting twice must change nothing, and an
  // empty date must stay empty instead of becoming bare dashes.
  EXPECT_EQ(DataConTrattini("150324"), QString("15-03-24"));
  EXPECT_EQ(DataConTrattini("15-03-24"), QString("15-03-24"));
  EXPECT_EQ(DataConTrattini(""), QString());
}

// These tests call the supplier operations directly on the connection `cn`, without a window. The
// rows belong to the article `art`, and `altra` gives a second session whose locks compete with
// those of `cn`.
class FornitoriTest : public test::PrezziTest {
 protected:
  void SetUp() override {
    PrezziTest::SetUp();
    // The name a new supplier row starts with; the first test below reads it back from NOMINATIVO.
    CnfAutoCdA = "NUOVO";
    art = articolo("LAM-2MM");
  }
  long riga(const QVariantMap& values) {
    QVariantMap v = values;
    v.insert("NUMERO", qlonglong(art));
    inserisci("tbArtForn", v);
    // The new row is taken to be the one with the highest SQZ, which holds as long as rows are
    // inserted one at a time.
    return long(valore("SELECT max(SQZ) FROM tbArtForn").toLongLong());
  }
  QString segno(long sqz) { return valore("SELECT CNT FROM tbArtForn WHERE SQZ = $1", {qlonglong(sqz)}).toString(); }
  // A connection of another workstation of the company.
  std::shared_ptr<db::Connection> altra() {
    db::ConnectionInfo b = InfoCatalogo("ARTICOLI");
    // The user and machine named here are what a refused lock reports as its holder.
    b.applicationName = db::ApplicationName("BIANCHI", "PC-MAGAZZINO");
    auto c = std::make_shared<db::Connection>();
    c->open(b);
    return c;
  }
  // The record lock of a row, as an edit holds it.
  static void tieni(db::Connection& c, const QString& table, long sqz) {
    // The key is made of the lower-case catalog and table name and the SQZ as text. It must match
    // the key the operations build, or the two locks would never meet.
    ASSERT_TRUE(c.TryLock(db::RecordKey(c, "articoli." + table.toLower(), QString::number(sqz))));
  }
  long art = 0;
};

TEST_F(FornitoriTest, TheFirstRowOfAnArticleIsItsMainSupplier) {
  const long first = NuovoFornitore(*cn, ContestoDaGlobali(), art);
  // The article already has a row by now, so this one gets a space in CNT instead of the x.
  const long second = NuovoFornitore(*cn, ContestoDaGlobali(), art);
  EXPECT_EQ(segno(first), QString("x"));
  EXPECT_EQ(segno(second), QString(" "));
  EXPECT_EQ(valore("SELECT NOMINATIVO FROM tbArtForn WHERE SQZ = $1", {qlonglong(first)}).toString(), QString("NUOVO"));
  EXPECT_EQ(valore("SELECT DATA FROM tbArtForn WHERE SQZ = $1", {qlonglong(first)}).toString(), QString("150324"));
  EXPECT_DOUBLE_EQ(valore("SELECT QUANT_RIOR FROM tbArtForn WHERE SQZ = $1", {qlonglong(first)}).toDouble(), 1);
}

TEST_F(FornitoriTest, ASecondRowMadeMainTakesTheMarkFromTheFirst) {
  const long a = riga({{"CODICE_CF", 120}, {"NOMINATIVO", "ACCIAI SPA"}, {"CNT", "x"}});
  const long b = riga({{"CODICE_CF", 121}, {"NOMINATIVO", "INOX SRL"}, {"CNT", " "}});
  // The other article has the same supplier, already main there: clearing the mark by supplier or
  // over the whole table would take it away.
  const long other = articolo("ALTRO");
  inserisci("tbArtForn", {{"NUMERO", qlonglong(other)}, {"CODICE_CF", 120}, {"CNT", "x"}});
  FornitorePrincipale(*cn, art, b);
  EXPECT_EQ(segno(a), QString(" "));
  EXPECT_EQ(segno(b), QString("x"));
  EXPECT_EQ(valore("SELECT count(*) FROM tbArtForn WHERE CNT = 'x'").toInt(), 2);  // the other article keeps its own
}

TEST_F(FornitoriTest, ARowHeldByAnotherWorkstationStopsTheWholeChangeAndNamesIt) {
  const long a = riga({{"CODICE_CF", 120}, {"CNT", "x"}});
  const long b = riga({{"CODICE_CF", 121}, {"CNT", " "}});
  const long c = riga({{"CODICE_CF", 122}, {"CNT", " "}});
  auto bianchi = altra();
  // The row held is neither the old main supplier nor the new one. The refusal shows that the
  // change locks the article's other rows too before it writes.
  tieni(*bianchi, "tbArtForn", c);
  try {
    FornitorePrincipale(*cn, art, b);
    FAIL() << "the change went through";
  } catch (const MorvoError& e) {
    EXPECT_EQ(e.nativeError(), NATIVE_LOCK_TIMEOUT);
    // The exception is caught instead of just expected because its holder is checked as well:
    // entry 1 is the user, entry 2 the machine.
    ASSERT_EQ(e.lockHolder().size(), 3);
    EXPECT_EQ(e.lockHolder().at(1), QString("BIANCHI"));
    EXPECT_EQ(e.lockHolder().at(2), QString("PC-MAGAZZINO"));
  }
  EXPECT_EQ(segno(a), QString("x"));
  EXPECT_EQ(segno(b), QString(" "));
  // The window's own lock, on the connection of the change, is no conflict.
  tieni(*cn, "tbArtForn", b);
  // The other workstation lets the row go (a closed connection frees it only once its server process ends).
  bianchi->UnlockAll();
  bianchi.reset();
  FornitorePrincipale(*cn, art, b);
  EXPECT_EQ(segno(a), QString(" "));
  EXPECT_EQ(segno(b), QString("x"));
  cn->UnlockAll();
}

TEST_F(FornitoriTest, ARowGoesWithItsAttachmentsAndOnlyThem) {
  // PATHH is stored without a drive letter, so the shared folders must be set for the path to be
  // resolved to a file on this machine.
  PathCondiv = "C:\\MORVOW\\CONDIVISA\\";
  PathDocGen = "C:\\MORVOW\\CONDIVISA\\DOCUMENTI\\";
  writeFile("C:\\MORVOW\\CONDIVISA\\DOCUMENTI\\offerta.pdf", "%PDF");
  const long a = riga({{"CODICE_CF", 120}});
  riga({{"CODICE_CF", 121}});
  inserisci("tbDocc", {{"TIPOSQL", "F"}, {"NUMERO_DOC", qlonglong(art)}, {"CODICE_CF", 120}, {"PATHH", "\\MORVOW\\CONDIVISA\\DOCUMENTI\\offerta.pdf"}});
  // This attachment differs from the first just in its supplier, the next one just in TIPOSQL.
  // Both must survive, which shows that the deletion matches type, article and supplier together.
  inserisci("tbDocc", {{"TIPOSQL", "F"}, {"NUMERO_DOC", qlonglong(art)}, {"CODICE_CF", 121}, {"PATHH", "x.pdf"}});
  inserisci("tbDocc", {{"TIPOSQL", "A"}, {"NUMERO_DOC", qlonglong(art)}, {"CODICE_CF", 120}, {"PATHH", "y.pdf"}});
  QStringList files;
  CancellaFornitore(*cn, ContestoDaGlobali(), a, files);
  EXPECT_EQ(valore("SELECT count(*) FROM tbArtForn WHERE SQZ = $1", {qlonglong(a)}).toInt(), 0);
  EXPECT_EQ(valore("SELECT count(*) FROM tbDocc").toInt(), 2);
  EXPECT_EQ(valore("SELECT count(*) FROM tbDocc WHERE CODICE_CF = 120 AND TIPOSQL = 'F'").toInt(), 0);
  ASSERT_EQ(files.size(), 1);
  EXPECT_EQ(files.first(), local("C:\\MORVOW\\CONDIVISA\\DOCUMENTI\\offerta.pdf"));
  // The file is still there: it goes after the commit, by the caller.
  EXPECT_TRUE(QFile::exists(files.first()));
}

TEST_F(FornitoriTest, AnAttachmentHeldElsewhereKeepsTheRowAndItsAttachments) {
  const long a = riga({{"CODICE_CF", 120}});
  inserisci("tbDocc", {{"TIPOSQL", "F"}, {"NUMERO_DOC", qlonglong(art)}, {"CODICE_CF", 120}, {"PATHH", "x.pdf"}});
  auto bianchi = altra();
  tieni(*bianchi, "tbDocc", long(valore("SELECT SQZ FROM tbDocc").toLongLong()));
  QStringList files;
  // On failure the list of files must stay empty too: the caller removes what it finds there, and
  // these attachments are still in use.
  EXPECT_THROW(CancellaFornitore(*cn, ContestoDaGlobali(), a, files), MorvoError);
  EXPECT_EQ(valore("SELECT count(*) FROM tbArtForn WHERE SQZ = $1", {qlonglong(a)}).toInt(), 1);
  EXPECT_EQ(valore("SELECT count(*) FROM tbDocc").toInt(), 1);
  EXPECT_TRUE(files.isEmpty());
}

TEST_F(FornitoriTest, TheArticleTakesItsMainSuppliersListsButNotTheOtherNets) {
  // The net of list 1 fits its discounts: 10 less 5 is 9.50, less 2 is 9.31, less 1 is 9.2169,
  // shown as 9.22.
  const long a = riga({{"CODICE_CF", 120}, {"PREZZ_LIST", 10.0}, {"SCONTO", 5.0}, {"SCONTO200", 2.0}, {"SCONTO204", 1.0},
                       {"PREZZ_ACQU", 9.22}, {"ACQ2B", 100.0}, {"PREZZ_LIS2", 9.0}, {"SCONTO2", 3.0}, {"SCONTO201", 2.0},
                       {"SCONTO205", 1.0}, {"PREZZ_ACQ2", 8.45}, {"ACQ4B", 500.0}, {"PREZZ_LIS4", 8.0}, {"DATA", "080124"}});
  db::Recordset f;
  f.OpenParams("SELECT * FROM tbArtForn WHERE SQZ = $1", {qlonglong(a)}, InfoCatalogo("ARTICOLI"));
  db::Recordset r;
  r.OpenParams("SELECT * FROM tbArticoli WHERE NUMERO = $1", {qlonglong(art)}, InfoCatalogo("ARTICOLI"));
  // A value unlike the supplier's 8.45, so that a copy of the second net would show.
  r.SetValue("PREZZ_ACQ2", 77.0);
  CopiaFornitoreInArticolo(f, r);
  r.Update();
  // Read back on another connection, so the check sees what Update stored and not the recordset's
  // own values.
  const db::Result x = admin->execute(
      "SELECT CODICE_CF, PREZZ_LIST, SCONTO, SCONTO200, SCONTO204, ACQ2B, PREZZ_LIS2, SCONTO2, SCONTO201, SCONTO205, "
      "PREZZ_ACQ2, ACQ4B, PREZZ_LIS4, PREZZ_VEN1, DATA_ACQUI, PREZZ_ACQU FROM tbArticoli WHERE NUMERO = $1",
      {qlonglong(art)});
  // Same order as the first fourteen columns selected: the 77 is the article's own PREZZ_ACQ2, and
  // the last value is the net of list 1 in PREZZ_VEN1. The date and PREZZ_ACQU follow at 14 and
  // 15.
  const double expected[] = {120, 10, 5, 2, 1, 100, 9, 3, 2, 1, 77, 500, 8, 9.22};
  for (int i = 0; i < 14; ++i) EXPECT_DOUBLE_EQ(x.value(0, i).toDouble(), expected[i]) << i;
  EXPECT_EQ(x.text(0, 14), QString("080124"));
  EXPECT_DOUBLE_EQ(x.value(0, 15).toDouble(), 9.22);
}

}  // namespace
