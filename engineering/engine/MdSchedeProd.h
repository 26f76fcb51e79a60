#pragma once
// The production sheets (tbSdPrd, its working lines tbSdPrdd and the increment
// presets tbSdPrdIncr of the company's PRODUZ): the statements of the sheet window's
// list, searches and search conditions, and what the window writes, each write one
// transaction on the PRODUZ connection it is given. No widgets, no boxes. The cost
// arithmetic is engineering/engine/MdCalcoloSP.h.
#include <QString>
#include <QVariant>
#include <QVector>
#include <optional>

#include "core/engine/ContestoDitta.h"
#include "core/engine/MdRicerca.h"
#include "platform/db/Connection.h"

// ---- The list ------------------------------------------------------------------------

// What the list shows: its columns, the article it was opened for (0 all), the quick
// list of the first 26, the order by description (CnfFindA above 1) instead of the
// code, a condition of a search (its values numbered from $1), or the order of the
// sheets' numbers (after a duplication).
struct ElencoSP {
  QString campi;
  qlonglong articolo = 0;
  bool rapido = false;
  bool perDescrizione = false;
  CondizioneSql filtro;
  bool perNumero = false;
};
// The list's statement, with `altri` columns after its own (", OPERATORE").
CondizioneSql QueryElencoSP(const ElencoSP& e, const QString& altri = QString());

// The four search boxes of the list.
enum class CampoRicercaSP { Numero, Codice, Descrizione, Cliente };
// The condition of a box's text: the number equal to it, the code or description
// beginning with it (the text taken as itself), the customer equal to it; none for a
// blank text. A number box holding no number finds nothing.
CondizioneSql RicercaSP(CampoRicercaSP campo, const QString& testo);

// The search conditions of "Condizioni di ricerca": a customer (0 none), a material
// (Null none), the beginning of a colour (its "%" and "_" wildcards), a work centre
// of a line (0 none) and the agreed price.
struct CondizioniSP {
  qlonglong cliente = 0;
  QVariant materiale;
  QString colore;
  qlonglong centro = 0;
  bool totaleConcordato = false;
};
// The condition, its parts joined by " AND " in that order; the codes as values
// ($1 ...), the colour as a quoted text. Empty when nothing is filled.
CondizioneSql CondizioneSchedeProd(const CondizioniSP& c);

// The row of a sheet, every column: what its tab shows and locks.
CondizioneSql RigaSchedaProd(qlonglong numeroDoc);
// Its lines in SQZ order; none (the lines' control before a sheet is shown).
CondizioneSql RigheSchedaProd(qlonglong numeroDoc);
CondizioneSql NessunaRigaSP();

// The materials of the list (VARIE), by description: the enabled ones, or all.
CondizioneSql MaterialiSP(bool soloAttivi);
// The work centres a line is taken from (ARTICOLI), by description.
CondizioneSql CentriPerRigheSP();

// ---- Look-ups of the sheet tab --------------------------------------------------------

// A customer's name (CLIENTI connection); Null when there is none.
QVariant NomeClienteSP(morvo::db::Connection& cn, qlonglong cliente);
// An article's description (ARTICOLI connection); Null when there is none.
QVariant DescrizioneArticoloSP(morvo::db::Connection& cn, qlonglong numero);

// The increment preset of a customer for a batch and divisor: current (no end of
// validity), for the sheet's material or any material (the material's own preferred).
struct PresetSP {
  bool lottoFrz = false;
  qlonglong materiale = 0;  // 0: any material
  double incrMat = 0;
  double incrTot = 0;
};
std::optional<PresetSP> PresetIncrementoSP(morvo::db::Connection& cn, qlonglong cliente, double lotto, double qtaDiv,
                                           qlonglong materiale);

// ---- Writes ------------------------------------------------------------------------------

// A new sheet of an article, confirmed, with the batch 1 and the forced batch, the
// working date and the operator: its number.
struct NuovaSchedaSP {
  qlonglong articolo = 0;
  QString codice, descrizione, operatore, dataLav;
};
qlonglong NuovaSchedaProd(morvo::db::Connection& cn, const NuovaSchedaSP& n);

// A copy of a sheet with every line, in one transaction: the copy's number. The copy
// takes the operator and the working date; a line that cannot be copied leaves no copy.
qlonglong DuplicaSchedaProd(morvo::db::Connection& cn, qlonglong numeroDoc, const QString& operatore, const QString& dataLav);

// Deletes a sheet with its lines in one transaction, the record locks of the lines and
// of the head first: one another workstation holds stops it (the lock refusal names
// the holder) and nothing is deleted.
void CancellaSchedaProd(morvo::db::Connection& cn, qlonglong numeroDoc);

// A line from a work centre picked in the centres' list: its SQZ.
struct CentroSP {
  QVariant codice, descrizione, unita, costo;
};
qlonglong NuovaRigaCentroSP(morvo::db::Connection& cn, qlonglong numeroDoc, const CentroSP& c);

// The phases of the work sheet of an article's bill of materials as lines of the
// sheet, each quantity times `quantita`, each line total computed, in the bill's order
// (ORD when the bill says so, else as entered): how many were added, 0 without a bill.
// `cn` is a PRODUZ connection; the bill and the work sheet are read in ARTICOLI.
int FasiDistintaSP(morvo::db::Connection& cn, const ContestoDitta& ditta, qlonglong numeroDoc, qlonglong articolo, double quantita);

// Deletes one line, after its record lock.
void CancellaRigaSP(morvo::db::Connection& cn, qlonglong sqz);
