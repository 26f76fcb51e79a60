#pragma once
// "Dettaglio riga (Fattura Elettronica)": the references an e-invoice carries for one
// row of the caller: the referenced document, its date and item, CIG, CUP, the
// progress report, the delivery note (invoices) and the worked state (orders).
// Opened by VisDetRigFE (documents/windows/FinestreRiga.h) on the caller's rows.
#include <QDialog>
#include <QLabel>

#include "platform/forms/ActiveBar.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DataControl.h"

class frmDetRigFE : public QDialog {
  Q_OBJECT
 public:
  explicit frmDetRigFE(QWidget* parent = nullptr);

  morvo::ActiveBar* ActiveBarPrc;  // "Stampa", "Uscita"
  morvo::DataControl* DatMovv;
  morvo::TextBox* vrf;
  QLabel *Label10, *Label11, *Image1;
  morvo::MaskEdBox *MaskEdBox12, *MaskEdBox1, *MaskEdBox2, *MaskEdBox3, *MaskEdBox4, *MaskEdBox5;
  morvo::MaskEdBox *MaskEdBox6, *MaskEdBox7, *MaskEdBox8;  // bound by kind
  QLabel *LabelDDT, *LabelDataDDT, *LabelStato;

  // A box left: the dates checked. False keeps the focus there.
  bool Lascia(QWidget* field);
  void Chiudi();

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  bool chiusa_ = false;
};
