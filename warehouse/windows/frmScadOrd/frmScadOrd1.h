#pragma once
// "Dettaglio riga": one row of the order schedule with its order and article, its
// delivery date, work state, variants and drawing codes typed into the row itself
// (the window holds no copy: it works on the schedule's list row), and the bill of
// materials of the row's article, whose component rows can be edited after a
// confirmation. Opened modally by the schedule's "Dettaglio" or a double click on a
// list row (DetDistComm); the list stays on the row it showed.
#include <QDialog>

#include "platform/forms/ActiveBar.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DataCombo.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/DataGrid.h"

class frmScadOrd1 : public QDialog {
  Q_OBJECT
 public:
  explicit frmScadOrd1(QWidget* parent = nullptr);

  morvo::ActiveBar* ActiveBar31;  // "Stampa", "Gestione Varianti", "Carica Varianti", "Azzera Varianti", "Scheda Produzione", "Uscita"
  morvo::DataControl *DatSO, *DatSL, *DatDist, *DatDistt;
  morvo::TextBox *Text1, *Text2, *Text3, *Text4, *Text5, *Text6, *Text7, *Text8, *Text9, *Text10, *Text11, *Text12;
  morvo::MaskEdBox* MaskEdBox1;                        // DATACONS
  morvo::DataCombo* DBCombo2;                          // STATOLAV
  morvo::MaskEdBox *MaskEdBox2, *MaskEdBox7;           // VAR, VAR1
  morvo::MaskEdBox *MaskEdBox12, *MaskEdBox3, *MaskEdBox4;  // CODDS, CODDSSP, CODDSVR
  morvo::DataGrid* GridDistt;
  int RifDep = 0;

  // Shows the row the schedule stands on and its article's bill.
  void MostraRiga();
  // The bill's print: "Lista Materiali" (DistBase) or "Lista Lavorazioni" (DistBaseL).
  void StampaDist();
  // A typed value saved into the row (`campo`), at once.
  bool Salva(const QString& campo, const QVariant& valore);

 protected:
  void keyPressEvent(QKeyEvent* e) override;

 private:
  long distinta_ = 0;
  bool perOrd_ = false;
};

// Opens the detail on the current row of `righe` (the schedule's list), with the
// work states of `statiLav`, the row's warehouse and the editing enabled by
// `abilita`, modally; nothing without a current row.
void DetDistComm(frmScadOrd1* frm, QWidget* caller, morvo::DataControl* righe, morvo::DataControl* statiLav, int deposito, bool abilita);
