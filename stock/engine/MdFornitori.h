#pragma once
// The supplier conditions of an article (tbArtForn) as the supplier-conditions
// window keeps them: the net prices of the four purchase lists, the order of their
// quantity thresholds, the list a quantity takes, the main supplier and the rows'
// creation and deletion. The computations work on a row of a recordset and write
// nothing; the operations each run in one transaction on the connection given and
// throw MorvoError.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

#include "core/engine/ContestoDitta.h"
#include "core/engine/Denaro.h"
#include "core/engine/MdRicerca.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

// The column of a purchase list k (1 to 4) for one part of it.
enum class ParteListino { Soglia, Lordo, Sconto1, Sconto2, Sconto3, Netto };
QString ColonnaListino(int k, ParteListino parte);

// The net price of a list price with three cascade discounts, as the detail page
// computes it through its fields: each step is written into the net field and read
// back as the field shows it, with `decimali` price decimals; the last one rounded
// half away from zero to them; a result below 0.000001 in size is 0.
double NettoListino(double lordo, double sconto1, double sconto2, double sconto3, int decimali);

// Recomputes list k of the current row of `riga` (its columns by the families
// above) after the user changed one of its inputs: for k = 2 to 4 every list of 2,
// 3 and 4 without a threshold gets list price 0 and DATA1 the working date as
// "dd-mm-yy"; the net is computed (an empty discount counts as 0); for k = 1 DATA
// takes the working date. Nothing is saved.
void Ricalcola(morvo::db::Recordset& riga, int k, int decimali, const QString& dataLavoro);

// Why a threshold the user left in list k (2 to 4) is refused, given the three
// thresholds as they stand with it: 263, 264 or 265; 0 when it is accepted.
int RifiutoSoglia(int k, double acq2b, double acq3b, double acq4b);

// The list (1 to 4) that a quantity takes: 1 below ACQ2B or without it, otherwise the
// highest of 4, 3, 2 whose threshold is set and not above the quantity.
int ListinoPerQuantita(double quantita, double acq2b, double acq3b, double acq4b);

// The working date "ddmmyy" as "dd-mm-yy".
QString DataConTrattini(const QString& ddmmyy);

// What the article record takes from its main supplier's row: the supplier, the
// four lists but the nets of lists 2 to 4, the net of list 1 as the base cost and
// the row's start date as the purchase date ("ddmmyy"). Written into the current
// row of `articolo`, not saved.
void CopiaFornitoreInArticolo(const morvo::db::Recordset& fornitore, morvo::db::Recordset& articolo);

// ---- Operations -----------------------------------------------------------------

// A new supplier row of article `numero`: the placeholder name CnfAutoCdA, the
// working date, a reorder quantity of 1, the main-supplier mark when the article
// had no rows. Its SQZ.
long NuovoFornitore(morvo::db::Connection& cn, const ContestoDitta& ditta, long numero);

// Makes row `sqz` the main supplier of article `numero`: the mark leaves every other
// row of the article and is set on it, after the record locks of every row of the
// article have been taken (a lock the connection holds itself is no conflict; one of
// another workstation throws the lock refusal and nothing changes).
void FornitorePrincipale(morvo::db::Connection& cn, long numero, long sqz);

// Deletes supplier row `sqz` with its attachments (tbDocc of kind "F" of its article
// and supplier), all or nothing, after their record locks. `files` receives the
// attachment files to delete once the transaction has committed.
void CancellaFornitore(morvo::db::Connection& cn, const ContestoDitta& ditta, long sqz, QStringList& files);

// ---- Reads of the window ----------------------------------------------------------

// The supplier rows of article `numero`, by supplier name; with a customer above 0
// only the rows of that customer's reference.
CondizioneSql CondizioniFornitori(long numero, long cliente);
// The name of customer `cliente` (a connection of CLIENTI); empty for none.
QString NominativoCliente(morvo::db::Connection& cn, long cliente);
// The article's last purchase price (PREZZ_VEN1), the fifth list choice; none when
// the article is gone.
std::optional<Denaro> UltimoPrezzoAcquisto(morvo::db::Connection& cn, long articolo);
