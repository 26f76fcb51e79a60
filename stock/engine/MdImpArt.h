#pragma once
// The business operations of the production commitments window (frmImpArt): its
// article list and the recount of an article's total in production.
#include <QString>
#include <QVariantList>

#include "core/engine/ContestoDitta.h"

namespace morvo::db {
class Connection;
}

// The article list joined with the counters of the warehouse of `suffisso`, with a
// condition (" WHERE ...", values in its parameters) and an order column.
QString QueryElencoImpArt(const QString& suffisso, const QString& condizione, const QString& ordine);

// QTAPROD of the article's row of the first warehouse becomes the sum of its
// commitments, 0 when it has none, in one statement. Gives the total written.
double RicontaQtaProd(morvo::db::Connection& cn, const ContestoDitta& ditta, long numero);
