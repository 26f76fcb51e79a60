// Value checks and rounding: numbers and dates typed into boxes, rounding, tax
// codes, layout formats and the amounts of electronic documents.
#include <gtest/gtest.h>

#include <QDate>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "platform/forms/MsgBoxDettaglio.h"
#include "core/engine/Globals.h"
#include "lookup/windows/helpers/MdStd.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DataControl.h"
#include "tests/lookup/LookupTest.h"

using namespace morvo;

namespace {

// Column type numbers handed to OpenRows, one for each field name.
constexpr unsigned kText = 25, kInt = 23, kDouble = 701;

class ValoriTest : public test::MorvoTest {
 protected:
  void SetUp() override {
    MorvoTest::SetUp();
    installDefaults();
    // The working date, 15 March 2024 as day, month and two-digit year. The date checks fall back
    // to it and measure years from it.
    DataLav = "150324";
  }

  // A layout row as the import, export and label layouts give it.
  static std::unique_ptr<db::Recordset> layoutRow(const QVariant& format, const QVariant& length) {
    // A recordset with a single row, owned by the caller. VrfFormato takes both the pattern and
    // the field length from it.
    auto rs = std::make_unique<db::Recordset>();
    rs->OpenRows({"FORMATO", "LUNGHEZZA"}, {kText, kInt}, {{format, length}}, "layout");
    return rs;
  }
};

// ---- Arrotonda ----

TEST_F(ValoriTest, ArrotondaRoundsHalfAwayFromZeroOnTheWrittenDigits) {
  // Halves go away from zero, judged on the decimal digits as a person would write them. The
  // double nearest to 1.005 lies slightly below it, so rounding its binary value would give 1.00;
  // the digits give 1.01. In texts the point groups thousands and the comma marks decimals:
  // "-1.234,565" is -1234.565 and becomes -1234.57.
  struct Case {
    QVariant value;
    int decimals;
    double expected;
  } cases[] = {
      {2.345, 2, 2.35},        {-2.345, 2, -2.35},         {2.3449, 2, 2.34},
      {0.9999, 3, 1.0},        {7, 2, 7},                  {7.0, 6, 7},
      {2.5, 0, 3},             {-2.5, 0, -3},              {2.4999, 0, 2},
      {0.4, 0, 0},             {1.005, 2, 1.01},           {99.995, 2, 100},
      {-99.995, 2, -100},      {0.125, 2, 0.13},           {1234.5678, 1, 1234.6},
      {1.1, 5, 1.1},           {12.345678, 4, 12.3457},    {0.00005, 4, 0.0001},
      // six decimals round as the others do (prices may have six decimals)
      {1.2345645, 6, 1.234565}, {-1.0000005, 6, -1.000001}, {0.0000015, 6, 0.000002},
      {3.1415924, 6, 3.141592},
      // and so do seven and more
      {1.23456789, 7, 1.2345679}, {1.23456784, 7, 1.2345678}, {0.123456789, 8, 0.12345679},
      {0.1234567895, 9, 0.12345679}, {1.25, 10, 1.25},
      // texts are read in the system's number format
      {QString("2,345"), 2, 2.35}, {QString("-1.234,565"), 2, -1234.57},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value.toString().toStdString() + " to " + std::to_string(c.decimals));
    EXPECT_DOUBLE_EQ(Arrotonda(c.value, c.decimals).toDouble(), c.expected);
  }
}

TEST_F(ValoriTest, ArrotondaGivesTheWrittenValueNotItsBinaryNeighbour) {
  // Products that land one step beside the decimal value come back as that value.
  struct Case {
    double value;
    int decimals;
    double expected;
  } cases[] = {{5.4 * 12, 2, 64.8}, {0.1 + 0.2, 2, 0.3}, {-(0.1 + 0.2), 2, -0.3}, {64.00000000000001, 2, 64},
               {1.1 * 3, 2, 3.3}, {2.9 * 100 * 1.22, 2, 353.8}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.value));
    // Compared exactly on purpose. 0.1 + 0.2 is 0.30000000000000004, and EXPECT_DOUBLE_EQ would
    // accept that neighbour as 0.3.
    EXPECT_EQ(Arrotonda(c.value, c.decimals).toDouble(), c.expected);
  }
}

// The rounding works on the value's digits in integers; the same rule on the written
// text must agree to the last bit, ties at the eleventh decimal (a fraction of 2^11)
// and values near the digits' limits included.
TEST_F(ValoriTest, ArrotondaAgreesWithTheDigitsAsWritten) {
  std::vector<double> valori = {0.00048828125, 2.00048828125, -7.00048828125, 1.0 / 3, 2.0 / 3, 0.125, 2.345, 2.3449999999999998,
                                0.000001, 0.0000015, 999999.99999999995, 123456789.123456789, 4503599627370495.5,
                                9007199254740991.0, 1e15 + 0.3, 5.4 * 12, 0.1 + 0.2, 1.005, 2.675, -2.675, 1e-6 * 1.5};
  // The fixed seed gives the same values on every run of a build, so a failure can be repeated.
  std::mt19937_64 caso(20261219);
  for (int i = 0; i < 4000; ++i) {
    const int cifre = int(caso() % 16);
    // A whole number from -10^12 up to just below 10^12, divided by a power of ten from 10^0 to
    // 10^15. The cast to a signed type comes before the subtraction, which would otherwise wrap
    // around for negative results.
    const double base = double(qint64(caso() % 2000000000000LL) - 1000000000000LL) / std::pow(10.0, cifre);
    valori.push_back(base);
    // 1/2048 is 0.00048828125, with eleven decimals. Any odd multiple ends in 5 at the eleventh
    // place, an exact tie when rounding to ten.
    valori.push_back(double(qint64(caso() % 1000000)) / 2048.0);   // ties at ten decimals
    // Scaling by a power of two gives values that are exact in binary but can have long decimal
    // tails.
    valori.push_back(std::ldexp(double(caso() % 100000000), -int(caso() % 40)));
  }
  int confronti = 0;
  for (const double v : valori)
    for (int d = 0; d <= 10; ++d) {
      // Below a millionth Arrotonda gives zero whatever the decimals, so the two functions are not
      // comparable there; the next test covers that range.
      if (std::fabs(v) < 0.000001) continue;
      const QVariant nostro = Arrotonda(v, d), scritto = ArrotondaScritto(v, v, d);
      // Seventeen significant digits identify a double uniquely, so the message names the exact
      // value that failed.
      ASSERT_EQ(nostro.toDouble(), scritto.toDouble()) << QString::number(v, 'g', 17).toStdString() << " at " << d;
      // 0.0 and -0.0 compare as equal, so the sign of a small negative value rounded to zero needs
      // its own check.
      ASSERT_EQ(std::signbit(nostro.toDouble()), std::signbit(scritto.toDouble())) << v;
      ++confronti;
    }
  // There are 21 listed and 12000 generated values, each tried with 11 settings, so at most 132231
  // comparisons. The bound makes sure that the skip above does not quietly empty the test.
  EXPECT_GT(confronti, 100000);
}

// The limit applies to the value before rounding: at six decimals -0.0000009 would otherwise
// become -0.000001, and at ten it would stay as it is.
TEST_F(ValoriTest, ArrotondaGivesZeroForMagnitudesBelowAMillionth) {
  for (int d = 0; d <= 10; ++d) {
    SCOPED_TRACE(d);
    EXPECT_EQ(Arrotonda(0.0000004, d).toDouble(), 0.0);
    EXPECT_EQ(Arrotonda(-0.0000009, d).toDouble(), 0.0);
  }
  // A null value counts as zero and raises no error.
  EXPECT_EQ(Arrotonda(QVariant(), 2).toDouble(), 0.0);
}

// The decimals are an in and out argument: a null one is filled with the number actually used, a
// given one is respected and left alone.
TEST_F(ValoriTest, ArrotondaWithNullDecimalsUsesNumDecAndGivesItBack) {
  NumDec = 3;
  QVariant decimals;
  EXPECT_DOUBLE_EQ(Arrotonda(2.34567, decimals).toDouble(), 2.346);
  EXPECT_EQ(decimals.toInt(), 3);
  QVariant given(1);
  EXPECT_DOUBLE_EQ(Arrotonda(2.34567, given).toDouble(), 2.3);
  EXPECT_EQ(given.toInt(), 1);
  // The engines' form takes the company's decimals it is given.
  QVariant none;
  // NumDec is still 3 here, so a result of 2.3 shows that the third argument takes its place.
  EXPECT_DOUBLE_EQ(Arrotonda(2.34567, none, 1).toDouble(), 2.3);
  EXPECT_EQ(none.toInt(), 1);
}

TEST_F(ValoriTest, ArrotondaLeavesAWholeValueAsItWasGiven) {
  // The type is checked as well as the value: a whole number must not come back as a double.
  const QVariant r = Arrotonda(QVariant(qlonglong(123456789012)), 2);
  EXPECT_EQ(r.typeId(), QMetaType::LongLong);
  EXPECT_EQ(r.toLongLong(), 123456789012);
}

TEST_F(ValoriTest, ArrotondaRefusesAValueThatIsNoNumber) {
  try {
    Arrotonda(QString("12 pezzi"), 2);
    // Without this line the test would pass when nothing is thrown. A number followed by a word
    // must raise the error, not be read as 12.
    FAIL() << "no error";
  } catch (const MorvoError& e) {
    EXPECT_EQ(e.number(), ERR_TYPE_MISMATCH);
  }
}

// Gives two results: the variable is rounded to units in place, and the return value is what the
// currency calls for. For currency 3 the thousands are taken from the rounded units, not from the
// original value: 499.5 becomes 500 and then 1000, although 499.5 alone is nearer to 0.
TEST_F(ValoriTest, Arrotonda0RoundsToUnitsAndForTheLiraToThousands) {
  struct Case {
    int currency;
    double value, units, expected;
  } cases[] = {
      {6, 2.5, 3, 3},         {6, -2.5, -3, -3},         {6, 1234.4, 1234, 1234},
      {3, 1499.6, 1500, 2000}, {3, 1499.4, 1499, 1000},  {3, 2400, 2400, 2000},
      {3, -1650, -1650, -2000}, {3, 499.5, 500, 1000},   {3, 120, 120, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.currency) + ": " + std::to_string(c.value));
    CodValuta = c.currency;
    QVariant v(c.value);
    EXPECT_DOUBLE_EQ(Arrotonda0(v).toDouble(), c.expected);
    EXPECT_DOUBLE_EQ(v.toDouble(), c.units);
    // The engines' form takes the currency it is given, whatever the program's is.
    CodValuta = c.currency == 3 ? 6 : 3;
    QVariant w(c.value);
    EXPECT_DOUBLE_EQ(Arrotonda0(w, c.currency).toDouble(), c.expected);
    EXPECT_DOUBLE_EQ(w.toDouble(), c.units);
  }
}

// ---- Tax codes ----

TEST_F(ValoriTest, CheckPivaTestsTheCheckDigitOfElevenDigits) {
  // For 12345678903 the digits in odd places add up to 1+3+5+7+9 = 25. Those in even places are
  // doubled, less 9 when above 9, and give 4+8+3+7+0 = 22. The sum is 47, and 3 more reach a
  // multiple of ten, so the last digit must be 3. Blanks around a good number are removed from the
  // variable; a blank text is valid and stays as it is, and a refused one is not altered.
  struct Case {
    QString piva;
    bool valid;
    QString after;
  } cases[] = {
      {"", true, ""},
      {"   ", true, "   "},
      {"12345678903", true, "12345678903"},
      {"00743110157", true, "00743110157"},
      {"00000000000", true, "00000000000"},
      {" 12345678903  ", true, "12345678903"},
      {"12345678904", false, "12345678904"},
      {"1234567890", false, "1234567890"},
      {"123456789031", false, "123456789031"},
      {"1234567890A", false, "1234567890A"},
      {"IT12345678903", false, "IT12345678903"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.piva.toStdString());
    QString p = c.piva;
    EXPECT_EQ(CheckPiva(p), c.valid);
    EXPECT_EQ(p, c.after);
  }
}

TEST_F(ValoriTest, CheckCFTestsTheCheckLetterOfTheFiscalCode) {
  // A blank code is accepted, but blanks around a real one are not. Digits may be replaced by
  // fixed letters, for example 1 by M and 0 by L. The check letter is computed on the characters
  // as they stand, so turning H501 into H50M changes it from U to M, and the old U is then wrong.
  struct Case {
    QString cf;
    bool valid;
  } cases[] = {
      {"", true},
      {"  ", true},
      {"RSSMRA80A01H501U", true},
      {"MRTMTT91D08F205J", true},
      {"RSSMRA85T10A562S", true},
      {"RSSMRA80A01H501u", true},   // the check letter in lower case
      {"RSSMRA80A01H501T", false},  // a wrong check letter
      {"RSSMRA80A01H501", false},   // 15 characters
      {"RSSMRA80A01H501UX", false},
      {"RSSMRA80A01H501U ", false},  // not trimmed
      {" RSSMRA80A01H501U", false},
      {"RSS-RA80A01H501U", false},
      {"RSSMRA80A01H5011", false},
      // letters in place of digits (omocodia)
      {"RSSMRA80A01H50MM", true},
      {"RSSMRA80A01HRLMS", true},
      {"RSSMRAULALMHRLMD", true},
      {"RSSMRA80A01H50MU", false},  // the letter of the code before the substitution
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cf.toStdString());
    EXPECT_EQ(CheckCF(c.cf), c.valid);
  }
}

// ---- VrfFormato ----

TEST_F(ValoriTest, VrfFormatoConvertsByTheLayoutFormat) {
  // With W the number is rounded to the pattern's decimals and written without the separator:
  // "12,5" under W000000.00 is 12.50 and becomes 00001250. A stored date is read as day, month and
  // year, and one that lost its leading zero is completed: "10350" is 1 March 1950. With < the
  // first characters up to the length are taken, so "7 resto" cut to 2 leaves 7, written as 007.
  // With X a value that is too long keeps its right end: "12345" in 3 places gives 345.
  struct Case {
    QVariant format;
    int length;
    QString value, expected;
  } cases[] = {
      // fixed decimals without separator
      {"W000000.00", 8, "12,5", "00001250"},
      {"W000000.00", 8, "12", "00001200"},
      {"W000000.00", 8, "1.234,567", "00123457"},
      {"W000000.00", 8, "0,994", "00000099"},
      {"W000000.00", 8, "", "00000000"},
      {"W00000", 5, "42,5", "00043"},
      {" W0000.000 ", 7, "3,25", "0003250"},
      // zero printed as blank
      {"Z0", 4, "0", " "},
      {"Z#,##0.00", 8, "1234,5", "1.234,50"},
      // dates from the stored text
      {"YYYY-MM-DD", 10, "150324", "2024-03-15"},
      {"yyyy-mm-dd", 10, "010149", "2049-01-01"},
      {"YYYYMMDD", 8, "150324", "20240315"},
      {"####-##-##", 10, "150324", "2024-03-15"},
      {">dd/mm/yyyy", 10, "150324", "15/03/2024"},
      {">dd-mm-yy", 8, "10350", "01-03-50"},
      {"YYYY-MM-DD", 10, "15/03/24", "2024-03-15"},
      {"YYYY-MM-DD", 10, "", ""},
      {"YYYY-MM-DD", 10, "   ", "   "},
      // the first characters of the value
      {"<", 3, "ABCDEF", "ABC"},
      {"<000", 2, "7 resto", "007"},
      // right-aligned in the field
      {"X0", 6, "125", "000125"},
      {"X#", 6, "125", "   125"},
      {"X0", 3, "12345", "345"},
      // any other pattern
      {"#,##0.00", 10, "1234,5", "1.234,50"},
      {"000000", 6, "42", "000042"},
      // nothing to do
      {QVariant(), 5, "12,5", "12,5"},
      {"   ", 5, "12,5", "12,5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format.toString().toStdString() + " on \"" + c.value.toStdString() + "\"");
    auto row = layoutRow(c.format, c.length);
    // The value is converted in place, so each case works on a copy.
    QString v = c.value;
    VrfFormato(*row, v);
    EXPECT_EQ(v, c.expected);
  }
  EXPECT_TRUE(boxes->boxes().isEmpty());
}

TEST_F(ValoriTest, VrfFormatoReadsDatesAndDecimalsInTheCountrysOrder) {
  // Both settings are switched: the month now comes first in dates, and in numbers the point marks
  // decimals while the comma groups. "1,234.5" is therefore 1234.50 and becomes 123450.
  CodIso = "US";
  FmtData = "mmddyy";
  struct Case {
    QString format, value, expected;
  } cases[] = {
      {"YYYY-MM-DD", "031524", "2024-03-15"},
      {"W0000.00", "12.5", "001250"},
      {"W0000.00", "1,234.5", "123450"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format.toStdString() + " on " + c.value.toStdString());
    auto row = layoutRow(c.format, 8);
    QString v = c.value;
    VrfFormato(*row, v);
    EXPECT_EQ(v, c.expected);
  }
}

TEST_F(ValoriTest, VrfFormatoReportsAValueItCannotConvertAndLeavesIt) {
  // The first has day 32 and month 13, the second has eight digits without separators where a
  // stored date has six, and the third is a word. The text must survive unchanged each time, so
  // that the caller still has the original.
  struct Case {
    QString format, value;
  } cases[] = {{"YYYY-MM-DD", "321399"}, {"YYYYMMDD", "15032024"}, {"W000000.00", "dodici"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format.toStdString() + " on " + c.value.toStdString());
    boxes->answer(vbOK, "Sect. VrfFormato()");
    auto row = layoutRow(c.format, 10);
    QString v = c.value;
    VrfFormato(*row, v);
    EXPECT_EQ(v, c.value);
  }
  ASSERT_EQ(boxes->boxes().size(), 3);
  EXPECT_TRUE((boxes->boxes()[0].text + DettaglioBox(*boxes, 0)).contains("13"));
}

// ---- ElabValDec ----

TEST_F(ValoriTest, ElabValDecWritesTheAmountWithAPoint) {
  // The text is rounded, the variable is not: 1234.5678 is written as 1234.57 and keeps its value.
  // Type TD04 is the exception, where a negative amount is made positive in both. With 0 decimals
  // the amount is written as it is, so 12.5 stays 12.5, and zero is always 0.00. Halves go away
  // from zero, so -12.25 with one decimal is -12.3.
  struct Case {
    double amount;
    QString type;
    int decimals;
    QString expected;
    double after;
  } cases[] = {
      {0, "TD01", 2, "0.00", 0},
      {0, "TD01", 0, "0.00", 0},
      {12.5, "TD01", 2, "12.50", 12.5},
      {1234.5678, "TD01", 2, "1234.57", 1234.5678},
      {2.345, "TD01", 2, "2.35", 2.345},
      {0.5, "TD01", 2, "0.50", 0.5},
      {-0.5, "TD01", 2, "-0.50", -0.5},
      {-0.5, "TD04", 2, "0.50", 0.5},
      {-150.25, "TD04", 2, "150.25", 150.25},
      {3, "TD01", 1, "3.0", 3},
      {-12.25, "TD01", 1, "-12.3", -12.25},
      {1.2345675, "TD01", 6, "1.234568", 1.2345675},
      {0.001, "TD01", 3, "0.001", 0.001},
      {12.5, "TD01", 0, "12.5", 12.5},
      {1234567.891, "TD01", 4, "1234567.8910", 1234567.891},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.amount) + " " + c.type.toStdString() + " " + std::to_string(c.decimals));
    double a = c.amount;
    EXPECT_EQ(ElabValDec(a, c.type, c.decimals), c.expected);
    EXPECT_DOUBLE_EQ(a, c.after);
  }
}

// ---- Boxes: VrfNum and VrfData ----

class VrfBoxTest : public test::LookupTest {};

TEST_F(VrfBoxTest, VrfNumWritesTheNumberBackInTheSystemsFormat) {
  // A single point is read as the decimal mark, but next to a comma, or when repeated, it groups
  // thousands: "1.234,5" is 1234,5 and "1.000.000" a million. The text written back has a decimal
  // comma, no grouping and no trailing zeros. A unit after a blank is dropped, as in "3.5 kg".
  struct Case {
    QString typed, written;
  } cases[] = {
      {"12.5", "12,5"},     {"12,50", "12,5"},   {" 7 ", "7"},       {"-0.25", "-0,25"},
      {"1.234,5", "1234,5"},  // the separators the program writes numbers with
      {"3.5 kg", "3,5"},    {"1.000.000", "1000000"},  {"1000000", "1000000"}, {"+4", "4"},
      {"1.5", "1,5"},        // a point alone is the decimal point of the numeric keypad
  };
  TextBox box;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed.toStdString());
    box.SetText(c.typed);
    // The second argument is the old value; as 0 means accepted, it must not show up in the box
    // here.
    EXPECT_EQ(VrfNum(box, "1"), 0);
    EXPECT_EQ(box.Text(), c.written);
  }
  EXPECT_TRUE(boxes->boxes().isEmpty());
}

TEST_F(VrfBoxTest, VrfNumPutsTheOldValueBackForATextThatIsNoNumber) {
  // "12a" is refused although "3.5 kg" is accepted above, and so is a number with two commas.
  const QString texts[] = {"", "   ", "abc", "12a", ".", "x.5", "1,2,3"};
  TextBox box;
  for (const QString& t : texts) {
    SCOPED_TRACE(t.toStdString());
    boxes->answer(vbOK, msg(223));
    box.SetText(t);
    EXPECT_EQ(VrfNum(box, 4.5), -1);
    // The old value goes back with a point, not in the comma form used for accepted input.
    EXPECT_EQ(box.Text(), "4.5");
  }
  ASSERT_EQ(boxes->boxes().size(), 7);
  EXPECT_EQ(boxes->boxes()[0].title, "Morvo");
  EXPECT_EQ(boxes->boxes()[0].icon, int(vbInformation));
  // Without an old value the box is emptied.
  box.SetText("z");
  boxes->answer(vbOK, msg(223));
  EXPECT_EQ(VrfNum(box, QVariant()), -1);
  EXPECT_EQ(box.Text(), "");
}

TEST_F(VrfBoxTest, VrfNumAcceptsABoundBoxTheUserDidNotChange) {
  auto rs = std::make_shared<db::Recordset>();
  rs->OpenRows({"PREZZO", "NOTE"}, {kDouble, kText}, {{12.5, "x"}}, "rows");
  DataControl dc;
  dc.SetRecordset(rs);
  TextBox box;
  box.SetDataSource(&dc, "PREZZO");
  rs->MoveFirst();
  ASSERT_EQ(box.Text(), "12.5");
  // The unchanged path below is only tested if the box was filled from the row and does not count
  // as changed, so both are asserted first.
  ASSERT_FALSE(box.DataChanged());
  EXPECT_EQ(VrfNum(box, "0"), 0);
  EXPECT_EQ(box.Text(), "12.5");  // as the row shows it, not normalised

  box.SetText("dodici");  // the user's change
  boxes->answer(vbOK, msg(223));
  // The row still holds 12.5, because the refused text never reached it, and so it can supply the
  // old value.
  EXPECT_EQ(VrfNum(box, rs->Value("PREZZO")), -1);
  EXPECT_EQ(box.Text(), "12.5");

  box.SetText("13.25");
  EXPECT_EQ(VrfNum(box, rs->Value("PREZZO")), 0);
  // A changed value is rewritten with a comma, while the untouched one above kept its point.
  EXPECT_EQ(box.Text(), "13,25");
  EXPECT_EQ(boxes->boxes().size(), 1);
}

TEST_F(VrfBoxTest, VrfNumOnAMaskedBox) {
  MaskEdBox box;
  box.SetMask("#####");
  box.SetText("42");
  EXPECT_EQ(VrfNum(box, "1"), 0);
  // Compares the typed characters alone, since the Text of a masked box can also contain
  // placeholders for the empty places.
  EXPECT_EQ(box.ClipText(), "42");
  box.SetText("");
  boxes->answer(vbOK, msg(223));
  EXPECT_EQ(VrfNum(box, "7"), -1);
  EXPECT_EQ(box.ClipText(), "7");
}

// One call of VrfData with its surroundings: the country decides the date order, changed sets the
// box's flag, and yearCheck, q and force are passed on. The messages are the numbers of the boxes
// expected, in order; an empty list means that none may appear.
struct DateCase {
  const char* what;
  QString country;
  QString text;
  bool changed;
  bool yearCheck;
  int q;
  int force;
  bool valid;
  QList<int> messages;
  QString after;  // the box's text afterwards
};

TEST_F(VrfBoxTest, VrfDataOnABoxWithoutMask) {
  // Equals the working date from SetUp, which replaces a refused date in mode 0.
  const QString today = "150324";
  // In modes 0 and 2 an unchanged text of six characters is not checked unless force is -1; mode 1
  // checks it anyway but lets a blank pass. Modes 1 and 2 leave a bad date in the box. With 24 as
  // q, a date in another year is refused when yearCheck is on, and otherwise accepted with message
  // 133. Two-digit years up to 49 belong to this century and from 50 to the last one, so 50 is
  // 1950, which is 74 years before 2024 and beyond the limit of 70.
  const DateCase cases[] = {
      {"six digits", "IT", "150324", true, false, 0, 0, true, {}, "150324"},
      {"month 13", "IT", "011324", true, false, 0, 0, false, {222}, today},
      {"month first in the US", "US", "011324", true, false, 0, 0, true, {}, "011324"},
      {"US month 13", "US", "130124", true, false, 0, 0, false, {222}, today},
      {"separators", "IT", "15/03/24", true, false, 0, 0, true, {}, "15/03/24"},
      {"dashes, four-digit year", "IT", "15-03-2024", true, false, 0, 0, true, {}, "15-03-2024"},
      {"31 February", "IT", "310224", true, false, 0, 0, false, {222}, today},
      {"29 February of a leap year", "IT", "290224", true, false, 0, 0, true, {}, "290224"},
      {"29 February of another year", "IT", "290223", true, false, 0, 0, false, {222}, today},
      {"five digits", "IT", "12345", true, false, 0, 0, false, {222}, today},
      {"five digits unchanged", "IT", "12345", false, false, 0, 0, false, {222}, today},
      {"letters", "IT", "abcdef", true, false, 0, 0, false, {222}, today},
      {"seven digits", "IT", "1503245", true, false, 0, 0, false, {222}, today},
      {"unchanged, not checked", "IT", "abcdef", false, false, 0, 0, true, {}, "abcdef"},
      {"unchanged but forced", "IT", "abcdef", false, false, 0, -1, false, {222}, today},
      {"blank changed", "IT", "", true, false, 0, 0, false, {222}, today},
      {"mode 1: blank", "IT", "", true, false, 1, 0, true, {}, ""},
      {"mode 1: blank unchanged", "IT", "   ", false, false, 1, 0, true, {}, "   "},
      {"mode 1: unchanged is checked", "IT", "311324", false, false, 1, 0, false, {222}, "311324"},
      {"mode 1: bad date stays", "IT", "321324", true, false, 1, 0, false, {222}, "321324"},
      {"mode 2: bad date stays", "IT", "321324", true, false, 2, 0, false, {222}, "321324"},
      {"mode 2: unchanged", "IT", "321324", false, false, 2, 0, true, {}, "321324"},
      {"year check, working year", "IT", "010124", true, true, 24, 0, true, {}, "010124"},
      {"year check, another year", "IT", "150325", true, true, 24, 0, false, {222}, today},
      {"another year warns", "IT", "150325", true, false, 24, 0, true, {133}, "150325"},
      {"another year in mode 0", "IT", "150325", true, false, 0, 0, true, {}, "150325"},
      {"two-digit year 49 is 2049", "IT", "010149", true, true, 49, 0, true, {}, "010149"},
      {"two-digit year 50 is 1950", "IT", "010150", true, false, 0, 0, false, {222}, today},
      {"more than 70 years back", "IT", "15/03/1900", true, false, 0, 0, false, {222}, today},
      {"more than 70 years on", "IT", "15/03/2200", true, false, 0, 0, false, {222}, today},
      {"a time is no date", "IT", "15/03/24 10:00", true, false, 0, 0, false, {222}, today},
  };
  for (const DateCase& c : cases) {
    SCOPED_TRACE(c.what);
    CodIso = c.country;
    FmtData = c.country == "US" ? "mmddyy" : "ddmmyy";
    // Clears the boxes of the previous case, so that the count checked below belongs to this case
    // alone.
    boxes->clear();
    for (int m : c.messages) boxes->answer(vbOK, msg(m));
    TextBox box;
    box.setText(c.text);
    // Set after the text, so that the case decides the flag whatever filling the box did to it.
    box.SetDataChanged(c.changed);
    EXPECT_EQ(VrfData(box, c.yearCheck, c.q, c.force), c.valid);
    EXPECT_EQ(box.Text(), c.after);
    // Catches a box too many as well as a missing one.
    ASSERT_EQ(boxes->boxes().size(), c.messages.size());
    for (const BoxRecord& b : boxes->boxes()) {
      EXPECT_EQ(b.title, "Morvo");
      EXPECT_EQ(b.icon, int(vbInformation));
    }
  }
}

TEST_F(VrfBoxTest, VrfDataOnAMaskedBoxResetsToTheWorkingDateSelected) {
  // A day below ten, so that the reset text must show its leading zero: 05-03-24.
  DataLav = "050324";
  // The mask's dashes are part of the text, and a half-typed date is refused like a wrong one. An
  // empty box accepted in mode 1 keeps its placeholders.
  const DateCase cases[] = {
      {"valid", "IT", "15-03-24", true, false, 0, 0, true, {}, "15-03-24"},
      {"month 13", "IT", "01-13-24", true, false, 0, 0, false, {222}, "05-03-24"},
      {"US", "US", "01-13-24", true, false, 0, 0, true, {}, "01-13-24"},
      {"partly typed", "IT", "01-1", true, false, 0, 0, false, {222}, "05-03-24"},
      {"empty", "IT", "", true, false, 0, 0, false, {222}, "05-03-24"},
      {"empty in mode 1", "IT", "", true, false, 1, 0, true, {}, "__-__-__"},
      {"bad in mode 1", "IT", "32-01-24", true, false, 1, 0, false, {222}, "32-01-24"},
  };
  for (const DateCase& c : cases) {
    SCOPED_TRACE(c.what);
    CodIso = c.country;
    FmtData = c.country == "US" ? "mmddyy" : "ddmmyy";
    boxes->clear();
    for (int m : c.messages) boxes->answer(vbOK, msg(m));
    MaskEdBox box;
    box.SetMask("##-##-##");
    box.SetText(c.text);
    box.SetDataChanged(c.changed);
    EXPECT_EQ(VrfData(box, c.yearCheck, c.q, c.force), c.valid);
    EXPECT_EQ(box.Text(), c.after);
    EXPECT_EQ(boxes->boxes().size(), c.messages.size());
    // Only mode 0 replaces the text. The new date is selected from its first character, so that
    // typing overwrites it at once.
    if (!c.valid && c.q == 0) {
      EXPECT_EQ(box.selectedText(), "05-03-24");
      EXPECT_EQ(box.selectionStart(), 0);
    }
  }
}

TEST_F(VrfBoxTest, VrfDataChecksTheDatesOfServiceToo) {
  UtService = true;
  TextBox box;
  // Filling the box this way has to count as a change: in mode 0 an unchanged text of this length
  // would pass unchecked.
  box.SetText("011324");
  boxes->answer(vbOK, msg(222));
  EXPECT_FALSE(VrfData(box, false, 0, 0));
  EXPECT_EQ(box.Text(), "150324");
}

}  // namespace
