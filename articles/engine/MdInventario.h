#pragma once
// The inventory totals and the refresh of the classification data of a list of
// articles: set-based statements over the article numbers of the list, whatever
// its length, on the connection given (the company's article catalog).
#include <QString>
#include <QVector>

#include "core/engine/ContestoDitta.h"
#include "core/engine/Denaro.h"

namespace morvo::db {
class Connection;
}

struct TotaliInventario {
  double quantita = 0;
  Denaro valore;      // rounded to the home currency's decimals
};

// Quantity and purchase value (quantity x exchange factor x purchase price) of the
// layers of the warehouse of `suffisso` with a quantity, of the listed articles
// that are kept in the inventory, the value summed by the server in decimal (each
// layer's numbers as they are written) and rounded half up to the company's
// decimals. Reads only.
TotaliInventario TotaliInventarioArticoli(morvo::db::Connection& cn, const ContestoDitta& ditta, const QString& suffisso,
                                          const QVector<long>& numeri);

// Copies again into the listed articles what they take from their product group
// (counter accounts, group name, multiple-invoice flag), their sales and purchase
// VAT codes (rate and non-deductible share) and their brand (its code), in one
// transaction: all the articles are refreshed or none. An article whose group, VAT
// code or brand is 0 or no longer exists keeps what it holds. An article another
// workstation holds stops it whole, naming the holder. Gives the number of articles
// changed.
int AggiornaDatiArticoli(morvo::db::Connection& cn, const ContestoDitta& ditta, const QVector<long>& numeri);
