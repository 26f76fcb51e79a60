#pragma once
// Large files for the imports' tests, and the peak of the memory a call takes.
#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <gtest/gtest.h>

namespace morvo::test {

// A file of about `bytes` bytes of line `riga` (with its line end) over and over,
// then `ultima` (a last line, its end included or not).
inline bool ScriviFileGrande(const QString& path, qint64 bytes, const QByteArray& riga, const QByteArray& ultima) {
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly)) return false;
  QByteArray blocco;
  while (blocco.size() < (1 << 20)) blocco += riga;
  for (qint64 scritti = 0; scritti < bytes; scritti += blocco.size())
    if (f.write(blocco) != blocco.size()) return false;
  return f.write(ultima) == ultima.size();
}

// The resident memory of this process (VmRSS or VmHWM of /proc/self/status), in bytes.
inline qint64 MemoriaProcesso(const char* voce) {
  QFile f(QStringLiteral("/proc/self/status"));
  if (!f.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& l : f.readAll().split('\n'))
    if (l.startsWith(voce)) return l.mid(qstrlen(voce)).trimmed().split(' ').value(0).toLongLong() * 1024;
  return -1;
}

// The peak of the resident memory from the making of this on, beyond what the process
// held then (the kernel's peak brought down to the present first, clear_refs 5).
class PiccoMemoria {
 public:
  PiccoMemoria() {
    QFile c(QStringLiteral("/proc/self/clear_refs"));
    if (c.open(QIODevice::WriteOnly)) c.write("5");
    base_ = MemoriaProcesso("VmRSS:");
  }
  qint64 oltre() const { return MemoriaProcesso("VmHWM:") - base_; }

 private:
  qint64 base_ = 0;
};

// The address sanitizer holds freed blocks back (256 MB of them) to catch their later
// use: resident memory that is none of the program's. Under it a test of memory runs
// again in a child process of this program whose sanitizer holds nothing back, and
// the child's failures are this test's: true when the caller is to end there.
inline bool MisuraInUnFiglio() {
#if defined(__SANITIZE_ADDRESS__)
  if (qEnvironmentVariableIsSet("MORVO_MISURA_FIGLIO")) return false;
  const ::testing::TestInfo* t = ::testing::UnitTest::GetInstance()->current_test_info();
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("MORVO_MISURA_FIGLIO"), QStringLiteral("1"));
  env.insert(QStringLiteral("ASAN_OPTIONS"), env.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":quarantine_size_mb=0"));
  QProcess figlio;
  figlio.setProcessEnvironment(env);
  figlio.setProcessChannelMode(QProcess::MergedChannels);
  figlio.start(QStringLiteral("/proc/self/exe"),
               {QStringLiteral("--gtest_filter=%1.%2").arg(QLatin1String(t->test_suite_name()), QLatin1String(t->name()))});
  const bool finito = figlio.waitForFinished(600000);
  const QByteArray uscita = figlio.readAll();
  EXPECT_TRUE(finito);
  EXPECT_EQ(figlio.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(figlio.exitCode(), 0) << uscita.toStdString();
  EXPECT_TRUE(uscita.contains("[  PASSED  ] 1 test")) << uscita.toStdString();
  return true;
#else
  return false;
#endif
}

}  // namespace morvo::test
