#pragma once
// The article creation service of the other folders (bills of materials, the imports
// of price lists, document lines and documents): finds an article by its code or
// creates it with the company's defaults and its counter rows in every warehouse.
// It shows nothing: the confirmation of a generated code goes back to the caller as
// its question, and the caller runs it again with the answer.
#include <QString>
#include <QVariant>

#include "core/engine/ContestoDitta.h"
#include "core/engine/Errore.h"
#include "core/engine/EsitoOperazione.h"
#include "core/engine/MdRicerca.h"
#include "platform/db/Connection.h"

// What the service is asked.
struct RichiestaNuovoArt {
  // 0 create only (an existing code fails), 1 find or create, 2 find or create and
  // give a found article the description.
  int modo = 1;
  // Empty: a generated code (CnfAutoCdA followed by the highest number plus one, the
  // next free one when that is taken).
  QString codice;
  QString descrizione;    // empty: the text of message 880
  bool distinta = false;  // DIST
  QVariant codDis, revis; // CODDS, REVV; Null leaves them empty
  // A missing article counts as created and nothing is written.
  bool simulazione = false;
  // The answer to message 3, the confirmation of a generated code (No: nothing is done).
  Risposte risposte;
};

// The question is 3: confirm the generated code, then run again; nothing was done.
// The failure: nothing the service wrote stays.
struct EsitoNuovoArt : EsitoOperazione {
  bool riuscito = false;  // the article exists, or was created, as asked
  QString codice;         // the code used
  long numero = 0;        // the article's number (0 for one a simulation counts)
};

// The service on `cn`, in a transaction of its own or a savepoint inside its caller's:
// a failure leaves the caller's work as it was. 0 when the article exists or was
// created as asked; -1 otherwise, with the question or the error in `esito` (neither
// for an existing code in mode 0). The record of a card open elsewhere is not
// written over: mode 2 meets its lock and fails naming the holder.
int NuovoArt(morvo::db::Connection& cn, const ContestoDitta& ditta, const RichiestaNuovoArt& richiesta, EsitoNuovoArt& esito);

// The columns of the article the service's callers read (CampiNewArt), and the
// statement of the article of a code with them.
QString CampiNewArt();
CondizioneSql ArticoloNewArt(const QString& codice);
