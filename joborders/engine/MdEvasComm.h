#pragma once
// The fulfilment of a job order into its sales document (delivery note, invoice,
// sales movement, accompanying invoice, fiscal receipt) and of a production quote
// into a job order or a customer order: the target by the source and the option of
// the fulfilment dialog, the new head composed from the source and its customer, its
// number, the notes rows, the rows with their stock, the field-note rows, the trail
// in the source, the picking-list summary row and the attachments of a quote made a
// job order, and an invoice's registration and instalments. Everything runs in the
// one transaction of GeneraDocumento: a refusal or a failure anywhere leaves no
// target, no number used, no customer added and the source as it was.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include "core/engine/ContestoDitta.h"
#include "core/engine/Errore.h"
#include "core/engine/EsitoOperazione.h"
#include "stock/engine/MovInvv.h"
#include "warehouse/engine/MdEvasDoc.h"

namespace morvo::db {
class Connection;
class Recordset;
}  // namespace morvo::db

// A target of the fulfilment: the document kind (0 none), the type code the stock
// engine and the fiscal reference take, its catalog and head table, the dialog's
// caption, the causes, the schedule code and the trail's message.
struct DestinazioneComm {
  int kind = 0;            // 12, 10, 2, 13, 33, 37, 60, 16 (job order); 3000, 6 (production quote)
  QString codice;          // "12", "10", "2", "13", "33", "37", "60", "16", "3000", "6"
  QString catalogo, tabella, didascalia;
  int causaFiscale = 0;    // 5 or 0
  int causaContabile = 0;  // 1, 8, 33, 34 or 0
  QString scadenze;        // "10", "13", "33", "34", "36" or empty
  int etichetta = 0;       // the trail's message (0: no trail)
  bool trasporto = false;  // options 1, 3 and 4
  bool disponibile = false;  // its tables exist here
};

// Option `opzione` (1 to 8) of a job order (`preventivo` false) or a production quote;
// `serie` the delivery-note series ("" or "1" the year's own), `anno` the year suffix.
DestinazioneComm DestinazioneEvasComm(bool preventivo, int opzione, const QString& serie, const QString& anno);

// One check box of the per-company file: its caption and the job-order column it names.
struct CasellaEvas {
  QString didascalia, colonna;
};
// The file of the fulfilment's check boxes of the company: "CommesseConfigEvas.ini"
// ("CommesseConfigEvas-US.ini" outside Italy) in the company's folder of the shared one.
QString FileConfEvas(const ContestoDitta& ditta);
// The file read (Windows-1252, "#" lines skipped): nine boxes, Chk0 first; an empty
// list when the file does not exist.
QVector<CasellaEvas> ElabConfEvas(const QString& percorso);

// What the dialog gave.
struct RichiestaEvasComm {
  bool preventivo = false;     // a production quote (3001), else a job order (3000)
  qlonglong numeroDoc = 0;     // NUMERO_DOC of the source head
  QString anno;                // the source's year suffix
  QString chiamante;           // the window's kind ("Gestione Commesse" ...)
  int opzione = 1;
  QString serie;               // the delivery-note series
  QString annoDestinazione;    // the target's year suffix (empty: the source's)
  QString data, dataReg;       // "ddmmyy"
  bool esistente = false;      // the rows go into an existing target
  bool ultimo = false;         // the latest one
  long numeroEsistente = 0;    // or the one of this number and suffix
  QString bisEsistente;
  QVariant causa;              // the cause chosen in the dialog; null none
  bool note = false;           // "Trasferisci Note"
  bool righe = false;          // "........... Righe"
  bool noteEvasione = false;   // "Evasione Note": the note rows of the source go too
  bool allegati = false;       // "Copia documenti allegati" (a quote made a job order)
  bool corrispettivo = false;  // "Corrispettivo" (a job order's tax receipt)
  QString tipoAllegati;        // the quote's attachments' owner kind ("P26")
  bool log = false;
  // The field notes: the per-company boxes and which of them are ticked.
  bool noteCampo = false;
  QVector<CasellaEvas> caselle;
  QVector<bool> spuntate;
  QStringList chiusi;          // the state texts of a closed job order (664)
  QString testoAperto;         // the state text of an open job order (a quote made one)
  // Yes to message 70: the customer named by the source and absent from the master is
  // added to it, inside the run, and the document takes its code.
  bool creaCliente = false;
  QString nazione;
  Risposte risposte;           // the stock engine's answers
  PostaFatturaEvas posta;      // the journal posting (CnfPNota)
};

// `rifiuto`: the refusal's message number, its text in `avvisi`
// `avvisi`: the refusal's text, or what to show after the commit
// `domanda`: the stock engine's question: ask, then run again
struct EsitoEvasComm : EsitoOperazione {
  long numero = 0;          // the target's number (an existing one's own when appended)
  qlonglong numeroDoc = 0;  // and key
  QString chiusura;         // the closing message (43, 970, the number)
  EsitoGenerazione generazione;
};

// The entry checks on the source of `in` (its kind, key, year and closed states): 0
// goes on; 5, 89 or 664 refuse; 208 asks (payment code 0) whether to go on.
// `qtaProd` gives the source's QTAPROD for the dialog.
int ControlloEvasComm(morvo::db::Connection& cn, const ContestoDitta& ditta, const RichiestaEvasComm& in, double& qtaProd);

// A checked box naming no column of the job-order head: its caption (empty: none).
QString CasellaSenzaColonna(morvo::db::Connection& cn, const ContestoDitta& ditta, const RichiestaEvasComm& in);
// Whether message 70 is to be asked before the run: a new document for a source
// without customer code whose name the customer master does not hold.
bool ChiedeClienteComm(morvo::db::Connection& cn, const ContestoDitta& ditta, const RichiestaEvasComm& in);

// The run: 0 committed; -1 refused (`rifiuto`, `avvisi`), asked (`domanda`) or failed
// (`errore`), with nothing written.
int EvasComm(morvo::db::Connection& cn, const ContestoDitta& ditta, const RichiestaEvasComm& in, EsitoEvasComm& out);
