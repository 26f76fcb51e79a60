#pragma once
// The last sale prices of a customer and article (tbUltVend): the five newest are
// kept, newest first by their row version SSMA_TimeStamp.
#include <QString>
#include <QVariant>

#include "core/engine/ContestoDitta.h"
#include "core/engine/Denaro.h"
#include "core/engine/Errore.h"

namespace morvo::db {
class Connection;
class Recordset;
}  // namespace morvo::db

// One sale price as its caller hands it over.
struct UltPVend {
  QVariant cliente;             // the customer
  Denaro listino;               // the list price, rounded to CnfNumDecD when written
  float sconRicar = 0;          // the discount or markup percentage
  QVariant sconto1, sconto2;    // second and third discount; blank: not written
  QVariant fatMlt1;             // the line's factor; blank or 0: not written
  Denaro netto;                 // the net unit sale price
  Denaro riferimento;           // the line's reference price (PREZZ_ORIG)
  bool ricarScon = true;        // the line's price mode
  double quantita = 0;
  QString tipoDoc;              // the document kind
  QString colonnaNumero;        // the head column of the document number, or empty
  QString codice1;              // the customer's code of the article
  QString nota;                 // for fulfilment: the date, in the order of FmtData
};

// Records a sale price: mode 1 rewrites the newest row of the customer and article,
// mode 2 adds a row and deletes the rows beyond the five newest (rows another
// workstation holds stay). The head `testata` gives the date, number, payment,
// currency and exchange rate, the caller's line `riga` (may be null) the variants,
// the article its key and, for factor modes 2 and 3, its factors. One transaction
// on `cn` (a savepoint inside the caller's), under a lock on the customer and
// article, so that two workstations recording at once keep five; the user is
// recorded as the operator. 0, or -1 with the failure in `errore` (its trail "Sect.
// ElabUltPVend()") and nothing written.
int ElabUltPVend(morvo::db::Connection& cn, const ContestoDitta& ditta, int modo, const UltPVend& v,
                 const morvo::db::Recordset& testata, const morvo::db::Recordset* riga, const morvo::db::Recordset& articolo,
                 Errore& errore);

// The confirmation of a line in the line-entry dialog records its price (mode 2)
// unless: the caller code is 38 with the self-invoice switch on, or one of 5, 6, 36,
// 37 and 602; the tool "Ultimi P. Vend." is disabled; the net price is not above 0;
// the newest row of the customer and article has that net price already. 1 recorded,
// 0 nothing to record, -1 with the failure in `errore`.
int UltPVendRiga(morvo::db::Connection& cn, const ContestoDitta& ditta, const QString& codice, bool strumentoAttivo,
                 const UltPVend& v, const morvo::db::Recordset& testata, const morvo::db::Recordset* riga,
                 const morvo::db::Recordset& articolo, Errore& errore);

// The document kind the line entry records for its caller code: message 1283 (10),
// 946 (12), 1284 (13) or 1329 (33) without its last three characters; empty for any
// other code.
QString TipoDocUltPVend(const ContestoDitta& ditta, const QString& codice);
