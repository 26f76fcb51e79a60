/*
 * Runs a group of test cases in child processes, so that a crash costs one case and not the group.
 * The supervisor forks a child whose filter leaves out the cases already started, waits for it and
 * reads the trace file it wrote: R at a case's start, E at its end, F at the end of the run. The
 * child returns from SupervisionaGruppo with its arguments rewritten and goes on as a test
 * program; there InstallaAzzeramenti must add the listener that writes the trace and resets shared
 * state between cases.
 */
#include "tests/support/Gruppo.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QLocale>
#include <QProcessEnvironment>
#include <QString>
#include <QTranslator>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/engine/Globals.h"
#include "core/engine/MdDiz.h"
#include "platform/db/Connection.h"
#include "platform/db/Pool.h"
#include "platform/sys/Format.h"
#include "platform/sys/Log.h"
#include "platform/sys/Paths.h"

namespace morvo::test {
namespace {

constexpr const char* kTraccia = "MORVO_TEST_TRACCIA";

std::string descriviFine(int status) {
  if (WIFSIGNALED(status)) return "signal " + std::to_string(WTERMSIG(status)) + " (" + strsignal(WTERMSIG(status)) + ")";
  if (WIFEXITED(status)) return "exit code " + std::to_string(WEXITSTATUS(status)) + " before the case ended";
  return "status " + std::to_string(status);
}

// The filter of the next child: the group's own, less every case already run.
std::string filtroSenza(const std::string& filtro, const std::vector<std::string>& fatti) {
  std::string pos = filtro, neg;
  // What follows the first '-' is the list of exclusions, and the finished cases join it:
  // "A.*-A.x" with A.y already run gives "A.*-A.x:A.y". A filter of exclusions alone, "-A.x", gets
  // "*" in front.
  const size_t meno = filtro.find('-');
  if (meno != std::string::npos) {
    pos = filtro.substr(0, meno);
    neg = filtro.substr(meno + 1);
  }
  if (pos.empty()) pos = "*";
  for (const std::string& f : fatti) neg += (neg.empty() ? "" : ":") + f;
  return neg.empty() ? pos : pos + "-" + neg;
}

}  // namespace

bool SupervisionaGruppo(int& argc, char** argv, int& rc) {
  int flag = -1, filterArg = -1;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--morvo_gruppo") == 0) flag = i;
    if (std::strncmp(argv[i], "--gtest_filter=", 15) == 0) filterArg = i;
  }
  if (flag < 0) return false;
  const std::string filtro = filterArg >= 0 ? std::string(argv[filterArg] + 15) : std::string("*");
  // The flag's place in argv holds the filter from now on.
  for (int i = flag; i + 1 < argc; ++i) argv[i] = argv[i + 1];
  --argc;
  if (filterArg > flag) --filterArg;
  // Removing the flag freed a slot, so an added filter cannot outgrow argv: {prog, --morvo_gruppo}
  // shrinks to argc 1, then the filter takes index 1 and argc is 2 again.
  if (filterArg < 0) filterArg = argc++;
  argv[argc] = nullptr;
  // Static because the child's argv still points into it after this function has returned.
  static std::string filterText;

  char path[] = "/tmp/morvo-gruppo-XXXXXX";
  const int fd = mkstemp(path);
  if (fd < 0) {
    std::perror("morvo_gruppo: mkstemp");
    rc = 1;
    return true;
  }
  close(fd);
  setenv(kTraccia, path, 1);

  std::vector<std::string> fatti;
  std::vector<std::string> caduti;
  rc = 0;
  for (;;) {
    if (truncate(path, 0) != 0) std::perror("morvo_gruppo: truncate");
    filterText = "--gtest_filter=" + filtroSenza(filtro, fatti);
    argv[filterArg] = filterText.data();
    // Text still buffered at the fork would be printed by both processes.
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t pid = fork();
    if (pid < 0) {
      std::perror("morvo_gruppo: fork");
      rc = 1;
      break;
    }
    if (pid == 0) {
      // A supervisor that ctest kills for its time-out takes the cases with it.
      prctl(PR_SET_PDEATHSIG, SIGKILL);
      return false;
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // If A.2 of A.1, A.2 and A.3 crashes, the trace reads R A.1, E A.1, R A.2: inCorso stays
    // "A.2", and both names go into fatti. The next child gets "*-A.1:A.2", runs A.3 and writes F;
    // its exit code may be 0, but caduti still turns rc into 1.
    std::ifstream in(path);
    std::string line, inCorso;
    bool finito = false;
    size_t nuovi = 0;
    std::set<std::string> giaFatti(fatti.begin(), fatti.end());
    while (std::getline(in, line)) {
      if (line == "F") finito = true;
      if (line.size() < 3) continue;
      const std::string nome = line.substr(2);
      if (line[0] == 'R') {
        inCorso = nome;
        if (giaFatti.insert(nome).second) {
          fatti.push_back(nome);
          ++nuovi;
        }
      } else if (line[0] == 'E' && nome == inCorso) {
        inCorso.clear();
      }
    }
    // F shows that the run reached its end, so the child's exit code is the group's result; a
    // signal after F counts as 1.
    if (finito) {
      rc = WIFEXITED(status) ? WEXITSTATUS(status) : 1;
      break;
    }
    // With no case to blame, or no new one to exclude, the next child could die the same way for
    // ever, so the group stops.
    if (inCorso.empty() || nuovi == 0) {
      std::printf("[  CRASHED ] the test program ended outside any case: %s\n", descriviFine(status).c_str());
      rc = 1;
      break;
    }
    std::printf("[  CRASHED ] %s: the test program ended with %s; the group's other cases go on in a new process\n",
                inCorso.c_str(), descriviFine(status).c_str());
    caduti.push_back(inCorso);
  }
  if (!caduti.empty()) {
    std::printf("[  CRASHED ] %zu case(s) ended the test program:", caduti.size());
    for (const std::string& c : caduti) std::printf(" %s", c.c_str());
    std::printf("\n");
    if (rc == 0) rc = 1;
  }
  std::fflush(stdout);
  unlink(path);
  return true;
}

namespace {

// What the program-wide state was when the program started, and how it goes back there.
class Azzeramenti : public ::testing::EmptyTestEventListener {
 public:
  Azzeramenti(int traccia, std::function<void()> azzera)
      : traccia_(traccia),
        azzera_(std::move(azzera)),
        ambiente_(QProcessEnvironment::systemEnvironment()),
        cartella_(QDir::currentPath()),
        locale_(QLocale()),
        logFile_(sys::LogFile()),
        attesa_(db::LockWaitMs),
        timeout_(db::DefaultStatementTimeout) {}

  void OnTestStart(const ::testing::TestInfo& t) override { scrivi('R', t); }

  // After the case's fixture is gone: the next case finds the state a new process
  // would.
  void OnTestEnd(const ::testing::TestInfo& t) override {
    if (azzera_) azzera_();
    // Work the case queued and never saw run is no part of the next one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // This drops whatever is still queued, so it must follow the deferred deletions: dropped with
    // the rest, they would leave their objects undeleted.
    QCoreApplication::removePostedEvents(nullptr);
    // The toolkit's translations a case installed (ApplicaLingua) go with it.
    if (QCoreApplication* app = QCoreApplication::instance())
      for (QTranslator* t : app->findChildren<QTranslator*>(Qt::FindDirectChildrenOnly)) {
        QCoreApplication::removeTranslator(t);
        delete t;
      }
    OnMissingMessage = nullptr;
    ResetGlobals();
    db::DrainPool();
    db::LockWaitMs = attesa_;
    db::DefaultStatementTimeout = timeout_;
    SetNumberSeparators(QLatin1Char(','), QLatin1Char('.'));
    sys::SetLogFile(logFile_);
    sys::LoadDrives();
    QLocale::setDefault(locale_);
    QDir::setCurrent(cartella_);
    ripristinaAmbiente();
    // Noted last, so a crash during the reset is still laid on the case that left the state
    // behind.
    scrivi('E', t);
  }

  void OnTestProgramEnd(const ::testing::UnitTest&) override {
    if (traccia_ >= 0 && write(traccia_, "F\n", 2) < 0) std::perror("morvo_gruppo: trace");
  }

 private:
  void scrivi(char kind, const ::testing::TestInfo& t) {
    if (traccia_ < 0) return;
    // The line goes out in one unbuffered write, so it outlasts a crash right after it. Its name
    // part, "Suite.case", is what the supervisor puts into the next filter.
    const std::string line = std::string(1, kind) + ' ' + t.test_suite_name() + '.' + t.name() + '\n';
    if (write(traccia_, line.data(), line.size()) < 0) std::perror("morvo_gruppo: trace");
  }

  void ripristinaAmbiente() {
    const QProcessEnvironment now = QProcessEnvironment::systemEnvironment();
    if (now == ambiente_) return;
    for (const QString& k : now.keys())
      if (!ambiente_.contains(k)) qunsetenv(k.toLocal8Bit().constData());
    // value() is empty for a missing variable too; contains() finds one that was set but empty at
    // the start and has since been unset.
    for (const QString& k : ambiente_.keys())
      if (now.value(k) != ambiente_.value(k) || !now.contains(k))
        qputenv(k.toLocal8Bit().constData(), ambiente_.value(k).toLocal8Bit());
  }

  int traccia_;
  std::function<void()> azzera_;
  QProcessEnvironment ambiente_;
  QString cartella_;
  QLocale locale_;
  QString logFile_;
  int attesa_;
  int timeout_;
};

}  // namespace

// The trace variable goes before the listener takes its snapshot of the environment, or the first
// reset could put it back. Without the variable the descriptor stays -1 and only the resets
// happen. GoogleTest owns the appended listener.
void InstallaAzzeramenti(std::function<void()> azzera) {
  int traccia = -1;
  if (const char* path = std::getenv(kTraccia)) {
    traccia = open(path, O_WRONLY | O_APPEND | O_CLOEXEC);
    // The programs a case starts are no part of the group.
    unsetenv(kTraccia);
  }
  ::testing::UnitTest::GetInstance()->listeners().Append(new Azzeramenti(traccia, std::move(azzera)));
}

}  // namespace morvo::test
