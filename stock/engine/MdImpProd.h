#pragma once
// Production commitments (tbImpProd of the company's ARTICOLI): the quantity of an
// article that an open production load ('C') or launch ('L') will consume, kept per
// article, kind, load or launch and customer order; their sum per article is the
// first warehouse's QTAPROD (tbArt), changed in the same step as every row.
//
// The procedures work inside the caller's transaction on `cn` (a connection of the
// company's articles catalog, or of another catalog: the tables are named with their
// catalog) and throw MorvoError; the caller rolls back. The release of
// commitments when a load or launch is posted is EsegueDist's (EsegueDist.h).
#include <QString>
#include <QVector>

#include "core/engine/ContestoDitta.h"

namespace morvo::db {
class Connection;
}

// The source row of ElabPIP: a bill-of-materials line (NUMERO1, QUANTITA, ASSIEME),
// a job-order line (NUMERO, QUANTITA2) or an open load or launch row (QUANTITA).
struct RigaImpegno {
  qlonglong numero1 = 0;
  double quantita = 0;
  qlonglong numero = 0;
  double quantita2 = 0;
  bool assieme = false;
};

// Adds or releases the commitments of one source row for the load or launch
// `lancioCarico`, by `mode`:
//   1, 3, 4 'C' release; 2 'C' add; 5 'L' add; 7 'L' release  (the line's NUMERO1 and
//            QUANTITA, its components when the line is an assembly)
//   6 'L' add, 8 'L' release                                   (the job-order line's
//            NUMERO and QUANTITA2, never exploded)
//   9 'C', 10 'L': add when `quantita` is 0 or more, release when below 0; the article
//            is |ordineCliente| (an assembly when negative) and the base the row's
//            QUANTITA; the rows written get RIFORDCLI 0.
// `quantita` is the number of units produced (modes 1 to 8) or the signed change per
// unit (9, 10). An assembly is opened one level, on its lines without an end of
// validity; an article without a stock record gets nothing. Each amount is rounded at
// the quantity decimals, and one that rounds to 0 changes nothing. An addition goes to
// the first row (by key) of the article, kind, load or launch (and customer order in
// modes 2, 5 and 6 when it is above 0), or to a new one, and dates it with the working
// date; a release takes from the first row of the article, kind, load or launch, and
// one that reaches the row's quantity deletes it, taking off the stock record what the
// row held, no more; the stock record never goes below 0. ElabPIPRighe of one row.
void ElabPIP(morvo::db::Connection& cn, const ContestoDitta& ditta, int mode, const RigaImpegno& riga, qlonglong lancioCarico,
             qlonglong ordineCliente, double quantita);

// A source row of ElabPIPRighe and the units it is taken for (ElabPIP's `quantita`).
struct FonteImpegno {
  RigaImpegno riga;
  double quantita = 0;
};

// ElabPIP over many source rows of one load or launch in one mode: what calling it on
// each row in turn, in the list's order, gives (every row and stock record alike, new
// rows keyed in the same order), in round trips that do not grow with the rows or
// their components: the assemblies' lines read at once, then the stock records and
// commitment rows locked in article order, then one statement for the commitment rows
// and one for the stock records. A row another transaction changes is waited for as
// long as the connection waits for a lock, then refused naming its holder. The
// caller leaves out the source lines that ended (a bill line with a DATA2). Runs in
// the caller's transaction (a savepoint of its own) and throws MorvoError.
void ElabPIPRighe(morvo::db::Connection& cn, const ContestoDitta& ditta, int mode, const QVector<FonteImpegno>& righe,
                  qlonglong lancioCarico, qlonglong ordineCliente);

// A change of what a product consumes, applied to every open load and launch that
// makes it: kind "C" a job order (`numero` its NUMERO_DOC: the launches of the job
// order; a job order has no loads of its own), any other kind ("D") a bill of
// materials (`numero` the product: its open loads and launches). `articolo` is the component (or the
// job-order line's article), `quantita` the quantity per unit, positive to add and
// negative to release, `assieme` whether the component's own components are
// committed. Nothing happens while the company has no commitment at all; the
// launches are skipped when the production catalog is missing.
void ElabSitProdDC(morvo::db::Connection& cn, const ContestoDitta& ditta, const QString& tipo, qlonglong numero,
                   qlonglong articolo, double quantita, bool assieme);
