// Cases for the test of the groups (tests/platform/GruppoTest.cpp), not a ctest entry
// of their own: the first changes the program-wide state, the second ends the process
// as a sanitizer's report or a crash does, the third finds the state of a new process.
#include <gtest/gtest.h>

#include <QDir>
#include <csignal>
#include <cstdlib>

#include "core/engine/Globals.h"
#include "platform/db/Connection.h"
#include "platform/sys/Format.h"

namespace {

TEST(Gruppo, A_CambiaLoStato) {
  morvo::db::LockWaitMs = 7;
  NomeDatabase = QStringLiteral("altro");
  qputenv("MORVO_GRUPPO_PROVA", "1");
  qunsetenv("MORVO_GRUPPO_TOLTA");
  QDir::setCurrent(QStringLiteral("/"));
  morvo::SetNumberSeparators(QLatin1Char('.'), QLatin1Char(','));
  EXPECT_EQ(morvo::DecimalSeparator(), QLatin1Char('.'));
}

TEST(Gruppo, B_Cade) {
  if (qEnvironmentVariableIsSet("MORVO_GRUPPO_NON_CADERE")) return;
#if defined(__SANITIZE_ADDRESS__)
  // A read of freed memory: the sanitizer reports it and ends the process.
  int* p = new int(1);
  delete p;
  volatile int v = *p;
  (void)v;
#endif
  std::abort();
}

TEST(Gruppo, C_TrovaLoStatoDiPartenza) {
  EXPECT_EQ(morvo::db::LockWaitMs, 2000);
  EXPECT_EQ(NomeDatabase, QStringLiteral("morvo"));
  EXPECT_FALSE(qEnvironmentVariableIsSet("MORVO_GRUPPO_PROVA"));
  EXPECT_EQ(qgetenv("MORVO_GRUPPO_TOLTA"), QByteArray("c"));
  EXPECT_EQ(QDir::currentPath(), qEnvironmentVariable("MORVO_GRUPPO_CARTELLA"));
  EXPECT_EQ(morvo::DecimalSeparator(), QLatin1Char(','));
}

}  // namespace
