#include "planning/windows/BloccoImpostazioni.h"

#include "core/windows/MdBloccoRecord.h"
#include "planning/engine/MdOForn.h"

using namespace morvo;

bool RigaCorrente(const DataControl* dc) {
  const auto& rs = dc->Recordset();
  return rs && rs->IsOpen() && rs->RecordCount() > 0 && !rs->Eof() && !rs->Bof();
}

bool BloccoImpostazioni::Prendi(DataControl* dc, int codice) {
  savedPos_ = dc->Recordset()->Bookmark();
  savedSql_ = {};
  // a record lock, held while the user works: no transaction stays open meanwhile,
  // and a second workstation is refused at once and told who holds it
  if (BlockRdAdoTB(lockConn_, dc, savedSql_, RigaImpostazioniOForn(codice), lock_, QVariant()) != 0) lock_ = false;
  return lock_;
}

int BloccoImpostazioni::Rilascia(DataControl* dc) {
  QString key = QStringLiteral("CODICE");
  return SBlockRdAdoTB(lockConn_, dc, savedSql_, lock_, key, savedPos_);
}

void BloccoImpostazioni::Chiudi(DataControl* dc, bool salvaCaselle) {
  if (lock_) {
    try {
      if (salvaCaselle) dc->CommitBound();
      QString key;
      SBlockRdAdoTB(lockConn_, dc, savedSql_, lock_, key, savedPos_);
    } catch (...) {
      // the lock goes with its connection anyway
    }
    lock_ = false;
  }
  lockConn_.reset();
}
