#pragma once
// The customers' loyalty cards (tbTess of the company's CLIENTI): what the cards
// window writes and checks, and the rename of a customer on its cards and till
// receipts, each one transaction.
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "platform/db/Connection.h"

// A new card of a customer, issued and valid from the working date, numbered with
// the company's default text until its number is typed: its SQZ.
QVariant NuovaTessera(morvo::db::Connection& cn, long customer, const QString& name);
// Whether a card other than `sqz` carries the number (in any case).
bool NumeroTesseraUsato(morvo::db::Connection& cn, const QString& number, const QVariant& sqz);
// The company's till receipts of the working year ("fatture.tbMovSC24"), checked.
QString ScontriniAnno(const QString& annoSfx);
// Whether a till receipt of the working year names the card.
bool TesseraSuScontrini(morvo::db::Connection& cn, const QString& number);
// Deletes a card in one transaction, after its record lock: 0, or 47 (nothing
// deleted) when a till receipt of the working year names it.
int CancellaTessera(morvo::db::Connection& cn, const QVariant& sqz, const QString& number);

// A stored date text ("ddmmyy", month first where FmtData says so) as a date;
// a null date for a blank or bad text.
QDate DataTesto(const QString& text);
// Valid on the working date: from DATADAL on, until DATAAL when it has one.
bool TesseraValida(const QString& dataDal, const QString& dataAl, const QString& dataLav);
// The points a card has left.
inline int PuntiDisponibili(int carried, int collected, int used) { return carried + collected - used; }

// Writes the customer's new name on its cards and on the till receipts of every
// year of `years` (four-digit years; blanks skipped), in one transaction: the rows
// are locked first, and one another workstation holds stops it whole (the lock
// refusal names the holder): then nothing is renamed.
void NomCUpdt(morvo::db::Connection& cn, long customer, const QString& name, const QStringList& years);
