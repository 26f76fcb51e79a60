#pragma once
// The copy of a company's listed quotes into another installation of the network
// ("Copia Dominio" of the quotes window): the domains of tbDominio, and the copy
// itself, all the quotes with all their rows or nothing.
#include <QList>
#include <QString>
#include <QStringList>

#include "core/engine/Errore.h"
#include "core/engine/EsitoOperazione.h"
#include "platform/db/Connection.h"

// The network drive (RETE) of the first domain of tbDominio named `nome` (the name as
// a value), on a connection of the company's ANNI; empty when there is none.
QString ReteDominio(morvo::db::Connection& anni, const QString& nome);

// The settings of an installation's Morvo.ini that its database is reached by: the
// lines that do not begin with "#", by position (0 the unit name, 1 the server
// "local" or host[:port], 2 the log-in kind "W" or "S", 3 the user, 4 the password
// as the file keeps it, 15 the database, "morvo" when blank).
struct ConfigurazioneDominio {
  QString server, autenticazione, utente, password, database;
};
ConfigurazioneDominio LeggiConfigurazioneDominio(const QStringList& righe);

// `domanda`: 83: the target's latest quote looks like the first one listed
struct EsitoCopiaDominio : EsitoOperazione {
  int copiate = 0;
  int giaPresenti = 0;  // listed quotes the target holds already by number, series and year: not copied
};

// Copies the quotes `numeri` of `kind` (their NUMERO_DOC, in the list's order) from
// `origine` (the company's MOVIMENT) into the same tables of `destinazione`
// (MOVIMENT of the other installation's first company): every header with all its
// columns the target's table has, but the key, which the target gives, and every
// row of it in SQZ order under the new key. Unless 83 is answered Yes, a target whose
// latest header has the party, date and total of the last listed quote (the one a
// copy of the list writes last: the list copied before) ends it (-1) with question 83,
// or after a No with nothing to tell, and nothing written. A quote whose number, series and year the target holds already is
// not copied again (the target keeps each number once). One transaction on the
// target: a failure leaves it as it was.
int CopiaDominio(morvo::db::Connection& origine, morvo::db::Connection& destinazione, int kind, const QList<qlonglong>& numeri,
                 const Risposte& risposte, EsitoCopiaDominio& out);
