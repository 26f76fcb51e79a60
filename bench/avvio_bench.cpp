// morvo_bench_avvio [installation]: the time from the start of Morvo to its log-in
// window against a bare Qt program that shows one dialog, both started the same way (a
// new process, the same environment, the same library that notes the window's show:
// avvio_shim.cpp), interleaved. Without an installation it creates a demo one
// (morvo-setup demo) in a temporary folder and removes it with its cluster at the end.
// The cluster is started by the first, unmeasured start; the pairs measure the start
// of a workstation whose server already runs.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>

#include "bench/BenchSupport.h"
#include "platform/db/PgCluster.h"

using namespace morvo;

namespace {

QString home;

// Milliseconds from the start of `program` to the show of its window of class
// `classe`; -1 when it never came.
double avvia(const QString& program, const QByteArray& classe) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  const QString preload = env.value(QStringLiteral("LD_PRELOAD"));
  env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(MORVO_BENCH_SHIM) + (preload.isEmpty() ? QString() : QLatin1Char(':') + preload));
  env.insert(QStringLiteral("MORVO_AVVIO_CLASSE"), QString::fromLatin1(classe));
  env.insert(QStringLiteral("MORVO_HOME"), home);
  // A sanitized build: the library comes before the sanitizer's runtime.
  env.insert(QStringLiteral("ASAN_OPTIONS"), env.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":verify_asan_link_order=0:detect_leaks=0"));
  if (!env.contains(QStringLiteral("DISPLAY")) && !env.contains(QStringLiteral("QT_QPA_PLATFORM")))
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  QProcess p;
  p.setProcessEnvironment(env);
  p.setWorkingDirectory(home);
  p.setProgram(program);
  QElapsedTimer t;
  t.start();
  p.start();
  QByteArray out;
  while (!out.contains("morvo-avvio: shown")) {
    if (!p.waitForReadyRead(120000)) break;
    out += p.readAllStandardOutput();
  }
  const double ms = double(t.nsecsElapsed()) / 1e6;
  if (!p.waitForFinished(10000)) {
    p.kill();
    p.waitForFinished(5000);
  }
  if (!out.contains("morvo-avvio: shown")) {
    std::fprintf(stderr, "%s showed no %s window:\n%s\n%s\n", qPrintable(program), classe.constData(), out.constData(),
                 p.readAllStandardError().constData());
    return -1;
  }
  return ms;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  std::unique_ptr<QTemporaryDir> tmp;
  if (argc > 1) {
    home = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
  } else {
    tmp = std::make_unique<QTemporaryDir>(QStringLiteral("/tmp/morvo-bench-avvio-XXXXXX"));
    home = tmp->path();
    QProcess setup;
    setup.setProcessChannelMode(QProcess::ForwardedChannels);
    setup.start(QStringLiteral(MORVO_BENCH_SETUP), {QStringLiteral("demo"), home});
    if (!setup.waitForFinished(600000) || setup.exitCode() != 0) {
      std::fprintf(stderr, "morvo-setup demo %s failed\n", qPrintable(home));
      return 1;
    }
  }
  int rc = 0;
  const double first = avvia(QStringLiteral(MORVO_BENCH_PROGRAMMA), "Login");
  if (first < 0) {
    rc = 1;
  } else {
    std::printf("morvo_bench_avvio: start to the log-in window (%s)\n", qPrintable(home));
    std::printf("  first start, with the server's: %.0f ms\n", first);
    bool fallito = false;
    const auto lato = [&](const char* program, const char* classe) {
      const double ms = avvia(QString::fromUtf8(program), classe);
      if (ms < 0) fallito = true;
      return ms < 0 ? 1.0 : ms;
    };
    const bench::Serie s = bench::alterna(9, 1, [&] { return lato(MORVO_BENCH_PROGRAMMA, "Login"); },
                                          [&] { return lato(MORVO_BENCH_FINESTRA, "QDialog"); });
    if (fallito) {
      rc = 1;
    } else {
      bench::stampa("to the log-in window, against a bare dialog", s);
    }
  }
  if (tmp) db::PgCluster(db::PrivateClusterDir(home)).destroy();
  return rc;
}
