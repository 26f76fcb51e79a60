#pragma once
// The shared directories of banks and of towns: what their windows write, each one
// transaction on the connection of the directory's catalog.
#include <QString>
#include <QVariant>

#include "platform/db/Connection.h"

// The directory of the installation's country: Italy lists its banks by ABI and
// CAB in tbBanche; every other country by routing number and SWIFT code in
// tbBancheXX.
struct ElencoBanche {
  QString tabella;
  QString codiceBanca;
  QString codiceSportello;
};
ElencoBanche ElencoDelPaese(const QString& codIso);

// The code a new bank carries until its codes are typed.
inline const QString kCodiceBancaNuova = QStringLiteral("XXXXX");

// A new bank named with the company's default text and the codes "XXXXX": its SQZ.
QVariant NuovaBanca(morvo::db::Connection& cn, const ElencoBanche& e);
// Deletes a branch, or with `tutte` every branch of its bank (its bank code): the
// rows are locked first, and one another workstation holds stops the deletion
// whole, naming the holder. A bank without its code yet (blank or "XXXXX") has
// only the branch itself deleted. The rows deleted.
int CancellaBanca(morvo::db::Connection& cn, const ElencoBanche& e, const QVariant& sqz, const QString& bankCode, bool tutte);

// A new town named with the company's default text: its CODICE.
QVariant NuovoComune(morvo::db::Connection& cn);
