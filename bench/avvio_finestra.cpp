// The baseline of morvo_bench_avvio: a Qt program that shows one modal dialog, as
// Morvo shows its log-in window.
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QDialog d;
  auto* l = new QVBoxLayout(&d);
  l->addWidget(new QLabel(QStringLiteral("Utente")));
  l->addWidget(new QLineEdit);
  d.setWindowTitle(QStringLiteral("Avvio"));
  return d.exec();
}
