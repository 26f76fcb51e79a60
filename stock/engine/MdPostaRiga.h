#pragma once
// The postings of the line-entry dialog's confirmation, each in its own transaction
// on a connection of the dialog's catalog: a line of the caller's document (with its
// last sale price) or the lines of a to-work bill of materials. The dialog reads its
// boxes and the caller's head, calls these and shows what they give back; a failure
// travels as MorvoError, after a rollback.
#include <QString>
#include <QVariant>
#include <QVariantList>

#include "platform/db/Connection.h"
#include "stock/engine/ElabUltPVend.h"
#include "stock/engine/EsegueDist.h"
#include "stock/engine/EsegueMg.h"

namespace morvo::db {
class Recordset;
}

// The caller's rows as the posting opens them again on its own connection: the
// statement of the caller's data control and the row the caller stands on.
struct RigheChiamante {
  QString sql;
  QVariantList params;
  QString catalogo;    // the catalog of the document the rows belong to
  bool fuori = true;   // the caller stands on no row (none, or before or after them)
  bool haSqz = false;  // its rows have an SQZ column
  QVariant sqz;        // the SQZ of the row it stands on
};

// A line of the document: the article's record lock (in.riga.articolo, warehouse
// in.riga.magazzino) held until the line (EsegueMg) and, on success, its last sale
// price `prezzo` (its reference price the line's) are written, all of it or nothing.
// The result of EsegueMg; -1 with `prezzoFallito` and the failure in `errorePrezzo`
// when the price could not be recorded: then nothing of the line is written either.
int PostaRigaSeekA(const morvo::db::ConnectionInfo& info, const ContestoDitta& ditta, const RigheChiamante& righe,
                   morvo::db::Recordset& testa, IngressoMg& in, EsitoMg& out, UltPVend prezzo, bool strumentoPrezzi,
                   const morvo::db::Recordset& articolo, bool& prezzoFallito, Errore& errorePrezzo);

// The lines of a to-work bill of materials (EsegueDist) after the caller's last row.
// The result of EsegueDist; committed only on 0.
int PostaContoLavoroSeekA(const morvo::db::ConnectionInfo& info, const ContestoDitta& ditta, const RigheChiamante& righe,
                          morvo::db::Recordset& testa, IngressoDistinta& in, EsitoDistinta& out);
