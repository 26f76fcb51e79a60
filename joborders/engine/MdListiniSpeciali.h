#pragma once
// Special price lists: a priced sheet per call type (tbList, its rows tbListt and the
// notes of single cells tbListtNote), the layout of its sheet, the operations that
// change more than one row (a list deleted with its attachments, the sheet's rows
// deleted with their notes), and their application to a job order: the chosen price
// cells staged in tbMovv, then copied into the job order's rows as rows of kind "V".
// Each operation runs in one transaction on the connection given (COMMESSE), under
// the record locks of every row it changes: one another workstation holds stops it
// whole, naming the holder.
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <optional>

#include "core/engine/ContestoDitta.h"
#include "joborders/engine/MdComm.h"
#include "platform/db/Connection.h"

namespace commesse {

// ---- The sheet's layout -------------------------------------------------------------

// What the layout reads of a list (tbList), by column name in upper case.
using ValoriListino = QHash<QString, QVariant>;
ValoriListino ValoriListinoDi(const morvo::db::Result& r, int riga);

// One column of the sheet after the row's code.
struct ColonnaFoglio {
  QString campo;       // CAMPO<i>, CODICE, DESCRIZION, PCPART, NOMENCL
  QString didascalia;  // the caption ("" for a description column without one)
  int larghezza = 0;   // twips; 0 for a description column without caption (the grid's default)
  bool prezzo = false;     // a price column: centred, number format with CAMPONUM
  bool bloccata = false;   // PCPART, NOMENCL: typed only through their pickers
};
// The sheet's columns for the list: the description columns 1..COLONNAINIZ, the
// price columns after them up to the 14th, ending at the first blank caption, and in
// maintenance mode with VISCDDS the article's code, description, account and
// nomenclature. A width of 0 takes the caption's length times 120 twips.
QVector<ColonnaFoglio> DisposizioneFoglio(const ContestoDitta& ditta, const ValoriListino& lista, bool manutenzione);
// The sheet's column index (1 = the first after the row's code) of a field; -1 none.
int IndiceColonna(const QVector<ColonnaFoglio>& colonne, const QString& campo);

// ---- Lists --------------------------------------------------------------------------

// The lists by title and number; the sheet's rows of a list in SQZ order.
CondizioneSql ElencoListini();
CondizioneSql RigheListino(qlonglong numeroDoc);
// The description of a call type; empty when there is none of that code.
QString DescrizioneTipoChiamata(morvo::db::Connection& cn, qlonglong codice);
// A new, empty row at the end of the list's sheet; its SQZ.
qlonglong CreaRigaListino(morvo::db::Connection& cn, qlonglong numeroDoc);

// A new list titled `titolo` (the company's automatic text); its number.
qlonglong CreaListino(morvo::db::Connection& cn, const QString& titolo);

// Deletes list `numeroDoc` in one transaction: refused with message 204 while it has
// rows; else its record lock, its own attachments (rows of tbDocc without an owner
// kind: those of job orders and production quotes of the same number stay) and the
// list. The attachment files to delete after the commit go into `file`. 0 done, or the
// message number of the refusal (nothing changed).
int CancellaListino(morvo::db::Connection& cn, const ContestoDitta& ditta, qlonglong numeroDoc, QStringList& file);

// The sheet's row `sqz` of list `numeroDoc`, or every row of it (`tutte`), deleted
// with their cell notes in one statement, only when every row's lock was taken.
void CancellaRigheListino(morvo::db::Connection& cn, qlonglong numeroDoc, qlonglong sqz, bool tutte);

// "Spazio": an empty row at row `sqz` of list `numeroDoc`. A row is appended, the
// contents of row `sqz` and of every later row move down by one row with their cell
// notes, and row `sqz` is left empty: the rows keep their keys, only their contents
// move. One transaction under the record locks of the rows from `sqz` on: one another
// workstation holds stops it whole, naming the holder.
void SpazioRigaListino(morvo::db::Connection& cn, qlonglong numeroDoc, qlonglong sqz);

// The note of one cell (row `sqz`, sheet column `col`, 1 the first after the row's
// code): its key and text; with `crea` an empty note is made when there is none.
struct NotaCella {
  qlonglong id = 0;
  QString testo;
};
std::optional<NotaCella> LeggiNotaCella(morvo::db::Connection& cn, qlonglong sqz, int col, bool crea);
// The note's record, for the notes window to edit.
CondizioneSql RecordNotaCella(qlonglong id);
// A note left blank is deleted (a cell note exists only while it has text); true when
// it went.
bool TogliNotaVuota(morvo::db::Connection& cn, qlonglong id);

// The list's picture as stored: a path on the data drive `unitDati` ("D") loses its
// drive (RETE empty), another drive goes into RETE ("X:"), a path without drive
// whole into PATHH. An empty path removes the picture. A path with a ".." part is
// refused (message 9750): the picture is kept under the root it names.
struct ImmagineListino {
  QString rete, pathh;
};
int PercorsoImmagine(const QString& percorso, const QString& unitDati, ImmagineListino& out);
// The picture's path to open, its prefix the stored RETE or the data drive; empty
// when nothing is stored or the stored path climbs out of its root.
QString PercorsoDaAprire(const QString& rete, const QString& pathh, const QString& unitDati);
void ScriviImmagine(morvo::db::Connection& cn, qlonglong numeroDoc, const ImmagineListino& img);

// ---- Application to a job order -----------------------------------------------------

// What the staging reads of the job order's header.
struct IvaCommessa {
  QVariant percIva, aliqCod, percInd;
};
// The sheet row's values the staging carries.
struct RigaListino {
  QString codice, descrizione, pcpart, nomencl;
};
// Stages the price cell (column `colonna` of the sheet, text `testo`) of a row for
// job order `commessa`: refused with 87 on the row's code or a description column
// (index not above `colonnaIniz`), 145 on an empty cell, 223 on a text that is not a
// number (read in the user's form); nothing is staged then. 0 done; `sqz` the staged
// row's key.
int StageCella(morvo::db::Connection& cn, const ContestoDitta& ditta, long commessa, const IvaCommessa& iva, const RigaListino& riga,
               int colonna, int colonnaIniz, const QString& testo, qlonglong* sqz = nullptr);

// The staged rows of a job order in SQZ order.
CondizioneSql RigheStaged(long commessa);
// The staged rows of the job order deleted ("Azzera"), or the one row `sqz`
// ("Cancella Record"), under their record locks: all or none.
void AzzeraStaged(morvo::db::Connection& cn, long commessa);
void CancellaStaged(morvo::db::Connection& cn, qlonglong sqz);

// An edit of a staged row's quantity, unit amount or total ("Q.tà", "Totale Unit.",
// "Totale"): an empty cell is 0, then the total is quantity times unit amount at the
// company's decimals (NumDec). A text that is no number cancels the edit (nullopt).
struct ImportiStaged {
  double quantita = 0;
  QString unitario, totale;  // decimal texts with a point
};
std::optional<ImportiStaged> DigitaStaged(const ContestoDitta& ditta, const QString& campo, const QString& testo,
                                          const ImportiStaged& prima);

// Copies the staged rows of job order `numeroDoc` into its rows (`t.righe`) as rows of
// kind "V", in one transaction under the header's record lock (a job order another
// workstation holds gets none), one statement for all: code, description, quantities,
// amounts, VAT with the VAT-inclusive amount at CnfNumDecD, delivery date the working
// date. 0 done (`copiate` the rows added), or message 5 when nothing is staged.
int CopiaStaged(morvo::db::Connection& cn, const ContestoDitta& ditta, const Tabelle& t, long numeroDoc, int* copiate = nullptr);

}  // namespace commesse
