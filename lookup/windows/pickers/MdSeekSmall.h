#pragma once
// The small pickers: the suppliers of an article, the plain article list, the other
// sites of a party, currencies, banks, towns, VAT rates and article categories, and
// what each writes back into the window that asked.
//
// The windows of other subsystems that some of them open (sites, banks, towns,
// article suppliers) and the windows they write into (documents, articles, price
// lists) sit above this library: each is reached through the small interface below
// that it implements. A member a window does not have is Nothing (nullptr); a
// picker that needs it reports error 438.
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

// ---- Windows that the openers set up, show and read -------------------------

// Every such window confirms by hiding itself (QDialog::accept) with its Tag as the
// opener set it, and cancels by closing (QDialog::reject).
class PickerWindow {
 public:
  virtual ~PickerWindow() = default;
  virtual QDialog* Form() = 0;
  virtual QString Tag() const = 0;
  virtual void SetTag(const QString& tag) = 0;
};

// The other-sites window of a party (tool bar ActiveBar21: first band, tool 0 "Nuova
// Sede", tool 1 "Elimina").
class SediWindow : public PickerWindow {
 public:
  virtual morvo::DataControl* DatSedi() = 0;
  virtual morvo::ActiveBar* ActiveBar21() = 0;
  // Hides the record tab (tab 1 of SSTab1).
  virtual void HideRecordTab() = 0;
};

// The bank directory window: MaskEdBox4 the bank name, MaskEdBox9 and MaskEdBox10
// the bank and branch codes (ABI and CAB, bound by the window's design).
class BancheWindow : public PickerWindow {
 public:
  virtual morvo::DataControl* DatBanc() = 0;
  virtual morvo::MaskEdBox* MaskEdBox4() = 0;
  virtual morvo::MaskEdBox* MaskEdBox9() = 0;
  virtual morvo::MaskEdBox* MaskEdBox10() = 0;
  virtual void HideRecordTab() = 0;
};

// The towns window: its list grid GridCom on DatCom, the town search box MaskEdBox1
// and the postal-code box MaskEdBox7, its tool bar ActiveBarPrc (first tool "Nuovo").
class ComuniWindow : public PickerWindow {
 public:
  virtual void SetStrAdo0(const QString& columns) = 0;
  virtual morvo::DataGrid* GridCom() = 0;
  virtual morvo::DataControl* DatCom() = 0;
  virtual morvo::MaskEdBox* MaskEdBox1() = 0;
  virtual morvo::MaskEdBox* MaskEdBox7() = 0;
  virtual morvo::ActiveBar* ActiveBarPrc() = 0;
  virtual void HideRecordTab() = 0;
};

// The article-suppliers window. It writes the chosen supplier into its caller
// itself (found in CollForm through its vrf) and removes its key "Duecentoqua" from
// CollForm when it unloads. Tools of ActiveBar21, first band: 0 "Fornitori",
// 1 "Cancella", 2 the list choice (a combo), 5 "Conferma Listino".
class SeekAFWindow : public PickerWindow {
 public:
  virtual void SetVrf(const QString& callerCode) = 0;
  virtual void SetVrf1(const QString& article) = 0;
  virtual void SetRicarScon(bool markup) = 0;
  // The boxes and the grid that take the configured price and quantity formats.
  virtual QList<QObject*> NumberControls() = 0;
  virtual morvo::DataControl* DatSeekAF() = 0;
  virtual morvo::DataControl* DatCF() = 0;
  virtual morvo::ActiveBar* ActiveBar21() = 0;
  virtual void SiNoMod(bool& allow) = 0;
  // Maintenance from the article master: the customer-reference search box.
  virtual void EnableCustomerSearch() = 0;
  // The warehouse suffix of the line being entered (its hidden box vrf8).
  virtual void SetVrf8(const QString& suffix) = 0;
};
// Creates the article-suppliers window; the articles library sets it. While it is
// not set, SeekAF reports that the window is missing.
inline std::function<SeekAFWindow*()> NewFrmSeekAF;

// The stock-layer window in its pick mode for a line being entered: the opener
// sets its Tag, caption and vrf ("0", or "101" when it writes price and variants),
// gives it the free layers (DatSituaz), the dialog's article list (DatArt) and its
// supplier look-up (DatF), and shows it. Confirming writes the chosen layer into
// the dialog registered as "Cento" and hides the window with the layer list on the
// chosen layer; the opener then reads that layer and unloads the window.
class SeekStWindow : public PickerWindow {
 public:
  virtual void SetVrf(const QString& code) = 0;
  virtual morvo::DataControl* DatSituaz() = 0;
  virtual morvo::DataControl* DatArt() = 0;
  virtual morvo::DataControl* DatF() = 0;
};
// Creates the stock-layer window; the library that has it sets it. While it is not
// set, the price proposal that needs it reports that the window is missing.
inline std::function<SeekStWindow*()> NewFrmSeekSt;

// ---- Windows the pickers write into ----------------------------------------

// A window that takes a currency: a document header (DatMov), the currency box of
// the window with code 15 (MaskEdBox5), or a journal entry (DatPN).
class ValuteCaller {
 public:
  virtual ~ValuteCaller() = default;
  virtual morvo::DataControl* DatMov() { return nullptr; }
  virtual morvo::MaskEdBox* MaskEdBox5() { return nullptr; }
  virtual morvo::DataControl* DatPN() { return nullptr; }
};

// A window whose rows, header, price lists or article take a field from
// ElabCampoMovv.
class MovvCaller {
 public:
  virtual ~MovvCaller() = default;
  virtual morvo::DataControl* DatMovv() { return nullptr; }
  virtual morvo::DataControl* DatMov() { return nullptr; }
  virtual morvo::DataControl* DatListP() { return nullptr; }
  virtual morvo::DataControl* DatArticol() { return nullptr; }
  virtual morvo::DataGrid* GridMovv() { return nullptr; }
  virtual morvo::CheckBox* Check1() { return nullptr; }
  virtual morvo::CheckBox* Check2() { return nullptr; }
  // The window's purpose text.
  virtual QString FormTag() const { return QString(); }
};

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
