#include <gtest/gtest.h>

#include "platform/forms/MousePointer.h"
#include "platform/forms/MsgBox.h"

using namespace morvo;

TEST(ScriptedBoxes, AnswersFromTheQueueAndRecordsEveryBox) {
  auto boxes = std::make_shared<ScriptedBoxes>();
  SetBoxService(boxes);
  boxes->answer(vbNo, "Confermi");
  boxes->type("ROSSI");
  EXPECT_EQ(MsgBox("Confermi comunque?", vbQuestion | vbYesNo | vbDefaultButton2, "Morvo"), vbNo);
  EXPECT_EQ(InputBox("Nome?"), QString("ROSSI"));
  ASSERT_EQ(boxes->boxes().size(), 2);
  const BoxRecord& b = boxes->boxes()[0];
  EXPECT_EQ(b.title, QString("Morvo"));
  EXPECT_EQ(b.buttons, vbYesNo);
  EXPECT_EQ(b.icon, vbQuestion);
  EXPECT_EQ(b.defaultButton, 1);
  EXPECT_TRUE(boxes->boxes()[1].input);
  EXPECT_TRUE(boxes->problems().isEmpty());
  SetBoxService(nullptr);
}

TEST(ScriptedBoxes, AnUnexpectedBoxIsAProblemAndGetsTheCancelAnswer) {
  auto boxes = std::make_shared<ScriptedBoxes>();
  QStringList seen;
  boxes->onProblem = [&](const QString& p) { seen << p; };
  SetBoxService(boxes);
  EXPECT_EQ(MsgBox("Cancello?", vbYesNo), vbNo);
  EXPECT_EQ(MsgBox("Fatto"), vbOK);
  EXPECT_EQ(InputBox("Codice?"), QString());
  boxes->answer(vbOK, "altro testo");
  MsgBox("Testo diverso");
  EXPECT_EQ(seen.size(), 4);
  EXPECT_EQ(boxes->boxes()[0].title, kProgramTitle);  // no title given
  SetBoxService(nullptr);
}

TEST(MousePointer, GuardRestoresThePreviousShape) {
  SetMousePointer(vbDefault);
  {
    PointerGuard g(PointerGuard::Hourglass);
    EXPECT_EQ(MousePointer(), vbHourglass);
  }
  EXPECT_EQ(MousePointer(), vbDefault);
  SetMousePointer(vbHourglass);
  SetMousePointer(vbArrow);
  EXPECT_EQ(MousePointer(), vbDefault);
}
