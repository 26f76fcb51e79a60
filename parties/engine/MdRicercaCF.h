#pragma once
// The statements of the party picker ("Ricerca Nominativo") and of its write-back:
// the list of a kind, the searches on the server, the currencies and e-mail
// addresses it reads, the settled-invoice check and the cause and payment of a
// party copied into a document head.
#include <QString>
#include <QVariant>

#include "core/engine/ContestoDitta.h"
#include "core/engine/Errore.h"
#include "core/engine/MdRicerca.h"

// The table of a kind: "C" customers, "A" agents, the others suppliers.
QString TabellaCF(const QString& kind);

// The SELECT of a party list with the short columns of `tabella` (tbClienti,
// tbFornitori, tbAgenti; compared in any case): code, name and address, and for
// customers and suppliers credit, private, VAT number, tax code, foreign, suspended,
// open items and withholding (customers also RICARSCON); then `colonne` (", " in
// front when not empty); a "1" first in `flags` adds the payment and VAT columns,
// one second the price columns (and ULTVEND but for suppliers); agents have none
// of these. " FROM " and the table close it when one is given; with `fastExe` and
// `qrySelCF` both on it reads no row at all, whatever WHERE or ORDER BY the caller
// appends (without a table the caller's FROM decides). The text is also left in
// `colonne`. A table the schema does not define is refused: `errore` is set
// ("Sect. CFApreMin()") and the text built so far, without its FROM, is returned.
QString CFApreMin(QString& colonne, const QString& flags, const QString& tabella, bool fastExe, bool qrySelCF,
                  Errore& errore);

// The list of a kind for a caller code (the opener's first query): carriers ("V")
// and withholding suppliers ("R") by their flag; the foreign parties for 70 and 71,
// those with a price rule for 211; otherwise the company's own condition
// (CnfQryIntegrCF) for customers and suppliers, and then `utente` is true (stored
// text, to run read-only). By name; nothing at first with CnfFastExe and CnfQrySelCF.
CondizioneSql SqlSeekCF(const QString& kind, const QString& code, const ContestoDitta& ditta, bool* utente = nullptr);

// The search of a box on the server (CnfQrySelCF): the parties of the kind whose
// `field` begins with the typed text, by it (nothing for a blank text with CnfFastExe).
CondizioneSql RicercaCF(const QString& kind, const QString& field, const QString& typed, const ContestoDitta& ditta);

// The criteria over the rows already read (the positioned search of a box, a row
// looked for in a list the window holds): `field` equal to the typed text or
// containing it (the typed text goes after the prefix); a party's code; a name, its
// apostrophes doubled.
QString CriterioCF(const QString& field, bool uguale);
QString CriterioCodiceCF(qlonglong codice);
QString CriterioNominativo(const QString& nominativo);

// The currencies the picker reads for a document's party.
CondizioneSql ValuteCF();
// The customers' e-mail addresses: none at first; those a customer's invoices go to.
CondizioneSql EmailCF();
CondizioneSql EmailFattureCF(const QVariant& customer);

// Whether the open item of an invoice (its number, date and accounting cause) is
// paid or settled in the company's ANNI tbPartite; false when the company keeps none.
bool PartitaChiusa(const ContestoDitta& ditta, const QVariant& numero, const QString& data, double causa);

// The warehouse cause of a party, as the head of a note takes it.
CondizioneSql CausaleMagazzinoCF(int code);
// The payment of a party: into the caller's payment list (DatPagam), or read alone.
CondizioneSql PagamentoDocumentoCF(int payment);
CondizioneSql PagamentoCF(int payment);
