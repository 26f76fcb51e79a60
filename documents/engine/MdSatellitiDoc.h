#pragma once
// What the header satellites of the documents (commercial conditions, transport,
// accounting data, bank data, custom fields) read and write besides the caller's
// header row: their lists, the payment applied to a header, the VAT code given to
// every row, a customer's last sale prices purged, and the captions file of the
// custom fields. No widgets, no boxes: the windows show what these give.
#include <QString>
#include <QStringList>
#include <QVariant>

#include "core/engine/ContestoDitta.h"
#include "core/engine/Errore.h"
#include "core/engine/MdRicerca.h"

namespace morvo::db {
class Connection;
class Recordset;
}  // namespace morvo::db

// ---- Lists -------------------------------------------------------------------------

// The payment terms of the payment list (VARIE), by their description.
CondizioneSql ElencoPagamentiSatellite();
// The agents (CLIENTI), by name.
CondizioneSql ElencoAgentiSatellite();
// The warehouse causes of a party's default (VARIE): unloads for a customer master
// (kind 50), loads otherwise.
CondizioneSql CausaliMagazzinoSatellite(int kind);
// The aspects of the goods (VARIE).
CondizioneSql AspettiMerceSatellite();
// The VAT codes (VARIE).
CondizioneSql AliquoteSatellite();
// The Intrastat causes of the company's ANNI; an empty list while the company keeps none.
CondizioneSql CausaliIntraSatellite(morvo::db::Connection& anni);
// The description of an accounting cause (CONTAB), and the name of a bank (XIMPOSTAZ).
CondizioneSql DescrizioneCausaSatellite(long numero);
CondizioneSql NomeBancaSatellite(long rifBanca);
// Nothing of a table (the empty lists the windows open with).
CondizioneSql NienteDi(const QString& columns, const QString& table);

// ---- The payment of a header --------------------------------------------------------

// CambioPagam's arithmetic: the chosen payment (the current row of `pagamento`) into
// the header. `rateprima` is the number of instalments of the payment the list stood
// on (Null when it stood on none). Party masters (kinds 50, 51) take the code alone;
// documents also the payment's text (and the counter-account for kind 60) and the
// collection charge, per instalment of the old payment times those of the new one,
// or 0 when the new payment charges none. Unsaved. Returns the message to tell:
// 98, or 539 (charges) to be followed by message 1362.
int ApplicaPagamento(int kind, morvo::db::Recordset& testa, const QVariant& ratePrima, const morvo::db::Recordset& pagamento,
                     const ContestoDitta& ditta);

// ---- Rows and last sale prices ----------------------------------------------------------

// The VAT code given to every row of a document: every row of `righe` locked first
// (one that another workstation holds stops it whole, naming the holder, and no row
// changes), then all updated in one statement (ALIQCOD the code, CODICE_IVA the
// rate, PERC_IND the non-deductible share), in one transaction on `cn` (a savepoint
// when the caller has one open). The caller reads its rows again afterwards. 0, or -1
// with the error.
int AliquotaARighe(morvo::db::Connection& cn, morvo::db::Recordset& righe, const QVariant& codice, const QVariant& perc,
                   const QVariant& ind, Errore& errore);

// The last sale prices of a customer (ARTICOLI tbUltVend) deleted, past the rows another
// workstation holds, in one transaction on `cn`. Returns how many rows went.
int CancellaUltimiPrezziCliente(morvo::db::Connection& cn, long cliente, const ContestoDitta& ditta, Errore& errore);

// ---- Custom fields ---------------------------------------------------------------------

// The captions file of the custom header fields (a Windows path): in the shared
// folder's DITTAnnn folder, "QuoteOrder.ini", "QuoteOrder-US.ini" outside Italy.
QString PercorsoQuoteOrder(const ContestoDitta& ditta);
// Its captions in order (Windows-1252 unless the file says UTF-8; lines beginning with
// "#" skipped). `ok` false when the file cannot be read.
QStringList DidascalieQuoteOrder(const QString& localPath, bool& ok);
