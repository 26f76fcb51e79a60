#pragma once
// The interfaces the windows of this folder lend to the windows of the other
// folders: what a window implements so that the party picker (ChiamanteCF), the
// line-entry dialog (ChiamanteSeekA) or the code-table picker (SeekXXXCaller)
// can write its choice back into it. Each interface lives here only.
#include <QComboBox>
#include <QLineEdit>
#include <QString>
#include <QVariant>
#include <QWidget>
#include <functional>

#include "lookup/engine/MeseRibaCF.h"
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
