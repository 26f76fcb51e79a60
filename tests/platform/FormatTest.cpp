/*
 * Checks how numbers, dates and texts are written by pattern and how typed text is read back as a
 * number. The decimal and thousands separators are program-wide state, so a test that depends on
 * them sets them first, and one that switches them puts comma and point back before it ends. The
 * shared table of values ties the pattern function, the direct number writers and the reader
 * together, so that one value has one writing whichever way it is produced.
 */
#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>

#include "platform/sys/Format.h"
#include "tests/platform/ValoriMostrati.h"

using namespace morvo;

// Digits fill a pattern's places from the right: 10324 under "0#-##-##" gives 24, then 03, then 1
// padded by the 0 to 01. Halves go away from zero on both signs. With sections, the second writes
// negatives without adding a sign, so -5 gives (5), and the third writes zero. "mm" is the month
// beside days but the minutes after "hh". Text that is no number passes through unchanged, and a
// null value gives an empty text.
TEST(Format, NumbersDatesAndTimes) {
  SetNumberSeparators(',', '.');
  struct Case {
    QVariant value;
    const char* pattern;
    const char* expected;
  } cases[] = {
      {10324, "0#-##-##", "01-03-24"},
      {QString("010324"), "0#-##-##", "01-03-24"},
      {311299, "##-##-##", "31-12-99"},
      {1234567.891, "#,##0.00", "1.234.567,89"},
      {0.5, "#,##0.00", "0,50"},
      {-2.345, "0.00", "-2,35"},
      {2.345, "0.00", "2,35"},
      {12.5, "###.0", "12,5"},
      {0.25, "###.#0", "0,25"},
      {7, "000000", "000007"},
      {1250, "00000000", "00001250"},
      {3.1, "0.###", "3,1"},
      {3, "0.##", "3"},
      {0.125, "0.0%", "12,5%"},
      {-5, "0;(0)", "(5)"},
      {0, "0.00;-0.00;\"zero\"", "zero"},
      {QDate(2024, 3, 1), "dd/mm/yy", "01/03/24"},
      {QDate(2024, 3, 1), "dd-mm-yyyy", "01-03-2024"},
      {QDateTime(QDate(2024, 3, 1), QTime(14, 5)), "hh:mm", "14:05"},
      {QDateTime(QDate(2024, 3, 1), QTime(14, 5)), "hh:mm AM/PM", "02:05 PM"},
      {QString("testo"), "0.00", "testo"},
      {QVariant(), "0.00", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Format(c.value, c.pattern), QString(c.expected)) << c.pattern << " " << c.value.toString().toStdString();
  SetNumberSeparators('.', ',');
  // The comma and point inside a pattern mark places and are not the characters written: this same
  // pattern gave 1.234.567,89 above.
  EXPECT_EQ(Format(1234.5, "#,##0.00"), QString("1,234.50"));
  SetNumberSeparators(',', '.');
}

TEST(Format, EveryAmountIsWrittenByTheOneFunction) {
  SetNumberSeparators(',', '.');
  for (const test::ValoreMostrato& c : test::kValori) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(FormatNumero(c.value, 2), QString(c.due));
    EXPECT_EQ(FormatNumero(c.value, 3), QString(c.tre));
    // From none to three decimals, with trailing zeros dropped, which is what "#,##0.###" asks for
    // below.
    EXPECT_EQ(FormatNumero(c.value, 0, 3), QString(c.libero));
    EXPECT_EQ(Format(c.value, "#,###.#0"), QString(c.due));
    EXPECT_EQ(Format(c.value, "#,##0.00"), QString(c.due));
    EXPECT_EQ(Format(c.value, "#,##0.000"), QString(c.tre));
    EXPECT_EQ(Format(c.value, "#,##0.###"), QString(c.libero));
    // What is shown reads back as the value at its places.
    double back = 0;
    ASSERT_TRUE(ReadNumber(FormatNumero(c.value, 3), back));
    // Rounding to three places moves a value by at most half of the last place, hence 0.0005.
    EXPECT_NEAR(back, c.value, 0.0005);
  }
  // Percentages, and the separators of another user.
  EXPECT_EQ(Format(0.0, "0.00%"), QString("0,00%"));
  EXPECT_EQ(Format(0.125, "#,##0.0%"), QString("12,5%"));
  EXPECT_EQ(Format(0.0, "##.#0"), QString("0,00"));
  EXPECT_EQ(FormatLibero(48), QString("48"));
  // No thousands separator here: a grouped writing would be 2.026.
  EXPECT_EQ(FormatLibero(2026), QString("2026"));
  EXPECT_EQ(FormatLibero(9.8), QString("9,8"));
  // A negative that rounds to zero loses its minus sign as well.
  EXPECT_EQ(FormatLibero(-0.0000001), QString("0"));
  SetNumberSeparators('.', ',');
  EXPECT_EQ(FormatNumero(1234567.891, 2), QString("1,234,567.89"));
  EXPECT_EQ(Format(0.0, "#,###.#0"), QString("0.00"));
  SetNumberSeparators(',', '.');
  // A pattern without thousands writes none (a number for another program's file).
  EXPECT_EQ(Format(1234567.891, "###.#0"), QString("1234567,89"));
  EXPECT_EQ(Format(0.0, "###.#0"), QString("0,00"));
  // Shapes that are no amount keep their own writing.
  EXPECT_EQ(Format(7, "000000"), QString("000007"));
  EXPECT_EQ(Format(10324, "0#-##-##"), QString("01-03-24"));
}

// Blanks are skipped even between digits, and reading stops at the first character that cannot
// continue the number. The comma stops it too, so "12,5" gives 12; text with no leading number
// gives 0 and no error.
TEST(Format, ValReadsTheLeadingNumber) {
  EXPECT_DOUBLE_EQ(Val("  12.5abc"), 12.5);
  EXPECT_DOUBLE_EQ(Val("1 2 3"), 123);
  EXPECT_DOUBLE_EQ(Val("-3"), -3);
  EXPECT_DOUBLE_EQ(Val("abc"), 0);
  EXPECT_DOUBLE_EQ(Val("12,5"), 12);
}

// "1.234,5" comes three times, read, refused and read again, so separators remembered from an
// earlier call would show. With the point as thousands separator, "2.35" still reads as 2.35 and
// not 235.
TEST(Format, ReadNumberFollowsTheSeparatorsInUse) {
  struct Case {
    char decimal, group;
    const char* text;
    bool ok;
    double value;
  } cases[] = {
      {',', '.', "1.234,5", true, 1234.5},  {',', '.', "12,5", true, 12.5},   {',', '.', "2.35", true, 2.35},
      {',', '.', "1,2,3", false, 0},        {'.', ',', "1,234.5", true, 1234.5}, {'.', ',', "12.5", true, 12.5},
      {'.', ',', "1.234,5", false, 0},      {',', '.', "1.234,5", true, 1234.5}, {'.', ',', "-3e2", true, -300},
  };
  // Read in turn under changing separators: each reading follows the ones in use.
  for (const Case& c : cases) {
    SetNumberSeparators(QLatin1Char(c.decimal), QLatin1Char(c.group));
    double v = 0;
    EXPECT_EQ(ReadNumber(c.text, v), c.ok) << c.text << " with " << c.decimal;
    if (c.ok) EXPECT_DOUBLE_EQ(v, c.value) << c.text;
  }
  SetNumberSeparators(',', '.');
}

// Amounts are read and written through their decimal text: the digits a double would
// lose stay, and the writing is FormatNumero's.
TEST(Format, AmountsTravelAsDecimalTextBetweenTheUserAndTheCode) {
  SetNumberSeparators(',', '.');
  const struct {
    const char* digitato;
    const char* testo;  // empty: no number
  } letture[] = {
      {"1.234,50", "1234,50"}, {"99999999999999,99", "99999999999999.99"}, {"123456789012345,6789", "123456789012345.6789"},
      {"2.35", "2.35"},        {"-0,005", "-0.005"},                     {"+7", "7"},
      {"abc", ""},             {"1,2,3", ""},                            {"", ""},
  };
  for (const auto& l : letture) {
    SCOPED_TRACE(l.digitato);
    QString t;
    const bool ok = ReadNumberText(l.digitato, t);
    EXPECT_EQ(ok, QString(l.testo) != "");
    // The text handed back has a decimal point whatever the user's separator, and keeps typed
    // zeros: "1.234,50" becomes "1234.50".
    if (ok) EXPECT_EQ(t, QString(l.testo).replace(',', '.'));
  }
  const struct {
    const char* testo;
    int decimali;
    const char* scritto;
  } scritture[] = {
      {"1234567.5", 2, "1.234.567,50"},
      {"123456789012345.6789", 4, "123.456.789.012.345,6789"},
      {"-0.00", 2, "0,00"},
      {"-19.99", 2, "-19,99"},
      {"5", 0, "5"},
      {"0.125", 2, ""},  // more places than asked for: the caller rounds first
      {"1e3", 2, ""},
  };
  for (const auto& s : scritture) {
    SCOPED_TRACE(s.testo);
    EXPECT_EQ(FormatNumeroTesto(s.testo, s.decimali), QString(s.scritto));
    // Refused texts have no number to compare. Longer ones such as "123456789012345.6789" hold
    // more digits than a double keeps, so the two writers need not agree there.
    if (s.scritto[0] && QString(s.testo).size() < 16) EXPECT_EQ(FormatNumeroTesto(s.testo, s.decimali), FormatNumero(QString(s.testo).toDouble(), s.decimali));
  }
}
