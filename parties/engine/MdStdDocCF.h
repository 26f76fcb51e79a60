#pragma once
// The copies that put a party, its carrier, its currency, its warehouse cause and
// the company's withholding settings into the record of a document or of another
// window, and the clearing of a party slot. Each writes into the row it is given
// and saves nothing (but ElabDatiAnagr in mode 2, which adds and locks a row).
#include <QString>
#include <QVariant>

#include "parties/engine/RigaCF.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

// The three carrier lines VETTORE1..3 (80 characters each): with the suffix "99"
// copied from the source's own lines, otherwise built from a carrier's name and
// address (the columns with the suffix), VAT number, telephone and register.
void ElabVett(RigaCF& target, const morvo::db::Recordset& source, const QString& suffix);
void ElabVett(morvo::db::Recordset& target, const morvo::db::Recordset& source, const QString& suffix);

// The exchange rate (CAMBIO, when the currency's rate is above 0) and the decimals
// (NUMDEC) of a currency given by its name, read from tbValute where `cs` points.
// A blank currency does nothing. 0, or -1 after a reported error.
int GestValuteDoc(const QVariant& currency, RigaCF& target, const morvo::db::ConnectionInfo& cs);
int GestValuteDoc(const QVariant& currency, morvo::db::Recordset& target, const morvo::db::ConnectionInfo& cs);

// The withholding settings INTEGRAT, RITACC, RITIMP, ENASARCO, TIPOCAUSRIT that are
// not Null in the source (the company's ANNI tbConf when none is given) into the row.
void ElabRitenuta(RigaCF& target, const morvo::db::Recordset* source);
void ElabRitenuta(morvo::db::Recordset& target, const morvo::db::Recordset* source);

// A warehouse cause (the cause recordset's current row) into a head: CODICE_CAUS,
// DESC_CAUS, TIPO_CAUS, CLFR_CAUS, CNT; message 254 when the recordset has no row.
void ElabCausMag(RigaCF& head, const morvo::db::Recordset& cause);
void ElabCausMag(morvo::db::Recordset& head, const morvo::db::Recordset& cause);

// The accounting cause number of a document kind (10 gives 1, 14 gives 7 ...).
double GestCausCont(const QString& code, const QString& kind, const QString& mode, const morvo::db::Recordset* rs);

// A party (the party recordset's current row) into the record of a caller code:
// mode 1 copies into the current row, mode 2 adds a row first and locks it after.
void ElabDatiAnagr(const QString& code, const QString& kind, int mode, morvo::db::Recordset& target,
                   const morvo::db::Recordset& party, const QString& card);

// A customer or supplier into a journal entry: code, name, payment, VAT, currency
// (through the connection of `currencies`), agents, flags, withholding.
void ElabDatiPN(const QString& kind, morvo::db::Recordset& entry, const morvo::db::Recordset& party,
                const morvo::db::ConnectionInfo& currencies);

// The same copies for a caller that reports once for the whole of its work: they
// throw their errors instead of reporting them. CopiaCausale gives false (after
// message 254) when the cause recordset has no row.
void CopiaVettore(RigaCF& target, const morvo::db::Recordset& source, const QString& suffix);
void AzzeraSlot(RigaCF& head, const QString& suffix, bool address);
void CopiaRitenuta(RigaCF& target, const morvo::db::Recordset* source);
bool CopiaCausale(RigaCF& head, const morvo::db::Recordset& cause);
