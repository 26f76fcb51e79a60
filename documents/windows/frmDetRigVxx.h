#pragma once
// "Dettaglio riga ... (Varianti)": the caller's rows with their quantities by variant
// (VX1 to VX9), the columns headed with the names of the current row's article's
// variants. Opened by VisDetRigVxx (documents/windows/FinestreRiga.h) on the caller's
// rows; a typed quantity lands in the caller's row and is saved when the cell is left.
#include <QDialog>

#include "platform/forms/ActiveBar.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DataGrid.h"

class frmDetRigVxx : public QDialog {
  Q_OBJECT
 public:
  explicit frmDetRigVxx(QWidget* parent = nullptr);

  morvo::DataControl* DatMovv;
  morvo::DataGrid* GridMovv;
  morvo::MaskEdBox *MaskEdBox1, *MaskEdBox7;  // VAR, VAR1
  QLabel* Image1;

  // The columns headed for the current row: "..." and, for a row of an article, its
  // variants' names (message 193 when the article no longer exists).
  void DisMask();
  // The caption's change mark.
  bool Cambiata() const { return windowTitle().endsWith(QStringLiteral("+++")); }

 protected:
  void keyPressEvent(QKeyEvent* e) override;

 private:
  bool primaDiAggiornare(int col, QVariant& value);
};
