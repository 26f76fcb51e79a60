#pragma once
// Another workstation on a document window's tables: a connection of its own named for
// another user (BIANCHI at PC-MAGAZZINO), the window's list read on it, and a card's
// lock taken and given back as the window's own card does it.
#include <QString>
#include <QVariant>
#include <memory>

#include "core/engine/MdConn.h"
#include "core/engine/MdRicerca.h"
#include "core/windows/MdBloccoRecord.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/forms/DataControl.h"

namespace morvo::test {

class AltraPostazione {
 public:
  // The list `elenco` of the window, on the catalog's database.
  AltraPostazione(const QString& catalogo, const CondizioneSql& elenco) {
    db::ConnectionInfo i = InfoCatalogo(catalogo);
    i.applicationName = db::ApplicationName(QStringLiteral("BIANCHI"), QStringLiteral("PC-MAGAZZINO"));
    cn = std::make_shared<db::Connection>();
    cn->open(i);
    dc.SetConnectionString(i);
    auto rs = std::make_shared<db::Recordset>();
    rs->OpenParams(elenco.sql, elenco.params, cn);
    dc.SetRecordset(rs);
  }
  // The card of the record `scheda` opened under its lock (0, or the refusal).
  int blocca(const CondizioneSql& scheda) { return BlockRdAdoTB(cn, &dc, salvata, scheda, bloccata, QVariant()); }
  // Back to its list: the card saved and the lock let go.
  int rilascia() {
    QString key;
    return SBlockRdAdoTB(cn, &dc, salvata, bloccata, key, QVariant());
  }

  std::shared_ptr<db::Connection> cn;
  DataControl dc;
  CondizioneSql salvata;
  bool bloccata = false;
};

}  // namespace morvo::test
