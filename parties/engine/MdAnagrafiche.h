#pragma once
// The checks of a party's master record as its registered-office panel makes them:
// another party of the same table with the name, or with the VAT number.
#include <QString>
#include <QVariant>

#include "platform/db/Connection.h"

// Whether a row of `table` other than the one whose `keyColumn` is `key` carries
// the name (whatever apostrophe and case it was stored with).
bool NominativoUsato(morvo::db::Connection& cn, const QString& table, const QString& keyColumn, const QVariant& key,
                     const QString& name);
// The same for the VAT number.
bool PartitaIvaUsata(morvo::db::Connection& cn, const QString& table, const QString& keyColumn, const QVariant& key,
                     const QString& vat);
