#pragma once
// The confirmation of the staged bills of materials (DOCTRANSF) into the company's
// bills: products and components found by code in the company's articles (the
// missing ones created, found ones never changed), heads added or completed, lines
// added or refreshed (one line per component code), a new work sheet for a bill
// whose staged work sheet has phases, the staged head dated. The existing bills are
// found and asked about first; then one transaction does it all, stopped whole by a
// bill or article another workstation holds.
#include <QSet>
#include <QString>
#include <QVariantList>

#include "core/engine/ContestoDitta.h"
#include "core/engine/Errore.h"
#include "core/engine/EsitoOperazione.h"
#include "platform/db/Connection.h"

namespace impdist {

struct RichiestaConferma {
  QVariantList teste;           // the staged heads' SQZ, in the list's order
  // For each staged bill the company has already, in the list's order: 1564 (Yes: add
  // to it; No: then 1560, Yes to stop the whole confirmation, No to leave that bill out).
  Risposte risposte;
};
// `domanda`: 1564: the company already has the bill `codice`; 1560 after a No to it.
// `rifiuto`: 5 no bill to confirm. `rinuncia`: stopped at 1560, nothing written.
struct EsitoConferma : EsitoOperazione {
  bool rinuncia = false;
  QString codice;
  int conteggio = 0;   // bills confirmed
  int articoliCreati = 0, righeNuove = 0, righeAggiornate = 0, schede = 0;
};
// ExpDistBas on `art` (the company's ARTICOLI; the staged tables named in DOCTRANSF).
// 0 confirmed (a bill left out writes nothing of its own, its staged head not marked);
// -1 with the refusal, the question, the error or the stop, nothing written.
int ExpDistBas(morvo::db::Connection& art, const ContestoDitta& ditta, const RichiestaConferma& r, EsitoConferma& e);

}  // namespace impdist
