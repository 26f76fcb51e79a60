#pragma once
// The business operations of the production commitments window (frmImpArt): its
// article list and the recount of an article's total in production.
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <optional>

#include "core/engine/MdRicerca.h"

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

// The list of the first warehouse in the order of column `ordine`: only the articles
// with a total in production (QTAPROD not 0), or all of them.
QString QueryElencoImpegnati(bool conImpegno, const QString& ordine);
// The condition of a search box: the code beginning with the typed text, or the
// words of the description anywhere in it.
CondizioneSql RicercaImpArt(bool codice, const QString& testo);
// The list of a search (no condition: every article) in the warehouse of `suffisso`,
// ordered by the searched column.
CondizioneSql ElencoRicercaImpArt(const QString& suffisso, const CondizioneSql& ricerca, const QString& campo);
// The first article of a search, its NUMERO; none when nothing is found.
std::optional<QVariant> PrimoImpArt(morvo::db::Connection& cn, const QString& suffisso, const CondizioneSql& ricerca,
                                    const QString& campo);
// The production commitments, opened empty until a card is shown.
CondizioneSql ImpegniVuotiImpArt();
// The article row of the card.
CondizioneSql SchedaImpArt(long numero);

// The customer order a commitment refers to (a connection of MOVIMENT), as the card
// shows it; none when the order is gone.
struct OrdineImpArt {
  QString numero, numeroDoc, evaso, data, dataCons, codiceCF, nominativo, note;
};
std::optional<OrdineImpArt> LeggiOrdineImpArt(morvo::db::Connection& cn, qlonglong ordine);
