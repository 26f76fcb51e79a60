#pragma once
// The work centres (tbCC of the company's ARTICOLI) and the customers' discounts or
// mark-ups at each centre (tbCCSc): the statements of the window's lists and searches,
// the checks of a centre, and what the window writes, each write one transaction on
// the ARTICOLI connection it is given. No widgets, no boxes.
#include <QString>
#include <QVariant>

#include "core/engine/EsitoOperazione.h"
#include "core/engine/MdRicerca.h"
#include "platform/db/Connection.h"

// The ten labour levels of a centre: the type's column and the cost's ("TIPOLAV3",
// "COSTOL3") of level 1 to 10.
QString ColonnaTipo(int livello);
QString ColonnaCosto(int livello);

// The warning a centre gives when the list leaves it: 467 without labour type 1, 468
// with cost 1 at zero, 469 without a unit; the last that applies in that order, 0 for
// none. A cost 1 that was never given (Null) warns of nothing.
int AvvisoCentro(const QVariant& tipo1, const QVariant& costo1, const QVariant& unita);

// The list of the columns `colonne`, by number.
CondizioneSql ElencoCentri(const QString& colonne);
// The first centre of the list (by number) whose number (`perCodice`) or description
// contains the typed text, the text taken as itself ("%" and "_" too) and compared as
// every search compares texts; Null when none does.
QVariant PrimoCentro(morvo::db::Connection& cn, bool perCodice, const QString& testo);

// The analytic accounts a typed beginning of ANALIT leads to, for the analytic-account
// picker: its condition, the text taken as itself.
CondizioneSql FiltroAnalitico(const QString& testo);

// The first work sheet (by number) whose phase names the centre; Null when none does.
QVariant SchedaDelCentro(morvo::db::Connection& cn, const QVariant& codice);

// A new centre with the unit `unita`, in one transaction: its number, as the insert
// gave it.
QVariant NuovoCentro(morvo::db::Connection& cn, const QString& unita);

// What the deletion of a centre met: 466 and the work sheet whose phase names the
// centre (nothing deleted), or 0 when the centre is gone.
struct EsitoCancCentro : EsitoOperazione {
  QVariant scheda;
};
// Deletes a centre in one transaction: its record lock taken (another workstation
// holding it throws the lock refusal naming it), the phases that name it looked for
// in the same transaction. The customer rows of the centre stay.
EsitoCancCentro CancellaCentro(morvo::db::Connection& cn, const QVariant& codice);

// The customer rows of a centre, in their order; none, for a card not open yet.
CondizioneSql RigheClientiCentro(const QVariant& centro);
CondizioneSql NessunaRigaCliente();
// A new customer row of a centre (no customer, no percentage yet), in one
// transaction: its SQZ.
QVariant NuovaRigaCliente(morvo::db::Connection& cn, const QVariant& centro);
// Deletes one customer row after its record lock.
void CancellaRigaCliente(morvo::db::Connection& cn, const QVariant& sqz);
// The longest note a customer row keeps.
inline constexpr int kNotaRigaCliente = 20;
