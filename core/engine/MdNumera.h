#pragma once
#include <QDate>
// Next document numbers, the stock-situation detail of order lines and the table
// utilities of the database layer. Nothing here shows anything: failures are thrown.
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

#include "core/engine/ContestoDitta.h"
#include "core/engine/Errore.h"
#include "core/engine/MdRicerca.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

// The next number of a table's key, from its latest row. `keyField` may be
// "FIELD*n": the shown number's digits start at character n, and the characters
// before it come back in `keyField`. It runs only on `tx`, the connection of the
// open transaction that will insert the row: the number is taken under the table's
// numbering lock, which that transaction holds until it ends, so two workstations
// never get the same number. Throws MorvoError (no transaction, a lock not had in
// time, naming its holder, a server error); the windows' RifRec00
// (core/windows/MdNumerazione.h) reports it and gives -1. The working year (a new
// year of quotes and orders starts again from 1), the series and the date style are
// the company context's.
long NumeroSeguente(const ContestoDitta& ditta, const morvo::db::ConnectionInfo& cs, QString& table, QString& keyField, QString& seriesField,
                    bool& collpes1, QVariant& date, int& gapMode, int& seriesMode, morvo::db::Connection* tx);
// The same, with statements of the caller's sent in the round trip that takes the lock
// and reads the latest row: `before` adds those that go first (a search path the read
// needs), `with` those that go after the read (they run under the lock as it is); the
// answers of both come back in `answers`, in the order added. When
// the lock is another workstation's they are added and sent again with the read once
// it is had, so they must bear running twice (a setting, a read, a record lock of this
// transaction, a sequence's next value).
long NumeroSeguente(const ContestoDitta& ditta, const morvo::db::ConnectionInfo& cs, QString& table, QString& keyField, QString& seriesField,
                    bool& collpes1, QVariant& date, int& gapMode, int& seriesMode, morvo::db::Connection* tx,
                    const std::function<void(morvo::db::Batch&)>& before, const std::function<void(morvo::db::Batch&)>& with,
                    std::vector<morvo::db::Result>& answers);

// Quotes, orders and requests (their NUMERO is text): numbered by NUMERO_DOC, the
// leading digits of the newest NUMERO, from 1 again in a new year.
bool NumeraPerDocumento(const QString& table);

// The numbering lock of a table of the connection's catalog, held by its open
// transaction until it ends: what numbers or codes new rows takes it first.
void LockNumbering(morvo::db::Connection& cn, const QString& table);
QString NumberingKey(const QString& catalog, const QString& table);

// Keeps the stock-situation rows of an order line in step with it: quantity 0
// deletes them, kind "X1" re-dates them, otherwise the quantity is added to (or
// taken from) the row of that kind and order. The rows are locked first: one that
// another workstation holds stops the change whole, naming the holder.
// The change alone, for an operation that undoes its whole transaction on a
// failure: no savepoint of its own, the rows not read back; throws MorvoError.
// A stored 6-character date text ("ddmmyy", month first for "mmddyy") as a date, as
// the detail rows take their delivery date; invalid for a text too short.
QDate DataTestoMemorizzato(const QString& testo, const QString& fmtData);

// A row without a delivery date takes the context's working date, in its date style.
void CambiaDettaglio(const ContestoDitta& ditta, const QString& rifMag, long numero, long sqz, QString& kind, long order, const QVariant& deliveryDate,
                     morvo::db::Connection& cn, double quantity);
// The change whole or not at all: on `cn` part of the caller's transaction (a
// savepoint of its own); with connection settings a transaction of its own. `rs`
// receives the rows as they are after. Throws MorvoError, a lock refusal naming its
// holder; the windows' BlockDB0 (core/windows/MdNumerazione.h) reports it.
void AggiornaDettaglio(const ContestoDitta& ditta, const QString& rifMag, long numero, long sqz, QString& kind, long order,
                       const QVariant& deliveryDate, morvo::db::Connection& cn, std::shared_ptr<morvo::db::Recordset>& rs, double quantity);
void AggiornaDettaglio(const ContestoDitta& ditta, const QString& rifMag, long numero, long sqz, QString& kind, long order,
                       const QVariant& deliveryDate, const morvo::db::ConnectionInfo& cs, std::shared_ptr<morvo::db::Recordset>& rs, double quantity);

// The table utilities; the windows' CancTBAdo, CreaTBAdo, CP_SQL and ELabAnnTbs
// (core/windows/MdNumerazione.h) report their failures.
// Whether a table of the connection's catalog exists, and its drop; throw MorvoError.
bool EsisteTabella(morvo::db::Connection& cn, const QString& table);
void EliminaTabella(morvo::db::Connection& cn, const QString& table);
// An empty copy of a table, with its column defaults, in another catalog. 0, or -1
// with the error in `errore`.
int CopiaStrutturaTabella(morvo::db::Connection& source, const QString& sourceTable, morvo::db::Connection& target,
                          const QString& targetTable, Errore& errore);
// The statement that gives a table's columns and no row.
CondizioneSql ColonneTabella(const QString& table);
// The four-digit years of the yearly tables of one family of a catalog of the
// context's company, newest first, at most ten. `prefix` names the family
// ("tbComm"). Throws MorvoError.
QStringList AnniTabelle(const ContestoDitta& ditta, const QString& database, const QString& prefix);
