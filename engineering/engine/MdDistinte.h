#pragma once
// The bills of materials (tbDist heads, tbDistt lines of the company's ARTICOLI, or
// the bills an import staged in DOCTRANSF): the rules every writer keeps and the
// operations of the bill editor. Each operation takes the connection of the bills'
// catalog it works on (the editor's lock connection when it holds the bill's record
// lock) and runs in one transaction there; the article-side tables (articles,
// counters, commitments, loads, launches) are named with the company's catalogs of
// `ditta`. Refusals come back as message numbers, nothing written; server errors and
// the lock refusal (naming the holder) are thrown.
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVector>

#include "core/engine/EsitoOperazione.h"
#include "core/engine/ContestoDitta.h"
#include "core/engine/MdRicerca.h"
#include "platform/db/Connection.h"

namespace distinte {

// ---- Validity and order ---------------------------------------------------------------

// Whether a line valid from `data1` to `data2` ("ddmmyy" in the order of `fmtData`,
// empty or blank = open) is valid on `d`: both ends inclusive; an end that is no
// date does not bound.
bool RigaValida(const QString& data1, const QString& data2, const QDate& d, const QString& fmtData);
// The same as an SQL condition on DATA1 and DATA2 (prefixed by `alias`, "d." or ""),
// the date being the parameter `param` ("$2"), of type date.
QString CondizioneValidita(const QString& alias, const QString& param, int stileData);
// The condition of a line still current (no end of validity).
QString RigaAperta(const QString& alias = QString());
// The condition of the bills' list as the search dialog opens it: the heads still
// current, assemblies included. The editor lets a new bill be made only on it.
QString DistinteCorrenti();
// The articles a bill can be made for from the editor: those marked with a bill that
// are no assembly (an article condition, for the article pick).
QString ArticoliDaDistinta();
// The order of a bill's lines: by their own ORD when the head asks for it, by code
// when the company orders by code (CnfOrdCD 1), else by SQZ; SQZ breaks the ties.
QString OrdineRighe(bool ordTesta, int cnfOrdCD);
// The order of the phases of the bill's work sheet: ORD when the head asks for it, else SQZ.
QString OrdineFasi(bool ordTesta);

// ---- Lists and reads --------------------------------------------------------------------

// The list of heads: `colonne` from tbDist, the administrator's clause `extra` (run
// as the query role by the caller), the search dialog's condition `where` (its
// values quoted by the dialog), ordered by description or, with CnfOrdCD 1, by code.
CondizioneSql ElencoDistinte(const QString& colonne, const QString& extra, const QString& where, int cnfOrdCD);
// The heads whose `colonna` (CODICE, DESCRIZION, CODDS) begins with the typed text,
// "%" and "_" standing for themselves.
CondizioneSql CercaDistinte(const QString& colonne, const QString& colonna, const QString& typed, int cnfOrdCD);
// The list of one head, by its row (SQZ) or by its parent (NUMERO).
CondizioneSql ElencoDellaTesta(const QString& colonne, const QVariant& sqz);
CondizioneSql ElencoDelPadre(const QString& colonne, qlonglong numero);
// The head row alone, as the card shows and locks it.
CondizioneSql Testa(const QVariant& sqz);
// A bill's lines and its work sheet's phases, in their orders; empty lists.
CondizioneSql RigheDi(qlonglong numero, const QString& ordine);
CondizioneSql FasiDi(qlonglong codsch, const QString& ordine);
CondizioneSql RigheVuote();
CondizioneSql FasiVuote();
// The administrator's extra clauses of the company (ANNI tbConf1).
CondizioneSql CondizioneDittaDistinte();
CondizioneSql CondizioneDittaComponenti();
// The list of components the picker offers: articles with their counters, the
// parent's own code left out (as a value), the administrator's clause `extra`
// appended; `vuota`: the list opens empty until the user searches.
QString ElencoComponenti(const QString& codicePadre, const QString& extra, bool vuota);
// The work centres the phases are taken from.
CondizioneSql ElencoCentri();
// The article's code and picture.
CondizioneSql ImmagineArticolo(qlonglong numero);
// The sub-categories an article's drawing card chooses from (VARIE tbSettori).
CondizioneSql SottoCategorie();

// ---- The pending head and the parent ------------------------------------------------------

// The pending head (NUMERO 0, shared by the company): found, or made dated `dataLav`,
// under the table's lock, in one transaction. `esistente`: it was there (message 459).
struct Attesa {
  QVariant sqz;
  bool esistente = false;
};
Attesa CreaDistinta(morvo::db::Connection& cn, const QString& dataLav);
// The same for a duplication of the bill `sorgente` (a head's SQZ): a new pending head
// takes its ASSIEME and ORD and, with `conScheda`, its work sheet and fixed cost. A
// pending head already there is given back instead, unchanged.
Attesa DuplicaDistinta(morvo::db::Connection& cn, const QVariant& sorgente, bool conScheda, const QString& dataLav);

// The parent article chosen for a pending head.
struct Padre {
  qlonglong numero = 0;
  QString codice, descrizion, unita, codiceMat, trattSup, trattTer, revv;
  bool varianti = false;  // the picker's variant panel was in use
  QString var, var1;
};
// `rifiuto`: 240 the article has a bill; 9901 the head is no longer pending
struct EsitoPadre : EsitoOperazione {
  qlonglong numero = 0;   // with 9901, the bill the head became (0 when it is gone)
  int righe = 0;          // the lines copied
};
// The pending head `sqz` becomes the bill of `padre`, in one transaction: the head
// locked and read again (a head another workstation completed meanwhile: 9901), a
// parent with a bill refused (240), the head written and, for a duplication of the
// bill of `sorgente` (its NUMERO, 0 for none), every line of that bill copied with
// the new NUMERO from the start. A failure leaves the head pending and adds no line.
// `attuale` the parent the head has as the caller read it (0: a pending head): a bill
// with no components yet takes another parent the same way ("Scheda Produzione" on a
// card that had one); a head that holds another parent by then, or has components,
// gives 9901.
EsitoPadre ScegliPadre(morvo::db::Connection& cn, const QVariant& sqz, const Padre& padre, qlonglong sorgente, qlonglong attuale = 0);
int ContaRighe(morvo::db::Connection& cn, qlonglong numero);

// ---- Deletion ------------------------------------------------------------------------------

// What keeps a bill before the confirmation: 455 (stock, orders or commitments of
// the parent on the first warehouse) or 456 (quantity in production; the later test
// wins), and whether the parent is a component of another bill (457). Nothing of it
// in the temporary mode.
// `rifiuto`: 455, 456 or 457
struct ControlloCanc : EsitoOperazione {
  bool componente = false;
};
ControlloCanc ControllaCancellazione(morvo::db::Connection& cn, const ContestoDitta& ditta, qlonglong numero, bool temp);
// `rifiuto`: the refusal met inside (455, 456, 457), nothing deleted
struct EsitoCanc : EsitoOperazione {
  bool lancio = false;  // 456 for an open launch of the parent
  int righe = 0;        // the lines deleted
};
// Deletes the bill whose head is `sqz` (parent `numero`), its lines with it, all or
// nothing, in one transaction: the head's record lock, the checks read again inside
// (stock and use as a component, open loads: not for the service user; an open
// launch stops everyone), then the lines and the head, only when every line's record
// lock was taken too. A line or head another workstation holds throws the lock
// refusal naming it. In the temporary mode only the locks are checked.
EsitoCanc CancellaDistinta(morvo::db::Connection& cn, const ContestoDitta& ditta, const QVariant& sqz, qlonglong numero,
                           bool temp, bool servizio);

// ---- Assembly ----------------------------------------------------------------------------------

// Why the assembly flag of the head `sqz` may not become `valore`: 451 while the head
// has a work sheet, 453 while the parent is a component of a bill; 0.
int RifiutoAssieme(morvo::db::Connection& cn, const QVariant& sqz, bool valore);
// The flag of the head and the parent article's ASSIEME written together, in one
// transaction, the refusals read again; gives the refusal, or 250 when the article is
// missing (the head changed alone), or 0.
int CambiaAssieme(morvo::db::Connection& cn, const ContestoDitta& ditta, const QVariant& sqz, bool valore);

// ---- Lines and the production commitments ---------------------------------------------------

// What of a line moves its product's commitments: its component, quantity and
// assembly flag while it is open (no end of validity).
struct Impegno {
  qlonglong numero1 = 0;
  double quantita = 0;
  bool assieme = false;
  bool aperta = false;
};
Impegno ImpegnoDi(qlonglong numero1, const QVariant& quantita, const QVariant& assieme, const QVariant& data2);
// Moves the commitments of the product `numero` from what the line committed before
// to what it commits now (a line added: `prima` closed; deleted: `dopo` closed), on
// the operation's connection: nothing in the temporary mode.
void MuoviImpegni(morvo::db::Connection& cn, const ContestoDitta& ditta, qlonglong numero, const Impegno& prima, const Impegno& dopo,
                  bool temp);
// Whether the component's own bill is an assembly (a new line then is one).
bool ComponenteAssieme(morvo::db::Connection& cn, qlonglong numero1);
// Deletes the line `sqz` after its record lock, releasing what it committed, in one
// transaction.
void CancellaRiga(morvo::db::Connection& cn, const ContestoDitta& ditta, const QVariant& sqz, bool temp);
// The record lock of the line `sqz` inside the caller's transaction.
void BloccaRiga(morvo::db::Connection& cn, const QVariant& sqz);

// The refresh of a line from its article: DESCRIZION, UNITA_MIS1, DIST, ASSIEME always;
// CODDS, CODDSSP, CODDSVR when the article's are not blank; with `misure` AA, BB, CC,
// PESOLORDO and QUANTITA_SCARTO from the article's LARGHEZZA, PROFONDITA, ALTEZZA,
// PESOLORDO, TARA that are not Null. `riga` holds the line's columns by name,
// `articolo` the article's; the columns changed are set in `riga`.
void CompDB0(QVariantMap& riga, const QVariantMap& articolo, bool misure);
// The same as the SET list of an UPDATE of tbDistt (alias `d`) from tbArticoli (alias `a`).
QString CompDB0Sql(bool misure);

// ---- Phases and the work sheet -------------------------------------------------------------------

// A new work sheet for the bill `sqz` ("Lavorazioni" without one): the sheet named
// `descrizione` and dated `dataLav`, the head's CODSCH and DESSCH given to it, in one
// transaction. The new sheet's code.
QVariant SchedaPerDistinta(morvo::db::Connection& cn, const QVariant& sqz, const QString& descrizione, const QString& dataLav);
// A phase of `centro` added to the work sheet `codsch`: the centre's description (20
// characters), unit and first labour cost, level 1. The new phase's SQZ; Null when
// the centre is gone.
QVariant AggiungiFase(morvo::db::Connection& cn, const ContestoDitta& ditta, qlonglong codsch, const QVariant& centro);
// The start/finish switch of a phase turned, under its record lock.
void InvertiFI(morvo::db::Connection& cn, const QVariant& sqz);

}  // namespace distinte
