#pragma once
// The operators (tbOperat of the company's ARTICOLI): the statements of the window's
// list and search, and what the window writes, each write one transaction on the
// ARTICOLI connection it is given.
#include <QString>
#include <QVariant>

#include "core/engine/ContestoDitta.h"
#include "core/engine/MdRicerca.h"
#include "platform/db/Connection.h"

// The longest name an operator keeps, and his photo's box in twips.
inline constexpr int kNominativoOperatore = 40;
inline constexpr int kFotoLarghezza = 1800;
inline constexpr int kFotoAltezza = 2220;

// The list of the columns `colonne`, by name (and number, for operators of the same name).
CondizioneSql ElencoOperatori(const QString& colonne);
// The first operator of the list whose name contains the typed text, the text taken
// as itself; Null when none does.
QVariant PrimoOperatore(morvo::db::Connection& cn, const QString& testo);
// A new operator named with the company's placeholder text (CnfAutoCdA), in one
// transaction: his number, as the insert gave it.
QVariant NuovoOperatore(morvo::db::Connection& cn, const ContestoDitta& ditta);
// Deletes an operator after his record lock (another workstation holding it throws
// the lock refusal naming it). Nothing else is looked at: time records, job orders
// and quality records keep the number they have.
void CancellaOperatore(morvo::db::Connection& cn, const QVariant& codice);
