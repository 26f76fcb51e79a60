#pragma once
// The payment schedule of a job order (tbComSosp of its year): a new instalment, the
// deletion of one, the kind of one advanced, the checks of a typed cell, and
// "Calcola", the whole schedule rebuilt from the job order's payment code. Each is one
// transaction on the caller's connection; a row another workstation holds refuses
// the operation whole, naming the holder, and nothing is written.
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include "core/engine/ContestoDitta.h"
#include "core/engine/Errore.h"
#include "core/engine/EsitoOperazione.h"
#include "core/engine/MdRicerca.h"

namespace morvo::db {
class Connection;
}

namespace commesse {

// The schedule table of a year ("tbComSosp24").
QString TabellaScadenze(const QString& anno);

// The instalments of a job order, in their order.
CondizioneSql RateSql(const ContestoDitta& ditta, const QString& anno, qlonglong numeroDoc);

// The checked columns of a typed cell (CellaScadenza::valori) into the instalment
// `sqz`, under its lock. 0, or -1 with the failure.
int ScriviRata(morvo::db::Connection& cn, const ContestoDitta& ditta, const QString& anno, qlonglong sqz, const QVariantMap& valori, Errore& errore);

// "Nuovo": an instalment of the job order `numeroDoc` falling due on the job order's
// own date, kind "V", number 1, the home currency, the job order's payment, payment
// type and exchange rate. Its SQZ, or 0 with the failure in `errore`.
qlonglong NuovaRata(morvo::db::Connection& cn, const ContestoDitta& ditta, const QString& anno, qlonglong numeroDoc, Errore& errore);

// "Cancella": the instalment `sqz`, under its lock. 0, or -1 with the failure.
int CancellaRata(morvo::db::Connection& cn, const ContestoDitta& ditta, const QString& anno, qlonglong sqz, Errore& errore);

// The kind button: V, A, N, R and round again; any other kind becomes empty. The new
// kind, or a null value with the failure in `errore`.
QString TipoSeguente(const QString& tipo);
QVariant CambiaTipoRata(morvo::db::Connection& cn, const ContestoDitta& ditta, const QString& anno, qlonglong sqz, Errore& errore);

// A typed cell of an instalment row, checked in the schedule's order: the texts cut,
// an empty number 0, an empty date the job order's delivery date, else its date, else
// the working date; a date that is no date or an amount that is no number refuses
// (`rifiuto` 24 or 223); an amount in the home currency sets the currency amount at
// the exchange rate and clears down payment and allowance; a down payment or an
// allowance sets the balance. `riga` is the row as it stands (column names in upper
// case); the columns to write come back in `valori`.
struct CellaScadenza : EsitoOperazione {
  QVariantMap valori;
};
CellaScadenza ControllaCella(const ContestoDitta& ditta, const QVariantMap& riga, const QString& colonna, const QString& testo,
                             const QVariantMap& testa);

// "Calcola": 208 when the job order has no payment code; otherwise every instalment
// is locked, deleted and the schedule written anew by the payment-schedule engine
// (code "3000"), in one transaction. 0, the refusal's message, or -1 with the failure.
int CalcolaScadenze(morvo::db::Connection& cn, const ContestoDitta& ditta, const QString& anno, qlonglong numeroDoc, Errore& errore);

}  // namespace commesse
