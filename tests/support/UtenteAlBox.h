#pragma once
// The user in front of the program's real message boxes: while it lives, boxes are
// the program's own Qt dialogs, and the user reads each one and presses Enter on it.
// What happens to the activation and the keyboard focus around a box can only be
// seen this way; the scripted boxes of the fixture come back at the end.
#include <QStringList>
#include <QTimer>
#include <functional>
#include <memory>

#include "platform/forms/MsgBox.h"

namespace morvo::test {

class UtenteAlBox {
 public:
  explicit UtenteAlBox(std::shared_ptr<BoxService> restore);
  ~UtenteAlBox();
  UtenteAlBox(const UtenteAlBox&) = delete;
  UtenteAlBox& operator=(const UtenteAlBox&) = delete;

  // The texts of the boxes read so far.
  const QStringList& letti() const { return letti_; }

 private:
  std::shared_ptr<BoxService> restore_;
  QTimer timer_;
  QStringList letti_;
};

// Waits (processing events) until `done` holds, at most `ms` milliseconds; gives `done`.
bool Attendi(const std::function<bool()>& done, int ms = 60000);

}  // namespace morvo::test
