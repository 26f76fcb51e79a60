#pragma once
// The job-order monitor: the job orders of a span of years copied into the company's
// work table tbTmpCom (COMMESSE), whose columns the company's settings file
// CommesseMonitor.ini names, listed and searched there.
//
// The settings file is read and checked whole before anything is built from it: each
// entry names a column of the job-order header in brackets (or, after "SQZ", a number
// that fills itself) with one of the known types; anything else is refused naming its
// line, and nothing changes. The work table is rebuilt ("Setting") and refilled
// ("Calcola") each in one transaction, so a failure keeps the table and the rows it
// had, for every workstation.
#include <QString>
#include <QStringList>
#include <QVector>

#include "core/engine/ContestoDitta.h"
#include "core/engine/MdRicerca.h"
#include "platform/db/Connection.h"

namespace commesse {

// One entry of the settings file.
struct VoceMonitor {
  int riga = 0;              // its line in the file, from 1
  QString didascalia;        // the list column's caption (empty for SQZ)
  int larghezza = 0;         // the list column's width in twips
  QString colonna;           // the column, as the file names it
  QString definizione;       // the column as the work table defines it
  bool ricerca = false;      // "(*)": a search column too
  bool testo = false;        // the line says "[nvarchar]": searched as a beginning, else as a number
  bool soloTabella = false;  // "SQZ": a column of the table, not of the list
};

// The settings file as the monitor uses it.
struct ImpostazioniMonitor {
  QVector<VoceMonitor> voci;  // in file order
  // The list entries (every entry but SQZ), in their order.
  QVector<VoceMonitor> elenco() const;
  // The search boxes 0 to 8: the entry (index into voci) each one searches, -1 none.
  // The k-th search entry takes box 8 - k; a tenth and later ones are list columns only.
  int caselle[9] = {-1, -1, -1, -1, -1, -1, -1, -1, -1};
  bool vuote() const { return voci.isEmpty(); }
  // The select list of the monitor: the list columns, then RICARSCON, TIPO_CAUS, CLFR_CAUS.
  QString StrAdo0() const;
  // The column definitions of the work table: the file's, then the four fixed ones.
  QString Definizioni() const;
};

// The columns every monitor table ends with.
QStringList ColonneFisseMonitor();

// The settings file of the company: the shared folder's DITTAnnn\CommesseMonitor.ini
// ("-US" before ".ini" outside Italy).
QString PercorsoCommesseMonitor(const ContestoDitta& ditta);

// A line of the settings file that cannot be used: its number (0 when the file as a
// whole lacks something), its text and the message number of the reason.
struct RigaErrata {
  int riga = 0;
  QString testo;
  int motivo = 0;
};
// Reads the lines of the settings file. `colonneTestata` are the columns of the
// job-order header every entry but SQZ must name (any case). False with the first
// line that does not fit, and `out` left empty.
bool LeggiImpostazioniMonitor(const QStringList& righe, const QStringList& colonneTestata, ImpostazioniMonitor& out,
                              RigaErrata& errata);
// The columns of the job-order header of a year (two digits), on a connection of COMMESSE.
QStringList ColonneTestataCommesse(morvo::db::Connection& cn, const QString& anno);

// "Setting": the work table dropped and made again from the settings, in one
// transaction; a failure keeps the table as it was. Throws MorvoError.
void RicreaTabellaMonitor(morvo::db::Connection& cn, const ImpostazioniMonitor& imp);

// "Calcola": the selection it inserted (for the error report) and the rows.
struct CalcoloMonitor {
  QString selezione;
  qlonglong righe = 0;
};
// The work table locked against every other workstation's change (refused at once,
// naming the one that holds it), emptied and filled from the headers of the years
// `annoDa` to `annoA` (four digits; at most twenty, the newest first), in one
// transaction: a year without tables, or any other failure, keeps the rows it had.
// Throws MorvoError; `out.selezione` is set before the statement runs.
void CalcolaMonitor(morvo::db::Connection& cn, const ImpostazioniMonitor& imp, int annoDa, int annoA, CalcoloMonitor& out);
// The work table as the monitor shows it once filled: newest year and number first.
QString MonitorCalcolato();
// The selection of those years (" SELECT ... FROM tbComYY UNION ALL ..."), names checked.
QString SelezioneMonitor(const ImpostazioniMonitor& imp, int annoDa, int annoA);

// The list as the monitor opens it: its columns and ANNO, by year and number; with
// `recenti` (CnfAccesso) the newest 26 first.
CondizioneSql ElencoMonitor(const ImpostazioniMonitor& imp, bool recenti);
// A filled search box: the column it searches, whether the column is a text, the text.
struct RicercaMonitor {
  QString colonna;
  bool testo = true;
  QString digitato;
};
// The list narrowed by the filled boxes: a text column begins with what was typed ("%"
// and "_" are themselves), a number column equals it. 0, or message 223 for letters
// typed in a number's box (nothing built).
int CercaMonitor(const QVector<RicercaMonitor>& caselle, bool recenti, CondizioneSql& out);

}  // namespace commesse
