#pragma once
// The copies that put a party, its carrier, its currency, its warehouse cause and
// the company's withholding settings into the record of a document or of another
// window, and the clearing of a party slot. Each writes into the row it is given
// and saves nothing. Those without an error out parameter throw their errors: the
// window that calls them reports once for the whole of its work.
#include <QString>
#include <QVariant>

#include "core/engine/ContestoDitta.h"
#include "core/engine/Errore.h"
#include "lookup/engine/MeseRibaCF.h"
#include "parties/engine/RigaCF.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

// The three carrier lines VETTORE1..3 (80 characters each): with the suffix "99"
// copied from the source's own lines, otherwise built from a carrier's name and
// address (the columns with the suffix), VAT number, telephone and register.
void CopiaVettore(const ContestoDitta& ditta, RigaCF& target, const morvo::db::Recordset& source, const QString& suffix);

// Clears the party of a slot (CODICE_CF<suffix> and its name, with `address` its
// address too); a name that is the dictionary's "various" text stays.
void AzzeraSlot(const ContestoDitta& ditta, RigaCF& head, const QString& suffix, bool address);

// The exchange rate (CAMBIO, when the currency's rate is above 0) and the decimals
// (NUMDEC) of a currency given by its name, read from tbValute where `cs` points.
// A blank currency does nothing. 0, or -1 with the error in `errore`.
int GestValuteDoc(const QVariant& currency, RigaCF& target, const morvo::db::ConnectionInfo& cs, Errore& errore);
int GestValuteDoc(const QVariant& currency, morvo::db::Recordset& target, const morvo::db::ConnectionInfo& cs,
                  Errore& errore);

// The withholding settings INTEGRAT, RITACC, RITIMP, ENASARCO, TIPOCAUSRIT that are
// not Null in the source (the company's ANNI tbConf when none is given) into the row.
void CopiaRitenuta(RigaCF& target, const morvo::db::Recordset* source, const ContestoDitta& ditta);

// ElabRitenuta: the same into the current row of a recordset (a document header, a
// journal entry), unsaved. 0, or -1 with the error in `errore`.
int ElabRitenuta(morvo::db::Recordset& target, const morvo::db::Recordset* source, const ContestoDitta& ditta, Errore& errore);

// A warehouse cause (the cause recordset's current row) into a head: CODICE_CAUS,
// DESC_CAUS, TIPO_CAUS, CLFR_CAUS, CNT. False, with nothing written, when the
// recordset has no row (the caller tells the user with message 254).
bool CopiaCausale(RigaCF& head, const morvo::db::Recordset& cause);

// The accounting cause number of a document kind (10 gives 1, 14 gives 7, 38 the
// company's self-invoicing cause ...).
double GestCausCont(const QString& code, const QString& kind, const QString& mode, const morvo::db::Recordset* rs,
                    const ContestoDitta& ditta);

// A party (the party recordset's current row) into the current row of a caller's
// record, as the caller code wants it: code and name and the fields of the code.
// 0, or -1 with the error in `errore` (what was copied until then stays).
int ElabDatiAnagr(const QString& code, const QString& kind, morvo::db::Recordset& target, const morvo::db::Recordset& party,
                  const QString& card, const ContestoDitta& ditta, Errore& errore);

// A customer or supplier into a journal entry: code, name, payment, VAT, currency
// (through the connection of `currencies`), agents, flags, withholding. 0, or -1
// with the error in `errore`.
int ElabDatiPN(const QString& kind, morvo::db::Recordset& entry, const morvo::db::Recordset& party,
               const morvo::db::ConnectionInfo& currencies, const ContestoDitta& ditta, Errore& errore);

// Writes a pending collection month into its party on the connection of the save
// that carries it (the head's transaction). 0, or -1 with the error in `errore`.
int ScriviMeseRiba(morvo::db::Connection& cn, const MeseRibaCF& pending, Errore& errore);
