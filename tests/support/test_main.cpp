// The main of every test program: a QApplication without a display, then the tests.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>

#include <QApplication>
#include <QPointer>
#include <QWidget>

#include "core/windows/CollForm.h"
#include "core/windows/MdRete.h"
#include "core/windows/MdUtil.h"
#include "platform/forms/Modal.h"
#include "platform/forms/MsgBox.h"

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
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::AddGlobalTestEnvironment(new ClusterEnvironment);
  QApplication app(argc, argv);
  // The names the program checks table names against, as its own start-up
  // registers them, and the tables the tests create as fixtures of their own.
  morvo::schema::RegisterNames();
  // An engine that locks stock out of article order fails its test.
  OrdineBlocchiRigido = true;
  morvo::db::RegisterKnownTables({QStringLiteral("tbprova[a-z0-9_]*"), QStringLiteral("tb(a|b|t|k|sit|gap|def|defcopia|big|doc|doca|docb|nokey|nonce)"),
                                  QStringLiteral("tbrigheprova"), QStringLiteral("tbmacchina"), QStringLiteral("tbcommxx"),
                                  QStringLiteral("tbcomm"), QStringLiteral("tbpnn?"), QStringLiteral("tbpartite"),
                                  QStringLiteral("tbsosp"), QStringLiteral("tbconness"), QStringLiteral("tbsedic"),
                                  QStringLiteral("tblanc[cf]?"), QStringLiteral("tbcom[0-9]{2}"), QStringLiteral("tbartfornprova"),
                                  QStringLiteral("tbrubr"), QStringLiteral("tbitcausali"), QStringLiteral("tbintra[0-9]{2}")});
  // Between the cases of a group: no boxes, hooks or windows of the case before.
  morvo::test::InstallaAzzeramenti([] {
    morvo::SetBoxService(nullptr);
    morvo::SetModalHook(nullptr);
    PausaReteHook = nullptr;
    IndirizziPcUtHook = nullptr;
    PassoAttesaMs = 50;
    CollForm.Clear();
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
    QList<QPointer<QWidget>> windows;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (!w->parentWidget()) windows.append(w);
    for (const QPointer<QWidget>& w : windows) delete w.data();
  });
  return RUN_ALL_TESTS();
}
