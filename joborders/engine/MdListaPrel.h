#pragma once
// The business module of the picking lists: the rows of a job order's list
// (tbLista of the job orders' year, COMMESSE), their quantity from pieces, dimensions
// and specific weight, a new row after the last drawing, the copy of one job order's
// list into another, the print marks cleared, the calculation of the list's total
// into the job order with the recorded times and costs carried into its working
// rows, and the fulfilment of the list's article rows into a commitment, an unload,
// a supplier order or a request for quotation. Each operation runs in one
// transaction on the connection it is given; nothing here shows anything.
#include <QString>
#include <QStringList>
#include <QVariant>

#include "core/engine/ContestoDitta.h"
#include "core/engine/Denaro.h"
#include "core/engine/Errore.h"
#include "core/engine/EsitoOperazione.h"
#include "core/engine/MdRicerca.h"
#include "platform/db/Connection.h"

namespace listaprel {

// The tables of one year (two digits; any other shape is refused).
struct Tabelle {
  QString anno;
  QString testa;  // tbCom
  QString lavori; // tbComm, the job orders' rows
  QString lista;  // tbLista
  QString note;   // tbListaNote
};
Tabelle TabelleDi(const QString& anno);

// ---- The list of job orders and the rows ------------------------------------------

// The list's columns: the grid's fields and those the window reads.
QString ColonneElenco(const QString& campiGriglia);
// The job orders of the year, with a condition; the quick list (`recenti`) newest
// first, the newest 26 only when there is no condition.
CondizioneSql Elenco(const QString& colonne, const Tabelle& t, const CondizioneSql& where, bool recenti);
// One job order, as the card opens it.
CondizioneSql Record(const Tabelle& t, long numeroDoc);
// The list's condition of one job order (the list a job-order window opens, the view
// following its current job order).
CondizioneSql DelDocumento(long numeroDoc);
// The condition of the filter the job-order window hands over (its job order's key,
// commesse::FiltroListePrelievo); empty for no filter. False for a filter naming no
// job order.
bool CondizioneFiltro(const QString& filtro, CondizioneSql& where);
// The rows of a job order's list, of one type (0 all) in the natural order (SQZ) or
// by item position.
CondizioneSql Righe(const Tabelle& t, long numeroDoc, int tipo, bool perPosizione);
CondizioneSql RigheVuote(const Tabelle& t);
// The types of the lists (tbTipoLP), and the code of a type by its description
// (0 when none has it).
CondizioneSql Tipi();
int CodiceTipo(morvo::db::Connection& cn, const QString& descrizione);

// ---- A row's quantity -------------------------------------------------------------

// The quantity of a row from its pieces, dimensions and specific weight, with the
// dimensions' unit by its position (0 mm, 1 cm, 2 dm) and the currency decimals:
// the product of the dimensions (0 without A), by the specific weight over the unit's
// divisor, rounded, by the pieces; the pieces when that gives 0.
double QuantitaRiga(double pezzi, double a, double b, double c, double pesoSp, int unita, int numDec);
// A row's total: quantity by unit cost, exact, rounded half away from zero to the
// currency decimals.
Denaro TotaleRiga(double quantita, const Denaro& costoUnitario, int numDec);

// ---- Row operations -------------------------------------------------------------

// The rows grid's columns, by position.
enum Colonna { cDisegno, cPosizione, cPezzi, cCodice, cDescrizione, cA, cB, cC, cQuantita, cUnita, cCostoUnit, cTotale, cColonne };
// The column name of a grid column.
QString CampoColonna(int colonna);
// A cell typed into a row: the text checked and kept (the position cut to 3
// characters, the unit to 4 in upper case, an empty number 0), then the quantity
// from the pieces and dimensions when one of them changed, and the total; written
// under the row's record lock. False when the text is no number for a numeric
// column (nothing written).
bool SalvaCella(morvo::db::Connection& cn, const Tabelle& t, qlonglong sqz, int colonna, const QString& testo, int unita, int numDec);

struct NuovaRiga {
  long numeroDoc = 0;
  QString unita;        // the dimensions' unit of position 0
  int tipo = 0;         // the type chosen (0 none)
  bool dopoUltima = false;  // "Crea": the drawing and next position of the last row
};
// The new row's SQZ, with the job order's key, the unit and the type.
qlonglong CreaRiga(morvo::db::Connection& cn, const Tabelle& t, const NuovaRiga& in);
// Whether deleting the row asks again: ordered, with time for its first centre, worked.
bool RigaImpegnata(morvo::db::Connection& cn, const Tabelle& t, qlonglong sqz);
// The row deleted under its record lock.
void CancellaRiga(morvo::db::Connection& cn, const Tabelle& t, qlonglong sqz);
// One column of a row set, under its record lock (the unit of the dimensions).
void ImpostaRiga(morvo::db::Connection& cn, const Tabelle& t, qlonglong sqz, const QString& colonna, const QVariant& valore);
// The print mark of every row of the job order cleared, passing over rows another
// workstation holds; the rows cleared.
int InvertiStampa(morvo::db::Connection& cn, const Tabelle& t, long numeroDoc);
// The list of one job order copied into another of the same year: every row with its
// marks of ordering, availability, work and exclusion and its times and costs cleared,
// all of them or none. 145 when the source has no rows (nothing written), else 0.
int DuplicaLista(morvo::db::Connection& cn, const Tabelle& t, long sorgente, long destinazione);
// The job order's notes record (empty kind), made when missing: its SQZ.
qlonglong RecordNote(morvo::db::Connection& cn, const Tabelle& t, long numeroDoc);
// The notes text of the record, and the text written under its lock.
QString LeggiNote(morvo::db::Connection& cn, const Tabelle& t, qlonglong sqz);
void ScriviNote(morvo::db::Connection& cn, const Tabelle& t, qlonglong sqz, const QString& testo);
// Inside the caller's transaction: every row of the job order's list locked (a row
// held elsewhere throws the refusal naming the holder).
void BloccaLista(morvo::db::Connection& cn, const Tabelle& t, long numeroDoc);
// The notes record deleted under its lock; false when there was none.
bool CancellaNote(morvo::db::Connection& cn, const Tabelle& t, long numeroDoc);

// ---- Calculation ----------------------------------------------------------------

struct RichiestaCalcolo {
  long numeroDoc = 0;
  int valore = 0;          // 0 "Totali Articoli", 1 "Totali Lavorazioni", 2 both
  bool saltaEsclusi = true;
  bool ricalcola = false;  // the working rows' recorded times and costs rebuilt
  int tipo = 0;            // the rows shown: of this type only (0 all)
};
// `rifiuto`: 5 no job order, 67 done; nothing written then.
struct EsitoCalcolo : EsitoOperazione {
  Denaro totale;
};
// The total of the rows shown into the job order's COSTOMEDIO and, with `ricalcola`,
// every working row's recorded time and cost reset and the list's centre times and
// costs added onto the first working row of each centre: the job order and all its
// working rows locked first, then everything in one transaction.
EsitoCalcolo CalcolaLista(morvo::db::Connection& cn, const Tabelle& t, const RichiestaCalcolo& in);

// ---- Fulfilment -----------------------------------------------------------------

enum class Destinazione { Impegno = 1, Scarico = 2, OrdineFornitore = 3, RichiestaOfferta = 4 };
struct RichiestaEvasione {
  long numeroDoc = 0;
  Destinazione tipo = Destinazione::Impegno;
  QString data;              // the document date, six digits
  bool secondaRiga = true;   // the dimensions line under each row (mode 41)
  bool note = false;         // the notes carried over
  long numeroEsistente = 0;  // an existing document's number (0 none)
  QString suffissoEsistente;
  bool ultimo = false;       // the latest document
  QString notaTesta;         // the head's note before the job order's number (message 1367)
  QString didascaliaPezzi;   // the rows grid's pieces caption
};
// `rifiuto`: 5, 89, 689, 145, 290, 68 (refused, nothing written), its text in `testoRifiuto`
// `avvisi`: the stock engine's messages
struct EsitoEvasione : EsitoOperazione {
  int numeroDoc = 0;   // the target document
  long numero = 0;
  int righe = 0;
};
// The target tables of a kind for the working year.
QString TabellaDestinazione(Destinazione tipo, const QString& annoSfx);
// The rows the kind selects: "NUMERO > 0" and its marks (the supplier added apart).
QString SelezioneRighe(Destinazione tipo);
// The list's article rows still to fulfil into one document through the generation
// of documents: the target head, its number, the lines, the marks and the stock, all
// in one transaction under the locks of the job order, the selected rows and an
// existing target. Supplier kinds serve the supplier of the first row in list order.
int EvasLista(morvo::db::Connection& cn, const ContestoDitta& ditta, const Tabelle& t, const RichiestaEvasione& in,
              EsitoEvasione& out);

}  // namespace listaprel
