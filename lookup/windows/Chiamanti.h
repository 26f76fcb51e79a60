#pragma once
// The interfaces between the pickers and dialogs of this folder and the windows of
// the other folders: what a window implements so that a picker can write its choice
// back into it (the party picker ChiamanteCF, the line-entry dialog ChiamanteSeekA,
// the code-table picker SeekXXXCaller, the small pickers ValuteCaller and
// MovvCaller, the analytic causes CausCaller, the last sale prices ChiamanteUPV, the
// plain article pick ChiamanteSeekAA, the source documents ChiamanteFF), and what
// the windows of the other folders that the pickers open offer them (the sites,
// banks, towns, article-suppliers, stock-layer and article windows). Each interface
// lives here only.
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QString>
#include <QVariant>
#include <QWidget>
#include <functional>

#include "core/engine/Denaro.h"
#include "core/engine/MdRicerca.h"
#include "lookup/engine/MeseRibaCF.h"
#include "platform/db/Recordset.h"
#include "platform/forms/ActiveBar.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DataControl.h"
#include "platform/sys/MorvoError.h"

// What a window that opens the party picker lends to it. The picker finds the
// window in CollForm under the key of its caller code and writes the chosen party
// into the data controls and boxes named here; a window offers only those it has,
// and the picker reports a missing one as the error it is, writing nothing. By
// default each member is the window's child of that object name, so a window whose
// controls carry their names only derives from this class.

namespace morvo {
class ActiveBar;
class DataControl;
}  // namespace morvo

// The list grid of a few callers ("FGridFA"): row 0 is its heading row, every
// further row a code and a name.
class GrigliaFlexCF {
 public:
  virtual ~GrigliaFlexCF() = default;
  virtual int Rows() const = 0;
  virtual QString TextMatrix(int row, int col) const = 0;
  // Adds a row; the cells are separated by tabs.
  virtual void AddItem(const QString& cells) = 0;
};

class ChiamanteCF {
 public:
  virtual ~ChiamanteCF() = default;

  // Data controls, by the names the callers give them; nullptr where the window has none.
  virtual morvo::DataControl* DatMov() { return Dato(QStringLiteral("DatMov")); }
  virtual morvo::DataControl* DatMovv() { return Dato(QStringLiteral("DatMovv")); }
  virtual morvo::DataControl* DatPagam() { return Dato(QStringLiteral("DatPagam")); }
  virtual morvo::DataControl* DatSeekAF() { return Dato(QStringLiteral("DatSeekAF")); }
  virtual morvo::DataControl* DatSituaz() { return Dato(QStringLiteral("DatSituaz")); }
  virtual morvo::DataControl* DatLP() { return Dato(QStringLiteral("DatLP")); }
  virtual morvo::DataControl* DatArt() { return Dato(QStringLiteral("DatArt")); }
  virtual morvo::DataControl* DatCodA() { return Dato(QStringLiteral("DatCodA")); }
  virtual morvo::DataControl* DatListP() { return Dato(QStringLiteral("DatListP")); }
  virtual morvo::DataControl* DatAmm() { return Dato(QStringLiteral("DatAmm")); }
  virtual morvo::DataControl* DatEstr() { return Dato(QStringLiteral("DatEstr")); }
  virtual morvo::DataControl* DatRubr() { return Dato(QStringLiteral("DatRubr")); }
  virtual morvo::DataControl* DatSosp() { return Dato(QStringLiteral("DatSosp")); }
  virtual morvo::DataControl* DatXXX() { return Dato(QStringLiteral("DatXXX")); }
  virtual morvo::DataControl* DatPN() { return Dato(QStringLiteral("DatPN")); }
  virtual morvo::DataControl* DatPNN() { return Dato(QStringLiteral("DatPNN")); }
  virtual morvo::DataControl* DatRitA() { return Dato(QStringLiteral("DatRitA")); }
  virtual morvo::DataControl* DatIntra() { return Dato(QStringLiteral("DatIntra")); }
  virtual morvo::DataControl* DatNC() { return Dato(QStringLiteral("DatNC")); }
  virtual morvo::DataControl* DatCF() { return Dato(QStringLiteral("DatCF")); }
  virtual morvo::DataControl* DatFLL() { return Dato(QStringLiteral("DatFLL")); }

  // A text box or masked box by name ("Text2", "MaskEdBox10"); nullptr where absent.
  virtual QLineEdit* Casella(const QString& name);
  // The caption of the window's Label9 (the Intrastat rows tell customers from suppliers by it).
  virtual QString Label9() const;
  // The window's main tool bar (tools "Lingua" and "Nomin. Cli." of its band "Principale").
  virtual morvo::ActiveBar* ActiveBarPrc();
  virtual GrigliaFlexCF* FGridFA() { return nullptr; }

  // A document head took a party's collection charge of the month: the window keeps
  // it and writes it with ScriviMeseRiba in the transaction that saves the head;
  // a head that is never saved leaves the party as it was.
  virtual void MeseRibaAlSalvataggio(const MeseRibaCF& pending) { (void)pending; }

  // The supplier chosen for the current row of DatMovv (the row codes 2000, 2002,
  // 2011, 3020): a window that saves it itself (with the rows that go with it,
  // under their record locks, once the picker has closed) gives 0 when it took it,
  // -1 when it refused it (reported, nothing written); 1, the default, lets the
  // picker save the row as it stands.
  virtual int FornitoreRigaCF(const QString& code, const QVariant& party) {
    (void)code;
    (void)party;
    return 1;
  }

 protected:
  // The window's child data control of that name.
  morvo::DataControl* Dato(const QString& name) const;
};

// Whether a caller code is one of `codes`.
bool CodiceTra(const QString& code, std::initializer_list<const char*> codes);
// The error of a caller window that lacks what its code needs (438).
morvo::MorvoError MembroMancante(const QString& what, const QString& code);

// Opens the party picker (kind "C" customers, "F" suppliers, "A" agents) for a caller
// code; the picker writes the chosen party into the window registered under that
// code's key. The parties library, which has the picker, sets it at start-up; while
// it is not set the buttons that open it stay disabled.
inline std::function<void(const QString& kind, const QString& code)> ApreSceltaCF;

// Opens the warehouse-cause picker over a caller window: the causes of a type ("S",
// "C"; every cause when empty), and the pick copied into the current row of the
// caller's head recordset, unsaved. 0 when a cause was copied. The warehouse library
// sets it at start-up; while it is not set the buttons that open it stay disabled.
inline std::function<int(QWidget* caller, morvo::db::Recordset& head, const QString& tipologia)> ApreSceltaCausMag;

// ---------------------------------------------------------------------------

// What a window that opens the line-entry dialog lends to it. The dialog finds the
// window in CollForm under the key of its caller code and reads its header, writes
// its rows, or writes the chosen article into its boxes. A window offers only what
// it has; a member the caller code needs and the window lacks is the error report
// it is (438), and nothing is written. By default each member is the window's child
// of that object name, so a window whose controls carry their names only derives
// from this class.

namespace morvo {
class DataControl;
class DataGrid;
}  // namespace morvo

class ChiamanteSeekA {
 public:
  virtual ~ChiamanteSeekA() = default;
  // The window itself (the focus goes back to it after a pick).
  virtual QWidget* FinestraChiamante() = 0;

  // The document's header and rows, and the rows grid.
  virtual morvo::DataControl* DatMov() { return Dato(QStringLiteral("DatMov")); }
  virtual morvo::DataControl* DatMovv() { return Dato(QStringLiteral("DatMovv")); }
  virtual morvo::DataGrid* GridMovv();
  // Bills of materials (head and lines) and production loads (head and lines).
  virtual morvo::DataControl* DatDist() { return Dato(QStringLiteral("DatDist")); }
  virtual morvo::DataControl* DatDistt() { return Dato(QStringLiteral("DatDistt")); }
  virtual morvo::DataControl* DatCarP() { return Dato(QStringLiteral("DatCarP")); }
  virtual morvo::DataControl* DatCarPP() { return Dato(QStringLiteral("DatCarPP")); }
  // A text box or masked box by name ("MaskEdBox5", "Text1"); nullptr where absent.
  virtual QLineEdit* Casella(const QString& name);
  // An option of the components window ("Option1" ... "Option4"): set or not;
  // error 438 when the window has none of that name.
  virtual bool Opzione(const QString& name);
  // The window's own price mode (the job-order side sheet lends it).
  virtual bool RicarScon() const { return true; }
  // The window's Tag ("Gestione Commesse Analitiche" ...): its property "Tag" by default.
  virtual QString TagChiamante();
  // The supplier order's traceability rows (DatTracc), when the window has them.
  virtual morvo::DataControl* DatTracc() { return Dato(QStringLiteral("DatTracc")); }
  // A bill-of-materials line the dialog filled with the chosen component (the
  // current row of `righe`, added or reused): a window that writes it with what
  // follows from it (the production commitments) in one transaction gives 0 written
  // or -1 refused (reported, its lines as the table keeps them); 1, the default,
  // lets the dialog save the row itself.
  virtual int SalvaRigaDistinta(morvo::db::Recordset& righe, bool aggiunta) {
    (void)righe;
    (void)aggiunta;
    return 1;
  }
  // A supplier condition chosen in the article-suppliers window for the caller's own
  // line (the planning window, code 2000): the chosen row of tbArtForn (its SQZ) and
  // its list (1 to 4), or list 0 with the article's last purchase price. The window
  // writes it once the suppliers window has closed; by default nothing is written.
  virtual void CondizioneScelta(int condizione, int lista, const Denaro& ultimoPrezzo) {
    (void)condizione;
    (void)lista;
    (void)ultimoPrezzo;
  }

 protected:
  morvo::DataControl* Dato(const QString& name);
};

// The registry key of a caller code of the line-entry dialog ("Sei" for 6,
// "Duecento" for 55); empty for the codes that are never looked up ("00", "601" ...).
QString ChiaveSeekA(const QString& code);

// The window of a caller code: nullptr for a code without a key; a key that no open
// window holds is error 5, a window that lends nothing to the dialog error 438.
ChiamanteSeekA* TrovaChiamanteSeekA(const QString& code);

// The error of a caller window that lacks what its code needs (438).
morvo::MorvoError MembroMancanteSeekA(const QString& what, const QString& code);

// ---------------------------------------------------------------------------

// What a window that asks the code-table picker for a row lends it: its Tag, and
// its data controls, boxes, combo boxes, check boxes and tool bars under the names
// they carry in the window. The picker writes the chosen row into them by name: a
// window registered in CollForm under its key receives the confirm of the picker
// window itself, the window given to SeekXXX the "+" picks, the window given to
// SeekXXXRs lends its data controls.
//
// A window connects by deriving from this class and giving CallerWindow() and
// CallerTag(); the look-ups find, by default, the window's children by their object
// name (data controls, TextBox, MaskEdBox, QComboBox, CheckBox, ActiveBar). A window
// whose members are not its children overrides the look-up it needs.

class SeekXXXCaller {
 public:
  virtual ~SeekXXXCaller() = default;
  // The window itself: it is given the focus back after a pick.
  virtual QWidget* CallerWindow() = 0;
  // Gives the window the focus back, in the field the user was in.
  void RiprendiFocus();
  // The window's Tag (its purpose text).
  virtual QString CallerTag() const = 0;

  // A member by name, or nullptr when the window has none.
  virtual morvo::DataControl* DataControlNamed(const QString& name);
  virtual QWidget* ControlNamed(const QString& name);
  virtual morvo::ActiveBar* ToolBarNamed(const QString& name);
};

// The picker's side of the look-ups: a member that the window lacks, or that is not
// of the kind the write-back needs, is a run-time error (438, 13).
namespace seekxxx {

SeekXXXCaller* AsCaller(QWidget* window);
morvo::DataControl& DataOf(SeekXXXCaller& caller, const QString& name);
// The recordset of a data control, open.
morvo::db::Recordset& RecordsetOf(SeekXXXCaller& caller, const QString& name);
// A box (TextBox or MaskEdBox) receives a text as the user's own change would.
void SetText(SeekXXXCaller& caller, const QString& name, const QVariant& value);
morvo::TextBox& TextBoxOf(SeekXXXCaller& caller, const QString& name);
QComboBox& ComboOf(SeekXXXCaller& caller, const QString& name);
morvo::CheckBox& CheckOf(SeekXXXCaller& caller, const QString& name);
morvo::ActiveBar& BarOf(SeekXXXCaller& caller, const QString& name);

}  // namespace seekxxx

// ---------------------------------------------------------------------------
// The windows the small pickers (lookup/windows/pickers/MdSeekSmall.h) set up, show
// and read, and the windows they write into.

namespace morvo {
class CheckBox;
class MaskEdBox;
class TextBox;
}  // namespace morvo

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

// ---------------------------------------------------------------------------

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

// ---------------------------------------------------------------------------

// What a window lends to the analytic-cause picker (SeekXCaus,
// lookup/windows/pickers/MdSeekConti.h): Text1 and MaskEdBox1 take the
// cause's number and description, or Text2 the number alone (mode 1).
class CausCaller {
 public:
  virtual ~CausCaller() = default;
  virtual morvo::TextBox* Text1() { return nullptr; }
  virtual morvo::TextBox* Text2() { return nullptr; }
  virtual morvo::MaskEdBox* MaskEdBox1() { return nullptr; }
};

// ---------------------------------------------------------------------------

// What a window that opens the last sale prices (ElabArtMgUPV,
// lookup/windows/pickers/VisUltimiPrezzi.h) lends them: the article (and, from line
// entry, the customer and the line the chosen prices go into).
class ChiamanteUPV {
 public:
  virtual ~ChiamanteUPV() = default;
  // The article whose prices are listed (its NUMERO); 0 when there is none.
  virtual long ArticoloUPV() = 0;
  // The customer of the line being entered (line entry only).
  virtual long ClienteUPV() { return 0; }
  // The line's quantity box is blank (line entry only): the choose tool is hidden.
  virtual bool QuantitaVuotaUPV() { return true; }
  // The chosen row, carried into the line (line entry only).
  virtual void PrezzoSceltoUPV(const morvo::db::Recordset& row) { (void)row; }
};

// ---------------------------------------------------------------------------
// The article window of line entry as an article picker (lookup/windows/pickers/MdSeekAA.h).

class FinestraSeekA {
 public:
  virtual ~FinestraSeekA() = default;
  virtual QDialog* Form() = 0;

  // SeekA's preparation for a document or list window: caption, caller code,
  // warehouse of the caller's header, the article list with the caller's condition
  // (beginning with WHERE), the empty sources, fields and tools by code, the
  // registration as "Cento", the last sale prices. 0 when ready to be shown; -1
  // after the report, the window unloaded.
  virtual int PreparaSeekA(QWidget* caller, const QString& code, const QString& vrfCode, const CondizioneSql& filter,
                           const CondizioneSql& altFilter) = 0;
  // SeekAA's preparation: caption, caller code, `sql` opened as the article list
  // (stock of the warehouse `suffix`), quantity disabled and OK enabled, markup mode.
  // 0 when ready; -1 after the report, the window unloaded.
  virtual int PreparaScelta(const QString& code, const QString& suffix, const QString& sql) = 0;
  // After the show: the caller's rows on their last record (not for the pure
  // pickers and 3004).
  virtual void UltimaRigaChiamante(QWidget* caller, const QString& code) = 0;
  // Shows the button "Variants" (the bill-of-materials caller).
  virtual void MostraVarianti() = 0;
  // The caller code in vrf, as the window left it.
  virtual QString CodiceChiamante() const = 0;
  // Hidden by a confirmation (still loaded for the opener to read).
  virtual bool Confermata() const = 0;
  virtual void Scarica() = 0;

  // ---- The line being entered, for the satellites that write into it ----------------
  // The article list (DatSeekA); its current row is the line's article.
  virtual morvo::DataControl* ElencoArticoli() = 0;
  // The line's boxes by name (MaskEdBox1 quantity, MaskEdBox2 price, MaskEdBox3,
  // MaskEdBox9, MaskEdBox12 discounts, MaskEdBox15 factor, MaskEdBox17 tare) and its
  // text boxes (Text1, Text4 variants, vrf7 the party of the last sale prices).
  virtual morvo::MaskEdBox* Campo(const QString& name) = 0;
  virtual morvo::TextBox* Casella(const QString& name) = 0;
  // Discount (true) or markup mode of the line's prices.
  virtual bool ModoSconto() const = 0;
  // -1 when the dialog already holds the article row for the line, 0 otherwise.
  virtual int StatoBlocco() const = 0;
  // What the quantity box does when it is entered and left (the line re-priced from
  // the quantity), and the line total.
  virtual void EntraQuantita() = 0;
  virtual void LasciaQuantita() = 0;
  virtual int CalcolaTotale() = 0;
};
inline std::function<FinestraSeekA*()> NewFrmSeekA;

// What the plain pick (SeekAA) writes into, for the codes it writes itself:
//   "2010" Text1 CODICE, Text2 DESCRIZION, Text3 NUMERO, Text4 SCORTA_MIN;
//   "3500" Text1 CODICE;
//   "58" MaskEdBox7 CODICE (no condition), "57" MaskEdBox2 CODICE and MaskEdBox26
//   DESCRIZION (with a condition);
//   "3100" CODICE and DESCRIZION into the current row of DatNC, saved at once;
//   "8000" a new row of DatElenco with CODICE, DESCRIZION, QUANTITA 1, RUN 1, saved.
// By default each member is the window's child of that name; a member the code needs
// and the window lacks is error 438, and nothing is written.
class ChiamanteSeekAA {
 public:
  virtual ~ChiamanteSeekAA() = default;
  virtual QWidget* FinestraSeekAA() = 0;
  virtual QLineEdit* Text1() { return casella("Text1"); }
  virtual QLineEdit* Text2() { return casella("Text2"); }
  virtual QLineEdit* Text3() { return casella("Text3"); }
  virtual QLineEdit* Text4() { return casella("Text4"); }
  virtual QLineEdit* MaskEdBox2() { return casella("MaskEdBox2"); }
  virtual QLineEdit* MaskEdBox7() { return casella("MaskEdBox7"); }
  virtual QLineEdit* MaskEdBox26() { return casella("MaskEdBox26"); }
  virtual morvo::DataControl* DatNC() { return dato("DatNC"); }
  virtual morvo::DataControl* DatElenco() { return dato("DatElenco"); }

 protected:
  QLineEdit* casella(const char* name);
  morvo::DataControl* dato(const char* name);
};

// ---------------------------------------------------------------------------

// What a window that opens the source-document picker (SeekFF,
// lookup/windows/pickers/frmSeekFF.h) lends it. By default each member is the
// window's child of that object name; a window offers only what its kind needs:
//   "PO"  the boxes MaskEdBoxOC1 (from) and MaskEdBoxOC2 (to),
//   "CM"  the boxes MaskEdBox19 (number) and MaskEdBox18 (its second number),
//   "CO"  the data control DatCarP, "LO" DatLP (RIFORDCLI of their current row).
class ChiamanteFF {
 public:
  virtual ~ChiamanteFF() = default;
  virtual QWidget* FinestraFF() = 0;
  virtual QLineEdit* CasellaFF(const QString& name);
  virtual morvo::DataControl* DatiFF(const QString& name);
};
