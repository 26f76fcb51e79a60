#pragma once
// The situation of an article by date: one user's rows of tbSitArt (PRODUZ) rebuilt
// from the minimum stock, the stock layers of a warehouse, the open supplier and
// customer order rows of that warehouse and the open production launches.
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <optional>

#include "core/engine/MdRicerca.h"

#include "core/engine/ContestoDitta.h"

namespace morvo::db {
class Connection;
}

struct RichiestaSitArt {
  long utente = 0;        // NUMEROUT
  long numero = 0;        // the article's NUMERO
  QString codice;         // its CODICE
  double scortaMin = 0;   // its minimum stock
  int deposito = 1;       // warehouse code: documents keep it as code - 1, Null for the first
  QString anno;           // two-digit working year: the stock rows are dated 1 January
  // The descriptions: minimum stock, stock on hand, supplier order, customer order,
  // launch, and the words for "number" and "of" before the document's date.
  QString testoScorta, testoGiacenza, testoOrdineF, testoOrdineC, testoLancio, testoNumero, testoDel;
};

// Replaces the user's rows with those of the request, in one transaction on the
// PRODUZ connection given: either all the new rows are written or the old ones stay
// (a row another workstation holds stops it, naming the holder). The number of rows
// written.
int RicalcolaSitArt(morvo::db::Connection& cn, const ContestoDitta& ditta, const RichiestaSitArt& r);

// The statement of the rows shown: the user's rows whose delivery date lies in the
// period (first and last day as typed, "dd-mm-yy"), newest first; a row with a blank
// or unreadable date is not shown. Values in `params`.
QString QuerySitArt(const ContestoDitta& ditta, long utente, const QString& primo, const QString& ultimo, QVariantList& params);

// The rows of user `utente` (PRODUZ), as the window opens them first.
CondizioneSql RigheSitArt(long utente);

// The article the window shows, as the picker chose it (a connection of ARTICOLI);
// none when it is gone.
struct ArticoloSitArt {
  QVariant codice, descrizione, numero, scortaMin;
};
std::optional<ArticoloSitArt> LeggiArticoloSitArt(morvo::db::Connection& cn, long numero);
