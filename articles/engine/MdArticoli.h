#pragma once
// The article master as the windows and the services write it: the warehouses and
// their tables, the automatic codes, and the creation, duplication and deletion of
// an article with its counter rows and dependants. Each operation works on the one
// connection it is given, inside the transaction its caller opened, and throws
// MorvoError; the caller commits or rolls back, so the article and its rows exist
// together or not at all.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include "core/engine/ContestoDitta.h"
#include "core/engine/MdRicerca.h"
#include "platform/db/Connection.h"

// ---- Warehouses ----------------------------------------------------------------

struct Deposito {
  int codice = 1;
  QString tipo;
};

// The warehouses of tbDepositi, by code.
QVector<Deposito> DepositiArticoli(morvo::db::Connection& cn);
// The entry of a warehouse in the lists: its code right-aligned in two characters
// (a code of three digits shows its first two), a blank and the first 12
// characters of its name.
QString VoceDeposito(const Deposito& d);
// The suffix an entry names: its first two characters trimmed, "1" giving none.
QString SuffissoVoce(const QString& voce);
// The suffix of a warehouse code: empty for 1, the code from 2 on.
QString SuffissoDeposito(int codice);

// The article's columns of sale list n, 1 to 10 (a document's list 0 is list 10):
// price and first discount PREZZ_VEN/SCONTO n+9 (lists 1 to 5) or n+24 (6 to 10),
// the further discounts SCONTO n+99 and n+109, the markup RICARICO n or n+14, and
// the category CODICE_CAT (list 1) or CODICE_CAT<n>.
struct ColonneListino {
  QString prezzo, sconto, sconto2, sconto3, ricarico, categoria;
};
ColonneListino ColonneDelListino(int n);
// The table of a warehouse ("tbart", "tbsituaz" followed by the suffix, checked and
// in lower case); refuses a suffix that is not a warehouse number.
QString TabellaDeposito(const QString& radice, const QString& suffisso);

// ---- Searching and ordering ------------------------------------------------------

// A text column of tbArticoli as searches compare it (core/engine/MdRicerca.h): lower
// case, either apostrophe. The indexes tbArticoli_codice_inizio,
// tbArticoli_descrizion_ordine ... are on this expression and the number: they
// answer "begins with" and give the order of a list (LIKE on the citext column
// itself reads every article; a sort of it spills to disk).
QString Minuscolo(const QString& column);
// The condition "the code begins with" a LIKE pattern (its "%" included) that the
// index answers. `pattern` is SQL text: a quoted literal or a parameter ("$1").
QString CodiceComeSql(const QString& pattern);
// The same for any text column of tbArticoli.
QString ColonnaComeSql(const QString& column, const QString& pattern);
// The order of a list by a text column of tbArticoli (CODICE, DESCRIZION ...): the
// text as searches compare it, then the number, so that the order is whole and is
// the one an index gives.
QString OrdineArticoli(const QString& column);
// The list statement: `campi` of tbArticoli joined with the counters of the
// warehouse of `suffisso`, a condition (with its keyword), an order and a row limit (-1
// for none).
QString QueryElencoArticoli(const QString& campi, const QString& suffisso, const QString& condizione,
                            const QString& ordine, int limite = -1);

// ---- Automatic codes -------------------------------------------------------------

// The company's CnfAutoCdA read as prefix (1-5), number pattern (6-10) and suffix (11-15).
bool AutoCodConSchema(const ContestoDitta& ditta);
// The code a new article starts from: CnfAutoCdA followed by its number, the
// configured text kept whole when it has a pattern (the pattern then works on it).
QString CodiceBase(const ContestoDitta& ditta, long numero);
// Rewrites a code by the pattern of CnfAutoCdA: the number segment takes `numero`
// with the pattern's digits; then prefix, number and suffix are joined trimmed. A
// code is left as it is when characters 6 to 15 of CnfAutoCdA are blank.
void AutoCodArt(const ContestoDitta& ditta, QString& codice, long numero);
// A prefix completed to `lunghezza` characters with the number (leading zeros, its
// leftmost digits when longer); unchanged when that leaves 2 places or fewer.
QString CodicePerLunghezza(const QString& prefisso, long numero, int lunghezza);

// ---- Creating and duplicating ------------------------------------------------------

// What a new article is given beyond the defaults.
struct NuovoArticolo {
  QString codice;
  QString descrizione;
  bool dist = false;       // DIST, the service's callers only
  QVariant codDis, revis;  // CODDS, REVV; Null leaves them empty
  bool servizio = false;   // written by the creation service (DIST, CODDS, REVV)
};

// The number the database gives the next article (taken now, so that the code can
// be built on it before the row is written).
long ProssimoNumeroArticolo(morvo::db::Connection& cn);
// Writes the article row with the company's defaults of a new article (the working
// date, units, VAT, currency, inventory flag ...) under the given number, and its
// counter row in every warehouse.
void InserisciArticolo(morvo::db::Connection& cn, const ContestoDitta& ditta, long numero, const NuovoArticolo& a);
// The counter row of the article in every warehouse of tbDepositi.
void InserisciContatori(morvo::db::Connection& cn, long numero);
// InserisciArticolo for many new articles at once, as the creation service writes
// them (its DIST, CODDS, REVV; an empty description the text of message 880): their
// numbers taken under the numbering lock of tbArticoli that the caller's transaction
// holds, in the order given, then one statement for the articles and one per
// warehouse for the counters. The numbers, in the same order.
QVector<long> InserisciArticoli(morvo::db::Connection& cn, const ContestoDitta& ditta, const QVector<NuovoArticolo>& articoli);
// The same for the rows of a statement of the caller's transaction (`origine`, with
// `params`: the columns codice, descrizione, dist, codds, revv, in the order their
// numbers are to follow), read and written by the server without passing through the
// program: a file's articles however many. The articles written.
qlonglong InserisciArticoliDa(morvo::db::Connection& cn, const ContestoDitta& ditta, const QString& origine, const QVariantList& params = {});
// True when an article has this code (another than `tranne`).
bool CodiceUsato(morvo::db::Connection& cn, const QString& codice, long tranne = 0);

// The highest article number plus one (1 for none), read under the numbering lock
// of tbArticoli that the caller's transaction holds: the number generated codes end
// with. Throws MorvoError outside a transaction.
long NumeroCodiceAutomatico(morvo::db::Connection& cn);
// The code of a duplicate written under `numero` (taken with ProssimoNumeroArticolo):
// CnfAutoCdA followed by that number, rewritten by the pattern.
QString CodiceDuplicato(const ContestoDitta& ditta, long numero);
// Copies the article `origine` (every column but its number and code, the working
// date as DATA_ACQUI), its counter rows and its descriptions in other languages,
// under the number and code given; throws MorvoError when the copy fails.
void DuplicaArticolo(morvo::db::Connection& cn, const ContestoDitta& ditta, long origine, long numero, const QString& codice);

// The number of the first article, in `ordine`, of the list of the warehouse of
// `suffisso` that meets `condizione` (SQL with $1 ...); 0 when none does. The list
// moves there itself (Recordset::FindKey): nothing scans its rows.
long PrimoArticoloCome(const morvo::db::ConnectionInfo& info, const QString& suffisso, const QString& condizione,
                       const QString& ordine, const QVariantList& params);

// ---- The statements of the window -----------------------------------------------
// The list's statement is QueryElencoArticoli with a tail (its condition): these give
// the tails of the window's searches and the statements of its other lists.

// The tail of the list of one article.
CondizioneSql ElencoArticolo(long numero);
// The tail of the list of the article of a code (the window opened on a code).
CondizioneSql ElencoCodice(const QString& codice);
// The tail of a condition of the search dialog; none for an empty one.
CondizioneSql ElencoCondizione(const QString& condizione);
// The search of a box: `column` begins with `testo` (its "%" added), and the
// condition `extra` over the words of a description with its values after $1.
// The condition alone, as PrimoArticoloCome takes it.
CondizioneSql RicercaColonna(const QString& column, const QString& testo, const QString& extra = QString(),
                             const QVariantList& extraParams = {});
// The same as the tail of the list.
CondizioneSql ElencoRicerca(const CondizioneSql& ricerca);
// The tail of the list of the articles with an alternative code that begins with
// `testo`; with an empty text, of those with any alternative code.
CondizioneSql ElencoCodiceAlternativo(const QString& testo);

// The number of the first article, in the order of codes, whose code begins with
// `inizio`; 0 when none does.
long PrimoCodiceCome(morvo::db::Connection& cn, const QString& inizio);
// The code of an article; empty when it is gone.
QString CodiceArticolo(morvo::db::Connection& cn, long numero);
// The statement of the variant of an article whose code or text begins with `variante`.
CondizioneSql RicercaVariante(long numero, const QString& variante);
// The statement of the codes that stand for a quantity and begin with `testo`.
CondizioneSql RicercaCodiciQuantita(const QString& testo);
// The statement of the first alternative code that begins with `testo`.
CondizioneSql RicercaCodiceAlternativo(const QString& testo);
// The statement of the first supplier condition whose supplier's code is `codice`.
CondizioneSql RicercaCodiceFornitore(const QString& codice);

// The statement of the row of an article (`campi` of tbArticoli).
CondizioneSql RigaArticolo(long numero, const QString& campi = QStringLiteral("*"));
// The statements the window's data controls open with.
struct ListeArticoli {
  CondizioneSql settori;  // VARIE: the product sectors that are no subsector
  CondizioneSql marche;   // VARIE: the brands
  // ARTICOLI: empty until a search fills them.
  CondizioneSql codiciAlternativi, varianti, codiciQuantita, codiciFornitore;
  CondizioneSql appoggio;  // ARTICOLI: the scratch list of the satellite windows
};
ListeArticoli ListeFinestraArticoli();
// The statement of the company's condition on the list (ANNI tbConf1).
CondizioneSql CondizioneDittaArticoli();

// ---- The operations of the window ------------------------------------------------
// Each runs in one transaction of its own on `cn` (a savepoint when the caller has
// one open), shows nothing and throws MorvoError.

// "Crea": a new article with its defaults and its counter rows; its code is
// CnfAutoCdA and its number, made `lunghezza` long when the length of the automatic
// coding is given (above 0), otherwise by the pattern of CnfAutoCdA.
struct ArticoloCreato {
  long numero = 0;
  QString codice;
};
ArticoloCreato CreaArticolo(morvo::db::Connection& cn, const ContestoDitta& ditta, int lunghezza);
// "Duplica": a copy of article `origine` under the next automatic code; nothing
// when that code is used already (codiceUsato) or the copy failed (numero -1).
struct ArticoloDuplicato {
  long numero = -1;
  QString codice;
  bool codiceUsato = false;
};
ArticoloDuplicato DuplicaArticoloDa(morvo::db::Connection& cn, const ContestoDitta& ditta, long origine);
// "Cancella": 0 when the article and its dependants are deleted (the files to delete
// after the commit in `files`); 188 or 189 when it may not be, and nothing changed.
// A row another workstation holds throws the lock refusal, and nothing changed.
int EliminaArticolo(morvo::db::Connection& cn, const ContestoDitta& ditta, long numero, QStringList& files);
// The code to propose in place of a refused one on the card of article `numero`:
// its automatic code, or the next automatic code no article has; read under the
// numbering lock of tbArticoli, in a transaction of its own.
QString CodiceProposto(morvo::db::Connection& cn, const ContestoDitta& ditta, long numero);
// Why a code typed on the card is refused: 183 empty or the automatic text itself,
// 159 the code of another article; 0 when it is good.
int RifiutoCodice(morvo::db::Connection& cn, const ContestoDitta& ditta, const QString& codice, long numero);

// ---- Deleting --------------------------------------------------------------------

// Why an article may not be deleted: 188 it has stock layers in a warehouse, 189 it
// has a bill of materials or is a component of one; 0 when it may.
int RifiutoCancellazione(morvo::db::Connection& cn, long numero);
// Deletes the article and its dependants: supplier conditions, descriptions,
// customer prices, variants, customer and quantity codes, attachments, production
// cost sheets, counter rows and layers of every warehouse. The record locks of
// every row are taken first; when another workstation holds one, nothing is
// deleted and the lock refusal (native error 1222) is thrown, with the holder
// recorded on the connection. `files` receives the files to delete once the
// transaction has committed (picture, note file, attachments).
void CancellaArticolo(morvo::db::Connection& cn, const ContestoDitta& ditta, long numero, QStringList& files);
// Deletes files (local paths) that exist; a file that cannot be deleted is left.
void CancellaFile(const QStringList& files);

// The article's folder of pictures and note files: the company's folder under the
// shared folder ("...\CONDIVISA\DITTA001\IMMAGINI\").
QString CartellaImmagini(const ContestoDitta& ditta);

// The local path of an attachment file named by a row of tbDocc (its PATHH on the
// shared folder's drive); empty when it leads outside the company's document folders.
QString FileAllegato(const ContestoDitta& ditta, const QString& pathh);
