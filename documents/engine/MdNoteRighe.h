#pragma once
// A note typed in the notes window turned into description rows of a document (kinds
// 9: quotes, orders, warehouse documents; 14: job orders).
#include <QString>
#include <QStringList>
#include <QVariant>

#include "core/engine/Errore.h"
#include "platform/db/Connection.h"

// What the rows take of the document's header.
struct TestaNote {
  qlonglong numeroDoc = 0;
  QVariant percIva, aliqCod, percInd;  // PERC_IVA, ALIQCOD, PERC_IND
};

struct EsitoNote {
  int righe = 0;
  Errore errore;
};

// One description row per line at the end of document `testa.numeroDoc` of the rows
// table `tabella` (any table of the document rows' layout, of the connection's
// catalog or named with its own), in the lines' order: DESCRIZION the line's first
// 50 characters, UNITA_MIS1 empty, CODICE_IVA, ALIQCOD and PERC_IND the header's,
// TIPO "V" for kind 14; the other columns as a new row gets them. One statement in
// one transaction: every line or none. No lines, no rows.
int DocNote1(morvo::db::Connection& cn, int kind, const QString& tabella, const TestaNote& testa, const QStringList& righe,
             EsitoNote& out);
