#pragma once
// The supplier order that covers a job-order row (its back-order): the header the
// back-order window shows, and the supplier's name and address as lines.
#include <QStringList>
#include <optional>

#include "core/engine/MdRicerca.h"

// The supplier order's header (tbMovOF of MOVIMENT) by its internal number; without
// one, the empty list the window opens with.
CondizioneSql SqlBackOrder(const std::optional<qlonglong>& numeroDoc);

// The name and address lines of a party, each at most `larghezza` characters: the
// name, the street, the postcode with the town and the province in brackets.
QStringList RigheNominativo(const QString& nome, const QString& indirizzo, const QString& cap, const QString& localita,
                            const QString& provincia, int larghezza);
