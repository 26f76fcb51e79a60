// Loaded into a program with LD_PRELOAD by morvo_bench_avvio: the first time a window
// of the class MORVO_AVVIO_CLASSE is shown, it writes "morvo-avvio: shown" on standard
// output and ends the program at once. Both sides of the start-up benchmark (Morvo to
// its log-in window, a bare Qt dialog) are measured through it, the same way.
#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {

class Guardia : public QObject {
 public:
  explicit Guardia(QByteArray classe) : QObject(nullptr), classe_(std::move(classe)) {}
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::Show && o->isWidgetType() && static_cast<QWidget*>(o)->isWindow() &&
        classe_ == o->metaObject()->className()) {
      static const char line[] = "morvo-avvio: shown\n";
      if (write(STDOUT_FILENO, line, sizeof line - 1) < 0) _exit(2);
      _exit(0);
    }
    return false;
  }

 private:
  QByteArray classe_;
};

void installa() {
  const QByteArray classe = qgetenv("MORVO_AVVIO_CLASSE");
  if (!classe.isEmpty()) QCoreApplication::instance()->installEventFilter(new Guardia(classe));
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(installa)
