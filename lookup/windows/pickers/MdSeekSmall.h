#pragma once
// The small pickers: the suppliers of an article, the plain article list, the other
// sites of a party, currencies, banks, towns, VAT rates and article categories, and
// what each writes back into the window that asked.
//
// The windows of the other folders that some of them open (sites, banks, towns,
// article suppliers) and the windows they write into (documents, articles, price
// lists) sit above this library: each is reached through the small interface it
// implements (lookup/windows/Chiamanti.h). A member a window does not have is
// nullptr; a picker that needs it reports error 438.
#include <QDialog>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

#include "lookup/windows/Chiamanti.h"

namespace morvo {
class ActiveBar;
class CheckBox;
class DataControl;
class DataGrid;
class MaskEdBox;
namespace db {
class Recordset;
}
}  // namespace morvo

// ---- Openers -------------------------------------------------------------------

// The suppliers of an article in the article-suppliers window ("1" from the article
// master, which maintains them; any other caller code picks one for a document
// line). The supplier code argument does not narrow the list.
void SeekAF(const QString& callerCode, const QString& causeType, const QString& causeParty, const QString& article,
            QString& supplier, bool markup);

// The plain article list ("Articoli di Magazzino"): the chosen article's NUMERO,
// CODICE and DESCRIZION into the first three controls, CODICE into the fourth
// control's Tag; any of them may be nullptr.
void SeekArtMg(QWidget* numero, QWidget* codice, QWidget* descrizion, QWidget* tagControl);

// The other sites of a party of kind "C" or "F" ("A": a customer picked from a
// search dialog) in the sites window. For "C" and "F" the chosen site becomes the
// header's second address (CODICE_CF1 ... with `address` also its address); a
// cancel on a header that had a site asks whether to clear it. For "A" the kind
// receives CODICE + "+" + NOMINATIVO of the chosen site and the header is not touched.
void SeekSEDI(SediWindow* frm, QString& kind, long party, bool address, morvo::db::Recordset* target);

// A currency for the caller, which receives it by its caller code.
void SeekValute(ValuteCaller* caller, const QString& callerCode);

// A bank of the directory in the banks window: mode "0" maintains the directory
// (no write-back), "1", "3" and "5" pick a branch for the target's three fields
// (name, bank code, branch code); outside Italy modes "3" and "5" write the routing
// number and SWIFT code into the target's RN and SWIFT. `name` is what the user
// typed so far.
void SeekBanche(BancheWindow* frm, const QString& mode, const QString& name, morvo::db::Recordset& target,
                const QString& nameField, const QString& abiField, const QString& cabField);

// The company's bank of collection for a document header (its BANCAINC), from the
// company's banks; left for the caller to save. A caller whose Tag is "Ricerca di
// Scadenze" hands over no header and gets no pick.
void SeekBanche1(SeekXXXCaller* caller, morvo::DataControl* header);

// A VAT rate for the current row: ALIQCOD the code, CODICE_IVA the rate, PERC_IND
// the non-deductible share, left for the caller to save.
void SeekAliqIva(morvo::db::Recordset& rows);

// A town in the towns window, whose CAP, COMUNE and PROVINCIA go into the target's
// three fields.
void SeekComuni(ComuniWindow* frm, morvo::db::Recordset& target, const QString& capField, const QString& comuneField,
                const QString& provField);

// One field of the caller's current row or header:
//   1 / 11  the flag named by `field` in the rows (DatMovv) / the header (DatMov) is
//           negated and saved;
//   2       a new VAT rate for the current row (SeekAliqIva); when the code changed,
//           unless `field` is "**", the row's prices with VAT in the grid follow the
//           new rate: "***" the gross price of column 9 (and 6, with 7 zeroed), "*"
//           column 16 from 14 and 15, any other text column 14 from 12 and 13; the
//           grid then moves one row down, which saves the row, and Check2 is ticked
//           (not in job orders and production quotes);
//   3 to 6  an article category (tbSettori) into the field of the rows (3), the price
//           lists DatListP (4), the article DatArticol (5, after ticking Check1) or
//           the header (6), saved at once; a cancelled pick writes 0.
int ElabCampoMovv(int mode, MovvCaller* caller, QString& field);
// The category picker (tbSettori) alone: `chosen` receives the chosen CODICE, 0 when
// the picker was closed without a choice. False when the list could not be opened
// (reported).
bool ScegliCategoria(QVariant& chosen);

// Clears the party of one slot of a document header (suffix "1": the second
// address): CODICE_CF<sfx> 0, NOMIN_CF<sfx> empty unless it is the generic party
// name (message 974) and, with `address`, the address and VAT number of the slot.
// With `ask` message 230 asks first. Nothing is saved: the caller saves.
void AzzeraCF(morvo::db::Recordset& target, const QString& sfx, bool address, bool ask);
