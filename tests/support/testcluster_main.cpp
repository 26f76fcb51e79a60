// Starts and stops the cluster that one ctest run shares:
//   morvo_testcluster start <folder>   creates the cluster and its template afresh
//   morvo_testcluster stop <folder>    stops it and deletes the folder
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstdio>

#include "platform/db/PgCluster.h"
#include "platform/sys/MorvoError.h"
#include "tests/support/TestCluster.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: morvo_testcluster start|stop <folder>\n");
    return 2;
  }
  const QString verb = QString::fromLocal8Bit(argv[1]);
  const QString root = QString::fromLocal8Bit(argv[2]);
  morvo::db::PgCluster cluster(root + QStringLiteral("/data"));
  try {
    if (verb == QLatin1String("stop")) {
      cluster.destroy();
      QDir(root).removeRecursively();
      return 0;
    }
    cluster.destroy();  // what a killed run left behind
    QDir().mkpath(root);
    QFile::setPermissions(root, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                    QFileDevice::ExeGroup | QFileDevice::ExeOther);
    cluster.init(true);
    morvo::test::PrepareCluster(cluster.dataDir());
    cluster.start();
    morvo::test::BuildTemplate(cluster.socketDir());
    return 0;
  } catch (const morvo::MorvoError& e) {
    std::fprintf(stderr, "morvo_testcluster: %s\n", qPrintable(e.description()));
    return 1;
  }
}
