#pragma once
// The posting of one article, or of the components of one level of an article's bill
// of materials, as rows of a warehouse document, each posted article's stock moved:
// its counters and its layers. Operations:
//   0  the article itself loaded: layer, counters, one row (production loads, launches)
//   10 the article itself: one row, no stock effect (target-document generation)
//   1  one level unloaded component by component, layer by layer, releasing the
//      production commitments of the caller; with side "X" the components'
//      commitments are released instead
//   11 as 1 without the commitment release (target-document generation)
//   2  one level into the open document with the head's cause: unload "S", load "C",
//      rows only for any other kind (the line confirmation's "Conto Lav.")
// A bill line is valid when it has no end-of-validity date; one level of assemblies
// is opened (for the unloads). Every counter row the level touches is locked first,
// in article order.
//
// The posting works inside the caller's transaction on `cn` (a connection of the
// company's article catalog, see mg::PercorsoOperazione), on the target head
// (NUMERO_DOC, DATA) and its rows (open on `cn`; a row appended per posted portion).
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

#include "core/engine/ContestoDitta.h"
#include "core/engine/Errore.h"
#include "core/engine/EsitoOperazione.h"

namespace morvo::db {
class Connection;
class Recordset;
}  // namespace morvo::db

struct IngressoDistinta {
  int operazione = 0;          // 0, 10, 1, 11 or 2 (above)
  QString tipo;                // "C" load, "S" unload, any other rows only
  QString lato;                // "" normal, "X" release of commitments
  double quantita = 0;         // the product's quantity (0 and 10: the row's own)
  QVariant articolo;           // 0 and 10: the article code; 1, 11, 2: the parent's NUMERO
  QVariant var, var1;          // 0 and 10: the variants of the caller's source row
  QString magazzino;           // the warehouse suffix
  QString chiamante;           // the caller's kind ("Lanci ...", "Carico da Produzione ...")
  QVariant lancio;             // the launch a launch window posts (its CODLANC)
  QVariant caricoProduzione;   // the load a production-load window posts (its CODICE)
  QVariant ordineCliente;      // and the customer order it serves
  bool impegni = false;        // release the production commitments (tbImpProd)
  bool testaDistinta = false;  // the product's bill head is given: its price and whether it prices the load
  QVariant prezzoDistinta;     // PREZZ_VEN1 of the bill head
  bool aggiornaPrezzo = false; // AGGPRZMAG of the bill head
  std::function<void(const QString&)> log;  // the log window's text, when there is one
};

// The notices: 253 for each code not among the articles.
struct EsitoDistinta : EsitoOperazione {
  int righe = 0;       // rows written
};

// 0 posted (a level without valid lines posts nothing); -1 after a failure (in
// `out.errore`, or reported by a service of another folder): the caller rolls back.
int EsegueDist(morvo::db::Connection& cn, const ContestoDitta& ditta, IngressoDistinta& in, morvo::db::Recordset& testa,
               morvo::db::Recordset& righe, EsitoDistinta& out);
