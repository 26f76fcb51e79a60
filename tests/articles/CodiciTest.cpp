// The automatic article codes and the warehouse names, without the database.
#include <gtest/gtest.h>

#include "articles/engine/MdArticoli.h"
#include "core/engine/Globals.h"
#include "tests/support/MorvoTest.h"

using namespace morvo;

namespace {

class CodiciTest : public test::MorvoTest {};

TEST_F(CodiciTest, TheAutomaticCodeFollowsThePatternOfTheConfiguration) {
  struct Case {
    const char* conf;  // CnfAutoCdA: prefix 1-5, number pattern 6-10, suffix 11-15
    long number;
    const char* code;
  } cases[] = {
      {"NUOVO", 1542, "NUOVO1542"},       // no pattern: the code stays as it was given
      {"ART  0000", 27, "ART0027"},       // four zeros and 27: the number segment 0027
      {"ART  0000  -X", 27, "ART0027-X"},  // with a suffix
      {"ART  00", 123, "ART12"},          // a longer number keeps its leftmost digits
      {"A    00000B", 7, "A00007B"},
      {"     000", 5, "005"},             // no prefix
      {"PF        /24", 31, "PF31/24"},     // a suffix alone: the number as it comes
  };
  for (const Case& c : cases) {
    CnfAutoCdA = c.conf;
    QString code = CodiceBase(ContestoDaGlobali(), c.number);
    AutoCodArt(ContestoDaGlobali(), code, c.number);
    EXPECT_EQ(code, QString(c.code)) << c.conf << " " << c.number;
  }
}

TEST_F(CodiciTest, TheLengthBoxCompletesAPrefixWithTheNumber) {
  struct Case {
    const char* prefix;
    long number;
    int length;
    const char* code;
  } cases[] = {
      {"AR", 37, 8, "AR000037"},   // zeros fill the code to its length
      {"AR", 37, 4, "AR"},         // a difference of 2 leaves it alone
      {"AR", 37, 5, "AR037"},
      {"AR", 123456, 5, "AR123"},  // a longer number: its leftmost digits
      {"VITE-", 9, 15, "VITE-0000000009"},
      {"ABCDEFGHIJKLM", 1, 15, "ABCDEFGHIJKLM"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CodicePerLunghezza(c.prefix, c.number, c.length), QString(c.code)) << c.prefix << " " << c.length;
}

TEST_F(CodiciTest, WarehouseEntriesAndTheirTables) {
  EXPECT_EQ(VoceDeposito({1, "MAGAZZINO"}), QString(" 1 MAGAZZINO"));
  EXPECT_EQ(VoceDeposito({12, "CONTO LAVORO TERZISTI"}), QString("12 CONTO LAVORO"));
  // The code's field is two characters wide: three digits show their first two.
  EXPECT_EQ(VoceDeposito({123, "RESI"}), QString("12 RESI"));
  EXPECT_EQ(SuffissoVoce(" 1 MAGAZZINO"), QString());
  EXPECT_EQ(SuffissoVoce(" 2 PRODOTTI"), QString("2"));
  EXPECT_EQ(SuffissoVoce("12 CONTO LAVORO"), QString("12"));
  EXPECT_EQ(SuffissoDeposito(1), QString());
  EXPECT_EQ(SuffissoDeposito(12), QString("12"));
  EXPECT_EQ(TabellaDeposito("tbArt", ""), QString("tbart"));
  EXPECT_EQ(TabellaDeposito("tbSituaz", "12"), QString("tbsituaz12"));
  for (const char* bad : {"1", "0", "100", "2; DROP TABLE tbArt", "x"})
    EXPECT_THROW(TabellaDeposito("tbArt", bad), MorvoError) << bad;
}

}  // namespace
