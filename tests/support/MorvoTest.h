#pragma once
// The test installation: a temporary folder tree mapped as drive C, the
// installation state of a standard Morvo.ini, scripted message boxes that fail
// the test on any box it did not expect, and (MorvoDbTest) a fresh database.
#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

#include "platform/db/Connection.h"
#include "platform/forms/MsgBox.h"
#include "tests/support/MotoreTest.h"

namespace morvo::test {

class MorvoTest : public MotoreTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  std::shared_ptr<ScriptedBoxes> boxes;
};

class MorvoDbTest : public ConDatabaseTest<MorvoTest> {};

}  // namespace morvo::test
