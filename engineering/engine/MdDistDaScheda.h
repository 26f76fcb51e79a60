#pragma once
// A bill of materials from a production sheet: the sheet's product as the bill's
// parent and the sheet's working lines as the phases of a work sheet (tbFas, tbFass of
// ARTICOLI), with a phase more for the work centre of the sheet's material and one
// for that of its colour. The card's head is the window's; what is written here goes
// in one transaction on the connection given. No widgets, no boxes.
#include <QString>
#include <QVariant>

#include "core/engine/ContestoDitta.h"
#include "core/engine/MdRicerca.h"
#include "platform/db/Connection.h"

// What the bill's head takes from a sheet, and what the editor asks about.
struct ProdottoScheda {
  bool schedaTrovata = false;
  bool articoloTrovato = false;  // no product article: message 463
  qlonglong numero = 0;
  QString codice, descrizione;
  bool dist = false;            // DIST of the article: 0 asks 1463
  bool distintaEsiste = false;  // a bill of the product already: 1564 and 87
};
ProdottoScheda LeggiProdottoScheda(morvo::db::Connection& cn, const ContestoDitta& ditta, qlonglong scheda);
// DIST = 1 on the product, once the user agreed.
void AttivaDistinta(morvo::db::Connection& cn, const ContestoDitta& ditta, qlonglong articolo);

struct CicloScheda {
  qlonglong codSch = 0;  // the work sheet written (the one given, or a new one)
  QString desSch;
  int fasi = 0;          // phases added
};
// The work sheet `codSch` (0: a new one) takes the description and the working date
// (DATAC, DATAI; DATAU emptied); one phase per line of the sheet not excluded, in SQZ
// order (its centre, unit, cost level, unit cost, the description's first 20
// characters), then the centre of the material and that of the colour (the colour
// found by its text as a value), each when tbCC has it, with NUMLAV_CC 1. A work
// sheet `codSch` gone meanwhile is made anew. All or nothing. Throws MorvoError.
CicloScheda CicloDaScheda(morvo::db::Connection& cn, const ContestoDitta& ditta, qlonglong scheda, qlonglong codSch,
                          const QString& descrizione);

// The sheets the picker lists (PRODUZ), newest first.
CondizioneSql SchedePerDistinta();
// The head `sqz` of tbDist (on its own connection's catalog) takes the work sheet and
// the dates of creation and validity.
void CollegaCicloDistinta(morvo::db::Connection& cn, const QVariant& sqz, const CicloScheda& ciclo, const QString& data);
