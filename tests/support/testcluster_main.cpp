// Starts and stops the cluster that one ctest run shares:
//   morvo_testcluster start <folder>   creates the cluster and its templates afresh (the
//                                      installation's and the demo's)
//   morvo_testcluster stop <folder>    stops it and deletes the folder
// The tests find the cluster at <folder>/data. The data folder itself lies under
// ClusterDataParent() (in memory when there is room) and <folder>/data leads to it.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

#include "platform/db/PgCluster.h"
#include "platform/sys/MorvoError.h"
#include "schema/Schema.h"
#include "tests/support/TestCluster.h"

namespace {

// Stops the cluster of <root> and deletes it with its data folder, wherever that is.
void removeCluster(const QString& root) {
  const QFileInfo data(root + QStringLiteral("/data"));
  morvo::db::PgCluster(data.isSymLink() ? data.symLinkTarget() : data.filePath()).destroy();
  QFile::remove(data.filePath());  // the link
  QDir(root).removeRecursively();
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  // The template is built with the names the program checks, as its start-up registers them.
  morvo::schema::RegisterNames();
  if (argc != 3) {
    std::fprintf(stderr, "usage: morvo_testcluster start|stop <folder>\n");
    return 2;
  }
  const QString verb = QString::fromLocal8Bit(argv[1]);
  const QString root = QDir::cleanPath(QString::fromLocal8Bit(argv[2]));
  try {
    removeCluster(root);  // on start: what a killed run left behind
    if (verb == QLatin1String("stop")) return 0;
    morvo::test::RemoveAbandonedClusters();
    QDir().mkpath(root);
    QFile::setPermissions(root, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                    QFileDevice::ExeGroup | QFileDevice::ExeOther);
    morvo::db::PgCluster cluster(morvo::test::ClusterDataParent() + QLatin1Char('/') + QFileInfo(root).fileName() +
                                 QStringLiteral("-data"));
    cluster.destroy();  // a data folder whose link a killed run already lost
    cluster.init(true);
    if (!QFile::link(cluster.dataDir(), root + QStringLiteral("/data")))
      throw morvo::MorvoError(morvo::E_FAIL, QStringLiteral("morvo_testcluster"),
                              QStringLiteral("cannot link %1 to %2/data").arg(cluster.dataDir(), root));
    morvo::test::PrepareCluster(cluster.dataDir());
    cluster.start();
    morvo::test::BuildTemplate(cluster.socketDir());
    // The demo's database, made once for every demo test of the run.
    morvo::test::BuildDemoTemplate(cluster.socketDir());
    return 0;
  } catch (const morvo::MorvoError& e) {
    std::fprintf(stderr, "morvo_testcluster: %s\n", qPrintable(e.description()));
    return 1;
  }
}
