#pragma once
// "Condizioni di ricerca" of the production sheets: a customer, a material, the
// beginning of a colour, a work centre of a line and the agreed price. Registered as
// "Duemilatrent" (window code 2030: the party picker writes the customer's code and
// name into MaskCF1 and MaskCF2) while it is open, with the marker "Condizioni"; the
// condition goes back in the Tag of its tool bar, and with its values in Condizione().
#include "engineering/engine/MdSchedeProd.h"
#include "lookup/windows/dialogs/DialogoCondizioni.h"

class frmSeekProdArt : public DialogoCondizioni {
  Q_OBJECT
 public:
  explicit frmSeekProdArt(QWidget* parent = nullptr);

  morvo::ActiveBar* ActiveBarPrc;  // "Run", "Uscita"
  morvo::MaskEdBox* MaskCF1;       // customer code
  morvo::MaskEdBox* MaskCF2;       // customer name
  QPushButton* Command1;           // customer picker
  DataCombo* DBCombo2;             // materials
  morvo::DataControl* DatMat;
  morvo::TextBox* Text5;           // colour
  QPushButton* Command2;           // colour picker
  morvo::MaskEdBox* MaskEdBox5;    // work centre's code
  morvo::MaskEdBox* MaskEdBox3;    // work centre's description
  QPushButton* Command3;           // work-centre picker
  morvo::CheckBox* Check1;         // "Totale concordato"

  // What the boxes hold, and the condition of the last confirm.
  CondizioniSP Valori() const;
  const CondizioneSql& Condizione() const { return condizione_; }

 protected:
  bool Costruisci(QString& condition) override;
  void Consegna(const QString& condition) override { ActiveBarPrc->Tag = condition; }

 private:
  CondizioneSql condizione_;
};
