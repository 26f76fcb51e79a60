#pragma once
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
#include <QComboBox>
#include <QString>
#include <QVariant>
#include <QWidget>

#include "platform/forms/ActiveBar.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DataControl.h"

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
