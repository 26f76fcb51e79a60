#pragma once
// The bulk fulfilment of the order schedule ("Evasione"): the open order rows that
// carry a quantity to fulfil become new documents in one run. Delivery notes to
// customers and goods-received notes from suppliers hold the rows of one order; a
// job order the rows of one party and warehouse; a subcontract delivery note or a
// supplier order to the subcontractor all rows of one warehouse.
//
// Each target document is its own transaction (GeneraDocumento): its head, its
// reference rows, its rows with their stock, the order rows' quantities and marks,
// the work state, the returned quantities of the customer rows a supplier row
// serves, the orders' fulfilled mark and the fiscal movement, or nothing of it. A
// failure stops the run there: the documents made before stay whole, the failing
// one leaves no trace and no number used. The order rows of each document are
// locked first and read again under the lock: a row another run fulfilled or
// changed meanwhile is left out and listed, never delivered twice.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include "core/engine/ContestoDitta.h"
#include "core/engine/Errore.h"
#include "core/engine/EsitoOperazione.h"
#include "warehouse/engine/MdScadOrd.h"

namespace morvo::db {
class Connection;
}

// What the rows become.
enum class DestinazioneScad {
  Ddt = 1,             // delivery notes (customer schedule, modes 1)
  DdtCarico = 2,       // goods-received notes (supplier schedule)
  Commessa = 3,        // job orders (customer schedule, modes 1 and 2)
  DdtContoLavoro = 4,  // subcontract delivery notes (mode 3)
  OrdineFornitore = 5  // supplier orders to the subcontractor (mode 3)
};

struct RichiestaEvasScad {
  FiltriScad filtri;          // side, mode, "Solo Articoli", the party (without "All"), the dates
  bool all = false;           // every party; no dialog
  bool blocca = false;        // the delivery dates of `filtri` apply
  QString campoOrd;           // the sort column's field that goes ahead of the row order (mode 3)
  DestinazioneScad destinazione = DestinazioneScad::Ddt;
  QString libro;              // the delivery-note book ("" or "1" the year's own)
  QString data;               // the documents' date, "ddmmyy" (the working date)
  long fornitore = 0;         // mode 3: the subcontractor
  bool esistente = false;     // the rows go into an existing document
  bool ultimo = false;        // the latest one
  long numeroEsistente = 0;   // or the one of this number
  QString bisEsistente;       // and suffix
  QVariant causa;             // the warehouse cause of the documents; null: the schedule's default
  QString statoLav;           // the work state the fulfilled customer rows take; empty none
  bool escluse = false;       // "Forza righe 'Escluse'"
  bool log = false;           // the process log
  bool senzaRighe = false;    // job order "Senza righe di dati"
  bool schede = false;        // job order "+++ Schede Produzione"
  bool rifOrdine = false, rifDdt = false;  // the reference rows and their captions
  QString testoRifOrdine, testoRifDdt;
  QString testoEvaso;         // a job order's state text ("fulfilled" in the user's language)
  QString testoSedeAmm;       // the site kind that marks a supplier's head office, in the user's language
  Risposte risposte;   // the stock engine's answers
};

// One row of the run, as read when the run was chosen.
struct RigaScad {
  qlonglong sqz = 0;
  qlonglong numeroDoc = 0;   // its order
  QString numero;            // the order's number
  long parte = 0;
  QString nomeParte;
  int deposito = 0;
  qlonglong codicePag = 0;
  QString rifVsOff, rifVsDdt;
  QString codice;
  double quantita = 0;       // open quantity
  double daEvadere = 0;      // the quantity to fulfil of the mode
};

// One target document, planned or made.
struct DocumentoScad {
  QVector<RigaScad> righe;    // in their order
  long parte = 0;
  QString nomeParte;
  int deposito = 0;
  long numero = 0;            // made: its number
  qlonglong numeroDoc = 0;    // and key
  QStringList saltate;        // rows left out: fulfilled or changed elsewhere
};

// `rifiuto`: the refusal's message number (5, 290, 68, 9994 ...), its text in `avvisi`
// `avvisi`: the refusal's text, or what to show after the run
// `domanda`: the stock engine's question: ask, then run again with the answer
struct EsitoEvasScad : EsitoOperazione {
  QVector<DocumentoScad> documenti;  // made (or, for a simulation, planned) in order
  QString fallito;            // the order whose document failed; empty none; `avvisi` then says why (9658)
  bool erroreDetto = false;   // that failure is told in `avvisi` in the program's words (a lock and its holder ...)
  QString chiusura;           // the closing message: 43 and the documents made
  bool disabilitaEvasione = false;   // a supplier-order run: "Evasione" stays off until reopened
};

// The rows a run would fulfil, in the run's order, grouped into its documents:
// 0, or -1 with `out.rifiuto` (5 nothing to fulfil, 290 mode 3 without a supplier).
int PreparaEvasScad(morvo::db::Connection& cn, const ContestoDitta& ditta, const RichiestaEvasScad& in, EsitoEvasScad& out);

// Why an order's document was not made, in the program's words: the holder of a lock,
// a failure the user can cause, else the database error (its text to the log; `detto`
// false: the error's own report should follow).
QString MotivoEvasScad(const ContestoDitta& ditta, const Errore& errore, bool& detto);

// The run over the documents PreparaEvasScad planned (`piano`). 0 all made; -1 a
// refusal (`rifiuto`), a question (`domanda`) or a failure (`errore`): the
// documents made before it are in `out.documenti`, `fallito` names the order whose
// document was not made.
int EvasScadOrd(morvo::db::Connection& cn, const ContestoDitta& ditta, const RichiestaEvasScad& in, const QVector<DocumentoScad>& piano,
                EsitoEvasScad& out);
