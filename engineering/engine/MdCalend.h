#pragma once
// The production calendars (tbCalend, tbCalendd of the company's PRODUZ): a calendar's
// working hours, its days off and overtime days, the weekends of a year marked at
// once, a month laid out as a grid of weeks; each write one transaction on the
// PRODUZ connection it is given. No widgets, no boxes.
#include <QDate>
#include <QHash>
#include <QString>
#include <QVariant>
#include <QVector>

#include "core/engine/ContestoDitta.h"
#include "core/engine/MdRicerca.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

// Calendar 1: every company has it, the plans name it by default.
inline constexpr int kCalendarioBase = 1;
// The longest description a calendar keeps.
inline constexpr int kDescrizioneCalendario = 20;

// The kinds of a day row.
inline constexpr int kNonLavorativo = 1;
inline constexpr int kStraordinario = 2;

// The hours of a calendar: morning and afternoon shift, from and to, "hh.mm".
struct Orari {
  QString am1 = QStringLiteral("08.30"), am2 = QStringLiteral("12.30");
  QString pm1 = QStringLiteral("14.00"), pm2 = QStringLiteral("18.00");
};
// The hours' columns, in the order am1, am2, pm1, pm2.
const QStringList& ColonneOrari();

// The hours of a new row: `target` (its current row, being edited) gets the default
// hours, and with a `source` row the four hours of that row.
void ElabOrari(morvo::db::Recordset& target, const morvo::db::Recordset* source);

// A time as a user types it ("08:30", "08.30", "0830") as the calendars keep it
// ("08.30"); false when it is no time of the day: an empty text, fewer than four
// digits ("8.3"), hours above 23 or minutes above 59 ("25.70").
bool LeggiOra(const QString& typed, QString& stored);

// The year of a two-digit year suffix ("24" is 2024; below 50 the century 2000).
int AnnoDiSuffisso(const QString& suffix);
// Whether the company writes the month before the day (country US, or "mmddyy").
bool MeseInTesta(const ContestoDitta& ditta);
// The text of a day as the day rows keep it: "05-03-24", or "03-05-24" month first.
QString TestoGiorno(const QDate& d, bool meseInTesta);

// A day of a month in its grid of weeks: row from 0, column 0 Monday to 6 Sunday.
struct CellaMese {
  int riga = 0, colonna = 0, giorno = 0;
};
// The days of a month in order: the first week row starts at the column of day 1, a
// new row after every Sunday (a month fills four to six rows).
QVector<CellaMese> CelleMese(int anno, int mese);

// The list of the calendars, by number.
CondizioneSql ElencoCalendari();
// The kinds of the days of a month of a calendar that have a row (day -> TIPO), in
// one query.
QHash<int, int> GiorniMese(morvo::db::Connection& cn, const QVariant& calendario, int anno, int mese, bool meseInTesta);
// The kind of one day (0: an ordinary working day).
int TipoGiorno(morvo::db::Connection& cn, const QVariant& calendario, const QString& giorno);
// A day off: a row of kind 1 with the calendar's hours, added only when the day has
// none (from two workstations at once too, one row); a row it has stays as it is.
void MarcaNonLavorativo(morvo::db::Connection& cn, const QVariant& calendario, const QString& giorno);
// An ordinary working day again: the day's row, if any, deleted.
void MarcaLavorativo(morvo::db::Connection& cn, const QVariant& calendario, const QString& giorno);

// The weekend marking of a year: every row of the calendar in that year deleted and
// one row of kind 1 with the calendar's hours added for every Saturday and Sunday, in
// one transaction (a failure leaves the year's rows as they were). The rows added.
int ElabSD(morvo::db::Connection& cn, const QVariant& calendario, int anno, bool meseInTesta);

// A new calendar described with the company's placeholder text (CnfAutoCdA), with
// the default hours and the weekends of the working year marked, in one transaction:
// its number, as the insert gave it.
QVariant NuovoCalendario(morvo::db::Connection& cn, const ContestoDitta& ditta);
// Why a calendar may not be deleted: 119 for calendar 1 or the only one left, 47 when
// a production plan names it; 0 otherwise.
int RifiutoCalendario(morvo::db::Connection& cn, const QVariant& calendario);
// Deletes a calendar with its days in one transaction, its reasons to stay looked at
// again there (the refusal given, nothing deleted) and its record lock taken. 0 when
// deleted.
int CancellaCalendario(morvo::db::Connection& cn, const QVariant& calendario);
// Writes a calendar's description, its first 20 characters (calendar 1 keeps its own).
void DescrizioneCalendario(morvo::db::Connection& cn, const QVariant& calendario, const QString& testo);
// Writes one of a calendar's hours (a column of ColonneOrari, the time as LeggiOra
// gives it).
void OrarioCalendario(morvo::db::Connection& cn, const QVariant& calendario, const QString& colonna, const QString& ora);
