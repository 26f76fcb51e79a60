/*
 * Exercises the shared collection of open windows, which finds a window by a caseless key or by
 * position, and the mapping between numeric window codes and those keys. The tests all work on the
 * one global CollForm, so the fixture empties it before and after each. Failures are compared by
 * error number.
 */
#include <gtest/gtest.h>

#include <QWidget>

#include "core/windows/CollForm.h"
#include "platform/sys/MorvoError.h"

using namespace morvo;

namespace {

class CollFormTest : public ::testing::Test {
 protected:
  void SetUp() override { CollForm.Clear(); }
  void TearDown() override { CollForm.Clear(); }
  // Gives the number of the MorvoError that f throws, or 0 when it returns normally; other
  // exceptions pass through.
  int errorOf(const std::function<void()>& f) {
    try {
      f();
    } catch (const MorvoError& e) {
      return e.number();
    }
    return 0;
  }
};

TEST_F(CollFormTest, KeysIgnoreCaseAndHoldOneWindowEach) {
  QWidget main, sat1, sat2;
  main.setObjectName("Principale");
  sat1.setObjectName("frmSqlA");
  sat2.setObjectName("frmSeekSt");
  CollForm.Add(&main, "Zero");
  CollForm.Add(&sat1, "Duecento");
  EXPECT_EQ(CollForm.Item("zero"), &main);
  EXPECT_EQ(CollForm.Item("DUECENTO"), &sat1);
  // Positions count from 1 in order of adding: 2 is the second window, and 3 below is out of
  // range.
  EXPECT_EQ(CollForm.Item(2), &sat1);
  EXPECT_EQ(CollForm.Count(), 2);
  // A second satellite wanting the same slot fails.
  EXPECT_EQ(errorOf([&] { CollForm.Add(&sat2, "duecento"); }), ERR_KEY_IN_USE);
  EXPECT_EQ(errorOf([&] { CollForm.Item("Tremila"); }), ERR_INVALID_CALL);
  EXPECT_EQ(errorOf([&] { CollForm.Item(3); }), ERR_SUBSCRIPT);
  EXPECT_EQ(errorOf([&] { CollForm.Remove("Tremila"); }), ERR_INVALID_CALL);
  // Unloading frees the key for the next window of the kind.
  CollForm.Remove("Duecento");
  CollForm.Add(&sat2, "Duecento");
  EXPECT_EQ(CollForm.Item("Duecento"), &sat2);
}

TEST_F(CollFormTest, ScaricaFormRemovesTheFirstWindowOfThatName) {
  QWidget a, b, c;
  a.setObjectName("frmSeekA");
  b.setObjectName("frmSqlA");
  c.setObjectName("frmSeekA");
  CollForm.Add(&a, "Cento");
  CollForm.Add(&b, "Duecentouno");
  CollForm.Add(&c, "Altro");
  // A name no window bears is ignored without an error.
  ScaricaForm("frmNonAperta");
  EXPECT_EQ(CollForm.Count(), 3);
  // Both a and c bear this name; only a, added earlier, goes, so "Altro" stays.
  ScaricaForm("frmSeekA");
  EXPECT_EQ(CollForm.Count(), 2);
  EXPECT_FALSE(CollForm.Contains("Cento"));
  EXPECT_TRUE(CollForm.Contains("altro"));
}

TEST_F(CollFormTest, KeyWordsOfTheWindowCodes) {
  // Keys are matched letter by letter, shortened spellings included: 405 gives "Quattroccin", not
  // the whole numeral.
  struct {
    int code;
    const char* key;
  } cases[] = {{0, "Zero"},          {1, "Uno"},          {6, "Sei"},           {100, "Cento"},
               {405, "Quattroccin"}, {2004, "Duemilaquatt"}, {3000, "Tremila"},  {3600, "Tremilaseic"},
               {4001, "Quattromilu"}, {9012, "Novemiladodi"}, {17, "Diciasette"}};
  for (const auto& c : cases) {
    EXPECT_EQ(ChiaveForm(c.code), QString(c.key));
    EXPECT_EQ(CodiceForm(QString(c.key).toUpper()), c.code);
  }
  // A code without a key gives an empty string, an unknown key gives -1.
  EXPECT_EQ(ChiaveForm(4), QString());
  EXPECT_EQ(CodiceForm("Mille"), -1);
}

}  // namespace
