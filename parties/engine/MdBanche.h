#pragma once
// The shared directories of banks and of towns: what their windows list and
// search, and what they write, each write one transaction on the connection of the
// directory's catalog.
#include <QString>
#include <QVariant>

#include "core/engine/ContestoDitta.h"
#include "core/engine/MdRicerca.h"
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

// The search of the banks' window: the name and the branch beginning with the typed
// texts, the bank and branch codes equal to theirs; with nothing typed the first
// rows (none with CnfFastExe).
CondizioneSql RicercaBanche(const ElencoBanche& e, const QString& name, const QString& branch, const QString& bank,
                            const QString& counter, const ContestoDitta& ditta);
// The bank of `sqz` alone.
CondizioneSql BancaSola(const ElencoBanche& e, const QVariant& sqz);

// A new bank named with the company's default text and the codes "XXXXX": its SQZ.
QVariant NuovaBanca(morvo::db::Connection& cn, const ElencoBanche& e, const ContestoDitta& ditta);
// Deletes a branch, or with `tutte` every branch of its bank (its bank code): the
// rows are locked first, and one another workstation holds stops the deletion
// whole, naming the holder. A bank without its code yet (blank or "XXXXX") has
// only the branch itself deleted. The rows deleted.
int CancellaBanca(morvo::db::Connection& cn, const ElencoBanche& e, const QVariant& sqz, const QString& bankCode, bool tutte);

// The towns' list of the columns `columns` (the grid's): the first rows by name
// (none with CnfFastExe); with a typed text, the towns whose `column` (COMUNE or
// CAP) begins with it.
CondizioneSql ElencoComuni(const QString& columns, const ContestoDitta& ditta);
CondizioneSql RicercaComuni(const QString& columns, const QString& column, const QString& typed, const ContestoDitta& ditta);
// The town of `code` alone.
CondizioneSql ComuneSolo(const QString& columns, const QVariant& code);

// A new town named with the company's default text: its CODICE.
QVariant NuovoComune(morvo::db::Connection& cn, const ContestoDitta& ditta);
