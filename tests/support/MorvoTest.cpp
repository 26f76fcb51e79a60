#include "tests/support/MorvoTest.h"

#include "core/windows/MdRete.h"

namespace morvo::test {

void MorvoTest::SetUp() {
  MotoreTest::SetUp();
  boxes = std::make_shared<ScriptedBoxes>();
  boxes->onProblem = [](const QString& p) { ADD_FAILURE() << p.toStdString(); };
  SetBoxService(boxes);
  // The pauses between network retries and before the exit take no time in tests.
  PausaReteHook = [](int) {};
}

void MorvoTest::TearDown() {
  if (boxes) {
    EXPECT_EQ(boxes->pending(), 0) << "answers queued for boxes that never appeared";
  }
  SetBoxService(nullptr);
  PausaReteHook = nullptr;
  MotoreTest::TearDown();
}

}  // namespace morvo::test
