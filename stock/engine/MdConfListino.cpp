/*
 * Moves the line's quantity between supplier layers when asked, then gathers the changed columns
 * in a map and writes them to the line in one go. CambForn runs first, so a refusal returns before
 * any column is written and before the commit; its other results are passed on to the caller.
 */
#include "stock/engine/MdConfListino.h"

#include <QVariantMap>

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "stock/engine/CambForn.h"

using namespace morvo;

int ScriviConfListino(db::Connection& cn, const ContestoDitta& ditta, const db::Recordset& testata, const db::Recordset& righe,
                      const ScelteConfListino& s, Errore& errore) {
  int mossa = 0;
  db::Transaction tx(cn);
  if (s.muovi) {
    mossa = CambForn(cn, ditta, s.codice, testata, righe, s.suffisso, s.prezzo, s.vecchio, s.nuovo, errore);
    // The move was refused: the line keeps its supplier and prices.
    if (mossa == -1) return -1;
  }
  QVariantMap valori;
  if (s.nuovo != s.vecchio) valori.insert(QStringLiteral("CODICE_CF"), qlonglong(s.nuovo));
  if (s.lineaRicarico) {
    valori.insert(QStringLiteral("CODICE_CF"), qlonglong(s.nuovo));
    // With the last purchase price chosen, the net stands as purchase price too. The line's value
    // is always net times quantity: 12.50 for 4 pieces gives 50.00.
    valori.insert(QStringLiteral("PREZZ_ACQU"), (s.quinto ? s.netto : s.lordo).perServer());
    valori.insert(QStringLiteral("SCON_RICAR"), s.sconto1);
    valori.insert(QStringLiteral("SCONTO1"), s.sconto2);
    valori.insert(QStringLiteral("SCONTO2"), s.sconto3);
    valori.insert(QStringLiteral("PREZZ_VEND"), s.netto.per(Fattore::Di(s.quantita)).perServer());
    if (s.conRiga) valori.insert(QStringLiteral("CODART1"), s.codiceFornitore);
  } else if (s.codice == 3002) {
    valori.insert(QStringLiteral("PREZZ_ACQU"), s.prezzo.perServer());
    valori.insert(QStringLiteral("PREZZ_VEND"), s.prezzo.per(Fattore::Di(s.quantita)).perServer());
    if (s.conRiga && !s.codiceFornitore.isEmpty()) valori.insert(QStringLiteral("CODICE11"), s.codiceFornitore);
  }
  ScriviRiga(cn, righe, valori);
  tx.commit();
  return mossa;
}
