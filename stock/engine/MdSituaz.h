#pragma once
// The stock layers of an article and the counters they make.
//
// The stock of an article in a warehouse is kept twice: as the counters of its
// warehouse row (tbArt + suffix) and as layers (tbSituaz + suffix), with the order
// detail of each layer in tbSituaz0 (RIFMAG the warehouse suffix). Every writer of
// layers keeps:
//   1. the counters QUANTITA, ORDINATO, IMPEGNATO of tbArt<suffix> are the sums of
//      the same columns over the article's layers of that warehouse;
//   2. QTAPROD of the warehouse row is the sum of the article's commitments
//      (tbImpProd, not split by warehouse);
//   3. the "F" detail rows of a layer add up to its ORDINATO, the "C" rows to its
//      IMPEGNATO;
//   4. a detail row at 0 is deleted;
//   5. a layer left with QUANTITA, ORDINATO and IMPEGNATO all 0 by a posting is
//      deleted with its detail (one entered by hand may stay at 0 until then).
//
// Ricalc restores them for one article and warehouse; ControllaStrati reports the
// breaks of 1 and 3 without changing anything. Both work on the connection given,
// in whatever catalog it is (the tables are named in the company's ARTICOLI),
// throw MorvoError and show nothing.
#include <QString>
#include <QVariant>
#include <QVector>

#include "core/engine/ContestoDitta.h"

namespace morvo::db {
class Connection;
}

// The warehouse tables of the company's article catalog, checked and quoted:
// TabellaStrati(ditta, "2") is articoli.tbsituaz2, TabellaContatori(ditta, "")
// articoli.tbart. A suffix that is no warehouse number is refused.
QString TabellaStrati(const ContestoDitta& ditta, const QString& suffisso);
QString TabellaContatori(const ContestoDitta& ditta, const QString& suffisso);
QString TabellaDettaglioStrati(const ContestoDitta& ditta);
QString TabellaImpegni(const ContestoDitta& ditta);

struct OpzioniRicalc {
  // Invariant 2 as well: QTAPROD of the warehouse row from the commitments.
  bool qtaProd = false;
  // Invariants 4 and 5 as well: detail rows at 0, and layers all at 0 with their
  // detail, deleted (not for the layers a user has just entered by hand).
  bool svuota = false;
};

struct EsitoRicalc {
  bool trovato = false;  // the article has its row in that warehouse
  bool scritto = false;  // the row was changed (some value differed)
  double quantita = 0, ordinato = 0, impegnato = 0, qtaProd = 0;
  int dettagliEliminati = 0, stratiEliminati = 0;
};

// Brings the warehouse row of article `numero` in step with its layers of the
// warehouse of `suffisso` (invariant 1, and 2, 4, 5 as asked), in one transaction
// (a savepoint inside the caller's): the row is locked, the sums read from the
// tables after the lock, and written only where they differ. Rows another
// workstation holds stop it whole, naming the holder (native error 1222).
EsitoRicalc Ricalc(morvo::db::Connection& cn, const ContestoDitta& ditta, const QString& suffisso, long numero,
                   const OpzioniRicalc& opzioni = {});

// One break of invariant 1 (a counter of a warehouse row against the sum of the
// layers) or 3 (a layer's ORDINATO or IMPEGNATO against its detail rows).
struct RotturaStrati {
  int invariante = 0;   // 1 or 3
  long numero = 0;      // the article
  long sqz = 0;         // invariant 3: the layer
  QString colonna;      // QUANTITA, ORDINATO, IMPEGNATO
  double somma = 0;     // what the layers (1) or the detail rows (3) add up to
  QVariant registrato;  // what the row holds; Null: no warehouse row (1) or no layer (3)
};

// The breaks of invariants 1 and 3 in the warehouse of `suffisso`, for one article
// or (numero 0) for all, ordered by article and layer. Differences below 1e-6 are
// rounding, not breaks. Reads only.
QVector<RotturaStrati> ControllaStrati(morvo::db::Connection& cn, const ContestoDitta& ditta, const QString& suffisso,
                                       long numero = 0);
