// The card's lock of the document windows, through the lock door of the windows
// (core/windows/MdBloccoRecord.h).
#include "documents/windows/BloccoScheda.h"

#include "core/engine/Errore.h"
#include "core/windows/MdBloccoRecord.h"
#include "core/windows/MdErr.h"
#include "platform/db/Recordset.h"
#include "platform/forms/DataControl.h"

using namespace morvo;

int BloccoScheda::Entra(DataControl* dc, const CondizioneSql& record, bool soloLettura, const QVariant& ritorno) {
  // The lock door gives back the list's statement the header replaced.
  salvata = {soloLettura ? QStringLiteral("*") : QString(), {}};
  // `salvata` goes in as the "*" marker or empty and comes back with the list's statement; a
  // failure clears it so no later exit restores a stale one.
  if (BlockRdAdoTB(conn, dc, salvata, record, preso, ritorno) != 0) {
    salvata = {};
    return -1;
  }
  return 0;
}

int BloccoScheda::DallElenco(DataControl* dc, const CondizioneSql& record, const QVariant& riga, const QVariant& ritorno) {
  segno = riga;
  return Entra(dc, record, false, ritorno);
}

// Takes the lock for a card already open, and does nothing when it is already held.
bool BloccoScheda::PerModifica(DataControl* dc, const CondizioneSql& record, const QVariant& ritorno) {
  if (preso) return true;
  CondizioneSql ricevuta;
  if (BlockRdAdoTB(conn, dc, ricevuta, record, preso, ritorno) != 0) return false;
  // A list statement saved on entry is kept, since the one received now may be the card's own;
  // only an empty one or the "*" marker is replaced.
  if (salvata.sql.isEmpty() || salvata.sql == QLatin1String("*")) salvata = ricevuta;
  return true;
}

int BloccoScheda::Lascia(DataControl* dc, const CondizioneSql& elenco, const QString& chiave,
                         const std::function<int(db::Connection&)>& prima) {
  // `prima` runs while the lock is still held; a nonzero result stops the exit with lock and saved
  // statement intact.
  if (prima && preso && conn && prima(*conn) != 0) return -1;
  if (salvata.sql.isEmpty() || salvata.sql == QLatin1String("*")) salvata = elenco;
  QString key = chiave;
  // On failure `salvata` is kept, so leaving can be tried again.
  if (SBlockRdAdoTB(conn, dc, salvata, preso, key, segno) != 0) return -1;
  salvata = {};
  return 0;
}

int BloccoScheda::LasciaComunque(DataControl* dc, const CondizioneSql& elenco, const QString& chiave) {
  // Read before Lascia, which hands `preso` to the unlocking call.
  const bool teneva = preso;
  if (Lascia(dc, elenco, chiave) == 0) return 0;
  salvata = {};
  if (!teneva) return -1;
  const std::shared_ptr<db::Recordset> rs = dc->Recordset();
  try {
    // The pending edit is cancelled before the locks are released, so nothing is left half changed
    // on an unlocked record.
    if (rs && rs->HoldsLocks()) {
      rs->CancelUpdate();
      rs->TakeHeldLocks();
    }
    if (conn) conn->UnlockAll();
  } catch (const MorvoError&) {
    // The locks go with their connection.
    if (conn) conn->close();
  }
  preso = false;
  try {
    dc->SetRecordSource(elenco.sql, elenco.params);
    dc->Refresh();
  } catch (const MorvoError& e) {
    VisErr(e);
  }
  // Still -1 after a forced release: 0 means only that the ordinary exit worked.
  return -1;
}

bool BloccoScheda::Perso(DataControl* dc, const CondizioneSql& record) { return BloccoPerso(conn, dc, record, preso); }

void BloccoScheda::Chiudi(DataControl* dc) {
  if (!preso) return;
  try {
    CondizioneSql resta{QStringLiteral("*"), {}};
    QString none;
    SBlockRdAdoTB(conn, dc, resta, preso, none, QVariant());
  } catch (const MorvoError&) {
    // A window that goes leaves nothing to show: the lock goes with its connection.
    if (conn) conn->close();
    preso = false;
  }
}
