#pragma once
// A picking-list row given a warehouse article (the row detail's "Selezione Codice
// Articolo di Magazzino ..."): code, unit, weights and tare for its quantity, the
// supplier (the preferred one when the article has one) with the supplier's own
// code, cost and value, the bill-of-materials flag and the first four work centres
// of the article's work sheet.
#include <QString>
#include <QVector>

#include <optional>

#include "core/engine/ContestoDitta.h"
#include "core/engine/Denaro.h"
#include "core/engine/MdRicerca.h"

namespace morvo::db {
class Connection;
class Recordset;
}  // namespace morvo::db

// Whether the row was processed, worked or has time recorded on it: the user is
// asked (message 688) before it is changed.
bool RigaListaLavorata(const morvo::db::Recordset& riga);

// Writes into the current row of `riga` what the article `numero` gives it, reading
// the article, its preferred supplier and its work sheet's centres on `cn` (a
// connection of the article catalog) in three statements. The row is not saved: the
// caller saves it under its record lock. Throws MorvoError (no such article: ERR_ITEM_NOT_FOUND).
void ElabCodd(morvo::db::Connection& cn, const ContestoDitta& ditta, morvo::db::Recordset& riga, qlonglong numero);

// ---- Quantities, drawing file and working centres of a picking-list row -----------

// The quantity of a row from its dimensions (CalcTotQta mode 0): A, then times B,
// then times C (each only when above 0); with a specific weight, weight x (that /
// D) rounded half away from zero to `decimali`, D 10000 for the unit "dm", 100000
// for "cm" and 1000000 for any other; then times the pieces when above 1.
struct DimensioniRiga {
  double ax = 0, bx = 0, cx = 0, pesoSpecifico = 0;
  double pezzi = 0;
  QString unita;  // the picking list's unit ("mm", "cm", "dm")
};
double QuantitaDaDimensioni(const DimensioniRiga& d, int decimali);
// Mode 0: QUANTITA from the row's dimensions; both modes: PREZZ_VEND = PREZZ_ACQU x
// QUANTITA, not rounded. The row is not saved.
void CalcTotQta(morvo::db::Recordset& riga, int mode, const QString& unita, int decimali);

// The drawing file of a row from the chosen path: the file name (after the last "\",
// before its first ".", in capitals), the drive ("X:") only when it is not the data
// drive, and the path after the drive.
struct FileDisegno {
  QString nome, rete, percorso;
};
FileDisegno DisegnoDaPercorso(const QString& winPath, const QString& unitaDati);
// Clears the row's article data (the row detail's "clear" button). Not saved.
void CancellaArticoloRiga(morvo::db::Recordset& riga);

// A work centre's description and first labour cost (tbCC of ARTICOLI), by code;
// without a code the empty list the window opens with.
CondizioneSql SqlCentroLista(const std::optional<qlonglong>& codice);

// What the user added to one work centre of a picking-list row before confirming.
struct AggiuntaCentro {
  int centro = 0;       // 1 to 4: the slot (CODCENTROC<k>)
  double quantita = 0;  // the time added
  Denaro costo;         // its cost, exact
};
// The confirmation of the working-row window, in one transaction on `cn` (the
// connection of the rows recordset `riga`): the row's TEMPOCNS<k> and COSTOCNS<k>
// grow by the additions and the row is saved; with `tbComm` (the job orders' rows
// table of the list's year, COMMESSE catalog `commesse`) the first working row of
// the job order with that work centre gets STATO 1 and the same additions. A row
// another workstation holds refuses the whole. Gives the centres (slots) whose job
// order has no working row for them.
QVector<int> ConfermaLavorazioniLista(morvo::db::Connection& cn, morvo::db::Recordset& riga, const QVector<AggiuntaCentro>& aggiunte,
                                      const QString& commesse, const QString& tbComm);
