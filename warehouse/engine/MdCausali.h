#pragma once
// The warehouse causes (tbCausaliMg of the shared VARIE catalog): the statements of
// their window's list and searches, and what the window writes, each write one
// transaction on the connection of that catalog.
#include <QString>
#include <QVariant>

#include "core/engine/ContestoDitta.h"
#include "core/engine/MdRicerca.h"
#include "platform/db/Connection.h"

// Causes 1 to 28 are the program's own: the postings and document windows take them
// by number, so they are never deleted and their description, type and subject stay.
inline constexpr int kUltimaCausaleRiservata = 28;
bool CausaleRiservata(const QVariant& code);

// The list of the columns `columns` (the grid's), by number: every cause, or those
// of one type (TIPOLOGIA "S", "C" ...) when `tipologia` is given.
CondizioneSql ElencoCausali(const QString& columns, const QString& tipologia = QString());
// The same with the causes whose description begins with the typed text: the text
// is a value, its "%", "_" and "\" match only themselves, and either apostrophe
// finds either.
CondizioneSql RicercaCausali(const QString& columns, const QString& typed, const QString& tipologia = QString());
// The cause of `code` alone.
CondizioneSql CausaleSola(const QString& columns, const QVariant& code);

// A new cause described with the company's placeholder text (CnfAutoCdA): its
// CODICE_CAUS, as the insert gave it.
QVariant NuovaCausale(morvo::db::Connection& cn, const ContestoDitta& ditta);

// Deletes a cause by its number after taking its record lock (one another
// workstation holds stops it, naming the holder). A reserved cause is refused:
// 119, nothing deleted. 0 when deleted.
int CancellaCausale(morvo::db::Connection& cn, const QVariant& code);
