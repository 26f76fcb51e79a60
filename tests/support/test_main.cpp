// The main of every test program: a QApplication without a display, then the tests.
#include <gtest/gtest.h>

#include <QApplication>

#include "tests/support/TestCluster.h"

namespace {
// A test program run by hand starts a cluster of its own; it goes when the tests end.
class ClusterEnvironment : public ::testing::Environment {
 public:
  void TearDown() override { morvo::test::StopOwnCluster(); }
};
}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::AddGlobalTestEnvironment(new ClusterEnvironment);
  QApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
