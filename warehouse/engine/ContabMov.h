#pragma once
// The journal posting of an accompanying invoice, as the warehouse-document operations
// call it: the accounting folder comes after this one, so its procedures reach the
// operations through this object, which the accounting engine fills
// (ContabilitaFattureAccompagnatorie) and the window hands to the operation.
//
// Each procedure runs on the operation's connection, inside its transaction, and gives
// 0, or -1 with the result telling why; on -1 the operation rolls everything back: the
// invoice and its registration are written, removed or rebuilt together or not at all.
#include <QString>
#include <QVector>
#include <functional>

#include "core/engine/ContestoDitta.h"
#include "core/engine/Errore.h"
#include "core/engine/EsitoOperazione.h"

namespace morvo::db {
class Connection;
class Recordset;
}  // namespace morvo::db

// A refusal (bad input) has its number in `rifiuto` and its text in `avvisi`; the
// posting's notices are messages, each with its number (`avvisa`), shown after the
// transaction has ended.
struct EsitoContabMov : EsitoOperazione {
  bool fallito() const { return errore.presente() || domanda != 0 || rifiuto != 0; }
};

struct ContabilitaMov {
  // The registration of a new invoice `testa` (its current row, on the operation's
  // connection): its head and the model lines of the kind's cause; the protocol number
  // comes back in the head's NUMEROPROT, unsaved.
  std::function<int(morvo::db::Connection& cn, const ContestoDitta& ditta, morvo::db::Recordset& testa, EsitoContabMov& out)> crea;
  // The registration of the invoice `testa` removed with its lines, VAT rows,
  // withholding rows, open items and Intrastat rows (`righe` its lines).
  std::function<int(morvo::db::Connection& cn, const ContestoDitta& ditta, morvo::db::Recordset& testa, morvo::db::Recordset& righe,
                    EsitoContabMov& out)>
      togli;
  // The registration brought in line with the invoice as it stands (its totals saved
  // in `testa`, its lines `righe`); `risposte` the answers to the questions met.
  std::function<int(morvo::db::Connection& cn, const ContestoDitta& ditta, morvo::db::Recordset& testa, morvo::db::Recordset& righe,
                    const Risposte& risposte, EsitoContabMov& out)>
      ricostruisci;
  // A new number or series of the document `testa` (of window kind `kind`, its
  // stored row) carried into the document and everything that names it by number:
  // its registration, open items, payment items and Intrastat rows. The head's
  // NUMERO and NUMEROBIS get the new values (pending).
  std::function<int(morvo::db::Connection& cn, const ContestoDitta& ditta, morvo::db::Recordset& testa, int kind, long nuovo,
                    const QString& nuovoBis, EsitoContabMov& out)>
      cambiaNumero;
  bool presente() const { return crea && togli && ricostruisci; }
};
