#pragma once
// Job orders and production loads from the staged bills of materials (DOCTRANSF):
// for every staged head, level by level, a job order of the chosen customer with a
// line for the assembly and one for each component, and/or a production load of the
// assembly, with the staged heads' production quantities. Everything is read and
// checked first (the company's bills, their components, the customer, the
// quantities), the questions asked before anything is written; then one transaction
// writes every job order and load, their numbers taken under the numbering lock
// inside it.
#include <QSet>
#include <QString>
#include <QVector>
#include <memory>

#include "core/engine/ContestoDitta.h"
#include "core/engine/Errore.h"
#include "core/engine/EsitoOperazione.h"
#include "engineering/engine/MdImpDist.h"
#include "platform/db/Connection.h"

namespace impdist {

struct RichiestaCommCarP {
  Opzioni o;                    // GENCOMM, GENCARP, GENSTEV, GENULIV, LIVELLO
  qlonglong cliente = 0;
  QString evaso;                // the text of coded value 0 of category 12 (the user's language)
  QString notaCarico;           // the load's NOTE (message 1081)
  // The answers to 463 (a staged head without a company bill) and 253 (a component
  // missing from the company bill), one for each time the run meets them in the heads'
  // order: Yes leaves it out, No gives the run up.
  Risposte risposte;
};
// `domanda`: 463 a head without a company bill (`codice`); 253 a component missing
// (`codice`, `componente`), its whole text in `testoDomanda`. `rifiuto`: 145 no staged
// head; 89 no customer; 9355 a head without a production quantity (`codice`, named in
// `testoRifiuto`). `rinuncia`: a question answered No, nothing written.
struct EsitoCommCarP : EsitoOperazione {
  bool rinuncia = false;
  QString codice, componente;
  int conteggio = 0;  // heads processed
  QVector<qlonglong> commesse;  // NUMERO_DOC of the job orders written
  QVector<qlonglong> carichi;   // CODICE of the loads written
  QVector<Nota> note;
};
// EsegueCommCarP on `comm` (a connection of the company's COMMESSE; the other
// catalogs are named through `ditta`). 0 written; -1 with the refusal, the question
// or the error, nothing written.
int EsegueCommCarP(const std::shared_ptr<morvo::db::Connection>& comm, const ContestoDitta& ditta, const RichiestaCommCarP& r, EsitoCommCarP& e);

}  // namespace impdist
