#pragma once
// The range dialog: a small modal window that asks for two values, a first and a
// last number of the documents to purge (mode "2" in vrf). The opener creates it,
// sets the mode, the captions of the two boxes and their masks, shows it modally,
// reads the two boxes and unloads it; the dialog itself only checks what is typed.
//
// After the modal show the two boxes hold the confirmed values, or are both empty
// when the user cancelled. The dialog never unloads itself.
#include <QDialog>
#include <QLabel>
#include <QPushButton>

#include "platform/forms/ActiveBar.h"
#include "platform/forms/Controls.h"
#include "platform/forms/DataControl.h"

class frmSeekX1 : public QDialog {
  Q_OBJECT
 public:
  explicit frmSeekX1(QWidget* parent = nullptr);

  QLabel* vrf;                   // the mode, hidden
  morvo::MaskEdBox* MaskEdBox1;  // first value
  morvo::MaskEdBox* MaskEdBox2;  // second value
  morvo::MaskEdBox* MaskEdBox3;  // third value of the measures mode; hidden
  QLabel* Label3;                // caption of the first value
  QLabel* Label1;                // caption of the second value
  morvo::CheckBox* Check1;       // "anche Impegni Produzione ...", hidden unless the opener shows it
  QPushButton* Command13;        // "Aiuto"
  morvo::ActiveBar* ActiveBar21; // "Conferma", "DB" (hidden), "Uscita"

  // Both values given (not 0) and, for numbers, the second not below the first:
  // the dialog hides. Otherwise message 99, or 269 with both boxes emptied.
  void Conferma();
  // Both boxes emptied, the dialog hidden.
  void Uscita();
  // The value of a box as its leading digits read it (0 for none).
  static long Valore(const morvo::MaskEdBox* box);

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;
  void reject() override;
};
