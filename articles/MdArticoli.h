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

#include "platform/db/Connection.h"

// ---- Warehouses ----------------------------------------------------------------

struct Deposito {
  int codice = 1;
  QString tipo;
};

// The warehouses of tbDepositi, by code.
QVector<Deposito> DepositiArticoli(morvo::db::Connection& cn);
// The entry of a warehouse in the lists: its code right-aligned in two characters,
// a blank and the first 12 characters of its name.
QString VoceDeposito(const Deposito& d);
// The suffix an entry names: its first two characters trimmed, "1" giving none.
QString SuffissoVoce(const QString& voce);
// The suffix of a warehouse code: empty for 1, the code from 2 on.
QString SuffissoDeposito(int codice);
// The table of a warehouse ("tbart", "tbsituaz" followed by the suffix, checked and
// in lower case); refuses a suffix that is not a warehouse number.
QString TabellaDeposito(const QString& radice, const QString& suffisso);

// ---- Searching by code ----------------------------------------------------------

// A text column of tbArticoli lower-cased as text ("lower(CAST(tbArticoli.CODICE AS
// text))"). citext compares and sorts by exactly this, so a condition or an order on
// it gives the rows and the order that one on the column gives. The server lowers
// each row once instead of at every comparison of a sort, and for the code the index
// tbArticoli_codice_inizio answers "begins with" (LIKE on the citext column itself
// reads every article).
QString Minuscolo(const QString& column);
// The condition "the code begins with" a LIKE pattern (its "%" included) that the
// index answers. `pattern` is SQL text: a quoted literal or a parameter ("$1").
QString CodiceComeSql(const QString& pattern);

// ---- Automatic codes -------------------------------------------------------------

// CnfAutoCdA read as prefix (1-5), number pattern (6-10) and suffix (11-15).
bool AutoCodConSchema();
// The code a new article starts from: CnfAutoCdA followed by its number, the
// configured text kept whole when it has a pattern (the pattern then works on it).
QString CodiceBase(long numero);
// Rewrites a code by the pattern of CnfAutoCdA: the number segment takes `numero`
// with the pattern's digits; then prefix, number and suffix are joined trimmed. A
// code is left as it is when characters 6 to 15 of CnfAutoCdA are blank.
void AutoCodArt(QString& codice, long numero);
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
// Writes the article row with the defaults of a new article (the working date,
// units, VAT, currency, inventory flag ...) under the given number, and its counter
// row in every warehouse.
void InserisciArticolo(morvo::db::Connection& cn, long numero, const NuovoArticolo& a);
// The counter row of the article in every warehouse of tbDepositi.
void InserisciContatori(morvo::db::Connection& cn, long numero);
// True when an article has this code (another than `tranne`).
bool CodiceUsato(morvo::db::Connection& cn, const QString& codice, long tranne = 0);

// The code of a duplicate: CnfAutoCdA followed by the highest number plus one,
// rewritten by the pattern; read under the numbering lock of tbArticoli, held by
// the caller's transaction.
QString CodiceDuplicato(morvo::db::Connection& cn);
// Copies the article `origine` (every column but its number and code, the working
// date as DATA_ACQUI), its counter rows and its descriptions in other languages,
// under the code given. The new number; -1 after a reported failure of the copy.
long DuplicaArticolo(morvo::db::Connection& cn, long origine, const QString& codice);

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
void CancellaArticolo(morvo::db::Connection& cn, long numero, QStringList& files);
// Deletes files (local paths) that exist; a file that cannot be deleted is left.
void CancellaFile(const QStringList& files);

// The article's folder of pictures and note files: the company's folder under the
// shared folder ("...\CONDIVISA\DITTA001\IMMAGINI\").
QString CartellaImmagini();
