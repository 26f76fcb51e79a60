#pragma once
// The payment terms of a document head, the address block a document window shows of
// a party, and the delivery-note reference of an invoice row: the rest of the copies
// of party and payment data into documents (with MdStdDocCF.h). Each writes into the
// row it is given and saves nothing; the caller saves.
#include <QString>
#include <QVariant>

#include "core/engine/ContestoDitta.h"
#include "platform/db/Recordset.h"

// The payment `pagamento` (the current row of a tbPagam recordset: CODICE_PAG, TIPO,
// NUMERO_RATE, SPESE, PCPART) applied to the head by the caller kind `codice` (the
// window's code, "50" and "51" the party masters): CODICE_PAG; for every kind but the
// masters TIPO, for "60" PCPART, and the collection costs INCASSO brought back to one
// instalment of the payment the list stood on before (`ratePrima`, its NUMERO_RATE;
// Null when it stood on none) and multiplied by the new payment's instalments, or 0
// when the new payment charges none (SPESE other than 2).
// The message to tell the user: 98, or 539 when the payment charges collection costs
// (the window adds " (" + message 1362 + ")").
int CambioPagam(const QString& codice, morvo::db::Recordset& testa, const morvo::db::Recordset& pagamento,
                const QVariant& ratePrima);

// CambioPagam with "9999": the payment recordset on the head's CODICE_PAG, read again
// (CODICE_PAG, TIPO, NUMERO_RATE, SPESE, TP of tbPagam, on the recordset's own
// connection) when it stands on another code; nothing when it stands on it already.
// A head without a payment code leaves the recordset past its last row.
void AllineaPagamento(const morvo::db::Recordset& testa, morvo::db::Recordset& pagamento);
// The payment recordset's statement before the head gives its code: its columns, no row.
QString PagamentiVuoti();

// The address block of one party slot of the head `testa` (`suffisso` "" the main
// party, "1" the second ...; prefixed with "*" it reads the party master's own fields
// NOMINATIVO, INDIRIZZO, CAP, LOCALITA, PROVINCIA) as a document window shows it:
// name, address, postcode and town with the province, and for a master (or the
// owner codes "600" and "602") the VAT number with the fiscal code, the telephone
// and the fax; every line cut to `larghezza` characters, lines joined by CR LF.
QString TestoNominativo(const ContestoDitta& ditta, const morvo::db::Recordset& testa, int larghezza, const QString& suffisso, const QString& owner);

// The delivery note `ddt` (a head: NUMERO, NUMEROBIS, DATA, ALIQCOD, PERC_IVA,
// PERC_IND) as the reference of the current row of `riga`: DDT_NUMDOC "125/B",
// DDT_DATA, and the note's VAT when the row has no VAT code of its own.
void ElabDDTRif(const morvo::db::Recordset& ddt, morvo::db::Recordset& riga);
