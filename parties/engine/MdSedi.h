#pragma once
// The other sites of a customer or supplier (tbSediC, tbSediF of the company's
// CLIENTI): what the sites window lists and adds, and the zone agents it offers.
#include <QString>
#include <QVariant>

#include "core/engine/ContestoDitta.h"
#include "core/engine/MdRicerca.h"
#include "platform/db/Connection.h"

// The sites' table of a kind: "F" suppliers, any other the customers'.
QString TabellaSedi(const QString& kind);
// The sites of a party, in the order they were made.
CondizioneSql SediDi(const QString& kind, long party);
// A new site of a party named with the company's default text, in one transaction: its SQZ.
QVariant NuovaSede(morvo::db::Connection& cn, const QString& kind, long party, const ContestoDitta& ditta);
// The agents a customer's site may have, by name.
CondizioneSql AgentiSedi();
