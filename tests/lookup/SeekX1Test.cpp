// The range dialog in its purge mode: what it checks, what it hands back.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFocusEvent>
#include <QTest>

#include "lookup/dialogs/frmSeekX1.h"
#include "tests/lookup/LookupTest.h"

using namespace morvo;

namespace {

class SeekX1Test : public test::LookupTest {
 protected:
  void SetUp() override {
    LookupTest::SetUp();
    d = std::make_unique<frmSeekX1>();
    d->vrf->setText("2");
    d->MaskEdBox1->SetMask("######");
    d->MaskEdBox2->SetMask("######");
    d->show();
  }
  void TearDown() override {
    d.reset();
    LookupTest::TearDown();
  }
  static void lascia(QWidget* w) {
    QFocusEvent e(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(w, &e);
  }
  void digita(MaskEdBox* b, const QString& text) {
    b->clear();
    b->setCursorPosition(0);
    QTest::keyClicks(b, text);
    lascia(b);
  }
  Tool* tool(const char* name) { return d->ActiveBar21->Bands("Principale")->Tools(name); }
  std::unique_ptr<frmSeekX1> d;
};

TEST_F(SeekX1Test, TheFirstNumberIsCopiedIntoTheSecondAndAWrongOrderEmptiesBoth) {
  EXPECT_TRUE(d->Check1->isHidden());
  EXPECT_FALSE(tool("DB")->Visible());
  digita(d->MaskEdBox1, "5");
  EXPECT_EQ(d->MaskEdBox2->ClipText(), QString("5"));
  digita(d->MaskEdBox1, "10");
  digita(d->MaskEdBox2, "5");
  boxes->answer(vbOK, msg(269));
  tool("Conferma")->Click();
  EXPECT_TRUE(d->isVisible());
  EXPECT_EQ(d->MaskEdBox1->ClipText(), QString());
  EXPECT_EQ(d->MaskEdBox2->ClipText(), QString());
  EXPECT_EQ(frmSeekX1::Valore(d->MaskEdBox1), 0);
}

TEST_F(SeekX1Test, BothNumbersAreNeededAndAGoodRangeHidesTheDialogWithItsValues) {
  const struct {
    const char* primo;
    const char* ultimo;
  } casi[] = {{"", "4"}, {"3", "0"}, {"0", "0"}};
  for (const auto& c : casi) {
    digita(d->MaskEdBox1, c.primo);
    digita(d->MaskEdBox2, c.ultimo);
    boxes->answer(vbOK, msg(99));
    tool("Conferma")->Click();
    EXPECT_TRUE(d->isVisible()) << c.primo << "-" << c.ultimo;
  }
  digita(d->MaskEdBox1, "3");
  digita(d->MaskEdBox2, "120");
  QTest::keyClick(d->MaskEdBox2, Qt::Key_F2);
  EXPECT_FALSE(d->isVisible());
  EXPECT_EQ(frmSeekX1::Valore(d->MaskEdBox1), 3);
  EXPECT_EQ(frmSeekX1::Valore(d->MaskEdBox2), 120);
  EXPECT_EQ(boxes->boxes().size(), 3);
}

TEST_F(SeekX1Test, CancellingAlwaysHandsBackTwoEmptyBoxes) {
  for (int way = 0; way < 2; ++way) {
    d->show();
    digita(d->MaskEdBox1, "7");
    digita(d->MaskEdBox2, "9");
    if (way == 0)
      tool("Uscita")->Click();
    else
      QTest::keyClick(d->MaskEdBox1, Qt::Key_Escape);
    EXPECT_FALSE(d->isVisible()) << way;
    EXPECT_EQ(d->MaskEdBox1->ClipText(), QString()) << way;
    EXPECT_EQ(d->MaskEdBox2->ClipText(), QString()) << way;
  }
}

}  // namespace
