#pragma once
// What the openers of the pickers share: the error of a member a window lacks, the
// end of a picker window, the recordset of a data control, and texts written into
// the caller's controls.
#include <QDialog>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <QVector>

#include "platform/db/Recordset.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DataGrid.h"
#include "platform/sys/MorvoError.h"

namespace morvo::pickers {

// Error 438: the window has no such member.
constexpr int32_t ERR_NO_MEMBER = 438;
MorvoError Missing(const QString& member);

// Unloads a picker window (when it is still there) and takes its key out of
// CollForm when the key still names it.
void Unload(QPointer<QDialog>& form, const QString& key = QString());

// The open recordset of a data control (error 3704 when it has none).
db::Recordset& Current(DataControl* dc);

// A value as a text box shows it (Null: empty).
QString AsText(const QVariant& v);
// Writes a text into a text control of the caller (text box, masked box, label);
// error 438 for any other control. Nothing for nullptr.
void SetControlText(QWidget* control, const QString& text);
// Sets the Tag of a control of the caller.
void SetControlTag(QWidget* control, const QString& tag);

// One pick from the code-table picker (frmSeekXXX) that its opener reads back
// itself: the window is created with the pick and unloaded with it, and its caller
// code is "00", so that a confirm only hides it.
class ListPick {
 public:
  // Creates the window with its purpose (Tag) and caption.
  ListPick(const QString& tag, const QString& caption);
  ~ListPick();
  ListPick(const ListPick&) = delete;
  ListPick& operator=(const ListPick&) = delete;

  QDialog* form() const;
  DataControl* DatXXX() const;
  DataGrid* GridXXX() const;
  MaskEdBox* MaskEdBox1() const;
  MaskEdBox* MaskEdBox2() const;
  QWidget* Frame1() const;

  // Opens the list on a database file of the installation; false when that failed
  // (ApriDBAdo reported it).
  bool open(const QString& path, const QString& sql, const QVariantList& params = {});
  // Translates the window with the dictionary rows of this list (`ord`).
  void translate(const QString& ord);
  // The grid's columns, in order, and the grid re-bound.
  void columns(const QVector<GridColumn>& cols);
  // Widths in twips of the window and of its grid.
  void size(int windowWidth, int gridWidth);
  // A search box: its mask, and (when not negative) its left edge and width in twips.
  static void box(MaskEdBox* b, const QString& mask, int left = -1, int width = -1);
  // Runs the window's own search on what a box holds, as a change of the box by
  // the user does once the window shows.
  void search(MaskEdBox* b);
  // Shows the window modally with the caller code "00"; true when the user
  // confirmed a row, which row() then holds.
  bool pick();
  db::Recordset& row() const;

 private:
  QPointer<QDialog> form_;
};

// Grid columns as the pickers lay them out.
GridColumn Col(const QString& field, const QString& caption, int width, int alignment = dbgGeneral);

}  // namespace morvo::pickers
