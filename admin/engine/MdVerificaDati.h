#pragma once
// The health check of a company's data in one working year: what the engines keep
// consistent read back and compared, one finding a row. It checks
//   - the stock counters of every warehouse against the sums of their layers, each
//     layer's ordered and committed quantities against its detail rows by kind, and
//     the detail rows without their layer;
//   - every open order row's remaining quantity against the detail its own order
//     holds, and the detail of orders that are not there or closed;
//   - the document head totals against the sums of their rows, by the documents'
//     totals rule;
//   - every journal registration balanced, its VAT rows' tax, its open items, and
//     the instalments of the invoices against their amount;
//   - every code a document names present in its table (VAT codes, payment terms,
//     warehouse causes, accounts, parties).
// The statements are those of the script admin/engine/VerificaDati.sql (a resource of
// the library), the same for the tests and a maintenance run; the company's tables
// are named there by catalog and family, and checked and quoted here.
#include <QString>
#include <QVector>

#include "core/engine/ContestoDitta.h"
#include "core/engine/Errore.h"

namespace morvo::db {
class Connection;
}

// One finding: what is checked (the number of the message that tells it in the
// user's language), where, and the two values, as plain texts (numbers with a point,
// at the company's decimals; empty where there is no value: a row that is missing, a
// code that names nothing).
struct Rilievo {
  int controllo = 0;
  QString tabella;  // catalog and table: "ARTICOLI.tbArt2", "MOVIMENT.tbMovOC", "FATTURE.tbMovAC26"
  QString chiave;   // the row: a document number, an article code, a layer's SQZ
  QString atteso;
  QString trovato;
};

struct EsitoVerificaDati {
  QVector<Rilievo> rilievi;  // in the order of the checks, each by table and key; none: the data are sound
  Errore errore;
};

// Runs every check on `cn` (any catalog: the tables are named with their catalogs)
// for the company of `ditta` (its catalogs) and its year `ditta.AnnoSfx`, with the
// company's decimals of amounts (NumDec) and quantities (CnfNumDecQ). Reads only.
// 0, or -1 with the error in `out.errore` (message 9728 when a table of the year or a
// warehouse is missing).
int VerificaDati(morvo::db::Connection& cn, const ContestoDitta& ditta, EsitoVerificaDati& out);

