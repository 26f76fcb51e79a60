#pragma once
// The fixture of the helper tests: a test installation with its database and the
// dictionary open, the desktop replaced by a recorder, and every debug, warning and
// error line of the program captured.
#include <QStringList>
#include <QUrl>

#include "tests/support/MorvoTest.h"

namespace morvo::test {

class LookupTest : public MorvoDbTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The text of a message as the dictionary holds it ("&" as line breaks).
  QString msg(int n) const;
  // Every box text recorded so far, joined.
  QString allBoxTexts() const;

  QList<QUrl> opened;         // what was handed to the desktop
  bool desktopAnswer = true;  // what the desktop answers

 public:
  // Every line the program wrote to the Qt log during the test.
  static QStringList& logged();
};

}  // namespace morvo::test
