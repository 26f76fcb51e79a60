// The cases of a group run in one process (--morvo_gruppo, tests/support/Gruppo.h):
// each finds the program-wide state of a new process, and a case that ends the
// process is named while the group's other cases still run.
#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>

namespace {

struct Esito {
  int rc = -1;
  QString out;
};

Esito esegui(const QStringList& args, bool cade = true) {
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("MORVO_GRUPPO_TOLTA", "c");
  env.insert("MORVO_GRUPPO_CARTELLA", QDir::currentPath());
  if (!cade) env.insert("MORVO_GRUPPO_NON_CADERE", "1");
  env.remove("MORVO_TEST_TRACCIA");
  p.setProcessEnvironment(env);
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(MORVO_GRUPPO_PROVA, args);
  EXPECT_TRUE(p.waitForFinished(120000));
  return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromLocal8Bit(p.readAll())};
}

TEST(GruppoTest, EveryCaseFindsTheStateOfANewProcess) {
  for (const bool gruppo : {false, true}) {
    QStringList args{"--gtest_filter=Gruppo.*"};
    if (gruppo) args << "--morvo_gruppo";
    const Esito e = esegui(args, false);
    EXPECT_EQ(e.rc, 0) << e.out.toStdString();
    EXPECT_EQ(e.out.count("[       OK ]"), 3) << e.out.toStdString();
    EXPECT_FALSE(e.out.contains("CRASHED")) << e.out.toStdString();
  }
}

TEST(GruppoTest, ACaseThatEndsTheProgramIsNamedAndTheOthersRun) {
  const Esito e = esegui({"--morvo_gruppo", "--gtest_filter=Gruppo.*"});
  EXPECT_NE(e.rc, 0);
  EXPECT_TRUE(e.out.contains("[  CRASHED ] Gruppo.B_Cade: the test program ended with")) << e.out.toStdString();
  EXPECT_TRUE(e.out.contains("[  CRASHED ] 1 case(s) ended the test program: Gruppo.B_Cade")) << e.out.toStdString();
  // Each case ran once: the one after the crash in a new process, the first not again.
  for (const char* c : {"Gruppo.A_CambiaLoStato", "Gruppo.B_Cade", "Gruppo.C_TrovaLoStatoDiPartenza"})
    EXPECT_EQ(e.out.count(QString("[ RUN      ] ") + c), 1) << c << "\n" << e.out.toStdString();
  EXPECT_TRUE(e.out.contains("[       OK ] Gruppo.A_CambiaLoStato")) << e.out.toStdString();
  EXPECT_TRUE(e.out.contains("[       OK ] Gruppo.C_TrovaLoStatoDiPartenza")) << e.out.toStdString();

  // The filter of the group holds in the new process too.
  const Esito solo = esegui({"--gtest_filter=Gruppo.B_Cade:Gruppo.A_CambiaLoStato", "--morvo_gruppo"});
  EXPECT_NE(solo.rc, 0);
  EXPECT_FALSE(solo.out.contains("Gruppo.C_TrovaLoStatoDiPartenza")) << solo.out.toStdString();
  EXPECT_TRUE(solo.out.contains("[  CRASHED ] Gruppo.B_Cade")) << solo.out.toStdString();
}

}  // namespace
