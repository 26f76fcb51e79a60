/*
 * Prepares and restores the process-wide state the helper tests rely on: a fixed user and date, a
 * recording desktop opener and a log handler that stores each line before passing it on.
 */
#include "tests/lookup/LookupTest.h"

#include "core/engine/Globals.h"
#include "platform/sys/Desktop.h"
#include "platform/sys/FileNumbers.h"

namespace morvo::test {
namespace {
QtMessageHandler g_previous = nullptr;

void capture(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  LookupTest::logged() << text;
  if (g_previous) g_previous(type, context, text);
}
}  // namespace

QStringList& LookupTest::logged() {
  static QStringList l;
  return l;
}

void LookupTest::SetUp() {
  MorvoDbTest::SetUp();
  // The list is static and outlives a test, so it is emptied before capture starts.
  logged().clear();
  g_previous = qInstallMessageHandler(capture);
  apriDizionario();
  NomUtente = Fisso("ROSSI", 15);
  DataLav = "150324";
  sys::SetDesktopOpener([this](const QUrl& u) {
    opened << u;
    return desktopAnswer;
  });
}

void LookupTest::TearDown() {
  // The opener holds this fixture's pointer and must go before the object does.
  sys::SetDesktopOpener(nullptr);
  sys::FileCloseAll();
  qInstallMessageHandler(g_previous);
  MorvoDbTest::TearDown();
}

QString LookupTest::msg(int n) const {
  auto c = connect("DIZIONARI");
  return c->execute("SELECT STRINGA1 FROM tbMessage WHERE NUMERO = $1", {n}).text(0, 0).replace('&', '\n');
}

QString LookupTest::allBoxTexts() const {
  QStringList t;
  for (const BoxRecord& b : boxes->boxes()) t << b.title << b.text;
  return t.join('\n');
}

}  // namespace morvo::test
