// The main of the engine test programs: a QCoreApplication, no display and no
// widgets, then the tests.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>

#include <QCoreApplication>

#include "core/engine/MdLock.h"
#include "platform/db/Connection.h"
#include "schema/Schema.h"
#include "tests/support/Gruppo.h"
#include "tests/support/TestCluster.h"

namespace {
// A test program run by hand starts a cluster of its own; it goes when the tests end.
class ClusterEnvironment : public ::testing::Environment {
 public:
  void TearDown() override { morvo::test::StopOwnCluster(); }
};
}  // namespace

int main(int argc, char** argv) {
  // Run as a group (one ctest entry for a suite): this process supervises the cases.
  // The supervisor ran no case: it leaves without the sanitizer's leak check at exit,
  // which would cost every group a scan of a process that did nothing.
  if (int rc = 0; morvo::test::SupervisionaGruppo(argc, argv, rc)) {
    std::fflush(nullptr);
    _exit(rc);
  }
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::AddGlobalTestEnvironment(new ClusterEnvironment);
  QCoreApplication app(argc, argv);
  // The names the program checks table names against, as its own start-up
  // registers them.
  morvo::schema::RegisterNames();
  // An engine that locks stock out of article order fails its test.
  OrdineBlocchiRigido = true;
  morvo::test::InstallaAzzeramenti();
  return RUN_ALL_TESTS();
}
