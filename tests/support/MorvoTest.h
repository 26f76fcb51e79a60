#pragma once
// The test installation: a temporary folder tree mapped as drive C, the
// installation state of a standard Morvo.ini, scripted message boxes that fail
// the test on any box it did not expect, and (MorvoDbTest) a fresh database.
#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

#include "core/engine/Globals.h"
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

// A fresh database with its dictionary open, for the tests of texts the program says.
class MorvoDizTest : public MorvoDbTest {
 protected:
  void SetUp() override {
    MorvoDbTest::SetUp();
    apriDizionario();
  }
  void TearDown() override {
    ConnDiz.reset();
    DizAperto = false;
    MorvoDbTest::TearDown();
  }
};

}  // namespace morvo::test
