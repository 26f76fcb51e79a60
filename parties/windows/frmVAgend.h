#pragma once
// The notes window ("Note"): the long notes of a record, shown and, when the
// caller allows it, edited.
#include <QDialog>
#include <QPlainTextEdit>

#include "platform/db/Recordset.h"
#include "platform/forms/ActiveBar.h"

class frmVAgend : public QDialog {
  Q_OBJECT
 public:
  explicit frmVAgend(QWidget* parent = nullptr);
  QPlainTextEdit* RichTextBox1;
  morvo::ActiveBar* ActiveBar31;
  QString Tag;

 protected:
  void keyPressEvent(QKeyEvent* e) override;
};

// Kind 1: the notes NOTE_VARIE of the recordset's current row (a party, a supplier
// row); editable, the text typed goes back into that row, unsaved. Kind 2: the long
// notes NOTE1 of the row (a work centre), the same way. Kinds 21 to 24:
// a long text of the dictionary (the row's second column), read only. Kinds 31 to
// 35: the notes of a bill of materials in its five languages (STRINGA1 to STRINGA5).
void DocNote(int kind, morvo::db::Recordset& source, bool editable);
// Makes this window the one the dictionary shows its long texts in.
void RegistraNote();
