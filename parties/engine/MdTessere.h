#pragma once
// The customers' loyalty cards (tbTess of the company's CLIENTI): what the cards
// window lists, writes and checks, and the rename of a customer on its cards and
// till receipts, each write one transaction.
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "core/engine/ContestoDitta.h"
#include "core/engine/MdRicerca.h"
#include "platform/db/Connection.h"

// The cards' list of the columns `columns` (the grid's): every card, or those of
// `customer` (above 0); by customer and number.
CondizioneSql ElencoTessere(const QString& columns, long customer);
// The cards whose `column` (NUMTESS or NOMINATIVO) holds the typed text.
CondizioneSql RicercaTessere(const QString& columns, const QString& column, const QString& typed);
// The customer a new card belongs to: its code and name.
CondizioneSql ClienteTessere(long customer);
// The customer of a picked card, as a document head takes it.
CondizioneSql ClienteDellaTessera(const QVariant& customer);

// A new card of a customer, issued and valid from the working date, numbered with
// the company's default text until its number is typed: its SQZ.
QVariant NuovaTessera(morvo::db::Connection& cn, long customer, const QString& name, const ContestoDitta& ditta);
// Whether a card other than `sqz` carries the number (in any case).
bool NumeroTesseraUsato(morvo::db::Connection& cn, const QString& number, const QVariant& sqz);
// The company's till receipts of a year ("fatture.tbMovSC24"), checked.
QString ScontriniAnno(const ContestoDitta& ditta, const QString& annoSfx);
// Whether a till receipt of the working year names the card.
bool TesseraSuScontrini(morvo::db::Connection& cn, const QString& number, const ContestoDitta& ditta);
// Deletes a card in one transaction, after its record lock: 0, or 47 (nothing
// deleted) when a till receipt of the working year names it.
int CancellaTessera(morvo::db::Connection& cn, const QVariant& sqz, const QString& number, const ContestoDitta& ditta);

// A stored date text ("ddmmyy", month first where the company's FmtData says so) as
// a date; a null date for a blank or bad text.
QDate DataTesto(const QString& text, const ContestoDitta& ditta);
// Valid on the company's working date: from DATADAL on, until DATAAL when it has one.
bool TesseraValida(const QString& dataDal, const QString& dataAl, const ContestoDitta& ditta);
// The points a card has left.
inline int PuntiDisponibili(int carried, int collected, int used) { return carried + collected - used; }

// Writes the customer's new name on its cards and on the till receipts of every
// year of the company's ListAnni (four-digit years; blanks skipped), in one
// transaction: the rows are locked first, and one another workstation holds stops
// it whole (the lock refusal names the holder): then nothing is renamed.
void NomCUpdt(morvo::db::Connection& cn, long customer, const QString& name, const ContestoDitta& ditta);
