#pragma once
// "Dettaglio riga ... (Tracciabilità)": the traceability rows of one row of a
// supplier order or request for quotation (which customer order it serves, for how
// much), listed, added ("Crea"), deleted ("Cancella") and edited in the grid. Opened
// modally by VisTraccRiga on the caller's current row.
#include <QDialog>
#include <QLabel>

#include "platform/forms/ActiveBar.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DataGrid.h"

class frmDetRigTrc : public QDialog {
  Q_OBJECT
 public:
  explicit frmDetRigTrc(QWidget* parent = nullptr);

  morvo::DataControl* DatTracc;  // the traceability rows
  morvo::DataControl* DatMovv;   // the caller's rows, on the traced row
  morvo::DataGrid* GridTracc;
  morvo::ActiveBar* ActiveBar31;  // "Crea", "Cancella", "Uscita"
  QLabel* Image1;

  // "Crea": a row for the document row's whole quantity, for the order of the row
  // under the cursor (0 without one).
  void Crea();
  // "Cancella": the row under the cursor, after question 3; message 5 without one.
  void Cancella();
  // The grid's check of a typed value: an empty order is 0, an empty quantity the
  // document row's; a note keeps its first 25 characters; letters in a number leave
  // the old value. False refuses it.
  bool PrimaDiAggiornare(int col, QVariant& value);

 protected:
  void keyPressEvent(QKeyEvent* e) override;
};

// Shows the traceability rows (`tabella`: "tbTraccOrd" and the document's suffix) of
// the current row of `righe`, modally, and unloads the window. Nothing without a
// current row.
void VisTraccRiga(frmDetRigTrc* frm, QWidget* caller, const QString& tabella, morvo::DataControl* righe);
