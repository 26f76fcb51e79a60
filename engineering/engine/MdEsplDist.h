#pragma once
// The prints of a bill of materials that go through the shared print table
// tbStampDist (DITTE, one set of rows per user): the explosion of a bill down to four
// levels, plain or valued, and the implosion of an article up the bills that use it.
// The tree is read in a few set-based statements (the bills reachable to the depth
// asked by one recursive statement, with their lines, articles, heads, work sheets'
// labour and stock-layer averages), walked in memory, and the user's rows replaced
// by the new ones in one statement, in one transaction. Quantities and costs are exact
// decimals, rounded half away from zero where prices are rounded. A bill met again in
// its own chain is not descended into; the chain is given back.
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>

#include "articles/engine/MdStampaInventario.h"
#include "core/engine/EsitoOperazione.h"
#include "core/engine/ContestoDitta.h"
#include "core/engine/Errore.h"
#include "core/engine/MdRicerca.h"
#include "platform/db/Connection.h"

namespace distinte {

// The dictionary texts the rows carry.
struct TestiEsplosione {
  QString totaleMateriali;  // 10205
  QString ciclo;            // 10206
  QString lavorazione;      // 10207
  QString totale;           // 10208
  QString costoFisso;       // 1307
  QString differenze;       // the legend of the cost marks "*1", "*2", "*3"
  QString vuote;            // 699, the legend of the mark "x"
};

struct OpzioniEsplosione {
  qlonglong numero = 0;        // the parent article of the exploded bill
  int profondita = 1;          // 1 to 4 levels listed
  bool valorizzata = false;    // "Esplosione valorizzata": subtotal and total rows
  int prezzo = 0;              // 0 "Ultimo P.Acquisto", 1 "Per disponibilità", 2 every row counted
  int deposito = 1;            // the warehouse of the stock layers (1 the first)
  bool progressivi = false;    // running sums, cost checks and their legends
  bool senzaValidita = false;  // the validity window is not applied
  QDate inizio, fine;          // the validity window (an invalid date: that end is open)
};

// `rifiuto`: 460, `codice` has no component number or no article (the rows so far are kept)
struct EsitoEsplosione : EsitoOperazione {
  QString codice;
  QStringList cicli;   // each bill met again in its own chain, as "A > B > C > A"
  int righe = 0;       // rows written
};

// Replaces the rows of user `ditta.NumUtente` in tbStampDist with the explosion of
// the bill of `in.numero`, read on `cn` (the company's ARTICOLI). Nothing is written
// when the bill has no lines.
EsitoEsplosione Espldist(morvo::db::Connection& cn, const ContestoDitta& ditta, const OpzioniEsplosione& in, const TestiEsplosione& testi);

struct OpzioniImplosione {
  QString codice;             // the article asked for
  int profondita = 4;         // 1 to 4: the article and up to three bills above it
  qlonglong distintaScheda = 0;  // the bill shown on the editor's card (its parent), 0 from the list
};
// `rifiuto`: 460, no article `codice`
struct EsitoImplosione : EsitoOperazione {
  QString codice;
  QStringList cicli;   // a bill met again in the chain, which ends there
  int righe = 0;
};
// Replaces the user's rows with the chain of bills that use the article: at each step
// the first line (by SQZ) naming the current code as its component.
EsitoImplosione Impldist(morvo::db::Connection& cn, const ContestoDitta& ditta, const OpzioniImplosione& in);

// "Inventario Distinte": the stock of the first warehouse of every product whose bill
// has no end of validity, valued at the material (its open lines at the components'
// PREZZ_VEN1) and the labour (its work sheet's phases) of one unit, laid out as the
// cells of a character grid, 49 products a page, with the totals. Read in one
// statement. `anni` is the company's ANNI (its heading).
struct TestiInventario {
  QString titolo;   // 1294
  QString distinte; // 1468
  QString pagina;   // 1043
  QString data;     // 1101
  QString colonne;  // 10324
  QString piva;     // 1121
};
// `rifiuto`: 145, no product to print
struct EsitoInventario : EsitoOperazione {
  QVector<CellaInventario> celle;
  int pagine = 0;
};
EsitoInventario StampInvent(morvo::db::Connection& cn, morvo::db::Connection& anni, const ContestoDitta& ditta, const TestiInventario& testi);

// "Lista Distinte" after a search by component: the heads `numeri` in that order
// (the list's), their `colonne`, and in CODSCH the summed quantity of each bill's
// components whose code begins with `filtro`, taken as itself ("%" and "_" are no
// wildcards); the filter is a value of the statement.
CondizioneSql ListaDistinteComponente(const QString& colonne, const QVector<qlonglong>& numeri, const QString& filtro);

// The print table of the company's installation, quoted.
QString TabellaStampaDist(const ContestoDitta& ditta);

}  // namespace distinte
