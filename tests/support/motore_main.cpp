// The main of the engine test programs: a QCoreApplication, no display and no
// widgets, then the tests.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "platform/db/Connection.h"
#include "schema/Schema.h"
#include "tests/support/TestCluster.h"

namespace {
// A test program run by hand starts a cluster of its own; it goes when the tests end.
class ClusterEnvironment : public ::testing::Environment {
 public:
  void TearDown() override { morvo::test::StopOwnCluster(); }
};
}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::AddGlobalTestEnvironment(new ClusterEnvironment);
  QCoreApplication app(argc, argv);
  // The names the program checks table names against, as its own start-up
  // registers them.
  morvo::schema::RegisterNames();
  return RUN_ALL_TESTS();
}
