#pragma once
// The fulfilment of a quote, a customer order, a supplier order or a request for
// quotation into its next document (an order, a delivery or goods-received note, an
// invoice, a warehouse movement): the target by the source's kind and the option
// chosen in the fulfilment dialog, the new head composed from the source and the
// party, its number, the lines with their stock, the fiscal register, the source's
// marks, the reference rows and an invoice's payment schedule. Everything runs in the
// one transaction of GeneraDocumento: a refusal or a failure anywhere leaves no
// target, no number used and the source as it was.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>

#include "core/engine/ContestoDitta.h"
#include "core/engine/Errore.h"
#include "core/engine/EsitoOperazione.h"
#include "core/engine/MdDiz.h"
#include "stock/engine/MovInvv.h"

namespace morvo::db {
class Connection;
class Recordset;
}
struct LetturePNota;

// A target of the fulfilment: its kind code (0 none), its catalog and head table, and
// the option's caption as the dialog shows it.
struct DestinazioneEvas {
  int kind = 0;
  QString catalogo;
  QString tabella;
  QString didascalia;
  bool disponibile = false;  // a target this run makes (not a request for quotation's purchase invoice)
};

// The option `opzione` (1 to 8) of the source kind `sorgente` (5 quote, 6 customer
// order, 7 supplier order, 4000 request for quotation); a delivery note goes into the
// book `libro` ("" or "1" the year's own book).
DestinazioneEvas DestinazioneEvasDoc(int sorgente, int opzione, const ContestoDitta& ditta, const QString& libro = QString());
// The message number of the label a source's reference log gives the target kind.
int EtichettaEvas(int sorgente, int kind);
// A document's number as the notes write it: "5", or "5-B" with its series.
QString NumeroConSerie(const QString& numero, const QString& bis);
// A source's log of what it became, one entry more ("DDT n°1; DDT n°2"): the oldest
// entries drop out until it fits `massimo` characters. A log written before, each entry
// ended by "-", is read as its entries.
QString AccodaVoce(const QString& traccia, const QString& voce, int massimo);

// The journal posting of an invoice the fulfilment made, inside its transaction, on
// its connection: `fase` 0 creates the registration of a new invoice (its protocol
// number into the head, which the run saves), 1 brings it in line with the invoice's
// rows. 0 goes on; a message number refuses the run; a failure throws MorvoError.
// The accounting gives it (the posting comes after the warehouse in the program's
// layers); without it an invoice is refused while the posting is on.
struct PostaEvas {
  morvo::db::Connection& cn;
  const ContestoDitta& ditta;
  morvo::db::Recordset& testa;
  morvo::db::Recordset* righe;  // phase 1: the invoice's rows, in their order
  int fase = 0;
  int causale = 0;              // 1 sales, 8 accompanying, 2 purchase invoice
  QStringList& avvisi;          // to show once the transaction committed
  LetturePNota* letture = nullptr;  // a run's readings of what it does not change, or none
};
using PostaFatturaEvas = std::function<int(PostaEvas&)>;

// An invoice a fulfilment made, after its rows: the registration of a new one
// (`posta`), its payment schedule under `codice` unless `salta`, then the posting
// brought in line with its rows of `righe`. 0 goes on; a message number refuses.
struct ChiusuraFatturaEvas {
  bool posta = false;
  bool nuova = false;
  bool scadenze = false;
  bool salta = false;
  QString codice;
  int acquisti = 0;
  int causale = 0;
  QString righe;
  qlonglong chiave = 0;
  // The document's lines (SELECT * of `righe` by `chiave` in SQZ order) when the caller
  // holds them already, read in its round trip that wrote them; otherwise read here.
  morvo::db::Recordset* righeAperte = nullptr;
  // The readings a run of invoices keeps for its postings (accounting/engine/MdPNota.h), or none.
  LetturePNota* letture = nullptr;
};
int ChiudiFatturaEvas(morvo::db::Connection& cn, const ContestoDitta& ditta, morvo::db::Recordset& testa,
                      const ChiusuraFatturaEvas& f, const PostaFatturaEvas& posta, QStringList& avvisi);

// What the dialog gave.
struct RichiestaEvasDoc {
  int sorgente = 6;
  qlonglong numeroDoc = 0;     // NUMERO_DOC of the source head
  QString chiamante;           // the source window's kind ("Ordini Cliente" ...)
  int opzione = 1;
  QString libro;               // the delivery-note book
  QString data;                // the document date, "ddmmyy"
  QString dataReg;             // an invoice's registration date
  QString rifDoc;              // the party's own document number (FATTFORN)
  bool esistente = false;      // the lines go into an existing target
  bool ultimo = false;         // that target is the latest one
  long numeroEsistente = 0;    // or the one of this number
  QString bisEsistente;        // and suffix
  QVariant causa;              // the cause chosen in the dialog (delivery notes); null none
  double prodotto = -1;        // the quantity produced of a customer order; below 0 not given
  bool rifOrdine = false, rifDdt = false;  // the reference rows
  QString testoRifOrdine, testoRifDdt;     // their captions
  bool rifEvasione = true;     // the target noted in the source's note
  bool note = true;            // note rows fulfilled too
  bool escluse = false;        // rows excluded from the totals taken too
  bool senzaRighe = false;     // a job order or production quote made without rows ("Senza righe di dati")
  bool schede = false;         // with the production sheets' costs ("+++ Schede Produzione")
  bool log = false;            // the process log
  Risposte risposte;  // the stock engine's answers
  PostaFatturaEvas posta;      // the journal posting (CnfPNota)
  // Yes to message 70: an invoice's party without a code and not in the master is added
  // to it (the home country `nazione`), and the invoice takes its new code.
  bool creaParte = false;
  QString nazione;
};

// `rifiuto`: the refusal's message number (67, 68, 69, 9500 ...), its text in `avvisi`
// `avvisi`: the refusal's text, or what to show after the commit
// `domanda`: the stock engine's question: ask, then run again with the answer
struct EsitoEvasDoc : EsitoOperazione {
  long numero = 0;          // the target's number
  qlonglong numeroDoc = 0;  // and key
  QString chiusura;         // the closing message (43, 970, the number)
  EsitoGenerazione generazione;
};

// What a fulfilment's one generation gave (`out.generazione`, `esito` its result) in
// the fulfilment's own terms: refused, asked or failed (-1, nothing written), or done
// (0) with the target's number and the closing text (43, 970, the number).
template <class Esito>
int RiportaGenerazione(const ContestoDitta& ditta, int esito, Esito& out) {
  const EsitoGenerazione& g = out.generazione;
  if (esito != 0) {
    out.rifiuto = g.rifiuto;
    out.avvisi = g.movinvv.avvisi;
    out.domanda = g.movinvv.domanda;
    out.testoDomanda = g.movinvv.testoDomanda;
    if (g.errore.presente()) out.errore = g.errore;
    return -1;
  }
  out.numero = g.numero;
  out.numeroDoc = g.numeroDoc;
  out.avvisi = g.avvisi + g.movinvv.avvisi;
  out.chiusura = DizionMsg(43, ditta) + QStringLiteral("\n\n") + DizionMsg(970, ditta) + QString::number(g.numero) + QLatin1Char(']');
  return 0;
}

// Whether the run makes an invoice for a party without a code whose name the master
// does not hold: message 70 is to be asked, before the run, for `creaParte`.
bool ChiedeParteOccasionale(morvo::db::Connection& cn, const ContestoDitta& ditta, const RichiestaEvasDoc& in);

// The run: 0 committed; -1 refused (`rifiuto`, `avvisi`), asked (`domanda`) or failed
// (`errore`), with nothing written. `cn` is a connection of the company (the window's
// own lock connection when the window holds the source locked).
int EvasDoc(morvo::db::Connection& cn, const ContestoDitta& ditta, const RichiestaEvasDoc& in, EsitoEvasDoc& out);
