#pragma once
// The delivery availability of a quote's or customer order's rows ("Disponib." of the
// quote and order window): what the warehouse of the document can give each open
// article row now, written into the row's quantity to deliver.
#include <QtGlobal>

#include "core/engine/ContestoDitta.h"
#include "core/engine/Errore.h"
#include "platform/db/Connection.h"

struct EsitoDispp {
  int righe = 0;  // the rows written
  Errore errore;
};

// Every article row of document `numeroDoc` of `kind` that is neither fulfilled
// (RUN) nor excluded (ESCL) and whose article has a record in the document's
// warehouse (tbArt of DEPOSITO) gets QUANTITA1 = the record's QUANTITA + IMPEGNATO -
// the row's QUANTITA, at least 0 and at most the row's QUANTITA, rounded at the
// quantity decimals; the other rows keep theirs. One statement in one transaction on
// `cn` (any catalog of the company): all the rows or none.
int ElabDispp(morvo::db::Connection& cn, const ContestoDitta& ditta, int kind, qlonglong numeroDoc, EsitoDispp& out);
