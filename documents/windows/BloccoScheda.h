#pragma once
// The lock a document window's card holds on its header, in one flow for every
// document window (the base's, the job orders', the picking lists'): the card entered
// with its header alone in the head's data control, locked, or read without a lock
// while several workstations read first; the lock taken for editing on a double
// click; the header held from the list for a satellite; the card left with the lock
// given back and the list on the statement it came from; the window closed. The
// window keeps the lock's state here (its flag, its connection, the list's statement
// and row to go back to).
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

#include "core/engine/MdRicerca.h"
#include "platform/db/Connection.h"

namespace morvo {
class DataControl;
}

class BloccoScheda {
 public:
  bool preso = false;                               // the header is locked
  std::shared_ptr<morvo::db::Connection> conn;      // the lock's connection, the card's writes go on it
  CondizioneSql salvata;                            // the list's statement to go back to
  QVariant segno;                                   // the list's row to go back to

  // The card entered: the header of `record` alone in `dc`, locked; `soloLettura` reads
  // it without a lock (the lock comes with the edit). `ritorno` is the row the list goes
  // back to when the lock is refused (none: the list stays). 0, or -1 when refused (told).
  int Entra(morvo::DataControl* dc, const CondizioneSql& record, bool soloLettura, const QVariant& ritorno = {});
  // The header held from the list for the time of a satellite, the list's row kept.
  int DallElenco(morvo::DataControl* dc, const CondizioneSql& record, const QVariant& riga, const QVariant& ritorno = {});
  // The lock for editing a card read without it: the header read again under it. The
  // list's statement the card came from stays the way back (one the card had not yet:
  // the one the lock replaced). True when held (already, or now); false when refused (told).
  bool PerModifica(morvo::DataControl* dc, const CondizioneSql& record, const QVariant& ritorno = {});
  // The card left: what goes with the header first (`prima`, on the lock's connection,
  // while it is held; -1 keeps the card and its lock), then the lock given back and the
  // list on the statement kept (`elenco` when none was), on the row `chiave` names
  // (empty: the row kept). 0, or -1.
  int Lascia(morvo::DataControl* dc, const CondizioneSql& elenco, const QString& chiave,
             const std::function<int(morvo::db::Connection&)>& prima = {});
  // The header held from the list let go after its satellite: as `Lascia`; when its save
  // is refused (told), the edit is dropped and the lock goes all the same, so that no
  // workstation finds the document held by a satellite that has closed; the list on
  // `elenco` again. 0, or -1 when the save was refused.
  int LasciaComunque(morvo::DataControl* dc, const CondizioneSql& elenco, const QString& chiave);
  // The lock gone with its connection (a server restart), found at the window's next
  // action: told once, the header read again without a lock (core/windows/MdBloccoRecord.h).
  bool Perso(morvo::DataControl* dc, const CondizioneSql& record);
  // The window closing: the lock given back, the list not read again.
  void Chiudi(morvo::DataControl* dc);
};
