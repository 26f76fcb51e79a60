#pragma once
// The rows of the list windows: the statement that shows one row of a list alone
// on its record tab, the deletion of one row, and the searches of a name.
#include <QString>
#include <QVariant>
#include <QVariantList>

#include "core/engine/MdRicerca.h"
#include "platform/db/Connection.h"

// The statement of the row of `table` whose `key` is `value`, every column: what the
// record tab shows and locks.
CondizioneSql RigaSola(const QString& table, const QString& key, const QVariant& value);

// Deletes one row of a table of the connection's catalog by its key, in one
// transaction, after taking its record lock: a row another workstation holds
// stops it (the lock refusal names the holder) and nothing is deleted.
void CancellaRiga(morvo::db::Connection& cn, const QString& table, const QString& key, const QVariant& value);

// A condition that finds `column` beginning with the typed text (or containing it,
// with `anywhere`), whatever apostrophe the stored name and the typed text carry
// (the plain one or the typographic one the boxes turn it into), in any case. The
// text goes in `params` as the next value.
QString ComeNome(const QString& column, const QString& typed, QVariantList& params, bool anywhere = false);
// The same for a name equal to `name`.
QString StessoNome(const QString& column, const QString& name, QVariantList& params);
