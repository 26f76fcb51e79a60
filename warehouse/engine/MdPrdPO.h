#pragma once
// The business module of the quote and order window (warehouse/windows/frmPrdPO/):
// the statements of its list, card and rows, and its operations, each on the
// connection it is given in one transaction, all of it or nothing:
//   - a new document and a duplicate, numbered inside the transaction that inserts
//     the header (two workstations never get the same number);
//   - the deletion of a row with its traceability rows and the reversal of its stock;
//   - a row saved with the stock its new quantity moves;
//   - the re-opening of a fulfilled document's rows;
//   - the delivery date carried to the rows and to the stock detail;
//   - the totals of the document.
// A record another workstation holds stops an operation whole and names the holder
// (the lock refusal, native error 1222). Nothing here shows or asks anything: a
// question of the stock engine comes back in the result and the window asks it and
// runs the operation again with the answer.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include "core/engine/ContestoDitta.h"
#include "core/engine/Denaro.h"
#include "core/engine/Errore.h"
#include "core/engine/MdRicerca.h"
#include "platform/db/Connection.h"
#include "stock/engine/CancArtt.h"

namespace morvo::db {
class Recordset;
}

// The kinds of the window: 5 quotes, 6 customer orders, 7 supplier orders, 4000
// requests for quotation; 4001 is the confirmation view of the customer orders.
bool TipoPO(int kind);
// The table suffix ("PR", "OC", "OF", "RC") and the tables of a kind.
QString SuffissoPO(int kind);
QString TestaPO(int kind);
QString RighePO(int kind);
QString TracciabilitaPO(int kind);  // "tbTraccOrdOF"/"tbTraccOrdRC"; empty for 5 and 6

// The columns of the list (the list grid's fields, then the head's cause, warehouse,
// pricing mode and payment) and its statement: only the open documents unless
// `CnfOrdEvas`, in NUMERO_DOC order, the newest 26 first with `CnfAccesso`; `filtro`
// a further condition with its values (none from the program's own callers).
QString ColonneElencoPO(int kind);
CondizioneSql ElencoPO(const ContestoDitta& ditta, int kind, const CondizioneSql& filtro = {});
// The searches of the list tab, the typed text always a literal value (its quotes,
// "%" and "_" are themselves; apostrophes as searches compare them), over every
// document of the kind in NUMERO_DOC order; with `CnfAccesso` newest first, and
// only the newest 26 when the box is blank.
// By party name: the documents whose NOMIN_CF begins with `nome`.
CondizioneSql ElencoNominativoPO(const ContestoDitta& ditta, int kind, const QString& nome);
// By one column (NUMERO, NUMERO_DOC, RIFERIM or NOTE): those whose column contains
// `testo` (trimmed). Another column is refused (ERR_INVALID_CALL).
CondizioneSql ElencoColonnaPO(const ContestoDitta& ditta, int kind, const QString& colonna, const QString& testo);
// The list of the search dialog: `condizione` is the condition the dialog built,
// its values as parameters (empty: the documents not fulfilled, every document
// with `CnfOrdEvas`), joined to the party master `anagrafica` when the dialog asked
// for it; only the company's customers or suppliers table is taken (another text:
// ERR_INVALID_CALL, nothing read). Newest first with `CnfAccesso`.
CondizioneSql ElencoDialogoPO(const ContestoDitta& ditta, int kind, const CondizioneSql& condizione, const QString& anagrafica);

// The list's statement with further columns, for its prints: with `intero` without
// the quick list's limit and order (every document of the list's condition).
CondizioneSql ElencoStampaPO(const ContestoDitta& ditta, int kind, const CondizioneSql& filtro, const QString& piuColonne,
                             bool intero);
// The card's one header, and the rows of a document in SQZ order; the empty rows
// and traceability statements the window opens first.
CondizioneSql SchedaPO(int kind, qlonglong numeroDoc);
CondizioneSql RigheDocumentoPO(int kind, qlonglong numeroDoc);
QString RigheVuotePO(int kind);
QString TracciabilitaVuotaPO(int kind);
// The rows of the document that `condizione` (SQL with values numbered from $2)
// takes, in SQZ order: the filter of the row search.
CondizioneSql RigheFiltratePO(int kind, qlonglong numeroDoc, const CondizioneSql& selezione);

// How many rows the document has.
int ContaRighePO(morvo::db::Connection& cn, int kind, qlonglong numeroDoc);

struct DocumentoPO {
  qlonglong numeroDoc = 0;
  qlonglong numero = 0;
  QString bis;
};

// "Crea": the next number and suffix of the kind (a new year starts from 1; the
// configured suffix CnfNumeroBis but for supplier orders), and the header with the
// kind's cause and defaults (party none, working date, delivery date but for quotes,
// the company's VAT and currency), in one transaction on `cn` (MOVIMENT). A request
// for quotation takes `insValArt` (that of the document the list stood on).
DocumentoPO CreaDocumentoPO(morvo::db::Connection& cn, const ContestoDitta& ditta, int kind, bool insValArt);

// "Duplica": the document `origine` copied under the next number, dated today, not
// fulfilled, without its notes, with all its rows: residual and to-deliver
// quantities back to the ordered one, no row fulfilled; customer and supplier
// orders without the rows' article keys (and, with CnfFrzMovOrd, their layer
// links). Header and rows in one transaction on `cn` (MOVIMENT).
DocumentoPO DuplicaDocumentoPO(morvo::db::Connection& cn, const ContestoDitta& ditta, int kind, qlonglong origine);

// The deletion of the row `sqz` of the document `testa`: for supplier orders its
// traceability rows, for the stock-moving article rows of customer and supplier
// orders the reversal of its commitment or order (CancArtt), then the row; in one
// transaction on a connection of the article catalog `articoli`. 0 deleted; -1 with
// a question in `out.domanda` (ask, record the answer in `in.risposte`, run again)
// or a refusal (`out.avvisi`) or the error in `out.errore`: nothing deleted. The
// head's weights follow in `testa` (not saved; given back on -1).
int CancellaRigaPO(const morvo::db::ConnectionInfo& articoli, const ContestoDitta& ditta, int kind, morvo::db::Recordset& testa,
                   qlonglong sqz, IngressoCanc& in, EsitoCanc& out);

// The deletion of the document `numeroDoc` ("Cancella"), in one transaction on a
// connection of the article catalog `articoli`: the header's and the rows' record
// locks first; then, for customer and supplier orders that move stock, the reversal
// of the commitment or order each open article row holds (CancArtt, the rows'
// articles read and locked at once), the traceability rows of supplier orders, the
// document's attachment rows, the rows and the header. A row another workstation
// holds, a refused reversal or any other failure rolls it all back: nothing is
// deleted and the stock stays as it was. 0 deleted (also when another workstation
// deleted it first); -1 with the refusal in `out.avvisi` (a fulfilled order: message
// 9150), the question in `out.domanda` (76 with 254 for a header without cause, when
// `in.risposte` does not answer it yet; ask, record the answer, run again) or the
// error in `out.errore`. `file` receives the attachment files the document's
// folder kept for it, deleted by the caller once this has returned 0.
int CancellaDocumentoPO(const morvo::db::ConnectionInfo& articoli, const ContestoDitta& ditta, int kind, qlonglong numeroDoc,
                        IngressoCanc& in, EsitoCanc& out, QStringList& file);

// A row mark of the current row of `righe` (rows of the document `testa`) switched
// on or off (mode 0 "Eseguito", 1 "Escluso", 2 "FE_Note"), in one transaction on a
// connection of `articoli` with the row's record lock. "Eseguito" switched off gives
// the row its ordered quantity back; on a stock-moving article row of a customer or
// supplier order the commitment or order follows that quantity in the same
// transaction. The row is read again afterwards. Throws MorvoError (a row, layer or
// detail another workstation holds: nothing changed).
void CambiaSegnoPO(const morvo::db::ConnectionInfo& articoli, const ContestoDitta& ditta, int kind,
                   const morvo::db::Recordset& testa, morvo::db::Recordset& righe, int mode, bool acceso);

// The re-opening of a fulfilled document: every row's residual and to-deliver
// quantities take the ordered one again, no row fulfilled or excluded (for orders
// with CnfFrzMovOrd without its layer link); the rows' prices stay (a row open in
// part keeps its unit value for the ordered quantity), and the commitment or order
// of the stock-moving article rows of
// customer and supplier orders raised to the quantity re-opened; all rows in one
// transaction on a connection of `articoli`. Throws MorvoError (a row, layer or
// detail another workstation holds: nothing changed).
void RiapriDocumentoPO(const morvo::db::ConnectionInfo& articoli, const ContestoDitta& ditta, int kind,
                       const morvo::db::Recordset& testa);

// The delivery date `data` ("ddmmyy") carried, for customer and supplier orders, to
// the stock detail of the document (the availability over time) and, with `righe`,
// to the delivery date of every row not fulfilled; in one transaction on a
// connection of `articoli`, the rows and detail locked first. Throws MorvoError.
void RidataConsegnaPO(const morvo::db::ConnectionInfo& articoli, const ContestoDitta& ditta, int kind,
                      const morvo::db::Recordset& testa, const QString& data, bool righe);
// Whether the rows of the document have different delivery dates (or none), the
// first row's (the working date when it has none) being the reference.
bool DateConsegnaDiverse(morvo::db::Connection& cn, const ContestoDitta& ditta, int kind, qlonglong numeroDoc);

// "Calcola": every total of the head `testa` from the saved rows of its document
// (one grouped statement), fulfilled rows left out, the packaging levy for quotes
// and customer orders; the head is saved through its own recordset (its window's
// lock connection). The purchase total, the taxable and the VAT come back. 0, or -1
// with the error in `errore`.
int CalcolaDocPO(morvo::db::Connection& cn, const ContestoDitta& ditta, int kind, morvo::db::Recordset& testa, Denaro& acquisto,
                 Denaro& imponibile, Denaro& iva, Errore& errore);

// The line entry's list for an article typed into an empty row of the grid: in column
// 1 the party's alternative code (`alt`, a condition on tbCodAlt: the party's CODALT
// equal to it), or with the code display mode 3 the articles whose CODICE1 begins
// with it; in column 2 or 3 the articles whose CODICE or DESCRIZION begins with it
// (`filtro`, beginning with WHERE). The typed text is a value: its "%" and "_" are
// themselves.
void FiltriArticoloDigitato(int colonna, const QString& testo, qlonglong parte, int prdFCod, CondizioneSql& filtro,
                            CondizioneSql& alt);
