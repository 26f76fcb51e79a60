/*
 * Keeps one registered set of posting callbacks for the whole program, replaced whole by
 * registration.
 */
#include "stock/windows/frmSeekA/RegistraRiga.h"

namespace {
RegistrazioneRiga& attuale() {
  static RegistrazioneRiga r;
  return r;
}
}  // namespace

void RegistraRegistrazioneRiga(RegistrazioneRiga r) { attuale() = std::move(r); }

const RegistrazioneRiga& RegistrazioneRigaAttuale() { return attuale(); }
