#pragma once
// The fixture of the card's satellite windows: the article window open on a few
// articles, the windows the tools open handed to the test one after the other (the
// test plays the user and closes them), and the card's record saved or dropped as
// the user's work ends.
#include <QDialog>
#include <QPointer>
#include <deque>
#include <functional>

#include "platform/forms/ActiveBar.h"
#include "tests/articles/ArticoliTest.h"

namespace morvo::test {

class SchedeTest : public ArticoliTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The windows shown modally, in the order they come; each is played by its
  // function, which closes it. A window with no function left fails the test.
  void poi(std::function<void(QDialog*)> play);
  template <class W>
  void poi(std::function<void(W*)> play) {
    poi([play](QDialog* d) {
      auto* w = qobject_cast<W*>(d);
      ASSERT_TRUE(w) << d->metaObject()->className();
      play(w);
    });
  }
  int finestreAperte() const { return aperte_; }
  int inAttesa() const { return int(modali_.size()); }

  // The list on an article, and its card open.
  void vaiA(const QString& code);
  void apriScheda(const QString& code);
  // Leaves the card: its record is saved.
  void lasciaScheda();
  // The server loses the card's lock connection: leaving the card then drops its change.
  void perdiBlocco(long numero);
  // A tool of the card's bars.
  Tool* strumento(const char* name);
  // A value of the article's row.
  QVariant campo(long numero, const QString& column);

  long dado = 0, vite = 0;

 private:
  std::deque<std::function<void(QDialog*)>> modali_;
  int aperte_ = 0;
};

}  // namespace morvo::test
