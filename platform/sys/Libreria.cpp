/*
 * Opens a shared library at the first symbol lookup and keeps the handle for later ones; it is
 * never closed, so addresses handed out stay valid.
 */
#include "platform/sys/Libreria.h"

#include <dlfcn.h>

#include "platform/sys/MorvoError.h"

namespace morvo::sys {

Libreria::Libreria(std::initializer_list<const char*> files, Legame legame) : files_(files), legame_(legame) {}

void Libreria::apri() {
  QStringList tried;
  for (const char* f : files_) {
    // Its own symbols stay out of the program's name space: nothing else resolves
    // against them by accident.
    int flags = RTLD_NOW | RTLD_LOCAL;
#if !defined(__SANITIZE_ADDRESS__)
    if (legame_ == Legame::Proprio) flags |= RTLD_DEEPBIND;
#endif
    handle_ = dlopen(f, flags);
    if (handle_) return;
    // dlerror clears its message once read, so it is taken after each failed name, before the next
    // dlopen.
    const char* why = dlerror();
    tried << QString::fromLocal8Bit(why ? why : f);
  }
  error_ = QStringLiteral("The library %1 cannot be loaded (%2)")
               .arg(QString::fromLatin1(files_.empty() ? "" : files_.front()), tried.join(QStringLiteral("; ")));
}

void* Libreria::simbolo(const char* name) {
  // apri returns normally even on failure, so the flag is spent: later calls throw the same error_
  // without trying again.
  std::call_once(once_, [this] { apri(); });
  if (!handle_) throw MorvoError(E_FAIL, QStringLiteral("Morvo"), error_);
  void* p = dlsym(handle_, name);
  if (!p)
    throw MorvoError(E_FAIL, QStringLiteral("Morvo"),
                     QStringLiteral("The library %1 has no function %2").arg(QString::fromLatin1(files_.front()), QString::fromLatin1(name)));
  return p;
}

}  // namespace morvo::sys
