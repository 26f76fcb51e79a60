#pragma once
// "Varie": the sundry data of a job order (sign-offs, work dates, references, serial
// number and manual, quality references, call type, ticket, annotations), bound to
// the caller's header row: what is typed is saved with the caller's record.
#include <QDialog>
#include <QPushButton>

#include "platform/forms/ActiveBar.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DataCombo.h"
#include "platform/forms/DataControl.h"

class frmComm;

class frmCommVR : public QDialog {
  Q_OBJECT
 public:
  explicit frmCommVR(QWidget* parent = nullptr);
  morvo::ActiveBar* ActiveBar31;
  morvo::DataControl *DatMov, *DatMovv, *DatTC;
  morvo::CheckBox *Check5, *Check7, *Check8;
  morvo::MaskEdBox *MaskEdBox93, *MaskEdBox16, *MaskEdBox23, *MaskEdBox2, *MaskEdBox41, *MaskEdBox18, *MaskEdBox27,
      *MaskEdBox28, *MaskEdBox8, *MaskEdBox22, *MaskEdBox25, *MaskEdBox1, *MaskTickk;
  morvo::TextBox* MaskEdBox12;
  morvo::DataCombo* DBCombo5;
  QPushButton *Command1, *Command8, *Command2;
  QLabel *Label19, *Label20, *Label10, *Label17, *Label22, *Label39, *Label5, *Label21, *Label3;
  frmComm* Chiamante = nullptr;
  bool Chiusa = false;

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void consegna();
  // The serial number picked from the register; the serial data written into it.
  void sceltaMatricola();
  void trasferisciMatricola();
  QString vecchiaConsegna_;
  QList<QWidget*> campi_;
};

// Shows the sundry data of the caller's current job order modally ("3000" job
// order, "3001" production quote), editable or not, and unloads the window.
void ElabCommVR(frmCommVR* frm, frmComm* caller, const QString& code, bool enabled);
