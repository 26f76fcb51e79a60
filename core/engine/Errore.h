#pragma once
// How an engine hands a failure to its caller: the error and the trail of the
// section it was met in ("Sect. EsegueMg() - [Variables ...]"). An engine shows
// nothing; the window that called it shows the error (VisErrore, core/windows/MdErr.h)
// once its transaction has ended.
#include <QString>
#include <exception>
#include <utility>

#include "platform/db/Transaction.h"
#include "platform/sys/MorvoError.h"

// A failure an engine met; no error (number 0) when the operation went through.
struct Errore {
  morvo::MorvoError errore;
  QString sezione;
  bool presente() const { return errore.number() != 0; }
};

// The message a user is shown for a server error the user can cause (a code already
// used 159, a value the column cannot hold 223, a row changed or deleted by another
// workstation 9901, an operation given up by the server over a deadlock 9815, a typed
// or stored query the server cannot read 10402, an empty value a computation needs
// 10401); 0 for every other error.
int MessaggioUtente(const morvo::MorvoError& e);

// The error of a failure that is not a MorvoError (a fault of the program itself).
morvo::MorvoError AsMorvoError(const std::exception& e, const QString& source);

// A procedure's section inside an engine: the trail, updated step by step. `run`
// executes the body; an error it throws is kept in the caller's Errore (with the
// trail as it stood) and the body gives -1.
class Sezione {
 public:
  Sezione(QString trail, Errore& out) : text_(std::move(trail)), out_(out) {}
  void step(const QString& text) { text_ = text; }
  const QString& text() const { return text_; }

  // A body that opens the operation's transaction is run whole once more when the
  // server gives it up over a deadlock (db::RipetiSeStallo).
  template <class F>
  int run(F&& body) {
    try {
      return morvo::db::RipetiSeStallo(body);
    } catch (const morvo::MorvoError& e) {
      out_ = Errore{e, text_};
    } catch (const std::exception& e) {
      out_ = Errore{AsMorvoError(e, text_), text_};
    }
    return -1;
  }

 private:
  QString text_;
  Errore& out_;
};
