#pragma once
// Error reports: a pending error becomes one message box in the program's words
// (what happened, what to do), and the mouse pointer goes back to the arrow. The
// server's text, the statement and the section go to the log only.
#include <QString>
#include <exception>
#include <utility>

#include "core/engine/Errore.h"
#include "platform/sys/MorvoError.h"

namespace morvo::db {
class Connection;
}

// 0 when no error is pending (number 0); -1 after showing the box.
int VisErr(const morvo::MorvoError& e);
int VisErrSect(const morvo::MorvoError& e, const QString& trail);
// The report of the lock routines: -1 for a lock conflict (the lock flag cleared; a
// transaction open on `cn` is left to its owner, and the box comes once it has
// ended) or a network failure; 0 otherwise.
int VisErrAdo(morvo::db::Connection* cn, const morvo::MorvoError& e, int32_t& number, bool& lockFlag,
              QString& section);

// The report of a data control's Error signal: the program's words in the box, the
// text in the log (383, a value the control cannot set, and 7007, a move cancelled,
// are not failures).
void VisErrDati(int number, const QString& text);

// Shows the failure an engine handed back (nothing when there is none): 0, or -1
// after showing it.
int VisErrore(const Errore& e);

// A procedure's section: the trail "Sect. Name()" that its error report carries,
// updated step by step. `run` executes the procedure's body and turns an error
// into the report, giving -1.
class ErrSection {
 public:
  explicit ErrSection(QString trail) : text_(std::move(trail)) {}
  void step(const QString& text) { text_ = text; }
  const QString& text() const { return text_; }

  template <class F>
  int run(F&& body) {
    try {
      return body();
    } catch (const morvo::MorvoError& e) {
      VisErrSect(e, text_);
    } catch (const std::exception& e) {
      VisErrSect(AsMorvoError(e, text_), text_);
    }
    return -1;
  }

 private:
  QString text_;
};
