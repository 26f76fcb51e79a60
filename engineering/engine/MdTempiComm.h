#pragma once
// The time records over job orders (tbProduzCm{AA}, its rows tbProduzCmm{AA} of the
// company's PRODUZ): one block of working time of a work centre and an operator,
// shared over job-order lines in proportion to the hours the lines' production
// sheets foresee for that centre. No widgets, no boxes: each write is one
// transaction on the PRODUZ connection it is given; a question comes back as its
// message number, and the caller runs again with the answer.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include "core/engine/ContestoDitta.h"
#include "core/engine/Errore.h"
#include "core/engine/EsitoOperazione.h"
#include "core/engine/MdRicerca.h"
#include "platform/db/Connection.h"

// The two table names of a year ("26"): the suffix checked (a name the schema does
// not define is refused with message 947 as MorvoError number 947).
struct TabelleTempi {
  QString testate, righe;  // quoted, catalog-qualified
  QString nomeTestate, nomeRighe;  // plain, for lock keys
};
TabelleTempi TabelleTempiComm(const ContestoDitta& ditta, const QString& anno);
// The years (two digits) that have time-record tables, newest first, at most ten.
QStringList AnniTempiComm(morvo::db::Connection& cn);

// ---- The list ---------------------------------------------------------------------------

// The list of the records: open ones (RUNDOC = 0) or those of a search condition, by
// number; the quick list the newest 26 in descending order. A number box that holds
// no number finds nothing; a description begins with the text taken as itself.
struct ElencoTempi {
  QString anno;
  QString campi = QStringLiteral("NUMERO_DOC, DATA, RUNDOC, DESCRIZ_CC, DESCRIZIONE, RIFPROD, STATO");
  bool rapido = false;
  QString numero;       // the number box
  QString descrizione;  // the description box
  CondizioneSql filtro; // a search's condition, in place of RUNDOC = 0
};
CondizioneSql QueryElencoTempi(const ContestoDitta& ditta, const ElencoTempi& e);
// The rows of a record, by SQZ (none for 0); the row of a record (its card).
CondizioneSql RigheTempi(const ContestoDitta& ditta, const QString& anno, qlonglong numeroDoc);

// ---- Writes --------------------------------------------------------------------------------

// A new record: the working date, the configured description, the signed-in operator,
// state 2 and the open text, in one transaction: its number.
qlonglong NuovoTempoComm(morvo::db::Connection& cn, const ContestoDitta& ditta, const QString& anno, const QString& testoAperto);

// Deletes a record with its rows in one transaction, every record lock first: a row
// or the head another workstation holds stops it whole, naming the holder.
void CancellaTempoComm(morvo::db::Connection& cn, const ContestoDitta& ditta, const QString& anno, qlonglong numeroDoc);

// The job-order tables of the year `annoComm` and the eligible lines of a job order
// for a centre: CODCENTRO the centre, RIFSP > 0, RUN = 0, ESCL = 0, STATO below 2, by SQZ.
struct RigaCommessa {
  qlonglong sqz = 0, rifComm = 0, rifSp = 0;
  QString codice, codice1, descrizion, dataCons, note, dataComm;
  double quantita1 = 0;
};
QVector<RigaCommessa> RigheEleggibili(morvo::db::Connection& cn, const ContestoDitta& ditta, const QString& annoComm,
                                      qlonglong commessa, qlonglong centro);
// Adds lines as rows of a record, in one transaction; the record's fulfilment date
// takes the first line's delivery date when it is empty. DATADOC is the first four
// characters of the job order's date and the year `annoComm`. The number of rows.
int AggiungiRigheTempi(morvo::db::Connection& cn, const ContestoDitta& ditta, const QString& anno, qlonglong numeroDoc,
                       const QString& annoComm, const QVector<RigaCommessa>& righe);

// ---- "Evasione" ----------------------------------------------------------------------------

struct IngressoEvasione {
  QString anno;
  qlonglong numeroDoc = 0;
  bool simulazione = false;
  // The answer to 275 (a job order with several lines alike, none of the row's
  // delivery date), one for the whole run: Yes takes the first line, No gives it up.
  Risposte risposte;
  QString testoEvaso;  // the fulfilled state's text (category 12, code 1)
  // Read and check everything, ask nothing more, write nothing: the refusals and the
  // question come back before the caller asks its own.
  bool soloVerifica = false;
};

// Nothing written on a refusal (`rifiuto`: 67 fulfilled, 4 no rows, 99 no time,
// operator, centre or hours, 1542 a sheet without the centre, 947 a job order without
// an eligible line), the question (`domanda` 275, the alike lines) or its No
// (`rinuncia`). `errore`: a held job-order line (naming the holder) or the database.
struct EsitoEvasione : EsitoOperazione {
  bool rinuncia = false;
  QString dettaglio;          // what the box adds to the message: the code, the sheet, the job order
  qlonglong rifSp = 0, rifComm = 0;
  QVector<double> quote;      // the share of every row, in SQZ order
  double oreTotali = 0;       // H
};

// Reads every row, sheet hour and job-order line first and asks nothing before all
// were read; then one transaction writes the lines' consumed time and cost, state and
// operator, the rows' shares and the record's fulfilment (the simulation only the
// shares). A stop writes nothing. The shares: TEMPOTOT x h / H rounded to CnfNumDecQ,
// not corrected to add up; a share of 0 charges nothing. 0, or -1.
int EvasioneTempiComm(morvo::db::Connection& cn, const ContestoDitta& ditta, const IngressoEvasione& in, EsitoEvasione& out);

// Deletes one row of a record, after its record lock (held elsewhere: the refusal
// names the holder).
void CancellaRigaTempi(morvo::db::Connection& cn, const ContestoDitta& ditta, const QString& anno, qlonglong sqz);
// The record's fulfilment by hand ("Evaso"): RUNDOC and its text.
void EvasoTempoComm(morvo::db::Connection& cn, const ContestoDitta& ditta, const QString& anno, qlonglong numeroDoc, bool evaso,
                    const QString& testo);
