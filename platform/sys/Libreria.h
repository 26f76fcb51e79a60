#pragma once
// A shared library opened the first time the program needs it, not at its start: the
// libraries that only mail, exports, bar codes or a foreign data source use would
// otherwise be mapped and linked, with everything they pull in, before the log-in
// window could show.
#include <QString>
#include <initializer_list>
#include <mutex>
#include <vector>

namespace morvo::sys {

class Libreria {
 public:
  // How the library's own references are resolved.
  enum class Legame {
    Comune,  // through the program's name space first, as for any library
    // Among the library and its own dependencies first: a library with many
    // dependencies, opened into a program that already holds the large toolkit
    // libraries, links in a third of the work (the toolkit's names are not searched
    // for each of its references). Ignored under the address sanitizer, which must
    // see every allocation.
    Proprio,
  };
  // The file names to try, in order (the versioned name first).
  Libreria(std::initializer_list<const char*> files, Legame legame = Legame::Comune);
  Libreria(const Libreria&) = delete;
  Libreria& operator=(const Libreria&) = delete;

  // The address of `name` in the library, opened on the first call. Throws MorvoError
  // (E_FAIL) naming the library, or the function, when it cannot be had.
  void* simbolo(const char* name);
  template <typename F>
  F* funzione(const char* name) {
    return reinterpret_cast<F*>(simbolo(name));
  }

 private:
  void apri();

  std::vector<const char*> files_;
  Legame legame_;
  std::once_flag once_;
  void* handle_ = nullptr;
  QString error_;
};

}  // namespace morvo::sys
