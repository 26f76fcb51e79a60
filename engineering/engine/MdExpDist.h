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
  QSet<QString> esistentiOk;    // codes of company bills answered "add to it" (1564, 126, 1560)
};
// `domanda`: 1564: the company already has the bill `codice`
struct EsitoConferma : EsitoOperazione {
  int messaggio = 0;   // 5 no bill to confirm
  QString codice;
  int conteggio = 0;   // bills confirmed
  int articoliCreati = 0, righeNuove = 0, righeAggiornate = 0, schede = 0;
};
// ExpDistBas on `art` (the company's ARTICOLI; the staged tables named in DOCTRANSF).
// 0 confirmed; -1 with the refusal, the question or the error, nothing written.
int ExpDistBas(morvo::db::Connection& art, const ContestoDitta& ditta, const RichiestaConferma& r, EsitoConferma& e);

}  // namespace impdist
