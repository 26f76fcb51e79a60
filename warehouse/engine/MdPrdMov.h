#pragma once
// The business module of the warehouse-document window (warehouse/windows/frmPrdMov/):
// warehouse movements (2), delivery notes (12), goods-received notes (8) and
// accompanying invoices (13). The statements of its list, card and rows, and its
// operations, each on the connection it is given in one transaction, all of it or
// nothing:
//   - a new document, numbered under the table's numbering lock inside the
//     transaction that inserts its header and its register movement;
//   - the deletion of a document: every refusal tested, every row it touches locked,
//     every article line reversed, then its lines, attachment rows, open items,
//     instalments, register movement and header;
//   - the deletion of one line with its reversal and its register twin;
//   - the totals of the document.
// A record another workstation holds stops an operation whole and names the holder.
// Nothing here shows or asks anything: a question of the stock engine comes back in
// the result and the window asks it and runs the operation again with the answer.
#include <QString>
#include <QStringList>
#include <QVariant>

#include "core/engine/ContestoDitta.h"
#include "core/engine/Denaro.h"
#include "core/engine/Errore.h"
#include "core/engine/EsitoOperazione.h"
#include "core/engine/MdRicerca.h"
#include "documents/engine/MdCalcTotMov.h"
#include "platform/db/Connection.h"
#include "stock/engine/CancArtt.h"
#include "stock/engine/EsegueMg.h"
#include "warehouse/engine/ContabMov.h"

namespace morvo::db {
class Recordset;
}

// One kind of the window: its code, registry key, tag, table suffix and catalog.
struct TipoMov {
  int kind = 0;
  QString chiave;   // "Due", "Dodici", "Otto", "Tredici"
  QString tag;      // the window's Tag; a delivery note's begins with "D.D.T."
  QString spcTB;    // "", "", "Car", "AC"
  Db catalogo = Db::Moviment;
};
bool TipoMovOk(int kind);
const TipoMov& TipoMovDi(int kind);
// The tables of a kind in the working year; `libro` the delivery-note book's suffix
// (empty for the base book; only delivery notes have books).
QString TestaMov(const ContestoDitta& ditta, int kind, const QString& libro = QString());
QString RigheMov(const ContestoDitta& ditta, int kind, const QString& libro = QString());
// The attachments' table and owner kind of a kind's documents.
QString AllegatiMov(const ContestoDitta& ditta, int kind, const QString& libro = QString());
QString ProprietarioAllegatiMov(const ContestoDitta& ditta, int kind, const QString& libro = QString());
// The base name of the kind's catalog ("MOVIMENT", "BOLLE", "FATTURE").
QString CatalogoBaseMov(int kind);
// The book's suffix of a book code: empty for book 1, else the code itself; the
// code is checked against the year's books by the caller (LibriMov).
QString SuffissoLibro(long codice);
// The year's delivery-note books, (code, name), in code order.
QVector<QPair<long, QString>> LibriMov(morvo::db::Connection& bolle, const ContestoDitta& ditta);

// The list's columns (StrAdo0): the list grid's fields and what the card and the
// fulfilment read, qualified by the kind's header table where a join could make them
// ambiguous.
QString ColonneElencoMov(const ContestoDitta& ditta, int kind, const QString& libro = QString());
// Every "tbMov...." qualifier of a select list re-pointed to `tabella`; unqualified
// fields stay as they are.
QString SistemaStrAdo0(const QString& strAdo0, const QString& tabella);
// The list's statement: the newest 26 first with CnfAccesso (unless `tutti`), else
// all in number order; by NUMERO_DOC with CnfFiscMg; `filtro` a condition with its
// values (from VerSql or the search dialog).
// `altreTabelle` the further tables a search condition joins (", tbClienti").
CondizioneSql ElencoMov(const ContestoDitta& ditta, int kind, const QString& libro, const CondizioneSql& filtro = {},
                        bool tutti = false, const QString& altreTabelle = QString());
// The lists of the search dialog: the brand groups and the warehouse causes (VARIE).
QString ListaGruppiMov();
QString ListaCausaliMov();
// The condition of the list's search boxes: the number (when above 0), the bis
// contained anywhere (taken literally), the name as a prefix of NOMIN_CF. Empty when
// no box gives one.
CondizioneSql CondizioneVerSql(long numero, const QString& bis, const QString& nome);
CondizioneSql SchedaMov(const ContestoDitta& ditta, int kind, const QString& libro, qlonglong numeroDoc);
CondizioneSql RigheDocumentoMov(const ContestoDitta& ditta, int kind, const QString& libro, qlonglong numeroDoc);
QString RigheVuoteMov(const ContestoDitta& ditta, int kind, const QString& libro = QString());

// The reference a document gives the fiscal register and the fulfilment: kind "-"
// number bis ("12-345").
QString RiferimentoMov(int kind, const morvo::db::Recordset& testa);

// Whether the kind's operations post to the journal (an accompanying invoice with
// CnfPNota on): "Crea", "Cancella" and "Calcola" then take the posting object
// (ContabMov.h) and run it in their transaction; without one they refuse with 9102
// and write nothing.
bool PostaContabile(const ContestoDitta& ditta, int kind);

// Whether the accompanying invoice `testa` may no longer change: its registration is
// printed in the journal or a VAT book (VrfCntb; the service user always may). A
// registration that cannot be read counts as printed. 107, or 0.
int RegistrazioneStampataMov(morvo::db::Connection& cn, const ContestoDitta& ditta, const morvo::db::Recordset& testa);

struct OpzioniCreaMov {
  bool recupera = false;     // "Recup. Num.": the first freed number below the highest
  bool correnteCarico = false;  // the list stands on a load or a supplier order: no series
};
// `avvisi`: the register's and the journal's messages, to show after the commit
// `rifiuto`: the journal posting refused it (its text in `avvisi`): nothing was written
struct DocumentoMov : EsitoOperazione {
  qlonglong numeroDoc = 0;
  long numero = 0;
  QString bis;
  QString dataRif;           // the date of the document the number follows ("ddmmyy"); empty none
};
// "Crea": the next number (recovery and series rules), the header with the kind's
// cause and the company's defaults, but for movements its register movement and, for
// an accompanying invoice with the journal on, its registration (through `contab`,
// the header saved with its protocol number), in one transaction on `cn` (a
// connection of the kind's catalog). Throws MorvoError (a numbering lock not had in
// time names its holder; a failure of the posting); a refusal of the posting comes
// back in `rifiuto` with nothing written.
DocumentoMov CreaMov(morvo::db::Connection& cn, const ContestoDitta& ditta, int kind, const QString& libro, const OpzioniCreaMov& o,
                     const ContabilitaMov* contab = nullptr);

// The reversal's question (76, 249) and notices, and the deletion's refusal (67, 88,
// 107, 9102, 9901, or the journal's, its text in `testoRifiuto` in the journal's own
// words or the message's), in the one result.
struct EsitoCancMov : EsitoCanc {
  QStringList fileAllegati;  // the attachment files to remove once the deletion is committed (CancellaFileAllegati)
};
// "Cancella": the document `numeroDoc` deleted whole (see above), with, for an
// accompanying invoice with the journal on, its registration and Intrastat rows
// (through `contab`), in one transaction on a connection of `articoli`. A document
// made from an order gives the order rows back what its rows took (quantities, open
// state, commitment or order; the order open again, its totals from its rows:
// RestituisciOrdini, warehouse/engine/MdTracciaEvas.h); an order another workstation
// holds keeps the document whole. An
// accompanying invoice whose registration is printed is refused (107). 0 deleted; -1
// nothing changed: a refusal in `out.rifiuto`, a question in `out.domanda` (ask,
// record the answer in `in.risposte`, run again), a failure in `out.errore`.
int CancMov(const morvo::db::ConnectionInfo& articoli, const ContestoDitta& ditta, int kind, const QString& libro, qlonglong numeroDoc,
            IngressoCanc& in, EsitoCancMov& out, const ContabilitaMov* contab = nullptr);

// The deletion of the line `sqz` of the document `testa`: its reversal (an article
// line of a document that moves stock and is no register movement), what it took
// given back to the order row it was made from, its register twin, the line, in one
// transaction on a connection of `articoli`. 0 deleted, -1 as
// CancMov (nothing changed).
int CancRigaMov(const morvo::db::ConnectionInfo& articoli, const ContestoDitta& ditta, int kind, const QString& libro,
                morvo::db::Recordset& testa, qlonglong sqz, IngressoCanc& in, EsitoCanc& out);

// Several lines posted into the document `testa` as one operation (lines pasted or
// imported, the document saved whole): one transaction on a connection of
// `articoli`, the articles read and locked first, the rows, the stock and the register
// lines written per table at the end. 0 posted; -1 nothing written (the first line's
// question, refusal or failure in `out`).
int PostaRigheMov(const morvo::db::ConnectionInfo& articoli, const ContestoDitta& ditta, int kind, const QString& libro,
                  morvo::db::Recordset& testa, QVector<IngressoMg>& righe, EsitoMg& out);

// The number and series boxes (kinds other than 2): the new number and series of the
// document `testa` (its stored row; trimmed series) carried through
// `contab->cambiaNumero` into the document and what names it (checked under the
// table's numbering lock: a number in use is refused with 114), and into the
// reference of its register movement, in one transaction on `cn` (the connection that
// holds the card's lock). `testa` gets the new NUMERO and NUMEROBIS (pending). 0, or
// -1 with nothing changed and `out` telling why.
int CambiaNumeroMov(morvo::db::Connection& cn, const ContestoDitta& ditta, int kind, morvo::db::Recordset& testa, long nuovo,
                    const QString& nuovoBis, const ContabilitaMov* contab, EsitoContabMov& out);

// "Calcola": the header totals of `testa` from the saved lines of its document (the
// taxable argument -1 but for goods-received notes); the header saved through its own
// recordset. 0, or -1 with the error in `errore`.
// An accompanying invoice not blocked (BLOC) gets its payment schedule again (unless
// CnfNoScPgCl) in the transaction that saves the header: a question of the schedule
// comes back in `domanda` (nothing saved: ask, record the answer in `risposte`, run
// again); its messages, to show afterwards, in `messaggi`.
int CalcolaDocMov(morvo::db::Connection& cn, const ContestoDitta& ditta, int kind, const QString& libro, morvo::db::Recordset& testa,
                  Denaro& costo, Denaro& imponibile, Denaro& iva, Errore& errore);
int CalcolaDocMov(morvo::db::Connection& cn, const ContestoDitta& ditta, int kind, const QString& libro, morvo::db::Recordset& testa,
                  Denaro& costo, Denaro& imponibile, Denaro& iva, const Risposte& risposte, int& domanda, QVector<int>& messaggi,
                  Errore& errore);
// The same with the journal: an accompanying invoice not blocked, with the journal on
// and `ricostruisci` ("Ricalcola" ticked, or message 1498 answered Yes), also gets its
// registration rebuilt through `contab`, in the same transaction as its totals and
// schedule: all of it or nothing.
struct OpzioniCalcolaMov {
  // The schedule and the journal each keep their answers: both may ask 211.
  Risposte risposte;              // the answers to the schedule's questions
  Risposte risposteContab;        // the answers to the journal's questions
  const ContabilitaMov* contab = nullptr;
  bool ricostruisci = false;
};
// The question: ask it, record the answer, run again; a refusal is the journal's
// (nothing saved), its text among the journal's messages.
struct EsitoCalcolaMov : EsitoOperazione {
  Denaro costo, imponibile, iva;  // exact, as the totals computed them
  bool domandaContab = false;     // the question is the journal's: its answer to `risposteContab` (else to `risposte`)
  QVector<int> messaggi;          // the schedule's messages, after the commit
  // `avvisi`: the journal's messages (or its refusal), after the commit
};
int CalcolaDocMov(morvo::db::Connection& cn, const ContestoDitta& ditta, int kind, const QString& libro, morvo::db::Recordset& testa,
                  const OpzioniCalcolaMov& o, EsitoCalcolaMov& out);
// The document total the card shows: taxable and VAT each rounded to the header's
// decimals, then added.
Denaro TotaleDocumentoMov(const Denaro& imponibile, const Denaro& iva, int numDec);
// The line's share of the provisional totals, when it is deleted: cost, taxable
// (less the header discount `sconto1` when above 0) and VAT.
struct QuotaRigaMov {
  Denaro costo, imponibile, iva;
};
QuotaRigaMov QuotaRiga(const morvo::db::Recordset& riga, double sconto1);
// The totals the card shows once a line is gone: unchanged while the taxable box is
// not above 0 or the line is excluded; all 0 when it was the only line; otherwise
// less the line's share, the document total again taxable plus VAT at `numDec`.
TotaliTestata TotaliSenzaRigaMov(const TotaliTestata& mostrati, const QuotaRigaMov& quota, bool unica, bool esclusa, int numDec);
