#pragma once
// The statements of the card windows an article's record opens: its properties
// (the row itself, the goods' appearances and the materials offered) and its
// purchase card (its counters in a warehouse).
#include <QString>

#include "core/engine/MdRicerca.h"

// The goods' appearances by type, and the materials by description (VARIE).
CondizioneSql AspettiMerce();
CondizioneSql Materiali();
// The dates of the last load and unload of the article in the warehouse of `suffix`.
CondizioneSql ContatoriArticolo(const QString& suffix, const QVariant& numero);
