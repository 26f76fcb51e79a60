#pragma once
// The document-fulfilment dialog as an options dialog: two choices (Opt1, Opt2; Opt3
// and Opt4 there but disabled by such callers), a date (MaskEdBox16) and the caller
// code in `vrf` (its Tag). "Conferma" (F2) refuses an empty date (509) and hides the
// dialog with its code; "Uscita" (Esc) unloads it, emptying the code: the caller reads
// "00" afterwards only after a confirm.
#include <QRadioButton>

#include "lookup/windows/dialogs/DialogoCondizioni.h"

class frmEvas : public DialogoCondizioni {
  Q_OBJECT
 public:
  explicit frmEvas(QWidget* parent = nullptr);

  morvo::ActiveBar* ActiveBarPrc;  // "Conferma", "Uscita"
  QRadioButton* Opt1;
  QRadioButton* Opt2;
  QRadioButton* Opt3;
  QRadioButton* Opt4;
  morvo::MaskEdBox* MaskEdBox16;  // the date, "##-##-##"
  // The caller code.
  QString& vrf() { return Tag; }
  // The date typed, six digits.
  QString Data() const { return Testo(MaskEdBox16); }

 protected:
  bool Costruisci(QString& condition) override;
  void Consegna(const QString&) override {}
};
