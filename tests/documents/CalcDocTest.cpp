// The computations document lines share: a purchase level into the price and
// discount boxes, VAT added or taken off, a multiplier factor.
#include <gtest/gtest.h>

#include "core/engine/Errore.h"
#include "documents/engine/MdCalcDoc.h"
#include "platform/db/Recordset.h"
#include "tests/support/MorvoTest.h"

using namespace morvo;

namespace {

class CalcDocTest : public test::MorvoTest {};

// A supplier condition with its four levels, level 3 without its third discount.
std::unique_ptr<db::Recordset> condizione() {
  // The values below follow this order: one price alone for level 0, then a price and three
  // discounts for each of levels 1 to 4.
  const QStringList names{"PREZZ_VEN1", "PREZZ_LIST", "SCONTO", "SCONTO200", "SCONTO204", "PREZZ_LIS2", "SCONTO2",
                          "SCONTO201", "SCONTO205", "PREZZ_LIS3", "SCONTO3", "SCONTO202", "SCONTO206",
                          "PREZZ_LIS4", "SCONTO4", "SCONTO203", "SCONTO207"};
  const QVector<unsigned> types(names.size(), 701);  // double precision
  auto rs = std::make_unique<db::Recordset>();
  rs->OpenRows(names, types, {{7.7, 10, 5, 2, 1, 9, 6, 3, 1.5, 8, 7, 4, QVariant(), 7.5, 8, 5, 3}}, "tbArtForn");
  return rs;
}

// Level 0 has a price but no discounts, so its three discounts come out as 0; level 3 gives 8, 7,
// 4 and 0 because its third discount is Null.
TEST_F(CalcDocTest, GestScontCopiesTheLevelAndLeavesNullsAtZero) {
  auto rs = condizione();
  struct Caso {
    int n;
    const char* prezzo;
    double sconto, sconto2, sconto3;
  };
  for (const Caso& c : {Caso{0, "7.7", 0, 0, 0}, Caso{1, "10", 5, 2, 1}, Caso{2, "9", 6, 3, 1.5}, Caso{3, "8", 7, 4, 0},
                        Caso{4, "7.5", 8, 5, 3}}) {
    SCOPED_TRACE(c.n);
    // Starts at 99 everywhere, so a 0 afterwards was written by GestScont and not left over.
    PrezzoSconti b{Denaro::DaValore(99), 99, 99, 99};
    Errore e;
    ASSERT_EQ(GestScont(b, *rs, c.n, e), 0);
    EXPECT_FALSE(e.presente());
    EXPECT_EQ(b.prezzo.testo(), QString(c.prezzo));
    EXPECT_DOUBLE_EQ(b.sconto, c.sconto);
    EXPECT_DOUBLE_EQ(b.sconto2, c.sconto2);
    EXPECT_DOUBLE_EQ(b.sconto3, c.sconto3);
  }
  // There is no level 5: the error for the caller to show, the boxes at 0.
  PrezzoSconti b{Denaro::DaValore(99), 99, 99, 99};
  Errore e;
  EXPECT_EQ(GestScont(b, *rs, 5, e), -1);
  EXPECT_TRUE(e.presente());
  EXPECT_EQ(e.sezione, QString("Sect. GestScont()"));
  EXPECT_TRUE(b.prezzo.zero());
  EXPECT_TRUE(boxes->boxes().isEmpty());
}

// Mode 1 takes the percentage off the amount itself: 10 less 22% is 7.8, not 10 / 1.22. A Null
// percentage changes nothing. The whole total is rounded, halves away from zero, so -1.005 at 0%
// gives -1.01; with 0 decimals it is not rounded at all, and 10.33 at 22% stays 12.6026.
TEST_F(CalcDocTest, CalcTotIvatoAddsOrTakesOffThePercentage) {
  struct Caso {
    int mode;
    const char* value;
    QVariant percent;
    int decimals;
    const char* want;
  };
  for (const Caso& c : {Caso{0, "10", 22, 2, "12.2"}, Caso{1, "10", 22, 2, "7.8"}, Caso{0, "10.33", 22, 2, "12.6"},
                        Caso{0, "10.33", 22, 0, "12.6026"}, Caso{0, "10", QVariant(), 2, "10"}, Caso{0, "0.125", 100, 2, "0.25"},
                        Caso{0, "1.005", 0, 2, "1.01"}, Caso{0, "-1.005", 0, 2, "-1.01"}, Caso{0, "19.99", 22, 2, "24.39"},
                        Caso{0, "19.99", 4, 2, "20.79"}}) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(CalcTotIvato(c.mode, Denaro::DaTesto(c.value), c.percent, c.decimals).testo(), c.want);
  }
}

// Only the increase is rounded, not the result: 3.333 by 3 rises by 6.666, rounded to 6.67, which
// makes 10.003. Here 0 decimals do round to a whole number: 10 by 1.26 rises by 2.6, taken as 3. A
// factor that is zero, negative or Null leaves the amount as it is.
TEST_F(CalcDocTest, ElabFatMlt6RaisesByTheFactorRoundedToTheCompanysDecimals) {
  const auto fm6 = [](const char* v, const QVariant& f, int dec) { return ElabFatMlt6(Denaro::DaTesto(v), f, dec).testo(); };
  EXPECT_EQ(fm6("10", 1.255, 2), "12.55");
  EXPECT_EQ(fm6("3.333", 3, 2), "10.003");
  EXPECT_EQ(fm6("0", 3, 2), "0");
  EXPECT_EQ(fm6("10", 0, 2), "10");
  EXPECT_EQ(fm6("10", -2, 2), "10");
  EXPECT_EQ(fm6("10", QVariant(), 2), "10");
  EXPECT_EQ(fm6("10", 1.26, 0), "13");
}

}  // namespace
