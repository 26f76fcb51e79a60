#pragma once
// The fulfilment of a warehouse document (a movement, a delivery note, a
// goods-received note, an accompanying invoice) into its next document: a sales or
// purchase invoice, a delivery or goods-received note, a sales delivery note made
// from a goods-received note, or the movement's counter-movement; and, for a
// goods-received note, the write-back of its prices into the stock's costs. The
// family of targets follows the source's cause; the run composes the new head, takes
// its number under the numbering lock, writes the rows with their stock, the fiscal
// register, the party's month of bank receipts, the carrier lines, the source's
// marks and note, an invoice's journal posting and payment schedule, all in the one
// transaction of GeneraDocumento: a refusal or a failure leaves nothing written.
#include <QString>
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

// The family of targets the dialog offers: 36 a supplier-order cause ("X"/"F"), 35 a
// customer-order cause ("X"/"C"), 292 another cause of type "X" or "C" in a
// movements window (`modo` 0), 100 a delivery document (`modo` 1); 0 a movement
// whose cause is of another type: its counter-movement is made at once, without the
// dialog.
int FamigliaEvasMov(int modo, const QString& tipoCausa, const QString& clfrCausa);

// A target of a family's option (1 to 4; 0 none chosen).
struct DestinazioneEvasMov {
  int codice = -1;       // 1 sales invoice, 2 purchase invoice, 3 delivery or goods-received note,
                         // 100 sales delivery note from a goods-received note, 101 job order,
                         // 0 counter-movement, 4 the cost prices of a goods-received note, -1 none
  int kind = 0;          // the target's document kind (10, 11, 12, 8, 3000; 2 the counter-movement)
  QString catalogo, tabella;
  QString didascalia;    // the option's caption
  bool disponibile = false;  // a target this run makes
};
DestinazioneEvasMov DestinazioneEvasMovDi(int famiglia, int opzione, const ContestoDitta& ditta, const QString& libro = QString());

// A job order's totals computed again from all its rows by the job orders' own rule,
// after a goods-received note's rows went into it: the job orders come after this
// folder, so their engine fills it (app/main.cpp) and the window hands it over. It
// runs on the operation's connection, inside its transaction, on the job order's head
// `testa` (of the year `anno`, two digits); it throws MorvoError.
using TotaliCommessaEvas =
    std::function<void(morvo::db::Connection& cn, const ContestoDitta& ditta, const QString& anno, morvo::db::Recordset& testa)>;

// What the window and its dialog gave.
struct RichiestaEvasMov {
  int modo = 0;               // 0 the window holds movements, 1 delivery documents
  int kindSorgente = 2;       // the window's kind: 2, 12, 8, 13
  QString libroSorgente;      // a delivery-note window's book suffix; empty the base book
  qlonglong numeroDoc = 0;    // NUMERO_DOC of the source head
  QString chiamante;          // the window's kind text
  int opzione = 0;            // the dialog's option (0 none); not read for family 0
  QString libro;              // the target delivery note's book ("" or "1" the year's own)
  QString annoCommessa;       // a job order's year suffix (the dialog's year list); empty the working year
  QString data;               // the document date, "ddmmyy"
  QString dataReg;            // an invoice's registration date
  QString rifDoc;             // the party's document number (FATTFORN)
  bool esistente = false;     // the rows go into an existing target
  bool ultimo = false;        // the latest one
  long numeroEsistente = 0;   // or the one of this number
  QString bisEsistente;       // and suffix
  QVariant causa;             // the cause chosen in the dialog; null none
  bool note = true;           // note rows fulfilled too
  bool log = false;
  Risposte risposte;  // the stock engine's (or the cost write-back's) answers
  PostaFatturaEvas posta;     // the journal posting (CnfPNota)
  TotaliCommessaEvas totaliCommessa;  // a job order's totals; without it no rows go into a job order
};

// `rifiuto`: the refusal's message number (5, 87, 67, 205, 206, 69 ...), its text in `avvisi`
// `avvisi`: the refusal's text, or what to show after the commit
// `domanda`: a question: ask, then run again with the answer
struct EsitoEvasMov : EsitoOperazione {
  int famiglia = 0;
  DestinazioneEvasMov destinazione;
  long numero = 0;            // the target's number
  qlonglong numeroDoc = 0;    // and key
  QString chiusura;           // the closing message (43, 970, the number); empty when the stock engine said 43 itself
  EsitoGenerazione generazione;
};

// The source checked before the dialog: -1 refused (`out.rifiuto` 5, 87 or 67),
// or 0 with its family in `famiglia` (FamigliaEvasMov; 0: no dialog, the
// counter-movement at once).
int PreparaEvasMov(morvo::db::Connection& cn, const ContestoDitta& ditta, const RichiestaEvasMov& in, int& famiglia, EsitoEvasMov& out);

// The run: 0 committed; -1 refused (`rifiuto`, `avvisi`), asked (`domanda`) or
// failed (`errore`), with nothing written. `cn` is a connection of the company (the
// window's own lock connection when the window holds the source locked).
int EvasMov(morvo::db::Connection& cn, const ContestoDitta& ditta, const RichiestaEvasMov& in, EsitoEvasMov& out);

// "Conto Lav." of the warehouse-document window: from the document shown, a new
// supplier order for work sent to a subcontractor (the header only, with the
// reserved cause 9 and the document's party and commercial data), or, for a
// goods-received note, the production load of the lot its supplier reference names.
// The document itself is not changed.
struct RichiestaContoLav {
  int kindSorgente = 2;       // the window's kind: 2, 12, 8
  QString libroSorgente;
  qlonglong numeroDoc = 0;
  int opzione = 0;            // 1 "Carico da Produzione", 2 "Ordine Fornitore", 0 none
  QString data;               // the dialog's date, "ddmmyy"
};
// `rifiuto`: 5, 87, 99 (the party or the reference missing), 1181 (the lot is loaded already)
struct EsitoContoLav : EsitoOperazione {
  qlonglong chiave = 0;       // the new order's NUMERO_DOC, or the load's CODICE; 0 nothing made
  long numero = 0;            // the order's number
};
// Whether the window may offer the command on this document: 0, or the refusal (5, 87).
int PreparaContoLav(morvo::db::Connection& cn, const ContestoDitta& ditta, const RichiestaContoLav& in);
// One transaction: 0 done (or nothing chosen); -1 refused (`rifiuto`) or failed
// (`errore`), nothing written. The order's number is taken under the numbering lock
// (a refused run gives it back), its key is the table's own. The load of a lot waits
// for the lock of that lot and date (BloccaLottoCarico): one held too long by another
// workstation refuses the run, naming it.
int EvasContoLav(morvo::db::Connection& cn, const ContestoDitta& ditta, const RichiestaContoLav& in, EsitoContoLav& out);
// The lock of the production load of the lot `lotto` of the date `data` (the note's
// supplier reference and date), the company's own, held until the transaction ends:
// two workstations loading the same note wait for each other. Throws the lock refusal
// naming the holder once the connection's lock wait runs out.
void BloccaLottoCarico(morvo::db::Connection& cn, const ContestoDitta& ditta, const QString& lotto, const QString& data);

// The warehouse journal printed for a period and a warehouse, marked as printed
// (STMPMGFS 1) on the movements of that period and warehouse; a movement another
// workstation holds is passed over. `dal` and `al` are stored date texts; `deposito`
// -1 (none chosen) marks nothing. The number of movements marked, or -1 with `errore`.
int MarcaGiornaleMov(morvo::db::Connection& cn, const ContestoDitta& ditta, const QString& dal, const QString& al, int deposito, Errore& errore);

// The company's line of the journal prints: name, address, post code, town, province,
// VAT number (the ANNI settings); empty texts when there is none.
QStringList RigaAziendaStampa(morvo::db::Connection& cn, const ContestoDitta& ditta);
