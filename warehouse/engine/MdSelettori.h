#pragma once
// What the selectors of the document windows list: the delivery-note books of a
// year, each as its selector entry. The warehouses are the article catalog's
// (DepositiArticoli and VoceDeposito, articles/engine/MdArticoli.h).
#include <QString>
#include <QVector>

#include "platform/db/Connection.h"

struct Bollettario {
  int codice = 1;
  QString tipo;
};

// The books of the year `anno` (two digits: tbBol24 of the company's BOLLE
// catalog), by code. A suffix that names no year's table is refused before any
// statement is sent (MorvoError).
QVector<Bollettario> BollettariAnno(morvo::db::Connection& cn, const QString& anno);
// A book's entry, as a warehouse's: the code right-aligned in two characters, a
// blank and the first 12 characters of its name.
QString VoceBollettario(const Bollettario& b);
