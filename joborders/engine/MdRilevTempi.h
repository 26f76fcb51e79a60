#pragma once
// Time recording against the working rows of a job order (TIPO 'L' rows of tbComm of
// a year): the commands of a row's detail page (start, stop, close) as one function
// on the row's values, the labour type and work centre priced into a row, and the
// readings and writings of the shop-floor window: the header, the list of working
// rows with its filters, a new recording, a deletion under the row locks, the
// operator of the user and the alert address. Every value goes as a parameter, the
// year suffix through SafeName.
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <optional>

#include "core/engine/ContestoDitta.h"
#include "core/engine/Denaro.h"
#include "core/engine/EsitoOperazione.h"
#include "core/engine/MdRicerca.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

namespace commesse {

// The header columns the window reads of a job order.
QString ColonneTestataTempi();

// Whether a row's unit counts its time in hours: the unit, trimmed and in capitals,
// is the hours word (dictionary category 160, code 0, in the user's language).
bool UnitaInOre(const QVariant& unita, const QString& parolaOre);

// What a command of the detail page is given besides the row.
struct ComandoTempi {
  enum Tipo { Inizio, Sosta, Chiusura } tipo = Inizio;
  QString dataLav;  // the working date, six digits
  QString adesso;   // the time of day now, "hhmm"
  // The boxes as shown: start date and time, end date and time, the typed period.
  QString boxDataIniz, boxOraIniz, boxDataFin, boxOraFin, boxTempo;
  bool daLettura = false;  // the command's bar-code field holds a reading
  long utPrd = 0;          // the user's operator, 0 none
  bool prevCons = false;   // the job order keeps actuals apart (PREVCONS)
  QString parolaOre;
  // Answers given to the questions of an earlier run (ask and run again): 723 (no
  // operator), 1582 (Yes start now, No keep the typed start), 727 / 728 (no reading).
  Risposte risposte;
};

// The question is Yes/No, asked first; run again with its answer. A No to 723, 727 or
// 728 gives the command up (`rinuncia`): nothing changes. `rifiuto`: refused with
// this message, nothing changes.
struct EsitoTempi : EsitoOperazione {
  bool rinuncia = false;
  QVariantMap valori;  // the row's new values, all set together
  QString tempo;       // the period for the time box (stop and close)
  bool leggiOperatore = false;  // the start writes the user's operator
};

// Start, stop or close on the row's values (upper-case column names). A missing
// QUANTITA, TEMPOCNS or COSTOCNS counts as 0; a row without a state counts as 0.
// A period lies within one date: an end on another date than the start is refused
// (726), and an end before the start on the same date too (9600).
EsitoTempi EseguiComandoTempi(const ContestoDitta& ditta, const QVariantMap& riga, const ComandoTempi& c);

// The period T booked into the row in the state given (ElabCmd46): the quantities and
// amounts, or the actuals in quote-versus-actual mode.
QVariantMap RegistraPeriodo(const ContestoDitta& ditta, const QVariantMap& riga, double t, int stato, bool prevCons);

// The amount of a row at a unit cost: PREZZ_ACQU, PREZZ_SCONT, the mark-up and
// discounts at 0, PREZZ_VEND = QUANTITA x cost and PREZZ_IVATO with CODICE_IVA, the
// amounts exact and given as their decimal text. The row's amounts are read as given:
// a numeric column's digits (ExactValue) or a number.
QVariantMap PrezzaRiga(const ContestoDitta& ditta, const QVariantMap& riga, const Denaro& costo);

// A work centre of ARTICOLI's tbCC: code, description, unit, the ten labour types
// (names and costs, Null when never given; the costs as their digits).
struct CentroTempi {
  long codice = 0;
  QString descrizione;
  QVariant unita;
  QVariant tipo[10], costo[10];
};
std::optional<CentroTempi> LeggiCentroTempi(morvo::db::Connection& cn, const ContestoDitta& ditta, long codice);
// The centre written into a row: code, description, labour type 1 and its cost, the
// amounts, the unit (the station's centre of a new row, the work-centre picker).
QVariantMap CentroInRiga(const ContestoDitta& ditta, const QVariantMap& riga, const CentroTempi& centro);
// Labour type n (1 to 10) of the centre: its name when given, its cost when given.
QVariantMap TipoLavoroInRiga(const ContestoDitta& ditta, const QVariantMap& riga, const CentroTempi& centro, int n);

struct OperatoreTempi {
  long codice = 0;
  QString nome, reparto;
};
std::optional<OperatoreTempi> LeggiOperatoreTempi(morvo::db::Connection& cn, const ContestoDitta& ditta, long codice);
// The operator linked to a user (DITTE's tbUtenti, SW 1), 0 none.
long OperatoreUtente(morvo::db::Connection& cn, const ContestoDitta& ditta, const QString& utente);
// The alert address of the production settings, trimmed; empty when none.
QString IndirizzoAllarme(morvo::db::Connection& cn, const ContestoDitta& ditta);

// The header of a job order of the year (the columns of ColonneTestataTempi).
CondizioneSql TestataTempi(const QString& anno, qlonglong numero);

// The filters of the list of working rows.
struct FiltroTempi {
  QString anno;
  qlonglong commessa = 0;  // 0: no job-order condition
  long centro = 0;
  qlonglong schedaProd = 0;
  QString articolo;        // contained in CODICE, taken as text
  long operatore = 0;
  int stato = 0;           // 0 all, 1 open (0 and 1), 2 closed
};
CondizioneSql ElencoRigheTempi(const FiltroTempi& f);

// A new recording of the job order: the header's VAT data, the station's centre
// (when given) and the user's operator (0 none); its SQZ.
struct NuovaRigaTempi {
  QString anno;
  qlonglong commessa = 0;
  QVariantMap testata;  // ALIQCOD, PERC_IVA, PERC_IND
  std::optional<CentroTempi> centro;
  long operatore = 0;
};
// A working row as this connection last read or wrote it: its version and the
// columns the commands read. A station that keeps it runs its next command on it
// and writes at once, without reading the row again first; the write checks the
// version, so a change made elsewhere in between is still found.
struct RigaTempi {
  qlonglong sqz = 0;
  QString versione;    // empty: not known, read before the command
  QVariantMap valori;  // upper-case column names
};
// With `nota`, the new row as written, for the commands that follow.
qlonglong InserisciRigaTempi(morvo::db::Connection& cn, const ContestoDitta& ditta, const NuovaRigaTempi& n, RigaTempi* nota = nullptr);
// A command run on a saved working row and written at once (a station recording
// without a detail page held open): the row read with its version, the command run
// on its values (EseguiComandoTempi; with `leggiOperatore` the user's operator
// utPrd, which the caller has checked, goes into CODICE_OPER), and its new values
// written by one statement only while the row is as it was read and no workstation
// holds it, the job order's totals marked in it when a period was booked. A row another workstation holds is refused at once, naming the holder;
// a row changed in between is read again and the command run on what it holds now.
// A refusal or a question of the command writes nothing.
EsitoTempi RegistraComandoTempi(morvo::db::Connection& cn, const ContestoDitta& ditta, const QString& anno, qlonglong sqz,
                                const ComandoTempi& c);
// The same on a row known from an earlier write (its version empty: read first). The
// command runs on the known values and its write goes only if the row still has that
// version; otherwise (or when the known values refuse the command or ask) the row is
// read again and the command run on what it holds now. `nota` then holds the row as
// written (or as read).
EsitoTempi RegistraComandoTempi(morvo::db::Connection& cn, const ContestoDitta& ditta, const QString& anno, RigaTempi& nota,
                                const ComandoTempi& c);
// The detail page's row (its current one) saved with `valori` set, all at once, in one
// transaction on the connection the row writes through; values that change what the
// row is worth (its quantities, amount or actuals) mark its job order's totals to be
// computed again in the same transaction. A failure saves nothing, leaves the values
// set for the caller to put back, and throws MorvoError.
void SalvaRigaTempi(morvo::db::Recordset& riga, const ContestoDitta& ditta, const QString& anno, const QVariantMap& valori);
// Deletes a working row, refused at once (naming the holder) while another
// workstation holds it; a row that carried an amount or actuals marks its job order's
// totals to be computed again.
void CancellaRigaTempi(morvo::db::Connection& cn, const ContestoDitta& ditta, const QString& anno, qlonglong sqz);

}  // namespace commesse
